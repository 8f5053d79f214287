/*
 * Tests cellentry, which turns text typed into a grid cell into the bytes stored for a field,
 * under the es_CL locale that TestLocale sets. accepted either returns the stored bytes or throws
 * an AppError whose message the row gives, and a null stored column marks a refusal. The replace
 * test fills a RecordTable with three rows, then checks how many cells replace changes and what
 * they hold afterwards.
 */
#include "model/CellEntry.h"
#include "model/RecordTable.h"
#include "util/AppError.h"

#include "TestLocale.h"

#include <QTest>

#include <optional>

using linelayout::Layout;

class TestCellEntry : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void accepted_data();
    void accepted();
    void replaceFindsValueBlanksAside();
};

void TestCellEntry::accepted_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("stored"); // null: refused
    QTest::addColumn<QString>("refusal");

    const int fixed = int(Layout::Fixed);
    const int separated = int(Layout::Separated);
    // The literal is split so that the 'A' after the hex escape is not read as one more hex digit
    // of it.
    QTest::addRow("text in cp1252") << QByteArray("ape_pat") << fixed << QStringLiteral("PEÑA")
                                    << QByteArray("PE\xD1"
                                                  "A")
                                    << QString();
    QTest::addRow("character outside cp1252")
        << QByteArray("ape_pat") << fixed << QStringLiteral("PEŁA") << QByteArray()
        << QStringLiteral("«PEŁA» tiene caracteres que no se pueden grabar en [3] Apellido Paterno");
    QTest::addRow("text at the field's width")
        << QByteArray("dv") << fixed << QStringLiteral("K") << QByteArray("K") << QString();
    QTest::addRow("text past the field's width")
        << QByteArray("dv") << fixed << QStringLiteral("KK") << QByteArray()
        << QStringLiteral("«KK» no cabe en [2] DV, de 1 carácter");
    // The same ';' is kept in the fixed layout but refused in the separated one, where ';' is the
    // separator.
    QTest::addRow("separator in the fixed layout")
        << QByteArray("ape_pat") << fixed << QStringLiteral("A;B") << QByteArray("A;B") << QString();
    QTest::addRow("separator in the separated layout")
        << QByteArray("ape_pat") << separated << QStringLiteral("A;B") << QByteArray()
        << QStringLiteral("[3] Apellido Paterno no puede llevar «;»");
    QTest::addRow("amount with decimal comma")
        << QByteArray("impo_afp") << fixed << QStringLiteral("1059396,5") << QByteArray("1059396,5")
        << QString();
    QTest::addRow("amount with decimal point")
        << QByteArray("impo_afp") << fixed << QStringLiteral("1059396.0") << QByteArray()
        << QStringLiteral("«1059396.0» no es un número para [27] Impo. afp");
    // An empty entry gives an empty but non-null result, which tells it apart from a refusal.
    QTest::addRow("empty amount unsets")
        << QByteArray("impo_afp") << fixed << QString() << QByteArray("") << QString();
    QTest::addRow("integer with decimals")
        << QByteArray("linea") << fixed << QStringLiteral("1,5") << QByteArray()
        << QStringLiteral("«1,5» no es un número entero para N°");
}

void TestCellEntry::accepted()
{
    QFETCH(QByteArray, field);
    QFETCH(int, layout);
    QFETCH(QString, typed);
    QFETCH(QByteArray, stored);
    QFETCH(QString, refusal);

    // The decimal comma in the amount rows depends on this locale being in force during the call.
    const TestLocale locale("es_CL");
    const int position = RecordTable::fieldIndex(field);
    try {
        QCOMPARE(cellentry::accepted(position, Layout(layout), typed), stored);
        // QByteArray treats null and empty as equal, so this check keeps an accepted empty value
        // from passing a row that expects a refusal.
        QVERIFY(!stored.isNull());
    } catch (const AppError &e) {
        // A refusal is only right for a row whose stored column is null, and its message must
        // match word for word.
        QVERIFY(stored.isNull());
        QCOMPARE(e.message(), refusal);
    }
}

// The value is found as the grid shows it, trailing blanks aside; a line that keeps its value does not count.
void TestCellEntry::replaceFindsValueBlanksAside()
{
    const TestLocale locale("es_CL");
    RecordTable table;
    table.open();
    // Each row is appended, given its mother's surname and posted in turn, leaving ROJAS in rows 0
    // and 2 and SOTO in row 1.
    for (const char *name : {"ROJAS", "SOTO", "ROJAS"}) {
        table.append();
        table.fieldByName("ape_mat").setText(name);
        table.post();
    }
    const int apeMat = RecordTable::fieldIndex("ape_mat");
    // The searched value carries two trailing blanks yet matches both ROJAS rows, while SOTO is
    // left alone, so the count is 2.
    QCOMPARE(cellentry::replace(table, apeMat, {0, 1, 2}, QByteArray("ROJAS  "), "PEREZ"), 2);
    QCOMPARE(table.textAt(0, apeMat), QByteArray("PEREZ"));
    QCOMPARE(table.textAt(1, apeMat), QByteArray("SOTO"));
    QCOMPARE(table.textAt(2, apeMat), QByteArray("PEREZ"));
    // With no value to look for, row 1 is set to SOTO, which it already holds, so no line counts.
    QCOMPARE(cellentry::replace(table, apeMat, {1}, std::nullopt, "SOTO"), 0);
}

QTEST_GUILESS_MAIN(TestCellEntry)
#include "tst_cellentry.moc"
