#include <QDir>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTest>

// The help pages as shipped: readable, linked together, copied whole into the program folder.
class TestHelp : public QObject {
    Q_OBJECT
    QDir source{qEnvironmentVariable("MOZAIKA_SOURCE_DIR") + "/content/help"};
    QDir installed{qEnvironmentVariable("MOZAIKA_BIN_DIR") + "/help"};
    const QStringList pageNames{"index.html", "commands.html", "files.html", "author.html"};

    static QByteArray bytesOf(const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString textOf(const QString &page) const {
        QStringDecoder dec(QStringDecoder::Utf8);
        return dec.decode(bytesOf(source.filePath(page)));
    }

  private slots:
    void linkedPages_data() {
        QTest::addColumn<QString>("page");
        for (const QString &p : pageNames)
            QTest::newRow(qPrintable(p)) << p;
        QTest::newRow("editor.html") << QStringLiteral("editor.html");
    }
    void linkedPages() {
        QFETCH(QString, page);
        const QByteArray bytes = bytesOf(source.filePath(page));
        QVERIFY2(!bytes.isEmpty(), qPrintable(source.filePath(page)));
        QStringDecoder dec(QStringDecoder::Utf8);
        const QString text = dec.decode(bytes);
        QVERIFY2(!dec.hasError(), "not UTF-8");
        QVERIFY(text.contains(QLatin1String("<meta charset=\"utf-8\">")));
        QVERIFY(text.contains(QLatin1String("<html lang=\"ru\">")));
        QVERIFY(text.contains(QLatin1String("href=\"style.css\"")));

        static const QRegularExpression link(QStringLiteral("(?:href|src)=\"([^\"]*)\""));
        QStringList linked;
        for (const auto &m : link.globalMatch(text)) {
            const QString target = m.captured(1);
            if (target.startsWith("https://") || target.startsWith("mailto:"))
                continue;
            const QString file = target.section('#', 0, 0);
            const QString anchor = target.section('#', 1);
            const QString path = file.isEmpty() ? page : file;
            QVERIFY2(source.exists(path), qPrintable(page + ": " + target));
            if (!anchor.isEmpty())
                QVERIFY2(textOf(path).contains("id=\"" + anchor + "\""),
                         qPrintable(page + ": " + target));
            linked << path;
        }
        for (const QString &other : pageNames)
            QVERIFY2(linked.contains(other), qPrintable(page + " has no link to " + other));
    }

    void installedCopiesAreWhole() {
        const QStringList shipped = source.entryList({"*.html", "*.css"}, QDir::Files);
        QVERIFY(shipped.contains("style.css"));
        for (const QString &f : shipped)
            QVERIFY2(bytesOf(installed.filePath(f)) == bytesOf(source.filePath(f)),
                     qPrintable(installed.filePath(f)));
    }

    // The pages name no address of a stand-in domain: an address lives only in the build.
    void noStandInAddresses() {
        for (const QString &p : pageNames)
            QVERIFY2(!textOf(p).contains(QLatin1String("example.")), qPrintable(p));
    }
};

QTEST_GUILESS_MAIN(TestHelp)
#include "test_help.moc"
