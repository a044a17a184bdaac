// SPDX-License-Identifier: GPL-3.0-or-later
#include "ImageDialog.h"

#include <algorithm>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include "AllFun.h"
#include "EditBoard.h"
#include "NonFormat.h"
#include "ParamIni.h"
#include "UniquePicture.h"

namespace {

TCrossRecord RecordOf(const TImagePuzzle &p) {
    TCrossRecord rec{};
    SetRecordPicture(rec, p.Width, p.Height, p.Picture);
    return rec;
}

int ClueCount(const TPuzzleClues &c) {
    int n = 0;
    for (const auto *lines : {&c.Rows, &c.Columns})
        for (const TClueLine &l : *lines)
            n += int(l.size());
    return n;
}

// Work allowed to the preview's check: a fraction of a second, the dialog waits for it.
constexpr int64_t PreviewSolveBudget = DefaultSolveBudget / 10;

} // namespace

TImageDialog::TImageDialog(QWidget *parent) : QDialog(parent) {
    FColourBlindSafe = ReadParamSettings().Settings.Options.Play.ColourSigns;
    setObjectName(QStringLiteral("ImageDialog"));
    setWindowTitle(tr("Из картинки"));
    auto *lay = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    lay->addLayout(left);

    auto *fileRow = new QHBoxLayout;
    auto *choose = new QPushButton(tr("Картинка..."), this);
    choose->setObjectName(QStringLiteral("ChooseButton"));
    FFileLabel = new QLabel(tr("(не выбрана)"), this);
    FFileLabel->setMaximumWidth(220);
    fileRow->addWidget(choose);
    fileRow->addWidget(FFileLabel, 1);
    left->addLayout(fileRow);

    auto *form = new QFormLayout;
    WidthBox = new QSpinBox(this);
    WidthBox->setRange(1, 100);
    WidthBox->setValue(30);
    HeightBox = new QSpinBox(this);
    HeightBox->setRange(1, 100);
    HeightBox->setValue(30);
    form->addRow(tr("Ширина:"), WidthBox);
    form->addRow(tr("Высота:"), HeightBox);
    KeepAspect = new QCheckBox(tr("Сохранять пропорции"), this);
    KeepAspect->setChecked(true);
    form->addRow(QString(), KeepAspect);
    FSizeLabel = new QLabel(this);
    form->addRow(tr("Получится:"), FSizeLabel);
    BlackWhite = new QCheckBox(tr("Черно-белый"), this);
    form->addRow(QString(), BlackWhite);
    ColorsBox = new QSpinBox(this);
    ColorsBox->setRange(2, 17);
    ColorsBox->setValue(4);
    form->addRow(tr("Цветов:"), ColorsBox);
    Threshold = new QSlider(Qt::Horizontal, this);
    Threshold->setRange(0, 255);
    Threshold->setValue(128);
    FThresholdLabel = new QLabel(this);
    auto *thRow = new QHBoxLayout;
    thRow->addWidget(Threshold, 1);
    thRow->addWidget(FThresholdLabel);
    form->addRow(tr("Порог:"), thRow);
    Cleanup = new QSlider(Qt::Horizontal, this);
    Cleanup->setObjectName(QStringLiteral("Cleanup"));
    Cleanup->setRange(0, MaxCleanup);
    Cleanup->setValue(DefaultCleanup);
    Cleanup->setPageStep(1);
    Cleanup->setTickPosition(QSlider::TicksBelow);
    Cleanup->setToolTip(tr("Убирает одиночные клетки, заполняет выемки в одну клетку и отдает "
                           "редкие цвета ближайшим (0 - без очистки)"));
    FCleanupLabel = new QLabel(this);
    auto *clRow = new QHBoxLayout;
    clRow->addWidget(Cleanup, 1);
    clRow->addWidget(FCleanupLabel);
    form->addRow(tr("Очистка:"), clRow);
    left->addLayout(form);
    left->addStretch(1);

    auto *buttons = new QDialogButtonBox(this);
    OkButton = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(tr("Отмена"), QDialogButtonBox::RejectRole);
    left->addWidget(buttons);

    lay->addLayout(buildPreviewSide());

    connect(choose, &QPushButton::clicked, this, &TImageDialog::chooseFile);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    for (QSpinBox *b : {WidthBox, HeightBox, ColorsBox})
        connect(b, &QSpinBox::valueChanged, this, &TImageDialog::refreshPreview);
    for (QCheckBox *b : {KeepAspect, BlackWhite})
        connect(b, &QCheckBox::toggled, this, &TImageDialog::refreshPreview);
    for (QSlider *sl : {Threshold, Cleanup})
        connect(sl, &QSlider::valueChanged, this, &TImageDialog::refreshPreview);
    refreshPreview();
}

