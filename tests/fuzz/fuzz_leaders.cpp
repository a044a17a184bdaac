// SPDX-License-Identifier: GPL-3.0-or-later
// The leaders list (lider.dat): lines split and joined again give the same lines, and each
// line's fields stored as AddLeader stores them read back as stored.

#include <QStringDecoder>
#include <QStringEncoder>

#include "FuzzCheck.h"
#include "Leaders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QList<QByteArray> lines = SplitLines(bytes);
    QByteArray joined;
    for (const QByteArray &l : lines) {
        FUZZ_CHECK(!l.contains('\r') && !l.contains('\n'));
        joined += l + "\r\n";
    }
    FUZZ_CHECK(SplitLines(joined) == lines);

    QStringDecoder dec("windows-1251");
    const QChar sep = QLatin1Char(LeaderSeparator);
    for (const QByteArray &l : lines.mid(0, 50)) {
        const QString line = dec.decode(l);
        QString stored[3];
        for (int n = 1; n <= 3; ++n)
            stored[n - 1] = SanitizeLeaderField(LeaderField(line, n));
        const QString again = stored[0] + sep + stored[1] + sep + stored[2];
        for (int n = 1; n <= 3; ++n)
            FUZZ_CHECK(LeaderField(again, n) == stored[n - 1]);
        // What is stored survives the code page.
        QStringEncoder enc("windows-1251");
        QStringDecoder back("windows-1251");
        FUZZ_CHECK(back.decode(enc.encode(again)) == again);
    }
    return 0;
}
