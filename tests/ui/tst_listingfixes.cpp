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

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

const int kImpoAfp = RecordTable::fieldIndex("impo_afp");
const int kApePat = RecordTable::fieldIndex("ape_pat");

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

struct Listing : LoadedListing {
    Listing() : LoadedListing(payrollFile()) {}
    void setCurrent(int row, int position) { grid()->setCurrentIndex(grid()->model()->index(row, position)); }
};

} // namespace

class TestListingFixes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void allOfOneKindIsOneStep();
    void oneCellFromTheList();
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

QTEST_MAIN(TestListingFixes)
#include "tst_listingfixes.moc"
