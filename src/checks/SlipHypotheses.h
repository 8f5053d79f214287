#pragma once

#include "checks/Slip.h"
#include "checks/SlipCosts.h"

#include <array>

// Part of the slip finder (checks/SlipFinder.h), used only inside checks/: the hypotheses, a slip of
// each kind over a stretch k..m, and what each gains on one line.
namespace slips::detail {

constexpr Cents kMovedCharge = 1;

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

int kindIndex(const Slip &slip);

// The gains of one kind of hypothesis over one line. With prefix sums of the costs in place and
// moved, gain(k, m) = ending(m) + starting(k): the best m for every k is a suffix maximum.
class Gains {
public:
    Gains(const LineCosts &line, Kind kind, const std::array<Cents, kFields + 1> &insertCharge);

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

// How far the stretch could start before `from` and end after `to` with the same result on a line.
struct Reach {
    int fromLow = 0; // 0 while unknown
    int toHigh = 0;
};

// Where else the stretch could start and end on the line with the same gain: among blanks and
// zeros that the realignment moves as well as leaves.
Reach reachOf(const LineCosts &costs, const Slip &slip, const std::array<Cents, kFields + 1> &insertCharge);

// Whether the values the realignment moves on the line, but for blanks and zeros, fit so much
// better in their new fields that they pay the charges for the fields left empty and the values
// dropped: a field left empty or a value dropped repairs nothing, however badly it fitted.
bool movedValuesPay(const LineCosts &costs, const Slip &slip,
                    const std::array<Cents, kFields + 1> &insertCharge);

} // namespace slips::detail
