/*
 * Tests how the listing window records each change as one named step that undo and redo walk, and
 * what it asks before writing a file. `payrollFile` alters only the first line of the canonical
 * file, and `Listing` loads it so every test starts from the same lines. Each step acts through
 * the window's actions, buttons or grid model. Dialogs are driven by a handler queued on the
 * scripted platform before the click that opens them. Answers and file names are likewise queued
 * before the click whose message or save dialog consumes them. Results are checked by comparing
 * `written()` with `loaded`.
 */
#include "codes/CodeSections.h"
#include "io/DeclarationReader.h"
#include "io/DeclarationWriter.h"
#include "model/RecordTable.h"
#include "ui/RecordGrid.h"
#include "ui/RecordTableModel.h"
#include "ui/TableHistory.h"
#include "ui/UnitDespTarvinel.h"
#include "ui/UnitModMasiva.h"
#include "ui/UnitObservaciones.h"
#include "ui/UnitReemplazar.h"
#include "ui/editor/UnitDatosTarvinel.h"
#include "ui/widgets/CodeComboBox.h"
#include "ui/widgets/PictureEdit.h"
#include "ui/widgets/RadioGroup.h"
#include "ui/widgets/UpperCaseEdit.h"
#include "util/ProgramInfo.h"

#include "CheckedLine.h"
#include "Controls.h"
#include "LoadedListing.h"
#include "ScriptedPlatform.h"
#include "SlipLines.h"
#include "TestFiles.h"
#include "TestLocale.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <functional>

using platform::Answer;

namespace {

// The first line of the canonical file as a payroll program writes it: a text in the numeric box's
// field, codes with and without their zeros, an empty payment form, amounts the reader cannot read.
QByteArray payrollFile()
{
    // Each line ends in "\r": `chopped(1)` takes it off before splitting so the last field is
    // clean, and the join below puts it back, so only the fields in `held` differ from the
    // canonical bytes.
    QByteArrayList lines = fileBytes(dataFile(QStringLiteral("canonical_separated_es_CL.txt"))).split('\n');
    QByteArrayList fields = lines[0].chopped(1).split(';');
    const std::pair<const char *, const char *> held[] = {
        {"tipo_pago", "01"},     {"tipo_trab", "0"},          {"nom_AFP", "08"},          {"cod_mov", "00"},
        {"cod_ex_caja", "0000"}, {"cod_ex_caja_des", "0012"}, {"cod_mutual", "01"},       {"inst_apvi", "0"},
        {"forma_pago_apvi", ""}, {"cod_inst_salud", "07"},    {"num_FUN", "FUN-0048213"}, {"cod_CCAF", "01"},
        {"num_car_sim", "2"},    {"impo_afp", "1059396.0"},   {"renta_imp_fonasa", "N/A"}};
    // `fieldIndex` counts from 1 while the split list counts from 0, hence the `- 1`.
    for (const auto &[name, text] : held)
        fields[RecordTable::fieldIndex(name) - 1] = text;
    lines[0] = fields.join(';') + '\r';
    return lines.join('\n');
}

// Loads the altered payroll file with no further setup, so each test below begins from identical
// lines and an empty history.
struct Listing : LoadedListing {
    Listing() : LoadedListing(payrollFile()) {}
};

using Step = std::function<void(Listing &)>;

} // namespace

class TestListingHistory : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void undoRedoEachStep_data();
    void undoRedoEachStep();
    void editorSavesUntouchedLineAsIs();
    void readerNoteStaysUntilChangedOrDismissed();
    void questionBeforeWriting();
    void questionCountsCutTexts();
    void replacingAFileAsks_data();
    void replacingAFileAsks();
    void realignSlippedColumns();
};

