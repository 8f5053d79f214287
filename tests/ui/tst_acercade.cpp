/*
 * Drives the about window under a scripted platform that records message requests, opened links
 * and modal windows instead of showing them. The tests check that F12 on either button reports the
 * author and F11 on the window does not. They check that the site button opens the maker's address
 * and reports a browser that will not start, that the main window opens the about window modally,
 * and that the window names the configuration and help files under the program folder in native
 * form.
 */
#include "app/UnitPrincipal.h"
#include "ui/UnitAcercade.h"
#include "util/ProgramInfo.h"
#include "util/WebAddresses.h"

#include "ScriptedPlatform.h"
#include "TestFiles.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

class TestAcercade : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void f12NamesTheAuthorEachTime();
    void siteButton_data();
    void siteButton();
    void mainWindowOpensIt();
    void namesTheFilesInUse();
};

void TestAcercade::f12NamesTheAuthorEachTime()
{
    ScriptedPlatform platform;
    TFrmAcercade about;
    about.show();
    QTest::keyClick(about.findChild<QPushButton *>(QStringLiteral("BitBtn1")), Qt::Key_F12);
    QTest::keyClick(about.findChild<QToolButton *>(QStringLiteral("SpeedButton1")), Qt::Key_F12);
    // F11 on the window itself must add no message, so only the two F12 presses count.
    QTest::keyClick(&about, Qt::Key_F11);
    const QString text = QStringLiteral("Programa creado por Orvandel\n         Analista de Sistemas");
    QCOMPARE(platform.messages.size(), 2);
    QCOMPARE(platform.messages.at(0).text, text);
    QCOMPARE(platform.messages.at(1).text, text);
    // Answering the message does not close the window.
    QVERIFY(about.isVisible());
}

void TestAcercade::siteButton_data()
{
    QTest::addColumn<bool>("browserStarts");
    QTest::addColumn<QStringList>("messages");
    QTest::addRow("browser") << true << QStringList();
    QTest::addRow("no browser") << false << QStringList(QStringLiteral("No tiene acceso a internet"));
}

void TestAcercade::siteButton()
{
    QFETCH(bool, browserStarts);
    QFETCH(QStringList, messages);
    ScriptedPlatform platform;
    // false makes the scripted browser launch fail, which gives the "no browser" row's single
    // message.
    platform.urlResult = browserStarts;
    TFrmAcercade about;
    about.show();
    about.findChild<QToolButton *>(QStringLiteral("SpeedButton1"))->click();
    QCOMPARE(platform.openedUrls, QList<QUrl>({QUrl(webaddresses::maker())}));
    QStringList shown;
    for (const platform::MessageRequest &m : std::as_const(platform.messages))
        shown.append(m.text);
    QCOMPARE(shown, messages);
    QVERIFY(about.isVisible());
    // BitBtn1 is the closing button: after its click the window is hidden.
    about.findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
    QVERIFY(!about.isVisible());
}

void TestAcercade::mainWindowOpensIt()
{
    ScriptedPlatform platform;
    // The empty handler returns at once, so the modal window does not block the test, but its
    // class name is still recorded in modalWindows.
    platform.onNextModal([](QDialog &) {});
    TFrmPrincipal window;
    QPushButton *button = window.findChild<QPushButton *>(QStringLiteral("BitBtn2"));
    // The main window was never shown, yet click() still fires the button.
    QVERIFY(!button->isVisible());
    button->click();
    QCOMPARE(platform.modalWindows, QStringList(QStringLiteral("TFrmAcercade")));
}

void TestAcercade::namesTheFilesInUse()
{
    QTemporaryDir folder;
    // Only the configuration file is written, yet the label must name the help file too, so the
    // names do not depend on the files existing.
    QVERIFY(writeFileBytes(folder.filePath(QStringLiteral("Tarvinel.cfg")), "[TipoPago]\r\n"));
    programinfo::setProgramFolder(folder.path());
    TFrmAcercade about;
    // The folder is reset right after construction, so the label text must be fixed when the
    // window is built.
    programinfo::setProgramFolder(QString());
    const QString text = about.findChild<QLabel *>(QStringLiteral("LabelArchivos"))->text();
    // Named as the system writes them (C:\...\Tarvinel.cfg on Windows).
    QVERIFY2(text.contains(QDir::toNativeSeparators(folder.filePath(QStringLiteral("Tarvinel.cfg")))),
             qPrintable(text));
    QVERIFY2(text.contains(QDir::toNativeSeparators(folder.filePath(QStringLiteral("AYUDA.HLP")))),
             qPrintable(text));
}

QTEST_MAIN(TestAcercade)
#include "tst_acercade.moc"
