#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/outside/AnalyticsClient.h"
#include "platform/outside/OutsideCallLog.h"
#include "platform/outside/UtcTime.h"

namespace platform {

// Analytics on a desktop: the dependency check answers from a thread of its own after a short
// while, as the real one does, and events are appended as JSON lines to a log file.
class LocalAnalyticsClient final : public AnalyticsClient {
public:
    struct Options {
        int checkStatus = statusAvailable;
        std::chrono::milliseconds checkDelay{200};
        std::filesystem::path logFile;  // empty: events are only recorded
    };
    // The log is moved to "<name>.1" once it passes this size, so it cannot fill the disk.
    static constexpr std::uintmax_t maxLogBytes = 1 << 20;

    LocalAnalyticsClient(OutsideCallLog& calls, Options options, std::function<SystemTime()> now);
    ~LocalAnalyticsClient() override;
    LocalAnalyticsClient(const LocalAnalyticsClient&) = delete;
    LocalAnalyticsClient& operator=(const LocalAnalyticsClient&) = delete;

    void CheckAndFixDependencies(std::function<void(int status)> continuation) override;
    void CancelContinuations() override;
    void LogEvent(const std::string& name, const std::string& parameter, const AnalyticsValue& value) override;

    // Tests: blocks until every check asked for so far has answered (or been cancelled).
    void WaitForChecks();
    // A failing transport loses the events, as a real one does offline; the game is never told.
    void SetTransportFailing(bool value) { transportFailing = value; }
    bool IsTransportFailing() const { return transportFailing; }

private:
    void RunCheck(std::function<void(int)> continuation);
    void Append(const std::string& line);

    OutsideCallLog& calls;
    Options options;
    std::function<SystemTime()> now;
    bool transportFailing = false;
    bool warnedAboutLog = false;

    std::mutex mutex;
    std::condition_variable changed;
    bool cancelled = false;
    int checksRunning = 0;
    std::vector<std::thread> threads;
};

}  // namespace platform
