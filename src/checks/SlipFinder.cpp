#include "checks/SlipFinder.h"

#include "checks/CodeTables.h"
#include "checks/FitScore.h"
#include "checks/ServiceChecks.h"
#include "checks/SlipRealignment.h"
#include "io/DeclarationReader.h"
#include "model/LineLayout.h"
#include "model/RecordTable.h"
#include "util/AppError.h"
#include "util/IoErrorMessage.h"

#include <QBuffer>
#include <QFile>
#include <QHashFunctions>

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>

namespace slips {

namespace {

// Costs, charges and gains in hundredths: every cost and charge is a multiple of 0.5 and the charge
// for a moved field is 0.01, so that the sums over a file are exact in whatever order they are made.
using Cents = int;

constexpr int kFields = catalogue::kLineFieldCount;
constexpr int kMostShift = 2;
constexpr Cents kHalf = 50;
constexpr Cents kLowestGain = -400;
constexpr Cents kMovedCharge = 1;
constexpr qint64 kLeastSum = 600;
constexpr Cents kImproved = 100;
constexpr int kLeastImproved = 2;
constexpr Cents kWorse = -250;
constexpr double kMostWorse = 0.05;
constexpr double kLeastSupporting = 0.25;
constexpr Cents kMostCostLeft = 100;
constexpr int kAround = 3; // fields beside the stretch whose cost counts as left
constexpr int kRescored = 8;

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

CellCosts computeCosts(int position, QByteArrayView text, const CodeTables &codes)
{
    CellCosts costs;
    for (int d = -kMostShift; d <= kMostShift; ++d) {
        const int p = position + d;
        if (p >= 1 && p <= kFields)
            costs.setAt(d, int(fitscore::cost(p, text, codes) * 2));
    }
    costs.setBlankOrZero(fitscore::isBlankOrZero(text));
    return costs;
}

// The costs by field and text: the values of a file repeat heavily (codes, zeros, blanks, dates),
// and those that vary from line to line mostly share a key (see keyOf()).
class CostCache {
public:
    explicit CostCache(const CodeTables &codes) : m_codes(codes), m_slots(kFirstSlots)
    {
        m_inSomeTable.fill(kUnknown);
    }

    // Valid until the next call.
    const CellCosts &at(int position, QByteArrayView text)
    {
        // Most columns hold what the line before held (a code, a zero, a blank, a date), or a
        // value of the same key (an amount, a name).
        Last &last = m_last[std::size_t(position)];
        if (last.holds(text))
            return last.costs;
        char buffer[2];
        const QByteArrayView key = keyOf(text, buffer);
        if (key.size() > kLongestKey) {
            m_long = computeCosts(position, text, m_codes);
            return m_long;
        }
        last.keep(text);
        const Key packed = pack(key);
        if (last.keyLength != key.size() || last.key != packed) {
            last.key = packed;
            last.keyLength = key.size();
            last.costs = lookUp(position, packed, key.size(), text);
        }
        return last.costs;
    }

private:
    static constexpr qsizetype kLongestKey = 16;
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

    // The key's bytes in two words, built in registers.
    static Key pack(QByteArrayView key)
    {
        quint64 low = 0;
        quint64 high = 0;
        const qsizetype split = std::min<qsizetype>(key.size(), 8);
        for (qsizetype i = 0; i < split; ++i)
            low |= quint64(static_cast<unsigned char>(key[i])) << (8 * i);
        for (qsizetype i = split; i < key.size(); ++i)
            high |= quint64(static_cast<unsigned char>(key[i])) << (8 * (i - 8));
        return {low, high};
    }

    // The costs of `text`, whose key is `packed`, `length` bytes long.
    CellCosts lookUp(int position, const Key &packed, qsizetype length, QByteArrayView text)
    {
        const quint32 hash = hashOf(position, packed);
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = hash & mask; m_slots[i].position != 0; i = (i + 1) & mask) {
            const Slot &slot = m_slots[i];
            if (slot.hash == hash && slot.position == position && slot.length == length && slot.key == packed)
                return slot.costs;
        }
        const CellCosts costs = computeCosts(position, text, m_codes);
        if (m_used + 1 > m_slots.size() / 2) {
            if (m_slots.size() >= kMostSlots) {
                std::fill(m_slots.begin(), m_slots.end(), Slot{});
                m_used = 0;
            } else {
                grow();
            }
        }
        place({packed, hash, quint8(position), quint8(length), costs});
        ++m_used;
        return costs;
    }

    // Whether six digits could be a period mmaaaa.
    static bool couldBePeriod(QByteArrayView digits)
    {
        const int month = (digits[0] - '0') * 10 + (digits[1] - '0');
        const int century = (digits[2] - '0') * 10 + (digits[3] - '0');
        return month >= 1 && month <= 12 && (century == 19 || century == 20 || century == 21);
    }

