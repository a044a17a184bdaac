// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TFStopGame: the congratulation shown when a puzzle is solved. It asks for the player's name
// for the leaders list; the caller fills and reads the three fields. exec() gives 4 for a new
// crossword, 1 for back to the board (also Enter and Escape), 2 for leaving the program (also
// the title-bar close box).

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class TFStopGame : public QDialog {
    Q_OBJECT
  public:
    explicit TFStopGame(QWidget *parent = nullptr);

    QLabel *Label1;
    QFrame *Bevel2;
    QLabel *Label2;
    QLabel *Label3;
    QLabel *Label5;
    QLabel *Label4;
    QLineEdit *Edit1; // player's name
    QLineEdit *Edit3; // crossword, read-only
    QLineEdit *Edit2; // time, read-only
    QFrame *Bevel1;
    QPushButton *Button1;
    QPushButton *Button2;
    QPushButton *Button3;

  public slots:
    void reject() override; // Escape: back to the board

  protected:
    void showEvent(QShowEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

  private:
    void layOut();
};
