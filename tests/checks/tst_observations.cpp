/*
 * Tests how Observations keeps a table's faults in step with RecordTable changes. Editing a stored
 * cell checks that line again. Deleting or inserting rows shifts the observations below them. A
 * suspended display, a mass change or new code tables check every line again. A large table is
 * checked whole, and after a reset a large one is checked in steps on the event loop. The tests
 * also cover next/previous navigation with wrap-around, the exact bytes of the observation list
 * file, and reader notes that show as observations and follow their row until the noted value
 * changes. Every test starts from fillThreeLines, run by init().
 */
#include "CheckedLine.h"
#include "TestLocale.h"

#include "checks/ObservationList.h"
#include "checks/Observations.h"
#include "model/TableOperations.h"

#include <QBuffer>
#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace {

const int kSexo = RecordTable::fieldIndex("sexo");
const int kDiasTrab = RecordTable::fieldIndex("dias_trab");
const int kNumCarSim = RecordTable::fieldIndex("num_car_sim");

// What the reader would note of a line of 860 characters whose `dias_trab` held "5 ".
ReaderNote shortLineNote()
{
    ReaderNote note;
    // A wrong-length line becomes an observation at position 0 of its row, whose reason quotes 860
    // against the 861 expected.
    note.shape = ReaderNote::Shape::Length;
    note.seen = 860;
    // The tests that use this note store "00" in that field, as the reader would have left it.
    note.unreadable.push_back({kDiasTrab, "5 "});
    return note;
}

// Three lines, the second with a wrong `sexo`.
void fillThreeLines(RecordTable &table)
{
    table.open();
    appendCheckedLine(table);
    appendCheckedLine(table, {{"sexo", "X"}});
    appendCheckedLine(table);
}

} // namespace

class TestObservations : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt runs init() before every test function, so each test starts from the same three lines,
    // the second with a wrong sexo.
    void init() { fillThreeLines(m_table); }
    void storedCellIsRechecked();
    void deletionShiftsWithoutRecheckingForTheNumbering();
    void insertionShifts();
    void suspendedDeletionIsSeenAtTheReset();
    void massModificationRechecksEveryLine();
    void newCodeTablesRecheckEveryLine();
    void nextAndPrevious_data();
    void nextAndPrevious();
    void listFileBytes();
    void largeTableIsCheckedWhole();
    void largeResetIsCheckedInSteps_data();
    void largeResetIsCheckedInSteps();
    void readerNotesShowAsObservations();
    void readerNotesFollowTheirRow_data();
    void readerNotesFollowTheirRow();

private:
    // Declared before m_table, so the locale is in place before the table is built and until after
    // it is gone.
    TestLocale m_regional{"es_CL"};
    RecordTable m_table;
};

void TestObservations::storedCellIsRechecked()
{
    Observations observations(m_table, testCodeTables());
    QCOMPARE(observations.count(), 1);
    QVERIFY(observations.contains(1, kSexo));
    QSignalSpy changed(&observations, &Observations::changed);
    // Writing one stored cell checks only its line again; the fault goes, with one changed signal.
    m_table.writeTextAt(1, kSexo, "M");
    QCOMPARE(observations.count(), 0);
    QCOMPARE(observations.lineCount(), 0);
    QCOMPARE(changed.count(), 1);
}

void TestObservations::deletionShiftsWithoutRecheckingForTheNumbering()
{
    Observations observations(m_table, testCodeTables());
    QSignalSpy changed(&observations, &Observations::changed);
    m_table.moveTo(0);
    // Deleting row 0 moves the sexo fault from row 1 to row 0; renumbering Linea afterwards must
    // not add another changed signal.
    m_table.deleteRow();
    tableops::RenumerarLineas(m_table);
    QVERIFY(observations.contains(0, kSexo));
    QCOMPARE(observations.count(), 1);
    QCOMPARE(changed.count(), 1); // the removal; numbering `Linea` again needs no check
}