    // Whether one to four digits without a leading zero are a code of some table, found once for
    // each number.
    bool inSomeTable(QByteArrayView digits)
    {
        int number = 0;
        for (const char c : digits)
            number = number * 10 + (c - '0');
        qint8 &known = m_inSomeTable[std::size_t(number)];
        if (known == kUnknown) {
            known = 0;
            for (int t = 0; t < codesections::kCount; ++t) {
                if (codesections::at(t).width >= digits.size() && m_codes.contains(CodeTable(t), digits))
                    known = 1;
            }
        }
        return known == 1;
    }

    // What keyOf() tells apart of each character, looked up rather than compared.
    enum CharKind : quint8 { kDigit = 1, kBlank = 2, kLetter = 4, kAccented = 8, kOther = 16 };
    static constexpr std::array<quint8, 256> kCharKinds = [] {
        std::array<quint8, 256> kinds{};
        for (int c = 0; c < 256; ++c) {
            if (c >= '0' && c <= '9')
                kinds[std::size_t(c)] = kDigit;
            else if (c == ' ')
                kinds[std::size_t(c)] = kBlank;
            else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
                kinds[std::size_t(c)] = kLetter;
            else if (c >= 0xC0)
                kinds[std::size_t(c)] = kAccented;
            else
                kinds[std::size_t(c)] = kOther;
        }
        return kinds;
    }();

    // Texts that score alike at every field share a key, so that amounts, RUTs and names, which
    // vary from line to line, are scored once for each length: digits without a leading zero, of
    // three or more but no code of a table or period (no count or option has that many), and words of four or
    // more characters with letters (cp1252 ones too), digits and inner blanks (no option, date, number or
    // code has that shape). Any other text is its own key.
    QByteArrayView keyOf(QByteArrayView text, char (&buffer)[2])
    {
        const qsizetype size = text.size();
        if (size < 3 || size > 100 || text.front() == ' ' || text.back() == ' ')
            return text;
        int kinds = 0;
        for (const char c : text)
            kinds |= kCharKinds[static_cast<unsigned char>(c)];
        if (kinds & kOther)
            return text;
        const bool letters = kinds & (kLetter | kAccented);
        // A text in UTF-8 counts its characters, not its bytes.
        if ((kinds & kAccented) && text.isValidUtf8())
            return text;
        if (letters && size >= 4) {
            buffer[0] = '@';
        } else if (letters || text.front() == '0' || (kinds & kBlank) || (size == 6 && couldBePeriod(text))
                   || (size <= 4 && inSomeTable(text))) {
            return text;
        } else {
            buffer[0] = '#';
        }
        buffer[1] = char(size);
        return QByteArrayView(buffer, 2);
    }

    static quint32 hashOf(int position, const Key &key)
    {
        quint64 hash =
            (key[0] * 0x9E3779B97F4A7C15ULL) ^ (key[1] * 0xC2B2AE3D27D4EB4FULL) ^ quint64(position);
        // Mixed so that the low bits, which pick the slot, depend on every byte.
        hash ^= hash >> 29;
        hash *= 0xBF58476D1CE4E5B9ULL;
        hash ^= hash >> 32;
        return quint32(hash);
    }

    void place(const Slot &slot)
    {
        const std::size_t mask = m_slots.size() - 1;
        std::size_t i = slot.hash & mask;
        while (m_slots[i].position != 0)
            i = (i + 1) & mask;
        m_slots[i] = slot;
    }

    void grow()
    {
        std::vector<Slot> old(m_slots.size() * 2);
        old.swap(m_slots);
        for (const Slot &slot : old) {
            if (slot.position != 0)
                place(slot);
        }
    }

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
std::array<Cents, kFields + 1> insertCharges(const CodeTables &codes)
{
    std::array<Cents, kFields + 1> charges{};
    for (int p = 1; p <= kFields; ++p)
        charges[std::size_t(p)] = fitscore::cost(p, "", codes) >= 3 ? 3 * kHalf : kHalf;
    return charges;
}

// One line's cells with their costs.
struct LineCosts {
    using Cells = std::array<CellCosts, kFields + 1>;
    Cells cells{};                            // 1 to 105
    std::array<Cents, kFields + 1> inPlace{}; // prefix sums of the costs as read; [0] = 0

    // The cost of the text of cell `cell` at `position`, at most kMostShift away.
    Cents cost(int position, int cell) const { return kHalf * cells[std::size_t(cell)].at(position - cell); }
    Cents cost(int position) const { return cost(position, position); }

