/*
 * Drives the format-selection dialog TFrmSeleccionar through a ScriptedPlatform that queues
 * answers to message boxes and file names for the open dialog, records every message, open request
 * and modal window, and lets a callback inspect the next modal window. Accepting first shows a
 * reminder, then asks for a file, then either opens the TFrmTarvinel listing in the chosen layout,
 * asks about a file that fits the other layout, or shows an error box. An empty answer queue takes
 * a box's default answer and an empty file queue cancels the file dialog, so tests queue only what
 * they change. Loads that are checked row by row run under the es_CL locale.
 */
#include "model/RecordTable.h"
#include "ui/UnitDespTarvinel.h"
#include "ui/UnitSeleccionar.h"
#include "ui/widgets/RadioGroup.h"

#include "ScriptedPlatform.h"
#include "TestFiles.h"
#include "TestLocale.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using linelayout::Layout;
using platform::Answer;

namespace {

// Wraps the window and finds its controls by object name; findChild returns null when no child has
// that name.
struct Dialog {
    TFrmSeleccionar window;

    RadioGroup *radioGroup() const { return window.findChild<RadioGroup *>(QStringLiteral("RadioGroup1")); }
    QPushButton *button(const char *name) const
    {
        return window.findChild<QPushButton *>(QLatin1String(name));
    }
    // Clicking BitBtn1 runs the whole reminder, file and load sequence before the call returns.
    void accept() { button("BitBtn1")->click(); }
};

} // namespace

class TestUnitSeleccionar : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void controls();
    void reminderCancelled();
    void fileDialogCancelled();
    void goodFileOpensListing_data();
    void goodFileOpensListing();
    void focusBackAfterListingCloses_data();
    void focusBackAfterListingCloses();
    void failureShowsErrorBox_data();
    void failureShowsErrorBox();
    void otherLayoutAsked_data();
    void otherLayoutAsked();
};

