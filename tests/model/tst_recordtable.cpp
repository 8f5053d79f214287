/*
 * Exercises RecordTable as a cursor-based row store. Rows are opened, then appended or inserted,
 * filled through FieldRef setters, and finally posted or cancelled. They are read back through
 * textAt or through the same FieldRef. Data-driven cases run each conversion under a regional
 * locale built by TestLocale, and errorOf turns failures into message strings. Other cases pin the
 * cursor position after inserts, deletes, locate and navigation, and also cover the revision
 * counter, the signals a view hears and the reuse of row memory when the table is opened again.
 * Each test builds its own table, so no state passes between tests.
 */
#include "model/RecordTable.h"
#include "util/AppError.h"

#include "ErrorOf.h"
#include "TestLocale.h"

#include <QSignalSpy>
#include <QTest>

#include <cstdlib>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// A table with `n` stored rows whose `Linea` is 1..n.
void fill(RecordTable &table, int n)
{
    // Opening first gives a table with no rows, as openedAgain shows, so fill can also be used on
    // a table that already holds rows.
    table.open();
    // Each append and post pair adds one row at the end. The post leaves insert mode, so the next
    // append starts cleanly.
    for (int i = 1; i <= n; ++i) {
        table.append();
        table.fieldByName("Linea").setInteger(i);
        table.post();
    }
}

// Reads the Linea column of every stored row in order, so a test can compare the row order as one
// list.
QList<int> lineas(RecordTable &table)
{
    QList<int> numbers;
    for (int row = 0; row < table.rowCount(); ++row)
        numbers.append(table.textAt(row, catalogue::kLinea).toInt());
    return numbers;
}

} // namespace

class TestRecordTable : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void conversions_data();
    void conversions();
    void failures_data();
    void failures();
    void unsetAndEmpty();
    void looseEmptyTextKeepsValue();
    void fieldNamesIgnoreCase_data();
    void fieldNamesIgnoreCase();
    void insertBeforeCurrentRow();
    void openedAgain_data();
    void openedAgain();
    void nextFromLastRow();
    void deleteRows();
    void locate();
    void movingThePendingRow();
    void cancelRestoresRow();
    void revisionCountsRealChanges();
    void blankRowsForALoader();
    void revisionIgnoresUnchangedValues_data();
    void revisionIgnoresUnchangedValues();
    void emptyTextIntoTextField();
    void cursorMovedBeforeRemovalSignalled();
    void signalsAndSuspendedDisplay();
};

