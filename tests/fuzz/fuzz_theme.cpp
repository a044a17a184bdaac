// SPDX-License-Identifier: GPL-3.0-or-later
// A theme (skin.mzs and its BMP pictures) loaded by the board. The input is two bytes of the
// INI text's length (little-endian), the INI text, then one picture that every name in its
// [Path] section gets.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "CrossPole.h"
#include "FuzzCheck.h"
#include "IniFile.h"

static QTemporaryDir *folder = nullptr;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    folder = new QTemporaryDir;
    return 0;
}

static void put(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 2)
        return 0;
    const size_t iniLen = std::min(size - 2, size_t(data[0] | data[1] << 8));
    const QByteArray ini(reinterpret_cast<const char *>(data) + 2, qsizetype(iniLen));
    const QByteArray picture(reinterpret_cast<const char *>(data) + 2 + iniLen,
                             qsizetype(size - 2 - iniLen));
    QDir dir(folder->path());
    for (const QString &f : dir.entryList(QDir::Files))
        dir.remove(f);
    const QString skin = dir.filePath(QStringLiteral("skin.mzs"));
    put(skin, ini);
    const TIniFile parsed(skin);
    for (const QString &key : parsed.ReadSection(QStringLiteral("Path"))) {
        QString name = parsed.ReadString(QStringLiteral("Path"), key, QString());
        name = QFileInfo(name.replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
        if (!name.isEmpty() && name != QLatin1String("skin.mzs"))
            put(dir.filePath(name), picture);
    }
    TCrossPole pole;
    (void)pole.SetFileNameSkin(skin);
    pole.resize(200, 200);
    TCrossRecord rec{};
    rec.Level = 1;
    rec.Width = rec.Height = 3;
    rec.Picture[1][1] = 1;
    pole.LoadCross(rec);
    FUZZ_CHECK(!pole.Snapshot().isNull());
    return 0;
}
