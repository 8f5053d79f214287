/*
 * Tests a reader and writer of sectioned key files that follow the INI style, both on raw bytes
 * and on files on disk. The data-driven pairs feed byte fixtures to sectionKeys and
 * withSectionReplaced and compare the results exactly. The file tests go through replaceSection
 * and readSection, and read or write bytes with helpers from the included headers. The failure
 * tests build a broken target, a read-only one or a size-limited one. They then check three
 * things: the exact "Unable to write to" message, that the earlier file bytes are still there, and
 * that no extra directory entry is left behind.
 */
#include "codes/CodeTableFile.h"
#include "util/AppError.h"

#include "ErrorOf.h"
#include "FileSizeLimitedChild.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using Keys = QList<QByteArray>;

// Each private slot is a Qt Test function, and each one with a _data partner runs once per row
// added there.
class TestCodeTableFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sectionKeys_data();
    void sectionKeys();
    void withSectionReplaced_data();
    void withSectionReplaced();
    void largeSectionReadWhole();
    void missingFileReadsEmpty();
    void missingFileCreated();
    void roundTrip_data();
    void roundTrip();
    void refusedWrite_data();
    void refusedWrite();
    void refusedWriteAsUser_data();
    void refusedWriteAsUser();
    void loneCarriageReturnKeepsOtherKeys();
    void fullDiskLeavesFileWhole_data();
    void fullDiskLeavesFileWhole();
};

void TestCodeTableFile::sectionKeys_data()
{
    // Each row gives raw file bytes, the section name to look up, and the keys expected in file
    // order.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<Keys>("keys");

    // This is a two-section fixture shared by several rows, so that the lookup can be shown to
    // stop at the next header.
    const QByteArray two("[A]\r\n01 Uno=0\r\n02 Dos=1\r\n[B]\r\n1 B=0\r\n");
    QTest::addRow("file order") << QByteArray("[A]\r\n02 Dos=0\r\n01 Uno=1\r\n") << QByteArray("A")
                                << Keys{"02 Dos", "01 Uno"};
    QTest::addRow("stops at next section") << two << QByteArray("A") << Keys{"01 Uno", "02 Dos"};
    QTest::addRow("second section") << two << QByteArray("B") << Keys{"1 B"};
    QTest::addRow("section name without case") << two << QByteArray("b") << Keys{"1 B"};
    QTest::addRow("section header without case")
        << QByteArray("[tipo linea]\r\n00 X=0\r\n") << QByteArray("Tipo Linea") << Keys{"00 X"};
    QTest::addRow("blanks inside brackets") << QByteArray("[ A ]\r\nk=0\r\n") << QByteArray("A") << Keys{"k"};
    QTest::addRow("missing section") << two << QByteArray("C") << Keys{};
    QTest::addRow("name is not a prefix") << two << QByteArray("[A") << Keys{};
    QTest::addRow("empty section") << QByteArray("[A]\r\n[B]\r\nk=0\r\n") << QByteArray("A") << Keys{};
    QTest::addRow("empty file") << QByteArray() << QByteArray("A") << Keys{};
    // Keys that match when case is ignored keep only the first one seen, at its first position.
    QTest::addRow("case duplicate kept once at first place")
        << QByteArray("[A]\r\n01 uno=0\r\n02 Dos=1\r\n01 UNO=2\r\n") << QByteArray("A")
        << Keys{"01 uno", "02 Dos"};
    // The row name says these two keys differ only by case under cp1252, so folding has to cover
    // bytes above ASCII and not just ASCII letters.
    QTest::addRow("cp1252 case duplicate") << QByteArray("[A]\r\n01 \321and\xFA=0\r\n01 \361and\xDA=1\r\n")
                                           << QByteArray("A") << Keys{"01 \321and\xFA"};
    // Inner whitespace is part of the key, so a doubled space makes a different key.
    QTest::addRow("differs by more than case")
        << QByteArray("[A]\r\n01 A=0\r\n01  A=1\r\n") << QByteArray("A") << Keys{"01 A", "01  A"};
    // The key ends at the first '=' and then loses its trailing blanks, so "01 Uno = dos=0" gives
    // "01 Uno".
    QTest::addRow("equals sign in description")
        << QByteArray("[A]\r\n01 Uno = dos=0\r\n") << QByteArray("A") << Keys{"01 Uno"};
    QTest::addRow("blanks around key dropped") << QByteArray("[A]\r\n  01 Uno  =0\r\n\t02 Dos\t=1\r\n")
                                               << QByteArray("A") << Keys{"01 Uno", "02 Dos"};
    QTest::addRow("key without value")
        << QByteArray("[A]\r\n01 Uno\r\n02 Dos=\r\n") << QByteArray("A") << Keys{"01 Uno", "02 Dos"};
    QTest::addRow("empty key skipped")
        << QByteArray("[A]\r\n=0\r\n  =1\r\nk=2\r\n") << QByteArray("A") << Keys{"k"};
    QTest::addRow("comments and blank lines skipped")
        << QByteArray("; top\r\n[A]\r\n; note\r\n\r\n  ;indented\r\nk=0\r\n\r\n") << QByteArray("A")
        << Keys{"k"};
    QTest::addRow("cp1252 bytes kept") << QByteArray("[A]\r\n01 \xD1u\xF1oa \xE1 \xBA=0\r\n")
                                       << QByteArray("A") << Keys{"01 \xD1u\xF1oa \xE1 \xBA"};
    QTest::addRow("LF line ends") << QByteArray("[A]\n01 Uno=0\n02 Dos=1") << QByteArray("A")
                                  << Keys{"01 Uno", "02 Dos"};
    QTest::addRow("no final line end") << QByteArray("[A]\r\n01 Uno=0") << QByteArray("A") << Keys{"01 Uno"};
    // Lines before the first header belong to no section and are never returned.
    QTest::addRow("keys before any section ignored")
        << QByteArray("k=0\r\n[A]\r\nj=0\r\n") << QByteArray("A") << Keys{"j"};
    // A later header that matches the name without case ("[a]") continues the same section. "1 x"
    // is then dropped as a case duplicate of "1 X".
    QTest::addRow("repeated section read as one")
        << QByteArray("[A]\r\n1 X=0\r\n[B]\r\n2 Y=0\r\n[a]\r\n3 Z=0\r\n1 x=1\r\n") << QByteArray("A")
        << Keys{"1 X", "3 Z"};
    // A UTF-8 byte order mark in front of the first header must not stop that header from being
    // recognised.
    QTest::addRow("utf-8 mark before first section")
        << QByteArray("\xEF\xBB\xBF[A]\r\nk=0\r\n") << QByteArray("A") << Keys{"k"};
}

