// A bot soak through the control interface: stages spread over the shipped table, each played with
// random links (and now and then a bomb) until it ends, checking after every move what must always
// hold. CI plays a few stages; WISPWHIRL_SOAK_STAGES=N plays N stages spread over 1 to 1200.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/BoardLayout.h"
#include "platform/Log.h"
#include "scene/ControlInterface.h"
#include "support/ControlLinks.h"
#include "support/HeadlessGame.h"
#include "support/StepHost.h"

using nlohmann::json;

namespace {

constexpr int firstStage = 1;
constexpr int lastStage = 1200;
constexpr int ciStages = 6;
// A stage that has not ended after this many moves is a fault of its own.
constexpr int maxMoves = 400;
// How often the bot sets off a bomb when one is on the board.
constexpr double bombChance = 0.2;
// A piece's centre may stand this far past a wall's face while the physics still pushes it back.
constexpr double wallSlack = 0.05;
constexpr double heldFrames = 0.05;
constexpr double fallSeconds = 1.2;
constexpr double waitSeconds = 0.5;

int SoakStageCount() {
    const char* count = std::getenv("WISPWHIRL_SOAK_STAGES");
    return count != nullptr ? std::max(1, std::atoi(count)) : ciStages;
}

// The stages of a soak of `count` stages, evenly spread from the first to the last.
std::vector<int> SoakStages(int count) {
    std::vector<int> stages;
    const int stride = std::max(1, (lastStage - firstStage + 1) / count);
    for (int k = 0; k < count; ++k) stages.push_back(firstStage + k * stride);
    return stages;
}

struct SoakFigures {
    int moves = 0;
    int links = 0;
    // Of the links touched, those the game selected whole enough to pop (the bot's distance rule
    // and the game's neighbour query part at the margin).
    int popped = 0;
    int bombs = 0;
    int shakes = 0;
    int cleared = 0;
    int stages = 0;
};

class SoakRun {
public:
    explicit SoakRun(std::uint64_t seed) : game(nullptr, seed), host(game), control(game.Main(), host), random(seed) {}

    json Send(const json& command) { return json::parse(control.Handle(command.dump())); }
    json State() { return Send({{"cmd", "state"}}); }
    void Step(double seconds) { Send({{"cmd", "step"}, {"seconds", seconds}}); }

    // Touches the piece, holds it, and lets go; answers whether the link the game selected pops.
    bool Tap(const json& piece) {
        Send({{"cmd", "touch"}, {"phase", "down"}, {"x", piece["x"]}, {"y", piece["y"]}});
        Step(heldFrames);
        const json held = State();
        const std::set<std::string> selected = Ids(held["game"]["selected"]);
        std::vector<std::size_t> link;
        for (std::size_t i = 0; i < held["pieces"].size(); ++i) {
            if (selected.contains(held["pieces"][i]["id"].dump())) link.push_back(i);
        }
        Send({{"cmd", "touch"}, {"phase", "up"}, {"x", piece["x"]}, {"y", piece["y"]}});
        Step(fallSeconds);
        return SelectionPops(held["pieces"], link);
    }

    // The game's count of a released selection: members that are no saucer, jail or time bomb,
    // carry no lock and have two hit points or fewer count; three of them pop, or two when every
    // member is a plain colour ball.
    static bool SelectionPops(const json& pieces, const std::vector<std::size_t>& link) {
        std::vector<std::size_t> counted;
        for (const std::size_t i : link) {
            const json& member = pieces[i];
            if (member["type"] != "UFO" && member["lockCount"] == 0 && member["hp"].get<int>() <= 2) counted.push_back(i);
        }
        if (counted.size() >= 3) return true;
        return counted.size() == 2 && link.size() == 2 && testing_support::IsLinkable(pieces[link[0]]) &&
               testing_support::Pops(pieces, counted);
    }

    static std::set<std::string> Ids(const json& list) {
        std::set<std::string> ids;
        for (const json& id : list) ids.insert(id.dump());
        return ids;
    }

    // Every popping link's first piece, each link once.
    static std::vector<std::size_t> LinkStarts(const json& pieces) {
        std::vector<std::size_t> starts;
        std::set<std::size_t> seen;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (seen.contains(i) || !testing_support::IsLinkable(pieces[i])) continue;
            const std::vector<std::size_t> group = testing_support::Group(pieces, i);
            seen.insert(group.begin(), group.end());
            if (testing_support::Pops(pieces, group)) starts.push_back(i);
        }
        return starts;
    }

