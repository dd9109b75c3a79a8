/*
 * Tests saucers, jails, time bombs and reapers under links and blasts. Play sets up a stage
 * record, the fixture's makers put a piece on the board, and LinkWith moves it to the end of a row
 * of balls and selects them together, so MatchCheck resolves one link. Damage and replacements
 * arrive over time, so the tests step the scene by small amounts and read the piece in between.
 * Separate counters hold how much of a goal is left and how many pieces are still to come in.
 */
#include <algorithm>
#include <vector>

#include "board/PieceFixture.h"
#include "platform/Log.h"

namespace {

using Kind = DataMaster::BallType;

class SaucersTest : public PieceFixture {
protected:
    // The Hp a piece shows at each 0.125 s step from now, for `steps` steps.
    std::vector<int> HpSteps(const Ball& piece, int steps) {
        std::vector<int> seen{piece.Hp()};
        for (int i = 0; i < steps; ++i) {
            StepSeconds(0.125f);
            seen.push_back(piece.Hp());
        }
        return seen;
    }
    // Every board piece back in the pool (reapers are not on the board list and stay).
    void ClearBoard() {
        master->ClearAllBall();
        StepSeconds(0.1f);
    }
    int CountColourBallsAt(Kind colour, platform::Vec2 place) {
        return static_cast<int>(std::ranges::count_if(master->ballList, [&](const BallHandle& handle) {
            const Ball* ball = handle.Get();
            // A jail or saucer of the colour is not counted: its BallType is UFO, and its colour
            // is in UFOType.
            if (ball == nullptr || ball->IsDead() || ball->BallType() != colour) return false;
            const platform::Vec2 p = ball->LocalPosition();
            return std::abs(p.x - place.x) < 0.05f && std::abs(p.y - place.y) < 0.05f;
        }));
    }
};

TEST_F(SaucersTest, ALinkTakesOneHitPointPerPlainBallEveryEighthOfASecond) {
    Play({.ufoGoals = {0, 0, 2}, .ufoHps = {4, 4}});
    Ball& saucer = Saucer(Kind::Blue, 4, {0.0f, 0.0f});
    // LinkWith moves the saucer to the place after the sixth ball, x -2.45 + 0.7 * 6 = 1.75 on the
    // floor, so the position given above does not matter.
    LinkWith(Kind::Blue, 6, saucer);
    ASSERT_EQ(master->checkList.size(), 7u);
    const int before = player->Score();
    master->MatchCheck();
    EXPECT_EQ(player->Score() - before, 160) << "a saucer scores nothing";
    EXPECT_EQ(saucer.Hp(), 3);
    EXPECT_EQ(Number(saucer), "3");
    // The first point went in MatchCheck itself; three more follow 0.125 s apart. Four hits finish
    // the saucer, though the link has six plain balls.
    EXPECT_EQ(HpSteps(saucer, 3), (std::vector<int>{3, 2, 1, 0}));
    EXPECT_TRUE(saucer.IsDead());
    EXPECT_EQ(master->leftUFO, 1);
    EXPECT_EQ(Number(saucer), "");
    StepSeconds(0.6f);
    EXPECT_FALSE(saucer.GetNode().ActiveSelf()) << "back in the pool";
}

TEST_F(SaucersTest, ALeavingSaucerBringsInTheNextOfTheHighestCoverLeft) {
    Play({.ufoGoals = {2}, .ufoHps = {1, 1}, .ufoCover = {1}, .ufoCoverHps = {2, 2}, .ufoCover2 = {1}, .ufoCover2Hps = {3, 3}});
    Ball& saucer = Saucer(Kind::Yellow, 1, {0.0f, 0.0f});
    std::vector<bool> doubled;
    for (int i = 0; i < 3; ++i) {
        const BallHandle last = master->ballList.back();
        master->PlayDamageUFO(i == 0 ? &saucer : last.Get(), 9);
        StepSeconds(0.3f);
        ASSERT_FALSE(master->ballList.back() == last) << "round " << i;
        Ball& next = *master->ballList.back().Get();
        doubled.push_back(next.isCoverUfo2);
        if (i == 1) {
            EXPECT_TRUE(next.isCoverUfo && !next.isCoverUfo2);
        }
        // Uncovered as a blast would, so the next round can hit it.
        while (next.isCoverUfo) next.RemoveUfoCover();
    }
    EXPECT_EQ(doubled, (std::vector<bool>{true, false, false}));
    // Two plain, one covered and one double-covered make four saucers: the one put down by the
    // test and the three that came in.
    EXPECT_EQ(master->leftUFOCountAll + master->leftUFOCoverCountAll + master->leftUFOCover2CountAll, 0);
}

TEST_F(SaucersTest, InATutorialALeavingSaucerBringsInNothing) {
    Play({.ufoGoals = {2}, .ufoHps = {1, 1}});
    master->IsTutorialMission = true;
    Ball& saucer = Saucer(Kind::Green, 1, {0.0f, 0.0f});
    const std::size_t pieces = master->ballList.size();
    master->PlayDamageUFO(&saucer, 1);
    StepSeconds(0.2f);
    EXPECT_TRUE(saucer.IsDead());
    EXPECT_EQ(master->ballList.size(), pieces);
}

TEST_F(SaucersTest, AJailIgnoresAShortLinkAndOpensOnTheHitThatBringsItToThree) {
    Play({.jailCounts = {0, 0, 0, 0, 0, 0, 0, 0, 1}, .jailHps = {5, 5}});
    Ball& held = Jail(Kind::Purple, 5, {0.0f, 0.0f});
    LinkWith(Kind::Purple, 4, held);
    master->MatchCheck();
    StepSeconds(0.5f);
    // Hp() of a jail gives its locks, not the 1 point it was initialised with.
    EXPECT_EQ(held.Hp(), 5) << "four plain balls do not reach five locks";
    EXPECT_FALSE(held.IsDead());

    ClearBoard();
    Ball& jail = Jail(Kind::Purple, 5, {0.0f, 0.0f});
    LinkWith(Kind::Purple, 5, jail);
    // Read after LinkWith, which has moved the jail to x -2.45 + 0.7 * 5 = 1.05; the freed ball is
    // looked for there.
    const platform::Vec2 place = jail.LocalPosition();
    master->MatchCheck();
    EXPECT_EQ(jail.Hp(), 4);
    EXPECT_EQ(Number(jail), "4");
    EXPECT_FALSE(jail.IsDead());
    // The second hit brings 4 to 3, and that opens the jail: two hits suffice, although the link
    // needed five balls to count at all.
    StepSeconds(0.125f);
    EXPECT_TRUE(jail.IsDead());
    EXPECT_EQ(jail.Hp(), 3);
    EXPECT_EQ(master->leftJailCount, 0);
    EXPECT_EQ(CountColourBallsAt(Kind::Purple, place), 1) << "its ball stands where it stood";
    EXPECT_EQ(master->leftJailCountAll, 0) << "the next jail came in";
    const Ball& next = *master->ballList.back().Get();
    EXPECT_EQ(next.lockCount, 5);
    EXPECT_EQ(next.UFOType(), Kind::Purple);
}

TEST_F(SaucersTest, BlastsLowerAJailsLocksAboveThreeThenOpenIt) {
    Play({.jailCounts = {1}, .jailHps = {5, 5}});
    Ball& jail = Jail(Kind::Yellow, 5, {0.0f, -3.6f});
    // What the blast does to a saucer-kind piece: a lock off above three, else three points.
    const auto blast = [&] {
        if (jail.lockCount > 3) {
            jail.DamageLockCount();
            master->ChangeUFOHpUI(&jail, jail.lockCount);
        } else {
            master->PlayDamageUFO(&jail, 3);
        }
    };
    blast();
    EXPECT_EQ(jail.lockCount, 4);
    EXPECT_EQ(Number(jail), "4");
    blast();
    // A blast that lowers the locks to three leaves the jail closed, unlike a link hit; the next
    // blast opens it through PlayDamageUFO.
    EXPECT_EQ(jail.lockCount, 3);
    EXPECT_FALSE(jail.IsDead());
    blast();
    EXPECT_TRUE(jail.IsDead());
    EXPECT_EQ(master->leftJailCount, 0);
}

// Two sequences on one jail (a link and a blast in the same moment) open it once: one ball freed,
// one goal counted, one next jail.
TEST_F(SaucersTest, AJailThatHasOpenedNeverOpensAgain) {
    Play({.jailCounts = {3}, .jailHps = {3, 3}});
    Ball& jail = Jail(Kind::Green, 3, {0.0f, -3.6f});
    master->leftJailCountAll = 2;
    const int goal = master->leftJailCount;
    const platform::Vec2 place = jail.LocalPosition();
    master->PlayDamageUFO(&jail, 3);
    // No time passes between the two calls, so the second meets a jail whose opening has already
    // begun.
    master->PlayDamageUFO(&jail, 3);
    StepSeconds(0.6f);
    EXPECT_EQ(master->leftJailCount, goal - 1);
    EXPECT_EQ(master->leftJailCountAll, 1);
    EXPECT_EQ(CountColourBallsAt(Kind::Green, place), 1);
    EXPECT_EQ(master->ballList.size(), 2u) << "the freed ball and one next jail";
}

TEST_F(SaucersTest, ATimeBombInAnyLinkIsDefusedAndTheNextFallsInAFifthOfASecondLater) {
    Play({.timeBombCounts = {0, 0, 0, 0, 0, 0, 2}, .timeBombHps = {3, 6, 9}, .timeBombGoal = 3});
    // Entries go in groups of five with one countdown per group: entry 6 is colour 6 % 5 = 1,
    // green, in group 6 / 5 = 1, which starts at 6.
    master->bombCountDown = {3, 6, 9};
    Ball& bomb = TimeBomb(Kind::Green, 4, {0.0f, 0.0f});
    LinkWith(Kind::Green, 3, bomb);
    ASSERT_EQ(master->checkList.size(), 4u);
    master->MatchCheck();
    EXPECT_TRUE(bomb.IsDead());
    EXPECT_EQ(master->leftTimeBombCount, 2);
    EXPECT_TRUE(std::ranges::none_of(master->tBombList, [&](const BallHandle& h) { return h.Get() == &bomb; }));
    ASSERT_EQ(master->tBombList.size(), 0u);
    StepSeconds(0.18f);
    EXPECT_EQ(master->tBombList.size(), 0u);
    StepSeconds(0.05f);
    ASSERT_EQ(master->tBombList.size(), 1u);
    const Ball& next = *master->tBombList.front().Get();
    EXPECT_EQ(next.UFOType(), Kind::Green);
    EXPECT_EQ(next.timeCount, 6) << "entry 6 counts with the second group's countdown";
    EXPECT_EQ(Number(next), "6");
    // Bombs drop in seven columns 0.5 apart. BallNum 9, for example, gives (9 - 1) % 7 = 1 and x =
    // 0.5 - 1.15 = -0.65.
    const float x = static_cast<float>((next.BallNum - 1) % 7) * 0.5f - 1.15f;
    EXPECT_NEAR(next.LocalPosition().x, x, 0.05f);
    EXPECT_EQ(master->timeBombEntry.size(), 1u);
}

TEST_F(SaucersTest, TimeBombsCountDownEachTurnAndShowIt) {
    Play({.timeBombGoal = 1});
    Ball& bomb = TimeBomb(Kind::Blue, 3, {0.0f, -3.6f});
    // Plenty of turns, so the game over after the third turn comes from the bomb going 3, 2, 1, 0
    // and not from running out of turns.
    master->leftTurn = 10;
    master->FinishTurn();
    EXPECT_EQ(bomb.timeCount, 2);
    EXPECT_EQ(Number(bomb), "2");
    master->FinishTurn();
    EXPECT_EQ(Number(bomb), "1");
    EXPECT_FALSE(master->isWaitGameOver);
    master->FinishTurn();
    EXPECT_TRUE(master->isWaitGameOver) << "a time bomb at 0 loses the stage";
}

TEST_F(SaucersTest, ATimeBombGroupWithoutACountdownIsPassedOverWithALogLine) {
    Play({.timeBombCounts = {1, 0, 0, 0, 0, 1}, .timeBombGoal = 3});
    master->bombCountDown = {-2, 4, 4};
    platform::LogCapture log;
    // Entry 0 belongs to the group at -2 and entry 5 to the next group at 4. Two calls use up
    // both, whichever comes first, and one bomb results.
    master->PlayCreateLeftTBombBall();
    master->PlayCreateLeftTBombBall();
    StepSeconds(0.3f);
    EXPECT_TRUE(log.Contains("countdown of -2"));
    ASSERT_EQ(master->tBombList.size(), 1u);
    EXPECT_EQ(master->tBombList.front().Get()->timeCount, 4);
}

TEST_F(SaucersTest, ANegativeTimeBombCountIsPassedOverWithALogLine) {
    platform::LogCapture log;
    Play({.timeBombCounts = {2, -4, 0, 0, 0, 1}, .timeBombGoal = 3});
    EXPECT_TRUE(log.Contains("time-bomb entry 1"));
    // The positive entries make the total: 2 + 1 = 3. Adding in the -4 would give -1.
    EXPECT_EQ(master->leftTimeBombCountAll, 3);
    EXPECT_EQ(std::ranges::count(master->timeBombEntry, 1), 0);
}

TEST_F(SaucersTest, AReaperOpensTheLockOfALinkThatReachesItsCount) {
    Play({.reaperGoal = 1});
    Ball& reaper = Reaper({true, true, false, false, false}, 3, {0.0f, 0.0f});
    const std::size_t mark = static_cast<std::size_t>(reaper.jailIndex);
    LinkWith(Kind::Green, 2, reaper);
    master->MatchCheck();
    EXPECT_FALSE(reaper.isJailComp[1]) << "two plain balls do not reach three";
    ClearBoard();
    LinkWith(Kind::Green, 3, reaper);
    master->MatchCheck();
    EXPECT_TRUE(reaper.isJailComp[1]);
    // The green lock loses its mark while the yellow one, still locked, keeps it, so the reaper
    // stays.
    EXPECT_FALSE(master->spriteJailBallB[mark]->GetNode().ActiveSelf());
    EXPECT_TRUE(master->spriteJailBallA[mark]->GetNode().ActiveSelf());
    EXPECT_FALSE(reaper.IsDead());
}

TEST_F(SaucersTest, ABlastOpensOneLockedColourAtRandomAndNothingWhenAllAreOpen) {
    Play({.reaperGoal = 1});
    Ball& reaper = Reaper({false, true, false, true, false}, 2, {0.0f, 0.0f});
    master->PlayDamageToReaper(&reaper, Kind::End);
    // Colours that were not locked count as done from the start, so of the five flags two were
    // false and one is left.
    EXPECT_EQ(std::ranges::count(reaper.isJailComp, false), 1);
    master->PlayDamageToReaper(&reaper, Kind::End);
    EXPECT_TRUE(reaper.IsAllCompJail());
    // The reaper is dead at once but stays counted for about a second; by the end of that its list
    // entry, number and marks are gone too.
    EXPECT_TRUE(reaper.IsDead()) << "it leaves once every lock is open";
    EXPECT_EQ(master->leftReaperCount, 1) << "after the help mark's second";
    StepSeconds(1.05f);
    EXPECT_EQ(master->leftReaperCount, 0);
    EXPECT_TRUE(master->reaperList.empty());
    EXPECT_EQ(Number(reaper), "");
    EXPECT_FALSE(master->objImageJailBalls[static_cast<std::size_t>(reaper.jailIndex)]->ActiveSelf());

    Ball& open = Reaper({false, false, false, false, false}, 1, {1.0f, 0.0f});
    master->PlayDamageToReaper(&open, Kind::End);
    EXPECT_FALSE(open.IsDead()) << "a reaper with nothing locked opens nothing";
}

}  // namespace
