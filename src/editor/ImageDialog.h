// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Из картинки...": a picture file made into a puzzle picture, with its size, number of colours
// (or black and white with a threshold), the clean-up, and a preview of the cells as they come
// out with their clue count, grade and whether the solution is unique; "Сделать единственным"
// proposes the cells to change, marked on the preview until accepted or declined.

#include <vector>

#include <QDialog>
#include <QImage>

#include "ImageImport.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;
class QTimer;
class QVBoxLayout;

class TImageDialog : public QDialog {
    Q_OBJECT
  public:
    explicit TImageDialog(QWidget *parent = nullptr);

    // Reads the picture; an error is shown and returned.
    QString LoadFile(const QString &fileName);
    // The cells as the settings now make them, with the changes accepted (empty before a
    // picture is read).
    const TImagePuzzle &Result() const { return FResult; }
    // The cells the last "Сделать единственным" changed (proposed or accepted), y * width + x.
    const std::vector<int> &Changes() const { return FChanges; }
    bool ChangesPending() const { return FPending; }
    // Solves the cells now instead of a moment after the last change of a setting.
    void CheckNow();
    QString FileName() const { return FFileName; }

    QSpinBox *WidthBox = nullptr;
    QSpinBox *HeightBox = nullptr;
    QCheckBox *KeepAspect = nullptr;
    QCheckBox *BlackWhite = nullptr;
    QSpinBox *ColorsBox = nullptr;
    QSlider *Threshold = nullptr;
    QSlider *Cleanup = nullptr;
    QPushButton *OkButton = nullptr;
    QPushButton *UniqueButton = nullptr;
    QPushButton *AcceptButton = nullptr;
    QPushButton *DeclineButton = nullptr;
    QLabel *InfoLabel = nullptr;

  private:
    QVBoxLayout *buildPreviewSide();
    void chooseFile();
    void refreshPreview();
    void drawPreview();
    void makeUnique();
    void endProposal(bool accept);
    void refreshButtons();
    QImage FImage;
    QString FFileName;
    TImagePuzzle FResult;
    // "Сделать единственным": the cells as changed and which cells changed; pending until the
    // player accepts (FResult takes them) or declines.
    TImagePuzzle FProposal;
    std::vector<int> FChanges;
    bool FPending = false;
    bool FMultiple = false; // the cells shown have several solutions
    // Colours told apart without full colour vision, for a player who wants colour signs.
    bool FColourBlindSafe = false;
    QTimer *FCheckTimer = nullptr;
    QLabel *FFileLabel = nullptr;
    QLabel *FPreview = nullptr;
    QLabel *FSizeLabel = nullptr;
    QLabel *FThresholdLabel = nullptr;
    QLabel *FCleanupLabel = nullptr;
};
