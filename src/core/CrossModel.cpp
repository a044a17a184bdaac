// SPDX-License-Identifier: GPL-3.0-or-later
#include "CrossModel.h"

#include "LineRuns.h"

#include <algorithm>
#include <cstring>

// --- undo ring --------------------------------------------------------------------------------

void TUndoRing::Clear() {
    FUndoCount = 0;
    FSteps.clear();
    FRedo.clear();
}

TUndoRing::Step TUndoRing::Diff(const uint8_t (&a)[100][100], const uint8_t (&b)[100][100],
                                int width, int height) {
    Step d;
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            if (const uint8_t v = a[x][y] ^ b[x][y]) {
                d.Data.push_back(uint8_t(x));
                d.Data.push_back(uint8_t(y));
                d.Data.push_back(v);
            }
    if (d.Data.size() > size_t(width * height)) {
        d.Dense = true;
        d.Data.assign(size_t(width * height), 0);
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < height; ++y)
                d.Data[size_t(x * height + y)] = a[x][y] ^ b[x][y];
    }
    d.Data.shrink_to_fit();
    return d;
}

void TUndoRing::Apply(const Step &d, uint8_t (&cells)[100][100], int width, int height) {
    if (d.Dense) {
        if (d.Data.size() < size_t(width * height))
            return;
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < height; ++y)
                cells[x][y] ^= d.Data[size_t(x * height + y)];
        return;
    }
    for (size_t i = 0; i + 2 < d.Data.size(); i += 3)
        if (d.Data[i] < 100 && d.Data[i + 1] < 100)
            cells[d.Data[i]][d.Data[i + 1]] ^= d.Data[i + 2];
}

void TUndoRing::Push(const uint8_t (&cells)[100][100], int width, int height) {
    FRedo.clear();
    KeepNewest(cells, width, height);
}

void TUndoRing::KeepNewest(const uint8_t (&cells)[100][100], int width, int height) {
    if (FUndoCount > 0)
        FSteps.push_back(Diff(FNewest, cells, width, height));
    for (int x = 0; x < width; ++x)
        std::memcpy(FNewest[x], cells[x], size_t(height));
    if (FUndoCount == Capacity)
        FSteps.pop_front();
    else
        ++FUndoCount;
}

bool TUndoRing::Pop(uint8_t (&cells)[100][100], int width, int height) {
    if (FUndoCount == 0)
        return false;
    FRedo.push_back(Diff(FNewest, cells, width, height));
    for (int x = 0; x < width; ++x)
        std::memcpy(cells[x], FNewest[x], size_t(height));
    --FUndoCount;
    if (FUndoCount > 0 && !FSteps.empty()) {
        Apply(FSteps.back(), FNewest, width, height);
        FSteps.pop_back();
    }
    return true;
}

bool TUndoRing::Redo(uint8_t (&cells)[100][100], int width, int height) {
    if (FRedo.empty())
        return false;
    Step d = std::move(FRedo.back());
    FRedo.pop_back();
    // The marks in force become the newest snapshot again, as the push before the undo did.
    KeepNewest(cells, width, height);
    Apply(d, cells, width, height);
    return true;
}

size_t TUndoRing::StepBytes() const {
    size_t n = 0;
    for (const Step &d : FSteps)
        n += d.Data.size();
    for (const Step &d : FRedo)
        n += d.Data.size();
    return n;
}

// --- the puzzle -------------------------------------------------------------------------------

QString TCrossModel::LoadProblem(const TCrossRecord &rec) {
    return CrossRecordProblem(rec);
}

bool TCrossModel::LoadCross(const TCrossRecord &rec) {
    // A line of more than 25 clues would not fit the tables.
    FLoadProblem = LoadProblem(rec);
    if (!FLoadProblem.isEmpty())
        return FColored;
    std::memcpy(FAuthor, rec.Author, 20);
    std::memcpy(FName, rec.Name, 20);
    FUndo.Clear();
    ClearStruck();
    FLevel = rec.Level;
    FWidthCr = rec.Width;
    FHeightCr = rec.Height;
    FVisibleDigit = true;
    for (int x = 0; x < FWidthCr; ++x)
        for (int y = 0; y < FHeightCr; ++y) {
            FCells[x][y] = 0;
            FSolution[x][y] = rec.Picture[x][y];
        }
    FUsedColorsValid = false;
    FColored = CountColors() != 1;
    FCluesValid = false;
    TouchAll();
    return FColored;
}