// Each row gives a step, the name its undo and redo actions must carry, and the 0-based row that
// must be current after the undo; the name counts lines from 1, so row 1 shows as "línea 2".
void TestListingHistory::undoRedoEachStep_data()
{
    QTest::addColumn<Step>("step");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("line");

    // `setData` only leaves the row pending; `postPending` stores it, and that store is what
    // becomes the step.
    QTest::addRow("grid cell") << Step([](Listing &l) {
        RecordTableModel &model = l.grid()->recordModel();
        QVERIFY(model.setData(model.index(1, RecordTable::fieldIndex("ape_pat")), QStringLiteral("ROJO")));
        QVERIFY(model.postPending());
    }) << QStringLiteral("Modificar [3] Apellido Paterno en la línea 2")
                               << 1;
    // The handler must be queued before `SpeedButton6` opens the editor, or the modal would count
    // as unexpected.
    QTest::addRow("editor modify") << Step([](Listing &l) {
        l.table().moveTo(0);
        l.platform.onNextModal([](QDialog &d) {
            control<UpperCaseEdit>(d, "EdNombres")->setText(QStringLiteral("PEDRO PABLO"));
            static_cast<TFrmDatosTarvinel &>(d).BitBtn1Click();
        });
        l.click("SpeedButton6");
    }) << QStringLiteral("Modificar la línea 1")
                                   << 0;
    // The editor opened from row 1 adds the new line there, so the undo is expected to leave row 1
    // current.
    QTest::addRow("editor add") << Step([](Listing &l) {
        l.table().moveTo(1);
        l.platform.onNextModal([](QDialog &d) {
            control<PictureEdit>(d, "EdRut")->setValue(QStringLiteral("6"));
            control<UpperCaseEdit>(d, "EdDV")->setText(QStringLiteral("K"));
            for (const char *name : {"EdApepat", "EdApeMat", "EdNombres"})
                control<UpperCaseEdit>(d, name)->setText(QStringLiteral("X"));
            static_cast<TFrmDatosTarvinel &>(d).BitBtn1Click();
        });
        l.trigger(QStringLiteral("Agregar"));
    }) << QStringLiteral("Agregar la línea 2")
                                << 1;
    // The queued Ok answers the confirmation the delete asks for; without it the line would stay.
    QTest::addRow("delete and renumber") << Step([](Listing &l) {
        l.table().moveTo(0);
        l.platform.answers.enqueue(Answer::Ok);
        l.click("SpeedButton7");
    }) << QStringLiteral("Eliminar la línea 1")
                                         << 0;
    QTest::addRow("mass modification") << Step([](Listing &l) { l.modifyTipoPago(); })
                                       << QStringLiteral("Modificación masiva: Tipo Pago en 3 líneas") << 0;
    // The line is prepared as its own recorded step ("preparado"), and `loaded` is reset to the
    // prepared bytes, so the single undo below is compared against the state just before
    // `SpeedButton11` rather than the file as read.
    QTest::addRow("second contracts") << Step([](Listing &l) {
        // The second line is the first's worker again, with days, income and contributions.
        l.table().moveTo(1);
        l.table().edit();
        for (const auto &[field, value] : {std::pair("rut", "12345678"), std::pair("impo_afp", "500000"),
                                           std::pair("dias_trab", "30"), std::pair("cot_obli_afp", "900")})
            l.table().fieldByName(field).setText(value);
        l.table().post();
        l.window.history().record(QStringLiteral("preparado"));
        l.loaded = l.written();
        l.click("SpeedButton11");
    }) << QStringLiteral("Segundos contratos en la línea 2")
                                      << 1;
    QTest::addRow("replacement") << Step(
        [](Listing &l) { l.replaceEveryValue("ape_mat", QStringLiteral("ROJO")); })
                                 << QStringLiteral("Reemplazar [4] Apellido Materno en 3 líneas") << 0;
    // Two rows of two tab-separated cells pasted from row 1 of `ape_mat` touch two lines, giving
    // the name "Pegar en 2 líneas" and row 1 as the line to return to.
    QTest::addRow("pasted block") << Step([](Listing &l) {
        QGuiApplication::clipboard()->setText(QStringLiteral("ROJO\tANA\nSOTO\tLUIS\n"));
        l.grid()->showCell(1, RecordTable::fieldIndex("ape_mat"));
        l.trigger(QStringLiteral("Pegar"));
    }) << QStringLiteral("Pegar en 2 líneas")
                                  << 1;
}

