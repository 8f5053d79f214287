/*
 * Keeps, for each row of a RecordTable, the set of cells that servicechecks::check marks, along
 * with running totals of marked cells and marked lines. The table's signals drive the updates: a
 * changed, inserted or removed row is rechecked or shifted at once. A reset either rechecks every
 * row or, above kStepRows rows, clears the marks and lets m_steps check kStepRows rows per timer
 * tick. m_pending separates the checked rows from the waiting ones; const queries either check one
 * waiting row on demand or call checkPending to finish the rest first. setCells is where m_count
 * and m_lineCount are brought into step with m_cells.
 */
#include "checks/Observations.h"

#include "model/RecordTable.h"
#include "util/RowParts.h"

#include <algorithm>
#include <vector>

using servicechecks::CellSet;

namespace {

// The lines of a table are checked independently of each other, in parts of this many lines on
// every processor, so that a large file is checked in a fraction of the time; a smaller table is
// not worth a thread.
constexpr int kPartRows = 4096;

// A step checks this many lines, a few milliseconds' work between two turns of the event loop; a
// table no larger is checked at once.
constexpr int kStepRows = 16384;

} // namespace

Observations::Observations(const RecordTable &table, CodeTables codes, QObject *parent, QDate today)
    : QObject(parent), m_table(table), m_codes(std::move(codes)), m_today(today)
{
    // Each lambda updates first and then emits changed(), so a listener reads counts that already
    // include the change.
    connect(&table, &RecordTable::rowChanged, this, [this](int row) {
        checkRow(row);
        Q_EMIT changed();
    });
    connect(&table, &RecordTable::rowInserted, this, [this](int row) {
        rowInserted(row);
        Q_EMIT changed();
    });
    connect(&table, &RecordTable::rowRemoved, this, [this](int row) {
        rowRemoved(row);
        Q_EMIT changed();
    });
    // tableReset emits changed() itself, and skips it when the values have not changed.
    connect(&table, &RecordTable::tableReset, this, &Observations::tableReset);
    // The timer keeps its default interval of 0, so once started it fires on every turn of the
    // event loop until checkStep stops it.
    connect(&m_steps, &QTimer::timeout, this, &Observations::checkStep);
    // The constructor checks every row synchronously, so isChecking() is false right after
    // construction.
    checkAll();
}

void Observations::setCodeTables(CodeTables codes)
{
    m_codes = std::move(codes);
    checkAll();
    Q_EMIT changed();
}

CellSet Observations::cells(int row) const
{
    if (row < 0 || row >= int(m_cells.size()))
        return {};
    // A waiting row is checked now and stored through setCells, which adds its marks to the
    // counts. checkRows later empties it through setCells before checking the range again, so it
    // is never counted twice.
    if (row >= m_pending)
        setCells(row, servicechecks::check(m_table, row, m_codes, m_today));
    return m_cells[std::size_t(row)];
}

QString Observations::reason(int row, int position) const
{
    if (!contains(row, position))
        return {};
    // The marks only decide whether there is a reason. The text is built by running the checks
    // again, with messages this time.
    return servicechecks::reason(m_table, row, position, m_codes, m_today);
}

QList<ObservationCell> Observations::all() const
{
    checkPending();
    QList<ObservationCell> cells;
    cells.reserve(m_count);
    for (int row = 0; row < int(m_cells.size()); ++row) {
        const CellSet &set = m_cells[std::size_t(row)];
        for (int position = set.firstFrom(0); position >= 0; position = set.firstFrom(position + 1))
            cells.append({row, position});
    }
    return cells;
}

std::optional<ObservationCell> Observations::next(int row, int position) const
{
    checkPending();
    const int rows = int(m_cells.size());
    if (row >= 0 && row < rows) {
        // Starting at position + 1 skips the cell itself. For row -1 this step is skipped and the
        // loops below start at row 0.
        if (const int after = m_cells[std::size_t(row)].firstFrom(position + 1); after >= 0)
            return ObservationCell{row, after};
    }
    // The lines after it, then from the top down to the cell's own line.
    for (int r = std::max(row + 1, 0); r < rows; ++r) {
        if (!m_cells[std::size_t(r)].isEmpty())
            return ObservationCell{r, m_cells[std::size_t(r)].firstFrom(0)};
    }
    // The wrap ends at the cell's own line, so the first marked cell of that line is found too,
    // and that may be the cell itself. Example: three rows, with only (1,5) marked; next(1,5)
    // finds nothing after position 5 or in row 2, then wraps and returns (1,5). For row -1 this
    // loop does not run, because the first loop already covered every row.
    for (int r = 0; r <= std::min(row, rows - 1); ++r) {
        if (!m_cells[std::size_t(r)].isEmpty())
            return ObservationCell{r, m_cells[std::size_t(r)].firstFrom(0)};
    }
    return std::nullopt;
}

std::optional<ObservationCell> Observations::previous(int row, int position) const
{
    checkPending();
    constexpr int kLast = catalogue::kFieldCount - 1;
    const int rows = int(m_cells.size());
    if (row >= 0 && row < rows) {
        if (const int before = m_cells[std::size_t(row)].lastUpTo(position - 1); before >= 0)
            return ObservationCell{row, before};
    }
    // For row -1 this loop starts at -2 and does not run. The wrap below then searches every row
    // from the last one up.
    for (int r = std::min(row - 1, rows - 1); r >= 0; --r) {
        if (!m_cells[std::size_t(r)].isEmpty())
            return ObservationCell{r, m_cells[std::size_t(r)].lastUpTo(kLast)};
    }
    // The wrap runs from the last line down to the cell's own line, where lastUpTo(kLast) can
    // return the cell itself or a cell after it on the same line.
    for (int r = rows - 1; r >= std::max(row, 0); --r) {
        if (!m_cells[std::size_t(r)].isEmpty())
            return ObservationCell{r, m_cells[std::size_t(r)].lastUpTo(kLast)};
    }
    return std::nullopt;
}

