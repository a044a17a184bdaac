// SPDX-License-Identifier: GPL-3.0-or-later
// Random puzzles: each one proven unique by the solver at the grade asked, made again from its
// seed, and refused where the options cannot give one.

#include <cstring>

#include <QtTest>

#include "Daily.h"
#include "Generator.h"
#include "Grade.h"
#include "Motifs.h"
#include "NonFormat.h"
#include "Solver.h"

namespace {

TGenerateOptions options(int w, int h, int colors, int grade, uint32_t seed) {
    TGenerateOptions o;
    o.Width = w;
    o.Height = h;
    o.Colors = colors;
    o.Grade = grade;
    o.Seed = seed;
    return o;
}

bool samePuzzle(const TCrossRecord &a, const TCrossRecord &b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

class TestGenerator : public QObject {
    Q_OBJECT
  private slots:
    void uniqueAtGrade_data() {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("colors");
        QTest::addColumn<int>("grade");
        QTest::addColumn<int>("motif");
        QTest::addColumn<uint>("seed");
        const std::vector<TMotifFamily> &f = MotifFamilies();
        // Every family at a few sizes and colour counts, each at a grade its size allows.
        for (int m = 0; m < int(f.size()); ++m) {
            const QByteArray name = f[size_t(m)].English;
            QTest::newRow(name + " 12x12 bw 1") << 12 << 12 << 1 << 1 << m << uint(m);
            QTest::newRow(name + " 20x20 3 colours 2") << 20 << 20 << 3 << 2 << m << uint(m + 7);
            QTest::newRow(name + " 30x30 bw 3") << 30 << 30 << 1 << 3 << m << uint(m + 8);
            QTest::newRow(name + " 25x20 6 colours 2") << 25 << 20 << 6 << 2 << m << uint(m + 9);
        }
        QTest::newRow("any 30x30 bw 4") << 30 << 30 << 1 << 4 << AnyMotif << 10u;
        QTest::newRow("any 30x30 17 colours 2") << 30 << 30 << 17 << 2 << AnyMotif << 12u;
    }
    void uniqueAtGrade() {
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(int, colors);
        QFETCH(int, grade);
        QFETCH(int, motif);
        QFETCH(uint, seed);
        TGenerateOptions o = options(w, h, colors, grade, seed);
        o.Motif = motif;
        // A seed may be given up for the next one, as the dialog and the tool do.
        TGenerateResult r;
        for (int k = 0; k < 3; ++k, ++o.Seed)
            if ((r = GeneratePuzzle(o)).Error.isEmpty())
                break;
        QVERIFY2(r.Error.isEmpty(), qPrintable(r.Error));
        const TCrossRecord &rec = r.Record;
        QCOMPARE(int(rec.Width), w);
        QCOMPARE(int(rec.Height), h);
        QCOMPARE(CountColors(rec), colors);
        QCOMPARE(int(rec.Level), LevelOfSize(w, h));
        QVERIFY(MaxRunsPerLine(rec) <= MaxCluesPerLine);
        QVERIFY(CrossRecordProblem(rec).isEmpty());
        // Proven again from the clues alone, as a player's board would give them.
        const TPuzzleClues clues = CluesOfRecord(rec);
        const TSolveResult s = SolvePuzzle(clues);
        QCOMPARE(s.Verdict, TSolveVerdict::Unique);
        QCOMPARE(PuzzleGrade(clues, s), grade);
        std::vector<uint8_t> picture;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                picture.push_back(rec.Picture[x][y]);
        QCOMPARE(s.Solution, picture);
        QCOMPARE(RecordText(rec.Name), GeneratedName(r.Object, w, h, o.Seed));
        // Nothing outside the puzzle's size is drawn.
        for (int x = 0; x < 100; ++x)
            for (int y = 0; y < 100; ++y)
                if (x >= w || y >= h)
                    QCOMPARE(int(rec.Picture[x][y]), 0);
    }

    // The same options give the same record byte for byte; another seed, grade or family
    // another one.
    void sameSeedSamePuzzle() {
        const TGenerateOptions o = options(20, 20, 4, 2, 4242);
        const TGenerateResult a = GeneratePuzzle(o), b = GeneratePuzzle(o);
        QVERIFY2(a.Error.isEmpty(), qPrintable(a.Error));
        QVERIFY(samePuzzle(a.Record, b.Record));
        TGenerateOptions other = o;
        other.Seed = 4243;
        QVERIFY(!samePuzzle(a.Record, GeneratePuzzle(other).Record));
        other = o;
        other.Grade = 3;
        QVERIFY(!samePuzzle(a.Record, GeneratePuzzle(other).Record));
        other = o;
        other.Motif = MotifByName(QStringLiteral("знак"));
        QVERIFY(!samePuzzle(a.Record, GeneratePuzzle(other).Record));
    }

    // Pinned pictures: a change of the random sequence or of the drawing would show here first
    // (a shared seed must keep giving the puzzle it gave, on every machine).
    void fixedSequence() {
        TGenerateOptions o = options(12, 12, 1, 1, 1);
        o.Motif = MotifByName(QStringLiteral("sign"));
        const TGenerateResult r = GeneratePuzzle(o);
        QVERIFY2(r.Error.isEmpty(), qPrintable(r.Error));
        QString rows;
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 12; ++x)
                rows += r.Record.Picture[x][y] ? u'#' : u'.';
            rows += u'|';
        }
        QCOMPARE(rows,
                 QStringLiteral("############|#..........#|#..........#|#..##..##..#|#..##..##..#|"
                                "#..######..#|#..######..#|#..##..##..#|#..##..##..#|"
                                "#..........#|#..........#|############|"));
    }

