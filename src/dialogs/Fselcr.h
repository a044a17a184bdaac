// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TFSelectForm: picks the next puzzle from the collection in memory. The list is filtered by
// level with the tabs and keeps collection order; the puzzle under the cursor is previewed on a
// read-only board. A search field narrows the list by name and the order can be by name, size
// or level; a mark shows the puzzles solved (in the leaders list) and those with a saved game,
// and the header the best time of the previewed one. exec() gives 1 for OK (button,
// double-click, Enter with a row selected), 2 for "Отмена", Escape and the close box, and
// RandomChosen when a random puzzle was made ("Случайный..."); the choice is FPreviewIndex, a
// collection index, or FRandomRecord.

#include <cstdint>
#include <vector>

#include <QDialog>
#include <QHash>
#include <QSet>

#include "Ulodfile.h"

class QFontMetrics;
class QComboBox;
class QFrame;
class QLineEdit;
class QLabel;
class QListWidget;
class QPushButton;
class QTabBar;
class TCrossPole;

// A list row within width pixels: the name cut with "..." as far as needed, the size (" (WxH)")
// always whole.
QString FitListRow(const QFontMetrics &fm, int width, const QString &name, const QString &size);

class TFSelectForm : public QDialog {
    Q_OBJECT
  public:
    explicit TFSelectForm(QWidget *parent = nullptr);

    // exec()'s result when a random puzzle was made: it is in FRandomRecord.
    static constexpr int RandomChosen = 3;
    // The marks of a puzzle.
    enum : uint8_t { MarkSolved = 1, MarkSaved = 2 };
    // The orders of BoxSort.
    enum TSortOrder { SortCollection, SortName, SortSize, SortLevel };

    QFrame *Panel4;
    QLabel *Label1; // name
    QLabel *Label2; // author
    QLabel *Label3; // size and colour kind
    QLabel *Label4; // level
    QFrame *Panel3;
    QTabBar *TabControl1;
    QListWidget *ListBox1;
    TCrossPole *CrossPole1;
    QFrame *Panel2;
    QPushButton *Button1;
    QPushButton *Button2;
    QPushButton *ButtonRandom; // "Случайный..."
    QPushButton *ButtonDaily;  // "Кроссворд дня"
    QLineEdit *EditSearch;     // part of a name, as typed
    QComboBox *BoxSort;        // TSortOrder
    QLabel *LabelBest;         // the previewed puzzle's best time
    QLabel *LabelGrade;        // the technique solving it needs, 1..5
    // Says why the preview is empty: no puzzle of the level, or none in the collection.
    QLabel *LabelEmpty;

    // Collection index of the previewed record; -1 until one is shown.
    int32_t FPreviewIndex = -1;
    // The puzzle made by "Случайный..." when exec() gave RandomChosen.
    TCrossRecord FRandomRecord{};

    // MarkSolved and MarkSaved of collection record index.
    uint8_t Mark(int32_t index) const;
    // The collection index of each list row, in row order.
    std::vector<int32_t> RowIndexes() const;

    void PreviewCrossword(int32_t index);
    // The corner text of the preview in a colour that reads (FitPreviewCornerText); the caller
    // gives the preview its theme after construction, so this runs when it is shown.
    void FitCornerText();

  public slots:
    void reject() override;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;

  private:
    void buildHeader();
    void buildList();
    void buildPreview();
    void buildButtons();
    void layOut();
    // Per list row: the collection index of its record plus one.
    std::vector<int32_t> FRowRecords;

    // The best time in seconds of each puzzle name solved, from the leaders list.
    QHash<QString, uint32_t> FBest;
    // The names in the leaders list.
    QSet<QString> FSolved;
    // Per collection record: its marks.
    std::vector<uint8_t> FMarks;

    void ReadMarks();
    void TabControl1Change();
    // Refills the list; keepSelection keeps the puzzle previewed selected when it is listed.
    void FillList(bool keepSelection);
    void RandomClick();
    void ListBox1Click();
    void ListBox1DblClick();
    bool FormKeyPress(QKeyEvent *e);
};
