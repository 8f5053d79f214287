/*
 * Tests declaration::read and its LineReader, which turn a declaration file in either of two
 * layouts, fixed-position columns or ';'-separated fields, into rows of a RecordTable. Helpers at
 * the top give the conversion rule expected for each field number in each layout, and build lines,
 * devices and variants of the canonical test files. The tests go from line splitting, through each
 * field's conversion under es_CL and en_US, to whole files, the stop on a bad nacion field, the
 * per-row ReaderNote and the per-file FileNotes for writer habits such as UTF-8, a byte order
 * mark, quotes and a final separator. Others check signals, speed on a long field, path errors and
 * that reading in parts matches one pass.
 */
#include "checks/CodeTables.h"
#include "checks/ServiceChecks.h"
#include "io/DeclarationReader.h"
#include "io/FileHabits.h"
#include "model/RecordTable.h"
#include "util/AppError.h"
#include "util/Cp1252.h"

#include "ErrorOf.h"
#include "FailingDevice.h"
#include "TestFiles.h"
#include "TestLocale.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <limits>
#include <set>

#include <unistd.h>

using linelayout::Layout;
using namespace Qt::StringLiterals;

namespace {

// First line of the error raised for a field 7 that does not read; each nacionStop row adds its
// own second line, naming the line and the text.
const QString kNacionStop = QStringLiteral("Invalid value for field 'nacion'.\n");

// The rules of the fixed-position layout as the summary of the field-rule table lists them.
const std::set<int> kFixedI = {8,  12, 13, 15, 19, 20, 21, 22, 23, 24, 26, 27,
                               34, 40, 42, 45, 47, 62, 67, 75, 78, 83, 96, 99};
// The three I-rule fields whose fallback is "00" rather than "0"; fixedFields_data and
// shortLine104 both use it.
const std::set<int> kFixedZeroZero = {8, 13, 15};
const std::set<int> kFixedP = {32, 63, 68, 79};
const std::set<int> kFixedG = {28, 29, 30, 31, 33, 38, 39, 43, 44, 48, 49,  50,  58,  59, 60, 61,
                               64, 65, 66, 69, 70, 71, 72, 73, 74, 77, 80,  81,  82,  84, 85, 86,
                               87, 88, 89, 90, 91, 92, 93, 94, 97, 98, 100, 101, 102, 103};

// Field 1 and field 7 are tested first, so they never fall into a set; a number in no set gets T,
// which keeps the text as it is.
char fixedRule(int n)
{
    if (n == 1)
        return 'S';
    if (n == 7)
        return 'Z';
    if (kFixedI.count(n))
        return 'I';
    if (kFixedP.count(n))
        return 'P';
    if (kFixedG.count(n))
        return 'G';
    return 'T';
}

// In the separator layout the rule follows the kind.
char separatedRule(int n)
{
    // Only fields 1, 7, 12 and 13 are chosen by number; every other field gets R when the
    // catalogue lists it as Floating, and T otherwise.
    if (n == 1)
        return 'S';
    if (n == 7)
        return 'Z';
    if (n == 12 || n == 13)
        return 'E';
    return catalogue::field(n).kind == FieldKind::Floating ? 'R' : 'T';
}

// The bytes are read from memory through a QBuffer, and the FileNotes that read returns are
// dropped.
void readBytes(const QByteArray &bytes, Layout layout, RecordTable &table)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    declaration::read(buffer, layout, table);
}

// The test's texts are written in UTF-8; the program keeps cp1252 bytes.
QByteArray cp1252Of(const char *utf8)
{
    return cp1252::fromUnicode(QString::fromUtf8(utf8));
}

// A fixed-position line of blanks whose `nacion` is 1.
QByteArray blankFixedLine()
{
    // Index 103 is the 104th column, where field 7 sits; a 1 there keeps the read from stopping on
    // an empty nacion.
    QByteArray line(linelayout::kFixedLineLength, ' ');
    line[103] = '1';
    return line;
}

// A separator line of empty fields whose `nacion` is 1.
QByteArray emptySeparatedLine(int n, const QByteArray &text)
{
    QByteArrayList fields;
    // Field n holds the probe text and field 7 holds "1" so the read does not stop; all other
    // fields are empty.
    for (int i = 1; i <= catalogue::kLineFieldCount; ++i)
        fields << (i == n ? text : i == 7 ? QByteArray("1") : QByteArray());
    return fields.join(';');
}

// Yields at most `step` bytes per read, so that line ends fall across the reader's blocks.
class TrickleDevice : public QIODevice {
public:
    // Unbuffered, so QIODevice does not read ahead and the reader itself meets every short read.
    TrickleDevice(QByteArray data, qint64 step) : m_data(std::move(data)), m_step(step)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    // Sequential: the reader cannot seek back on this device, unlike the QBuffer case in
    // lineReading.
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        // The smallest of the request, the step and what remains; e.g. 7 bytes with step 3 come as
        // 3, 3, 1 and then 0, which marks the end of data.
        const qint64 count = std::min({maxSize, m_step, qint64(m_data.size()) - m_pos});
        std::memcpy(data, m_data.constData() + m_pos, std::size_t(count));
        m_pos += count;
        return count;
    }
    // Writing is refused because the device is opened read-only.
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    // The whole input, held so readData can copy from it at m_pos.
    QByteArray m_data;
    qint64 m_step;
    qint64 m_pos = 0;
};

} // namespace

class TestDeclarationReader : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lineReading_data();
    void lineReading();
    void readFailure();
    void fixedFields_data();
    void fixedFields();
    void separatedFields_data();
    void separatedFields();
    void files_data();
    void files();
    void shortLine104();
    void nacionStop_data();
    void nacionStop();
    void readerNotes_data();
    void readerNotes();
    void writerHabits_data();
    void writerHabits();
    void utf8PaddedByBytes();
    void lackingCharacter_data();
    void lackingCharacter();
    void textsLongerThanTheirField_data();
    void textsLongerThanTheirField();
    void numbersRowsAndResetsOnce();
    void longRestReadOnce();
    void pathOverload();
    void unreadableFile();
    void readInParts_data();
    void readInParts();
};

