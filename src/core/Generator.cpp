// SPDX-License-Identifier: GPL-3.0-or-later
#include "Generator.h"

#include <QCoreApplication>
#include <algorithm>

#include "Motifs.h"
#include "NonFormat.h"

namespace {

const char *const MotifTitles[] = {
    QT_TRANSLATE_NOOP("Generator", "Животное"), QT_TRANSLATE_NOOP("Generator", "Растение"),
    QT_TRANSLATE_NOOP("Generator", "Пейзаж"),   QT_TRANSLATE_NOOP("Generator", "Транспорт"),
    QT_TRANSLATE_NOOP("Generator", "Предмет"),  QT_TRANSLATE_NOOP("Generator", "Знак"),
    QT_TRANSLATE_NOOP("Generator", "Орнамент"), QT_TRANSLATE_NOOP("Generator", "Лицо"),
    QT_TRANSLATE_NOOP("Generator", "Узор"),
};

int isqrt(int n) {
    int r = 0;
    while ((r + 1) * (r + 1) <= n)
        ++r;
    return r;
}

struct Picture {
    int w = 0, h = 0;
    std::vector<uint8_t> cells; // row by row
    uint8_t get(int x, int y) const {
        return x < 0 || y < 0 || x >= w || y >= h ? uint8_t(0) : cells[size_t(y) * w + x];
    }
    bool AtEdge(int i) const {
        const int x = i % w, y = i / w;
        const uint8_t v = get(x, y);
        return get(x - 1, y) != v || get(x + 1, y) != v || get(x, y - 1) != v || get(x, y + 1) != v;
    }
    // How many of the eight cells around cell i have its value.
    int SameAround(int i) const {
        const int x = i % w, y = i / w;
        const uint8_t v = get(x, y);
        int n = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                n += (dx != 0 || dy != 0) && get(x + dx, y + dy) == v;
        return n;
    }
};

TCrossRecord RecordOf(const Picture &p) {
    TCrossRecord rec{};
    SetRecordPicture(rec, p.w, p.h, p.cells);
    return rec;
}

// One seed's making: the picture, its repairs and the grade it reached.
class Maker {
  public:
    Maker(const TGenerateOptions &o, TMotifRandom &r) : o(o), rnd(r) {}
    // Turns the drawn picture into a unique puzzle of the grade asked, or false.
    bool Make(Picture &p, TGradeResult &grade, int &repairs);
    bool Cancelled() const { return o.Cancel && o.Cancel->load(std::memory_order_relaxed); }
    // The trials of cells this seed may spend, counted in cells times trials: past it the seed
    // gives up, so that no seed takes long and the next one is tried instead.
    bool OutOfWork() const { return probeWork > 10'000'000 || lineWork > 1'500'000; }

  private:
    TGradeResult Grade(const Picture &p, bool probe = true) const;
    bool Usable(const Picture &p) const;
    void Change(Picture &p, int i);
    // The open cells, at an edge of the picture's shapes when there are any.
    int PickOpen(const Picture &p, const std::vector<uint8_t> &open);
    bool Climb(Picture &p, TGradeResult &grade, int &repairs);
    bool Searched(Picture &p, TGradeResult &grade, int &repairs);

