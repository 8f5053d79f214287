/*
 * Tests the declaration writer, mostly by writing a RecordTable through declaration::write and
 * checking the result. Tables come from the canonical fixtures via declaration::read, or from
 * fill. Output goes to a path, a QBuffer or a failing device, and the tests check the bytes, the
 * line ends, where the table's cursor ends and the error messages for device, path and file-size
 * failures. The last cases test the checks run before writing, firstMisalignedLine and
 * firstSplitLine, against the line linelayout::composeRow builds. The helpers snapshot and entries
 * capture the table and folder state, so a failure can be shown to have changed neither.
 */
#include "io/DeclarationReader.h"
#include "io/DeclarationWriter.h"
#include "model/RecordTable.h"
#include "util/AppError.h"
#include "util/IoErrorMessage.h"

#include "ErrorOf.h"
#include "FailingDevice.h"
#include "FileSizeLimitedChild.h"
#include "TestFiles.h"
#include "TestLocale.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <functional>

#include <unistd.h>

using linelayout::Layout;

namespace {

// Every field of every row, and whether a row is pending: what "the table is unchanged" means.
QByteArrayList snapshot(const RecordTable &table)
{
    QByteArrayList rows;
    for (int row = 0; row < table.rowCount(); ++row) {
        QByteArrayList fields;
        for (int position = 0; position < RecordTable::fieldCount(); ++position)
            fields << table.textAt(row, position);
        // Joining the fields with '|' makes each row one list entry, so a failing QCOMPARE points
        // at the row that differs.
        rows << fields.join('|');
    }
    // The flag comes after all rows, so even an empty table gives a one-entry snapshot, and an
    // edit left unposted counts as a change.
    rows << (table.isPending() ? "pending" : "stored");
    return rows;
}

// `count` rows whose `rut` is 1..count and whose `ape_pat` says the row.
void fill(RecordTable &table, int count)
{
    table.open();
    // Rows are numbered from 1, so the first line written starts with rut 1 and "ROW 1", as
    // everyRowWithLineEnd expects.
    for (int i = 1; i <= count; ++i) {
        table.append();
        table.fieldByName("Linea").setInteger(i);
        table.fieldByName("rut").setInteger(i);
        table.fieldByName("ape_pat").setText("ROW " + QByteArray::number(i));
        // Each row is posted, so after fill the table is not pending; tests that need a pending
        // row call edit themselves.
        table.post();
    }
}

QStringList entries(const QString &folder)
{
    // Hidden and system entries are listed too, so a temporary file left beside the target would
    // show in the comparisons; only "." and ".." are dropped.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

// Each private slot is one Qt Test case, and a slot ending in _data supplies the rows its namesake
// reads with QFETCH.
class TestDeclarationWriter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void everyRowWithLineEnd();
    void emptyTableGivesEmptyFile();
    void postsPendingRowAndEndsOnLastRow();
    void writingTwiceIsIdentical();
    void writtenInParts();
    void deviceFailure_data();
    void deviceFailure();
    void pathFailure_data();
    void pathFailure();
    void readOnlyTarget();
    void writableTargetInReadOnlyFolder();
    void failureWhileWriting_data();
    void failureWhileWriting();
    void bufferedDeviceFailingAtFlush();
    void misalignedLines_data();
    void misalignedLines();
    void cancellingMisfitsAreFound();
    void firstFaultyLineOfManyParts();
    void splitLines_data();
    void splitLines();
};

void TestDeclarationWriter::roundTrip_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("layout");
    QTest::addColumn<QByteArray>("locale");

    // Each layout is tried under both locales, and the fixture name carries the locale, so every
    // locale has its own canonical file.
    for (const char *locale : {"es_CL", "en_US"}) {
        QTest::addRow("fixed %s", locale)
            << QStringLiteral("canonical_fixed_%1.txt").arg(QLatin1String(locale)) << int(Layout::Fixed)
            << QByteArray(locale);
        QTest::addRow("separated %s", locale)
            << QStringLiteral("canonical_separated_%1.txt").arg(QLatin1String(locale))
            << int(Layout::Separated) << QByteArray(locale);
    }
}

