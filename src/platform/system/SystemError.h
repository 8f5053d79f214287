#pragma once

#include <QString>

// What the operating system says of a failed file operation, as an errno code, the one language of
// ioerror::message().
namespace systemerror {

// Why the file at `path` could not be replaced by a new one. On Windows the file calls leave errno
// alone, and a file that another program holds open cannot be replaced at all: the file is opened
// for deletion, alone, to ask the system why (held open by another program: EBUSY; refused: EACCES;
// gone: ENOENT). Elsewhere, or when that open succeeds, answers `reported`.
int replaceFailureCause(const QString &path, int reported);

// Why the file at `path` could not be opened for reading. On Windows a program that holds a file
// open may deny others even reading it (a spreadsheet holding a text file does): the file is
// opened again as Qt opens it, to ask the system why (EBUSY, EACCES, ENOENT as above). Elsewhere,
// or when that open succeeds, answers `reported`.
int readFailureCause(const QString &path, int reported);

// Why the write that just failed did, taken right after it. On Windows, where `reported` (errno) is
// 0 because the file calls leave it alone, the system's own last error (a full disk: ENOSPC; refused:
// EACCES; held: EBUSY); elsewhere, or when Windows names none of those, answers `reported`.
int writeFailureCause(int reported);

} // namespace systemerror
