// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TFTlider: the achievements table. Reads the leaders list once when created and shows the
// results of one crossword at a time, in recording order, the newest selected.

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

class TFTlider : public QDialog {
    Q_OBJECT
  public:
    explicit TFTlider(QWidget *parent = nullptr);

    QLabel *Label1;
    QComboBox *ComboBox1;
    QTableWidget *Table;
    QPushButton *Button1;
    // Every line of the leaders list in file order.
    QStringList FLines;
    // Why the leaders list could not be read (the table then shows nothing); empty when it
    // was read or is missing.
    QString ReadError;

  public slots:
    void reject() override;

  protected:
    void showEvent(QShowEvent *e) override;

  private:
    void layOut();
    void ComboBox1Change();
};
