// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the generated themes and splash picture back the way the program does (our INI reader,
// Qt's image readers) and fails the build when the program could not use them.
//
//   mozaika_media_check BIN_DIR STAMP

#include <cstdio>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStringDecoder>
#include <QStringList>

#include "IniFile.h"

namespace {

int Faults = 0;

void Fault(const QString &text) {
    std::fprintf(stderr, "media check: %s\n", qPrintable(text));
    ++Faults;
}

// A theme list: code page 1251, every line ended by CR LF.
QStringList ReadList(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        Fault(path + QStringLiteral(": cannot be read"));
        return {};
    }
    const QByteArray data = f.readAll();
    if (!data.endsWith("\r\n") || data.count("\r\n") != data.count('\n')) {
        Fault(path + QStringLiteral(": lines must end with CR LF"));
        return {};
    }
    QStringDecoder cp1251("windows-1251");
    QStringList lines = QString(cp1251(data)).split(QStringLiteral("\r\n"));
    lines.removeLast(); // after the last CR LF
    return lines;
}

// Qt reads a cut-off bitmap without complaint, so the header is held against the file too.
bool WholeBitmap(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = f.readAll();
    if (data.size() < 54 || !data.startsWith("BM"))
        return false;
    auto u32 = [&](int at) {
        return quint32(quint8(data[at])) | quint32(quint8(data[at + 1])) << 8 |
               quint32(quint8(data[at + 2])) << 16 | quint32(quint8(data[at + 3])) << 24;
    };
    return u32(2) == quint32(data.size()) && u32(10) < quint32(data.size());
}

bool LoadPicture(const QString &path, bool needs24Bit) {
    if (path.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive) && !WholeBitmap(path)) {
        Fault(path + QStringLiteral(": bitmap header does not match the file"));
        return false;
    }
    QImage img(path);
    if (img.isNull()) {
        Fault(path + QStringLiteral(": not readable as a picture"));
        return false;
    }
    if (needs24Bit && img.depth() != 32 && img.format() != QImage::Format_RGB888) {
        Fault(path + QStringLiteral(": not a true-colour picture"));
        return false;
    }
    return true;
}

void CheckTheme(const QString &bin, const QString &name, const QString &entry) {
    const QString desc = bin + QStringLiteral("/skins") + QString(entry).replace(u'\\', u'/');
    if (!QFileInfo(desc).isFile()) {
        Fault(desc + QStringLiteral(": missing"));
        return;
    }
    const QString folder = QFileInfo(desc).path();
    TIniFile ini(desc);
    if (ini.ReadString(QStringLiteral("Info"), QStringLiteral("Name"), QString()) != name)
        Fault(desc + QStringLiteral(": [Info] Name differs from theme.lst"));
    for (const char *key : {"Author", "Version", "Note"})
        if (!ini.ValueExists(QStringLiteral("Info"), QLatin1String(key)))
            Fault(desc + QStringLiteral(": [Info] %1 missing").arg(QLatin1String(key)));

    QStringList keys = {QStringLiteral("TopBorder"), QStringLiteral("LeftBorder"),
                        QStringLiteral("TopDigit"), QStringLiteral("LeftDigit"),
                        QStringLiteral("CBlack")};
    for (int k = 2; k <= 17; ++k)
        keys << QStringLiteral("C%1").arg(k);
    keys << QStringLiteral("CKrest") << QStringLiteral("CClear") << QStringLiteral("Cquest");
    for (const QString &key : keys) {
        const QString file = ini.ReadString(QStringLiteral("Path"), key, QString());
        if (file.isEmpty())
            Fault(desc + QStringLiteral(": [Path] %1 missing").arg(key));
        else
            LoadPicture(folder + u'/' + file, true);
    }
    for (const char *key :
         {"CBorder", "CBack", "CGrid", "CBorderDigit", "CFiveLine", "CDigit", "CLevel", "Cwind"}) {
        const int v = ini.ReadInteger(QStringLiteral("Color"), QLatin1String(key), -1);
        if (v < 0 || v > 0xFFFFFF)
            Fault(desc +
                  QStringLiteral(": [Color] %1 is not a $00BBGGRR colour").arg(QLatin1String(key)));
    }
    if (ini.ReadString(QStringLiteral("Font"), QStringLiteral("ForAll"), QString()).isEmpty())
        Fault(desc + QStringLiteral(": [Font] ForAll missing"));
    const QString tool = folder + QStringLiteral("/tool.bmp");
    if (QFileInfo(tool).isFile())
        LoadPicture(tool, true);
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: mozaika_media_check BIN_DIR STAMP\n");
        return 2;
    }
    const QString bin = QFile::decodeName(argv[1]);
    const QStringList names = ReadList(bin + QStringLiteral("/theme.lst"));
    const QStringList paths = ReadList(bin + QStringLiteral("/Ptheme.lst"));
    if (names.size() != paths.size() || names.size() < 3)
        Fault(QStringLiteral("theme.lst and Ptheme.lst must list the same three or more themes"));
    bool withTool = false;
    for (qsizetype i = 0; i < qMin(names.size(), paths.size()); ++i) {
        if (!paths[i].startsWith(u'\\') || !paths[i].endsWith(QStringLiteral("\\skin.mzs")))
            Fault(QStringLiteral("Ptheme.lst: \"%1\" is not \\folder\\skin.mzs").arg(paths[i]));
        CheckTheme(bin, names[i], paths[i]);
        const QString folder =
            QFileInfo(bin + QStringLiteral("/skins") + QString(paths[i]).replace(u'\\', u'/'))
                .path();
        withTool = withTool || QFileInfo(folder + QStringLiteral("/tool.bmp")).isFile();
    }
    if (!withTool)
        Fault(QStringLiteral("no theme has a tool.bmp"));

    // The loading panel shows 218 x 54 and the about box 217 x 58: a picture within both is
    // shown unscaled.
    const QImage splash(bin + QStringLiteral("/splash.png"));
    if (splash.isNull())
        Fault(QStringLiteral("splash.png: not readable"));
    else if (splash.width() > 217 || splash.height() > 54)
        Fault(QStringLiteral("splash.png: larger than 217 x 54"));

    if (Faults)
        return 1;
    QFile stamp(QFile::decodeName(argv[2]));
    if (!stamp.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "media check: cannot write %s\n", argv[2]);
        return 1;
    }
    stamp.write("ok\n");
    return 0;
}
