#pragma once

#include "checks/SlipCosts.h"

#include <vector>

// Part of the slip finder (checks/SlipFinder.h), used only inside checks/.
namespace slips::detail {

// The lines of a file that cost alike, kept once: most lines hold the same kinds of value in the same
// fields, so that they vote and are rescored alike. Up to kMost kinds; a line of a further kind is
// scored on its own.
class Profiles {
public:
    static constexpr int kMost = 4096;
    static constexpr int kNone = -1;

    Profiles();

    // The kind of the line whose cells `line` holds, counted once more; kNone when there are kMost
    // kinds already and none is the line's.
    int add(const LineCosts &line);

    int size() const { return int(m_lines.size()); }
    const LineCosts &line(int id) const { return m_lines[std::size_t(id)]; }
    int count(int id) const { return m_counts[std::size_t(id)]; }

private:
    std::vector<int> m_slots; // open addressing by hash, kNone where free
    std::vector<LineCosts> m_lines;
    std::vector<std::size_t> m_hashes;
    std::vector<int> m_counts;
};

} // namespace slips::detail
