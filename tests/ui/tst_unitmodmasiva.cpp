/*
 * Drives the bulk-edit dialog TFrmModMasiva over a RecordTable of numbered rows, checking which
 * field each radio option writes, what the code list offers and which message blocks the write.
 * Each test gets a fresh temporary folder with the test code table installed and set as the
 * program folder, so the dialog reads its codes from there. A ScriptedPlatform lives through each
 * test and records the message boxes the dialog raises. Options are picked by clicking their radio
 * buttons, values go in as key clicks, and BitBtn1 is clicked to accept.
 */
#include "model/RecordTable.h"
#include "ui/UnitModMasiva.h"
#include "ui/widgets/CodeComboBox.h"
#include "ui/widgets/PictureEdit.h"
#include "ui/widgets/RadioGroup.h"
#include "util/ProgramInfo.h"

#include "NumberedRows.h"
#include "ScriptedPlatform.h"
#include "TestFiles.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Radio-button indices in the dialog's group, in button order; None, -1, stands for no choice and
// is never clicked.
enum Option { None = -1, TipoPago, Ccaf, Mutual, Desde, Hasta };

// Texts of the two refusal messages; an empty QString in the data stands for no message at all.
const QString kNoCode = QStringLiteral("Debe ingresar el nuevo código");
const QString kNoPeriod = QStringLiteral("Debe ingresar la nueva fecha");

// Reads one field from every row in order, so a check covers each row the dialog was given; a
// table with no rows gives an empty list.
QByteArrayList column(const RecordTable &table, const char *field)
{
    QByteArrayList texts;
    for (int row = 0; row < table.rowCount(); ++row)
        texts.append(table.textAt(row, RecordTable::fieldIndex(field)));
    return texts;
}

} // namespace

class TestUnitModMasiva : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void aceptar_data();
    void aceptar();
    void listReadOnEveryChoice();
    void periodKeptAcrossPeriodOptions();

private:
    // Chooses an option as a click does.
    static void choose(TFrmModMasiva &dialog, Option option) { dialog.RadioGroup1->button(option)->click(); }

    std::unique_ptr<QTemporaryDir> m_folder;
};

void TestUnitModMasiva::init()
{
    // A new folder per test keeps a code file rewritten by one test from reaching the next.
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(installTestCodeTable(m_folder->path()));
    programinfo::setProgramFolder(m_folder->path());
}

void TestUnitModMasiva::cleanup()
{
    // The program folder is cleared before the temporary folder is deleted, so the setting never
    // points at a removed path.
    programinfo::setProgramFolder(QString());
    m_folder.reset();
}

void TestUnitModMasiva::aceptar_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("entry"); // picked from the list, -1 none
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QByteArray>("field");
    // Bytes expected in the field on every row; empty means nothing may be written.
    QTest::addColumn<QByteArray>("written");

    QTest::addRow("payment type picked")
        << int(TipoPago) << 1 << QString() << QString() << QByteArray("tipo_pago") << QByteArray("02");
    QTest::addRow("mutual picked") << int(Mutual) << 3 << QString() << QString() << QByteArray("cod_mutual")
                                   << QByteArray("01");
    QTest::addRow("one character typed")
        << int(Ccaf) << -1 << QStringLiteral("7") << QString() << QByteArray("cod_CCAF") << QByteArray("7");
    QTest::addRow("period from") << int(Desde) << -1 << QStringLiteral("052024") << QString()
                                 << QByteArray("remu_desde") << QByteArray("052024");
    // Only the month is typed, yet the field still gets six characters, the four untyped positions
    // written as spaces.
    QTest::addRow("month only") << int(Hasta) << -1 << QStringLiteral("05") << QString()
                                << QByteArray("remu_hasta") << QByteArray("05    ");
    QTest::addRow("no code") << int(TipoPago) << -1 << QString() << kNoCode << QByteArray("tipo_pago")
                             << QByteArray();
    QTest::addRow("no period") << int(Desde) << -1 << QString() << kNoPeriod << QByteArray("remu_desde")
                               << QByteArray();
    // With no option chosen, accept closes the dialog without a message and without writing.
    QTest::addRow("no option") << int(None) << -1 << QString() << QString() << QByteArray("tipo_pago")
                               << QByteArray();
}

