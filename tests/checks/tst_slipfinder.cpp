/*
 * Tests of the slip finder, which looks across many lines of a separated declaration for a stretch
 * of fields whose values sit one or more columns left or right. They also cover its realignment
 * and its messages. Most tests build lines with cleanTexts, shift a stretch with plantedFiles or
 * slipped, serialize them with fileOf, and run slips::find on the bytes. A finding is applied with
 * slips::realign to a RecordTable loaded from those bytes, then compared with the table the
 * realigned file loads into. Other tests pin the per-cell fit costs, the Spanish note, offer and
 * dropped-value texts, and the cost cache's keys.
 */
#include "CheckedLine.h"
#include "SlipLines.h"
#include "TestFiles.h"

#include "checks/FitScore.h"
#include "checks/SlipCosts.h"
#include "checks/SlipFinder.h"
#include "checks/SlipNote.h"
#include "checks/SlipRealignment.h"
#include "io/DeclarationReader.h"
#include "io/DeclarationWriter.h"

#include <QBuffer>
#include <QTest>

// Lets Planted be the type of a QTest data column.
Q_DECLARE_METATYPE(Planted)

namespace {

constexpr int kLines = 60;

// Reads through a QBuffer over a copy, because QBuffer takes a pointer to a non-const QByteArray.
void load(const QByteArray &bytes, RecordTable &table)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    declaration::read(buffer, linelayout::Layout::Separated, table);
}

// Defaults to the tests' own code tables; pass shippedCodeTables where the wider tables change
// which numbers read as codes.
std::optional<slips::SlipFinding> findIn(const QByteArray &bytes, const CodeTables &codes = testCodeTables())
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return slips::find(buffer, codes);
}

// Serializes the table as the separated layout writes it, so two tables can be compared as files.
QByteArray written(RecordTable &table)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    declaration::write(table, linelayout::Layout::Separated, buffer);
    return bytes;
}

// The tables the program ships: a number padded to another width reads as a code in more of them.
const CodeTables &shippedCodeTables()
{
    // Read once on first use and shared by every row that asks for it.
    static const CodeTables codes =
        CodeTables::read(dataFile(QStringLiteral("codes/data/official_code_tables.cfg")));
    return codes;
}

// The first cell where the tables differ, as "row:position a|b"; empty when none does. Within
// fields from..to, blanks and zeros are all one to the realignment: the stretch may start or end
// anywhere among them.
QByteArray firstDifference(const RecordTable &a, const RecordTable &b, int from = 0, int to = 0)
{
    // A row count mismatch is reported on its own, before any cell is compared.
    if (a.rowCount() != b.rowCount())
        return "rows " + QByteArray::number(a.rowCount()) + " and " + QByteArray::number(b.rowCount());
    for (int row = 0; row < a.rowCount(); ++row) {
        // Field positions run from 1 to kLineFieldCount.
        for (int p = 1; p <= catalogue::kLineFieldCount; ++p) {
            const QByteArray x = a.textAt(row, p);
            const QByteArray y = b.textAt(row, p);
            // With from and to left at 0, the blank-or-zero allowance never applies, since p
            // starts at 1.
            if (x != y && !(p >= from && p <= to && fitscore::isBlankOrZero(x) && fitscore::isBlankOrZero(y)))
                return QByteArray::number(row) + ":" + QByteArray::number(p) + " " + x + "|" + y;
        }
    }
    return {};
}

// The voluntary flag goes to cleanTexts for every line alike.
std::vector<linelayout::FieldTexts> cleanLines(int count, bool voluntary = true)
{
    std::vector<linelayout::FieldTexts> lines;
    for (int i = 0; i < count; ++i)
        lines.push_back(cleanTexts(i, voluntary));
    return lines;
}

} // namespace

class TestSlipFinder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fitScore_data();
    void fitScore();
    void costsOfATextLikeASharedKey();
    void plantedSlipIsFoundAndRealigned_data();
    void plantedSlipIsFoundAndRealigned();
    void stretchOfAmountsMovesNoCorrectCell();
    void noNoteOnCleanOrDirtyFiles_data();
    void noNoteOnCleanOrDirtyFiles();
    void noNoteWhenOnlyBlanksAndZerosMove();
    void slipOfBlanksAndZerosIsFound_data();
    void slipOfBlanksAndZerosIsFound();
    void rangeClaimedOnlyWhereEveryLineHoldsIt_data();
    void rangeClaimedOnlyWhereEveryLineHoldsIt();
    void droppedValuesAreNamed();
    void noteText();
    void offerText();
    void rowWhoseTextWouldBeCutStays();
    void heldTextGivesWayToTheClerksValue();
};

