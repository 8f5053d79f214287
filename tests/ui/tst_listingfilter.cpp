#include "checks/Observations.h"
#include "model/RecordTable.h"
#include "ui/RecordGrid.h"
#include "ui/RecordTableModel.h"

#include "CheckedLine.h"
#include "LoadedListing.h"

#include <QTest>

namespace {

const int kImpoAfp = RecordTable::fieldIndex("impo_afp");
const int kApePat = RecordTable::fieldIndex("ape_pat");
constexpr int kLines = 1200;
// The lines whose `impo_afp` carries a "." decimal point the reader cannot read.
constexpr int kFaulty[] = {4, 1099};

// Lines that pass every check, but for those.
QByteArray fileWithFaults()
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

} // namespace

class TestListingFilter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void showsOnlyTheObservedLines();
    void editsReachTheLineShown();
    void offShowsEveryLine();
};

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
    QCOMPARE(l.shown().rowCount(), 1);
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
}

QTEST_MAIN(TestListingFilter)
#include "tst_listingfilter.moc"
