/*
 * Plays whole stages through the control interface and checks how their phases, clock, turns,
 * music and random deals behave over time. Each GameRun owns a separate game, so a test can
 * compare several runs without shared boards or seeds. A test starts a stage, steps past the
 * opening until the phase is "playing", then touches links or presses keys and reads the state
 * again. Reading the state is not free of effects: it hands over the sound effects gathered so
 * far, so the order of reads matters where sounds are checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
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

// One run of the game driven through its control interface, as a bot drives it.
class GameRun {
public:
    // Without an argument the run uses the fixed test seed and repeats exactly; std::nullopt
    // leaves the game unseeded. The members are built in declared order, since host refers to the
    // game and control to both.
    explicit GameRun(std::optional<std::uint64_t> seed = testing_support::HeadlessGame::testSeed)
        : game(std::make_unique<testing_support::HeadlessGame>(nullptr, seed)),
          host(std::make_unique<testing_support::StepHost>(*game)),
          control(std::make_unique<ControlInterface>(game->Main(), *host)) {}

    json Send(const json& command) { return json::parse(control->Handle(command.dump())); }
    json State() { return Send({{"cmd", "state"}}); }
    void Step(double seconds) { Send({{"cmd", "step"}, {"seconds", seconds}}); }

    // The colours and places of the pieces once the board has settled.
    std::vector<std::string> Board() {
        // Does not step the game, so the caller must have let the board settle.
        std::vector<std::string> board;
        const json state = State();
        for (const json& piece : state["pieces"]) {
            // Places are rounded to tenths, so a Yellow ball at (1.234, -3.46) becomes
            // "Yellow@12,-35". The pieces keep the state's order, so two boards are equal only if
            // they list the same pieces in the same order.
            board.push_back(piece["type"].get<std::string>() + "@" +
                            std::to_string(std::lround(piece["x"].get<double>() * 10.0)) + "," +
                            std::to_string(std::lround(piece["y"].get<double>() * 10.0)));
        }
        return board;
    }

    // Touches the largest link of one of `colours` (any colour when none is left) and lets it go;
    // false when the board has no link that pops.
    bool PopLargestLink(const std::set<std::string>& colours) {
        // Kept as a local copy because the touched piece below is a reference into it.
        const json pieces = State()["pieces"];
        const std::vector<std::size_t> best = testing_support::PickLink(pieces, colours, true);
        if (best.empty()) return false;
        const json& touched = pieces[best[0]];
        // Down and up land on the same spot with a short hold between, so the game makes its own
        // selection from the one piece. The longer step afterwards lets the board fall. A true
        // result means that the touch was sent, not that the link was seen to pop.
        Send({{"cmd", "touch"}, {"phase", "down"}, {"x", touched["x"]}, {"y", touched["y"]}});
        Step(0.05);
        Send({{"cmd", "touch"}, {"phase", "up"}, {"x", touched["x"]}, {"y", touched["y"]}});
        Step(1.2);
        return true;
    }

private:
    std::unique_ptr<testing_support::HeadlessGame> game;
    std::unique_ptr<testing_support::StepHost> host;
    std::unique_ptr<ControlInterface> control;
};

TEST(StageFlowControlTest, ATimeStagesClockRunsDownInPlayAndEndsTheStage) {
    GameRun run;
    ASSERT_TRUE(run.Send({{"cmd", "start"}, {"stage", 141}})["ok"]);
    EXPECT_EQ(run.State()["game"]["phase"], "starting");
    run.Step(3.5);
    json game = run.State()["game"];
    ASSERT_EQ(game["limitType"], "Time");
    EXPECT_EQ(game["phase"], "playing");
    // The later figures are counted from this reading: 45 - 10 leaves 35, and 35 more seconds
    // bring it to 0.
    const int start = game["leftTime"];
    EXPECT_EQ(start, 45);

    run.Step(10.0);
    EXPECT_EQ(run.State()["game"]["leftTime"], start - 10);
    run.Step(start - 10);
    game = run.State()["game"];
    EXPECT_EQ(game["leftTime"], 0);
    // Time running out does not end the stage at once; this phase lies between, and the next 1.5
    // seconds carry it to "ended".
    EXPECT_EQ(game["phase"], "waitingForGameOver");
    run.Step(1.5);
    game = run.State()["game"];
    EXPECT_EQ(game["phase"], "ended");
    EXPECT_FALSE(game["isGameMode"]);
    EXPECT_FALSE(game["isStageClear"]);
    EXPECT_EQ(game["retryCount"], 0) << "running out of time still offers a continue";
}

TEST(StageFlowControlTest, ATwoStepStageGoesOnToItsSecondStepWhenTheFirstStepsGoalsAreMet) {
    // Stage 698 asks for 24 yellow, 24 purple and 24 white balls in 64 turns first.
    GameRun run;
    ASSERT_TRUE(run.Send({{"cmd", "start"}, {"stage", 698}})["ok"]);
    run.Step(3.5);
    json game = run.State()["game"];
    ASSERT_EQ(game["missionStep"], 0);
    ASSERT_EQ(game["missionStepMax"], 1);
    ASSERT_EQ(game["phase"], "playing");

    std::set<std::string> seen;
    static const std::vector<std::string> colours = {"Yellow", "Green", "Blue", "Purple", "White"};
    // A pass spent waiting also counts towards the 64, so the loop is bounded even if the board
    // never offers a link.
    for (int link = 0; link < 64 && game["missionStep"] == 0; ++link) {
        std::set<std::string> wanted;
        const json& star = game["goals"]["Star"];
        // Goal counters and colours share their index, so what is left of [24, 0, 0, 24, 24] asks
        // for Yellow, Purple and White. If the goal is no array the set stays empty and any colour
        // will do.
        for (std::size_t c = 0; c < colours.size() && star.is_array(); ++c) {
            if (star[c] > 0) wanted.insert(colours[c]);
        }
        // The phase is tested first, so no touch is sent while the board is closed to input. With
        // no link to pop, half a second passes before the next look.
        if (game["phase"] != "playing" || !run.PopLargestLink(wanted)) {
            run.Step(0.5);
        }
        game = run.State()["game"];
        seen.insert(game["phase"].get<std::string>());
    }
    ASSERT_EQ(game["missionStep"], 1) << "the first step's goals were not met in its turns";
    EXPECT_TRUE(seen.contains("clearing") || seen.contains("starting"));
    const int turns = game["leftTurn"];
    EXPECT_GT(turns, 0);

    // Gives the second step up to 5 seconds to open for play.
    for (int i = 0; i < 10 && run.State()["game"]["phase"] != "playing"; ++i) run.Step(0.5);
    game = run.State()["game"];
    EXPECT_EQ(game["phase"], "playing");
    EXPECT_EQ(game["leftTurn"], turns) << "the turns left carry into the second step";
    EXPECT_FALSE(game["isStageClear"]);
}

TEST(StageFlowControlTest, AComboStageStartsWithNoMusicAndOtherStagesWithTheInGameMusic) {
    GameRun run;
    EXPECT_EQ(run.State()["audio"]["music"], "introSound") << "the title plays its own music";
    ASSERT_TRUE(run.Send({{"cmd", "start"}, {"stage", 3}})["ok"]);
    run.Step(0.5);
    EXPECT_EQ(run.State()["audio"]["music"], "menuMusic");

    // Starts over a stage that is already running, so the silence below has to come from this
    // start and not from a game that had yet to play music.
    ASSERT_TRUE(run.Send({{"cmd", "start"}, {"stage", 125}})["ok"]);
    run.Step(0.5);
    EXPECT_TRUE(run.State()["audio"]["music"].is_null()) << "the start stopped the music and a combo stage plays none";
    run.Step(4.0);
    const json audio = run.State()["audio"];
    EXPECT_TRUE(audio["music"].is_null());
    EXPECT_TRUE(audio["effects"].is_array());
}

TEST(StageFlowControlTest, EffectsAreReportedOnceEach) {
    GameRun run;
    ASSERT_TRUE(run.Send({{"cmd", "start"}, {"stage", 9}})["ok"]);
    run.Step(3.5);
    // Takes away the effects of the stage's opening. PopLargestLink reads the state again before
    // it touches but not after, so the next reading holds the sounds made since the touch.
    run.State();
    ASSERT_TRUE(run.PopLargestLink({}));
    const json effects = run.State()["audio"]["effects"];
    EXPECT_FALSE(effects.empty()) << "a link pops with a sound";
    EXPECT_TRUE(run.State()["audio"]["effects"].empty()) << "each effect is reported by one state only";
}

TEST(StageFlowControlTest, RunsWithoutASeedDealDifferentBoardsAndOneSeedTheSameBoard) {
    const auto boardOf = [](std::optional<std::uint64_t> runSeed, std::optional<std::uint64_t> startSeed) {
        GameRun run(runSeed);
        json start = {{"cmd", "start"}, {"stage", 30}};
        // The key is left out when there is no seed, because a null seed is refused.
        if (startSeed) start["seed"] = *startSeed;
        EXPECT_TRUE(run.Send(start)["ok"]);
        run.Step(3.5);
        return run.Board();
    };
    EXPECT_NE(boardOf(std::nullopt, std::nullopt), boardOf(std::nullopt, std::nullopt)) << "each run deals its own";
    // The runs themselves are unseeded here, so only the start's seed can make the boards agree.
    EXPECT_EQ(boardOf(std::nullopt, 42), boardOf(std::nullopt, 42)) << "the start's seed deals the same board";
    EXPECT_NE(boardOf(std::nullopt, 42), boardOf(std::nullopt, 43));
    EXPECT_EQ(boardOf(7, std::nullopt), boardOf(7, std::nullopt)) << "a run's seed (--seed) deals the same boards";
}

TEST(StageFlowControlTest, TheBackKeyPausesPlayAndResumesItHalfASecondLater) {
    GameRun run;
    ASSERT_TRUE(run.Send({{"cmd", "start"}, {"stage", 9}})["ok"]);
    // One second in, the stage is still in its opening; the 3 seconds stepped later take it into
    // play.
    run.Step(1.0);
    run.Send({{"cmd", "key"}, {"key", "back"}});
    run.Step(0.1);
    EXPECT_EQ(run.State()["game"]["phase"], "starting") << "nothing to pause while input is closed";

    run.Step(3.0);
    ASSERT_EQ(run.State()["game"]["phase"], "playing");
    run.Send({{"cmd", "key"}, {"key", "back"}});
    run.Step(0.1);
    json game = run.State()["game"];
    EXPECT_EQ(game["phase"], "paused");
    const int turns = game["leftTurn"];

    // This press comes 0.1 seconds after the pause and is ignored. The third comes about 0.7
    // seconds after it, past the half second, and resumes play.
    run.Send({{"cmd", "key"}, {"key", "back"}});
    run.Step(0.1);
    EXPECT_EQ(run.State()["game"]["phase"], "paused") << "a second press within half a second does nothing";
    run.Step(0.5);
    run.Send({{"cmd", "key"}, {"key", "back"}});
    run.Step(0.1);
    game = run.State()["game"];
    EXPECT_EQ(game["phase"], "playing");
    EXPECT_EQ(game["leftTurn"], turns);
}

TEST(StageFlowControlTest, StartRefusesASeedThatIsNoWholeNumber) {
    GameRun run;
    // One value for each way to be wrong: negative, fractional, text, null and a list.
    for (const json& seed : {json(-1), json(2.5), json("42"), json(nullptr), json::array()}) {
        const json reply = run.Send({{"cmd", "start"}, {"stage", 9}, {"seed", seed}});
        EXPECT_FALSE(reply["ok"]) << seed;
        EXPECT_EQ(reply["error"], "'seed' must be a whole number of 0 or more") << seed;
    }
    EXPECT_FALSE(run.State().contains("game")) << "nothing started";
    // Zero is the lowest seed accepted, and the refusals before it have not left the run unable to
    // start.
    EXPECT_TRUE(run.Send({{"cmd", "start"}, {"stage", 9}, {"seed", 0}})["ok"]);
}

}  // namespace
