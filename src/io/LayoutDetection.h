#pragma once

#include "model/LineLayout.h"

#include <QByteArrayView>
#include <QString>

#include <optional>

// Which layout the start of a declaration file plainly has, for a question before it is read in
// another. Looks at whole lines only: those of the first kLayoutHead bytes, ended by a carriage
// return or a line feed, the last one left out when the head cuts it; empty lines count for nothing
// and a UTF-8 byte-order mark is no part of the first line.
namespace declaration {

constexpr qsizetype kLayoutHead = 64 * 1024;

// The fixed-position layout when more than half of the lines are 861 characters long (counted in
// bytes, or in UTF-8 characters) and hold no ";"; the separated layout when more than half hold 105
// fields (or 106, the last one empty); none otherwise, nor for a head without a whole line.
// `complete` says the head is the whole file, so that its last line is whole too.
std::optional<linelayout::Layout> plainLayout(QByteArrayView head, bool complete);

// The same for the start of the file at `path`; none when it cannot be read.
std::optional<linelayout::Layout> plainLayout(const QString &path);

} // namespace declaration
