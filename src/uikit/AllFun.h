// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Program-wide picture, path and message helpers shared by the main window and the dialogs.

#include <functional>

#include <QImage>
#include <QString>
#include <QWidget>

class QPainter;
class QWidget;

// The theme's tool-band picture; empty until a theme with "tool.bmp" is applied.
extern QImage ToolPicture;
// Program folder + "\lider.dat".
extern QString LeadersFileName;

// Tiles ToolPicture edge to edge over width x height pixels from the top-left corner.
void TileToolPicture(QPainter &p, int width, int height);

// A widget with ToolPicture tiled behind its children: the tool band, the settings pages.
class TToolPictureBackground : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent *) override;
};

// Message boxes. Texts and captions are shown as given; the buttons read "Да", "Нет", "OK"
// (in the player's language).
enum class MsgKind { Question, QuestionIcon, Info, Error };
// The caption of the game's own message boxes: "Мозаика" in the player's language.
QString GameCaption();
// A Yes/No question; true for "Да".
bool AskYesNo(QWidget *parent, const QString &text, const QString &caption = GameCaption(),
              MsgKind kind = MsgKind::Question);
// A message with one OK button.
void ShowMessage(QWidget *parent, const QString &text, const QString &caption = GameCaption(),
                 MsgKind kind = MsgKind::Info);
// When set, message boxes are not shown: the hook gets kind, caption and text and, for
// questions, returns true for "Да". Tests answer through it.
extern std::function<bool(MsgKind, const QString &caption, const QString &text)> MessageHook;
