#include "Generator.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <random>
#include <tuple>
#include <vector>

#include "NonFormat.h"

namespace {

// The standard distributions differ between libraries; these are fixed, so a seed gives the
// same puzzle everywhere. std::mt19937 itself is fixed by the standard.
class Random {
  public:
    explicit Random(uint32_t seed) : gen(seed) {}
    // 0 <= result < n, without modulo bias.
    uint32_t Below(uint32_t n) {
        const uint32_t limit = uint32_t(-n) % n; // 2^32 mod n
        for (;;) {
            const uint32_t v = uint32_t(gen());
            if (v >= limit)
                return v % n;
        }
    }
    double Unit() { return double(uint32_t(gen())) / 4294967296.0; } // 0 <= result < 1
    double Between(double a, double b) { return a + (b - a) * Unit(); }

  private:
    std::mt19937 gen;
};

struct Picture {
    int w = 0, h = 0;
    std::vector<uint8_t> cells; // row by row
    uint8_t &at(int x, int y) { return cells[size_t(y) * w + x]; }
    uint8_t get(int x, int y) const {
        return x < 0 || y < 0 || x >= w || y >= h ? uint8_t(0) : cells[size_t(y) * w + x];
    }
};

// Smooth noise: random values on a coarse lattice `scale` cells apart, blended smoothly, with a
// finer octave on top. Thresholded it gives rounded blobs rather than scattered dots.
std::vector<double> SmoothField(Random &rnd, int w, int h, double scale) {
    std::vector<double> f(size_t(w) * h, 0.0);
    double amp = 1.0;
    for (int octave = 0; octave < 2; ++octave, scale /= 2, amp /= 2) {
        const double s = std::max(scale, 1.0);
        const int gw = int(w / s) + 3, gh = int(h / s) + 3;
        std::vector<double> lattice(size_t(gw) * gh);
        for (double &v : lattice)
            v = rnd.Unit();
        const double ox = rnd.Unit(), oy = rnd.Unit();
        auto smooth = [](double t) { return t * t * (3 - 2 * t); };
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const double fx = x / s + ox, fy = y / s + oy;
                const int ix = int(fx), iy = int(fy);
                const double tx = smooth(fx - ix), ty = smooth(fy - iy);
                auto L = [&](int a, int b) { return lattice[size_t(b) * gw + a]; };
                const double top = L(ix, iy) + (L(ix + 1, iy) - L(ix, iy)) * tx;
                const double bottom = L(ix, iy + 1) + (L(ix + 1, iy + 1) - L(ix, iy + 1)) * tx;
                f[size_t(y) * w + x] += amp * (top + (bottom - top) * ty);
            }
    }
    return f;
}

// The value below which a share `below` of the field lies.
double Quantile(std::vector<double> f, double below) {
    const size_t k = std::min(f.size() - 1, size_t(below * double(f.size())));
    std::nth_element(f.begin(), f.begin() + ptrdiff_t(k), f.end());
    return f[k];
}

// `detail` 0..1: from a few large shapes to many small ones.
Picture DrawPicture(Random &rnd, int w, int h, const std::vector<uint8_t> &colors, double detail) {
    Picture p{w, h, std::vector<uint8_t>(size_t(w) * h, 0)};
    // Shapes a few cells to a dozen or so across: a large board gets more of them.
    const double big = std::clamp(std::min(w, h) / 2.5, 3.0, 14.0);
    const double scale = big + (2.5 - big) * detail;
    const double density = rnd.Between(0.45, 0.62);
    const std::vector<double> shape = SmoothField(rnd, w, h, scale);
    const double t = Quantile(shape, 1.0 - density);
    std::vector<std::vector<double>> hue;
    if (colors.size() > 1)
        for (size_t k = 0; k < colors.size(); ++k)
            hue.push_back(SmoothField(rnd, w, h, std::max(2.0, scale * 0.8)));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = size_t(y) * w + x;
            if (shape[i] <= t)
                continue;
            size_t best = 0;
            for (size_t k = 1; k < hue.size(); ++k)
                if (hue[k][i] > hue[best][i])
                    best = k;
            p.cells[i] = colors[best];
        }
    // A cell that most of its eight neighbours disagree with is a speck: it takes their value.
    Picture q = p;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int same = 0, counts[18] = {};
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (dx != 0 || dy != 0) {
                        const uint8_t v = p.get(x + dx, y + dy);
                        same += v == p.get(x, y);
                        ++counts[v];
                    }
            if (same <= 1)
                q.at(x, y) = uint8_t(std::max_element(counts, counts + 18) - counts);
        }
    return q;
}

