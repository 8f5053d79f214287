#include "io/DeclarationWriter.h"
#include "model/RecordTable.h"
#include "ui/RecordGrid.h"
#include "ui/RecordTableModel.h"
#include "ui/UnitDespTarvinel.h"
#include "ui/UnitObservaciones.h"
#include "util/ProgramInfo.h"

#include "LoadedListing.h"
#include "ScriptedPlatform.h"
#include "TestFiles.h"
#include "TestLocale.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace {

const int kImpoAfp = RecordTable::fieldIndex("impo_afp");
const int kApePat = RecordTable::fieldIndex("ape_pat");
const int kNombres = RecordTable::fieldIndex("nombres");

// The canonical lines as a payroll program writes them: every amount of `impo_afp` with a "."
// decimal point, and the first and last names in UTF-8.
QByteArray payrollFile()
{
    QByteArrayList lines = fileBytes(dataFile(QStringLiteral("canonical_separated_es_CL.txt"))).split('\n');
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        QByteArrayList fields = lines[i].chopped(1).split(';');
        fields[kImpoAfp - 1] = QByteArray::number(1059396 + i) + ".0";
        if (i != 1)
            fields[kApePat - 1] = "PE\xC3\x91"
                                  "A";
        lines[i] = fields.join(';') + '\r';
    }
    return lines.join('\n');
}

// The same, with a first name in UTF-8 on the line whose last name is not.
QByteArray payrollFileWithName()
{
    QByteArrayList lines = payrollFile().split('\n');
    QByteArrayList fields = lines[1].split(';');
    fields[kNombres - 1] = "JOS\xC3\x89";
    lines[1] = fields.join(';');
    return lines.join('\n');
}

struct Listing : LoadedListing {
    explicit Listing(const QByteArray &file = payrollFile()) : LoadedListing(file) {}
    void setCurrent(int row, int position) { grid()->setCurrentIndex(grid()->model()->index(row, position)); }
};

// Makes the summary's row that starts with `start` current; answers whether there is one.
bool chooseSummaryRow(TFrmObservaciones &list, const QString &start)
{
    const QAbstractItemModel &summary = *list.ListBox1->model();
    for (int row = 0; row < summary.rowCount(); ++row) {
        if (summary.index(row, 0).data().toString().startsWith(start)) {
            list.ListBox1->setCurrentIndex(summary.index(row, 0));
            return true;
        }
    }
    return false;
}

// The list's current cell, as "row:position".
QString currentCell(const TFrmObservaciones &list)
{
    const QAbstractItemModel &model = *list.DBGrid1->model();
    const int row = list.DBGrid1->currentIndex().row();
    return model.index(row, 0).data().toString() + u':' + model.index(row, 1).data().toString();
}

} // namespace

class TestListingFixes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void allOfOneKindIsOneStep();
    void oneCellFromTheList();
    void allOfOneSummaryRow();
    void theListOpensWhereItStood();
};

void TestListingFixes::allOfOneKindIsOneStep()
{
    Listing l;
    const int lines = l.table().rowCount();
    QCOMPARE(lines, 3);
    for (int row = 0; row < lines; ++row)
        QVERIFY(l.table().hasNoteOn(row, kImpoAfp));

    l.setCurrent(1, kImpoAfp);
    l.action(QStringLiteral("Corregir todas"))->trigger();
    QVERIFY(l.status().endsWith(QStringLiteral("3 celdas corregidas")));
    for (int row = 0; row < lines; ++row) {
        QVERIFY(!l.table().hasNoteOn(row, kImpoAfp));
        QCOMPARE(l.table().textAt(row, kImpoAfp), QByteArray::number(1059396 + row));
    }
    // The names in UTF-8 are of another kind.
    QCOMPARE(l.table().textAt(0, kApePat), QByteArray("PE\xC3\x91"
                                                      "A"));

    l.action(QStringLiteral("Deshacer"))->trigger();
    QCOMPARE(l.written(), l.loaded);
    l.action(QStringLiteral("Rehacer"))->trigger();
    QVERIFY(!l.table().hasNoteOn(2, kImpoAfp));
}

void TestListingFixes::oneCellFromTheList()
{
    Listing l;
    l.platform.onNextModal([](QDialog &d) {
        auto &list = static_cast<TFrmObservaciones &>(d);
        for (int row = 0; row < list.DBGrid1->model()->rowCount(); ++row) {
            list.DBGrid1->setCurrentIndex(list.DBGrid1->model()->index(row, 0));
            if (list.BitBtn5->text() == QStringLiteral("Corregir &todas (2)"))
                break;
        }
        QVERIFY(list.BitBtn4->isEnabled());
        list.BitBtn4->click();
    });
    l.window.findChild<QToolButton *>(QStringLiteral("SpeedButton12"))->click();
    QCOMPARE(l.table().textAt(0, kApePat), QByteArray("PE\xD1"
                                                      "A"));
    QCOMPARE(l.table().textAt(2, kApePat), QByteArray("PE\xC3\x91"
                                                      "A"));
    QVERIFY(l.status().endsWith(QStringLiteral("1 celda corregida")));
    l.action(QStringLiteral("Deshacer"))->trigger();
    QCOMPARE(l.written(), l.loaded);
}

