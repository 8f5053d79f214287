#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <vector>

// A stretch of declaration-line fields whose values stand one or two columns away from their
// fields, the same on many lines of a file, as some payroll programs write them: a field left out
// at one end of the stretch and a stray value added at the other, so that the line still holds 105
// fields. The finding is checks/SlipFinder's, the realignment checks/SlipRealignment's.
namespace slips {

enum class Direction : quint8 {
    // `shift` fields are missing at `from`: the values of fields from..to-shift stand `shift`
    // columns to the left of their fields, and stray values stand at to-shift+1..to.
    Left,
    // Stray values stand at from..from+shift-1: the values of fields from..to-shift stand `shift`
    // columns to the right of their fields, and `shift` fields are missing at to-shift+1..to.
    Right,
};

struct Slip {
    int from = 0;  // k: the first field of the stretch, 1 to 105
    int to = 0;    // m: the last, at least from + shift
    int shift = 1; // s: 1 or 2
    Direction direction = Direction::Left;

    bool operator==(const Slip &other) const = default;

    // The first of the `shift` fields that the realignment leaves empty, and the first of the
    // `shift` stray values (positions as read) that it drops.
    int firstInserted() const { return direction == Direction::Left ? from : to - shift + 1; }
    int firstDropped() const { return direction == Direction::Left ? to - shift + 1 : from; }
    bool isDropped(int position) const
    {
        return position >= firstDropped() && position < firstDropped() + shift;
    }
    // The position whose value, as read, the realignment puts at `position`: itself outside the
    // stretch, 0 for a field left empty.
    int source(int position) const
    {
        if (position < from || position > to)
            return position;
        if (position >= firstInserted() && position < firstInserted() + shift)
            return 0;
        return direction == Direction::Left ? position - shift : position + shift;
    }
};

// The text the file held in a field of a line where the stored value does not show it: a blank,
// leading zeros or a decimal point behind a number, a text the reader cut to its field's size.
// The realignment moves it rather than the stored value while that is still what the reader made
// of it.
struct HeldText {
    int row = 0;
    int position = 0;
    QByteArray text;
};

// A value the realignment would drop that is neither blank nor 0.
struct DroppedValue {
    int row = 0;
    int position = 0;
    QByteArray text;
};

// How the fields at one end of a stretch that could start or end elsewhere read.
enum class Filler : quint8 { Zeros, Blanks, ZerosAndBlanks };

// The slip of a file, as the file-level vote accepted it.
struct SlipFinding {
    Slip slip;
    std::vector<int> rows;          // the rows (one per line, from 0) the realignment fits, ascending
    std::vector<HeldText> held;     // for those rows, by row and position
    std::vector<DroppedValue> kept; // the first kKeptDropped dropped values neither blank nor 0
    int droppedCount = 0;           // all of them
    static constexpr int kKeptDropped = 20;

    // One line the realignment fits best, with the texts of fields from..to as read and realigned;
    // and in it the cell that fits worst as read and best realigned, with its text.
    int exampleRow = -1;
    std::vector<QByteArray> exampleBefore;
    std::vector<QByteArray> exampleAfter;
    int evidence = 0;
    QByteArray evidenceText;
    std::vector<QByteArray> exampleDropped; // the example's dropped values, in position order
    // Whether every line of `rows` holds the example's texts at `evidence` and the dropped ones.
    bool shownOnEveryLine = true;

    // The stretch gives the same result on every line of `rows` starting anywhere in fromLow..from
    // and ending anywhere in to..toHigh, where they all hold the filler.
    int fromLow = 0;
    Filler fromFiller = Filler::Zeros;
    int toHigh = 0;
    Filler toFiller = Filler::Zeros;
};

} // namespace slips
