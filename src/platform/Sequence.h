#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace platform {

class Scheduler;

// A timed sequence: a coroutine that waits game seconds, real seconds, a frame or the next fixed
// step between its steps. An owner starts it (see SequenceOwner); it then runs at once up to its
// first wait. Write sequences as member functions taking their arguments by value: a coroutine
// lambda's captures die with the lambda, and GCC 12 miscompiles some of them.
class Sequence {
public:
    struct promise_type {
        Sequence get_return_object() noexcept {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }

        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> done) noexcept {
                auto caller = done.promise().caller;
                if (caller) return caller;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }

        Scheduler* scheduler = nullptr;
        std::uint32_t task = 0;
        std::coroutine_handle<promise_type> caller;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence(Sequence&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Sequence& operator=(Sequence&&) = delete;
    Sequence(const Sequence&) = delete;
    ~Sequence() {
        if (handle) handle.destroy();
    }

    // `co_await Child(...)` runs the child inside the awaiting sequence, from its start, and goes
    // on when the child ends; stopping the sequence stops the child with it.
    bool await_ready() const noexcept { return !handle || handle.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        auto& child = handle.promise();
        child.scheduler = parent.promise().scheduler;
        child.task = parent.promise().task;
        child.caller = parent;
        return handle;
    }
    void await_resume() const noexcept {}

private:
    friend class Scheduler;
    explicit Sequence(Handle h) noexcept : handle(h) {}
    Handle Release() noexcept { return std::exchange(handle, {}); }

    Handle handle;
};

// Waits of game time. A wait of d resumes on the first frame whose game time is at least its start
// plus d; a wait of 0 lasts one frame.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle waiting) const;
    void await_resume() const noexcept {}
};

// The same in real time (the stage clock runs on it).
struct WaitRealSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle waiting) const;
    void await_resume() const noexcept {}
};

// Resumes in the next frame.
struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle waiting) const;
    void await_resume() const noexcept {}
};

// Resumes after the next fixed physics step.
struct WaitFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle waiting) const;
    void await_resume() const noexcept {}
};

}  // namespace platform