void Observations::checkAll()
{
    // Every row starts empty and the counts start at zero, so checkRows can add each row's marks
    // exactly once.
    m_cells.assign(std::size_t(m_table.rowCount()), CellSet());
    m_count = 0;
    m_lineCount = 0;
    m_pending = 0;
    checkRows(0, int(m_cells.size()));
    seen();
}

void Observations::checkPending() const
{
    if (isChecking())
        checkRows(m_pending, int(m_cells.size()));
}

void Observations::checkRows(int begin, int end) const
{
    // Through setCells each row's old marks leave the counts. The checking pass below then writes
    // m_cells directly, and the loop after it adds every row of the range back once.
    for (int row = begin; row < end; ++row)
        setCells(row, CellSet()); // a line asked for on the way was checked then
    std::vector<rowparts::Range> parts = rowparts::split(begin, end, kPartRows);
    // The parts cover disjoint row ranges, so each part writes only its own elements of m_cells.
    // The counts are left alone here and summed afterwards.
    rowparts::map(parts, [this](const rowparts::Range &rows) {
        for (int row = rows.begin; row < rows.end; ++row)
            m_cells[std::size_t(row)] = servicechecks::check(m_table, row, m_codes, m_today);
    });
    for (int row = begin; row < end; ++row) {
        const CellSet &cells = m_cells[std::size_t(row)];
        m_count += cells.count();
        m_lineCount += cells.isEmpty() ? 0 : 1;
    }
    // Every row before `end` is now checked. Rows between end and the table's end still wait.
    m_pending = end;
}

void Observations::checkStep()
{
    if (isChecking())
        checkRows(m_pending, std::min(m_pending + kStepRows, int(m_cells.size())));
    // changed() is emitted only after the step that checks the last row, and the timer is stopped
    // there.
    if (!isChecking()) {
        m_steps.stop();
        Q_EMIT changed();
    }
}

void Observations::checkRow(int row)
{
    // A size that differs from the table's means an insertion or removal went unheard. Checking
    // every row again resets the marks to match the table.
    if (int(m_cells.size()) != m_table.rowCount()) {
        checkAll(); // a change it did not hear of; never leave the marks on the wrong lines
        return;
    }
    if (row < 0 || row >= m_table.rowCount())
        return;
    setCells(row, servicechecks::check(m_table, row, m_codes, m_today));
    seen();
}

void Observations::rowInserted(int row)
{
    // Inserting at the end is allowed (row equal to the old size), but the table must already hold
    // exactly one more row than m_cells.
    if (int(m_cells.size()) + 1 != m_table.rowCount() || row < 0 || row > int(m_cells.size())) {
        checkAll();
        return;
    }
    m_cells.insert(m_cells.begin() + row, CellSet());
    // An insertion before m_pending pushes the first waiting row back by one. If it were not
    // moved, a row that was already checked would later be checked and counted again.
    if (row < m_pending)
        ++m_pending;
    setCells(row, servicechecks::check(m_table, row, m_codes, m_today));
    seen();
}

void Observations::rowRemoved(int row)
{
    if (int(m_cells.size()) - 1 != m_table.rowCount() || row < 0 || row >= int(m_cells.size())) {
        checkAll();
        return;
    }
    // Emptying the row through setCells first takes its marks out of m_count and m_lineCount
    // before the row is erased.
    setCells(row, CellSet());
    m_cells.erase(m_cells.begin() + row);
    if (row < m_pending)
        --m_pending;
    seen();
}

void Observations::tableReset()
{
    // A reset is skipped when the row count matches and the table's value revision is the one
    // seen() recorded. In that case no changed() is emitted either.
    if (int(m_cells.size()) == m_table.rowCount() && m_table.valueRevision() == m_seenRevision)
        return;
    // A table of up to kStepRows rows is checked at once. A larger one starts empty, with zero
    // counts, and grows as the timer steps run.
    if (m_table.rowCount() <= kStepRows) {
        checkAll();
    } else {
        m_cells.assign(std::size_t(m_table.rowCount()), CellSet());
        m_count = 0;
        m_lineCount = 0;
        m_pending = 0;
        // The revision is recorded when stepping starts. A value change during stepping then
        // arrives as a row signal or as another reset.
        seen();
        m_steps.start();
    }
    Q_EMIT changed();
}

void Observations::setCells(int row, CellSet cells) const
{
    CellSet &kept = m_cells[std::size_t(row)];
    // Counts move by the difference. Example: a row held 3 marks and now holds 1, so m_count drops
    // by 2 while m_lineCount stays, since the row is non-empty both times.
    m_count += cells.count() - kept.count();
    m_lineCount += (cells.isEmpty() ? 0 : 1) - (kept.isEmpty() ? 0 : 1);
    kept = cells;
}

void Observations::seen()
{
    // tableReset compares against this revision to tell a reset that changed values from one that
    // only renumbered lines.
    m_seenRevision = m_table.valueRevision();
}
