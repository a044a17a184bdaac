// SPDX-License-Identifier: GPL-3.0-or-later
#include "EditorDoc.h"

#include <algorithm>
#include <cstring>

#include <QCoreApplication>
#include <QFileInfo>

#include "CrossModel.h"
#include "FileFormats.h"
#include "NonFormat.h"
#include "NonImport.h"
#include "SafeRead.h"
#include "SafeWrite.h"

namespace {

// The puzzle format the editor opens a file as, or null for a collection.
const TFileFormat *PuzzleFormatOf(const QString &fileName, TFileUse use) {
    const TFileFormat *f = FormatOfFile(fileName);
    return f && f->ParsePuzzles && (f->Uses & use) ? f : nullptr;
}

// The record of an imported puzzle: its own picture when it comes with one (an author may be
// about to fix an ambiguous puzzle), else the one solution of its clues.
QString ImportedRecord(const TNonPuzzle &p, const QString &goalName, TCrossRecord &rec) {
    const int w = p.Clues.Width, h = p.Clues.Height;
    if (w < 1 || w > 100 || h < 1 || h > 100)
        return TEditorDoc::tr("размер %1x%2 вне пределов 1..100").arg(w).arg(h);
    if (!p.Goal.empty() && p.Goal.size() == size_t(w) * size_t(h)) {
        rec = EmptyRecord(w, h);
        SetRecordText(rec.Name, ShortenCp1251(Cp1251Safe(p.Title), 20));
        SetRecordText(rec.Author, ShortenCp1251(Cp1251Safe(p.Author), 20));
        SetRecordPicture(rec, w, h, p.Goal);
        return {};
    }
    TSolveResult solved;
    if (QString e = PuzzleProblem(p, goalName, solved); !e.isEmpty())
        return e;
    rec = PuzzleRecord(p, solved);
    return {};
}

} // namespace

TCrossRecord EmptyRecord(int width, int height) {
    TCrossRecord r;
    std::memset(&r, 0, sizeof r);
    r.Level = 1;
    r.Width = uint8_t(std::clamp(width, 1, 100));
    r.Height = uint8_t(std::clamp(height, 1, 100));
    return r;
}

int ShownWidth(const TCrossRecord &rec) {
    return std::clamp(int(rec.Width), 1, 100);
}

int ShownHeight(const TCrossRecord &rec) {
    return std::clamp(int(rec.Height), 1, 100);
}

QByteArray RecordBytes(const TCrossRecord &rec) {
    return QByteArray(reinterpret_cast<const char *>(&rec), sizeof rec);
}

TEditorDoc::TEditorDoc() = default;

QString TEditorDoc::RecordProblem(const TCrossRecord &rec) {
    return TCrossModel::LoadProblem(rec);
}

void TEditorDoc::New() {
    FFileName.clear();
    FEntries.clear();
    FCurrent = -1;
    FSteps.clear();
    FUndoPos = 0;
    FSavedAt = 0;
    FInStroke = false;
    ++FRevision;
}

