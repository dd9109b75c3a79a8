/*
 * Sends clock commands to the control interface and checks that the wall clock and the player
 * section of the state follow them. No test here steps the game, so the host does nothing. The
 * last test changes the player singleton directly and then reads those changes back through the
 * state command.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/PlayerInfoManager.h"
#include "scene/ControlInterface.h"
#include "support/HeadlessGame.h"

using nlohmann::json;

namespace {

class NoHost : public ControlHost {
public:
    void StepSeconds(double) override {}
    // Reports failure the way a host does, by filling error and returning false.
    bool SaveScreenshot(const std::string&, std::string& error) override {
        error = "no renderer in this test";
        return false;
    }
};

class MetaControlTest : public ::testing::Test {
protected:
    // Takes raw text, so a test can send the exact line, wrong value types included.
    json Send(const std::string& line) { return json::parse(control.Handle(line)); }

    testing_support::HeadlessGame game;
    NoHost host;
    ControlInterface control{game.Main(), host};
};

TEST_F(MetaControlTest, TheClockIsSetToALocalMomentAndSentBackToTheSystem) {
    json reply = Send(R"({"cmd":"clock","set":"2024-12-31T23:59:30"})");
    ASSERT_EQ(reply["ok"], true) << reply;
    EXPECT_EQ(reply["now"], "2024-12-31T23:59:30");
    // Days are written as one number, year * 10000 + month * 100 + day: 2024, 12 and 31 give
    // 20241231.
    EXPECT_EQ(Send(R"({"cmd":"state"})")["player"]["daily"]["today"], 20241231);

    reply = Send(R"({"cmd":"clock","real":true})");
    ASSERT_EQ(reply["ok"], true) << reply;
    EXPECT_NE(reply["now"], "2024-12-31T23:59:30");
    EXPECT_FALSE(game.GetScene().GetDevice().GetWallClock().IsSet());
}

TEST_F(MetaControlTest, ABadClockCommandIsRefusedAndLeavesTheClock) {
    // Sets a known moment first, so that the final check can tell whether a refused command moved
    // the clock.
    Send(R"({"cmd":"clock","set":"2024-05-01T10:00:00"})");
    // In turn: no setting, two at once, a day February does not have, text that is no date, a
    // number in place of text, and two values of real other than true.
    const char* lines[] = {
        R"({"cmd":"clock"})",
        R"({"cmd":"clock","set":"2024-05-01T10:00:00","real":true})",
        R"({"cmd":"clock","set":"2024-02-30T10:00:00"})",
        R"({"cmd":"clock","set":"tomorrow"})",
        R"({"cmd":"clock","set":20240501})",
        R"({"cmd":"clock","real":false})",
        R"({"cmd":"clock","real":"yes"})",
    };
    for (const char* line : lines) {
        json reply = Send(line);
        EXPECT_EQ(reply["ok"], false) << line;
        EXPECT_FALSE(reply["error"].get<std::string>().empty()) << line;
    }
    EXPECT_EQ(game.GetScene().GetDevice().GetWallClock().Now().ToString(), "2024-05-01T10:00:00");
}

TEST_F(MetaControlTest, ThePlayerSectionShowsTheStarBoxTheCollectionThePurchasesAndTheDays) {
    // The clock is set before the daily refresh below, so the refresh records 20240501 as the
    // login day.
    Send(R"({"cmd":"clock","set":"2024-05-01T10:00:00"})");
    PlayerInfoManager& player = *PlayerInfoManager::GetInstance();
    player.hasCollect[0] = true;
    player.hasCollect[7] = true;
    player.hasCollectSet[2] = true;
    player.BuyItem("event_package_02", "order-1");
    player.RefreshDailyDateTime();

    // A copy of the player section, which keeps the reference to daily below valid.
    const json state = Send(R"({"cmd":"state"})")["player"];
    EXPECT_EQ(state["starRewardNum"], 0);
    EXPECT_EQ(state["starRewardGoal"], 5);
    // The collection lists the indexes of the flags that are set: cards 0 and 7, and set 2.
    EXPECT_EQ(state["collection"], json::parse(R"({"cards":[0,7],"sets":[2]})"));
    // Buying event_package_02 sets the second of four flags.
    EXPECT_EQ(state["packages"], json::parse("[false,true,false,false]"));
    EXPECT_EQ(state["removeAds"], false);
    EXPECT_EQ(state["items"], json::parse("[20,20,20,20,20]"));
    const json& daily = state["daily"];
    EXPECT_EQ(daily["today"], 20240501);
    EXPECT_EQ(daily["loginDateTime"], 20240501);
    EXPECT_EQ(daily["missionType"], 1) << "a later day than the one the game started on";
    EXPECT_EQ(daily["dailyCount"], 0);
    EXPECT_EQ(daily["dailyCountDone"], 25);
    EXPECT_EQ(daily["dailyCountTemp"], 0);
    EXPECT_EQ(daily["dailyDatetime"], 0);
    EXPECT_EQ(daily["dailyRewardNum"], 0);
    EXPECT_EQ(daily["dailyRewardTime"], 0);
}

}  // namespace
