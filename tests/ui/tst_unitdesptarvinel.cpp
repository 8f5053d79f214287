/*
 * Tests the TFrmTarvinel listing window through the Listing fixture, which builds the window,
 * fills its RecordTable with numbered rows that fit the fixed-position layout, and shows it. Tests
 * drive it through buttons found by object name, the PopupMenu1 and PopupMenu2 menus, grid keys
 * and the modal dialogs it opens. Each question, save dialog and modal window is served by
 * ScriptedPlatform, whose queued answers and file names are consumed in the order they are asked
 * for. What the platform recorded (messages, saveRequests, modalWindows, openedUrls) is checked
 * afterwards, together with the table's rows, current row, revision and unsaved state.
 */
#include "codes/CodeTableFile.h"
#include "model/RecordTable.h"
#include "platform/Platform.h"
#include "ui/CodeMenu.h"
#include "ui/ListingCommands.h"
#include "ui/RecordGrid.h"
#include "ui/RecordTableModel.h"
#include "ui/UnitBuscar.h"
#include "ui/UnitDespTarvinel.h"
#include "ui/UnitModMasiva.h"
#include "ui/widgets/CodeComboBox.h"
#include "ui/widgets/PictureEdit.h"
#include "ui/widgets/RadioGroup.h"
#include "ui/widgets/UpperCaseEdit.h"
#include "util/Cp1252.h"
#include "util/ProgramInfo.h"
#include "util/WebAddresses.h"

#include "Controls.h"
#include "ScriptedPlatform.h"
#include "TestFiles.h"
#include "TestLocale.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "NumberedRows.h"
#include <QToolButton>

using platform::Answer;

namespace {

// Column indices of rut and ape_pat in the table and in the grid model, used with textAt and
// model()->index.
const int kRut = 1;
const int kApePat = 3;

// Compared word for word with the recorded messages, so the window's wording must match exactly,
// accents included.
const QString kDeleteQuestion = QStringLiteral("¿Seguro de Eliminar esta línea?");
const QString kCloseQuestion =
    QStringLiteral("Hay cambios que no se han grabado en un archivo. ¿Desea cerrar sin grabarlos?");

// The fields that the fixed-position layout writes as they are, each with a text of its width.
const std::pair<const char *, const char *> kAsStoredFields[] = {{"dv", "K"},
                                                                 {"sexo", "M"},
                                                                 {"nacion", "0"},
                                                                 {"reg_previ", "AFP"},
                                                                 {"tipo_trab", "0"},
                                                                 {"Tramo_Fam", "D"},
                                                                 {"num_car_mat", "0"},
                                                                 {"num_car_inv", "0"},
                                                                 {"sub_trab_jov", "N"},
                                                                 {"forma_pago_apvi", "1"},
                                                                 {"forma_pago_apvc", "1"}};

// A listing window whose table the reader has filled with `rows` lines (`Linea` 1..n, `ape_pat`
// "L1".."Ln", `rut` 1000, 2000 ...) that fit the fixed-position layout, shown as the reader shows it.
struct Listing {
    // Rows are filled and edited while display is suspended, and display is resumed before show.
    // The layout defaults to Fixed; separatorRefusedInTexts and createFileWritesLayout pass
    // Separated.
    explicit Listing(int rows, linelayout::Layout layout = linelayout::Layout::Fixed) : window(layout)
    {
        RecordTable &table = window.RxMem();
        table.suspendDisplay();
        fillNumberedRows(table, rows);
        // Every row gets the as-stored texts, so a composed line comes out at the full fixed width
        // unless a test changes a field.
        for (table.first(); !table.eof(); table.next()) {
            table.edit();
            for (const auto &[name, text] : kAsStoredFields)
                table.fieldByName(name).setText(text);
        }
        table.resumeDisplay();
        window.show();
    }

    // The window's own table, so what a test edits here is what the window shows and writes.
    RecordTable &table() { return window.RxMem(); }
    // Found by object name; null if the window names its grid differently, which windowFrame
    // checks.
    RecordGrid *grid() const { return window.findChild<RecordGrid *>(QStringLiteral("DBGrid1")); }
    // Buttons are looked up by object name (SpeedButton1 ...), and a missing name returns null.
    QToolButton *button(const char *name) const
    {
        return window.findChild<QToolButton *>(QLatin1String(name));
    }
    QMenu *menu(const char *name) const { return window.findChild<QMenu *>(QLatin1String(name)); }

    // Reads the catalogue::kLinea column of each row in table order. After a delete this must read
    // 1..n with no gaps.
    QList<int> lineas()
    {
        QList<int> numbers;
        for (int row = 0; row < table().rowCount(); ++row)
            numbers.append(table().textAt(row, catalogue::kLinea).toInt());
        return numbers;
    }
    // Raw ape_pat bytes per row, "L1".."Ln" as loaded, so a deleted or moved line shows up by its
    // name.
    QByteArrayList names()
    {
        QByteArrayList texts;
        for (int row = 0; row < table().rowCount(); ++row)
            texts.append(table().textAt(row, kApePat));
        return texts;
    }
    // The texts of every recorded message in order, questions and error boxes alike.
    QStringList messageTexts() const
    {
        QStringList texts;
        for (const platform::MessageRequest &m : platform.messages)
            texts.append(m.text);
        return texts;
    }

    // Declared before window, so the platform is constructed before the window and destroyed after
    // it, as members are destroyed in reverse order.
    ScriptedPlatform platform;
    TFrmTarvinel window;
};

// Builds a QByteArrayList from literals, for comparison with names().
QByteArrayList byteArrays(std::initializer_list<const char *> texts)
{
    QByteArrayList list;
    for (const char *text : texts)
        list.append(text);
    return list;
}

} // namespace

