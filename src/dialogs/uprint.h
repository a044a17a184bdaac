// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TFprintstatus: the print options (caption lines, sizing mode, caption font) and the page
// layout that prints the board with them: on a printer, in a preview or into a PDF file.

#include <functional>
#include <memory>
#include <vector>

#include <QDate>
#include <QDialog>
#include <QFont>
#include <QPageLayout>
#include <QRect>
#include <QSize>
#include <QStringList>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPainter;
class QPaintDevice;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class TCrossPole;

class TFprintstatus : public QDialog {
    Q_OBJECT
  public:
    explicit TFprintstatus(QWidget *parent = nullptr);
    ~TFprintstatus() override;

    QFrame *Bevel1, *Bevel2, *Bevel3;
    QLineEdit *Edit1;       // the printer the job goes to
    QPushButton *Button1;   // "ОК", result 1; only with a printer
    QPushButton *Button2;   // "Отмена", result 2
    QPushButton *Button3;   // "Свойства...": printer setup
    QPushButton *Button4;   // "Шрифт..."
    QPushButton *Button5;   // "Просмотр...": the page as it will print
    QPushButton *Button6;   // "Сохранить в PDF...": works without a printer
    QComboBox *CBModeprint; // sizing mode 0..2
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5;
    QListWidget *CheckListBox1; // the six caption items, checkable
    QPlainTextEdit *Memo1;      // free text, one printed line per line
    QFont FontDialog1;          // the caption font that "Шрифт..." edits

    // The printer that "Свойства..." sets up; the caller may point it at its own printer
    // before exec(). Null: a printer the dialog owns.
    QPrinter *Printer = nullptr;
    // The board the preview and the PDF show; without one those buttons are off.
    TCrossPole *Pole = nullptr;
    // The board picture's size on screen at 100% zoom (screen pixels): "Оригинальный" prints
    // it that large. Empty: the board's present size.
    QSize OriginalSize;

    void FormCreate();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void CheckListBox1Click();
    void reject() override;

    bool ItemTicked(int index) const;
    // The printer the job goes to: the one chosen in "Свойства...", else the system's
    // default, else the first installed; empty when none is installed.
    QString PrinterName() const;
    // Points the printer at PrinterName() and names the job.
    void PreparePrinter(QPrinter &printer) const;

    // Name of the printer the system offers, empty for none (tests). Null: the system's own.
    static std::function<QString()> CurrentPrinterName;
    // Replace the printer setup, font and PDF file dialogs (tests). The setup hook returns
    // the printer chosen, empty when cancelled; the font hook true when the user confirmed,
    // having changed the font; the file hook the file chosen, empty when cancelled.
    static std::function<QString(QPrinter &)> PrintSetupHook;
    static std::function<bool(QFont &)> FontDialogHook;
    static std::function<QString()> PdfFileHook;

  protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

  private:
    std::unique_ptr<QPrinter> FOwnPrinter;
    QString FChosenPrinter;
    void layOut();
    QPrinter &setupPrinter();
    void showFontName();
    void updateButtons();
};

// The printer a job goes to with nothing chosen: the default one, else the first installed.
QString PrinterForJob(const QString &defaultPrinter, const QStringList &installed);

// What the caption lines are made of.
struct TPrintCaption {
    bool Ticked[6] = {true, true, true, true, true, true};
    QString Name, Author;
    int Width = 0, Height = 0, Level = 0;
    QDate Date;
    QString Memo;
};
TPrintCaption PrintCaptionOf(const TCrossPole &pole, const TFprintstatus &dlg, const QDate &date);
// The caption lines in print order, one entry per line of text.
QStringList PrintCaptionLines(const TPrintCaption &c);
// The picture's rectangle on the page for a sizing mode (0 fit, 1 original, 2 stretch); PW,PH
// the printable page, BW,BH the board picture, y the line position after the captions. Empty
// when nothing fits below the captions.
QRect PrintPictureRect(int mode, int PW, int PH, int BW, int BH, int y);

// One printed line: its text, its font (shrunk when the caption was too wide) and its top.
struct TPrintLine {
    QString Text;
    QFont Font;
    int Y = 0;
};
struct TPrintPage {
    std::vector<TPrintLine> Lines;
    QRect Picture;    // where the board goes, in device pixels
    int CellSize = 0; // the board is painted with cells of this many of its own pixels...
    QSize Board;      // ...which make a board of this size, scaled into Picture
    QString Warning;  // what did not go on the page as asked; empty when everything did
};
// Lays out a page of the device (its size and resolution): the caption lines from the top,
// each shrunk or wrapped to the width, together at most half the page, then the board of
// units.width() x units.height() cells and bands placed by the mode. original: the board's
// size on screen (96 pixels per inch) for the mode "Оригинальный".
TPrintPage LayoutPrintPage(const QStringList &lines, const QFont &font, QPaintDevice &device,
                           int mode, QSize units, QSize original);
// Lays out and paints the page on a painter that is active on the device.
TPrintPage PaintPrintPage(QPainter &p, QPaintDevice &device, TCrossPole &pole,
                          const TFprintstatus &dlg, const QDate &date);

struct TPrintResult {
    QString Error;   // nothing was printed or written
    QString Warning; // printed, but not everything as asked
};
// Prints the page: captions in the dialog's font, then the board placed by the mode.
[[nodiscard]] TPrintResult PrintCrossword(QPrinter &printer, TCrossPole &pole,
                                          const TFprintstatus &dlg);
// Writes the page as a PDF file on the page layout given, whole or not at all.
[[nodiscard]] TPrintResult SaveCrosswordPdf(const QString &fileName, const QPageLayout &layout,
                                            TCrossPole &pole, const TFprintstatus &dlg);
// The board's picture size in a control of that size, as the board lays itself out.
QSize BoardSizeInControl(TCrossPole &pole, QSize control);
