// SPDX-License-Identifier: GPL-3.0-or-later
// ".non" text: a puzzle read with its picture is written as ".non" again and reads back with
// the same clues and picture.

#include "CrossPole.h"
#include "FuzzCheck.h"
#include "NonFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static TPalette palette;
    static const bool ready = [] {
        std::copy(std::begin(CellColors), std::end(CellColors), palette);
        return true;
    }();
    (void)ready;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    TNonPuzzle p;
    if (!ParseNon(text, palette, p).isEmpty())
        return 0;
    FUZZ_CHECK(p.Clues.Rows.size() == size_t(p.Clues.Height));
    FUZZ_CHECK(p.Clues.Columns.size() == size_t(p.Clues.Width));
    if (p.Goal.empty() || p.Clues.Width > 100 || p.Clues.Height > 100)
        return 0;
    FUZZ_CHECK(p.Goal.size() == size_t(p.Clues.Width) * size_t(p.Clues.Height));
    TCrossRecord rec{};
    SetRecordText(rec.Name, p.Title);
    SetRecordText(rec.Author, p.Author);
    rec.Level = 1;
    SetRecordPicture(rec, p.Clues.Width, p.Clues.Height, p.Goal);
    TNonPuzzle back;
    const QString e = ParseNon(RecordToNon(rec, palette), palette, back);
    if (!e.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(e));
        FUZZ_CHECK(e.isEmpty());
    }
    FUZZ_CHECK(back.Clues == CluesOfRecord(rec));
    FUZZ_CHECK(back.Goal == p.Goal);
    return 0;
}
