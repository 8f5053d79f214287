// texmendo-check: checks declaration files from the command line as the window program does when it
// opens them, one after another, or compares one with last month's (see CheckOptions.h and the usage
// text). Exit status 0 when no file has an observation (a notice), 1 when some have, 2 when a file
// could not be read or the command line is wrong.

#include "checks/CodeTables.h"
#include "cli/CheckOptions.h"
#include "cli/FileCheck.h"
#include "cli/OutputEncoding.h"
#include "cli/RecipeRun.h"
#include "platform/system/StandardStreams.h"
#include "platform/system/TerminalEncoding.h"
#include "util/AppError.h"
#include "util/ProgramInfo.h"
#include "util/SavedFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

enum Status { kClean = 0, kObservations = 1, kFailure = 2 };

const QString kName = QStringLiteral("texmendo-check");

// Standard output and error as unbuffered devices, so that each file's line goes out as soon as it
// is known and a refused write is seen at once. Messages go in the terminal's character set, and
// so does the report unless it is a table asked for in another.
struct Streams {
    Streams()
    {
        out.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered);
        err.open(STDERR_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    void print(const QString &line) { savedfile::writeAll(out, report.encode(line + lineEnd)); }
    // A message to the user; nothing is left to tell when standard error itself fails.
    void tell(const QString &message) { err.write(terminal.encode(message)); }

    QFile out;
    QFile err;
    OutputEncoding terminal{terminalencoding::name()};
    OutputEncoding report = terminal;
    QString lineEnd = QStringLiteral("\n");
};

// The files to check: each argument that names a folder stands for the declaration files in it
// (".txt", in name order). A folder without one is named, and the status is a failure.
QStringList filesOf(const QStringList &arguments, Streams &streams, int &status)
{
    QStringList files;
    for (const QString &argument : arguments) {
        if (!QFileInfo(argument).isDir()) {
            files.append(argument);
            continue;
        }
        const QDir folder(argument);
        const QStringList names = folder.entryList({QStringLiteral("*.txt")},
                                                   QDir::Files | QDir::Readable | QDir::Hidden, QDir::Name);
        if (names.isEmpty()) {
            streams.tell(QStringLiteral("%1: %2: la carpeta no tiene archivos .txt\n").arg(kName, argument));
            status = kFailure;
        }
        for (const QString &name : names)
            files.append(folder.filePath(name));
    }
    return files;
}

int run(const checkoptions::Options &options, Streams &streams)
{
    QString codeTablePath = options.codeTables;
    if (codeTablePath.isEmpty()) {
        codeTablePath = programinfo::codeTableFilePath();
    } else if (!QFileInfo(codeTablePath).isFile()) {
        streams.tell(QStringLiteral("%1: no se encontró el archivo de tablas de códigos %2\n")
                         .arg(kName, codeTablePath));
        return kFailure;
    }
    const bool comparing = !options.compareWith.isEmpty();
    if (comparing && QFileInfo(options.files.constFirst()).isDir()) {
        streams.tell(QStringLiteral("%1: --compare compara un archivo, no una carpeta\n").arg(kName));
        return kFailure;
    }
    if (options.csv) {
        streams.report = OutputEncoding(options.cp1252 ? QByteArray("CP1252") : QByteArray("UTF-8"));
        streams.lineEnd = QStringLiteral("\r\n");
        streams.print(filecheck::csvHeader(comparing));
    }
    const CodeTables codes = CodeTables::read(codeTablePath);
    int status = kClean;
    const bool withList = options.list || options.csv;
    const auto show = [&](const filecheck::Entry &entry) {
        streams.print(options.csv ? filecheck::csvLine(entry) : filecheck::listLine(entry));
    };
    const bool repairing = !options.recipe.isEmpty();
    if (repairing && QFileInfo(options.files.constFirst()).isDir()) {
        streams.tell(QStringLiteral("%1: --recipe se aplica a un archivo, no a una carpeta\n").arg(kName));
        return kFailure;
    }
    for (const QString &path : filesOf(options.files, streams, status)) {
        reciperun::Outcome repaired;
        if (repairing) {
            repaired = reciperun::run(path, options.layout, codes,
                                      {options.recipe, options.output, options.writeAnyway}, withList);
            if (!options.csv && repaired.result.failure.isEmpty()) {
                for (const QString &step : repaired.steps)
                    streams.print(step);
            }
        }
        const filecheck::Result result =
            repairing   ? repaired.result
            : comparing ? filecheck::compare(path, options.compareWith, options.layout, codes, withList)
                        : filecheck::check(path, options.layout, codes, withList);
        if (!result.failure.isEmpty()) {
            streams.tell(QStringLiteral("%1: %2: %3\n").arg(kName, result.failedFile, result.failure));
            // Also in the report, so that one sent to a file names it.
            if (options.csv)
                show({result.failedFile, {}, -1, {}, result.failure});
            else
                streams.print(QStringLiteral("%1: %2").arg(result.failedFile, result.failure));
            status = kFailure;
            continue;
        }
        if (!options.csv)
            streams.print(filecheck::summary(path, result));
        for (const filecheck::Entry &note : result.notes)
            show(note);
        for (const filecheck::Entry &entry : result.entries)
            show(entry);
        if (result.observations > 0 && status == kClean)
            status = kObservations;
        if (!repaired.notWritten.isEmpty())
            streams.tell(QStringLiteral("%1: %2\n").arg(kName, repaired.notWritten));
    }
    return status;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const StandardStreams standardStreams;
    Streams streams;
    const checkoptions::Parsed parsed = checkoptions::parse(QCoreApplication::arguments());
    try {
        switch (parsed.request) {
        case checkoptions::Request::Help:
            savedfile::writeAll(streams.out, streams.terminal.encode(checkoptions::usage()));
            return kClean;
        case checkoptions::Request::Version:
            streams.print(kName + QLatin1Char(' ') + programinfo::versionText());
            return kClean;
        case checkoptions::Request::Wrong:
            streams.tell(kName + QStringLiteral(": ") + parsed.error + QLatin1Char('\n')
                         + checkoptions::usage().section(QLatin1Char('\n'), 0, 1)
                         + QStringLiteral("\nMás detalles con: %1 --help\n").arg(kName));
            return kFailure;
        case checkoptions::Request::Check:
            return run(parsed.options, streams);
        }
    } catch (const AppError &error) {
        // Standard output refused a line (a full disk, a closed pipe).
        streams.tell(QStringLiteral("%1: no se pudo escribir la salida: %2\n").arg(kName, error.message()));
    }
    return kFailure;
}
