#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "scene/ControlInterface.h"
#include "support/ControlLinks.h"
#include "support/HeadlessGame.h"
#include "support/StepHost.h"

using nlohmann::json;

namespace {

// A shipped stage played to its end through the control interface, the way a bot plays it.
class ResultsControlTest : public ::testing::Test {
protected:
    json Send(const json& command) { return json::parse(control.Handle(command.dump())); }
    json State() { return Send({{"cmd", "state"}}); }
    json Game() { return State()["game"]; }
    void Step(double seconds) { Send({{"cmd", "step"}, {"seconds", seconds}}); }
    bool Click(const std::string& button) { return Send({{"cmd", "click"}, {"node", button}})["ok"].get<bool>(); }
    json Prefs() { return Send({{"cmd", "prefs"}})["prefs"]; }

    static bool Has(const json& list, const std::string& name) {
        return std::find(list.begin(), list.end(), name) != list.end();
    }

    // Touches a link that pops, the largest (or, `isLargest` false, the smallest) of `colours`
    // when there is one, and lets it go; false when no link pops.
    bool Pop(const std::set<std::string>& colours, bool isLargest) {
        const json pieces = State()["pieces"];
        const std::vector<std::size_t> best = testing_support::PickLink(pieces, colours, isLargest);
        if (best.empty()) return false;
        const json& touched = pieces[best[0]];
        Send({{"cmd", "touch"}, {"phase", "down"}, {"x", touched["x"]}, {"y", touched["y"]}});
        Step(0.05);
        Send({{"cmd", "touch"}, {"phase", "up"}, {"x", touched["x"]}, {"y", touched["y"]}});
        Step(1.2);
        return true;
    }

    // Plays links while the stage is in play; stops at the end of play or after `maxLinks`.
    void PlayWhilePlaying(const std::set<std::string>& colours, bool isLargest, int maxLinks) {
        for (int link = 0; link < maxLinks; ++link) {
            const json game = Game();
            if (game["phase"] != "playing") {
                if (game["phase"] == "ended" || game["continueOffered"] == true) return;
                Step(0.5);
                continue;
            }
            if (!Pop(colours, isLargest)) Step(0.5);
        }
    }

