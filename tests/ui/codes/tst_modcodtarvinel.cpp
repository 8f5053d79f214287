/*
 * Drives the code-table editor window TFrmModCodTarvinel through its list, fields and buttons.
 * After each action it checks two things: the entries found in the TipoPago section of
 * Tarvinel.cfg on disk, and the messages and modal windows that the scripted platform recorded.
 * Every test builds its own Editor, which points the program folder at a fresh temporary
 * directory, writes the file there and only then creates and shows the window. Confirmations are
 * answered from the platform's queue, so an answer must be queued before the click that asks for
 * it. Help dialogs are caught by a callback on the next modal window, which reads them and closes
 * them with Escape.
 */
#include "app/JDGMessage.h"
#include "codes/CodeTableFile.h"
#include "platform/Platform.h"
#include "ui/codes/UnitModCodTarvinel.h"
#include "util/ProgramInfo.h"

#include "ScriptedPlatform.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using platform::Answer;

namespace {

// Expected when Modify or Delete is clicked while no entry of the list is selected;
// withoutSelection checks it for both buttons.
const QString kSelectEntry = QStringLiteral("Debe seleccionar un dato");

// A code-table editor on "TipoPago" (width 2) of a Tarvinel.cfg of its own, whose section
// "TipoPago" holds `entries`, shown and active.
struct Editor {
    // Only a TipoPago heading is ever written, whatever section is passed: helpTexts passes other
    // section names just to choose which help text the window shows. The default entries give the
    // list three rows, "01", "02" and "03", that the other tests index into.
    explicit Editor(
        const QByteArray &section = "TipoPago", int width = 2,
        const QByteArray &entries = "01 Remuneraciones=0\r\n02 Gratificaciones=1\r\n03 Bono=2\r\n")
    {
        // The program folder is set and the file written before the window is built, so the window
        // finds its entries when it opens.
        programinfo::setProgramFolder(folder.path());
        writeFileBytes(cfgPath(), "[TipoPago]\r\n" + entries);
        window = std::make_unique<TFrmModCodTarvinel>(section, width);
        // Showing and activating come last; enter() expects the focus to already be inside this
        // window.
        window->show();
        window->activateWindow();
    }
    // The destructor body runs before any member is destroyed, so the program folder is cleared
    // while the directory still exists; members then go in reverse order, window first, then
    // platform, then folder.
    ~Editor() { programinfo::setProgramFolder(QString()); }

    QString cfgPath() const { return folder.filePath(QStringLiteral("Tarvinel.cfg")); }
    QListWidget *list() const { return window->findChild<QListWidget *>(QStringLiteral("ListBox1")); }
    QLineEdit *field(const char *name) const { return window->findChild<QLineEdit *>(QLatin1String(name)); }
    void click(const char *name) const { window->findChild<QPushButton *>(QLatin1String(name))->click(); }
    QString shown(int row) const { return list()->item(row)->text(); }
    // Reads the section back from disk, so a comparison sees what the window wrote rather than
    // what its list shows; the entries come back without the "=n" suffix that the constructor
    // wrote.
    QByteArrayList inFile() const { return readSection(cfgPath(), "TipoPago"); }
    // Types into a field and leaves it with Enter, as the clerk does.
    void enter(const char *name, const QString &text)
    {
        QLineEdit *edit = field(name);
        // The field must already hold the focus, moved there by the window after the previous
        // step, so a wrong focus order fails here instead of typing into the wrong field.
        QCOMPARE(QApplication::focusWidget(), edit);
        // Clearing first makes the typed text replace whatever Modify loaded instead of being
        // added to it.
        edit->clear();
        QTest::keyClicks(edit, text);
        // Return is what makes the window act on the field, padding a short code or storing the
        // finished entry.
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // Declared first so it is destroyed last, after the window that writes into it.
    QTemporaryDir folder;
    // Records every message and modal window and answers confirmations from its queue; it exists
    // before the window does.
    ScriptedPlatform platform;
    std::unique_ptr<TFrmModCodTarvinel> window;
};

} // namespace

class TestModCodTarvinel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Installed once for the whole run, before any window is built.
    void initTestCase() { JDGMessage::install(); }
    void withoutSelection_data();
    void withoutSelection();
    void deleteAsks_data();
    void deleteAsks();
    void enterAfterDescriptionStores();
    void loadedCodeKeepsItsCase_data();
    void loadedCodeKeepsItsCase();
    void refusedWrite();
    void savesTheUsersCopy();
    void helpTexts_data();
    void helpTexts();
};

