/*
 * Checks how observations (cells that fail a check) are shown in the TFrmTarvinel window: tinted
 * cells with tooltips, F8 and Shift+F8 navigation, the observation list dialog with its saved file
 * and its jump to a cell, marks cleared when a value is stored, the status summary, and notes
 * about the load itself. initTestCase installs the test code table in a temporary folder and makes
 * it the program folder. Before each test, init builds a fresh window with three_faults.txt in the
 * Fixed layout, and cleanup destroys it. Dialogs and file choices are answered by the
 * ScriptedPlatform, whose file names and modal handlers must be queued before the click that opens
 * them.
 */
#include "io/FileHabits.h"
#include "model/RecordTable.h"
#include "ui/ObservationStatus.h"
#include "ui/RecordGrid.h"
#include "ui/RecordTableModel.h"
#include "ui/UnitDespTarvinel.h"
#include "ui/UnitObservaciones.h"
#include "util/Cp1252.h"
#include "util/ProgramInfo.h"

#include "ScriptedPlatform.h"
#include "TestFiles.h"
#include "TestLocale.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// three_faults.txt: five lines that pass every check but three cells of them.
using Cell = std::pair<int, int>; // row, catalogue position
// Listed in row-major order, the same order the tint scan collects cells and F8 visits them.
const QList<Cell> kFaults = {{1, RecordTable::fieldIndex("dv")},
                             {3, RecordTable::fieldIndex("sexo")},
                             {3, RecordTable::fieldIndex("nom_AFP")}};

} // namespace

class TestObservaciones : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase() { programinfo::setProgramFolder(QString()); }
    void init();
    void cleanup() { m_window.reset(); }
    void faultyCellsAreTinted();
    void f8VisitsTheFaults_data();
    void f8VisitsTheFaults();
    void listIsSavedAndLeadsToItsCell();
    void aStoredCellLosesItsMark();
    void statusLine_data();
    void statusLine();
    void fileNotesHeadTheList();
    void longNoteNeverWidensTheWindow();

private:
    // Looked up by object name each time, so it follows whichever window m_window holds at that
    // moment.
    RecordGrid *grid() const { return m_window->findChild<RecordGrid *>(QStringLiteral("DBGrid1")); }

    // Makes number formatting follow the Chilean convention, for example a dot as thousands
    // separator in "100.000".
    TestLocale m_regional{"es_CL"};
    QTemporaryDir m_folder;
    ScriptedPlatform m_platform;
    // Owned through a pointer so cleanup can destroy it and single tests can replace it with a
    // window loaded differently.
    std::unique_ptr<TFrmTarvinel> m_window;
};

void TestObservaciones::initTestCase()
{
    QVERIFY(installTestCodeTable(m_folder.path()));
    programinfo::setProgramFolder(m_folder.path());
}

void TestObservaciones::init()
{
    m_window = std::make_unique<TFrmTarvinel>(linelayout::Layout::Fixed);
    m_window->load(dataFile(QStringLiteral("three_faults.txt")));
    m_window->show();
    // Starts at row 0, column 1, before every fault: F8 then lands first on kFaults[0], and
    // Shift+F8 wraps to the last fault, kFaults[2].
    grid()->setCurrentIndex(grid()->model()->index(0, 1));
}

void TestObservaciones::faultyCellsAreTinted()
{
    const QAbstractItemModel &model = *grid()->model();
    QList<Cell> tinted;
    for (int row = 0; row < model.rowCount(); ++row) {
        for (int column = 0; column < model.columnCount(); ++column) {
            const QModelIndex index = model.index(row, column);
            const bool tint = index.data(Qt::BackgroundRole).isValid();
            // A cell has a tooltip exactly when it has a background tint, so no mark appears
            // without its reason.
            QCOMPARE(index.data(Qt::ToolTipRole).toString().isEmpty(), !tint);
            if (tint)
                tinted.append({row, column});
        }
    }
    QCOMPARE(tinted, kFaults);
    QCOMPARE(model.index(1, RecordTable::fieldIndex("dv")).data(Qt::DisplayRole).toString(),
             QStringLiteral("K"));
}

void TestObservaciones::f8VisitsTheFaults_data()
{
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QList<Cell>>("visited");
    // Four presses: the three faults in order, then a wrap back to the first.
    QTest::addRow("F8 forward, wrapping") << Qt::KeyboardModifiers() << (kFaults + QList<Cell>{kFaults[0]});
    QTest::addRow("Shift+F8 back, wrapping") << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                             << QList<Cell>{kFaults[2], kFaults[1], kFaults[0], kFaults[2]};
}