// Each row pins the cost fitscore::cost gives one text in one field: 0 where the text fits, up to
// 3 in the rows here.
void TestSlipFinder::fitScore_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<double>("cost");
    QTest::addRow("amount") << QByteArray("impo_afp") << QByteArray("1059396") << 0.0;
    QTest::addRow("amount with a zero fraction") << QByteArray("impo_afp") << QByteArray("1059396.0") << 0.0;
    QTest::addRow("amount in quotes") << QByteArray("impo_afp") << QByteArray("\"250000\"") << 0.0;
    QTest::addRow("blank amount") << QByteArray("impo_afp") << QByteArray("") << 0.5;
    QTest::addRow("amount under 10") << QByteArray("impo_afp") << QByteArray("7") << 1.0;
    QTest::addRow("amount too long") << QByteArray("impo_afp") << QByteArray("123456789") << 2.0;
    QTest::addRow("words in an amount") << QByteArray("impo_afp") << QByteArray("PEREZ") << 3.0;
    QTest::addRow("one-letter name") << QByteArray("nombres") << QByteArray("X") << 0.5;
    QTest::addRow("name in UTF-8") << QByteArray("nombres") << QByteArray("MU\xC3\x91OZ") << 0.0;
    QTest::addRow("name too long") << QByteArray("nombres") << QByteArray(31, 'A') << 2.0;
    QTest::addRow("blank name") << QByteArray("nombres") << QByteArray("  ") << 3.0;
    QTest::addRow("name in a check character") << QByteArray("dv") << QByteArray("PEREZ") << 2.0;
    QTest::addRow("lower-case option") << QByteArray("sexo") << QByteArray("m") << 0.5;
    QTest::addRow("code of its table") << QByteArray("nom_AFP") << QByteArray("33") << 0.0;
    QTest::addRow("code of no table") << QByteArray("nom_AFP") << QByteArray("34") << 3.0;
    QTest::addRow("blank code") << QByteArray("inst_apvc") << QByteArray("") << 3.0;
    QTest::addRow("odd other check character") << QByteArray("dv_afi_volun") << QByteArray("X") << 1.5;
    // An empty count costs nothing because it is read as 0.
    QTest::addRow("empty count read as 0") << QByteArray("dias_trab") << QByteArray("") << 0.0;
    QTest::addRow("date") << QByteArray("Fecha_Desde") << QByteArray("29-02-2024") << 0.0;
    QTest::addRow("no such date") << QByteArray("Fecha_Desde") << QByteArray("30-02-2024") << 3.0;
    QTest::addRow("words in a date kept as text")
        << QByteArray("fec_desde_volun") << QByteArray("ROJAS") << 1.0;
    QTest::addRow("0 in a date kept as text") << QByteArray("fec_desde_volun") << QByteArray("0") << 0.5;
    QTest::addRow("0 in a name that may be blank") << QByteArray("ape_pat_volun") << QByteArray("0") << 0.5;
    QTest::addRow("amount in a contract number")
        << QByteArray("num_contra_apvc") << QByteArray("350000") << 1.0;
    QTest::addRow("short number in a contract number")
        << QByteArray("num_contra_apvc") << QByteArray("123") << 0.0;
    // "000" fits inst_apvc at its own width, while "00", a code padded to another field's width,
    // costs 1.
    QTest::addRow("code padded to its field") << QByteArray("inst_apvc") << QByteArray("000") << 0.0;
    QTest::addRow("code padded to another field") << QByteArray("inst_apvc") << QByteArray("00") << 1.0;
}

void TestSlipFinder::fitScore()
{
    QFETCH(QByteArray, field);
    QFETCH(QByteArray, text);
    QFETCH(double, cost);
    // catalogue::indexOf turns the field name into the position that cost takes.
    QCOMPARE(fitscore::cost(catalogue::indexOf(field), text, testCodeTables()), cost);
}