// The file layer is skipped, so only the parsing of the bytes is under test.
void TestCodeTableFile::sectionKeys()
{
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, section);
    QFETCH(Keys, keys);
    QCOMPARE(::sectionKeys(content, section), keys);
}

void TestCodeTableFile::withSectionReplaced_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<Keys>("entries");
    QTest::addColumn<QByteArray>("expected");

    // This fixture mixes comments, blank lines, cp1252 bytes and padded key and value text, to
    // show that everything outside the replaced key lines is kept as it was.
    const QByteArray file("; Tablas\r\n"
                          "\r\n"
                          "[A]\r\n"
                          "01 Uno=0\r\n"
                          "02 Dos=1\r\n"
                          "\r\n"
                          "[CCAF]\r\n"
                          "; sexto por omisi\xF3n\r\n"
                          "01 Los Andes=0\r\n"
                          "; entre entradas\r\n"
                          "00 Sin CCAF=1\r\n"
                          "\r\n"
                          "; sobre B\r\n"
                          "[B]\r\n"
                          "  1 \xD1u\xF1oa  =  7 \r\n");
    // The new entries take the place of the first old key line and are written as key=index from
    // 0. The other old key lines are removed, while comments and blank lines inside the section
    // stay in their order. In this row "; entre entradas" therefore ends up after the new entries.
    QTest::addRow("in place, the rest byte for byte")
        << file << QByteArray("ccaf") << Keys{"02 La Araucana", "03 Los H\xE9roes"}
        << QByteArray("; Tablas\r\n"
                      "\r\n"
                      "[A]\r\n"
                      "01 Uno=0\r\n"
                      "02 Dos=1\r\n"
                      "\r\n"
                      "[CCAF]\r\n"
                      "; sexto por omisi\xF3n\r\n"
                      "02 La Araucana=0\r\n"
                      "03 Los H\xE9roes=1\r\n"
                      "; entre entradas\r\n"
                      "\r\n"
                      "; sobre B\r\n"
                      "[B]\r\n"
                      "  1 \xD1u\xF1oa  =  7 \r\n");
    // Two old key lines become a single new one, and every other byte of the fixture is unchanged.
    QTest::addRow("first section") << file << QByteArray("A") << Keys{"09 Nueve"}
                                   << QByteArray(file).replace("01 Uno=0\r\n02 Dos=1\r\n", "09 Nueve=0\r\n");
    // Lines that are written are always CRLF-ended, even when the replaced section had no final
    // line end.
    QTest::addRow("last section without line end changes")
        << QByteArray("[A]\r\n1 X=0\r\n[B]\r\n1 Y=0") << QByteArray("B") << Keys{"2 Z"}
        << QByteArray("[A]\r\n1 X=0\r\n[B]\r\n2 Z=0\r\n");
    // An untouched last line keeps its missing line end.
    QTest::addRow("other last line without line end kept")
        << QByteArray("[A]\r\n1 X=0\r\n[B]\r\n1 Y=0") << QByteArray("A") << Keys{"2 Z"}
        << QByteArray("[A]\r\n2 Z=0\r\n[B]\r\n1 Y=0");
    // A missing section is added at the end after one blank line. The header uses the name exactly
    // as passed.
    QTest::addRow("missing section appended")
        << QByteArray("; c\r\n[A]\r\n1 X=0\r\n") << QByteArray("Mutual") << Keys{"01 ACHS", "00 Sin mutual"}
        << QByteArray("; c\r\n[A]\r\n1 X=0\r\n\r\n[Mutual]\r\n01 ACHS=0\r\n"
                      "00 Sin mutual=1\r\n");
    // No second blank line is added when the file already ends with one.
    QTest::addRow("appended after a blank line")
        << QByteArray("[A]\r\n1 X=0\r\n\r\n") << QByteArray("B") << Keys{"k"}
        << QByteArray("[A]\r\n1 X=0\r\n\r\n[B]\r\nk=0\r\n");
    // The bare last line gets its CRLF first, and only then the blank separator.
    QTest::addRow("appended to file without final line end")
        << QByteArray("[A]\r\n1 X=0") << QByteArray("B") << Keys{"k"}
        << QByteArray("[A]\r\n1 X=0\r\n\r\n[B]\r\nk=0\r\n");
    // An empty file gets the header with no blank line in front of it.
    QTest::addRow("empty file") << QByteArray() << QByteArray("Tipo Linea")
                                << Keys{"00 L\xEDnea principal o base"}
                                << QByteArray("[Tipo Linea]\r\n00 L\xEDnea principal o base=0\r\n");
    // Entries go straight after the header, in front of the blank line that belonged to the
    // section.
    QTest::addRow("empty section gets entries after header")
        << QByteArray("[A]\r\n\r\n[B]\r\n") << QByteArray("A") << Keys{"k", "j"}
        << QByteArray("[A]\r\nk=0\r\nj=1\r\n\r\n[B]\r\n");
    QTest::addRow("header last line")
        << QByteArray("[A]") << QByteArray("A") << Keys{"k"} << QByteArray("[A]\r\nk=0\r\n");
    // An empty list removes the key lines but keeps the header.
    QTest::addRow("empty list leaves the header")
        << QByteArray("[A]\r\n1 X=0\r\n[B]\r\n") << QByteArray("A") << Keys{} << QByteArray("[A]\r\n[B]\r\n");
    // The repeated "[a]" header and its key line are removed, and its comment stays where it was.
    // The only "[A]" left then holds the new entry.
    QTest::addRow("repeat of the section merged into the first")
        << QByteArray("[A]\r\n1 X=0\r\n[B]\r\n2 Y=0\r\n[a]\r\n; c\r\n3 Z=0\r\n") << QByteArray("A")
        << Keys{"4 W"} << QByteArray("[A]\r\n4 W=0\r\n[B]\r\n2 Y=0\r\n; c\r\n");
    // Entries are cleaned the same way the reader would clean them. Each is trimmed and cut at '='
    // or at a line break. Entries that come out empty, that look like a header or a comment, or
    // that are a case duplicate are dropped.
    const Keys messy{
        "  01 Uno  ",     // blanks around
        "02 Dos=tres",    // cut at '='
        "01 UNO",         // the first but for case
        "",               // empty
        "   ",            // blank only
        "03 Tres\r\n[B]", // a line break would start a section
        "=x",             // no key
        "[C] x",          // would read back as a section
        " ;05 y",         // would read back as a comment
        "04 \xD1",
        "04 \xF1", // the one before but for case
    };
    // Only the four entries that survive get indexes, 0 to 3, so a dropped entry uses no number.
    QTest::addRow("entries as read back")
        << QByteArray() << QByteArray("A") << messy
        << QByteArray("[A]\r\n01 Uno=0\r\n02 Dos=1\r\n03 Tres=2\r\n04 \xD1=3\r\n");
    // Only the new lines use CRLF. Existing LF lines keep their LF.
    QTest::addRow("LF file keeps its LF lines") << QByteArray("[A]\n1 X=0\n[B]\n2 Y=0\n") << QByteArray("A")
                                                << Keys{"3 Z"} << QByteArray("[A]\n3 Z=0\r\n[B]\n2 Y=0\n");
    // A lone final CR is turned into CRLF before the append, so "abc" and the new header stay on
    // separate lines.
    QTest::addRow("last line ending in a carriage return alone")
        << QByteArray("[A]\r\nabc\r") << QByteArray("B") << Keys{"k"}
        << QByteArray("[A]\r\nabc\r\n\r\n[B]\r\nk=0\r\n");
    // The byte order mark stays in front of the header that was rewritten.
    QTest::addRow("utf-8 mark kept") << QByteArray("\xEF\xBB\xBF[A]\r\n1 X=0\r\n") << QByteArray("A")
                                     << Keys{"2 Y"} << QByteArray("\xEF\xBB\xBF[A]\r\n2 Y=0\r\n");
}

