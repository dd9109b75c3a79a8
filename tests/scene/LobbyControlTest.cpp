/*
 * Plays the way from title to lobby to stage and back through JSON commands, checking which
 * buttons, popups and stage states are reported at each point. The fixture builds a game from
 * stored preferences, and OpenLobby brings it to a lobby with no login reward or intro in the way,
 * which the lobby tests start from. Steps between commands give loading, scene changes and popups
 * the time they need. The last test runs the built program in a process of its own and reads its
 * replies from standard output.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../platform/TempDirectory.h"
#include "scene/ControlInterface.h"
#include "support/ControlLinks.h"
#include "support/HeadlessGame.h"
#include "support/ProgramRun.h"
#include "support/StepHost.h"
#include "support/StoredPreferences.h"

using nlohmann::json;

namespace {

bool Has(const json& list, const std::string& name) { return std::find(list.begin(), list.end(), name) != list.end(); }

// The state of one stage button in the lobby section, or null when it is not in view.
json StageButton(const json& state, int stage) {
    // The button is returned by value because state is often a temporary at the call.
    for (const json& button : state["lobby"]["stages"]) {
        if (button["stage"] == stage) return button;
    }
    return nullptr;
}

class LobbyControlTest : public ::testing::Test {
protected:
    // Stored values go in when the game is constructed, so a derived fixture passes them through
    // here instead of setting them in the test body.
    explicit LobbyControlTest(testing_support::Stored stored = {}) : game(testing_support::Holding(stored)) {}

    json Send(const json& command) { return json::parse(control.Handle(command.dump())); }
    json State() { return Send({{"cmd", "state"}}); }
    void Step(double seconds) { Send({{"cmd", "step"}, {"seconds", seconds}}); }
    // A press, and a pause past the key's half-second rest.
    void Back() {
        Send({{"cmd", "key"}, {"key", "back"}});
        Step(0.6);
    }
    // Title, tap, lobby: the road a player takes.
    void OpenLobby() {
        // The title button is not offered until loading is over, so the click has to wait for this
        // step.
        Step(1.2);
        ASSERT_TRUE(Send({{"cmd", "click"}, {"node", "TitleButton"}})["ok"]);
        Step(3.0);
        ASSERT_EQ(State()["scene"], "lobby");
        // A new day's login reward stands over the lobby until it is closed.
        if (Has(State()["popups"], "loginReward")) {
            ASSERT_TRUE(Send({{"cmd", "click"}, {"node", "DailyRewardResultPopupClose"}})["ok"]);
        }
        // After the very first reward the intro pages open; their close leaves the lobby.
        if (Has(State()["popups"], "intro")) {
            ASSERT_TRUE(Send({{"cmd", "click"}, {"node", "TutoInfoPopupClose"}})["ok"]);
        }
    }

    testing_support::HeadlessGame game;
    testing_support::StepHost host{game};
    ControlInterface control{game.Main(), host};
};

TEST_F(LobbyControlTest, TheTitleOpensTheLobbyWhereOnlyTheFirstStageIsOpen) {
    // Read before any step, while the title is still loading.
    json state = State();
    EXPECT_EQ(state["scene"], "title");
    EXPECT_FALSE(Has(state["buttons"], "TitleButton")) << "the title is still loading";
    EXPECT_FALSE(Has(state["buttons"], "ShopButton")) << "the lobby's buttons lie under the title";
    Step(1.2);
    EXPECT_TRUE(Has(State()["buttons"], "TitleButton"));

    OpenLobby();
    state = State();
    EXPECT_EQ(state["lobby"]["lastStage"], 1);
    // Position 1.0 is the end of the map that holds stage 1; the last stages lie at 0.0.
    EXPECT_EQ(state["lobby"]["mapPosition"], 1.0);
    EXPECT_EQ(StageButton(state, 1)["state"], "next");
    for (int stage = 2; stage <= 16; ++stage) EXPECT_EQ(StageButton(state, stage)["state"], "locked") << stage;
    EXPECT_TRUE(Has(state["buttons"], "Stage1"));
    // A locked stage still has a button that accepts a click. The refusal shows in the scene
    // staying at the lobby, not in the click's reply.
    EXPECT_TRUE(Has(state["buttons"], "Stage2"));
    EXPECT_FALSE(Has(state["buttons"], "Stage60")) << "out of the map's view";
    // Stages out of view are left out of the lobby section as well as the button list.
    EXPECT_TRUE(StageButton(state, 60).is_null());

    ASSERT_TRUE(Send({{"cmd", "click"}, {"node", "Stage2"}})["ok"]);
    Step(1.0);
    EXPECT_EQ(State()["scene"], "lobby") << "a locked stage does not start";
    ASSERT_TRUE(Send({{"cmd", "click"}, {"node", "Stage1"}})["ok"]);
    Step(1.0);
    EXPECT_TRUE(Has(State()["popups"], "stageInfo")) << "the stage's popup comes first";
    ASSERT_TRUE(Send({{"cmd", "click"}, {"node", "StageStartButton"}})["ok"]);
    Step(1.0);
    state = State();
    EXPECT_EQ(state["scene"], "game");
    EXPECT_EQ(state["game"]["stage"], 1);
    EXPECT_FALSE(state.contains("lobby"));
}

TEST_F(LobbyControlTest, TheMapScrollsToAStageOrAPositionAndRefusesOthers) {
    OpenLobby();
    // Scrolling works for a stage that is still locked; it moves the view and opens nothing.
    json reply = Send({{"cmd", "scroll"}, {"stage", 400}});
    ASSERT_TRUE(reply["ok"]) << reply;
    json state = State();
    EXPECT_FALSE(StageButton(state, 400).is_null());
    EXPECT_EQ(StageButton(state, 400)["state"], "locked");
    EXPECT_TRUE(Has(state["buttons"], "Stage400"));
    EXPECT_EQ(state["lobby"]["page"], 4);
    EXPECT_TRUE(Send({{"cmd", "scroll"}, {"position", 0.0}})["ok"]);
    EXPECT_FALSE(StageButton(State(), 2000).is_null()) << "the bottom of the map holds its last stages";
    EXPECT_TRUE(Send({{"cmd", "scroll"}, {"position", 1.0}})["ok"]);
    EXPECT_FALSE(StageButton(State(), 1).is_null());
    // In turn: no target, a position above 1, a stage below 1, a fractional stage, and both
    // targets at once.
    for (const json& bad : {json{{"cmd", "scroll"}}, json{{"cmd", "scroll"}, {"position", 1.5}},
                            json{{"cmd", "scroll"}, {"stage", 0}}, json{{"cmd", "scroll"}, {"stage", 2.5}},
                            json{{"cmd", "scroll"}, {"stage", 3}, {"position", 0.5}}}) {
        EXPECT_FALSE(Send(bad)["ok"]) << bad;
    }
}

TEST_F(LobbyControlTest, ATouchDraggedUpTheMapShowsLaterStages) {
    OpenLobby();
    Send({{"cmd", "touch"}, {"phase", "down"}, {"x", 360}, {"y", 900}, {"space", "canvas"}});
    // Thirty moves from 880 down to 300, one per sixtieth of a second, make a half-second drag.
    // Stepping between the moves lets the map follow the finger instead of seeing one jump.
    for (int y = 880; y >= 300; y -= 20) {
        Send({{"cmd", "touch"}, {"phase", "move"}, {"x", 360}, {"y", y}, {"space", "canvas"}});
        Step(1.0 / 60.0);
    }
    Send({{"cmd", "touch"}, {"phase", "up"}, {"x", 360}, {"y", 300}, {"space", "canvas"}});
    Step(1.0);
    const json state = State();
    // The map starts at 1.0 and later stages lie towards 0.0, so a drag to them lowers the
    // position.
    EXPECT_LT(state["lobby"]["mapPosition"].get<double>(), 0.995);
    EXPECT_TRUE(StageButton(state, 1).is_null()) << "scrolled past the first row";
    EXPECT_EQ(state["scene"], "lobby") << "a drag over a stage button presses nothing";
}

TEST_F(LobbyControlTest, TheBackKeyClosesThePopupsOneAtATimeAndThenAsksToLeave) {
    OpenLobby();
    ASSERT_TRUE(Send({{"cmd", "click"}, {"node", "OptionButton"}})["ok"]);
    ASSERT_TRUE(Send({{"cmd", "click"}, {"node", "LanguageButton"}})["ok"]);
    ASSERT_TRUE(Send({{"cmd", "click"}, {"node", "GoldPlusButton"}})["ok"]);
    // The list is not in opening order: the store was opened last yet stands first, and it is the
    // first to close. The parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(State()["popups"], (json{"store", "options", "language"}));
    EXPECT_FALSE(Has(State()["buttons"], "Stage1")) << "the popups cover the map";
    Back();
    EXPECT_EQ(State()["popups"], (json{"options", "language"}));
    Back();
    EXPECT_EQ(State()["popups"], (json{"options"}));
    Back();
    EXPECT_EQ(State()["popups"], json::array());
    // With no popup left to close, the same key brings up the exit question.
    Back();
    const json state = State();
    EXPECT_EQ(state["popups"], (json{"exit"}));
    EXPECT_TRUE(Has(state["buttons"], "ExitGameYes"));
    ASSERT_TRUE(Send({{"cmd", "click"}, {"node", "ExitGameNo"}})["ok"]);
    EXPECT_EQ(State()["popups"], json::array());
}

class ClearedLobbyControlTest : public LobbyControlTest {
protected:
    // One stored star for stage 1 is enough to count it as cleared.
    ClearedLobbyControlTest() : LobbyControlTest({{"Stage_1_Star", 1}}) {}
};

TEST_F(ClearedLobbyControlTest, AfterTheFirstClearTheSecondStageIsNext) {
    OpenLobby();
    const json state = State();
    // The last stage is the one after the highest clear: with stage 1 cleared it is 2.
    EXPECT_EQ(state["lobby"]["lastStage"], 2);
    EXPECT_EQ(StageButton(state, 1)["state"], "cleared");
    EXPECT_EQ(StageButton(state, 2)["state"], "next");
    EXPECT_EQ(StageButton(state, 3)["state"], "locked");
}

// The first stage started from a fresh lobby and played to its clear as a bot plays it: the
// popup's lobby button brings the map back with the second stage next.
TEST_F(LobbyControlTest, ClearingTheFirstStageMakesTheSecondTheNext) {
    OpenLobby();
    ASSERT_TRUE(Send({{"cmd", "start"}, {"stage", 1}, {"seed", 11}})["ok"]);
    Step(3.5);
    // The bound keeps a game that never finishes from hanging the test. Passes that merely wait,
    // when play is not open or there is no link, count towards the 60 too.
    for (int turn = 0; turn < 60; ++turn) {
        const json state = State();
        if (state["game"]["phase"] == "ended" || Has(state["popups"], "clear")) break;
        const std::vector<std::size_t> link = testing_support::PickLink(state["pieces"], {}, true);
        if (state["game"]["phase"] != "playing" || link.empty()) {
            Step(0.5);
            continue;
        }
        const json& touched = state["pieces"][link[0]];
        Send({{"cmd", "touch"}, {"phase", "down"}, {"x", touched["x"]}, {"y", touched["y"]}});
        // The press and the release are seen at separate moments, with the link selected in
        // between.
        Step(0.05);
        Send({{"cmd", "touch"}, {"phase", "up"}, {"x", touched["x"]}, {"y", touched["y"]}});
        // Gives the popped pieces time to be replaced before the next state is read and a link
        // picked from it.
        Step(1.2);
    }
    // Stage 1's first clear brings a welcome gift over the clear popup.
    for (int i = 0; i < 40; ++i) {
        const json buttons = State()["buttons"];
        if (Has(buttons, "ClearLobbyButton")) break;
        if (Has(buttons, "WelcomeCloseButton")) Send({{"cmd", "click"}, {"node", "WelcomeCloseButton"}});
        Step(0.5);
    }
    // The loop above also stops on a phase of "ended", which alone does not say the stage was won.
    ASSERT_EQ(State()["game"]["isStageClear"], true);
    ASSERT_TRUE(Send({{"cmd", "click"}, {"node", "ClearLobbyButton"}})["ok"]);
    Step(2.0);
    const json state = State();
    ASSERT_EQ(state["scene"], "lobby");
    EXPECT_EQ(state["lobby"]["lastStage"], 2);
    EXPECT_EQ(StageButton(state, 1)["state"], "cleared");
    EXPECT_EQ(StageButton(state, 2)["state"], "next");
    EXPECT_EQ(StageButton(state, 3)["state"], "locked");
}

// The program itself, from a data folder of its own that starts empty.
TEST(LobbyProgramTest, AFreshGameGoesFromTitleToLobbyAndLeavesOnTheExitQuestion) {
    platform::fixtures::TempDirectory data;
    const std::filesystem::path script = data.Path() / "script.jsonl";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the program reads the script. Each of the ten lines is one command.
    std::ofstream(script) << R"({"cmd":"state"})" "\n"
                          << R"({"cmd":"step","seconds":1.2})" "\n"
                          << R"({"cmd":"click","node":"TitleButton"})" "\n"
                          << R"({"cmd":"step","seconds":3})" "\n"
                          << R"({"cmd":"click","node":"DailyRewardResultPopupClose"})" "\n"
                          << R"({"cmd":"click","node":"TutoInfoPopupClose"})" "\n"
                          << R"({"cmd":"state"})" "\n"
                          << R"({"cmd":"key","key":"back"})" "\n"
                          << R"({"cmd":"step","seconds":0.5})" "\n"
                          << R"({"cmd":"click","node":"ExitGameYes"})" "\n";
    // The timeout ends a program that hangs, with an exit code other than 0. Error output is
    // dropped so that what is captured can be parsed line by line as JSON.
    const testing_support::ProgramRun run = testing_support::RunProgram(
        "timeout 120 '" WISPWHIRL_BINARY_DIR "/wispwhirl' --headless --control --data-dir '" + data.Path().string() +
        "' < '" + script.string() + "' 2>/dev/null");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    std::istringstream lines(run.out);
    std::string line;
    std::vector<json> replies;
    while (std::getline(lines, line)) replies.push_back(json::parse(line));
    // One reply per command, in order, so replies[n] answers the script's line n + 1. Checking the
    // count first keeps the indexes below in range.
    ASSERT_EQ(replies.size(), 10u) << run.out;
    EXPECT_EQ(replies[0]["scene"], "title");
    EXPECT_TRUE(replies[4]["ok"]) << "the first day's login reward closes";
    EXPECT_TRUE(replies[5]["ok"]) << "and the intro pages it opens";
    EXPECT_EQ(replies[6]["scene"], "lobby");
    EXPECT_EQ(replies[6]["lobby"]["lastStage"], 1);
    EXPECT_TRUE(replies[9]["ok"]) << "the exit question's yes ends the game";
}

}  // namespace
