/*
 * Compares two record tables built by the twomonths helpers, this month against last month, and
 * checks the notice list written from the result. initTestCase builds both tables and the
 * comparison once; every test reads them unchanged, except marksFollowTheWorker, which fills its
 * own table so it can delete a row. listLines writes the list through noticelist::write into
 * memory and splits it into lines without their ends. The tests then look for exact cp1252 lines,
 * their order and counts, and the per-cell marks that NoticeMarks derives from a comparison.
 */
#include "compare/MonthComparison.h"
#include "compare/NoticeList.h"
#include "compare/NoticeMarks.h"
#include "model/RecordTable.h"
#include "util/Cp1252.h"

#include "TestLocale.h"
#include "TwoMonths.h"

#include <QBuffer>
#include <QTest>

// Last month's file against this month's: the notices listed, each once and in its words.
class TestMonthComparison : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void listed_data();
    void listed();
    void orderPutsTheFileFirst();
    void sameFileListsNothing();
    void marksFollowTheWorker();

private:
    QList<QByteArray> listLines() const;

    // es_CL for the whole test object, so amounts in the expected lines use a point for thousands,
    // as in "2.800".
    TestLocale m_regional{"es_CL"};
    RecordTable m_last;
    RecordTable m_this;
    monthcompare::Comparison m_comparison;
};

void TestMonthComparison::initTestCase()
{
    twomonths::fillLastMonth(m_last);
    twomonths::fillThisMonth(m_this);
    // This month goes first and last month second; sameFileListsNothing makes the same call with
    // one table twice.
    m_comparison = monthcompare::compare(m_this, m_last);
}

QList<QByteArray> TestMonthComparison::listLines() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    noticelist::write(m_this, m_comparison, buffer);
    QList<QByteArray> lines = bytes.split('\n');
    for (QByteArray &line : lines)
        line.chop(1); // the CR
    // Splitting after the final line end leaves an empty last element; dropping it keeps only
    // written lines, with the header first.
    lines.removeLast();
    return lines;
}

void TestMonthComparison::listed_data()
{
    QTest::addColumn<QString>("line"); // as the saved list writes it

    // An empty first column marks a notice on the whole file rather than on one row; the other
    // columns are field position, field name, value and the notice text.
    QTest::addRow("most workers, same change")
        << u";26;nom_AFP;34;10 de 11 trabajadores cambiaron de AFP 05 a 34"_qs;
    QTest::addRow("total moved")
        << u";98;cotiza_mutual;2800;total 2.800, en el anterior 1.274: +1.526 (+120 %)"_qs;
    QTest::addRow("second contract paired by its mark") << u"1;26;nom_AFP;34;cambió de «05» a «34»"_qs;
    QTest::addRow("AFP of one worker") << u"5;26;nom_AFP;33;cambió de «08» a «33»"_qs;
    QTest::addRow("05 as the separated layout keeps it") << u"8;26;nom_AFP;34;cambió de «05» a «34»"_qs;
    // 2.469.134 is exactly twice 1.234.567, hence +100 % and more than half.
    QTest::addRow("taxable income doubled")
        << u"6;27;impo_afp;2469134;cambió de 1.234.567 a 2.469.134 (+100 %), más de la mitad"_qs;
    QTest::addRow("new without a hiring movement") << u"7;15;cod_mov;00;No está en el archivo anterior y no "
                                                      u"trae movimiento de contratación (01, 05 o 07) "
                                                      "ni fecha desde en el periodo"_qs;
    QTest::addRow("gone without leaving")
        << u";1;rut;1003-5 PEREZ SOTO ANA MARIA;1003-5 PEREZ SOTO ANA MARIA estaba en la línea 4 del archivo "
           "anterior, sin movimiento 02 Retiro, y no está en este"_qs;
    // 16.049.371 + 2.469.134 = 18.518.505, and 2.469.134 / 16.049.371 ≈ 0.154, shown as +15 %.
    QTest::addRow("total that moved less") << u";27;impo_afp;18518505;total 18.518.505, en el anterior "
                                              "16.049.371: +2.469.134 (+15 %)"_qs;
}

