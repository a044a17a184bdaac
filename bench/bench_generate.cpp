// SPDX-License-Identifier: GPL-3.0-or-later
// Time to make random puzzles over size x colours x grade, with the median and the worst of a
// run of requests, each as the dialog makes it (a seed that cannot be made gives way to the
// next), and how many seeds were passed over on the way. Not a test: run by hand
// (build/bench/mozaika_bench_generate [REQUESTS] [SIDES...]).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

#include "Generator.h"

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const int seeds = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    std::vector<int> sizes{5, 10, 15, 20, 30, 45, 60, 80, 100};
    if (argc > 2) {
        sizes.clear();
        for (int k = 2; k < argc; ++k)
            sizes.push_back(atoi(argv[k]));
    }
    const int colourCounts[] = {1, 2, 4, 8, 17};
    std::printf("%-8s %7s %5s %10s %10s %11s\n", "size", "colours", "grade", "median ms",
                "worst ms", "passed over");
    for (const int side : sizes)
        for (const int colors : colourCounts)
            for (int grade = 1; grade <= 5; ++grade) {
                TGenerateOptions o;
                o.Width = o.Height = side;
                o.Colors = colors;
                o.Grade = grade;
                if (!GenerateOptionsProblem(o).isEmpty())
                    continue;
                std::vector<double> ms;
                int failed = 0;
                for (int s = 0; s < seeds; ++s) {
                    o.Seed = uint32_t(1000 + 100 * s);
                    QElapsedTimer t;
                    t.start();
                    for (int k = 0; k < SeedsTried && !GeneratePuzzle(o).Error.isEmpty();
                         ++k, ++o.Seed)
                        ++failed;
                    ms.push_back(double(t.nsecsElapsed()) / 1e6);
                }
                std::sort(ms.begin(), ms.end());
                std::printf("%3dx%-4d %7d %5d %10.1f %10.1f %11d\n", side, side, colors, grade,
                            ms[ms.size() / 2], ms.back(), failed);
                std::fflush(stdout);
            }
    return 0;
}
