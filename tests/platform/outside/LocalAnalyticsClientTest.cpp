/*
 * Checks the local analytics client: its dependency check, which answers on another thread after a
 * set delay, and its event log, a file with one JSON object to a line. Each client gets a call
 * log, options and a clock, so the status, delay, file and time are all chosen by the test. Checks
 * have to be waited for or cancelled before their results are read, while events are read back
 * from the file directly.
 */
#include "platform/outside/LocalAnalyticsClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/TempDirectory.h"

namespace {

using platform::LocalAnalyticsClient;
using namespace std::chrono_literals;

// Midnight on 2 January 2030, so the time written to the log can be compared as fixed text.
platform::SystemTime FixedNow() { return std::chrono::sys_days{std::chrono::year{2030} / 1 / 2}; }

LocalAnalyticsClient::Options Options(int status, std::chrono::milliseconds delay, std::filesystem::path logFile = {}) {
    LocalAnalyticsClient::Options options;
    options.checkStatus = status;
    options.checkDelay = delay;
    options.logFile = std::move(logFile);
    return options;
}

TEST(LocalAnalyticsClientTest, TheCheckAnswersFromAThreadOfItsOwnWithItsStatus) {
    for (const int status : {0, 3}) {
        platform::OutsideCallLog calls;
        LocalAnalyticsClient client(calls, Options(status, 1ms), FixedNow);
        // Atomic because the callback writes from another thread. It starts at -1, which is
        // neither scripted status, so a callback that never ran cannot pass for an answer.
        std::atomic<int> seen = -1;
        std::atomic<bool> otherThread = false;
        const auto mainThread = std::this_thread::get_id();
        client.CheckAndFixDependencies([&](int s) {
            otherThread = std::this_thread::get_id() != mainThread;
            seen = s;
        });
        // Without this wait the expectations would race the callback, which writes to locals of
        // this loop.
        client.WaitForChecks();
        EXPECT_EQ(seen, status);
        EXPECT_TRUE(otherThread);
    }
}

TEST(LocalAnalyticsClientTest, ACancelledCheckNeverAnswers) {
    platform::OutsideCallLog calls;
    std::atomic<bool> answered = false;
    {
        // The 10 s delay keeps the first check pending when it is cancelled just below.
        LocalAnalyticsClient client(calls, Options(0, 10s), FixedNow);
        client.CheckAndFixDependencies([&](int) { answered = true; });
        client.CancelContinuations();
        // A check asked for after the cancel must stay silent too. The scope then ends the client,
        // so the flag is read once no client is left to set it.
        client.CheckAndFixDependencies([&](int) { answered = true; });
    }
    EXPECT_FALSE(answered);
}

TEST(LocalAnalyticsClientTest, EventsAreAppendedAsJsonLinesUnlessTheTransportFails) {
    platform::fixtures::TempDirectory directory;
    const auto file = directory.Path() / "analytics.jsonl";
    platform::OutsideCallLog calls;
    LocalAnalyticsClient client(calls, Options(0, 1ms, file), FixedNow);
    client.LogEvent("stage_Event", "stage_Clear_Event", std::string("0007stage_Clear_Event"));
    client.SetTransportFailing(true);
    client.LogEvent("Stage_Collect", "Collect_AdBox", std::int64_t{1});
    client.SetTransportFailing(false);
    client.LogEvent("Stage_Collect", "Collect_CompleteSet_03", std::int64_t{1});

    // The client is still alive here, so its lines must have reached the file without waiting for
    // its destructor.
    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (nlohmann::json{{"time", "2030-01-02T00:00:00Z"},
                                        {"event", "stage_Event"},
                                        {"parameter", "stage_Clear_Event"},
                                        {"value", "0007stage_Clear_Event"}}));
    EXPECT_EQ(lines[1]["value"], 1);
    ASSERT_EQ(calls.Calls().size(), 3u) << "a lost event was still asked for";
    EXPECT_EQ(calls.Calls()[1].detail, "Stage_Collect Collect_AdBox=1");
}

}  // namespace