// Each row: locale, field, how it is set ("text", "number", "integer", "loose-text"), the input,
// and what reading the field as text gives.
void TestRecordTable::conversions_data()
{
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("setter");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("text");

    // Every case runs once per locale. es_CL writes a decimal comma and en_US a decimal point, and
    // two5 carries the expected form for each.
    for (const QByteArray &locale : {QByteArray("es_CL"), QByteArray("en_US")}) {
        const bool comma = locale == "es_CL";
        const QByteArray two5 = comma ? "2,5" : "2.5";
        // Names each case after its locale and pushes the locale as the first column. The call
        // chain then adds the field, the setter, the input and the expected text.
        auto row = [&](const char *name) -> QTestData & {
            return QTest::addRow("%s %s", locale.constData(), name) << locale;
        };
        row("500000 general text") << QByteArray("impo_afp") << u"number"_s << QByteArray("500000")
                                   << QByteArray("500000");
        row("2.5 general text") << QByteArray("porc_trab_pesado") << u"number"_s << QByteArray("2.5") << two5;
        // The sum 0.1+0.2 stored as a double prints as 0.30000000000000004 at 17 digits. The
        // expected "0,3" or "0.3" shows the text is written with 15 significant digits.
        row("0.1+0.2 rounds to 15 digits")
            << QByteArray("tasa_ex_caja") << u"number"_s << QByteArray("0.30000000000000004")
            << QByteArray(comma ? "0,3" : "0.3");
        row("negative amount") << QByteArray("asig_fam") << u"number"_s << QByteArray("-100")
                               << QByteArray("-100");
        row("negative fraction") << QByteArray("cot_pactada") << u"number"_s << QByteArray("-2.75")
                                 << QByteArray(comma ? "-2,75" : "-2.75");
        // At 1e15 the text switches to exponent form in both locales, while 500000 above stays
        // plain.
        row("exponent from 1e15") << QByteArray("rut") << u"number"_s << QByteArray("1e15")
                                  << QByteArray("1e+15");
        row("number into text field")
            << QByteArray("tipo_pago") << u"number"_s << QByteArray("1") << QByteArray("1");
        row("fraction into text field")
            << QByteArray("tasa_pac_afp") << u"number"_s << QByteArray("2.5") << two5;
        // dv holds a single character, so the number 12 becomes the text "12" and only its first
        // byte "1" is kept.
        row("number text cut to size")
            << QByteArray("dv") << u"number"_s << QByteArray("12") << QByteArray("1");
        // ape_pat holds 30 bytes, so the 34-byte input loses its last four.
        row("text cut to 30") << QByteArray("ape_pat") << u"text"_s
                              << QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZ12345678")
                              << QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234");
        row("text keeps blanks") << QByteArray("ape_pat") << u"text"_s << QByteArray(" PEREZ  ")
                                 << QByteArray(" PEREZ  ");
        // The bytes above 0x7F are stored and returned unchanged, not read as UTF-8.
        row("cp1252 bytes kept") << QByteArray("nombres") << u"text"_s << QByteArray("MU\xD1OZ \xBA")
                                 << QByteArray("MU\xD1OZ \xBA");
        // The text setter on a floating field parses with the regional decimal separator, so the
        // same two5 text is accepted in each locale.
        row("floating from regional text") << QByteArray("impo_afp") << u"text"_s << two5 << two5;
        row("integer from text") << QByteArray("nacion") << u"text"_s << QByteArray("1") << QByteArray("1");
        // A number set into the integer field nacion rounds half to even: 2.5 gives 2 here and 3.5
        // gives 4 below.
        row("integer rounds half to even down")
            << QByteArray("nacion") << u"number"_s << QByteArray("2.5") << QByteArray("2");
        row("integer rounds half to even up")
            << QByteArray("nacion") << u"number"_s << QByteArray("3.5") << QByteArray("4");
        row("integer into text field")
            << QByteArray("dias_trab") << u"integer"_s << QByteArray("30") << QByteArray("30");
        // Loose text accepts the locale's thousands separators, so "12.345.678" under es_CL stores
        // 12345678. failures_data shows that plain setText refuses separators.
        row("loose text with thousands")
            << QByteArray("impo_afp") << u"loose-text"_s << QByteArray(comma ? "12.345.678" : "12,345,678")
            << QByteArray("12345678");
        // Loose text trims blanks and takes a trailing minus, so " 1,5- " under es_CL becomes
        // -1,5.
        row("loose text trailing sign")
            << QByteArray("impo_afp") << u"loose-text"_s << QByteArray(comma ? " 1,5- " : " 1.5- ")
            << QByteArray(comma ? "-1,5" : "-1.5");
        row("loose text exponent") << QByteArray("impo_afp") << u"loose-text"_s << QByteArray("1e3")
                                   << QByteArray("1000");
        row("loose text into integer rounds")
            << QByteArray("nacion") << u"loose-text"_s << QByteArray(" 1 ") << QByteArray("1");
        // remu_desde is a six-byte text field, so "05202499" is cut to "052024".
        row("loose text into text field")
            << QByteArray("remu_desde") << u"loose-text"_s << QByteArray("05202499") << QByteArray("052024");
    }
}

void TestRecordTable::conversions()
{
    QFETCH(QByteArray, locale);
    QFETCH(QByteArray, field);
    QFETCH(QString, setter);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, text);

    // regional stays alive for the whole case, so the setter and both readings below run under the
    // requested locale.
    TestLocale regional(locale.constData());
    RecordTable table;
    table.open();
    table.append();
    // The FieldRef is taken on the pending row and still reads that row after the post.
    FieldRef f = table.fieldByName(field);
    if (setter == u"text")
        f.setText(input);
    else if (setter == u"number")
        f.setNumber(input.toDouble());
    else if (setter == u"integer")
        f.setInteger(input.toLongLong());
    else
        f.setLoose(input);
    table.post();
    // The value is checked both through the FieldRef and in stored row 0, so a conversion held
    // only in the pending buffer would fail the second check.
    QCOMPARE(f.asText(), text);
    QCOMPARE(table.textAt(0, f.position()), text);
}

