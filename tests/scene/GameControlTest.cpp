/*
 * Drives a headless game through the JSON control interface the way a player or script would, then
 * checks what the state command reports. The tests start a stage, step the clock until play opens,
 * touch or click, step again so the input takes effect, and compare the new state with the earlier
 * one. Time moves when a step command is sent, so the seconds sent between commands decide which
 * phase a check sees. The last test skips the interface and reads the audio output's record of
 * plays.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/AudioManager.h"
#include "platform/AudioSource.h"
#include "platform/RecordingAudioOutput.h"
#include "scene/ControlInterface.h"
#include "support/HeadlessGame.h"
#include "support/StepHost.h"

using nlohmann::json;

namespace {

class GameControlTest : public ::testing::Test {
protected:
    // Goes through text both ways, so a reply that is not valid JSON throws in parse and fails the
    // test.
    json Send(const json& command) { return json::parse(control.Handle(command.dump())); }

    // The same-coloured pieces linked to piece `first`: those within touching reach, transitively.
    static std::vector<std::size_t> Group(const json& pieces, std::size_t first) {
        // The list serves as both result and work queue: pieces appended at the end are visited
        // later by the same loop, which makes the reach transitive. Three pieces in a row 0.8
        // apart are all found, since the ends, 1.6 apart, join through the middle one. The loop
        // counts by index because push_back may move the storage.
        std::vector<std::size_t> group{first};
        for (std::size_t g = 0; g < group.size(); ++g) {
            const json& a = pieces[group[g]];
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                const json& b = pieces[i];
                // Skipping pieces already in the group keeps each one listed once and lets the
                // outer loop end.
                if (b["type"] != a["type"] || std::find(group.begin(), group.end(), i) != group.end()) continue;
                const double distance = std::hypot(a["x"].get<double>() - b["x"].get<double>(),
                                                   a["y"].get<double>() - b["y"].get<double>());
                if (distance < 0.9) group.push_back(i);
            }
        }
        return group;
    }

    // The order of these members matters: host is built from game, and control from both, so game
    // is constructed first and destroyed last.
    testing_support::HeadlessGame game;
    testing_support::StepHost host{game};
    ControlInterface control{game.Main(), host};
};

TEST_F(GameControlTest, AStageStartsAndALinkOfThreePopsScoresAndTakesATurn) {
    // Stage 10's board holds colour balls alone.
    ASSERT_TRUE(Send({{"cmd", "start"}, {"stage", 10}})["ok"]);
    // Four seconds carry the stage past its opening; the isPlayable check below stops the test if
    // play has not begun.
    Send({{"cmd", "step"}, {"seconds", 4.0}});
    const json before = Send({{"cmd", "state"}});
    ASSERT_EQ(before["scene"], "game");
    ASSERT_TRUE(before["game"]["isPlayable"]);
    // A reference into before, which is const and outlives it, so these positions stay those of
    // the board before the touch.
    const json& pieces = before["pieces"];

    std::vector<std::size_t> link;
    // Stops at the first group of exactly three. A group of another size is overwritten by the
    // next one, and the last may be left in link when none fits, hence the size check after the
    // loop.
    for (std::size_t i = 0; i < pieces.size() && link.size() != 3; ++i) {
        const std::string type = pieces[i]["type"];
        if (type == "Yellow" || type == "Green" || type == "Blue" || type == "Purple" || type == "White")
            link = Group(pieces, i);
    }
    ASSERT_EQ(link.size(), 3u) << "the board has no link of exactly three";
    const json& touched = pieces[link[0]];
    Send({{"cmd", "touch"}, {"phase", "down"}, {"x", touched["x"]}, {"y", touched["y"]}});
    // The finger stays down for this step so the selection can be read before the release pops it.
    Send({{"cmd", "step"}, {"seconds", 0.05}});
    const json selected = Send({{"cmd", "state"}})["game"]["selected"];
    EXPECT_EQ(selected.size(), 3u);
    Send({{"cmd", "touch"}, {"phase", "up"}, {"x", touched["x"]}, {"y", touched["y"]}});
    Send({{"cmd", "step"}, {"seconds", 1.0}});

    const json after = Send({{"cmd", "state"}});
    // Popping a link of three adds 40 points.
    EXPECT_EQ(after["game"]["score"].get<int>() - before["game"]["score"].get<int>(), 40);
    EXPECT_EQ(after["game"]["leftTurn"].get<int>(), before["game"]["leftTurn"].get<int>() - 1);
    EXPECT_EQ(after["game"]["maxLinkCount"], 3);
    // An equal count means the three popped pieces were replaced within the second stepped above.
    EXPECT_EQ(after["pieces"].size(), pieces.size());
    const json& goalsBefore = before["game"]["goals"];
    if (goalsBefore.contains("Star") && goalsBefore["Star"].is_array()) {
        static const std::vector<std::string> colours = {"Yellow", "Green", "Blue", "Purple", "White"};
        // The Star goal is an array with one count per colour, in the order of this list. The
        // touched type is one of the five, so the search cannot run off the end.
        const auto c =
            static_cast<std::size_t>(std::find(colours.begin(), colours.end(), touched["type"]) - colours.begin());
        const int was = goalsBefore["Star"][c];
        // The goal counts down by the three popped pieces and stops at zero: 10 becomes 7, while 2
        // becomes 0, not -1.
        EXPECT_EQ(after["game"]["goals"]["Star"][c].get<int>(), std::max(was - 3, 0));
    }
}

TEST_F(GameControlTest, StartRefusesAStageThatDoesNotExistOrIsNotInTheTable) {
    // Neither a fraction nor text can name a stage, so both are refused.
    for (const json& stage : {json(2.5), json("seven")}) {
        const json reply = Send({{"cmd", "start"}, {"stage", stage}});
        EXPECT_FALSE(reply["ok"]) << stage;
    }
    // However large the number, the reply names the stages there are.
    const std::string stages = "; the stage table holds stages 1 to 1200 and 9901 to 9905";
    // Each pair holds the number as sent and as the error shows it. 2147483648 is one past the
    // 32-bit maximum, and -2147483649 would wrap to 2147483647 if narrowed, so both must be
    // reported whole. Twenty nines exceed 64 bits, so the JSON parser keeps them as a double,
    // shown as 1e+20.
    const std::pair<const char*, const char*> numbers[] = {
        {"0", "0"},
        {"-3", "-3"},
        {"1201", "1201"},
        {"2000", "2000"},
        {"9906", "9906"},
        {"2147483648", "2147483648"},
        {"-2147483649", "-2147483649"},
        {"99999999999999999999", "1e+20"},
        {"1e300", "1e+300"},
    };
    for (const auto& [number, shown] : numbers) {
        // The command is joined as text so the digits reach the parser exactly as listed.
        const json reply = json::parse(control.Handle(std::string(R"({"cmd":"start","stage":)") + number + "}"));
        EXPECT_FALSE(reply["ok"]) << number;
        EXPECT_EQ(reply["error"], std::string("there is no stage ") + shown + stages) << number;
    }
    // After all these refusals no stage has been entered, so the state has no game section.
    EXPECT_FALSE(Send({{"cmd", "state"}}).contains("game"));
}

TEST_F(GameControlTest, TheGameSectionListsTheLitHintUntilATouchPutsItOut) {
    ASSERT_TRUE(Send({{"cmd", "start"}, {"stage", 10}})["ok"]);
    Send({{"cmd", "step"}, {"seconds", 3.5}});
    json state = Send({{"cmd", "state"}});
    ASSERT_TRUE(state["game"]["isPlayable"]);
    EXPECT_TRUE(state["game"]["hint"].empty()) << "nothing is hinted while the player has just begun";

    // Stage 10 hints four ticks of the clock after play opens.
    Send({{"cmd", "step"}, {"seconds", 5.0}});
    state = Send({{"cmd", "state"}});
    const json hint = state["game"]["hint"];
    ASSERT_GE(hint.size(), 3u);
    std::vector<std::string> colours;
    for (const json& id : hint) {
        // Hints are piece ids, not positions in the array, so each one is looked up through the id
        // projection.
        const auto piece = std::ranges::find(state["pieces"], id, [](const json& p) { return p["id"]; });
        ASSERT_NE(piece, state["pieces"].end()) << "hinted id " << id << " is no piece";
        colours.push_back((*piece)["type"]);
    }
    // The link is one colour when as many entries match the first as there are entries.
    EXPECT_EQ(std::ranges::count(colours, colours.front()), static_cast<std::ptrdiff_t>(colours.size()))
        << "a hint is one colour's link";

    const json& first = *std::ranges::find(state["pieces"], hint[0], [](const json& p) { return p["id"]; });
    Send({{"cmd", "touch"}, {"phase", "down"}, {"x", first["x"]}, {"y", first["y"]}});
    Send({{"cmd", "step"}, {"seconds", 0.05}});
    Send({{"cmd", "touch"}, {"phase", "up"}, {"x", first["x"]}, {"y", first["y"]}});
    // Just 0.1 seconds pass from press to this check, too short for a new hint delay to confuse
    // the result.
    Send({{"cmd", "step"}, {"seconds", 0.05}});
    EXPECT_TRUE(Send({{"cmd", "state"}})["game"]["hint"].empty());
}

TEST_F(GameControlTest, ThePauseButtonPausesAndItsPopupResumesRestartsOrLeavesTheStage) {
    const auto state = [this] { return Send({{"cmd", "state"}}); };
    const auto has = [](const json& list, const char* name) { return std::ranges::find(list, name) != list.end(); };
    // Steps far enough for play to be open, which also covers a stage that has just restarted,
    // then pauses through the button. A failed ASSERT in here returns from the lambda, not from
    // the test.
    const auto pause = [&] {
        Send({{"cmd", "step"}, {"seconds", 4.0}});
        ASSERT_TRUE(has(state()["buttons"], "PauseButton")) << "a finger can pause without a back key";
        ASSERT_TRUE(Send({{"cmd", "click"}, {"node", "PauseButton"}})["ok"]);
        Send({{"cmd", "step"}, {"seconds", 0.5}});
        const json paused = state();
        ASSERT_EQ(paused["game"]["phase"], "paused");
        ASSERT_EQ(paused["popups"], json::array({"pause"}));
        for (const char* button : {"ResumeButton", "PauseRetryButton", "PauseLobbyButton"}) {
            ASSERT_TRUE(has(paused["buttons"], button)) << button;
        }
    };
    ASSERT_TRUE(Send({{"cmd", "start"}, {"stage", 10}})["ok"]);
    pause();
    ASSERT_TRUE(Send({{"cmd", "click"}, {"node", "ResumeButton"}})["ok"]);
    Send({{"cmd", "step"}, {"seconds", 0.1}});
    EXPECT_EQ(state()["game"]["phase"], "playing");

    pause();
    ASSERT_TRUE(Send({{"cmd", "click"}, {"node", "PauseRetryButton"}})["ok"]);
    // A short step, so the restarted stage is still in its opening when its phase and popup are
    // read.
    Send({{"cmd", "step"}, {"seconds", 0.1}});
    json now = state();
    EXPECT_EQ(now["game"]["phase"], "starting") << "the stage starts again";
    EXPECT_EQ(now["popups"], json::array({"missionInfo"}));

    pause();
    ASSERT_TRUE(Send({{"cmd", "click"}, {"node", "PauseLobbyButton"}})["ok"]);
    // Leaving takes longer than resuming: the step lets the change to the lobby finish before the
    // scene is read.
    Send({{"cmd", "step"}, {"seconds", 2.0}});
    now = state();
    EXPECT_EQ(now["scene"], "lobby");
    EXPECT_EQ(now["popups"], json::array());
}

}  // namespace

namespace {

TEST(StageMusicTest, AStageStartLoopsTheInGameMusic) {
    testing_support::HeadlessGame game;
    ASSERT_TRUE(game.Main().StartStage(9));
    game.StepSeconds(0.5);
    // The cast gives null if the music source plays through another kind of output, and the check
    // below then stops the test before the pointer is used.
    auto* output = dynamic_cast<platform::RecordingAudioOutput*>(&AudioManager::GetInstance()->bgmSource->Output());
    ASSERT_NE(output, nullptr);
    const auto plays = output->Plays();
    ASSERT_FALSE(plays.empty());
    // The last play is the one that counts, since others may come before it. Its clip is the one
    // held in menuMusic.
    EXPECT_EQ(plays.back().clip, AudioManager::GetInstance()->menuMusic->Name());
    EXPECT_TRUE(plays.back().loop);
}

}  // namespace