class TestUnitDespTarvinel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void windowFrame();
    void buttonBar_data();
    void buttonBar();
    void acceleratorPressesButton();
    void gridMenu();
    void shiftF10OpensGridMenu();
    void codeMenu_data();
    void codeMenu();
    void codeMenuOpensAtFixedPlace();
    void deleteMiddleLineRenumbers();
    void cancelledDeleteRenumbersToo();
    void deleteFromEmptyTableAsksNothing();
    void deleteOnlyLineLeavesEmptyGrid();
    void refusedCellEditShowsErrorBox();
    void separatorRefusedInTexts_data();
    void separatorRefusedInTexts();
    void currentLineInView_data();
    void currentLineInView();
    void closeAsksOnlyAfterChanges_data();
    void closeAsksOnlyAfterChanges();
    void closeQuestionCancelKeepsWindow();
    void escapeDoesNotClose();
    void createFileCancelWritesNothing();
    void createFileDialogSettings();
    void createFileWritesLayout_data();
    void createFileWritesLayout();
    void createFileFailureShowsError();
    void createFileAsksBeforeMisalignedLines_data();
    void createFileAsksBeforeMisalignedLines();
    void webSiteButton();
    void secondContractsAtOnce();
    void massiveModificationByKeyboard();
    void searchCommitsPendingEditFirst();
    void commandKeysFinishTheEditFirst_data();
    void commandKeysFinishTheEditFirst();
};

// The window has a close button only, opens maximized, and its Panel1 is 49 pixels high.
void TestUnitDespTarvinel::windowFrame()
{
    Listing l(1);
    QCOMPARE(l.window.windowTitle(), QStringLiteral("Listado para Tarvinel"));
    const Qt::WindowFlags flags = l.window.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(l.window.windowState().testFlag(Qt::WindowMaximized));
    QCOMPARE(l.window.findChild<QWidget *>(QStringLiteral("Panel1"))->height(), 49);
    QVERIFY(l.grid());
}

// One row per button, left to right. The working column says whether its action exists; every row
// here expects the button enabled.
void TestUnitDespTarvinel::buttonBar_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<bool>("working"); // its action exists already

    const auto row = [](const char *name, const char *caption, const char *hint, bool working) {
        QTest::addRow("%s", name) << QString::fromLatin1(name) << QString::fromUtf8(caption)
                                  << QString::fromUtf8(hint) << working;
    };
    // Left to right.
    row("SpeedButton1", "Crear &Arch.", "Crear archivo de texto para Tarvinel", true);
    row("SpeedButton3", "&Tarvinel", "Entra a la Página de Tarvinel", true);
    row("SpeedButton5", "E&xcel", "Envia archivo a Excel", true);
    row("SpeedButton6", "&Modificar", "Modificar datos de un empleado", true);
    row("SpeedButton7", "&Eliminar", "Eliminar línea", true);
    row("SpeedButton2", "C&ódigos", "Modifica códigos de Tarvinel", true);
    row("SpeedButton9", "Masi&va", "Modificación masiva", true);
    row("SpeedButton11", "2° Contra.", "Asigna segundos contratos", true);
    row("SpeedButton12", "O&bservaciones", "Lista de observaciones", true);
    row("SpeedButton8", "", "Ayuda", true);
    row("SpeedButton10", "", "Acerca de...", true);
    row("SpeedButton4", "", "Cerrar esta pantalla", true);
}

// First checks that the widgets in Panel1's layout follow the order of the buttons named in
// listingcommands::table(), then checks the caption, tooltip, auto-raise, icon and enabled state
// of the button in this row.
void TestUnitDespTarvinel::buttonBar()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, hint);
    QFETCH(bool, working);

    Listing l(1);
    QWidget *panel = l.window.findChild<QWidget *>(QStringLiteral("Panel1"));
    QStringList order;
    // Layout items without a widget (spacers, stretches) return null from widget() and are
    // skipped.
    for (int i = 0; i < panel->layout()->count(); ++i) {
        if (QWidget *w = panel->layout()->itemAt(i)->widget())
            order.append(w->objectName());
    }
    QStringList tableOrder;
    // Commands with no button are left out, so only the table's button entries are compared with
    // the panel.
    for (const listingcommands::Command &command : listingcommands::table()) {
        if (command.button)
            tableOrder.append(QLatin1String(command.button));
    }
    QCOMPARE(order, tableOrder);

    const QToolButton *button = l.button(name.toLatin1().constData());
    QVERIFY(button);
    QCOMPARE(button->text(), caption);
    QCOMPARE(button->toolTip(), hint);
    QVERIFY(button->autoRaise());
    QVERIFY(!button->icon().isNull());
    QCOMPARE(button->isEnabled(), working);
}

// Alt+E is sent to the grid, yet it must reach SpeedButton7 ("&Eliminar"); Cancel is queued so no
// line is removed.
void TestUnitDespTarvinel::acceleratorPressesButton()
{
    Listing l(3);
    l.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&l.window));
    l.platform.answers.enqueue(Answer::Cancel);
    QTest::keyClick(l.grid(), Qt::Key_E, Qt::AltModifier);
    // The button shows itself pressed for a moment before it clicks.
    QTRY_COMPARE(l.messageTexts(), QStringList{kDeleteQuestion});
}

// Shift+F10 on the focused grid must open PopupMenu1 over the current cell.
void TestUnitDespTarvinel::shiftF10OpensGridMenu()
{
    Listing l(3);
    l.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&l.window));
    l.grid()->setFocus();
    QTest::keyClick(l.grid(), Qt::Key_F10, Qt::ShiftModifier);
    QMenu *menu = l.menu("PopupMenu1");
    QTRY_VERIFY(menu->isVisible());
    // It opens on the current cell, as the Menu key's does.
    const QRect cell = l.grid()->visualRect(l.grid()->currentIndex());
    QVERIFY(menu->geometry().contains(l.grid()->viewport()->mapToGlobal(cell.center()) + QPoint(1, 1)));
    menu->close();
}

