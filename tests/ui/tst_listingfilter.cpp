#include "checks/Observations.h"
#include "model/RecordTable.h"
#include "ui/RecordGrid.h"
#include "ui/RecordTableModel.h"
#include "ui/UnitBuscar.h"
#include "ui/UnitModMasiva.h"
#include "ui/UnitReemplazar.h"
#include "ui/widgets/CodeComboBox.h"
#include "ui/widgets/PictureEdit.h"
#include "ui/widgets/RadioGroup.h"

#include "CheckedLine.h"
#include "LoadedListing.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>

namespace {

const int kImpoAfp = RecordTable::fieldIndex("impo_afp");
const int kApePat = RecordTable::fieldIndex("ape_pat");
constexpr int kLines = 1200;
// The lines whose `impo_afp` carries a "." decimal point the reader cannot read.
constexpr int kFaulty[] = {4, 1099};
// The lines whose `ape_pat` is written in UTF-8, when asked for.
constexpr int kUtf8Names[] = {4, 7};

// Lines that pass every check, but for those.
QByteArray fileWithFaults(bool utf8Names = false)
{
    RecordTable clean;
    clean.open();
    for (int row = 0; row < kLines; ++row)
        appendCheckedLine(clean);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    declaration::write(clean, linelayout::Layout::Separated, buffer);
    QByteArrayList lines = buffer.data().split('\n');
    for (const int row : kFaulty) {
        QByteArrayList fields = lines[row].split(';');
        fields[kImpoAfp - 1] = "1059396.0";
        lines[row] = fields.join(';');
    }
    for (const int row : kUtf8Names) {
        QByteArrayList fields = lines[row].split(';');
        fields[kApePat - 1] = utf8Names ? "PE\xC3\x91"
                                          "A"
                                        : fields[kApePat - 1];
        lines[row] = fields.join(';');
    }
    // A name in cp1252 first: the file is not one written in UTF-8.
    lines[0].replace("PEREZ", utf8Names ? "MU\xD1OZ" : "PEREZ");
    return lines.join('\n');
}

struct Listing : LoadedListing {
    Listing() : LoadedListing(fileWithFaults(), testCodeTableFile())
    {
        trigger(QStringLiteral("Sólo líneas con observaciones"));
    }
    QAbstractItemModel &shown() const { return *grid()->model(); }
    QString shownLines() const { return window.findChild<QLabel *>(QStringLiteral("StatusFiltro"))->text(); }
    int currentLine() const { return grid()->currentCell().row(); }
};

// The lines of the written file that differ from those loaded.
QList<int> changedLines(const QByteArray &loaded, const QByteArray &written)
{
    const QByteArrayList before = loaded.split('\n'), after = written.split('\n');
    QList<int> changed;
    for (int line = 0; line < before.size(); ++line) {
        if (before[line] != after.value(line))
            changed.append(line);
    }
    return changed;
}

using Command = std::function<void(LoadedListing &)>;

} // namespace

class TestListingFilter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void largeFileIsCheckedAfterThePaint();
    void showsOnlyTheObservedLines();
    void editsReachTheLineShown();
    void offShowsEveryLine();
    void commandsFollowTheLinesShown_data();
    void commandsFollowTheLinesShown();
    void foundWorkerIsShown();
    void cellTypedBeforeFilterIsOneStep();
    void filterChangedWhileCellFixesItsLine();
};

// A large file is shown before its last line is checked, the status line saying so; what is asked
// meanwhile, the next observation or the filter, already knows every line.
void TestListingFilter::largeFileIsCheckedAfterThePaint()
{
    constexpr int kLargeLines = 20000, kFaultyLine = 19000;
    RecordTable clean;
    clean.open();
    appendCheckedLine(clean);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    declaration::write(clean, linelayout::Layout::Separated, buffer);
    QByteArrayList lines(kLargeLines, buffer.data());
    QByteArrayList fields = lines[kFaultyLine].split(';');
    fields[kImpoAfp - 1] = "1059396.0";
    lines[kFaultyLine] = fields.join(';');
    LoadedListing l(lines.join(QByteArray()), testCodeTableFile());
    const auto *status = l.window.findChild<QLabel *>(QStringLiteral("StatusObservaciones"));
    QVERIFY(status->text().endsWith(QStringLiteral("revisando...")));
    l.grid()->showCell(0, kImpoAfp);
    QTest::keyClick(l.grid(), Qt::Key_F8);
    QCOMPARE(l.grid()->currentCell().row(), kFaultyLine);
    QTRY_VERIFY(status->text().contains(QStringLiteral("1 observación en 1 línea")));
    l.trigger(QStringLiteral("Sólo líneas con observaciones"));
    QCOMPARE(l.grid()->model()->rowCount(), 1);
}

