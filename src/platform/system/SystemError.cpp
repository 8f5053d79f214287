#include "platform/system/SystemError.h"

#include <QDir>

#include <cerrno>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace systemerror {

#ifdef Q_OS_WIN
namespace {

// The errno counterpart of a Windows error code, or `reported` for the others.
int causeOf(DWORD error, int reported)
{
    switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EBUSY;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
        return EACCES;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return ENOENT;
    default:
        return reported;
    }
}

// Opens `path` with `access` and `sharing` and closes it again: the cause the system gives for a
// refusal, or `reported` when it opens.
int causeOfOpening(const QString &path, DWORD access, DWORD sharing, int reported)
{
    const std::wstring name = QDir::toNativeSeparators(path).toStdWString();
    HANDLE file = CreateFileW(name.c_str(), access, sharing, nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
        return reported;
    }
    return causeOf(GetLastError(), reported);
}

} // namespace
#endif

int replaceFailureCause(const QString &path, int reported)
{
#ifdef Q_OS_WIN
    return causeOfOpening(path, DELETE, 0, reported);
#else
    (void)path;
    return reported;
#endif
}

int readFailureCause(const QString &path, int reported)
{
#ifdef Q_OS_WIN
    return causeOfOpening(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, reported);
#else
    (void)path;
    return reported;
#endif
}

int writeFailureCause(int reported)
{
#ifdef Q_OS_WIN
    return reported != 0 ? reported : causeOf(GetLastError(), reported);
#else
    return reported;
#endif
}

} // namespace systemerror
