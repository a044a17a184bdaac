// SPDX-License-Identifier: GPL-3.0-or-later
// INI text (param.ini, skin.mzs): what is written back reads as the same keys and values, and
// writing it once more changes nothing.

#include <QBuffer>

#include "FuzzCheck.h"
#include "IniFile.h"

static TIniFile readIni(const QByteArray &bytes) {
    QByteArray copy = bytes;
    QBuffer dev(&copy);
    dev.open(QIODevice::ReadOnly);
    return TIniFile(QStringLiteral("/nonexistent/fuzz.ini"), dev);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    TIniFile ini = readIni(bytes);
    FUZZ_CHECK(ini.ReadError().isEmpty());
    for (const QString &s : {QStringLiteral("Param"), QStringLiteral("Theme"),
                             QStringLiteral("Statistic"), QStringLiteral("Path")})
        for (const QString &k : ini.ReadSection(s)) {
            (void)ini.ReadInteger(s, k, 0);
            (void)ini.ReadBool(s, k, false);
        }
    const QByteArray once = ini.Bytes();
    TIniFile back = readIni(once);
    FUZZ_CHECK(back.Bytes() == once);
    for (const QString &s : {QStringLiteral("Param"), QStringLiteral("Statistic")}) {
        FUZZ_CHECK(back.ReadSection(s) == ini.ReadSection(s));
        for (const QString &k : ini.ReadSection(s))
            FUZZ_CHECK(back.ReadString(s, k, QString()) == ini.ReadString(s, k, QString()));
    }
    // One key written keeps every other one.
    ini.WriteInteger(QStringLiteral("Statistic"), QStringLiteral("Use"), 7);
    TIniFile written = readIni(ini.Bytes());
    FUZZ_CHECK(written.ReadInteger(QStringLiteral("Statistic"), QStringLiteral("Use"), 0) == 7);
    for (const QString &k : back.ReadSection(QStringLiteral("Param")))
        FUZZ_CHECK(written.ReadString(QStringLiteral("Param"), k, QString()) ==
                   back.ReadString(QStringLiteral("Param"), k, QString()));
    return 0;
}
