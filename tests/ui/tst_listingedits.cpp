#include "checks/Observations.h"
#include "io/DeclarationWriter.h"
#include "model/RecordTable.h"
#include "ui/RecordGrid.h"
#include "ui/RecordTableModel.h"
#include "ui/UnitDespTarvinel.h"
#include "ui/UnitReemplazar.h"
#include "ui/editor/PageControl.h"
#include "ui/editor/UnitDatosTarvinel.h"
#include "ui/widgets/RadioGroup.h"
#include "util/Cp1252.h"
#include "util/ProgramInfo.h"

#include "LoadedListing.h"
#include "ScriptedPlatform.h"
#include "TestFiles.h"
#include "TestLocale.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using Cell = std::pair<int, QByteArray>; // line, field name
using Cells = QList<Cell>;
using CellTexts = QList<std::tuple<int, QByteArray, QByteArray>>; // line, field, text in UTF-8

namespace {

// An amount the reader cannot read, for an observation in that field on line 1 only.
QByteArray payrollFile()
{
    // Splitting and rejoining on '\n' leaves every other byte as read, including any carriage
    // returns.
    QByteArrayList lines = fileBytes(dataFile(QStringLiteral("canonical_separated_es_CL.txt"))).split('\n');
    QByteArrayList fields = lines[0].split(';');
    // fieldIndex counts one more than the field's position among the ';'-separated values, hence
    // the minus one.
    fields[RecordTable::fieldIndex("impo_afp") - 1] = "1059396.0";
    lines[0] = fields.join(';');
    return lines.join('\n');
}

struct Listing : LoadedListing {
    // Each Listing loads the altered bytes afresh, so no test sees another's edits.
    Listing() : LoadedListing(payrollFile()) {}
    // Converts the stored CP1252 bytes of a cell to Unicode and trims surrounding blanks, so
    // padding does not affect comparisons.
    QString text(int row, const QByteArray &field)
    {
        return cp1252::toUnicode(table().textAt(row, RecordTable::fieldIndex(field))).trimmed();
    }
    // Adds each cell to the selection without clearing it, so the current cell set by showCell
    // stays selected.
    void select(const Cells &cells)
    {
        for (const auto &[row, field] : cells)
            grid()->selectionModel()->select(grid()->model()->index(row, RecordTable::fieldIndex(field)),
                                             QItemSelectionModel::Select);
    }
};

} // namespace

class TestListingEdits : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void replaceWithinField_data();
    void replaceWithinField();
    void replacementRefusesValue();
    void paste_data();
    void paste();
    void copiesSelectedBlock();
    void movingKeysMoveTheSelection_data();
    void movingKeysMoveTheSelection();
    void commandsSayWhatTheyDid();
    void statusShowsCurrentReason();
    void editorOpensOnObservedField();
};

void TestListingEdits::replaceWithinField_data()
{
    QTest::addColumn<QByteArray>("field");
    // A null find ticks ChTodos; the "empty value found" row passes an empty, non-null text, which
    // leaves it clear and searches for blank cells.
    QTest::addColumn<QString>("find"); // null: every value
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("lines");
    QTest::addColumn<Cells>("selected");
    // A null entry means the line keeps its loaded text, read into before.
    QTest::addColumn<QStringList>("expected"); // per line; null: as loaded
    QTest::addColumn<QString>("status");

    QTest::addRow("value found") << QByteArray("ape_mat") << QStringLiteral("ROJAS") << QStringLiteral("SOTO")
                                 << int(TFrmReemplazar::AllLines) << Cells()
                                 << QStringList{QString(), QString(), QStringLiteral("SOTO")}
                                 << QStringLiteral("Reemplazar [4] Apellido Materno: 1 línea cambiada");
    QTest::addRow("empty value found")
        << QByteArray("ape_mat") << QStringLiteral("") << QStringLiteral("x") << int(TFrmReemplazar::AllLines)
        << Cells() << QStringList{QString(), QStringLiteral("X"), QString()}
        << QStringLiteral("Reemplazar [4] Apellido Materno: 1 línea cambiada");
    QTest::addRow("every value of selected lines")
        << QByteArray("ape_mat") << QString() << QStringLiteral("SOTO") << int(TFrmReemplazar::SelectedLines)
        << Cells{{0, "nombres"}, {2, "nombres"}}
        << QStringList{QStringLiteral("SOTO"), QString(), QStringLiteral("SOTO")}
        << QStringLiteral("Reemplazar [4] Apellido Materno: 2 líneas cambiadas");
    QTest::addRow("lines observed in the field")
        << QByteArray("impo_afp") << QString() << QStringLiteral("1059396")
        << int(TFrmReemplazar::ObservedLines) << Cells()
        << QStringList{QStringLiteral("1059396"), QString(), QString()}
        << QStringLiteral("Reemplazar [27] Impo. afp: 1 línea cambiada");
    // Nothing changes, so the written bytes equal the loaded ones and no undo is tried.
    QTest::addRow("nothing found") << QByteArray("ape_mat") << QStringLiteral("NADIE")
                                   << QStringLiteral("SOTO") << int(TFrmReemplazar::AllLines) << Cells()
                                   << QStringList{QString(), QString(), QString()}
                                   << QStringLiteral("Reemplazar [4] Apellido Materno: ninguna línea cambió");
}