    // The cells' costs alone; sum() makes the prefix sums.
    void fillCells(const linelayout::FieldViews &texts, CostCache &cache)
    {
        for (int p = 1; p <= kFields; ++p)
            cells[std::size_t(p)] = cache.at(p, texts[std::size_t(p - 1)]);
    }
    void sum()
    {
        inPlace[0] = 0;
        for (int p = 1; p <= kFields; ++p)
            inPlace[std::size_t(p)] = inPlace[std::size_t(p - 1)] + cost(p);
    }
    void fill(const linelayout::FieldViews &texts, CostCache &cache)
    {
        fillCells(texts, cache);
        sum();
    }
};

struct Kind {
    Direction direction;
    int shift;
};
constexpr std::array<Kind, 4> kKinds = {{
    {Direction::Left, 1},
    {Direction::Left, 2},
    {Direction::Right, 1},
    {Direction::Right, 2},
}};

int kindIndex(const Slip &slip)
{
    return (slip.direction == Direction::Left ? 0 : 2) + slip.shift - 1;
}

// The gains of one kind of hypothesis over one line. With prefix sums of the costs in place and
// moved, gain(k, m) = ending(m) + starting(k): the best m for every k is a suffix maximum.
class Gains {
public:
    Gains(const LineCosts &line, Kind kind, const std::array<Cents, kFields + 1> &insertCharge)
        : m_shift(kind.shift)
    {
        const int s = kind.shift;
        const auto &inPlace = line.inPlace;
        // moved[j]: the sum of the costs at fields 1..j of the values s fields after (Right) or
        // s fields before (Left) them.
        std::array<Cents, kFields + 1> moved{};
        const auto charges = [&](int first, bool dropped) {
            Cents sum = 0;
            for (int p = first; p < first + s; ++p)
                sum += dropped ? kHalf * line.cells[std::size_t(p)].drop() : insertCharge[std::size_t(p)];
            return sum;
        };
        if (kind.direction == Direction::Left) {
            for (int j = s + 1; j <= kFields; ++j)
                moved[std::size_t(j)] = moved[std::size_t(j - 1)] + line.cost(j, j - s);
            for (int m = s + 1; m <= kFields; ++m)
                m_ending[std::size_t(m)] = inPlace[std::size_t(m)] - moved[std::size_t(m)]
                                           - charges(m - s + 1, true) - kMovedCharge * m;
            for (int k = 1; k + s <= kFields; ++k)
                m_starting[std::size_t(k)] = -inPlace[std::size_t(k - 1)] + moved[std::size_t(k + s - 1)]
                                             - charges(k, false) + kMovedCharge * (k - 1 + s);
        } else {
            for (int j = 1; j + s <= kFields; ++j)
                moved[std::size_t(j)] = moved[std::size_t(j - 1)] + line.cost(j, j + s);
            for (int m = s + 1; m <= kFields; ++m)
                m_ending[std::size_t(m)] = inPlace[std::size_t(m)] - moved[std::size_t(m - s)]
                                           - charges(m - s + 1, false) - kMovedCharge * m;
            for (int k = 1; k + s <= kFields; ++k)
                m_starting[std::size_t(k)] = -inPlace[std::size_t(k - 1)] + moved[std::size_t(k - 1)]
                                             - charges(k, true) + kMovedCharge * (k - 1 + s);
        }
    }

    // The first and last fields of a stretch are k and m, with m - k >= s: at least one value moves.
    Cents gain(int k, int m) const { return m_ending[std::size_t(m)] + m_starting[std::size_t(k)]; }

    // visit(k, m, gain) with the best m for every k, the shortest among equals.
    template <typename Visit> void bestPerStart(Visit &&visit) const
    {
        int best = kFields;
        for (int k = kFields - m_shift; k >= 1; --k) {
            const int m = k + m_shift;
            if (m_ending[std::size_t(m)] >= m_ending[std::size_t(best)])
                best = m;
            visit(k, best, gain(k, best));
        }
    }

private:
    int m_shift;
    std::array<Cents, kFields + 2> m_ending{};
    std::array<Cents, kFields + 2> m_starting{};
};

// The lines of the file with their fields, pass after pass.
class LineSource {
public:
    explicit LineSource(QIODevice &device) : m_device(device), m_start(device.pos()) {}

    void rewind()
    {
        errno = 0;
        if (!m_device.seek(m_start))
            throw AppError(ioerror::message(errno != 0 ? errno : EIO));
        m_lines.emplace(m_device);
        m_row = -1;
    }