void TestObservations::insertionShifts()
{
    Observations observations(m_table, testCodeTables());
    m_table.moveTo(0);
    // The empty inserted row 0 pushes the fault to row 2 and has its own observation for rut;
    // cancel removes the row, and the fault returns to row 1.
    m_table.insert();
    QVERIFY(observations.contains(2, kSexo));
    QVERIFY(observations.contains(0, RecordTable::fieldIndex("rut"))); // the new line is empty
    m_table.cancel();
    QVERIFY(observations.contains(1, kSexo));
    QCOMPARE(observations.count(), 1);
}

void TestObservations::suspendedDeletionIsSeenAtTheReset()
{
    Observations observations(m_table, testCodeTables());
    {
        // While the display is suspended, the deletion is not followed row by row; the reset when
        // `suspended` goes finds the fault at its new row, 0.
        const SuspendedDisplay suspended(m_table);
        m_table.moveTo(0);
        m_table.deleteRow();
    }
    QVERIFY(observations.contains(0, kSexo));
    QCOMPARE(observations.lineCount(), 1);
}

void TestObservations::massModificationRechecksEveryLine()
{
    Observations observations(m_table, testCodeTables());
    // Setting "X" on every line gives three observations on three lines.
    tableops::setEveryLine(m_table, kSexo, "X");
    QCOMPARE(observations.count(), 3);
    QCOMPARE(observations.lineCount(), 3);
}

void TestObservations::newCodeTablesRecheckEveryLine()
{
    Observations observations(m_table, testCodeTables());
    observations.setCodeTables(CodeTables());
    QVERIFY(observations.contains(0, RecordTable::fieldIndex("tipo_pago")));
    QCOMPARE(observations.lineCount(), 3);
}

void TestObservations::nextAndPrevious_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<int>("expectedRow");
    QTest::addColumn<int>("expectedPosition");

    // Observations at (0, 3), (1, 6) and (2, 3).
    QTest::addRow("before the first line") << -1 << 0 << true << 0 << 3;
    QTest::addRow("next in the same line") << 0 << 0 << true << 0 << 3;
    QTest::addRow("next in a later line") << 0 << 3 << true << 1 << 6;
    // Going forward from the last observation, (2, 3), wraps to the first, (0, 3).
    QTest::addRow("next wraps to the top") << 2 << 3 << true << 0 << 3;
    QTest::addRow("previous in an earlier line") << 1 << 6 << false << 0 << 3;
    QTest::addRow("previous wraps to the end") << 0 << 3 << false << 2 << 3;
    // Position 105 lies past the row's last field, so previous still finds (2, 3) in the same row.
    QTest::addRow("previous from past the last field") << 2 << 105 << false << 2 << 3;
}

void TestObservations::nextAndPrevious()
{
    QFETCH(int, row);
    QFETCH(int, position);
    QFETCH(bool, forward);
    QFETCH(int, expectedRow);
    QFETCH(int, expectedPosition);
    const int apePat = RecordTable::fieldIndex("ape_pat");
    // Blanking ape_pat on rows 0 and 2 makes the observations at position 3; row 1's sexo gives
    // position 6.
    m_table.writeTextAt(0, apePat, "");
    m_table.writeTextAt(2, apePat, "");
    const Observations observations(m_table, testCodeTables());
    const auto cell = forward ? observations.next(row, position) : observations.previous(row, position);
    QVERIFY(cell.has_value());
    QCOMPARE(*cell, (ObservationCell{expectedRow, expectedPosition}));
}