// Expected menu: the table's commands with a group, in table order, with "-" inserted each time
// the group changes after the first entry. For example, groups A, A, B give a1, a2, -, b1.
void TestUnitDespTarvinel::gridMenu()
{
    Listing l(3);
    QMenu *menu = l.menu("PopupMenu1");
    QVERIFY(menu);
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    // The table's rows of the menu in order, a separator between two groups.
    QStringList rows;
    auto group = listingcommands::Group::None;
    for (const listingcommands::Command &command : listingcommands::table()) {
        if (command.group == listingcommands::Group::None)
            continue;
        // No separator before the first item, because rows is still empty then.
        if (!rows.isEmpty() && command.group != group)
            rows.append(QStringLiteral("-"));
        group = command.group;
        rows.append(QString::fromUtf16(command.text));
        // One action for the button and the menu item.
        if (command.button)
            QVERIFY(menu->actions().contains(l.button(command.button)->defaultAction()));
    }
    QCOMPARE(texts, rows);
    QCOMPARE(l.grid()->contextMenuPolicy(), Qt::CustomContextMenu);

    // "Eliminar" is the button's action.
    l.table().moveTo(0);
    l.platform.answers.enqueue(Answer::Ok);
    // Action 1 must be the delete command; with Ok queued it removes row 0 (L1), and the two lines
    // left are renumbered 1 and 2.
    menu->actions().at(1)->trigger();
    QCOMPARE(l.names(), byteArrays({"L2", "L3"}));
    QCOMPARE(l.lineas(), QList<int>({1, 2}));
}

// Columns: action index in PopupMenu2, its text, the section of the code table file the editor
// lists, the character limit of EdCodigo, and the editor's title.
void TestUnitDespTarvinel::codeMenu_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("caption");

    const auto row = [](int item, const char *text, const char *section, int width, const char *caption) {
        QTest::addRow("%s", section) << item << QString::fromUtf8(text) << QByteArray(section) << width
                                     << QString::fromUtf8(caption);
    };
    row(0, "Tipo &Pago", "TipoPago", 2, "Modifica Tipo de Pago");
    row(1, "&Tipo Trabajador", "Tipo Trabajador", 1, "Modifica Tipo de Trabajador");
    row(2, "&Movimiento Personal", "Movimiento Personal", 2, "Modifica Movimiento Personal");
    row(3, "Tramo &Asignación Familiar", "Tramo Familiar", 1, "Modifica Tramo Familiar");
    row(4, "&Códigos de AFP", "Nombre AFP", 2, "Modifica AFP");
    row(5, "Códigos de &Isapres", "Isapres", 2, "Modifica Isapres");
    row(6, "&Nombre CCAF", "CCAF", 2, "Modifica CCAF");
    row(7, "Nombre Mutual de &Seguridad", "Mutual", 2, "Modifica Mutual de Seguridad");
    row(8, "Códigos de Cajas ex &Régimen", "Codigo Caja", 4, "Modifica Cajas Ex Régimen");
    row(9, "Nombres de Inst. AP&V Autorizadas", "APV", 3, "Modifica APV");
    row(10, "Tipo &Línea", "Tipo Linea", 2, "Modifica Tipo Linea");
}

// Triggers one PopupMenu2 item with a test code table installed as the program folder. The
// editor's title, ListBox1 entries and EdCodigo limit are captured while it is open.
void TestUnitDespTarvinel::codeMenu()
{
    QFETCH(int, item);
    QFETCH(QString, text);
    QFETCH(QByteArray, section);
    QFETCH(int, width);
    QFETCH(QString, caption);

    Listing l(1);
    const QList<QAction *> actions = l.menu("PopupMenu2")->actions();
    // The menu must have exactly codemenu::kCount actions, so a row for a missing index fails here
    // rather than at at().
    QCOMPARE(actions.size(), codemenu::kCount);
    QCOMPARE(actions.at(item)->text(), text);

    QTemporaryDir folder;
    QVERIFY(installTestCodeTable(folder.path()));
    programinfo::setProgramFolder(folder.path());

    QString shownCaption;
    QStringList shownEntries;
    int codeLimit = 0;
    // Runs when the next modal dialog opens, before the trigger call returns, so the captured
    // values are ready for the checks below.
    l.platform.onNextModal([&](QDialog &editor) {
        shownCaption = editor.windowTitle();
        const QListWidget *list = editor.findChild<QListWidget *>(QStringLiteral("ListBox1"));
        for (int row = 0; row < list->count(); ++row)
            shownEntries.append(list->item(row)->text());
        codeLimit = editor.findChild<UpperCaseEdit *>(QStringLiteral("EdCodigo"))->charLimit();
    });
    actions.at(item)->trigger();
    // Cleared so later tests do not read from this folder, which QTemporaryDir removes when the
    // function ends.
    programinfo::setProgramFolder(QString());
    QCOMPARE(l.platform.modalWindows, QStringList(QStringLiteral("TFrmModCodTarvinel")));
    QCOMPARE(shownCaption, caption);
    QStringList entries;
    // Section entries are read straight from the file and decoded from CP1252, so the list must
    // show them in file order with no change.
    for (const QByteArray &entry : readSection(testCodeTablePath(), section))
        entries.append(cp1252::toUnicode(entry));
    // An empty section would make the list comparison pass trivially.
    QVERIFY(!entries.isEmpty());
    QCOMPARE(shownEntries, entries);
    QCOMPARE(codeLimit, width);
}

// The window is moved to (150, 90), yet the menu still opens at (400, 70): its place does not
// follow the window.
void TestUnitDespTarvinel::codeMenuOpensAtFixedPlace()
{
    Listing l(1);
    l.window.move(150, 90);
    QMenu *menu = l.menu("PopupMenu2");
    l.button("SpeedButton2")->click();
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(menu->pos(), QPoint(400, 70));
    menu->close();
}

