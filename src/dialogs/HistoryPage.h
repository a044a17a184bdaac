// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The statistics' page "История": a chart of the solve times by puzzle size as the games went
// and of the best time of each size, above the list of the games solved, newest first.

#include <QWidget>
#include <vector>

#include "History.h"

class QLabel;
class QTableWidget;

class THistoryChart : public QWidget {
    Q_OBJECT
  public:
    explicit THistoryChart(QWidget *parent = nullptr);
    void SetEntries(std::vector<THistoryEntry> entries);
    // Draws the chart into rect: the widget paints through it, and so could a printer.
    void Draw(QPainter &p, const QRect &rect) const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent *e) override;

  private:
    // The first and last game's dates under the plot, and what the axis counts.
    void DrawDates(QPainter &p, const QRect &plot, int line) const;
    // The size classes played, in one row or two across band.
    void DrawLegend(QPainter &p, const QRect &band, const bool *played) const;
    std::vector<THistoryEntry> FEntries;
};

class THistoryPage : public QWidget {
    Q_OBJECT
  public:
    explicit THistoryPage(QWidget *parent = nullptr);
    // Reads the record of play from fileName.
    void Load(const QString &fileName);

    THistoryChart *Chart;
    QTableWidget *Table;
    QLabel *Note; // empty record, a file that cannot be read, lines skipped
};

// The name of size class n for the chart's legend: "до 10x10" ... "больше 50x50".
QString HistorySizeClassName(int sizeClass);
