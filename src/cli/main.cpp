// texmendo-check: checks declaration files from the command line as the window program does when it
// opens them, one after another (see CheckOptions.h and the usage text). Exit status 0 when no file
// has an observation, 1 when some have, 2 when a file could not be read or the command line is wrong.

#include "checks/CodeTables.h"
#include "cli/CheckOptions.h"
#include "cli/FileCheck.h"
#include "platform/system/StandardStreams.h"
#include "util/AppError.h"
#include "util/ProgramInfo.h"
#include "util/SavedFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

enum Status { kClean = 0, kObservations = 1, kFailure = 2 };

const QString kName = QStringLiteral("texmendo-check");

// Standard output and error as unbuffered devices, so that each file's line goes out as soon as it
// is known and a refused write is seen at once.
struct Streams {
    Streams()
    {
        out.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered);
        err.open(STDERR_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    // UTF-8 on every system, so that a Windows program's output is the Linux program's.
    void print(const QString &line) { savedfile::writeAll(out, line.toUtf8() + '\n'); }
    // A message to the user; nothing is left to tell when standard error itself fails.
    void tell(const QString &message) { err.write(message.toUtf8()); }

    QFile out;
    QFile err;
};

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
    const CodeTables codes = CodeTables::read(codeTablePath);
    int status = kClean;
    for (const QString &path : options.files) {
        const filecheck::Result result = filecheck::check(path, options.layout, codes, options.list);
        if (!result.failure.isEmpty()) {
            streams.tell(QStringLiteral("%1: %2: %3\n").arg(kName, path, result.failure));
            status = kFailure;
            continue;
        }
        streams.print(filecheck::summary(path, result));
        if (options.list)
            savedfile::writeAll(streams.out, filecheck::prefixedList(path, result.list));
        if (result.observations > 0 && status == kClean)
            status = kObservations;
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
            savedfile::writeAll(streams.out, checkoptions::usage().toUtf8());
            return kClean;
        case checkoptions::Request::Version:
            streams.print(kName + QLatin1Char(' ') + programinfo::versionText());
            return kClean;
        case checkoptions::Request::Wrong:
            streams.tell(kName + QStringLiteral(": ") + parsed.error + QLatin1Char('\n')
                         + checkoptions::usage().section(QLatin1Char('\n'), 0, 0)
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