void TestObservations::listFileBytes()
{
    // The ";" in a value is written as "," so that the list's columns stay apart. The list numbers
    // lines from 1 (row 2 is "3"), and the year bound is next year's, computed the same way here.
    m_table.writeTextAt(2, RecordTable::fieldIndex("remu_desde"), "01;024");
    const Observations observations(m_table, testCodeTables());
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    observationlist::write(m_table, observations, file);
    QCOMPARE(file.data(), QByteArray("N\xB0;Campo;Nombre;Valor;Observaci\xF3n\r\n"
                                     "2;6;sexo;X;Debe ser M o F, no \xAB"
                                     "X\xBB\r\n"
                                     "3;9;remu_desde;01,024;Debe ser un periodo mmaaaa (mes 01 a 12, a\xF1o "
                                     "1980 a "
                                     + QByteArray::number(QDate::currentDate().year() + 1)
                                     + "), no \xAB"
                                       "01,024\xBB\r\n"));

    // What the load did to the file comes first, a ";" in it written as ",".
    QBuffer withNotes;
    withNotes.open(QIODevice::WriteOnly);
    // Each file note becomes a line just after the header, with its first four columns empty.
    observationlist::write(m_table, observations, withNotes,
                           {fileNote(FileNote::Kind::Utf8, linelayout::Layout::Separated),
                            fileNote(FileNote::Kind::TrailingSeparator, linelayout::Layout::Separated)});
    const QByteArrayList lines = withNotes.data().split('\n');
    QCOMPARE(lines.mid(1, 2),
             (QByteArrayList{";;;;Le\xED"
                             "do como UTF-8 y convertido a Windows-1252\r",
                             ";;;;Cada l\xEDnea terminaba con un \",\" de m\xE1s, que no se lee "
                             "como campo ni se escribe\r"}));
    // After the notes, the list is the same as the list without them, from its second line on.
    QCOMPARE(lines.mid(3).join('\n'), file.data().mid(file.data().indexOf('\n') + 1));
}

QTEST_GUILESS_MAIN(TestObservations)
// A table large enough to be checked in parts: no line is left out or counted twice.
void TestObservations::largeTableIsCheckedWhole()
{
    m_table.open();
    for (int row = 0; row < 10000; ++row)
        appendCheckedLine(m_table);
    // The first and last rows, and two adjacent rows in the middle; a row lost or counted twice
    // where the table is cut into parts would change the list.
    const QList<int> faulty = {0, 4095, 4096, 5000, 9999};
    for (const int row : faulty)
        m_table.writeTextAt(row, kSexo, "X");
    Observations observations(m_table, testCodeTables());
    QList<int> rows;
    for (const ObservationCell &cell : observations.all())
        rows.append(cell.row);
    // all() returns cells in row order, so an exact match means every faulty row appears once.
    QCOMPARE(rows, faulty);
}

// After a reset a large table is checked a step at a time as the event loop turns; whatever is asked
// meanwhile, and the lines deleted meanwhile, leave the answers those of every line checked.
void TestObservations::largeResetIsCheckedInSteps_data()
{
    QTest::addColumn<bool>("askFirst");
    QTest::addRow("left to the steps") << false;
    QTest::addRow("counted at once") << true;
}

void TestObservations::largeResetIsCheckedInSteps()
{
    QFETCH(bool, askFirst);
    m_table.open();
    for (int row = 0; row < 40000; ++row)
        appendCheckedLine(m_table);
    Observations observations(m_table, testCodeTables());
    QSignalSpy changed(&observations, &Observations::changed);
    {
        const SuspendedDisplay suspended(m_table);
        for (const int row : {0, 16384, 39999}) // 16384: the first line of the second step
            m_table.writeTextAt(row, kSexo, "X");
    }
    QVERIFY(observations.isChecking());
    QCOMPARE(changed.count(), 1);
    QVERIFY(observations.contains(39999, kSexo)); // that line is checked when asked for
    if (askFirst)
        QCOMPARE(observations.count(), 3);
    QCoreApplication::processEvents(); // one step, or none left
    m_table.moveTo(100);
    // Rows 100 and 39000 both lie above the faults at 16384 and 39999: those become 16383 and
    // 39997, while row 0 stays.
    m_table.deleteRow(); // before the lines checked so far
    m_table.moveTo(39000);
    m_table.deleteRow(); // among the lines still waiting, if any
    QTRY_VERIFY(!observations.isChecking());
    // Both data rows, asking first or not, must end with the same signals and the same answers as
    // a full check.
    QCOMPARE(changed.count(), 4);
    QList<int> rows;
    for (const ObservationCell &cell : observations.all())
        rows.append(cell.row);
    QCOMPARE(rows, (QList<int>{0, 16383, 39997}));
    QCOMPARE(observations.lineCount(), 3);
}

