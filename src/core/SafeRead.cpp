// SPDX-License-Identifier: GPL-3.0-or-later
#include "SafeRead.h"
#include "CollectionRead.h"

#include <cerrno>
#include <cstring>
#include <new>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

#include <QCoreApplication>
#include <QFileInfo>

static QString notRegular(const QString &fileName) {
    return QCoreApplication::translate("SafeRead", ReadTexts::NotRegular).arg(fileName);
}

static QString cannotOpen(const QString &fileName, const QString &why) {
    return QCoreApplication::translate("SafeRead", ReadTexts::CannotOpen).arg(fileName, why);
}

QString OpenForReading(QFile &f, const QString &fileName, bool *missing) {
    if (missing)
        *missing = false;
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(fileName);
    const TOpenedFile opened = OpenRegularFile(name.constData());
    switch (opened.Failure) {
    case TOpenFailure::None:
        break;
    case TOpenFailure::Missing:
        if (missing)
            *missing = true;
        [[fallthrough]];
    case TOpenFailure::Failed:
        return cannotOpen(fileName, QString::fromLocal8Bit(std::strerror(opened.Error)));
    case TOpenFailure::NotRegular:
        return notRegular(fileName);
    }
    if (!f.open(opened.Fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(opened.Fd);
        return cannotOpen(fileName, f.errorString());
    }
    return {};
#else
    const QFileInfo fi(fileName);
    if (!fi.exists()) {
        if (missing)
            *missing = true;
        return QCoreApplication::translate("SafeRead", "Файл \"%1\" не найден.").arg(fileName);
    }
    if (!fi.isFile())
        return notRegular(fileName);
    f.setFileName(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return cannotOpen(fileName, f.errorString());
    return {};
#endif
}

qint64 ReadFull(QIODevice &dev, char *data, qint64 size) {
    qint64 done = 0;
    while (done < size) {
        const qint64 r = dev.read(data + done, size - done);
        if (r < 0)
            return -1;
        if (r == 0) {
            // QFile reports a failed read through error() when some bytes came before it.
            if (auto *fd = qobject_cast<QFileDevice *>(&dev);
                fd && fd->error() != QFileDevice::NoError)
                return -1;
            break;
        }
        done += r;
    }
    return done;
}

static QString tooBig(const QString &fileName, qint64 limit) {
    return QCoreApplication::translate("SafeRead", "Файл \"%1\" больше %2 МБ, он не читается.")
        .arg(fileName, QString::number(limit >> 20));
}

QString ReadAllLimited(QIODevice &dev, const QString &fileName, qint64 limit, QByteArray &out) {
    out.clear();
    if (!dev.isSequential() && dev.size() - dev.pos() > limit)
        return tooBig(fileName, limit);
    try {
        constexpr qint64 Chunk = 64 * 1024;
        for (;;) {
            const qint64 at = out.size();
            const qint64 want = std::min(Chunk, limit + 1 - at);
            out.resize(at + want);
            const qint64 r = ReadFull(dev, out.data() + at, want);
            if (r < 0) {
                out.clear();
                return QCoreApplication::translate("SafeRead", "Ошибка чтения файла \"%1\": %2")
                    .arg(fileName, dev.errorString());
            }
            out.resize(at + r);
            if (out.size() > limit) {
                out.clear();
                return tooBig(fileName, limit);
            }
            if (r < want)
                return {};
        }
    } catch (const std::bad_alloc &) {
        out.clear();
        return QCoreApplication::translate("SafeRead",
                                           "Недостаточно памяти для чтения файла \"%1\".")
            .arg(fileName);
    }
}

QString ReadWholeFile(const QString &fileName, qint64 limit, QByteArray &out, bool *missing) {
    out.clear();
    bool gone = false;
    QFile f;
    QString error = OpenForReading(f, fileName, &gone);
    if (missing)
        *missing = gone;
    if (gone)
        return {};
    if (error.isEmpty())
        error = ReadAllLimited(f, fileName, limit, out);
    return error;
}
