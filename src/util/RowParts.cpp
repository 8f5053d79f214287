#include "util/RowParts.h"

#include <QThreadPool>
#include <QUnhandledException>
#include <QtConcurrentRun>

#include <exception>

namespace rowparts {

std::vector<Range> split(int begin, int end, int size)
{
    std::vector<Range> parts;
    for (int first = begin; first < end;) {
        const int last = end - first > size ? first + size : end;
        parts.push_back({first, last});
        first = last;
    }
    return parts;
}

void finish(QFuture<void> job)
{
    try {
        job.waitForFinished();
    } catch (const QUnhandledException &failure) {
        if (const std::exception_ptr thrown = failure.exception())
            std::rethrow_exception(thrown);
        throw;
    }
}

SharedParts::SharedParts(int count, std::function<void(int)> work) : m_work(std::move(work)), m_count(count)
{
    // A task for every thread of the pool, the caller joining in at finish(); never more than the
    // parts the caller would leave them.
    const int tasks = std::min(QThreadPool::globalInstance()->maxThreadCount(), count - 1);
    for (int task = 0; task < tasks; ++task)
        m_tasks.append(QtConcurrent::run([this] { takeParts(); }));
}

SharedParts::~SharedParts()
{
    // A caller already failing must not leave a part at work on what it is about to destroy.
    m_next.store(m_count);
    wait();
}

void SharedParts::finish()
{
    takeParts();
    wait();
    const std::scoped_lock lock(m_mutex);
    if (m_failure)
        std::rethrow_exception(std::exchange(m_failure, nullptr));
}

void SharedParts::takeParts()
{
    for (int part = m_next++; part < m_count; part = m_next++) {
        try {
            m_work(part);
        } catch (...) {
            const std::scoped_lock lock(m_mutex);
            if (!m_failure)
                m_failure = std::current_exception();
        }
    }
}

void SharedParts::wait()
{
    for (QFuture<void> &task : m_tasks)
        task.waitForFinished();
    m_tasks.clear();
}

} // namespace rowparts
