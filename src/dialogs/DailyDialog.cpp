// SPDX-License-Identifier: GPL-3.0-or-later
#include "DailyDialog.h"

#include <atomic>

#include <QCoreApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QProgressDialog>
#include <QThread>

#include "Daily.h"

namespace {

// Makes the day's puzzle on a worker thread while a local event loop keeps the progress window
// responsive, and records solving times for puzzles whose name yields a date.
QString Tr(const char *text) {
    return QCoreApplication::translate("DailyDialog", text);
}

} // namespace

bool MakeDailyPuzzle(QWidget *parent, TCrossRecord &rec) {
    // Read once, so a run that passes midnight still belongs to the day it began.
    const QDate today = QDate::currentDate();
    std::atomic<bool> cancel{false};
    TGenerateResult result;
    QProgressDialog progress(Tr("Составляется кроссворд дня..."), Tr("Отмена"), 0, 0, parent);
    progress.setWindowTitle(Tr("Кроссворд дня"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);
    QEventLoop loop;
    QThread *worker = QThread::create([&] { result = DailyPuzzle(today, &cancel); });
    // Queued, so a worker that finishes before loop.exec() starts still ends the loop; a direct
    // quit at that point would be lost.
    QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    QObject::connect(&progress, &QProgressDialog::canceled, [&] { cancel = true; });
    worker->start();
    loop.exec();
    // The worker uses this function's locals by reference, so it must have ended before result is
    // read or the thread object deleted.
    worker->wait();
    delete worker;
    // A cancel that arrives too late to leave an error still delivers the puzzle. On failure rec
    // is left untouched.
    if (!result.Error.isEmpty()) {
        if (!result.Cancelled)
            QMessageBox::warning(parent, Tr("Мозаика"), result.Error);
        return false;
    }
    rec = result.Record;
    return true;
}

QString NoteSolvedForDaily(const QString &name, int seconds) {
    const QDate date = DailyDateOfName(name);
    return date.isValid() ? NoteDailyTime(date, seconds) : QString();
}