// How many of the eight cells around cell i have its value (beyond the edge is background).
int SameAround(const Picture &p, int i) {
    const int x = i % p.w, y = i / p.w;
    const uint8_t v = p.get(x, y);
    int n = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            n += (dx != 0 || dy != 0) && p.get(x + dx, y + dy) == v;
    return n;
}

TCrossRecord RecordOf(const Picture &p) {
    TCrossRecord rec{};
    SetRecordPicture(rec, p.w, p.h, p.cells);
    return rec;
}

int CountOpen(const std::vector<uint8_t> &open) {
    return int(std::count(open.begin(), open.end(), uint8_t(1)));
}

bool Cancelled(const TGenerateOptions &o) {
    return o.Cancel && o.Cancel->load(std::memory_order_relaxed);
}

// Lines of solver results that the grading sees; used to ask which grades exist at a size.
TSolveResult Shape(bool lines, int lineSolves, int probes, int branches, int depth) {
    TSolveResult r;
    r.Verdict = TSolveVerdict::Unique;
    r.ByLines = lines;
    r.LineSolves = lineSolves;
    r.Probes = probes;
    r.Branches = branches;
    r.MaxDepth = depth;
    return r;
}

} // namespace

bool GradePossible(int width, int height, int grade) {
    const int perSweep = width + height;
    for (const TSolveResult &r :
         {Shape(true, perSweep, 0, 0, 0), Shape(true, perSweep * 6, 0, 0, 0),
          Shape(true, perSweep * 1000, 0, 0, 0), Shape(false, perSweep, 10, 0, 0),
          Shape(false, perSweep, 10, 4, 1), Shape(false, perSweep, 10, 40, 10)})
        if (GradeOf(r, width, height) == grade)
            return true;
    return false;
}

QString GenerateOptionsProblem(const TGenerateOptions &o) {
    if (o.Width < MinGeneratedSide || o.Width > MaxGeneratedSide || o.Height < MinGeneratedSide ||
        o.Height > MaxGeneratedSide)
        return QCoreApplication::translate("Generator", "Ширина и высота должны быть от %1 до %2.")
            .arg(MinGeneratedSide)
            .arg(MaxGeneratedSide);
    if (o.Colors < 1 || o.Colors > 17)
        return QCoreApplication::translate(
            "Generator", "Число цветов должно быть от 2 до 17 (1 - черно-белый).");
    // Every colour needs a few cells of its own to be drawn and told apart.
    if (o.Colors > 1 && o.Colors * 3 > o.Width * o.Height / 2)
        return QCoreApplication::translate("Generator",
                                           "Для %1 цветов кроссворд %2x%3 слишком мал.")
            .arg(o.Colors)
            .arg(o.Width)
            .arg(o.Height);
    if (o.Grade < 1 || o.Grade > 5)
        return QCoreApplication::translate("Generator", "Сложность должна быть от 1 до 5.");
    if (o.Seed > MaxGeneratedSeed)
        return QCoreApplication::translate("Generator", "Номер должен быть от 0 до %1.")
            .arg(MaxGeneratedSeed);
    if (!GradePossible(o.Width, o.Height, o.Grade))
        return QCoreApplication::translate("Generator", "Кроссворд %1x%2 не бывает сложности %3.")
            .arg(o.Width)
            .arg(o.Height)
            .arg(o.Grade);
    return {};
}

