#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "scene/ControlInterface.h"
#include "support/ControlLinks.h"
#include "support/HeadlessGame.h"
#include "support/StepHost.h"

using nlohmann::json;

namespace {

bool HasFlag(const json& piece, const char* flag) {
    return std::ranges::find(piece["flags"], flag) != piece["flags"].end();
}

double Distance(const json& a, const json& b) {
    return std::hypot(a["x"].get<double>() - b["x"].get<double>(), a["y"].get<double>() - b["y"].get<double>());
}

class FixedPiecesControlTest : public ::testing::Test {
protected:
    json Send(const json& command) { return json::parse(control.Handle(command.dump())); }
    json State() { return Send({{"cmd", "state"}}); }

    // The first piece with the flag, or nothing.
    static std::optional<json> Find(const json& pieces, const char* flag) {
        for (const json& piece : pieces) {
            if (HasFlag(piece, flag)) return piece;
        }
        return std::nullopt;
    }

    // Pops a link of three or more next to `target` when there is one, and otherwise a link that
    // cannot hit it (one well clear of it, or a pair, which marks nothing) to bring new balls in;
    // true when the link was next to it. A piece is next to another when its body touches the
    // circle of reach (0.625) around it: centres less than 0.985 apart.
    bool PopALinkBeside(const json& target) {
        const json pieces = State()["pieces"];
        std::optional<std::vector<std::size_t>> chosen;
        bool beside = false;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (!testing_support::IsLinkable(pieces[i])) continue;
            const std::vector<std::size_t> group = testing_support::Group(pieces, i);
            if (!testing_support::Pops(pieces, group)) continue;
            double nearest = 1e9;
            for (std::size_t m : group) nearest = std::min(nearest, Distance(pieces[m], target));
            if (group.size() >= 3 && nearest < 0.96) {
                chosen = group;
                beside = true;
                break;
            }
            if (!chosen && (group.size() == 2 || nearest > 1.01)) chosen = group;
        }
        if (!chosen) return false;
        const json& touched = pieces[chosen->front()];
        Send({{"cmd", "touch"}, {"phase", "down"}, {"x", touched["x"]}, {"y", touched["y"]}});
        Send({{"cmd", "step"}, {"seconds", 0.05}});
        Send({{"cmd", "touch"}, {"phase", "up"}, {"x", touched["x"]}, {"y", touched["y"]}});
        Send({{"cmd", "step"}, {"seconds", 1.5}});
        return beside;
    }

    testing_support::HeadlessGame game;
    testing_support::StepHost host{game};
    ControlInterface control{game.Main(), host};
};

// Stage 135 guards its gold-key box with a breakable wall of two hit points in cell 5.
TEST_F(FixedPiecesControlTest, AKeyBoxBehindABreakableWallOpensWhenTheWallBreaks) {
    ASSERT_TRUE(Send({{"cmd", "start"}, {"stage", 135}})["ok"]);
    Send({{"cmd", "step"}, {"seconds", 4.0}});
    json state = State();
    ASSERT_TRUE(state["game"]["isPlayable"]);
    EXPECT_EQ(state["game"]["goals"]["GoldKey"], 2);
    const std::optional<json> wall = Find(state["pieces"], "isBreakableWall");
    const std::optional<json> box = Find(state["pieces"], "isKeyColorBox");
    ASSERT_TRUE(wall && box);
    EXPECT_EQ((*wall)["hp"], 2);
    EXPECT_NEAR((*wall)["x"].get<double>(), 0.0, 1e-3);
    EXPECT_NEAR((*wall)["y"].get<double>(), -1.0, 1e-3);
    EXPECT_EQ((*wall)["linkedGoldKeyNum"], 5);
    EXPECT_EQ((*box)["shown"], false);
    EXPECT_EQ((*box)["linkedGoldKeyNum"], 5);
    EXPECT_EQ((*box)["colorBoxType"], 5);

    int hp = 2;
    for (int turn = 0; turn < 24 && hp > 0; ++turn) {
        const bool beside = PopALinkBeside(*wall);
        state = State();
        const std::optional<json> now = Find(state["pieces"], "isBreakableWall");
        const int after = now ? now->at("hp").get<int>() : 0;
        EXPECT_EQ(hp - after, beside ? 1 : 0) << "turn " << turn;
        hp = after;
        EXPECT_EQ(Find(state["pieces"], "isKeyColorBox")->at("shown"), hp == 0);
    }
    ASSERT_EQ(hp, 0) << "no link came next to the wall";
    EXPECT_EQ(state["game"]["goals"]["GoldKey"], 2);

    // The open box stays on the board and counts a key for every link beside it.
    bool counted = false;
    for (int turn = 0; turn < 20 && !counted; ++turn) {
        counted = PopALinkBeside(*box);
        state = State();
        ASSERT_TRUE(Find(state["pieces"], "isKeyColorBox"));
    }
    ASSERT_TRUE(counted) << "no link came next to the key box";
    EXPECT_EQ(state["game"]["goals"]["GoldKey"], 1);
}

// Stage 62 narrows its board with two gear walls in cells 4 and 9.
TEST_F(FixedPiecesControlTest, AStageWithAWallCodeStartsWithItsWallsInPlace) {
    ASSERT_TRUE(Send({{"cmd", "start"}, {"stage", 62}})["ok"]);
    Send({{"cmd", "step"}, {"seconds", 4.0}});
    const json walls = State()["game"]["walls"];
    ASSERT_EQ(walls.size(), 2u);
    const std::pair<double, double> places[] = {{-2.5, -1.0}, {2.5, -3.4}};
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(walls[i]["x"].get<double>(), places[i].first, 1e-4);
        EXPECT_NEAR(walls[i]["y"].get<double>(), places[i].second, 1e-4);
        EXPECT_EQ(walls[i]["kind"], "gear");
    }
    // A new start places them again rather than adding to them.
    ASSERT_TRUE(Send({{"cmd", "start"}, {"stage", 62}})["ok"]);
    Send({{"cmd", "step"}, {"seconds", 1.0}});
    EXPECT_EQ(State()["game"]["walls"].size(), 2u);
}

}  // namespace
