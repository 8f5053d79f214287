// File names and files as a clerk's Windows desktop has them: a drive letter, backslashes, accented
// letters and blanks in the format dialog, the messages and the status line, and a file that another
// program holds open when the listing writes over it.
#include "model/RecordTable.h"
#include "ui/UnitDespTarvinel.h"
#include "ui/UnitSeleccionar.h"
#include "ui/widgets/RadioGroup.h"
#include "util/ProgramInfo.h"

#include "ScriptedPlatform.h"
#include "TestFiles.h"
#include "TestLocale.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

using platform::Answer;

namespace {

// C:\...\Nóminas\enero 2026.txt on Windows: the temporary folder there has a drive letter.
QString payrollPath(const QTemporaryDir &folder)
{
    const QString nominas = folder.filePath(QStringLiteral("Nóminas"));
    QDir().mkpath(nominas);
    return nominas + QStringLiteral("/enero 2026.txt");
}

QString statusPlace(const TFrmTarvinel &listing)
{
    return listing.findChild<QLabel *>(QStringLiteral("StatusArchivo"))->text();
}

} // namespace

class TestClerkFiles : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void accentedPathOpenedAndWritten_data();
    void accentedPathOpenedAndWritten();
    void fileHeldOpenByAnotherProgram();
    void fileDeniedToOthers();

private:
    std::unique_ptr<QTemporaryDir> m_program; // the program's folder, with the tests' code tables
};

void TestClerkFiles::init()
{
    m_program = std::make_unique<QTemporaryDir>();
    programinfo::setProgramFolder(m_program->path());
    QVERIFY(installTestCodeTable(m_program->path()));
}

void TestClerkFiles::cleanup()
{
    programinfo::setProgramFolder(QString());
    m_program.reset();
}

void TestClerkFiles::accentedPathOpenedAndWritten_data()
{
    QTest::addColumn<bool>("native");
    QTest::addRow("as Qt's file dialog gives it") << false;
    QTest::addRow("with backslashes") << true;
}

// The file is found, read, named natively in the question before it is replaced and in the status
// line, and written back under the same name.
void TestClerkFiles::accentedPathOpenedAndWritten()
{
    QFETCH(bool, native);
#ifndef Q_OS_WIN
    if (native)
        QSKIP("a backslash is a character of a file name here");
#endif
    QTemporaryDir folder;
    const QString path = payrollPath(folder);
    const QByteArray original = fileBytes(dataFile(QStringLiteral("canonical_separated_es_CL.txt")));
    QVERIFY(writeFileBytes(path, original));
    const QString given = native ? QDir::toNativeSeparators(path) : path;
    const QString shown = QDir::toNativeSeparators(path);
#ifdef Q_OS_WIN
    QVERIFY2(shown.at(1) == QLatin1Char(':') && shown.contains(QStringLiteral("\\Nóminas\\enero 2026.txt")),
             qPrintable(shown));
#endif

    TestLocale regional("es_CL");
    ScriptedPlatform desktop;
    desktop.fileNames.enqueue(given);
    int rows = -1;
    QString opened;
    QString saved;
    desktop.onNextModal([&](QDialog &window) {
        auto &listing = static_cast<TFrmTarvinel &>(window);
        rows = listing.RxMem().rowCount();
        opened = statusPlace(listing);
        desktop.fileNames.enqueue(given);
        desktop.answers << Answer::Ok << Answer::Ok; // written though observations remain; replaced
        listing.findChild<QToolButton *>(QStringLiteral("SpeedButton1"))->click();
        saved = statusPlace(listing);
        window.reject();
    });
    TFrmSeleccionar dialog;
    dialog.findChild<RadioGroup *>(QStringLiteral("RadioGroup1"))->setItemIndex(1);
    dialog.findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();

    QCOMPARE(rows, 3);
    QCOMPARE(opened, QStringLiteral("Archivo: ") + shown);
    // The reminder, the observations that remain, then the question before replacing.
    QStringList texts;
    for (const platform::MessageRequest &message : desktop.messages)
        texts.append(message.text);
    QVERIFY2(texts.size() == 3, qPrintable(texts.join(QLatin1Char('|'))));
    QCOMPARE(desktop.messages.at(2).text,
             QStringLiteral("El archivo \"%1\" ya existe. ¿Desea reemplazarlo?").arg(shown));
    QCOMPARE(saved, QStringLiteral("Grabado en ") + shown);
    QCOMPARE(fileBytes(path), original);
    QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("enero 2026.txt")});
}