// A canonical file read and written back is the same file, byte for byte (Ñ, á and º included).
void TestDeclarationWriter::roundTrip()
{
    QFETCH(QString, file);
    QFETCH(int, layout);
    QFETCH(QByteArray, locale);

    // The locale object lives until the end of the test, so it covers both the read and the write.
    TestLocale regional(locale.constData());
    RecordTable table;
    declaration::read(dataFile(file), Layout(layout), table);
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("Tarvinel.txt"));
    declaration::write(table, Layout(layout), target);

    const QByteArray expected = fileBytes(dataFile(file));
    // This checks the fixture rather than the writer: without these single bytes in it, a round
    // trip that mangled them could still pass.
    QVERIFY(expected.contains('\xD1') && expected.contains('\xE1') && expected.contains('\xBA'));
    // Splitting at '\n' keeps each '\r', so the line ends are compared too, and equal piece counts
    // show whether both files end with a line end.
    const QByteArrayList written = fileBytes(target).split('\n');
    const QByteArrayList lines = expected.split('\n');
    QCOMPARE(written.size(), lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        QCOMPARE(written[i], lines[i]); // line by line, so that a failure shows the line
}

void TestDeclarationWriter::everyRowWithLineEnd()
{
    RecordTable table;
    fill(table, 3);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    declaration::write(table, Layout::Separated, buffer);
    const QByteArrayList lines = buffer.data().split('\n');
    // Three rows give four pieces, and the empty last piece shows that the third line also ends in
    // "\r\n".
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[3], QByteArray());
    for (int i = 0; i < 3; ++i) {
        QVERIFY(lines[i].endsWith('\r'));
        QVERIFY(lines[i].startsWith(QByteArray::number(i + 1) + ";;ROW " + QByteArray::number(i + 1) + ';'));
        // The count holds whatever the text, since no value fill sets contains ';'.
        QCOMPARE(lines[i].count(';'), 104);
    }
}

void TestDeclarationWriter::emptyTableGivesEmptyFile()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("Tarvinel.txt"));
    // The target already holds data, so an empty table must truncate it rather than leave it or
    // skip the write.
    QVERIFY(writeFileBytes(target, "old contents\r\n"));
    RecordTable table;
    table.open();
    declaration::write(table, Layout::Fixed, target);
    QCOMPARE(fileBytes(target), QByteArray());
    // The target is the only entry, so writing left no second file in the folder.
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("Tarvinel.txt")});
}

void TestDeclarationWriter::postsPendingRowAndEndsOnLastRow()
{
    RecordTable table;
    fill(table, 3);
    table.moveTo(0);
    // The row is changed but not posted, so the table is pending when write is called.
    table.edit();
    table.fieldByName("ape_pat").setText("CHANGED");
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    declaration::write(table, Layout::Fixed, buffer);
    // The output starts with the changed name, so write posted the edit itself before composing
    // the first line: rut padded to 11 digits, then ape_pat.
    QVERIFY(!table.isPending());
    QCOMPARE(table.textAt(0, RecordTable::fieldIndex("ape_pat")), QByteArray("CHANGED"));
    QVERIFY(buffer.data().startsWith("00000000001CHANGED "));
    // After writing, the cursor is on the last row (index 2) with eof set.
    QVERIFY(table.eof());
    QCOMPARE(table.currentRow(), 2);
}

void TestDeclarationWriter::writingTwiceIsIdentical()
{
    TestLocale regional("es_CL");
    RecordTable table;
    declaration::read(dataFile(QStringLiteral("canonical_separated_es_CL.txt")), Layout::Separated, table);
    table.moveTo(1);
    table.edit();
    table.fieldByName("impo_afp").setText("123,5"); // not as read: the second file follows the first
    table.post();
    QTemporaryDir dir;
    // Two writes from the same table must give the same bytes, so a write leaves nothing in the
    // table, such as a moved cursor or a posted edit, that changes the next one. This also writes
    // a separated fixture out in fixed layout.
    declaration::write(table, Layout::Fixed, dir.filePath(QStringLiteral("a.txt")));
    declaration::write(table, Layout::Fixed, dir.filePath(QStringLiteral("b.txt")));
    const QByteArray first = fileBytes(dir.filePath(QStringLiteral("a.txt")));
    // Three line ends, one for each row of the fixture.
    QCOMPARE(first.count("\r\n"), 3);
    QCOMPARE(fileBytes(dir.filePath(QStringLiteral("b.txt"))), first);
}