// The preview, what it makes and "Сделать единственным".
QVBoxLayout *TImageDialog::buildPreviewSide() {
    FPreview = new QLabel(this);
    FPreview->setObjectName(QStringLiteral("Preview"));
    FPreview->setFixedSize(400, 400);
    FPreview->setAlignment(Qt::AlignCenter);
    FPreview->setFrameShape(QFrame::Box);
    auto *right = new QVBoxLayout;
    right->addWidget(FPreview);
    InfoLabel = new QLabel(this);
    InfoLabel->setObjectName(QStringLiteral("InfoLabel"));
    InfoLabel->setWordWrap(true);
    // Room for the longest verdict from the start: the dialog does not grow under a wrapped
    // label whose text comes later.
    InfoLabel->setFixedWidth(400);
    InfoLabel->setMinimumHeight(InfoLabel->fontMetrics().lineSpacing() * 4);
    InfoLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    right->addWidget(InfoLabel);
    auto *uniqueRow = new QHBoxLayout;
    UniqueButton = new QPushButton(tr("Сделать единственным"), this);
    UniqueButton->setObjectName(QStringLiteral("UniqueButton"));
    UniqueButton->setToolTip(
        tr("Изменить как можно меньше клеток, чтобы у кроссворда осталось одно решение"));
    AcceptButton = new QPushButton(tr("Принять изменения"), this);
    AcceptButton->setObjectName(QStringLiteral("AcceptButton"));
    DeclineButton = new QPushButton(tr("Отказаться"), this);
    DeclineButton->setObjectName(QStringLiteral("DeclineButton"));
    uniqueRow->addWidget(UniqueButton);
    uniqueRow->addWidget(AcceptButton);
    uniqueRow->addWidget(DeclineButton);
    uniqueRow->addStretch(1);
    right->addLayout(uniqueRow);
    right->addStretch(1);
    FCheckTimer = new QTimer(this);
    FCheckTimer->setSingleShot(true);
    FCheckTimer->setInterval(150);
    connect(FCheckTimer, &QTimer::timeout, this, &TImageDialog::CheckNow);
    connect(UniqueButton, &QPushButton::clicked, this, &TImageDialog::makeUnique);
    connect(AcceptButton, &QPushButton::clicked, this, [this] { endProposal(true); });
    connect(DeclineButton, &QPushButton::clicked, this, [this] { endProposal(false); });
    return right;
}

void TImageDialog::chooseFile() {
    const QString f = QFileDialog::getOpenFileName(
        this, tr("Картинка"), QString(), tr("Картинки (*.png *.jpg *.jpeg *.bmp);;Все файлы (*)"));
    if (!f.isEmpty())
        LoadFile(f);
}

QString TImageDialog::LoadFile(const QString &fileName) {
    QImage img;
    if (QString e = LoadImageFile(fileName, img); !e.isEmpty()) {
        ShowMessage(this, e, tr("Мозаика"), MsgKind::Error);
        return e;
    }
    FImage = img;
    FFileName = fileName;
    FFileLabel->setText(QFileInfo(fileName).fileName());
    FFileLabel->setToolTip(fileName);
    refreshPreview();
    return {};
}

void TImageDialog::refreshPreview() {
    const bool bw = BlackWhite->isChecked();
    ColorsBox->setEnabled(!bw);
    Threshold->setEnabled(bw);
    FThresholdLabel->setText(QString::number(Threshold->value()));
    FCleanupLabel->setText(QString::number(Cleanup->value()));
    // New cells: changes made to the old ones no longer apply.
    FResult = {};
    FProposal = {};
    FChanges.clear();
    FPending = false;
    FMultiple = false;
    InfoLabel->clear();
    FCheckTimer->stop();
    refreshButtons();
    if (FImage.isNull()) {
        FSizeLabel->setText(QStringLiteral("-"));
        FPreview->setText(tr("Выберите картинку"));
        return;
    }
    TImageImportOptions o;
    o.Width = WidthBox->value();
    o.Height = HeightBox->value();
    o.KeepAspect = KeepAspect->isChecked();
    o.Colors = bw ? 1 : ColorsBox->value();
    o.Threshold = Threshold->value();
    o.Cleanup = Cleanup->value();
    o.ColourBlindSafe = FColourBlindSafe;
    if (QString e = ImageToPuzzle(FImage, o, CellColors, FResult); !e.isEmpty()) {
        FResult = {};
        FPreview->setText(e);
        return;
    }
    FSizeLabel->setText(tr("%1 x %2").arg(FResult.Width).arg(FResult.Height));
    drawPreview();
    InfoLabel->setText(tr("Проверка..."));
    FCheckTimer->start();
    refreshButtons();
}

