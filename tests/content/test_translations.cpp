// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

// The translations as kept in translations/*.ts: every text translated, and each translation
// fits where the game puts it (the same arguments, the same breaks and spaces at its ends,
// since many texts are joined to a file name or another text).
class TestTranslations : public QObject {
    Q_OBJECT

    struct Message {
        QString context, source, translation, type;
    };
    // An element's text; lupdate writes a character XML cannot hold (a carriage return) as
    // <byte value="xd"/>.
    static QString textOf(QXmlStreamReader &x) {
        QString out;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isCharacters())
                out += x.text();
            else if (x.isStartElement() && x.name() == QLatin1String("byte"))
                out +=
                    QChar(x.attributes().value(QLatin1String("value")).mid(1).toUInt(nullptr, 16));
            else if (x.isEndElement() && x.name() != QLatin1String("byte"))
                break;
        }
        return out;
    }
    static QList<Message> read(const QString &file, QString *error) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) {
            *error = f.errorString();
            return {};
        }
        QXmlStreamReader x(&f);
        QList<Message> out;
        QString context;
        while (!x.atEnd()) {
            x.readNext();
            if (!x.isStartElement())
                continue;
            if (x.name() == QLatin1String("name")) {
                context = x.readElementText();
            } else if (x.name() == QLatin1String("message")) {
                Message m{context, {}, {}, {}};
                while (x.readNextStartElement()) {
                    if (x.name() == QLatin1String("source")) {
                        m.source = textOf(x);
                    } else if (x.name() == QLatin1String("translation")) {
                        m.type = x.attributes().value(QLatin1String("type")).toString();
                        m.translation = textOf(x);
                    } else {
                        x.skipCurrentElement();
                    }
                }
                out << m;
            }
        }
        if (x.hasError())
            *error = x.errorString();
        return out;
    }
    static QStringList arguments(const QString &s) {
        static const QRegularExpression re(QStringLiteral("%\\d"));
        QStringList out;
        for (const auto &m : re.globalMatch(s))
            out << m.captured();
        out.sort();
        return out;
    }
    static QString ends(const QString &s) {
        static const QRegularExpression re(QStringLiteral("^(\\s*)[\\s\\S]*?(\\s*)$"));
        const auto m = re.match(s);
        return m.captured(1) + QLatin1Char('|') + m.captured(2);
    }

  private slots:
    void everyTextTranslated() {
        const QString file = qEnvironmentVariable("MOZAIKA_SOURCE_DIR") +
                             QStringLiteral("/translations/mozaika_en.ts");
        QString error;
        const QList<Message> messages = read(file, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(messages.size() > 100);
        for (const Message &m : messages) {
            const QString where = m.context + QStringLiteral(": ") + m.source;
            QVERIFY2(m.type.isEmpty(), qPrintable(m.type + QStringLiteral(" - ") + where));
            QVERIFY2(!m.translation.trimmed().isEmpty(), qPrintable(where));
            QCOMPARE(arguments(m.translation), arguments(m.source));
            QVERIFY2(ends(m.translation) == ends(m.source), qPrintable(where));
        }
    }

    void compiledIntoTheProgramFolder() {
        QFile qm(qEnvironmentVariable("MOZAIKA_BIN_DIR") +
                 QStringLiteral("/translations/mozaika_en.qm"));
        QVERIFY2(qm.open(QIODevice::ReadOnly), qPrintable(qm.fileName()));
        // The file's magic number, as Qt's translator reads it.
        QCOMPARE(qm.read(16).toHex(), QByteArray("3cb86418caef9c95cd211cbf60a1bddd"));
    }
};

QTEST_GUILESS_MAIN(TestTranslations)
#include "test_translations.moc"
