/*
 * Checks rowparts::split, which cuts the row range from begin up to, not including, end into
 * consecutive ranges of at most size rows. It also checks rowparts::map, which runs a work
 * function on each range and passes a thrown exception on to the caller.
 */
#include "util/AppError.h"
#include "util/RowParts.h"

#include <QTest>

#include <atomic>
#include <stdexcept>
#include <vector>

class TestRowParts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void split_data();
    void split();
    void failureReachesTheCaller_data();
    void failureReachesTheCaller();
};

void TestRowParts::split_data()
{
    QTest::addColumn<int>("begin");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("size");
    QTest::addColumn<QList<int>>("bounds"); // begin and end of each part

    // When begin equals end, split returns no parts at all.
    QTest::addRow("no rows") << 5 << 5 << 3 << QList<int>{};
    QTest::addRow("fewer rows than a part") << 2 << 4 << 3 << QList<int>{2, 4};
    QTest::addRow("whole parts") << 0 << 6 << 3 << QList<int>{0, 3, 3, 6};
    // From 1 to 8 in steps of 3: [1,4), [4,7), and a last part [7,8) of one row.
    QTest::addRow("a shorter last part") << 1 << 8 << 3 << QList<int>{1, 4, 4, 7, 7, 8};
}

void TestRowParts::split()
{
    QFETCH(int, begin);
    QFETCH(int, end);
    QFETCH(int, size);
    QFETCH(QList<int>, bounds);

    QList<int> parts;
    for (const rowparts::Range &part : rowparts::split(begin, end, size))
        parts << part.begin << part.end;
    QCOMPARE(parts, bounds);
}

void TestRowParts::failureReachesTheCaller_data()
{
    QTest::addColumn<bool>("appError");
    QTest::addRow("AppError") << true;
    QTest::addRow("any other exception") << false;
}

// A part that throws, on whichever thread, ends no program: the caller gets what it threw, as it
// was thrown, and the next job runs as if nothing had happened.
void TestRowParts::failureReachesTheCaller()
{
    QFETCH(bool, appError);

    // A size of 1 gives 100 one-row parts whose begin is the row index, so the parts at 7, 37, 67
    // and 97 throw.
    std::vector<rowparts::Range> parts = rowparts::split(0, 100, 1);
    const auto work = [appError](const rowparts::Range &part) {
        if (part.begin % 30 != 7)
            return;
        if (appError)
            throw AppError(QStringLiteral("parte %1").arg(part.begin));
        throw std::runtime_error("part");
    };
    QString caught;
    try {
        rowparts::map(parts, work);
    } catch (const AppError &error) {
        // Only the "parte " prefix is compared, so the row holds whichever throwing part's message
        // arrives.
        caught = error.message().left(6);
    } catch (const std::runtime_error &error) {
        caught = QString::fromLatin1(error.what());
    }
    QCOMPARE(caught, appError ? QStringLiteral("parte ") : QStringLiteral("part"));

    // After a failed run, mapping the same parts again must work all 100 of them.
    std::atomic<int> worked{0};
    rowparts::map(parts, [&worked](const rowparts::Range &) { worked.fetch_add(1); });
    QCOMPARE(worked.load(), 100);
}

QTEST_GUILESS_MAIN(TestRowParts)
#include "tst_rowparts.moc"
