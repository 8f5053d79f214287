#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <vector>

// What the reader saw of one line that the stored values cannot show: a line of the wrong shape
// for its layout, the number fields whose text held something that could not be read, so that
// they took their fallback, and the fields of a UTF-8 file that held characters Windows-1252 lacks. It stays
// with its row in the record table until the row is corrected.
struct ReaderNote {
    enum class Shape : quint8 {
        Right,
        Length, // a fixed-position line that was not 861 characters long
        Fields, // a separated line that did not hold 105 fields
    };

    struct Unreadable {
        int position = 0;
        QByteArray text;  // what the file held, cut to kKeptText characters
        bool cut = false; // the file held more than that
    };
    static constexpr qsizetype kKeptText = 48;

    // A text longer than its field, stored cut to the field's size.
    struct TooLong {
        int position = 0;
        QByteArray text;      // what the file held, cut to kKeptText characters
        qsizetype length = 0; // its whole length in characters
    };

    struct Lacking {
        int position = 0;
        QString characters; // each once, in the order met; every one of them became "?"
    };

    Shape shape = Shape::Right;
    qint64 seen = 0;                    // the line's length or its count of fields
    std::vector<Unreadable> unreadable; // in position order
    std::vector<Lacking> lacking;       // in position order
    std::vector<TooLong> tooLong;       // in position order

    bool isEmpty() const
    {
        return shape == Shape::Right && unreadable.empty() && lacking.empty() && tooLong.empty();
    }
    // The field's unreadable text, null when the field has none.
    const Unreadable *unreadableAt(int position) const
    {
        for (const Unreadable &entry : unreadable) {
            if (entry.position == position)
                return &entry;
        }
        return nullptr;
    }
    // The characters the field held that Windows-1252 lacks, null when none.
    const Lacking *lackingAt(int position) const
    {
        for (const Lacking &entry : lacking) {
            if (entry.position == position)
                return &entry;
        }
        return nullptr;
    }
    // The field's text that was cut to its size, null when the field's text fitted.
    const TooLong *tooLongAt(int position) const
    {
        for (const TooLong &entry : tooLong) {
            if (entry.position == position)
                return &entry;
        }
        return nullptr;
    }
    // Whether the note says anything of the field.
    bool hasField(int position) const
    {
        return unreadableAt(position) || lackingAt(position) || tooLongAt(position);
    }
    // Drops what the note says of each field for whose position `drop` answers true; answers
    // whether anything went.
    template <class Drop> bool dropFields(Drop drop)
    {
        const auto unreadableGone =
            std::erase_if(unreadable, [&drop](const Unreadable &entry) { return drop(entry.position); });
        const auto lackingGone =
            std::erase_if(lacking, [&drop](const Lacking &entry) { return drop(entry.position); });
        const auto tooLongGone =
            std::erase_if(tooLong, [&drop](const TooLong &entry) { return drop(entry.position); });
        return unreadableGone + lackingGone + tooLongGone > 0;
    }
};