    testing_support::HeadlessGame game;
    testing_support::StepHost host{game};
    ControlInterface control{game.Main(), host};
};

TEST_F(ResultsControlTest, AStagePlayedToItsClearShowsThePopupStoresItsRecordsAndLeadsToTheNextStage) {
    const int gold = State()["player"]["gold"];
    ASSERT_TRUE(Send({{"cmd", "start"}, {"stage", 3}, {"seed", 11}})["ok"]);
    Step(3.5);
    ASSERT_EQ(Game()["goals"].begin().key(), "Score");
    PlayWhilePlaying({}, true, 40);
    // The bonus, the bombs left and the popup's star.
    for (int i = 0; i < 30 && !Has(State()["popups"], "clear"); ++i) Step(0.5);
    json state = State();
    ASSERT_TRUE(Has(state["popups"], "clear")) << state["game"];
    EXPECT_EQ(state["game"]["phase"], "ended");
    EXPECT_EQ(state["game"]["isStageClear"], true);
    EXPECT_EQ(state["game"]["continueOffered"], false);
    Step(2.0);
    state = State();
    EXPECT_TRUE(Has(state["buttons"], "ClearNextButton"));
    EXPECT_TRUE(Has(state["buttons"], "ClearRetryButton"));
    EXPECT_TRUE(Has(state["buttons"], "ClearLobbyButton"));
    EXPECT_TRUE(Has(state["buttons"], "ClearGoldBonusSmallButton")) << "a first clear";
    EXPECT_EQ(state["player"]["gold"], gold + 10);
    const json prefs = Prefs();
    EXPECT_EQ(prefs["Stage_3_Star"], 1);
    EXPECT_EQ(prefs["FailCount"], 0);
    EXPECT_EQ(state["player"]["starReward"], 1);

    ASSERT_TRUE(Click("ClearNextButton"));
    EXPECT_FALSE(Has(State()["popups"], "clear"));
    Step(1.5);
    json next = Game();
    EXPECT_EQ(next["stage"], 4);
    EXPECT_EQ(next["phase"], "starting");
    // Stage 4 opens with its bomb picture, which holds input until it is tapped.
    Step(5.5);
    EXPECT_TRUE(Has(State()["popups"], "tutorial"));
    ASSERT_TRUE(Click("TutoFrameButton"));
    Step(1.5);
    EXPECT_EQ(Game()["phase"], "playing");
}

TEST_F(ResultsControlTest, AStagePlayedToItsFailOffersTheContinueAndAVideoTakesItWithFiveTurns) {
    ASSERT_TRUE(Send({{"cmd", "start"}, {"stage", 10}, {"seed", 11}})["ok"]);
    Step(3.5);
    ASSERT_EQ(Game()["goals"].begin().key(), "Star");
    // Small links of every colour but the goal's: the turns run out.
    PlayWhilePlaying({"Yellow", "Blue", "Purple", "White"}, false, 60);
    for (int i = 0; i < 10 && Game()["continueOffered"] != true; ++i) Step(0.5);
    // The popup slides in; its buttons can be pressed once it stands.
    Step(1.0);
    json state = State();
    ASSERT_EQ(state["game"]["continueOffered"], true) << state["game"];
    EXPECT_EQ(state["game"]["continuePrice"], 500);
    EXPECT_EQ(state["game"]["leftTurn"], 0);
    EXPECT_TRUE(Has(state["popups"], "continue"));
    for (const char* button : {"ContinueGoldButton", "ContinueVideoButton", "GiveUpButton"}) {
        EXPECT_TRUE(Has(state["buttons"], button)) << button;
    }
    EXPECT_EQ(Prefs()["FailCount"], 1);

    // The first press loads a video behind the 4 s wait frame, the next shows it; it pays when
    // it completes.
    ASSERT_TRUE(Click("ContinueVideoButton"));
    Step(4.1);
    ASSERT_TRUE(Click("ContinueVideoButton"));
    Step(6.0);
    state = State();
    EXPECT_EQ(state["game"]["continueOffered"], false);
    EXPECT_FALSE(Has(state["popups"], "continue"));
    EXPECT_EQ(state["game"]["retryCount"], 1);
    EXPECT_EQ(state["game"]["leftTurn"], 5);
    EXPECT_EQ(state["game"]["phase"], "playing");

    // Play goes on and its five turns run out again: this time the player gives up.
    PlayWhilePlaying({"Yellow", "Blue", "Purple", "White"}, false, 20);
    for (int i = 0; i < 10 && Game()["continueOffered"] != true; ++i) Step(0.5);
    Step(1.0);
    ASSERT_TRUE(Click("GiveUpButton"));
    Step(1.0);
    state = State();
    EXPECT_TRUE(Has(state["popups"], "gameOver"));
    EXPECT_EQ(state["game"]["retryCount"], -1);
    EXPECT_TRUE(Has(state["buttons"], "GameOverRetryButton"));
    EXPECT_EQ(Prefs()["FailCount"], 2);

    ASSERT_TRUE(Click("GameOverRetryButton"));
    Step(4.0);
    EXPECT_EQ(Game()["phase"], "playing");
    EXPECT_EQ(Game()["leftTurn"], 19);
}

TEST_F(ResultsControlTest, TheLobbyButtonLeavesTheStage) {
    ASSERT_TRUE(Send({{"cmd", "start"}, {"stage", 9}, {"seed", 11}})["ok"]);
    Step(3.5);
    PlayWhilePlaying({"Green"}, false, 60);
    for (int i = 0; i < 10 && Game()["continueOffered"] != true; ++i) Step(0.5);
    Step(1.0);
    ASSERT_TRUE(Click("GiveUpButton"));
    Step(1.0);
    ASSERT_TRUE(Click("GameOverLobbyButton"));
    Step(2.0);
    const json state = State();
    EXPECT_EQ(state["scene"], "lobby");
    EXPECT_FALSE(state.contains("game"));
    EXPECT_FALSE(Has(state["popups"], "gameOver"));
}

}  // namespace
