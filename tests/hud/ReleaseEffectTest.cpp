/*
 * Checks where the icon of a released ball flies, how long it takes and what happens on landing,
 * by stepping the scene through the flight. A flight takes an icon from starPool, moves by a
 * tween, may pulse a goal slot or play a sound when it lands, and then goes back, so the tests
 * compare pool sizes around a release. Released flights are also listed in releaseEffectList,
 * newest last, until they end or are cleared. The route is already set when the release call
 * returns, so a test opens its goal slot first.
 */
#include <string>
#include <vector>

#include "board/Ball.h"
#include "hud/HudFixture.h"
#include "hud/ReleaseEffect.h"
#include "platform/SkeletalAnimation.h"
#include "platform/TrailRenderer.h"

namespace {

using Kind = DataMaster::BallType;
using Bomb = DataMaster::BombType;

class ReleaseEffectTest : public HudFixture {
protected:
    Ball& Colour(Kind colour, platform::Vec2 at = {0.0f, 0.0f}) {
        Ball& ball = Pop();
        ball.InitBall(colour, 1);
        ball.SetLocalPosition(at);
        return ball;
    }
    // Fixes the arguments these tests do not vary. With the defaults the route is left to the
    // ball's kind and the goals on show.
    void Release(const Ball& ball, const Ball* target = nullptr, bool isDiffuse = false, Bomb bomb = Bomb::End) {
        ui->ShowReleaseEffect(&ball, target, false, isDiffuse, bomb, {}, false);
    }
    // The flight just taken from the pool.
    ReleaseEffect& Latest() { return *ui->releaseEffectList.back()->GetComponent<ReleaseEffect>(); }
    // Activates the slot and gives its counter a number, the state in which a ball released
    // afterwards flies to it.
    void OpenGoal(platform::Node* slot, platform::Text* counter, const char* count = "5") {
        slot->SetActive(true);
        counter->text = count;
    }
    // A pulse is visible here only while its tween is enabled, so tests look just after the
    // landing time.
    bool IsPulsing(const platform::TweenScale* pulse) const { return pulse->IsEnabled(); }
};

TEST_F(ReleaseEffectTest, APlainColourFliesToItsOpenSlotOrSidewaysForTheAllClearOrNowhere) {
    Ball& yellow = Colour(Kind::Yellow, {1.0f, 2.0f});
    // The baseline for the pool checks below: each icon in flight lowers the size by one.
    const std::size_t full = IconsInPool();
    Release(yellow);
    EXPECT_EQ(IconsInPool(), full) << "no open goal: no icon is taken";

    OpenGoal(ui->objTargetBallSlots[0], ui->targetBallsCount[0]);
    Release(yellow);
    ASSERT_EQ(IconsInPool(), full - 1);
    ReleaseEffect& flight = Latest();
    // The tween moves the icon in the pool node's space, so the expected target is the slot's
    // world position less that of the pool.
    const platform::Vec2 slot = ui->objTargetBallSlots[0]->WorldPosition() - ui->starPool->GetNode().WorldPosition();
    EXPECT_EQ(flight.tweenPos->to, (platform::Vec3{slot.x, slot.y, 0.0f}));
    EXPECT_FLOAT_EQ(flight.tweenPos->duration, 0.9f);
    EXPECT_EQ(flight.tweenScale->from, (platform::Vec3{2.0f, 2.0f, 1.0f}));
    EXPECT_TRUE(flight.trail->IsEmitting());
    EXPECT_EQ(flight.imageBall->sprite, R().ballReleaseSprites[0]);
    // At 60 frames a second 0.9 s is 54 frames: after 53 the icon is still in the air, and the
    // next frame lands it.
    Frames(53);
    EXPECT_FALSE(IsPulsing(ui->targetStarScales[0]));
    Frames(1);
    EXPECT_TRUE(IsPulsing(ui->targetStarScales[0])) << "it lands 0.9 s after take-off and pulses the slot";
    EXPECT_FALSE(flight.trail->IsEmitting());
    EXPECT_EQ(ui->targetBallsCount[0]->text, "5") << "no counter depends on a flight";
    // The 0.3 s rest after landing is 18 frames, so after 17 the icon is still out and the 18th
    // returns it.
    Frames(17);
    EXPECT_EQ(IconsInPool(), full - 1);
    Frames(1);
    EXPECT_EQ(IconsInPool(), full) << "and goes home 0.3 s later";

    ui->targetBallsCount[0]->text = "";
    ui->targetAllClearCount->text = "12";
    Release(yellow);
    ReleaseEffect& aside = Latest();
    EXPECT_TRUE(aside.tweenPosNormal->IsEnabled());
    EXPECT_FALSE(aside.tweenPos->IsEnabled());
    // The flight may leave to either side, so only the distance is checked; the height is likewise
    // checked as a range, 360 to 480.
    EXPECT_EQ(std::abs(aside.tweenPosNormal->to.x), 640.0f);
    EXPECT_GE(aside.tweenPosNormal->to.y, 360.0f);
    EXPECT_LE(aside.tweenPosNormal->to.y, 480.0f);
    // Just past the 0.9 s flight, so a landing pulse would be on by now.
    StepSeconds(0.91f);
    EXPECT_FALSE(IsPulsing(ui->tweenScaleTargetStarAll)) << "the all-colours slot is not shown";
}

TEST_F(ReleaseEffectTest, OnlyAColourAimedAtTheTopFliesSideways) {
    const std::size_t full = IconsInPool();
    // This overload takes a kind and a place instead of a ball, and its flag picks the side: true
    // gives x -640, so no absolute value is needed here.
    ui->ShowReleaseEffect(Kind::Green, {0.0f, 1.0f}, true);
    ReleaseEffect& kind = Latest();
    EXPECT_EQ(kind.tweenPosNormal->to.x, -640.0f) << "the kind form flies to the chosen side";
    EXPECT_EQ(kind.imageBall->sprite, R().reaperBallKeySprites[1]);
    // The pool still reads full - 1 because only the green icon is out; Over, with its goal
    // closed, adds none, and neither does Rock below.
    ui->ShowReleaseEffect(Kind::Over, {0.0f, 1.0f}, true);
    EXPECT_EQ(IconsInPool(), full - 1) << "Over flies only while its goal is open";
    ui->ShowReleaseEffect(Kind::Rock, {0.0f, 1.0f}, true);
    EXPECT_EQ(IconsInPool(), full - 1);

    // Every other kind aimed at y 900 or above rises straight up.
    Ball& jail = Pop();
    jail.InitUFO(2, 3, 0);
    // With a lock count the picture is the lock icon, although the ball was set up with InitUFO.
    jail.lockCount = 1;
    Release(jail);
    ReleaseEffect& up = Latest();
    EXPECT_TRUE(up.tweenPos->IsEnabled());
    EXPECT_FLOAT_EQ(up.tweenPos->to.y, 900.0f);
    EXPECT_EQ(up.imageBall->sprite, R().ballLockIconSprite);
}

TEST_F(ReleaseEffectTest, BoxesWithoutAnOpenGoalLeaveSidewaysOrUpAndLandWithoutAPulse) {
    Ball& bat = Pop();
    bat.InitBatBoxBall(1, 0);
    Release(bat);
    const platform::Vec3 aside = Latest().tweenPos->to;
    // A box leaves for a corner at x -520 or 520 and y 900, unlike a plain colour, which goes out
    // to 640 at a lower height.
    EXPECT_EQ(std::abs(aside.x), 520.0f);
    EXPECT_EQ(aside.y, 900.0f);
    EXPECT_TRUE(Shown(Latest().batAnim)) << "a bat flies as a bat";
    EXPECT_FALSE(Latest().imageBall->enabled);
    StepSeconds(0.95f);
    EXPECT_FALSE(IsPulsing(ui->tweenScaleTargetBat));

    OpenGoal(ui->objTargetBatSlot, ui->targetBatCount);
    // The same ball can be released again because a release only reads it; the open goal is the
    // sole change from the first flight.
    Release(bat);
    StepSeconds(0.95f);
    EXPECT_TRUE(IsPulsing(ui->tweenScaleTargetBat));
}

TEST_F(ReleaseEffectTest, SpreadsOntoABallAreQuickAndSoundOnlyOnALivingTarget) {
    Ball& frog = Colour(Kind::Green, {-1.0f, 0.0f});
    frog.AddFrog(1, false);
    Ball& target = Colour(Kind::Blue, {1.0f, 0.0f});
    target.AddCover(1);
    // Drops the sounds made while setting up, so the later call returns only what the landing
    // plays.
    TakeSounds();
    Release(frog, &target, true);
    ReleaseEffect& spread = Latest();
    EXPECT_FLOAT_EQ(spread.tweenPos->duration, 0.4f);
    EXPECT_EQ(spread.tweenScale->from, (platform::Vec3{1.75f, 1.75f, 1.0f}));
    EXPECT_EQ(spread.imageBall->sprite, R().ballFrogIcon);
    // A spread lasts 0.4 s, less than half of the 0.9 s flight to a goal, so 0.41 s is enough to
    // land it.
    StepSeconds(0.41f);
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"tumbitBarSE"});

    Release(frog, &target, true);
    // The target dies after take-off, so the silence shows that its state is looked at on landing,
    // not at the release.
    target.Dead();
    StepSeconds(0.41f);
    EXPECT_TRUE(TakeSounds().empty()) << "the target died in flight";
}

