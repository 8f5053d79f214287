#include "checks/SlipCosts.h"

#include "checks/CodeTables.h"
#include "checks/FitScore.h"
#include "codes/CodeSections.h"

#include <algorithm>

namespace slips::detail {

namespace {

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

// What CostCache::keyOf() tells apart of each character, looked up rather than compared.
enum CharKind : quint8 { kDigit = 1, kBlank = 2, kLetter = 4, kAccented = 8, kOther = 16 };
constexpr std::array<quint8, 256> kCharKinds = [] {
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

// Whether six digits could be a period mmaaaa.
bool couldBePeriod(QByteArrayView digits)
{
    const int month = (digits[0] - '0') * 10 + (digits[1] - '0');
    const int century = (digits[2] - '0') * 10 + (digits[3] - '0');
    return month >= 1 && month <= 12 && (century == 19 || century == 20 || century == 21);
}

} // namespace

// The cache's members are inline, as when they were written in its class: they run for every cell
// of every line, from LineCosts::fillCells() below, their one caller.
CostCache::CostCache(const CodeTables &codes) : m_codes(codes), m_slots(kFirstSlots)
{
    m_inSomeTable.fill(kUnknown);
}

inline const CellCosts &CostCache::at(int position, QByteArrayView text)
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
    // A key shared by many texts has a length of its own, so that a text of the same two bytes
    // ("#" and a byte of 6) is not taken for it.
    const qsizetype length = key.data() == buffer ? kSharedKeyLength : key.size();
    if (last.keyLength != length || last.key != packed) {
        last.key = packed;
        last.keyLength = length;
        last.costs = lookUp(position, packed, length, text);
    }
    return last.costs;
}

// The key's bytes in two words, built in registers.
inline CostCache::Key CostCache::pack(QByteArrayView key)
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
inline CellCosts CostCache::lookUp(int position, const Key &packed, qsizetype length, QByteArrayView text)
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

// Whether one to four digits without a leading zero are a code of some table, found once for
// each number.
inline bool CostCache::inSomeTable(QByteArrayView digits)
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

// Texts that score alike at every field share a key, so that amounts, RUTs and names, which
// vary from line to line, are scored once for each length: digits without a leading zero, of
// three or more but no code of a table or period (no count or option has that many), and words of four or
// more characters with letters (cp1252 ones too), digits and inner blanks (no option, date, number or
// code has that shape). Any other text is its own key.
inline QByteArrayView CostCache::keyOf(QByteArrayView text, char (&buffer)[2])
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

inline quint32 CostCache::hashOf(int position, const Key &key)
{
    quint64 hash = (key[0] * 0x9E3779B97F4A7C15ULL) ^ (key[1] * 0xC2B2AE3D27D4EB4FULL) ^ quint64(position);
    // Mixed so that the low bits, which pick the slot, depend on every byte.
    hash ^= hash >> 29;
    hash *= 0xBF58476D1CE4E5B9ULL;
    hash ^= hash >> 32;
    return quint32(hash);
}

inline void CostCache::place(const Slot &slot)
{
    const std::size_t mask = m_slots.size() - 1;
    std::size_t i = slot.hash & mask;
    while (m_slots[i].position != 0)
        i = (i + 1) & mask;
    m_slots[i] = slot;
}

inline void CostCache::grow()
{
    std::vector<Slot> old(m_slots.size() * 2);
    old.swap(m_slots);
    for (const Slot &slot : old) {
        if (slot.position != 0)
            place(slot);
    }
}

std::array<Cents, kFields + 1> insertCharges(const CodeTables &codes)
{
    std::array<Cents, kFields + 1> charges{};
    for (int p = 1; p <= kFields; ++p)
        charges[std::size_t(p)] = fitscore::cost(p, "", codes) >= 3 ? 3 * kHalf : kHalf;
    return charges;
}

void LineCosts::fillCells(const linelayout::FieldViews &texts, CostCache &cache)
{
    for (int p = 1; p <= kFields; ++p)
        cells[std::size_t(p)] = cache.at(p, texts[std::size_t(p - 1)]);
}

void LineCosts::sum()
{
    inPlace[0] = 0;
    for (int p = 1; p <= kFields; ++p)
        inPlace[std::size_t(p)] = inPlace[std::size_t(p - 1)] + cost(p);
}

void LineCosts::fill(const linelayout::FieldViews &texts, CostCache &cache)
{
    fillCells(texts, cache);
    sum();
}

} // namespace slips::detail