void TestDeclarationReader::lineReading_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArrayList>("lines");

    QTest::addRow("CR LF ends a line") << QByteArray("ab\r\ncd\r\n") << QByteArrayList{"ab", "cd"};
    QTest::addRow("last line without line end") << QByteArray("ab\r\ncd") << QByteArrayList{"ab", "cd"};
    QTest::addRow("lone CR ends a line") << QByteArray("ab\rcd\r") << QByteArrayList{"ab", "cd"};
    // The CR makes LF a plain byte, so the first line is "ab\n" and ends at the CR LF.
    QTest::addRow("LF before CR is a character") << QByteArray("ab\n\r\ncd") << QByteArrayList{"ab\n", "cd"};
    // Without any CR a line feed ends a line; one CR anywhere before the end keeps the old reading.
    QTest::addRow("LF ends a line without CR") << QByteArray("ab\ncd\n") << QByteArrayList{"ab", "cd"};
    // With no CR in the file, each LF ends a line, so two LFs in a row give an empty line.
    QTest::addRow("two LF give an empty line") << QByteArray("ab\n\ncd") << QByteArrayList{"ab", "", "cd"};
    QTest::addRow("LF before a lone CR is a character")
        << QByteArray("ab\ncd\ref") << QByteArrayList{"ab\ncd", "ef"};
    // 25000 lines of 3 bytes are 75000 bytes.
    const QByteArray lfLines = QByteArray("ab\n").repeated(25000); // beyond the reader's first blocks
    QTest::addRow("LF lines beyond a block") << lfLines << QByteArrayList(25000, "ab");
    // The only CR comes after all 75000 bytes, so the choice between LF and CR readings depends on
    // bytes far past the first block; here it makes every LF a byte, giving one 75000-byte line
    // and then "cd".
    QTest::addRow("a CR beyond a block keeps LF a character")
        << lfLines + "\rcd" << QByteArrayList{lfLines, "cd"};
    // The first CR ends "ab", and the CR LF after it ends an empty line.
    QTest::addRow("CR CR LF gives an empty line")
        << QByteArray("ab\r\r\ncd") << QByteArrayList{"ab", "", "cd"};
    QTest::addRow("two line ends give an empty line")
        << QByteArray("ab\r\n\r\ncd") << QByteArrayList{"ab", "", "cd"};
    // Byte 26 is the Ctrl+Z that the rows below name.
    const QByteArray ctrlZ(1, 26);
    // Everything from Ctrl+Z on is dropped, the rest of its line included, while "cd" before it
    // still counts as a line.
    QTest::addRow("Ctrl+Z ends the file inside a line")
        << "ab\r\ncd" + ctrlZ + "ef\r\ngh" << QByteArrayList{"ab", "cd"};
    QTest::addRow("Ctrl+Z after a line end gives no line")
        << "ab\r\n" + ctrlZ + "\r\ncd" << QByteArrayList{"ab"};
    QTest::addRow("Ctrl+Z first") << ctrlZ + "ab" << QByteArrayList{};
    // The CR after Ctrl+Z lies past the end of the file, so it does not switch LF to a plain byte.
    QTest::addRow("a CR after Ctrl+Z does not count") << "ab\ncd" + ctrlZ + "\r\n"
                                                      << QByteArrayList{"ab", "cd"};
    QTest::addRow("empty file") << QByteArray() << QByteArrayList{};
    // A NUL byte, a tab and bytes above 0x7F come out as they went in; the line reader does no
    // decoding.
    QTest::addRow("bytes pass unchanged") << QByteArray("\xEF\xBB\xBF\xD1\0\xBA\t", 7) + "\r\n"
                                          << QByteArrayList{QByteArray("\xEF\xBB\xBF\xD1\0\xBA\t", 7)};
}

void TestDeclarationReader::lineReading()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArrayList, lines);

    // Reads until next returns false and then asks once more, so the end must stay the end.
    const auto readAll = [&](QIODevice &device) {
        declaration::LineReader reader(device);
        QByteArrayList read;
        QByteArray line;
        while (reader.next(line))
            read << line;
        QCOMPARE(read, lines);
        QVERIFY(!reader.next(line));
    };
    // Every step size puts block ends at other places of the line ends.
    for (const qint64 step : {qint64(1), qint64(2), qint64(3), qint64(1) << 30}) {
        // Steps of 1, 2 and 3 bytes split the input at every possible place; 1 << 30 delivers it
        // in one read.
        TrickleDevice device(bytes, step);
        readAll(device);
    }
    // A device that can go back is rewound after the look-ahead, to where it was.
    QBuffer buffer;
    buffer.setData("skipped" + bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    // The reader starts at offset 7, so the "skipped" bytes must not appear in the first line.
    QVERIFY(buffer.seek(7));
    readAll(buffer);
}

void TestDeclarationReader::readFailure()
{
    // The device fails its read with EIO, and the error text is expected to carry that errno
    // number.
    FailingDevice device(0, EIO, QIODevice::ReadOnly);
    RecordTable table;
    QCOMPARE(errorOf([&] { declaration::read(device, Layout::Fixed, table); }),
             QStringLiteral("I/O error 5"));
}

// Each field of the fixed-position layout alone, under both regional settings, probed with texts
// that tell its rule apart: the stored field read as text must be what its rule gives.
void TestDeclarationReader::fixedFields_data()
{
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<int>("number");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");

    // One kind of text written into a field, with what each rule turns it into.
    struct Probe {
        const char *name;
        // Probes that need more columns than a field has are skipped; "zero before sign" needs
        // three, a zero, '-' and '5'.
        int minWidth;
        std::function<QByteArray(int)> text;
        // what rules S and G give under a comma and a point decimal separator, P likewise, and I
        // (nullptr: the fallback)
        const char *sgComma, *sgPoint, *pComma, *pPoint, *i;
    };
    // Each text fills the field's full width; e.g. "leading zeros" in a 4-column field is "0005",
    // which T keeps and every other rule reads as "5".
    const QList<Probe> probes = {
        {"leading zeros", 1, [](int w) { return QByteArray(w - 1, '0') + '5'; }, "5", "5", "5", "5", "5"},
        {"letter", 1, [](int w) { return 'x' + QByteArray(w - 1, '0'); }, "0", "0", "0", "0", nullptr},
        {"blanks", 1, [](int w) { return QByteArray(w, ' '); }, "0", "0", "0", "0", nullptr},
        {"blank before", 2, [](int w) { return QByteArray(w - 1, ' ') + '5'; }, "5", "5", "5", "5", "5"},
        {"blank after", 2, [](int w) { return '5' + QByteArray(w - 1, ' '); }, "5", "5", "5", "5", nullptr},
        {"zero before sign", 3, [](int w) { return QByteArray(w - 2, '0') + "-5"; }, "0", "0", "0", "0",
         nullptr},
        {"signed", 2, [](int w) { return QByteArray(w - 2, ' ') + "-5"; }, "-5", "-5", "-5", "-5", "-5"},
        {"decimal point", 3, [](int w) { return QByteArray(w - 3, '0') + "1.5"; }, "0", "1.5", "1,5", "1.5",
         nullptr},
        {"decimal comma", 3, [](int w) { return QByteArray(w - 3, '0') + "1,5"; }, "1,5", "0", "1,5", "0",
         nullptr},
    };
    // es_CL uses a decimal comma and en_US a decimal point; comma is true only for es_CL.
    for (const char *locale : {"es_CL", "en_US"}) {
        const bool comma = qstrcmp(locale, "es_CL") == 0;
        for (int n = 1; n <= catalogue::kLineFieldCount; ++n) {
            if (n == 7)
                continue; // `nacion` has no fallback: nacionStop
            const int width = catalogue::field(n).line.width;
            const char rule = fixedRule(n);
            for (const Probe &p : probes) {
                // A field narrower than the probe gets no row for it.
                if (width < p.minWidth)
                    continue;
                const QByteArray text = p.text(width);
                QByteArray expected;
                switch (rule) {
                case 'T':
                    expected = text;
                    break;
                case 'I':
                    // A null i means the probe does not read under rule I, so the fallback is
                    // expected: "00" for the kFixedZeroZero fields, "0" for the others, e.g. a
                    // letter in field 8 gives "00".
                    expected = p.i                       ? QByteArray(p.i)
                               : kFixedZeroZero.count(n) ? QByteArray("00")
                                                         : QByteArray("0");
                    break;
                // P differs from S and G on "decimal point": under es_CL "01.5" in a P field reads
                // "1,5", while S and G give "0".
                case 'P':
                    expected = comma ? p.pComma : p.pPoint;
                    break;
                // Only S and G reach this branch: field 7, the only Z, is skipped above.
                default:
                    expected = comma ? p.sgComma : p.sgPoint;
                    break;
                }
                // Row names carry locale, field number, field name and probe, so a failing row
                // says which field and case broke.
                QTest::addRow("%s %d %s %s", locale, n, catalogue::field(n).name, p.name)
                    << QByteArray(locale) << n << text << expected;
            }
        }
    }
}