void TestUnitSeleccionar::controls()
{
    Dialog dialog;
    QCOMPARE(dialog.window.windowTitle(), QStringLiteral("Seleccionar Formato"));
    // The window may only be closed, not minimised or maximised.
    QVERIFY(!(dialog.window.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(dialog.window.windowFlags() & Qt::WindowCloseButtonHint);
    RadioGroup *group = dialog.radioGroup();
    QVERIFY(group);
    QCOMPARE(group->title(), QStringLiteral("Seleccione el Formato del Archivo"));
    QCOMPARE(group->items(), (QStringList{QStringLiteral("105 Campos por Posición"),
                                          QStringLiteral("105 Campos por Separador")}));
    // The first item is chosen at start, and the chosen item sets the window's layout() value.
    QCOMPARE(group->itemIndex(), 0);
    QCOMPARE(dialog.window.layout(), Layout::Fixed);
    group->setItemIndex(1);
    QCOMPARE(dialog.window.layout(), Layout::Separated);
    QCOMPARE(dialog.button("BitBtn1")->text(), QStringLiteral("&Aceptar"));
    QCOMPARE(dialog.button("BitBtn2")->text(), QStringLiteral("&Cerrar"));
    // The buttons keep their places under the group, which may grow to fit its items.
    const int top = group->geometry().bottom() + 1 + 15;
    QVERIFY(group->height() >= 65);
    // The group must also fit its items, so longer texts or a larger font push the buttons down,
    // which the top computed from the group follows.
    QVERIFY(group->height() >= group->sizeHint().height());
    QCOMPARE(dialog.button("BitBtn1")->geometry(), QRect(32, top, 75, 25));
    QCOMPARE(dialog.button("BitBtn2")->geometry(), QRect(136, top, 75, 25));
    QVERIFY(dialog.button("BitBtn1")->geometry().bottom() < dialog.window.height());
    // Neither button is auto default, so focusing a button does not make it the default.
    QVERIFY(!dialog.button("BitBtn1")->autoDefault() && !dialog.button("BitBtn2")->autoDefault());

    // Tab order: the chosen radio button, "&Aceptar", "&Cerrar".
    dialog.window.show();
    // Focus and Tab are only checked once the window is really active.
    QVERIFY(QTest::qWaitForWindowActive(&dialog.window));
    group->button(1)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), dialog.button("BitBtn1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), dialog.button("BitBtn2"));

    // The platform is created before the click so any message raised by closing would be recorded.
    ScriptedPlatform desktop;
    dialog.button("BitBtn2")->click();
    // Cerrar hides the window and asks nothing.
    QVERIFY(!dialog.window.isVisible());
    QVERIFY(desktop.messages.isEmpty());
}

void TestUnitSeleccionar::reminderCancelled()
{
    ScriptedPlatform desktop;
    // Cancel to the reminder ends the accept before the file dialog.
    desktop.answers.enqueue(Answer::Cancel);
    Dialog dialog;
    dialog.accept();
    QCOMPARE(desktop.messages.size(), 1);
    const platform::MessageRequest &reminder = desktop.messages.constFirst();
    QCOMPARE(reminder.caption, QStringLiteral("¡Atención!"));
    // Lines in the reminder text are split by carriage returns.
    QCOMPARE(
        reminder.text,
        QStringLiteral("Señor Usuario:\rIndique la ruta donde se encuentra el archivo\renviado a Tarvinel"));
    QCOMPARE(reminder.icon, platform::Icon::Warning);
    QVERIFY(reminder.withCancel);
    // Enter on the reminder means OK, which the other tests rely on when they queue no answer.
    QCOMPARE(reminder.defaultAnswer, Answer::Ok);
    QVERIFY(desktop.openRequests.isEmpty());
    QVERIFY(desktop.modalWindows.isEmpty());
}

void TestUnitSeleccionar::fileDialogCancelled()
{
    ScriptedPlatform desktop;
    Dialog dialog;
    dialog.accept(); // the reminder's default answer, OK; no file name queued: Cancel
    // One open request with a .txt filter; cancelling it opens no listing and adds no message
    // beyond the reminder.
    QCOMPARE(desktop.openRequests.size(), 1);
    QCOMPARE(desktop.openRequests[0].filter, QStringLiteral("Archivo .txt (*.txt)"));
    QCOMPARE(desktop.openRequests[0].defaultSuffix, QStringLiteral("txt"));
    QVERIFY(desktop.modalWindows.isEmpty());
    QCOMPARE(desktop.messages.size(), 1);
}

void TestUnitSeleccionar::goodFileOpensListing_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("layout");

    QTest::addRow("fixed positions") << 0 << dataFile(QStringLiteral("canonical_fixed_es_CL.txt"))
                                     << int(Layout::Fixed);
    QTest::addRow("separator") << 1 << dataFile(QStringLiteral("canonical_separated_es_CL.txt"))
                               << int(Layout::Separated);
}

void TestUnitSeleccionar::goodFileOpensListing()
{
    QFETCH(int, item);
    QFETCH(QString, file);
    QFETCH(int, layout);

    // Regional settings are es_CL for the whole test.
    TestLocale regional("es_CL");
    ScriptedPlatform desktop;
    desktop.fileNames.enqueue(file);
    // Filled by the callback while the listing is open; the -1 left in place would show it never
    // ran.
    int rows = -1;
    QByteArray rut;
    Layout listingLayout = Layout::Fixed;
    desktop.onNextModal([&](QDialog &window) {
        auto &listing = static_cast<TFrmTarvinel &>(window);
        rows = listing.RxMem().rowCount();
        // Row 2, column 1 of the listing's table, the third line of the file.
        rut = listing.RxMem().textAt(2, 1);
        listingLayout = listing.layout();
        QCOMPARE(listing.RxMem().currentRow(), 2); // the grid opens on the last line
        QVERIFY(!listing.RxMem().isDisplaySuspended());
        // Rejecting ends the listing's modal run.
        window.reject();
    });
    Dialog dialog;
    dialog.radioGroup()->setItemIndex(item);
    dialog.accept();
    // Exactly one modal window was opened, the listing.
    QCOMPARE(desktop.modalWindows, QStringList{QStringLiteral("TFrmTarvinel")});
    QCOMPARE(rows, 3);
    QCOMPARE(rut, QByteArray("12345680"));
    QCOMPARE(int(listingLayout), layout);
    QVERIFY(!dialog.window.findChild<TFrmTarvinel *>()); // destroyed when it closed
    // The chosen item is kept after the listing closes.
    QCOMPARE(dialog.radioGroup()->itemIndex(), item);
    QCOMPARE(desktop.messages.size(), 1); // the reminder alone
}

void TestUnitSeleccionar::focusBackAfterListingCloses_data()
{
    QTest::addColumn<bool>("changed");
    QTest::addRow("closed without changes") << false;
    QTest::addRow("closed after OK to the question") << true;
}

void TestUnitSeleccionar::focusBackAfterListingCloses()
{
    QFETCH(bool, changed);
    TestLocale regional("es_CL");
    ScriptedPlatform desktop;
    desktop.fileNames.enqueue(dataFile(QStringLiteral("canonical_fixed_es_CL.txt")));
    desktop.answers << Answer::Ok << Answer::Ok; // the reminder, the question about the changes
    desktop.modalLoops = true;
    // The callback waits for the listing window to become active before closing it.
    desktop.onNextModal([&](QDialog &window) {
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Deleting a row changes the listing, so closing it raises the question answered by the
        // second queued OK.
        if (changed)
            static_cast<TFrmTarvinel &>(window).RxMem().deleteRow();
        window.close();
    });
    Dialog dialog;
    dialog.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog.window));
    dialog.button("BitBtn1")->setFocus();
    dialog.accept();
    QCOMPARE(desktop.messages.size(), changed ? 2 : 1);
    // Activation comes back through events after the listing closes, so the check retries until
    // the dialog is the active window again.
    QTRY_COMPARE(QApplication::activeWindow(), &dialog.window);
    // Focus returns to the button that had it before accept.
    QCOMPARE(QApplication::focusWidget(), dialog.button("BitBtn1"));
}

