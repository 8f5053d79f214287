#include "io/DeclarationWriter.h"

#include "model/RecordTable.h"
#include "util/AppError.h"
#include "util/Cp1252.h"
#include "util/IoErrorMessage.h"
#include "util/Regional.h"
#include "util/RowParts.h"
#include "util/SavedFile.h"

#include <QFileDevice>
#include <QFuture>
#include <QScopeGuard>
#include <QThreadPool>
#include <QtConcurrentMap>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <utility>
#include <vector>

#ifdef __linux__
#include <fcntl.h>
#endif

namespace declaration {

namespace {

[[noreturn]] void fail(int cause)
{
    throw AppError(ioerror::message(cause != 0 ? cause : EIO));
}

// Every this many bytes written, the system is asked to start putting them on disk, so that the
// sync at the end, which the file's safety needs, waits for little more than the last of them.
constexpr qint64 kWritebackStep = qint64(8) << 20;

class BlockWriter {
public:
    explicit BlockWriter(QIODevice &device) : m_device(device) {}

    void write(const QByteArray &block)
    {
        if (block.isEmpty())
            return;
        savedfile::writeAll(m_device, block);
        m_written += block.size();
        if (m_written - m_startedWriteback >= kWritebackStep)
            startWriteback();
    }

private:
    void startWriteback()
    {
#ifdef __linux__
        // Only a hint: a device that is no file, or a system that refuses, loses nothing by it.
        if (auto *file = qobject_cast<QFileDevice *>(&m_device); file && file->handle() >= 0)
            sync_file_range(file->handle(), m_startedWriteback, m_written - m_startedWriteback,
                            SYNC_FILE_RANGE_WRITE);
#endif
        m_startedWriteback = m_written;
    }

    QIODevice &m_device;
    qint64 m_written = 0;
    qint64 m_startedWriteback = 0;
};

// The first row for which faultyField(table, row) names a field, and that field; row -1 when none
// does. Every row is asked, in parts on every processor, before a large file is written.
std::pair<int, int> firstFaultyRow(const RecordTable &table, int (*faultyField)(const RecordTable &, int))
{
    constexpr int kPartRowsToAsk = 4096;
    struct Part {
        rowparts::Range rows;
        std::pair<int, int> found{-1, 0};
    };
    std::vector<Part> parts;
    for (const rowparts::Range &rows : rowparts::split(0, table.rowCount(), kPartRowsToAsk))
        parts.emplace_back().rows = rows;
    // A part need not go past a row found in a part before it.
    std::atomic<int> earliest{table.rowCount()};
    rowparts::map(parts, [&](Part &part) {
        for (int row = part.rows.begin; row < part.rows.end && row < earliest.load(std::memory_order_relaxed);
             ++row) {
            if (const int field = faultyField(table, row)) {
                part.found = {row, field};
                for (int seen = earliest.load(); row < seen && !earliest.compare_exchange_weak(seen, row);)
                    ;
                return;
            }
        }
    });
    for (const Part &part : parts) {
        if (part.found.first >= 0)
            return part.found;
    }
    return {-1, 0};
}

} // namespace

std::optional<Misalignment> firstMisalignedLine(const RecordTable &table)
{
    const auto [row, field] = firstFaultyRow(table, linelayout::firstMisfitField);
    if (row < 0)
        return std::nullopt;
    return Misalignment{row, field, table.textAt(row, field), catalogue::field(field).line.width};
}

QString misalignmentQuestion(const Misalignment &misalignment)
{
    return QStringLiteral("La línea %1 no tendría %2 caracteres: el campo %3 tiene «%4» (%5) y su "
                          "ancho es %6, así que las columnas de los campos que le siguen quedarían "
                          "corridas. ¿Desea grabar el archivo de todos modos?")
        .arg(misalignment.row + 1)
        .arg(linelayout::kFixedLineLength)
        .arg(catalogue::caption(misalignment.field))
        .arg(cp1252::toUnicode(misalignment.text))
        .arg(regional::counted(misalignment.text.size(), u"carácter", u"caracteres"))
        .arg(misalignment.width);
}

std::optional<Misalignment> firstSplitLine(const RecordTable &table)
{
    const auto [row, field] = firstFaultyRow(table, linelayout::firstSeparatorField);
    if (row < 0)
        return std::nullopt;
    return Misalignment{row, field, table.textAt(row, field), 0};
}

QString splitQuestion(const Misalignment &misalignment)
{
    return QStringLiteral("La línea %1 tiene un «;» en el campo %2 («%3»), así que los campos que le "
                          "siguen quedarían corridos. ¿Desea grabar el archivo de todos modos?")
        .arg(misalignment.row + 1)
        .arg(catalogue::caption(misalignment.field))
        .arg(cp1252::toUnicode(misalignment.text));
}

void write(RecordTable &table, linelayout::Layout layout, QIODevice &device, int partRows)
{
    // A grid over the table would otherwise follow the walk row by row.
    SuspendedDisplay suspended(table);
    table.first();
    const int rows = table.rowCount();
    partRows = std::clamp(partRows, 1, 1 << 20);
    // The parts of a batch are composed on every processor, the calling thread's too, then written
    // in order; each part goes to a block of its own, kept from batch to batch.
    struct Part {
        rowparts::Range rows;
        QByteArray block;
    };
    std::vector<Part> parts;
    BlockWriter writer(device);
    // Thirty-two parts a thread: a batch is a job of QtConcurrent's, and a job costs more to start
    // than a part of a few rows (a few MiB of blocks for the fixed layout).
    const int batchRows = 32 * QThreadPool::globalInstance()->maxThreadCount() * partRows;
    for (int first = 0; first < rows; first += batchRows) {
        const std::vector<rowparts::Range> ranges =
            rowparts::split(first, std::min(rows, first + batchRows), partRows);
        parts.resize(ranges.size());
        for (std::size_t part = 0; part < ranges.size(); ++part)
            parts[part].rows = ranges[part];
        rowparts::map(parts, [&table, layout](Part &part) {
            part.block.resize(0);
            for (int row = part.rows.begin; row < part.rows.end; ++row) {
                linelayout::appendRow(part.block, table, row, layout);
                part.block.append("\r\n", 2);
            }
        });
        table.moveTo(first); // where a failed write leaves the cursor
        for (const Part &part : parts)
            writer.write(part.block);
    }
    if (rows > 0) {
        table.moveTo(rows - 1);
        table.next();
    }
    // A buffered file may fail only now, when its buffer goes to the system.
    if (auto *file = qobject_cast<QFileDevice *>(&device)) {
        errno = 0;
        if (!file->flush())
            fail(errno);
    }
}

void write(RecordTable &table, linelayout::Layout layout, const QString &path)
{
    savedfile::save(path, [&](QIODevice &file) { write(table, layout, file); });
}

} // namespace declaration
