/*
 * Tests how AnalyticsManager turns its reporting kinds into events and when it passes them on.
 * EventFor is checked as a plain table without any client. The readiness tests build the manager
 * over a local client whose availability check answers on another thread, and they count the
 * LogEvent calls that arrive. Nothing may be sent until that answer sets the ready flag, and an
 * event from before then is lost. The last test checks that a whole game starts the check by
 * itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/outside/LocalAnalyticsClient.h"
#include "platform/outside/LocalOutsideClients.h"
#include "services/AnalyticsManager.h"
#include "support/HeadlessGame.h"

namespace {

using Type = AnalyticsManager::AnalyticsType;
using Event = AnalyticsManager::Event;
using namespace std::chrono_literals;

TEST(AnalyticsManagerTest, EachReportingKindMakesItsEventAndNoOtherKindMakesOne) {
    struct Case {
        Type type;
        int option1;
        Event event;
    };
    // The stage kinds pad the number to at least four digits: 12 becomes "0012", while 12345 keeps
    // all five. A completed set puts its number into the event name with two digits, so 3 ends in
    // "_03", and its value is the count 1.
    const Case cases[] = {
        {Type::stage_Start, 12, {"stage_Event", "stage_Start_Event", std::string("0012stage_Start")}},
        {Type::stage_Start, 9901, {"stage_Event", "stage_Start_Event", std::string("9901stage_Start")}},
        {Type::stage_Clear_Event, 7, {"stage_Event", "stage_Clear_Event", std::string("0007stage_Clear_Event")}},
        {Type::stage_Gameover, 350, {"stage_Event", "stage_Gameover_Event", std::string("0350stage_Gameover")}},
        {Type::Stage_item_01Hammer, 120, {"Stage_item", "Stage_item_01Hammer", std::string("0120Stage_item_01Hammer")}},
        {Type::Stage_item_02Rainbow, 1, {"Stage_item", "Stage_item_02Rainbow", std::string("0001Stage_item_02Rainbow")}},
        {Type::Stage_item_03Thunder, 1, {"Stage_item", "Stage_item_03Thunder", std::string("0001Stage_item_03Thunder")}},
        {Type::Stage_item_04Bomb, 1, {"Stage_item", "Stage_item_04Bomb", std::string("0001Stage_item_04Bomb")}},
        {Type::Stage_item_05Bomb2, 1, {"Stage_item", "Stage_item_05Bomb2", std::string("0001Stage_item_05Bomb2")}},
        {Type::Stage_item_06Shuffle, 120, {"Stage_item", "Stage_item_06Shuffle", std::string("0120Stage_item_06Shuffle")}},
        {Type::Collect_StarBox, 12345, {"Stage_Collect", "Collect_StarBox", std::string("12345Stage_Collect_StarBox")}},
        {Type::Collect_StoreBox, 0, {"Stage_Collect", "Collect_StoreBox", std::int64_t{1}}},
        {Type::Collect_AdBox, 0, {"Stage_Collect", "Collect_AdBox", std::int64_t{1}}},
        {Type::Collect_GoldBox, 0, {"Stage_Collect", "Collect_GoldBox", std::int64_t{1}}},
        {Type::Collect_CompleteSet, 3, {"Stage_Collect", "Collect_CompleteSet_03", std::int64_t{1}}},
        {Type::Collect_CompleteSet, 15, {"Stage_Collect", "Collect_CompleteSet_15", std::int64_t{1}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AnalyticsManager::EventFor(c.type, c.option1), c.event) << AnalyticsManager::AnalyticsTypeName(c.type);
    }
    int reporting = 0;
    // Runs through every kind by its number, so a new kind that starts to report changes the total
    // even if no case lists it.
    for (int i = 0; i < AnalyticsManager::analyticsTypeCount; ++i) {
        if (AnalyticsManager::EventFor(static_cast<Type>(i), 1)) ++reporting;
    }
    // The table has 16 rows, but stage_Start and Collect_CompleteSet appear twice, which leaves 14
    // different kinds.
    EXPECT_EQ(reporting, 14) << "the kinds of the event table, no more";
    for (const Type silent : {Type::stage_Continue_Gameover, Type::Stage_Rank_MoveScore_Start, Type::Stage_Rank_Combo_Clear,
                              Type::c_item_get, Type::Intro_PageStart, Type::Lobby_Google_Rank}) {
        EXPECT_FALSE(AnalyticsManager::EventFor(silent, 5).has_value()) << AnalyticsManager::AnalyticsTypeName(silent);
    }
}

// The manager over the local client, whose check answers from its own thread.
class AnalyticsReadinessTest : public ::testing::Test {
protected:
    // Builds a fresh manager whose check gives this status after this delay. The manager goes
    // before the client because it was built on that client, and the log is cleared last so that
    // earlier calls do not count.
    void Make(int status, std::chrono::milliseconds delay) {
        manager.reset();
        client.reset();
        calls.Clear();
        platform::LocalAnalyticsClient::Options options;
        options.checkStatus = status;
        options.checkDelay = delay;
        client.emplace(calls, options, [] { return std::chrono::system_clock::now(); });
        manager.emplace(*client);
        manager->Start();
    }
    int Sent() const {
        int count = 0;
        // Only events are counted, as the client's other calls go into the same log.
        for (const auto& call : calls.Calls()) count += call.call == "LogEvent";
        return count;
    }

    // Members are destroyed in reverse order, so the manager goes first, then the client, and the
    // log they write to goes last.
    platform::OutsideCallLog calls;
    std::optional<platform::LocalAnalyticsClient> client;
    std::optional<AnalyticsManager> manager;
};

TEST_F(AnalyticsReadinessTest, NothingIsSentOrKeptBeforeTheClientIsReady) {
    // The 50 ms delay leaves room for the send below to happen before the answer.
    Make(platform::AnalyticsClient::statusAvailable, 50ms);
    manager->SendAnalyticsEvent(Type::stage_Start, 3, 0, 0, 0);
    EXPECT_EQ(Sent(), 0) << "a stage started before the client is ready sends nothing";
    client->WaitForChecks();
    EXPECT_TRUE(manager->IsEnableFirebase.load());
    // Checked again once the flag is set, because an event kept for later would show up here.
    EXPECT_EQ(Sent(), 0) << "the early event was dropped, not queued";
    manager->SendAnalyticsEvent(Type::stage_Clear_Event, 7, 1, 2, 3);
    // This kind makes no event, so the count stays at 1 and the last logged call is still the
    // clear event. Its detail also shows that only the first number, 7, reaches the event.
    manager->SendAnalyticsEvent(Type::stage_Continue_Gameover, 7, 0, 0, 0);
    ASSERT_EQ(Sent(), 1);
    EXPECT_EQ(calls.Calls().back().detail, "stage_Event stage_Clear_Event=\"0007stage_Clear_Event\"");
}

TEST_F(AnalyticsReadinessTest, AClientThatIsNotAvailableNeverSends) {
    // Any status other than statusAvailable should leave the flag unset even after the check has
    // answered.
    Make(2, 1ms);
    client->WaitForChecks();
    EXPECT_FALSE(manager->IsEnableFirebase.load());
    manager->SendAnalyticsEvent(Type::stage_Start, 3, 0, 0, 0);
    EXPECT_EQ(Sent(), 0);
}

// The one value shared between threads: sends race the check's continuation (run it under the
// thread sanitizer to check the sharing).
TEST_F(AnalyticsReadinessTest, SendsWhileTheCheckAnswersSeeTheFlagSafely) {
    Make(platform::AnalyticsClient::statusAvailable, 2ms);
    int before = 0;
    // Sends without pause until the flag turns, so that a send is likely to be under way at that
    // moment. The bound ends the loop if no answer ever comes.
    while (!manager->IsEnableFirebase.load()) {
        manager->SendAnalyticsEvent(Type::stage_Gameover, 9, 0, 0, 0);
        ++before;
        ASSERT_LT(before, 50'000'000) << "the check never answered";
    }
    // One early send can get through: the loop reads the flag as false, the check sets it, and the
    // send that follows finds it true.
    const int sentEarly = Sent();
    // The flag is known to be set here, so each of the ten sends must arrive.
    for (int i = 0; i < 10; ++i) manager->SendAnalyticsEvent(Type::stage_Gameover, 9, 0, 0, 0);
    EXPECT_EQ(Sent(), sentEarly + 10);
    EXPECT_LE(sentEarly, 1) << "at most the send that met the flag as it turned";
}

TEST_F(AnalyticsReadinessTest, AManagerGoneBeforeTheCheckAnswersIsNeverReached) {
    Make(platform::AnalyticsClient::statusAvailable, 10s);
    // The manager is destroyed while the check is still waiting, so the answer must not touch it
    // or send anything.
    manager.reset();
    client->WaitForChecks();
    EXPECT_EQ(Sent(), 0);
}

TEST(AnalyticsSceneTest, TheSceneStartsTheCheckAndTheLocalClientMakesTheGameReady) {
    testing_support::HeadlessGame game;
    AnalyticsManager& analytics = *AnalyticsManager::GetInstance();
    const auto& calls = game.GetScene().OutsideCalls().Calls();
    // The whole call is compared, client, name and empty detail, and it must appear exactly once.
    EXPECT_EQ(std::ranges::count(calls, platform::OutsideCall{"analytics", "CheckAndFixDependencies", ""}), 1);
    // The answer comes from another thread, so the flag can be read reliably only after waiting
    // for it.
    platform::LocalOutsideClients::GetInstance()->Analytics().WaitForChecks();
    EXPECT_TRUE(analytics.IsEnableFirebase.load());
}

}  // namespace
