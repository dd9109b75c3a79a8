/*
 * Checks how a board piece changes as it is hit, covered, uncovered, marked and lit. A test takes
 * a piece from Pop, gives it a kind with an Init call, adds covers or locks on top, acts on it,
 * and reads back its kind, hit points, pictures and sorting. The order matters, since covers and
 * locks build on the kind set before them. Pictures are compared as sprite names looked up in the
 * resources R returns, and effects that last a while are ended by advancing time with StepSeconds.
 */
#include <functional>
#include <string>
#include <vector>

#include "board/BoardFixture.h"
#include "platform/FrameAnimator.h"

namespace {

using Kind = DataMaster::BallType;
using Bomb = DataMaster::BombType;
using Boss = DataMaster::BossType;
using Sprite = std::function<std::string(const ResourceManager&)>;

// Adds nothing to BoardFixture and serves to name the suite; Pop, R, StepSeconds, Body and physics
// are inherited.
class BallDamageTest : public BoardFixture {};

// One hit after another, with the hit points and the picture after each.
struct DamageRow {
    // Put into the failure trace, as the rows share one set of assertions.
    const char* name;
    // Brings a fresh piece to its state before the first hit, covers included.
    std::function<void(Ball&)> setUp;
    // One entry for each Damage(1), in order, so the length of the list is also the number of hits
    // dealt. The sprite is a function because its name is looked up in the resources when the test
    // runs.
    std::vector<std::pair<int, Sprite>> afterHits;
};

// The rows show that a hit need not cost a point. The double box rock spends two hits on its cover
// layers and stays at 2, then falls to 1 and 0 as its picture goes from rockSprites[2] to [1] and
// [0]. Gold key 13 falls to 2 and 1, and a third hit leaves it at 1 with the same picture.
TEST_F(BallDamageTest, EachHitTakesOffWhatItsRuleSays) {
    const DamageRow rows[] = {
        {"jelly", [](Ball& b) { b.InitBall(Kind::Green, 1); b.AddCover(2); },
         {{1, [](const ResourceManager& r) { return r.ballCoversA[1]; }}, {0, [](const ResourceManager& r) { return r.ballSprites[1]; }}}},
        {"web", [](Ball& b) { b.InitBall(Kind::Blue, 1); b.AddWeb(2); },
         {{1, [](const ResourceManager& r) { return r.ballWebASprites[2]; }}, {0, [](const ResourceManager& r) { return r.ballSprites[2]; }}}},
        {"double box rock", [](Ball& b) { b.InitRock(2); b.AddRockCover(true); },
         {{2, [](const ResourceManager& r) { return r.rockCoverSprite; }},
          {2, [](const ResourceManager& r) { return r.rockSprites[2]; }},
          {1, [](const ResourceManager& r) { return r.rockSprites[1]; }},
          {0, [](const ResourceManager& r) { return r.rockSprites[0]; }}}},
        {"covered ghost box", [](Ball& b) { b.InitBatBoxBall(1, 1); b.AddBatBoxCover(false); },
         {{1, [](const ResourceManager& r) { return r.rock2Sprites[1]; }}, {0, [](const ResourceManager& r) { return r.rock2Sprites[3]; }}}},
        {"bat box", [](Ball& b) { b.InitBatBoxBall(2, 0); },
         {{1, [](const ResourceManager& r) { return r.rockSprites[1]; }}, {0, [](const ResourceManager& r) { return r.rockSprites[3]; }}}},
        {"double covered colour ghost box", [](Ball& b) { b.InitColorBatBoxBall(1, 1, 2); b.AddColorBatBoxCover(true); },
         {{1, [](const ResourceManager& r) { return r.rock2ColorBoxCoverSprites[2]; }},
          {1, [](const ResourceManager& r) { return r.rock2ColorBox2Sprites[2]; }},
          {0, [](const ResourceManager& r) { return r.rock2ColorBoxSprites[2]; }}}},
        {"colour bat box", [](Ball& b) { b.InitColorBatBoxBall(2, 0, 3); },
         {{1, [](const ResourceManager& r) { return r.colorBox2Sprites[3]; }}, {0, [](const ResourceManager& r) { return r.colorBoxTrueSprites[3]; }}}},
        {"colour box", [](Ball& b) { b.InitColorBoxBall(1, 4); }, {{0, [](const ResourceManager& r) { return r.colorBoxSprites[4]; }}}},
        {"snowball", [](Ball& b) { b.InitSnowBall(); },
         {{1, [](const ResourceManager& r) { return r.snowSprites[1]; }}, {0, [](const ResourceManager& r) { return r.snowSprites[0]; }}}},
        {"ice", [](Ball& b) { b.InitBall(Kind::Purple, 1); b.ChangeIceBlock(2); },
         {{1, [](const ResourceManager& r) { return r.iceSprites[5]; }}, {0, [](const ResourceManager& r) { return r.iceSprites[3]; }}}},
        {"breakable wall", [](Ball& b) { b.InitBreakableWallBall(3, 0); },
         {{2, [](const ResourceManager& r) { return r.BreakableWallSprite; }}, {1, [](const ResourceManager& r) { return r.BreakableWallSprite; }}}},
        {"gold key 13", [](Ball& b) { b.InitColorKeyBoxBall(13); },
         {{2, [](const ResourceManager& r) { return r.colorKeyBoxCoverSprites[0]; }},
          {1, [](const ResourceManager& r) { return r.colorKeyBoxSprites[0]; }},
          {1, [](const ResourceManager& r) { return r.colorKeyBoxSprites[0]; }}}},
        {"gold key 18", [](Ball& b) { b.InitColorKeyBoxBall(18); },
         {{2, [](const ResourceManager& r) { return r.keyBoxCoverSprite; }}, {1, [](const ResourceManager& r) { return r.keyBoxSprite; }}}},
        {"cloud", [](Ball& b) { b.InitCloud(2); },
         {{1, [](const ResourceManager& r) { return r.cloudSprites[1]; }}, {0, [](const ResourceManager& r) { return r.cloudSprites[2]; }}}},
        {"shielded boss", [](Ball& b) { b.InitBoss(Boss::Normal, Bomb::BombS); },
         {{0, [](const ResourceManager& r) { return r.bossASprites[0]; }}}},
    };
    for (const DamageRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets its own piece, so damage and covers do not carry over.
        Ball& ball = Pop();
        row.setUp(ball);
        int hit = 0;
        for (const auto& [hp, sprite] : row.afterHits) {
            // Counts hits from 1, so a failure names both the row and the hit within it.
            SCOPED_TRACE(++hit);
            ball.Damage(1);
            EXPECT_EQ(ball.Hp(), hp);
            // Read straight after the hit with no time stepped, so the picture has to change
            // within Damage itself.
            EXPECT_EQ(ball.GetBallSprite(), sprite(R()));
        }
    }
}

// The frog goes on first and the web over it, and a single hit has to clear both. The piece must
// then have open eyes, a body physics no longer holds, and the glow and front pictures at index 0,
// which are Yellow's.
TEST_F(BallDamageTest, AColourBallLosingItsLastCoverIsPlainAndFree) {
    Ball& ball = Pop();
    ball.InitBall(Kind::Yellow, 1);
    ball.AddFrog(2, false);
    ball.AddWeb(1);
    ball.Damage(1);
    EXPECT_FALSE(ball.isCoverWeb);
    EXPECT_FALSE(ball.isCoverFrog);
    EXPECT_FALSE(ball.IsClosedEye());
    EXPECT_FALSE(physics->Held(Body(ball)));
    EXPECT_EQ(ball.spriteGlow->sprite, R().ballGlowSprites[0]);
    EXPECT_EQ(ball.spriteBallFront->sprite, R().ballFrontSprites[0]);
}

// The two hits are read as 6 and then 0, a step of six. The value stored by
// InitColorKeyBoxBall(13) is not checked here, so it should not be assumed to be 13.
TEST_F(BallDamageTest, AGoldKeyCodeLosesSixPerCover) {
    Ball& ball = Pop();
    ball.InitColorKeyBoxBall(13);
    ball.Damage(1);
    EXPECT_EQ(ball.colorBoxType, 6);
    ball.Damage(1);
    EXPECT_EQ(ball.colorBoxType, 0);
}

TEST_F(BallDamageTest, ASaucerHitFlashesItsGlow) {
    Ball& ball = Pop();
    ball.InitUFO(1, 3, 0);
    // Starting from 3 hit points, a hit of 2 leaves 1, which shows that the amount is subtracted
    // in full.
    ball.Damage(2);
    EXPECT_EQ(ball.Hp(), 1);
    // Glow and Focus sorting are checked before time moves, because 0.15 seconds later both must
    // be gone.
    EXPECT_TRUE(ball.IsGlowShown());
    EXPECT_EQ(ball.CurrentSorting(), Ball::Sorting::Focus);
    StepSeconds(0.15f);
    EXPECT_FALSE(ball.IsGlowShown());
    EXPECT_EQ(ball.CurrentSorting(), Ball::Sorting::Default);
}

// Covers on their pieces: what each adds, and on which pieces it does nothing.
TEST_F(BallDamageTest, CoversGoOnlyOnTheirPieces) {
    // Unlike DamageRow, this describes a single state, read once after apply with no hit dealt.
    struct Row {
        const char* name;
        std::function<void(Ball&)> apply;
        Kind kind;
        Sprite sprite;
    };
    // Rows expecting the plain picture are the refusals: cover 5 on a ball, a cover on a rock, the
    // frog spread, saucer and bat covers on a rock, and a jail cover without locks. The last must
    // also remain a UFO, where the row that calls InitJailBall first turns into a Rock.
    const Row rows[] = {
        {"jelly 1", [](Ball& b) { b.InitBall(Kind::Blue, 1); b.AddCover(1); }, Kind::Blue, [](const ResourceManager& r) { return r.ballCoversA[2]; }},
        {"star 4", [](Ball& b) { b.InitBall(Kind::Blue, 1); b.AddCover(4); }, Kind::Blue, [](const ResourceManager& r) { return r.ballCoversD[2]; }},
        {"cover 5 on a ball", [](Ball& b) { b.InitBall(Kind::Blue, 1); b.AddCover(5); }, Kind::Blue, [](const ResourceManager& r) { return r.ballSprites[2]; }},
        {"cover on a rock", [](Ball& b) { b.InitRock(0); b.AddCover(2); }, Kind::Rock, [](const ResourceManager& r) { return r.rockSprites[0]; }},
        {"frog 3", [](Ball& b) { b.InitBall(Kind::White, 1); b.AddFrog(7, false); }, Kind::White, [](const ResourceManager& r) { return r.ballFrogCSprites[4]; }},
        {"frog spread", [](Ball& b) { b.InitBall(Kind::White, 1); b.AddFrog(1, true); }, Kind::White, [](const ResourceManager& r) { return r.ballSprites[4]; }},
        {"frog turn", [](Ball& b) { b.InitBall(Kind::Green, 1); b.AddFrog(1, false); b.SetFrogTurn(1); }, Kind::Green, [](const ResourceManager& r) { return r.ballFrogASprites[11]; }},
        {"web 2", [](Ball& b) { b.InitBall(Kind::Green, 1); b.AddWeb(2); }, Kind::Green, [](const ResourceManager& r) { return r.ballWebBSprites[1]; }},
        {"saucer cover", [](Ball& b) { b.InitUFO(2, 1, 0); b.AddUfoCover(true); }, Kind::Rock, [](const ResourceManager& r) { return r.bottleLock2Sprites[2]; }},
        {"saucer cover on a rock", [](Ball& b) { b.InitRock(1); b.AddUfoCover(true); }, Kind::Rock, [](const ResourceManager& r) { return r.rockSprites[1]; }},
        {"jail cover", [](Ball& b) { b.InitUFO(3, 0, 0); b.InitJailBall(4); b.AddJailCover(false); }, Kind::Rock, [](const ResourceManager& r) { return r.keyiconLockSprites[3]; }},
        {"jail cover without locks", [](Ball& b) { b.InitUFO(3, 1, 0); b.AddJailCover(false); }, Kind::UFO, [](const ResourceManager& r) { return r.ballUFOSprites[3]; }},
        {"big drop cover", [](Ball& b) { b.InitDrop(2, true); b.AddDropCover(true); }, Kind::Drop, [](const ResourceManager& r) { return r.seedBallBigLock2Sprites[2]; }},
        {"drop cover", [](Ball& b) { b.InitDrop(4, false); b.AddDropCover(false); }, Kind::Drop, [](const ResourceManager& r) { return r.seedBallLockSprites[0]; }},
        {"colour box cover", [](Ball& b) { b.InitColorBoxBall(0, 1); b.AddColorBoxCover(false); }, Kind::Rock, [](const ResourceManager& r) { return r.colorBoxCoverSprites[1]; }},
        {"bat cover on a rock", [](Ball& b) { b.InitRock(2); b.AddBatBoxCover(true); }, Kind::Rock, [](const ResourceManager& r) { return r.rockSprites[2]; }},
        {"colour bat cover", [](Ball& b) { b.InitColorBatBoxBall(0, 0, 2); b.AddColorBatBoxCover(true); }, Kind::Rock, [](const ResourceManager& r) { return r.colorBoxCover2Sprites[2]; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Ball& ball = Pop();
        row.apply(ball);
        // The kind is checked beside the picture because some covers change it: a covered saucer
        // reports Rock, while a colour ball under jelly, frog or web keeps its colour.
        EXPECT_EQ(ball.BallType(), row.kind);
        EXPECT_EQ(ball.GetBallSprite(), row.sprite(R()));
    }
}

// A double cover needs two removals. The first swaps the double picture for the single one, and
// the second brings back the piece underneath.
TEST_F(BallDamageTest, CoversComeOffOneLayerAtATime) {
    Ball& ufo = Pop();
    ufo.InitUFO(1, 2, 0);
    ufo.AddUfoCover(true);
    ufo.RemoveUfoCover();
    // One layer is left, so the piece still counts as a Rock; the UFO kind returns with the second
    // removal.
    EXPECT_EQ(ufo.BallType(), Kind::Rock);
    EXPECT_FALSE(ufo.isCoverUfo2);
    EXPECT_EQ(ufo.GetBallSprite(), R().bottleLockSprites[1]);
    ufo.RemoveUfoCover();
    EXPECT_EQ(ufo.BallType(), Kind::UFO);
    EXPECT_TRUE(ufo.isColorBox);
    EXPECT_EQ(ufo.colorBoxType, 5);
    EXPECT_EQ(ufo.GetBallSprite(), R().ballUFOSprites[1]);

    Ball& jail = Pop();
    jail.InitUFO(0, 0, 0);
    // The locks have to be in place before AddJailCover, which does nothing to a saucer without
    // them.
    jail.InitJailBall(5);
    jail.AddJailCover(true);
    jail.RemoveJailCover();
    EXPECT_EQ(jail.GetBallSprite(), R().keyiconLockSprites[0]);
    jail.RemoveJailCover();
    EXPECT_EQ(jail.BallType(), Kind::UFO);
    EXPECT_EQ(jail.GetBallSprite(), R().ballLockBallSprites[0]);

    Ball& drop = Pop();
    drop.InitDrop(3, false);
    drop.AddDropCover(true);
    drop.RemoveDropCover();
    EXPECT_EQ(drop.GetBallSprite(), R().seedBallLockSprites[3]);
    drop.RemoveDropCover();
    EXPECT_FALSE(drop.isCoverDrop);
    EXPECT_EQ(drop.GetBallSprite(), R().seedBallSprites[3]);

    // Pairs of the cover given to AddCover and the hit points after DamageToNormalCover: 4 loses
    // one layer, 3 goes straight to 0, and 2 is left alone.
    const std::pair<int, int> heavy[] = {{4, 3}, {3, 0}, {2, 2}};
    for (const auto& [before, after] : heavy) {
        SCOPED_TRACE(before);
        Ball& ball = Pop();
        ball.InitBall(Kind::Purple, 1);
        ball.AddCover(before);
        ball.DamageToNormalCover();
        EXPECT_EQ(ball.Hp(), after);
    }
}

// Covers three separate counters: a jail's locks, a time bomb's countdown and the reaper's set of
// locks.
TEST_F(BallDamageTest, LockCountdownAndReaperCounters) {
    struct LockRow {
        int locks, hp, locksAfter, hpAfter;
    };
    // The rows fit a lock count that falls by one while above 3, with hit points then held to at
    // most that count. So 5 and 5 become 4 and 4, 4 locks with 1 point become 3 and 1, and 2 locks
    // with 6 points stay at 2 while the points drop to 2.
    const LockRow locks[] = {{5, 5, 4, 4}, {3, 3, 3, 3}, {4, 1, 3, 1}, {2, 6, 2, 2}};
    for (const LockRow& row : locks) {
        SCOPED_TRACE(row.locks);
        Ball& ball = Pop();
        ball.InitUFO(0, 0, 0);
        ball.InitJailBall(row.hp);
        // Set by hand after InitJailBall, so that locks and hit points can start at different
        // values.
        ball.lockCount = row.locks;
        ball.DamageLockCount();
        EXPECT_EQ(ball.lockCount, row.locksAfter);
        EXPECT_EQ(ball.Hp(), row.hpAfter);
    }

    Ball& bomb = Pop();
    bomb.InitUFO(0, 0, 0);
    bomb.InitTimeBombBall(0, 3);
    bomb.BombTimeDiscount();
    EXPECT_EQ(bomb.timeCount, 2);
    EXPECT_TRUE(bomb.objTimeWarnEffect->ActiveSelf());
    // At zero a further discount must leave the count at 0 and not take it to -1.
    bomb.timeCount = 0;
    bomb.BombTimeDiscount();
    EXPECT_EQ(bomb.timeCount, 0);

    Ball& reaper = Pop();
    reaper.InitLink();
    // Of the five locks just the first two are present, so removing 0 and 1 is enough to complete
    // the jail.
    reaper.InitReaperBall(std::array<bool, 5>{true, true, false, false, false}, 2, 0, 0, 0);
    EXPECT_FALSE(reaper.IsAllCompJail());
    reaper.RemoveReaperLock(0);
    // Index 7 lies outside the five locks and must not count as a removal; the jail stays
    // incomplete until lock 1 goes.
    reaper.RemoveReaperLock(7);
    EXPECT_FALSE(reaper.IsAllCompJail());
    reaper.RemoveReaperLock(1);
    EXPECT_TRUE(reaper.IsAllCompJail());
}

// The Water boss takes on a damaged face and level, while the Normal boss asked for the same stays
// at level 0. Both show a hit face for a while and then settle on a resting face with its front
// picture.
TEST_F(BallDamageTest, BossFacesAndTheirHitLook) {
    Ball& water = Pop();
    water.InitBoss(Boss::Water, Bomb::End);
    water.ChangeBossFace(true, Boss::Water);
    EXPECT_EQ(water.bossDamageLevel, 1);
    EXPECT_EQ(water.GetBallSprite(), R().bossBSprites[3]);
    water.ShowBossDamageEffect();
    EXPECT_TRUE(water.isDamageTime);
    EXPECT_EQ(water.GetBallSprite(), R().bossBSprites[4]);
    water.ChangeBossFace(false, Boss::Water);  // waits for the hit face to end
    EXPECT_EQ(water.GetBallSprite(), R().bossBSprites[4]);
    // By 0.6 seconds the hit face has ended. The picture is then [0], the face asked for during
    // the hit, and not the [3] shown before it, so the request was kept and not dropped.
    StepSeconds(0.6f);
    EXPECT_FALSE(water.isDamageTime);
    EXPECT_EQ(water.GetBallSprite(), R().bossBSprites[0]);
    EXPECT_EQ(water.spriteBallFront->sprite, R().bossBSprites[1]);

    Ball& normal = Pop();
    normal.InitBoss(Boss::Normal, Bomb::End);
    normal.ChangeBossFace(true, Boss::Normal);
    EXPECT_EQ(normal.bossDamageLevel, 0);
    normal.ShowBossDamageEffect();
    EXPECT_EQ(normal.GetBallSprite(), R().bossASprites[2]);
    StepSeconds(0.6f);
    EXPECT_EQ(normal.GetBallSprite(), R().bossASprites[0]);
    EXPECT_EQ(normal.spriteBallFront->sprite, R().bossASprites[1]);
}

// A hide skips the pictures of a piece that raised none of them: each way of raising one must
// still be seen by the next hide, the second time as the first.
TEST_F(BallDamageTest, AHideTurnsOffWhicheverLookWasRaised) {
    // Each entry raises the look by a different call. They share the checks below, so a hide has
    // to leave glow, back mark and focus animation all off, whichever call came before.
    const std::pair<const char*, std::function<void(Ball&)>> raises[] = {
        {"glow", [](Ball& b) { b.ShowGlowEffect(false); }},
        {"focus", [](Ball& b) { b.ShowGlowEffect(true); }},
        {"focus animation", [](Ball& b) { b.PlayFocusAnimation(); }},
        {"mark", [](Ball& b) { b.MarkBall(0); }},
        {"bomb fire mark", [](Ball& b) { b.ShowBombFireMark(); }},
    };
    for (const auto& [name, raise] : raises) {
        Ball& ball = Pop();
        ball.InitBall(Kind::Yellow, 4);
        // The second round uses the same ball: a record of raised looks that the first hide left
        // out of step would show up here.
        for (int round = 1; round <= 2; ++round) {
            SCOPED_TRACE(std::string(name) + ", round " + std::to_string(round));
            raise(ball);
            ball.HideGlowEffect(false);
            EXPECT_FALSE(ball.IsGlowShown());
            EXPECT_FALSE(ball.spriteMarkBack->ActiveSelf());
            EXPECT_FALSE(ball.aniFocusBall->IsEnabled());
        }
    }
}

// One ball is carried through the first part, so each block starts from the sorting the previous
// one left.
TEST_F(BallDamageTest, MarkGlowAndFocusSwitchTheSorting) {
    Ball& ball = Pop();
    ball.InitBall(Kind::Green, 10);  // depth 213

    ball.ShowGlowEffect(false);
    EXPECT_TRUE(ball.IsGlowShown());
    EXPECT_TRUE(ball.spriteMarkBack->ActiveSelf());
    // With depth 213 the lit glow is drawn at 213 + 427 = 640, and the front picture two above it.
    EXPECT_EQ(ball.spriteGlow->sortingOrder, 640);
    EXPECT_EQ(ball.spriteBallFront->sortingOrder, 642);

    ball.MarkBall(3);
    // Removing the mark does not go back to the default order: the ball stays at Front, 213 + 321
    // = 534, until the glow is hidden.
    ball.UnMarkBall();
    EXPECT_FALSE(ball.IsMarked());
    EXPECT_EQ(ball.CurrentSorting(), Ball::Sorting::Front);
    EXPECT_EQ(ball.spriteBall->sortingOrder, 213 + 321);

    ball.HideGlowEffect(false);
    EXPECT_FALSE(ball.IsGlowShown());
    EXPECT_EQ(ball.spriteGlow->sortingOrder, 213);

    // With true the focus animation runs in place of the glow.
    ball.ShowGlowEffect(true);
    EXPECT_FALSE(ball.IsGlowShown());
    EXPECT_TRUE(ball.aniFocusBall->IsEnabled());
    EXPECT_EQ(ball.aniFocusBall->CurrentStateName(), "FocusBall");
    // Time has to pass before the animation gives the focus picture a visible alpha; the hide
    // below must then reset both alpha and scale, not just stop the animation.
    StepSeconds(0.2f);
    EXPECT_GT(ball.aniFocusBall->NormalizedTime(), 0.2f);
    EXPECT_GT(ball.spriteGlowFocus->color.a, 0.0f);
    ball.HideGlowEffect(false);
    EXPECT_FALSE(ball.aniFocusBall->IsEnabled());
    EXPECT_EQ(ball.spriteGlowFocus->color.a, 0.0f);
    EXPECT_EQ(ball.aniFocusBall->GetNode().localScale.x, 1.0f);

    Ball& bomb = Pop();
    bomb.InitBomb(Bomb::BombS);
    // A bomb ignores the ordinary glow. Its fire mark does light it, and unlike on a colour ball
    // that light survives HideGlowEffect(false) and goes out with HideGlowEffect(true).
    bomb.ShowGlowEffect(false);
    EXPECT_FALSE(bomb.IsGlowShown());
    bomb.ShowBombFireMark();
    bomb.HideGlowEffect(false);
    EXPECT_TRUE(bomb.IsGlowShown());
    bomb.HideGlowEffect(true);
    EXPECT_FALSE(bomb.IsGlowShown());
    bomb.HideBombEffect();
    EXPECT_FALSE(bomb.objBombEffectRound->ActiveSelf());

    Ball& smallDrop = Pop();
    smallDrop.InitDrop(1, false);
    smallDrop.ShowGlowEffect(false);
    EXPECT_FALSE(smallDrop.IsGlowShown());
}

TEST_F(BallDamageTest, EyesBlinkByTheFrontPicture) {
    Ball& ball = Pop();
    ball.InitBall(Kind::Yellow, 1);
    EXPECT_FALSE(ball.IsClosedEye());
    ball.BlinkEye();
    EXPECT_TRUE(ball.IsClosedEye());
    // Marking a ball in mid-blink has to open its eyes again.
    ball.MarkBall(0);
    EXPECT_FALSE(ball.IsClosedEye());
}

}  // namespace