    // What must hold after every move.
    static void CheckBoard(const json& state, int stage) {
        std::set<std::string> ids;
        const bool isEnded = state["game"]["phase"] == "ended";
        for (const json& piece : state["pieces"]) {
            if (piece["dead"].get<bool>() || !piece.value("shown", true)) continue;
            EXPECT_TRUE(ids.insert(piece["id"].dump()).second) << "stage " << stage << ": id " << piece["id"] << " twice";
            // An ended stage's board drops away under the result.
            if (isEnded) continue;
            const double x = piece["x"];
            const double y = piece["y"];
            EXPECT_TRUE(std::abs(x) <= BoardLayout::innerHalfWidth + wallSlack &&
                        y >= BoardLayout::floorTop - wallSlack && y <= BoardLayout::wallTop)
                << "stage " << stage << ": piece " << piece["id"] << " (" << piece["type"] << ") outside the walls at ("
                << x << ", " << y << ") in phase " << state["game"]["phase"];
        }
        for (const auto& [goal, counter] : state["game"]["goals"].items()) {
            const json counters = counter.is_array() ? counter : json::array({counter});
            for (const json& value : counters) {
                EXPECT_TRUE(!value.is_number() || value.get<int>() >= 0)
                    << "stage " << stage << ": goal " << goal << " at " << value;
            }
        }
    }

    // Plays the stage until it ends or a continue is offered.
    void Play(int stage, SoakFigures& figures) {
        ASSERT_TRUE(Send({{"cmd", "start"}, {"stage", stage}})["ok"]) << "stage " << stage;
        for (int move = 0; move < maxMoves; ++move) {
            const json state = State();
            const json& now = state["game"];
            if (now["phase"] == "ended" || now["continueOffered"] == true) {
                figures.cleared += now["isStageClear"] == true ? 1 : 0;
                return;
            }
            if (now["phase"] != "playing") {
                Step(waitSeconds);
                continue;
            }
            const json& pieces = state["pieces"];
            std::vector<std::size_t> bombs;
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                if (pieces[i]["type"] == "Bomb" && !pieces[i]["dead"].get<bool>()) bombs.push_back(i);
            }
            const std::vector<std::size_t> links = LinkStarts(pieces);
            const bool isBombMove = !bombs.empty() && (links.empty() || std::bernoulli_distribution(bombChance)(random));
            if (isBombMove) {
                Tap(pieces[bombs[std::uniform_int_distribution<std::size_t>(0, bombs.size() - 1)(random)]]);
                ++figures.bombs;
            } else if (!links.empty()) {
                const int turns = now["leftTurn"];
                const bool pops = Tap(pieces[links[std::uniform_int_distribution<std::size_t>(0, links.size() - 1)(random)]]);
                ++figures.links;
                figures.popped += pops ? 1 : 0;
                const json after = State()["game"];
                // Meeting the goals turns the turns left into bonus bombs; a new step carries them.
                if (now["limitType"] == "Turn" && after["phase"] == "playing" && after["missionStep"] == now["missionStep"]) {
                    EXPECT_EQ(after["leftTurn"].get<int>(), pops ? turns - 1 : turns) << "stage " << stage << " move " << move;
                }
            } else {
                Send({{"cmd", "click"}, {"node", "ForceButton"}});
                Step(fallSeconds);
                ++figures.shakes;
            }
            ++figures.moves;
            CheckBoard(State(), stage);
            if (testing::Test::HasFailure()) return;
        }
        ADD_FAILURE() << "stage " << stage << " did not end in " << maxMoves << " moves";
    }

private:
    testing_support::HeadlessGame game;
    testing_support::StepHost host;
    ControlInterface control;
    std::mt19937_64 random;
};

TEST(SoakTest, StagesPlayedWithRandomMovesKeepTheBoardSound) {
    SoakFigures figures;
    const std::vector<int> stages = SoakStages(SoakStageCount());
    for (const int stage : stages) {
        platform::LogCapture log;
        SoakRun run(static_cast<std::uint64_t>(stage));
        run.Play(stage, figures);
        ++figures.stages;
        for (const std::string& complaint : log.Complaints()) ADD_FAILURE() << "stage " << stage << " logged: " << complaint;
        if (HasFailure()) break;
    }
    std::printf("soak: %d of %zu stages, %d moves (%d links, %d of them popping; %d bombs; %d shakes), %d cleared\n",
                figures.stages, stages.size(), figures.moves, figures.links, figures.popped, figures.bombs,
                figures.shakes, figures.cleared);
}

}  // namespace
