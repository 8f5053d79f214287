/*
 * Repairs one month's declaration file through the listing window's actions, saves those repairs
 * as a recipe file, then applies the recipe to a later month's file in one step. The helper
 * repair() queues each scripted answer, file name or modal handler on the platform before the
 * action that will ask for it. The saved recipe is read back and its step kinds are checked. The
 * recipe window is then driven by a handler that records the offered step texts and accepts. The
 * result is compared with the clean file's bytes, and one undo per saved step must bring back the
 * loaded bytes.
 */
#include "LoadedListing.h"
#include "RecipeMonths.h"

#include "io/DeclarationReader.h"
#include "recipe/RecipeFile.h"
#include "ui/UnitAplicarReceta.h"

#include <QListWidget>

class TestListingRecipe : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void nextMonthInOneStep();
};

namespace {

// Moves the grid's current cell to a row and to the named field's catalogue position, which is
// used directly as the model column.
void setCurrent(LoadedListing &l, int row, const char *field)
{
    l.grid()->setCurrentIndex(l.grid()->model()->index(row, RecordTable::fieldIndex(field)));
}

// This month's repairs, done as a clerk does them.
void repair(LoadedListing &l)
{
    QAction *realinear = l.action(QStringLiteral("Realinear"));
    // Waits for the action to be enabled before the listing is touched.
    QTRY_VERIFY(realinear->isEnabled());
    l.platform.answers.enqueue(platform::Answer::Ok);
    realinear->trigger();
    setCurrent(l, 0, "cot_obli_afp");
    l.trigger(QStringLiteral("Corregir todas"));
    // Registered before SpeedButton9 is clicked, so the dialog that click opens is handled as soon
    // as it appears: first radio item, the combo entry starting with "01", then BitBtn1.
    l.platform.onNextModal([](QDialog &d) {
        auto &massive = static_cast<TFrmModMasiva &>(d);
        massive.RadioGroup1->setItemIndex(0);
        massive.CBox1->setCurrentIndex(massive.CBox1->findText(QStringLiteral("01"), Qt::MatchStartsWith));
        massive.BitBtn1->click();
    });
    l.click("SpeedButton9");
    l.replaceEveryValue("tipo_linea", QStringLiteral("00"));
    const int worker = kRecipeWorker; // the first month starts at worker 0
    QVERIFY(l.grid()->model()->setData(l.grid()->model()->index(worker, RecordTable::fieldIndex("nom_AFP")),
                                       QStringLiteral("33")));
    setCurrent(l, 59, "rut");
    l.platform.answers.enqueue(platform::Answer::Ok);
    l.click("SpeedButton7"); // no other file has this line: left out of the recipe
}

} // namespace

// A month repaired by hand is saved as a recipe; next month's file of other people with the same
// faults takes it in one step, to the bytes the same repairs give, each step undone on its own.
void TestListingRecipe::nextMonthInOneStep()
{
    const Month last = month(0, 59, {kRecipeWorker});
    const Month next = month(30, 89, {kRecipeWorker, kOtherWorker});
    QTemporaryDir folder;
    const QString recipePath = folder.filePath(QStringLiteral("receta.json"));
    {
        LoadedListing l(last.written);
        repair(l);
        l.platform.fileNames.enqueue(recipePath);
        l.trigger(QStringLiteral("Guardar receta"));
        QVERIFY2(l.status().contains(QStringLiteral("no se repiten en otro archivo: Eliminar la línea 60")),
                 qPrintable(l.status()));
    }
    const recipe::Recipe saved = recipefile::read(recipePath);
    QList<recipe::StepKind> kinds;
    for (const recipe::Step &step : saved)
        kinds.append(step.kind);
    using enum recipe::StepKind;
    // The five kinds follow the order in which repair() made the changes; the deletion by
    // SpeedButton7 is not among them.
    QCOMPARE(kinds, (QList<recipe::StepKind>{Realign, FixAll, Mass, Replace, Worker}));

    LoadedListing l(next.written);
    QTRY_VERIFY(l.action(QStringLiteral("Realinear"))->isEnabled());
    l.platform.fileNames.enqueue(recipePath);
    QStringList offered;
    l.platform.onNextModal([&offered](QDialog &d) {
        auto &window = static_cast<TFrmAplicarReceta &>(d);
        for (int i = 0; i < window.ListaPasos->count(); ++i)
            offered.append(window.ListaPasos->item(i)->text());
        window.BitBtn1->click();
    });
    l.trigger(QStringLiteral("Aplicar receta"));
    // The last step offered is the worker change, shown with its RUT, field 26, the value «33» and
    // the one line it touches.
    QCOMPARE(offered.last(), QStringLiteral("RUT 10.316.760-4: [26] AFP «33» · 1 línea"));
    RecordTable expected;
    QBuffer clean;
    clean.setData(next.clean);
    clean.open(QIODevice::ReadOnly);
    // The clean file is read and written again in the Separated layout, so the expected bytes
    // carry the same formatting the program writes.
    declaration::read(clean, linelayout::Layout::Separated, expected);
    QBuffer expectedBytes;
    expectedBytes.open(QIODevice::WriteOnly);
    declaration::write(expected, linelayout::Layout::Separated, expectedBytes);
    QCOMPARE(l.written(), expectedBytes.data());
    // One undo for each of the five saved steps must return to the bytes as loaded.
    for (std::size_t step = 0; step < saved.size(); ++step)
        l.trigger(QStringLiteral("Deshacer"));
    QCOMPARE(l.written(), l.loaded);
}

QTEST_MAIN(TestListingRecipe)
#include "tst_listingrecipe.moc"
