#include "io/DeclarationReader.h"

#include "io/FileHabits.h"
#include "model/RecordTable.h"
#include "platform/system/SystemError.h"
#include "util/AppError.h"
#include "util/Cp1252.h"
#include "util/IoErrorMessage.h"
#include "util/Regional.h"
#include "util/RowParts.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThreadPool>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace declaration {

namespace {

constexpr qsizetype kBlockSize = 1 << 16;
constexpr char kCtrlZ = 26;

// Rules I, G and P give a text (the number's digits or general text, or the fallback): a text field
// stores that text, a floating field the number the regional conversion reads from it. That number
// is the one read in the first place whenever it has at most 15 significant digits, as every number
// of a fixed-position field has (11 characters at most), so the floating field takes it directly and
// the text is never made. Subnormal numbers, which lose digits, take the long way.
void storeNumber(const PendingRowWriter &row, int position, bool read, double value)
{
    const FieldKind kind = catalogue::field(position).kind;
    if (kind == FieldKind::Floating && (!read || value == 0 || std::isnormal(value))) {
        row.setFloating(position, read ? value + 0.0 : 0.0); // + 0.0: a general text has no "-0"
        return;
    }
    char buffer[32];
    const QByteArrayView text =
        read ? QByteArrayView(buffer, regional::writeGeneralText(value, buffer)) : QByteArrayView("0");
    if (kind == FieldKind::Text)
        row.setText(position, text);
    else
        row.setLoose(position, text);
}

// Each store below answers whether the text was read; false means the fallback was stored.
bool storeStrictNumber(const PendingRowWriter &row, int position, QByteArrayView text)
{
    double value = 0;
    const bool read = regional::strictNumber(text, value);
    storeNumber(row, position, read, value);
    return read;
}

bool storeInteger(const PendingRowWriter &row, int position, QByteArrayView text, QByteArrayView fallback)
{
    qint32 value = 0;
    const bool read = regional::strictInteger(text, value);
    if (catalogue::field(position).kind == FieldKind::Floating) {
        row.setFloating(position, double(value));
    } else if (!read) {
        row.setText(position, fallback);
    } else {
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        row.setText(position, QByteArrayView(digits, end - digits));
    }
    return read;
}

// The fields after the last ";" of a short separated line all hold the same rest of the line, which
// may be megabytes long: it is read as a number once, not once for every field.
class RegionalReadings {
public:
    // Whether the text reads as a number, and the number (0 when refused).
    bool read(QByteArrayView text, double &value)
    {
        if (!m_known || text.data() != m_text.data() || text.size() != m_text.size()) {
            m_known = true;
            m_text = text;
            m_value = 0;
            m_read = regional::regionalNumber(text, m_value);
        }
        value = m_value;
        return m_read;
    }

private:
    bool m_known = false;
    QByteArrayView m_text;
    double m_value = 0;
    bool m_read = false;
};

// What the error box shows of the text that stopped the load: a separated line's last field may
// hold the rest of a long line.
QString shownText(QByteArrayView text)
{
    constexpr qsizetype kShown = 40;
    if (text.size() <= kShown)
        return cp1252::toUnicode(text);
    return cp1252::toUnicode(text.first(kShown)) + QChar(0x2026);
}

// `nacion` has no fallback: its refusal stops the load, and the message says where to look.
void storeNacion(const PendingRowWriter &row, int position, QByteArrayView line, QByteArrayView text,
                 qint32 number)
{
    try {
        row.setLoose(position, text);
    } catch (const AppError &error) {
        QString where;
        if (line.isEmpty())
            where = QStringLiteral("La línea %1 está vacía").arg(number);
        else if (text.isEmpty())
            where = QStringLiteral("Línea %1: el campo %2 está vacío").arg(number).arg(position);
        else
            where = QStringLiteral("Línea %1: el campo %2 trae «%3»")
                        .arg(number)
                        .arg(position)
                        .arg(shownText(text));
        throw AppError(error.message() + QStringLiteral(".\n") + where);
    }
}

bool isBlank(QByteArrayView text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

// Every rule meets fields of one kind only (rules S, R: floating; T, E: text; Z: `nacion`), as the
// field table gives them, so the row is written directly but for `nacion` and rare numbers. Answers
// whether the text was read (a text rule always reads it).
bool storeField(const PendingRowWriter &row, int position, ReadRule rule, QByteArrayView text,
                RegionalReadings &readings)
{
    switch (rule) {
    case ReadRule::T:
        row.setText(position, text);
        return true;
    case ReadRule::S: {
        double value = 0;
        const bool read = regional::strictNumber(text, value);
        row.setFloating(position, value);
        return read;
    }
    case ReadRule::I:
        return storeInteger(row, position, text, "0");
    case ReadRule::I00:
        return storeInteger(row, position, text, "00");
    case ReadRule::G:
        return storeStrictNumber(row, position, text);
    case ReadRule::P: {
        // ReemplazaCaracter(text, ".", decimal separator), on the stack: a fixed-position field is
        // at most 40 characters.
        char replaced[64];
        const qsizetype size = std::min<qsizetype>(text.size(), sizeof replaced);
        std::replace_copy(text.begin(), text.begin() + size, replaced, '.', regional::separators().decimal);
        return storeStrictNumber(row, position, QByteArrayView(replaced, size));
    }
    case ReadRule::Z:
        return true; // stored by storeNacion
    case ReadRule::R: {
        double value = 0;
        const bool read = readings.read(text, value);
        row.setFloating(position, value);
        return read;
    }
    case ReadRule::E:
        row.setText(position, text.isEmpty() ? QByteArrayView("0") : text);
        return true;
    }
    return true;
}

// The line's shape, when it is not the layout's. `length` is the fixed-position line's length in
// characters; a separated line's final ";" goes unnoted when every line of the file has it.
void noteShape(QByteArrayView line, qint64 length, linelayout::Layout layout, const FileHabits &habits,
               ReaderNote &note)
{
    if (layout == linelayout::Layout::Fixed) {
        if (length != linelayout::kFixedLineLength) {
            note.shape = ReaderNote::Shape::Length;
            note.seen = length;
        }
        return;
    }
    const qint64 fields = std::count(line.begin(), line.end(), linelayout::kSeparator) + 1;
    if (fields != catalogue::kLineFieldCount && !(habits.trailingSeparator && hasTrailingSeparator(line))) {
        note.shape = ReaderNote::Shape::Fields;
        note.seen = fields;
    }
}

void noteLacking(ReaderNote &note, int position, char32_t character)
{
    auto entry = std::lower_bound(note.lacking.begin(), note.lacking.end(), position,
                                  [](const ReaderNote::Lacking &e, int p) { return e.position < p; });
    if (entry == note.lacking.end() || entry->position != position)
        entry = note.lacking.insert(entry, {position, QString()});
    const QString text = QString::fromUcs4(&character, 1);
    if (!entry->characters.contains(text))
        entry->characters += text;
}

// A line of the file as the layout cuts it: a cp1252 line and the texts of its fields.
struct CutLine {
    QByteArrayView line;
    linelayout::FieldViews texts;
};

// Turns each line of a file into the cp1252 texts of its 105 fields, by the writer's habits: quotes
// taken off, UTF-8 converted, and notes what the values cannot show of the line's shape and of the
// characters cp1252 lacks. A cp1252 file's line is cut as it stands.
class LineCutter {
public:
    LineCutter(linelayout::Layout layout, const FileHabits &habits) : m_layout(layout), m_habits(habits) {}

    // The views hold until the next call, and as long as `line`.
    CutLine cut(QByteArrayView line, ReaderNote &note)
    {
        if (m_habits.quoted && !line.isEmpty()) {
            m_unquoted.resize(0);
            appendUnquoted(line, m_unquoted);
            line = m_unquoted;
        }
        if (!m_habits.utf8) {
            noteShape(line, line.size(), m_layout, m_habits, note);
            return {line, linelayout::cut(line, m_layout)};
        }
        m_converted.resize(0);
        m_lacking.clear();
        const qsizetype length = cp1252::utf8Length(line);
        // A writer that padded by characters made the line 861 of them long; one that padded by bytes
        // made it 861 bytes, and a character of several bytes fills several of its columns.
        if (m_layout == linelayout::Layout::Separated || length == linelayout::kFixedLineLength) {
            cp1252::appendFromUtf8(line, m_converted, m_lacking);
            CutLine cut{m_converted, linelayout::cut(m_converted, m_layout)};
            noteShape(m_converted, length, m_layout, m_habits, note);
            for (const cp1252::Lacking &lacking : m_lacking) {
                const char *at = m_converted.constData() + lacking.offset;
                // A short separated line gives the rest of it to several fields.
                for (int n = 1; n <= catalogue::kLineFieldCount; ++n) {
                    const QByteArrayView text = cut.texts[std::size_t(n - 1)];
                    if (at >= text.data() && at < text.data() + text.size())
                        noteLacking(note, n, lacking.character);
                }
            }
            return cut;
        }
        const linelayout::FieldViews raw = linelayout::cut(line, m_layout);
        std::array<qsizetype, catalogue::kLineFieldCount + 1> starts{};
        for (int n = 1; n <= catalogue::kLineFieldCount; ++n) {
            m_lacking.clear();
            cp1252::appendFromUtf8(raw[std::size_t(n - 1)], m_converted, m_lacking);
            starts[std::size_t(n)] = m_converted.size();
            for (const cp1252::Lacking &lacking : m_lacking)
                noteLacking(note, n, lacking.character);
        }
        CutLine cut{line, {}};
        for (int n = 1; n <= catalogue::kLineFieldCount; ++n)
            cut.texts[std::size_t(n - 1)] =
                QByteArrayView(m_converted)
                    .sliced(starts[std::size_t(n - 1)], starts[std::size_t(n)] - starts[std::size_t(n - 1)]);
        noteShape(line, line.size() == linelayout::kFixedLineLength ? line.size() : length, m_layout,
                  m_habits, note);
        return cut;
    }

private:
    linelayout::Layout m_layout;
    FileHabits m_habits;
    QByteArray m_unquoted;
    QByteArray m_converted;
    std::vector<cp1252::Lacking> m_lacking;
};

// Stores `line`, numbered `number`, into a row of unset fields: `Linea` and the 105 fields, in order,
// each by its rule for `layout`, and answers what the reader saw that the values cannot show. A
// `nacion` that the regional conversion refuses raises AppError; the fields before it are stored.
ReaderNote storeLine(QByteArrayView line, linelayout::Layout layout, qint32 number,
                     const PendingRowWriter &row, LineCutter &cutter)
{
    row.setInteger(catalogue::kLinea, number);
    ReaderNote note;
    const CutLine cut = cutter.cut(line, note);
    const bool fixed = layout == linelayout::Layout::Fixed;
    RegionalReadings readings;
    const auto &fields = catalogue::fields();
    for (int n = 1; n <= catalogue::kLineFieldCount; ++n) {
        const LineField &field = fields[std::size_t(n)].line;
        const ReadRule rule = fixed ? field.readFixed : field.readSeparated;
        const QByteArrayView text = cut.texts[std::size_t(n - 1)];
        const auto kept = [text] {
            return text.first(std::min(text.size(), ReaderNote::kKeptText)).toByteArray();
        };
        if (rule == ReadRule::Z)
            storeNacion(row, n, cut.line, text, number);
        else if (!storeField(row, n, rule, text, readings) && !isBlank(text))
            note.unreadable.push_back({n, kept(), text.size() > ReaderNote::kKeptText});
        // A text rule stores the text cut to the field's size.
        if ((rule == ReadRule::T || rule == ReadRule::E) && text.size() > fields[std::size_t(n)].size)
            note.tooLong.push_back({n, kept(), text.size()});
    }
    return note;
}

// The line as a row of its own, through the table's pending row: where a line stops the load, the
// row stays pending with the fields before `nacion`.
void storeRow(QByteArrayView line, linelayout::Layout layout, qint32 number, RecordTable &table,
              LineCutter &cutter)
{
    table.append();
    ReaderNote note = storeLine(line, layout, number, table.pendingRowWriter(), cutter);
    table.post();
    if (!note.isEmpty())
        table.setReaderNote(table.rowCount() - 1, std::move(note));
}

// Lines read and not yet stored, back to back in one buffer that is kept from one batch to the next.
class LineBatch {
public:
    QByteArray bytes;

    int size() const { return int(m_lines.size()); }
    // The line from `start` to the end of the bytes; an empty line has no bytes.
    void add(qsizetype start) { m_lines.push_back({start, bytes.size()}); }
    QByteArrayView line(int index) const
    {
        const auto [start, end] = m_lines[std::size_t(index)];
        return QByteArrayView(bytes).sliced(start, end - start);
    }
    void clear()
    {
        bytes.resize(0);
        m_lines.clear();
    }

private:
    std::vector<std::pair<qsizetype, qsizetype>> m_lines;
};

// Stores the lines of a batch as new rows at the end of a table, in parts of `partLines` lines that
// QtConcurrent's threads take as they are free, with the rows, numbers and notes one pass gives
// them. The parts start at once; the reader reads the next batch meanwhile and finish()es this one
// before it stores that.
class BatchStore {
public:
    BatchStore(const LineBatch &batch, qint32 first, linelayout::Layout layout, const FileHabits &habits,
               RecordTable &table, int partLines)
        : m_batch(batch), m_first(first), m_layout(layout), m_habits(habits), m_table(table),
          m_rows(table.appendBlankRows(batch.size())), m_firstRow(table.rowCount() - batch.size()),
          m_stopped(batch.size())
    {
        for (const rowparts::Range &lines : rowparts::split(0, batch.size(), partLines))
            m_parts.emplace_back().lines = lines;
        m_stored.emplace(int(m_parts.size()), [this](int part) { store(m_parts[std::size_t(part)]); });
    }
    // A read that failed meanwhile still waits for the parts before the batch goes (the store's
    // destructor); store() throws nothing.
    BatchStore(const BatchStore &) = delete;
    BatchStore &operator=(const BatchStore &) = delete;

    // Gives the rows their notes. When a line stopped the load, the first in the file's order did:
    // the rows after it go, and it is stored again as one pass stores it, which raises its error.
    void finish()
    {
        m_stored->finish();
        const int count = m_batch.size();
        for (Part &part : m_parts) {
            for (auto &[index, note] : part.notes)
                m_table.setReaderNote(m_firstRow + index, std::move(note));
            if (part.stop < 0)
                continue;
            m_table.dropLastRows(count - part.stop);
            LineCutter cutter(m_layout, m_habits);
            storeRow(m_batch.line(part.stop), m_layout, m_first + part.stop, m_table, cutter);
            // Stored the second time (a failure for want of memory, say): the first failure stands.
            std::rethrow_exception(part.failure);
        }
    }

private:
    struct Part {
        rowparts::Range lines; // of the batch
        std::vector<std::pair<int, ReaderNote>> notes;
        int stop = -1; // the line that stopped it
        std::exception_ptr failure;
    };

    void store(Part &part)
    {
        LineCutter cutter(m_layout, m_habits);
        // A part need not go past a line that stopped another part before it.
        for (int i = part.lines.begin; i < part.lines.end && i < m_stopped.load(std::memory_order_relaxed);
             ++i) {
            try {
                ReaderNote note =
                    storeLine(m_batch.line(i), m_layout, m_first + i, PendingRowWriter(m_rows[i]), cutter);
                if (!note.isEmpty())
                    part.notes.emplace_back(i, std::move(note));
            } catch (...) {
                part.stop = i;
                part.failure = std::current_exception();
                for (int seen = m_stopped.load(); i < seen && !m_stopped.compare_exchange_weak(seen, i);)
                    ;
                return;
            }
        }
    }

    const LineBatch &m_batch;
    qint32 m_first;
    linelayout::Layout m_layout;
    const FileHabits &m_habits;
    RecordTable &m_table;
    char *const *m_rows;
    int m_firstRow;
    std::vector<Part> m_parts;
    std::atomic<int> m_stopped;
    std::optional<rowparts::SharedParts> m_stored; // last: it goes first, waiting for its parts
};

// The habits of the file from where the device stands, which is where it is put back. The scan stops
// as soon as the rest of the file can change nothing, which for a cp1252 file with an accented
// letter is at that letter.
FileHabits scanHabits(QIODevice &device, linelayout::Layout layout)
{
    const qint64 start = device.pos();
    HabitScan scan(layout);
    LineReader lines(device);
    QByteArray line;
    while (!scan.settled() && lines.next(line))
        scan.add(line);
    errno = 0;
    if (!device.seek(start))
        throw AppError(ioerror::message(errno != 0 ? errno : EIO));
    return scan.habits();
}

// The rest of a device that cannot go back, read whole.
QByteArray readWhole(QIODevice &device)
{
    QByteArray whole;
    for (;;) {
        const qsizetype kept = whole.size();
        whole.resize(kept + kBlockSize);
        errno = 0;
        const qint64 count = device.read(whole.data() + kept, kBlockSize);
        if (count < 0)
            throw AppError(ioerror::message(errno != 0 ? errno : EIO));
        whole.resize(kept + count);
        if (count == 0)
            return whole;
    }
}

FileNotes notesOf(const FileHabits &habits, linelayout::Layout layout)
{
    FileNotes notes;
    const std::pair<bool, FileNote::Kind> kinds[] = {
        {habits.utf8, FileNote::Kind::Utf8},
        {habits.byteOrderMark, FileNote::Kind::ByteOrderMark},
        {habits.everyFieldQuoted, FileNote::Kind::Quotes},
        {habits.quoted && !habits.everyFieldQuoted, FileNote::Kind::SomeQuotes},
        {habits.trailingSeparator, FileNote::Kind::TrailingSeparator},
    };
    for (const auto &[taken, kind] : kinds) {
        if (taken)
            notes.append(fileNote(kind, layout));
    }
    return notes;
}

} // namespace

LineReader::LineReader(QIODevice &device)
    : m_device(device), m_buffer(std::make_unique_for_overwrite<char[]>(std::size_t(m_blockSize))),
      m_capacity(m_blockSize)
{}

bool LineReader::readBlock()
{
    // The buffer only grows, by doubling, and its first m_filled bytes are the block: a device that
    // yields a few bytes at a time costs a read and no reallocation per few bytes.
    if (m_capacity < m_filled + m_blockSize) {
        const qsizetype capacity = std::max(m_filled + m_blockSize, 2 * m_capacity);
        auto buffer = std::make_unique_for_overwrite<char[]>(std::size_t(capacity));
        if (m_filled > 0)
            std::memcpy(buffer.get(), m_buffer.get(), std::size_t(m_filled));
        m_buffer = std::move(buffer);
        m_capacity = capacity;
    }
    errno = 0;
    const qint64 count = m_device.read(m_buffer.get() + m_filled, m_blockSize);
    if (count < 0)
        throw AppError(ioerror::message(errno != 0 ? errno : EIO));
    m_filled += count;
    // A device that fills its block has more to give: the block grows to the full size.
    if (count == m_blockSize && m_blockSize < kBlockSize)
        m_blockSize *= 2;
    return count > 0;
}

void LineReader::chooseLineEnd()
{
    // A CR decides as soon as one is seen, which in a file of CR LF lines is within its first line;
    // a file without one is known only at its end. A device that can go back is scanned and rewound,
    // so that such a file is not held whole in memory; any other keeps its look-ahead to be split.
    const bool rewinds = !m_device.isSequential();
    const qint64 start = rewinds ? m_device.pos() : 0;
    bool dropped = false;
    qsizetype scanned = 0;
    while (m_lineEnd == 0) {
        const char *begin = m_buffer.get() + scanned;
        const char *end = m_buffer.get() + m_filled;
        const auto *cr = static_cast<const char *>(std::memchr(begin, '\r', std::size_t(end - begin)));
        // Nothing after a Ctrl+Z is read, so a CR there does not count.
        if (std::memchr(begin, kCtrlZ, std::size_t((cr ? cr : end) - begin))) {
            m_lineEnd = '\n';
        } else if (cr) {
            m_lineEnd = '\r';
        } else {
            if (rewinds && m_filled > 0) {
                m_filled = 0;
                dropped = true;
            }
            scanned = m_filled;
            if (!readBlock())
                m_lineEnd = '\n';
        }
    }
    if (dropped) {
        m_filled = 0;
        errno = 0;
        if (!m_device.seek(start))
            throw AppError(ioerror::message(errno != 0 ? errno : EIO));
    }
    m_pos = 0;
}

bool LineReader::next(QByteArray &line)
{
    line.resize(0);
    return appendLine(line);
}

bool LineReader::appendLine(QByteArray &line)
{
    if (m_lineEnd == 0)
        chooseLineEnd();
    const qsizetype start = line.size();
    while (!m_end) {
        if (m_pos == m_filled) {
            m_filled = 0;
            m_pos = 0;
            if (!readBlock()) {
                m_end = true;
                break;
            }
        }
        if (m_afterCr) {
            m_afterCr = false;
            if (m_buffer.get()[m_pos] == '\n') {
                ++m_pos;
                continue;
            }
        }
        const char *begin = m_buffer.get() + m_pos;
        const char *end = m_buffer.get() + m_filled;
        const auto *found =
            static_cast<const char *>(std::memchr(begin, m_lineEnd, std::size_t(end - begin)));
        const char *lineEnd = found ? found : end;
        const auto *ctrlZ =
            static_cast<const char *>(std::memchr(begin, kCtrlZ, std::size_t(lineEnd - begin)));
        const char *stop = ctrlZ ? ctrlZ : lineEnd;
        line.append(begin, stop - begin);
        m_pos += stop - begin;
        if (stop == end)
            continue;
        if (*stop == kCtrlZ) {
            m_end = true;
            break;
        }
        ++m_pos;
        m_afterCr = m_lineEnd == '\r';
        return true;
    }
    // Ctrl+Z or the end right after a line end gives no further line.
    return line.size() > start;
}

FileNotes read(QIODevice &device, linelayout::Layout layout, RecordTable &table, int partLines)
{
    // Its habits are known only at its end, and it cannot go back to read it again.
    if (device.isSequential()) {
        QBuffer whole;
        whole.setData(readWhole(device));
        whole.open(QIODevice::ReadOnly);
        return read(whole, layout, table, partLines);
    }
    SuspendedDisplay suspended(table);
    table.open();
    const FileHabits habits = scanHabits(device, layout);
    partLines = std::clamp(partLines, 1, 1 << 20);
    // A part for every thread: the batches in memory, two of them, grow with the threads. Smaller
    // parts would wake the threads more often for the same lines.
    const int batchLines = QThreadPool::globalInstance()->maxThreadCount() * partLines;
    LineReader lines(device);
    // One batch is read while the other is stored.
    std::array<LineBatch, 2> batches;
    int reading = 0;
    std::unique_ptr<BatchStore> storing;
    qint32 number = 1;
    int emptyLines = 0; // not yet stored: they are dropped when nothing but empty lines follows
    bool first = true;
    for (bool more = true; more;) {
        LineBatch &batch = batches[std::size_t(reading)];
        batch.clear();
        while (batch.size() < batchLines) {
            const qsizetype start = batch.bytes.size();
            more = lines.appendLine(batch.bytes);
            if (!more)
                break;
            QByteArrayView view = QByteArrayView(batch.bytes).sliced(start);
            if (first && habits.byteOrderMark)
                view = withoutMark(view);
            first = false;
            if (view.isEmpty()) {
                batch.bytes.resize(start);
                ++emptyLines;
                continue;
            }
            for (; emptyLines > 0; --emptyLines)
                batch.add(batch.bytes.size()); // no bytes
            batch.add(batch.bytes.size() - view.size());
        }
        if (storing)
            storing->finish();
        storing.reset();
        if (batch.size() > 0) {
            storing = std::make_unique<BatchStore>(batch, number, layout, habits, table, partLines);
            number += batch.size();
            reading ^= 1;
        }
    }
    if (storing)
        storing->finish();
    return notesOf(habits, layout);
}

FileNotes read(const QString &path, linelayout::Layout layout, RecordTable &table)
{
    // A mistyped name would open an empty listing, which "Crear Arch." would then write as an empty
    // file; a folder opens on some systems and only reading it fails. Both are refused by name.
    const QFileInfo info(path);
    const QString shown = QDir::toNativeSeparators(path);
    if (info.isDir())
        throw AppError(QStringLiteral("\"%1\" es una carpeta, no un archivo").arg(shown));
    if (!info.exists())
        throw AppError(QStringLiteral("No existe el archivo \"%1\"").arg(shown));
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        const int cause = systemerror::readFailureCause(path, errno);
        throw AppError(ioerror::message(cause != 0 ? cause : EIO));
    }
    return read(file, layout, table);
}

} // namespace declaration
