#pragma once

#include "checks/Slip.h"
#include "checks/SlipCosts.h"
#include "checks/SlipHypotheses.h"
#include "model/LineLayout.h"

#include <QByteArray>

#include <array>
#include <vector>

// Part of the slip finder (checks/SlipFinder.h), used only inside checks/: what the note to the clerk
// shows of the lines the realignment fits.
namespace slips::detail {

// What every line the realignment fits holds: how far the stretch could reach on all of them, what
// they hold there, and where in the stretch they all hold the same text.
class Common {
public:
    explicit Common(const Slip &slip)
        : m_slip(slip), m_reach{1, kFields}, m_same(std::size_t(slip.to - slip.from + 1), true)
    {}

    void add(const linelayout::FieldViews &texts, Reach reach);

    Reach reach() const { return m_reach; }
    bool sameEverywhere(int position) const { return m_same[std::size_t(position - m_slip.from)]; }
    Filler filler(int first, int last) const;

private:
    Slip m_slip;
    Reach m_reach;
    std::array<bool, kFields + 1> m_blank{};
    std::array<bool, kFields + 1> m_zero{};
    std::vector<QByteArray> m_first;
    std::vector<bool> m_same;
};

// Fills the finding's example from `line`, one of its rows, and its reach and fillers from what all
// of them hold in common.
void describeExample(SlipFinding &finding, const QByteArray &line, const Common &common, CostCache &cache);

} // namespace slips::detail