QString TEditorDoc::Open(const QString &fileName, QString *note) {
    std::vector<TEditorEntry> entries;
    QString extra;
    if (const TFileFormat *format = PuzzleFormatOf(fileName, EditorOpens)) {
        QByteArray bytes;
        if (QString e = ReadPuzzleText(fileName, bytes); !e.isEmpty())
            return e;
        std::vector<TNonPuzzle> puzzles;
        if (QString e = format->ParsePuzzles(bytes, puzzles); !e.isEmpty())
            return tr("%1: %2").arg(QFileInfo(fileName).fileName(), e);
        for (size_t i = 0; i < puzzles.size(); ++i) {
            TEditorEntry en;
            if (QString e = ImportedRecord(puzzles[i], QLatin1String(format->PictureName), en.Rec);
                !e.isEmpty())
                return tr("%1, кроссворд %2: %3")
                    .arg(QFileInfo(fileName).fileName())
                    .arg(i + 1)
                    .arg(e);
            // Nothing of it has passed the record rules yet.
            en.Edited = true;
            entries.push_back(en);
        }
    } else {
        QByteArray bytes;
        const qint64 limit = qint64(MaxCollectionRecords) * qint64(sizeof(TCrossRecord)) +
                             qint64(sizeof(TCrossRecord)) - 1;
        if (QString e = ReadWholeFile(fileName, limit, bytes); !e.isEmpty())
            return e;
        const qsizetype n = bytes.size() / qsizetype(sizeof(TCrossRecord));
        entries.resize(size_t(n));
        for (qsizetype i = 0; i < n; ++i)
            std::memcpy(&entries[size_t(i)].Rec, bytes.constData() + i * sizeof(TCrossRecord),
                        sizeof(TCrossRecord));
        if (const qsizetype rest = bytes.size() % qsizetype(sizeof(TCrossRecord)); rest != 0)
            extra = tr("Последние %1 байт файла не составляют целой записи: при сохранении их "
                       "не будет.")
                        .arg(rest);
    }
    FFileName = fileName;
    FEntries = std::move(entries);
    FCurrent = FEntries.empty() ? -1 : 0;
    FSteps.clear();
    FUndoPos = 0;
    FSavedAt = 0;
    FInStroke = false;
    ++FRevision;
    if (note)
        *note = extra;
    return {};
}

QString TEditorDoc::Save(const QString &fileName) {
    if (FInStroke)
        EndStroke();
    const TFileFormat *format = PuzzleFormatOf(fileName, EditorOpens);
    if (!format)
        format = FormatOfKind(TFileKind::Collection);
    for (size_t i = 0; i < FEntries.size(); ++i) {
        const TEditorEntry &en = FEntries[i];
        // A record another program wrote and nobody touched goes back as it came.
        if (!en.Edited && format->Kind == TFileKind::Collection)
            continue;
        if (QString e = RecordProblem(en.Rec); !e.isEmpty())
            return tr("Кроссворд %1 «%2» нельзя сохранить: %3")
                .arg(i + 1)
                .arg(RecordText(en.Rec.Name), e);
    }
    std::vector<TCrossRecord> recs;
    recs.reserve(FEntries.size());
    for (const TEditorEntry &en : FEntries)
        recs.push_back(en.Rec);
    if (QString e = format->WriteRecords(fileName, recs); !e.isEmpty())
        return e;
    FFileName = fileName;
    FSavedAt = FUndoPos;
    return {};
}

QString TEditorDoc::SaveCopy(const QString &fileName) const {
    QByteArray bytes;
    for (const TEditorEntry &en : FEntries)
        bytes += RecordBytes(en.Rec);
    return WriteFileAtomically(fileName, bytes);
}

void TEditorDoc::ForgetFile() {
    // Which records were changed before is not in the copy: all of them are kept as read.
    FFileName.clear();
    FSavedAt = -1;
    ++FRevision;
}

QString TEditorDoc::ImportNon(const QString &fileName) {
    QByteArray bytes;
    if (QString e = ReadPuzzleText(fileName, bytes); !e.isEmpty())
        return e;
    const TFileFormat *format = PuzzleFormatOf(fileName, EditorImports);
    if (!format)
        format = FormatOfKind(TFileKind::NonPuzzle);
    std::vector<TNonPuzzle> puzzles;
    if (QString e = format->ParsePuzzles(bytes, puzzles); !e.isEmpty())
        return tr("%1: %2").arg(QFileInfo(fileName).fileName(), e);
    TCrossRecord rec;
    if (QString e = ImportedRecord(puzzles.front(), QLatin1String(format->PictureName), rec);
        !e.isEmpty())
        return tr("%1: %2").arg(QFileInfo(fileName).fileName(), e);
    if (RecordText(rec.Name).isEmpty())
        SetRecordText(rec.Name, ShortenCp1251(Cp1251Safe(QFileInfo(fileName).baseName()), 20));
    AddRecord(rec);
    return {};
}

void TEditorDoc::SetCurrent(int i) {
    if (FInStroke)
        EndStroke();
    FCurrent = std::clamp(i, -1, Count() - 1);
    ++FRevision;
}

