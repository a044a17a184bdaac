// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures made unique in few changes: where two solutions differ, a cell changes, only
// there, until the solver proves the picture the only solution; a unique picture is left alone.

#include <QtTest>

#include "NonFormat.h"
#include "UniquePicture.h"

namespace {

std::vector<uint8_t> pictureOf(const QStringList &rows) {
    std::vector<uint8_t> p;
    for (const QString &r : rows)
        for (QChar c : r)
            p.push_back(c == u'.' ? 0 : c == u'#' ? 1 : uint8_t(c.unicode() - u'0'));
    return p;
}

TSolveVerdict verdictOf(int w, int h, const std::vector<uint8_t> &p) {
    TCrossRecord rec{};
    SetRecordPicture(rec, w, h, p);
    return SolvePuzzle(CluesOfRecord(rec)).Verdict;
}

} // namespace

class TestUniquePicture : public QObject {
    Q_OBJECT
  private slots:
    void madeUnique_data() {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("most"); // changes at most
        // Two 2 x 2 switches (a diagonal that may go either way) in a frame.
        QTest::newRow("black and white")
            << QStringList{"########", "#......#", "#.#....#", "#..#....",
                           "#....#.#", "#.....##", "#......#", "########"}
            << 3;
        QTest::newRow("colours") << QStringList{"2222222", "2.....2", "2.3....",
                                                "2..3..2", "2.....2", "2222222"}
                                 << 3;
        // One colour that is not black: solved as black and white, changed in its own colour.
        QTest::newRow("one colour")
            << QStringList{"5555555", "5.....5", "5.5....", "5..5..5", "5.....5", "5555555"} << 3;
        QTest::newRow("already unique") << QStringList{"###..", "#.#..", "###..", "..###"} << 0;
    }
    void madeUnique() {
        QFETCH(QStringList, rows);
        QFETCH(int, most);
        const int w = int(rows[0].size()), h = int(rows.size());
        const std::vector<uint8_t> before = pictureOf(rows);
        const TUniqueResult r = MakePictureUnique(w, h, before, 50);
        QVERIFY(r.Unique);
        QCOMPARE(verdictOf(w, h, r.Picture), TSolveVerdict::Unique);
        QVERIFY2(int(r.Changed.size()) <= most, QByteArray::number(qsizetype(r.Changed.size())));
        QCOMPARE(most == 0, r.Changed.empty());
        for (int i : r.Changed) // only colours the picture has
            QVERIFY(std::find(before.begin(), before.end(), r.Picture[size_t(i)]) != before.end());
        for (size_t i = 0; i < before.size(); ++i)
            QCOMPARE(r.Picture[i] != before[i],
                     std::find(r.Changed.begin(), r.Changed.end(), int(i)) != r.Changed.end());
        // The same picture, the same changes.
        QCOMPARE(MakePictureUnique(w, h, before, 50).Changed, r.Changed);
    }

    // With no change allowed the picture stays as it is and says it is not unique.
    void noChangesAllowed() {
        const std::vector<uint8_t> p = pictureOf({"#.", ".#"});
        const TUniqueResult r = MakePictureUnique(2, 2, p, 0);
        QVERIFY(!r.Unique);
        QCOMPARE(r.Solve.Verdict, TSolveVerdict::Multiple);
        QCOMPARE(r.Picture, p);
    }
};

QTEST_MAIN(TestUniquePicture)
#include "test_unique_picture.moc"
