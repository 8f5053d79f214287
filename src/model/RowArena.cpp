#include "model/RowArena.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace {

// The size of a large page on x86-64 and ARM64 Linux: the size of every block once the table has
// grown, each starting on a large page.
constexpr std::size_t kLargeBlockSize = std::size_t(2) << 20;
// The first block: a table of a few rows, as the editor's tests and small files have, takes little.
constexpr std::size_t kFirstBlockRows = 16;

// A block of zero bytes. Fresh memory from the system is zero already, so a row handed out of it for
// the first time is not cleared again: clearing it would touch every page of the table twice, and the
// first touch is where a large table spends its time.
char *newBlock(std::size_t size)
{
    if (size < kLargeBlockSize) {
        void *block = std::calloc(1, size);
        if (!block)
            throw std::bad_alloc();
        return static_cast<char *>(block);
    }
#ifdef __linux__
    // Mapped with room to start it on a large page; the rest is given back at once.
    void *mapped =
        mmap(nullptr, 2 * kLargeBlockSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + kLargeBlockSize - 1) & ~(std::uintptr_t(kLargeBlockSize) - 1);
    if (aligned > start)
        munmap(mapped, aligned - start);
    if (const std::uintptr_t after = start + 2 * kLargeBlockSize - (aligned + kLargeBlockSize); after > 0)
        munmap(reinterpret_cast<void *>(aligned + kLargeBlockSize), after);
    // Only a hint: where large pages are not to be had, the block is as good as any other.
    madvise(reinterpret_cast<void *>(aligned), kLargeBlockSize, MADV_HUGEPAGE);
    return reinterpret_cast<char *>(aligned);
#else
    // Large pages are a Linux hint only; elsewhere any zeroed block serves (and Windows has no
    // std::aligned_alloc, whose blocks std::free could not take back there).
    void *block = std::calloc(1, size);
    if (!block)
        throw std::bad_alloc();
    return static_cast<char *>(block);
#endif
}

void freeBlock(char *block, std::size_t size)
{
#ifdef __linux__
    if (size >= kLargeBlockSize) {
        munmap(block, kLargeBlockSize);
        return;
    }
#endif
    (void)size;
    std::free(block);
}

} // namespace

RowArena::RowArena(std::size_t rowSize) : m_rowSize(rowSize), m_rowsPerLargeBlock(kLargeBlockSize / rowSize)
{}

std::size_t RowArena::blockSize(std::size_t rows) const
{
    return rows < m_rowsPerLargeBlock ? rows * m_rowSize : kLargeBlockSize;
}

RowArena::~RowArena()
{
    clear();
}

char *RowArena::allocate()
{
    char *row;
    if (!m_released.empty()) {
        row = m_released.back();
        m_released.pop_back();
    } else {
        if (m_blocks.empty() || m_usedInBlock == m_blockRows[m_block]) {
            if (!m_blocks.empty() && m_block + 1 < m_blocks.size()) {
                ++m_block; // kept from before the table was recycled
            } else {
                // Blocks double in size up to a large page, so a big table is a few dozen of those.
                const std::size_t rows = m_blocks.empty()
                                             ? kFirstBlockRows
                                             : std::min(2 * m_blockRows.back(), m_rowsPerLargeBlock);
                m_blocks.reserve(m_blocks.size() + 1);
                m_blockRows.reserve(m_blocks.size() + 1);
                m_blockTouched.reserve(m_blocks.size() + 1);
                m_blocks.push_back(newBlock(blockSize(rows)));
                m_blockRows.push_back(rows);
                m_blockTouched.push_back(0);
                m_block = m_blocks.size() - 1;
            }
            m_usedInBlock = 0;
        }
        const std::size_t index = m_usedInBlock++;
        row = m_blocks[m_block] + index * m_rowSize;
        if (index >= m_blockTouched[m_block]) {
            m_blockTouched[m_block] = index + 1;
            return row; // never handed out: still zero
        }
    }
    std::memset(row, 0, m_rowSize);
    return row;
}

void RowArena::release(char *row)
{
    m_released.push_back(row);
}

void RowArena::clear()
{
    for (std::size_t b = 0; b < m_blocks.size(); ++b)
        freeBlock(m_blocks[b], blockSize(m_blockRows[b]));
    m_blocks.clear();
    m_blocks.shrink_to_fit();
    m_blockRows.clear();
    m_blockRows.shrink_to_fit();
    m_blockTouched.clear();
    m_blockTouched.shrink_to_fit();
    m_released.clear();
    m_released.shrink_to_fit();
    m_block = 0;
    m_usedInBlock = 0;
}

void RowArena::recycle()
{
    m_released.clear();
    m_block = 0;
    m_usedInBlock = 0;
}
