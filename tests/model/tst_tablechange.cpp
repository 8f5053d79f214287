/*
 * Checks the change recording of RecordTable. After startRecording, edits made in place, through
 * the pending row or through tableops operations are gathered into a TableChange. takeChange hands
 * it out, and apply replays it backwards to undo or forwards to redo. snapshot renders every
 * value, unset marker and reader note as text, so a table before and after can be compared whole.
 * load builds a fixed table with display suspended and a note on row 1, and the locale is set once
 * for the whole class.
 */
#include "model/RecordTable.h"
#include "model/TableOperations.h"

#include "TestLocale.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace {

// Column positions are resolved once and shared by every edit lambda.
const int kRut = RecordTable::fieldIndex("rut");
const int kApePat = RecordTable::fieldIndex("ape_pat");
const int kImpoAfp = RecordTable::fieldIndex("impo_afp");
const int kTipoPago = RecordTable::fieldIndex("tipo_pago");

// Every value and note of a table, to compare tables whole.
QByteArray snapshot(const RecordTable &table)
{
    QByteArray out;
    for (int row = 0; row < table.rowCount(); ++row) {
        for (int position = 0; position < RecordTable::fieldCount(); ++position)
            out += (table.isNullAt(row, position) ? "~" : "") + table.textAt(row, position) + '|';
        if (const ReaderNote *note = table.readerNote(row)) {
            out += "note " + QByteArray::number(int(note->shape)) + ' ' + QByteArray::number(note->seen);
            for (const ReaderNote::Unreadable &entry : note->unreadable)
                out += ' ' + QByteArray::number(entry.position) + '=' + entry.text;
        }
        out += '\n';
    }
    return out;
}

// Five numbered lines; the reader saw an unreadable amount and a short line on the second.
void load(RecordTable &table, int rows = 5)
{
    table.open();
    table.suspendDisplay();
    for (int i = 1; i <= rows; ++i) {
        table.append();
        table.field(catalogue::kLinea).setInteger(i);
        table.field(kRut).setInteger(1000 * (i / 2 + 1));
        table.field(kApePat).setText("L" + QByteArray::number(i));
        table.field(kImpoAfp).setNumber(100 * i);
        table.fieldByName("dias_trab").setText("30");
        table.fieldByName("cot_obli_afp").setNumber(10);
        table.post();
    }
    ReaderNote note;
    note.shape = ReaderNote::Shape::Fields;
    note.seen = 104;
    // The note on row 1, the line numbered 2, records the shape Fields with seen 104 and an
    // unreadable impo_afp text.
    note.unreadable.push_back({kImpoAfp, "1059396.0", false});
    table.setReaderNote(1, note);
    table.resumeDisplay();
}

using Edit = std::function<void(RecordTable &)>;

} // namespace

class TestTableChange : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The locale lives as long as the test object, so every case runs under es_CL.
    void initTestCase() { m_locale = std::make_unique<TestLocale>("es_CL"); }
    void undoAndRedo_data();
    void undoAndRedo();
    void nothingChangedRecordsNothing_data();
    void nothingChangedRecordsNothing();
    void readerNoteLife_data();
    void readerNoteLife();
    void largeChangeResetsOnce();

private:
    std::unique_ptr<TestLocale> m_locale;
};