void TImageDialog::drawPreview() {
    const TImagePuzzle &shown = FPending ? FProposal : FResult;
    const int S = std::max(1, std::min(FPreview->width() / std::max(1, shown.Width),
                                       FPreview->height() / std::max(1, shown.Height)));
    QPixmap pm(shown.Width * S, shown.Height * S);
    QPainter p(&pm);
    for (int y = 0; y < shown.Height; ++y)
        for (int x = 0; x < shown.Width; ++x)
            p.fillRect(x * S, y * S, S, S,
                       GameColor(shown.Picture[size_t(y) * size_t(shown.Width) + size_t(x)]));
    if (S >= 4) {
        p.setPen(QColor(0xC0, 0xC0, 0xC0));
        for (int x = 0; x <= shown.Width; ++x)
            p.drawLine(x * S, 0, x * S, shown.Height * S);
        for (int y = 0; y <= shown.Height; ++y)
            p.drawLine(0, y * S, shown.Width * S, y * S);
    }
    // The changed cells in a frame that shows on any colour: red, white inside.
    for (int i : FChanges) {
        const QRect r((i % shown.Width) * S, (i / shown.Width) * S, S, S);
        p.setPen(QPen(QColor(230, 0, 0), std::max(1, S / 6)));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        if (S >= 8) {
            p.setPen(QPen(Qt::white, 1));
            p.drawRect(r.adjusted(S / 6 + 1, S / 6 + 1, -S / 6 - 2, -S / 6 - 2));
        }
    }
    p.end();
    FPreview->setPixmap(pm);
}

void TImageDialog::CheckNow() {
    FCheckTimer->stop();
    const TImagePuzzle &shown = FPending ? FProposal : FResult;
    if (shown.Picture.empty())
        return;
    const TCrossRecord rec = RecordOf(shown);
    const TPuzzleClues clues = CluesOfRecord(rec);
    TSolveOptions o;
    o.Budget = PreviewSolveBudget;
    o.Known = SolutionOfRecord(rec);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const TSolveResult r = SolvePuzzle(clues, o);
    QGuiApplication::restoreOverrideCursor();
    FMultiple = r.Verdict == TSolveVerdict::Multiple;
    QString verdict;
    switch (r.Verdict) {
    case TSolveVerdict::Unique:
        verdict = tr("Решение единственное, сложность %1 из 5.").arg(r.Grade);
        break;
    case TSolveVerdict::Multiple:
        verdict = tr("Решений несколько.");
        break;
    case TSolveVerdict::None:
        verdict = tr("Решения нет.");
        break;
    case TSolveVerdict::Unknown:
        verdict = tr("Единственность решения проверить не удалось.");
        break;
    }
    QString text = tr("Чисел в подсказках: %1. %2").arg(ClueCount(clues)).arg(verdict);
    if (MaxRunsPerLine(rec) > MaxCluesPerLine)
        text += u' ' + tr("В строке или столбце больше %1 чисел: такой кроссворд не сохранить.")
                           .arg(MaxCluesPerLine);
    if (FPending)
        text += u' ' + tr("Изменено клеток: %1 (обведены красным).").arg(FChanges.size());
    InfoLabel->setText(text);
    refreshButtons();
}

void TImageDialog::makeUnique() {
    if (FResult.Picture.empty() || FPending)
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const int cells = FResult.Width * FResult.Height;
    // Each solver run as long as the preview's check: a picture far too ambiguous to be a
    // puzzle gives up in seconds, not minutes.
    const TUniqueResult u = MakePictureUnique(FResult.Width, FResult.Height, FResult.Picture,
                                              std::max(20, cells / 10), PreviewSolveBudget);
    QGuiApplication::restoreOverrideCursor();
    if (u.Changed.empty() || !u.Unique) {
        ShowMessage(this,
                    tr("Не удалось сделать решение единственным небольшими изменениями: "
                       "попробуйте другой размер, число цветов или очистку."),
                    tr("Мозаика"), MsgKind::Info);
        return;
    }
    FProposal = FResult;
    FProposal.Picture = u.Picture;
    FChanges = u.Changed;
    FPending = true;
    drawPreview();
    CheckNow();
}

void TImageDialog::endProposal(bool accept) {
    if (!FPending)
        return;
    FPending = false;
    if (accept)
        FResult = FProposal;
    else
        FChanges.clear();
    FProposal = {};
    drawPreview();
    CheckNow();
}

void TImageDialog::refreshButtons() {
    const bool have = !FResult.Picture.empty();
    OkButton->setEnabled(have && !FPending);
    UniqueButton->setEnabled(have && FMultiple && !FPending);
    AcceptButton->setVisible(FPending);
    DeclineButton->setVisible(FPending);
}
