// Where the frames of sequences live. A long link starts dozens of sequences in one frame (a
// burst, a pop, a sound per piece) and they end within the second: each size of frame that has
// ended is kept for the next sequence of that size instead of going back to the heap.
#include <array>
#include <cstddef>
#include <new>

#include "platform/Sequence.h"

namespace platform {

namespace {

constexpr std::size_t sizeStep = 64;
constexpr std::size_t sizeClasses = 16;
// Past this many free frames of one size, an ending frame goes back to the heap.
constexpr std::size_t keptPerClass = 256;

// Under a sanitizer every frame is the heap's own, so that a frame used after its sequence ended
// is still caught.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool keepFrames = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool keepFrames = false;
#else
constexpr bool keepFrames = true;
#endif
#else
constexpr bool keepFrames = true;
#endif

// Nothing to destroy: a frame may end after its thread's store would have been destroyed (a
// scene held past the end of its thread), and the few frames kept at exit are the process's.
// The free frames of a size are kept in a stack of their addresses rather than linked through
// themselves, so that taking one reads no frame that has gone cold since its sequence ended.
class FrameStore {
public:
    void* Take(std::size_t size) {
        const std::size_t c = ClassOf(size);
        if (c >= sizeClasses) return ::operator new(size);
        if (counts[c] > 0) return frames[c][--counts[c]];
        return ::operator new((c + 1) * sizeStep);
    }

    void Give(void* frame, std::size_t size) noexcept {
        const std::size_t c = ClassOf(size);
        if (c >= sizeClasses || counts[c] >= keptPerClass) {
            ::operator delete(frame);
            return;
        }
        frames[c][counts[c]++] = frame;
    }

private:
    static std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / sizeStep; }

    std::array<std::array<void*, keptPerClass>, sizeClasses> frames{};
    std::array<std::size_t, sizeClasses> counts{};
};

// Sequences run on the thread of their scene; a store per thread needs no lock.
FrameStore& Store() {
    thread_local FrameStore store;
    return store;
}

}  // namespace

void* Sequence::promise_type::operator new(std::size_t size) {
    if constexpr (!keepFrames) return ::operator new(size);
    return Store().Take(size);
}

void Sequence::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    if constexpr (!keepFrames) {
        ::operator delete(frame);
        return;
    }
    Store().Give(frame, size);
}

}  // namespace platform