// Only the lines chosen and holding the value change; undone, the file is as loaded.
void TestListingEdits::replaceWithinField()
{
    QFETCH(QByteArray, field);
    QFETCH(QString, find);
    QFETCH(QString, value);
    QFETCH(int, lines);
    QFETCH(Cells, selected);
    QFETCH(QStringList, expected);
    QFETCH(QString, status);

    Listing l;
    QStringList before;
    // Texts before the command, used where the expected entry is null.
    for (int row = 0; row < 3; ++row)
        before << l.text(row, field);
    l.select(selected);
    l.platform.onNextModal([&](QDialog &d) {
        auto &replace = static_cast<TFrmReemplazar &>(d);
        // The combo's item data holds the field index, so findData selects the field's entry.
        replace.CBCampo->setCurrentIndex(replace.CBCampo->findData(RecordTable::fieldIndex(field)));
        replace.ChTodos->setChecked(find.isNull());
        replace.EdBuscar->setText(find);
        replace.EdNuevo->setText(value);
        replace.RadioGroup1->setItemIndex(lines);
        replace.BitBtn1->click();
    });
    l.trigger(QStringLiteral("Reemplazar"));
    // A successful replacement raises no message.
    QCOMPARE(l.platform.lastMessage(), QString());
    for (int row = 0; row < 3; ++row)
        QCOMPARE(l.text(row, field), expected[row].isNull() ? before[row] : expected[row]);
    QCOMPARE(l.status(), status);
    // Undo is tried only when something changed; the "nothing found" row left nothing to undo.
    if (l.written() != l.loaded) {
        l.trigger(QStringLiteral("Deshacer Reemplazar"));
        QCOMPARE(l.written(), l.loaded);
    }
}

void TestListingEdits::replacementRefusesValue()
{
    Listing l;
    bool stayed = false;
    l.platform.onNextModal([&](QDialog &d) {
        auto &replace = static_cast<TFrmReemplazar &>(d);
        replace.CBCampo->setCurrentIndex(replace.CBCampo->findData(RecordTable::fieldIndex("impo_afp")));
        replace.ChTodos->setChecked(true);
        // A trailing letter makes the text no number, so the dialog must stay open unaccepted and
        // name the text and field; BitBtn2 then closes it.
        replace.EdNuevo->setText(QStringLiteral("1.059.396,5X"));
        replace.BitBtn1->click();
        stayed = d.isVisible() && d.result() == 0;
        replace.BitBtn2->click();
    });
    l.trigger(QStringLiteral("Reemplazar"));
    QVERIFY(stayed);
    QCOMPARE(l.platform.lastMessage(), QStringLiteral("«1.059.396,5X» no es un número para [27] Impo. afp."));
    // The refused replacement leaves every line as loaded.
    QCOMPARE(l.written(), l.loaded);
}

