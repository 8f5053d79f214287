#include "util/PartRunner.h"

#include <algorithm>
#include <system_error>
#include <utility>

PartRunner::PartRunner(int most) : m_most(std::clamp(int(std::thread::hardware_concurrency()) - 1, 0, most))
{}

void PartRunner::startHelpers()
{
    try {
        m_helpers.reserve(std::size_t(m_most));
        while (int(m_helpers.size()) < m_most)
            m_helpers.emplace_back([this] { help(); });
    } catch (const std::system_error &) {
        // Fewer helpers, or none: the caller takes the parts they would have.
    }
    m_most = int(m_helpers.size());
}

PartRunner::~PartRunner()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_helpers.clear();
}

void PartRunner::start(int count, std::function<void(int)> work)
{
    // A small file is read without a thread.
    if (count > 1 && m_helpers.size() < std::size_t(m_most))
        startHelpers();
    {
        std::unique_lock lock(m_mutex);
        // A helper that woke for the last job after it was done must be out of it first.
        m_finished.wait(lock, [this] { return m_busy == 0; });
        m_work = std::move(work);
        m_count = count;
        m_done = 0;
        m_failure = nullptr;
        m_next.store(0);
        ++m_job;
    }
    m_wake.notify_all();
}

void PartRunner::finish()
{
    if (const std::exception_ptr failure = settle())
        std::rethrow_exception(failure);
}

std::exception_ptr PartRunner::settle()
{
    takeParts();
    std::unique_lock lock(m_mutex);
    m_finished.wait(lock, [this] { return m_done == m_count; });
    return std::exchange(m_failure, nullptr);
}

void PartRunner::run(int count, std::function<void(int)> work)
{
    start(count, std::move(work));
    finish();
}

void PartRunner::takeParts()
{
    int done = 0;
    std::exception_ptr failure;
    for (int part; (part = m_next.fetch_add(1)) < m_count; ++done) {
        try {
            m_work(part);
        } catch (...) {
            // Thrown on a helper, it would end the program: it goes to the caller instead.
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (done == 0)
        return;
    bool last = false;
    {
        const std::lock_guard lock(m_mutex);
        if (failure && !m_failure)
            m_failure = failure;
        m_done += done;
        last = m_done == m_count;
    }
    if (last)
        m_finished.notify_all();
}

void PartRunner::help()
{
    unsigned seen = 0;
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this, seen] { return m_stopping || m_job != seen; });
            if (m_stopping)
                return;
            seen = m_job;
            ++m_busy;
        }
        takeParts();
        {
            const std::lock_guard lock(m_mutex);
            --m_busy;
        }
        m_finished.notify_all();
    }
}