// Each case names a field, an action, an input and the exact message. The action "read-number"
// stores text and then reads it as a number, and "lookup" only resolves the name. Setter messages
// name the field, while read-number messages do not.
void TestRecordTable::failures_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("setter");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("message");

    QTest::addRow("not a float") << QByteArray("rut") << u"text"_s << QByteArray("12A")
                                 << u"'12A' is not a valid floating point value for field 'rut'"_s;
    // Even under es_CL, whose separators these are, setText refuses a thousands separator.
    QTest::addRow("thousands refused in plain text")
        << QByteArray("impo_afp") << u"text"_s << QByteArray("1.234,5")
        << u"'1.234,5' is not a valid floating point value for field 'impo_afp'"_s;
    // Under es_CL "1,5" is a valid decimal, but nacion takes only whole numbers.
    QTest::addRow("not an integer") << QByteArray("nacion") << u"text"_s << QByteArray("1,5")
                                    << u"'1,5' is not a valid integer value for field 'nacion'"_s;
    QTest::addRow("loose empty into float") << QByteArray("impo_afp") << u"loose-text"_s << QByteArray("")
                                            << u"Invalid value for field 'impo_afp'"_s;
    QTest::addRow("loose letter into integer") << QByteArray("nacion") << u"loose-text"_s << QByteArray("X")
                                               << u"Invalid value for field 'nacion'"_s;
    QTest::addRow("loose blank into integer") << QByteArray("nacion") << u"loose-text"_s << QByteArray(" ")
                                              << u"Invalid value for field 'nacion'"_s;
    // 99999999999 is beyond 32 bits, so loose text cannot store it in nacion.
    QTest::addRow("loose number beyond 32 bits into integer")
        << QByteArray("nacion") << u"loose-text"_s << QByteArray("99999999999")
        << u"Invalid value for field 'nacion'"_s;
    // The empty text stored in dv cannot be read as a number, and the message quotes the empty
    // text.
    QTest::addRow("empty text read as number") << QByteArray("dv") << u"read-number"_s << QByteArray("")
                                               << u"'' is not a valid floating point value"_s;
    QTest::addRow("letters read as number") << QByteArray("tipo_pago") << u"read-number"_s << QByteArray("A1")
                                            << u"'A1' is not a valid floating point value"_s;
    QTest::addRow("unknown field") << QByteArray("no_such_field") << u"lookup"_s << QByteArray()
                                   << u"Field 'no_such_field' not found"_s;
}

void TestRecordTable::failures()
{
    QFETCH(QByteArray, field);
    QFETCH(QString, setter);
    QFETCH(QByteArray, input);
    QFETCH(QString, message);

    // Every failure case runs under es_CL, so the separators in the inputs are judged by that
    // locale.
    TestLocale regional("es_CL");
    RecordTable table;
    table.open();
    table.append();
    const QString failure = errorOf([&] {
        if (setter == u"lookup") {
            table.fieldByName(field);
            return;
        }
        FieldRef f = table.fieldByName(field);
        if (setter == u"text") {
            f.setText(input);
        } else if (setter == u"loose-text") {
            f.setLoose(input);
        } else {
            f.setText(input);
            f.asNumber();
        }
    });
    QCOMPARE(failure, message);
    // A failed setter or read does not cancel the appended row.
    QVERIFY(table.isPending()); // a failure leaves the row pending
}

// Setting empty text unsets a field, and an unset field reads as empty text and as 0.0. By
// contrast, setInteger(0) gives a real value that is not null, and a default LooseValue unsets
// again.
void TestRecordTable::unsetAndEmpty()
{
    RecordTable table;
    table.open();
    table.append();
    FieldRef amount = table.fieldByName("impo_afp");
    amount.setNumber(10);
    amount.setText("");
    QVERIFY(amount.isNull());
    QCOMPARE(amount.asText(), QByteArray());
    QCOMPARE(amount.asNumber(), 0.0);
    FieldRef nacion = table.fieldByName("nacion");
    QVERIFY(nacion.isNull());
    nacion.setInteger(0);
    QVERIFY(!nacion.isNull());
    QCOMPARE(nacion.asText(), QByteArray("0"));
    FieldRef name = table.fieldByName("ape_pat");
    QCOMPARE(name.asText(), QByteArray());
    name.setLoose(LooseValue());
    QVERIFY(name.isNull());
}

