// SPDX-License-Identifier: GPL-3.0-or-later
// The table of file formats: a file's format by its name, the puzzle formats' writers and
// readers agreeing, and the MIME file the build writes from the table, compiled as a desktop
// compiles it and asked what files are.

#include <QDir>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include "FileFormats.h"
#include "RecordFixture.h"
#include "SafeRead.h"

namespace {

// What the MIME file says of one type.
struct TMimeEntry {
    QStringList Globs; // "pattern weight"
    // Comment holds the text of a comment element in any language but Russian, so when several are
    // present the last one read stays.
    QString Comment, RussianComment, SubClassOf;
    QStringList Roots;
    // Counts match elements at any nesting depth, so it tells whether a type has magic rules
    // rather than how many top-level ones.
    int MagicMatches = 0;
};

// Walks the XML as a flat stream and files each element under the last mime-type seen, to which
// cur points. Elements before the first mime-type are ignored, and an empty input gives an empty
// map.
QMap<QString, TMimeEntry> ReadMimeFile(const QByteArray &bytes) {
    QMap<QString, TMimeEntry> types;
    QXmlStreamReader r(bytes);
    TMimeEntry *cur = nullptr;
    // readNextStartElement also returns false at an end tag, so atEnd decides when to stop; the
    // end tags that get through are skipped below. A syntax error makes atEnd true as well,
    // leaving the types read so far.
    while (r.readNextStartElement() || !r.atEnd()) {
        if (!r.isStartElement())
            continue;
        const auto a = r.attributes();
        const QStringView n = r.name();
        if (n == u"mime-type") {
            cur = &types[a.value(QStringLiteral("type")).toString()];
        } else if (cur && n == u"glob") {
            const QString w = a.value(QStringLiteral("weight")).toString();
            // A glob without a weight counts as 50, the default of the MIME format: "*.abc" alone
            // is kept as "*.abc 50".
            cur->Globs << a.value(QStringLiteral("pattern")).toString() + u' ' +
                              (w.isEmpty() ? QStringLiteral("50") : w);
        } else if (cur && n == u"comment") {
            const bool ru = a.value(QStringLiteral("xml:lang")) == u"ru";
            (ru ? cur->RussianComment : cur->Comment) = r.readElementText();
        } else if (cur && n == u"sub-class-of") {
            cur->SubClassOf = a.value(QStringLiteral("type")).toString();
        } else if (cur && n == u"root-XML") {
            cur->Roots << a.value(QStringLiteral("localName")).toString();
        } else if (cur && n == u"match") {
            ++cur->MagicMatches;
        }
    }
    return types;
}

// The folder must already exist; an existing file is replaced. A short or failed write gives
// false, since write returns the number of bytes taken or -1.
bool WriteFile(const QString &file, const QByteArray &bytes) {
    QFile f(file);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The system's own declarations of `types`, as a package of their own: the types the MIME file
// builds on, without compiling the whole database (hundreds of files, each synced to disk).
QByteArray SystemTypes(const QStringList &types) {
    QFile f(QStringLiteral("/usr/share/mime/packages/freedesktop.org.xml"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader r(&f);
    QByteArray out;
    QXmlStreamWriter w(&out);
    // Becomes 1 at the opening tag of a wanted type and follows the nesting from there: mime-type
    // 1, a comment in it 2, back to 1 at its end, 0 after the closing mime-type.
    int depth = 0; // inside a type that is copied
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && depth == 0 && r.name() == u"mime-type" &&
            types.contains(r.attributes().value(QStringLiteral("type")).toString()))
            depth = 1;
        else if (r.isStartElement() && depth > 0)
            ++depth;
        // The root's tags are copied although depth is 0 there; without them the copied types
        // would not form one well-formed document.
        const bool root = (r.isStartElement() || r.isEndElement()) && r.name() == u"mime-info";
        if (depth > 0 || root || r.isStartDocument() || r.isEndDocument())
            w.writeCurrentToken(r);
        // Lowered only after the token is written, otherwise the closing tag of the copied type
        // would be lost.
        if (r.isEndElement() && depth > 0)
            --depth;
    }
    // A source that breaks off gives nothing rather than a partial package.
    return r.hasError() ? QByteArray() : out;
}

// ReadWholeFile reports failure by a non-empty text; it becomes an empty array here, which then
// reads as a file with no types.
QByteArray GeneratedMimeFile() {
    QByteArray bytes;
    const QString e = ReadWholeFile(QStringLiteral(MOZAIKA_MIME_FILE), 1 << 20, bytes);
    return e.isEmpty() ? bytes : QByteArray();
}

} // namespace

class TestFileFormats : public QObject {
    Q_OBJECT

    QTemporaryDir data;

