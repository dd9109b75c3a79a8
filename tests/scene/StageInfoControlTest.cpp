/*
 * Takes a prepared player from the title to the lobby, then through a stage's info popup or a rank
 * mode's, and checks what is paid, placed on the board and stored. The saved preferences are
 * handed to the game as it is built, so the player's stars and gold are there from the first
 * frame. Menus are worked by control commands, while the rank test lets the bot play on the board
 * directly. OpenLobby must come first in a test, as it clears the greeting popups that stand
 * before the lobby.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "board/GameMaster.h"
#include "core/DBManager.h"
#include "scene/ControlInterface.h"
#include "support/BotPlayer.h"
#include "support/HeadlessGame.h"
#include "support/StepHost.h"
#include "support/StoredPreferences.h"

using nlohmann::json;

namespace {

bool Has(const json& list, const std::string& name) { return std::find(list.begin(), list.end(), name) != list.end(); }

// The pieces carrying a bomb of this kind.
int BombsOf(const json& state, const std::string& kind) {
    // Dead pieces still in the list are not counted. The pieces are read as const, so each must
    // carry its "bomb" entry: a lookup cannot add a missing one.
    int count = 0;
    for (const json& piece : state["pieces"]) count += piece["bomb"] == kind && !piece["dead"].get<bool>() ? 1 : 0;
    return count;
}

// A player with stages 1 and 2 cleared and 1000 gold, in the lobby, driven as a bot would.
class StageInfoControlTest : public ::testing::Test {
protected:
    // Clearing stages 1 and 2 puts stage 3 next, and the 1000 gold covers the 200 that the first
    // test spends.
    StageInfoControlTest() : game(testing_support::Holding({{"Stage_1_Star", 1}, {"Stage_2_Star", 1}, {"Gold", 1000}})) {}

    json Send(const json& command) { return json::parse(control.Handle(command.dump())); }
    json State() { return Send({{"cmd", "state"}}); }
    void Step(double seconds) { Send({{"cmd", "step"}, {"seconds", seconds}}); }
    void Click(const std::string& node) { ASSERT_TRUE(Send({{"cmd", "click"}, {"node", node}})["ok"]) << node; }
    void OpenLobby() {
        Step(1.2);
        Click("TitleButton");
        Step(3.0);
        ASSERT_EQ(State()["scene"], "lobby");
        // The day's login reward greets the player first.
        for (int press = 0; press < 3 && !State()["popups"].empty(); ++press) {
            // One press at a time, with the popups read again after each, so no press is sent once
            // the lobby is clear. Three are allowed before the check below fails.
            Send({{"cmd", "key"}, {"key", "back"}});
            Step(0.6);
        }
        ASSERT_TRUE(State()["popups"].empty()) << State()["popups"];
    }
    // Steps a tenth of a second at a time until the popup shows; false after `seconds`.
    bool StepUntilPopup(const std::string& popup, double seconds) {
        // The popup is looked for before each step, so one already open is found without any time
        // passing. The seconds are game time, not real time.
        for (double t = 0.0; t < seconds; t += 0.1) {
            if (Has(State()["popups"], popup)) return true;
            Step(0.1);
        }
        return false;
    }

    testing_support::HeadlessGame game;
    testing_support::StepHost host{game};
    ControlInterface control{game.Main(), host};
};

TEST_F(StageInfoControlTest, StageThreeStartsWithItsBoostersPaidAndOnTheBoard) {
    OpenLobby();
    Click("Stage3");
    Step(0.5);
    json state = State();
    ASSERT_TRUE(state.contains("stageInfo")) << state["popups"];
    EXPECT_EQ(state["stageInfo"]["stage"], 3);
    EXPECT_EQ(state["stageInfo"]["score"], 1300) << "a score stage: no entry on the row";
    EXPECT_TRUE(state["stageInfo"]["goals"].empty());
    EXPECT_TRUE(Has(state["buttons"], "ReadyItem2Button"));

    Click("ReadyItem1Button");
    Click("ReadyItem2Button");
    state = State();
    // The list counts from zero: items 1 and 2 are chosen and the third is not. Gold is taken only
    // when the stage starts.
    EXPECT_EQ(state["player"]["readyItems"], json::array({true, true, false}));
    EXPECT_EQ(state["player"]["gold"], 1000) << "choosing takes nothing";
    EXPECT_EQ(state["stageInfo"]["boosters"][1]["on"], true);

    Click("StageStartButton");
    Step(1.0);
    ASSERT_EQ(State()["scene"], "game");
    Step(1.5);
    state = State();
    EXPECT_EQ(state["player"]["gold"], 800) << "the bomb's 200; the turns are free";
    EXPECT_EQ(BombsOf(state, "BombM"), 1) << "the bomb stands on the board";
    // The turn limit is read from the game's own table, so the check holds for whatever limit the
    // table gives; the first booster adds 5 to it.
    const int limit = DBManager::GetInstance()->GetLimitValue(3, 0);
    EXPECT_EQ(state["game"]["leftTurn"], limit + 5);
    EXPECT_EQ(state["player"]["readyItems"], json::array({false, false, false})) << "used up";
}

TEST_F(StageInfoControlTest, ARankModePlayedToItsEndStoresItsBest) {
    OpenLobby();
    Click("RankModeButton");
    Step(0.1);
    EXPECT_TRUE(Has(State()["popups"], "rankSelect"));
    Click("RankMode3Button");
    Step(0.1);
    ASSERT_TRUE(Has(State()["popups"], "rankInfo"));
    Click("RankStartButton");
    Step(4.0);
    json state = State();
    ASSERT_EQ(state["game"]["stage"], 9903);
    ASSERT_EQ(state["game"]["limitType"], "Time");

    GameMaster& master = *GameMaster::GetInstance();
    // A few links are enough to earn a score above zero. The loop stops early if the board closes
    // to input, and a pass in which the bot finds no touch is simply spent.
    for (int link = 0; link < 6 && master.isPlayable; ++link) {
        if (auto touch = testing_support::BotPlayer::NextTouch(master)) testing_support::BotPlayer::PlayTouch(game, *touch);
    }
    // The bot has stopped, so the stage's clock is left to run out, which brings the offer to
    // continue. Giving that up leads to the result popup.
    ASSERT_TRUE(StepUntilPopup("rankContinue", 120.0));
    Step(1.0);
    Click("RankGiveUpButton");
    ASSERT_TRUE(StepUntilPopup("rankClear", 30.0));
    Step(1.0);
    state = State();
    const int score = state["game"]["score"];
    EXPECT_GT(score, 0);
    EXPECT_EQ(state["player"]["rankRecords"]["TimeScore"], score);
    // The same score must appear in three places: the finished game, the player's record in the
    // state, and the stored preferences.
    EXPECT_EQ(Send({{"cmd", "prefs"}})["prefs"]["RankRecordTimeScore"], score);
    EXPECT_TRUE(Has(state["buttons"], "RankClearMyRankButton"));
}

}  // namespace