void TestTableChange::undoAndRedo_data()
{
    QTest::addColumn<Edit>("edit");
    // firstRow is where the cursor must land after undo, capped at the last row.
    QTest::addColumn<int>("firstRow");

    QTest::addRow("text written in place")
        << Edit([](RecordTable &t) { t.writeTextAt(3, kApePat, "NUEVO"); }) << 3;
    QTest::addRow("line number written in place")
        << Edit([](RecordTable &t) { t.writeIntegerAt(2, catalogue::kLinea, 9); }) << 2;
    QTest::addRow("line edited and posted") << Edit([](RecordTable &t) {
        t.moveTo(1);
        t.edit();
        t.field(kApePat).setText("OTRO");
        t.field(kImpoAfp).setNumber(5);
        t.markLineReviewed();
        t.post();
    }) << 1;
    QTest::addRow("line inserted") << Edit([](RecordTable &t) {
        t.moveTo(2);
        t.insert();
        t.field(kApePat).setText("NUEVA");
        t.post();
    }) << 2;
    // Deleting row 1 takes its note with it, so undo must restore the row, its note and the line
    // numbers that RenumerarLineas rewrote.
    QTest::addRow("noted line deleted, renumbered") << Edit([](RecordTable &t) {
        t.moveTo(1);
        t.deleteRow();
        tableops::RenumerarLineas(t);
    }) << 1;
    QTest::addRow("last line deleted") << Edit([](RecordTable &t) {
        t.moveTo(4);
        t.deleteRow();
    }) << 4;
    QTest::addRow("mass modification")
        << Edit([](RecordTable &t) { tableops::modifyEveryLine(t, tableops::MassOption::TipoPago, "02"); })
        << 0;
    QTest::addRow("second contracts")
        << Edit([](RecordTable &t) { tableops::assignSecondContracts(t); }) << 2;
    // Dismissing on impo_afp removes the unreadable entry, while dismissing on the Linea column
    // removes the shape note.
    QTest::addRow("note dismissed") << Edit([](RecordTable &t) { QVERIFY(t.dismissNote(1, kImpoAfp)); }) << 1;
    QTest::addRow("shape dismissed") << Edit([](RecordTable &t) {
        QVERIFY(t.dismissNote(1, catalogue::kLinea));
    }) << 1;
    QTest::addRow("several kinds in one") << Edit([](RecordTable &t) {
        t.writeTextAt(4, kTipoPago, "03");
        t.moveTo(0);
        t.deleteRow();
        t.append();
        t.field(kApePat).setText("FIN");
        t.post();
        t.writeTextAt(0, kApePat, "X");
    }) << 0;
}

void TestTableChange::undoAndRedo()
{
    QFETCH(Edit, edit);
    QFETCH(int, firstRow);

    RecordTable table;
    load(table);
    // The cursor starts on row 2, so the check after undo shows that the cursor moves to the
    // change's first row.
    table.moveTo(2);
    table.startRecording();
    const QByteArray before = snapshot(table);
    edit(table);
    const QByteArray after = snapshot(table);
    QVERIFY(after != before);
    const TableChange change = table.takeChange();
    QVERIFY(!change.isEmpty());
    QVERIFY(!table.hasRecordedChange());

    // true undoes and false redoes. Undoing twice shows that a taken change can be applied again.
    table.apply(change, true);
    QCOMPARE(snapshot(table), before);
    // For "last line deleted", firstRow is 4 and undo restores five rows, so the expected cursor
    // is min(4, 4) = 4.
    QCOMPARE(table.currentRow(), std::min(firstRow, table.rowCount() - 1));
    table.apply(change, false);
    QCOMPARE(snapshot(table), after);
    table.apply(change, true);
    QCOMPARE(snapshot(table), before);
    // Applying is no change of its own.
    QVERIFY(!table.hasRecordedChange());
}

// Each edit ends with the stored values it started with: the same text or number, a cancelled
// insert, no note to dismiss, or lines already numbered 1 to 5.
void TestTableChange::nothingChangedRecordsNothing_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addRow("same text in place") << Edit([](RecordTable &t) { t.writeTextAt(0, kApePat, "L1"); });
    QTest::addRow("same number posted") << Edit([](RecordTable &t) {
        t.moveTo(1);
        t.edit();
        t.field(kImpoAfp).setNumber(200);
        t.markLineReviewed();
        t.post();
    });
    QTest::addRow("insert cancelled") << Edit([](RecordTable &t) {
        t.insert();
        t.field(kApePat).setText("X");
        t.cancel();
    });
    QTest::addRow("dismissing a cell without a note")
        << Edit([](RecordTable &t) { QVERIFY(!t.dismissNote(0, kImpoAfp)); });
    QTest::addRow("renumbering numbered lines") << Edit([](RecordTable &t) { tableops::RenumerarLineas(t); });
}

