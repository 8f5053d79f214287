// Run with LC_ALL=es_CL.UTF-8 (tests/util/CMakeLists.txt): the regional settings of the system, as
// Linux takes them from the environment and Windows from its own settings (Wine makes those of
// LC_ALL), reach the program without anything setting them.
#include "util/Regional.h"

#include <QTest>

class TestSystemRegional : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void systemSettingsAreChile();
    void numbersFollowThem_data();
    void numbersFollowThem();
};

void TestSystemRegional::systemSettingsAreChile()
{
    const QLocale system = QLocale::system();
    QCOMPARE(system.language(), QLocale::Spanish);
    QCOMPARE(system.territory(), QLocale::Chile);
    QCOMPARE(system.decimalPoint(), QStringLiteral(","));
    QCOMPARE(system.groupSeparator(), QStringLiteral("."));
    QCOMPARE(regional::separators().decimal, ',');
    QCOMPARE(regional::separators().group, '.');
}

void TestSystemRegional::numbersFollowThem_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QByteArray>("general");
    QTest::addColumn<QString>("counted");
    QTest::addRow("a fraction") << 2.5 << QByteArray("2,5") << QStringLiteral("2 líneas");
    QTest::addRow("thousands") << 1234567.25 << QByteArray("1234567,25")
                               << QStringLiteral("1.234.567 líneas");
}

void TestSystemRegional::numbersFollowThem()
{
    QFETCH(double, value);
    QFETCH(QByteArray, general);
    QFETCH(QString, counted);
    QCOMPARE(regional::generalText(value), general);
    QCOMPARE(regional::strictNumber(general), std::optional(value));
    QCOMPARE(regional::counted(qint64(value), u"línea", u"líneas"), counted);
}

QTEST_GUILESS_MAIN(TestSystemRegional)
#include "tst_systemregional.moc"