// Deletes L3 from five lines after an Ok to a Cancel-by-default question in an "Atención" box with
// a question icon.
void TestUnitDespTarvinel::deleteMiddleLineRenumbers()
{
    Listing l(5);
    l.table().moveTo(2);
    l.platform.answers.enqueue(Answer::Ok);
    l.button("SpeedButton7")->click();

    QCOMPARE(l.platform.messages.size(), 1);
    const platform::MessageRequest &question = l.platform.messages.constFirst();
    QCOMPARE(question.text, kDeleteQuestion);
    QCOMPARE(question.caption, QStringLiteral("Atención"));
    QCOMPARE(question.icon, platform::Icon::Question);
    QVERIFY(question.withCancel);
    QCOMPARE(question.defaultAnswer, Answer::Cancel);

    // Row 2 now holds L4, and the numbers close the gap to 1..4.
    QCOMPARE(l.names(), byteArrays({"L1", "L2", "L4", "L5"}));
    QCOMPARE(l.lineas(), QList<int>({1, 2, 3, 4}));
    // After the delete the last row (3) is current, not the one after the deleted line, and the
    // grid follows the table.
    QCOMPARE(l.table().currentRow(), 3);
    QCOMPARE(l.grid()->currentIndex().row(), 3);
    // The grid's first column at row 2 shows "3", the new number of L4, so the model saw the
    // renumbering.
    QCOMPARE(l.grid()->model()->data(l.grid()->model()->index(2, 0)).toString(), QStringLiteral("3"));
}

// Numbers are set out of order, then the delete question is cancelled. The lines are still
// renumbered 1..3 and the last row becomes current.
void TestUnitDespTarvinel::cancelledDeleteRenumbersToo()
{
    Listing l(3);
    // Numbers out of order, as a hand-edited "N°" leaves them.
    for (int row = 0; row < 3; ++row) {
        l.table().moveTo(row);
        l.table().edit();
        // Rows get 10, 9 and 8.
        l.table().field(catalogue::kLinea).setInteger(10 - row);
        l.table().post();
    }
    l.table().moveTo(0);
    l.platform.answers.enqueue(Answer::Cancel);
    l.button("SpeedButton7")->click();

    QCOMPARE(l.messageTexts(), QStringList{kDeleteQuestion});
    QCOMPARE(l.names(), byteArrays({"L1", "L2", "L3"}));
    QCOMPARE(l.lineas(), QList<int>({1, 2, 3}));
    QCOMPARE(l.table().currentRow(), 2);
    QCOMPARE(l.grid()->currentIndex().row(), 2);
}

// With no lines, delete asks nothing and changes nothing.
void TestUnitDespTarvinel::deleteFromEmptyTableAsksNothing()
{
    Listing l(0);
    l.button("SpeedButton7")->click();
    QVERIFY(l.platform.messages.isEmpty());
    QCOMPARE(l.table().rowCount(), 0);
}

// Deleting the only line leaves both the table and the grid model empty, and the current row
// becomes -1.
void TestUnitDespTarvinel::deleteOnlyLineLeavesEmptyGrid()
{
    Listing l(1);
    l.platform.answers.enqueue(Answer::Ok);
    l.button("SpeedButton7")->click();
    QCOMPARE(l.table().rowCount(), 0);
    QCOMPARE(l.grid()->model()->rowCount(), 0);
    QCOMPARE(l.table().currentRow(), -1);
}

// Types "a" into row 1's rut cell, then "bc" in the editor that opens, then Return. The text is
// taken upper-cased, refused as a number, and reported in an error box titled
// programinfo::title(). The box text is expected in English even under the es_CL locale. The cell
// keeps 2000.
void TestUnitDespTarvinel::refusedCellEditShowsErrorBox()
{
    TestLocale es("es_CL");
    Listing l(2);
    l.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&l.window));
    RecordGrid *grid = l.grid();
    grid->setCurrentIndex(grid->model()->index(1, kRut));
    // The first key pressed on the grid opens the cell editor; the rest are typed into that
    // editor.
    QTest::keyClicks(grid, QStringLiteral("a"));
    auto *editor = qobject_cast<QLineEdit *>(grid->openEditor());
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral("bc"));
    QTest::keyClick(editor, Qt::Key_Return);

    // Polls, since the box appears after the Return has been handled.
    QTRY_COMPARE(l.platform.messages.size(), 1);
    const platform::MessageRequest &box = l.platform.messages.constFirst();
    QCOMPARE(box.text, QStringLiteral("'ABC' is not a valid floating point value for field 'rut'."));
    QCOMPARE(box.icon, platform::Icon::Error);
    QCOMPARE(box.caption, programinfo::title());
    QCOMPARE(l.table().textAt(1, kRut), QByteArray("2000"));
    QCOMPARE(grid->model()->data(grid->model()->index(1, kRut)).toString(), QStringLiteral("2000"));
}

// Where the text with a ";" is typed: a grid cell, the edit dialog's box, or the mass-modification
// combo.
enum class TextEntry { GridCell, EditorBox, MassiveCombo };

// Separated drops ";" from the text and Fixed keeps it. The grid cell and the edit box upper-case
// the text, while the combo keeps the case as typed.
void TestUnitDespTarvinel::separatorRefusedInTexts_data()
{
    QTest::addColumn<TextEntry>("entry");
    QTest::addColumn<linelayout::Layout>("layout");
    QTest::addColumn<QString>("taken");
    const auto separated = linelayout::Layout::Separated;
    const auto fixed = linelayout::Layout::Fixed;
    QTest::addRow("grid cell, separated") << TextEntry::GridCell << separated << QStringLiteral("DIAZPEREZ");
    QTest::addRow("grid cell, fixed") << TextEntry::GridCell << fixed << QStringLiteral("DIAZ;PEREZ");
    QTest::addRow("editor box, separated")
        << TextEntry::EditorBox << separated << QStringLiteral("DIAZPEREZ");
    QTest::addRow("editor box, fixed") << TextEntry::EditorBox << fixed << QStringLiteral("DIAZ;PEREZ");
    QTest::addRow("massive combo, separated")
        << TextEntry::MassiveCombo << separated << QStringLiteral("diazperez");
    QTest::addRow("massive combo, fixed") << TextEntry::MassiveCombo << fixed << QStringLiteral("diaz;perez");
}

