/*
 * Gives each kind of file note the Spanish text the clerk reads, built anew on each call. The
 * layout is used only by the note for a file read in the other layout.
 */
#include "io/FileNotes.h"

FileNote fileNote(FileNote::Kind kind, linelayout::Layout layout)
{
    switch (kind) {
    case FileNote::Kind::Utf8:
        return {kind, QStringLiteral("Leído como UTF-8 y convertido a Windows-1252")};
    case FileNote::Kind::ByteOrderMark:
        return {kind,
                QStringLiteral("Se dejó fuera la marca de orden de bytes (BOM) del comienzo del archivo")};
    case FileNote::Kind::Quotes:
        return {kind, QStringLiteral("Se quitaron las comillas que encerraban cada campo")};
    case FileNote::Kind::SomeQuotes:
        return {kind, QStringLiteral("Se quitaron las comillas que encerraban algunos campos; los demás no "
                                     "traían comillas y se leyeron tal cual")};
    case FileNote::Kind::TrailingSeparator:
        return {kind, QStringLiteral("Cada línea terminaba con un \";\" de más, que no se lee como campo ni "
                                     "se escribe")};
    case FileNote::Kind::OtherLayout:
        // The text names the layout given here, the one the file was read in. Passing the clerk's
        // chosen layout instead would name the wrong one.
        return {kind, layout == linelayout::Layout::Fixed
                          ? QStringLiteral("Leído en el formato 105 Campos por Posición, no en el elegido")
                          : QStringLiteral("Leído en el formato 105 Campos por Separador, no en el elegido")};
    // A column slip gets no text here and falls through to the empty text below, because its text
    // is made where the slip is found.
    case FileNote::Kind::ColumnSlip:
        break;
    }
    return {kind, QString()};
}