// Windows refuses to replace a file that another program holds open (a spreadsheet, an editor): the
// error box says so with the code the help desk knows, and the old file is left whole, without a
// temporary file beside it. Elsewhere the file is replaced.
void TestClerkFiles::fileHeldOpenByAnotherProgram()
{
    QTemporaryDir folder;
    const QString path = payrollPath(folder);
    const QByteArray original = fileBytes(dataFile(QStringLiteral("canonical_separated_es_CL.txt")));
    QVERIFY(writeFileBytes(path, original));

    TestLocale regional("es_CL");
    ScriptedPlatform desktop;
    TFrmTarvinel listing(linelayout::Layout::Separated);
    listing.load(path, {});
    listing.show();
    desktop.answers.enqueue(Answer::Ok);
    listing.findChild<QToolButton *>(QStringLiteral("SpeedButton7"))->click(); // one line deleted
    QCOMPARE(listing.RxMem().rowCount(), 2);
    desktop.messages.clear();

    QFile other(path);
    QVERIFY(other.open(QIODevice::ReadOnly));
    desktop.fileNames.enqueue(path);
    desktop.answers << Answer::Ok << Answer::Ok; // written though observations remain; replaced
    listing.findChild<QToolButton *>(QStringLiteral("SpeedButton1"))->click();
    const QByteArray after = fileBytes(path);
    other.close();

    QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("enero 2026.txt")});
#ifdef Q_OS_WIN
    QCOMPARE(desktop.lastMessage(), QStringLiteral("I/O error 32."));
    QCOMPARE(desktop.messages.constLast().icon, platform::Icon::Error);
    QCOMPARE(after, original);
    QVERIFY(listing.hasUnsavedChanges());
    QCOMPARE(statusPlace(listing), QStringLiteral("Archivo: ") + QDir::toNativeSeparators(path));
#else
    QCOMPARE(after.count('\n'), 2);
    QVERIFY(!listing.hasUnsavedChanges());
#endif
}

// A program may deny others a file it holds (a spreadsheet holding the text file it opened does):
// the format dialog's error box says the file is held, with the code the help desk knows, and
// another file can be opened at once.
void TestClerkFiles::fileDeniedToOthers()
{
#ifndef Q_OS_WIN
    QSKIP("no program can deny others a file here");
#else
    QTemporaryDir folder;
    const QString path = payrollPath(folder);
    QVERIFY(writeFileBytes(path, fileBytes(dataFile(QStringLiteral("canonical_separated_es_CL.txt")))));
    HANDLE held = CreateFileW(QDir::toNativeSeparators(path).toStdWString().c_str(), GENERIC_READ, 0, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    QVERIFY(held != INVALID_HANDLE_VALUE);

    TestLocale regional("es_CL");
    ScriptedPlatform desktop;
    desktop.fileNames.enqueue(path);
    TFrmSeleccionar dialog;
    dialog.findChild<RadioGroup *>(QStringLiteral("RadioGroup1"))->setItemIndex(1);
    dialog.findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
    CloseHandle(held);

    QVERIFY(desktop.modalWindows.isEmpty());
    QCOMPARE(desktop.lastMessage(), QStringLiteral("I/O error 32."));
    QCOMPARE(desktop.messages.constLast().icon, platform::Icon::Error);
    desktop.fileNames.enqueue(path);
    desktop.onNextModal([](QDialog &window) { window.reject(); });
    dialog.findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
    QCOMPARE(desktop.modalWindows, QStringList{QStringLiteral("TFrmTarvinel")});
#endif
}

QTEST_MAIN(TestClerkFiles)
#include "tst_clerkfiles.moc"
