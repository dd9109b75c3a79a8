/*
 * Checks what stands between the game and services outside it: a queue that holds answers until a
 * later frame, a log of calls made to the outside, and the UTC text form of a time. The queue
 * tests post callbacks that note their name and frame, advance the scene by hand and compare the
 * notes. The log tests record calls directly or through the scene's device.
 */
#include "platform/outside/AnswerQueue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Scene.h"
#include "platform/outside/OutsideCallLog.h"
#include "platform/outside/UtcTime.h"

namespace {

using platform::AnswerQueue;
using platform::Scene;

class AnswerQueueTest : public ::testing::Test {
protected:
    // Puts the frame number into the note, as in "now@1", so one comparison of the list proves
    // both the order and the frame of each answer.
    void Mark(const std::string& what) { events.push_back(what + "@" + std::to_string(scene.GetClock().FrameCount())); }

    Scene scene;
    // This is the scene's own queue, so AdvanceFrame delivers what is posted here. The scene has
    // to be declared first.
    AnswerQueue& answers = scene.Answers();
    std::vector<std::string> events;
};

TEST_F(AnswerQueueTest, AnAnswerComesInALaterFrameNeverInsideTheCall) {
    answers.Post([&] { Mark("now"); });
    EXPECT_TRUE(events.empty());
    scene.AdvanceFrame();
    EXPECT_EQ(events, std::vector<std::string>{"now@1"});
    EXPECT_EQ(answers.PendingCount(), 0u);
}

TEST_F(AnswerQueueTest, DelaysAreRealTimeAndAnswersDueTogetherKeepTheirOrder) {
    // Posted first but due last: its half second is reached exactly in the slow frame below.
    // Answers run by due time, and those due at the same time in the order they were posted.
    answers.Post([&] { Mark("late"); }, platform::SecondsToTicks(0.5));
    answers.Post([&] { Mark("first"); });
    answers.Post([&] { Mark("second"); });
    // A slow frame: half a second of real time passes in one game frame.
    scene.AdvanceFrame(platform::SecondsToTicks(0.5));
    EXPECT_EQ(events, (std::vector<std::string>{"first@1", "second@1", "late@1"}));
}

TEST_F(AnswerQueueTest, AnswersPostedByAnAnswerWaitForTheNextFrame) {
    answers.Post([&] {
        Mark("outer");
        // This one has no delay and is posted while frame 1 delivers its answers, yet it comes in
        // frame 2. An answer that posts another each time therefore cannot keep a single frame
        // busy forever.
        answers.Post([&] { Mark("inner"); });
    });
    scene.AdvanceFrame();
    scene.AdvanceFrame();
    EXPECT_EQ(events, (std::vector<std::string>{"outer@1", "inner@2"}));
}

TEST_F(AnswerQueueTest, AnAnswerForAnObjectThatIsGoneIsDropped) {
    auto token = std::make_shared<int>(0);
    answers.Post([&] { Mark("kept"); }, 0, token);
    // The temporary is this token's only owner outside the queue and ends with the statement. The
    // queue must not keep the token alive, or the answer would still run.
    answers.Post([&] { Mark("dropped"); }, 0, std::make_shared<int>(0));
    scene.AdvanceFrame();
    EXPECT_EQ(events, std::vector<std::string>{"kept@1"});
}

TEST(OutsideCallLogTest, KeepsTheNewestTwoHundredCallsOldestFirst) {
    platform::OutsideCallLog log;
    for (int i = 0; i < 250; ++i) log.Record("ads", "call " + std::to_string(i));
    ASSERT_EQ(log.Calls().size(), platform::OutsideCallLog::maxCalls);
    // 250 calls were recorded and 200 are kept, so calls 0 to 49 have dropped out at the front.
    EXPECT_EQ(log.Calls().front().call, "call 50");
    EXPECT_EQ(log.Calls().back().call, "call 249");
}

TEST(OutsideCallLogTest, LinksAndSharesOfTheSceneDeviceAreRecorded) {
    Scene scene;
    scene.GetDevice().OpenURL("https://store.example.org/details?id=org.wispwhirl.game");
    scene.GetDevice().Share("Wispwhirl", "Wispwhirl", "text", "Share Via");
    const std::deque<platform::OutsideCall> expected = {
        {"device", "OpenURL", "https://store.example.org/details?id=org.wispwhirl.game"},
        {"device", "Share", "Wispwhirl | text"},
    };
    // The record of Share keeps a name and the text, but not the last argument, "Share Via".
    EXPECT_EQ(scene.OutsideCalls().Calls(), expected);
}

TEST(UtcTimeTest, TheOneFormRoundTripsAndAnythingElseIsRefused) {
    using namespace std::chrono;
    // 2031 is not a leap year, so this is the last day of its February, and the 29th is refused
    // below.
    const platform::SystemTime time = sys_days{year{2031} / February / 28} + hours{23} + minutes{59} + seconds{7};
    EXPECT_EQ(platform::FormatUtc(time), "2031-02-28T23:59:07Z");
    EXPECT_EQ(platform::ParseUtc("2031-02-28T23:59:07Z"), time);
    for (const char* bad : {"2031-02-29T00:00:00Z", "2031-02-28 23:59:07Z", "2031-02-28T24:00:00Z", "2031-2-28T23:59:07Z",
                            "", "2031-02-28T23:59:07+01:00", "20x1-02-28T23:59:07Z"}) {
        // An offset such as +01:00 is refused rather than converted, so Z is the only ending that
        // is read.
        EXPECT_FALSE(platform::ParseUtc(bad).has_value()) << bad;
    }
}

}  // namespace