void TestDeclarationReader::fixedFields()
{
    QFETCH(QByteArray, locale);
    QFETCH(int, number);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);

    TestLocale regional(locale.constData());
    QByteArray line = blankFixedLine();
    // start is 1-based; the probe text is exactly the field's width, so no later column moves.
    line.replace(catalogue::field(number).line.start - 1, text.size(), text);
    RecordTable table;
    // The line end is added so the line ends like any line in a file.
    readBytes(line + "\r\n", Layout::Fixed, table);
    QCOMPARE(table.rowCount(), 1);
    QCOMPARE(table.textAt(0, number), expected);
}

void TestDeclarationReader::separatedFields_data()
{
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<int>("number");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");

    for (const char *locale : {"es_CL", "en_US"}) {
        const bool comma = qstrcmp(locale, "es_CL") == 0;
        // The decimal separator of each locale, so the "decimal" probe must read back unchanged
        // under both.
        const QByteArray decimal = comma ? "2,5" : "2.5";
        // Thousands grouped in the locale's way: R drops the separators and gives 12345678, while
        // S gives "0".
        const QByteArray thousands = comma ? "12.345.678" : "12,345,678";
        struct Probe {
            const char *name;
            QByteArray text;
            const char *r; // rule R; rule S where `s` is nullptr
            const char *s;
        };
        // Unlike the fixed probes, these texts do not depend on the field's width.
        const QList<Probe> probes = {
            {"code with leading zero", "05", "5", nullptr},
            {"empty", "", "0", nullptr},
            {"letter", "x", "0", nullptr},
            {"decimal", decimal, decimal.constData(), nullptr},
            {"thousands", thousands, "12345678", "0"},
            {"sign after", "5-", "-5", "0"},
            {"blanks around", " 5 ", "5", nullptr},
        };
        for (int n = 1; n <= catalogue::kLineFieldCount; ++n) {
            if (n == 7)
                continue;
            const char rule = separatedRule(n);
            for (const Probe &p : probes) {
                QByteArray expected;
                // T keeps the text, cut to the field's stored size. E turns an empty text into "0"
                // and otherwise keeps it like T, so "x" stays "x". S takes its own value where the
                // probe gives one, and R's otherwise.
                if (rule == 'T')
                    expected = p.text.left(catalogue::field(n).size);
                else if (rule == 'E')
                    expected = p.text.isEmpty() ? QByteArray("0") : p.text.left(catalogue::field(n).size);
                else if (rule == 'S' && p.s)
                    expected = p.s;
                else
                    expected = p.r;
                QTest::addRow("%s %d %s %s", locale, n, catalogue::field(n).name, p.name)
                    << QByteArray(locale) << n << p.text << expected;
            }
        }
    }
}

void TestDeclarationReader::separatedFields()
{
    QFETCH(QByteArray, locale);
    QFETCH(int, number);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);

    TestLocale regional(locale.constData());
    RecordTable table;
    // Only field n carries the probe; the line ends in CR LF like a line in a file.
    readBytes(emptySeparatedLine(number, text) + "\r\n", Layout::Separated, table);
    QCOMPARE(table.rowCount(), 1);
    QCOMPARE(table.textAt(0, number), expected);
}

// Whole files named after the fault they provoke: the rows they give, and some fields of one row
// ("name=text").
void TestDeclarationReader::files_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("row");
    QTest::addColumn<QByteArrayList>("fields");

    const int fixed = int(Layout::Fixed);
    const int separated = int(Layout::Separated);
    // The test files store cp1252 bytes, and the fixed layout pads the 30-column surname with
    // blanks.
    const QByteArray surname = cp1252Of("MUÑOZ").leftJustified(30, ' ');
    const QByteArray costCentre = cp1252Of("Peñalolén á");

    // Columns: file, layout, rows expected, the row inspected and its "name=text" checks; Linea
    // counts from 1, so row 2 is "Linea=3".
    QTest::addRow("canonical fixed") << QByteArray("canonical_fixed_es_CL.txt") << fixed << 3 << 2
                                     << QByteArrayList{"Linea=3",
                                                       "rut=12345680",
                                                       "ape_pat=" + cp1252Of("PEÑA").leftJustified(30, ' '),
                                                       "tipo_pago=10",
                                                       "tasa_pac_afp=1,25",
                                                       "centro_costo=CENTRO 2" + QByteArray(12, ' ')};
    QTest::addRow("text keeps its blanks and cp1252 letters")
        << QByteArray("canonical_fixed_es_CL.txt") << fixed << 3 << 0
        << QByteArrayList{"ape_pat=" + surname,
                          "trab_pesado=" + cp1252Of("OPERARIO Nº 2 CÁMARA").leftJustified(40, ' '),
                          "centro_costo=" + costCentre.leftJustified(20, ' ')};
    QTest::addRow("no line end after the last line")
        << QByteArray("no_final_line_end.txt") << fixed << 3 << 2 << QByteArrayList{"rut=12345680"};
    // The empty lines after the last line add no rows: still 3.
    QTest::addRow("empty lines at the end are dropped")
        << QByteArray("trailing_empty_lines.txt") << fixed << 3 << 2
        << QByteArrayList{"Linea=3", "rut=12345680"};
    QTest::addRow("lone CR ends a line")
        << QByteArray("lone_cr.txt") << fixed << 3 << 1 << QByteArrayList{"rut=12345679"};
    QTest::addRow("lone LF ends a line in a file without CR")
        << QByteArray("lone_lf.txt") << fixed << 3 << 2
        << QByteArrayList{"Linea=3", "rut=12345680",
                          "centro_costo=" + QByteArray("CENTRO 2").leftJustified(20, ' ')};
    // Only the lines before Ctrl+Z are read, so 2 rows.
    QTest::addRow("Ctrl+Z ends the file")
        << QByteArray("ctrl_z.txt") << fixed << 2 << 1
        << QByteArrayList{"rut=12345679", "centro_costo=" + QByteArray(20, ' ')};
    QTest::addRow("separator canonical")
        << QByteArray("canonical_separated_es_CL.txt") << separated << 3 << 0
        << QByteArrayList{"tipo_pago=08",      "dias_trab=13",           "asig_fam=2200",
                          "tasa_pac_afp=1,25", "Fecha_Desde=01-05-2024", "centro_costo=" + costCentre};
    QTest::addRow("separator a 106th field is ignored")
        << QByteArray("separated_106_fields.txt") << separated << 1 << 0
        << QByteArrayList{"centro_costo=" + costCentre};
    QTest::addRow("separator final ; changes nothing")
        << QByteArray("separated_final_semicolon.txt") << separated << 1 << 0
        << QByteArrayList{"centro_costo=" + costCentre};
    // Fields 21 to 105 repeat the rest of the line after the last ";".
    QTest::addRow("separator 20 fields")
        << QByteArray("separated_20_fields.txt") << separated << 1 << 0
        << QByteArrayList{"num_car_sim=19",   "num_car_mat=2",     "num_car_inv=2", "asig_fam=2500",
                          "cot_pactada=2500", "tasa_pac_afp=2500", "dv_pag_subs=2", "centro_costo=2500"};
    // After a final ';' the shared rest is empty, so each later field gets what its rule gives for
    // an empty text: "0" for asig_fam and cot_pactada, nothing for centro_costo.
    QTest::addRow("separator 20 fields and a final ;")
        << QByteArray("separated_20_fields_final_semicolon.txt") << separated << 1 << 0
        << QByteArrayList{"num_car_mat=2", "num_car_inv=", "asig_fam=0", "cot_pactada=0", "centro_costo="};
}