void TestListingFilter::showsOnlyTheObservedLines()
{
    Listing l;
    QCOMPARE(l.grid()->recordModel().observations()->lineCount(), 2);
    QCOMPARE(l.shown().rowCount(), 2);
    QCOMPARE(l.shown().index(0, 0).data().toString(), QStringLiteral("5"));
    QCOMPARE(l.shown().index(1, 0).data().toString(), QStringLiteral("1100"));
    QCOMPARE(l.shownLines(), QStringLiteral("mostrando 2 de 1.200 líneas"));
    // The table was on its last line: the grid goes to the last line shown.
    QCOMPARE(l.currentLine(), kFaulty[1]);

    // F8 goes to the line's own observation, then from one shown line to the next, and round.
    QTest::keyClick(l.grid(), Qt::Key_F8);
    QCOMPARE(l.grid()->currentCell(), l.grid()->recordModel().index(kFaulty[1], kImpoAfp));
    QTest::keyClick(l.grid(), Qt::Key_F8);
    QCOMPARE(l.currentLine(), kFaulty[0]);
    QCOMPARE(l.grid()->currentIndex().row(), 0);
    QTest::keyClick(l.grid(), Qt::Key_F8);
    QCOMPARE(l.currentLine(), kFaulty[1]);
    QCOMPARE(l.grid()->currentIndex().row(), 1);

    // Every line is written, shown or not.
    QCOMPARE(l.written(), l.loaded);
    QCOMPARE(l.written().count('\n'), kLines);
}

void TestListingFilter::editsReachTheLineShown()
{
    Listing l;
    QVERIFY(l.shown().setData(l.shown().index(1, kApePat), QStringLiteral("ROJO")));
    QVERIFY(l.grid()->recordModel().postPending());
    QCOMPARE(l.table().textAt(kFaulty[1], kApePat).trimmed(), QByteArray("ROJO"));
    QCOMPARE(l.table().textAt(kFaulty[0], kApePat).trimmed(), QByteArray("PEREZ"));

    // Fixed, the line has no observation left and leaves the lines shown.
    l.grid()->setCurrentIndex(l.shown().index(1, kImpoAfp));
    l.trigger(QStringLiteral("Corregir"));
    QCOMPARE(l.table().textAt(kFaulty[1], kImpoAfp), QByteArray("1059396"));
    // Once the command is done.
    QTRY_COMPARE(l.shown().rowCount(), 1);
    QCOMPARE(l.shownLines(), QStringLiteral("mostrando 1 de 1.200 líneas"));
    QCOMPARE(l.currentLine(), kFaulty[0]);
    QCOMPARE(l.written().count('\n'), kLines);
}

void TestListingFilter::offShowsEveryLine()
{
    Listing l;
    QTest::keyClick(l.grid(), Qt::Key_F8);
    QTest::keyClick(l.grid(), Qt::Key_F8);
    QCOMPARE(l.currentLine(), kFaulty[0]);
    l.trigger(QStringLiteral("Sólo líneas con observaciones"));
    QCOMPARE(l.shown().rowCount(), kLines);
    QCOMPARE(l.shown().index(kFaulty[1], 0).data().toString(), QStringLiteral("1100"));
    QCOMPARE(l.currentLine(), kFaulty[0]);
    QCOMPARE(l.grid()->currentIndex().row(), kFaulty[0]);
    QVERIFY(!l.window.findChild<QLabel *>(QStringLiteral("StatusFiltro"))->isVisibleTo(&l.window));
    // The view that holds "N°" in view still shows that column alone, over the same lines.
    const QTableView *frozen = l.grid()->frozenView();
    QCOMPARE(frozen->model(), l.grid()->model());
    QVERIFY(!frozen->isColumnHidden(0));
    for (int column = 1; column < l.shown().columnCount(); ++column)
        QVERIFY(frozen->isColumnHidden(column));
}

void TestListingFilter::commandsFollowTheLinesShown_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<QList<int>>("changed");

    QTest::addRow("mass modification") << Command([](LoadedListing &l) {
        l.platform.onNextModal([](QDialog &d) {
            auto &massive = static_cast<TFrmModMasiva &>(d);
            massive.RadioGroup1->button(0)->click();
            QTest::keyClicks(massive.CBox1->lineEdit(), QStringLiteral("02"));
            massive.BitBtn1->click();
        });
        l.click("SpeedButton9");
    }) << QList<int>{kFaulty[0], kFaulty[1]};
    QTest::addRow("replacement of every value")
        << Command([](LoadedListing &l) { l.replaceEveryValue("ape_mat", QStringLiteral("ROJO")); })
        << QList<int>{kFaulty[0], kFaulty[1]};
    QTest::addRow("pasted block") << Command([](LoadedListing &l) {
        l.grid()->setCurrentIndex(l.grid()->model()->index(0, RecordTable::fieldIndex("ape_mat")));
        QGuiApplication::clipboard()->setText(QStringLiteral("ROJO\nDIAZ\n"));
        l.trigger(QStringLiteral("Pegar"));
    }) << QList<int>{kFaulty[0], kFaulty[1]};
    QTest::addRow("Corregir todas") << Command([](LoadedListing &l) {
        l.grid()->setCurrentIndex(l.grid()->model()->index(0, kApePat));
        l.trigger(QStringLiteral("Corregir todas"));
    }) << QList<int>{kUtf8Names[0]};
}

