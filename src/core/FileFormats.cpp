// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileFormats.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "SafeWrite.h"
#include "XmlFormat.h"

namespace {

// Holds the table of file formats and answers questions about it. The small functions here adapt
// the readers and writers of the binary, .non and XML formats to the shared signatures of
// TFileFormat, and MakeFormats puts them into the table as function pointers. The table is built
// once, on the first call of FileFormats, and stays unchanged after that. The lookups hand out
// pointers into it, and the dialog helpers turn lists of such pointers into filter texts.
QString ReadCollectionRecords(const QString &fileName, std::vector<TCrossRecord> &out) {
    std::vector<TCrossRecord> records;
    const LoadResult r = ReadCollection(fileName, records);
    // Records are read into a local vector and moved over only on success, so a file that fails
    // part way leaves the caller's collection as it was.
    if (r.error.isEmpty())
        out = std::move(records);
    return r.error;
}

// A collection has no header or count: the packed records follow one another, so two records make
// a file of 2 x 10044 = 20088 bytes. This works because TCrossRecord is plain data without
// padding; a member that owns memory would break it.
QString WriteCollectionRecords(const QString &fileName, const std::vector<TCrossRecord> &recs) {
    QByteArray bytes;
    bytes.reserve(qsizetype(recs.size() * sizeof(TCrossRecord)));
    for (const TCrossRecord &r : recs)
        bytes.append(reinterpret_cast<const char *>(&r), sizeof r);
    return WriteFileAtomically(fileName, bytes);
}

QString ReadSavedGame(const QString &fileName, TGameRecord &out) {
    return ReadGameRecord(out, fileName);
}

QString WriteSavedGame(const QString &fileName, const TGameRecord &rec) {
    return WriteGameRecord(rec, fileName);
}

// A .non text holds one puzzle, so on success `out` is replaced by a vector of exactly one
// element, whatever it held before.
QString ParseNonPuzzle(const QByteArray &bytes, std::vector<TNonPuzzle> &out) {
    TNonPuzzle p;
    if (QString e = ParseNon(QString::fromUtf8(bytes), CellColors, p); !e.isEmpty())
        return e;
    out = {std::move(p)};
    return {};
}

QString WriteNonPuzzle(const QString &fileName, const std::vector<TCrossRecord> &recs) {
    // An empty list is refused as well as a longer one, which also keeps front() below from being
    // called on an empty vector.
    if (recs.size() != 1)
        return QCoreApplication::translate("TFileFormat",
                                           "В файл .non записывается ровно один кроссворд.");
    return WriteFileAtomically(fileName, RecordToNon(recs.front(), CellColors).toUtf8());
}

QString ParseXml(const QByteArray &bytes, std::vector<TNonPuzzle> &out) {
    std::vector<TNonPuzzle> puzzles;
    if (QString e = ParseXmlPuzzles(bytes, CellColors, puzzles); !e.isEmpty())
        return e;
    out = std::move(puzzles);
    return {};
}

QString WriteXml(const QString &fileName, const std::vector<TCrossRecord> &recs) {
    return WriteFileAtomically(fileName, RecordsToXml(recs, CellColors));
}

// The order of the entries is the order in which FormatsFor returns them, and so the order of
// filters in dialogs made from its result. Fields an entry does not set keep their defaults, so a
// missing reader or writer is a null pointer that callers must test for. QT_TRANSLATE_NOOP only
// marks the texts for translation; they are stored untranslated.
std::vector<TFileFormat> MakeFormats() {
    std::vector<TFileFormat> f;
    f.push_back({.Kind = TFileKind::SavedGame,
                 .MimeType = QStringLiteral("application/x-mozaika-saved-game"),
                 .Extensions = {QStringLiteral("mzs")},
                 .DialogName = QT_TRANSLATE_NOOP("TFileFormat", "Файлы сохранения"),
                 .Comment = QT_TRANSLATE_NOOP("TFileFormat", "Сохранённая игра «Мозаики»"),
                 .Uses = GameOpens,
                 .ReadGame = ReadSavedGame,
                 .WriteGame = WriteSavedGame});
    f.push_back({.Kind = TFileKind::Collection,
                 .MimeType = QStringLiteral("application/x-mozaika-collection"),
                 .Extensions = {QStringLiteral("mzc")},
                 .DialogName = QT_TRANSLATE_NOOP("TFileFormat", "Файлы кроссвордов"),
                 .Comment = QT_TRANSLATE_NOOP("TFileFormat", "Набор кроссвордов «Мозаики»"),
                 .Uses = GameOpens | EditorOpens,
                 .ReadRecords = ReadCollectionRecords,
                 .WriteRecords = WriteCollectionRecords});
    f.push_back({.Kind = TFileKind::NonPuzzle,
                 .MimeType = QStringLiteral("application/x-nonogram"),
                 .Extensions = {QStringLiteral("non")},
                 .DialogName = QT_TRANSLATE_NOOP("TFileFormat", "Японские кроссворды .non"),
                 .Comment = QT_TRANSLATE_NOOP("TFileFormat", "Японский кроссворд"),
                 .SubClassOf = QStringLiteral("text/plain"),
                 .PictureName = "goal",
                 .Uses = GameOpens | EditorImports,
                 .ParsePuzzles = ParseNonPuzzle,
                 .WriteRecords = WriteNonPuzzle});
    f.push_back({.Kind = TFileKind::XmlPuzzles,
                 .MimeType = QStringLiteral("application/x-nonogram+xml"),
                 .Extensions = {QStringLiteral("xml")},
                 .DialogName = QT_TRANSLATE_NOOP("TFileFormat", "Кроссворды XML"),
                 .Comment = QT_TRANSLATE_NOOP("TFileFormat", "Японские кроссворды в XML"),
                 .SubClassOf = QStringLiteral("application/xml"),
                 .XmlRoots = {QStringLiteral("puzzleset"), QStringLiteral("puzzle")},
                 .PictureName = "solution",
                 .Uses = GameOpens | EditorOpens,
                 .ParsePuzzles = ParseXml,
                 .WriteRecords = WriteXml});
    // Read by the board with its pictures; listed for its MIME type, which keeps it from being
    // taken for a saved game by its extension.
    f.push_back({.Kind = TFileKind::Theme,
                 .MimeType = QStringLiteral("application/x-mozaika-theme"),
                 .FileName = QStringLiteral("skin.mzs"),
                 .DialogName = QT_TRANSLATE_NOOP("TFileFormat", "Темы"),
                 .Comment = QT_TRANSLATE_NOOP("TFileFormat", "Тема «Мозаики»"),
                 .SubClassOf = QStringLiteral("text/plain")});
    return f;
}

} // namespace