QString GeneratedName(int width, int height, uint32_t seed) {
    const QString size = QStringLiteral("%1x%2").arg(width).arg(height);
    const QString n = QString::number(seed);
    for (const QString &name :
         {QStringLiteral("Случайный %1 #%2").arg(size, n),
          QStringLiteral("Случайный %1#%2").arg(size, n),
          QStringLiteral("Случ. %1 #%2").arg(size, n), QStringLiteral("Сл.%1 #%2").arg(size, n),
          QStringLiteral("%1 #%2").arg(size, n)})
        if (Cp1251Length(name) <= 20)
            return name;
    return ShortenCp1251(QStringLiteral("%1 #%2").arg(size, n), 20);
}

TGenerateResult GeneratePuzzle(const TGenerateOptions &o) {
    TGenerateResult res;
    res.Error = GenerateOptionsProblem(o);
    if (!res.Error.isEmpty())
        return res;
    const int w = o.Width, h = o.Height, cells = w * h;
    // Seed, size, colours and grade together pick the sequence: another grade of the same seed
    // is another picture, not the same one repaired differently.
    std::seed_seq seq{o.Seed, uint32_t(w), uint32_t(h), uint32_t(o.Colors), uint32_t(o.Grade)};
    std::vector<uint32_t> start(1);
    seq.generate(start.begin(), start.end());
    Random rnd(start[0]);

    // Which colour numbers: black alone, or a draw from the game's seventeen.
    std::vector<uint8_t> colors;
    if (o.Colors == 1) {
        colors.push_back(1);
    } else {
        std::vector<uint8_t> all;
        for (uint8_t c = 1; c <= 17; ++c)
            all.push_back(c);
        for (int k = 0; k < o.Colors; ++k) {
            const uint32_t j = rnd.Below(uint32_t(all.size()));
            colors.push_back(all[j]);
            all.erase(all.begin() + j);
        }
    }

    // Where probing already earns more than the grade asked, the lines alone must solve it.
    const bool byLines = GradeOf(Shape(false, w + h, 10, 0, 0), w, h) > o.Grade;
    // The value a changed cell takes: one a neighbour has, so a change moves an edge instead of
    // punching a hole; a cell inside a shape becomes background, one inside the background a
    // colour.
    auto change = [&](Picture &p, int i) {
        const int x = i % w, y = i / w;
        const uint8_t cur = p.get(x, y);
        uint8_t choice[4];
        int n = 0;
        for (const auto &[dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const uint8_t v = p.get(x + dx, y + dy);
            if (v != cur)
                choice[n++] = v;
        }
        p.at(x, y) = n > 0      ? choice[rnd.Below(uint32_t(n))]
                     : cur != 0 ? uint8_t(0)
                                : colors[rnd.Below(uint32_t(colors.size()))];
    };
    auto atEdge = [&](const Picture &p, int i) {
        const int x = i % w, y = i / w;
        const uint8_t v = p.get(x, y);
        return p.get(x - 1, y) != v || p.get(x + 1, y) != v || p.get(x, y - 1) != v ||
               p.get(x, y + 1) != v;
    };
    // What the solver needed, to compare two unique versions of a picture: the harder one is
    // kept while climbing towards the grade.
    auto effort = [](const TSolveResult &r) {
        return std::tuple{r.Grade, r.Branches, r.Probes, r.LineSolves};
    };
    auto finish = [&](const Picture &p, const TSolveResult &r, int pic, int repairs) {
        res.Record = RecordOf(p);
        SetRecordText(res.Record.Name, GeneratedName(w, h, o.Seed));
        SetRecordText(res.Record.Author, QStringLiteral("Мозаика"));
        res.Record.Level = uint8_t(r.Grade);
        res.Solve = r;
        res.Pictures = pic;
        res.Repairs = repairs;
    };
    // The flag goes into every solver run too: one run of a large puzzle can take seconds.
    TSolveOptions solveOptions;
    solveOptions.Cancel = o.Cancel;
    auto cancelled = [&] {
        if (!Cancelled(o))
            return false;
        res.Cancelled = true;
        res.Error = QCoreApplication::translate("Generator", "Отменено.");
        return true;
    };

    // Harder grades start from finer pictures.
    const double detail = std::clamp(0.1 + 0.15 * (o.Grade - 1), 0.0, 1.0);
    constexpr int MaxPictures = 200;
    for (int pic = 1; pic <= MaxPictures; ++pic) {
        if (cancelled())
            return res;
        Picture p = DrawPicture(rnd, w, h, colors, detail);
        // Cells left open when the grade needs more than the lines: a pocket the solver has to
        // probe or search.
        const int keepOpen = byLines ? 0 : int(rnd.Between(2, 2 + std::sqrt(double(cells))));
        int repairs = 0;
        const int maxRepairs = cells / 3 + 20;
        TSolveResult best;
        bool unique = false;
        // Repair: change open cells until the solver proves the picture unique.
        while (repairs <= maxRepairs) {
            if (cancelled())
                return res;
            const TCrossRecord rec = RecordOf(p);
            if (MaxRunsPerLine(rec) > MaxCluesPerLine)
                break;
            const TPuzzleClues clues = CluesOfRecord(rec);
            const std::vector<uint8_t> open = OpenCellsAfterLines(clues);
            if (open.empty())
                break; // the picture itself solves its clues: cannot happen
            const int nOpen = CountOpen(open);
            if (nOpen <= keepOpen) {
                solveOptions.Known = SolutionOfRecord(rec);
                const TSolveResult r = SolvePuzzle(clues, solveOptions);
                if (r.Verdict == TSolveVerdict::Unique) {
                    best = r;
                    unique = true;
                    break;
                }
            }
            std::vector<int> edge, inner;
            for (int i = 0; i < cells; ++i)
                if (open[size_t(i)])
                    (atEdge(p, i) ? edge : inner).push_back(i);
            const std::vector<int> &from = edge.empty() ? inner : edge;
            change(p, from[rnd.Below(uint32_t(from.size()))]);
            ++repairs;
        }
        if (!unique || CountColors(RecordOf(p)) != o.Colors)
            continue;
        // Climb: move single edges while the picture stays unique and no easier, until it
        // reaches the grade; a step that makes it harder than asked is undone.
        const int maxSteps =
            std::max(600, 40 + int(std::sqrt(double(cells))) * (o.Grade >= 4 ? 12 : 20));
        for (int step = 0; best.Grade != o.Grade && step < maxSteps; ++step) {
            if (cancelled())
                return res;
            if (best.Grade > o.Grade)
                break;
            int i;
            do
                i = int(rnd.Below(uint32_t(cells)));
            while (!atEdge(p, i));
            Picture q = p;
            change(q, i);
            // Only moves that keep edges smooth: the new value is shared by a few of the eight
            // cells around, so no speck or spur is made. Climbing by the lines alone needs
            // finer edges, the more so after pictures that failed.
            if (SameAround(q, i) < (!byLines ? 3 : pic <= 10 ? 2 : 1))
                continue;
            const TCrossRecord rec = RecordOf(q);
            if (MaxRunsPerLine(rec) > MaxCluesPerLine || CountColors(rec) != o.Colors)
                continue;
            const TPuzzleClues clues = CluesOfRecord(rec);
            // A grade the lines earn must stay within the lines: no need to probe or search.
            if (byLines && CountOpen(OpenCellsAfterLines(clues)) != 0)
                continue;
            solveOptions.Known = SolutionOfRecord(rec);
            const TSolveResult r = SolvePuzzle(clues, solveOptions);
            if (r.Verdict != TSolveVerdict::Unique || r.Grade > o.Grade || effort(r) < effort(best))
                continue;
            p = std::move(q);
            best = r;
            ++repairs;
        }
        if (best.Grade == o.Grade) {
            finish(p, best, pic, repairs);
            return res;
        }
    }
    res.Error = QCoreApplication::translate(
                    "Generator", "Не удалось составить кроссворд %1x%2 сложности %3: попробуйте "
                                 "другой номер или другую сложность.")
                    .arg(w)
                    .arg(h)
                    .arg(o.Grade);
    return res;
}