void TestSlipFinder::plantedSlipIsFoundAndRealigned_data()
{
    // Planted is read here as from, to, shift and left: the field positions moved, how many
    // columns, and which way.
    QTest::addColumn<Planted>("planted");
    QTest::addRow("voluntary savings, left") << Planted{44, 54, 1, true};
    QTest::addRow("names, right") << Planted{3, 6, 1, false};
    QTest::addRow("periods and codes, two left") << Planted{9, 17, 2, true};
    QTest::addRow("codes and counts, right") << Planted{12, 20, 1, false};
    QTest::addRow("voluntary affiliate, two right") << Planted{50, 58, 2, false};
    QTest::addRow("line end, two left") << Planted{97, 105, 2, true};
}

void TestSlipFinder::plantedSlipIsFoundAndRealigned()
{
    QFETCH(Planted, planted);
    const PlantedFiles files = plantedFiles(cleanLines(kLines), planted);
    const QByteArray &bytes = files.slipped;
    const std::optional<slips::SlipFinding> finding = findIn(bytes);
    QVERIFY(finding);
    const slips::Slip &slip = finding->slip;
    QCOMPARE(slip.shift, planted.shift);
    QCOMPARE(slip.direction, planted.left ? slips::Direction::Left : slips::Direction::Right);
    // Every one of the kLines lines carries the slip, so every row must be in the finding.
    QCOMPARE(int(finding->rows.size()), kLines);

    RecordTable table;
    load(bytes, table);
    // realign returns how many rows it changed; all of them are expected to move.
    QCOMPARE(slips::realign(table, *finding), kLines);
    RecordTable expected;
    load(files.realigned, expected);
    // The found stretch may start or end elsewhere among blanks and zeros than the planted one, so
    // blanks and zeros are tolerated over the union of both stretches.
    QCOMPARE(
        firstDifference(table, expected, std::min(slip.from, planted.from), std::max(slip.to, planted.to)),
        QByteArray());
}

void TestSlipFinder::stretchOfAmountsMovesNoCorrectCell()
{
    // Amounts from 84 to 94 fit one field as well as the next, so the stretch may end early.
    const Planted planted{75, 90, 1, true};
    const PlantedFiles files = plantedFiles(cleanLines(kLines), planted);
    const QByteArray &bytes = files.slipped;
    const std::optional<slips::SlipFinding> finding = findIn(bytes);
    QVERIFY(finding);
    RecordTable table;
    load(bytes, table);
    RecordTable before;
    load(bytes, before);
    RecordTable expected;
    load(files.realigned, expected);
    // Only cells the slip left correct are checked. realign must not change them, though it may
    // leave slipped cells unmoved when the found stretch ends early.
    slips::realign(table, *finding);
    for (int row = 0; row < table.rowCount(); ++row) {
        for (int p = 1; p <= catalogue::kLineFieldCount; ++p) {
            if (before.textAt(row, p) == expected.textAt(row, p))
                QCOMPARE(table.textAt(row, p), expected.textAt(row, p));
        }
    }
}

// Every row is a file on which find must report nothing.
void TestSlipFinder::noNoteOnCleanOrDirtyFiles_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("shipped"); // the shipped code tables, else the tests' own
    for (const int lines : {1, 3, 40, 500, 3000}) {
        // Seeded with the line count, so each dirty file is the same on every run.
        QRandomGenerator random{quint32(lines)};
        std::vector<linelayout::FieldTexts> clean;
        std::vector<linelayout::FieldTexts> dirty;
        for (int i = 0; i < lines; ++i) {
            clean.push_back(cleanTexts(i, i % 4 != 0));
            dirty.push_back(dirtyTexts(i, random));
        }
        QTest::addRow("%d clean", lines) << fileOf(clean) << false;
        QTest::addRow("%d dirty", lines) << fileOf(dirty) << false;
    }
    // Realigning 45 to 55 one column clears the observation on 55, but puts a fund's code where
    // another table takes it by chance, and amounts in a contract number and names.
    for (const int lines : {3, 60}) {
        std::vector<linelayout::FieldTexts> scrambled;
        for (int i = 0; i < lines; ++i)
            scrambled.push_back(scrambledFrom38(i));
        QTest::addRow("%d scrambled from 38", lines) << fileOf(scrambled) << true;
    }
    // Every line alike, with values of odd kinds: an unknown code beside amounts, amounts with a
    // fraction, a blank code before a stretch of blanks.
    for (const char *name :
         {"io/data/canonical_separated_es_CL.txt", "io/data/canonical_separated_en_US.txt",
          "model/data/canonical_separated_es_CL.txt", "model/data/canonical_separated_en_US.txt",
          "model/data/each_field_separated_es_CL.txt", "model/data/each_field_separated_en_US.txt",
          "cli/data/clean.txt", "ui/data/three_faults.txt"})
        QTest::addRow("%s", name) << fileBytes(dataFile(QLatin1String(name))) << false;
}