// Each step is undone to the lines as they were and redone to the lines as it left them, the line
// it touched current.
void TestListingHistory::undoRedoEachStep()
{
    QFETCH(Step, step);
    QFETCH(QString, name);
    QFETCH(int, line);

    Listing l;
    // A freshly loaded listing has nothing to undo; this makes sure the step below is the only one
    // in the history.
    QVERIFY(!l.action(QStringLiteral("Deshacer"))->isEnabled());
    step(l);
    // Fails if the step opened a dialog with no queued handler, which would have closed it without
    // the step's input.
    QCOMPARE(l.platform.unexpectedModals, 0);
    for (const platform::MessageRequest &message : std::as_const(l.platform.messages))
        QVERIFY2(message.icon != platform::Icon::Error, qPrintable(message.text));
    const QByteArray after = l.written();
    // The step must change the written bytes, or the undo and redo comparisons below would prove
    // nothing.
    QVERIFY(after != l.loaded);
    QVERIFY(l.window.hasUnsavedChanges());
    QCOMPARE(l.action(QStringLiteral("Deshacer"))->text(), QStringLiteral("Deshacer ") + name);

    l.trigger(QStringLiteral("Deshacer"));
    QCOMPARE(l.table().currentRow(), line);
    QCOMPARE(l.grid()->currentIndex().row(), line);
    QCOMPARE(l.written(), l.loaded); // the write walks to the last line
    QCOMPARE(l.action(QStringLiteral("Rehacer"))->text(), QStringLiteral("Rehacer ") + name);

    QAction *redo = l.action(QStringLiteral("Rehacer"));
    // Redo must also answer Ctrl+Shift+Z, besides whatever other shortcuts it holds.
    QVERIFY(redo->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)));
    redo->trigger();
    // After the redo the line may no longer exist, so the expected row is clamped to the last row
    // left.
    QCOMPARE(l.table().currentRow(), std::min(line, l.table().rowCount() - 1));
    QCOMPARE(l.written(), after);
    // With a single step in the history, redoing it leaves nothing further to redo.
    QVERIFY(!redo->isEnabled());
}

// "&Aceptar" with nothing touched writes the line back byte for byte, whatever its controls show.
void TestListingHistory::editorSavesUntouchedLineAsIs()
{
    Listing l;
    l.table().moveTo(0);
    l.platform.onNextModal([](QDialog &d) { static_cast<TFrmDatosTarvinel &>(d).BitBtn1Click(); });
    l.click("SpeedButton6");
    // Only the editor must have opened: no confirmation or error came on top of it.
    QCOMPARE(l.platform.modalWindows, QStringList{QStringLiteral("TFrmDatosTarvinel")});
    QCOMPARE(l.platform.lastMessage(), QString());
    QCOMPARE(l.written(), l.loaded);
    // Accepting an untouched line must record no step, so the window stays unchanged and undo
    // stays disabled.
    QVERIFY(!l.window.hasUnsavedChanges());
    QVERIFY(!l.action(QStringLiteral("Deshacer"))->isEnabled());
}

void TestListingHistory::readerNoteStaysUntilChangedOrDismissed()
{
    Listing l;
    const int impoAfp = RecordTable::fieldIndex("impo_afp");
    QVERIFY(l.table().hasNoteOn(0, impoAfp));
    RecordTableModel &model = l.grid()->recordModel();
    // The cell's displayed text, which is stored back unchanged just below.
    const QString stored = model.index(0, impoAfp).data().toString();

    // Stored again as it stands: the note stays.
    QVERIFY(model.setData(model.index(0, impoAfp), stored));
    // Posting the same text must not count as a change of value, so the note survives.
    QVERIFY(model.postPending());
    QVERIFY(l.table().hasNoteOn(0, impoAfp));

    // Dismissed from the list: one step, undone like any other.
    l.platform.onNextModal([](QDialog &d) {
        auto &list = static_cast<TFrmObservaciones &>(d);
        // Walks the listed observations until `BitBtn3` becomes enabled, stopping on the first one
        // that allows it.
        for (int row = 0; row < list.DBGrid1->model()->rowCount(); ++row) {
            list.DBGrid1->setCurrentIndex(list.DBGrid1->model()->index(row, 0));
            if (list.BitBtn3->isEnabled())
                break;
        }
        // Fails if no listed observation enabled `BitBtn3`.
        QVERIFY(list.BitBtn3->isEnabled());
        list.BitBtn3->click();
    });
    l.click("SpeedButton12");
    QVERIFY(!l.table().hasNoteOn(0, impoAfp));
    l.trigger(QStringLiteral("Deshacer"));
    QVERIFY(l.table().hasNoteOn(0, impoAfp));

    // Another value: the note goes with the old one.
    QVERIFY(model.setData(model.index(0, impoAfp), QStringLiteral("1059396")));
    // A different value replaces the one the note was about, so the note is dropped on posting.
    QVERIFY(model.postPending());
    QVERIFY(!l.table().hasNoteOn(0, impoAfp));
}