// Lines composed in parts of a few rows, batch after batch on every processor, come out as one pass
// writes them.
void TestDeclarationWriter::writtenInParts()
{
    RecordTable table;
    fill(table, 23);
    // Each call writes the whole table to a fresh buffer, using the given number of rows per part.
    const auto written = [&table](Layout layout, int partRows) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        declaration::write(table, layout, buffer, partRows);
        return buffer.data();
    };
    for (const Layout layout : {Layout::Fixed, Layout::Separated}) {
        // The writer's default part size gives the reference output.
        const QByteArray onePass = written(layout, declaration::kPartRows);
        QCOMPARE(onePass.count("\r\n"), 23);
        // 23 rows do not divide into 2, 3 or 5, so the last part is short, e.g. with 5 the parts
        // are 5, 5, 5, 5 and 3.
        for (const int partRows : {1, 2, 3, 5})
            QCOMPARE(written(layout, partRows), onePass);
        // Whatever the part size, the cursor ends on the last row, 22.
        QVERIFY(table.eof());
        QCOMPARE(table.currentRow(), 22);
    }
}

void TestDeclarationWriter::deviceFailure_data()
{
    // limit is how many bytes the device accepts before it fails; cause is the errno it reports.
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("cause");
    QTest::addColumn<QString>("message");

    QTest::addRow("disk full at the first byte") << 0 << ENOSPC << QStringLiteral("I/O error 112");
    QTest::addRow("disk full inside a line") << 1000 << ENOSPC << QStringLiteral("I/O error 112");
    QTest::addRow("disk full after the first block") << 70000 << ENOSPC << QStringLiteral("I/O error 112");
    // The expected messages are given as text, so these rows also pin the wording each cause maps
    // to.
    QTest::addRow("no permission") << 10 << EACCES << QStringLiteral("File access denied");
    // When the device names no cause, the error is reported as EIO.
    QTest::addRow("a device that names no cause") << 10 << 0 << QStringLiteral("I/O error %1").arg(EIO);
}

void TestDeclarationWriter::deviceFailure()
{
    QFETCH(int, limit);
    QFETCH(int, cause);
    QFETCH(QString, message);

    RecordTable table;
    fill(table, 200); // more than one block of lines
    // The table's rows and pending flag must come out of a failed write unchanged.
    const QByteArrayList before = snapshot(table);
    FailingDevice device(limit, cause, QIODevice::WriteOnly);
    QCOMPARE(errorOf([&] { declaration::write(table, Layout::Fixed, device); }), message);
    QCOMPARE(snapshot(table), before);
    // The device never holds more bytes than its limit.
    QVERIFY(device.written().size() <= limit);
    QVERIFY(table.currentRow() < 199); // the walk stopped where the write failed
}

void TestDeclarationWriter::pathFailure_data()
{
    QTest::addColumn<QString>("relativePath");
    QTest::addColumn<QString>("message");

    // A missing folder and a path through a regular file both give "Invalid filename"; a folder
    // standing where the file should be gives an access error instead.
    QTest::addRow("folder of the path missing")
        << QStringLiteral("missing/Tarvinel.txt") << QStringLiteral("Invalid filename");
    QTest::addRow("path under a regular file")
        << QStringLiteral("old.txt/Tarvinel.txt") << QStringLiteral("Invalid filename");
    QTest::addRow("a folder in place of the file")
        << QStringLiteral("folder") << QStringLiteral("File access denied");
}

