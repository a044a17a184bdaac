// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TFlider: the statistics box. Reads the counters of "param.ini" once, at creation, and
// writes nothing.

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class QTabWidget;
class THistoryPage;

class TFlider : public QDialog {
    Q_OBJECT
  public:
    explicit TFlider(QWidget *parent = nullptr);

    QTabWidget *PageControl1; // "Статистика" and "История"
    THistoryPage *History;
    QFrame *Bevel1, *Bevel2;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8;
    QPushButton *Button1; // "OK", result 1
    QPushButton *Button2; // "Сброс": no action (the settings dialog resets the counters)

    void FormCreate();
    // Sizes the box to its caption and figures.
    void Relayout();
    void reject() override; // the close box gives 2

  protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
};

// num / den * 100 rounded to the nearest integer, halves to the even neighbour; den != 0.
qint64 PercentHalfEven(qint64 num, qint64 den);
