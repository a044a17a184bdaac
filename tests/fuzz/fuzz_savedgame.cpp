// SPDX-License-Identifier: GPL-3.0-or-later
// A saved game (.mzs): one that is accepted is stored back byte for byte as it came.

#include <QBuffer>

#include "FuzzCheck.h"
#include "Ulodfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer dev(&bytes);
    dev.open(QIODevice::ReadOnly);
    TGameRecord rec;
    const QString error = ReadGameRecord(rec, dev, QStringLiteral("fuzz.mzs"));
    FUZZ_CHECK(error.isEmpty() ==
               (size >= sizeof(TGameRecord) &&
                CrossRecordProblem(*reinterpret_cast<const TCrossRecord *>(data)).isEmpty()));
    if (!error.isEmpty())
        return 0;
    FUZZ_CHECK(GameRecordBytes(rec) == bytes.left(qsizetype(sizeof(TGameRecord))));
    return 0;
}