void TCrossModel::SetWidthCr(uint8_t v) {
    // The grids hold 100 columns.
    FWidthCr = std::clamp<uint8_t>(v, 10, 100);
    FCluesValid = false;
    FUsedColorsValid = false;
}

void TCrossModel::SetHeightCr(uint8_t v) {
    FHeightCr = std::clamp<uint8_t>(v, 10, 100);
    FCluesValid = false;
    FUsedColorsValid = false;
}

int TCrossModel::CountColors() const {
    return ::CountColors([this](int x, int y) { return FSolution[x][y]; }, FWidthCr, FHeightCr);
}

uint32_t TCrossModel::UsedColors() const {
    if (!FUsedColorsValid) {
        FUsedColors = 0;
        for (int x = 0; x < FWidthCr; ++x)
            for (int y = 0; y < FHeightCr; ++y)
                if (const uint8_t c = FSolution[x][y]; c >= 1 && c <= 17)
                    FUsedColors |= uint32_t(1) << c;
        FUsedColorsValid = true;
    }
    return FUsedColors;
}

void TCrossModel::SetSolution(int x, int y, uint8_t code) {
    if (x >= 0 && y >= 0 && x < 100 && y < 100) {
        FSolution[x][y] = code;
        FCluesValid = false;
        FUsedColorsValid = false;
    }
}

// --- clues ------------------------------------------------------------------------------------

void TCrossModel::SetVisibleDigit(bool v) {
    FVisibleDigit = v;
    if (!v) {
        FTopDigitRows = 0;
        FLeftDigitCols = 0;
    }
}

void TCrossModel::CalcDigits() {
    if (!FVisibleDigit) {
        FTopDigitRows = 0;
        FLeftDigitCols = 0;
        return;
    }
    std::memset(FRowDigits, 0, sizeof FRowDigits);
    std::memset(FColDigits, 0, sizeof FColDigits);
    const int W = std::min<int>(FWidthCr, 100), H = std::min<int>(FHeightCr, 100);
    // Read once: the stores into the byte tables below could alias any member.
    const bool colored = FColored;
    // One line into runs; more than 25 runs cannot be stored and are left out (LoadCross
    // refuses such puzzles, but SetSolution can make one).
    auto cut = [&](auto cell, int len, uint8_t(&digits)[26][101], uint8_t(&colors)[26][101],
                   int line) {
        int n = 0;
        ForEachRun(cell, len, colored, [&](int length, uint8_t colour) {
            if (n < MaxCluesPerLine) {
                ++n;
                digits[n][line] = uint8_t(length);
                if (colored)
                    colors[n][line] = colour;
            }
        });
        return n;
    };
    int left = 0, top = 0;
    for (int r = 1; r <= H; ++r)
        left = std::max(left, cut([&](int i) { return FSolution[i][r - 1]; }, W, FRowDigits,
                                  FRowDigitColors, r));
    for (int c = 1; c <= W; ++c)
        top = std::max(top, cut([&](int i) { return FSolution[c - 1][i]; }, H, FColDigits,
                                FColDigitColors, c));
    FLeftDigitCols = uint8_t(left);
    FTopDigitRows = uint8_t(top);
}

int TCrossModel::DigitCount(int area, int line) const {
    if (line < 1 || line > 100 || (area != 1 && area != 2))
        return 0;
    const auto &t = area == 1 ? FRowDigits : FColDigits;
    int n = 0;
    for (int k = 1; k <= MaxCluesPerLine; ++k)
        n += t[k][line] != 0;
    return n;
}

// --- strike-out -------------------------------------------------------------------------------

TStrikeChange TCrossModel::StrikeDigit(int area, int x, int y) {
    TStrikeChange ch;
    const int L = FLeftDigitCols, T = FTopDigitRows;
    if (area == 1 && y > T) {
        const int r = y - T;
        if (x < 1 || x > L || r > FHeightCr)
            return ch;
        if (DigitCount(1, r) > L - x) {
            uint8_t &f = FRowStruck[x - 1][r - 1];
            f ^= 1;
            ch = {true, 1, x, r, f != 0};
        }
    } else if (area == 2 && x > L) {
        const int c = x - L;
        if (y < 1 || y > T || c > FWidthCr)
            return ch;
        if (DigitCount(2, c) > T - y) {
            uint8_t &f = FColStruck[y - 1][c - 1];
            f ^= 1;
            ch = {true, 2, y, c, f != 0};
        }
    }
    return ch;
}

