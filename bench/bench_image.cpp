// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures into puzzles: a large drawn picture made into cells (clustering, the cells' cover,
// the clean-up) at the largest size, and "Сделать единственным" on an imported picture, the
// two things the import dialog makes the author wait for.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

#include "ImageImport.h"
#include "NonFormat.h"
#include "UniquePicture.h"

namespace {

// A photograph's stand-in: a soft gradient under a few hundred smooth overlapping discs.
const QImage &Picture() {
    static const QImage img = [] {
        QImage i(2400, 1600, QImage::Format_RGB32);
        QPainter p(&i);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 0, 2400, 1600);
        g.setColorAt(0, QColor(30, 60, 160));
        g.setColorAt(1, QColor(230, 180, 90));
        p.fillRect(i.rect(), g);
        QRandomGenerator r(7);
        p.setPen(Qt::NoPen);
        for (int k = 0; k < 200; ++k) {
            p.setBrush(QColor::fromHsv(r.bounded(360), 100 + r.bounded(155), 80 + r.bounded(175)));
            p.drawEllipse(QPointF(r.bounded(2400), r.bounded(1600)), 30 + r.bounded(200),
                          30 + r.bounded(200));
        }
        return i;
    }();
    return img;
}

void ImportPicture(benchmark::State &state) {
    TImageImportOptions o;
    o.Width = o.Height = int(state.range(0));
    o.Colors = int(state.range(1));
    o.Cleanup = int(state.range(2));
    TImagePuzzle p;
    for (auto _ : state) {
        if (!ImageToPuzzle(Picture(), o, CellColors, p).isEmpty()) {
            state.SkipWithError("import failed");
            return;
        }
        benchmark::DoNotOptimize(p.Picture.data());
    }
}

// Arguments: the size asked, colours (1 black and white), clean-up level.
BENCHMARK(ImportPicture)
    ->ArgNames({"size", "colours", "cleanup"})
    ->Args({30, 4, 2})
    ->Args({100, 1, 2})
    ->Args({100, 4, 0})
    ->Args({100, 4, 2})
    ->Args({100, 17, 2})
    ->Unit(benchmark::kMillisecond);

void MakeUnique(benchmark::State &state) {
    TImageImportOptions o;
    o.Width = o.Height = int(state.range(0));
    o.Colors = int(state.range(1));
    o.Cleanup = int(state.range(2));
    TImagePuzzle p;
    if (!ImageToPuzzle(Picture(), o, CellColors, p).isEmpty()) {
        state.SkipWithError("import failed");
        return;
    }
    for (auto _ : state) {
        const TUniqueResult r =
            MakePictureUnique(p.Width, p.Height, p.Picture, std::max(20, p.Width * p.Height / 10));
        state.counters["changed"] = double(r.Changed.size());
        state.counters["unique"] = r.Unique ? 1 : 0;
    }
}

BENCHMARK(MakeUnique)
    ->ArgNames({"size", "colours", "cleanup"})
    ->Args({30, 1, 2})
    ->Args({30, 4, 2})
    ->Args({60, 4, 2})
    ->Args({60, 1, 0})
    ->Args({100, 1, 2})
    ->Args({100, 1, 0})
    ->Args({100, 4, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
