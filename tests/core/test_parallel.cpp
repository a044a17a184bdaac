// SPDX-License-Identifier: GPL-3.0-or-later
// The ordered parallel map: results in the jobs' order whatever order they end in, errors at
// their turn, nothing left running.

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <QtTest>

#include "Parallel.h"

class TestParallel : public QObject {
    Q_OBJECT
  private slots:
    void inOrder_data();
    void inOrder();
    void workError();
    void deliverError();
};

void TestParallel::inOrder_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("jobs");
    QTest::newRow("none") << 0 << 4;
    QTest::newRow("one job") << 50 << 1;
    QTest::newRow("one item") << 1 << 8;
    QTest::newRow("more threads than items") << 3 << 16;
    QTest::newRow("many items") << 2000 << 7;
}

// Later jobs end first (the early ones sleep longest), yet come out in order.
void TestParallel::inOrder() {
    QFETCH(int, count);
    QFETCH(int, jobs);
    std::vector<size_t> order;
    std::vector<std::string> results;
    std::atomic<int> running{0}, most{0};
    const std::thread::id caller = std::this_thread::get_id();
    bool deliveredOnCaller = true;
    OrderedParallelMap(
        size_t(count), jobs,
        [&](size_t i) {
            const int now = ++running;
            for (int m = most; now > m && !most.compare_exchange_weak(m, now);)
                ;
            if (i < 40)
                std::this_thread::sleep_for(std::chrono::microseconds(40 * (40 - int(i))));
            --running;
            return std::to_string(i * i);
        },
        [&](size_t i, std::string &&r) {
            deliveredOnCaller = deliveredOnCaller && std::this_thread::get_id() == caller;
            order.push_back(i);
            results.push_back(std::move(r));
        });
    QCOMPARE(int(order.size()), count);
    for (int i = 0; i < count; ++i) {
        QCOMPARE(order[size_t(i)], size_t(i));
        QCOMPARE(results[size_t(i)], std::to_string(size_t(i) * size_t(i)));
    }
    QVERIFY(deliveredOnCaller);
    QVERIFY(most <= std::max(jobs, 1));
    if (jobs > 1 && count >= 40)
        QVERIFY(most > 1);
}

// A job's error comes out at its turn: everything before it delivered, nothing after.
void TestParallel::workError() {
    for (int jobs : {1, 6}) {
        std::vector<size_t> got;
        bool thrown = false;
        try {
            OrderedParallelMap(
                300, jobs,
                [](size_t i) {
                    if (i == 123)
                        throw std::runtime_error("job 123");
                    return int(i);
                },
                [&](size_t i, int) { got.push_back(i); });
        } catch (const std::runtime_error &e) {
            thrown = std::string(e.what()) == "job 123";
        }
        QVERIFY(thrown);
        QCOMPARE(got.size(), size_t(123));
        QCOMPARE(got.back(), size_t(122));
    }
}

// An error of the caller's own step stops the map, and no job runs after it returns.
void TestParallel::deliverError() {
    std::atomic<int> started{0};
    bool thrown = false;
    try {
        OrderedParallelMap(
            100000, 8,
            [&](size_t i) {
                ++started;
                return i;
            },
            [](size_t i, size_t) {
                if (i == 10)
                    throw std::runtime_error("stop");
            });
    } catch (const std::runtime_error &) {
        thrown = true;
    }
    QVERIFY(thrown);
    const int after = started;
    QVERIFY(after < 100000);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    QCOMPARE(int(started), after);
}

QTEST_APPLESS_MAIN(TestParallel)
#include "test_parallel.moc"
