#include "util/PartRunner.h"

#include <QTest>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

class TestPartRunner : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyPartOnceInEveryJob();
    void failureReachesTheCaller();
};

// One runner through jobs of every size, one after another as a reader's batches come: each part of
// each job is worked exactly once, and finish() returns only when all of them are.
void TestPartRunner::everyPartOnceInEveryJob()
{
    PartRunner runner;
    for (const int count : {0, 1, 2, 7, 1, 5000, 3, 0, 64}) {
        std::vector<std::atomic<int>> worked(static_cast<std::size_t>(count));
        runner.start(count, [&worked](int part) { worked[std::size_t(part)].fetch_add(1); });
        int sum = 0; // the caller's own work meanwhile
        for (int i = 0; i < 1000; ++i)
            sum += i;
        QCOMPARE(sum, 499500);
        runner.finish();
        for (int part = 0; part < count; ++part)
            QCOMPARE(worked[std::size_t(part)].load(), 1);
    }
}

// A part that throws, on whichever thread, ends no program: finish() throws it on the caller's
// thread once every other part is done, and the next job runs as if nothing had happened.
void TestPartRunner::failureReachesTheCaller()
{
    PartRunner runner;
    std::atomic<int> worked{0};
    bool thrown = false;
    try {
        runner.run(100, [&worked](int part) {
            worked.fetch_add(1);
            if (part % 30 == 7)
                throw std::runtime_error("part " + std::to_string(part));
        });
    } catch (const std::runtime_error &) {
        thrown = true;
    }
    QVERIFY(thrown);
    QCOMPARE(worked.load(), 100);
    runner.run(3, [&worked](int) { worked.fetch_add(1); });
    QCOMPARE(worked.load(), 103);
}

QTEST_GUILESS_MAIN(TestPartRunner)
#include "tst_partrunner.moc"