    // The next line of 105 fields, with its row; false at the end.
    bool next()
    {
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

// The lines of a file that cost alike, kept once: most lines hold the same kinds of value in the same
// fields, so that they vote and are rescored alike. Up to kMost kinds; a line of a further kind is
// scored on its own.
class Profiles {
public:
    static constexpr int kMost = 4096;
    static constexpr int kNone = -1;

    Profiles() : m_slots(2 * kMost, kNone) {}

    // The kind of the line whose cells `line` holds, counted once more; kNone when there are kMost
    // kinds already and none is the line's.
    int add(const LineCosts &line)
    {
        const std::size_t hash = qHashBits(line.cells.data(), sizeof(LineCosts::Cells));
        const std::size_t mask = m_slots.size() - 1;
        std::size_t i = hash & mask;
        for (; m_slots[i] != kNone; i = (i + 1) & mask) {
            const int id = m_slots[i];
            if (m_hashes[std::size_t(id)] == hash && m_lines[std::size_t(id)].cells == line.cells) {
                ++m_counts[std::size_t(id)];
                return id;
            }
        }
        if (size() == kMost)
            return kNone;
        m_slots[i] = size();
        m_lines.push_back(line);
        m_lines.back().sum();
        m_hashes.push_back(hash);
        m_counts.push_back(1);
        return m_slots[i];
    }

    int size() const { return int(m_lines.size()); }
    const LineCosts &line(int id) const { return m_lines[std::size_t(id)]; }
    int count(int id) const { return m_counts[std::size_t(id)]; }

private:
    std::vector<int> m_slots; // open addressing by hash, kNone where free
    std::vector<LineCosts> m_lines;
    std::vector<std::size_t> m_hashes;
    std::vector<int> m_counts;
};

// What the lines vote for: each adds, for every kind of hypothesis and every start k, the gain of
// its best stretch from k (at least kLowestGain) to that stretch and to what k can reach.
class Votes {
public:
    Votes() : m_votes(kKinds.size() * (kFields + 1) * (kFields + 1)) {}

    // The votes of `weight` lines that cost as `line` does.
    void add(const LineCosts &line, int weight, const std::array<Cents, kFields + 1> &insertCharge)
    {
        // A line that fits everywhere only loses by any realignment: leaving out what it subtracts
        // keeps the sums bounds from above, and the rescoring counts it.
        if (line.inPlace[kFields] == 0)
            return;
        for (std::size_t kind = 0; kind < kKinds.size(); ++kind) {
            const Gains gains(line, kKinds[kind], insertCharge);
            gains.bestPerStart([&](int k, int m, Cents gain) {
                const qint64 clipped = qint64(std::max(gain, kLowestGain)) * weight;
                m_votes[index(kind, k, m)] += clipped;
                m_reach[kind][std::size_t(k)] += clipped;
            });
        }
    }

    // The hypotheses to rescore, the best voted first. No stretch from k sums more over the file
    // than the best stretch from k of every line.
    std::vector<Slip> candidates() const
    {
        struct Candidate {
            Slip slip;
            qint64 votes;
        };
        std::vector<Candidate> candidates;
        for (std::size_t kind = 0; kind < kKinds.size(); ++kind) {
            for (int k = 1; k <= kFields; ++k) {
                if (m_reach[kind][std::size_t(k)] < kLeastSum)
                    continue;
                for (int m = k + 1; m <= kFields; ++m) {
                    const qint64 v = m_votes[index(kind, k, m)];
                    if (v > 0)
                        candidates.push_back({{k, m, kKinds[kind].shift, kKinds[kind].direction}, v});
                }
            }
        }
        const auto count = std::min<std::size_t>(candidates.size(), kRescored);
        std::partial_sort(candidates.begin(), candidates.begin() + std::ptrdiff_t(count), candidates.end(),
                          [](const Candidate &a, const Candidate &b) { return a.votes > b.votes; });
        std::vector<Slip> slips;
        for (std::size_t i = 0; i < count; ++i)
            slips.push_back(candidates[i].slip);
        return slips;
    }

private:
    static std::size_t index(std::size_t kind, int k, int m)
    {
        return (kind * (kFields + 1) + std::size_t(k)) * (kFields + 1) + std::size_t(m);
    }

    std::vector<qint64> m_votes;
    std::array<std::array<qint64, kFields + 1>, kKinds.size()> m_reach{};
};

// What the vote counts of one hypothesis over the file.
struct Tally {
    Slip slip;
    qint64 sum = 0;
    int improved = 0;
    int worse = 0;
    std::vector<int> rows; // gain >= 0
    std::vector<Cents> gains;
    std::vector<Cents> costLeft;

    void count(int row, Cents gain, Cents left)
    {
        sum += std::max(gain, kLowestGain);
        improved += gain >= kImproved;
        worse += gain <= kWorse;
        if (gain >= 0) {
            rows.push_back(row);
            gains.push_back(gain);
            costLeft.push_back(left);
        }
    }
};

Cents gainOf(const Tally &tally, int row)
{
    const auto at = std::lower_bound(tally.rows.begin(), tally.rows.end(), row);
    return tally.gains[std::size_t(at - tally.rows.begin())];
}

// The cost of the values beside and in the stretch realigned; the fields left empty are charged in
// the gain already.
Cents costLeft(const LineCosts &line, const Slip &slip)
{
    Cents left = 0;
    for (int p = std::max(1, slip.from - kAround); p <= std::min(kFields, slip.to + kAround); ++p) {
        if (const int source = slip.source(p); source != 0)
            left += line.cost(p, source);
    }
    return left;
}

Cents median(std::vector<Cents> values)
{
    if (values.empty())
        return 0;
    const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// The line's fields realigned, joined by ';'.
QByteArray realignedLine(const linelayout::FieldViews &texts, const Slip &slip)
{
    QByteArray line;
    line.reserve(512);
    for (int p = 1; p <= kFields; ++p) {
        if (p > 1)
            line += linelayout::kSeparator;
        if (const int source = slip.source(p); source != 0)
            line += texts[std::size_t(source - 1)];
    }
    return line;
}

std::vector<QByteArray> stretchTexts(const linelayout::FieldViews &texts, const Slip &slip, bool realigned)
{
    std::vector<QByteArray> out;
    for (int p = slip.from; p <= slip.to; ++p) {
        const int source = realigned ? slip.source(p) : p;
        out.push_back(source != 0 ? texts[std::size_t(source - 1)].toByteArray() : QByteArray());
    }
    return out;
}

// How far the stretch could start before `from` and end after `to` with the same result on a line.
struct Reach {
    int fromLow = 0; // 0 while unknown
    int toHigh = 0;
};

// What every line the realignment fits holds: how far the stretch could reach on all of them, what
// they hold there, and where in the stretch they all hold the same text.
class Common {
public:
    explicit Common(const Slip &slip)
        : m_slip(slip), m_reach{1, kFields}, m_same(std::size_t(slip.to - slip.from + 1), true)
    {}

    void add(const linelayout::FieldViews &texts, Reach reach)
    {
        m_reach.fromLow = std::max(m_reach.fromLow, reach.fromLow);
        m_reach.toHigh = std::min(m_reach.toHigh, reach.toHigh);
        const auto note = [&](int first, int last) {
            for (int p = first; p <= last; ++p)
                (fitscore::isBlank(texts[std::size_t(p - 1)]) ? m_blank : m_zero)[std::size_t(p)] = true;
        };
        note(reach.fromLow, m_slip.from - 1);
        note(m_slip.to + 1, reach.toHigh);
        for (int p = m_slip.from; p <= m_slip.to; ++p) {
            const auto i = std::size_t(p - m_slip.from);
            const QByteArrayView text = texts[std::size_t(p - 1)];
            if (m_first.size() < m_same.size())
                m_first.push_back(text.toByteArray());
            else if (m_same[i] && m_first[i] != text)
                m_same[i] = false;
        }
    }

    Reach reach() const { return m_reach; }
    bool sameEverywhere(int position) const { return m_same[std::size_t(position - m_slip.from)]; }

    Filler filler(int first, int last) const
    {
        bool blanks = false;
        bool zeros = false;
        for (int p = first; p <= last; ++p) {
            blanks = blanks || m_blank[std::size_t(p)];
            zeros = zeros || m_zero[std::size_t(p)];
        }
        return blanks && zeros ? Filler::ZerosAndBlanks : blanks ? Filler::Blanks : Filler::Zeros;
    }

private:
    Slip m_slip;
    Reach m_reach;
    std::array<bool, kFields + 1> m_blank{};
    std::array<bool, kFields + 1> m_zero{};
    std::vector<QByteArray> m_first;
    std::vector<bool> m_same;
};

void readLines(const std::vector<QByteArray> &lines, RecordTable &table)
{
    QByteArray bytes;
    for (const QByteArray &line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    declaration::read(buffer, linelayout::Layout::Separated, table);
}

bool sameRows(const RecordTable &a, const RecordTable &b, int row)
{
    const RowView x = a.rowView(row);
    const RowView y = b.rowView(row);
    for (int p = 1; p <= kFields; ++p) {
        const StoredValue u = x.value(p);
        const StoredValue v = y.value(p);
        if (u.isSet != v.isSet || u.text != v.text || u.number != v.number)
            return false;
    }
    return true;
}

bool noteInStretch(const RecordTable &table, int row, const Slip &slip)
{
    const ReaderNote *note = table.readerNote(row);
    return note
           && std::any_of(note->unreadable.begin(), note->unreadable.end(),
                          [&](const ReaderNote::Unreadable &e) {
                              return e.position >= slip.from && e.position <= slip.to;
                          });
}

// A few lines of the file that the vote's hypothesis fits, about to be read as they are and as
// realigned, to see whether the realignment keeps every value and what it does to the observations.
struct Batch {
    std::vector<int> rows;
    std::vector<QByteArray> lines;
    std::vector<QByteArray> realigned;
    std::vector<std::vector<HeldText>> held; // the texts behind the numbers, found on reading
    std::vector<bool> kept;
};

struct Verdict {
    int before = 0; // observations of the lines kept, as read
    int after = 0;  // and realigned, with those of the fields left empty that held nothing
    bool adds = false;
};

// Reads the batch both ways and realigns the lines as read; a line is kept when both give the same
// row. A batch the reader stops (a value that `nacion` refuses) is tried line by line.
void verify(Batch &batch, const Slip &slip, const CodeTables &codes, Verdict &verdict)
{
    const std::size_t n = batch.rows.size();
    batch.held.assign(n, {});
    batch.kept.assign(n, false);
    RecordTable read;
    RecordTable realigned;
    try {
        readLines(batch.lines, read);
        readLines(batch.realigned, realigned);
    } catch (const AppError &) {
        if (n == 1)
            return;
        for (std::size_t i = 0; i < n; ++i) {
            Batch one{{batch.rows[i]}, {batch.lines[i]}, {batch.realigned[i]}, {}, {}};
            verify(one, slip, codes, verdict);
            batch.held[i] = std::move(one.held.front());
            batch.kept[i] = one.kept.front();
        }
        return;
    }
    SlipFinding local;
    local.slip = slip;
    std::vector<int> before(n);
    for (std::size_t i = 0; i < n; ++i) {
        const int row = int(i);
        local.rows.push_back(row);
        before[i] = servicechecks::check(read, row, codes, QDate::currentDate()).count();
        const linelayout::FieldViews texts = linelayout::cut(batch.lines[i], linelayout::Layout::Separated);
        for (int p = slip.from; p <= slip.to; ++p) {
            char buffer[32];
            const QByteArrayView text = texts[std::size_t(p - 1)];
            if (!slip.isDropped(p) && read.textViewAt(row, p, buffer) != text) {
                local.held.push_back({row, p, text.toByteArray()});
                batch.held[i].push_back({batch.rows[i], p, text.toByteArray()});
            }
        }
    }
    realign(read, local);
    for (std::size_t i = 0; i < n; ++i) {
        const int row = int(i);
        if (!sameRows(read, realigned, row) || noteInStretch(realigned, row, slip))
            continue;
        batch.kept[i] = true;
        // A field the realignment leaves empty is the one the line lacked: its observation shows
        // what was missing, it is not one the moved values make. But where the field held nothing
        // to move away, it lacked its value as read too: realigning does not remove that one.
        const servicechecks::CellSet found =
            servicechecks::check(realigned, row, codes, QDate::currentDate());
        int emptied = 0;
        int stillEmpty = 0;
        for (int p = slip.firstInserted(); p < slip.firstInserted() + slip.shift; ++p) {
            if (!found.contains(p))
                continue;
            ++emptied;
            const linelayout::FieldViews texts =
                linelayout::cut(batch.lines[i], linelayout::Layout::Separated);
            stillEmpty += fitscore::isBlankOrZero(texts[std::size_t(p - 1)]);
        }
        const int moved = found.count() - emptied;
        verdict.before += before[i];
        verdict.after += moved + stillEmpty;
        verdict.adds = verdict.adds || moved > before[i];
    }
}

class Finder {
public:
    Finder(QIODevice &device, const CodeTables &codes)
        : m_codes(codes), m_cache(codes), m_insertCharge(insertCharges(codes)), m_lines(device)
    {}

    std::optional<SlipFinding> run()
    {
        const std::vector<Slip> candidates = vote();
        if (candidates.empty())
            return std::nullopt;
        std::optional<Tally> best = rescore(candidates);
        if (!best)
            return std::nullopt;
        return confirm(*best);
    }

private:
    // Every line votes with its best stretch for every start; the hypotheses that can still reach
    // the least sum are the candidates, the best voted first. The votes only choose what to rescore.
    std::vector<Slip> vote()
    {
        Votes votes;
        m_lines.rewind();
        while (m_lines.next()) {
            ++m_lineCount;
            m_line.fillCells(m_lines.texts(), m_cache);
            const int id = m_profiles.add(m_line);
            m_profileOf.resize(std::size_t(m_lines.row() + 1), kNoLine);
            m_profileOf.back() = id == Profiles::kNone ? kAlone : id;
            if (id == Profiles::kNone) {
                ++m_alone;
                m_line.sum();
                votes.add(m_line, 1, m_insertCharge);
            }
        }
        for (int id = 0; id < m_profiles.size(); ++id)
            votes.add(m_profiles.line(id), m_profiles.count(id), m_insertCharge);
        return votes.candidates();
    }

    // The candidates' exact sums; the best, when it passes the vote's tests on the numbers.
    std::optional<Tally> rescore(const std::vector<Slip> &candidates)
    {
        std::vector<Tally> tallies;
        for (const Slip &slip : candidates)
            tallies.push_back({slip, 0, 0, 0, {}, {}, {}});
        // The gain and cost left of each kind of line under each candidate, kind by kind.
        std::vector<std::pair<Cents, Cents>> outcomes(tallies.size() * std::size_t(m_profiles.size()));
        for (int id = 0; id < m_profiles.size(); ++id)
            score(m_profiles.line(id), tallies, &outcomes[std::size_t(id) * tallies.size()]);
        std::vector<std::pair<Cents, Cents>> alone(tallies.size());
        const auto count = [&](int row, const std::pair<Cents, Cents> *outcome) {
            for (std::size_t t = 0; t < tallies.size(); ++t)
                tallies[t].count(row, outcome[t].first, outcome[t].second);
        };
        if (m_alone == 0) {
            for (int row = 0; row < int(m_profileOf.size()); ++row) {
                if (const int id = m_profileOf[std::size_t(row)]; id >= 0)
                    count(row, &outcomes[std::size_t(id) * tallies.size()]);
            }
        } else {
            m_lines.rewind();
            while (m_lines.next()) {
                const int row = m_lines.row();
                const int id = m_profileOf[std::size_t(row)];
                if (id >= 0) {
                    count(row, &outcomes[std::size_t(id) * tallies.size()]);
                    continue;
                }
                m_line.fill(m_lines.texts(), m_cache);
                score(m_line, tallies, alone.data());
                count(row, alone.data());
            }
        }
        const auto best =
            std::max_element(tallies.begin(), tallies.end(), [](const Tally &a, const Tally &b) {
                if (a.sum != b.sum)
                    return a.sum < b.sum;
                return a.slip.to - a.slip.from > b.slip.to - b.slip.from;
            });
        if (best->sum < kLeastSum || best->improved < kLeastImproved || best->worse > kMostWorse * m_lineCount
            || median(best->costLeft) > kMostCostLeft)
            return std::nullopt;
        return std::move(*best);
    }

    // The line's gain and cost left under each tally's hypothesis.
    void score(const LineCosts &line, const std::vector<Tally> &tallies,
               std::pair<Cents, Cents> *outcome) const
    {
        std::array<std::optional<Gains>, kKinds.size()> gains;
        for (std::size_t t = 0; t < tallies.size(); ++t) {
            const Slip &slip = tallies[t].slip;
            const auto kind = std::size_t(kindIndex(slip));
            if (!gains[kind])
                gains[kind].emplace(line, kKinds[kind], m_insertCharge);
            outcome[t] = {gains[kind]->gain(slip.from, slip.to), costLeft(line, slip)};
        }
    }

    // Reads the lines the hypothesis fits as they are and realigned, keeps those whose values all
    // survive, and accepts it when the observations only go.
    std::optional<SlipFinding> confirm(const Tally &tally)
    {
        SlipFinding finding;
        finding.slip = tally.slip;
        Verdict verdict;
        int supporting = 0; // improved lines that lose nothing or whose moved values pay for it
        Cents exampleGain = -1;
        QByteArray example;
        Batch batch;
        // Of each line of the batch, as read: whether its moved values pay, and the values it
        // drops that are neither blank nor 0.
        std::vector<bool> pays;
        std::vector<std::vector<DroppedValue>> dropped;
        std::vector<Reach> reaches;
        std::vector<qint8> profilePays(std::size_t(m_profiles.size()), -1);
        std::vector<Reach> profileReach(std::size_t(m_profiles.size()));
        Common common(tally.slip);
        const auto flush = [&] {
            verify(batch, tally.slip, m_codes, verdict);
            for (std::size_t i = 0; i < batch.rows.size(); ++i) {
                if (!batch.kept[i])
                    continue;
                const int row = batch.rows[i];
                finding.rows.push_back(row);
                finding.held.insert(finding.held.end(), batch.held[i].begin(), batch.held[i].end());
                const Cents gain = gainOf(tally, row);
                // Dropping a value the file holds loses what the line says; only values that fit
                // so much better where they move make up for that.
                supporting += gain >= kImproved && (dropped[i].empty() || pays[i]);
                for (DroppedValue &value : dropped[i]) {
                    if (++finding.droppedCount <= SlipFinding::kKeptDropped)
                        finding.kept.push_back(std::move(value));
                }
                if (gain > exampleGain) {
                    exampleGain = gain;
                    finding.exampleRow = row;
                    example = batch.lines[i];
                }
                common.add(linelayout::cut(batch.lines[i], linelayout::Layout::Separated), reaches[i]);
            }
            batch = {};
            pays.clear();
            dropped.clear();
            reaches.clear();
        };
        auto next = tally.rows.begin();
        m_lines.rewind();
        while (next != tally.rows.end() && m_lines.next()) {
            if (m_lines.row() != *next)
                continue;
            ++next;
            const int row = m_lines.row();
            const linelayout::FieldViews &texts = m_lines.texts();
            batch.rows.push_back(row);
            batch.lines.push_back(m_lines.line());
            batch.realigned.push_back(realignedLine(texts, tally.slip));
            // Lines that cost alike pay and reach alike.
            if (const int id = m_profileOf[std::size_t(row)]; id >= 0) {
                qint8 &known = profilePays[std::size_t(id)];
                Reach &reach = profileReach[std::size_t(id)];
                if (known < 0) {
                    known = movedValuesPay(m_profiles.line(id), tally.slip);
                    reach = reachOf(m_profiles.line(id), tally.slip);
                }
                pays.push_back(known != 0);
                reaches.push_back(reach);
            } else {
                m_line.fill(texts, m_cache);
                pays.push_back(movedValuesPay(m_line, tally.slip));
                reaches.push_back(reachOf(m_line, tally.slip));
            }
            dropped.push_back(droppedValues(row, texts, tally.slip));
            if (batch.rows.size() == kBatch)
                flush();
        }
        flush();
        if (supporting < std::max(double(kLeastImproved), kLeastSupporting * m_lineCount) || verdict.adds
            || verdict.after >= verdict.before)
            return std::nullopt;
        describeExample(finding, example, common);
        return finding;
    }

    // Where else the stretch could start and end on the line with the same gain: among blanks and
    // zeros that the realignment moves as well as leaves.
    Reach reachOf(const LineCosts &costs, const Slip &slip) const
    {
        const Gains gains(costs, kKinds[std::size_t(kindIndex(slip))], m_insertCharge);
        const Cents gain = gains.gain(slip.from, slip.to);
        Reach reach{slip.from, slip.to};
        for (int k = slip.from - 1; k >= 1; --k) {
            if (!costs.cells[std::size_t(k)].blankOrZero()
                || gains.gain(k, slip.to) + kMovedCharge * (slip.from - k) != gain)
                break;
            reach.fromLow = k;
        }
        for (int m = slip.to + 1; m <= kFields; ++m) {
            if (!costs.cells[std::size_t(m)].blankOrZero()
                || gains.gain(slip.from, m) + kMovedCharge * (m - slip.to) != gain)
                break;
            reach.toHigh = m;
        }
        return reach;
    }

    // Whether the values the realignment moves on the line, but for blanks and zeros, fit so much
    // better in their new fields that they pay the charges for the fields left empty and the values
    // dropped: a field left empty or a value dropped repairs nothing, however badly it fitted.
    bool movedValuesPay(const LineCosts &costs, const Slip &slip) const
    {
        Cents gain = 0;
        for (int p = slip.from; p <= slip.to; ++p) {
            if (slip.isDropped(p))
                gain -= kHalf * costs.cells[std::size_t(p)].drop();
            const int source = slip.source(p);
            if (source == 0)
                gain -= m_insertCharge[std::size_t(p)];
            else if (!costs.cells[std::size_t(source)].blankOrZero())
                gain += costs.cost(source) - costs.cost(p, source);
        }
        return gain > 0;
    }

    static std::vector<DroppedValue> droppedValues(int row, const linelayout::FieldViews &texts,
                                                   const Slip &slip)
    {
        std::vector<DroppedValue> values;
        for (int p = slip.firstDropped(); p < slip.firstDropped() + slip.shift; ++p) {
            const QByteArrayView text = texts[std::size_t(p - 1)];
            if (!fitscore::isBlankOrZero(text))
                values.push_back({row, p, text.toByteArray()});
        }
        return values;
    }

    void describeExample(SlipFinding &finding, const QByteArray &line, const Common &common)
    {
        const Slip &slip = finding.slip;
        const linelayout::FieldViews texts = linelayout::cut(line, linelayout::Layout::Separated);
        finding.exampleBefore = stretchTexts(texts, slip, false);
        finding.exampleAfter = stretchTexts(texts, slip, true);
        LineCosts costs;
        costs.fill(texts, m_cache);
        Cents bestImprovement = 0;
        for (int p = slip.from; p <= slip.to; ++p) {
            const int source = slip.source(p);
            if (slip.isDropped(p)) {
                finding.exampleDropped.push_back(texts[std::size_t(p - 1)].toByteArray());
                finding.shownOnEveryLine = finding.shownOnEveryLine && common.sameEverywhere(p);
            }
            if (source == 0 || slip.isDropped(p))
                continue;
            const Cents improvement = costs.cost(p) - costs.cost(p, source);
            if (improvement > bestImprovement) {
                bestImprovement = improvement;
                finding.evidence = p;
                finding.evidenceText = texts[std::size_t(p - 1)].toByteArray();
            }
        }
        if (finding.evidence != 0)
            finding.shownOnEveryLine = finding.shownOnEveryLine && common.sameEverywhere(finding.evidence);
        const Reach reach = common.reach();
        finding.fromLow = reach.fromLow;
        finding.toHigh = reach.toHigh;
        finding.fromFiller = common.filler(reach.fromLow, slip.from - 1);
        finding.toFiller = common.filler(slip.to + 1, reach.toHigh);
    }

    static constexpr std::size_t kBatch = 2048;

    const CodeTables &m_codes;
    CostCache m_cache;
    std::array<Cents, kFields + 1> m_insertCharge;
    LineSource m_lines;
    LineCosts m_line;
    int m_lineCount = 0;
    Profiles m_profiles;
    // By row, the kind of line of each line of 105 fields: kNoLine for the others, kAlone for one
    // scored on its own.
    static constexpr int kNoLine = -1;
    static constexpr int kAlone = -2;
    std::vector<int> m_profileOf;
    int m_alone = 0;
};

} // namespace

std::optional<SlipFinding> find(QIODevice &device, const CodeTables &codes)
{
    return Finder(device, codes).run();
}

std::optional<SlipFinding> find(const QString &path, const CodeTables &codes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return find(file, codes);
}

} // namespace slips