// --- undo ----------------------------------------------------------------------------------

void TEditorDoc::push(TStep step) {
    FSteps.resize(size_t(FUndoPos));
    if (FSavedAt > FUndoPos)
        FSavedAt = -1; // the saved state was undone and is now out of reach
    FSteps.push_back(std::move(step));
    ++FUndoPos;
    if (int(FSteps.size()) > MaxUndoSteps) {
        FSteps.erase(FSteps.begin());
        --FUndoPos;
        FSavedAt = FSavedAt > 0 ? FSavedAt - 1 : -1;
    }
    ++FRevision;
}

void TEditorDoc::apply(const TStep &s, bool forward) {
    switch (s.Kind) {
    case StepKind::Change:
        FEntries[size_t(s.Index)] = forward ? s.After : s.Before;
        FCurrent = s.Index;
        break;
    case StepKind::Insert:
    case StepKind::Remove: {
        const bool insert = (s.Kind == StepKind::Insert) == forward;
        if (insert) {
            FEntries.insert(FEntries.begin() + s.Index,
                            s.Kind == StepKind::Insert ? s.After : s.Before);
            FCurrent = s.Index;
        } else {
            FEntries.erase(FEntries.begin() + s.Index);
            FCurrent = std::min(s.Index, Count() - 1);
        }
        break;
    }
    case StepKind::Move: {
        const int from = forward ? s.Index : s.To, to = forward ? s.To : s.Index;
        std::swap(FEntries[size_t(from)], FEntries[size_t(to)]);
        FCurrent = to;
        break;
    }
    }
    ++FRevision;
}

void TEditorDoc::Undo() {
    if (FInStroke)
        EndStroke();
    if (!CanUndo())
        return;
    --FUndoPos;
    apply(FSteps[size_t(FUndoPos)], false);
}

void TEditorDoc::Redo() {
    if (FInStroke)
        EndStroke();
    if (!CanRedo())
        return;
    apply(FSteps[size_t(FUndoPos)], true);
    ++FUndoPos;
}

bool TEditorDoc::beginChange() {
    if (FCurrent < 0)
        return false;
    if (!FInStroke) {
        FStrokeBefore = cur();
        FStrokeIndex = FCurrent;
    }
    return true;
}

void TEditorDoc::endChange() {
    cur().Edited = true;
    ++FRevision;
    if (!FInStroke) {
        FInStroke = true;
        EndStroke();
    }
}

bool TEditorDoc::Modified() const {
    if (FInStroke && FStrokeIndex >= 0 && FStrokeIndex < Count() &&
        std::memcmp(&FEntries[size_t(FStrokeIndex)].Rec, &FStrokeBefore.Rec,
                    sizeof(TCrossRecord)) != 0)
        return true;
    return FSavedAt != FUndoPos;
}

void TEditorDoc::BeginStroke() {
    if (FInStroke)
        EndStroke();
    if (FCurrent < 0)
        return;
    FStrokeBefore = cur();
    FStrokeIndex = FCurrent;
    FInStroke = true;
}

void TEditorDoc::EndStroke() {
    if (!FInStroke)
        return;
    FInStroke = false;
    if (FStrokeIndex < 0 || FStrokeIndex >= Count())
        return;
    const TEditorEntry &now = FEntries[size_t(FStrokeIndex)];
    // A stroke that changed nothing leaves no step.
    if (std::memcmp(&now.Rec, &FStrokeBefore.Rec, sizeof(TCrossRecord)) == 0)
        return;
    TStep s;
    s.Kind = StepKind::Change;
    s.Index = FStrokeIndex;
    s.Before = FStrokeBefore;
    s.After = now;
    push(std::move(s));
}

// --- the list ------------------------------------------------------------------------------

void TEditorDoc::AddRecord(const TCrossRecord &rec) {
    insertAt(Count(), rec);
}

