// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the desktop's MIME file from the table of file formats, and the desktop entry's list of
// the types the game opens, at build time:
//   mozaika-mime-info ENGLISH.qm OUT.xml DESKTOP.in DESKTOP
// The English comments are the translations of the table's texts, so a text has one home.

#include <cstdio>

#include <QFile>
#include <QTranslator>
#include <QXmlStreamWriter>

#include "FileFormats.h"
#include "SafeWrite.h"

namespace {

// Above the weight of an extension (50): a theme's "skin.mzs" is no saved game.
constexpr int WholeNameWeight = 60;
// Below it: ".xml" names every XML document, so the document's content decides, and one that
// is no puzzle stays plain XML.
constexpr int XmlExtensionWeight = 40;

void WriteGlob(QXmlStreamWriter &w, const QString &pattern, int weight) {
    w.writeEmptyElement(QStringLiteral("glob"));
    w.writeAttribute(QStringLiteral("pattern"), pattern);
    if (weight != 50)
        w.writeAttribute(QStringLiteral("weight"), QString::number(weight));
}

void WriteType(QXmlStreamWriter &w, const TFileFormat &f, const QString &english) {
    w.writeStartElement(QStringLiteral("mime-type"));
    w.writeAttribute(QStringLiteral("type"), f.MimeType);
    w.writeTextElement(QStringLiteral("comment"), english);
    w.writeStartElement(QStringLiteral("comment"));
    w.writeAttribute(QStringLiteral("xml:lang"), QStringLiteral("ru"));
    w.writeCharacters(QString::fromUtf8(f.Comment));
    w.writeEndElement();
    if (!f.SubClassOf.isEmpty()) {
        w.writeEmptyElement(QStringLiteral("sub-class-of"));
        w.writeAttribute(QStringLiteral("type"), f.SubClassOf);
    }
    const int weight = !f.FileName.isEmpty()  ? WholeNameWeight
                       : f.XmlRoots.isEmpty() ? 50
                                              : XmlExtensionWeight;
    for (const QString &p : f.Patterns())
        WriteGlob(w, p, weight);
    if (!f.XmlRoots.isEmpty()) {
        // Desktops that read no document elements look for the element's start near the top.
        w.writeStartElement(QStringLiteral("magic"));
        w.writeAttribute(QStringLiteral("priority"), QStringLiteral("80"));
        for (const QString &root : f.XmlRoots) {
            w.writeEmptyElement(QStringLiteral("match"));
            w.writeAttribute(QStringLiteral("type"), QStringLiteral("string"));
            w.writeAttribute(QStringLiteral("value"), u'<' + root + u'>');
            w.writeAttribute(QStringLiteral("offset"), QStringLiteral("0:256"));
            w.writeEmptyElement(QStringLiteral("match"));
            w.writeAttribute(QStringLiteral("type"), QStringLiteral("string"));
            w.writeAttribute(QStringLiteral("value"), u'<' + root + u' ');
            w.writeAttribute(QStringLiteral("offset"), QStringLiteral("0:256"));
        }
        w.writeEndElement();
        for (const QString &root : f.XmlRoots) {
            w.writeEmptyElement(QStringLiteral("root-XML"));
            w.writeAttribute(QStringLiteral("namespaceURI"), QString());
            w.writeAttribute(QStringLiteral("localName"), root);
        }
    }
    w.writeEndElement();
}

QByteArray MimeXml(const QTranslator &english, QString &missing) {
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("mime-info"));
    w.writeDefaultNamespace(
        QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info"));
    for (const TFileFormat &f : FileFormats()) {
        const QString en = english.translate("TFileFormat", f.Comment);
        if (en.isEmpty())
            missing = QString::fromUtf8(f.Comment);
        WriteType(w, f, en);
    }
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

// The entry with its MimeType line listing what the game opens.
QString DesktopEntry(const QByteArray &in) {
    QStringList types;
    for (const TFileFormat *f : FormatsFor(GameOpens))
        types << f->MimeType;
    QStringList lines = QString::fromUtf8(in).split(u'\n');
    for (QString &l : lines)
        if (l.startsWith(QLatin1String("MimeType=")))
            l = QStringLiteral("MimeType=") + types.join(u';') + u';';
    return lines.join(u'\n');
}

int Fail(const QString &text) {
    std::fprintf(stderr, "mozaika-mime-info: %s\n", text.toUtf8().constData());
    return 1;
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 5)
        return Fail(QStringLiteral("ENGLISH.qm OUT.xml DESKTOP.in DESKTOP"));
    QTranslator english;
    if (!english.load(QString::fromLocal8Bit(argv[1])))
        return Fail(QStringLiteral("no translation %1").arg(QString::fromLocal8Bit(argv[1])));
    QString missing;
    const QByteArray xml = MimeXml(english, missing);
    if (!missing.isEmpty())
        return Fail(QStringLiteral("\"%1\" has no English translation").arg(missing));
    QFile in(QString::fromLocal8Bit(argv[3]));
    if (!in.open(QIODevice::ReadOnly))
        return Fail(in.errorString());
    for (const auto &[name, text] :
         {std::pair{argv[2], xml}, std::pair{argv[4], DesktopEntry(in.readAll()).toUtf8()}})
        if (QString e = WriteFileAtomically(QString::fromLocal8Bit(name), text); !e.isEmpty())
            return Fail(e);
    return 0;
}
