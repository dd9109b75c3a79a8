/*
 * Plays one link on a board laid out by hand and checks how the turn changes a boss, a pair of
 * time bombs, the goals and the score. Commands and results pass through the control interface as
 * JSON, while the stage data and the pieces are put straight into the managers of the same running
 * game. The stage data must be in place before the start command, and placed pieces get a second
 * to settle before their positions are read. The touch is pressed, stepped, inspected and only
 * then released, because the selection is checked while the link is held.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "board/Ball.h"
#include "board/BoardLayout.h"
#include "board/GameMaster.h"
#include "core/DBManager.h"
#include "scene/ControlInterface.h"
#include "support/HeadlessGame.h"
#include "support/StepHost.h"

using nlohmann::json;

namespace {

// A stage of a boss, two time bombs and two drops on an empty board, played through the control
// interface as a bot would.
class ObstacleControlTest : public ::testing::Test {
protected:
    static constexpr int stage = 50;

    json Send(const json& command) { return json::parse(control.Handle(command.dump())); }
    json State() { return Send({{"cmd", "state"}}); }
    GameMaster& Master() { return *game.GetScene().Managers().Find<GameMaster>(); }
    // The first piece of a type in the state, or null.
    static const json* Piece(const json& state, const std::string& type) {
        // The result points into the caller's state, so it is valid only until that state is
        // assigned again or destroyed.
        for (const json& piece : state["pieces"]) {
            if (piece["type"] == type) return &piece;
        }
        return nullptr;
    }

    testing_support::HeadlessGame game;
    testing_support::StepHost host{game};
    // Both the host and this interface refer to game, so they are declared after it and destroyed
    // before it.
    ControlInterface control{game.Main(), host};
};

TEST_F(ObstacleControlTest, APlayedBoardMovesTheBossTimeBombsAndDropsAsTheRulesSay) {
    DBManager::StageInfo info{.limit = 20, .ballCount = 0, .dropGoal = 2, .bossCount = 1, .bossHp = 5,
                              .timeBombGoal = 2};
    // The goal types are derived from the counts above, so those must be filled in first.
    info.goalTypes = DBManager::DeriveGoalTypes(info);
    game.GetScene().Managers().Find<DBManager>()->SetTestMissionInfo(stage, 0, info);
    ASSERT_TRUE(Send({{"cmd", "start"}, {"stage", stage}})["ok"]);
    Send({{"cmd", "step"}, {"seconds", 4.0}});

    json state = State();
    ASSERT_TRUE(state["game"]["isPlayable"]);
    EXPECT_TRUE(state["game"]["goals"]["Drop"].is_null()) << "both drops fell to the empty floor";
    EXPECT_EQ(state["game"]["bossHp"], 5);
    const json* boss = Piece(state, "Boss");
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ((*boss)["bossType"], "Normal");
    EXPECT_EQ((*boss)["bomb"], "End") << "no shield";

    // The boss to the left; three green balls on the floor from it, a green time bomb in the groove
    // above them, and a purple one away to the right.
    GameMaster& master = Master();
    const float floor = BoardLayout::floorTop + DataMaster::ballColSize;
    const float bossX = -1.75f;
    master.bossBall.Get()->SetLocalPosition({bossX, BoardLayout::floorTop + DataMaster::bossSize});
    for (int i = 0; i < 3; ++i) {
        Ball* ball = master.CreateTypeBall(DataMaster::BallType::Green);
        // Centres land at x = -0.69, 0.01 and 0.71; the time bomb below at -1.75 + 1.41 = -0.34
        // sits midway between the first two.
        ball->SetLocalPosition({bossX + 1.06f + 0.7f * static_cast<float>(i), floor});
        // Creating a ball is not relied on to list it: the test adds the handle itself.
        master.ballList.push_back(ball->Handle());
    }
    // The first argument picks the colour (1 is green here, 3 purple) and the second is the
    // starting count, which one turn takes from 6 to 5.
    Ball* defused = master.CreateTBombBall(1, 6);
    defused->SetLocalPosition({bossX + 1.41f, floor + 0.62f});
    master.tBombList.push_back(defused->Handle());
    Ball* counting = master.CreateTBombBall(3, 6);
    counting->SetLocalPosition({2.0f, floor});
    master.tBombList.push_back(counting->Handle());
    Send({{"cmd", "step"}, {"seconds", 1.0}});

    state = State();
    // The pointer is used again for the release, so state must not be reassigned before then; the
    // check in between reads a separate State().
    const json* first = Piece(state, "Green");
    ASSERT_NE(first, nullptr);
    const int score = state["game"]["score"];
    const int turns = state["game"]["leftTurn"];
    Send({{"cmd", "touch"}, {"phase", "down"}, {"x", (*first)["x"]}, {"y", (*first)["y"]}});
    Send({{"cmd", "step"}, {"seconds", 0.05}});
    EXPECT_EQ(State()["game"]["selected"].size(), 4u) << "three balls and the time bomb";
    Send({{"cmd", "touch"}, {"phase", "up"}, {"x", (*first)["x"]}, {"y", (*first)["y"]}});
    Send({{"cmd", "step"}, {"seconds", 1.0}});

    state = State();
    EXPECT_EQ(state["game"]["bossHp"], 4) << "a link touching the boss takes one hit point";
    EXPECT_EQ(state["game"]["goals"]["TimeBomb"], 1);
    EXPECT_EQ(state["game"]["leftTurn"], turns - 1);
    EXPECT_EQ(state["game"]["score"].get<int>() - score, 40);
    // Time bombs are listed as UFO. The green one went with the link, so the first match is the
    // purple one.
    const json* left = Piece(state, "UFO");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ((*left)["timeCount"], 5) << "the turn counted the other bomb down";
    EXPECT_EQ((*left)["marker"], "5");
    EXPECT_EQ((*left)["ufoType"], "Purple");
}

}  // namespace
