#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "board/Ball.h"
#include "board/GameMaster.h"
#include "core/PlayerInfoManager.h"
#include "support/BotPlayer.h"
#include "support/HeadlessGame.h"

namespace {

// A tutorial that waits for the player gives up within 10.5 s.
constexpr int tutorialHoldFrames = 12 * 60;

struct Link {
    Ball* start = nullptr;
    std::size_t size = 0;
};

// A board piece with a link that pops, or none.
Link FindPoppableLink(GameMaster& master) {
    Link link;
    for (const BallHandle& handle : master.ballList) {
        Ball* ball = handle.Get();
        if (ball == nullptr || ball->IsDead() || !DataMaster::IsColor(ball->BallType())) continue;
        master.FindMatchBalls(ball, false);
        if (testing_support::BotPlayer::Pops(master.recommandList)) {
            link = {ball, master.recommandList.size()};
            break;
        }
    }
    master.recommandList.clear();
    return link;
}

// Plays stages to their end the way a player would, and checks after every link what must always
// hold: the board stays full and inside its walls, a link of three or more scores, each link takes
// one turn, and the last turn or the last goal closes the board.
TEST(PlayThroughTest, StagesPlayToTheirEndWithAFullBoard) {
    for (const int stage : {1, 9, 16, 22, 30}) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        testing_support::HeadlessGame game;
        ASSERT_TRUE(game.Main().StartStage(stage));
        game.StepSeconds(3.5);
        GameMaster& master = *GameMaster::GetInstance();
        // A tutorial may hold input a while longer: the force button tour of stage 16 does.
        for (int frame = 0; frame < tutorialHoldFrames && !master.isPlayable; ++frame) game.StepFrames(1);
        const PlayerInfoManager& player = *PlayerInfoManager::GetInstance();
        ASSERT_TRUE(master.isPlayable);
        const std::size_t boardSize = master.ballList.size();
        ASSERT_EQ(static_cast<int>(boardSize), master.totalBallCount);

        int links = 0;
        while (master.isPlayable && master.leftTurn > 0 && links < 80) {
            const Link link = FindPoppableLink(master);
            // A small board can run out of links; shuffling it is the no-move search's job.
            if (link.start == nullptr) break;
            const int turns = master.leftTurn;
            const int score = player.Score();
            game.TouchWorld(link.start->Position());
            game.StepFrames(3);
            game.Release();
            game.StepSeconds(1.5);
            ++links;

            EXPECT_EQ(master.leftTurn, turns - 1);
            // A pair pops for no points, though a drop may reach the floor as the board falls;
            // longer links score.
            if (link.size >= 3) {
                EXPECT_GT(player.Score(), score);
            } else {
                EXPECT_EQ((player.Score() - score) % DataMaster::dropScore, 0);
            }
            ASSERT_EQ(master.ballList.size(), boardSize);
            for (const BallHandle& handle : master.ballList) {
                const Ball* piece = handle.Get();
                ASSERT_NE(piece, nullptr);
                EXPECT_FALSE(piece->IsDead());
                const platform::Vec2 at = piece->Position();
                EXPECT_TRUE(at.x > -3.2f && at.x < 3.2f && at.y > -5.0f && at.y < 16.0f)
                    << "piece " << piece->BallNum << " at (" << at.x << ", " << at.y << ")";
            }
        }
        EXPECT_GT(links, 0);
        if (boardSize >= 40) {
            EXPECT_TRUE(master.leftTurn == 0 || master.isStageClear) << "a full board always has a link";
        }
        if (master.leftTurn == 0) {
            game.StepSeconds(1.5);
            EXPECT_FALSE(master.IsGameMode) << "the game-over wait has ended play";
            EXPECT_FALSE(master.isPlayable);
        }
    }
}

}  // namespace