void TestCodeTableFile::withSectionReplaced()
{
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, section);
    QFETCH(Keys, entries);
    QFETCH(QByteArray, expected);
    // The function is pure on bytes, so the expected output can be compared byte for byte.
    QCOMPARE(::withSectionReplaced(content, section, entries), expected);
}

void TestCodeTableFile::largeSectionReadWhole()
{
    // Far beyond 16 384 characters of keys: every key is read, the last as well as the first.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Tarvinel.cfg"));
    Keys entries;
    for (int i = 0; i < 3000; ++i)
        entries.append(QByteArray::number(i).rightJustified(4, '0') + " Instituci\xF3n n\xBA "
                       + QByteArray::number(i));
    // Every key counts its bytes plus one for a separator. The QVERIFY checks that the fixture
    // really is that large before the result is relied on.
    qsizetype characters = 0;
    for (const QByteArray &e : entries)
        characters += e.size() + 1;
    QVERIFY(characters > 3 * 16384);
    // The file does not exist yet, so this also goes through file creation.
    replaceSection(path, "APV", entries);
    QCOMPARE(readSection(path, "APV"), entries);
}

void TestCodeTableFile::missingFileReadsEmpty()
{
    QTemporaryDir dir;
    // A missing file and a directory at the path both give an empty list instead of an error.
    QCOMPARE(readSection(dir.filePath(QStringLiteral("none.cfg")), "A"), Keys{});
    QCOMPARE(readSection(dir.path(), "A"), Keys{}); // a folder where the file should be
}