void TestDeclarationReader::files()
{
    QFETCH(QByteArray, file);
    QFETCH(int, layout);
    QFETCH(int, rows);
    QFETCH(int, row);
    QFETCH(QByteArrayList, fields);

    TestLocale regional("es_CL");
    RecordTable table;
    // The path form of read, used by every file row.
    declaration::read(dataFile(QString::fromLatin1(file)), Layout(layout), table);
    QCOMPARE(table.rowCount(), rows);
    // After a complete read no row is left pending, unlike the stop in nacionStop.
    QVERIFY(!table.isPending());
    for (const QByteArray &field : fields) {
        const qsizetype equals = field.indexOf('=');
        const QByteArray name = field.left(equals);
        // Both sides carry the field name, so a failing compare shows which field differed.
        QCOMPARE(name + '=' + table.textAt(row, RecordTable::fieldIndex(name)), field);
    }
}

// A line that ends right after `nacion`: every later field gets the empty text or its fallback.
void TestDeclarationReader::shortLine104()
{
    TestLocale regional("es_CL");
    RecordTable table;
    declaration::read(dataFile(QStringLiteral("short_line_104.txt")), Layout::Fixed, table);
    QCOMPARE(table.rowCount(), 1);
    // The line holds columns up to 104, so fields 1 to 7 are read from it.
    QCOMPARE(table.textAt(0, 1), QByteArray("12345678"));
    QCOMPARE(table.textAt(0, 7), QByteArray("0"));
    // Every field after 7 lies past the end of the line.
    for (int n = 8; n <= catalogue::kLineFieldCount; ++n) {
        const char rule = fixedRule(n);
        // T gives an empty text; the other rules give their fallback, "00" for the kFixedZeroZero
        // fields and "0" otherwise.
        const QByteArray expected = rule == 'T'               ? QByteArray()
                                    : kFixedZeroZero.count(n) ? QByteArray("00")
                                                              : QByteArray("0");
        // The field name on both sides names the field in a failure.
        QCOMPARE(catalogue::field(n).name + (": " + table.textAt(0, n)),
                 catalogue::field(n).name + (": " + expected));
    }
}

void TestDeclarationReader::nacionStop_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("rowsBefore");
    QTest::addColumn<QString>("where");

    // rowsBefore counts the rows read before the stopping line; the stopped line itself adds one
    // more.
    QTest::addRow("letter in nacion on line 3")
        << QByteArray("nacion_letter_line_3.txt") << int(Layout::Fixed) << 2
        << u"Línea 3: el campo 7 trae «x»"_s;
    QTest::addRow("line of 103 characters")
        << QByteArray("short_line_103.txt") << int(Layout::Fixed) << 0 << u"Línea 1: el campo 7 está vacío"_s;
    QTest::addRow("empty line between lines")
        << QByteArray("empty_line_between.txt") << int(Layout::Fixed) << 1 << u"La línea 2 está vacía"_s;
    // The whole line is the field: what the box shows of it is cut.
    QTest::addRow("fixed file read as separator")
        << QByteArray("canonical_fixed_es_CL.txt") << int(Layout::Separated) << 0
        << u"Línea 1: el campo 7 trae «000123456785MUÑOZ                       …»"_s;
    // 99999999999 is all digits but past the 32-bit range, whose top is 2147483647, so field 7
    // does not read.
    QTest::addRow("nacion beyond 32 bits on line 2")
        << QByteArray("separated_nacion_beyond_32_bits.txt") << int(Layout::Separated) << 1
        << u"Línea 2: el campo 7 trae «99999999999»"_s;
}

void TestDeclarationReader::nacionStop()
{
    QFETCH(QByteArray, file);
    QFETCH(int, layout);
    QFETCH(int, rowsBefore);
    QFETCH(QString, where);

    TestLocale regional("es_CL");
    RecordTable table;
    // errorOf gives the message of the error that read raises; the whole text is compared, first
    // line and where.
    QCOMPARE(errorOf([&] { declaration::read(dataFile(QString::fromLatin1(file)), Layout(layout), table); }),
             kNacionStop + where);
    // The stopped line is the pending last row; nothing after it was read.
    QCOMPARE(table.rowCount(), rowsBefore + 1);
    QVERIFY(table.isPending());
    // The stop must not leave the table's display suspended.
    QVERIFY(!table.isDisplaySuspended());
}

// The first line of a file of the tests, without its line end.
QByteArray firstLine(const char *file)
{
    const QByteArray bytes = fileBytes(dataFile(QString::fromLatin1(file)));
    // Relies on the test files ending their lines with CR.
    return bytes.left(bytes.indexOf('\r'));
}

// `text` in place of field `n` of a fixed-position line, padded with blanks to the field's width.
QByteArray withFixedField(QByteArray line, int n, QByteArray text)
{
    const LineField &field = catalogue::field(n).line;
    // Replaces exactly the field's width, so later columns stay put; e.g. "N/A" in field 28
    // becomes "N/A     ", 8 columns, as readerNotes expects.
    return line.replace(field.start - 1, field.width, text.leftJustified(field.width, ' '));
}

// `text` in place of field `n` of a separated line.
QByteArray withSeparatedField(const QByteArray &line, int n, const QByteArray &text)
{
    QByteArrayList fields = line.split(';');
    // n is 1-based and the line must already have at least n fields.
    fields[n - 1] = text;
    return fields.join(';');
}

// Each line of a file of CR LF lines made over by `change`.
QByteArray eachLine(const QByteArray &bytes, const std::function<QByteArray(const QByteArray &)> &change)
{
    // Splitting on LF leaves each line's CR at its end.
    QByteArrayList lines = bytes.split('\n');
    for (QByteArray &line : lines) {
        // Only pieces ending in CR are lines; the empty piece after the final CR LF is left as it
        // is.
        if (line.endsWith('\r'))
            line = change(line.chopped(1)) + '\r';
    }
    return lines.join('\n');
}

QByteArray utf8Of(const QByteArray &cp1252Bytes)
{
    // Bytes above 0x7F become multi-byte UTF-8, so each accented letter grows by at least one
    // byte.
    return cp1252::toUnicode(cp1252Bytes).toUtf8();
}

QByteArray quotedLine(const QByteArray &line)
{
    QByteArrayList fields = line.split(';');
    for (QByteArray &field : fields)
        field = '"' + QByteArray(field).replace('"', "\"\"") + '"';
    return fields.join(';');
}

// The letters beyond ASCII of a cp1252 text replaced by A.
QByteArray asciiOf(QByteArray bytes)
{
    for (char &c : bytes) {
        // Any byte with its high bit set, which in cp1252 is a letter or sign beyond ASCII.
        if (c & 0x80)
            c = 'A';
    }
    return bytes;
}

QList<int> kindsOf(const FileNotes &notes)
{
    // The notes keep their order, so tests compare the order as well as the kinds.
    QList<int> kinds;
    for (const FileNote &note : notes)
        kinds.append(int(note.kind));
    return kinds;
}

QList<linelayout::FieldTexts> allTexts(const RecordTable &table)
{
    // Each row's field texts through linelayout::rowTexts, so two tables compare field by field.
    QList<linelayout::FieldTexts> rows;
    for (int row = 0; row < table.rowCount(); ++row)
        rows.append(linelayout::rowTexts(table, row));
    return rows;
}