void TestSlipFinder::noNoteOnCleanOrDirtyFiles()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, shipped);
    // Guards against a data file that was not read, which would let the row pass without testing
    // anything.
    QVERIFY(!file.startsWith("<unreadable"));
    QVERIFY(!findIn(file, shipped ? shippedCodeTables() : testCodeTables()));
}

// Lines without voluntary savings shifted over 46 to 61. Only blanks and zeros move here, and
// unlike the 44 to 54 slip below, inst_apvc is left alone.
void TestSlipFinder::noNoteWhenOnlyBlanksAndZerosMove()
{
    std::vector<linelayout::FieldTexts> lines;
    for (const linelayout::FieldTexts &clean : cleanLines(kLines, false))
        lines.push_back(slipped(clean, {46, 61, 1, true}));
    QVERIFY(!findIn(fileOf(lines)));
}

void TestSlipFinder::slipOfBlanksAndZerosIsFound_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("note");
    const QString rest = QStringLiteral(
        ": desde el campo 44 al 54 los valores parecen estar una columna a la izquierda (el campo 45 trae "
        "un blanco, el 54 trae «0»). El tramo empieza en algún punto entre 43 y 44: esos campos traen 0.");
    QTest::addRow("60 lines") << 60 << QStringLiteral("Líneas 1 a 60") + rest;
    QTest::addRow("3 lines") << 3 << QStringLiteral("Líneas 1 a 3") + rest;
}

void TestSlipFinder::slipOfBlanksAndZerosIsFound()
{
    // A program that leaves out `cot_dep_conv` and writes a stray "0" after `nombre_volun`: on lines
    // without voluntary savings only blanks and zeros move, but `inst_apvc` reads empty.
    QFETCH(int, lines);
    QFETCH(QString, note);
    const PlantedFiles files = plantedFiles(cleanLines(lines, false), {44, 54, 1, true});
    const std::optional<slips::SlipFinding> finding = findIn(files.slipped);
    QVERIFY(finding);
    QCOMPARE(finding->slip, (slips::Slip{44, 54, 1, slips::Direction::Left}));
    QCOMPARE(int(finding->rows.size()), lines);
    QCOMPARE(slips::noteText(*finding), note);
    RecordTable table;
    load(files.slipped, table);
    QCOMPARE(slips::realign(table, *finding), lines);
    RecordTable expected;
    load(files.realigned, expected);
    // Compared as written bytes, so any difference the writer would show counts, not only cell
    // texts.
    QCOMPARE(written(table), written(expected));
}

void TestSlipFinder::rangeClaimedOnlyWhereEveryLineHoldsIt_data()
{
    QTest::addColumn<QByteArray>("field"); // set on one line, before the slip
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("claims");
    const QString starts =
        QStringLiteral("El tramo empieza en algún punto entre 43 y 44: esos campos traen 0.");
    // Each later row breaks one claim on a single line. An amount in cotiza_apvi, before the
    // stretch, removes the start claim; a date in fec_hasta_volun narrows the end from 58 to 56.
    QTest::addRow("every line alike")
        << QByteArray() << QByteArray()
        << starts
               + QStringLiteral(
                   " El tramo termina en algún punto entre 54 y 58: esos campos están en blanco.");
    QTest::addRow("an amount before")
        << QByteArray("cotiza_apvi") << QByteArray("24500")
        << QStringLiteral("El tramo termina en algún punto entre 54 y 58: esos campos están en blanco.");
    QTest::addRow("a date after")
        << QByteArray("fec_hasta_volun") << QByteArray("01-01-2024")
        << starts
               + QStringLiteral(
                   " El tramo termina en algún punto entre 54 y 56: esos campos están en blanco.");
}

