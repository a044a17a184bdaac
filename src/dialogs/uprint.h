#pragma once
// TFprintstatus: the print options (caption lines, sizing mode, caption font) and the page
// layout that prints the board with them.

#include <functional>
#include <memory>

#include <QDate>
#include <QDialog>
#include <QFont>
#include <QRect>
#include <QStringList>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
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
    QLineEdit *Edit1;       // the current printer
    QPushButton *Button1;   // "ОК", result 1; only with a printer
    QPushButton *Button2;   // "Отмена", result 2
    QPushButton *Button3;   // "Свойства...": printer setup
    QPushButton *Button4;   // "Шрифт..."
    QComboBox *CBModeprint; // sizing mode 0..2
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5;
    QListWidget *CheckListBox1; // the six caption items, checkable
    QPlainTextEdit *Memo1;      // free text, one printed line per line
    QFont FontDialog1;          // the caption font that "Шрифт..." edits

    // The printer that "Свойства..." sets up; the caller may point it at its own printer
    // before exec(). Null: a printer the dialog owns.
    QPrinter *Printer = nullptr;

    void FormCreate();
    void Button3Click();
    void Button4Click();
    void CheckListBox1Click();
    void reject() override;

    bool ItemTicked(int index) const;

    // Name of the current printer, empty for none. Null: the system's default printer.
    static std::function<QString()> CurrentPrinterName;
    // Replace the printer setup and font dialogs (tests). The font hook returns true when the
    // user confirmed, having changed the font.
    static std::function<void(QPrinter &)> PrintSetupHook;
    static std::function<bool(QFont &)> FontDialogHook;

  protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

  private:
    std::unique_ptr<QPrinter> FOwnPrinter;
    QPrinter &setupPrinter();
    void showFontName();
};

// What the caption lines are made of.
struct TPrintCaption {
    bool Ticked[6] = {true, true, true, true, true, true};
    QString Name, Author;
    int Width = 0, Height = 0, Level = 0;
    QDate Date;
    QString Memo;
};
TPrintCaption PrintCaptionOf(const TCrossPole &pole, const TFprintstatus &dlg, const QDate &date);
// The caption lines in print order, one entry per printed line.
QStringList PrintCaptionLines(const TPrintCaption &c);
// The picture's rectangle on the page for a sizing mode (0 fit, 1 original, 2 stretch); PW,PH
// the printable page, BW,BH the board picture, y the line position after the captions. Empty
// when nothing fits below the captions.
QRect PrintPictureRect(int mode, int PW, int PH, int BW, int BH, int y);
// Prints the page: captions in the dialog's font, then the board picture placed by the mode.
void PrintCrossword(QPrinter &printer, TCrossPole &pole, const TFprintstatus &dlg);