// What the reader notes of a line that its values cannot show, and nothing of a sound line.
void TestDeclarationReader::readerNotes_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("shape");
    QTest::addColumn<qint64>("seen");
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<QByteArrayList>("texts");

    const QByteArray fixed = firstLine("canonical_fixed_es_CL.txt");
    const QByteArray separated = firstLine("canonical_separated_es_CL.txt");
    const int right = int(ReaderNote::Shape::Right);
    const int length = int(ReaderNote::Shape::Length);
    const int fields = int(ReaderNote::Shape::Fields);
    const auto f = int(Layout::Fixed);
    const auto s = int(Layout::Separated);
    QTest::addRow("fixed, sound") << f << fixed << right << qint64(0) << QList<int>{} << QByteArrayList{};
    // One byte short: seen holds the length found, 860, so a sound fixed line is 861 bytes.
    QTest::addRow("fixed, one short")
        << f << fixed.chopped(1) << length << qint64(860) << QList<int>{} << QByteArrayList{};
    // One byte long gives 862.
    QTest::addRow("fixed, one long") << f << fixed + ' ' << length << qint64(862) << QList<int>{}
                                     << QByteArrayList{};
    // An amount that does not read as a number is noted by position with its raw text, here padded
    // to field 28's 8 columns.
    QTest::addRow("fixed, amount N/A") << f << withFixedField(fixed, 28, "N/A") << right << qint64(0)
                                       << QList<int>{28} << QByteArrayList{"N/A     "};
    QTest::addRow("fixed, count with a blank") << f << withFixedField(fixed, 13, "5") << right << qint64(0)
                                               << QList<int>{13} << QByteArrayList{"5 "};
    // A blank amount reads as its fallback and draws no note.
    QTest::addRow("fixed, blank amount")
        << f << withFixedField(fixed, 28, "") << right << qint64(0) << QList<int>{} << QByteArrayList{};
    QTest::addRow("separated, sound")
        << s << separated << right << qint64(0) << QList<int>{} << QByteArrayList{};
    // A sound separated line has 104 separators; dropping the last field leaves 103, and seen
    // counts the 104 fields found.
    QTest::addRow("separated, 103 separators") << s << separated.left(separated.lastIndexOf(';')) << fields
                                               << qint64(104) << QList<int>{} << QByteArrayList{};
    QTest::addRow("separated, 105 separators")
        << s << separated + ";1" << fields << qint64(106) << QList<int>{} << QByteArrayList{};
    // A final ';' on a single line counts as a 106th field, while on every line it is a file habit
    // with its own FileNote (writerHabits).
    QTest::addRow("separated, final ; on this line only")
        << s << separated + ";" << fields << qint64(106) << QList<int>{} << QByteArrayList{};
    QTest::addRow("separated, amount N/A") << s << withSeparatedField(separated, 28, "N/A") << right
                                           << qint64(0) << QList<int>{28} << QByteArrayList{"N/A"};
    const QByteArray longText(60, 'x');
    // The note keeps only the first kKeptText bytes of a long unreadable text.
    QTest::addRow("separated, long text kept cut")
        << s << withSeparatedField(separated, 1, longText) << right << qint64(0) << QList<int>{1}
        << QByteArrayList{longText.left(ReaderNote::kKeptText)};
}

void TestDeclarationReader::readerNotes()
{
    QFETCH(int, layout);
    QFETCH(QByteArray, line);
    QFETCH(int, shape);
    QFETCH(qint64, seen);
    QFETCH(QList<int>, positions);
    QFETCH(QByteArrayList, texts);

    TestLocale regional("es_CL");
    RecordTable table;
    // A sound line after it: a note belongs to its own row only.
    readBytes(line + "\r\n"
                  + firstLine(Layout(layout) == Layout::Fixed ? "canonical_fixed_es_CL.txt"
                                                              : "canonical_separated_es_CL.txt"),
              Layout(layout), table);
    QCOMPARE(table.rowCount(), 2);
    QCOMPARE(table.readerNote(1), nullptr);
    const ReaderNote *note = table.readerNote(0);
    // A sound line, Right shape with no positions, is expected to have no note at all, so nothing
    // else is checked.
    if (shape == int(ReaderNote::Shape::Right) && positions.isEmpty()) {
        QCOMPARE(note, nullptr);
        return;
    }
    QVERIFY(note);
    // The shape and the count seen tell a length or field-count problem from a line of the right
    // shape.
    QCOMPARE(int(note->shape), shape);
    QCOMPARE(note->seen, seen);
    QList<int> notedPositions;
    QByteArrayList notedTexts;
    for (const ReaderNote::Unreadable &entry : note->unreadable) {
        notedPositions.append(entry.position);
        notedTexts.append(entry.text);
    }
    QCOMPARE(notedPositions, positions);
    QCOMPARE(notedTexts, texts);
}

// A file as a payroll program or an editor wrote it reads to the same rows as the cp1252 file it
// stands for, without a note on any line, and the load says what it did; through a device that
// cannot go back as well.
void TestDeclarationReader::writerHabits_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("reference");
    QTest::addColumn<QList<int>>("notes");

    TestLocale regional("es_CL");
    const auto f = int(Layout::Fixed);
    const auto s = int(Layout::Separated);
    // The mark is taken from the reader's own constant, so the test adds the exact bytes the
    // reader looks for.
    const QByteArray mark(declaration::kByteOrderMark.toByteArray());
    const QByteArray fixed = fileBytes(dataFile(QStringLiteral("canonical_fixed_es_CL.txt")));
    const QByteArray separated = fileBytes(dataFile(QStringLiteral("canonical_separated_es_CL.txt")));
    const auto finalSeparator = [](const QByteArray &line) { return line + ';'; };
    // Drops the first byte and the last two and wraps the rest in '"' and "\";", so a line of n
    // bytes stays n bytes and no fixed column moves.
    const auto quotedEnds = [](const QByteArray &line) { return '"' + line.mid(1, line.size() - 3) + "\";"; };
    const int utf8 = int(FileNote::Kind::Utf8);
    const int bom = int(FileNote::Kind::ByteOrderMark);
    const int quotes = int(FileNote::Kind::Quotes);
    const int trailing = int(FileNote::Kind::TrailingSeparator);

    QTest::addRow("fixed, cp1252") << f << fixed << fixed << QList<int>{};
    QTest::addRow("separated, cp1252") << s << separated << separated << QList<int>{};
    // Converting the whole file keeps each field's character count, so each accented letter adds a
    // byte and the line is padded by characters.
    QTest::addRow("fixed, UTF-8 padded by characters") << f << utf8Of(fixed) << fixed << QList<int>{utf8};
    QTest::addRow("separated, UTF-8") << s << utf8Of(separated) << separated << QList<int>{utf8};
    QTest::addRow("fixed, mark and UTF-8") << f << mark + utf8Of(fixed) << fixed << QList<int>{utf8, bom};
    // Pure ASCII after a mark still draws the Utf8 note as well as the mark's own.
    QTest::addRow("separated, mark and ASCII")
        << s << mark + asciiOf(separated) << asciiOf(separated) << QList<int>{utf8, bom};
    // cp1252 bytes after a mark draw only the mark's note, not Utf8.
    QTest::addRow("fixed, mark and cp1252") << f << mark + fixed << fixed << QList<int>{bom};
    // Accents past `nacion` only, so that the line read byte for byte still has it in its column.
    const QByteArray mixed = fixed.left(fixed.indexOf('\n') + 1)
                             + eachLine(fixed.mid(fixed.indexOf('\n') + 1), [](const QByteArray &line) {
                                   // The first 104 bytes are made ASCII and only the rest turns
                                   // into UTF-8; the first line stays cp1252, and the reference is
                                   // these same bytes, so no note is expected.
                                   return asciiOf(line.left(104)) + utf8Of(line.mid(104));
                               });
    QTest::addRow("fixed, UTF-8 and cp1252 lines") << f << mixed << mixed << QList<int>{};
    // Texts quoted as spreadsheets write them, numbers bare; `first` lines every field quoted.
    const auto textsQuoted = [](const QByteArray &line) {
        // Only fields catalogued as Text are quoted; numbers stay bare.
        QByteArrayList fields = line.split(';');
        for (int n = 1; n <= int(fields.size()); ++n) {
            if (catalogue::field(n).kind == FieldKind::Text)
                fields[n - 1] = '"' + QByteArray(fields[n - 1]).replace('"', "\"\"") + '"';
        }
        return fields.join(';');
    };
    const int someQuotes = int(FileNote::Kind::SomeQuotes);
    const QByteArray withQuote = eachLine(separated, [](const QByteArray &line) {
        return line.startsWith("12345678;") ? withSeparatedField(line, 3, "O\"HIGGINS") : line;
    });
    QTest::addRow("separated, every field quoted, one quote inside")
        << s << eachLine(withQuote, quotedLine) << withQuote << QList<int>{quotes};
    QTest::addRow("separated, texts quoted, numbers bare")
        << s << eachLine(withQuote, textsQuoted) << withQuote << QList<int>{someQuotes};
    int lineNumber = 0;
    // lineNumber is captured by reference and counts lines as eachLine visits them, so only the
    // first line is quoted whole.
    const QByteArray quotedFirst = eachLine(withQuote, [&](const QByteArray &line) {
        return ++lineNumber == 1 ? quotedLine(line) : textsQuoted(line);
    });
    // Mixing the two styles in one file draws SomeQuotes, not Quotes.
    QTest::addRow("separated, one line every field quoted, the others texts")
        << s << quotedFirst << withQuote << QList<int>{someQuotes};
    // A quote that does not enclose its field is a character of it, and so are all the others.
    const QByteArray strayQuote = eachLine(eachLine(separated, textsQuoted), [](const QByteArray &line) {
        return line.startsWith("12345678;") ? withSeparatedField(line, 37, "PESADO \"A\"") : line;
    });
    // No note, and the reference is the same bytes: the quotes stay in the texts as characters.
    QTest::addRow("separated, a quote inside a bare field") << s << strayQuote << strayQuote << QList<int>{};
    QTest::addRow("separated, final ; on every line")
        << s << eachLine(separated, finalSeparator) << separated << QList<int>{trailing};
    // Every habit at once: the notes come in the order Utf8, ByteOrderMark, Quotes,
    // TrailingSeparator.
    QTest::addRow("separated, all at once")
        << s << mark + utf8Of(eachLine(eachLine(withQuote, quotedLine), finalSeparator)) << withQuote
        << QList<int>{utf8, bom, quotes, trailing};
    // In the fixed layout the quotes and the final ';' are plain characters: no note, and the
    // texts keep them.
    QTest::addRow("fixed, quotes and final ; are characters")
        << f << eachLine(fixed, quotedEnds) << eachLine(fixed, quotedEnds) << QList<int>{};
}

