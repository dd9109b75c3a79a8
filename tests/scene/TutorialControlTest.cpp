// Stages 1, 2 and 4 played through the control interface by a bot that does what the tutorial
// asks: it taps the button the tutorial waits for and pops the piece the hand taps on, and plays
// on by itself once the tutorial lets go, to the stage's clear.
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

// One game per stage number, with a fresh HeadlessGame for each parameter. The bot sees only what
// the state reply holds and acts only through commands.
class TutorialControlTest : public ::testing::TestWithParam<int> {
protected:
    json Send(const json& command) { return json::parse(control.Handle(command.dump())); }
    json State() { return Send({{"cmd", "state"}}); }
    void Step(double seconds) { Send({{"cmd", "step"}, {"seconds", seconds}}); }
    static bool Has(const json& list, const std::string& name) {
        return std::find(list.begin(), list.end(), name) != list.end();
    }
    // The result points into the list passed in, so that list must outlive it. It is null when no
    // piece has the id.
    static const json* Piece(const json& pieces, const json& id) {
        for (const json& piece : pieces) {
            if (piece["id"] == id) return &piece;
        }
        return nullptr;
    }
    // A short press at the piece's reported position, followed by 1.2 seconds for the board to
    // react before the state is read again.
    void Tap(const json& piece) {
        Send({{"cmd", "touch"}, {"phase", "down"}, {"x", piece["x"]}, {"y", piece["y"]}});
        Step(0.05);
        Send({{"cmd", "touch"}, {"phase", "up"}, {"x", piece["x"]}, {"y", piece["y"]}});
        Step(1.2);
    }

    testing_support::HeadlessGame game;
    testing_support::StepHost host{game};
    ControlInterface control{game.Main(), host};
};

TEST_P(TutorialControlTest, ABotFollowingTheTutorialClearsTheStage) {
    const int stage = GetParam();
    // The fixed seed makes each run deal the same board, so a failure can be repeated.
    ASSERT_TRUE(Send({{"cmd", "start"}, {"stage", stage}, {"seed", 5}})["ok"]);
    bool isHandFollowed = false;
    std::set<std::string> tapped;
    // Each turn reads one state and does at most one thing. The cap of 400 turns ends a game that
    // no longer moves on.
    for (int turn = 0; turn < 400; ++turn) {
        const json state = State();
        const json& g = state["game"];
        // An offer to continue also ends the loop, so that a stage that was not won goes straight
        // to the checks at the end.
        if (g["phase"] == "ended" || g["continueOffered"] == true) break;
        const json& tutorial = g["tutorial"];
        // This comes before the phase check, because the tutorial may ask for a tap while the
        // stage is not yet playing. A button that is awaited but not yet clickable is left for a
        // later turn.
        if (tutorial["waitsFor"].is_string() && Has(state["buttons"], tutorial["waitsFor"])) {
            tapped.insert(tutorial["waitsFor"].get<std::string>());
            ASSERT_TRUE(Send({{"cmd", "click"}, {"node", tutorial["waitsFor"]}})["ok"]);
            Step(0.5);
            continue;
        }
        if (g["phase"] != "playing") {
            Step(0.5);
            continue;
        }
        if (tutorial["mode"] == true && tutorial["hand"].is_object() && !tutorial["hand"]["piece"].is_null()) {
            const json* pointed = Piece(state["pieces"], tutorial["hand"]["piece"]);
            ASSERT_NE(pointed, nullptr);
            EXPECT_NE(std::find(tutorial["link"].begin(), tutorial["link"].end(), (*pointed)["id"]), tutorial["link"].end()) << "the hand taps on the glowing link";
            Tap(*pointed);
            isHandFollowed = true;
            // Reads a new state, because the one held by this turn was taken before the tap.
            EXPECT_EQ(State()["game"]["tutorial"]["step"], 92) << "the link moves the tutorial on";
            continue;
        }
        const std::vector<std::size_t> best = testing_support::PickLink(state["pieces"], {}, true);
        // No link can be picked at the moment, so the board gets time to change instead of ending
        // the run.
        if (best.empty()) {
            Step(0.5);
            continue;
        }
        Tap(state["pieces"][best[0]]);
    }
    EXPECT_TRUE(isHandFollowed);
    // Stage 1 is excused from this check; the other two stages must have had the button tapped.
    if (stage != 1) {
        EXPECT_TRUE(tapped.contains("TutoFrameButton")) << "the opening picture was tapped";
    }
    const json end = State();
    EXPECT_EQ(end["game"]["isStageClear"], true) << end["game"];
}

INSTANTIATE_TEST_SUITE_P(GuidedStages, TutorialControlTest, ::testing::Values(1, 2, 4));

}  // namespace
