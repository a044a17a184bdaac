// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The collection an author edits: its records as read, which of them were changed, the undo
// history, and the file's reading and writing. Records nobody touched are written back exactly
// as they were read, whatever another program put into them.

#include <cstdint>
#include <vector>

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include "Ulodfile.h"

struct TEditorEntry {
    TCrossRecord Rec;
    bool Edited = false; // changed here (or new): checked before it is saved
};

class TEditorDoc {
    Q_DECLARE_TR_FUNCTIONS(TEditorDoc)

  public:
    TEditorDoc();

    // --- the file --------------------------------------------------------------------------
    // Empties the collection: a new one without a file.
    void New();
    // Reads a collection (".mzc") or an XML puzzle set (".xml"). Returns an error text (and
    // keeps the collection as it was), or empty; `note` gets what the author should know about
    // a file read whole all the same (a trailing piece that is not a record).
    [[nodiscard]] QString Open(const QString &fileName, QString *note = nullptr);
    // Writes the whole collection through a temporary file: as an XML puzzle set when the name
    // ends in ".xml", else as records. Every changed record must pass the record rules first;
    // otherwise nothing is written and the error names the puzzle and the reason.
    [[nodiscard]] QString Save(const QString &fileName);
    // Writes every record as it stands, checked or not, to another file; the collection keeps
    // its own file and stays unsaved. Returns an error text, or empty.
    [[nodiscard]] QString SaveCopy(const QString &fileName) const;
    // The collection read from a copy: it belongs to no file and counts as unsaved.
    void ForgetFile();
    // Adds the puzzles of a ".non" file at the end. Returns an error text, or empty.
    [[nodiscard]] QString ImportNon(const QString &fileName);
    QString FileName() const { return FFileName; }
    // Changed since saved or opened, a stroke still going (a key held down) included.
    bool Modified() const;
    // Why the record could not be saved as it stands, or empty.
    static QString RecordProblem(const TCrossRecord &rec);

    // --- the records -----------------------------------------------------------------------
    int Count() const { return int(FEntries.size()); }
    const TEditorEntry &Entry(int i) const { return FEntries[size_t(i)]; }
    const TCrossRecord &Record(int i) const { return FEntries[size_t(i)].Rec; }
    int Current() const { return FCurrent; }
    void SetCurrent(int i); // -1 .. Count() - 1; not an undo step

    // A new empty puzzle after the current one (or at the end); it becomes the current one.
    void AddNew(int width = 15, int height = 15);
    // A given record, as a new puzzle at the end; it becomes the current one.
    void AddRecord(const TCrossRecord &rec);
    // A copy of the current puzzle after it.
    void DuplicateCurrent();
    void DeleteCurrent();
    // Moves the current puzzle one place up (-1) or down (+1).
    void MoveCurrent(int delta);

    // Edits of the current puzzle; each is one undo step unless inside a stroke.
    void SetName(const QString &name);
    void SetAuthor(const QString &author);
    void SetLevel(int level);
    // New size, 1..100 each way; the picture stays anchored at the top-left corner, cells
    // that fall outside are cleared.
    void Resize(int width, int height);
    // Colour of one cell (x, y from 0), 0..17.
    void SetCell(int x, int y, uint8_t value);
    // The area of cells of the colour at (x, y), joined by their sides, takes `value`.
    void FloodFill(int x, int y, uint8_t value);

    // A stroke (a drag of the mouse) makes one undo step of every cell it paints.
    void BeginStroke();
    void EndStroke();

    // --- undo ------------------------------------------------------------------------------
    bool CanUndo() const { return FUndoPos > 0; }
    bool CanRedo() const { return FUndoPos < int(FSteps.size()); }
    void Undo();
    void Redo();
    // Steps kept; older ones are forgotten.
    static constexpr int MaxUndoSteps = 2000;

    // Counts every change of the records (for views that redraw on it).
    quint64 Revision() const { return FRevision; }

  private:
    enum class StepKind : uint8_t { Change, Insert, Remove, Move };
    struct TStep {
        StepKind Kind = StepKind::Change;
        int Index = 0;       // the record changed, inserted or removed; Move: from
        int To = 0;          // Move: to
        TEditorEntry Before; // Change, Remove
        TEditorEntry After;  // Change, Insert
    };
    void insertAt(int index, const TCrossRecord &rec);
    void push(TStep step);
    void apply(const TStep &s, bool forward);
    // Begins a change of the current record (one step, or part of the stroke's).
    bool beginChange();
    void endChange();
    TEditorEntry &cur() { return FEntries[size_t(FCurrent)]; }

    QString FFileName;
    std::vector<TEditorEntry> FEntries;
    int FCurrent = -1;
    std::vector<TStep> FSteps;
    int FUndoPos = 0;
    int FSavedAt = 0; // FUndoPos when last saved or opened; -1 when that state was forgotten
    bool FInStroke = false;
    TEditorEntry FStrokeBefore;
    int FStrokeIndex = -1;
    quint64 FRevision = 0;
};

// A record with every byte zero but its size, level 1 and the given texts.
TCrossRecord EmptyRecord(int width, int height);
// The record's size as the editor shows it (1..100 each way, whatever the bytes say).
int ShownWidth(const TCrossRecord &rec);
int ShownHeight(const TCrossRecord &rec);
// The 10044 bytes of the record as stored.
QByteArray RecordBytes(const TCrossRecord &rec);
