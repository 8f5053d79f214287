// What a screen reader reads of every window: each widget's accessible interface, its children,
// and the grid's table and cells over every visible cell, walked in-process, also after the grid's
// lines changed. (Headless, no bridge makes accessibility active, so Qt's table interface does not
// follow changes made after a walk: a plain QTableView then keeps the cells of removed lines too.
// Each walk here starts fresh.)

#include "NumberedRows.h"
#include "ScriptedPlatform.h"
#include "TestFiles.h"

#include "app/UnitPrincipal.h"
#include "codes/CodeHelpTexts.h"
#include "model/RecordTable.h"
#include "model/TableOperations.h"
#include "ui/HelpWindow.h"
#include "ui/UnitAcercade.h"
#include "ui/UnitBuscar.h"
#include "ui/UnitDespTarvinel.h"
#include "ui/UnitModMasiva.h"
#include "ui/UnitObservaciones.h"
#include "ui/UnitSeleccionar.h"
#include "ui/codes/UFrmAyudaParametros.h"
#include "ui/codes/UnitModCodTarvinel.h"
#include "ui/editor/UnitDatosTarvinel.h"
#include "util/ProgramInfo.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Each level of the walk adds one '/' to the path, so deeper than 40 levels stops the walk instead
// of following a cycle forever.
constexpr int kMaxDepth = 40;

// Reads everything a screen reader asks of one interface and of its descendants; answers the first
// fault found, with the path to it, or an empty text.
class AccessibleWalk {
public:
    // Calls every getter a reader would use, discarding the results, so that any crash or
    // assertion inside them shows up. It returns the first structural fault, prefixed with the
    // path to the interface where it was found.
    QString walk(QAccessibleInterface *iface, const QString &path = QString())
    {
        if (!iface || !iface->isValid())
            return path + QStringLiteral(": no valid interface");
        // The number of slashes equals the current depth; the top call starts with an empty path.
        if (path.count(QLatin1Char('/')) > kMaxDepth)
            return path + QStringLiteral(": the tree is deeper than any window");
        ++m_visited;
        // Each path segment is the interface's role number in hex, so a fault path names the roles
        // from the window down.
        const QString here = path + QLatin1Char('/') + QString::number(int(iface->role()), 16);
        for (auto kind : {QAccessible::Name, QAccessible::Description, QAccessible::Value, QAccessible::Help,
                          QAccessible::Accelerator})
            (void)iface->text(kind);
        (void)iface->state();
        (void)iface->rect();
        (void)iface->object();
        (void)iface->window();
        if (QAccessibleValueInterface *value = iface->valueInterface()) {
            (void)value->currentValue();
            (void)value->minimumValue();
            (void)value->maximumValue();
        }
        // A negative count is reported; otherwise the whole text and every selection range are
        // read.
        if (QAccessibleTextInterface *text = iface->textInterface()) {
            const int characters = text->characterCount();
            if (characters < 0)
                return here + QStringLiteral(": negative character count");
            (void)text->text(0, characters);
            (void)text->cursorPosition();
            for (int selection = 0; selection < text->selectionCount(); ++selection) {
                int start = 0;
                int end = 0;
                text->selection(selection, &start, &end);
            }
        }
        if (QAccessibleActionInterface *actions = iface->actionInterface())
            (void)actions->actionNames();
        // A table's children are its cells, so tables return here and do not take the generic
        // child loop below.
        if (QAccessibleTableInterface *table = iface->tableInterface()) {
            // The cells are the table's children; those on the screen are walked as cells.
            return walkTable(iface, *table, here);
        }
        // Every child must exist, report its own index back through indexOfChild, and have a
        // parent. Recursion stops at the first fault any descendant returns.
        const int children = iface->childCount();
        for (int index = 0; index < children; ++index) {
            QAccessibleInterface *child = iface->child(index);
            if (!child)
                return here + QStringLiteral(": child %1 of %2 is missing").arg(index).arg(children);
            if (iface->indexOfChild(child) != index)
                return here
                       + QStringLiteral(": child %1 says it is child %2")
                             .arg(index)
                             .arg(iface->indexOfChild(child));
            if (!child->parent())
                return here + QStringLiteral(": child %1 has no parent").arg(index);
            const QString fault = walk(child, here);
            if (!fault.isEmpty())
                return fault;
        }
        return {};
    }