void TCrossModel::ClearStruck() {
    std::memset(FRowStruck, 0, sizeof FRowStruck);
    std::memset(FColStruck, 0, sizeof FColStruck);
}

void TCrossModel::SetRowStruck(int a, int r, bool struck) {
    if (a >= 1 && a <= MaxCluesPerLine && r >= 1 && r <= 100)
        FRowStruck[a - 1][r - 1] = struck ? 1 : 0;
}

void TCrossModel::SetColStruck(int b, int c, bool struck) {
    if (b >= 1 && b <= MaxCluesPerLine && c >= 1 && c <= 100)
        FColStruck[b - 1][c - 1] = struck ? 1 : 0;
}

// --- marks ------------------------------------------------------------------------------------

bool TCrossModel::SetCell(int column, int row, uint8_t code) {
    // Only cells of the puzzle: nothing outside the 100 x 100 grids is ever touched.
    if (column < 1 || row < 1 || column > FWidthCr || row > FHeightCr || column > 100 || row > 100)
        return false;
    FCells[column - 1][row - 1] = code;
    Touch(column - 1, row - 1);
    FRowMarked.set(size_t(row - 1));
    FColMarked.set(size_t(column - 1));
    return true;
}

void TCrossModel::ClearCells() {
    TouchAll();
    for (int x = 0; x < FWidthCr; ++x)
        std::memset(FCells[x], 0, FHeightCr);
}

TBoardChange TCrossModel::FillRow(int row, uint8_t value, bool onlyEmpty) {
    TBoardChange ch;
    if (row < 1 || row > FHeightCr)
        return ch;
    PushUndo();
    FRowMarked.set(size_t(row - 1));
    FRowDirty.set(size_t(row - 1));
    FColDirty.set();
    for (int x = 1; x <= FWidthCr; ++x)
        if (!onlyEmpty || FCells[x - 1][row - 1] == 0) {
            FCells[x - 1][row - 1] = value;
            FColMarked.set(size_t(x - 1));
            ch.Cells.emplace_back(x, row);
        }
    return ch;
}

TBoardChange TCrossModel::FillCol(int col, uint8_t value, bool onlyEmpty) {
    TBoardChange ch;
    if (col < 1 || col > FWidthCr)
        return ch;
    PushUndo();
    FColMarked.set(size_t(col - 1));
    FColDirty.set(size_t(col - 1));
    FRowDirty.set();
    for (int y = 1; y <= FHeightCr; ++y)
        if (!onlyEmpty || FCells[col - 1][y - 1] == 0) {
            FCells[col - 1][y - 1] = value;
            FRowMarked.set(size_t(y - 1));
            ch.Cells.emplace_back(col, y);
        }
    return ch;
}

TBoardChange TCrossModel::ClearCrosses() {
    PushUndo();
    TouchAll();
    for (int x = 0; x < FWidthCr; ++x)
        for (int y = 0; y < FHeightCr; ++y)
            if (FCells[x][y] > 100)
                FCells[x][y] = 0;
    TBoardChange ch;
    ch.AllCells = true;
    return ch;
}

TBoardChange TCrossModel::ChangedFrom(const uint8_t (&before)[100][100]) {
    // Past this many cells a view repaints everything at less cost than cell by cell.
    constexpr size_t MaxListed = 1000;
    TBoardChange ch;
    for (int x = 0; x < FWidthCr; ++x)
        for (int y = 0; y < FHeightCr; ++y) {
            if (FCells[x][y] == before[x][y])
                continue;
            if (ch.Cells.size() == MaxListed) {
                ch.Cells.clear();
                ch.AllCells = true;
                TouchAll();
                return ch;
            }
            ch.Cells.push_back(QPoint(x + 1, y + 1));
            Touch(x, y);
        }
    return ch;
}

TBoardChange TCrossModel::Undo() {
    uint8_t before[100][100];
    std::memcpy(before, FCells, sizeof before);
    if (!FUndo.Pop(FCells, FWidthCr, FHeightCr))
        return {};
    return ChangedFrom(before);
}

TBoardChange TCrossModel::Redo() {
    uint8_t before[100][100];
    std::memcpy(before, FCells, sizeof before);
    if (!FUndo.Redo(FCells, FWidthCr, FHeightCr))
        return {};
    return ChangedFrom(before);
}