// BitBtn1 is Modify and BitBtn4 is Delete; both need a selected row to do anything.
void TestModCodTarvinel::withoutSelection_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::addRow("modify") << QByteArray("BitBtn1");
    QTest::addRow("delete") << QByteArray("BitBtn4");
}

// With no row chosen: exactly one message, the code field stays disabled and the file keeps all
// three entries.
void TestModCodTarvinel::withoutSelection()
{
    QFETCH(QByteArray, button);
    Editor e;
    e.click(button.constData());
    QCOMPARE(e.platform.messages.size(), 1);
    QCOMPARE(e.platform.lastMessage(), kSelectEntry);
    QVERIFY(!e.field("EdCodigo")->isEnabled());
    QCOMPARE(e.inFile().size(), 3);
}

void TestModCodTarvinel::deleteAsks_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QByteArrayList>("entries");
    QTest::addRow("OK") << Answer::Ok << QByteArrayList({"01 Remuneraciones", "03 Bono"});
    QTest::addRow("Cancel") << Answer::Cancel
                            << QByteArrayList({"01 Remuneraciones", "02 Gratificaciones", "03 Bono"});
}

// Row 1 is "02 Gratificaciones". With Ok it disappears from both the file and the list; with
// Cancel all three remain. Either way exactly one confirmation is asked, captioned "Atención".
void TestModCodTarvinel::deleteAsks()
{
    QFETCH(Answer, answer);
    QFETCH(QByteArrayList, entries);
    Editor e;
    e.list()->setCurrentRow(1);
    // Queued before the click, because the confirmation is asked while the click is being handled.
    e.platform.answers.enqueue(answer);
    e.click("BitBtn4");
    QCOMPARE(e.platform.messages.size(), 1);
    QCOMPARE(e.platform.messages.constFirst().caption, QStringLiteral("Atención"));
    QCOMPARE(e.platform.lastMessage(), QStringLiteral("¿Seguro de Eliminar este Registro?"));
    QCOMPARE(e.inFile(), entries);
    QCOMPARE(e.list()->count(), entries.size());
}

// Modify loads row 1 into the two fields. Return on the unchanged code moves on to the
// description, and Return after the new description writes the entry back in place, updates the
// list and clears both fields for the next entry.
void TestModCodTarvinel::enterAfterDescriptionStores()
{
    Editor e;
    // Waiting for activation matters because enter() compares against QApplication::focusWidget(),
    // which points only into an active window.
    QVERIFY(QTest::qWaitForWindowActive(e.window.get()));
    e.list()->setCurrentRow(1);
    e.click("BitBtn1");
    QCOMPARE(e.field("EdCodigo")->text(), QStringLiteral("02"));
    QCOMPARE(e.field("EdGlosa")->text(), QStringLiteral("Gratificaciones"));
    // Return without typing keeps "02"; the following enter() then checks that the focus reached
    // EdGlosa.
    QTest::keyClick(e.field("EdCodigo"), Qt::Key_Return);
    e.enter("EdGlosa", QStringLiteral("Aguinaldo"));
    QCOMPARE(e.inFile(), QByteArrayList({"01 Remuneraciones", "02 Aguinaldo", "03 Bono"}));
    QCOMPARE(e.shown(1), QStringLiteral("02 Aguinaldo"));
    QVERIFY(e.field("EdCodigo")->text().isEmpty());
    QVERIFY(e.field("EdGlosa")->text().isEmpty());
    QVERIFY(e.field("EdGlosa")->isEnabled());

    // A short code is padded when the field is left; an added entry goes last.
    e.click("BitBtn3");
    // With the default width of 2, a single typed digit gets one leading zero: "7" becomes "07".
    e.enter("EdCodigo", QStringLiteral("7"));
    QCOMPARE(e.field("EdCodigo")->text(), QStringLiteral("07"));
    e.enter("EdGlosa", QStringLiteral("Retroactivo"));
    QCOMPARE(e.inFile().constLast(), QByteArray("07 Retroactivo"));
    // No message is shown anywhere on the path, neither for the modify nor for the add.
    QVERIFY(e.platform.messages.isEmpty());
}

void TestModCodTarvinel::loadedCodeKeepsItsCase_data()
{
    // An empty value means the code field is left with Return, untouched.
    QTest::addColumn<QString>("typed"); // into the code field; empty leaves it as loaded
    QTest::addColumn<QByteArray>("stored");
    QTest::addRow("left as loaded") << QString() << QByteArray("a Primer tramo");
    QTest::addRow("typed") << QStringLiteral("b") << QByteArray("B Primer tramo");
}