QString TFileFormat::Name() const {
    // Translated at each call rather than when the table is built, so the cached table does not
    // fix the language of the names.
    return QCoreApplication::translate("TFileFormat", DialogName);
}

QStringList TFileFormat::Patterns() const {
    // A format with a whole file name gives that name alone, so the theme's pattern is "skin.mzs"
    // and not "*.mzs", which would take in saved games.
    if (!FileName.isEmpty())
        return {FileName};
    QStringList p;
    for (const QString &e : Extensions)
        p << QStringLiteral("*.") + e;
    return p;
}

QString TFileFormat::Filter() const {
    // Both texts go into one arg() call, which fills the places in a single pass, so a percent
    // sign with a digit in the name is not taken for a place.
    return QStringLiteral("%1 (%2)").arg(Name(), Patterns().join(u' '));
}

QString TFileFormat::DefaultSuffix() const {
    return Extensions.isEmpty() ? QString() : Extensions.constFirst();
}

const std::vector<TFileFormat> &FileFormats() {
    static const std::vector<TFileFormat> formats = MakeFormats();
    return formats;
}

// Two passes over the table, because the saved-game entry stands before the theme: in a single
// pass "skin.mzs" would match the extension "mzs" first. With two, "Skin.MZS" is a theme and
// "quick.mzs" a saved game.
const TFileFormat *FormatOfFile(const QString &fileName) {
    const QFileInfo info(fileName);
    for (const TFileFormat &f : FileFormats())
        if (!f.FileName.isEmpty() && info.fileName().compare(f.FileName, Qt::CaseInsensitive) == 0)
            return &f;
    // suffix() is the text after the last dot, so "set.v2.MZC" gives "mzc". It is lowered because
    // the table's extensions are lower case and contains() compares exactly. A name without a
    // suffix gives an empty string, which is in no entry's list.
    const QString suffix = info.suffix().toLower();
    for (const TFileFormat &f : FileFormats())
        if (f.Extensions.contains(suffix))
            return &f;
    return nullptr;
}

const TFileFormat *FormatOfKind(TFileKind kind) {
    for (const TFileFormat &f : FileFormats())
        if (f.Kind == kind)
            return &f;
    return nullptr;
}

// A kind without an entry in the table is left out, so the result can be shorter than `kinds` but
// holds no null pointer.
std::vector<const TFileFormat *> FormatsOf(std::initializer_list<TFileKind> kinds) {
    std::vector<const TFileFormat *> out;
    for (TFileKind k : kinds)
        if (const TFileFormat *f = FormatOfKind(k))
            out.push_back(f);
    return out;
}

// Uses is a set of bits, and one shared bit is enough to be listed. EditorImports (4), for
// example, finds the .non entry, whose Uses is 1 | 4 = 5, while the theme, with 0, is not found by
// any use.
std::vector<const TFileFormat *> FormatsFor(TFileUse use) {
    std::vector<const TFileFormat *> out;
    for (const TFileFormat &f : FileFormats())
        if (f.Uses & use)
            out.push_back(&f);
    return out;
}

// Qt expects the patterns of one filter separated by spaces and the filters by ";;". Saved games
// and collections together give "allName (*.mzs *.mzc)" first, then the filter of each. With a
// single format the joint filter would repeat it, so it is left out.
QString DialogFilters(const std::vector<const TFileFormat *> &formats, const QString &allName,
                      bool allFiles) {
    QStringList filters, every;
    for (const TFileFormat *f : formats) {
        filters << f->Filter();
        every << f->Patterns();
    }
    if (formats.size() > 1)
        filters.prepend(QStringLiteral("%1 (%2)").arg(allName, every.join(u' ')));
    if (allFiles)
        filters << QCoreApplication::translate("TFileFormat", "Все файлы (*)");
    return filters.join(QStringLiteral(";;"));
}

// Formats known by a whole file name have no extensions and add nothing to the text.
QString ExtensionList(const std::vector<const TFileFormat *> &formats) {
    QStringList parts;
    for (const TFileFormat *f : formats)
        for (const QString &e : f->Extensions)
            parts << QStringLiteral(".") + e;
    return parts.join(QStringLiteral(", "));
}
