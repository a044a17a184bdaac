// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every kind of file the game, the editor and mozaika-tool read or write, in one table: how
// each is read and written, its extensions and MIME type, and its names for the file dialogs
// and the desktop. The open commands, the dialogs' filters, the tool's choice of reader and
// the installed MIME file all come from here.

#include <vector>

#include <QString>
#include <QStringList>

#include "NonFormat.h"
#include "Ulodfile.h"

enum class TFileKind : uint8_t { Collection, SavedGame, NonPuzzle, XmlPuzzles, Theme };

// Who opens or writes a format, as flags of TFileFormat::Uses.
enum TFileUse : unsigned {
    GameOpens = 1,     // the game's open command, its command line and a second start
    EditorOpens = 2,   // the editor's "open" and "save as"
    EditorImports = 4, // the editor's import of single puzzles
};

struct TFileFormat {
    TFileKind Kind = TFileKind::Collection;
    QString MimeType{};
    // Lower case, without the dot; a format matched by its whole name has none.
    QStringList Extensions{};
    // A whole file name that is this format (a theme's description file), matched before the
    // extensions of other formats.
    QString FileName{};
    // Texts of the "TFileFormat" context: the name of such files in a dialog's filter
    // ("Файлы сохранения") and the desktop's name for one file ("Сохранённая игра «Мозаики»").
    const char *DialogName = nullptr;
    const char *Comment = nullptr;
    // The type it is a kind of, for the desktop ("text/plain"); empty for binary files.
    QString SubClassOf{};
    // An XML format is known to the desktop by its document element, not by ".xml", which
    // every XML document has.
    QStringList XmlRoots{};
    // Where the format names its picture in a message ("goal" of ".non"), for puzzle formats.
    const char *PictureName = nullptr;
    unsigned Uses = 0;

    // The readers and writers a format has; null where it has none. Each returns an error text,
    // or empty, and leaves its output alone on an error. The binary readers name the file; a
    // puzzle file is read with ReadPuzzleText and its text parsed, the error saying where.
    QString (*ReadRecords)(const QString &fileName, std::vector<TCrossRecord> &out) = nullptr;
    QString (*ReadGame)(const QString &fileName, TGameRecord &out) = nullptr;
    QString (*ParsePuzzles)(const QByteArray &bytes, std::vector<TNonPuzzle> &out) = nullptr;
    // Writes whole through a temporary file; a format of one puzzle refuses more.
    QString (*WriteRecords)(const QString &fileName,
                            const std::vector<TCrossRecord> &recs) = nullptr;
    QString (*WriteGame)(const QString &fileName, const TGameRecord &rec) = nullptr;

    QString Name() const;          // DialogName in the player's language
    QString Filter() const;        // "Файлы сохранения (*.mzs)"
    QStringList Patterns() const;  // "*.mzs", or the whole file name
    QString DefaultSuffix() const; // the first extension
};

const std::vector<TFileFormat> &FileFormats();
// The format of a file by its name (the whole name first, then the extension, in any case),
// or null.
const TFileFormat *FormatOfFile(const QString &fileName);
const TFileFormat *FormatOfKind(TFileKind kind);
// The formats of every kind in `kinds`, in the order given.
std::vector<const TFileFormat *> FormatsOf(std::initializer_list<TFileKind> kinds);
// The formats a use opens, in the table's order.
std::vector<const TFileFormat *> FormatsFor(TFileUse use);
// A file dialog's filters: one for all of them first when there are several ("allName"),
// then one for each, then "Все файлы (*)" when `allFiles`.
QString DialogFilters(const std::vector<const TFileFormat *> &formats, const QString &allName,
                      bool allFiles);
// The extensions of the formats as text for a message: ".mzs, .mzc, .non".
QString ExtensionList(const std::vector<const TFileFormat *> &formats);
