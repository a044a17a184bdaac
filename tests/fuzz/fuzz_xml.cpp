// SPDX-License-Identifier: GPL-3.0-or-later
// XML puzzle sets: the reader refuses what it cannot take without crashing or hanging, and a
// puzzle read with a picture that agrees with its numbers is written as XML again and reads back
// with the same clues and picture.

#include "CrossPole.h"
#include "FuzzCheck.h"
#include "XmlFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static TPalette palette;
    static const bool ready = [] {
        std::copy(std::begin(CellColors), std::end(CellColors), palette);
        return true;
    }();
    (void)ready;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    std::vector<TNonPuzzle> puzzles;
    if (!ParseXmlPuzzles(bytes, palette, puzzles).isEmpty())
        return 0;
    for (const TNonPuzzle &p : puzzles) {
        FUZZ_CHECK(p.Clues.Rows.size() == size_t(p.Clues.Height));
        FUZZ_CHECK(p.Clues.Columns.size() == size_t(p.Clues.Width));
        if (p.Goal.empty() || p.Clues.Width < 1 || p.Clues.Height < 1 || p.Clues.Width > 100 ||
            p.Clues.Height > 100)
            continue;
        FUZZ_CHECK(p.Goal.size() == size_t(p.Clues.Width) * size_t(p.Clues.Height));
        for (uint8_t v : p.Goal)
            FUZZ_CHECK(v <= 17);
        TCrossRecord rec{};
        SetRecordText(rec.Name, p.Title);
        SetRecordText(rec.Author, p.Author);
        rec.Level = 1;
        SetRecordPicture(rec, p.Clues.Width, p.Clues.Height, p.Goal);
        // A picture that disagrees with the numbers given beside it is refused by the import
        // (the solution must be the picture); only one that agrees becomes a record.
        if (CluesOfRecord(rec) != p.Clues)
            continue;
        std::vector<TNonPuzzle> back;
        const QString e = ParseXmlPuzzles(RecordsToXml({rec}, palette), palette, back);
        if (!e.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(e));
            FUZZ_CHECK(e.isEmpty());
        }
        FUZZ_CHECK(back.size() == 1);
        FUZZ_CHECK(back[0].Clues == CluesOfRecord(rec));
        if (back[0].Goal != p.Goal) {
            auto text = [](const std::vector<uint8_t> &g) {
                std::string s;
                for (uint8_t v : g)
                    s += char(v < 10 ? '0' + v : 'a' + v - 10);
                return s;
            };
            std::fprintf(stderr, "read:  %s\nagain: %s\n", text(p.Goal).c_str(),
                         text(back[0].Goal).c_str());
            FUZZ_CHECK(back[0].Goal == p.Goal);
        }
    }
    return 0;
}