TEST_F(ReleaseEffectTest, BossesSpreadTheirOwnIconAndANormalBossTakesNoIcon) {
    Ball& target = Colour(Kind::Yellow, {1.0f, -1.0f});
    const std::size_t full = IconsInPool();
    // Water shares the frog icon and Ice has its own; duration and starting scale are the same as
    // for a frog's spread.
    for (const auto& [type, icon] : std::vector<std::pair<DataMaster::BossType, std::string>>{
             {DataMaster::BossType::Water, R().ballFrogIcon}, {DataMaster::BossType::Ice, R().iceDiffuseSprite}}) {
        Ball& boss = Pop();
        boss.InitBoss(type, Bomb::End);
        Release(boss, &target, true);
        EXPECT_EQ(Latest().imageBall->sprite, icon);
        EXPECT_FLOAT_EQ(Latest().tweenPos->duration, 0.4f);
        EXPECT_EQ(Latest().tweenScale->from, (platform::Vec3{1.75f, 1.75f, 1.0f}));
    }
    // No frame has passed since the two releases, so neither icon can have come home yet.
    EXPECT_EQ(IconsInPool(), full - 2);
    Ball& normal = Pop();
    normal.InitBoss(DataMaster::BossType::Normal, Bomb::End);
    // Tried with a target and without one, since a Normal boss has no icon to send in either case.
    Release(normal, &target, true);
    Release(normal);
    EXPECT_EQ(IconsInPool(), full - 2) << "a flight with no route takes nothing from the pool";
}