void TestListingHistory::questionBeforeWriting()
{
    Listing l;
    const QString output = l.folder.filePath(QStringLiteral("out.txt"));
    // The queued name answers the save dialog that `SpeedButton1` opens.
    l.platform.fileNames.enqueue(output);
    // No answer is queued, so the question falls to its default, Cancel, and nothing is written.
    l.click("SpeedButton1");
    QCOMPARE(l.platform.messages.size(), 1);
    const platform::MessageRequest &question = l.platform.messages.constFirst();
    QVERIFY2(
        question.text.contains(QStringLiteral(" líneas. 2 valores que el archivo traía no se pudieron leer "
                                              "y se grabarán como 0. ¿Crear el archivo igual?")),
        qPrintable(question.text));
    QCOMPARE(question.defaultAnswer, Answer::Cancel);
    QVERIFY(l.platform.saveRequests.isEmpty());
    QVERIFY(!QFile::exists(output));

    // With Ok queued, the same click goes past the question and writes the file.
    l.platform.answers.enqueue(Answer::Ok);
    l.click("SpeedButton1");
    // The file on disk must match the loaded bytes exactly.
    QCOMPARE(fileBytes(output), l.loaded);
    QCOMPARE(l.window.findChild<QLabel *>(QStringLiteral("StatusArchivo"))->text(),
             QStringLiteral("Grabado en ") + QDir::toNativeSeparators(output));
}

// A text the reader cut to its field is written cut: the question says so before.
void TestListingHistory::questionCountsCutTexts()
{
    // The whole file is split at ";" rather than by lines, so the index lands on the first line's
    // `sexo` field.
    QByteArrayList fields = fileBytes(dataFile(QStringLiteral("canonical_separated_es_CL.txt"))).split(';');
    fields[RecordTable::fieldIndex("sexo") - 1] = "False";
    // The planted text in `sexo` is what the question's count of "1 texto" refers to.
    LoadedListing l(fields.join(';'));
    l.click("SpeedButton1");
    QCOMPARE(l.platform.messages.size(), 1);
    const QString &question = l.platform.messages.constFirst().text;
    QVERIFY2(
        question.contains(QStringLiteral(". 1 texto que el archivo traía no cabía en su campo y se grabará "
                                         "cortado. ¿Crear el archivo igual?")),
        qPrintable(question));
}

void TestListingHistory::replacingAFileAsks_data()
{
    // `opened` chooses the loaded file as target, `rewritten` whether it changed on disk after
    // loading, and `answer` the reply to the replace question whose text is `question`.
    QTest::addColumn<bool>("opened");
    QTest::addColumn<bool>("rewritten");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("question");

    const QString exists = QStringLiteral("El archivo \"%1\" ya existe. ¿Desea reemplazarlo?");
    const QString rewritten = QStringLiteral("El archivo \"%1\" fue grabado por otro programa después de "
                                             "abrirlo aquí. ¿Desea reemplazarlo igual?");
    QTest::addRow("another file, replaced") << false << false << Answer::Ok << exists;
    QTest::addRow("another file, kept") << false << false << Answer::Cancel << exists;
    QTest::addRow("the opened file") << true << false << Answer::Ok << exists;
    // A file rewritten since it was opened gets the stronger question even though it is the opened
    // one.
    QTest::addRow("the opened file, rewritten since") << true << true << Answer::Cancel << rewritten;
}