// A ";" in a text of a separated file would split its field when the file is read back.
void TestUnitDespTarvinel::separatorRefusedInTexts()
{
    QFETCH(TextEntry, entry);
    QFETCH(linelayout::Layout, layout);
    QFETCH(QString, taken);
    const QString typed = QStringLiteral("diaz;perez");
    Listing l(1, layout);
    QString shown;
    switch (entry) {
    case TextEntry::GridCell: {
        l.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&l.window));
        RecordGrid *grid = l.grid();
        grid->setCurrentIndex(grid->model()->index(0, kApePat));
        // The first character opens the editor and the rest go into it. Return commits the text,
        // and the wait lasts until no editor is open before the stored bytes are read back.
        QTest::keyClicks(grid, typed.left(1));
        auto *editor = qobject_cast<QLineEdit *>(grid->openEditor());
        QVERIFY(editor);
        QTest::keyClicks(editor, typed.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(!grid->openEditor());
        shown = cp1252::toUnicode(l.table().textAt(0, kApePat));
        break;
    }
    case TextEntry::EditorBox:
        // The dialog opened by SpeedButton6: EdApepat is cleared so only the typed text remains,
        // its text is taken as shown, and the dialog is rejected.
        l.platform.onNextModal([&](QDialog &dialog) {
            QLineEdit *box = control<QLineEdit>(dialog, "EdApepat");
            box->clear();
            QTest::keyClicks(box, typed);
            shown = box->text();
            dialog.reject();
        });
        l.button("SpeedButton6")->click();
        break;
    case TextEntry::MassiveCombo:
        // Option 0 of RadioGroup1 is chosen before typing into CBox1; the combo's current text is
        // compared.
        l.platform.onNextModal([&](QDialog &dialog) {
            auto &massive = static_cast<TFrmModMasiva &>(dialog);
            massive.RadioGroup1->button(0)->click();
            QTest::keyClicks(massive.CBox1->lineEdit(), typed);
            shown = massive.CBox1->currentText();
            dialog.reject();
        });
        l.button("SpeedButton9")->click();
        break;
    }
    QCOMPARE(shown, taken);
}

void TestUnitDespTarvinel::currentLineInView_data()
{
    QTest::addColumn<QSize>("resized"); // after it was shown, as a window manager does; empty: not
    QTest::addRow("as shown") << QSize();
    QTest::addRow("made smaller") << QSize(500, 300);
}

// With 300 lines the last row (299) is current, and its cell must lie inside the viewport, both as
// shown and after the window is made smaller.
void TestUnitDespTarvinel::currentLineInView()
{
    QFETCH(QSize, resized);
    Listing l(300);
    QVERIFY(QTest::qWaitForWindowExposed(&l.window));
    if (resized.isValid())
        l.window.resize(resized);
    RecordGrid *grid = l.grid();
    QCOMPARE(grid->currentIndex().row(), 299);
    QVERIFY(grid->viewport()->rect().contains(grid->visualRect(grid->currentIndex())));
}

// What a test does to the window before closing it.
enum class Before {
    Nothing,
    DeleteCancelled,
    LineDeleted,
    CellPosted,
    CellPending,
    SameValue,
    Written,
    ChangedAfterWrite
};

// Columns: the action done before closing, whether closing must ask, and whether it closes through
// SpeedButton4 rather than close(). Posting a cell's own value ("L1") is not a change. Writing the
// file clears the unsaved state, and a later edit sets it again.
void TestUnitDespTarvinel::closeAsksOnlyAfterChanges_data()
{
    QTest::addColumn<Before>("before");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<bool>("viaButton");

    QTest::addRow("untouched") << Before::Nothing << false << true;
    QTest::addRow("untouched, close box") << Before::Nothing << false << false;
    QTest::addRow("delete cancelled") << Before::DeleteCancelled << false << true;
    QTest::addRow("line deleted") << Before::LineDeleted << true << true;
    QTest::addRow("line deleted, close box") << Before::LineDeleted << true << false;
    QTest::addRow("cell changed and stored") << Before::CellPosted << true << true;
    QTest::addRow("cell changed, line pending") << Before::CellPending << true << true;
    QTest::addRow("cell given its own value") << Before::SameValue << false << true;
    QTest::addRow("written after a change") << Before::Written << false << true;
    QTest::addRow("changed after writing") << Before::ChangedAfterWrite << true << true;
}