    void names_data() {
        QTest::addColumn<QString>("object");
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<uint>("seed");
        QTest::addColumn<QString>("name");
        QTest::newRow("whole") << QStringLiteral("ёж") << 5 << 5 << 7u
                               << QStringLiteral("Случайный: ёж 5x5 #7");
        QTest::newRow("motif and size")
            << QStringLiteral("кошка") << 30 << 30 << 42u << QStringLiteral("Кошка 30x30 #42");
        QTest::newRow("largest") << QStringLiteral("снежинка") << 100 << 100 << MaxGeneratedSeed
                                 << QStringLiteral("Снежинка #999999999");
        QTest::newRow("two words") << QStringLiteral("буква Ж") << 30 << 30 << 12345u
                                   << QStringLiteral("Буква Ж 30x30 #12345");
        QTest::newRow("long word") << QStringLiteral("достопримечательность") << 100 << 100
                                   << MaxGeneratedSeed << QStringLiteral("Достоприм #999999999");
    }
    void names() {
        QFETCH(QString, object);
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(uint, seed);
        QFETCH(QString, name);
        QCOMPARE(GeneratedName(object, w, h, seed), name);
        QVERIFY(Cp1251Length(name) <= 20);
        QVERIFY(name.contains(QStringLiteral(" #")));
    }

    // Every object any family draws names a puzzle within 20 bytes with its word and number.
    void everyObjectNamed() {
        for (int m = 0; m < int(MotifFamilies().size()); ++m)
            for (uint32_t seed = 0; seed < 40; ++seed) {
                TMotifRandom rnd(seed);
                const TMotifPicture p = DrawMotifPicture(m, 100, 100, 3, rnd);
                const QString object = QString::fromUtf8(p.Object);
                QVERIFY(!object.isEmpty());
                const QString name = GeneratedName(object, 100, 100, MaxGeneratedSeed);
                QVERIFY2(name.startsWith(object.left(1).toUpper() + object.mid(1)),
                         qPrintable(name));
            }
    }

