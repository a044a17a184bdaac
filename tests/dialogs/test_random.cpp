// SPDX-License-Identifier: GPL-3.0-or-later
// The random puzzle dialog: its values stay within what the generator takes, the number shown
// is the one used, a pair that cannot be reached keeps the dialog open with the reason, and
// "Отмена" stops the work without closing.

#include <cstring>

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include "URandom.h"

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

// The dialog run modally with `o` made; gives exec()'s result, or -7 when it stayed open.
int makeWith(TFRandomCross &d, const TGenerateOptions &o) {
    QTimer::singleShot(0, &d, [&d, o] {
        d.SetOptions(o);
        QSignalSpy done(&d, &TFRandomCross::Finished);
        d.ButtonMake->click();
        if (done.isEmpty())
            done.wait(60000);
        if (d.isVisible())
            d.done(-7);
    });
    return d.exec();
}

} // namespace

Q_DECLARE_METATYPE(TGenerateOptions)

class TestRandom : public QObject {
    Q_OBJECT
  private slots:
    void valuesKeptInRange_data() {
        QTest::addColumn<TGenerateOptions>("asked");
        QTest::addColumn<TGenerateOptions>("kept");
        QTest::newRow("within") << options(30, 30, 4, 3, 1234) << options(30, 30, 4, 3, 1234);
        QTest::newRow("too small, too few") << options(1, 4, 0, 0, 0) << options(5, 5, 1, 1, 0);
        QTest::newRow("too large, too many") << options(300, 101, 40, 9, 4'000'000'000u)
                                             << options(100, 100, 17, 3, MaxGeneratedSeed);
    }
    void valuesKeptInRange() {
        QFETCH(TGenerateOptions, asked);
        QFETCH(TGenerateOptions, kept);
        TFRandomCross d;
        d.SetOptions(asked);
        const TGenerateOptions o = d.Options();
        QCOMPARE(o.Width, kept.Width);
        QCOMPARE(o.Height, kept.Height);
        QCOMPARE(o.Colors, kept.Colors);
        QCOMPARE(o.Grade, kept.Grade);
        QCOMPARE(o.Seed, kept.Seed);
        // Typed past the end the boxes stop at their limits too.
        d.EditWidth->selectAll();
        QTest::keyClicks(d.EditWidth, QStringLiteral("250"));
        d.EditWidth->interpretText();
        QVERIFY(d.Options().Width <= MaxGeneratedSide);
    }

    // Only the grades the size and colours can have are offered; a grade no longer possible
    // gives way to the nearest one.
    void gradesOfferedBySize() {
        TFRandomCross d;
        d.SetOptions(options(10, 10, 1, 2, 1));
        auto offered = [&d] {
            std::vector<int> g;
            for (int k = 0; k < d.BoxGrade->count(); ++k)
                g.push_back(d.BoxGrade->itemData(k).toInt());
            return g;
        };
        QCOMPARE(offered(), (std::vector<int>{1, 2}));
        d.EditWidth->setValue(40);
        d.EditHeight->setValue(40);
        QCOMPARE(offered(), (std::vector<int>{2, 3, 4}));
        QCOMPARE(d.Options().Grade, 2);
        d.SetOptions(options(40, 40, 1, 4, 1));
        d.EditWidth->setValue(8);
        QCOMPARE(d.Options().Grade, 2);
        QCOMPARE(d.BoxMotif->currentIndex(), 0);
        QCOMPARE(d.Options().Motif, AnyMotif);
    }

    // Each opening offers a new number; making a puzzle uses the number shown, and the same
    // number gives the same puzzle again.
    void numberShownIsUsed() {
        {
            TFRandomCross a, b;
            QVERIFY(a.Options().Seed != b.Options().Seed);
        }
        const TGenerateOptions o = options(12, 9, 3, 2, 987654);
        TFRandomCross first;
        QCOMPARE(makeWith(first, o), 1);
        QCOMPARE(first.EditSeed->text(), QStringLiteral("987654"));
        QCOMPARE(RecordText(first.Record().Name), QStringLiteral("Корабль 12x9 #987654"));
        QCOMPARE(first.Record().Width, uint8_t(12));
        QCOMPARE(first.Record().Level, uint8_t(LevelOfSize(12, 9)));
        TFRandomCross again;
        QCOMPARE(makeWith(again, o), 1);
        QVERIFY(std::memcmp(&first.Record(), &again.Record(), sizeof(TCrossRecord)) == 0);
        TFRandomCross other;
        QCOMPARE(makeWith(other, options(12, 9, 3, 2, 987655)), 1);
        QVERIFY(std::memcmp(&first.Record(), &other.Record(), sizeof(TCrossRecord)) != 0);
    }

    // Refused at once (too many colours for the size): the dialog stays open, with the generator's
    // reason and its controls usable.
    void unreachableKeepsTheDialogOpen_data() {
        QTest::addColumn<TGenerateOptions>("asked");
        QTest::addColumn<QString>("reason");
        QTest::newRow("too small for the colours")
            << options(5, 5, 17, 1, 1)
            << QStringLiteral("Для 17 цветов кроссворд 5x5 слишком мал.");
    }
    void unreachableKeepsTheDialogOpen() {
        QFETCH(TGenerateOptions, asked);
        QFETCH(QString, reason);
        TFRandomCross d;
        QCOMPARE(makeWith(d, asked), -7);
        QCOMPARE(d.LabelState->text(), reason);
        QVERIFY(d.ButtonMake->isEnabled() && d.EditSeed->isEnabled());
        QVERIFY(!d.Busy());
    }

    // "Отмена" while it works stops the work and keeps the dialog; a second one closes it.
    void cancelStopsTheWork() {
        TFRandomCross d;
        int second = 0;
        bool busy = false, stillOpen = false;
        QString state;
        QTimer::singleShot(0, &d, [&] {
            d.SetOptions(options(100, 100, 17, 3, 5));
            QSignalSpy done(&d, &TFRandomCross::Finished);
            d.ButtonMake->click();
            busy = d.Busy() && !d.ButtonMake->isEnabled();
            d.ButtonCancel->click();
            QVERIFY(done.wait(30000));
            stillOpen = d.isVisible();
            state = d.LabelState->text();
            QTimer::singleShot(0, &d, [&] { d.ButtonCancel->click(); });
            second = 1;
        });
        QCOMPARE(d.exec(), 2);
        QCOMPARE(second, 1);
        QVERIFY(busy);
        QVERIFY(stillOpen);
        QCOMPARE(state, QStringLiteral("Составление остановлено."));
        QVERIFY(!d.Busy() && !d.Progress->isVisible());
    }
};

QTEST_MAIN(TestRandom)
#include "test_random.moc"
