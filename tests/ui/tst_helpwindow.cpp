/*
 * Checks the shipped help document against the program. The listing's help button must open it at
 * its contents, with every internal link resolving, and with back navigation and Escape working. A
 * missing help file must be reported by its full native path, and only when F1 is pressed. The
 * document's field reference, code width table and key list must agree with the field catalogue,
 * the code menu and the listing command table. Two helpers read the shipped file as UTF-8 and
 * gather the anchor names of a rendered document.
 */
#include "app/UnitPrincipal.h"
#include "model/FieldCatalogue.h"
#include "model/LineLayout.h"
#include "ui/CodeMenu.h"
#include "ui/HelpWindow.h"
#include "ui/ListingCommands.h"
#include "ui/UnitDespTarvinel.h"
#include "util/ProgramInfo.h"

#include "ScriptedPlatform.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QToolButton>

namespace {

// Returns an empty string when the file cannot be opened; the field test then fails on its row
// count, the width test on its first item and the key test on its emptiness check.
QString shippedHelp()
{
    QFile file(QStringLiteral(SHIPPED_HELP_FILE));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Walks every block and every fragment of the rendered document and gathers the anchor names
// carried by the character formats; these are the targets that "#name" links can reach.
QStringList anchorNames(const QTextDocument &document)
{
    QStringList names;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it)
            names += it.fragment().charFormat().anchorNames();
    }
    return names;
}

} // namespace

class TestHelpWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void listingShowsTheContentsPage();
    void missingFileIsNamed();
    void fieldReferenceMatchesTheFieldTable();
    void codeWidthsMatchTheMenu();
    void keysNameTheListingCommands();
};

void TestHelpWindow::listingShowsTheContentsPage()
{
    QTemporaryDir folder;
    // The help file is copied under the name the program looks for, into the folder then set as
    // the program folder.
    QVERIFY(QFile::copy(QStringLiteral(SHIPPED_HELP_FILE), folder.filePath(QStringLiteral("AYUDA.HLP"))));
    programinfo::setProgramFolder(folder.path());
    ScriptedPlatform platform;
    TFrmTarvinel listing(linelayout::Layout::Fixed);
    QStringList brokenLinks;
    bool wentBack = false;
    bool closedByEscape = false;
    platform.onNextModal([&](QDialog &window) {
        QTextBrowser *browser = static_cast<HelpWindow &>(window).browser();
        QVERIFY(browser->toPlainText().contains(QStringLiteral("Contenido")));
        const QStringList anchors = anchorNames(*browser->document());
        // Links are read from the raw HTML, and each target is checked against the anchors the
        // browser actually rendered, so an anchor dropped in rendering counts as broken.
        const QRegularExpression link(QStringLiteral("href=\"#([^\"]+)\""));
        for (const QRegularExpressionMatch &m : link.globalMatch(shippedHelp())) {
            if (!anchors.contains(m.captured(1)))
                brokenLinks.append(m.captured(1));
        }
        browser->setSource(QUrl(QStringLiteral("#campos")));
        // After the jump to #campos, going back must leave a source without fragment and make
        // forward available.
        window.findChild<QPushButton *>(QStringLiteral("Atras"))->click();
        wentBack = browser->source().fragment().isEmpty() && browser->isForwardAvailable();
        QTest::keyClick(browser, Qt::Key_Escape);
        closedByEscape = !window.isVisible();
    });
    listing.findChild<QToolButton *>(QStringLiteral("SpeedButton8"))->click();
    // Reset only after the modal handler has run, because the window reads the folder when it
    // opens.
    programinfo::setProgramFolder(QString());
    QCOMPARE(platform.modalWindows, QStringList(QStringLiteral("HelpWindow")));
    QCOMPARE(brokenLinks, QStringList());
    QVERIFY(wentBack);
    QVERIFY(closedByEscape);
    // No message request means the file was found and opened.
    QVERIFY(platform.messages.isEmpty());
}