void TestCodeTableFile::missingFileCreated()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Tarvinel.cfg"));
    // A new file holds only the header and the entries, CRLF-ended, with no blank line in front.
    replaceSection(path, "TipoPago", {"01 Remuneraciones del mes", "02 Gratificaciones"});
    QCOMPARE(fileBytes(path),
             QByteArray("[TipoPago]\r\n01 Remuneraciones del mes=0\r\n02 Gratificaciones=1\r\n"));
}

void TestCodeTableFile::roundTrip_data()
{
    QTest::addColumn<Keys>("entries");
    QTest::addColumn<Keys>("readBack");

    QTest::addRow("plain") << Keys{"01 A", "02 B"} << Keys{"01 A", "02 B"};
    // Uppercase "01 FONASA" is dropped on write because "01 Fonasa" came first.
    QTest::addRow("same text but for case stored once")
        << Keys{"01 Fonasa", "02 B", "01 FONASA"} << Keys{"01 Fonasa", "02 B"};
    QTest::addRow("equals sign cuts the description") << Keys{"01 A=B"} << Keys{"01 A"};
    QTest::addRow("blanks around lost") << Keys{" 01 A "} << Keys{"01 A"};
    QTest::addRow("cp1252 kept") << Keys{"04 \xD1u\xF1oa", "05 \xE1\xBA"}
                                 << Keys{"04 \xD1u\xF1oa", "05 \xE1\xBA"};
    // An empty list leaves a header with no keys, which reads back the same as a missing section.
    QTest::addRow("empty list reads as missing") << Keys{} << Keys{};
}

