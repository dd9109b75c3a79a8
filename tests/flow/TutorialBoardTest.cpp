// The tutorial boards in frames on the shipped stages: stage 5's drop board, the boss board of
// stage 26 and the saucer board of stage 52, their pieces and places, the links their gates take
// and refuse, the bomb waits, and the stage proper that the boss and saucer boards hand over to.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/PlayerInfoManager.h"
#include "flow/TutorialFixture.h"

namespace {

using Kind = DataMaster::BallType;

class TutorialBoardTest : public TutorialFixture {
protected:
    // The pieces stand at these places across the board, in any order, each within a few
    // hundredths (they start to fall and roll the moment they are placed).
    static void ExpectPlaces(const std::vector<Ball*>& pieces, std::vector<float> places) {
        std::vector<float> xs;
        for (const Ball* piece : pieces) xs.push_back(piece->Position().x);
        std::ranges::sort(xs);
        std::ranges::sort(places);
        ASSERT_EQ(xs.size(), places.size());
        for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], places[i], 0.03f);
    }
    std::vector<Ball*> Drops() {
        std::vector<Ball*> drops;
        for (const BallHandle& handle : Master().seedBallList) {
            if (Ball* ball = handle.Get(); ball != nullptr && !ball->IsDead() && ball->BallType() == Kind::Drop) drops.push_back(ball);
        }
        return drops;
    }
    int Score() { return PlayerInfoManager::GetInstance()->Score(); }
    Ball* LiveSaucer() {
        const std::vector<Ball*> saucers = PiecesOf(Kind::UFO);
        return saucers.empty() ? nullptr : saucers.front();
    }
    // Sets off a bomb as a finger does: down on it, a moment, lifted, and the blast let run.
    void Blast(const Ball& bomb) {
        game.TouchWorld(bomb.Position());
        game.StepFrames(3);
        game.Release();
        game.StepSeconds(1.0);
    }
};

TEST_F(TutorialBoardTest, StageFiveBuildsThreeRowsWithAGapAndTwoRescueBallsAboveIt) {
    Start(5);
    EXPECT_TRUE(Master().IsTutorialMission);
    EXPECT_EQ(Master().tutorialStep, 51);
    EXPECT_FALSE(Master().isEnableRebornBall);
    ASSERT_EQ(FramesUntil([this] { return Master().ballList.size() >= 18; }), fps / 2);
    const std::vector<float> row = {-2.45f, -1.75f, -1.05f, 1.05f, 1.75f, 2.45f};
    const Kind colours[] = {Kind::White, Kind::Green, Kind::Blue};
    const float heights[] = {-3.5f, -2.75f, -2.0f};
    for (std::size_t r = 0; r < 3; ++r) {
        std::vector<Ball*> pieces = PiecesOf(colours[r]);
        ASSERT_EQ(pieces.size(), 6u);
        ExpectPlaces(pieces, row);
        for (const Ball* piece : pieces) EXPECT_NEAR(piece->Position().y, heights[r], 0.01f);
    }
    ASSERT_EQ(FramesUntil([this] { return !Drops().empty(); }), fps / 2);
    const std::vector<Ball*> drops = Drops();
    ASSERT_EQ(drops.size(), 2u);
    ExpectPlaces(drops, {-1.7f, 1.7f});
    for (const Ball* drop : drops) EXPECT_NEAR(drop->Position().y, 4.0f, 0.01f);

    ASSERT_EQ(FramesUntil([this] { return FrameShown(); }), 3 * fps / 2);
    EXPECT_EQ(Ui().ShownTutoStep(), 13);
    EXPECT_EQ(FramesUntil([this] { return FrameButtonShown(); }), 2 * fps) << "the picture waits for a tap from 4.5 s";
    EXPECT_FALSE(Playable());
    ASSERT_TRUE(TapFrame());
    ASSERT_GT(FramesUntil([this] { return Playable(); }), 0);
    EXPECT_TRUE(Master().IsTutorialMission) << "the stage is played in tutorial mode to its end";

    const std::size_t before = PiecesOf(Kind::White).size() + PiecesOf(Kind::Green).size() + PiecesOf(Kind::Blue).size();
    Ball* start = LinkStart(3);
    ASSERT_NE(start, nullptr);
    PopAt(*start);
    game.StepSeconds(2.0);
    const std::size_t after = PiecesOf(Kind::White).size() + PiecesOf(Kind::Green).size() + PiecesOf(Kind::Blue).size();
    EXPECT_LT(after, before) << "popped balls are not refilled";
    game.StepSeconds(20.0);
    EXPECT_TRUE(Master().ShownHint().empty()) << "no idle hint on the drop board";
}

TEST_F(TutorialBoardTest, TheRowBuildersDropTheirPiecesInARowAboveTheBoard) {
    Start(52);
    ASSERT_GT(FramesUntil([this] { return PiecesOf(Kind::Yellow).size() >= 7 && LiveSaucer() != nullptr; }), 0);
    // Eight places from -2.45 to 2.45; the saucer takes the fifth.
    ExpectPlaces(PiecesOf(Kind::Yellow), {-2.45f, -1.75f, -1.05f, -0.35f, 1.05f, 1.75f, 2.45f});
    ExpectPlaces({LiveSaucer()}, {0.35f});
    EXPECT_EQ(LiveSaucer()->Hp(), 4);

    testing_support::HeadlessGame boss;
    ASSERT_TRUE(boss.Main().StartStage(26));
    boss.StepSeconds(0.5 + 10.0 / fps);
    ExpectPlaces(PiecesOf(Kind::Yellow), {-2.45f, -1.75f, -1.05f, -0.35f, 0.35f, 1.05f, 1.75f, 2.45f});
}