void TEditorDoc::insertAt(int index, const TCrossRecord &rec) {
    if (FInStroke)
        EndStroke();
    TStep s;
    s.Kind = StepKind::Insert;
    s.Index = index;
    s.After.Rec = rec;
    s.After.Edited = true;
    apply(s, true);
    push(std::move(s));
}

void TEditorDoc::AddNew(int width, int height) {
    TCrossRecord r = EmptyRecord(width, height);
    SetRecordText(r.Name, tr("Новый"));
    insertAt(FCurrent + 1, r);
}

void TEditorDoc::DuplicateCurrent() {
    if (FCurrent < 0)
        return;
    const TCrossRecord r = cur().Rec;
    insertAt(FCurrent + 1, r);
}

void TEditorDoc::DeleteCurrent() {
    if (FInStroke)
        EndStroke();
    if (FCurrent < 0)
        return;
    TStep s;
    s.Kind = StepKind::Remove;
    s.Index = FCurrent;
    s.Before = cur();
    apply(s, true);
    push(std::move(s));
}

void TEditorDoc::MoveCurrent(int delta) {
    if (FInStroke)
        EndStroke();
    const int to = FCurrent + delta;
    if (FCurrent < 0 || to < 0 || to >= Count() || delta == 0)
        return;
    TStep s;
    s.Kind = StepKind::Move;
    s.Index = FCurrent;
    s.To = to;
    apply(s, true);
    push(std::move(s));
}

// --- the current puzzle --------------------------------------------------------------------

void TEditorDoc::SetName(const QString &name) {
    if (!beginChange())
        return;
    SetRecordText(cur().Rec.Name, ShortenCp1251(Cp1251Safe(name), 20));
    endChange();
}

void TEditorDoc::SetAuthor(const QString &author) {
    if (!beginChange())
        return;
    SetRecordText(cur().Rec.Author, ShortenCp1251(Cp1251Safe(author), 20));
    endChange();
}

void TEditorDoc::SetLevel(int level) {
    if (!beginChange())
        return;
    cur().Rec.Level = uint8_t(std::clamp(level, 1, 5));
    endChange();
}

void TEditorDoc::Resize(int width, int height) {
    if (!beginChange())
        return;
    TCrossRecord &r = cur().Rec;
    const int w = std::clamp(width, 1, 100), h = std::clamp(height, 1, 100);
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 100; ++y)
            if (x >= w || y >= h)
                r.Picture[x][y] = 0;
    r.Width = uint8_t(w);
    r.Height = uint8_t(h);
    endChange();
}

void TEditorDoc::SetCell(int x, int y, uint8_t value) {
    if (FCurrent < 0)
        return;
    const TCrossRecord &r = cur().Rec;
    if (x < 0 || y < 0 || x >= ShownWidth(r) || y >= ShownHeight(r) || value > 17 ||
        r.Picture[x][y] == value)
        return;
    if (!beginChange())
        return;
    cur().Rec.Picture[x][y] = value;
    endChange();
}

void TEditorDoc::FloodFill(int x, int y, uint8_t value) {
    if (FCurrent < 0)
        return;
    const TCrossRecord &r0 = cur().Rec;
    const int w = ShownWidth(r0), h = ShownHeight(r0);
    if (x < 0 || y < 0 || x >= w || y >= h || value > 17)
        return;
    const uint8_t from = r0.Picture[x][y];
    if (from == value)
        return;
    if (!beginChange())
        return;
    TCrossRecord &r = cur().Rec;
    std::vector<std::pair<int, int>> todo{{x, y}};
    r.Picture[x][y] = value;
    while (!todo.empty()) {
        const auto [cx, cy] = todo.back();
        todo.pop_back();
        const int nx[4] = {cx - 1, cx + 1, cx, cx}, ny[4] = {cy, cy, cy - 1, cy + 1};
        for (int k = 0; k < 4; ++k)
            if (nx[k] >= 0 && ny[k] >= 0 && nx[k] < w && ny[k] < h &&
                r.Picture[nx[k]][ny[k]] == from) {
                r.Picture[nx[k]][ny[k]] = value;
                todo.push_back({nx[k], ny[k]});
            }
    }
    endChange();
}
