/*
 * Runs the sequence that fills the board and checks what it places, in which batches and when.
 * Build() computes the colour tables, starts the sequence, then steps frames and notes each change
 * in board size with its time. A stage must be set up by PlayStage() beforehand, and the board
 * carries over between builds, which the top-up tests rely on. Ready items are paid for at the end
 * of the same sequence.
 */
#include <vector>

#include "core/TutorialBallLists.h"
#include "stage/StageFixture.h"

namespace {

using Kind = DataMaster::BallType;

class ConstructionTest : public StageFixture {
protected:
    // Runs the construction of the current step and notes the board's size whenever it grows.
    struct Batch {
        std::size_t size;
        float time;
    };
    std::vector<Batch> Build(float seconds) {
        master->SetBallTypePercent();
        std::vector<Batch> batches;
        std::size_t last = master->ballList.size();
        master->StartSequence(master->CreateBalls(), "CreateBalls");
        const auto note = [&] {
            if (master->ballList.size() == last) return;
            last = master->ballList.size();
            batches.push_back({last, scene.GetClock().Time()});
        };
        // Looks once before any frame passes, because the sequence can place its first batch as
        // soon as it is started.
        note();
        const int frames = static_cast<int>(seconds * 60.0f);
        for (int i = 0; i < frames; ++i) {
            scene.AdvanceFrame();
            note();
        }
        return batches;
    }
};

TEST_F(ConstructionTest, StageOneFillsItsTutorialColoursInBatchesOfTen) {
    PlayStage(1, {.ballCount = 50});
    const float start = scene.GetClock().Time();
    const std::vector<Batch> batches = Build(0.5f);
    ASSERT_EQ(batches.size(), 5u);
    EXPECT_EQ(batches[0].time, start);
    for (std::size_t b = 0; b < batches.size(); ++b) {
        EXPECT_EQ(batches[b].size, 10 * (b + 1));
        if (b > 0) {
            // The small allowance absorbs float error in the clock; batches may come later than
            // 0.03 s apart, but not sooner.
            EXPECT_GE(batches[b].time - batches[b - 1].time, 0.03f - 1e-4f);
        }
    }
    for (std::size_t i = 0; i < 50; ++i) {
        const Ball* ball = master->ballList[i].Get();
        ASSERT_NE(ball, nullptr);
        EXPECT_EQ(ToInt(ball->BallType()), tutorialballs::stage1[i]);
        EXPECT_EQ(ball->BallNum, static_cast<int>(i) + 2);
    }
}

TEST_F(ConstructionTest, OtherStagesShuffleTwiceBeforeTheirFirstBall) {
    PlayStage(3, {.ballCount = 64});
    const float start = scene.GetClock().Time();
    const std::vector<Batch> batches = Build(0.6f);
    // 64 balls make six batches of ten and one of four. The first has to wait for the shuffles, at
    // least 0.04 s.
    ASSERT_EQ(batches.size(), 7u);
    EXPECT_GE(batches[0].time - start, 0.04f - 1e-4f);
    EXPECT_EQ(batches.back().size, 64u);
    std::array<int, 5> made{};
    for (const BallHandle& handle : master->ballList) ++made[ToInt(handle.Get()->BallType())];
    EXPECT_EQ(made, (std::array<int, 5>{13, 13, 13, 13, 12}));
}

TEST_F(ConstructionTest, ALaterStepOnlyTopsTheCarriedBoardUp) {
    PlayStage(3, {.ballCount = 60});
    Build(1.0f);
    ASSERT_EQ(master->ballList.size(), 60u);
    db->SetTestMissionInfo(3, 1, {.ballCount = 64});
    master->missionStep = 1;
    // Sixty balls starting from a counter of 1 leave it at 61, so the four added here are numbered
    // 62 to 65.
    master->ballCreateCount = 61;
    const std::vector<Batch> batches = Build(0.2f);
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].size, 64u);
    EXPECT_EQ(master->ballList.back().Get()->BallNum, 65);
}

TEST_F(ConstructionTest, ATutorialTopUpTakesTheListsLastColour) {
    PlayStage(1, {.ballCount = 53});
    Build(0.5f);
    ASSERT_EQ(master->ballList.size(), 53u);
    // The list holds 50 colours, so balls 51 to 53 have no entry of their own.
    for (std::size_t i = 50; i < 53; ++i) EXPECT_EQ(master->ballList[i].Get()->BallType(), Kind::White);
}

TEST_F(ConstructionTest, ABoosterBombIsPaidOnlyWithEnoughGoldAndNeedsABoardToLandOn) {
    struct Case {
        int balls;
        int gold;
        int goldAfter;
        bool flagAfter;
    };
    // This item costs 200. With 150 gold the choice is dropped without a charge. Seven balls are
    // enough for it to land, but with six it is neither charged nor cleared and stays ready.
    for (const Case c : {Case{40, 150, 150, false}, Case{40, 500, 300, false}, Case{7, 500, 300, false},
                         Case{6, 500, 500, true}}) {
        SCOPED_TRACE(c.balls);
        // Empties the board and returns to the first step, so the balls of one row do not count
        // towards the next.
        master->ClearAllBall();
        master->missionStep = 0;
        player->ChangeGoldCount(c.gold);
        player->SetReadyItem(1, true);
        PlayStage(5, {.ballCount = c.balls});
        Build(2.0f);
        EXPECT_EQ(player->Gold(), c.goldAfter);
        EXPECT_EQ(player->IsReadyItems()[1], c.flagAfter);
        StepSeconds(0.6f);
    }
}

TEST_F(ConstructionTest, BoosterBombsComeOneAndAHalfSecondsAfterThePlacement) {
    player->ChangeGoldCount(500);
    player->SetReadyItem(2, true);
    PlayStage(5, {.ballCount = 40});
    // The 40-ball fill places its last batch after 0.04 s and three waits of 0.03 s.
    Build(1.5f);
    // By that count the last batch is due at about 0.13 s and the bombs at about 1.63 s. At 1.5 s
    // nothing may have been paid; by 1.8 s the 300 gold must be gone.
    EXPECT_TRUE(player->IsReadyItems()[2]);
    EXPECT_EQ(player->Gold(), 500);
    StepSeconds(0.3f);
    EXPECT_FALSE(player->IsReadyItems()[2]);
    EXPECT_EQ(player->Gold(), 200);
}

}  // namespace
