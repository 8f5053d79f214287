/*
 * Checks declaration::plainLayout, which tells the fixed-position layout from the separated one.
 * It is run first on byte heads built from two canonical sample files, then on paths. Each data
 * row pairs a head with whether it reaches the file's end and with the expected layout. The layout
 * is held as an int so that layoutOf can turn a missing result into kNone. The path test shows
 * that only the leading declaration::kLayoutHead bytes decide and that a path that cannot be read
 * gives no layout.
 */
#include "io/FileHabits.h"
#include "io/LayoutDetection.h"
#include "util/Cp1252.h"

#include "TestFiles.h"

#include <QTemporaryDir>
#include <QTest>

#include <optional>

using linelayout::Layout;

namespace {

// Stands for no layout, so it must differ from every Layout value turned to int.
constexpr int kNone = -1;

int layoutOf(std::optional<Layout> layout)
{
    return layout ? int(*layout) : kNone;
}

// Reads the bytes as cp1252 and writes them out as UTF-8, so each non-ASCII character grows to
// several bytes while a line keeps its count of characters.
QByteArray utf8Of(const QByteArray &cp1252Bytes)
{
    return cp1252::toUnicode(cp1252Bytes).toUtf8();
}

} // namespace

class TestLayoutDetection : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void plainLayout_data();
    void plainLayout();
    void fromPath();
};

void TestLayoutDetection::plainLayout_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<int>("layout");

    const QByteArray fixed = fileBytes(dataFile(QStringLiteral("canonical_fixed_es_CL.txt")));
    const QByteArray separated = fileBytes(dataFile(QStringLiteral("canonical_separated_es_CL.txt")));
    // The first line of each sample, without its CRLF, is the piece from which the rows that mix
    // or cut lines are built.
    const QByteArray fixedLine = fixed.left(fixed.indexOf('\r'));
    const QByteArray separatedLine = separated.left(separated.indexOf('\r'));
    const int f = int(Layout::Fixed);
    const int s = int(Layout::Separated);

    QTest::addRow("fixed") << fixed << true << f;
    QTest::addRow("separated") << separated << true << s;
    QTest::addRow("fixed, UTF-8 padded by characters") << utf8Of(fixed) << true << f;
    QTest::addRow("fixed, with the mark")
        << declaration::kByteOrderMark.toByteArray() + utf8Of(fixed) << true << f;
    QTest::addRow("separated, lines ending in LF") << QByteArray(separated).replace('\r', "") << true << s;
    QTest::addRow("separated, final ; on every line")
        << QByteArray(separated).replace("\r\n", ";\r\n") << true << s;
    // Cutting at the last ';' drops the final field, leaving a line one field short of the
    // canonical one, and the row expects no layout for it.
    QTest::addRow("separated, 104 fields")
        << separatedLine.left(separatedLine.lastIndexOf(';')) << true << kNone;
    // Overwriting byte 200 with ';' keeps the length of a fixed line but puts a separator inside
    // it, and the row expects that alone to rule the layout out.
    QTest::addRow("fixed line with a ;") << QByteArray(fixedLine).replace(200, 1, ";") << true << kNone;
    // The second line here is whole but one byte short, and it spoils a head with a single good
    // fixed line, while the next row expects two good lines to outweigh such a short line.
    QTest::addRow("fixed, one line short of 861")
        << fixedLine + "\r\n" + fixedLine.chopped(1) << true << kNone;
    QTest::addRow("two fixed lines and one short") << fixed + fixedLine.chopped(1) << true << f;
    QTest::addRow("empty lines count for nothing") << "\r\n\r\n" + separatedLine + "\r\n\r\n" << true << s;
    // With complete false, the trailing unterminated text is taken as cut off by the head, so only
    // the first line is judged.
    QTest::addRow("a cut line is left out") << fixedLine + "\r\n" + separatedLine.left(100) << false << f;
    // A single unterminated line under complete false leaves no whole line to judge.
    QTest::addRow("no whole line") << fixedLine << false << kNone;
    QTest::addRow("empty") << QByteArray() << true << kNone;
    QTest::addRow("plain text") << QByteArray("Estimado cliente;\r\nadjunto el archivo\r\n") << true << kNone;
}

void TestLayoutDetection::plainLayout()
{
    QFETCH(QByteArray, head);
    QFETCH(bool, complete);
    QFETCH(int, layout);
    QCOMPARE(layoutOf(declaration::plainLayout(head, complete)), layout);
}

// The file's first bytes only; a file that cannot be read has none.
void TestLayoutDetection::fromPath()
{
    QCOMPARE(layoutOf(declaration::plainLayout(dataFile(QStringLiteral("canonical_separated_es_CL.txt")))),
             int(Layout::Separated));
    // Both a missing file and a directory inside the temporary directory give no layout.
    QTemporaryDir dir;
    QCOMPARE(layoutOf(declaration::plainLayout(dir.filePath(QStringLiteral("missing.txt")))), kNone);
    QCOMPARE(layoutOf(declaration::plainLayout(dir.path())), kNone);

    // Many fixed-position lines, then separated ones beyond the head: the head decides.
    const QByteArray fixed = fileBytes(dataFile(QStringLiteral("canonical_fixed_es_CL.txt")));
    const QByteArray separated = fileBytes(dataFile(QStringLiteral("canonical_separated_es_CL.txt")));
    QFile file(dir.filePath(QStringLiteral("long.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The loop stops only once size passes kLayoutHead, so more than kLayoutHead bytes of fixed
    // text are written and the whole head is fixed; the 200 separated copies written next lie
    // beyond it.
    for (qsizetype size = 0; size <= declaration::kLayoutHead; size += fixed.size())
        QCOMPARE(file.write(fixed), fixed.size());
    for (int i = 0; i < 200; ++i)
        QCOMPARE(file.write(separated), separated.size());
    file.close();
    QCOMPARE(layoutOf(declaration::plainLayout(file.fileName())), int(Layout::Fixed));
}

QTEST_GUILESS_MAIN(TestLayoutDetection)
#include "tst_layoutdetection.moc"
