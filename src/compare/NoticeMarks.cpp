/*
 * Places a comparison's line notices on table cells so the grid can still find them after edits.
 * The constructor files each notice under its row's worker key, together with the text the cell
 * had when compared. contains and reason look up the worker of the row as it stands now. They keep
 * only the marks whose field and text still match.
 */
#include "compare/NoticeMarks.h"

#include "model/FieldCatalogue.h"
#include "model/RecordTable.h"

namespace {

const int kRut = catalogue::indexOf("rut");
const int kTipoTrab = catalogue::indexOf("tipo_trab");

} // namespace

NoticeMarks::NoticeMarks(const RecordTable &here, const monthcompare::Comparison &comparison)
{
    using monthcompare::NoticeKind;
    for (const monthcompare::Notice &notice : comparison.notices) {
        const bool ofLine = notice.kind == NoticeKind::NotHired || notice.kind == NoticeKind::CodeChanged
                            || notice.kind == NoticeKind::IncomeChanged;
        if (!ofLine || notice.row < 0 || notice.row >= here.rowCount())
            continue;
        m_workers[workerAt(here, notice.row)].append(
            {notice.position, here.textAt(notice.row, notice.position), notice});
        // One bit per field lets marksAt refuse a field with no mark before any hash lookup.
        m_positions.set(std::size_t(notice.position));
    }
}

NoticeMarks::Worker NoticeMarks::workerAt(const RecordTable &table, int row) const
{
    const RowView view = table.rowView(row);
    // The key is the numeric `rut` and whether `tipo_trab` trims to "8", so lines of the same
    // worker share one list of marks.
    return {view.value(kRut).number, view.value(kTipoTrab).text.trimmed() == "8"};
}

const QList<NoticeMarks::Mark> *NoticeMarks::marksAt(const RecordTable &table, int row, int position) const
{
    if (position < 0 || position >= int(m_positions.size()) || !m_positions.test(std::size_t(position))
        || row < 0 || row >= table.rowCount())
        return nullptr;
    const auto found = m_workers.constFind(workerAt(table, row));
    return found == m_workers.constEnd() ? nullptr : &*found;
}

bool NoticeMarks::contains(const RecordTable &table, int row, int position) const
{
    const QList<Mark> *marks = marksAt(table, row, position);
    if (!marks)
        return false;
    for (const Mark &mark : *marks) {
        // A mark counts only while the cell still holds its compared text, so an edited cell loses
        // its notice.
        if (mark.position == position && table.textAt(row, position) == mark.text)
            return true;
    }
    return false;
}

QString NoticeMarks::reason(const RecordTable &table, int row, int position) const
{
    const QList<Mark> *marks = marksAt(table, row, position);
    if (!marks)
        return {};
    QStringList reasons;
    for (const Mark &mark : *marks) {
        if (mark.position == position && table.textAt(row, position) == mark.text)
            reasons.append(monthcompare::reason(mark.notice));
    }
    // Several matching marks, such as two lines of one worker with the same text, give their
    // reasons joined by line breaks.
    return reasons.join(QLatin1Char('\n'));
}