void TestSlipFinder::rangeClaimedOnlyWhereEveryLineHoldsIt()
{
    // With the shipped tables a 0 reads as a voluntary movement code, so the stretch could end at 58.
    QFETCH(QByteArray, field);
    QFETCH(QByteArray, text);
    QFETCH(QString, claims);
    std::vector<linelayout::FieldTexts> lines = cleanLines(kLines, false);
    if (!field.isEmpty())
        setField(lines[7], field.constData(), text);
    for (linelayout::FieldTexts &line : lines)
        line = slipped(line, {44, 54, 1, true});
    // Shipped tables, so that a 0 after the stretch counts as a code as the comment above says.
    const std::optional<slips::SlipFinding> finding = findIn(fileOf(lines), shippedCodeTables());
    QVERIFY(finding);
    QCOMPARE(finding->slip, (slips::Slip{44, 54, 1, slips::Direction::Left}));
    const QString note = slips::noteText(*finding);
    // The claims follow the first ")." of the note; adding 3 skips those two characters and the
    // space after them.
    QCOMPARE(note.mid(note.indexOf(QStringLiteral(").")) + 3), claims);
}

void TestSlipFinder::droppedValuesAreNamed()
{
    std::vector<linelayout::FieldTexts> lines;
    for (const linelayout::FieldTexts &clean : cleanLines(kLines))
        lines.push_back(slipped(clean, {50, 58, 2, false}, "X9"));
    const std::optional<slips::SlipFinding> finding = findIn(fileOf(lines));
    QVERIFY(finding);
    // Two values on each of 60 lines: 120 in all, of which the text names the first ones and
    // counts the rest as " y 100 más".
    QCOMPARE(finding->droppedCount, 2 * kLines);
    QCOMPARE(int(finding->kept.size()), slips::SlipFinding::kKeptDropped);
    QCOMPARE(finding->kept.front().position, 50);
    QVERIFY(slips::droppedText(*finding).startsWith(
        QStringLiteral("La realineación quitaría estos valores: línea 1, campo 50: «X9»; línea 1, campo "
                       "51: «X9»; línea 2")));
    QVERIFY(slips::droppedText(*finding).endsWith(QStringLiteral(" y 100 más.")));
}

void TestSlipFinder::noteText()
{
    // Built by hand, so only the members the note reads need setting.
    slips::SlipFinding finding;
    finding.slip = {44, 54, 1, slips::Direction::Left};
    for (int row = 0; row < 41; ++row)
        finding.rows.push_back(row);
    finding.evidence = 45;
    finding.evidenceText = "";
    finding.exampleDropped = {"0"};
    finding.fromLow = 44;
    finding.toHigh = 54;
    QCOMPARE(
        slips::noteText(finding),
        QStringLiteral("Líneas 1 a 41: desde el campo 44 al 54 los valores parecen estar una columna a la "
                       "izquierda (el campo 45 trae un blanco, el 54 trae «0»)."));
    // Rows that are not consecutive are counted between their first and last line. With
    // shownOnEveryLine false the examples are given for exampleRow. fromLow 41, below from 44,
    // adds the start claim.
    finding.slip = {44, 54, 2, slips::Direction::Right};
    finding.rows = {2, 5};
    finding.fromLow = 41;
    finding.exampleDropped = {"7", ""};
    finding.evidence = 50;
    finding.evidenceText = "\"PEREZ\"";
    finding.exampleRow = 5;
    finding.shownOnEveryLine = false;
    QCOMPARE(slips::noteText(finding),
             QStringLiteral(
                 "2 líneas entre la 3 y la 6: desde el campo 44 al 54 los valores parecen estar dos "
                 "columnas a la derecha (en la línea 6, el campo 44 trae «7», el 45 trae un blanco, el 50 "
                 "trae «\"PEREZ\"»). El tramo empieza en algún punto entre 41 y 44: esos campos traen 0."));
}

