/*
 * Computes what each slip hypothesis gains on one line's costs, and uses those gains to bound a
 * found slip and to test whether its moved values pay. Gains turns prefix sums of in-place and
 * moved costs into per-end and per-start terms, so the gain of any stretch is one addition.
 * reachOf rebuilds a Gains for the slip's kind and widens the stretch outward while each added
 * cell is blank or zero and the gain, net of the per-value moved charge, stays the same.
 * movedValuesPay instead walks the stretch field by field.
 */
#include "checks/SlipHypotheses.h"

namespace slips::detail {

int kindIndex(const Slip &slip)
{
    // Maps a slip to its place in kKinds: Left 1 gives 0, Left 2 gives 1, Right 1 gives 2, Right 2
    // gives 3.
    return (slip.direction == Direction::Left ? 0 : 2) + slip.shift - 1;
}

Gains::Gains(const LineCosts &line, Kind kind, const std::array<Cents, kFields + 1> &insertCharge)
    : m_shift(kind.shift)
{
    const int s = kind.shift;
    const auto &inPlace = line.inPlace;
    // moved[j]: the sum of the costs at fields 1..j of the values s fields after (Right) or
    // s fields before (Left) them.
    std::array<Cents, kFields + 1> moved{};
    // Sums the charges over the s fields from first: half the drop cost of each dropped cell, or
    // the insert charge of each field left empty.
    const auto charges = [&](int first, bool dropped) {
        Cents sum = 0;
        for (int p = first; p < first + s; ++p)
            sum += dropped ? kHalf * line.cells[std::size_t(p)].drop() : insertCharge[std::size_t(p)];
        return sum;
    };
    // Left charges drops at m-s+1..m in ending and inserts at k..k+s-1 in starting; Right swaps
    // them. The moved charges add to -(m-k+1-s), one per moved value: k=3, m=10, s=1 gives -10+3 =
    // -7.
    if (kind.direction == Direction::Left) {
        for (int j = s + 1; j <= kFields; ++j)
            moved[std::size_t(j)] = moved[std::size_t(j - 1)] + line.cost(j, j - s);
        for (int m = s + 1; m <= kFields; ++m)
            m_ending[std::size_t(m)] =
                inPlace[std::size_t(m)] - moved[std::size_t(m)] - charges(m - s + 1, true) - kMovedCharge * m;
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

Reach reachOf(const LineCosts &costs, const Slip &slip, const std::array<Cents, kFields + 1> &insertCharge)
{
    const Gains gains(costs, kKinds[std::size_t(kindIndex(slip))], insertCharge);
    const Cents gain = gains.gain(slip.from, slip.to);
    Reach reach{slip.from, slip.to};
    // Each step back adds one moved value and so one kMovedCharge, which is added back before
    // comparing; the first non-blank cell or differing gain stops the widening.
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

bool movedValuesPay(const LineCosts &costs, const Slip &slip,
                    const std::array<Cents, kFields + 1> &insertCharge)
{
    Cents gain = 0;
    for (int p = slip.from; p <= slip.to; ++p) {
        if (slip.isDropped(p))
            gain -= kHalf * costs.cells[std::size_t(p)].drop();
        const int source = slip.source(p);
        // Source 0 is a field left empty and pays its insert charge; a blank or zero source earns
        // nothing, so only real values can pay.
        if (source == 0)
            gain -= insertCharge[std::size_t(p)];
        else if (!costs.cells[std::size_t(source)].blankOrZero())
            gain += costs.cost(source) - costs.cost(p, source);
    }
    // Strictly positive: breaking even does not pay.
    return gain > 0;
}

} // namespace slips::detail