void TestDeclarationReader::writerHabits()
{
    QFETCH(int, layout);
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, reference);
    QFETCH(QList<int>, notes);

    TestLocale regional("es_CL");
    RecordTable expected;
    // The expected table is read from the cp1252 reference that the variant stands for.
    readBytes(reference, Layout(layout), expected);
    RecordTable table;
    QBuffer buffer;
    buffer.setData(file);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    // The FileNotes that read returns are compared by kind and order.
    QCOMPARE(kindsOf(declaration::read(buffer, Layout(layout), table)), notes);
    QCOMPARE(table.rowCount(), 3);
    QCOMPARE(allTexts(table), allTexts(expected));
    // A row may have a note only where the reference row has one.
    for (int row = 0; row < table.rowCount(); ++row)
        QCOMPARE(table.readerNote(row) != nullptr, expected.readerNote(row) != nullptr);

    // Five bytes per read, on a device that cannot seek back, must give the same notes and rows.
    TrickleDevice trickle(file, 5);
    RecordTable trickled;
    QCOMPARE(kindsOf(declaration::read(trickle, Layout(layout), trickled)), notes);
    QCOMPARE(allTexts(trickled), allTexts(table));
}

// A writer that padded a fixed-position line by bytes gives an accented name fewer blanks: the line
// is cut by bytes, and no column after the name moves.
void TestDeclarationReader::utf8PaddedByBytes()
{
    TestLocale regional("es_CL");
    RecordTable expected;
    readBytes(fileBytes(dataFile(QStringLiteral("canonical_fixed_es_CL.txt"))), Layout::Fixed, expected);
    // The texts of the first canonical row, to be rewritten as UTF-8 below.
    linelayout::FieldTexts texts = linelayout::rowTexts(expected, 0);
    // Each text in UTF-8 with as many blanks fewer as its letters take bytes more.
    for (QByteArray &text : texts) {
        const QByteArray utf8 = utf8Of(text);
        const qsizetype more = utf8.size() - text.size();
        // A surname "MUÑOZ" with 25 blanks takes one byte more in UTF-8, so one blank is dropped
        // and the field stays 30 bytes; a text without enough trailing blanks is kept whole.
        text = utf8.endsWith(QByteArray(more, ' ')) ? utf8.chopped(more) : utf8;
    }
    const QByteArray line = linelayout::compose(texts, Layout::Fixed);
    QCOMPARE(line.size(), linelayout::kFixedLineLength);
    // utf8Length counts characters: fewer than the line's byte length shows that the line is
    // padded by bytes.
    QVERIFY(cp1252::utf8Length(line) < linelayout::kFixedLineLength);

    RecordTable table;
    QBuffer buffer;
    buffer.setData(line);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    // The only FileNote is Utf8, and the row gets no note.
    QCOMPARE(kindsOf(declaration::read(buffer, Layout::Fixed, table)), QList<int>{int(FileNote::Kind::Utf8)});
    QCOMPARE(table.readerNote(0), nullptr);
    const QByteArray paterno = cp1252Of("MUÑOZ");
    // The field's 30 bytes hold the surname in 6 UTF-8 bytes and 24 blanks; stored as cp1252 that
    // is 5 bytes and 24 blanks.
    QCOMPARE(table.textAt(0, RecordTable::fieldIndex("ape_pat")), paterno + QByteArray(24, ' '));
    QCOMPARE(table.textAt(0, RecordTable::fieldIndex("nombres")),
             cp1252Of("MARÍA JOSÉ") + QByteArray(18, ' '));
    // From sexo on, each field is expected to lose one trailing blank per byte its text grew in
    // UTF-8, and nothing else.
    for (int n = RecordTable::fieldIndex("sexo"); n <= catalogue::kLineFieldCount; ++n) {
        const QByteArray text = expected.textAt(0, n);
        QCOMPARE(table.textAt(0, n), text.chopped(utf8Of(text).size() - text.size()));
    }
}

