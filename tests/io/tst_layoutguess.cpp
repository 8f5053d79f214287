/*
 * Feeds layoutguess::guess whole files held in a QBuffer and checks the one Layout it settles on.
 * The lines are built here rather than read from samples: fixedLine gives kFixedLineLength bytes
 * of one fill character, and separatedLine gives a line with a chosen count of ';'. The rows
 * expect the more common kind of line to win. Ties, undecided files and empty ones fall back to
 * Fixed, and reading stops at Ctrl+Z.
 */
#include "io/LayoutGuess.h"

#include <QBuffer>
#include <QTest>

using linelayout::Layout;

// texmendo-check's guess of a file's layout from its lines.
class TestLayoutGuess : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void guess_data();
    void guess();
};

namespace {

QByteArray fixedLine(char fill = 'A')
{
    return QByteArray(linelayout::kFixedLineLength, fill);
}

// Starts with two fields and adds one ";0" per further separator. For example, separators = 3
// gives "12345678;5;0;0", with three ';' and four fields, and the default of 104 makes 105 fields.
QByteArray separatedLine(int separators = 104)
{
    QByteArray line = "12345678;5";
    for (int n = 1; n < separators; ++n)
        line += ";0";
    return line;
}

// Every line, the last one included, ends with the terminator.
QByteArray lines(const QByteArrayList &list, const char *end = "\r\n")
{
    return list.join(end) + end;
}

} // namespace

void TestLayoutGuess::guess_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<Layout>("layout");

    const QByteArray fixed = fixedLine();
    const QByteArray separated = separatedLine();
    QTest::addRow("fixed lines") << lines({fixed, fixed}) << Layout::Fixed;
    QTest::addRow("separated lines") << lines({separated, separated}) << Layout::Separated;
    QTest::addRow("separated lines ending in LF") << lines({separated, separated}, "\n") << Layout::Separated;
    QTest::addRow("separated, one damaged")
        << lines({separated, separatedLine(80), separated}) << Layout::Separated;
    QTest::addRow("fixed, one separated") << lines({fixed, separated, fixed}) << Layout::Fixed;
    QTest::addRow("as many of each: fixed") << lines({separated, fixed}) << Layout::Fixed;
    QTest::addRow("861 characters with a ';' are not fixed")
        << lines({fixedLine(';'), separated}) << Layout::Separated;
    // The row expects Fixed when no line is of either kind.
    QTest::addRow("neither: fixed") << lines({"short", separatedLine(20)}) << Layout::Fixed;
    QTest::addRow("empty file") << QByteArray() << Layout::Fixed;
    // Byte 0x1a ends the data that is read, so the two separated lines after it cannot outvote the
    // one fixed line before it.
    QTest::addRow("separated after Ctrl+Z is not read")
        << fixed + "\r\n\x1a" + lines({separated, separated}) << Layout::Fixed;
}

void TestLayoutGuess::guess()
{
    QFETCH(QByteArray, file);
    QFETCH(Layout, layout);
    QBuffer buffer(&file);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QCOMPARE(layoutguess::guess(buffer), layout);
}

QTEST_GUILESS_MAIN(TestLayoutGuess)
#include "tst_layoutguess.moc"