void TestListingHistory::replacingAFileAsks()
{
    QFETCH(bool, opened);
    QFETCH(bool, rewritten);
    QFETCH(Answer, answer);
    QFETCH(QString, question);

    Listing l;
    // Either the file the listing was loaded from or a new name in the same folder.
    const QString target = opened ? l.input() : l.folder.filePath(QStringLiteral("otro.txt"));
    // For the rewritten case an extra byte changes the file's size, so the change is seen without
    // relying on timestamps.
    const QByteArray before = !opened ? QByteArray("otro") : rewritten ? payrollFile() + "x" : payrollFile();
    // The opened file that nobody rewrote is left exactly as loaded, so it needs no write.
    if (!opened || rewritten)
        QVERIFY(writeFileBytes(target, before)); // another size, whatever the clock says
    // Changes a cell so the listing holds something that differs from the target's bytes.
    l.table().writeTextAt(0, RecordTable::fieldIndex("ape_mat"), "NUEVO");
    l.platform.fileNames.enqueue(target);
    l.platform.answers << Answer::Ok << answer; // the first: written though observations remain
    l.click("SpeedButton1");

    // The replace question must be the last message, after the one about remaining observations.
    QCOMPARE(l.platform.lastMessage(), question.arg(QDir::toNativeSeparators(target)));
    // The target keeps its previous bytes exactly when the answer was Cancel, and is replaced
    // otherwise.
    QCOMPARE(fileBytes(target) == before, answer == Answer::Cancel);
    // A cancelled replace leaves the changes unsaved; a completed one clears that flag.
    QCOMPARE(l.window.hasUnsavedChanges(), answer == Answer::Cancel);
}

// A file whose voluntary-savings values stand a column to the left on every line: found after the
// load, realigned in one step that undoes to the file as read, with its note and offer.
void TestListingHistory::realignSlippedColumns()
{
    // Twelve clean lines, which the question below must count as the lines to realign.
    std::vector<linelayout::FieldTexts> clean;
    for (int i = 0; i < 12; ++i)
        clean.push_back(cleanTexts(i));
    const PlantedFiles files = plantedFiles(clean, Planted{44, 54, 1, true});
    // Loaded only for its `loaded` bytes, which are what the realigned listing must write.
    LoadedListing expected(files.realigned, testCodeTableFile());
    LoadedListing l(files.slipped, testCodeTableFile());
    QAction *realinear = l.action(QStringLiteral("Realinear"));
    // The slip is found after the load has finished, so the action is polled until it becomes
    // enabled.
    QTRY_VERIFY(realinear->isEnabled());
    const FileNotes found = l.window.fileNotes();
    QCOMPARE(found.constLast().kind, FileNote::Kind::ColumnSlip);

    // A line deleted takes the finding with it; the undo brings both back.
    l.platform.answers.enqueue(Answer::Ok);
    // Deleting a line must withdraw the finding, and its undo must restore both the line and the
    // note list.
    l.click("SpeedButton7");
    QVERIFY(!realinear->isEnabled());
    l.trigger(QStringLiteral("Deshacer"));
    QCOMPARE(l.written(), l.loaded);
    QCOMPARE(l.window.fileNotes(), found);

    l.platform.answers.enqueue(Answer::Ok);
    realinear->trigger();
    // The confirmation names the line count and lists each changed field with its old and new
    // text.
    QVERIFY(l.platform.lastMessage().endsWith(QStringLiteral("¿Realinear 12 líneas?")));
    QVERIFY(l.platform.lastMessage().contains(QStringLiteral("\n[44] Cot. dep. conv.: «000» → «»\n")));
    QCOMPARE(l.written(), expected.loaded);
    QVERIFY(!realinear->isEnabled());
    // Realigning removes exactly one file note, the slip it resolved.
    QCOMPARE(l.window.fileNotes().size(), found.size() - 1);
    l.trigger(QStringLiteral("Deshacer"));
    QCOMPARE(l.written(), l.loaded);
    // Undo restores the file as read, and with it the offer to realign and the full note list.
    QVERIFY(realinear->isEnabled());
    QCOMPARE(l.window.fileNotes(), found);
    l.trigger(QStringLiteral("Rehacer"));
    QCOMPARE(l.written(), expected.loaded);
    QVERIFY(!realinear->isEnabled());
    QCOMPARE(l.window.fileNotes().size(), found.size() - 1);

    // Realigned again after the undo, the lines come out the same.
    l.trigger(QStringLiteral("Deshacer"));
    l.platform.answers.enqueue(Answer::Ok);
    realinear->trigger();
    // A second realignment after the undo must write the same bytes as the first.
    QCOMPARE(l.written(), expected.loaded);
}

QTEST_MAIN(TestListingHistory)
#include "tst_listinghistory.moc"
