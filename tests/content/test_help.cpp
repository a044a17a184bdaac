// SPDX-License-Identifier: GPL-3.0-or-later
#include <tuple>

#include <QDir>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTest>

// The help pages as shipped, Russian in help and English in help/en: readable, linked
// together, copied whole into the program folder, and the English pages kept in step with the
// Russian ones.
class TestHelp : public QObject {
    Q_OBJECT
    const QString sourceRoot = qEnvironmentVariable("MOZAIKA_SOURCE_DIR") + "/content/help";
    const QString installedRoot = qEnvironmentVariable("MOZAIKA_BIN_DIR") + "/help";
    const QStringList pageNames{"index.html", "commands.html", "files.html", "author.html"};

    static QByteArray bytesOf(const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QString textOf(const QString &path) {
        QStringDecoder dec(QStringDecoder::Utf8);
        return dec.decode(bytesOf(path));
    }
    // Every id="..." of a page, and every link of it to a page of its own language.
    static QStringList matches(const QString &text, const QString &pattern) {
        const QRegularExpression re(pattern);
        QStringList out;
        for (const auto &m : re.globalMatch(text))
            out << m.captured(1);
        return out;
    }
    static QStringList localLinks(const QString &text) {
        QStringList out;
        for (const QString &t : matches(text, QStringLiteral("(?:href|src)=\"([^\"]*)\"")))
            if (!t.startsWith("https://") && !t.startsWith("mailto:") && !t.endsWith(".css"))
                out << t;
        return out;
    }

  private slots:
    void linkedPages_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("page");
        for (const auto &[folder, lang, style] :
             {std::tuple<QString, QString, QString>{"", "ru", "style.css"},
              std::tuple<QString, QString, QString>{"/en", "en", "../style.css"}})
            for (const QString &p : pageNames + QStringList{"editor.html"})
                QTest::newRow(qPrintable(lang + " " + p)) << folder << lang << style << p;
    }
    void linkedPages() {
        QFETCH(QString, folder);
        QFETCH(QString, lang);
        QFETCH(QString, style);
        QFETCH(QString, page);
        const QDir source(sourceRoot + folder);
        const QByteArray bytes = bytesOf(source.filePath(page));
        QVERIFY2(!bytes.isEmpty(), qPrintable(source.filePath(page)));
        QStringDecoder dec(QStringDecoder::Utf8);
        const QString text = dec.decode(bytes);
        QVERIFY2(!dec.hasError(), "not UTF-8");
        QVERIFY(text.contains(QLatin1String("<meta charset=\"utf-8\">")));
        QVERIFY(text.contains("<html lang=\"" + lang + "\">"));
        QVERIFY(text.contains("href=\"" + style + "\""));
        QVERIFY2(QFileInfo::exists(source.filePath(style)), qPrintable(style));

        QStringList linked;
        for (const QString &target : localLinks(text)) {
            const QString file = target.section('#', 0, 0);
            const QString anchor = target.section('#', 1);
            const QString path = file.isEmpty() ? page : file;
            QVERIFY2(source.exists(path), qPrintable(page + ": " + target));
            if (!anchor.isEmpty())
                QVERIFY2(textOf(source.filePath(path)).contains("id=\"" + anchor + "\""),
                         qPrintable(page + ": " + target));
            linked << path;
        }
        for (const QString &other : pageNames)
            QVERIFY2(linked.contains(other), qPrintable(page + " has no link to " + other));
    }

    // An English page has the Russian one's sections to link to and its links, in the same
    // order: a section or a link added to one language and not the other shows here.
    void englishMatchesRussian_data() {
        QTest::addColumn<QString>("page");
        for (const QString &p : QDir(sourceRoot).entryList({"*.html"}, QDir::Files))
            QTest::newRow(qPrintable(p)) << p;
    }
    void englishMatchesRussian() {
        QFETCH(QString, page);
        const QString ru = textOf(sourceRoot + "/" + page);
        const QString en = textOf(sourceRoot + "/en/" + page);
        QVERIFY(!ru.isEmpty() && !en.isEmpty());
        const QString id = QStringLiteral("id=\"([^\"]*)\"");
        QCOMPARE(matches(en, id), matches(ru, id));
        QCOMPARE(localLinks(en), localLinks(ru));
        const QString heading = QStringLiteral("<(h[1-3]|table|tr|li)[ >]");
        QCOMPARE(matches(en, heading), matches(ru, heading));
        // The same pages in both, and nothing else.
        const QStringList ruList = QDir(sourceRoot).entryList({"*.html"}, QDir::Files);
        const QStringList enList = QDir(sourceRoot + "/en").entryList({"*.html"}, QDir::Files);
        QCOMPARE(enList, ruList);
    }

    void installedCopiesAreWhole_data() {
        QTest::addColumn<QString>("folder");
        QTest::newRow("ru") << QString();
        QTest::newRow("en") << "/en";
    }
    void installedCopiesAreWhole() {
        QFETCH(QString, folder);
        const QDir source(sourceRoot + folder);
        const QDir installed(installedRoot + folder);
        const QStringList shipped = source.entryList({"*.html", "*.css"}, QDir::Files);
        QVERIFY(shipped.contains("index.html"));
        for (const QString &f : shipped)
            QVERIFY2(bytesOf(installed.filePath(f)) == bytesOf(source.filePath(f)),
                     qPrintable(installed.filePath(f)));
    }

    // The pages name no address of a stand-in domain: an address lives only in the build.
    void noStandInAddresses() {
        for (const QString &folder : {QString(), QStringLiteral("/en")})
            for (const QString &p : pageNames)
                QVERIFY2(!textOf(sourceRoot + folder + "/" + p).contains(QLatin1String("example.")),
                         qPrintable(folder + p));
    }
};

QTEST_GUILESS_MAIN(TestHelp)
#include "test_help.moc"
