/*
 * Tests recipes of repairs. A five-step recipe is built once and shared by all the tests. It is
 * replayed on a month's separated-layout file read into a RecordTable, and the result is compared
 * with the clean file written the same way. The tests also derive worker steps from recorded
 * edits, round-trip a recipe through JSON, and check that malformed JSON recipes are refused with
 * a message. Reading and writing go through QBuffer, so no file on disk is touched.
 */
#include "CheckedLine.h"
#include "ErrorOf.h"
#include "RecipeMonths.h"
#include "SlipLines.h"
#include "TestLocale.h"

#include "checks/Observations.h"
#include "checks/SlipFinder.h"
#include "io/DeclarationReader.h"
#include "io/DeclarationWriter.h"
#include "recipe/RecipeFile.h"
#include "recipe/RecipeReplay.h"
#include "recipe/WorkerSteps.h"

#include <QBuffer>
#include <QTest>

using recipe::Step;
using recipe::StepKind;

namespace {

const recipe::Recipe &monthlyRecipe()
{
    // The immediately invoked lambda builds the steps once, and every caller gets the same object;
    // roundTrip copies it before adding steps.
    static const recipe::Recipe steps = [] {
        recipe::Recipe r(5);
        r[0].kind = StepKind::Realign;
        r[0].slip = kSlip;
        r[1].kind = StepKind::FixAll;
        r[1].fix = FixKind::DecimalPoint;
        r[2].kind = StepKind::Mass;
        r[2].position = catalogue::indexOf("tipo_pago");
        r[2].value = "01";
        r[3].kind = StepKind::Replace;
        r[3].position = catalogue::indexOf("tipo_linea");
        // An empty `found` matches the blank line type that month() writes in every line.
        r[3].found = QByteArray();
        r[3].value = "00";
        r[3].lines = recipe::Lines::Observed;
        r[4].kind = StepKind::Worker;
        // The worker is named by RUT, held as a double; worker 40 gives 10000000 + (40*7919) %
        // 8000000 = 10316760.
        r[4].rut = double(rutOf(kRecipeWorker));
        r[4].position = catalogue::indexOf("nom_AFP");
        r[4].value = "33";
        return r;
    }();
    return steps;
}

// The lines as the separated layout writes them, so two tables compare byte for byte.
QByteArray written(RecordTable &table)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    declaration::write(table, linelayout::Layout::Separated, out);
    return out.data();
}

void readInto(const QByteArray &bytes, RecordTable &table)
{
    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    declaration::read(in, linelayout::Layout::Separated, table);
}

// Applies every step of the recipe to the lines read from `bytes`, with the slip found there.
void applyRecipe(RecordTable &table, const Observations &observations, const QByteArray &bytes)
{
    // The slip is looked for in the bytes given, not in the table, and the same finding goes with
    // each step, in recipe order.
    QBuffer file;
    file.setData(bytes);
    file.open(QIODevice::ReadOnly);
    const std::optional<slips::SlipFinding> slip = slips::find(file, observations.codeTables());
    for (const Step &step : monthlyRecipe())
        recipereplay::apply(step, {table, observations, slip});
}

} // namespace

class TestRecipe : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void nextMonthRepaired();
    void workerStepsOfAnEdit();
    void roundTrip();
    void refused_data();
    void refused();
};

// Last month's repairs, replayed on next month's file of other people with the same faults, give
// the file the clerk would have written by hand; replaying them again changes nothing.
void TestRecipe::nextMonthRepaired()
{
    const TestLocale regional("es_CL");
    // Workers 30 to 89 give 60 lines. Worker 70's wrong AFP is also in its clean line, since no
    // step names it, so the comparison still holds.
    const Month next = month(30, 89, {kRecipeWorker, kOtherWorker});
    RecordTable table;
    readInto(next.written, table);
    const Observations observations(table, testCodeTables());
    QVERIFY(observations.count() > 0);

    const std::optional<slips::SlipFinding> noSlip;
    const recipereplay::Target target{table, observations, noSlip};
    const Step &worker = monthlyRecipe().back();
    // Only worker 40's line carries that RUT, so the worker step reaches one line before anything
    // is replayed.
    QCOMPARE(recipereplay::reach(worker, target).text, QStringLiteral("1 línea"));

    applyRecipe(table, observations, next.written);
    RecordTable expected;
    readInto(next.clean, expected);
    QCOMPARE(written(table), written(expected));
    // The same Observations object is expected to follow the table's changes, so no observation is
    // left once the file matches the clean one.
    QCOMPARE(observations.count(), 0);

    // An unchanged revision shows that the second replay, on the repaired bytes, changed no line.
    const quint64 revision = table.revision();
    applyRecipe(table, observations, written(table));
    QCOMPARE(table.revision(), revision);
}

