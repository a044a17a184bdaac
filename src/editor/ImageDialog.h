#pragma once
// "Из картинки...": a picture file made into a puzzle picture, with its size, number of colours
// (or black and white with a threshold) and a preview of the cells as they come out.

#include <QDialog>
#include <QImage>

#include "ImageImport.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;

class TImageDialog : public QDialog {
    Q_OBJECT
  public:
    explicit TImageDialog(QWidget *parent = nullptr);

    // Reads the picture; an error is shown and returned.
    QString LoadFile(const QString &fileName);
    // The cells as the settings now make them (empty before a picture is read).
    const TImagePuzzle &Result() const { return FResult; }
    QString FileName() const { return FFileName; }

    QSpinBox *WidthBox = nullptr;
    QSpinBox *HeightBox = nullptr;
    QCheckBox *KeepAspect = nullptr;
    QCheckBox *BlackWhite = nullptr;
    QSpinBox *ColorsBox = nullptr;
    QSlider *Threshold = nullptr;
    QPushButton *OkButton = nullptr;

  private:
    void chooseFile();
    void refreshPreview();
    QImage FImage;
    QString FFileName;
    TImagePuzzle FResult;
    QLabel *FFileLabel = nullptr;
    QLabel *FPreview = nullptr;
    QLabel *FSizeLabel = nullptr;
    QLabel *FThresholdLabel = nullptr;
};
