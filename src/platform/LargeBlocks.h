#pragma once

#include <cstddef>
#include <limits>
#include <memory>
#include <new>
#include <string>

namespace platform {

// Memory for the few blocks of megabytes that start-up fills once: the stage table's text and
// its records. Each is asked of the system in huge pages where it gives them, because a block
// touched page by page pays a fault for every 4 KB, and those faults were a tenth of the start.
// Smaller blocks are plain heap memory.
inline constexpr std::size_t largeBlockBytes = std::size_t{1} << 20;

// A block of at least bytes (largeBlockBytes or more), zero-filled and page-aligned; it throws
// std::bad_alloc when the system has no room. Freed with the same size.
void* AllocateLargeBlock(std::size_t bytes);
void FreeLargeBlock(void* block, std::size_t bytes) noexcept;

template <typename T>
class LargeBlockAllocator {
public:
    using value_type = T;

    LargeBlockAllocator() = default;
    template <typename U>
    LargeBlockAllocator(const LargeBlockAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        if (count > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw std::bad_array_new_length();
        if (!IsLarge(count)) return std::allocator<T>().allocate(count);
        static_assert(alignof(T) <= alignof(std::max_align_t), "a large block is only page-aligned");
        return static_cast<T*>(AllocateLargeBlock(count * sizeof(T)));
    }

    void deallocate(T* block, std::size_t count) noexcept {
        if (!IsLarge(count)) {
            std::allocator<T>().deallocate(block, count);
            return;
        }
        FreeLargeBlock(block, count * sizeof(T));
    }

    friend bool operator==(const LargeBlockAllocator&, const LargeBlockAllocator&) { return true; }

private:
    static bool IsLarge(std::size_t count) { return count * sizeof(T) >= largeBlockBytes; }
};

// Text read whole from a file, kept in a large block when it is one.
using FileText = std::basic_string<char, std::char_traits<char>, LargeBlockAllocator<char>>;

}  // namespace platform