// A code loaded from the file and left alone is written back as it was, "a"; a code typed into the
// field is written in capitals, so "b" becomes "B".
void TestModCodTarvinel::loadedCodeKeepsItsCase()
{
    QFETCH(QString, typed);
    QFETCH(QByteArray, stored);
    // A table of width 1 whose only code is a lower-case letter.
    Editor e("TipoPago", 1, "a Primer tramo=0\r\n");
    QVERIFY(QTest::qWaitForWindowActive(e.window.get()));
    e.list()->setCurrentRow(0);
    e.click("BitBtn1");
    QCOMPARE(e.field("EdCodigo")->text(), QStringLiteral("a"));
    if (typed.isEmpty())
        QTest::keyClick(e.field("EdCodigo"), Qt::Key_Return);
    else
        e.enter("EdCodigo", typed);
    // Return on the unchanged description stores the entry.
    QTest::keyClick(e.field("EdGlosa"), Qt::Key_Return);
    QCOMPARE(e.inFile(), QByteArrayList({stored}));
}

// After the failed save the message names the path with the platform's own separators, the list
// still shows the new entry as its fourth row and the window stays open; only the file is left
// behind.
void TestModCodTarvinel::refusedWrite()
{
    Editor e;
    QVERIFY(QTest::qWaitForWindowActive(e.window.get()));
    // The file goes and a folder takes its name: the new file cannot be put in its place.
    QVERIFY(QFile::remove(e.cfgPath()));
    QVERIFY(QDir(e.folder.path()).mkdir(QStringLiteral("Tarvinel.cfg")));
    e.click("BitBtn3");
    e.enter("EdCodigo", QStringLiteral("04"));
    e.enter("EdGlosa", QStringLiteral("Nuevo"));
    QCOMPARE(e.platform.lastMessage(),
             QStringLiteral("Unable to write to %1.").arg(QDir::toNativeSeparators(e.cfgPath())));
    QCOMPARE(e.shown(3), QStringLiteral("04 Nuevo"));
    QVERIFY(e.window->isVisible());
}