void TestMonthComparison::listed()
{
    QFETCH(QString, line);
    // A count of exactly 1 checks that the notice is listed once, not merely present; the line is
    // converted because the list is written in cp1252 bytes.
    QCOMPARE(listLines().count(cp1252::fromUnicode(line)), 1);
}

void TestMonthComparison::orderPutsTheFileFirst()
{
    // Nothing but what was planted: the hired workers, 1004 who left, 1001's marks and the fields
    // that did not change give no notice; the totals that moved less come last.
    QCOMPARE(listLines().constFirst(), cp1252::fromUnicode(u"N°;Campo;Nombre;Valor;Aviso"));
    QList<QByteArray> notices;
    for (const monthcompare::Notice &notice : m_comparison.notices) {
        const QByteArray line = noticelist::line(m_this, notice);
        // Each other notice is cut to its row and field columns, e.g. "6;27;impo_afp;…" becomes
        // "6;27" (the inner indexOf finds the first ';', the outer the second). Each Total notice
        // checks that all 16 of them came before it, so totals come last.
        if (notice.kind != monthcompare::NoticeKind::Total)
            notices.append(line.left(line.indexOf(';', line.indexOf(';') + 1)));
        else
            QCOMPARE(notices.size(), 16);
    }
    // Notices on the whole file come first, then rows in ascending order, then the worker missing
    // from this month, ";1".
    const QList<QByteArray> expected = {";26",  ";98",  "1;26",  "2;26",  "3;26",  "5;26",  "6;26",  "6;27",
                                        "7;15", "8;26", "10;26", "11;26", "12;26", "13;26", "14;26", ";1"};
    QCOMPARE(notices, expected);
    // count() must equal the 16 lines above, which leave out the Total notices.
    QCOMPARE(m_comparison.count(), expected.size());
    // The expected list holds twelve distinct row numbers (1, 2, 3, 5, 6, 7, 8, 10, 11, 12, 13 and
    // 14), which lineCount is expected to give.
    QCOMPARE(m_comparison.lineCount(), 12);
}

void TestMonthComparison::sameFileListsNothing()
{
    const monthcompare::Comparison same = monthcompare::compare(m_this, m_this);
    QCOMPARE(same.count(), 0);
    // Every row matches itself, so each worker is counted as present in both months.
    QCOMPARE(same.workersInBoth, m_this.rowCount());
    // Only totals may remain when a table is compared with itself, and count() leaves them out.
    for (const monthcompare::Notice &notice : same.notices)
        QCOMPARE(notice.kind, monthcompare::NoticeKind::Total);
}

void TestMonthComparison::marksFollowTheWorker()
{
    RecordTable table;
    twomonths::fillThisMonth(table);
    // The marks are built before the table changes, so the later checks show that a mark follows
    // its worker and not a row index.
    const NoticeMarks marks(table, monthcompare::compare(table, m_last));
    const int afp = RecordTable::fieldIndex("nom_AFP");
    QVERIFY(marks.contains(table, 4, afp));
    QVERIFY(!marks.contains(table, 4, RecordTable::fieldIndex("impo_afp")));
    QVERIFY(!marks.contains(table, 3, afp)); // 2001, hired

    // Deleting the first row moves every row up by one, so the same worker is now at index 3 and
    // keeps the same reason.
    table.moveTo(0);
    table.deleteRow();
    QCOMPARE(marks.reason(table, 3, afp), u"cambió de «08» a «33»"_qs);
    // Writing last month's value back into the cell is expected to clear the mark, so contains
    // looks at the cell's current text.
    QVERIFY(table.writeTextAt(3, afp, "8"));
    QVERIFY(!marks.contains(table, 3, afp)); // put back as it was: nothing to look at
}

QTEST_GUILESS_MAIN(TestMonthComparison)
#include "tst_monthcomparison.moc"
