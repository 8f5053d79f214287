#pragma once

#include <QFuture>
#include <QtConcurrentMap>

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

// QtConcurrent::blockingMap of `work` over `parts`, a failure thrown as finish() throws it.
template <typename Parts, typename Work> void map(Parts &parts, Work &&work)
{
    finish(QtConcurrent::map(parts, std::forward<Work>(work)));
}

} // namespace rowparts