// An empty loose value into a floating field is an error, and the field keeps the 42 it held
// before the failed call.
void TestRecordTable::looseEmptyTextKeepsValue()
{
    RecordTable table;
    table.open();
    table.append();
    FieldRef amount = table.fieldByName("impo_afp");
    amount.setNumber(42);
    QVERIFY(!errorOf([&] { amount.setLoose(QByteArray()); }).isEmpty());
    QCOMPARE(amount.asNumber(), 42.0);
}

// Each pair maps a spelling used for lookup to the catalogue's own spelling, which itself mixes
// upper and lower case.
void TestRecordTable::fieldNamesIgnoreCase_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("catalogueName");
    const char *pairs[][2] = {
        {"linea", "Linea"},
        {"LINEA", "Linea"},
        {"Linea", "Linea"},
        {"dV", "dv"},
        {"tipo_Pago", "tipo_pago"},
        {"fecha_desde", "Fecha_Desde"},
        {"fecha_hasta", "Fecha_Hasta"},
        {"tramo_fam", "Tramo_Fam"},
        {"Sub_Trab_Jov", "sub_trab_jov"},
        {"nom_afp", "nom_AFP"},
        {"aporte_SIS", "aporte_sis"},
        {"Monto_Aho_Vol", "monto_aho_vol"},
        {"Monto_Aho_vol", "monto_aho_vol"},
        {"Num_Per_Cotiza", "num_per_cotiza"},
        {"renta_imp_Fonasa", "renta_imp_fonasa"},
        {"cot_inp", "cot_INP"},
        {"renta_imp_des", "Renta_imp_des"},
        {"renta_Imp_des", "Renta_imp_des"},
        {"num_fun", "num_FUN"},
        {"cod_ccaf", "cod_CCAF"},
        {"cred_per_ccaf", "Cred_per_CCAF"},
        {"desc_dental", "Desc_Dental"},
        {"cot_ccaf", "cot_CCAF"},
        {"desc_car_fam", "Desc_Car_fam"},
        {"renta_impo_sc", "Renta_impo_SC"},
        {"aporte_trab_sc", "Aporte_trab_SC"},
        {"aporte_emp_sc", "aporte_emp_SC"},
    };
    for (const auto &pair : pairs)
        QTest::addRow("%s", pair[0]) << QByteArray(pair[0]) << QByteArray(pair[1]);
}

void TestRecordTable::fieldNamesIgnoreCase()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, catalogueName);
    // fieldIndex resolves the name and catalogue::field returns the stored name, so one comparison
    // checks both that case is ignored and that the right field is found.
    QCOMPARE(QByteArray(catalogue::field(RecordTable::fieldIndex(name)).name), catalogueName);
}

// With the cursor on row 2, insert puts the new row at index 2 and shifts rows 3 to 5 down. After
// the post the cursor stays on the new row.
void TestRecordTable::insertBeforeCurrentRow()
{
    RecordTable table;
    fill(table, 5);
    table.moveTo(2);
    table.insert();
    table.fieldByName("Linea").setInteger(99);
    table.post();
    QCOMPARE(table.currentRow(), 2);
    QCOMPARE(lineas(table), (QList<int>{1, 2, 99, 3, 4, 5}));

    RecordTable empty;
    empty.open();
    empty.edit(); // on an empty table edit inserts
    // The pending inserted row already counts in rowCount before any post.
    QCOMPARE(empty.state(), RecordTable::State::Insert);
    QCOMPARE(empty.rowCount(), 1);
}

// next on the last row sets eof without moving the cursor. The first, eof, next loop therefore
// visits each row once, and none on an empty table.
void TestRecordTable::nextFromLastRow()
{
    RecordTable table;
    fill(table, 3);
    table.moveTo(2);
    table.next();
    QVERIFY(table.eof());
    QCOMPARE(table.currentRow(), 2);

    int visited = 0;
    for (table.first(); !table.eof(); table.next())
        ++visited;
    QCOMPARE(visited, 3);

    RecordTable empty;
    empty.open();
    visited = 0;
    for (empty.first(); !empty.eof(); empty.next())
        ++visited;
    QCOMPARE(visited, 0);
}

