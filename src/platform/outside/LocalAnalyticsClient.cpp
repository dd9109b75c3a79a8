// Local analytics: a threaded dependency check and events appended to a JSON-lines log.
#include "platform/outside/LocalAnalyticsClient.h"

#include <fstream>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/Log.h"

namespace platform {

namespace {
// Runs each dependency check on a thread of its own and appends events as JSON lines.
// CheckAndFixDependencies starts the thread, and RunCheck waits there and then calls the
// continuation on that same thread. The mutex guards the cancelled flag, the running count and the
// thread list; LogEvent works on the caller's thread without it. Cancelling is final: a check
// asked for afterwards is dropped without an answer.
constexpr const char* clientName = "analytics";
}  // namespace

LocalAnalyticsClient::LocalAnalyticsClient(OutsideCallLog& calls, Options options, std::function<SystemTime()> now)
    : calls(calls), options(std::move(options)), now(std::move(now)) {}

LocalAnalyticsClient::~LocalAnalyticsClient() { CancelContinuations(); }

void LocalAnalyticsClient::CheckAndFixDependencies(std::function<void(int)> continuation) {
    calls.Record(clientName, "CheckAndFixDependencies");
    std::lock_guard lock(mutex);
    if (cancelled) return;
    // Counted before the thread starts, so a WaitForChecks that follows at once already waits for
    // this check.
    ++checksRunning;
    threads.emplace_back(&LocalAnalyticsClient::RunCheck, this, std::move(continuation));
}

void LocalAnalyticsClient::RunCheck(std::function<void(int)> continuation) {
    {
        std::unique_lock lock(mutex);
        changed.wait_for(lock, options.checkDelay, [this] { return cancelled; });
        if (cancelled) {
            --checksRunning;
            changed.notify_all();
            return;
        }
    }
    // Outside the lock: a cancel that comes now waits for this thread to end, so the
    // continuation never outlives it.
    continuation(options.checkStatus);
    // Counted down only after the continuation has returned, so WaitForChecks covers its effects
    // too.
    std::lock_guard lock(mutex);
    --checksRunning;
    changed.notify_all();
}

void LocalAnalyticsClient::CancelContinuations() {
    std::vector<std::thread> running;
    {
        std::lock_guard lock(mutex);
        cancelled = true;
        // Taken out under the lock but joined after it, since a check needs the mutex to finish
        // and joining under it would deadlock. A second call finds the list empty and joins
        // nothing.
        running.swap(threads);
    }
    changed.notify_all();
    for (std::thread& thread : running) thread.join();
}

void LocalAnalyticsClient::WaitForChecks() {
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return checksRunning == 0; });
}

void LocalAnalyticsClient::LogEvent(const std::string& name, const std::string& parameter,
                                    const AnalyticsValue& value) {
    nlohmann::json line = {{"time", FormatUtc(now())}, {"event", name}, {"parameter", parameter}};
    std::visit([&](const auto& v) { line["value"] = v; }, value);
    calls.Record(clientName, "LogEvent", name + " " + parameter + "=" + line["value"].dump());
    if (transportFailing) {
        LogInfo("Local analytics: the transport is down; event " + name + " is lost");
        return;
    }
    if (!options.logFile.empty()) Append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void LocalAnalyticsClient::Append(const std::string& line) {
    std::error_code error;
    // For a missing file file_size sets the error and returns the largest value, so the comparison
    // holds and only !error stops the rename. A log of 1048577 bytes is moved, one of 1048576 is
    // not.
    if (std::filesystem::file_size(options.logFile, error) > maxLogBytes && !error) {
        std::filesystem::rename(options.logFile, options.logFile.string() + ".1", error);
    }
    std::ofstream out(options.logFile, std::ios::app);
    out << line << '\n';
    out.flush();
    if (!out && !warnedAboutLog) {
        warnedAboutLog = true;
        LogWarning("Local analytics: cannot write " + options.logFile.string() + "; events are only recorded");
    }
}

}  // namespace platform