void TestListingEdits::paste_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<Cell>("current");
    QTest::addColumn<Cells>("selected");
    // An empty list means nothing was pasted, and the file must stay as loaded.
    QTest::addColumn<CellTexts>("expected"); // empty: nothing pasted
    QTest::addColumn<QString>("status");

    QTest::addRow("one value into a selected column")
        << QStringLiteral("SOTO\n") << Cell{0, "ape_mat"} << Cells{{1, "ape_mat"}, {2, "ape_mat"}}
        << CellTexts{{0, "ape_mat", "SOTO"}, {1, "ape_mat", "SOTO"}, {2, "ape_mat", "SOTO"}}
        << QStringLiteral("Pegar: 3 líneas cambiadas");
    QTest::addRow("block from the current cell")
        << QStringLiteral("ROJO\tAna\r\nSOTO\tLUIS\r\n") << Cell{1, "ape_mat"} << Cells()
        << CellTexts{{1, "ape_mat", "ROJO"},
                     {1, "nombres", "Ana"},
                     {2, "ape_mat", "SOTO"},
                     {2, "nombres", "LUIS"}}
        << QStringLiteral("Pegar: 2 líneas cambiadas");
    QTest::addRow("a refused number names its line and field")
        << QStringLiteral("1\nX") << Cell{1, "asig_fam"} << Cells() << CellTexts()
        << QStringLiteral("No se pegó nada: línea 3, «X» no es un número para [22] Asig. Familiar");
    // ';' is the file's field separator, so a text field cannot hold it.
    QTest::addRow("the separator in a text")
        << QStringLiteral("A;B") << Cell{0, "ape_mat"} << Cells() << CellTexts()
        << QStringLiteral("No se pegó nada: línea 1, [4] Apellido Materno "
                          "no puede llevar «;»");
    QTest::addRow("nothing copied") << QString() << Cell{0, "ape_mat"} << Cells{{1, "ape_mat"}} << CellTexts()
                                    << QStringLiteral("No se pegó nada: no hay nada copiado");
    QTest::addRow("a block past the last line")
        << QStringLiteral("A\nB\nC") << Cell{1, "ape_mat"} << Cells() << CellTexts()
        << QStringLiteral("No se pegó nada: lo copiado (3 líneas de 1 campo) no cabe desde la línea 2, [4] "
                          "Apellido Materno");
}

// All of it or nothing, as one step that undoes to the loaded file.
void TestListingEdits::paste()
{
    QFETCH(QString, clipboard);
    QFETCH(Cell, current);
    QFETCH(Cells, selected);
    QFETCH(CellTexts, expected);
    QFETCH(QString, status);

    Listing l;
    QGuiApplication::clipboard()->setText(clipboard);
    // showCell makes this cell current, anchoring the pasted block.
    l.grid()->showCell(current.first, RecordTable::fieldIndex(current.second));
    l.select(selected);
    l.trigger(QStringLiteral("Pegar"));
    QCOMPARE(l.status(), status);
    QCOMPARE(l.platform.lastMessage(), QString());
    if (expected.isEmpty()) {
        QCOMPARE(l.written(), l.loaded);
        return;
    }
    for (const auto &[row, field, text] : expected)
        QCOMPARE(l.text(row, field), QString::fromUtf8(text));
    // The cursor stays on the line where the paste started.
    QCOMPARE(l.grid()->currentIndex().row(), current.first);
    // The whole paste undoes as one step.
    l.trigger(QStringLiteral("Deshacer Pegar"));
    QCOMPARE(l.written(), l.loaded);
}

