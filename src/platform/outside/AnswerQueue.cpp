// Delivery of the outside clients' answers at a later frame, in due order.
#include "platform/outside/AnswerQueue.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace platform {

void AnswerQueue::Post(std::function<void()> answer, Ticks delay) {
    pending.push_back({clock.RealTicks() + std::max<Ticks>(delay, 0), clock.FrameCount(), nextOrder++, false, {},
                       std::move(answer)});
}

void AnswerQueue::Post(std::function<void()> answer, Ticks delay, const AnswerToken& token) {
    pending.push_back({clock.RealTicks() + std::max<Ticks>(delay, 0), clock.FrameCount(), nextOrder++, true, token,
                       std::move(answer)});
}

void AnswerQueue::Deliver() {
    const auto isDue = [this](const Pending& entry) {
        return entry.postedFrame < clock.FrameCount() && entry.due <= clock.RealTicks();
    };
    // Take the due answers out first: an answer may post new ones, which wait for a later frame.
    std::vector<Pending> due;
    const auto split = std::stable_partition(pending.begin(), pending.end(), [&](const Pending& e) { return !isDue(e); });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(pending.end()));
    pending.erase(split, pending.end());
    std::ranges::sort(due, [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (Pending& entry : due) {
        if (entry.hasToken && entry.token.expired()) continue;
        entry.answer();
    }
}

}  // namespace platform
