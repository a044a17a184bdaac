// SPDX-License-Identifier: GPL-3.0-or-later
#include "HistoryPage.h"

#include <algorithm>
#include <cmath>

#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTableWidget>
#include <QVBoxLayout>

#include "FormKit.h"
#include "TimeText.h"

namespace {

// One colour a size class, apart for the colour-blind as well: blue, orange, green, purple,
// dark red.
const QColor ClassColors[HistorySizeClasses] = {QColor(0, 90, 200), QColor(230, 120, 0),
                                                QColor(0, 150, 70), QColor(130, 60, 180),
                                                QColor(170, 20, 40)};

// Round figures for the time axis, in seconds.
const qint64 TimeTicks[] = {10, 30, 60, 300, 600, 1800, 3600, 3 * 3600, 10 * 3600, 100 * 3600};

// The divisions drop any remainder, which is exact for the figures in TimeTicks: 1800 gives "30
// мин" and 10800 gives "3 ч". A tick of 90 would be labelled as one minute, so new ticks below an
// hour must be whole minutes and longer ones whole hours.
QString tickText(qint64 s) {
    if (s < 60)
        return QCoreApplication::translate("THistoryChart", "%1 с").arg(s);
    if (s < 3600)
        return QCoreApplication::translate("THistoryChart", "%1 мин").arg(s / 60);
    return QCoreApplication::translate("THistoryChart", "%1 ч").arg(s / 3600);
}

// Measures every tick, also those the chart leaves out, so the left edge of the plot depends on
// the font and the language but not on the games shown.
int tickLabelWidth(const QFontMetrics &fm) {
    int width = 0;
    for (qint64 t : TimeTicks)
        width = std::max(width, fm.horizontalAdvance(tickText(t)));
    return width;
}

} // namespace

// The index is a class number from HistorySizeClass and also selects the colour in ClassColors, so
// the three must keep the same order. The names are only marked for translation in the table and
// translated at each call. A number out of range gives an empty string.
QString HistorySizeClassName(int sizeClass) {
    static const char *const names[HistorySizeClasses] = {
        QT_TRANSLATE_NOOP("THistoryChart", "до 10x10"),
        QT_TRANSLATE_NOOP("THistoryChart", "до 15x15"),
        QT_TRANSLATE_NOOP("THistoryChart", "до 25x25"),
        QT_TRANSLATE_NOOP("THistoryChart", "до 50x50"),
        QT_TRANSLATE_NOOP("THistoryChart", "больше 50x50")};
    return sizeClass >= 0 && sizeClass < HistorySizeClasses
               ? QCoreApplication::translate("THistoryChart", names[sizeClass])
               : QString();
}

