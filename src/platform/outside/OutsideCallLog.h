#pragma once

#include <cstddef>
#include <deque>
#include <string>

namespace platform {

// One request the game made of an outside client (ads, purchases, game service, analytics,
// attribution, push, the device's links and shares).
struct OutsideCall {
    std::string client;
    std::string call;
    std::string detail;

    bool operator==(const OutsideCall&) const = default;
};

// The newest requests made of the outside clients, oldest first: what the control interface shows
// and tests read. Main thread only.
class OutsideCallLog {
public:
    static constexpr std::size_t maxCalls = 200;

    void Record(std::string client, std::string call, std::string detail = {});
    const std::deque<OutsideCall>& Calls() const { return calls; }
    void Clear() { calls.clear(); }

private:
    std::deque<OutsideCall> calls;
};

}  // namespace platform