TEST_F(ReleaseEffectTest, ABombOnTheBossPulsesItsKindAndABoosterBombTheBossSlot) {
    Ball& boss = Pop();
    boss.InitBoss(DataMaster::BossType::Normal, Bomb::End);
    boss.SetLocalPosition({0.0f, 2.0f});
    Ball& bomb = Pop();
    bomb.InitBomb(Bomb::BombL);
    // The bomb kind passed in decides picture and landing: BombL pulses its own goal counter and
    // leaves the boss slot still.
    Release(bomb, &boss, false, Bomb::BombL);
    EXPECT_FLOAT_EQ(Latest().tweenPos->duration, 0.4f);
    EXPECT_EQ(Latest().imageBall->sprite, R().bombSprites[ToInt(Bomb::BombL)]);
    StepSeconds(0.41f);
    EXPECT_TRUE(IsPulsing(ui->targetSpecialScales[ToInt(Bomb::BombL)]));
    EXPECT_FALSE(IsPulsing(ui->tweenScaleTargetBoss));

    // The same bomb ball with End is drawn as the item bomb and pulses the boss slot, so the
    // argument counts here and not the ball's own kind.
    Release(bomb, &boss, false, Bomb::End);
    EXPECT_EQ(Latest().imageBall->sprite, R().itemBombSprite);
    StepSeconds(0.41f);
    EXPECT_TRUE(IsPulsing(ui->tweenScaleTargetBoss));

    Release(bomb);
    EXPECT_FLOAT_EQ(Latest().tweenPos->to.y, -662.5f) << "without a target a bomb icon drops";
}

