#include "checks/SlipLineSource.h"

#include "util/AppError.h"
#include "util/IoErrorMessage.h"

#include <QIODevice>

#include <cerrno>

namespace slips::detail {

LineSource::LineSource(QIODevice &device) : m_device(device), m_start(device.pos()) {}

void LineSource::rewind()
{
    errno = 0;
    if (!m_device.seek(m_start))
        throw AppError(ioerror::message(errno != 0 ? errno : EIO));
    m_lines.emplace(m_device);
    m_row = -1;
}

bool LineSource::next()
{
    constexpr int kFields = catalogue::kLineFieldCount;
    while (m_lines->next(m_line)) {
        ++m_row;
        m_texts = linelayout::cut(m_line, linelayout::Layout::Separated);
        // A line of fewer fields repeats its last part; one of more keeps the rest in its last.
        const QByteArrayView last = m_texts[kFields - 1];
        if (last.data() != m_texts[kFields - 2].data() && !last.contains(linelayout::kSeparator))
            return true;
    }
    return false;
}

} // namespace slips::detail
