// SPDX-License-Identifier: GPL-3.0-or-later
// A collection (.mzc) as read from a device: records kept, written back and read again give
// the same records.

#include <cstring>

#include <QBuffer>

#include "FuzzCheck.h"
#include "Ulodfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer dev(&bytes);
    dev.open(QIODevice::ReadOnly);
    std::vector<TCrossRecord> recs;
    const LoadResult r = ReadCollection(dev, QStringLiteral("fuzz.mzc"), recs);
    FUZZ_CHECK(r.error.isEmpty());
    FUZZ_CHECK(recs.size() + size_t(r.skipped) == size / sizeof(TCrossRecord));

    QByteArray again;
    for (const TCrossRecord &rec : recs) {
        FUZZ_CHECK(CrossRecordProblem(rec).isEmpty());
        (void)RecordText(rec.Name);
        (void)RecordText(rec.Author);
        again.append(reinterpret_cast<const char *>(&rec), sizeof rec);
    }
    QBuffer dev2(&again);
    dev2.open(QIODevice::ReadOnly);
    std::vector<TCrossRecord> back;
    const LoadResult r2 = ReadCollection(dev2, QStringLiteral("again.mzc"), back);
    FUZZ_CHECK(r2.error.isEmpty() && r2.skipped == 0 && back.size() == recs.size());
    FUZZ_CHECK(recs.empty() ||
               std::memcmp(back.data(), recs.data(), recs.size() * sizeof(TCrossRecord)) == 0);
    return 0;
}
