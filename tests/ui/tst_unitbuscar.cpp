/*
 * Tests the TFrmBuscar search dialog against a RecordTable filled by fillNumberedRows. Each test
 * moves the table to a starting row, types or pastes a RUT into OvcERut, and presses BitBtn1 or
 * BitBtn2. It then checks the table's current row, whether the dialog closed, its result, and the
 * message boxes that ScriptedPlatform recorded.
 */
#include "app/JDGMessage.h"
#include "model/RecordTable.h"
#include "ui/UnitBuscar.h"
#include "ui/widgets/PictureEdit.h"

#include "NumberedRows.h"
#include "ScriptedPlatform.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTest>

// Lines of `fillNumberedRows`: `rut` 1000, 2000, 3000 ...
class TestUnitBuscar : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aceptar_data();
    void aceptar();
    void cancelarKeepsLine();
    void enterGoesToAceptarAndPressesIt();
};

// Columns: table size, starting row, text typed, row expected afterwards, and whether the RUT is
// found; a miss must leave the starting row unchanged.
void TestUnitBuscar::aceptar_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("after");
    QTest::addColumn<bool>("found");

    // Row 0 holds rut 1000, so 3000 is row 2.
    QTest::addRow("found") << 4 << 0 << QStringLiteral("3000") << 2 << true;
    QTest::addRow("current line matches") << 4 << 1 << QStringLiteral("2000") << 1 << true;
    QTest::addRow("not in the table") << 4 << 3 << QStringLiteral("999999999") << 3 << false;
    QTest::addRow("empty field is 0, no RUT is 0") << 4 << 2 << QString() << 2 << false;
    // With no lines the current row is -1 before and after.
    QTest::addRow("empty table") << 0 << -1 << QStringLiteral("1000") << -1 << false;
    // Dots and the part after the dash are dropped, so "3.000-K" searches 3000 and lands on row 2.
    QTest::addRow("with dots and check character") << 4 << 0 << QStringLiteral("3.000-K") << 2 << true;
    QTest::addRow("as clerks copy it, blanks around") << 4 << 3 << QStringLiteral(" 2.000-5 ") << 1 << true;
    // Only the text before the dash is searched, so this looks for 300, finds nothing and stays on
    // row 0.
    QTest::addRow("check character left out, not a digit of the body")
        << 4 << 0 << QStringLiteral("300-0") << 0 << false;
}

void TestUnitBuscar::aceptar()
{
    QFETCH(int, lines);
    QFETCH(int, current);
    QFETCH(QString, typed);
    QFETCH(int, after);
    QFETCH(bool, found);

    ScriptedPlatform platform;
    RecordTable table;
    fillNumberedRows(table, lines);
    table.moveTo(current);
    TFrmBuscar search(table);
    search.show();
    QTest::keyClicks(search.OvcERut, typed);
    // Focus is moved off the field first, so the later focus check shows the dialog itself returns
    // focus to OvcERut after a miss.
    search.BitBtn2->setFocus(); // where the click leaves it
    search.BitBtn1->click();

    QCOMPARE(table.currentRow(), after);
    // A hit closes the dialog with no box; a miss keeps it open with exactly one box carrying no
    // icon.
    QCOMPARE(search.isVisible(), !found);
    QCOMPARE(platform.messages.size(), found ? 0 : 1);
    if (!found) {
        QCOMPARE(platform.lastMessage(), QStringLiteral("Rut no encontrado"));
        QCOMPARE(platform.messages.constFirst().icon, platform::Icon::None);
        QCOMPARE(search.focusWidget(), search.OvcERut);
    }
    QCOMPARE(search.result(), found ? QDialog::Accepted : QDialog::Rejected);
}

void TestUnitBuscar::cancelarKeepsLine()
{
    ScriptedPlatform platform;
    RecordTable table;
    fillNumberedRows(table, 3);
    table.moveTo(1);
    TFrmBuscar search(table);
    search.show();
    QTest::keyClicks(search.OvcERut, QStringLiteral("3000"));
    search.BitBtn2->click();
    QCOMPARE(table.currentRow(), 1);
    QCOMPARE(search.result(), QDialog::Rejected);
    QVERIFY(platform.messages.isEmpty());
}

void TestUnitBuscar::enterGoesToAceptarAndPressesIt()
{
    JDGMessage::install();
    ScriptedPlatform platform;
    RecordTable table;
    fillNumberedRows(table, 3);
    table.moveTo(0);
    TFrmBuscar search(table);
    search.show();
    search.activateWindow();
    // Key focus only reaches a widget of the active window, so the focus check needs the wait.
    QVERIFY(QTest::qWaitForWindowActive(&search));
    QCOMPARE(QApplication::focusWidget(), search.OvcERut);
    // Ten digits typed: the field takes nine.
    QTest::keyClicks(search.OvcERut, QStringLiteral("1234567890"));
    // The tenth digit is refused by the field.
    QCOMPARE(search.OvcERut->value(), QStringLiteral("123456789"));
    // Pasted as clerks copy it: the check character is not searched for.
    search.OvcERut->clear();
    QApplication::clipboard()->setText(QStringLiteral("2.000-7"));
    search.OvcERut->paste();
    QCOMPARE(search.OvcERut->value(), QStringLiteral("2.000-7"));

    // The first Return only moves focus to BitBtn1 and the dialog stays open; the second Return,
    // sent to the button, accepts.
    QTest::keyClick(search.OvcERut, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), search.BitBtn1);
    QVERIFY(search.isVisible());
    QTest::keyClick(search.BitBtn1, Qt::Key_Return);
    // Polls until the dialog has hidden.
    QTRY_VERIFY(!search.isVisible());
    // The pasted "2.000-7" searched 2000, which is row 1.
    QCOMPARE(table.currentRow(), 1);
}

QTEST_MAIN(TestUnitBuscar)
#include "tst_unitbuscar.moc"