void TestListingEdits::copiesSelectedBlock()
{
    Listing l;
    l.grid()->showCell(0, RecordTable::fieldIndex("ape_mat"));
    l.select({{0, "nombres"}, {1, "nombres"}});
    l.trigger(QStringLiteral("Copiar"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("PÉREZ\tMARÍA JOSÉ\n\tJUAN\n"));
    QCOMPARE(l.written(), l.loaded);
}

// Every key that moves the cursor takes the selection along, so that Ctrl+C copies the cell in view;
// with Shift it extends the selection from where it stood.
void TestListingEdits::movingKeysMoveTheSelection_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("copied");

    const int ctrl = int(Qt::ControlModifier);
    QTest::addRow("Ctrl+Home") << int(Qt::Key_Home) << ctrl << QStringLiteral("1\n");
    QTest::addRow("Ctrl+Up") << int(Qt::Key_Up) << ctrl << QStringLiteral("MUÑOZ\n");
    QTest::addRow("Ctrl+Left") << int(Qt::Key_Left) << ctrl << QStringLiteral("3\n");
    QTest::addRow("Ctrl+Shift+Up") << int(Qt::Key_Up) << int(Qt::ControlModifier | Qt::ShiftModifier)
                                   << QStringLiteral("MUÑOZ\nGONZÁLEZ\nPEÑA\n");
    QTest::addRow("Page Up") << int(Qt::Key_PageUp) << 0 << QStringLiteral("MUÑOZ\n");
}

void TestListingEdits::movingKeysMoveTheSelection()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, copied);

    Listing l;
    l.grid()->showCell(2, RecordTable::fieldIndex("ape_pat"));
    QTest::keyClick(l.grid(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    l.trigger(QStringLiteral("Copiar"));
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
}

// Each command that changes lines says in the status line what it did.
void TestListingEdits::commandsSayWhatTheyDid()
{
    Listing l;
    l.grid()->showCell(0, RecordTable::fieldIndex("impo_afp"));
    // Drops the observation at the current cell and names its field and line in the status.
    l.trigger(QStringLiteral("Descartar observación"));
    QCOMPARE(l.status(), QStringLiteral("Descartar observación: [27] Impo. afp en la línea 1"));

    l.modifyTipoPago();
    QVERIFY2(l.status().startsWith(QStringLiteral("Masiva: Tipo Pago en ")), qPrintable(l.status()));

    // Only the status prefix is compared for this button.
    l.click("SpeedButton11");
    QVERIFY2(l.status().startsWith(QStringLiteral("2° Contra.: ")), qPrintable(l.status()));
}

void TestListingEdits::statusShowsCurrentReason()
{
    Listing l;
    const int impoAfp = RecordTable::fieldIndex("impo_afp");
    l.grid()->showCell(0, impoAfp);
    const Observations *observations = l.grid()->recordModel().observations();
    QVERIFY(!observations->reason(0, impoAfp).isEmpty());
    QCOMPARE(l.status(), observations->reason(0, impoAfp));
    l.grid()->showCell(1, impoAfp);
    QCOMPARE(l.status(), QString());
}

// The editor opens where the grid stood, the observed control tinted and carrying its reason.
void TestListingEdits::editorOpensOnObservedField()
{
    Listing l;
    const int impoAfp = RecordTable::fieldIndex("impo_afp");
    // The reason is read before the editor opens, for comparison with the tooltip.
    const QString reason = l.grid()->recordModel().observations()->reason(0, impoAfp);
    l.grid()->showCell(0, impoAfp);
    QString focused, tip, cleanTip;
    int tab = -1;
    QColor tint;
    l.platform.onNextModal([&](QDialog &d) {
        // The amount control sits on the editor's second tab, index 1.
        tab = d.findChild<PageControl *>(QStringLiteral("PageControl1"))->currentIndex();
        focused = d.focusWidget() ? d.focusWidget()->objectName() : QString();
        auto *amount = d.findChild<QWidget *>(QStringLiteral("CuEdImpoAFP"));
        tip = amount->toolTip();
        // The Base palette role carries the observation tint given to the control.
        tint = amount->palette().color(QPalette::Base);
        // A control with no observation must carry no tooltip.
        cleanTip = d.findChild<QWidget *>(QStringLiteral("EdApeMat"))->toolTip();
        d.reject();
    });
    l.trigger(QStringLiteral("Modificar"));
    QCOMPARE(tab, 1);
    QCOMPARE(focused, QStringLiteral("CuEdImpoAFP"));
    QCOMPARE(tip, reason);
    QCOMPARE(tint, RecordTableModel::observationTint());
    QCOMPARE(cleanTip, QString());
}

QTEST_MAIN(TestListingEdits)
#include "tst_listingedits.moc"