  private slots:
    void initTestCase() {
        // The desktop's database of this test alone: set before anything asks for a type.
        QVERIFY(data.isValid());
        // The home folder is never created, so the user's own types stay out, and the system's
        // folders are replaced by the one where desktopTypesTheFiles compiles its database.
        // SystemTypes is not affected, as it opens its source by absolute path.
        qputenv("XDG_DATA_HOME", QFile::encodeName(data.path() + QStringLiteral("/home")));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(data.path()));
    }

    void formatOfAFile_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("kind"); // -1: none
        QTest::newRow("saved game") << "game.mzs" << int(TFileKind::SavedGame);
        QTest::newRow("collection, upper case") << "/a/MINE.MZC" << int(TFileKind::Collection);
        QTest::newRow(".non") << "cat.non" << int(TFileKind::NonPuzzle);
        QTest::newRow("XML") << "set.Xml" << int(TFileKind::XmlPuzzles);
        QTest::newRow("theme") << "/skins/night/skin.mzs" << int(TFileKind::Theme);
        QTest::newRow("theme, upper case") << "SKIN.MZS" << int(TFileKind::Theme);
        // Guards against matching a theme by the end of the name: the whole file name has to be
        // "skin.mzs".
        QTest::newRow("saved game named like a theme") << "myskin.mzs" << int(TFileKind::SavedGame);
        QTest::newRow("another file") << "notes.txt" << -1;
        QTest::newRow("no extension") << "mzs" << -1;
    }
    void formatOfAFile() {
        QFETCH(QString, name);
        QFETCH(int, kind);
        const TFileFormat *f = FormatOfFile(name);
        // A null format stands for "none" and is compared as -1, which lets one column cover both
        // outcomes.
        QCOMPARE(f ? int(f->Kind) : -1, kind);
    }

    // What a puzzle format writes, it reads back as the same picture; ".non" holds one.
    void puzzleFormatsRoundTrip_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow(".non") << int(TFileKind::NonPuzzle);
        QTest::newRow("XML") << int(TFileKind::XmlPuzzles);
    }
    void puzzleFormatsRoundTrip() {
        QFETCH(int, kind);
        const TFileFormat &f = *FormatOfKind(TFileKind(kind));
        QTemporaryDir dir;
        const QString file = dir.path() + QStringLiteral("/p.") + f.DefaultSuffix();
        // Two rows of three cells with one cell of another colour, so that the size, the row order
        // and the colour can all be checked after reading.
        const TCrossRecord a = RecordFromRows({"#.#", ".#5"}, QStringLiteral("Первый"));
        const TCrossRecord b = RecordFromRows({"##"}, QStringLiteral("Второй"));
        const bool one = f.Kind == TFileKind::NonPuzzle;
        const QString e = f.WriteRecords(file, one ? std::vector{a} : std::vector{a, b});
        QVERIFY2(e.isEmpty(), qPrintable(e));
        QByteArray bytes;
        QVERIFY(ReadWholeFile(file, 1 << 20, bytes).isEmpty());
        std::vector<TNonPuzzle> puzzles;
        QVERIFY(f.ParsePuzzles(bytes, puzzles).isEmpty());
        QCOMPARE(puzzles.size(), one ? size_t(1) : size_t(2));
        QCOMPARE(puzzles[0].Title, QStringLiteral("Первый"));
        QCOMPARE(puzzles[0].Clues.Width, 3);
        QCOMPARE(puzzles[0].Goal.size(), size_t(6));
        // Goal is stored row by row from zero: 1 * 3 + 2 = 5 is the last cell of the second row,
        // the "5" of ".#5".
        QCOMPARE(int(puzzles[0].Goal[1 * 3 + 2]), 5);
        if (one) {
            // Refusing two puzzles must happen before the file is touched: the puzzle written
            // earlier has to be there byte for byte afterwards.
            const QString refused = f.WriteRecords(file, {a, b});
            QVERIFY(!refused.isEmpty());
            QByteArray after;
            QVERIFY(ReadWholeFile(file, 1 << 20, after).isEmpty());
            QCOMPARE(after, bytes);
        }
    }

    // Every format of the table is in the MIME file, as the table says, and nothing else.
    void mimeFileHoldsTheTable() {
        const QMap<QString, TMimeEntry> types = ReadMimeFile(GeneratedMimeFile());
        // Equal counts, together with the lookup of each format below, leave no room for a type
        // the table lacks.
        QCOMPARE(types.size(), qsizetype(FileFormats().size()));
        for (const TFileFormat &f : FileFormats()) {
            QVERIFY2(types.contains(f.MimeType), qPrintable(f.MimeType));
            const TMimeEntry &t = types[f.MimeType];
            QCOMPARE(t.RussianComment, QString::fromUtf8(f.Comment));
            QVERIFY(!t.Comment.isEmpty() && t.Comment != t.RussianComment);
            QCOMPARE(t.SubClassOf, f.SubClassOf);
            QCOMPARE(t.Roots, f.XmlRoots);
            QStringList globs;
            // The heavier glob wins when several match: a full file name (60) beats a suffix (50),
            // so "skin.mzs" is not taken by "*.mzs". Formats known by XML roots get 40, below the
            // default, leaving a general XML type ahead by name until the content is looked at.
            const int weight = !f.FileName.isEmpty() ? 60 : f.XmlRoots.isEmpty() ? 50 : 40;
            for (const QString &p : f.Patterns())
                globs << p + u' ' + QString::number(weight);
            // Lists are compared in order, so the file must name the patterns in the order
            // Patterns() gives them.
            QCOMPARE(t.Globs, globs);
            QCOMPARE(t.MagicMatches > 0, !f.XmlRoots.isEmpty());
        }
    }

    // Compiled by update-mime-database, the desktop's database types each file as the table
    // does: a theme's "skin.mzs" is no saved game, and an XML file is a puzzle by its content.
    void desktopTypesTheFiles() {
        const QString update =
            QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
        if (update.isEmpty()) {
            // On a build server a missing tool is a failure, so the check cannot drop out
            // unnoticed; elsewhere the test is skipped.
            if (qEnvironmentVariableIsSet("CI"))
                QFAIL("update-mime-database is not installed (shared-mime-info)");
            QSKIP("update-mime-database is not installed (shared-mime-info)");
        }
        const QString mime = data.path() + QStringLiteral("/mime");
        // The tool reads its sources from "packages" and puts the compiled database in the folder
        // above it, which is the one passed to it.
        QVERIFY(QDir().mkpath(mime + QStringLiteral("/packages")));
        QVERIFY(WriteFile(mime + QStringLiteral("/packages/mozaika.xml"), GeneratedMimeFile()));
        const QByteArray base =
            SystemTypes({QStringLiteral("text/plain"), QStringLiteral("application/xml")});
        // Each opening tag matches once and closing tags do not, so 2 means both base types were
        // found. A missing or broken system file gives 0 and stops the test here.
        QVERIFY2(base.count("mime-type type=") == 2, base.constData());
        QVERIFY(WriteFile(mime + QStringLiteral("/packages/base.xml"), base));
        // Waits for the tool to end; a failed start or a crash gives a negative value and fails
        // the comparison too.
        QCOMPARE(QProcess::execute(update, {mime}), 0);

        const QString files = data.path() + QStringLiteral("/files");
        QVERIFY(QDir().mkpath(files + QStringLiteral("/skins/night")));
        const TCrossRecord collection = RecordFromRows({"#"});
        // The two ".xml" files differ only in content: "puzzleset" is a root of the puzzle format,
        // while "notes" should leave the plain XML type. The collection is the raw memory of one
        // record.
        const QList<std::pair<QString, QByteArray>> cases = {
            {QStringLiteral("game.mzs"), QByteArray(25300, '\0')},
            {QStringLiteral("skins/night/skin.mzs"), QByteArray("[Info]\r\nName=Ночь\r\n")},
            {QStringLiteral("default.mzc"),
             QByteArray(reinterpret_cast<const char *>(&collection), sizeof collection)},
            {QStringLiteral("cat.non"), QByteArray("width 1\nheight 1\nrows\n1\ncolumns\n1\n")},
            {QStringLiteral("cat.xml"),
             QByteArray("<?xml version=\"1.0\"?>\n<puzzleset><puzzle/></puzzleset>\n")},
            {QStringLiteral("notes.xml"), QByteArray("<?xml version=\"1.0\"?>\n<notes/>\n")}};
        // Same order as the cases above, as the lists are matched by position.
        const QStringList want = {FormatOfKind(TFileKind::SavedGame)->MimeType,
                                  FormatOfKind(TFileKind::Theme)->MimeType,
                                  FormatOfKind(TFileKind::Collection)->MimeType,
                                  FormatOfKind(TFileKind::NonPuzzle)->MimeType,
                                  FormatOfKind(TFileKind::XmlPuzzles)->MimeType,
                                  QStringLiteral("application/xml")};
        QStringList got;
        QMimeDatabase db;
        for (const auto &[name, bytes] : cases) {
            // Written before the question is asked, because mimeTypeForFile looks into the content
            // as well as the name.
            QVERIFY(WriteFile(files + u'/' + name, bytes));
            got << db.mimeTypeForFile(files + u'/' + name).name();
        }
        QCOMPARE(got, want);
    }
};

QTEST_GUILESS_MAIN(TestFileFormats)
#include "test_file_formats.moc"