void TestCodeTableFile::roundTrip()
{
    QFETCH(Keys, entries);
    QFETCH(Keys, readBack);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Tarvinel.cfg"));
    // The file starts with an old "Isapres" section. "Otra" is read again afterwards to prove that
    // only the target section changed.
    QVERIFY(writeFileBytes(path, "[Otra]\r\nk=0\r\n[Isapres]\r\nviejo=0\r\n"));
    replaceSection(path, "Isapres", entries);
    QCOMPARE(readSection(path, "Isapres"), readBack);
    QCOMPARE(readSection(path, "Otra"), Keys{"k"});
}

void TestCodeTableFile::refusedWrite_data()
{
    QTest::addColumn<QString>("kind");
    // The first kind puts a regular file where the parent folder should be. The second puts a
    // directory at the target path. The third uses a parent that does not exist.
    QTest::addRow("folder is a regular file") << QStringLiteral("fileAsFolder");
    QTest::addRow("folder in place of the file") << QStringLiteral("folderAsFile");
    QTest::addRow("folder missing") << QStringLiteral("missingFolder");
}

void TestCodeTableFile::refusedWrite()
{
    QFETCH(QString, kind);

    QTemporaryDir dir;
    const QByteArray before("; keep\r\n[A]\r\n1 X=0\r\n");
    QString path;
    QString witness; // a file that must come out as it went in
    if (kind == QLatin1String("fileAsFolder")) {
        witness = dir.filePath(QStringLiteral("plain"));
        QVERIFY(writeFileBytes(witness, before));
        path = witness + QStringLiteral("/Tarvinel.cfg");
    } else if (kind == QLatin1String("folderAsFile")) {
        path = dir.filePath(QStringLiteral("Tarvinel.cfg"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Tarvinel.cfg")));
        witness = path + QStringLiteral("/inside");
        QVERIFY(writeFileBytes(witness, before));
    } else {
        path = dir.filePath(QStringLiteral("none/Tarvinel.cfg"));
    }

    // errorOf gives the message of the failure thrown by the call. The message has to contain the
    // path in native separators.
    QCOMPARE(errorOf([&] { replaceSection(path, "A", {"2 Y"}); }),
             QStringLiteral("Unable to write to %1").arg(QDir::toNativeSeparators(path)));
    if (!witness.isEmpty())
        QCOMPARE(fileBytes(witness), before);
    // Only the witness file or folder may remain, and with a missing parent nothing at all, so no
    // temporary file and no created folder is left.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(),
             kind == QLatin1String("missingFolder") ? 0 : 1);
}

// Only the permission bits refuse these writes, so they need a user other than root. A file that
// may be written in a folder that may not is written in place.
void TestCodeTableFile::refusedWriteAsUser_data()
{
    // Each row chooses whether the target file, its folder, or both lose their write bits before
    // the write.
    QTest::addColumn<bool>("lockedFile");
    QTest::addColumn<bool>("lockedFolder");
    QTest::addRow("read-only file") << true << false;
    QTest::addRow("read-only file in a read-only folder") << true << true;
    QTest::addRow("writable file in a read-only folder") << false << true;
}

void TestCodeTableFile::refusedWriteAsUser()
{
    QFETCH(bool, lockedFile);
    QFETCH(bool, lockedFolder);
    if (geteuid() == 0)
        QSKIP("permission bits do not refuse writes to root");

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Tarvinel.cfg"));
    const QByteArray before("; keep\r\n[A]\r\n1 X=0\r\n[B]\r\n2 Y=0\r\n");
    QVERIFY(writeFileBytes(path, before));
    // The owner and user read and execute bits are kept and no write bit is set. Without the
    // execute bit on the folder, the file inside it could not be reached at all.
    const auto readOnly = QFile::ReadOwner | QFile::ReadUser | QFile::ExeOwner | QFile::ExeUser;
    const QFile::Permissions fileWas = QFile::permissions(path);
    const QFile::Permissions folderWas = QFile::permissions(dir.path());
    // The short-circuit sets the permissions only when the row asks for it, and still fails the
    // test if setting them does not work.
    QVERIFY(!lockedFile || QFile::setPermissions(path, readOnly));
    QVERIFY(!lockedFolder || QFile::setPermissions(dir.path(), readOnly));

    const QString error = errorOf([&] { replaceSection(path, "A", {"3 Z"}); });
    // The permissions are put back before any QCOMPARE can return early, so the temporary
    // directory can still be removed.
    QFile::setPermissions(dir.path(), folderWas);
    QFile::setPermissions(path, fileWas);
    if (lockedFile) {
        QCOMPARE(error, QStringLiteral("Unable to write to %1").arg(QDir::toNativeSeparators(path)));
        QCOMPARE(fileBytes(path), before);
    } else {
        QCOMPARE(error, QString());
        QCOMPARE(readSection(path, "A"), Keys{"3 Z"});
        QCOMPARE(readSection(path, "B"), Keys{"2 Y"});
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1); // no temporary left
}

void TestCodeTableFile::loneCarriageReturnKeepsOtherKeys()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Tarvinel.cfg"));
    // The fixture ends in a lone CR and is written straight to disk, which tests the same edge
    // case as the byte-level row through the file path.
    QVERIFY(writeFileBytes(path, "[A]\r\nabc\r"));
    replaceSection(path, "B", {"k"});
    QCOMPARE(readSection(path, "A"), Keys{"abc"});
    QCOMPARE(readSection(path, "B"), Keys{"k"});
}

