/*
 * Table-driven tests of the per-line service checks. Each eachRule row puts one field value on a
 * single checked line of a fresh RecordTable, and first sets another field when the rule reads
 * one. It then runs servicechecks::check against the test code tables with a fixed today. The row
 * expects either no flagged cell or exactly that field's cell, and reason() must agree with check.
 * reasons compares the Spanish message that reason() gives for a flagged cell, word for word. Both
 * tests hold a TestLocale for es_CL while they run.
 */
#include "CheckedLine.h"
#include "TestLocale.h"

#include "checks/ServiceChecks.h"

#include <QTest>

namespace {

// The checks are given the date, so that the latest period, next year's, stays put.
const QDate kToday(2026, 6, 15);

} // namespace

class TestServiceChecks : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachRule_data();
    void eachRule();
    void reasons_data();
    void reasons();
};

void TestServiceChecks::eachRule_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QByteArray>("otherField"); // set first, when the rule reads another field
    QTest::addColumn<QByteArray>("otherValue");
    // Whether check() flags the field's cell; eachRule also demands that no other cell of the line
    // is flagged.
    QTest::addColumn<bool>("observed");

    // otherField and otherValue default to empty, which eachRule reads as "no other field"; the
    // row's name becomes its data tag.
    const auto row = [](const char *name, const char *field, const char *value, bool observed,
                        const char *otherField = "", const char *otherValue = "") {
        QTest::addRow("%s", name) << QByteArray(field) << QByteArray(value) << QByteArray(otherField)
                                  << QByteArray(otherValue) << observed;
    };
    // Paired with dv 9, the line has no flagged cell at all, so 9 is the check character the rule
    // accepts for rut 1.
    row("rut 1", "rut", "1", false, "dv", "9");
    row("rut 0", "rut", "0", true);
    row("rut of nine digits", "rut", "100000000", true);
    // Rows that set only dv are judged against the rut already on the checked line, whose check
    // character the reasons row gives as 5.
    row("dv right", "dv", "5", false);
    row("dv wrong", "dv", "K", true);
    // Rut 6 takes K, as the next row shows, yet the lower-case k is still flagged.
    row("dv lower-case k", "dv", "k", true, "rut", "6");
    row("dv K", "dv", "K", false, "rut", "6");
    row("name given", "ape_mat", "DE LA FUENTE", false);
    row("name blank", "nombres", "   ", true);
    row("sexo M", "sexo", "M", false);
    row("sexo X", "sexo", "X", true);
    row("nacion 1", "nacion", "1", false);
    row("nacion 2", "nacion", "2", true);
    row("code by number", "tipo_pago", "1", false);
    row("code not in its table", "tipo_pago", "05", true);
    row("code empty", "cod_CCAF", "", true);
    // Periods are mmaaaa: month 13 and year 1979 fall outside the range the reasons row quotes.
    row("period from december", "remu_desde", "122024", false);
    row("period from month 13", "remu_desde", "132024", true);
    row("period from 1979", "remu_desde", "011979", true);
    row("period from next year", "remu_desde", "122027", false); // today is in 2026
    row("period from the year after", "remu_desde", "012028", true);
    // "000000" passes as no end period; the other two rows are judged against the line's start
    // period.
    row("period to none", "remu_hasta", "000000", false);
    row("period to after", "remu_hasta", "022024", false);
    row("period to before", "remu_hasta", "122023", true);
    row("regimen INP", "reg_previ", "INP", false);
    row("regimen XYZ", "reg_previ", "XYZ", true);
    row("days 30", "dias_trab", "30", false);
    row("days 31", "dias_trab", "31", true);
    // "00-00-0000" passes as no date. Movement 3 makes the date required. The slash form is
    // accepted as well as the dash form.
    row("date none", "Fecha_Desde", "00-00-0000", false);
    row("date not real", "Fecha_Desde", "31-02-2024", true);
    row("date missing for movement 3", "Fecha_Desde", "", true, "cod_mov", "3");
    row("date for movement 3", "Fecha_Desde", "01/05/2024", false, "cod_mov", "3");
    row("date to after", "Fecha_Hasta", "11-05-2024", false, "Fecha_Desde", "10-05-2024");
    row("date to before", "Fecha_Hasta", "09-05-2024", true, "Fecha_Desde", "10-05-2024");
    row("tramo as text", "Tramo_Fam", "A", false);
    row("tramo lower-case", "Tramo_Fam", "a", true);
    // Simple dependants stop at 13: 13 passes and 14 is flagged.
    row("simple dependants 13", "num_car_sim", "13", false);
    row("simple dependants 14", "num_car_sim", "14", true);
    row("maternal dependants -1", "num_car_mat", "-1", true);
    row("young worker S", "sub_trab_jov", "S", false);
    row("young worker X", "sub_trab_jov", "X", true);
    row("voluntary afp empty", "cod_afp_volun", "", false);
    row("voluntary afp 99", "cod_afp_volun", "99", true);
    row("voluntary movement 10", "cod_mov_per_volun", "10", false);
    row("voluntary movement 5", "cod_mov_per_volun", "5", true);
    row("other rut letters", "rut_afi_volun", "12A", true);
    // The other check characters are judged against their own rut field. When that rut is 0 there
    // is nothing to check against, so 4 passes.
    row("other dv right", "dv_afi_volun", "5", false, "rut_afi_volun", "12345678");
    row("other dv wrong", "dv_pag_subs", "4", true, "rut_pag_subs", "12345678");
    row("other dv without rut", "dv_pag_subs", "4", false, "rut_pag_subs", "0");
    // Amounts take at most eight digits and no fraction, while the rate takes a comma fraction but
    // not six digits.
    row("amount", "impo_afp", "12345678", false);
    row("amount negative", "impo_afp", "-100", true);
    row("amount with cents", "impo_afp", "100,5", true);
    row("amount too wide", "impo_afp", "123456789", true);
    row("rate with a fraction", "porc_trab_pesado", "2,5", false);
    row("rate too wide", "porc_trab_pesado", "123456", true);
    // The same letter passes as a single cp1252 byte and is flagged as a two-byte UTF-8 sequence.
    row("cp1252 letter", "ape_pat",
        "AG\xDC"
        "ERO",
        false);
    row("utf-8 letter", "ape_pat",
        "AG\xC3\x9C"
        "ERO",
        true);
}

