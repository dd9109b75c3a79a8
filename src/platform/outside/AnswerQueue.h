#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Clock.h"

namespace platform {

// Keeps an outside client's answers alive only as long as the object they answer for: an answer
// posted with a token is dropped when the token has gone.
using AnswerToken = std::shared_ptr<const void>;

// The answers of the outside clients, delivered on the main thread: never inside the call that
// asked, always in a later frame, once the real time they wait for has passed. Answers due in the
// same frame come in the order they were posted. Main thread only.
class AnswerQueue {
public:
    explicit AnswerQueue(const Clock& clock) : clock(clock) {}

    // Delivered in the first frame after this one whose real time is at least now + delay.
    void Post(std::function<void()> answer, Ticks delay = 0);
    // The same, but only while the token's object still lives.
    void Post(std::function<void()> answer, Ticks delay, const AnswerToken& token);
    // The scene calls it once a frame; answers posted by the answers it runs wait for a later frame.
    void Deliver();
    std::size_t PendingCount() const { return pending.size(); }

private:
    struct Pending {
        Ticks due;
        std::int64_t postedFrame;
        std::uint64_t order;
        bool hasToken;
        std::weak_ptr<const void> token;
        std::function<void()> answer;
    };

    const Clock& clock;
    std::vector<Pending> pending;
    std::uint64_t nextOrder = 0;
};

}  // namespace platform