    // Counts interfaces entered by walk, tables included; cells read by walkTable are not counted.
    int visited() const { return m_visited; }

private:
    // Every cell the grid shows, through the table interface, as a reader moving over the grid asks.
    QString walkTable(QAccessibleInterface *iface, QAccessibleTableInterface &table, const QString &here)
    {
        // view is null when the object is not an item view; then the size check and the visibility
        // skipping are left out.
        auto *view = qobject_cast<QAbstractItemView *>(iface->object());
        const int rows = table.rowCount();
        const int columns = table.columnCount();
        // The table interface must report the same row and column counts as the model under the
        // view's root. A stale count would show up here after lines are removed.
        if (view && view->model()
            && (rows != view->model()->rowCount(view->rootIndex())
                || columns != view->model()->columnCount(view->rootIndex())))
            return here
                   + QStringLiteral(": the table reads %1 x %2, its model holds %3 x %4")
                         .arg(rows)
                         .arg(columns)
                         .arg(view->model()->rowCount(view->rootIndex()))
                         .arg(view->model()->columnCount(view->rootIndex()));
        (void)table.caption();
        (void)table.summary();
        (void)table.selectedCellCount();
        (void)table.selectedRows();
        (void)table.selectedColumns();
        // Selected cells are only checked for validity; they are not walked.
        for (QAccessibleInterface *cell : table.selectedCells()) {
            if (!cell || !cell->isValid())
                return here + QStringLiteral(": a selected cell is not valid");
        }
        // Column descriptions are read for every column, visible or not; row descriptions are read
        // only for rows shown on screen.
        for (int column = 0; column < columns; ++column)
            (void)table.columnDescription(column);
        for (int row = 0; row < rows; ++row) {
            // A row whose first cell lies outside the viewport is skipped whole. Cells are checked
            // again one by one because columns may also be scrolled out of view.
            if (view && !view->viewport()->rect().intersects(view->visualRect(view->model()->index(row, 0))))
                continue;
            (void)table.rowDescription(row);
            for (int column = 0; column < columns; ++column) {
                if (view
                    && !view->viewport()->rect().intersects(
                        view->visualRect(view->model()->index(row, column))))
                    continue;
                QAccessibleInterface *cell = table.cellAt(row, column);
                if (!cell || !cell->isValid())
                    return here + QStringLiteral(": no cell %1,%2").arg(row).arg(column);
                QAccessibleTableCellInterface *asCell = cell->tableCellInterface();
                if (!asCell)
                    return here + QStringLiteral(": cell %1,%2 is no table cell").arg(row).arg(column);
                // A cell fetched at row,column must report those same indices, or a reader would
                // announce the wrong position.
                if (asCell->rowIndex() != row || asCell->columnIndex() != column)
                    return here
                           + QStringLiteral(": cell %1,%2 says it is %3,%4")
                                 .arg(row)
                                 .arg(column)
                                 .arg(asCell->rowIndex())
                                 .arg(asCell->columnIndex());
                (void)cell->text(QAccessible::Name);
                (void)cell->state();
                (void)cell->rect();
                (void)asCell->isSelected();
                (void)asCell->columnHeaderCells();
                (void)asCell->rowHeaderCells();
                // A cell with no table would leave a reader unable to move back to the grid.
                if (!asCell->table())
                    return here + QStringLiteral(": cell %1,%2 has no table").arg(row).arg(column);
            }
        }
        return {};
    }

    int m_visited = 0;
};

using WindowMaker = std::function<std::unique_ptr<QWidget>(RecordTable &)>;

} // namespace

// Registering the function type lets addColumn and QFETCH carry a window factory per data row.
Q_DECLARE_METATYPE(WindowMaker)

class TstAccessibility : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once for all rows: the temporary folder, code table and platform live as long as the
    // test object.
    void initTestCase();
    void everyWindow_data();
    void everyWindow();
    void gridAfterLinesChange_data();
    void gridAfterLinesChange();

private:
    QTemporaryDir m_folder;
    ScriptedPlatform m_platform;
};

void TstAccessibility::initTestCase()
{
    QVERIFY(m_folder.isValid());
    QVERIFY(installTestCodeTable(m_folder.path()));
    programinfo::setProgramFolder(m_folder.path());
}

