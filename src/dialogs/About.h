// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TFAbout: the "О программе" box with the title picture, the credits and three links.

#include <QDialog>

#include "Weblabel.h"

class QFrame;
class QLabel;
class QPushButton;

class TFAbout : public QDialog {
    Q_OBJECT
  public:
    explicit TFAbout(QWidget *parent = nullptr);

    QLabel *Image1;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8;
    QFrame *Bevel1, *Bevel2, *Bevel3;
    TWebLabel *WebLabel1; // the programmer; opens the mail link
    TWebLabel *WebLabel2; // "mailto:..." set by the caller; shows the address alone
    TWebLabel *WebLabel3; // the web page set by the caller
    TWebLabel *WebLabel4; // "Об авторах": the help's authors page
    QPushButton *Button1;

    // What the mail links open: "mailto:" and the address.
    QString MailLink() const;
    void WebLabel1Click();
    void WebLabel3Click();
    void WebLabel4Click();
    void reject() override;
    void Relayout();

    // The title picture: the program folder's splash picture, or the title drawn here.
    static QPixmap TitlePicture();

  protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

  private:
    void layOut();
    QString FMailLink; // the caller's "mailto:" link while the label shows the address
};
