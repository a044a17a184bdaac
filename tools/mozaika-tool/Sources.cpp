// SPDX-License-Identifier: GPL-3.0-or-later
// grade and fix: the puzzle sources of content/, read and solved the way build-collection reads
// and solves them, so a picture that passes here passes the collection build.

#include <algorithm>
#include <random>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include "Grade.h"
#include "NonFormat.h"
#include "Parallel.h"
#include "SafeWrite.h"
#include "Solver.h"
#include "Tool.h"

namespace {
struct ToolSources {
    Q_DECLARE_TR_FUNCTIONS(ToolSources)
};
} // namespace

QStringList SourceFiles(const QStringList &inputs) {
    QStringList files;
    for (const QString &input : inputs) {
        if (!QFileInfo(input).isDir()) {
            files << input; // reading it says what is wrong with it, if anything
            continue;
        }
        const QDir dir(input);
        QStringList found;
        QDirIterator it(dir.absolutePath(), {QStringLiteral("*.txt")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            found << dir.relativeFilePath(it.next());
        if (found.isEmpty())
            throw ToolError(ToolSources::tr("В папке \"%1\" нет кроссвордов (*.txt).").arg(input));
        // Path order, the same on every machine.
        std::sort(found.begin(), found.end(),
                  [](const QString &a, const QString &b) { return a.toUtf8() < b.toUtf8(); });
        for (const QString &rel : found)
            files << dir.filePath(rel);
    }
    return files;
}

namespace {

struct Source {
    QString file;
    QByteArray bytes; // as on disk: a rewrite keeps every byte it does not change
    TPuzzleSource src;
};

// Every source read and parsed before anything is solved or written: one bad file stops the
// command with nothing changed.
std::vector<Source> ReadSources(const QStringList &inputs, const QString &cmd) {
    if (inputs.isEmpty())
        throw ToolError(
            ToolSources::tr("Команде %1 нужны исходники кроссвордов (FILE.txt или папка).")
                .arg(cmd));
    std::vector<Source> out;
    for (const QString &file : SourceFiles(inputs)) {
        Source s{file, ReadTextBytes(file), {}};
        if (QString e = ParsePuzzleSource(QString::fromUtf8(s.bytes), s.src); !e.isEmpty())
            throw ToolError(ToolSources::tr("%1: %2.").arg(file, e));
        out.push_back(std::move(s));
    }
    return out;
}

TCrossRecord RecordOf(int width, int height, const std::vector<uint8_t> &picture) {
    TCrossRecord rec{};
    SetRecordPicture(rec, width, height, picture);
    return rec;
}

// Cells that line solving leaves open, or -1 when the lines cannot even be solved.
int OpenCount(const TPuzzleClues &clues) {
    const std::vector<uint8_t> open = OpenCellsAfterLines(clues);
    if (open.empty())
        return -1;
    return int(std::count(open.begin(), open.end(), uint8_t(1)));
}

// Changes cells one at a time until line solving alone decides the picture. The candidates
// are the undecided cells, each turned to the value of one of its four neighbours (beyond the
// edge counts as background); the change kept is the one that leaves the fewest cells open, and
// among those the one that agrees most with the eight cells around it, so a repair smooths an
// edge rather than scattering dots. A cell is changed once at most. The candidates are tried in
// an order shuffled from a fixed seed: the same source always gets the same repair. Returns the
// changes made; `open` receives the cells left open.
int Repair(const QString &file, int w, int h, std::vector<uint8_t> &pic, int maxChanges,
           int &open) {
    std::mt19937 rng(12345);
    std::vector<char> touched(size_t(w) * size_t(h), 0);
    auto at = [&](int x, int y) {
        return x < 0 || y < 0 || x >= w || y >= h ? uint8_t(0) : pic[size_t(y) * w + x];
    };
    struct Change {
        int x, y;
        uint8_t value;
    };
    for (int changes = 0;; ++changes) {
        const std::vector<uint8_t> undecided =
            OpenCellsAfterLines(CluesOfRecord(RecordOf(w, h, pic)));
        if (undecided.empty())
            throw ToolError(ToolSources::tr("%1: решатель не справился с рисунком.").arg(file));
        open = int(std::count(undecided.begin(), undecided.end(), uint8_t(1)));
        if (open == 0 || changes >= maxChanges)
            return changes;
        std::vector<Change> cand;
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y) {
                if (!undecided[size_t(y) * w + x])
                    continue;
                const uint8_t cur = at(x, y);
                uint8_t seen[4];
                int nSeen = 0;
                for (const auto &[dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const uint8_t v = at(x + dx, y + dy);
                    if (v != cur && std::find(seen, seen + nSeen, v) == seen + nSeen) {
                        seen[nSeen++] = v;
                        cand.push_back({x, y, v});
                    }
                }
            }
        std::shuffle(cand.begin(), cand.end(), rng);
        // Each trial is a whole line solve: fewer of them on a large picture.
        const size_t limit = w * h > 2500 ? 200 : 2000;
        if (cand.size() > limit)
            cand.resize(limit);
        long bestScore = 0;
        const Change *best = nullptr;
        for (const Change &c : cand) {
            uint8_t &cell = pic[size_t(c.y) * w + c.x];
            if (touched[size_t(c.y) * w + c.x])
                continue;
            const uint8_t old = cell;
            cell = c.value;
            const TCrossRecord rec = RecordOf(w, h, pic);
            const int u =
                MaxRunsPerLine(rec) > MaxCluesPerLine ? -1 : OpenCount(CluesOfRecord(rec));
            cell = old;
            if (u < 0)
                continue;
            int agree = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    agree += (dx != 0 || dy != 0) && at(c.x + dx, c.y + dy) == c.value;
            const long score = long(u) * 16 - agree * 3;
            if (!best || score < bestScore) {
                bestScore = score;
                best = &c;
            }
        }
        if (!best)
            return changes;
        touched[size_t(best->y) * w + best->x] = 1;
        pic[size_t(best->y) * w + best->x] = best->value;
    }
}

// The source with a new picture: only the changed cells' characters differ, each written as
// the character the source already uses for that value; the other lines keep their bytes.
QByteArray WithPicture(const Source &s, const std::vector<uint8_t> &pic) {
    const TPuzzleSource &src = s.src;
    QList<QByteArray> lines = s.bytes.split('\n');
    QStringList rows;
    for (int y = 0; y < src.Height; ++y)
        rows << QString::fromUtf8(lines[src.FirstRow + y]);
    QChar charOf[18] = {};
    charOf[0] = u'.';
    for (int y = src.Height - 1; y >= 0; --y)
        for (int x = src.Width - 1; x >= 0; --x) // the first use of each value wins
            charOf[src.Picture[size_t(y) * src.Width + x]] = rows[y][x];
    for (int y = 0; y < src.Height; ++y) {
        bool changed = false;
        for (int x = 0; x < src.Width; ++x) {
            const uint8_t v = pic[size_t(y) * src.Width + x];
            if (v != src.Picture[size_t(y) * src.Width + x]) {
                rows[y][x] = charOf[v];
                changed = true;
            }
        }
        if (changed)
            lines[src.FirstRow + y] = rows[y].toUtf8();
    }
    return lines.join('\n');
}

} // namespace

int CmdGrade(const QStringList &allArgs) {
    QStringList args = allArgs;
    const int jobs = TakeJobs(args);
    for (const QString &a : args)
        if (a.startsWith(u'-') && a.size() > 1)
            throw ToolError(UnknownOption(a, QStringLiteral("grade")));
    const std::vector<Source> sources = ReadSources(args, QStringLiteral("grade"));
    struct Graded {
        TSolveResult result;
        int open, runs, grade;
    };
    bool allGood = true;
    OrderedParallelMap(
        sources.size(), jobs,
        [&](size_t i) {
            const TPuzzleSource &src = sources[i].src;
            const TCrossRecord rec = RecordOf(src.Width, src.Height, src.Picture);
            const TPuzzleClues clues = CluesOfRecord(rec);
            TSolveResult r = SolvePuzzle(clues);
            const int grade = PuzzleGrade(clues, r);
            return Graded{std::move(r), OpenCount(clues), MaxRunsPerLine(rec), grade};
        },
        [&](size_t i, const Graded &g) {
            const Source &s = sources[i];
            const TSolveResult &r = g.result;
            const TCrossRecord rec = RecordOf(s.src.Width, s.src.Height, s.src.Picture);
            allGood = allGood && r.Verdict == TSolveVerdict::Unique && g.runs <= MaxCluesPerLine;
            // Joined, not formatted: a name may itself hold "%1".
            Out(QStringList{
                s.file, s.src.Name, QStringLiteral("%1x%2").arg(s.src.Width).arg(s.src.Height),
                KindOf(rec), VerdictText(r.Verdict),
                r.ByLines ? QStringLiteral("lines") : QStringLiteral("search"),
                QString::number(g.grade), QString::number(g.open), QString::number(g.runs)}
                    .join(u'\t'));
        });
    return allGood ? 0 : 1;
}

int CmdFix(const QStringList &args) {
    QStringList inputs;
    int maxChanges = 60;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == QLatin1String("--max-changes")) {
            if (i + 1 >= args.size())
                throw ToolError(NeedsValue(a));
            maxChanges = ParseNumber(args[++i], ToolSources::tr("числа изменений"));
        } else if (a.startsWith(u'-') && a.size() > 1) {
            throw ToolError(UnknownOption(a, QStringLiteral("fix")));
        } else {
            inputs << a;
        }
    }
    bool allFixed = true;
    for (const Source &s : ReadSources(inputs, QStringLiteral("fix"))) {
        std::vector<uint8_t> pic = s.src.Picture;
        int open = 0;
        const int changes = Repair(s.file, s.src.Width, s.src.Height, pic, maxChanges, open);
        if (open > 0) {
            // A half-done repair would only spoil the drawing: the file stays as it was.
            allFixed = false;
            Out(ToolSources::tr("%1: линии не решают рисунок и после %2 изменений (открыто "
                                "клеток: %3), файл не изменен")
                    .arg(s.file, QString::number(changes), QString::number(open)));
            continue;
        }
        if (changes == 0) {
            Out(ToolSources::tr("%1: линии решают, без изменений").arg(s.file));
            continue;
        }
        const QByteArray bytes = WithPicture(s, pic);
        TPuzzleSource check;
        if (!ParsePuzzleSource(QString::fromUtf8(bytes), check).isEmpty() || check.Picture != pic)
            throw ToolError(
                ToolSources::tr("%1: исправленный рисунок не удалось записать.").arg(s.file));
        if (QString e = WriteFileAtomically(s.file, bytes); !e.isEmpty())
            throw ToolError(e);
        Out(ToolSources::tr("%1: изменено клеток: %2, линии решают")
                .arg(s.file, QString::number(changes)));
    }
    return allFixed ? 0 : 1;
}
