#pragma once

#include <QFuture>
#include <QList>
#include <QtConcurrentMap>

#include <atomic>
#include <exception>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

// Whole-table work on every processor: the rows cut into parts that QtConcurrent works through on
// its global pool, whose threads stay alive from one job to the next.
namespace rowparts {

// Rows `begin` to `end` - 1 of a table.
struct Range {
    int begin = 0;
    int end = 0;
};

// Rows `begin` to `end` - 1 in parts of `size` rows, the last one shorter; none when there are none.
std::vector<Range> split(int begin, int end, int size);

// Waits until no part of `job` (a QtConcurrent::map over parts) is at work any more, then throws
// what the first part to fail threw, as it was thrown: QtConcurrent passes a QException (AppError)
// on as itself, and anything else wrapped in a QUnhandledException, which this takes off.
void finish(QFuture<void> job);

// Parts 0 to count - 1 taken in order by whoever is free: tasks that start at once on Qt's global
// pool, and the calling thread once it finish()es, so that a caller that had other work meanwhile
// (reading the next batch) then helps instead of waiting. `work` and what it uses live until
// finish() or the destructor, which waits without throwing.
class SharedParts {
public:
    SharedParts(int count, std::function<void(int)> work);
    ~SharedParts();
    SharedParts(const SharedParts &) = delete;
    SharedParts &operator=(const SharedParts &) = delete;

    // Takes the parts not yet taken, waits for the tasks, and throws again what the first part to
    // fail threw.
    void finish();

private:
    void takeParts();
    void wait();

    std::function<void(int)> m_work;
    int m_count;
    std::atomic<int> m_next{0};
    std::mutex m_mutex;
    std::exception_ptr m_failure; // guarded by m_mutex: the first part's to fail
    QList<QFuture<void>> m_tasks;
};

// QtConcurrent::blockingMap of `work` over `parts`, a failure thrown as finish() throws it.
template <typename Parts, typename Work> void map(Parts &parts, Work &&work)
{
    finish(QtConcurrent::map(parts, std::forward<Work>(work)));
}

} // namespace rowparts
