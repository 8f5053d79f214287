#include "util/ProgramInfo.h"

#include "TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// Where the code tables and the help file are found: beside the program, else the user's copy in
// the configuration folder (made from the shipped file), else the shipped file.
class TestProgramInfo : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void codeTables_data();
    void codeTables();
    void helpFile_data();
    void helpFile();

private:
    // A place of its own for every row: program/, config/ (XDG_CONFIG_HOME), share/ (XDG_DATA_DIRS).
    QString path(const QString &name) const { return m_root->filePath(name); }
    void put(const QString &name, const QByteArray &bytes) const
    {
        QVERIFY(QDir().mkpath(QFileInfo(path(name)).path()));
        QVERIFY(writeFileBytes(path(name), bytes));
    }

    std::unique_ptr<QTemporaryDir> m_root;
};

void TestProgramInfo::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    QVERIFY(QDir().mkpath(path(QStringLiteral("program"))));
    programinfo::setProgramFolder(path(QStringLiteral("program")));
    qputenv("XDG_CONFIG_HOME", path(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_DIRS", path(QStringLiteral("share")).toLocal8Bit());
}

void TestProgramInfo::cleanup()
{
    programinfo::setProgramFolder(QString());
}

void TestProgramInfo::codeTables_data()
{
    QTest::addColumn<QByteArray>("beside");  // Tarvinel.cfg in the program folder; null: none
    QTest::addColumn<QByteArray>("user");    // config/texmendo/Tarvinel.cfg
    QTest::addColumn<QByteArray>("shipped"); // share/texmendo/Tarvinel.cfg
    QTest::addColumn<bool>("configRefused"); // config/texmendo is a file: no folder can be made
    QTest::addColumn<QString>("found");
    QTest::addColumn<QByteArray>("userAfter"); // null: no user copy

    const QString beside = QStringLiteral("program/Tarvinel.cfg");
    const QString user = QStringLiteral("config/texmendo/Tarvinel.cfg");
    const QString shipped = QStringLiteral("share/texmendo/Tarvinel.cfg");
    QTest::addRow("beside the program wins")
        << QByteArray("b") << QByteArray("u") << QByteArray("s") << false << beside << QByteArray("u");
    QTest::addRow("beside, nothing copied")
        << QByteArray("b") << QByteArray() << QByteArray("s") << false << beside << QByteArray();
    QTest::addRow("user's copy kept over shipped")
        << QByteArray() << QByteArray("u") << QByteArray("s") << false << user << QByteArray("u");
    QTest::addRow("made from the shipped file")
        << QByteArray() << QByteArray() << QByteArray("[TipoPago]\r\n01 R=0\r\n") << false << user
        << QByteArray("[TipoPago]\r\n01 R=0\r\n");
    QTest::addRow("nothing shipped: the user's path")
        << QByteArray() << QByteArray() << QByteArray() << false << user << QByteArray();
    QTest::addRow("no copy possible: the shipped file")
        << QByteArray() << QByteArray() << QByteArray("s") << true << shipped << QByteArray();
}

void TestProgramInfo::codeTables()
{
    QFETCH(QByteArray, beside);
    QFETCH(QByteArray, user);
    QFETCH(QByteArray, shipped);
    QFETCH(bool, configRefused);
    QFETCH(QString, found);
    QFETCH(QByteArray, userAfter);
#ifdef Q_OS_WIN
    // There the user's folder and the shared ones are Windows' own, not the environment's:
    // scripts/windows-package.sh checks them with the installed program.
    if (beside.isNull())
        QSKIP("the user's and shared folders are Windows' own");
#endif
    if (!beside.isNull())
        put(QStringLiteral("program/Tarvinel.cfg"), beside);
    if (!user.isNull())
        put(QStringLiteral("config/texmendo/Tarvinel.cfg"), user);
    if (!shipped.isNull())
        put(QStringLiteral("share/texmendo/Tarvinel.cfg"), shipped);
    if (configRefused)
        put(QStringLiteral("config/texmendo"), "a file where the folder would be");

    QCOMPARE(programinfo::codeTableFilePath(), path(found));
    const QString userPath = path(QStringLiteral("config/texmendo/Tarvinel.cfg"));
    if (userAfter.isNull())
        QVERIFY(!QFileInfo::exists(userPath));
    else
        QCOMPARE(fileBytes(userPath), userAfter);
    if (!shipped.isNull())
        QCOMPARE(fileBytes(path(QStringLiteral("share/texmendo/Tarvinel.cfg"))), shipped);
    // The next start finds the same file.
    QCOMPARE(programinfo::codeTableFilePath(), path(found));
}

void TestProgramInfo::helpFile_data()
{
    QTest::addColumn<bool>("beside");
    QTest::addColumn<bool>("shipped");
    QTest::addColumn<QString>("found");
    QTest::addRow("beside the program") << true << true << QStringLiteral("program/AYUDA.HLP");
    QTest::addRow("shared data folder") << false << true << QStringLiteral("share/texmendo/AYUDA.HLP");
    QTest::addRow("nowhere: named beside") << false << false << QStringLiteral("program/AYUDA.HLP");
}

void TestProgramInfo::helpFile()
{
    QFETCH(bool, beside);
    QFETCH(bool, shipped);
    QFETCH(QString, found);
#ifdef Q_OS_WIN
    // There the user's folder and the shared ones are Windows' own, not the environment's:
    // scripts/windows-package.sh checks them with the installed program.
    if (!beside && shipped)
        QSKIP("the user's and shared folders are Windows' own");
#endif
    if (beside)
        put(QStringLiteral("program/AYUDA.HLP"), "<html></html>");
    if (shipped)
        put(QStringLiteral("share/texmendo/AYUDA.HLP"), "<html></html>");
    QCOMPARE(programinfo::helpFilePath(), path(found));
}

QTEST_GUILESS_MAIN(TestProgramInfo)
#include "tst_programinfo.moc"
