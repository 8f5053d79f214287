#pragma once

#include "model/LineLayout.h"

#include <QByteArrayView>

#include <array>
#include <vector>

class CodeTables;

// Part of the slip finder (checks/SlipFinder.h), used only inside checks/ as all of slips::detail:
// the costs of a line's cells where they stand and moved, from checks/FitScore.
namespace slips::detail {

// Costs, charges and gains in hundredths: every cost and charge is a multiple of 0.5 and the charge
// for a moved field is 0.01, so that the sums over a file are exact in whatever order they are made.
using Cents = int;

constexpr int kFields = catalogue::kLineFieldCount;
constexpr int kMostShift = 2;
constexpr Cents kHalf = 50;

// The costs of one text of a line field, where it stands and moved up to kMostShift fields, in
// halves, with the charge for dropping it. One word, so that the costs of a line copy, compare and
// hash as a block.
class CellCosts {
public:
    // At position + d, d from -kMostShift to kMostShift; 0 off the line.
    int at(int d) const { return byte(d + kMostShift); }
    int drop() const { return byte(kDrop); }
    bool blankOrZero() const { return byte(kBlankOrZero) != 0; }

    void setAt(int d, int halves) { setByte(d + kMostShift, halves); }
    void setBlankOrZero(bool blankOrZero)
    {
        setByte(kBlankOrZero, blankOrZero ? 1 : 0);
        setByte(kDrop, blankOrZero ? 1 : 4);
    }

    bool operator==(const CellCosts &other) const = default;

private:
    static constexpr int kDrop = 2 * kMostShift + 1;
    static constexpr int kBlankOrZero = kDrop + 1;

    int byte(int index) const { return int(m_bits >> (8 * index)) & 0xFF; }
    void setByte(int index, int value)
    {
        m_bits = (m_bits & ~(quint64(0xFF) << (8 * index))) | (quint64(value) << (8 * index));
    }

    quint64 m_bits = 0;
};

// The costs by field and text: the values of a file repeat heavily (codes, zeros, blanks, dates),
// and those that vary from line to line mostly share a key (see keyOf()).
class CostCache {
public:
    explicit CostCache(const CodeTables &codes);

    // Valid until the next call. Defined inline in SlipCosts.cpp, for LineCosts::fillCells() alone.
    const CellCosts &at(int position, QByteArrayView text);

private:
    static constexpr qsizetype kLongestKey = 16;
    static constexpr qsizetype kSharedKeyLength = kLongestKey + 1;
    static constexpr std::size_t kFirstSlots = 1 << 12;
    static constexpr std::size_t kMostSlots = 1 << 20;

    using Key = std::array<quint64, 2>; // the key's bytes, zeros after them

    struct Slot {
        Key key{};
        quint32 hash = 0;
        quint8 position = 0; // 0 for a free slot
        quint8 length = 0;   // of the key
        CellCosts costs;
    };

    static Key pack(QByteArrayView key);
    CellCosts lookUp(int position, const Key &packed, qsizetype length, QByteArrayView text);
    bool inSomeTable(QByteArrayView digits);
    QByteArrayView keyOf(QByteArrayView text, char (&buffer)[2]);
    static quint32 hashOf(int position, const Key &key);
    void place(const Slot &slot);
    void grow();

    struct Last {
        qsizetype length = -1; // of the text; -1 when it was too long to keep
        std::array<char, kLongestKey> text{};
        Key key{};
        qsizetype keyLength = -1;
        CellCosts costs;

        void keep(QByteArrayView other)
        {
            length = other.size() <= kLongestKey ? other.size() : -1;
            for (qsizetype i = 0; i < length; ++i)
                text[std::size_t(i)] = other[i];
        }

        // Compared in place: the texts are a few characters long, shorter than a library call.
        bool holds(QByteArrayView other) const
        {
            if (length != other.size())
                return false;
            for (qsizetype i = 0; i < length; ++i) {
                if (text[std::size_t(i)] != other[i])
                    return false;
            }
            return true;
        }
    };

    static constexpr qint8 kUnknown = -1;

    const CodeTables &m_codes;
    std::vector<Slot> m_slots;
    std::size_t m_used = 0;
    std::array<Last, kFields + 1> m_last{};
    CellCosts m_long; // of the last text too long to be kept as the last
    std::array<qint8, 10000> m_inSomeTable;
};

// The charge for leaving each field empty: more where the service requires a value.
std::array<Cents, kFields + 1> insertCharges(const CodeTables &codes);

// One line's cells with their costs.
struct LineCosts {
    using Cells = std::array<CellCosts, kFields + 1>;
    Cells cells{};                            // 1 to 105
    std::array<Cents, kFields + 1> inPlace{}; // prefix sums of the costs as read; [0] = 0

    // The cost of the text of cell `cell` at `position`, at most kMostShift away.
    Cents cost(int position, int cell) const { return kHalf * cells[std::size_t(cell)].at(position - cell); }
    Cents cost(int position) const { return cost(position, position); }

    // The cells' costs alone; sum() makes the prefix sums.
    void fillCells(const linelayout::FieldViews &texts, CostCache &cache);
    void sum();
    void fill(const linelayout::FieldViews &texts, CostCache &cache);
};

} // namespace slips::detail