void TestSlipFinder::offerText()
{
    slips::SlipFinding finding;
    finding.slip = {44, 46, 1, slips::Direction::Left};
    finding.rows = {2};
    finding.exampleRow = 2;
    // exampleBefore and exampleAfter hold fields from to to of exampleRow; each field is listed
    // with its label as before → after.
    finding.exampleBefore = {"3", "", "0"};
    finding.exampleAfter = {"", "3", ""};
    finding.exampleDropped = {"0"};
    finding.fromLow = 44;
    finding.toHigh = 46;
    QCOMPARE(slips::offerText(finding),
             QStringLiteral(
                 "Línea 3: desde el campo 44 al 46 los valores parecen estar una columna a la izquierda "
                 "(el campo 46 trae «0»).\n"
                 "Así quedaría la línea 3:\n"
                 "[44] Cot. dep. conv.: «3» → «»\n"
                 "[45] Inst. APVC: «» → «3»\n"
                 "[46] Num. contra. APVC: «0» → «»\n"
                 "¿Realinear 1 línea?"));
}

void TestSlipFinder::rowWhoseTextWouldBeCutStays()
{
    RecordTable table;
    load(fileOf({cleanTexts(2)}), table);
    const QByteArray line = linelayout::composeRow(table, 0, linelayout::Layout::Separated);
    slips::SlipFinding finding;
    // `nombres` "MARIA JOSE" would move into `sexo`, one character wide.
    finding.slip = {4, 6, 1, slips::Direction::Left};
    finding.rows = {0};
    // Returns 0 and leaves the composed line byte for byte as it was.
    QCOMPARE(slips::realign(table, finding), 0);
    QCOMPARE(linelayout::composeRow(table, 0, linelayout::Layout::Separated), line);
}

void TestSlipFinder::heldTextGivesWayToTheClerksValue()
{
    // `inst_apvc` "000" stands in `cot_dep_conv`, an amount, which stores it as 0: the realignment
    // moves the text the file held, unless the clerk has set the amount since.
    std::vector<linelayout::FieldTexts> lines;
    for (const linelayout::FieldTexts &clean : cleanLines(kLines))
        lines.push_back(slipped(clean, {44, 54, 1, true}));
    const QByteArray bytes = fileOf(lines);
    const std::optional<slips::SlipFinding> finding = findIn(bytes);
    QVERIFY(finding);
    QCOMPARE(finding->slip.from, 44);
    RecordTable table;
    load(bytes, table);
    const int amount = catalogue::indexOf("cot_dep_conv");
    const int code = catalogue::indexOf("inst_apvc");
    // Row 1 gets a clerk's amount of 5 posted over the held text; row 0 keeps what the file held.
    table.moveTo(1);
    table.edit();
    table.field(amount).setNumber(5);
    table.post();
    slips::realign(table, *finding);
    // Row 0 moves the held "000"; row 1 moves the 5 the clerk set.
    QCOMPARE(table.textAt(0, code), QByteArray("000"));
    QCOMPARE(table.textAt(1, code), QByteArray("5"));
}

// Amounts of one length share a key in the cost cache; a text of the key's own two bytes is another
// text, and must not lend them its costs.
void TestSlipFinder::costsOfATextLikeASharedKey()
{
    const CodeTables codes = testCodeTables();
    // Field 1 is line[0], hence cells[1]: its cost as fillCells computes it through the given
    // cache.
    const auto costs = [](const linelayout::FieldViews &line, slips::detail::CostCache &cache) {
        slips::detail::LineCosts costs;
        costs.fillCells(line, cache);
        return costs.cells[1];
    };
    linelayout::FieldViews amount{};
    amount[0] = "123456";
    linelayout::FieldViews likeItsKey{};
    likeItsKey[0] = QByteArrayView("#\x06", 2);
    // The fresh cache gives the cost unaffected by earlier texts; the other is first primed with
    // the text that looks like the amount's key.
    slips::detail::CostCache fresh(codes);
    slips::detail::CostCache cache(codes);
    costs(likeItsKey, cache);
    QCOMPARE(costs(amount, cache), costs(amount, fresh));
}

QTEST_GUILESS_MAIN(TestSlipFinder)
#include "tst_slipfinder.moc"
