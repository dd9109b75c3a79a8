// Large blocks straight from the system's memory map, aligned and advised so that the kernel can
// back them with huge pages.
#include "platform/LargeBlocks.h"

#include <sys/mman.h>

#include <cstdint>

namespace platform {

namespace {

// The huge page size of x86-64 and of most 64-bit ARM kernels; elsewhere the advice only costs
// a little address space.
constexpr std::size_t hugePageBytes = std::size_t{2} << 20;

std::size_t MappedBytes(std::size_t bytes) { return (bytes + hugePageBytes - 1) / hugePageBytes * hugePageBytes; }

}  // namespace

void* AllocateLargeBlock(std::size_t bytes) {
    if (bytes > SIZE_MAX - 2 * hugePageBytes) throw std::bad_alloc();
    const std::size_t mapped = MappedBytes(bytes);
    // A huge page must start on a huge page boundary: map a page more than needed and give back
    // what lies before and after the aligned block.
    void* const reserved = mmap(nullptr, mapped + hugePageBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (reserved == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(reserved);
    const std::uintptr_t aligned = (start + hugePageBytes - 1) & ~(std::uintptr_t{hugePageBytes} - 1);
    if (aligned > start) munmap(reserved, aligned - start);
    const std::uintptr_t end = start + mapped + hugePageBytes;
    if (end > aligned + mapped) munmap(reinterpret_cast<void*>(aligned + mapped), end - (aligned + mapped));
    void* const block = reinterpret_cast<void*>(aligned);
#ifdef MADV_HUGEPAGE
    // Only advice: without huge pages the block is ordinary memory.
    madvise(block, mapped, MADV_HUGEPAGE);
#endif
    return block;
}

void FreeLargeBlock(void* block, std::size_t bytes) noexcept { munmap(block, MappedBytes(bytes)); }

}  // namespace platform