void TestDeclarationWriter::pathFailure()
{
    QFETCH(QString, relativePath);
    QFETCH(QString, message);

    QTemporaryDir dir;
    // The folder holds a regular file and an empty subfolder, so each row's path can land on one
    // of them.
    QVERIFY(writeFileBytes(dir.filePath(QStringLiteral("old.txt")), "old\r\n"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const QStringList before = entries(dir.path());
    RecordTable table;
    fill(table, 3);
    const QByteArrayList rows = snapshot(table);
    // The cursor is moved off row 0 before the call, so the last check can tell whether write
    // moved it.
    table.moveTo(1);
    QCOMPARE(errorOf([&] { declaration::write(table, Layout::Fixed, dir.filePath(relativePath)); }), message);
    // The failure leaves no new entry in the folder or the subfolder, and the regular file keeps
    // its bytes.
    QCOMPARE(entries(dir.path()), before);
    QVERIFY(entries(dir.filePath(QStringLiteral("folder"))).isEmpty());
    QCOMPARE(fileBytes(dir.filePath(QStringLiteral("old.txt"))), QByteArray("old\r\n"));
    QCOMPARE(snapshot(table), rows);
    QCOMPARE(table.currentRow(), 1); // nothing was written, so the cursor did not move
}

void TestDeclarationWriter::readOnlyTarget()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("Tarvinel.txt"));
    QVERIFY(writeFileBytes(target, "old\r\n"));
    QVERIFY(QFile::setPermissions(target,
                                  QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    // If the process can still write the file after chmod, the refusal below could not happen, so
    // the case is skipped.
    if (::access(QFile::encodeName(target).constData(), W_OK) == 0)
        QSKIP("a read-only file stays writable for this user (root)");
    RecordTable table;
    fill(table, 3);
    // The folder is writable, so a file could have been made beside the target, yet the write is
    // refused and the old bytes stay.
    QCOMPARE(errorOf([&] { declaration::write(table, Layout::Fixed, target); }),
             QStringLiteral("File access denied"));
    QCOMPARE(fileBytes(target), QByteArray("old\r\n"));
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("Tarvinel.txt")});
}

// Where no file can be made beside the target, it is written in place, and put back as it was when
// that write fails.
void TestDeclarationWriter::writableTargetInReadOnlyFolder()
{
    if (geteuid() == 0)
        QSKIP("a read-only folder stays writable for this user (root)");
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("Tarvinel.txt"));
    QVERIFY(writeFileBytes(target, "old\r\n"));
    const QFile::Permissions folderWas = QFile::permissions(dir.path());
    // Owner read and search only: no new entry can be made in the folder, but the existing file is
    // still writable.
    QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    RecordTable table;
    fill(table, 3);
    // An empty message means write succeeded, here by writing the file in place.
    QCOMPARE(errorOf([&] { declaration::write(table, Layout::Fixed, target); }), QString());
    const QByteArray written = fileBytes(target);
    fill(table, 500); // about 430 000 bytes
    // The second write runs under a 4096-byte file-size limit, so it fails partway through the
    // larger file with EFBIG.
    const QString failure = failureInChildWithFileSizeLimit(
        rlim_t(4096), [&] { declaration::write(table, Layout::Fixed, target); });
    // Permissions are restored before the checks, so a failing QCOMPARE, which returns from the
    // test, still leaves the temporary folder removable.
    QFile::setPermissions(dir.path(), folderWas);
    QCOMPARE(written.count("\r\n"), 3);
    QCOMPARE(failure, ioerror::message(EFBIG));
    // The target holds the three-row contents again: the failed in-place write was undone.
    QCOMPARE(fileBytes(target), written);
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("Tarvinel.txt")});
}

void TestDeclarationWriter::failureWhileWriting_data()
{
    QTest::addColumn<int>("limit");
    QTest::addRow("at the first byte") << 0;
    QTest::addRow("inside the first block") << 1024;
    QTest::addRow("halfway through the file") << 200000;
}

// The system refuses a write partway through the file: the file it was to replace stays as it was,
// and no temporary file is left beside it.
void TestDeclarationWriter::failureWhileWriting()
{
    // Without file-size limits the failure cannot be provoked, so the case is skipped.
    if (!kFileSizeLimits)
        QSKIP("no limit on the size of a process's files on this system");
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("Tarvinel.txt"));
    // The old contents are a fixture, different from the 500 generated rows, so a partial
    // overwrite would show.
    const QByteArray old = fileBytes(dataFile(QStringLiteral("canonical_fixed_es_CL.txt")));
    QVERIFY(writeFileBytes(target, old));
    RecordTable table;
    fill(table, 500); // about 430 000 bytes
    QFETCH(int, limit);
    // Every limit in the data is below the roughly 430 000 bytes of the new file, so each write
    // fails before it ends.
    const QString failure = failureInChildWithFileSizeLimit(
        rlim_t(limit), [&] { declaration::write(table, Layout::Fixed, target); });
    QCOMPARE(failure, ioerror::message(EFBIG));
    QCOMPARE(fileBytes(target), old);
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("Tarvinel.txt")});

    // The user can try again once the cause is gone.
    declaration::write(table, Layout::Fixed, target);
    // In this process there is no size limit, so all 500 lines are written.
    QCOMPARE(fileBytes(target).count("\r\n"), 500);
}

