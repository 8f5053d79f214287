#include "io/DeclarationReader.h"
#include "model/RecordTable.h"
#include "ui/RecordTableModel.h"
#include "ui/UnitComparar.h"
#include "util/Cp1252.h"

#include "ScriptedPlatform.h"
#include "TestFiles.h"
#include "TestLocale.h"
#include "TwoMonths.h"

#include <QDir>
#include <QListView>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

// The comparison window driven as the listing opens it: last month's file asked for and read, the
// notices listed and tinted in the grid, the list saved, a double click going to its line.
class TestComparar : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void listsSavesAndLeadsToTheLine();

private:
    TestLocale m_regional{"es_CL"};
    QTemporaryDir m_folder;
    ScriptedPlatform m_platform;
};

void TestComparar::initTestCase()
{
    twomonths::writeFiles(m_folder.filePath(QStringLiteral("last.txt")),
                          m_folder.filePath(QStringLiteral("this.txt")));
}

void TestComparar::listsSavesAndLeadsToTheLine()
{
    RecordTable table;
    declaration::read(m_folder.filePath(QStringLiteral("this.txt")), linelayout::Layout::Fixed, table);
    RecordTableModel grid(table);
    const QString last = m_folder.filePath(QStringLiteral("last.txt"));
    const QString saved = m_folder.filePath(QStringLiteral("avisos.txt"));
    m_platform.fileNames.enqueue(last);
    m_platform.fileNames.enqueue(saved);
    m_platform.onNextModal([](QDialog &dialog) {
        auto &window = dynamic_cast<TFrmComparar &>(dialog);
        // "Todos", then the planted kinds: one the same change, one total moved, three fields of
        // notices on lines, one worker gone, the totals that moved less.
        QCOMPARE(window.ListBox1->model()->index(0, 0).data().toString(), QStringLiteral("Todos: 16"));
        window.BitBtn1->click();
        const QAbstractItemModel &list = *window.DBGrid1->model();
        for (int row = 0; row < list.rowCount(); ++row) {
            if (list.index(row, 0).data().toString() == QLatin1String("5")) {
                const QRect cell = window.DBGrid1->visualRect(list.index(row, 3));
                QTest::mouseClick(window.DBGrid1->viewport(), Qt::LeftButton, {}, cell.center());
                QTest::mouseDClick(window.DBGrid1->viewport(), Qt::LeftButton, {}, cell.center());
                return;
            }
        }
    });
    const std::optional<ObservationCell> chosen =
        TFrmComparar::compareWithFile(nullptr, grid, linelayout::Layout::Fixed);
    QCOMPARE(m_platform.pendingModalHandlers(), 0);

    const int afp = RecordTable::fieldIndex("nom_AFP");
    QCOMPARE(chosen, (ObservationCell{4, afp}));
    const QModelIndex cell = grid.index(4, afp);
    QCOMPARE(cell.data(Qt::BackgroundRole).value<QBrush>().color(), RecordTableModel::noticeTint());
    QCOMPARE(cell.data(Qt::ToolTipRole).toString(), QStringLiteral("Aviso: cambió de «08» a «33»"));
    QVERIFY(!grid.index(3, afp).data(Qt::BackgroundRole).isValid()); // 2001, hired

    // The list saved holds what texmendo-check --compare gives as a table, but for its file column,
    // after the file compared with.
    QByteArray expected = cp1252::fromUnicode(u"N°;Campo;Nombre;Valor;Aviso\r\n;;;;Comparado con ")
                          + cp1252::fromUnicode(QDir::toNativeSeparators(last)) + " (13 l\xEDneas)\r\n";
    const QList<QByteArray> rows = fileBytes(QStringLiteral(CLI_DATA_DIR "/compare.csv")).split('\n');
    for (const QByteArray &row : rows.mid(1)) {
        if (!row.isEmpty())
            expected += cp1252::fromUnicode(QString::fromUtf8(row.mid(row.indexOf(';') + 1))) + '\n';
    }
    QCOMPARE(fileBytes(saved), expected);
}

QTEST_MAIN(TestComparar)
#include "tst_comparar.moc"