void TestHelpWindow::missingFileIsNamed()
{
    QTemporaryDir folder;
    programinfo::setProgramFolder(folder.path());
    ScriptedPlatform platform;
    // Start-up does not look for the file; F1 in the main window does.
    TFrmPrincipal window;
    QVERIFY(platform.messages.isEmpty());
    QTest::keyClick(&window, Qt::Key_F1);
    programinfo::setProgramFolder(QString());
    // A missing file opens no help window; a message names the expected path instead.
    QCOMPARE(platform.modalWindows, QStringList());
    QCOMPARE(platform.lastMessage(),
             QStringLiteral("No se encontró el archivo de ayuda %1")
                 .arg(QDir::toNativeSeparators(folder.filePath(QStringLiteral("AYUDA.HLP")))));
}

void TestHelpWindow::fieldReferenceMatchesTheFieldTable()
{
    // Each row gives number, caption, field name, width, start and end column; the end is start +
    // width - 1, so a field starting at 10 with width 5 ends at 14.
    const QRegularExpression row(
        QStringLiteral("<tr><td>(\\d+)</td><td>([^<]*)</td><td><code>(\\w+)</code></td>"
                       "<td>(\\d+)</td><td>(\\d+)</td><td>(\\d+)</td>"));
    // Rows are counted in document order, so the nth matched row must describe catalogue field n.
    int number = 0;
    for (const QRegularExpressionMatch &m : row.globalMatch(shippedHelp())) {
        ++number;
        const FieldDef &field = catalogue::field(number);
        const LineField &fixed = field.line;
        QCOMPARE(m.captured(1).toInt(), number);
        // The catalogue caption is the bracketed number followed by the document's caption text,
        // e.g. "[4] " plus the name shown in row 4.
        QCOMPARE(QStringLiteral("[%1] %2").arg(number).arg(m.captured(2)),
                 catalogue::caption(number).toString());
        QCOMPARE(m.captured(3), QString::fromLatin1(field.name));
        QCOMPARE(m.captured(4).toInt(), fixed.width);
        QCOMPARE(m.captured(5).toInt(), fixed.start);
        QCOMPARE(m.captured(6).toInt(), fixed.start + fixed.width - 1);
    }
    // The table must list exactly as many rows as the catalogue has line fields.
    QCOMPARE(number, catalogue::kLineFieldCount);
}

void TestHelpWindow::codeWidthsMatchTheMenu()
{
    const QString help = shippedHelp();
    for (int item = 0; item < codemenu::kCount; ++item) {
        // The ampersands that mark menu accelerators are removed so the text matches the help
        // table's plain text.
        const QString text = QString::fromUtf16(codemenu::item(item).text).remove(QLatin1Char('&'));
        const int width = codesections::width(codemenu::item(item).table);
        QVERIFY2(help.contains(QStringLiteral("<tr><td>%1</td><td>%2</td></tr>").arg(text).arg(width)),
                 qPrintable(QStringLiteral("data/AYUDA.HLP gives another code width for ") + text));
    }
}

void TestHelpWindow::keysNameTheListingCommands()
{
    // The key list is the text after the "teclas" anchor up to the first closing table tag after
    // it.
    const QString keys = shippedHelp()
                             .section(QStringLiteral("<a name=\"teclas\">"), 1)
                             .section(QStringLiteral("</table>"), 0, 0);
    QVERIFY(!keys.isEmpty());
    for (const listingcommands::Command &command : listingcommands::table()) {
        for (const QKeySequence &key : listingcommands::shortcuts(command.keys)) {
            // As the clerk's keyboard names it, and not as part of a longer key ("F1" in "Mayús+F10").
            const QString named = key.toString(QKeySequence::PortableText)
                                      .replace(QStringLiteral("Shift"), QStringLiteral("Mayús"));
            // Escaping keeps a '+' in names such as Ctrl+C literal in the pattern.
            const QRegularExpression alone(
                QStringLiteral("(?<![\\w+])%1(?![\\w+])").arg(QRegularExpression::escape(named)));
            QVERIFY2(keys.contains(alone),
                     qPrintable(QStringLiteral("data/AYUDA.HLP lists no key ") + named));
        }
    }
}

QTEST_MAIN(TestHelpWindow)
#include "tst_helpwindow.moc"