void TestUnitDespTarvinel::closeAsksOnlyAfterChanges()
{
    QFETCH(Before, before);
    QFETCH(bool, asks);
    QFETCH(bool, viaButton);

    QTemporaryDir folder;
    Listing l(3);
    // Edits go through the grid's model with setData, and postPending stores the pending row.
    RecordTableModel *model = &l.grid()->recordModel();
    const auto deleteLine = [&l](Answer answer) {
        l.platform.answers.enqueue(answer);
        l.button("SpeedButton7")->click();
    };
    // Queues the file name and the Ok that answers the question about remaining observations, then
    // presses Create.
    const auto write = [&] {
        l.platform.fileNames.enqueue(folder.filePath(QStringLiteral("Tarvinel.txt")));
        l.platform.answers.enqueue(Answer::Ok); // written though observations remain
        l.button("SpeedButton1")->click();
    };
    switch (before) {
    case Before::Nothing:
        break;
    case Before::DeleteCancelled:
        deleteLine(Answer::Cancel);
        break;
    case Before::LineDeleted:
        deleteLine(Answer::Ok);
        break;
    case Before::CellPosted:
        QVERIFY(model->setData(model->index(0, kApePat), QStringLiteral("OTRO")));
        QVERIFY(model->postPending());
        break;
    case Before::CellPending:
        QVERIFY(model->setData(model->index(0, kApePat), QStringLiteral("OTRO")));
        break;
    case Before::SameValue:
        QVERIFY(model->setData(model->index(0, kApePat), QStringLiteral("L1")));
        QVERIFY(model->postPending());
        break;
    case Before::Written:
        deleteLine(Answer::Ok);
        write();
        break;
    case Before::ChangedAfterWrite:
        write();
        QVERIFY(model->setData(model->index(1, kApePat), QStringLiteral("OTRO")));
        QVERIFY(model->postPending());
        break;
    }
    // Questions asked while preparing are dropped, so only the close question is counted.
    l.platform.messages.clear();

    // Answers the close question with Ok, so the window closes in every row.
    l.platform.answers.enqueue(Answer::Ok);
    if (viaButton)
        l.button("SpeedButton4")->click();
    else
        l.window.close();

    QCOMPARE(l.messageTexts(), asks ? QStringList{kCloseQuestion} : QStringList());
    if (asks) {
        const platform::MessageRequest &question = l.platform.messages.constFirst();
        QCOMPARE(question.caption, QStringLiteral("Atención"));
        QCOMPARE(question.icon, platform::Icon::Question);
        QCOMPARE(question.defaultAnswer, Answer::Cancel);
    }
    // After closing, the window is hidden, the table is closed and empty, and the grid model has
    // no rows.
    QVERIFY(!l.window.isVisible());
    QVERIFY(!l.table().isOpen());
    QCOMPARE(l.table().rowCount(), 0);
    QCOMPARE(l.grid()->model()->rowCount(), 0);
}

// The queued answers are used in order: Ok deletes a line, then Cancel refuses the close, so the
// window and table stay as they were with L1 and L2.
void TestUnitDespTarvinel::closeQuestionCancelKeepsWindow()
{
    Listing l(3);
    l.platform.answers.enqueue(Answer::Ok);
    l.platform.answers.enqueue(Answer::Cancel);
    l.button("SpeedButton7")->click();
    l.window.close();

    QCOMPARE(l.messageTexts(), QStringList({kDeleteQuestion, kCloseQuestion}));
    QVERIFY(l.window.isVisible());
    QVERIFY(l.table().isOpen());
    QCOMPARE(l.names(), byteArrays({"L1", "L2"}));

    // Asked again on the next try, as long as nothing was written.
    l.platform.answers.enqueue(Answer::Ok);
    l.button("SpeedButton4")->click();
    // Cancel did not clear the unsaved state, so the second close asks again before closing.
    QCOMPARE(l.messageTexts().count(kCloseQuestion), 2);
    QVERIFY(!l.window.isVisible());
}

// After a delete, Escape on the grid and on the window neither closes the window nor asks the
// close question.
void TestUnitDespTarvinel::escapeDoesNotClose()
{
    Listing l(2);
    l.platform.answers.enqueue(Answer::Ok);
    l.button("SpeedButton7")->click();
    QTest::keyClick(l.grid(), Qt::Key_Escape);
    QTest::keyClick(&l.window, Qt::Key_Escape);
    QVERIFY(l.window.isVisible());
    QCOMPARE(l.messageTexts(), QStringList{kDeleteQuestion});
}

// The current folder is the temporary one, so any file written under a relative name would show in
// the folder check. No file name is queued: one save request is made, only the observations
// question is shown, no file appears, and the current row and revision are unchanged.
void TestUnitDespTarvinel::createFileCancelWritesNothing()
{
    QTemporaryDir folder;
    QVERIFY(QDir::setCurrent(folder.path()));
    Listing l(4);
    l.table().moveTo(1);
    const quint64 revision = l.table().revision();

    l.platform.answers.enqueue(Answer::Ok); // written though observations remain
    l.button("SpeedButton1")->click();
    QCOMPARE(l.platform.saveRequests.size(), 1);
    QCOMPARE(l.platform.messages.size(), 1);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList());
    QCOMPARE(l.table().currentRow(), 1);
    QCOMPARE(l.grid()->currentIndex().row(), 1);
    QCOMPARE(l.table().revision(), revision);
}