void TestTableChange::nothingChangedRecordsNothing()
{
    QFETCH(Edit, edit);
    RecordTable table;
    load(table);
    table.startRecording();
    QSignalSpy recorded(&table, &RecordTable::changeRecorded);
    edit(table);
    QVERIFY(!table.hasRecordedChange());
    // Besides having nothing to take, the table sends no changeRecorded signal.
    QCOMPARE(recorded.count(), 0);
}

// What the reader saw stays until its field gets another value, or the clerk dismisses it.
void TestTableChange::readerNoteLife_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<bool>("amountNoted");
    QTest::addColumn<bool>("shapeNoted");

    QTest::addRow("the same value stored again") << Edit([](RecordTable &t) {
        t.moveTo(1);
        t.edit();
        t.field(kImpoAfp).setNumber(200);
        t.markLineReviewed();
        t.post();
    }) << true << true;
    QTest::addRow("the same value in place")
        << Edit([](RecordTable &t) { t.writeTextAt(1, kApePat, "L2"); }) << true << true;
    // Writing another field in place keeps both notes. Only a post after markLineReviewed clears
    // the shape note.
    QTest::addRow("another field changed, line not reviewed")
        << Edit([](RecordTable &t) { t.writeTextAt(1, kApePat, "OTRO"); }) << true << true;
    QTest::addRow("another field changed, line reviewed") << Edit([](RecordTable &t) {
        t.moveTo(1);
        t.edit();
        t.field(kApePat).setText("OTRO");
        t.markLineReviewed();
        t.post();
    }) << true << false;
    // Storing a new amount clears the amount note, but the shape note stays because the line was
    // not marked reviewed.
    QTest::addRow("the amount changed") << Edit([](RecordTable &t) {
        t.moveTo(1);
        t.edit();
        t.field(kImpoAfp).setNumber(1059396);
        t.post();
    }) << false << true;
    QTest::addRow("amount dismissed")
        << Edit([](RecordTable &t) { t.dismissNote(1, kImpoAfp); }) << false << true;
    QTest::addRow("shape dismissed") << Edit([](RecordTable &t) { t.dismissNote(1, catalogue::kLinea); })
                                     << true << false;
}

void TestTableChange::readerNoteLife()
{
    QFETCH(Edit, edit);
    QFETCH(bool, amountNoted);
    QFETCH(bool, shapeNoted);

    RecordTable table;
    load(table);
    edit(table);
    QCOMPARE(table.hasNoteOn(1, kImpoAfp), amountNoted);
    QCOMPARE(table.hasNoteOn(1, catalogue::kLinea), shapeNoted);
}

// A change of many lines is undone and redone in one pass that resets the grid once; each cell
// costs its step and its two values.
void TestTableChange::largeChangeResetsOnce()
{
    RecordTable table;
    load(table, 1000);
    table.startRecording();
    tableops::modifyEveryLine(table, tableops::MassOption::TipoPago, "02");
    const TableChange change = table.takeChange();
    QCOMPARE(change.cellCount(), 1000);
    QCOMPARE(change.changedRowCount(), 1000);
    // Each cell keeps its old and new value, each sized as the field plus one byte. Together with
    // 16 bytes per step this gives the upper bound checked below.
    const std::size_t values = 2 * (1 + std::size_t(catalogue::field(kTipoPago).size));
    QVERIFY(change.memoryBytes() <= 1000 * (16 + values));

    QSignalSpy resets(&table, &RecordTable::tableReset);
    QSignalSpy rows(&table, &RecordTable::rowChanged);
    // Undo sends one tableReset and no rowChanged signals. It restores the empty tipo_pago that
    // load never set and leaves the cursor on row 0.
    table.apply(change, true);
    QCOMPARE(resets.count(), 1);
    QCOMPARE(rows.count(), 0);
    QCOMPARE(table.textAt(999, kTipoPago), QByteArray());
    QCOMPARE(table.currentRow(), 0);
}

QTEST_GUILESS_MAIN(TestTableChange)
#include "tst_tablechange.moc"
