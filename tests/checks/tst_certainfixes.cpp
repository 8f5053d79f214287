/*
 * Tests the one-step fixes. Each data row builds a line holding the value under test; a number
 * field gets a ReaderNote holding the text the reader could not read. Observations must flag that
 * cell, and servicechecks::fix must offer exactly the expected text and kind, or nothing. The
 * reason must end with, or lack, the "Corregir" phrase to match. certainfixes::apply must then
 * write the fix so that the line passes its checks. A second test gathers every cell of one fix
 * kind across several lines and applies them together, leaving observations of other kinds in
 * place.
 */
#include "CheckedLine.h"
#include "TestLocale.h"

#include "checks/CertainFixes.h"
#include "checks/Observations.h"
#include "checks/ServiceChecks.h"
#include "model/ReaderNote.h"
#include "util/Cp1252.h"

#include <QTest>

using servicechecks::FixKind;

class TestCertainFixes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachRule_data();
    void eachRule();
    void allOfOneKind();
};

void TestCertainFixes::eachRule_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QByteArray>("value"); // for a number field, the text the reader could not read
    // A second field set on the same line, for rules that depend on another value: the check
    // character against `rut`, or `Fecha_Hasta` against `Fecha_Desde`.
    QTest::addColumn<QByteArray>("otherField");
    QTest::addColumn<QByteArray>("otherValue");
    QTest::addColumn<QString>("written"); // as the grid shows it; empty: no fix
    // FixKind as an int; it is compared only when `written` is not empty.
    QTest::addColumn<int>("kind");

    const auto row = [](const char *name, const char *field, const char *value, const QString &written,
                        FixKind kind, const char *otherField = "", const char *otherValue = "") {
        QTest::addRow("%s", name) << QByteArray(field) << QByteArray(value) << QByteArray(otherField)
                                  << QByteArray(otherValue) << written << int(kind);
    };
    // Rows that expect no fix; their kind is filled with Utf8Text only because the column needs a
    // value, and the test returns before comparing it.
    const auto none = [&row](const char *name, const char *field, const char *value,
                             const char *otherField = "", const char *otherValue = "") {
        row(name, field, value, QString(), FixKind::Utf8Text, otherField, otherValue);
    };
    // The literal is split in two so that the "A" is not read as a further hex digit of the escape
    // before it.
    row("utf-8 name", "ape_pat",
        "PE\xC3\x91"
        "A",
        QStringLiteral("PEÑA"), FixKind::Utf8Text);
    none("utf-8 outside cp1252", "ape_pat",
         "\xC4\x80"
         "BC");
    // A ".0" amount loses its fraction, and a rate gets the es_CL decimal comma. Real cents,
    // "1.059" (thousands or decimal?) and two points are left alone.
    row("decimal point, whole amount", "renta_imp_fonasa", "1059396.0", QStringLiteral("1059396"),
        FixKind::DecimalPoint);
    row("decimal point, rate", "porc_trab_pesado", "3.2", QStringLiteral("3,2"), FixKind::DecimalPoint);
    none("decimal point, amount with cents", "impo_afp", "1059396.5");
    none("point as thousands or decimal", "impo_afp", "1.059");
    none("two points", "impo_afp", "1.2.3");
    // The small k is fixed only where `rut` 6 makes K the right check character; with the default
    // rut (375), an upper-case K would still be wrong, so no fix is offered.
    row("dv small k", "dv", "k", QStringLiteral("K"), FixKind::Capitals, "rut", "6");
    none("dv small k, wrong character", "dv", "k");
    row("sexo small f", "sexo", "f", QStringLiteral("F"), FixKind::Capitals);
    row("regimen small", "reg_previ", "afp", QStringLiteral("AFP"), FixKind::Capitals);
    row("yes-no small s", "sub_trab_jov", "s", QStringLiteral("S"), FixKind::Capitals);
    row("tramo small a", "Tramo_Fam", "a", QStringLiteral("A"), FixKind::Capitals);
    none("tramo not in its table", "Tramo_Fam", "b");
    // aaaammdd becomes dd-mm-aaaa, 20250811 to 11-08-2025. An impossible day (20250231) gets no
    // fix, and neither does a Fecha_Hasta of 20240509, which would fall before its Fecha_Desde of
    // 10-05-2024.
    row("date aaaammdd", "Fecha_Desde", "20250811", QStringLiteral("11-08-2025"), FixKind::CompactDate);
    none("date aaaammdd not real", "Fecha_Desde", "20250231");
    none("date aaaammdd before the date from", "Fecha_Hasta", "20240509", "Fecha_Desde", "10-05-2024");
    none("code not in its table", "tipo_pago", "05");
    none("wrong check character", "dv", "K");
    none("required blank", "nombres", "   ");
}