    void refused_data() {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("colors");
        QTest::addColumn<int>("grade");
        QTest::addColumn<uint>("seed");
        QTest::newRow("too narrow") << 4 << 10 << 1 << 1 << 0u;
        QTest::newRow("too tall") << 10 << 101 << 1 << 3 << 0u;
        QTest::newRow("no colours") << 10 << 10 << 0 << 1 << 0u;
        QTest::newRow("18 colours") << 50 << 50 << 18 << 3 << 0u;
        QTest::newRow("17 colours on 5x5") << 5 << 5 << 17 << 1 << 0u;
        QTest::newRow("grade 0") << 10 << 10 << 1 << 0 << 0u;
        QTest::newRow("grade 6") << 10 << 10 << 1 << 6 << 0u;
        QTest::newRow("seed too large") << 10 << 10 << 1 << 1 << MaxGeneratedSeed + 1;
        QTest::newRow("grade 1 at 30x30") << 30 << 30 << 1 << 1 << 0u;
        QTest::newRow("grade 4 at 10x10") << 10 << 10 << 1 << 4 << 0u;
    }
    void refused() {
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(int, colors);
        QFETCH(int, grade);
        QFETCH(uint, seed);
        const TGenerateOptions o = options(w, h, colors, grade, seed);
        QVERIFY(!GenerateOptionsProblem(o).isEmpty());
        const TGenerateResult r = GeneratePuzzle(o);
        QVERIFY(!r.Error.isEmpty());
        QCOMPARE(int(r.Record.Width), 0);
    }

    // A grade refused names the ones that are possible.
    void refusalListsGrades() {
        const QString e = GenerateOptionsProblem(options(30, 30, 1, 1, 0));
        QVERIFY2(e.contains(QStringLiteral("2, 3, 4.")), qPrintable(e));
        QCOMPARE(PossibleGrades(10, 10, 1), (std::vector<int>{1, 2}));
        // Twelve colours on a hundred cells come out only as lines solved at once.
        QCOMPARE(PossibleGrades(10, 10, 12), (std::vector<int>{1}));
        QCOMPARE(PossibleGrades(10, 10, 11), (std::vector<int>{1, 2}));
    }

    // The day's puzzle grows over the week and every day's options can be made; the date alone
    // picks it.
    void dailyOverTheWeek() {
        const QDate monday(2027, 1, 4);
        int previous = 0;
        for (int d = 0; d < 7; ++d) {
            const TGenerateOptions o = DailyOptions(monday.addDays(d));
            QVERIFY2(GenerateOptionsProblem(o).isEmpty(), qPrintable(GenerateOptionsProblem(o)));
            QVERIFY(o.Width * o.Height > previous);
            previous = o.Width * o.Height;
        }
        QCOMPARE(DailyOptions(monday).Width, 10);
        QVERIFY(DailyOptions(monday).Seed != DailyOptions(monday.addDays(7)).Seed);
        QCOMPARE(DailyDateOfName(QStringLiteral("Кошка 04.01.2027")), monday);
        QVERIFY(!DailyDateOfName(QStringLiteral("Кошка 30x30 #42")).isValid());
    }

    void motifNames() {
        QCOMPARE(MotifByName(QStringLiteral("Животное")), 0);
        QCOMPARE(MotifByName(QStringLiteral("animal")), 0);
        QCOMPARE(MotifByName(QStringLiteral("узор")), int(MotifFamilies().size()) - 1);
        QCOMPARE(MotifByName(QStringLiteral("дракон")), -1);
        QVERIFY(MotifFamilies().size() >= 9);
    }

    // A raised flag stops the work at once and says so; no puzzle comes out.
    void cancel() {
        std::atomic<bool> stop{true};
        TGenerateOptions o = options(60, 60, 1, 4, 1);
        o.Cancel = &stop;
        const TGenerateResult r = GeneratePuzzle(o);
        QVERIFY(r.Cancelled);
        QVERIFY(!r.Error.isEmpty());
        QCOMPARE(int(r.Record.Width), 0);
    }
};

QTEST_GUILESS_MAIN(TestGenerator)
#include "test_generator.moc"