void TestObservaciones::f8VisitsTheFaults()
{
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QList<Cell>, visited);
    QList<Cell> cells;
    for (int step = 0; step < visited.size(); ++step) {
        QTest::keyClick(grid(), Qt::Key_F8, modifiers);
        cells.append({grid()->currentIndex().row(), grid()->currentIndex().column()});
        // The window's record position must follow the grid's row on every jump.
        QCOMPARE(m_window->RxMem().currentRow(), cells.constLast().first);
    }
    QCOMPARE(cells, visited);
}

void TestObservaciones::listIsSavedAndLeadsToItsCell()
{
    const QString saved = m_folder.filePath(QStringLiteral("lista.txt"));
    m_platform.fileNames.enqueue(saved);
    m_platform.onNextModal([](QDialog &dialog) {
        // A reference dynamic_cast throws std::bad_cast if a different dialog opens.
        auto &list = dynamic_cast<TFrmObservaciones &>(dialog);
        // Saves the list under the file name queued above; the lines that follow then choose list
        // row 1, the second fault, and press Return to go to it.
        list.BitBtn1->click();
        list.DBGrid1->setCurrentIndex(list.DBGrid1->model()->index(1, 0));
        QTest::keyClick(list.DBGrid1, Qt::Key_Return);
    });
    m_window->findChild<QToolButton *>(QStringLiteral("SpeedButton12"))->click();
    // Zero pending handlers proves the list dialog did open and was handled.
    QCOMPARE(m_platform.pendingModalHandlers(), 0);
    QCOMPARE(fileBytes(saved), fileBytes(dataFile(QStringLiteral("three_faults_list.txt"))));
    QCOMPARE((Cell{grid()->currentIndex().row(), grid()->currentIndex().column()}), kFaults[1]);
}

void TestObservaciones::aStoredCellLosesItsMark()
{
    auto *status = m_window->findChild<QLabel *>(QStringLiteral("StatusObservaciones"));
    // The three faults fall on rows 1 and 3, hence two lines.
    QCOMPARE(status->text(), QStringLiteral("5 líneas · 3 observaciones en 2 líneas · F8 siguiente"));
    auto &model = *grid()->model();
    const QModelIndex dv = model.index(kFaults[0].first, kFaults[0].second);
    QSignalSpy repainted(&model, &QAbstractItemModel::dataChanged);
    // setData alone leaves the line in edit; the mark is rechecked only after postPending stores
    // it.
    QVERIFY(model.setData(dv, QStringLiteral("5")));
    QVERIFY(grid()->recordModel().postPending());
    QVERIFY(!dv.data(Qt::BackgroundRole).isValid());
    // Fixing the dv on row 1 leaves the two faults of row 3: 2 observations in 1 line.
    QCOMPARE(status->text(), QStringLiteral("5 líneas · 2 observaciones en 1 línea · F8 siguiente"));
    // Waits for a dataChanged whose roles argument (index 2) includes BackgroundRole, so views are
    // told to repaint the tint.
    QTRY_VERIFY(std::any_of(repainted.cbegin(), repainted.cend(), [](const QList<QVariant> &signal) {
        return signal.at(2).value<QList<int>>().contains(Qt::BackgroundRole);
    }));
}

void TestObservaciones::statusLine_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("observedLines");
    QTest::addColumn<QString>("text");
    // 100000 is grouped as "100.000" by the es_CL locale; counts of one take the singular words,
    // and zero drops the F8 hint.
    QTest::addRow("many") << 100000 << 37 << 12
                          << QStringLiteral("100.000 líneas · 37 observaciones en 12 líneas · F8 siguiente");
    QTest::addRow("one") << 1 << 1 << 1
                         << QStringLiteral("1 línea · 1 observación en 1 línea · F8 siguiente");
    QTest::addRow("none") << 300 << 0 << 0 << QStringLiteral("300 líneas · sin observaciones");
}

void TestObservaciones::statusLine()
{
    QFETCH(int, lines);
    QFETCH(int, count);
    QFETCH(int, observedLines);
    QFETCH(QString, text);
    QCOMPARE(ObservationStatus::summary(lines, count, observedLines), text);
}

// A note of any length, and a long path, are cut in the status line and whole in its tooltips.
void TestObservaciones::longNoteNeverWidensTheWindow()
{
    // A 200-character folder name makes the file path long enough that it must be cut in the
    // status line.
    const QString folder = m_folder.filePath(QString(200, QLatin1Char('n')));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/three_faults.txt");
    QVERIFY(QFile::copy(dataFile(QStringLiteral("three_faults.txt")), path));
    const QString longNote = QStringLiteral("Líneas 1 a 41: ") + QString(3000, QLatin1Char('x'));
    m_window = std::make_unique<TFrmTarvinel>(linelayout::Layout::Fixed);
    m_window->load(path, {FileNote{FileNote::Kind::ColumnSlip, longNote}});
    m_window->show();
    // The window's minimum width must stay within 1024 pixels however long the note is.
    QVERIFY(m_window->minimumSizeHint().width() <= 1024);
    QVERIFY(m_window->width() <= QGuiApplication::primaryScreen()->availableGeometry().width());
    const auto *status = m_window->findChild<QLabel *>(QStringLiteral("StatusObservaciones"));
    QVERIFY(status->toolTip().endsWith(longNote));
    QVERIFY(m_window->findChild<QLabel *>(QStringLiteral("StatusArchivo"))
                ->toolTip()
                .contains(QDir::toNativeSeparators(path).right(20)));
}

