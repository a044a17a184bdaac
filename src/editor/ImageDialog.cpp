#include "ImageDialog.h"

#include <algorithm>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include "AllFun.h"
#include "EditBoard.h"

TImageDialog::TImageDialog(QWidget *parent) : QDialog(parent) {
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
    left->addLayout(form);
    left->addStretch(1);

    auto *buttons = new QDialogButtonBox(this);
    OkButton = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(tr("Отмена"), QDialogButtonBox::RejectRole);
    left->addWidget(buttons);

    FPreview = new QLabel(this);
    FPreview->setObjectName(QStringLiteral("Preview"));
    FPreview->setFixedSize(400, 400);
    FPreview->setAlignment(Qt::AlignCenter);
    FPreview->setFrameShape(QFrame::Box);
    lay->addWidget(FPreview);

    connect(choose, &QPushButton::clicked, this, &TImageDialog::chooseFile);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    for (QSpinBox *b : {WidthBox, HeightBox, ColorsBox})
        connect(b, &QSpinBox::valueChanged, this, &TImageDialog::refreshPreview);
    for (QCheckBox *b : {KeepAspect, BlackWhite})
        connect(b, &QCheckBox::toggled, this, &TImageDialog::refreshPreview);
    connect(Threshold, &QSlider::valueChanged, this, &TImageDialog::refreshPreview);
    refreshPreview();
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
    FResult = {};
    OkButton->setEnabled(false);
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
    if (QString e = ImageToPuzzle(FImage, o, CellColors, FResult); !e.isEmpty()) {
        FResult = {};
        FPreview->setText(e);
        return;
    }
    FSizeLabel->setText(tr("%1 x %2").arg(FResult.Width).arg(FResult.Height));
    const int S = std::max(1, std::min(FPreview->width() / std::max(1, FResult.Width),
                                       FPreview->height() / std::max(1, FResult.Height)));
    QPixmap pm(FResult.Width * S, FResult.Height * S);
    QPainter p(&pm);
    for (int y = 0; y < FResult.Height; ++y)
        for (int x = 0; x < FResult.Width; ++x)
            p.fillRect(x * S, y * S, S, S,
                       GameColor(FResult.Picture[size_t(y) * size_t(FResult.Width) + size_t(x)]));
    if (S >= 4) {
        p.setPen(QColor(0xC0, 0xC0, 0xC0));
        for (int x = 0; x <= FResult.Width; ++x)
            p.drawLine(x * S, 0, x * S, FResult.Height * S);
        for (int y = 0; y <= FResult.Height; ++y)
            p.drawLine(0, y * S, FResult.Width * S, y * S);
    }
    p.end();
    FPreview->setPixmap(pm);
    OkButton->setEnabled(true);
}