// After deleting a row the cursor goes to the row that follows it, or to the new last row when the
// last row was deleted. On an empty table the cursor is -1 and deleteRow raises the empty-dataset
// error.
void TestRecordTable::deleteRows()
{
    RecordTable table;
    fill(table, 4);
    table.moveTo(1);
    table.deleteRow();
    QCOMPARE(lineas(table), (QList<int>{1, 3, 4}));
    QCOMPARE(table.currentRow(), 1); // the following row
    table.moveTo(2);
    table.deleteRow();
    QCOMPARE(table.currentRow(), 1); // the new last row
    table.deleteRow();
    table.deleteRow();
    QCOMPARE(table.rowCount(), 0);
    QCOMPARE(table.currentRow(), -1);
    QCOMPARE(errorOf([&] { table.deleteRow(); }), u"Cannot perform this operation on an empty dataset"_s);

    // fill reopens the emptied table, so the rows are numbered 1 and 2 again.
    fill(table, 2);
    table.append(); // a pending new row is cancelled, not deleted with the one before it
    table.deleteRow();
    QCOMPARE(lineas(table), (QList<int>{1, 2}));
}

// The rut values repeat 222 at rows 1 and 3. locate first checks the current row, then scans from
// the top. On a miss it returns false and leaves the cursor where it was.
void TestRecordTable::locate()
{
    RecordTable table;
    table.open();
    for (const double rut : {111.0, 222.0, 333.0, 222.0}) {
        table.append();
        table.fieldByName("rut").setNumber(rut);
        table.post();
    }
    const int rut = RecordTable::fieldIndex("rut");
    table.moveTo(3);
    QVERIFY(table.locate(rut, 222)); // the current row holds it
    QCOMPARE(table.currentRow(), 3);
    QVERIFY(table.locate(rut, 111));
    QCOMPARE(table.currentRow(), 0);
    QVERIFY(table.locate(rut, 222)); // the first from the top
    QCOMPARE(table.currentRow(), 1);
    QVERIFY(!table.locate(rut, 999));
    QCOMPARE(table.currentRow(), 1);
}

// Moving the cursor settles a pending row: an untouched append is cancelled, while one with a
// value set is posted. An edit is posted the same way by next.
void TestRecordTable::movingThePendingRow()
{
    RecordTable table;
    fill(table, 2);
    table.append(); // nothing set: moving cancels it
    table.first();
    QCOMPARE(table.rowCount(), 2);

    table.append();
    table.fieldByName("Linea").setInteger(3); // something set: moving posts it
    table.first();
    QCOMPARE(lineas(table), (QList<int>{1, 2, 3}));
    QVERIFY(!table.isPending());

    table.edit();
    table.fieldByName("Linea").setInteger(10);
    table.next();
    QCOMPARE(lineas(table), (QList<int>{10, 2, 3}));

    // Once next has posted the edit the table is in neither mode, so both post and any setter
    // fail.
    QCOMPARE(errorOf([&] { table.post(); }), u"Dataset not in edit or insert mode"_s);
    QCOMPARE(errorOf([&] { table.fieldByName("rut").setNumber(1); }),
             u"Dataset not in edit or insert mode"_s);
}

// cancel brings back every field changed in the edit, including ape_pat, which was empty before. A
// cancelled insert removes its row and leaves the cursor on row 1 again.
void TestRecordTable::cancelRestoresRow()
{
    RecordTable table;
    fill(table, 3);
    table.moveTo(1);
    table.edit();
    table.fieldByName("Linea").setInteger(50);
    table.fieldByName("ape_pat").setText("X");
    table.cancel();
    QCOMPARE(lineas(table), (QList<int>{1, 2, 3}));
    QCOMPARE(table.textAt(1, RecordTable::fieldIndex("ape_pat")), QByteArray());

    table.insert();
    table.cancel();
    QCOMPARE(table.rowCount(), 3);
    QCOMPARE(table.currentRow(), 1);
}

// The revision counter rises only when a post changes a stored value. Writing back the value a
// field already had leaves the counter unchanged.
void TestRecordTable::revisionCountsRealChanges()
{
    RecordTable table;
    fill(table, 2);
    const quint64 loaded = table.revision();
    table.first();
    table.edit();
    table.fieldByName("Linea").setInteger(1); // the value it had
    table.post();
    QCOMPARE(table.revision(), loaded);
    table.edit();
    table.fieldByName("Linea").setInteger(7);
    table.post();
    QVERIFY(table.revision() > loaded);
}