void TestUnitSeleccionar::failureShowsErrorBox_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");

    // A bad value stops the load; the message names the field, then the line and field number with
    // the value read.
    QTest::addRow("nacion stop") << 0 << dataFile(QStringLiteral("nacion_letter_line_3.txt"))
                                 << QStringLiteral(
                                        "Invalid value for field 'nacion'.\nLínea 3: el campo 7 trae «x».");
    // TEST_DATA_DIR is a folder, and messages show paths with native separators.
    QTest::addRow("a folder") << 0 << QStringLiteral(TEST_DATA_DIR)
                              << QStringLiteral("\"%1\" es una carpeta, no un archivo.")
                                     .arg(QDir::toNativeSeparators(QStringLiteral(TEST_DATA_DIR)));
    // A name that does not exist, chosen with the separator layout.
    QTest::addRow("a mistyped name") << 1 << QStringLiteral(TEST_DATA_DIR "/nuevo.txt")
                                     << QStringLiteral("No existe el archivo \"%1\".")
                                            .arg(QDir::toNativeSeparators(
                                                QStringLiteral(TEST_DATA_DIR "/nuevo.txt")));
}

void TestUnitSeleccionar::failureShowsErrorBox()
{
    QFETCH(int, item);
    QFETCH(QString, file);
    QFETCH(QString, message);

    ScriptedPlatform desktop;
    desktop.fileNames.enqueue(file);
    Dialog dialog;
    dialog.radioGroup()->setItemIndex(item);
    dialog.accept();
    QVERIFY(desktop.modalWindows.isEmpty());
    // Two messages: the reminder, then the error box.
    QCOMPARE(desktop.messages.size(), 2);
    QCOMPARE(desktop.lastMessage(), message);
    QCOMPARE(desktop.messages.constLast().icon, platform::Icon::Error);
    QVERIFY(!dialog.window.findChild<TFrmTarvinel *>());
    // A failure leaves the chosen item unchanged.
    QCOMPARE(dialog.radioGroup()->itemIndex(), item);

    // The dialog can load another file at once.
    desktop.fileNames.enqueue(dataFile(QStringLiteral("canonical_fixed_es_CL.txt")));
    // No answer is queued, so the reminder's default OK is taken again.
    desktop.onNextModal([](QDialog &window) { window.reject(); });
    dialog.radioGroup()->setItemIndex(0);
    dialog.accept();
    // Still only one modal window, so the failed attempt opened none.
    QCOMPARE(desktop.modalWindows, QStringList{QStringLiteral("TFrmTarvinel")});
}

