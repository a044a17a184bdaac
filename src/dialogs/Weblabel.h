// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TWebLabel: a label that behaves like a hyperlink. While the pointer is over it the label is
// underlined and, if asked, takes the hover colour; it keeps its own colour in FSavedColor so
// that leaving restores it.

#include <QLabel>

#include "Color.h"

class TWebLabel : public QLabel {
    Q_OBJECT
  public:
    explicit TWebLabel(QWidget *parent = nullptr);
    explicit TWebLabel(const QString &text, QWidget *parent = nullptr);

    bool EnabledColor = false;   // hover turns the font colour into ColorFlat
    bool EnabledUnder = true;    // hover underlines the font
    TColor ColorFlat = 0xFF0000; // blue, $00BBGGRR
    TColor FSavedColor = 0;      // the label's normal font colour

    // The font colour (the palette's WindowText) in $00BBGGRR.
    TColor FontColor() const;
    void SetFontColor(TColor c);

  signals:
    void clicked();

  protected:
    void enterEvent(QEnterEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void changeEvent(QEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

  private:
    bool FPressed = false;
};