// --- judging ----------------------------------------------------------------------------------

static inline bool cellCorrect(uint8_t m, uint8_t s) {
    return m == s || (m >= 128 && s == 0);
}

bool TCrossModel::IsComplete() const {
    for (int x = 0; x < FWidthCr; ++x)
        for (int y = 0; y < FHeightCr; ++y)
            if (!cellCorrect(FCells[x][y], FSolution[x][y]))
                return false;
    return true;
}

uint8_t TCrossModel::CorrectPercent() const {
    // Every colour counts: of the cells that are not background, those marked with their own
    // colour. A black-and-white puzzle has only colour 1, so its figure is as before.
    int j = 0, k = 0;
    for (int x = 0; x < FWidthCr; ++x)
        for (int y = 0; y < FHeightCr; ++y)
            if (const uint8_t s = FSolution[x][y]; s != 0) {
                ++j;
                k += FCells[x][y] == s;
            }
    if (j == 0)
        return 0;
    // Exact halves in whole numbers: in floating point 23 / 40 * 100 comes out just below 57.5.
    const int q = 100 * k / j, twice = 2 * (100 * k % j);
    return uint8_t(twice > j || (twice == j && q % 2 == 1) ? q + 1 : q);
}

QPoint TCrossModel::HintCell(std::mt19937 &random) const {
    if (FWidthCr == 0 || FHeightCr == 0 || IsComplete())
        return QPoint(0, 0);
    std::uniform_int_distribution<int> col(0, FWidthCr - 1), row(0, FHeightCr - 1);
    for (;;) {
        const int x = col(random);
        const int y = row(random);
        // The completion check's own rule: a code it counts as wrong is never passed over,
        // or a stray code such as 110 on a background cell would make this loop endless.
        if (!cellCorrect(FCells[x][y], FSolution[x][y]))
            return QPoint(x + 1, y + 1);
    }
}

std::vector<QPoint> TCrossModel::WrongCells() const {
    std::vector<QPoint> wrong;
    for (int x = 0; x < FWidthCr; ++x)
        for (int y = 0; y < FHeightCr; ++y) {
            const uint8_t m = FCells[x][y], s = FSolution[x][y];
            if ((m >= 1 && m <= 17 && m != s) || (m == CodeCross && s != 0))
                wrong.emplace_back(x + 1, y + 1);
        }
    return wrong;
}

// --- the marks against the clues --------------------------------------------------------------

void TCrossModel::EnsureClues() {
    if (FCluesValid)
        return;
    const int W = FWidthCr, H = FHeightCr;
    FClues = TPuzzleClues();
    FClues.Width = W;
    FClues.Height = H;
    FClues.Colored = FColored;
    for (int y = 0; y < H; ++y)
        FClues.Rows.push_back(LineRuns([&](int x) { return FSolution[x][y]; }, W, FColored));
    for (int x = 0; x < W; ++x)
        FClues.Columns.push_back(LineRuns([&](int y) { return FSolution[x][y]; }, H, FColored));
    FCluesValid = true;
    TouchAll();
}

TBoardChange TCrossModel::CrossFinishedLines() {
    TBoardChange ch;
    EnsureClues();
    const int W = std::min<int>(FWidthCr, 100), H = std::min<int>(FHeightCr, 100);
    // Every run of a finished line is marked whole, so no placement but that one agrees with
    // the marks: a cross can never finish another line. A line without clues is finished by
    // no marks and is left to the player.
    auto finished = [](const TClueLine &clues, const TLineCheck &c) {
        return !clues.empty() && !c.Broken && c.Settled.count() == clues.size();
    };
    auto cross = [&](int x, int y) {
        FCells[x][y] = CodeCross;
        Touch(x, y);
        ch.Cells.emplace_back(x + 1, y + 1);
    };
    for (int y = 0; y < H; ++y)
        if (FRowMarked.test(size_t(y)) &&
            finished(FClues.Rows[size_t(y)], CheckRow(FClues, FCells, y)))
            for (int x = 0; x < W; ++x)
                if (FCells[x][y] == 0)
                    cross(x, y);
    for (int x = 0; x < W; ++x)
        if (FColMarked.test(size_t(x)) &&
            finished(FClues.Columns[size_t(x)], CheckColumn(FClues, FCells, x)))
            for (int y = 0; y < H; ++y)
                if (FCells[x][y] == 0)
                    cross(x, y);
    FRowMarked.reset();
    FColMarked.reset();
    return ch;
}

