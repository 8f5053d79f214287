/*
 * Checks the code-table file shipped with the program against the in-program catalogue of its
 * sections. Data rows tie each CodeTable index to a section name, a code width and a dialog
 * caption, and the lookups at, section and find must all reach the same catalogue entry. Further
 * tests read every shipped section with readSection and compare it with a reference copy in the
 * test data, check the shape and uniqueness of each entry's code, pin the entry used as the
 * add-mode default, and check the file's bytes and line ends. The last test points the program
 * folder at a temporary copy to see which path the program builds for the file.
 */
#include "codes/CodeSections.h"
#include "codes/CodeTableFile.h"
#include "util/ProgramInfo.h"

#include "TestFiles.h"

#include "TestFiles.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

// The code tables shipped beside the program, and the catalogue that reads them.
class TestShippedCodes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void catalogue_data();
    void catalogue();
    void officialTables_data();
    void officialTables();
    void entriesHaveTheirCodeWidth_data();
    void entriesHaveTheirCodeWidth();
    void addModeDefaults_data();
    void addModeDefaults();
    void fileIsCp1252WithCrLf();
    void filePath();
};

namespace {

// The path comes from the SHIPPED_CODE_TABLES macro given at build time, so every test here reads
// one and the same file.
const QString kShipped = QStringLiteral(SHIPPED_CODE_TABLES);

} // namespace

void TestShippedCodes::catalogue_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("caption");

    // Rows follow the CodeTable values 0 to 11 in order, because catalogue() casts index to
    // CodeTable; a row out of place would compare another table's name and width.
    QTest::addRow("TipoPago") << 0 << QByteArray("TipoPago") << 2 << QStringLiteral("Modifica Tipo de Pago");
    QTest::addRow("Tipo Trabajador") << 1 << QByteArray("Tipo Trabajador") << 1
                                     << QStringLiteral("Modifica Tipo de Trabajador");
    QTest::addRow("Movimiento Personal")
        << 2 << QByteArray("Movimiento Personal") << 2 << QStringLiteral("Modifica Movimiento Personal");
    QTest::addRow("Tramo Familiar") << 3 << QByteArray("Tramo Familiar") << 1
                                    << QStringLiteral("Modifica Tramo Familiar");
    QTest::addRow("Nombre AFP") << 4 << QByteArray("Nombre AFP") << 2 << QStringLiteral("Modifica AFP");
    QTest::addRow("Codigo Caja") << 5 << QByteArray("Codigo Caja") << 4
                                 << QStringLiteral("Modifica Cajas Ex Régimen");
    QTest::addRow("Isapres") << 6 << QByteArray("Isapres") << 2 << QStringLiteral("Modifica Isapres");
    QTest::addRow("CCAF") << 7 << QByteArray("CCAF") << 2 << QStringLiteral("Modifica CCAF");
    QTest::addRow("Mutual") << 8 << QByteArray("Mutual") << 2
                            << QStringLiteral("Modifica Mutual de Seguridad");
    QTest::addRow("APV") << 9 << QByteArray("APV") << 3 << QStringLiteral("Modifica APV");
    // A null QString, not an empty one: this section is expected to have no caption at all.
    QTest::addRow("Movimiento Voluntario") << 10 << QByteArray("Movimiento Voluntario") << 2 << QString();
    QTest::addRow("Tipo Linea") << 11 << QByteArray("Tipo Linea") << 2
                                << QStringLiteral("Modifica Tipo Linea");
}

void TestShippedCodes::catalogue()
{
    QFETCH(int, index);
    QFETCH(QByteArray, name);
    QFETCH(int, width);
    QFETCH(QString, caption);

    const auto table = CodeTable(index);
    QCOMPARE(codesections::name(table), QByteArrayView(name));
    QCOMPARE(codesections::width(table), width);
    QCOMPARE(codesections::caption(table).toString(), caption);
    // QString compares a null and an empty string as equal, so the compare above cannot tell them
    // apart; this line checks nullness on its own.
    QCOMPARE(codesections::caption(table).isNull(), caption.isNull());
    // Compares addresses, so at(index) and section(table) must hand out the very same catalogue
    // object, not equal copies.
    QCOMPARE(&codesections::at(index), &codesections::section(table));
    // The name is lowered first, so find is expected to match regardless of letter case; for
    // example "tipopago" must reach the TipoPago section.
    QCOMPARE(codesections::find(name.toLower()), &codesections::section(table));
}

void TestShippedCodes::officialTables_data()
{
    QTest::addColumn<int>("index");
    // One row per catalogue section, named after it, so a section added to the catalogue is
    // checked with no change here.
    for (int i = 0; i < codesections::kCount; ++i)
        QTest::addRow("%s", codesections::at(i).name) << i;
}

void TestShippedCodes::officialTables()
{
    // The equivalence tables of the service's published format, with the program's own decisions.
    QFETCH(int, index);
    const char *name = codesections::at(index).name;
    const QList<QByteArray> official =
        readSection(dataFile(QStringLiteral("official_code_tables.cfg")), name);
    // Without this check, a section missing from both files would give two empty lists that
    // compare equal.
    QVERIFY(!official.isEmpty());
    // The whole list is compared, so entry order and every byte of each entry must match the
    // reference.
    QCOMPARE(readSection(kShipped, name), official);
}