void TestUnitModMasiva::aceptar()
{
    QFETCH(int, option);
    QFETCH(int, entry);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QByteArray, field);
    QFETCH(QByteArray, written);

    ScriptedPlatform platform;
    RecordTable table;
    fillNumberedRows(table, 3);
    table.moveTo(0);
    // The revision taken before the dialog opens proves, on the refused cases, that the table was
    // not touched at all, not merely rewritten with blanks.
    const quint64 revision = table.revision();
    // All three rows are passed, so every row must take the new value.
    TFrmModMasiva dialog(table, {0, 1, 2});
    dialog.show();
    if (option != None)
        choose(dialog, Option(option));
    if (entry >= 0)
        dialog.CBox1->setCurrentIndex(entry);
    // Period options type into the picture field, code options into the combo's line edit; key
    // clicks of an empty string do nothing, so picked-entry rows keep the combo's selection.
    QWidget *input = option == Desde || option == Hasta ? static_cast<QWidget *>(dialog.OvcPF)
                                                        : static_cast<QWidget *>(dialog.CBox1->lineEdit());
    QTest::keyClicks(input, typed);
    dialog.BitBtn1->click();

    QCOMPARE(platform.lastMessage(), message);
    // A refusal keeps the dialog open; a successful write and the no-option case close it.
    QCOMPARE(dialog.isVisible(), !message.isEmpty());
    if (written.isEmpty()) {
        QCOMPARE(table.revision(), revision);
        QCOMPARE(column(table, field), QByteArrayList({"", "", ""}));
        QCOMPARE(table.currentRow(), 0);
    } else {
        QCOMPARE(column(table, field), QByteArrayList({written, written, written}));
        // After writing, the table's current row is left on the last row, index 2.
        QCOMPARE(table.currentRow(), 2);
    }
    if (!message.isEmpty())
        QCOMPARE(dialog.focusWidget(), option == Desde ? static_cast<QWidget *>(dialog.OvcPF) : dialog.CBox1);
}

void TestUnitModMasiva::listReadOnEveryChoice()
{
    ScriptedPlatform platform;
    RecordTable table;
    fillNumberedRows(table, 2);
    TFrmModMasiva dialog(table, {0, 1});
    dialog.show();
    // The two entries here come from the installed test table.
    choose(dialog, TipoPago);
    QCOMPARE(dialog.CBox1->count(), 2);
    QVERIFY(dialog.CBox1->isVisible());
    dialog.CBox1->setCurrentIndex(0);

    // The code-table editor may change the file while the dialog is open.
    const QString codes = m_folder->filePath(QStringLiteral("Tarvinel.cfg"));
    // The new file holds only a Mutual section with one entry, its accented letter written as a
    // single raw byte, so the item text shows how the file is decoded.
    QVERIFY(writeFileBytes(codes, "[Mutual]\r\n01 Asociaci\xF3n=0\r\n"));
    choose(dialog, Mutual);
    QCOMPARE(dialog.CBox1->count(), 1);
    QCOMPARE(dialog.CBox1->itemText(0), QStringLiteral("01 Asociación"));
    // Reloading leaves no entry selected, so accepting now has no code and is refused.
    QCOMPARE(dialog.CBox1->currentText(), QString());
    dialog.BitBtn1->click();
    QCOMPARE(platform.lastMessage(), kNoCode);

    // An empty section still takes a typed code.
    choose(dialog, Ccaf);
    // The rewritten file has nothing for Ccaf, so the list is empty.
    QCOMPARE(dialog.CBox1->count(), 0);
    QTest::keyClicks(dialog.CBox1->lineEdit(), QStringLiteral("14"));
    dialog.BitBtn1->click();
    // Still one message, the earlier refusal; this write raised none.
    QCOMPARE(platform.messages.size(), 1);
    QCOMPARE(column(table, "cod_CCAF"), QByteArrayList({"14", "14"}));
    // Earlier choices wrote nothing, so only the field of the final option changes.
    QCOMPARE(column(table, "tipo_pago"), QByteArrayList({"", ""}));
}

void TestUnitModMasiva::periodKeptAcrossPeriodOptions()
{
    ScriptedPlatform platform;
    RecordTable table;
    fillNumberedRows(table, 2);
    TFrmModMasiva dialog(table, {0, 1});
    dialog.show();
    // No option is chosen when the dialog opens, so neither input nor Label2 shows.
    QCOMPARE(dialog.RadioGroup1->itemIndex(), -1);
    QVERIFY(!dialog.CBox1->isVisible() && !dialog.OvcPF->isVisible() && !dialog.Label2->isVisible());
    choose(dialog, Desde);
    QVERIFY(dialog.OvcPF->isVisible());
    QVERIFY(dialog.Label2->isVisible());
    QVERIFY(!dialog.CBox1->isVisible());
    QTest::keyClicks(dialog.OvcPF, QStringLiteral("112023"));
    // Switching from Desde to Hasta keeps the typed period, and accept writes it to the field of
    // the option chosen last.
    choose(dialog, Hasta);
    dialog.BitBtn1->click();
    QVERIFY(platform.messages.isEmpty());
    QCOMPARE(column(table, "remu_hasta"), QByteArrayList({"112023", "112023"}));
    QCOMPARE(column(table, "remu_desde"), QByteArrayList({"", ""}));
}

QTEST_MAIN(TestUnitModMasiva)
#include "tst_unitmodmasiva.moc"
