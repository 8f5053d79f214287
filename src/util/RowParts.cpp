#include "util/RowParts.h"

#include <QUnhandledException>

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

} // namespace rowparts
