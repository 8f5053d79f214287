#pragma once

#include "model/LineLayout.h"

#include <QList>
#include <QString>

// What a load did to the file as a whole, which no line of it can show: the listing lists these
// notes above the observations of the lines and in its status line, in the order they were made.
struct FileNote {
    enum class Kind : quint8 {
        Utf8,              // read as UTF-8 and converted to Windows-1252
        ByteOrderMark,     // the UTF-8 byte-order mark at the start of the file left out
        Quotes,            // every field was enclosed in double quotes, taken off
        SomeQuotes,        // some fields were enclosed in double quotes, taken off; the others had none
        TrailingSeparator, // every line ended with one ";" too many, which is not written back
        OtherLayout,       // read in the layout other than the one chosen, at the clerk's word
        ColumnSlip,        // the values of a stretch of fields stand a column or two away on many lines
    };

    Kind kind;
    QString text; // what the clerk reads
    bool operator==(const FileNote &other) const = default;
};

using FileNotes = QList<FileNote>;

// The note of `kind` with its text; `layout` is the layout the file was read in. A column slip's
// text is its finding's, made where it is found.
FileNote fileNote(FileNote::Kind kind, linelayout::Layout layout);