void TestCodeTableFile::fullDiskLeavesFileWhole_data()
{
    QTest::addColumn<bool>("inPlace");
    QTest::addRow("beside the file") << false;
    QTest::addRow("in place, in a read-only folder") << true;
}

// The disk fills up while the file is being replaced: the file stays whole and the failure is told.
void TestCodeTableFile::fullDiskLeavesFileWhole()
{
    // kFileSizeLimits tells whether a limit on file size can be set for the child process.
    if (!kFileSizeLimits)
        QSKIP("no limit on the size of a process's files on this system");
    QFETCH(bool, inPlace);
    if (inPlace && geteuid() == 0)
        QSKIP("permission bits do not refuse writes to root");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Tarvinel.cfg"));
    // Below the limit, so that the old contents fit back in place.
    QByteArray before("[A]\r\n");
    // Lines are added until the file holds at least 900 bytes. The longest line is under 30 bytes,
    // so the file stays below the 1024-byte limit used later.
    for (int i = 0; before.size() < 900; ++i)
        before += QByteArray::number(10 + i) + " Entrada n\xFAmero " + QByteArray::number(i) + '='
                  + QByteArray::number(i) + "\r\n";
    QVERIFY(writeFileBytes(path, before));
    // The entries are taken from the file itself, so rewriting them alone would reproduce the same
    // section.
    const Keys entries = readSection(path, "A");
    const QFile::Permissions folderWas = QFile::permissions(dir.path());
    // With the folder read-only, nothing can be created beside the file, so the rewrite must
    // happen in the file itself.
    QVERIFY(!inPlace || QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));

    // Each original key is kept and a " bis" copy of it is added, which roughly doubles the
    // section and pushes the rewrite past 1024 bytes.
    Keys more = entries;
    for (const QByteArray &entry : entries)
        more.append(entry + " bis"); // past the limit

    // The write runs in a child process with a 1024-byte file size limit, and the message of the
    // failure it reports is returned.
    const QString failure = failureInChildWithFileSizeLimit(1024, [&] { replaceSection(path, "A", more); });
    QFile::setPermissions(dir.path(), folderWas);
    QCOMPARE(failure, QStringLiteral("Unable to write to %1").arg(QDir::toNativeSeparators(path)));
    // Even when the file was written in place, it must end up holding the earlier bytes exactly.
    QCOMPARE(fileBytes(path), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1); // no temporary left
}

// Builds a test executable with no GUI that runs every slot of the class.
QTEST_GUILESS_MAIN(TestCodeTableFile)
#include "tst_codetablefile.moc"