// What the load did to the file comes first in the list and follows the status line; a character
// cp1252 lacks is an observation of its cell that names it.
void TestObservaciones::fileNotesHeadTheList()
{
    QString text = cp1252::toUnicode(fileBytes(dataFile(QStringLiteral("three_faults.txt"))));
    // field().line.start is 1-based, hence the minus one; as an index into the whole text this
    // changes the ape_pat field of the first line, row 0, to U+0150, which cp1252 has no byte for.
    text[catalogue::field(RecordTable::fieldIndex("ape_pat")).line.start - 1] = QChar(0x0150);
    const QString path = m_folder.filePath(QStringLiteral("utf8.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A byte order mark followed by UTF-8 text makes the load add both the UTF-8 note and the BOM
    // note.
    const QByteArray bytes = declaration::kByteOrderMark.toByteArray() + text.toUtf8();
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();

    m_window = std::make_unique<TFrmTarvinel>(linelayout::Layout::Fixed);
    const FileNote other = fileNote(FileNote::Kind::OtherLayout, linelayout::Layout::Fixed);
    m_window->load(path, {other});
    // Notes the load adds itself come first, in this order, followed by the notes passed to
    // load().
    const FileNotes notes = {fileNote(FileNote::Kind::Utf8, linelayout::Layout::Fixed),
                             fileNote(FileNote::Kind::ByteOrderMark, linelayout::Layout::Fixed), other};
    QCOMPARE(m_window->fileNotes(), notes);
    auto *status = m_window->findChild<QLabel *>(QStringLiteral("StatusObservaciones"));
    // Four observations in three lines: the three original faults plus the unencodable ape_pat
    // character on row 0.
    QCOMPARE(status->text(),
             QStringLiteral("5 líneas · 4 observaciones en 3 líneas · F8 siguiente · Leído como "
                            "UTF-8 y convertido a Windows-1252 · Se dejó fuera la marca de orden "
                            "de bytes (BOM) del comienzo del archivo · ")
                 + other.text);
    const QModelIndex paterno = grid()->model()->index(0, RecordTable::fieldIndex("ape_pat"));
    QVERIFY(paterno.data(Qt::ToolTipRole).toString().contains(QStringLiteral("«Ő» (U+0150)")));

    QStringList reasons;
    bool noteChosen = true;
    m_platform.onNextModal([&](QDialog &dialog) {
        auto &list = dynamic_cast<TFrmObservaciones &>(dialog);
        const QAbstractItemModel &model = *list.DBGrid1->model();
        // Rows 0 to 2 are the three file notes; row 3 is the first cell observation, the ape_pat
        // cell of row 0.
        for (int row = 0; row < 4; ++row) {
            reasons.append(model.index(row, 3).data().toString());
            // A note spans its row from the first column.
            QCOMPARE(model.index(row, 0).data().toString() == reasons.last(), row < 3);
        }
        // Return on a note must neither close nor accept the list; noteChosen records whether it
        // did.
        QTest::keyClick(list.DBGrid1, Qt::Key_Return); // on the first file note: nothing to show
        noteChosen = list.isVisible() && list.result() == QDialog::Accepted;
        list.DBGrid1->setCurrentIndex(model.index(3, 0));
        QTest::keyClick(list.DBGrid1, Qt::Key_Return);
    });
    m_window->findChild<QToolButton *>(QStringLiteral("SpeedButton12"))->click();
    // The note press did not accept the dialog, and the second Return, on row 3, moved the grid to
    // row 0's ape_pat cell.
    QVERIFY(!noteChosen);
    QCOMPARE(reasons.mid(0, 3), (QStringList{notes[0].text, notes[1].text, notes[2].text}));
    QVERIFY(reasons[3].contains(QStringLiteral("Windows-1252 no tiene")));
    QCOMPARE(grid()->currentIndex().row(), 0);
    QCOMPARE(grid()->currentIndex().column(), RecordTable::fieldIndex("ape_pat"));
}

QTEST_MAIN(TestObservaciones)
#include "tst_observaciones.moc"