// Two presses with one file name queued; each press gets an Ok for the observations question.
void TestUnitDespTarvinel::createFileDialogSettings()
{
    QTemporaryDir folder;
    Listing l(1);
    l.platform.fileNames.enqueue(folder.filePath(QStringLiteral("otro nombre.txt")));
    l.platform.answers << Answer::Ok << Answer::Ok; // written though observations remain
    l.button("SpeedButton1")->click();
    l.button("SpeedButton1")->click();

    // Both requests propose "Tarvinel", .txt and the same folder, though the first press chose
    // another name.
    QCOMPARE(l.platform.saveRequests.size(), 2);
    for (const platform::FileRequest &request : l.platform.saveRequests) {
        // Proposed again on every use, whatever name was chosen last time.
        QCOMPARE(request.fileName, QStringLiteral("Tarvinel"));
        QCOMPARE(request.filter, QStringLiteral("Archivo de Texto (*.txt)"));
        QCOMPARE(request.defaultSuffix, QStringLiteral("txt"));
#ifdef Q_OS_WIN
        // On Windows the proposed folder is a fixed path; elsewhere it is the user's documents
        // folder.
        QCOMPARE(request.folder, QStringLiteral("C:\\Mis Documentos\\"));
#else
        QCOMPARE(request.folder, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
#endif
    }
}

void TestUnitDespTarvinel::createFileWritesLayout_data()
{
    QTest::addColumn<linelayout::Layout>("layout");
    QTest::addRow("fixed positions") << linelayout::Layout::Fixed;
    QTest::addRow("separated") << linelayout::Layout::Separated;
}

// The file must hold each row composed by linelayout::compose in the window's layout, each
// followed by "\r\n". A ";" appears only in the Separated layout.
void TestUnitDespTarvinel::createFileWritesLayout()
{
    QFETCH(linelayout::Layout, layout);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Tarvinel.txt"));
    Listing l(3, layout);
    l.platform.fileNames.enqueue(path);
    l.platform.answers.enqueue(Answer::Ok); // written though observations remain
    l.button("SpeedButton1")->click();
    // After a successful write the only box is the observations question.
    QCOMPARE(l.platform.messages.size(), 1);

    // Each line composed in the layout the window was given, in table order.
    QByteArray expected;
    for (int row = 0; row < l.table().rowCount(); ++row)
        expected += linelayout::compose(linelayout::rowTexts(l.table(), row), layout) + "\r\n";
    QCOMPARE(fileBytes(path), expected);
    QCOMPARE(expected.contains(';'), layout == linelayout::Layout::Separated);
    // The write leaves the last line current, and the grid shows it.
    QCOMPARE(l.grid()->currentIndex().row(), 2);
}

// A line is deleted first so there are unsaved changes. The file name points into a folder that
// does not exist, so the write fails with an error box reading "Invalid filename.".
void TestUnitDespTarvinel::createFileFailureShowsError()
{
    QTemporaryDir folder;
    Listing l(2);
    l.platform.answers.enqueue(Answer::Ok);
    l.button("SpeedButton7")->click();
    l.platform.messages.clear();

    l.platform.fileNames.enqueue(folder.filePath(QStringLiteral("missing/Tarvinel.txt")));
    l.platform.answers.enqueue(Answer::Ok); // written though observations remain
    l.button("SpeedButton1")->click();
    QCOMPARE(l.platform.lastMessage(), QStringLiteral("Invalid filename."));
    QCOMPARE(l.platform.messages.constLast().icon, platform::Icon::Error);
    // Nothing was written: closing still asks.
    QVERIFY(l.window.hasUnsavedChanges());
}

void TestUnitDespTarvinel::createFileAsksBeforeMisalignedLines_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addRow("written when asked for") << Answer::Ok;
    QTest::addRow("cancelled") << Answer::Cancel;
}

// A line that would not fill its 861 columns moves every field after the odd one: the file is
// written only when the user says so, exactly as composed.
void TestUnitDespTarvinel::createFileAsksBeforeMisalignedLines()
{
    // Row 1's rut gets 12 characters, one more than its width of 11. The first answer is for the
    // observations question; the second, for the misalignment question, comes before any save
    // dialog, so Cancel means no save request.
    QFETCH(Answer, answer);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Tarvinel.txt"));
    Listing l(3);
    l.table().moveTo(1);
    l.table().edit();
    l.table().fieldByName("rut").setText("123456789012");
    l.table().post();
    l.platform.answers << Answer::Ok << answer; // the first: written though observations remain
    l.platform.fileNames.enqueue(path);
    l.button("SpeedButton1")->click();

    QCOMPARE(l.platform.messages.size(), 2);
    const platform::MessageRequest &question = l.platform.messages.constLast();
    QCOMPARE(question.caption, QStringLiteral("Atención"));
    QCOMPARE(question.defaultAnswer, Answer::Cancel);
    QVERIFY2(question.text.startsWith(QStringLiteral("La línea 2 no tendría 861 caracteres: el campo [1] "
                                                     "Rut tiene «123456789012» (12 caracteres) y su "
                                                     "ancho es 11")),
             qPrintable(question.text));
    QCOMPARE(l.platform.saveRequests.size(), answer == Answer::Ok ? 1 : 0);
    QCOMPARE(QFile::exists(path), answer == Answer::Ok);
    if (answer == Answer::Ok) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Splitting on '\n' gives three lines and the empty piece after the last "\r\n", hence 4.
        const QByteArrayList lines = file.readAll().split('\n');
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[0].size(), 862); // 861 and the carriage return
        // Row 1 is one character longer than the 862 of row 0 (863), because its rut is 12 wide.
        // It begins with the rut followed by the dv "K".
        QCOMPARE(lines[1].size(), 863);
        QVERIFY(lines[1].startsWith("123456789012K"));
    }
    // Unsaved changes remain only when the write was cancelled.
    QCOMPARE(l.window.hasUnsavedChanges(), answer == Answer::Cancel);
}

// Opening the web address is made to report failure, yet the window shows no message; the
// requested address must be webaddresses::site().
void TestUnitDespTarvinel::webSiteButton()
{
    Listing l(1);
    l.platform.urlResult = false;
    l.button("SpeedButton3")->click();
    QCOMPARE(l.platform.openedUrls, QList<QUrl>{QUrl(webaddresses::site())});
    QVERIFY(l.platform.messages.isEmpty());
}

// Row 1 is given the same rut as row 0 (1000) plus amounts. SpeedButton11 then sets row 1's
// tipo_trab to "8" while row 0 keeps "0". It shows no box or dialog, leaves row 2 current, and
// changes the revision.
void TestUnitDespTarvinel::secondContractsAtOnce()
{
    Listing l(3);
    l.table().moveTo(1);
    l.table().edit();
    for (const auto &[field, value] : {std::pair("rut", "1000"), std::pair("impo_afp", "500000"),
                                       std::pair("dias_trab", "30"), std::pair("cotiza_mutual", "900")})
        l.table().fieldByName(field).setText(value);
    l.table().post();
    l.table().moveTo(0);
    const quint64 revision = l.table().revision();

    l.button("SpeedButton11")->click();
    QCOMPARE(l.table().textAt(0, RecordTable::fieldIndex("tipo_trab")), QByteArray("0")); // as loaded
    QCOMPARE(l.table().textAt(1, RecordTable::fieldIndex("tipo_trab")), QByteArray("8"));
    QVERIFY(l.platform.messages.isEmpty());
    QVERIFY(l.platform.modalWindows.isEmpty());
    QCOMPARE(l.grid()->currentIndex().row(), 2);
    QVERIFY(l.table().revision() != revision);
}

