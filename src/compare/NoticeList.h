#pragma once

#include "compare/MonthComparison.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class QIODevice;
class RecordTable;

// The notices of a comparison as a text file, in the columns of the list of observations:
//
//   N°;Campo;Nombre;Valor;Aviso
//   <line>;<field number>;<field name>;<value>;<reason>
//
// one line per notice, in the comparison's order: the line's number here as the "N°" column shows
// it (empty for a notice of the whole file or of a worker who is not here), the field's number and
// catalogue name, the value (monthcompare::value()) and the reason. `heading` comes first, one line
// per text with only its reason (";;;;<text>"): what was compared with, and what the load did to
// the other file. Texts are cp1252, every line ends in CR LF, a ";" inside a column becomes ",".
namespace noticelist {

// The line's number of the notice's row here as the listing shows it; empty when it has none.
QByteArray lineNumber(const RecordTable &here, const monthcompare::Notice &notice);

// One line of the list, without its line end.
QByteArray line(const RecordTable &here, const monthcompare::Notice &notice);

// Writes the header, the heading and every notice to `device`. Every write is checked for its full
// byte count; a failed one raises AppError with the message for the cause.
void write(const RecordTable &here, const monthcompare::Comparison &comparison, QIODevice &device,
           const QStringList &heading = {});

// Writes the file at `path` as above through a temporary file beside it that takes the target's
// place only when every line is written; on failure the target is as before and AppError carries
// the message for the cause.
void write(const RecordTable &here, const monthcompare::Comparison &comparison, const QString &path,
           const QStringList &heading = {});

} // namespace noticelist