// A character of a UTF-8 file that cp1252 lacks becomes "?", noted with its field by name; so does a
// character that the columns of a line padded by bytes cut in two.
void TestDeclarationReader::lackingCharacter_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<QStringList>("characters");
    QTest::addColumn<QByteArrayList>("texts");

    const QByteArray fixed = asciiOf(firstLine("canonical_fixed_es_CL.txt"));
    const QByteArray separated = asciiOf(firstLine("canonical_separated_es_CL.txt"));
    const QByteArray name = "MU\xC5\x90OZ \xE2\x82\xAC\xF0\x9F\x98\x80"; // MUŐOZ €😀: € is cp1252's
    // Each character cp1252 lacks becomes one '?', while the one cp1252 has becomes its single
    // byte.
    const QByteArray stored = "MU?OZ \x80?";
    // 8 characters and 22 blanks fill the 30-column field counting characters, so the line is
    // padded by characters.
    QTest::addRow("fixed by characters")
        << int(Layout::Fixed) << withFixedField(fixed, 3, name + QByteArray(22, ' ')) << QList<int>{3}
        << QStringList{u"\u0150\U0001F600"_s} << QByteArrayList{stored + QByteArray(22, ' ')};
    QTest::addRow("separated") << int(Layout::Separated) << withSeparatedField(separated, 3, name)
                               << QList<int>{3} << QStringList{u"\u0150\U0001F600"_s}
                               << QByteArrayList{stored};
    // 29 A and the first byte of Ñ in field 3, its second byte first in field 4.
    const LineField &paterno = catalogue::field(3).line;
    QByteArray cut = fixed;
    cut.replace(paterno.start - 1, paterno.width + 1, QByteArray(29, 'A') + "\xC3\x91");
    // Each half of the cut letter is an invalid sequence, noted as U+FFFD and stored as '?'; field
    // 4 keeps its next 29 bytes after it.
    QTest::addRow("fixed by bytes, a character cut by the columns")
        << int(Layout::Fixed) << cut << QList<int>{3, 4} << QStringList{u"\uFFFD"_s, u"\uFFFD"_s}
        << QByteArrayList{QByteArray(29, 'A') + '?', '?' + fixed.mid(paterno.start + paterno.width, 29)};
}

void TestDeclarationReader::lackingCharacter()
{
    QFETCH(int, layout);
    QFETCH(QByteArray, line);
    QFETCH(QList<int>, positions);
    QFETCH(QStringList, characters);
    QFETCH(QByteArrayList, texts);

    TestLocale regional("es_CL");
    RecordTable table;
    readBytes(line, Layout(layout), table);
    QCOMPARE(table.rowCount(), 1);
    const ReaderNote *note = table.readerNote(0);
    QVERIFY(note);
    QCOMPARE(note->shape, ReaderNote::Shape::Right);
    QList<int> notedPositions;
    QStringList notedCharacters;
    QByteArrayList storedTexts;
    for (const ReaderNote::Lacking &entry : note->lacking) {
        notedPositions.append(entry.position);
        notedCharacters.append(entry.characters);
        storedTexts.append(table.textAt(0, entry.position));
    }
    QCOMPARE(notedPositions, positions);
    QCOMPARE(notedCharacters, characters);
    QCOMPARE(storedTexts, texts);
    // Field 7 still reads from its own column, so neither case moved the columns after the
    // replaced field.
    QCOMPARE(table.textAt(0, RecordTable::fieldIndex("nacion")), QByteArray("0"));
}

// One field without quotes, and the file is read as it stands: no number reads, every text keeps
// its quotes.
// A text longer than its field is stored cut, as it always was, and the note keeps what the file held.
void TestDeclarationReader::textsLongerThanTheirField_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("reason"); // empty: no note

    // Field 8 admits 2 characters: "False" is stored as "Fa" and the reason gives the whole text
    // and its length, 5.
    QTest::addRow("False in a code of 2")
        << 8 << QByteArray("False") << QByteArray("Fa")
        << QStringLiteral("El archivo traía «False», 5 caracteres; el campo "
                          "admite 2");
    QTest::addRow("two characters in one") << 6 << QByteArray("MF") << QByteArray("M")
                                           << QStringLiteral("El archivo traía «MF», 2 caracteres; el campo "
                                                             "admite 1");
    const QByteArray longName(60, 'N');
    // The reason quotes only kKeptText characters with an ellipsis, while the count stays the full
    // 60.
    QTest::addRow("a name past what the note keeps")
        << 3 << longName << longName.left(30)
        << QStringLiteral("El archivo traía «%1…», 60 caracteres; el campo admite 30")
               .arg(QString::fromLatin1(longName.left(ReaderNote::kKeptText)));
    // Exactly 30 characters fit, so there is no note and the reason is empty.
    QTest::addRow("a name that fits") << 3 << QByteArray(30, 'N') << QByteArray(30, 'N') << QString();
}

void TestDeclarationReader::textsLongerThanTheirField()
{
    QFETCH(int, position);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, stored);
    QFETCH(QString, reason);

    TestLocale regional("es_CL");
    RecordTable table;
    readBytes(withSeparatedField(firstLine("canonical_separated_es_CL.txt"), position, text),
              Layout::Separated, table);
    QCOMPARE(table.textAt(0, position), stored);
    const ReaderNote *note = table.readerNote(0);
    // The row note and the table-wide count both record the cut; one cut field gives 1.
    QCOMPARE(note && note->tooLongAt(position), !reason.isEmpty());
    QCOMPARE(table.tooLongCount(), reason.isEmpty() ? 0 : 1);
    // The reason text that the checks give for this cell, with default code tables and today's
    // date.
    const QString given = servicechecks::reason(table, 0, position, CodeTables(), QDate::currentDate());
    QCOMPARE(given.contains(reason), true);
    if (!reason.isEmpty())
        QVERIFY(table.hasNoteOn(0, position));
}

void TestDeclarationReader::numbersRowsAndResetsOnce()
{
    TestLocale regional("es_CL");
    RecordTable table;
    // The table holds a row of its own before the read, which the read must replace.
    table.open();
    table.append();
    table.field(2).setText("Z");
    table.post();
    // The spies start after the setup, so only the read's signals are counted.
    QSignalSpy resets(&table, &RecordTable::tableReset);
    QSignalSpy inserted(&table, &RecordTable::rowInserted);
    QSignalSpy changed(&table, &RecordTable::rowChanged);
    readBytes(fileBytes(dataFile(QStringLiteral("canonical_separated_es_CL.txt"))), Layout::Separated, table);
    QCOMPARE(table.rowCount(), 3); // the old row is gone
    // Linea is numbered 1, 2 and 3 in reading order.
    for (int row = 0; row < 3; ++row)
        QCOMPARE(table.textAt(row, catalogue::kLinea), QByteArray::number(row + 1));
    // The read leaves the last row, index 2, current.
    QCOMPARE(table.currentRow(), 2);
    // The whole read is announced as one reset, with no signal per row.
    QCOMPARE(resets.count(), 1);
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(changed.count(), 0);
}

// A separated line with few ";" and a rest of megabytes: every field after the last ";" gets that
// rest, which must not be searched and read again for each of them. The read is compared with one
// pass that finds the ";" and reads the rest as a number, with a wide margin for a busy machine.
void TestDeclarationReader::longRestReadOnce()
{
    TestLocale regional("es_CL");
    // '7' followed by 8 << 20, that is 8388608, zeros.
    const QByteArray rest = '7' + QByteArray(8 << 20, '0');
    // Seven separators: field 1 is "1", fields 2 to 6 are empty, field 7 is "1", and every field
    // from 8 on gets the rest.
    const QByteArray line = "1;;;;;;1;" + rest;
    // The fastest of three runs, to keep a busy machine from skewing either time.
    const auto best = [](const std::function<void()> &step) {
        qint64 fastest = std::numeric_limits<qint64>::max();
        for (int run = 0; run < 3; ++run) {
            QElapsedTimer timer;
            timer.start();
            step();
            fastest = std::min(fastest, timer.nsecsElapsed());
        }
        return fastest;
    };
    RecordTable table;
    const qint64 onePass = best([&] {
        QVERIFY(line.count(';') == 7);
        QVERIFY(!regional::regionalNumber(rest)); // too large for a double
    });
    const qint64 reading = best([&] { readBytes(line, Layout::Separated, table); });
    QCOMPARE(table.rowCount(), 1);
    // A 2-character field keeps the first two characters of the rest, "70".
    QCOMPARE(table.textAt(0, RecordTable::fieldIndex("tipo_pago")), QByteArray("70"));
    // centro_costo keeps the first 20 bytes of the rest.
    QCOMPARE(table.textAt(0, RecordTable::fieldIndex("centro_costo")), rest.first(20));
    // The rest does not read as a number, so the amount gets its fallback.
    QCOMPARE(table.textAt(0, RecordTable::fieldIndex("impo_afp")), QByteArray("0"));
    // Reading may take up to 20 single passes, well below the 98 fields that share the rest, so
    // scanning it again for each field would fail.
    QVERIFY2(reading < 20 * onePass, qPrintable(QStringLiteral("%1 ms to read, %2 ms for one pass")
                                                    .arg(reading / 1000000)
                                                    .arg(onePass / 1000000)));
}

