#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace platform {

class Scheduler;

// A timed sequence: a coroutine that waits game seconds, real seconds, a frame or the next fixed
// step between its steps. An owner starts it (see SequenceOwner); it then runs at once up to its
// first wait. Write sequences as member functions taking their arguments by value: a coroutine
// lambda's captures die with the lambda.
//
// An argument may be a plain value, a pointer or id, or a class with a constructor (a handle, a
// string, a container); never a struct that owns something and is built with braces, nor a
// std::function. Such a temporary built in the operand of a co_await (`co_await Play({a, handle})`,
// `co_await Wait([handle] {...})`) is destroyed twice: GCC 12.2 gets its frame copy wrong. The
// promise refuses those parameter types at compile time. The same holds for an awaiter: keep
// awaiters trivially destructible, as the waits below are.
template <class T>
inline constexpr bool isFunctionWrapper = false;
template <class R, class... A>
inline constexpr bool isFunctionWrapper<std::function<R(A...)>> = true;
template <class T>
inline constexpr bool isSafeSequenceArgument =
    !isFunctionWrapper<T> && !(std::is_aggregate_v<T> && !std::is_trivially_destructible_v<T>);

class Sequence {
public:
    struct promise_type {
        promise_type() noexcept = default;
        // Sees the sequence's parameters (the object first, for a member function).
        template <class... Args>
        explicit promise_type(Args&...) noexcept {
            static_assert((isSafeSequenceArgument<std::remove_cvref_t<Args>> && ...),
                          "a sequence may not take a std::function or a braced struct that owns something; "
                          "pass an id, a handle or a class with a constructor (see Sequence)");
        }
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
        // Frames come from a store of those of finished sequences (see SequenceFrames.cpp).
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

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
