// SPDX-License-Identifier: GPL-3.0-or-later
#include "URandom.h"

#include <algorithm>

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include "CrossPole.h"
#include "FormKit.h"
#include "Motifs.h"
#include "ParamIni.h"

namespace {
// What the player chose last, for the next opening in this run; the number is always new.
TGenerateOptions LastOptions = [] {
    TGenerateOptions o;
    o.Width = 15;
    o.Height = 15;
    o.Colors = 1;
    o.Grade = 2;
    return o;
}();
} // namespace

TFRandomCross::TFRandomCross(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FRandomCross"));
    setWindowTitle(tr("Случайный кроссворд"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);

    auto side = [this](const char *name) {
        auto *s = new QSpinBox(this);
        s->setObjectName(QLatin1String(name));
        s->setRange(MinGeneratedSide, MaxGeneratedSide);
        return s;
    };
    EditWidth = side("EditWidth");
    EditHeight = side("EditHeight");
    BoxColors = new QComboBox(this);
    BoxColors->setObjectName(QStringLiteral("BoxColors"));
    BoxColors->addItem(tr("черно-белый"));
    for (int n = 2; n <= 17; ++n)
        BoxColors->addItem(tr("цветной, цветов: %1").arg(n));
    BoxMotif = new QComboBox(this);
    BoxMotif->setObjectName(QStringLiteral("BoxMotif"));
    BoxMotif->addItem(MotifTitle(AnyMotif));
    for (int m = 0; m < int(MotifFamilies().size()); ++m)
        BoxMotif->addItem(MotifTitle(m));
    BoxGrade = new QComboBox(this);
    BoxGrade->setObjectName(QStringLiteral("BoxGrade"));
    EditSeed = new QSpinBox(this);
    EditSeed->setObjectName(QStringLiteral("EditSeed"));
    EditSeed->setRange(0, int(MaxGeneratedSeed));
    EditSeed->setToolTip(tr("Тот же номер с теми же размером, цветами и сложностью дает тот же "
                            "кроссворд"));

    LabelState = new QLabel(this);
    LabelState->setObjectName(QStringLiteral("LabelState"));
    LabelState->setTextFormat(Qt::PlainText);
    LabelState->setWordWrap(true);
    LabelState->setMinimumWidth(320);
    Progress = new QProgressBar(this);
    Progress->setObjectName(QStringLiteral("Progress"));
    Progress->setRange(0, 0); // busy: how long it takes is not known beforehand
    Progress->setTextVisible(false);
    Progress->hide();

    ButtonMake = new QPushButton(tr("Составить"), this);
    ButtonMake->setObjectName(QStringLiteral("ButtonMake"));
    ButtonMake->setDefault(true);
    ButtonCancel = new QPushButton(tr("Отмена"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    connect(ButtonMake, &QPushButton::clicked, this, &TFRandomCross::Generate);
    connect(ButtonCancel, &QPushButton::clicked, this, &TFRandomCross::reject);

    auto *form = new QFormLayout;
    form->addRow(tr("Ширина:"), EditWidth);
    form->addRow(tr("Высота:"), EditHeight);
    form->addRow(tr("Цвета:"), BoxColors);
    form->addRow(tr("Рисунок:"), BoxMotif);
    form->addRow(tr("Сложность:"), BoxGrade);
    form->addRow(tr("Номер:"), EditSeed);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonMake);
    buttons->addWidget(ButtonCancel);
    auto *all = new QVBoxLayout(this);
    all->addLayout(form);
    all->addWidget(LabelState);
    all->addWidget(Progress);
    all->addLayout(buttons);
    all->setSizeConstraint(QLayout::SetFixedSize);

    TGenerateOptions o = LastOptions;
    o.Seed = QRandomGenerator::global()->bounded(MaxGeneratedSeed + 1);
    SetOptions(o);
    auto refill = [this] { FillGrades(BoxGrade->currentData().toInt()); };
    connect(EditWidth, &QSpinBox::valueChanged, this, refill);
    connect(EditHeight, &QSpinBox::valueChanged, this, refill);
    connect(BoxColors, &QComboBox::currentIndexChanged, this, refill);
}

void TFRandomCross::FillGrades(int wanted) {
    const int colors = BoxColors->currentIndex() <= 0 ? 1 : BoxColors->currentIndex() + 1;
    const std::vector<int> grades = PossibleGrades(EditWidth->value(), EditHeight->value(), colors);
    const QSignalBlocker block(BoxGrade);
    BoxGrade->clear();
    int best = 0;
    for (size_t k = 0; k < grades.size(); ++k) {
        BoxGrade->addItem(QStringLiteral("%1 (%2)").arg(LevelName(grades[k])).arg(grades[k]),
                          grades[k]);
        if (std::abs(grades[k] - wanted) < std::abs(grades[size_t(best)] - wanted))
            best = int(k);
    }
    BoxGrade->setCurrentIndex(best);
}

TFRandomCross::~TFRandomCross() {
    if (FThread) {
        FCancel = true;
        FThread->wait();
    }
}

TGenerateOptions TFRandomCross::Options() const {
    TGenerateOptions o;
    o.Width = EditWidth->value();
    o.Height = EditHeight->value();
    o.Colors = BoxColors->currentIndex() <= 0 ? 1 : BoxColors->currentIndex() + 1;
    o.Grade = BoxGrade->currentData().toInt();
    o.Motif = BoxMotif->currentIndex() - 1;
    o.Seed = uint32_t(EditSeed->value());
    // The player who wants colour signs gets colours told apart without full colour vision.
    o.ColourBlindSafe = ReadParamSettings().Settings.Options.Play.ColourSigns;
    return o;
}

void TFRandomCross::SetOptions(const TGenerateOptions &o) {
    // The boxes keep every value within what the generator takes.
    EditWidth->setValue(o.Width);
    EditHeight->setValue(o.Height);
    BoxColors->setCurrentIndex(std::clamp(o.Colors, 1, 17) - 1);
    BoxMotif->setCurrentIndex(std::clamp(o.Motif + 1, 0, BoxMotif->count() - 1));
    FillGrades(std::clamp(o.Grade, 1, 5));
    EditSeed->setValue(int(std::min(o.Seed, MaxGeneratedSeed)));
}

void TFRandomCross::showEvent(QShowEvent *e) {
    QDialog::showEvent(e);
    CentreOnScreen(this);
}

void TFRandomCross::SetBusy(bool busy) {
    for (QWidget *w : {static_cast<QWidget *>(EditWidth), static_cast<QWidget *>(EditHeight),
                       static_cast<QWidget *>(BoxColors), static_cast<QWidget *>(BoxMotif),
                       static_cast<QWidget *>(BoxGrade), static_cast<QWidget *>(EditSeed),
                       static_cast<QWidget *>(ButtonMake)})
        w->setEnabled(!busy);
    // A quick puzzle comes without a flash of the progress bar.
    if (busy)
        QTimer::singleShot(300, Progress, [this] { Progress->setVisible(FThread != nullptr); });
    else
        Progress->hide();
    ButtonCancel->setFocus();
}

void TFRandomCross::Generate() {
    if (FThread)
        return;
    const TGenerateOptions o = Options();
    LastOptions = o;
    if (const QString problem = GenerateOptionsProblem(o); !problem.isEmpty()) {
        LabelState->setText(problem);
        emit Finished();
        return;
    }
    LabelState->setText(
        tr("Составляется кроссворд %1x%2 (номер %3)...").arg(o.Width).arg(o.Height).arg(o.Seed));
    FCancel = false;
    SetBusy(true);
    TGenerateOptions job = o;
    job.Cancel = &FCancel;
    FThread = QThread::create([this, job]() mutable {
        // A number that cannot be made gives way to the next ones.
        for (int k = 0; k < SeedsTried; ++k, job.Seed = (job.Seed + 1) % (MaxGeneratedSeed + 1)) {
            FResult = GeneratePuzzle(job);
            FMadeSeed = job.Seed;
            if (FResult.Error.isEmpty() || FResult.Cancelled)
                break;
        }
    });
    // finished comes from the worker; the queued call runs in the dialog's thread.
    connect(FThread, &QThread::finished, this, &TFRandomCross::WorkDone, Qt::QueuedConnection);
    FThread->start();
}

void TFRandomCross::WorkDone() {
    if (!FThread)
        return;
    FThread->wait();
    delete FThread;
    FThread = nullptr;
    SetBusy(false);
    if (FResult.Error.isEmpty()) {
        LabelState->clear();
        EditSeed->setValue(int(FMadeSeed));
        emit Finished();
        done(1);
        return;
    }
    // Cancelled or not reached: the dialog stays, with the reason.
    LabelState->setText(FResult.Cancelled ? tr("Составление остановлено.") : FResult.Error);
    ButtonMake->setFocus();
    emit Finished();
}

void TFRandomCross::reject() {
    if (FThread) {
        FCancel = true;
        LabelState->setText(tr("Остановка..."));
        return;
    }
    done(2);
}