// With only the lines holding an observation in `impo_afp` shown, each command changes those.
void TestListingFilter::commandsFollowTheLinesShown()
{
    QFETCH(Command, command);
    QFETCH(QList<int>, changed);

    LoadedListing l(fileWithFaults(true), testCodeTableFile());
    l.grid()->showCell(kFaulty[0], kImpoAfp);
    l.trigger(QStringLiteral("Sólo líneas con observaciones en este campo"));
    QCOMPARE(l.grid()->model()->rowCount(), 2);
    QCOMPARE(l.window.findChild<QLabel *>(QStringLiteral("StatusFiltro"))->text(),
             QStringLiteral("mostrando 2 de 1.200 líneas con observaciones en [27] Impo. afp"));
    command(l);
    QCOMPARE(l.platform.lastMessage(), QString());
    QCOMPARE(changedLines(l.loaded, l.written()), changed);
    l.trigger(QStringLiteral("Deshacer"));
    QCOMPARE(l.written(), l.loaded);
}

// A worker the filter hid is shown when found, every line shown again.
void TestListingFilter::foundWorkerIsShown()
{
    LoadedListing l(fileWithFaults(), testCodeTableFile());
    l.table().moveTo(0);
    l.table().edit();
    l.table().field(RecordTable::fieldIndex("rut")).setNumber(11111111);
    l.table().field(RecordTable::fieldIndex("dv")).setText("1");
    l.table().post();
    l.trigger(QStringLiteral("Sólo líneas con observaciones"));
    l.platform.onNextModal([](QDialog &d) {
        auto &search = static_cast<TFrmBuscar &>(d);
        search.OvcERut->setText(QStringLiteral("11.111.111-1"));
        search.BitBtn1->click();
    });
    l.trigger(QStringLiteral("Buscar"));
    QCOMPARE(l.grid()->currentCell().row(), 0);
    QCOMPARE(l.grid()->model()->rowCount(), kLines);
    QVERIFY(!l.action(QStringLiteral("Sólo líneas con observaciones"))->isChecked());
}

// A value typed into a cell, the filter switched on while its line is pending: the line stored
// when the cursor leaves it is a step of its own.
void TestListingFilter::cellTypedBeforeFilterIsOneStep()
{
    LoadedListing l(fileWithFaults(), testCodeTableFile());
    l.grid()->showCell(kFaulty[1], kApePat);
    QTest::keyClick(l.grid(), Qt::Key_F);
    l.trigger(QStringLiteral("Sólo líneas con observaciones"));
    QTest::keyClick(l.grid(), Qt::Key_PageUp);
    QCoreApplication::processEvents();
    QVERIFY(!l.table().isPending());
    QCOMPARE(l.table().textAt(kFaulty[1], kApePat).trimmed(), QByteArray("F"));
    l.trigger(QStringLiteral("Deshacer"));
    QCOMPARE(l.written(), l.loaded);
}

// The value typed into a cell of a line shown for its observation repairs it: the line leaves the
// lines shown as the other filter takes over, and the grid stays on a line shown.
void TestListingFilter::filterChangedWhileCellFixesItsLine()
{
    LoadedListing l(fileWithFaults(), testCodeTableFile());
    l.grid()->showCell(kFaulty[0], kImpoAfp);
    l.trigger(QStringLiteral("Sólo líneas con observaciones en este campo"));
    QTest::keyClick(l.grid(), Qt::Key_1);
    l.trigger(QStringLiteral("Sólo líneas con observaciones"));
    QTest::keyClick(l.grid(), Qt::Key_Down);
    QCoreApplication::processEvents();
    QCOMPARE(l.grid()->model()->rowCount(), 1);
    QCOMPARE(l.grid()->currentCell().row(), kFaulty[1]);
    l.trigger(QStringLiteral("Deshacer"));
    QCOMPARE(l.written(), l.loaded);
}

QTEST_MAIN(TestListingFilter)
#include "tst_listingfilter.moc"
