// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Building blocks of the dialogs' designed forms: controls placed at their designed places.

#include <QFont>
#include <QMargins>
#include <QSize>
#include <QString>

#include <QList>

class QCheckBox;
class QComboBox;
class TCrossPole;
class QDialog;
class QFrame;
class QKeyEvent;
class QLabel;
class QPushButton;
class QWidget;

// How much larger than the designed 12 px (9 points at 96 dpi) the application's font is, at
// least 1: the designed lengths grow with a larger system font and never shrink below design.
double UiScale();
// A designed length in pixels at the application font's size.
int Scaled(int pixels);
// Margins of a layout in designed pixels.
QMargins ScaledMargins(int left, int top, int right, int bottom);
// Margins of a frame's layout: the designed distances from the frame's outer edge, less the
// frame's own line.
QMargins InsideFrame(const QFrame *frame, int left, int top, int right, int bottom);
// A font of the design, its size in designed pixels (grown with the application font).
QFont DesignFont(const QString &family, int pixels, bool bold = false);
// Name, caption, font "MS Sans Serif" 11 px unless given, modal.
void SetupDialog(QDialog *dlg, const char *name, const QString &caption,
                 const QFont &font = DesignFont(QStringLiteral("MS Sans Serif"), 11));
// Fixes a window at its designed client size (grown with the application font as far as the
// screen has room), or larger where its layout needs more, so that a longer text (another
// language, a wider font) widens or lengthens the window rather than being cut.
void FitDialog(QWidget *dlg, QSize designed);
// A plain-text label; name may be null.
QLabel *NewLabel(QWidget *parent, const char *name, const QString &text);
// A framed box (or a sunken line with QFrame::HLine).
QFrame *NewFrame(QWidget *parent, const char *name, int shape = 0x0001 /* QFrame::Box */);
// A button of its designed width and 25 px high, never narrower or lower than its text in the
// font in use (the style's own minimum width of a button would push designed rows apart).
QPushButton *NewButton(QWidget *parent, const char *name, const QString &text, int w = 75);
// A one-line field (edit, drop-down list) of the designed height, or higher where the font
// needs it; the style's own height is a few pixels more than designed.
void FieldHeight(QWidget *field, int height);
// A check box of the designed 13 x 13 (grown with the font) without a text of its own (its label
// stands beside it).
QCheckBox *NewBox(QWidget *parent, const char *name);
// A check box's tick box grown with the font.
void GrowIndicator(QCheckBox *box);
// A widget that takes at least the designed size w x h and whatever the layout gives it
// beyond, whatever its own size hint says (lists, tables, previews): it grows with the
// dialog's designed size, and so with the font, as far as the screen has room.
void DesignedArea(QWidget *w, int width, int height);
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
// Cuts the entries added so anew, to the box's present width.
void RefitEntries(QComboBox *box);

// Black or white, whichever reads better over the tiled tool picture (the rule of the clue
// numbers on their boxes), given to the widgets' text; their own colour without a picture.
void UseToolPictureTextColor(const QList<QWidget *> &widgets);

// The corner text of a preview board keeps its colour where it reads; otherwise it takes black
// or white, whichever stands out from what it is written on (the theme's strip above the grid,
// or the plain background).
void FitPreviewCornerText(TCrossPole *pole);