void TestDeclarationReader::pathOverload()
{
    QTemporaryDir dir;
    RecordTable table;
    // The table is filled first so the failed reads below can be shown to leave its 3 rows.
    declaration::read(dataFile(QStringLiteral("canonical_fixed_es_CL.txt")), Layout::Fixed, table);

    // A mistyped name and a folder are refused by name, and the table keeps what it had.
    const QString missing = dir.filePath(QStringLiteral("missing.txt"));
    // Paths appear in messages with native separators.
    QCOMPARE(errorOf([&] { declaration::read(missing, Layout::Fixed, table); }),
             QStringLiteral("No existe el archivo \"%1\"").arg(QDir::toNativeSeparators(missing)));
    QCOMPARE(
        errorOf([&] { declaration::read(dir.path(), Layout::Fixed, table); }),
        QStringLiteral("\"%1\" es una carpeta, no un archivo").arg(QDir::toNativeSeparators(dir.path())));
    QCOMPARE(table.rowCount(), 3);
}

void TestDeclarationReader::unreadableFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("locked.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(fileBytes(dataFile(QStringLiteral("canonical_fixed_es_CL.txt"))));
    file.close();
    // Clearing every permission should make the file unreadable to an ordinary user.
    QVERIFY(file.setPermissions(QFileDevice::Permissions()));
    // Root can read the file anyway, so the check asks the system before expecting the error.
    if (::access(QFile::encodeName(path).constData(), R_OK) == 0)
        QSKIP("the file stays readable for this user (root)");
    RecordTable table;
    QCOMPARE(errorOf([&] { declaration::read(path, Layout::Fixed, table); }),
             QStringLiteral("File access denied"));
    // A file that cannot be opened leaves the table unopened.
    QVERIFY(!table.isOpen());
}

// Everything a read leaves: its failure, the file's notes, and each row's number, fields and note.
QStringList readOutcome(const QByteArray &bytes, Layout layout, int partLines)
{
    RecordTable table;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    FileNotes notes;
    // The error text, empty when the read ends well, goes first, so a stop at another line changes
    // the outcome.
    QStringList outcome{errorOf([&] { notes = declaration::read(buffer, layout, table, partLines); })};
    for (const int kind : kindsOf(notes))
        outcome << u"file note %1"_s.arg(kind);
    // Row count, current row and pending state show where a stop left the table.
    outcome << u"%1 rows, row %2 current, pending %3"_s.arg(table.rowCount())
                   .arg(table.currentRow())
                   .arg(table.isPending());
    for (int row = 0; row < table.rowCount(); ++row) {
        QByteArray line = table.textAt(row, catalogue::kLinea);
        for (const QByteArray &text : linelayout::rowTexts(table, row))
            line += '|' + text;
        // Hex keeps any byte comparable and readable in a failure message.
        outcome << QString::fromLatin1(line.toHex());
        // A row's note is listed after its fields, with shape, count seen and each noted position.
        if (const ReaderNote *note = table.readerNote(row)) {
            QString described = u"note %1 %2"_s.arg(int(note->shape)).arg(note->seen);
            for (const ReaderNote::Unreadable &entry : note->unreadable)
                described += u" %1=%2"_s.arg(entry.position).arg(QString::fromLatin1(entry.text.toHex()));
            for (const ReaderNote::Lacking &entry : note->lacking)
                described += u" %1:%2"_s.arg(entry.position).arg(entry.characters);
            outcome << described;
        }
    }
    return outcome;
}

// A file stored in parts of a few lines, each on a thread of its own, gives what one pass gives:
// wherever the parts end, and whichever part holds the line that stops the load.
void TestDeclarationReader::readInParts_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("layout");

    const QByteArray fixed = firstLine("canonical_fixed_es_CL.txt");
    const QByteArray separated = firstLine("canonical_separated_es_CL.txt");
    // Nine lines, some with notes: an amount that is no number, a short line.
    QByteArrayList lines;
    // Field 3 carries the line number, so each line's texts differ.
    for (int i = 1; i <= 9; ++i)
        lines << withFixedField(fixed, 3, "LINEA " + QByteArray::number(i));
    lines[1] = withFixedField(lines[1], 28, "N/A");
    lines[4] = lines[4].chopped(5);
    const auto joined = [](const QByteArrayList &list, const QByteArray &end) {
        return list.join(end) + end;
    };
    const auto f = int(Layout::Fixed);
    QTest::addRow("CR LF lines") << joined(lines, "\r\n") << f;
    QTest::addRow("CR lines, no end after the last") << lines.join('\r') << f;
    QTest::addRow("LF lines") << lines.join('\n') << f;
    QTest::addRow("Ctrl+Z on line 6")
        << joined(lines.mid(0, 5), "\r\n") + lines[5].left(40) + '\x1a' + joined(lines.mid(6), "\r\n") << f;
    QTest::addRow("empty lines at the end") << joined(lines, "\r\n") + "\r\n\r\n" << f;
    QByteArrayList stops = lines;
    stops[1] = withFixedField(stops[1], 7, "x");
    QTest::addRow("stop on line 2") << joined(stops, "\r\n") << f;
    stops = lines;
    stops[6] = withFixedField(stops[6], 7, "y");
    QTest::addRow("stop on line 7") << joined(stops, "\r\n") << f;
    stops[2] = withFixedField(stops[2], 7, "x");
    QTest::addRow("stops on lines 3 and 7") << joined(stops, "\r\n") << f;
    stops = lines;
    stops.insert(7, QByteArray());
    QTest::addRow("empty line 8 between lines") << joined(stops, "\r\n") << f;
    QByteArrayList separatedLines;
    for (int i = 1; i <= 9; ++i)
        separatedLines << withSeparatedField(separated, 3, cp1252Of("PEÑA ") + QByteArray::number(i));
    separatedLines[3] = withSeparatedField(separatedLines[3], 28, "N/A");
    QTest::addRow("separated in UTF-8 with a mark")
        << declaration::kByteOrderMark.toByteArray() + utf8Of(joined(separatedLines, "\r\n"))
        << int(Layout::Separated);
    QByteArrayList quoted;
    for (const QByteArray &line : separatedLines)
        quoted << quotedLine(line);
    quoted[5] = withSeparatedField(quoted[5], 7, "\"z\"");
    QTest::addRow("separated quoted, stop on line 6") << joined(quoted, "\r\n") << int(Layout::Separated);
}

void TestDeclarationReader::readInParts()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, layout);

    TestLocale regional("es_CL");
    // One pass with the reader's own part size is the reference.
    const QStringList onePass = readOutcome(bytes, Layout(layout), declaration::kPartLines);
    // Parts of 1 to 5 lines put the part ends after every line of the nine, before and after each
    // stop.
    for (const int partLines : {1, 2, 3, 4, 5})
        QCOMPARE(readOutcome(bytes, Layout(layout), partLines), onePass);
}

QTEST_GUILESS_MAIN(TestDeclarationReader)
#include "tst_declarationreader.moc"
