#pragma once
// Building blocks of the dialogs' designed forms: controls placed at their designed places.

#include <QFont>
#include <QString>

#include <QList>

class QComboBox;
class TCrossPole;
class QDialog;
class QFrame;
class QKeyEvent;
class QLabel;
class QPushButton;
class QWidget;

// A font of the design, its size in pixels.
QFont DesignFont(const QString &family, int pixels, bool bold = false);
// Name, caption, font "MS Sans Serif" 11 px unless given, fixed client size, modal.
void SetupDialog(QDialog *dlg, const char *name, const QString &caption, int width, int height,
                 const QFont &font = DesignFont(QStringLiteral("MS Sans Serif"), 11));
// A plain-text label sized to its text; name may be null.
QLabel *MakeLabel(QWidget *parent, const char *name, const QString &text, int x, int y);
// A framed box (or a sunken line with QFrame::HLine).
QFrame *MakeFrame(QWidget *parent, const char *name, int x, int y, int w, int h,
                  int shape = 0x0001 /* QFrame::Box */);
// A 25 px high button, never narrower than its text in the font in use.
QPushButton *MakeButton(QWidget *parent, const char *name, const QString &text, int x, int y,
                        int w = 75);
// Keys of a dialog without a default button: Enter presses the focused button and nothing
// else, Escape closes with 2 only when the dialog has a cancel button. True when handled.
bool DesignedDialogKey(QDialog *dlg, QKeyEvent *e, bool escapeCancels);
// Centres a window on the screen it is shown on.
void CentreOnScreen(QWidget *w);
// Keys of a dialog with a default button: Enter presses the focused button, or the default
// button when the focus is elsewhere; Escape presses escapeButton (null: the dialog's reject).
// True when handled.
bool DialogKeys(QDialog *dlg, QKeyEvent *e, QPushButton *defaultButton,
                QPushButton *escapeButton = nullptr);

// A text read from a file as it can be shown on one line: control characters become spaces.
QString PrintableText(const QString &s);
// Adds an entry to a fixed-width drop-down list: the full text stays in the entry's user data
// (EntryText), the box and its list show it cut with "..." to the box's width, the tooltip
// whole, so the list never grows wider than the box. A `shown` text, when given, is what the
// box shows in place of the text.
void AddFittedEntry(QComboBox *box, const QString &text, const QString &shown = {});
QString EntryText(const QComboBox *box, int index);

// Black or white, whichever reads better over the tiled tool picture (the rule of the clue
// numbers on their boxes), given to the widgets' text; their own colour without a picture.
void UseToolPictureTextColor(const QList<QWidget *> &widgets);

// The corner text of a preview board keeps its colour where it reads; otherwise it takes black
// or white, whichever stands out from what it is written on (the theme's strip above the grid,
// or the plain background).
void FitPreviewCornerText(TCrossPole *pole);