// A row of the summary lists only the field's observations of that kind, and "Corregir todas"
// writes the fixes of those alone: the first name in UTF-8 stays.
void TestListingFixes::allOfOneSummaryRow()
{
    Listing l(payrollFileWithName());
    int listed = 0;
    l.platform.onNextModal([&listed](QDialog &d) {
        auto &list = static_cast<TFrmObservaciones &>(d);
        const QAbstractItemModelTester summary(list.ListBox1->model());
        const QAbstractItemModelTester shown(list.DBGrid1->model()); // reset to the row's observations
        QVERIFY(chooseSummaryRow(
            list, QStringLiteral("%1: 2 · texto en UTF-8 · corregible").arg(catalogue::caption(kApePat))));
        listed = list.DBGrid1->model()->rowCount();
        list.BitBtn5->click();
    });
    l.window.findChild<QToolButton *>(QStringLiteral("SpeedButton12"))->click();
    QCOMPARE(listed, 2);
    QVERIFY(l.status().endsWith(QStringLiteral("2 celdas corregidas")));
    QByteArray expected = l.loaded;
    expected.replace("PE\xC3\x91"
                     "A",
                     "PE\xD1"
                     "A");
    QCOMPARE(l.written(), expected);
    QCOMPARE(l.table().textAt(1, kNombres), QByteArray("JOS\xC3\x89"));

    l.action(QStringLiteral("Deshacer"))->trigger();
    QCOMPARE(l.written(), l.loaded);
}

// Opened again, the list stands on the summary's row and the cell it stood on; when that cell is
// gone, on the next one listed; when the row is gone, on the next row of the summary.
void TestListingFixes::theListOpensWhereItStood()
{
    Listing l;
    const QString decimals =
        QStringLiteral("%1: 3 · número con punto decimal").arg(catalogue::caption(kImpoAfp));
    const auto open = [&l](const std::function<void(TFrmObservaciones &)> &work) {
        l.platform.onNextModal([&work](QDialog &d) { work(static_cast<TFrmObservaciones &>(d)); });
        l.window.findChild<QToolButton *>(QStringLiteral("SpeedButton12"))->click();
    };
    QString summaryRow;
    QString cell;
    const auto where = [&summaryRow, &cell](TFrmObservaciones &list) {
        summaryRow = list.ListBox1->currentIndex().data().toString();
        cell = currentCell(list);
    };

    QString nextRow; // the summary's row after the decimals'
    open([&decimals, &nextRow](TFrmObservaciones &list) {
        QVERIFY(list.isActiveWindow() || QTest::qWaitForWindowActive(&list));
        QTest::keyClick(&list, Qt::Key_S, Qt::AltModifier); // "Re&sumen"
        QCOMPARE(QApplication::focusWidget(), list.ListBox1);
        QVERIFY(chooseSummaryRow(list, decimals));
        const QModelIndex next =
            list.ListBox1->currentIndex().siblingAtRow(list.ListBox1->currentIndex().row() + 1);
        nextRow = next.data().toString();
        list.DBGrid1->setCurrentIndex(list.DBGrid1->model()->index(1, 0));
        list.BitBtn2->click(); // "&Cerrar"
    });
    open(where);
    QVERIFY(summaryRow.startsWith(decimals));
    QCOMPARE(cell, QStringLiteral("2:%1").arg(catalogue::caption(kImpoAfp)));

    open([](TFrmObservaciones &list) { list.BitBtn4->click(); }); // "Co&rregir" the line 2's
    open(where);
    QVERIFY(summaryRow.startsWith(
        QStringLiteral("%1: 2 · número con punto decimal").arg(catalogue::caption(kImpoAfp))));
    QCOMPARE(cell, QStringLiteral("3:%1").arg(catalogue::caption(kImpoAfp)));

    open([](TFrmObservaciones &list) { list.BitBtn5->click(); }); // the other two
    open(where);
    QVERIFY(!nextRow.isEmpty());
    QCOMPARE(summaryRow, nextRow);
    QVERIFY(cell.startsWith(QStringLiteral("3:"))); // the line it stood on has one there too
}

QTEST_MAIN(TestListingFixes)
#include "tst_listingfixes.moc"