// A file that plainly has the other layout: the question before loading; OK reads it in that layout
// as if it had been chosen, Cancel as chosen.
void TestUnitSeleccionar::otherLayoutAsked_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("question");

    const QString fixed = dataFile(QStringLiteral("canonical_fixed_es_CL.txt"));
    const QString separated = dataFile(QStringLiteral("canonical_separated_es_CL.txt"));
    const QString toSeparated = QStringLiteral(
        "El archivo parece estar en el formato 105 Campos por Separador. ¿Leerlo en ese formato?\n"
        "Cancelar vuelve a la elección del formato sin leerlo.");
    const QString toFixed = QStringLiteral(
        "El archivo parece estar en el formato 105 Campos por Posición. ¿Leerlo en ese formato?\n"
        "Cancelar vuelve a la elección del formato sin leerlo.");
    QTest::addRow("separated file, fixed chosen, OK") << 0 << separated << true << toSeparated;
    QTest::addRow("separated file, fixed chosen, Cancel") << 0 << separated << false << toSeparated;
    QTest::addRow("fixed file, separated chosen, OK") << 1 << fixed << true << toFixed;
    QTest::addRow("fixed file, separated chosen, Cancel") << 1 << fixed << false << toFixed;
}

void TestUnitSeleccionar::otherLayoutAsked()
{
    QFETCH(int, item);
    QFETCH(QString, file);
    QFETCH(bool, ok);
    QFETCH(QString, question);

    TestLocale regional("es_CL");
    ScriptedPlatform desktop;
    desktop.fileNames.enqueue(file);
    // The first OK passes the reminder; the second answers the layout question.
    desktop.answers << Answer::Ok << (ok ? Answer::Ok : Answer::Cancel);
    int rows = -1;
    Layout listingLayout = Layout::Fixed;
    FileNotes notes;
    desktop.onNextModal([&](QDialog &window) {
        auto &listing = static_cast<TFrmTarvinel &>(window);
        rows = listing.RxMem().rowCount();
        listingLayout = listing.layout();
        notes = listing.fileNotes();
        window.reject();
    });
    Dialog dialog;
    dialog.radioGroup()->setItemIndex(item);
    dialog.accept();
    // The size check guards the index: the question is the second message.
    QVERIFY(desktop.messages.size() >= 2);
    const platform::MessageRequest &asked = desktop.messages[1];
    QCOMPARE(asked.text, question);
    // The caption differs from the reminder's, which is "¡Atención!".
    QCOMPARE(asked.caption, QStringLiteral("Atención"));
    QCOMPARE(asked.icon, platform::Icon::Question);
    QVERIFY(asked.withCancel);
    // Enter reads the file in the layout that fits.
    QCOMPARE(asked.defaultAnswer, Answer::Ok);
    if (!ok) {
        // Nothing read, in neither layout: back in the format dialog as it was.
        QVERIFY(desktop.modalWindows.isEmpty());
        // Two messages only: no error box follows the cancel.
        QCOMPARE(desktop.messages.size(), 2);
        QCOMPARE(dialog.radioGroup()->itemIndex(), item);
        return;
    }
    QCOMPARE(rows, 3);
    // The layout the file fits is the one not chosen: item 0 (Fixed) gives Separated, item 1 gives
    // Fixed.
    const Layout other = item == 0 ? Layout::Separated : Layout::Fixed;
    QCOMPARE(listingLayout, other);
    // The format dialog's own layout also switches to the one read.
    QCOMPARE(dialog.window.layout(), other);
    // The listing carries exactly one note, of kind OtherLayout, naming the layout used.
    QCOMPARE(notes, FileNotes{fileNote(FileNote::Kind::OtherLayout, other)});
    // No further message after OK: the file loads without error.
    QCOMPARE(desktop.messages.size(), 2);
}

QTEST_MAIN(TestUnitSeleccionar)
#include "tst_unitseleccionar.moc"
