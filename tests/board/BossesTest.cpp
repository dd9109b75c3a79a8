/*
 * Plays out the life of a boss on a live board: losing hit points, shedding a shield, dying, being
 * replaced and spreading frogs or ice. A test pins a boss with Boss(), hits it through a link, a
 * bomb or a direct call on master, then steps time so that delayed hits and replacements take
 * place before it reads the result. Two counts must be kept apart: master->bossHp is the boss's
 * own strength, while Hp() and BombType() on the boss piece describe its shield.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "board/BoardLayout.h"
#include "board/PieceFixture.h"
#include "platform/FrameAnimator.h"

namespace {

using Kind = DataMaster::BallType;
using BombKind = DataMaster::BombType;
using BossKind = DataMaster::BossType;

class BossesTest : public PieceFixture {
protected:
    // The step's boss, held on the floor at the board's middle.
    Ball& Boss(char16_t type, char16_t shield, int hp, int count = 2) {
        // With the default count of 2, one boss stands on the board and one more is left to fall
        // in after it dies.
        Play({.bossCount = count, .bossType = type, .bossHp = hp, .bossSpecialType = shield});
        Ball& boss = At(master->CreateBossBall(), {0.0f, BoardLayout::floorTop + DataMaster::bossSize});
        // The lock keeps the boss in place while time is stepped, so positions set relative to it
        // stay valid.
        boss.SetLockPosition(true);
        return boss;
    }
    // A link of n plain balls from the left along the floor, targeting the boss when it reaches it.
    void LinkNextToBoss(int n) {
        // This removes the previous link's balls but leaves the boss, which is why one boss can
        // take several links in a test.
        master->ClearAllBall();
        const std::vector<Ball*> balls = Line(n, Kind::Green);
        // The order matters: the link is collected first, then checked for contact with the boss,
        // and only MatchCheck resolves it and takes the hit point.
        master->FindClickMatchBalls(balls[0]);
        master->CheckAllAttackBoss();
        master->MatchCheck();
    }
    // Joins the tens and ones sprites as shown on screen. A single-digit value has no leading
    // zero, so 5 reads "5" and not "05".
    std::string BossNumber() const { return Digits(*master->spriteBossHPTen) + Digits(*master->spriteBossHPOne); }
};

TEST_F(BossesTest, ALinkTouchingTheBossTakesOneHitPointHoweverLong) {
    Ball& boss = Boss(u'0', u'0', 20);
    LinkNextToBoss(3);
    EXPECT_EQ(master->bossHp, 19);
    EXPECT_FALSE(master->isTargetBoss);
    StepSeconds(0.6f);
    LinkNextToBoss(10);
    EXPECT_EQ(master->bossHp, 18);
    EXPECT_EQ(BossNumber(), "18");
    EXPECT_FALSE(boss.IsDead());
    StepSeconds(0.6f);
    LinkNextToBoss(2);
    EXPECT_EQ(master->bossHp, 18) << "a link of two does not reach it";
}

TEST_F(BossesTest, ABlastTakesHitPointsByItsBombKind) {
    struct Case {
        BombKind kind;
        int damage;
    };
    // Each row starts from 40, so even the largest blast leaves the boss alive: 40 - 21 = 19.
    // BombKind::End counts as much as BombXL.
    for (const Case& c : {Case{BombKind::BombS, 3}, Case{BombKind::BombSX, 9}, Case{BombKind::BombMHor, 5},
                          Case{BombKind::BombMVer, 5}, Case{BombKind::BombM, 15}, Case{BombKind::BombL, 7},
                          Case{BombKind::BombXL, 21}, Case{BombKind::End, 21}}) {
        SCOPED_TRACE(ToInt(c.kind));
        Boss(u'0', u'0', 40);
        master->HitBossBomb(ToInt(c.kind));
        EXPECT_EQ(master->bossHp, 40 - c.damage);
        master->ClearBossBall();
    }
}

TEST_F(BossesTest, ABlastFarFromTheBossHitsItFourTenthsOfASecondLater) {
    Boss(u'0', u'0', 20);
    Ball& bomb = PlaceBomb(BombKind::BombS, {-2.4f, 2.0f});
    StepSeconds(0.3f);
    Touch(bomb);
    Release();
    // The two waits bracket the delay: 0.3 s after the release the hit is still pending, and at
    // 0.6 s BombS has taken its 3, so 20 becomes 17.
    StepSeconds(0.3f);
    EXPECT_EQ(master->bossHp, 20);
    StepSeconds(0.3f);
    EXPECT_EQ(master->bossHp, 17);
}

TEST_F(BossesTest, AShieldTakesOnlyItsOwnKindAndFallsWithoutLosingHitPoints) {
    Ball& boss = Boss(u'0', u'C', 20);
    EXPECT_FALSE(master->objImageBossHp->ActiveSelf()) << "no number shows behind a shield";
    LinkNextToBoss(6);
    EXPECT_EQ(master->bossHp, 20) << "links do not reach a shielded boss";
    SetOff(PlaceBomb(BombKind::BombS, {2.0f, 0.0f}));
    StepSeconds(0.5f);
    // Shield u'C' answers to BombL, so the BombS blast leaves it standing.
    EXPECT_EQ(boss.BombType(), BombKind::BombL);
    SetOff(PlaceBomb(BombKind::BombL, {2.0f, 0.0f}));
    StepSeconds(0.5f);
    EXPECT_EQ(boss.BombType(), BombKind::End);
    // This is the shield's count on the piece. The boss's own 20 points are untouched by the blast
    // that broke it.
    EXPECT_EQ(boss.Hp(), 0);
    EXPECT_EQ(master->bossHp, 20);
    EXPECT_TRUE(master->objImageBossHp->ActiveSelf());
    EXPECT_EQ(master->objImageBossHp->Parent(), &boss.GetNode());
    // The same bomb that only broke the shield now reaches the boss: 20 - 7 = 13.
    SetOff(PlaceBomb(BombKind::BombL, {2.0f, 0.0f}));
    StepSeconds(0.5f);
    EXPECT_EQ(master->bossHp, 13);
}

TEST_F(BossesTest, EitherLineBombBreaksALineShield) {
    Ball& boss = Boss(u'0', u'B', 20);
    // The shield is stored as the horizontal kind, yet the vertical bomb below must break it, so a
    // plain comparison of kinds would not do.
    ASSERT_EQ(boss.BombType(), BombKind::BombMHor);
    SetOff(PlaceBomb(BombKind::BombMVer, {2.0f, 0.0f}));
    StepSeconds(0.5f);
    EXPECT_EQ(boss.BombType(), BombKind::End);
    EXPECT_EQ(master->bossHp, 20);
}

TEST_F(BossesTest, ABossAtZeroLeavesWithItsPointsAndTheNextFallsWithFreshHitPoints) {
    Ball& boss = Boss(u'0', u'0', 5);
    const int score = player->Score();
    // BombM takes 15 from a boss with 5; the number shown stops at 0 instead of going negative.
    master->HitBossBomb(ToInt(BombKind::BombM));
    EXPECT_EQ(BossNumber(), "0");
    EXPECT_TRUE(boss.IsDead());
    EXPECT_EQ(player->Score() - score, 500);
    StepSeconds(0.05f);
    Ball* next = master->bossBall.Get();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, &boss);
    EXPECT_EQ(master->bossHp, 5);
    EXPECT_EQ(BossNumber(), "5");
    // The second boss is already on the board, so none is left to come, but the goal stays open
    // until that one dies too.
    EXPECT_EQ(master->leftBoss, 0);
    EXPECT_FALSE(master->isClearBossGoal);
    master->HitBossBomb(ToInt(BombKind::BombXL));
    StepSeconds(0.05f);
    EXPECT_EQ(master->bossBall.Get(), nullptr) << "no boss is left to come";
    EXPECT_TRUE(master->isClearBossGoal);
    EXPECT_FALSE(master->objImageBossHp->ActiveSelf());
}

TEST_F(BossesTest, InATutorialTheLastBossLeavesTheGoalOpenAndNoneFollows) {
    Boss(u'0', u'0', 3);
    // Set before the killing hit, because the flag decides what follows the death: no second boss
    // comes, although the count was 2.
    master->IsTutorialMission = true;
    master->HitBoss(3);
    StepSeconds(0.05f);
    EXPECT_EQ(master->bossBall.Get(), nullptr);
    EXPECT_FALSE(master->isClearBossGoal);
}

// The delayed hit of a blast belongs to the boss it was aimed at: the boss that falls in after
// that one dies keeps its hit points.
TEST_F(BossesTest, ADelayedBlastHitsTheBossItWasAimedAt) {
    Ball& first = Boss(u'0', u'0', 6);
    // Starts the delayed blast only; the direct hit on the next line kills its target before the
    // blast lands.
    master->PlayHitBossBomb(ToInt(BombKind::BombS));
    master->HitBoss(6);
    StepSeconds(0.05f);
    ASSERT_NE(master->bossBall.Get(), nullptr);
    ASSERT_NE(master->bossBall.Get(), &first);
    // Runs past the blast's delay. Had it landed on the new boss, BombS would have left 6 - 3 = 3.
    StepSeconds(0.5f);
    EXPECT_EQ(master->bossHp, 6);
}

TEST_F(BossesTest, HitEffectsShowAtTheBossAndHideAfterTheirTime) {
    Ball& boss = Boss(u'0', u'0', 20);
    master->HitBoss(1);
    platform::Node& light = master->aniHitBoss->GetNode();
    EXPECT_TRUE(light.ActiveSelf());
    EXPECT_FLOAT_EQ(light.WorldPosition().x, boss.Position().x);
    EXPECT_EQ(master->aniHitBoss->CurrentStateName(), "Hit Boss");
    EXPECT_FALSE(master->aniHitBossBomb->GetNode().ActiveSelf());
    StepSeconds(0.32f);
    EXPECT_FALSE(light.ActiveSelf());
    // A hit of 5 plays the bomb effect, where the hit of 1 above played the plain one.
    master->HitBoss(5);
    EXPECT_TRUE(master->aniHitBossBomb->GetNode().ActiveSelf());
    EXPECT_EQ(master->aniHitBossBomb->CurrentStateName(), "Hit Boss Bomb");
}

TEST_F(BossesTest, AWaterBossShowsItsReadyFaceThenTurnsANeighbourIntoAFrog) {
    Ball& boss = Boss(u'B', u'0', 20);
    Ball& neighbour = Place(Kind::Blue, {0.9f, boss.Position().y});
    master->DiffuseBlockFromBoss();
    EXPECT_EQ(boss.GetBallSprite(), R().bossBSprites[3]);
    EXPECT_FALSE(neighbour.isCoverFrog);
    // Spreading takes two calls: the first only shows the ready face, the second covers the
    // neighbour, restores the normal face and returns the counter to 0.
    master->DiffuseBlockFromBoss();
    EXPECT_EQ(boss.GetBallSprite(), R().bossBSprites[0]);
    EXPECT_TRUE(neighbour.isCoverFrog);
    EXPECT_EQ(neighbour.frogType, 1);
    EXPECT_EQ(master->bossCounter, 0);
    EXPECT_EQ(std::ranges::count(master->frogList, neighbour.Handle()), 1);
}

TEST_F(BossesTest, AnIceBossFreezesANeighbourAndANormalBossSpreadsNothing) {
    Ball& boss = Boss(u'C', u'0', 20);
    Ball& neighbour = Place(Kind::Yellow, {-0.9f, boss.Position().y});
    master->DiffuseBlockFromBoss();
    master->DiffuseBlockFromBoss();
    EXPECT_TRUE(neighbour.isIceBall);
    // The colour from before the freeze is kept on the ball.
    EXPECT_EQ(neighbour.preBallType, Kind::Yellow);

    // Both calls are needed, since ClearAllBall leaves the boss standing.
    master->ClearBossBall();
    master->ClearAllBall();
    Ball& normal = Boss(u'0', u'0', 20);
    Ball& other = Place(Kind::Yellow, {-0.9f, normal.Position().y});
    master->DiffuseBlockFromBoss();
    master->DiffuseBlockFromBoss();
    EXPECT_EQ(other.BallType(), Kind::Yellow);
    EXPECT_FALSE(other.isCoverFrog);
}

}  // namespace
