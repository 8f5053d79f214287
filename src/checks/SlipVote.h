#pragma once

#include "checks/Slip.h"
#include "checks/SlipCosts.h"
#include "checks/SlipHypotheses.h"

#include <algorithm>
#include <array>
#include <vector>

// Part of the slip finder (checks/SlipFinder.h), used only inside checks/: the vote of the file's
// lines and the thresholds it is held to.
namespace slips::detail {

constexpr Cents kLowestGain = -400;
constexpr qint64 kLeastSum = 600;
constexpr Cents kImproved = 100;
constexpr int kLeastImproved = 2;
constexpr Cents kWorse = -250;
constexpr double kMostWorse = 0.05;
constexpr Cents kMostCostLeft = 100;

// What the lines vote for: each adds, for every kind of hypothesis and every start k, the gain of
// its best stretch from k (at least kLowestGain) to that stretch and to what k can reach.
class Votes {
public:
    Votes();

    // The votes of `weight` lines that cost as `line` does.
    void add(const LineCosts &line, int weight, const std::array<Cents, kFields + 1> &insertCharge);

    // The hypotheses to rescore, the best voted first. No stretch from k sums more over the file
    // than the best stretch from k of every line.
    std::vector<Slip> candidates() const;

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

// The gain of `row`, one of the tally's rows.
Cents gainOf(const Tally &tally, int row);

// The cost of the values beside and in the stretch realigned; the fields left empty are charged in
// the gain already.
Cents costLeft(const LineCosts &line, const Slip &slip);

Cents median(std::vector<Cents> values);

} // namespace slips::detail