TEST_F(ReleaseEffectTest, AKeyBubbleFliesToTheDangleOfItsColour) {
    Ball& bubble = Pop();
    bubble.InitDangleKeyBubble(2);
    // The dangle is looked up by preBallType; changing this field alone changes the route further
    // down.
    bubble.preBallType = Kind::Blue;
    const std::size_t full = IconsInPool();
    Release(bubble);
    EXPECT_EQ(IconsInPool(), full) << "no dangle shown: nothing flies";

    // Slot 0 has colour 4, slots 1 and 2 have colour 3. Only 0 and 2 are shown, so a blue bubble
    // passes 0 for its colour and 1 for being hidden, and flies to 2.
    ui->ResetDangleColors({4, 3, 3, 0, 0});
    ui->InitDangleSlots(0, R().ballKeyBubbleLockSprites[0], false);
    ui->InitDangleSlots(2, R().ballKeyBubbleLockSprites[0], false);
    Release(bubble);
    const platform::Vec2 dangle = ui->imageDangles[2]->GetNode().WorldPosition() - ui->starPool->GetNode().WorldPosition();
    EXPECT_EQ(Latest().tweenPos->to, (platform::Vec3{dangle.x, dangle.y, 0.0f})) << "the first shown dangle of colour code 3";

    // White matches none of the shown dangles, so the bubble rises to y 900 instead of staying
    // away as it did with no dangle shown.
    bubble.preBallType = Kind::White;
    Release(bubble);
    EXPECT_FLOAT_EQ(Latest().tweenPos->to.y, 900.0f);
}

TEST_F(ReleaseEffectTest, GoalChangesFlyOnlyToAShownSlot) {
    Ball& piece = Colour(Kind::Purple);
    const std::size_t full = IconsInPool();
    ui->ShowGoalChangeEffect(&piece, Bomb::BombS);
    ui->ShowGoalChangeEffect(nullptr, Bomb::BombS);
    ui->ShowGoalChangeEffect(&piece, static_cast<Bomb>(12));
    EXPECT_EQ(IconsInPool(), full);
    // Showing the slot is what lets the same call that took no icon above take one now.
    ui->objTargetBombSlots[0]->SetActive(true);
    ui->ShowGoalChangeEffect(&piece, Bomb::BombS);
    EXPECT_EQ(IconsInPool(), full - 1);
    EXPECT_TRUE(ui->releaseEffectList.empty()) << "goal changes are not among the flights cleared at once";
    // A goal change takes as long as a flight to a goal, 0.9 s.
    StepSeconds(0.91f);
    EXPECT_TRUE(IsPulsing(ui->targetSpecialScales[0]));
}