THistoryChart::THistoryChart(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("HistoryChart"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// The order of entries is the order along the x axis, and DrawDates takes the first and last as
// the two ends of the period, so they must come oldest first.
void THistoryChart::SetEntries(std::vector<THistoryEntry> entries) {
    FEntries = std::move(entries);
    update();
}

QSize THistoryChart::sizeHint() const {
    return {Scaled(460), Scaled(220)};
}

QSize THistoryChart::minimumSizeHint() const {
    return {Scaled(440), Scaled(200)};
}

// Draw paints no background of its own and writes in black, so the white fill keeps the chart
// readable under a dark theme.
void THistoryChart::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    Draw(p, rect());
}

// All distances come from the height of the painter's font, so the layout follows the device it is
// drawn on. The painter's state is saved here and must be restored on each way out.
void THistoryChart::Draw(QPainter &p, const QRect &rect) const {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics fm(p.font());
    const int line = fm.height();
    // The legend on top, the time axis on the left, the games' dates below.
    const int left = rect.left() + tickLabelWidth(fm) + line / 2;
    // With a 16-pixel line the plot starts 40 pixels below the top, leaving room for two legend
    // rows, and ends 32 above the bottom for the dates and the caption.
    const QRect plot(QPoint(left, rect.top() + 5 * line / 2),
                     QPoint(rect.right() - line, rect.bottom() - 2 * line));
    p.setPen(Qt::black);
    // DrawDates reads entry 0 and xOf divides by the number of games less one, so an empty list
    // must not get past this point.
    if (FEntries.empty() || plot.width() < 20 || plot.height() < 20) {
        p.drawText(rect, Qt::AlignCenter | Qt::TextWordWrap,
                   QCoreApplication::translate("THistoryChart", "Решённых кроссвордов пока нет."));
        p.restore();
        return;
    }
    // Starting from 60 keeps the axis at least a minute long and its span above zero. The factor
    // 1.2 below leaves headroom over the longest time: for 60 seconds the axis ends at 72.
    qint64 longest = 60;
    for (const THistoryEntry &e : FEntries)
        longest = std::max(longest, e.Seconds);
    // Times from a few seconds to many hours: a logarithmic axis keeps both readable.
    const double top = std::log10(double(longest) * 1.2), bottom = 0.5;
    // Times under 3 seconds are drawn as 3, since the logarithm of 0 has no finite value. With a
    // longest time of 3600 the top is log10(4320) = 3.64, so 60 seconds, at 1.78, lies (1.78 -
    // 0.5) / 3.14, about 41% of the way up.
    auto yOf = [&](qint64 s) {
        const double v = std::log10(double(std::max<qint64>(s, 3)));
        return plot.bottom() - (v - bottom) / (top - bottom) * plot.height();
    };
    const int n = int(FEntries.size());
    // Games are spaced evenly by their number, not by date: five games on 400 pixels stand 100
    // apart. A single game goes in the middle, which also avoids dividing by zero.
    auto xOf = [&](int i) {
        return plot.left() + (n == 1 ? plot.width() / 2.0 : double(i) * plot.width() / (n - 1));
    };
    p.setPen(QColor(200, 200, 200));
    // Larger than any y on the chart, so the first tick is never skipped as too close.
    double lastY = 1e9;
    for (qint64 t : TimeTicks) {
        // The ticks ascend, so once one is above the plot the rest are too.
        if (yOf(t) < plot.top())
            break;
        // lastY stays at the last tick drawn, not the last one tried. On a plot 100 pixels high
        // with a longest time of an hour and a 16-pixel line, 30 seconds is 15 pixels above 10 and
        // is skipped, while 60 is 25 above it and is drawn.
        if (lastY - yOf(t) < line) // no two labels on top of each other
            continue;
        lastY = yOf(t);
        p.drawLine(QPointF(plot.left(), yOf(t)), QPointF(plot.right(), yOf(t)));
        p.setPen(Qt::black);
        p.drawText(QRectF(rect.left(), yOf(t) - line / 2.0, left - rect.left() - 4, line),
                   Qt::AlignRight | Qt::AlignVCenter, tickText(t));
        p.setPen(QColor(200, 200, 200));
    }
    p.setPen(Qt::black);
    p.drawRect(plot);
    DrawDates(p, plot, line);
    bool played[HistorySizeClasses] = {};
    // One pass over all games for each size class, so the dots keep their place in the whole
    // sequence and the best-time line of a class steps only at its own games.
    for (int c = 0; c < HistorySizeClasses; ++c) {
        QPainterPath best;
        qint64 bestSoFar = -1;
        for (int i = 0; i < n; ++i) {
            const THistoryEntry &e = FEntries[size_t(i)];
            if (HistorySizeClass(e.Width, e.Height) != c)
                continue;
            const QPointF at(xOf(i), yOf(e.Seconds));
            p.setPen(QPen(ClassColors[c], 1));
            p.setBrush(ClassColors[c].lighter(150));
            p.drawEllipse(at, 3.5, 3.5);
            // The line is a staircase. For times 300, 400 and 240 it starts at the first game,
            // ignores the second, runs level at 300 as far as the third and drops there to 240. An
            // equal time adds no step. -1 means no game yet, so a time of 0 still counts.
            if (bestSoFar < 0 || e.Seconds < bestSoFar) {
                if (bestSoFar < 0)
                    best.moveTo(at);
                else
                    best.lineTo(QPointF(at.x(), yOf(bestSoFar)));
                bestSoFar = e.Seconds;
                best.lineTo(at);
            }
        }
        if (bestSoFar < 0)
            continue;
        // The best time still holds after the class's last game, so its line goes on to the right
        // edge.
        best.lineTo(QPointF(plot.right(), yOf(bestSoFar)));
        // Without this the path would be filled with the brush left over from the dots.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(ClassColors[c], 2));
        p.drawPath(best);
        played[c] = true;
    }
    DrawLegend(p, QRect(plot.left(), rect.top(), rect.right() - plot.left(), 2 * line), played);
    p.restore();
}

void THistoryChart::DrawLegend(QPainter &p, const QRect &band, const bool *played) const {
    const QFontMetrics fm(p.font());
    const int line = fm.height();
    QPoint at = band.topLeft();
    p.setPen(Qt::black);
    for (int c = 0; c < HistorySizeClasses; ++c) {
        if (!played[c])
            continue;
        const QString name = HistorySizeClassName(c);
        const int width = line + 3 + fm.horizontalAdvance(name) + line;
        // The first test keeps a name wider than the whole band at the start of its row instead of
        // leaving an empty row before it.
        if (at.x() > band.left() && at.x() + width > band.right())
            at = QPoint(band.left(), at.y() + line); // a second row when one is not enough
        p.fillRect(QRect(at.x(), at.y() + line / 3, line, line / 3 + 1), ClassColors[c]);
        // Text drawn at a point stands on its baseline, hence the ascent added to the top of the
        // row.
        p.drawText(QPoint(at.x() + line + 3, at.y() + fm.ascent()), name);
        at.rx() += width;
    }
}

void THistoryChart::DrawDates(QPainter &p, const QRect &plot, int line) const {
    const int n = int(FEntries.size());
    const QLocale loc;
    const auto dateOf = [&](int i) {
        return loc.toString(FEntries[size_t(i)].When.toLocalTime().date(), QLocale::ShortFormat);
    };
    p.drawText(QRect(plot.left(), plot.bottom() + 2, plot.width(), line), Qt::AlignLeft, dateOf(0));
    // With one game the right-hand date would only repeat the left one.
    if (n > 1)
        p.drawText(QRect(plot.left(), plot.bottom() + 2, plot.width(), line), Qt::AlignRight,
                   dateOf(n - 1));
    p.drawText(
        QRect(plot.left(), plot.bottom() + 2 + line, plot.width(), line), Qt::AlignHCenter,
        QCoreApplication::translate("THistoryChart", "игры по порядку; линии — лучшее время"));
}

THistoryPage::THistoryPage(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabHistory"));
    Chart = new THistoryChart(this);
    Table = new QTableWidget(this);
    Table->setObjectName(QStringLiteral("HistoryTable"));
    Table->setColumnCount(5);
    Table->setHorizontalHeaderLabels(
        {tr("Дата"), tr("Кроссворд"), tr("Размер"), tr("Время"), tr("Подсказки")});
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    Table->verticalHeader()->hide();
    // This call sets the mode of all columns, so the stretch for the name column has to come after
    // it.
    Table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    Note = NewLabel(this, "HistoryNote", QString());
    Note->setWordWrap(true);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(ScaledMargins(4, 4, 4, 4));
    v->addWidget(Chart, 3);
    v->addWidget(Table, 3);
    v->addWidget(Note);
}

// Can be called again: the row count is reset and each cell replaced, so nothing of an earlier
// record remains.
void THistoryPage::Load(const QString &fileName) {
    std::vector<THistoryEntry> entries;
    int skipped = 0;
    const QString error = ReadHistory(fileName, entries, &skipped);
    QString note;
    // An error takes the place of the count of skipped lines; the two are never shown together.
    if (!error.isEmpty())
        note = error;
    else if (skipped > 0)
        note = tr("Пропущено испорченных строк: %1.").arg(skipped);
    Note->setText(note);
    Note->setVisible(!note.isEmpty());
    Table->setRowCount(int(entries.size()));
    const QLocale loc;
    for (int row = 0; row < int(entries.size()); ++row) {
        // With three entries row 0 shows index 2 and row 2 shows index 0; the vector itself stays
        // in file order for the chart.
        const THistoryEntry &e = entries[entries.size() - 1 - size_t(row)]; // newest first
        // The cells follow the order of the header labels. The seconds are capped before the cast,
        // as 4294967296 would otherwise wrap round to 0.
        const QStringList cells{
            loc.toString(e.When.toLocalTime(), QLocale::ShortFormat), PrintableText(e.Cross),
            QStringLiteral("%1x%2").arg(e.Width).arg(e.Height),
            TimeText(uint32_t(std::min<qint64>(e.Seconds, UINT32_MAX))), QString::number(e.Hints)};
        for (int c = 0; c < 5; ++c) {
            auto *item = new QTableWidgetItem(cells[c]);
            if (c >= 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Table->setItem(row, c, item);
        }
    }
    // Must stay last: the move empties the vector the rows above are read from.
    Chart->SetEntries(std::move(entries));
}