// Typed values become steps of the workers whose lines they were on, a RUT typed over naming the
// worker by the RUT the line had.
void TestRecipe::workerStepsOfAnEdit()
{
    const TestLocale regional("es_CL");
    RecordTable table;
    readInto(fileOf({cleanTexts(1), cleanTexts(2)}), table);
    // Recording starts after the read, so takeChange holds only the two edits below.
    table.startRecording();
    const int afp = catalogue::indexOf("nom_AFP");
    const int rut = catalogue::indexOf("rut");
    table.writeTextAt(0, afp, "00");
    table.writeFloatingAt(1, rut, 12345678);
    const std::vector<Step> steps = recipe::workerSteps(table, table.takeChange());
    QCOMPARE(steps.size(), std::size_t(2));
    QCOMPARE(steps[0].rut, double(rutOf(1)));
    QCOMPARE(steps[0].position, afp);
    QCOMPARE(steps[0].value, QByteArray("00"));
    QCOMPARE(steps[1].rut, double(rutOf(2)));
    QCOMPARE(steps[1].value, QByteArray("12345678"));
}

void TestRecipe::roundTrip()
{
    recipe::Recipe steps = monthlyRecipe();
    // A dismiss step, a second-contracts step and a second-contract amount step are added, so
    // these kinds and flags also survive toJson and fromJson.
    Step dismiss;
    dismiss.kind = StepKind::Dismiss;
    dismiss.position = 0;
    dismiss.fault = FaultKind::LineLength;
    steps.push_back(dismiss);
    Step contracts;
    contracts.kind = StepKind::SecondContracts;
    steps.push_back(contracts);
    Step amount = steps[4];
    amount.position = catalogue::indexOf("impo_afp");
    amount.value = "1234.5";
    amount.secondContract = true;
    steps.push_back(amount);
    QCOMPARE(recipefile::fromJson(recipefile::toJson(steps)), steps);
}

void TestRecipe::refused_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("message");
    // Each row pairs a named JSON text with the exact Spanish message its refusal must give.
    const auto row = [](const char *name, const char *json, const char16_t *message) {
        QTest::addRow("%s", name) << QByteArray(json) << QString::fromUtf16(message);
    };
    row("not json", "{\"versión\": 1,\n \"pasos\": [}", u"no es JSON (línea 2, columna 13)");
    row("newer", "{\"versión\": 2, \"pasos\": []}",
        u"es de la versión 2, más nueva que la que este programa lee (1)");
    row("unknown kind", "{\"versión\": 1, \"pasos\": [{\"paso\": \"Borrar\"}]}",
        u"el paso 1 («Borrar») es de una clase que el programa no conoce");
    row("misspelt member",
        "{\"versión\": 1, \"pasos\": [{\"paso\": \"Masiva\", \"campo\": \"tipo_pago\", \"valr\": \"01\"}]}",
        u"el paso 1 («Masiva») trae «valr», que no es un dato de este paso");
    row("unknown field",
        "{\"versión\": 1, \"pasos\": [{\"paso\": \"Masiva\", \"campo\": \"tipo_pag\", \"valor\": \"01\"}]}",
        u"el paso 1 («Masiva») trae en «campo» «tipo_pag», que no es uno de los 105 campos");
    row("text for a number",
        "{\"versión\": 1, \"pasos\": [{\"paso\": \"Trabajador\", \"rut\": 5, \"campo\": \"impo_afp\", "
        "\"valor\": \"1.000\"}]}",
        u"el paso 1 («Trabajador») trae en «valor» algo que no es un número");
}

// A recipe that cannot be used is refused whole, saying what and where.
void TestRecipe::refused()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, message);
    // The whole message is compared, so the wording and the position it names must match exactly.
    QCOMPARE(errorOf([&] { recipefile::fromJson(json); }), message);
}

QTEST_GUILESS_MAIN(TestRecipe)
#include "tst_recipe.moc"