void TestObservations::readerNotesShowAsObservations()
{
    m_table.writeTextAt(1, kDiasTrab, "00");
    m_table.setReaderNote(1, shortLineNote());
    Observations observations(m_table, testCodeTables());
    QCOMPARE(observations.all(), (QList<ObservationCell>{{1, 0}, {1, kSexo}, {1, kDiasTrab}}));
    QCOMPARE(observations.reason(1, 0),
             u"La línea traía 860 caracteres, no 861: los campos después de lo que falta o sobra pueden "
             u"estar en otras columnas");
    // The reason quotes the text read and the value kept in its place.
    QCOMPARE(observations.reason(1, kDiasTrab),
             u"El archivo traía «5 », que no se lee como número: quedó 00");
}

// A note stays with its row until what it says of gets another value.
void TestObservations::readerNotesFollowTheirRow_data()
{
    using Change = std::function<void(RecordTable &)>;
    QTest::addColumn<Change>("change");
    QTest::addColumn<QList<ObservationCell>>("left");

    const auto edited = [](bool reviewed, int position, QByteArray text) {
        return Change([=](RecordTable &table) {
            table.moveTo(1);
            table.edit();
            table.field(position).setText(text);
            if (reviewed)
                table.markLineReviewed();
            table.post();
        });
    };
    QTest::addRow("the noted field stored as it was")
        << edited(false, kDiasTrab, "00") << QList<ObservationCell>{{1, 0}, {1, kDiasTrab}};
    // A new value in the noted field drops that field's note but keeps the whole-line one.
    QTest::addRow("the noted field changed")
        << edited(false, kDiasTrab, "05") << QList<ObservationCell>{{1, 0}};
    QTest::addRow("another field stored")
        << edited(false, kNumCarSim, "1") << QList<ObservationCell>{{1, 0}, {1, kDiasTrab}};
    QTest::addRow("the line saved whole unchanged")
        << edited(true, kDiasTrab, "00") << QList<ObservationCell>{{1, 0}, {1, kDiasTrab}};
    // Saving the line whole drops the whole-line note at position 0. The dias_trab note stays,
    // since its value is unchanged.
    QTest::addRow("the line saved whole")
        << edited(true, kNumCarSim, "1") << QList<ObservationCell>{{1, kDiasTrab}};
    QTest::addRow("an edit cancelled") << Change([](RecordTable &table) {
        table.moveTo(1);
        table.edit();
        table.field(kDiasTrab).setText("00");
        table.markLineReviewed();
        table.cancel();
    }) << QList<ObservationCell>{{1, 0}, {1, kDiasTrab}};
    QTest::addRow("mass modification of the field")
        << Change([](RecordTable &table) { tableops::setEveryLine(table, kDiasTrab, "05"); })
        << QList<ObservationCell>{{1, 0}};
    // Deleting the line before moves both notes up to row 0; deleting their own line drops them.
    QTest::addRow("the line before deleted") << Change([](RecordTable &table) {
        table.moveTo(0);
        table.deleteRow();
    }) << QList<ObservationCell>{{0, 0}, {0, kDiasTrab}};
    QTest::addRow("its own line deleted") << Change([](RecordTable &table) {
        table.moveTo(1);
        table.deleteRow();
    }) << QList<ObservationCell>{};
}

void TestObservations::readerNotesFollowTheirRow()
{
    QFETCH(std::function<void(RecordTable &)>, change);
    QFETCH(QList<ObservationCell>, left);

    m_table.writeTextAt(1, kSexo, "M");
    m_table.writeTextAt(1, kDiasTrab, "00");
    m_table.setReaderNote(1, shortLineNote());
    Observations observations(m_table, testCodeTables());
    change(m_table);
    QCOMPARE(observations.all(), left);
}

#include "tst_observations.moc"