// A row posted with the values it had counts as no change, however its bytes were reached.
void TestRecordTable::revisionIgnoresUnchangedValues_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QByteArray>("first");  // "" unsets
    QTest::addColumn<QByteArray>("second"); // set over the first within the same edit
    QTest::addColumn<double>("stored");     // the value the row had before the edit; NaN unset

    // A null second value means the edit has only the first step. Storing "-0" over a stored 0
    // counts as the same value.
    QTest::addRow("negative zero over zero")
        << QByteArray("impo_afp") << QByteArray("-0") << QByteArray() << 0.0;
    // NaN in stored means fill left the field unset, so setting and then unsetting returns it to
    // its starting state.
    QTest::addRow("set, then unset again")
        << QByteArray("impo_afp") << QByteArray("123") << QByteArray("") << qQNaN();
    QTest::addRow("integer set, then unset again")
        << QByteArray("nacion") << QByteArray("7") << QByteArray("") << qQNaN();
}

void TestRecordTable::revisionIgnoresUnchangedValues()
{
    QFETCH(QByteArray, field);
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(double, stored);

    TestLocale regional("es_CL");
    RecordTable table;
    fill(table, 1);
    table.first();
    // Only a numeric stored value is written first, in its own post, before the revision is read.
    if (!qIsNaN(stored)) {
        table.edit();
        table.fieldByName(field).setNumber(stored);
        table.post();
    }
    const quint64 before = table.revision();
    table.edit();
    table.fieldByName(field).setText(first);
    // QByteArray() is null while "" is empty but not null, so isNull tells "no second step" apart
    // from "unset again".
    if (!second.isNull())
        table.fieldByName(field).setText(second);
    table.post();
    QCOMPARE(table.revision(), before);
}

// A short line leaves fields empty: stored from views that point nowhere.
void TestRecordTable::emptyTextIntoTextField()
{
    RecordTable table;
    table.open();
    table.append();
    // A default QByteArrayView has no data pointer, while the view below points into a literal
    // with length zero. Both must store as empty.
    table.fieldByName("dv").setText(QByteArrayView());
    table.fieldByName("ape_pat").setText(QByteArrayView("PEREZ").first(0));
    table.post();
    QCOMPARE(table.textAt(0, RecordTable::fieldIndex("dv")), QByteArray());
    QVERIFY(table.isNullAt(0, RecordTable::fieldIndex("ape_pat")));
}

// Whoever hears of a removal finds the cursor on a row that still exists.
void TestRecordTable::cursorMovedBeforeRemovalSignalled()
{
    RecordTable table;
    fill(table, 3);
    QList<int> currentWhenRemoved;
    // Each rowRemoved appends a pair: the current row and the row count seen while handling the
    // signal.
    connect(&table, &RecordTable::rowRemoved, this,
            [&](int) { currentWhenRemoved << table.currentRow() << table.rowCount(); });
    table.moveTo(2);
    table.deleteRow(); // the last row: the new last row becomes current
    table.moveTo(0);
    table.deleteRow(); // the first row: the following row takes its place
    table.deleteRow(); // the only row
    // The pairs are: deleting row 2 of 3 gives (1, 2), deleting row 0 of 2 gives (0, 1), and
    // deleting the only row gives (-1, 0).
    QCOMPARE(currentWhenRemoved, (QList<int>{1, 2, 0, 1, -1, 0}));

    fill(table, 1);
    table.append();
    table.cancel(); // a pending new row removed
    // Cancelling the pending new row after fill also signals removal, with the cursor already back
    // on row 0 of 1.
    QCOMPARE(currentWhenRemoved.mid(6), (QList<int>{0, 1}));
}

// While display is suspended, appends send no rowInserted. resumeDisplay sends a single tableReset
// instead. Afterwards an insert at row 0 signals row 0, and its cancel signals one removal.
void TestRecordTable::signalsAndSuspendedDisplay()
{
    RecordTable table;
    table.open();
    QSignalSpy inserted(&table, &RecordTable::rowInserted);
    QSignalSpy removed(&table, &RecordTable::rowRemoved);
    QSignalSpy reset(&table, &RecordTable::tableReset);

    table.suspendDisplay();
    for (int i = 0; i < 3; ++i) {
        table.append();
        table.fieldByName("rut").setNumber(i);
        table.post();
    }
    QCOMPARE(inserted.count(), 0);
    table.resumeDisplay();
    QCOMPARE(reset.count(), 1);

    table.moveTo(0);
    table.insert();
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.at(0).at(0).toInt(), 0);
    table.cancel();
    QCOMPARE(removed.count(), 1);
}