// A buffered file takes every line into its buffer and fails only when the buffer goes to the disk.
void TestDeclarationWriter::bufferedDeviceFailingAtFlush()
{
    // /dev/full opens normally and rejects writes with ENOSPC.
    QFile full(QStringLiteral("/dev/full"));
    if (!full.open(QIODevice::WriteOnly))
        QSKIP("no /dev/full here");
    RecordTable table;
    fill(table, 3);
    // The error must still be reported although it only appears when the buffer is flushed.
    QCOMPARE(errorOf([&] { declaration::write(table, Layout::Fixed, full); }), ioerror::message(ENOSPC));
}

void TestDeclarationWriter::misalignedLines_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QByteArray>("text"); // set as text into the second row
    // misfit is the field index reported by the check, so rut is 1, dv 2, and so on.
    QTest::addColumn<int>("misfit");      // the field named, 0 when the line fits

    QTest::addRow("every field fits") << QByteArray("ape_pat") << QByteArray("PEREZ") << 0;
    // rut fills 11 columns in the fixed layout, so 12 digits overflow it and 11 fit.
    QTest::addRow("12-digit rut") << QByteArray("rut") << QByteArray("123456789012") << 1;
    QTest::addRow("11-digit rut fits") << QByteArray("rut") << QByteArray("12345678901") << 0;
    QTest::addRow("negative amount one too long") << QByteArray("impo_afp") << QByteArray("-12345678") << 27;
    QTest::addRow("fraction too long") << QByteArray("porc_trab_pesado") << QByteArray("123,25") << 38;
    QTest::addRow("empty dv") << QByteArray("dv") << QByteArray("") << 2;
    QTest::addRow("two-digit nacion") << QByteArray("nacion") << QByteArray("10") << 7;
    QTest::addRow("short reg_previ") << QByteArray("reg_previ") << QByteArray("AF") << 11;
    QTest::addRow("date of 8 characters") << QByteArray("Fecha_Desde") << QByteArray("1-5-2024") << 16;
    // The same text "0" fits Fecha_Hasta but not fec_desde_volun, so the check follows each
    // field's own rule.
    QTest::addRow("date \"0\" fits") << QByteArray("Fecha_Hasta") << QByteArray("0") << 0;
    QTest::addRow("volunteer date \"0\"") << QByteArray("fec_desde_volun") << QByteArray("0") << 56;
}

// The check before a fixed-position file is written finds the line and field that would move the
// columns after it, and agrees with the length of the line composed.
void TestDeclarationWriter::misalignedLines()
{
    QFETCH(QByteArray, field);
    QFETCH(QByteArray, text);
    QFETCH(int, misfit);

    TestLocale regional("es_CL");
    RecordTable table;
    declaration::read(dataFile(QStringLiteral("canonical_fixed_es_CL.txt")), Layout::Fixed, table);
    // The fixture itself has no misaligned line, so whatever is found comes from the edit.
    QVERIFY(!declaration::firstMisalignedLine(table));
    table.moveTo(1);
    table.edit();
    table.fieldByName(field).setText(text);
    table.post();

    const auto found = declaration::firstMisalignedLine(table);
    const QByteArray line = linelayout::composeRow(table, 1, Layout::Fixed);
    // The composed line is exactly kFixedLineLength long only when no field was named.
    QCOMPARE(line.size() == linelayout::kFixedLineLength, misfit == 0);
    QCOMPARE(found ? found->field : 0, misfit);
    if (found) {
        QCOMPARE(found->row, 1);
        // The finding carries the row's text at that field and the field's width from the
        // catalogue.
        QCOMPARE(found->text, table.textAt(1, misfit));
        QCOMPARE(found->width, catalogue::field(misfit).line.width);
        // The question numbers lines from 1, so row index 1 is "línea 2".
        QVERIFY(declaration::misalignmentQuestion(*found).startsWith(QStringLiteral("La línea 2 ")));
    }
}

