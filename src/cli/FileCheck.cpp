#include "cli/FileCheck.h"

#include "checks/ObservationList.h"
#include "checks/Observations.h"
#include "io/DeclarationReader.h"
#include "io/LayoutDetection.h"
#include "model/RecordTable.h"
#include "util/AppError.h"
#include "util/Cp1252.h"

#include <QBuffer>
#include <QFileInfo>

namespace filecheck {

namespace {

QString counted(int count, const char *one, const char *many)
{
    return QString::number(count) + QLatin1Char(' ') + QString::fromUtf8(count == 1 ? one : many);
}

} // namespace

Result check(const QString &path, std::optional<linelayout::Layout> layout, const CodeTables &codes,
             bool withList)
{
    Result result;
    const QFileInfo file(path);
    if (!file.exists()) {
        result.failure = QStringLiteral("no existe");
        return result;
    }
    if (file.isDir()) {
        result.failure = QStringLiteral("es una carpeta, no un archivo");
        return result;
    }
    RecordTable table;
    try {
        declaration::read(
            path, layout ? *layout : declaration::plainLayout(path).value_or(linelayout::Layout::Fixed),
            table);
    } catch (const AppError &error) {
        // The message of a stopped load names its line on a line of its own.
        result.failure = QStringLiteral("no se pudo leer: ") + QString(error.message()).replace(u'\n', u' ');
        return result;
    }
    const Observations observations(table, codes);
    result.lines = table.rowCount();
    result.observations = observations.count();
    result.linesWithObservations = observations.lineCount();
    if (withList) {
        QBuffer buffer(&result.list);
        buffer.open(QIODevice::WriteOnly);
        observationlist::write(table, observations, buffer);
    }
    return result;
}

QString summary(const QString &name, const Result &result)
{
    QString text = name + QStringLiteral(": ") + counted(result.lines, "línea", "líneas");
    if (result.observations == 0)
        return text + QStringLiteral(", sin observaciones");
    return text + QStringLiteral(", ") + counted(result.observations, "observación", "observaciones")
           + QStringLiteral(" en ") + counted(result.linesWithObservations, "línea", "líneas");
}

QByteArray prefixedList(const QString &name, const QByteArray &list)
{
    const QByteArray prefix = cp1252::fromUnicode(name) + ';';
    QByteArray out;
    out.reserve(list.size() + list.count('\n') * prefix.size());
    // No value holds a carriage return (it ends the reader's lines), so "\r\n" ends each line.
    qsizetype start = 0;
    while (start < list.size()) {
        qsizetype end = list.indexOf("\r\n", start);
        end = end < 0 ? list.size() : end + 2;
        out += prefix;
        out += QByteArrayView(list).sliced(start, end - start);
        start = end;
    }
    return out;
}

} // namespace filecheck