void TestRecordTable::openedAgain_data()
{
    // A negative before means abs(before) rows are added and then ten are deleted starting at row
    // 3.
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::addRow("fewer rows than before") << 100 << 30;
    QTest::addRow("as many rows") << 112 << 112;
    QTest::addRow("more rows than the kept memory holds") << 40 << 300;
    QTest::addRow("after deleted rows") << -50 << 60;
}

// A table opened again reuses the memory of its earlier rows: each new row starts empty and keeps
// its own values, however many there were before.
void TestRecordTable::openedAgain()
{
    QFETCH(int, before);
    QFETCH(int, after);
    RecordTable table;
    table.open();
    for (int row = 0; row < std::abs(before); ++row) {
        table.append();
        table.fieldByName("ape_pat").setText("ANTES");
        table.fieldByName("rut").setInteger(row);
        table.post();
    }
    // Deleting ten rows from index 3 leaves 40 of the 50 rows, so the reopened table reuses memory
    // that rows have left.
    if (before < 0) {
        table.moveTo(3);
        for (int i = 0; i < 10; ++i)
            table.deleteRow();
    }
    table.open();
    QCOMPARE(table.rowCount(), 0);
    for (int row = 0; row < after; ++row) {
        table.append();
        // Every new row reads as empty and unset, even where its memory once held "ANTES" and a
        // rut.
        QVERIFY(table.field(RecordTable::fieldIndex("ape_pat")).asText().isEmpty());
        QVERIFY(table.field(RecordTable::fieldIndex("rut")).isNull());
        table.fieldByName("nombres").setText("N" + QByteArray::number(row));
        table.post();
    }
    QCOMPARE(table.rowCount(), after);
    for (int row = 0; row < after; ++row) {
        QCOMPARE(table.textAt(row, RecordTable::fieldIndex("nombres")), "N" + QByteArray::number(row));
        QCOMPARE(table.textAt(row, RecordTable::fieldIndex("ape_pat")), QByteArray());
    }
}

// A loader's rows: added unset at the end and written in place; the last ones taken away again with
// their notes, and a row read again out of the memory they freed is unset.
void TestRecordTable::blankRowsForALoader()
{
    TestLocale regional("es_CL");
    RecordTable table;
    fill(table, 1);
    const quint64 before = table.revision();
    QSignalSpy resets(&table, &RecordTable::tableReset);
    // Three unset rows are added and the cursor moves to the last of them. The revision rises by
    // one per row and one tableReset is sent. The returned pointers address the new rows, so
    // rows[1] is table row 2.
    char *const *rows = table.appendBlankRows(3);
    QCOMPARE(table.rowCount(), 4);
    QCOMPARE(table.currentRow(), 3);
    QCOMPARE(table.revision(), before + 3);
    QCOMPARE(resets.count(), 1);
    QVERIFY(table.isNullAt(2, RecordTable::fieldIndex("nacion")));
    const PendingRowWriter third(rows[1]); // the table's third row
    // PendingRowWriter uses the same conversions as a FieldRef: under es_CL, "1,6" is 1.6, which
    // rounds to 2 in nacion.
    third.setLoose(RecordTable::fieldIndex("nacion"), "1,6");
    third.setText(RecordTable::fieldIndex("ape_pat"), "PEREZ");
    QCOMPARE(table.textAt(2, RecordTable::fieldIndex("nacion")), QByteArray("2"));
    QCOMPARE(errorOf([&] { third.setLoose(RecordTable::fieldIndex("nacion"), "x"); }),
             u"Invalid value for field 'nacion'"_s);
    ReaderNote note;
    note.shape = ReaderNote::Shape::Length;
    // The note is put on row 2 so the drop below can show that notes leave with their rows.
    table.setReaderNote(2, note);

    // Dropping rows 2 and 3 moves the cursor to the new last row, 1, and leaves the row from fill
    // untouched.
    table.dropLastRows(2);
    QCOMPARE(table.rowCount(), 2);
    QCOMPARE(table.currentRow(), 1);
    QCOMPARE(table.textAt(0, 0), QByteArray("1"));
    table.appendBlankRows(2);
    // Rows appended into the freed memory carry no note and read as unset, not as "PEREZ" or 2.
    QCOMPARE(table.readerNote(2), nullptr);
    QVERIFY(table.textAt(2, RecordTable::fieldIndex("ape_pat")).isEmpty());
    QVERIFY(table.isNullAt(2, RecordTable::fieldIndex("nacion")));
}

QTEST_GUILESS_MAIN(TestRecordTable)
#include "tst_recordtable.moc"