void TestShippedCodes::entriesHaveTheirCodeWidth_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < codesections::kCount; ++i)
        QTest::addRow("%s", codesections::at(i).name) << i;
}

void TestShippedCodes::entriesHaveTheirCodeWidth()
{
    QFETCH(int, index);
    const CodeSection &section = codesections::at(index);
    const QList<QByteArray> entries = readSection(kShipped, section.name);
    QVERIFY2(!entries.isEmpty(), section.name);
    QSet<QByteArray> codes;
    for (const QByteArray &entry : entries) {
        // The code is the first width bytes of the entry; with width 2, "01 Remuneraciones del
        // mes" gives "01".
        const QByteArray code = entry.left(section.width);
        // Only Tramo Familiar has capital letters for codes (its fourth entry starts with D);
        // every other section's codes are digits.
        const bool letterCode = CodeTable(index) == CodeTable::TramoFamiliar;
        for (const char c : code)
            QVERIFY2(letterCode ? (c >= 'A' && c <= 'Z') : (c >= '0' && c <= '9'), entry.constData());
        // At least two bytes must follow the code: the separating blank and the first byte of the
        // text, both read on the next line.
        QVERIFY2(entry.size() > section.width + 1, entry.constData());
        // Exactly one blank between code and text; with width 2, byte 2 must be a blank and byte 3
        // must not.
        QVERIFY2(entry[section.width] == ' ' && entry[section.width + 1] != ' ', entry.constData());
        // Codes seen so far in this section; a repeated code fails with the entry that repeats it.
        QVERIFY2(!codes.contains(code), entry.constData());
        codes.insert(code);
    }
}

void TestShippedCodes::addModeDefaults_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("position");
    QTest::addColumn<QByteArray>("entry");

    // Each row is built from the enum, so the index column always holds the matching CodeTable
    // value.
    const auto row = [](const char *name, CodeTable table, int position, const char *entry) {
        QTest::addRow("%s", name) << int(table) << position << QByteArray(entry);
    };
    row("TipoPago first", CodeTable::TipoPago, 0, "01 Remuneraciones del mes");
    row("Tipo Trabajador first", CodeTable::TipoTrabajador, 0, "0 Activo (no pensionado)");
    row("Movimiento Personal first", CodeTable::MovimientoPersonal, 0, "00 Sin movimiento en el mes");
    row("Tramo Familiar fourth", CodeTable::TramoFamiliar, 3,
        "D Sin derecho (tambi\xE9n sin informaci\xF3n)");
    row("Nombre AFP first", CodeTable::NombreAfp, 0, "33 Capital");
    row("Codigo Caja first", CodeTable::CodigoCaja, 0, "0000 No pertenece al IPS");
    row("Isapres sixth", CodeTable::Isapres, 5, "07 Fonasa");
    // Five CCAFs: the sixth-entry default leaves the choice to the user.
    row("CCAF has no sixth", CodeTable::Ccaf, 5, nullptr);
    row("Mutual fourth", CodeTable::Mutual, 3, "01 Asociaci\xF3n Chilena de Seguridad (ACHS)");
    row("APV first", CodeTable::Apv, 0, "000 No cotiza APV");
    row("Tipo Linea first", CodeTable::TipoLinea, 0, "00 L\xEDnea principal o base");
}

void TestShippedCodes::addModeDefaults()
{
    QFETCH(int, index);
    QFETCH(int, position);
    QFETCH(QByteArray, entry);
    const QList<QByteArray> entries = readSection(kShipped, codesections::at(index).name);
    // value() returns an empty QByteArray when position is past the end, so the CCAF row passes
    // only if that section has at most five entries.
    QCOMPARE(entries.value(position), entry);
}

void TestShippedCodes::fileIsCp1252WithCrLf()
{
    const QByteArray bytes = fileBytes(kShipped);
    QVERIFY(!bytes.isEmpty());
    QVERIFY(bytes.startsWith(';'));
    QVERIFY(bytes.endsWith("\r\n"));
    // Equal counts mean every LF is part of a CR LF pair, so no line ends in a bare LF.
    QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
    QVERIFY(!bytes.contains("\xC3")); // a UTF-8 letter with an accent starts with this byte
    // A known entry must appear byte for byte, with its "=" part and its CR LF, and with its
    // accented letter as one byte rather than a UTF-8 pair.
    QVERIFY(bytes.contains("03 Los H\xE9roes=2\r\n"));
}

void TestShippedCodes::filePath()
{
    QTemporaryDir folder;
    // The copy is written under the exact name that codeTableFilePath is expected to join to the
    // program folder.
    QVERIFY(writeFileBytes(folder.filePath(QStringLiteral("Tarvinel.cfg")), fileBytes(kShipped)));
    programinfo::setProgramFolder(folder.path());
    QCOMPARE(programinfo::codeTableFilePath(), folder.filePath(QStringLiteral("Tarvinel.cfg")));
    // Clears the folder set above so later tests do not see the temporary one, which is removed
    // when folder goes out of scope.
    programinfo::setProgramFolder(QString());
}

QTEST_GUILESS_MAIN(TestShippedCodes)
#include "tst_shippedcodes.moc"
