#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>

namespace platform {

using AnalyticsValue = std::variant<std::string, std::int64_t>;

// The analytics client. Its dependency check is the one answer that does not come on the main
// thread: the continuation runs on a thread of the client.
class AnalyticsClient {
public:
    // The check's status that means the client can run; anything else means it cannot.
    static constexpr int statusAvailable = 0;

    virtual ~AnalyticsClient() = default;
    virtual void CheckAndFixDependencies(std::function<void(int status)> continuation) = 0;
    // Once it returns, no continuation runs any more or will run later. Main thread.
    virtual void CancelContinuations() = 0;
    // One event with one named parameter. Main thread.
    virtual void LogEvent(const std::string& name, const std::string& parameter, const AnalyticsValue& value) = 0;
};

}  // namespace platform
