// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TFRandomCross: makes a random picture puzzle with a proven unique solution. The player picks
// the size, black-and-white or a number of colours, the family of pictures, the difficulty (only
// the grades the size and colours can have) and the number (the generator's seed, a fresh one
// each time the dialog opens, so a puzzle can be passed on and made again). The puzzle is made
// in a thread of its own; after 0.3 s the dialog shows that it works, and "Отмена" stops it. A
// number that cannot be made gives way to the next one, which the dialog then shows. exec()
// gives 1 with the puzzle in Record(), 2 when nothing was made.

#include <atomic>

#include <QDialog>

#include "Generator.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QThread;

class TFRandomCross : public QDialog {
    Q_OBJECT
  public:
    explicit TFRandomCross(QWidget *parent = nullptr);
    ~TFRandomCross() override;

    QSpinBox *EditWidth;
    QSpinBox *EditHeight;
    QComboBox *BoxColors; // entry 0 black-and-white, entry n: n + 1 colours
    QComboBox *BoxMotif;  // entry 0 "Любой", entry n: family n - 1
    QComboBox *BoxGrade;  // the possible grades, each entry's data its grade
    QSpinBox *EditSeed;   // "Номер"
    QLabel *LabelState;   // what is being done, or why nothing was made
    QProgressBar *Progress;
    QPushButton *ButtonMake;
    QPushButton *ButtonCancel;

    // What the controls ask for.
    TGenerateOptions Options() const;
    void SetOptions(const TGenerateOptions &o);
    // Starts making the puzzle; options the generator cannot take are told at once.
    void Generate();
    bool Busy() const { return FThread != nullptr; }
    // The puzzle made; valid once exec() has given 1.
    const TCrossRecord &Record() const { return FResult.Record; }

  signals:
    // The work has ended: made (the dialog closes with 1), cancelled or refused.
    void Finished();

  public slots:
    // "Отмена", Escape and the close box: stop the work when it runs, else close with 2.
    void reject() override;

  protected:
    void showEvent(QShowEvent *e) override;

  private:
    void WorkDone();
    void SetBusy(bool busy);
    // Offers the grades the size and colours allow, keeping the chosen one or the nearest.
    void FillGrades(int wanted);

    QThread *FThread = nullptr;
    std::atomic<bool> FCancel{false};
    TGenerateResult FResult;
    uint32_t FMadeSeed = 0; // the number the puzzle was made from
};