int TLineMove::Fills() const {
    return int(
        std::count_if(Values.begin(), Values.end(), [](uint8_t v) { return v != CodeCross; }));
}

TLineMove TCrossModel::BestLineMove() {
    EnsureClues();
    const int W = std::min<int>(FWidthCr, 100), H = std::min<int>(FHeightCr, 100);
    TLineMove best;
    // The most cells teach the most, and a line that decides many is easy to see. Ties go to
    // rows before columns and then to the lower number, the order the board is read in, so
    // the same marks always point to the same line.
    auto consider = [&](int area, int line, const TClueLine &clues, const uint8_t *marks, int n,
                        auto cellAt) {
        const TLineLogic r = LineLogic(clues, std::span<const uint8_t>(marks, size_t(n)), FColored);
        if (r.Broken)
            return;
        int count = 0;
        for (int i = 0; i < n; ++i)
            count += r.Cells[size_t(i)] != 0 && (marks[i] == 0 || marks[i] == CodeQuestion);
        if (count <= int(best.Cells.size()))
            return;
        best = TLineMove();
        best.Area = area;
        best.Line = line + 1;
        for (int i = 0; i < n; ++i)
            if (r.Cells[size_t(i)] != 0 && (marks[i] == 0 || marks[i] == CodeQuestion)) {
                best.Cells.push_back(cellAt(i));
                best.Values.push_back(r.Cells[size_t(i)] == LineBackground ? CodeCross
                                                                           : r.Cells[size_t(i)]);
            }
    };
    uint8_t row[100];
    for (int y = 0; y < H && y < int(FClues.Rows.size()); ++y) {
        for (int x = 0; x < W; ++x)
            row[x] = FCells[x][y];
        consider(1, y, FClues.Rows[size_t(y)], row, W, [y](int i) { return QPoint(i + 1, y + 1); });
    }
    for (int x = 0; x < W && x < int(FClues.Columns.size()); ++x)
        consider(2, x, FClues.Columns[size_t(x)], FCells[x], H,
                 [x](int i) { return QPoint(x + 1, i + 1); });
    return best;
}

TCrossModel::TCheckChange TCrossModel::UpdateChecks() {
    TCheckChange ch;
    const int W = FWidthCr, H = FHeightCr;
    EnsureClues();
    for (int y = 0; y < 100; ++y) {
        if (!FRowDirty.test(size_t(y)))
            continue;
        const TLineCheck c = y < H ? CheckRow(FClues, FCells, y) : TLineCheck();
        if (!(c == FRowCheck[y])) {
            FRowCheck[y] = c;
            ch.Rows.push_back(y + 1);
        }
    }
    for (int x = 0; x < 100; ++x) {
        if (!FColDirty.test(size_t(x)))
            continue;
        const TLineCheck c = x < W ? CheckColumn(FClues, FCells, x) : TLineCheck();
        if (!(c == FColCheck[x])) {
            FColCheck[x] = c;
            ch.Columns.push_back(x + 1);
        }
    }
    FRowDirty.reset();
    FColDirty.reset();
    return ch;
}

const TLineCheck &TCrossModel::RowCheck(int line) const {
    static const TLineCheck none;
    return line >= 1 && line <= 100 ? FRowCheck[line - 1] : none;
}

const TLineCheck &TCrossModel::ColCheck(int line) const {
    static const TLineCheck none;
    return line >= 1 && line <= 100 ? FColCheck[line - 1] : none;
}

// --- saved games ------------------------------------------------------------------------------

void TCrossModel::TakeGame(TGameRecord &game) const {
    std::memcpy(game.Cells, FCells, sizeof game.Cells);
    std::memcpy(game.RowStruck, FRowStruck, sizeof game.RowStruck);
    std::memcpy(game.ColStruck, FColStruck, sizeof game.ColStruck);
    std::memcpy(game.Cross.Name, FName, sizeof game.Cross.Name);
    std::memcpy(game.Cross.Author, FAuthor, sizeof game.Cross.Author);
}

void TCrossModel::PutGame(const TGameRecord &game) {
    std::memcpy(FCells, game.Cells, sizeof game.Cells);
    std::memcpy(FRowStruck, game.RowStruck, sizeof game.RowStruck);
    std::memcpy(FColStruck, game.ColStruck, sizeof game.ColStruck);
    TouchAll();
}
