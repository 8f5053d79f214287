/*
 * Accumulates each line's realignment votes in a table by hypothesis kind, start k and end m, with
 * a running reach total per kind and start. candidates() turns the strongest stretches into slips
 * to rescore. gainOf, costLeft and median support the per-hypothesis tally.
 */
#include "checks/SlipVote.h"

#include <algorithm>

namespace slips::detail {

namespace {

constexpr int kAround = 3; // fields beside the stretch whose cost counts as left
constexpr int kRescored = 8;

} // namespace

// One counter for every kind and every pair k, m in 0..kFields, laid out by index().
Votes::Votes() : m_votes(kKinds.size() * (kFields + 1) * (kFields + 1)) {}

void Votes::add(const LineCosts &line, int weight, const std::array<Cents, kFields + 1> &insertCharge)
{
    // A line that fits everywhere only loses by any realignment: leaving out what it subtracts
    // keeps the sums bounds from above, and the rescoring counts it.
    if (line.inPlace[kFields] == 0)
        return;
    for (std::size_t kind = 0; kind < kKinds.size(); ++kind) {
        const Gains gains(line, kKinds[kind], insertCharge);
        gains.bestPerStart([&](int k, int m, Cents gain) {
            // A gain below kLowestGain counts as kLowestGain, so one badly fitting line cannot
            // outweigh many others: a gain of -900 with weight 3 adds -400 × 3 = -1200. The
            // product is taken in qint64.
            const qint64 clipped = qint64(std::max(gain, kLowestGain)) * weight;
            m_votes[index(kind, k, m)] += clipped;
            m_reach[kind][std::size_t(k)] += clipped;
        });
    }
}

std::vector<Slip> Votes::candidates() const
{
    struct Candidate {
        Slip slip;
        qint64 votes;
    };
    std::vector<Candidate> candidates;
    for (std::size_t kind = 0; kind < kKinds.size(); ++kind) {
        for (int k = 1; k <= kFields; ++k) {
            // No stretch from k sums more than this reach, so a start whose reach is under
            // kLeastSum cannot have a stretch worth keeping.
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

Cents gainOf(const Tally &tally, int row)
{
    // Requires rows to be ascending and to contain row. Its index there is also its index in the
    // parallel gains.
    const auto at = std::lower_bound(tally.rows.begin(), tally.rows.end(), row);
    return tally.gains[std::size_t(at - tally.rows.begin())];
}

Cents costLeft(const LineCosts &line, const Slip &slip)
{
    Cents left = 0;
    // The window extends kAround fields on each side and is clamped to 1..kFields: from 2 and to 5
    // gives p = 1..8.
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
    // For an even count this takes the upper middle: with 4 values, index 2.
    const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

} // namespace slips::detail