void TstAccessibility::everyWindow_data()
{
    QTest::addColumn<WindowMaker>("make");
    // The listing ignores the shared table and fills its own with 40 numbered rows.
    const auto listing = [](RecordTable &) {
        auto window = std::make_unique<TFrmTarvinel>(linelayout::Layout::Fixed);
        fillNumberedRows(window->RxMem(), 40);
        return std::unique_ptr<QWidget>(std::move(window));
    };
    QTest::addRow("main window") << WindowMaker(
        [](RecordTable &) { return std::make_unique<TFrmPrincipal>(); });
    QTest::addRow("format dialog") << WindowMaker(
        [](RecordTable &) { return std::make_unique<TFrmSeleccionar>(); });
    QTest::addRow("listing") << WindowMaker(listing);
    QTest::addRow("record editor, modify")
        << WindowMaker([](RecordTable &table) { return std::make_unique<TFrmDatosTarvinel>(table, false); });
    QTest::addRow("record editor, add")
        << WindowMaker([](RecordTable &table) { return std::make_unique<TFrmDatosTarvinel>(table, true); });
    QTest::addRow("mass modification") << WindowMaker(
        [](RecordTable &table) { return std::make_unique<TFrmModMasiva>(table, std::vector<int>{}); });
    QTest::addRow("RUT search") << WindowMaker(
        [](RecordTable &table) { return std::make_unique<TFrmBuscar>(table); });
    QTest::addRow("observation list") << WindowMaker([](RecordTable &table) {
        // The observation list is built with new. Parenting it to the window makes the window
        // delete it.
        auto *observations = new Observations(table, CodeTables());
        auto window = std::make_unique<TFrmObservaciones>(table, *observations);
        observations->setParent(window.get()); // the last child: it goes after the list's model
        return std::unique_ptr<QWidget>(std::move(window));
    });
    QTest::addRow("code-table editor")
        << WindowMaker([](RecordTable &) { return std::make_unique<TFrmModCodTarvinel>("Nombre AFP", 2); });
    QTest::addRow("code help") << WindowMaker([](RecordTable &) {
        // The help entry for NombreAfp is dereferenced directly, so this row needs codehelp::find
        // to return one.
        return std::make_unique<TFrmAyudaParametros>(*codehelp::find(CodeTable::NombreAfp));
    });
    QTest::addRow("about box") << WindowMaker([](RecordTable &) { return std::make_unique<TFrmAcercade>(); });
    QTest::addRow("help window") << WindowMaker(
        [](RecordTable &) { return std::make_unique<HelpWindow>(QStringLiteral(SHIPPED_HELP_FILE)); });
}

void TstAccessibility::everyWindow()
{
    QFETCH(WindowMaker, make);
    RecordTable table;
    // Three rows with row 1 current give the editors and search windows a middle row to open on.
    fillNumberedRows(table, 3);
    table.moveTo(1);
    std::unique_ptr<QWidget> window = make(table);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    AccessibleWalk walk;
    QCOMPARE(walk.walk(QAccessible::queryAccessibleInterface(window.get())), QString());
    // More than two interfaces visited shows the walk went past the window into its children.
    QVERIFY(walk.visited() > 2);
}

void TstAccessibility::gridAfterLinesChange_data()
{
    // Each data row is one change to the listing's table, applied after the grid has been shown.
    QTest::addColumn<std::function<void(RecordTable &)>>("change");
    QTest::addRow("last line deleted") << std::function<void(RecordTable &)>([](RecordTable &table) {
        table.moveTo(table.rowCount() - 1);
        table.deleteRow();
    });
    QTest::addRow("first line deleted") << std::function<void(RecordTable &)>([](RecordTable &table) {
        table.first();
        table.deleteRow();
    });
    // Rows are deleted until none remain, leaving the grid with no cells to walk.
    QTest::addRow("every line deleted") << std::function<void(RecordTable &)>([](RecordTable &table) {
        while (table.rowCount() > 0)
            table.deleteRow();
    });
    QTest::addRow("line inserted and posted") << std::function<void(RecordTable &)>([](RecordTable &table) {
        table.moveTo(2);
        table.insert();
        table.fieldByName("ape_pat").setText("NUEVO");
        table.post();
        // After posting the inserted line, the lines are renumbered as the program does after an
        // addition.
        tableops::RenumerarLineas(table);
    });
    QTest::addRow("line inserted and cancelled")
        << std::function<void(RecordTable &)>([](RecordTable &table) {
               table.insert();
               table.cancel();
           });
    QTest::addRow("table read again")
        << std::function<void(RecordTable &)>([](RecordTable &table) { fillNumberedRows(table, 2); });
    QTest::addRow("table closed") << std::function<void(RecordTable &)>(
        [](RecordTable &table) { table.close(); });
}

void TstAccessibility::gridAfterLinesChange()
{
    QFETCH(std::function<void(RecordTable &)>, change);
    // Each row builds a fresh listing with 12 lines, so changes from one row never reach the next.
    TFrmTarvinel listing(linelayout::Layout::Fixed);
    fillNumberedRows(listing.RxMem(), 12);
    listing.show();
    QVERIFY(QTest::qWaitForWindowExposed(&listing));
    // Row 5 is made current so the changes that do not move first act on a line in the middle.
    listing.RxMem().moveTo(5);
    change(listing.RxMem());
    // Pending events are processed so the view handles the model's change signals before the walk
    // starts.
    QCoreApplication::processEvents();
    QCOMPARE(AccessibleWalk().walk(QAccessible::queryAccessibleInterface(&listing)), QString());
}

QTEST_MAIN(TstAccessibility)
#include "tst_accessibility.moc"
