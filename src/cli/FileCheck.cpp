/*
 * Turns a declaration file, or a pair of them for a month comparison, into a Result of counts,
 * file notes and optional list entries. load() reads the file in the given or guessed layout and,
 * for a separated file, searches for a column slip. check() and compare() feed loaded tables into
 * observations or month notices. A read that fails becomes a failure string instead of an
 * exception. summary(), listLine(), csvLine() and csvHeader() format a Result for output.
 */
#include "cli/FileCheck.h"

#include "checks/ObservationList.h"
#include "checks/Observations.h"
#include "checks/SlipFinder.h"
#include "checks/SlipNote.h"
#include "compare/MonthComparison.h"
#include "compare/NoticeList.h"
#include "io/DeclarationReader.h"
#include "io/LayoutDetection.h"
#include "model/FieldCatalogue.h"
#include "model/RecordTable.h"
#include "util/AppError.h"
#include "util/Cp1252.h"
#include "util/Regional.h"

#include <QFileInfo>

#include <memory>

namespace filecheck {

namespace {

void appendNotes(const QString &name, const FileNotes &notes, std::vector<Entry> &out)
{
    // Notes carry position -1 and an empty line number, which listLine() and csvLine() print as
    // file notes.
    for (const FileNote &note : notes)
        out.push_back({name, {}, -1, {}, note.text});
}

QString counted(qint64 count, const char16_t *one, const char16_t *many)
{
    return regional::counted(count, one, many);
}

// ";" would start another column.
QString column(QString text)
{
    return text.replace(u';', u',');
}

} // namespace

std::unique_ptr<Loaded> load(const QString &path, std::optional<linelayout::Layout> layout,
                             const CodeTables &codes)
{
    auto loaded = std::make_unique<Loaded>();
    const QFileInfo file(path);
    if (!file.exists()) {
        loaded->failure = QStringLiteral("no existe");
        return loaded;
    }
    if (file.isDir()) {
        loaded->failure = QStringLiteral("es una carpeta, no un archivo");
        return loaded;
    }
    // Without a given layout, the file's lines decide; if they cannot, it is read as fixed.
    const linelayout::Layout chosen =
        layout ? *layout : declaration::plainLayout(path).value_or(linelayout::Layout::Fixed);
    loaded->layout = chosen;
    try {
        loaded->notes = declaration::read(path, chosen, loaded->table);
    } catch (const AppError &error) {
        // The message of a stopped load names its line on a line of its own.
        loaded->failure = QStringLiteral("no se pudo leer: ") + QString(error.message()).replace(u'\n', u' ');
        return loaded;
    }
    // The slip search runs only for a separated layout, whether given or guessed. A finding adds
    // its own note after the reader's notes.
    if (chosen == linelayout::Layout::Separated) {
        try {
            loaded->slip = slips::find(path, codes);
            if (loaded->slip)
                loaded->notes.append({FileNote::Kind::ColumnSlip, slips::noteText(*loaded->slip)});
        } catch (const AppError &) {
            // The file was read once; a second reading that fails finds nothing more.
        }
    }
    return loaded;
}

Result check(const QString &path, std::optional<linelayout::Layout> layout, const CodeTables &codes,
             bool withList)
{
    const std::unique_ptr<Loaded> loaded = load(path, layout, codes);
    // A failed load still returns a Result, carrying the reason and the path.
    if (!loaded->failure.isEmpty()) {
        Result result;
        result.failure = loaded->failure;
        result.failedFile = path;
        return result;
    }
    const Observations observations(loaded->table, codes);
    return resultOf(path, *loaded, observations, withList);
}

Result resultOf(const QString &path, const Loaded &loaded, const Observations &observations, bool withList)
{
    Result result;
    const RecordTable &table = loaded.table;
    result.lines = table.rowCount();
    result.observations = observations.count();
    result.linesWithObservations = observations.lineCount();
    appendNotes(path, loaded.notes, result.notes);
    if (withList) {
        for (const ObservationCell &cell : observations.all()) {
            // The "N°" column shows the line's own kLinea value; when that is empty it shows the
            // 1-based row, so row 0 becomes "1".
            QByteArray line = table.textAt(cell.row, catalogue::kLinea);
            if (line.isEmpty())
                line = QByteArray::number(cell.row + 1);
            result.entries.push_back({path, QString::fromLatin1(line), cell.position,
                                      cp1252::toUnicode(table.textAt(cell.row, cell.position)),
                                      observations.reason(cell.row, cell.position)});
        }
    }
    return result;
}

Result compare(const QString &path, const QString &other, std::optional<linelayout::Layout> layout,
               const CodeTables &codes, bool withList)
{
    Result result;
    result.other = other;
    const std::unique_ptr<Loaded> here = load(path, layout, codes);
    if (!here->failure.isEmpty()) {
        result.failure = here->failure;
        result.failedFile = path;
        return result;
    }
    // The other file is loaded only if the first one was read, so the first failure is the one
    // reported.
    const std::unique_ptr<Loaded> there = load(other, layout, codes);
    if (!there->failure.isEmpty()) {
        result.failure = there->failure;
        result.failedFile = other;
        return result;
    }
    // The current file is passed first and last month's second.
    const monthcompare::Comparison comparison = monthcompare::compare(here->table, there->table);
    result.lines = here->table.rowCount();
    result.otherLines = there->table.rowCount();
    result.observations = comparison.count();
    result.linesWithObservations = comparison.lineCount();
    appendNotes(path, here->notes, result.notes);
    // Notes of both files are kept, the current file's first, each under its own name.
    appendNotes(other, there->notes, result.notes);
    if (withList) {
        for (const monthcompare::Notice &notice : comparison.notices) {
            // Notices are located in the current file's table, so every entry names path.
            result.entries.push_back({path, QString::fromLatin1(noticelist::lineNumber(here->table, notice)),
                                      notice.position, cp1252::toUnicode(monthcompare::value(notice)),
                                      monthcompare::reason(notice)});
        }
    }
    return result;
}

QString summary(const QString &name, const Result &result)
{
    QString text = name + QStringLiteral(": ") + counted(result.lines, u"línea", u"líneas");
    // A non-empty other marks a comparison and switches the wording to notices.
    if (!result.other.isEmpty()) {
        return text + QStringLiteral(", ")
               + (result.observations == 0 ? QStringLiteral("sin avisos")
                                           : counted(result.observations, u"aviso", u"avisos"))
               + QStringLiteral(" frente a %1 (%2)")
                     .arg(result.other, counted(result.otherLines, u"línea", u"líneas"));
    }
    if (result.observations == 0)
        return text + QStringLiteral(", sin observaciones");
    return text + QStringLiteral(", ") + counted(result.observations, u"observación", u"observaciones")
           + QStringLiteral(" en ") + counted(result.linesWithObservations, u"línea", u"líneas");
}

QString listLine(const Entry &entry)
{
    QString text = entry.file;
    if (!entry.line.isEmpty())
        text += QLatin1Char(':') + entry.line;
    // A note (position -1) has no field, so it is printed with "nota" instead of a field number
    // and name.
    if (entry.position < 0)
        return text + QStringLiteral(": nota: ") + entry.reason;
    return text
           + QStringLiteral(": [%1] %2: %3")
                 .arg(QString::number(entry.position), QLatin1String(catalogue::field(entry.position).name),
                      entry.reason);
}

QString csvLine(const Entry &entry)
{
    // Only file, value and reason have ';' replaced. A note leaves the field and name columns
    // empty: "file;;;;;reason" when line and value are empty.
    QString text = column(entry.file) + QLatin1Char(';') + entry.line + QLatin1Char(';');
    if (entry.position >= 0) {
        text += QString::number(entry.position) + QLatin1Char(';')
                + QLatin1String(catalogue::field(entry.position).name);
    } else {
        text += QLatin1Char(';');
    }
    return text + QLatin1Char(';') + column(entry.value) + QLatin1Char(';') + column(entry.reason);
}

QString csvHeader(bool notices)
{
    // The last header column matches the kind of entries, notices or observations.
    return notices ? QStringLiteral("Archivo;N°;Campo;Nombre;Valor;Aviso")
                   : QStringLiteral("Archivo;N°;Campo;Nombre;Valor;Observación");
}

} // namespace filecheck
