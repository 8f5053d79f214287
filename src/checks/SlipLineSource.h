#pragma once

#include "io/DeclarationReader.h"
#include "model/LineLayout.h"

#include <QByteArray>

#include <optional>

class QIODevice;

// Part of the slip finder (checks/SlipFinder.h), used only inside checks/.
namespace slips::detail {

// The lines of the file with their fields, pass after pass.
class LineSource {
public:
    explicit LineSource(QIODevice &device);

    // Back to where the device stood when the source was made; a failed seek raises AppError.
    void rewind();
    // The next line of 105 fields, with its row; false at the end.
    bool next();

    int row() const { return m_row; }
    const QByteArray &line() const { return m_line; }
    const linelayout::FieldViews &texts() const { return m_texts; }

private:
    QIODevice &m_device;
    qint64 m_start;
    std::optional<declaration::LineReader> m_lines;
    QByteArray m_line;
    linelayout::FieldViews m_texts;
    int m_row = -1;
};

} // namespace slips::detail