TEST_F(TutorialBoardTest, StageTwentySixLeftAloneGivesUpEachWaitAndStartsWithTheBonus) {
    Start(26);
    game.StepSeconds(1.0 + 2.0 / fps);
    EXPECT_EQ(Master().bossHp, 16);
    EXPECT_TRUE(Playable());
    EXPECT_EQ(Master().tutorialStep, 51);
    ASSERT_EQ(FramesUntil([this] { return FrameShown(); }), 3 * fps / 2 - 2);
    EXPECT_EQ(Ui().ShownTutoStep(), 8);
    EXPECT_TRUE(HandShown()) << "the boss picture points low on the board";
    const int firstWait = FramesUntil([this] { return !PiecesOf(Kind::Bomb).empty(); });
    EXPECT_GE(firstWait, stepWaitFrames - fps / 2);
    EXPECT_LE(firstWait, stepWaitFrames);
    EXPECT_EQ(PiecesOf(Kind::Bomb).size(), 3u);
    const int score = Score();
    // Three bomb waits of 10.5 s with half a second between them, then the stage proper.
    const int handOver = FramesUntil([this] { return !Master().IsTutorialMission; }, 40 * fps);
    EXPECT_GE(handOver, 3 * stepWaitFrames);
    EXPECT_EQ(Master().tutorialStep, 55);
    EXPECT_GE(Score(), score + 3000);
    EXPECT_TRUE(Master().IsRunning("StartProcess"));
}

TEST_F(TutorialBoardTest, StageTwentySixBombsSetOffOneByOnePassTheWaitsAndTipSixFollows) {
    Start(26);
    game.StepSeconds(2.1);
    Ball* start = LinkStart(3);
    ASSERT_NE(start, nullptr);
    PopAt(*start);
    EXPECT_EQ(Master().tutorialStep, 52);
    ASSERT_GT(FramesUntil([this] { return PiecesOf(Kind::Bomb).size() == 3; }), 0);
    game.StepSeconds(2.5);
    for (int target : {53, 54, 55}) {
        SCOPED_TRACE(target);
        const std::vector<Ball*> bombs = PiecesOf(Kind::Bomb);
        ASSERT_FALSE(bombs.empty());
        Blast(*bombs.front());
        EXPECT_GE(Master().tutorialStep, target);
        game.StepSeconds(0.6);
    }
    const int handOver = FramesUntil([this] { return !Master().IsTutorialMission; }, 5 * fps);
    EXPECT_GT(handOver, 0);
    EXPECT_EQ(FramesUntil([this] { return FrameShown() && Ui().IsShownTutoSmall(); }, 5 * fps), 4 * fps);
    EXPECT_EQ(Ui().ShownTutoStep(), 6);
}

TEST_F(TutorialBoardTest, StageFiftyTwoTakesOnlyALinkWithTheSaucerInIt) {
    Start(52);
    game.StepSeconds(2.5);
    ASSERT_EQ(Master().tutorialStep, 41);
    Ball* without = LinkStart(3, [](const std::vector<BallHandle>& link) {
        return std::ranges::none_of(link, [](const BallHandle& h) { return h.Get()->BallType() == Kind::UFO; });
    });
    Ball* with = LinkStart(3, [](const std::vector<BallHandle>& link) {
        return std::ranges::any_of(link, [](const BallHandle& h) { return h.Get()->BallType() == Kind::UFO; });
    });
    ASSERT_NE(with, nullptr);
    if (without != nullptr) {
        const std::size_t yellow = PiecesOf(Kind::Yellow).size();
        PopAt(*without);
        EXPECT_EQ(Master().tutorialStep, 41) << "refused while the saucer stays out of it";
        EXPECT_EQ(PiecesOf(Kind::Yellow).size(), yellow);
    }
    PopAt(*with);
    EXPECT_EQ(Master().tutorialStep, 42);
}

// A saucer that lives through the bombs is finished off before the stage proper, and that blow
// lands whole before the stage's own start: none of it reaches the real board's goal.
TEST_F(TutorialBoardTest, TheSaucerBoardsFinishingBlowNeverOutlivesTheStepReset) {
    Start(52);
    const int handOver = FramesUntil([this] { return !Master().IsTutorialMission; }, 60 * fps);
    ASSERT_GT(handOver, 0);
    EXPECT_EQ(Master().tutorialStep, 46);
    EXPECT_EQ(LiveSaucer(), nullptr) << "the strong saucer was finished before the hand-over";
    EXPECT_FALSE(Master().IsRunning("PlayDamageUFO"));
    // The stage proper's reset sets the real goal; nothing of the tutorial's saucers counts on it.
    ASSERT_GT(FramesUntil([this] { return Playable(); }, 10 * fps), 0);
    const int goal = Master().leftUFO;
    game.StepSeconds(2.0);
    EXPECT_EQ(Master().leftUFO, goal);
    EXPECT_EQ(FramesUntil([this] { return FrameShown() && Ui().IsShownTutoSmall(); }, 10 * fps) >= 0, true);
    EXPECT_EQ(Ui().ShownTutoStep(), 18);
}

}  // namespace