// Installed, nothing beside the program: the first use copies the shipped tables into the user's
// configuration folder, and changes go there, never into the shipped file.
void TestModCodTarvinel::savesTheUsersCopy()
{
#ifdef Q_OS_WIN
    // There the user's folder and the shared ones are Windows' own, not the environment's:
    // scripts/windows-package.sh checks them with the installed program.
    QSKIP("the user's and shared folders are Windows' own");
#endif
    // Under one temporary root, program/ is the program folder and holds no Tarvinel.cfg,
    // share/texmendo holds the shipped file, and config/ becomes the user's configuration home.
    QTemporaryDir root;
    const QString shipped = root.filePath(QStringLiteral("share/texmendo/Tarvinel.cfg"));
    const QString user = root.filePath(QStringLiteral("config/texmendo/Tarvinel.cfg"));
    const QByteArray tables = "[TipoPago]\r\n01 Remuneraciones=0\r\n02 Gratificaciones=1\r\n";
    QVERIFY(QDir().mkpath(root.filePath(QStringLiteral("program"))));
    QVERIFY(QDir().mkpath(root.filePath(QStringLiteral("share/texmendo"))));
    QVERIFY(writeFileBytes(shipped, tables));
    // These two variables steer where the user's folder and the shared folders are looked for.
    qputenv("XDG_CONFIG_HOME", root.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_DIRS", root.filePath(QStringLiteral("share")).toLocal8Bit());
    programinfo::setProgramFolder(root.filePath(QStringLiteral("program")));
    ScriptedPlatform platform;
    {
        // The window lives in its own scope, so it is destroyed before the program folder is
        // cleared.
        TFrmModCodTarvinel window("TipoPago", 2);
        window.show();
        window.findChild<QListWidget *>(QStringLiteral("ListBox1"))->setCurrentRow(0);
        // Ok for the delete confirmation of row 0, "01 Remuneraciones".
        platform.answers.enqueue(Answer::Ok);
        window.findChild<QPushButton *>(QStringLiteral("BitBtn4"))->click();
    }
    programinfo::setProgramFolder(QString());
    // The user's copy holds only the remaining entry, the shipped file is byte for byte as
    // written, and the program folder received no file.
    QCOMPARE(readSection(user, "TipoPago"), QByteArrayList({"02 Gratificaciones"}));
    QCOMPARE(fileBytes(shipped), tables);
    QVERIFY(!QFileInfo::exists(root.filePath(QStringLiteral("program/Tarvinel.cfg"))));
}

void TestModCodTarvinel::helpTexts_data()
{
    // One row per section name, giving the help window's expected title, label text and designed
    // outer height; every row shares a designed width of 290.
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("height");
    const auto row = [](const char *section, const char *title, const char *text, int height) {
        QTest::addRow("%s", section) << QByteArray(section) << QString::fromUtf8(title)
                                     << QString::fromUtf8(text) << height;
    };
    // Each text starts with two blanks and a line break and ends with a line break; they are
    // compared exactly, blanks included.
    row("TipoPago", "Tipo Pago",
        "  \n  Estos datos se refieren al tipo de pago que se está\n"
        "  declarando, es decir, si corresponde a remuneraciones\n"
        "  del mes (normal) o gratificaciones o bien si son pagos\n  retroactivos a empresas publicas.\n",
        110);
    row("Tipo Trabajador", "Tipo Trabajador",
        "  \n  Estos datos se refieren a si el trabajador está activo\n"
        "  (no pensionado) o pensionado aun trabajando o bien\n"
        "  si es mayor de 60 o 65 años pero nunca ha sido\n  pensionado\n",
        100);
    row("Movimiento Personal", "Movimiento personal",
        "  \n  Estos datos se refieren a los movimientos del personal\n"
        "  durante el mes, es decir, faltas, retiros, accidentes del\n  trabajo etc.\n",
        100);
    row("Tramo Familiar", "Tramo Familiar",
        "  \n  Estos datos se refieren a los tramos correspondientes\n  a las asignaciones familiares. \n",
        90);
    row("Nombre AFP", "Nombre AFP",
        "  \n  Estos datos corresponden a los nombres y códigos de \n  las AFP vigentes a la fecha\n", 90);
    row("Isapres", "Isapres",
        "  \n  Estos datos corresponden a los nombres y códigos\n  de las Isapres vigentes a la fecha\n", 90);
    row("CCAF", "Cajas de Compensación",
        "  \n  Estos datos corresponden a los nombres y códigos\n  de las cajas de compensación vigentes\n",
        90);
    row("Mutual", "Mutuales",
        "  \n  Estos datos corresponden a los nombres y códigos\n  de las mutuales de seguridad\n", 90);
    row("Codigo Caja", "Cajas ex Régimen",
        "  \n  Estos datos corresponden a los nombres y códigos\n  de las cajas del ex régimen previsional\n",
        90);
    row("APV", "Ahorro Previsional Voluntario",
        "  \n  Estos datos corresponden a las instituciones autorizadas\n"
        "  para manejar los fondos correspondientes al ahorro \n  previsional voluntario\n",
        100);
    // An empty title marks a section for which no help window may open.
    row("Tipo Linea", "", "", 0);
}

void TestModCodTarvinel::helpTexts()
{
    QFETCH(QByteArray, section);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(int, height);

    Editor e(section, 2);
    QString shownTitle;
    QString shownText;
    QSize shownSize;
    bool closedByEscape = false;
    // The callback runs while the help dialog is shown modally: it copies the title, label text
    // and size, presses Escape and records whether that hid the dialog.
    e.platform.onNextModal([&](QDialog &help) {
        shownTitle = help.windowTitle();
        shownText = help.findChild<QLabel *>(QStringLiteral("Label1"))->text();
        shownSize = help.size();
        QTest::keyClick(&help, Qt::Key_Escape);
        closedByEscape = !help.isVisible();
    });
    e.click("BitBtn5");
    // An empty title means the click must open no modal window at all.
    if (title.isEmpty()) {
        QCOMPARE(e.platform.modalWindows, QStringList());
        return;
    }
    QCOMPARE(e.platform.modalWindows, QStringList(QStringLiteral("TFrmAyudaParametros")));
    QCOMPARE(shownTitle, title);
    QCOMPARE(shownText, text);
    // The client area of the designed outer size, or more where this font needs it.
    QVERIFY(shownSize.width() >= 290 - 8);
    QVERIFY(shownSize.height() >= height - 27);
    QVERIFY(closedByEscape);
}

QTEST_MAIN(TestModCodTarvinel)
#include "tst_modcodtarvinel.moc"
