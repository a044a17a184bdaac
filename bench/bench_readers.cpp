// SPDX-License-Identifier: GPL-3.0-or-later
// Hostile puzzle files near the 16 MB limit: each is read or refused well under a second.

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>

#include "NonFormat.h"
#include "XmlFormat.h"

namespace {

QByteArray Filled(const QByteArray &head, const QByteArray &piece, const QByteArray &tail) {
    QByteArray b = head;
    const qsizetype room = MaxXmlBytes - head.size() - tail.size();
    b += piece.repeated(room / piece.size());
    return b + tail;
}

// The shapes: one element of many attributes; elements of the most attributes allowed; many
// elements around the puzzles; many small puzzles; the most elements a file may hold; counts in
// every line a puzzle may have.
QByteArray Shape(int shape) {
    const QByteArray set = "<?xml version=\"1.0\"?>\n<puzzleset>\n";
    switch (shape) {
    case 0:
        return Filled(set + "<puzzle", " a=\"\"", "/>\n</puzzleset>\n");
    case 1:
        return Filled(set, "<p" + QByteArray(" a=\"\"").repeated(32) + "/>\n", "</puzzleset>\n");
    case 2:
        return Filled(set, "<a/>", "</puzzleset>\n");
    case 3:
        return Filled(set,
                      "<puzzle><clues type=\"rows\"><line><count>1</count></line></clues>"
                      "<clues type=\"columns\"><line><count>1</count></line></clues></puzzle>\n",
                      "</puzzleset>\n");
    case 4:
        // As many elements as a file may hold, inside a puzzle.
        return set + "<puzzle>" + QByteArray("<x/>").repeated(MaxXmlElements - 3) +
               "</puzzle>\n</puzzleset>\n";
    case 6:
        return Filled(set, "<?x?>", "</puzzleset>\n");
    case 7:
        return Filled(set, "<!---->", "</puzzleset>\n");
    case 8:
        return Filled(set, "&amp;", "</puzzleset>\n");
    default: {
        const QByteArray line = "<line>" + QByteArray("<count>1</count>").repeated(100) + "</line>";
        const QByteArray puzzle = "<puzzle><clues type=\"rows\">" + line.repeated(100) +
                                  "</clues><clues type=\"columns\">" + line.repeated(100) +
                                  "</clues></puzzle>\n";
        return Filled(set, puzzle, "</puzzleset>\n");
    }
    }
}

void XmlNearTheLimit(benchmark::State &state) {
    const QByteArray bytes = Shape(int(state.range(0)));
    TPalette palette{};
    for (auto _ : state) {
        std::vector<TNonPuzzle> out;
        benchmark::DoNotOptimize(ParseXmlPuzzles(bytes, palette, out));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

// A ".non" file whose one line of clues fills it.
void NonLongClueLine(benchmark::State &state) {
    const QString text = QStringLiteral("width 1\nheight 1\nrows\n") +
                         QStringLiteral("1 ").repeated((16 << 20) / 2 - 64) +
                         QStringLiteral("\ncolumns\n1\n");
    TPalette palette{};
    for (auto _ : state) {
        TNonPuzzle p;
        benchmark::DoNotOptimize(ParseNon(text, palette, p));
    }
}

// A ".non" file of nothing but line ends: read a line at a time, no list of 16 million.
void NonEmptyLines(benchmark::State &state) {
    const QString text((16 << 20) - 1, u'\n');
    TPalette palette{};
    for (auto _ : state) {
        TNonPuzzle p;
        benchmark::DoNotOptimize(ParseNon(text, palette, p));
    }
}

} // namespace

BENCHMARK(XmlNearTheLimit)->DenseRange(0, 8)->Unit(benchmark::kMillisecond);
BENCHMARK(NonLongClueLine)->Unit(benchmark::kMillisecond);
BENCHMARK(NonEmptyLines)->Unit(benchmark::kMillisecond);