void TestCertainFixes::eachRule()
{
    QFETCH(QByteArray, field);
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, otherField);
    QFETCH(QByteArray, otherValue);
    QFETCH(QString, written);
    QFETCH(int, kind);
    const TestLocale regional("es_CL");
    const CodeTables codes = testCodeTables();
    const int position = RecordTable::fieldIndex(field);
    // A field whose catalogue kind is not Text cannot hold the bad value, so its line passes every
    // check and the value goes into a ReaderNote for row 0 instead.
    const bool noted = catalogue::field(position).kind != FieldKind::Text;
    RecordTable table;
    table.open();
    if (noted)
        appendCheckedLine(table);
    else if (otherField.isEmpty())
        appendCheckedLine(table, {{field.constData(), value}});
    else
        appendCheckedLine(table, {{otherField.constData(), otherValue}, {field.constData(), value}});
    if (noted) {
        ReaderNote note;
        note.unreadable.push_back({position, value, false});
        table.setReaderNote(0, note);
    }
    Observations observations(table, codes);
    // Without this, a "no fix" row would also pass for a value that is not observed at all.
    QVERIFY(observations.contains(0, position));

    const std::optional<servicechecks::Fix> fix =
        servicechecks::fix(table, 0, position, codes, QDate::currentDate());
    const QString reason = observations.reason(0, position);
    if (written.isEmpty()) {
        QVERIFY(!fix);
        QVERIFY(!reason.contains(QStringLiteral("Corregir")));
        return;
    }
    QVERIFY(fix);
    QCOMPARE(int(fix->kind), kind);
    QCOMPARE(servicechecks::fixText(*fix), written);
    // For example, the rate row's reason must end with "Corregir escribe «3,2»".
    QVERIFY(reason.endsWith(QStringLiteral("Corregir escribe «%1»").arg(written)));

    QCOMPARE(certainfixes::apply(table, observations, {{0, position}}), 1);
    // The table holds cp1252 bytes; they are converted to compare with the text the grid shows.
    QCOMPARE(cp1252::toUnicode(table.textAt(0, position)), written);
    // The whole line is checked again with the same date, and it has no fault left.
    QVERIFY(servicechecks::check(table, 0, codes, QDate::currentDate())
                .isEmpty()); // the fixed value passes its check
}

void TestCertainFixes::allOfOneKind()
{
    const TestLocale regional("es_CL");
    RecordTable table;
    table.open();
    appendCheckedLine(table, {{"ape_pat", "PE\xC3\x91"
                                          "A"},
                              {"sexo", "f"}});
    appendCheckedLine(table);
    appendCheckedLine(table, {{"nombres", "JOS\xC3\x89"}});
    Observations observations(table, testCodeTables());

    // Cells come back in row order, one per faulty cell of that kind, whatever the field.
    const QList<ObservationCell> utf8 = certainfixes::cellsOfKind(table, observations, FixKind::Utf8Text);
    const QList<ObservationCell> expected = {{0, RecordTable::fieldIndex("ape_pat")},
                                             {2, RecordTable::fieldIndex("nombres")}};
    QCOMPARE(utf8, expected);
    QCOMPARE(certainfixes::apply(table, observations, utf8), 2);
    // The two-byte UTF-8 sequence was stored as its one cp1252 byte.
    QCOMPARE(table.textAt(2, RecordTable::fieldIndex("nombres")), QByteArray("JOS\xC9"));
    QCOMPARE(observations.count(), 1); // the small letter is of another kind
}

QTEST_GUILESS_MAIN(TestCertainFixes)
#include "tst_certainfixes.moc"