    const TGenerateOptions &o;
    TMotifRandom &rnd;
    mutable int64_t probeWork = 0;
    mutable int64_t lineWork = 0; // cells times gradings
    // The repairs grade many pictures a few cells apart: their lines repeat.
    mutable TLineMemo memo;
};

TGradeResult Maker::Grade(const Picture &p, bool probe) const {
    TGradeOptions g;
    g.Probe = probe && o.Grade >= 4;
    g.Cancel = o.Cancel;
    g.Memo = &memo;
    // Enough tries for any puzzle probing can solve at this size, no more.
    g.MaxProbes = 4 * (p.w + p.h) + 400;
    const TGradeResult r = GradeClues(CluesOfRecord(RecordOf(p)), g);
    probeWork += int64_t(r.Probes) * p.w * p.h;
    lineWork += int64_t(p.w) * p.h;
    return r;
}

bool Maker::Usable(const Picture &p) const {
    const TCrossRecord rec = RecordOf(p);
    return MaxRunsPerLine(rec) <= MaxCluesPerLine && CountColors(rec) == o.Colors;
}

// A changed cell takes a value a neighbour has, so that an edge moves rather than a hole
// opening; a cell deep inside a shape becomes background, one deep in the background the
// colour of the nearest shape along its row.
void Maker::Change(Picture &p, int i) {
    const int x = i % p.w, y = i / p.w;
    const uint8_t cur = p.get(x, y);
    uint8_t choice[4];
    int n = 0;
    for (const auto &[dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        const int nx = x + dx, ny = y + dy;
        const uint8_t v = p.get(nx, ny);
        if (v != cur && nx >= 0 && ny >= 0 && nx < p.w && ny < p.h)
            choice[n++] = v;
    }
    uint8_t to = 0;
    if (n > 0) {
        to = choice[rnd.Below(n)];
    } else if (cur == 0) {
        for (int d = 1; d < p.w && to == 0; ++d)
            to = std::max(p.get(x - d, y), p.get(x + d, y));
        to = to != 0 ? to : uint8_t(1);
    }
    p.cells[size_t(i)] = to;
}

int Maker::PickOpen(const Picture &p, const std::vector<uint8_t> &open) {
    std::vector<int> edge, inner;
    for (int i = 0; i < int(open.size()); ++i)
        if (open[size_t(i)])
            (p.AtEdge(i) ? edge : inner).push_back(i);
    const std::vector<int> &from = edge.empty() ? inner : edge;
    return from.empty() ? -1 : from[size_t(rnd.Below(int(from.size())))];
}

// Moves single edge cells while the puzzle stays solvable at no more than the grade asked,
// keeping the moves that make it harder, until it reaches the grade.
bool Maker::Climb(Picture &p, TGradeResult &grade, int &repairs) {
    const int cells = p.w * p.h;
    const int maxSteps = 60 + cells / 100;
    // Beyond a few moves the picture would no longer be the one drawn.
    const int maxMoves = repairs + cells / 40 + 2;
    for (int step = 0; grade.Grade < o.Grade && step < maxSteps && repairs < maxMoves; ++step) {
        if (Cancelled() || OutOfWork())
            return false;
        int i = rnd.Below(cells);
        for (int k = 0; k < cells && !p.AtEdge(i); ++k)
            i = (i + 1) % cells;
        Picture q = p;
        Change(q, i);
        if (q.SameAround(i) < 2 || !Usable(q))
            continue;
        const TGradeResult g = Grade(q);
        const bool solvable = g.Solved || (o.Grade == 5 && g.Grade == 5);
        if (!solvable || g.Grade > o.Grade || g.Grade < grade.Grade ||
            (g.Grade == grade.Grade && g.Passes < grade.Passes))
            continue;
        p = std::move(q);
        grade = g;
        ++repairs;
    }
    return grade.Grade == o.Grade;
}

// Grade 5: the solver proves uniqueness; where it finds a second solution, one of the cells
// where the two differ changes, at an edge when it can.
bool Maker::Searched(Picture &p, TGradeResult &grade, int &repairs) {
    TSolveOptions so;
    so.Cancel = o.Cancel;
    for (int tries = 0; tries < 40; ++tries) {
        if (Cancelled())
            return false;
        const TCrossRecord rec = RecordOf(p);
        so.Known = SolutionOfRecord(rec);
        const TSolveResult r = SolvePuzzle(CluesOfRecord(rec), so);
        if (r.Verdict == TSolveVerdict::Unique)
            return grade.Grade == 5;
        if (r.Verdict != TSolveVerdict::Multiple)
            return false;
        std::vector<uint8_t> differ(r.Solution.size());
        for (size_t i = 0; i < differ.size(); ++i)
            differ[i] = r.Solution[i] != r.SecondSolution[i];
        const int i = PickOpen(p, differ);
        if (i < 0)
            return false;
        // A change that lets probing decide it is undone: another differing cell is tried.
        Picture q = p;
        Change(q, i);
        if (!Usable(q))
            continue;
        const TGradeResult g = Grade(q);
        if (g.Grade < 5)
            continue;
        p = std::move(q);
        grade = g;
        ++repairs;
    }
    return false;
}

bool Maker::Make(Picture &p, TGradeResult &grade, int &repairs) {
    const int cells = p.w * p.h;
    // Repair: change open cells until the lines (and probing, for grade 4) solve it.
    const int maxRepairs = cells / 15 + 3;
    // Trials are worth their cost only once the lines leave a small pocket open.
    const int pocket = o.Grade >= 4 ? 2 + rnd.Below(isqrt(cells) + 1) : 0;
    for (repairs = 0;; ++repairs) {
        if (Cancelled() || OutOfWork() || !Usable(p))
            return false;
        grade = Grade(p, false);
        const int open = int(std::count(grade.Open.begin(), grade.Open.end(), uint8_t(1)));
        if (o.Grade >= 4 && open > 0 && open <= pocket)
            grade = Grade(p);
        if (grade.Grade == 0)
            return false;
        if (o.Grade == 5 && grade.Grade == 5)
            return Searched(p, grade, repairs);
        if (grade.Solved && grade.Grade <= o.Grade)
            break;
        if (grade.Solved || repairs >= maxRepairs)
            return false; // harder than asked at once: another drawing
        // A large board changes a few open cells at once: grading it costs as much as many
        // changes.
        int changed = 0;
        for (const int batch = 1 + cells / 1500; changed < batch; ++changed) {
            const int i = PickOpen(p, grade.Open);
            if (i < 0)
                break;
            Change(p, i);
            grade.Open[size_t(i)] = 0;
        }
        if (changed == 0)
            return false;
    }
    if (grade.Grade == o.Grade)
        return true;
    const bool climbed = Climb(p, grade, repairs);
    return o.Grade == 5 ? climbed && Searched(p, grade, repairs) : climbed;
}

uint64_t SeedOf(const TGenerateOptions &o) {
    uint64_t s = o.Seed;
    for (const int v : {o.Width, o.Height, o.Colors, o.Grade, o.Motif + 1})
        s = s * 0x100000001B3ull + uint64_t(v) + 0x9E37;
    return s;
}

} // namespace

bool GradePossible(int width, int height, int colors, int grade) {
    // A small picture is solved by the lines in a few passes, a large black-and-white one
    // never within eight; the lines stall without needing search only on a picture of some
    // size, and trials of cells on the largest boards would take too long.
    const int cells = width * height;
    const bool bw = colors == 1;
    switch (grade) {
    case 1:
        return cells <= 225;
    // Many colours on few cells leave the lines nothing to revisit: each colour needs about
    // eight cells and a half for a picture of grade 2 to come out within a few seeds.
    case 2:
        return bw ? cells <= 4900 : cells * 5 >= colors * 42;
    case 3:
        return cells >= (bw ? 400 : 900);
    case 4:
        return cells >= (bw ? 900 : 1600) && cells <= 3600;
    // Trying single cells decides every drawn picture that is unique: one that needs deeper
    // search is not made.
    case 5:
        return false;
    default:
        return false;
    }
}

std::vector<int> PossibleGrades(int width, int height, int colors) {
    std::vector<int> out;
    for (int g = 1; g <= 5; ++g)
        if (GradePossible(width, height, colors, g))
            out.push_back(g);
    return out;
}

int MotifByName(const QString &name) {
    const QString n = name.trimmed().toLower();
    const std::vector<TMotifFamily> &f = MotifFamilies();
    for (size_t k = 0; k < f.size(); ++k)
        if (n == QString::fromUtf8(f[k].Name) || n == QLatin1String(f[k].English))
            return int(k);
    return -1;
}

QString MotifTitle(int motif) {
    return motif >= 0 && motif < int(std::size(MotifTitles))
               ? QCoreApplication::translate("Generator", MotifTitles[motif])
               : QCoreApplication::translate("Generator", "Любой");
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
    if (o.Motif < AnyMotif || o.Motif >= int(MotifFamilies().size()))
        return QCoreApplication::translate("Generator", "Нет такого рисунка.");
    if (!GradePossible(o.Width, o.Height, o.Colors, o.Grade)) {
        QStringList grades;
        for (const int g : PossibleGrades(o.Width, o.Height, o.Colors))
            grades << QString::number(g);
        return QCoreApplication::translate(
                   "Generator", "Кроссворд %1x%2 не бывает сложности %3; возможная сложность: %4.")
            .arg(o.Width)
            .arg(o.Height)
            .arg(o.Grade)
            .arg(grades.join(QStringLiteral(", ")));
    }
    return {};
}

QString GeneratedName(const QString &object, int width, int height, uint32_t seed) {
    const QString size = QStringLiteral("%1x%2").arg(width).arg(height);
    const QString n = QString::number(seed);
    const QString title = object.left(1).toUpper() + object.mid(1);
    for (const QString &name :
         {QStringLiteral("Случайный: %1 %2 #%3").arg(object, size, n),
          QStringLiteral("%1 %2 #%3").arg(title, size, n), QStringLiteral("%1 #%2").arg(title, n)})
        if (Cp1251Length(name) <= 20)
            return name;
    // A word too long even so keeps its start and the number.
    return ShortenCp1251(title, 20 - Cp1251Length(n) - 2) + QStringLiteral(" #") + n;
}

int LevelOfSize(int width, int height) {
    // The collection's levels by cell count: up to 12 x 12, 18 x 18, 24 x 24, 45 x 45, more.
    const int cells = width * height;
    return cells <= 150 ? 1 : cells <= 350 ? 2 : cells <= 600 ? 3 : cells <= 2000 ? 4 : 5;
}

TGenerateResult GeneratePuzzle(const TGenerateOptions &o) {
    TGenerateResult res;
    res.Error = GenerateOptionsProblem(o);
    if (!res.Error.isEmpty())
        return res;
    TMotifRandom rnd(SeedOf(o));
    const std::vector<TMotifFamily> &families = MotifFamilies();
    int family = o.Motif;
    if (family == AnyMotif) {
        std::vector<int> any;
        for (size_t k = 0; k < families.size(); ++k)
            if (families[k].InAny)
                any.push_back(int(k));
        family = any[size_t(rnd.Below(int(any.size())))];
    }
    Maker maker(o, rnd);
    // Few drawings per seed: a seed that cannot be made is quickly given up for the next one.
    constexpr int MaxPictures = 12;
    for (int pic = 1; pic <= MaxPictures && !maker.OutOfWork(); ++pic) {
        if (maker.Cancelled()) {
            res.Cancelled = true;
            res.Error = QCoreApplication::translate("Generator", "Отменено.");
            return res;
        }
        const TMotifPicture drawn =
            DrawMotifPicture(family, o.Width, o.Height, o.Colors, rnd, o.ColourBlindSafe);
        Picture p{o.Width, o.Height, drawn.Cells};
        TGradeResult grade;
        int repairs = 0;
        if (!maker.Make(p, grade, repairs))
            continue;
        res.Object = QString::fromUtf8(drawn.Object);
        res.Record = RecordOf(p);
        SetRecordText(res.Record.Name, GeneratedName(res.Object, o.Width, o.Height, o.Seed));
        SetRecordText(res.Record.Author, QStringLiteral("Мозаика"));
        res.Record.Level = uint8_t(LevelOfSize(o.Width, o.Height));
        res.Grade = grade.Grade;
        res.Solve.Verdict = TSolveVerdict::Unique;
        res.Solve.ByLines = grade.ByLines;
        res.Solve.Grade = grade.Grade;
        res.Solve.Solution = p.cells;
        res.Pictures = pic;
        res.Repairs = repairs;
        return res;
    }
    if (maker.Cancelled()) {
        res.Cancelled = true;
        res.Error = QCoreApplication::translate("Generator", "Отменено.");
        return res;
    }
    res.Error = QCoreApplication::translate(
                    "Generator", "Не удалось составить кроссворд %1x%2 сложности %3: попробуйте "
                                 "другой номер или другую сложность.")
                    .arg(o.Width)
                    .arg(o.Height)
                    .arg(o.Grade);
    return res;
}