// The checks before writing ask a large table's rows in parts on every processor, and still name the
// first faulty line, whichever part finds one first.
void TestDeclarationWriter::firstFaultyLineOfManyParts()
{
    TestLocale regional("es_CL");
    // Repeating the first fixture line with its '\n' 10000 times gives 10000 identical, valid
    // rows.
    const QByteArray line =
        fileBytes(dataFile(QStringLiteral("canonical_fixed_es_CL.txt"))).split('\n').first() + '\n';
    RecordTable table;
    QBuffer buffer;
    buffer.setData(line.repeated(10000));
    buffer.open(QIODevice::ReadOnly);
    declaration::read(buffer, Layout::Fixed, table);
    // Three rows, written out of order, each get both an empty dv, which misaligns the fixed line,
    // and a ';' in ape_pat, which splits the separated line.
    for (const int row : {9000, 5000, 4095 + 4096}) {
        table.writeTextAt(row, RecordTable::fieldIndex("dv"), "");
        table.writeTextAt(row, RecordTable::fieldIndex("ape_pat"), "A;B");
    }
    // Both checks must name 5000, the lowest faulty row, whichever part reports first.
    QCOMPARE(declaration::firstMisalignedLine(table)->row, 5000);
    QCOMPARE(declaration::firstSplitLine(table)->row, 5000);
}

// A field one character too long and a later one a character too short make a line of 861 whose
// columns still move between them.
void TestDeclarationWriter::cancellingMisfitsAreFound()
{
    TestLocale regional("es_CL");
    RecordTable table;
    declaration::read(dataFile(QStringLiteral("canonical_fixed_es_CL.txt")), Layout::Fixed, table);
    table.moveTo(1);
    table.edit();
    // Per the comment above, ahorro_afp becomes one character too long and fec_desde_volun one too
    // short.
    table.fieldByName("ahorro_afp").setText("0,5000035");
    table.fieldByName("fec_desde_volun").setText("         ");
    table.post();
    // The two errors cancel in length, so the line length alone cannot reveal them.
    QCOMPARE(linelayout::composeRow(table, 1, Layout::Fixed).size(), linelayout::kFixedLineLength);
    const auto found = declaration::firstMisalignedLine(table);
    QVERIFY(found);
    // The check reports the earlier field, the one where the columns first move.
    QCOMPARE(found->field, RecordTable::fieldIndex("ahorro_afp"));
}

void TestDeclarationWriter::splitLines_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QByteArray>("text"); // set as text into the second row
    QTest::addColumn<int>("split");       // the field named, 0 when no field moves

    QTest::addRow("no semicolon") << QByteArray("ape_pat") << QByteArray("PEREZ") << 0;
    QTest::addRow("semicolon in a name") << QByteArray("ape_pat") << QByteArray("PE;REZ") << 3;
    QTest::addRow("semicolon alone") << QByteArray("dv") << QByteArray(";") << 2;
    // A ';' at the end of the last field still counts as a split.
    QTest::addRow("semicolon in the last field") << QByteArray("centro_costo") << QByteArray("A;") << 105;
}

// A ";" typed into a text of a separated file ends the field there: the check before writing
// names it, and the line composed indeed holds a separator too many.
void TestDeclarationWriter::splitLines()
{
    QFETCH(QByteArray, field);
    QFETCH(QByteArray, text);
    QFETCH(int, split);

    TestLocale regional("es_CL");
    RecordTable table;
    declaration::read(dataFile(QStringLiteral("canonical_separated_es_CL.txt")), Layout::Separated, table);
    // The fixture has no split line, so whatever is found comes from the edit.
    QVERIFY(!declaration::firstSplitLine(table));
    table.moveTo(1);
    table.edit();
    table.fieldByName(field).setText(text);
    table.post();

    const auto found = declaration::firstSplitLine(table);
    QCOMPARE(found ? found->field : 0, split);
    const QByteArray line = linelayout::composeRow(table, 1, Layout::Separated);
    // The line holds exactly kLineFieldCount - 1 separators only when nothing split.
    QCOMPARE(line.count(';') == catalogue::kLineFieldCount - 1, split == 0);
    if (found) {
        QCOMPARE(found->row, 1);
        QCOMPARE(found->text, table.textAt(1, split));
        QVERIFY(declaration::splitQuestion(*found).startsWith(QStringLiteral("La línea 2 tiene un «;»")));
    }
}

// The test runs without a GUI application, and the moc file is included because the Q_OBJECT class
// is defined in this source file.
QTEST_GUILESS_MAIN(TestDeclarationWriter)
#include "tst_declarationwriter.moc"