// Alt+V on the grid opens TFrmModMasiva. The dialog picks option 3, types into OvcPF and accepts
// with BitBtn1. Every row's remu_desde then holds the typed text, the last row is current, and the
// window has unsaved changes.
void TestUnitDespTarvinel::massiveModificationByKeyboard()
{
    Listing l(3);
    l.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&l.window));
    l.platform.onNextModal([](QDialog &dialog) {
        auto &massive = static_cast<TFrmModMasiva &>(dialog);
        massive.RadioGroup1->button(3)->click();
        QTest::keyClicks(massive.OvcPF, QStringLiteral("042024"));
        massive.BitBtn1->click();
    });
    QTest::keyClick(l.grid(), Qt::Key_V, Qt::AltModifier);
    QTRY_COMPARE(l.platform.modalWindows, QStringList{QStringLiteral("TFrmModMasiva")});
    const int remuDesde = RecordTable::fieldIndex("remu_desde");
    for (int row = 0; row < 3; ++row)
        QCOMPARE(l.table().textAt(row, remuDesde), QByteArray("042024"));
    QCOMPARE(l.grid()->currentIndex().row(), 2);
    QVERIFY(l.window.hasUnsavedChanges());
}

// A rut of 5000 is left pending in row 0, and then Buscar is triggered from the grid menu. The
// pending row must be posted before the search dialog finds 3000 at row 2.
void TestUnitDespTarvinel::searchCommitsPendingEditFirst()
{
    Listing l(3);
    RecordTableModel *model = &l.grid()->recordModel();
    QVERIFY(model->setData(model->index(0, kRut), QStringLiteral("5000")));
    QVERIFY(l.table().isPending());
    l.platform.onNextModal([](QDialog &dialog) {
        auto &search = static_cast<TFrmBuscar &>(dialog);
        QTest::keyClicks(search.OvcERut, QStringLiteral("3000"));
        search.BitBtn1->click();
    });
    for (QAction *action : l.menu("PopupMenu1")->actions()) {
        // The action is found by its text, not its position in the menu.
        if (action->text() == QStringLiteral("Buscar"))
            action->trigger();
    }

    QCOMPARE(l.platform.modalWindows, QStringList{QStringLiteral("TFrmBuscar")});
    QVERIFY(!l.table().isPending());
    QCOMPARE(l.table().textAt(0, kRut), QByteArray("5000"));
    QCOMPARE(l.table().currentRow(), 2);
    QCOMPARE(l.grid()->currentIndex().row(), 2);
    QVERIFY(l.platform.messages.isEmpty());
}

// Each row lists what its key combination asks, in this order: proposed file names, modal windows,
// then message texts. For F1, "%1" stands for the native path of AYUDA.HLP in the program folder.
void TestUnitDespTarvinel::commandKeysFinishTheEditFirst_data()
{
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QStringList>("asked"); // file names proposed, windows shown, then box texts

    QTest::addRow("Ctrl+S creates the file")
        << QKeySequence(Qt::CTRL | Qt::Key_S)
        << QStringList{QStringLiteral("Tarvinel"),
                       QStringLiteral("Quedan 40 observaciones en 2 líneas. ¿Crear el archivo igual?")};
    QTest::addRow("Ctrl+F searches") << QKeySequence(Qt::CTRL | Qt::Key_F)
                                     << QStringList{QStringLiteral("TFrmBuscar")};
    QTest::addRow("F1 shows the help")
        << QKeySequence(Qt::Key_F1) << QStringList{QStringLiteral("No se encontró el archivo de ayuda %1")};
}

// An "x" typed in row 0's ape_pat cell opens the editor. The key combination is then sent to the
// editor itself, and the cell must hold "X" in the table before the command runs. Any modal window
// is rejected, and Ok answers a question.
void TestUnitDespTarvinel::commandKeysFinishTheEditFirst()
{
    QFETCH(QKeySequence, keys);
    QFETCH(QStringList, asked);

    QTemporaryDir folder;
    // An empty temporary program folder, so the help file is not found and F1 reports it.
    programinfo::setProgramFolder(folder.path());
    Listing l(2);
    l.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&l.window));
    l.grid()->setCurrentIndex(l.grid()->model()->index(0, kApePat));
    QTest::keyClicks(l.grid(), QStringLiteral("x"));
    QWidget *editor = l.grid()->openEditor();
    QVERIFY(editor);
    l.platform.onNextModal([](QDialog &window) { window.reject(); });
    l.platform.answers.enqueue(Answer::Ok);
    QTest::keySequence(editor, keys);
    programinfo::setProgramFolder(QString());

    QCOMPARE(l.table().textAt(0, kApePat), QByteArray("X"));
    QStringList shown;
    for (const platform::FileRequest &request : l.platform.saveRequests)
        shown.append(request.fileName);
    shown << l.platform.modalWindows << l.messageTexts();
    const QString help = QDir::toNativeSeparators(folder.filePath(QStringLiteral("AYUDA.HLP")));
    // replaceInStrings changes asked in place and returns it, filling in the help path before the
    // comparison.
    QCOMPARE(shown, asked.replaceInStrings(QStringLiteral("%1"), help));
}

QTEST_MAIN(TestUnitDespTarvinel)
#include "tst_unitdesptarvinel.moc"
