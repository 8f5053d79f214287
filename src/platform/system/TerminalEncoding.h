#pragma once

#include <QByteArray>

// The character set in which a command-line program's output is read. On Windows, UTF-8: the
// console is switched to it while the program runs (see StandardStreams). Elsewhere the character
// set of the locale, as LC_ALL, LC_CTYPE and LANG name it (an "es_CL.ISO-8859-1" there even when
// that locale is not installed), else as the C library has it; UTF-8 when that is only ASCII or none.
namespace terminalencoding {

// The set's name as the locale spells it ("UTF-8", "ISO-8859-1", "ISO-8859-15"...).
QByteArray name();

} // namespace terminalencoding
