#pragma once

#include <QtGlobal>

#include <csignal>

#ifdef Q_OS_WIN
// Windows has no limit on the size of a process's files: never active there.
class FileSizeLimit {
public:
    explicit FileSizeLimit(quint64) {}
    bool isActive() const { return false; }
};
#else
#include <sys/resource.h>

// Lowers the largest file this process may write for the lifetime of the object; writing past it
// fails with EFBIG, as a real file on a full disk fails part way.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        m_active = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;
    bool isActive() const { return m_active; }

private:
    rlimit m_previous{};
    void (*m_handler)(int) = nullptr;
    bool m_active = false;
};
#endif