TEST_F(ReleaseEffectTest, ClearingEveryFlightSendsEachHomeOnceAndNoneLandsLater) {
    Ball& yellow = Colour(Kind::Yellow);
    OpenGoal(ui->objTargetBallSlots[0], ui->targetBallsCount[0]);
    const std::size_t full = IconsInPool();
    for (int i = 0; i < 5; ++i) Release(yellow);
    // The same object named twice on the stack.
    ui->releaseEffectList.push_back(ui->releaseEffectList.front());
    // Half a second in, the five flights are still in the air, so the clear interrupts them before
    // landing.
    StepSeconds(0.5f);
    // Clearing has to cope with the node listed twice: pushing it home twice would leave the pool
    // larger than full and let one icon serve two flights.
    ui->ClearAllReleaseEffect();
    EXPECT_TRUE(ui->releaseEffectList.empty());
    EXPECT_EQ(IconsInPool(), full) << "each cleared flight is home, once";
    // Long enough for the 0.9 s flight and the 0.3 s rest, had the clear left a landing pending.
    StepSeconds(1.5f);
    EXPECT_FALSE(IsPulsing(ui->targetStarScales[0])) << "a cleared flight never lands";
    EXPECT_EQ(IconsInPool(), full);

    // A flight that landed is off the stack: clearing later cannot take it back twice.
    Release(yellow);
    // Flight and rest together take 1.2 s, so by 1.3 s the icon has gone home by itself and left
    // the list.
    StepSeconds(1.3f);
    EXPECT_TRUE(ui->releaseEffectList.empty());
    ui->ClearAllReleaseEffect();
    EXPECT_EQ(IconsInPool(), full);
}

TEST_F(ReleaseEffectTest, AnEmptyPoolShowsNothingAndTheGoalsStillCount) {
    Ball& yellow = Colour(Kind::Yellow);
    OpenGoal(ui->objTargetBallSlots[0], ui->targetBallsCount[0]);
    std::vector<platform::Node*> taken;
    while (platform::Node* node = ui->starPool->Pop()) taken.push_back(node);
    // With no icon to take, the release must return without adding a flight to the list.
    Release(yellow);
    EXPECT_TRUE(ui->releaseEffectList.empty());
    // The counter is set by its own call, so it reaches 4 although no icon ever flew.
    ui->ChangeStarGoalCount(Kind::Yellow, 4, false);
    EXPECT_EQ(ui->targetBallsCount[0]->text, "4");
    // Hands the drained icons back, so the pool gets all its nodes again.
    for (platform::Node* node : taken) ui->starPool->Push(node);
}

TEST_F(ReleaseEffectTest, ClearCharactersGoByTheStageNumberAndTheWarningCharacterSlidesInAndOut) {
    // Indexed by stage - 1. The characters do not follow the order of clearCharEffects, and stage
    // 6 expects the same entry as stage 1, which shows the cycle of five.
    const std::vector<std::pair<std::size_t, std::string>> expected = {
        {0, "Wiggen_jump"}, {3, "win_Thrum"}, {2, "win_Bodger"}, {1, "win_Nubbin"}, {4, "win_Mossa"}, {0, "Wiggen_jump"}};
    for (int stage = 1; stage <= 6; ++stage) {
        // Overwrites the names first, so one left from an earlier stage cannot satisfy the check.
        for (platform::SkeletalAnimation* character : ui->clearCharEffects) character->SetAnimationName("");
        ui->ShowClearCharEffect(stage);
        const auto& [index, name] = expected[static_cast<std::size_t>(stage - 1)];
        EXPECT_EQ(ui->clearCharEffects[index]->AnimationName(), name) << "stage " << stage;
    }

    ui->ShowTimeWarnCharEffect();
    EXPECT_TRUE(Shown(ui->objTimeWarnChar));
    EXPECT_TRUE(ui->tweenPosTimeWarnCharIn->IsEnabled());
    // The slide out begins by frame 75, 1.25 s in; the character stays visible while it leaves and
    // is hidden at frame 75 + 44 + 1 = 120, two seconds after it appeared.
    Frames(75);
    EXPECT_TRUE(ui->tweenPosTimeWarnCharOut->IsEnabled());
    Frames(44);
    EXPECT_TRUE(Shown(ui->objTimeWarnChar));
    Frames(1);
    EXPECT_FALSE(Shown(ui->objTimeWarnChar));
}

}  // namespace