void TestServiceChecks::eachRule()
{
    QFETCH(QByteArray, field);
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, otherField);
    QFETCH(QByteArray, otherValue);
    QFETCH(bool, observed);
    // Set before the line is built, and in force until the row ends.
    const TestLocale regional("es_CL");
    RecordTable table;
    table.open();
    // The other field goes first in the list, so it is on the line before the field under test.
    if (otherField.isEmpty())
        appendCheckedLine(table, {{field.constData(), value}});
    else
        appendCheckedLine(table, {{otherField.constData(), otherValue}, {field.constData(), value}});
    const CodeTables codes = testCodeTables();
    // fieldIndex is static: a field's position does not depend on the table's contents.
    const int position = RecordTable::fieldIndex(field);

    // Row 0 is the table's only line; check returns the set of flagged positions.
    const servicechecks::CellSet cells = servicechecks::check(table, 0, codes, kToday);
    QCOMPARE(cells.contains(position), observed);
    QCOMPARE(cells.count(), observed ? 1 : 0); // the rest of the line passes
    // reason must be empty exactly where check flags nothing, so the two cannot disagree about a
    // cell.
    QCOMPARE(servicechecks::reason(table, 0, position, codes, kToday).isEmpty(), !observed);
}

void TestServiceChecks::reasons_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("reason");

    QTest::addRow("check character") << QByteArray("dv") << QByteArray("K")
                                     << QStringLiteral("El dígito verificador de 12345678 es 5, no K");
    QTest::addRow("period after next year")
        << QByteArray("remu_desde") << QByteArray("012028")
        << QStringLiteral("Debe ser un periodo mmaaaa (mes 01 a 12, año 1980 a 2027), no «012028»");
    QTest::addRow("code") << QByteArray("tipo_pago") << QByteArray("05")
                          << QStringLiteral("«05» no es un código de la tabla TipoPago");
    QTest::addRow("negative amount")
        << QByteArray("impo_afp") << QByteArray("-100")
        << QStringLiteral("-100 es negativo: el formato por posición lo escribe 0000-100, que se lee como 0");
    // The message quotes the bytes as they read now and the name as it reads once decoded.
    QTest::addRow("utf-8") << QByteArray("ape_pat")
                           << QByteArray("AG\xC3\x9C"
                                         "ERO")
                           << QStringLiteral(
                                  "«AGÃœERO» trae un carácter escrito en UTF-8: debe ser «AGÜERO». "
                                  "Corregir escribe «AGÜERO»");
    // As the fixed-position layout reads it, padded to the field's width.
    QTest::addRow("utf-8 padded") << QByteArray("ape_pat")
                                  << QByteArray("PE\xC3\x91"
                                                "A                         ")
                                  << QStringLiteral(
                                         "«PEÃ‘A» trae un carácter escrito en UTF-8: debe ser «PEÑA». "
                                         "Corregir escribe «PEÑA»");
}

void TestServiceChecks::reasons()
{
    QFETCH(QByteArray, field);
    QFETCH(QByteArray, value);
    QFETCH(QString, reason);
    const TestLocale regional("es_CL");
    RecordTable table;
    table.open();
    // Same baseline line as eachRule, with just the one field set.
    appendCheckedLine(table, {{field.constData(), value}});
    QCOMPARE(servicechecks::reason(table, 0, RecordTable::fieldIndex(field), testCodeTables(), kToday),
             reason);
}

QTEST_GUILESS_MAIN(TestServiceChecks)
#include "tst_servicechecks.moc"
