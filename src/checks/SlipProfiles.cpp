/*
 * Groups lines with identical cost cells into numbered profiles with a count each, through an
 * open-addressed hash table over the cells' raw bytes.
 */
#include "checks/SlipProfiles.h"

#include <QHashFunctions>

namespace slips::detail {

// 2 × 4096 slots keep the table at most half full, so probing finds a free slot, and the power of
// two serves add's mask.
Profiles::Profiles() : m_slots(2 * kMost, kNone) {}

int Profiles::add(const LineCosts &line)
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

} // namespace slips::detail
