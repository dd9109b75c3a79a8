/*
 * Pops links of touching balls of one colour and checks what each pop does to score, goals, turns,
 * interface, refills and tutorial steps. Each test lays out a row with Line, gathers the link from
 * its first ball with Select, then lets MatchCheck judge and pop whatever lies in checkList. The
 * order matters, since MatchCheck works on the link gathered before it. Effects and refills need
 * time, so the tests step the scene before they look at settled results.
 */
#include <string>
#include <vector>

#include "core/GameObjectPool.h"

#include "board/LinkFixture.h"

namespace {

using Kind = DataMaster::BallType;

class MatchingTest : public LinkFixture {
protected:
    // Gathers the link straight from a ball, without a finger or a frame, so a test can inspect
    // checkList before MatchCheck uses it.
    void Select(Ball& first) { master->FindClickMatchBalls(&first); }
    bool IsPraised() const { return ui->imageChainCharEffect->GetNode().ActiveSelf(); }
};

TEST_F(MatchingTest, LinkScoresFollowTheirLength) {
    struct Case {
        int length;
        int score;
        bool praised;
    };
    // The score is 10 + 5 * n * (n - 1): three balls give 10 + 5 * 3 * 2 = 40 and ten give 10 + 5
    // * 10 * 9 = 460. A row holds eight, so balls nine and ten start a second row 0.7 above the
    // first, where they still touch it and stay in the link.
    for (const Case c : {Case{3, 40, false}, Case{6, 160, true}, Case{8, 290, true}, Case{10, 460, true}}) {
        SCOPED_TRACE(c.length);
        master->ClearAllBall();
        const std::vector<Ball*> balls = Line(c.length, Kind::Green, 0.0f);
        const int before = player->Score();
        const int goalBefore = master->starGoalCounts[ToInt(Kind::Green)];
        // Takes down the praise of the case before, so that IsPraised answers for this link alone.
        ui->ClearChainEffect();
        Select(*balls[0]);
        ASSERT_EQ(master->checkList.size(), static_cast<std::size_t>(c.length));
        master->MatchCheck();
        EXPECT_EQ(player->Score() - before, c.score);
        EXPECT_EQ(master->GetBallsScore(c.length), c.score);
        EXPECT_EQ(IsPraised(), c.praised);
        EXPECT_EQ(master->starGoalCounts[ToInt(Kind::Green)], goalBefore - c.length);
        StepSeconds(0.6f);
    }
}

TEST_F(MatchingTest, APopShowsItsOutcomeOnTheInterface) {
    const std::vector<Ball*> balls = Line(6, Kind::Yellow, 0.0f);
    Select(*balls[0]);
    master->MatchCheck();

    EXPECT_TRUE(IsPraised());
    EXPECT_EQ(ui->imageChainEffect->sprite, R().chainEffectSprites[0]) << "six balls are good";
    EXPECT_FALSE(ui->chainValue->GetNode().ActiveSelf());
    EXPECT_TRUE(ui->scoreUpValue->GetNode().ActiveSelf());
    EXPECT_EQ(ui->scoreUpValue->text, "+160");
    EXPECT_EQ(ui->leftTurn->text, "19");
    EXPECT_FALSE(ui->transMoveMinusEffect->ActiveSelf());
    EXPECT_EQ(ui->releaseEffectList.size(), 6u) << "each yellow flies to its open goal";
    // The goal itself drops with the pop, but its label waits for the flying icons: 99 now, 93
    // once all six have landed.
    EXPECT_EQ(ui->targetBallsCount[0]->text, "99") << "until the icons land";

    StepSeconds(1.3f);
    EXPECT_EQ(ui->targetBallsCount[0]->text, "93");
    EXPECT_TRUE(ui->releaseEffectList.empty());
    EXPECT_EQ(ui->starPool->stackPool.size(), static_cast<std::size_t>(ui->starPool->count)) << "every icon went home";
}

TEST_F(MatchingTest, PieceScoresGrowAlongTheLink) {
    // Places 0 to 2 are worth 10, place 3 is worth 20 and place 11 is worth 100. A link of n adds
    // up places 1 to n, so three balls make 10 + 10 + 20 = 40.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(master->GetBallScore(i), i <= 2 ? 10 : (i - 2) * 10 + 10);
}

TEST_F(MatchingTest, JellyMembersCountAndLoseALayerButDoNotDie) {
    const std::vector<Ball*> balls = Line(5, Kind::Purple, 0.0f);
    balls[1]->AddCover(1);
    balls[2]->AddCover(1);
    const int before = player->Score();
    Select(*balls[0]);
    master->MatchCheck();
    EXPECT_EQ(master->matchCheckCount, 5);
    EXPECT_EQ(master->matchDamageCount, 3);
    // The three plain balls' 40, and 20 for each layer taken off.
    EXPECT_EQ(player->Score() - before, 80);
    EXPECT_FALSE(balls[1]->IsDead());
    // AddCover(1) gave one hit point and the pop took it. Zero hit points is the state of a plain
    // ball in play, so it must not be read as dead.
    EXPECT_EQ(balls[1]->Hp(), 0);
    EXPECT_TRUE(balls[0]->IsDead());
}

TEST_F(MatchingTest, TheBoardKeepsItsCountThroughPopsAndRefills) {
    // The rows lie 1.4 apart, twice the touching distance, and differ in colour, so each Select
    // gathers its own row and no other.
    const std::vector<std::vector<Ball*>> groups = {Line(4, Kind::White, -3.6f), Line(3, Kind::Blue, -2.2f),
                                                    Line(5, Kind::Green, -0.8f)};
    const std::size_t count = master->ballList.size();
    for (const std::vector<Ball*>& group : groups) {
        Select(*group.front());
        ASSERT_EQ(master->checkList.size(), group.size());
        master->MatchCheck();
        // The refills enter ten units above, out of the next group's reach.
        scene.AdvanceFrame();
    }
    StepSeconds(0.6f);
    EXPECT_EQ(master->ballList.size(), count);
    for (const BallHandle& handle : master->ballList) EXPECT_NE(handle.Get(), nullptr);
}

TEST_F(MatchingTest, ALongLinkLeavesEitherItsBombOrARefillInTheFirstPlace) {
    const std::vector<Ball*> balls = Line(6, Kind::Green, 0.0f);
    Select(*balls[0]);
    master->MatchCheck();
    StepSeconds(0.6f);
    // Whether a bomb appears is left open, so the test counts both outcomes: one bomb and five
    // others, or six others, fill the six places.
    long bombs = 0;
    long others = 0;
    for (const BallHandle& handle : master->ballList) {
        const Ball* piece = handle.Get();
        ASSERT_NE(piece, nullptr);
        ++(piece->BallType() == Kind::Bomb ? bombs : others);
    }
    EXPECT_LE(bombs, 1);
    EXPECT_EQ(bombs + others, 6) << "no hole is left whether or not a bomb was made";
}

TEST_F(MatchingTest, ATutorialDemandHoldsTheLinkBack) {
    const std::vector<Ball*> balls = Line(5, Kind::Yellow, 0.0f);
    master->IsTutorialMission = true;
    master->tutorialStep = 33;
    Select(*balls[0]);
    master->MatchCheck();
    EXPECT_FALSE(balls[0]->IsDead());
    EXPECT_EQ(master->tutorialStep, 33);
    // The sixth yellow goes at x = 1.05, the next place in the row. Five balls were held back at
    // step 33; six satisfy it and move the tutorial to 34.
    Place(Kind::Yellow, {-2.45f + 0.7f * 5.0f, 0.0f});
    // The refused link is still marked, so the marks are cleared before the longer one is gathered
    // from the same ball.
    master->UnMarkAll();
    Select(*balls[0]);
    master->MatchCheck();
    EXPECT_TRUE(balls[0]->IsDead());
    EXPECT_EQ(master->tutorialStep, 34);
}

TEST_F(MatchingTest, SaucerTutorialStepsAskForTheTouchFlagOrASaucerMember) {
    struct Case {
        int step;
        bool isTargetUFO;
        bool pops;
    };
    float y = -3.6f;
    // Step 41 pops with the flag set and moves on to 42; without it the link stays. Steps 42 and
    // 93 refuse these plain yellow links even with the flag set, as no saucer is among the
    // members.
    for (const Case c : {Case{41, true, true}, Case{41, false, false}, Case{42, true, false}, Case{93, true, false}}) {
        SCOPED_TRACE(testing::Message() << "step " << c.step << " flag " << c.isTargetUFO);
        const std::vector<Ball*> balls = Line(3, Kind::Yellow, y);
        // Refused rows stay on the board in the same colour, so each case starts 1.4 higher, out
        // of their reach.
        y += 1.4f;
        master->IsTutorialMission = true;
        master->tutorialStep = c.step;
        Select(*balls[0]);
        // Set after Select, so that MatchCheck reads the value of this case whatever the selection
        // left there.
        master->isTargetUFO = c.isTargetUFO;
        master->MatchCheck();
        EXPECT_EQ(balls[0]->IsDead(), c.pops);
        EXPECT_EQ(master->tutorialStep, c.pops ? c.step + 1 : c.step);
        master->UnMarkAll();
    }
}

}  // namespace
