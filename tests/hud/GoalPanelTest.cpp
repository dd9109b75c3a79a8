/*
 * Checks the goal panel of the HUD: which slots show for a set of goals, where they are placed,
 * and how their counters, clear icons, timers and damage labels change afterwards. A test fills
 * slots through the Init calls, places them with SetPosCountSlots where positions matter, then
 * reads text, sprites and positions straight from the widgets. Init also starts a new round inside
 * a test, since the slot count and waiting counter changes would otherwise carry over. Delayed
 * effects are checked by stepping frames or seconds to either side of the moment they are due.
 */
#include <string>
#include <vector>

#include "board/Ball.h"
#include "hud/HudFixture.h"
#include "platform/Log.h"

namespace {

using Goal = DataMaster::GoalType;
using Kind = DataMaster::BallType;
using Bomb = DataMaster::BombType;

class GoalPanelTest : public HudFixture {
protected:
    // The slots of the single-count kinds in the panel's order, for layouts of any size.
    std::vector<platform::Node*> Singles() const {
        // The order must match the calls in ShowSingles, because the layout test takes the first n
        // entries here to be the n slots shown there.
        return {ui->objTargetRockSlot, ui->objTargetBatSlot, ui->objTargetGhostSlot, ui->objTargetJellySlot,
                ui->objTargetFrogSlot, ui->objTargetIceSlot};
    }
    // The first `count` of them shown, each with a count of 3.
    void ShowSingles(int count) {
        // A count of 0 leaves a slot hidden and out of targetSlotCount. With count 2 the six calls
        // get 3, 3, 0, 0, 0, 0, so two slots show.
        const auto shown = [count](int slot) { return slot < count ? 3 : 0; };
        ui->InitRockCountSlots(shown(0));
        ui->InitBatCountSlots(shown(1));
        ui->InitGhostCountSlots(shown(2));
        ui->InitJellyCountSlots(shown(3));
        ui->InitFrogCountSlots(shown(4));
        ui->InitIceCountSlots(shown(5));
    }
};

TEST_F(GoalPanelTest, ShownSlotsAreLaidOutByTheirCount) {
    // Row n holds the x of each slot when n are shown. Up to five they stand 60 apart around 0, so
    // the first is at -30 * (n - 1), which is -90 for four. Six slots have no spread of their own
    // and all stand at 0.
    const std::vector<std::vector<float>> layouts = {
        {}, {0.0f}, {-30.0f, 30.0f}, {-60.0f, 0.0f, 60.0f}, {-90.0f, -30.0f, 30.0f, 90.0f},
        {-120.0f, -60.0f, 0.0f, 60.0f, 120.0f}, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
    };
    for (std::size_t n = 0; n < layouts.size(); ++n) {
        ui->Init();
        // A place no layout uses, so that a slot SetPosCountSlots moved can be told from one it
        // left alone.
        for (platform::Node* slot : Singles()) slot->localPosition = {999.0f, 999.0f, 0.0f};
        ShowSingles(static_cast<int>(n));
        ASSERT_EQ(ui->targetSlotCount, static_cast<int>(n));
        ui->SetPosCountSlots(0);
        for (std::size_t i = 0; i < n; ++i) {
            EXPECT_EQ(At(Singles()[i]), (platform::Vec2{layouts[n][i], 50.0f})) << n << " slots, slot " << i;
        }
        for (std::size_t i = n; i < Singles().size(); ++i) {
            EXPECT_EQ(At(Singles()[i]), (platform::Vec2{999.0f, 999.0f})) << "a hidden slot keeps its place";
        }
    }
}

TEST_F(GoalPanelTest, ColourSlotsShowTheColoursOrTheOneAllColoursSlot) {
    // The first list holds the count wanted of each colour, the second marks colours that must be
    // cleared away altogether. Here colours 1 and 3 have counts, so two slots show and take the
    // two-slot places -30 and 30. Index 5 is the slot for all colours.
    ui->InitBallCountSlots({0, 4, 0, 2, 0}, {0, 0, 0, 0, 0});
    ui->SetPosCountSlots(0);
    EXPECT_EQ(ui->targetSlotCount, 2);
    EXPECT_EQ(At(ui->objTargetBallSlots[1]), (platform::Vec2{-30.0f, 50.0f}));
    EXPECT_EQ(At(ui->objTargetBallSlots[3]), (platform::Vec2{30.0f, 50.0f}));
    EXPECT_FALSE(Shown(ui->objTargetBallSlots[0]));
    EXPECT_FALSE(Shown(ui->objTargetBallSlots[5]));

    ui->Init();
    // Colour 0 has a count and shows its number, while colour 1 is in the second list alone and
    // shows the star mark in place of a number.
    ui->InitBallCountSlots({3, 0, 0, 0, 0}, {0, 2, 0, 0, 0});
    EXPECT_TRUE(Shown(ui->targetBallsCount[0]));
    EXPECT_FALSE(Shown(ui->objStarAllClearMarks[0]));
    EXPECT_FALSE(Shown(ui->targetBallsCount[1])) << "a colour that must only go shows no count";
    EXPECT_TRUE(Shown(ui->objStarAllClearMarks[1]));

    ui->Init();
    // With every colour marked in the second list the one shared slot replaces all five, even
    // colour 0, which also has a count of 3.
    ui->InitBallCountSlots({3, 0, 0, 0, 0}, {1, 1, 1, 1, 1});
    EXPECT_EQ(ui->targetSlotCount, 0) << "the all-colours slot is not counted";
    for (int c = 0; c < 5; ++c) EXPECT_FALSE(Shown(ui->objTargetBallSlots[static_cast<std::size_t>(c)]));
    EXPECT_TRUE(Shown(ui->objTargetBallSlots[5]));
}

TEST_F(GoalPanelTest, TheOverLinkIconFollowsTheLinkLength) {
    // Pairs of link length and icon index. The lengths 5, 6 and 15 take the icon at length - 4,
    // while 20, 25 and 30 have icons 12, 13 and 14. Length 16 falls between and takes icon 0.
    for (const auto& [length, icon] : std::vector<std::pair<int, int>>{{5, 1}, {6, 2}, {15, 11}, {16, 0}, {20, 12}, {25, 13}, {30, 14}}) {
        ui->InitOverCountSlots(2, length);
        EXPECT_EQ(ui->imageOverGoal->sprite, R().overGoalSprite[icon]) << length;
        EXPECT_EQ(ui->imageOverGaugeIcon->sprite, ui->imageOverGoal->sprite) << "the gauge wears the slot's icon";
    }
    // The first argument is the number of links wanted, and none wanted hides the slot whatever
    // the length.
    ui->InitOverCountSlots(0, 6);
    EXPECT_FALSE(Shown(ui->objTargetOverSlot));
}

TEST_F(GoalPanelTest, EachCounterChangeLandsInTheOrderItsWaitEnds) {
    ui->InitRockCountSlots(9);
    ui->ChangeRockGoalCount(3, false);
    EXPECT_EQ(ui->targetRockCount->text, "3") << "an undelayed change is at once";

    // The wait is 57 frames at 60 a second. 30 pass before the undelayed change to 2 and 26 after
    // it, which leaves the delayed one a single frame short. The next frame writes the 0, shown as
    // an empty text with the clear icon.
    ui->ChangeRockGoalCount(0, true);
    Frames(30);
    ui->ChangeRockGoalCount(2, false);
    EXPECT_EQ(ui->targetRockCount->text, "2");
    Frames(26);
    EXPECT_EQ(ui->targetRockCount->text, "2");
    Frames(1);
    EXPECT_EQ(ui->targetRockCount->text, "") << "the delayed change lands 0.95 s after its call, over the later one";
    EXPECT_TRUE(Shown(ui->objRockClearIcon));

    ui->ChangeRockGoalCount(5, false);
    EXPECT_EQ(ui->targetRockCount->text, "5");
    EXPECT_TRUE(Shown(ui->objRockClearIcon)) << "a met goal keeps its clear icon";

    // Changes still waiting when a step or the stage ends are dropped.
    ui->ChangeRockGoalCount(1, true);
    // Init has to drop the rock change and DestroyManager the jelly one. The full second stepped
    // afterwards is longer than the 0.95 s wait, so a change that survived would show. The rock
    // text still reads 5 because Init does not rewrite it.
    ui->Init();
    ui->ChangeJellyGoalCount(7, true);
    ui->DestroyManager();
    StepSeconds(1.0f);
    EXPECT_EQ(ui->targetRockCount->text, "5");
    EXPECT_NE(ui->targetJellyCount->text, "7");
}

TEST_F(GoalPanelTest, KindsAndIndexesOutsideTheirCountersChangeNothing) {
    ui->InitBombCountSlots({0, 0, 4, 0, 0, 0, 0});
    ui->ChangeBombCount(Bomb::BombMHor, 0);
    EXPECT_EQ(ui->targetBombsCount[2]->text, "") << "bomb counters never wait";
    EXPECT_TRUE(Shown(ui->objBombsClearIcon[2]));

    // Taken before the calls with kinds that have no counter, so that a write landing on the first
    // colour or the last colour box would be noticed.
    const std::vector<std::string> before = {ui->targetBallsCount[0]->text, ui->targetColorBoxesCount[4]->text};
    ui->ChangeStarGoalCount(Kind::End, 0, false);
    ui->ChangeColorBoxGoalCount(Kind::Bomb, 0, false);
    ui->ChangeBombCount(Bomb::End, 0);
    ui->ChangeAllClearGoalCount(Kind::End, true);
    ui->SetBallCount(Kind::Bomb, 3);
    // The dangle slots run from 0 to 4, so these are one below, one just past the end and one far
    // beyond.
    for (int index : {-1, 5, 99}) {
        ui->InitDangleSlots(index, "x", true);
        ui->SetDangleTimerText(index, 3);
        EXPECT_FALSE(ui->IsActiveDangleSlot(index));
        EXPECT_EQ(ui->GetDangleTimerPos(index), (platform::Vec2{})) << "an index beyond the images is the zero point";
    }
    // One of the calls above asks for a delayed change, so its wait must run out before the texts
    // are compared.
    StepSeconds(1.0f);
    EXPECT_EQ((std::vector<std::string>{ui->targetBallsCount[0]->text, ui->targetColorBoxesCount[4]->text}), before);
}

TEST_F(GoalPanelTest, GoalDigitsBossAndScoreSlots) {
    // Each pair is a count and the number of digit images it lights. 1000 is held to 999 and so
    // still needs three.
    for (const auto& [count, places] : std::vector<std::pair<int, int>>{{7, 1}, {120, 3}, {1000, 3}}) {
        ui->SetTargetComboCount(count);
        int shown = 0;
        for (const platform::Image* place : ui->imageGoalComboTexts) shown += Shown(place) ? 1 : 0;
        EXPECT_EQ(shown, places) << count;
        EXPECT_FALSE(Shown(ui->obComboClearIcon));
    }
    EXPECT_EQ(ui->imageGoalComboTexts[0]->sprite, R().comboCountSprites[9]) << "1000 shows 999";

    // The HP fills the counter and the character picks the icon: '2' gives boss sprite 2.
    ui->InitBossHpSlots(2, '2');
    EXPECT_EQ(ui->targetBossCount->text, "2");
    EXPECT_EQ(ui->imageGoalBossIcon->sprite, R().goalInfoBossIconSprites[2]);
    ui->SetBosssGoalUI(0, 0);
    EXPECT_TRUE(Shown(ui->objBossClearIconAfter));
    EXPECT_FALSE(Shown(ui->targetBossCount));
    ui->InitBossHpSlots(0, '1');
    EXPECT_FALSE(Shown(ui->objTargetBossSlot));

    ui->SetTargetScore(1500);
    EXPECT_EQ(ui->targetScoreCount->text, "1500");
    ui->SetClearScoreGoalUI();
    EXPECT_EQ(ui->targetScoreCount->text, "");
    EXPECT_TRUE(Shown(ui->objScoreClearIcon));

    ui->InitRockCountSlots(3);
    ui->ChangeRockGoalCount(3, false);
    // The mark swaps the number for the clear icon although 3 rocks are still wanted, and
    // switching it off must bring the number back.
    ui->SetActiveAllMissionClearMark(true);
    EXPECT_TRUE(Shown(ui->objRockClearIcon));
    EXPECT_FALSE(Shown(ui->targetRockCount));
    ui->SetActiveAllMissionClearMark(false);
    EXPECT_FALSE(Shown(ui->objRockClearIcon));
    EXPECT_TRUE(Shown(ui->targetRockCount));
}

TEST_F(GoalPanelTest, DangleTimersAndSlots) {
    struct Timer {
        int time;
        int tens;  // -1 hidden
        int ones;
    };
    // Below ten the tens image is hidden. For 123 the tens are held at 9 and the ones stay 3, so
    // it reads 93. A negative time hides both digits.
    for (const Timer& t : {Timer{0, -1, 0}, Timer{9, -1, 9}, Timer{10, 1, 0}, Timer{123, 9, 3}, Timer{-1, -1, -1}}) {
        ui->SetDangleTimerText(2, t.time);
        EXPECT_EQ(Shown(ui->imageDangleTimerTens[2]), t.tens >= 0) << t.time;
        EXPECT_EQ(Shown(ui->imageDangleTimerOnes[2]), t.ones >= 0) << t.time;
        if (t.tens >= 0) {
            EXPECT_EQ(ui->imageDangleTimerTens[2]->sprite, R().countSprites[t.tens]);
        }
        // The row for -1 has no ones digit, so going on would index the sprites with -1.
        if (t.ones < 0) continue;
        EXPECT_EQ(ui->imageDangleTimerOnes[2]->sprite, R().countSprites[t.ones]);
        EXPECT_EQ(At(ui->imageDangleTimerOnes[2]), (platform::Vec2{t.tens >= 0 ? 7.0f : 0.0f, -30.0f})) << "a single digit stands centred";
    }

    ui->InitDangleSlots(1, R().ballKeyBubbleLockSprites[2], true);
    EXPECT_TRUE(ui->IsActiveDangleSlot(1));
    EXPECT_TRUE(Shown(ui->imageDangleCovers[1]));
    ui->InitDangleBalls(1, "");
    EXPECT_EQ(ui->imageDangleBalls[1]->sprite, R().seedBallSprites[0]);
    // The HP text changes after a wait, so it must not read 2 right after the call but must do so
    // 0.96 s later.
    ui->ChangeDangleHpText(1, "2");
    EXPECT_NE(ui->textDangles[1]->text, "2");
    StepSeconds(0.96f);
    EXPECT_EQ(ui->textDangles[1]->text, "2");
    // The dangle's place is a point of the world, under the picture.
    const platform::Vec2 world = ui->GetDangleTimerPos(1);
    // ChangeUIVector turns the world point back into canvas units, where it comes out 50 above the
    // picture's own position. That offset is taken off before comparing, and 0.01 allows for float
    // rounding.
    const platform::Vec2 back = ui->ChangeUIVector(world.x, world.y) - platform::Vec2{0.0f, 50.0f};
    const platform::Vec2 onCanvas = ui->imageDangleBalls[1]->GetNode().WorldPosition();
    EXPECT_NEAR(back.x, onCanvas.x, 0.01f);
    EXPECT_NEAR(back.y, onCanvas.y, 0.01f);
    ui->ResetDangleSlots();
    EXPECT_FALSE(ui->IsActiveDangleSlot(1));
}

TEST_F(GoalPanelTest, TopDangleCoversLieOverTheirSlotsAndANegativeKindIsPassedOver) {
    DBManager::StageInfo info;
    info.dangleHps = {2, 3, 0, 1, 1};
    // Type t stands for the slot at t - 1. Dangles 0 and 1 both cover slot 1, dangle 4 covers slot
    // 0, and -3 names no slot.
    info.dangleType = {2, 2, 1, -3, 1};
    info.dangleCover = 11111;
    PlayStage(60, info);
    ShowSingles(3);
    // Three slots stand at x -60, 0 and 60, so the cover of slot 1 is expected at x 0, above its
    // slot's y of 50.
    ui->SetPosCountSlots(0);
    EXPECT_TRUE(Shown(ui->transSlotTopDangleCovers[1])) << "type 2 covers slot 1";
    EXPECT_EQ(At(ui->transSlotTopDangleCovers[1]), (platform::Vec2{0.0f, 160.0f}));
    EXPECT_TRUE(Shown(ui->transSlotTopDangleCovers[0])) << "type 1 covers slot 0";
    EXPECT_FALSE(Shown(ui->transSlotTopDangleCovers[2]));
    EXPECT_FALSE(Shown(ui->transSlotTopDangleCovers[3]));
    ui->HideTopDangleCover(3, 0);
    ui->HideTopDangleCover(9, 0);
    EXPECT_TRUE(Shown(ui->transSlotTopDangleCovers[0])) << "a negative kind and a dangle beyond the list hide nothing";
    // Dangle 0 is of type 2, so this takes the cover off slot 1, even though dangle 1 names the
    // same slot.
    ui->HideTopDangleCover(0, 0);
    EXPECT_FALSE(Shown(ui->transSlotTopDangleCovers[1]));
}

TEST_F(GoalPanelTest, TheOverLinkGaugeFillsOnlyWhileShown) {
    // The gauge has to be made active first: values sent before that are ignored, not kept for
    // later.
    ui->SetOverLinkGauge(4, 6);
    EXPECT_EQ(ui->uiOverCount, 0) << "nothing is stored while the gauge is hidden";
    ui->SetActiveOverLinkGauge(true);
    ui->SetOverLinkGauge(6, 6);
    EXPECT_FLOAT_EQ(ui->imageOverGoalGauge->fillAmount, 1.0f);
    EXPECT_TRUE(Shown(ui->objOverLinkEffect));
    // Dropping from 6 of 6 to 5 of 6 must also put out the effect that the full gauge lit.
    ui->SetOverLinkGauge(5, 6);
    EXPECT_FLOAT_EQ(ui->imageOverGoalGauge->fillAmount, 5.0f / 6.0f);
    EXPECT_FALSE(Shown(ui->objOverLinkEffect));
    EXPECT_EQ(ui->textOverLinkGauge->text, "5");
    EXPECT_EQ(ui->textOverLinkGaugeMax->text, "6");
    ui->SetOverLinkGauge(3, 0);
    EXPECT_FLOAT_EQ(ui->imageOverGoalGauge->fillAmount, 0.0f) << "no length to reach shows empty";
    EXPECT_FALSE(Shown(ui->objOverLinkEffect));
    ui->ResetOverLinkGauge();
    EXPECT_EQ(ui->uiOverCount, 0);
    EXPECT_EQ(ui->textOverLinkGauge->text, "0");
}

TEST_F(GoalPanelTest, DamageLabelsRiseForASecondPerHit) {
    Ball& boss = Pop();
    boss.InitBoss(DataMaster::BossType::Normal, Bomb::End);
    ui->ShowBossDamage(&boss, 3);
    EXPECT_EQ(ui->targetBossHpDamage->text, "-3");
    // The label starts 75 canvas units above the boss and rises another 75.
    const platform::Vec2 start = ui->ChangeUIVector(boss.Position().x, boss.Position().y) + platform::Vec2{0.0f, 75.0f};
    EXPECT_EQ(ui->tweenPosHitBoss->from, (platform::Vec3{start.x, start.y, 0.0f}));
    EXPECT_EQ(ui->tweenPosHitBoss->to, (platform::Vec3{start.x, start.y + 75.0f, 0.0f}));
    // The hits come at 0, 0.4 and 0.8 s and the check at 1.01 s. A later hit does not put off the
    // hiding set by the first one.
    StepSeconds(0.4f);
    ui->ShowBossDamage(&boss, 1);
    StepSeconds(0.4f);
    ui->ShowBossDamage(&boss, 1);
    StepSeconds(0.21f);
    EXPECT_FALSE(Shown(ui->targetBossHpDamage)) << "the first hit's second hides the label";

    Ball& saucer = Pop();
    saucer.InitUFO(1, 4, 0);
    // One hit for each label uses up the whole set, so the next hit finds none free.
    for (std::size_t i = 0; i < ui->targetUFOHpDamages.size(); ++i) ui->ShowUFODamage(&saucer, 1);
    for (const platform::Text* label : ui->targetUFOHpDamages) EXPECT_TRUE(Shown(label));
    // Blanked so that the extra hit would be seen if it took over this busy label.
    ui->targetUFOHpDamages[0]->text = "";
    ui->ShowUFODamage(&saucer, 2);
    EXPECT_EQ(ui->targetUFOHpDamages[0]->text, "") << "with every label busy no number shows";
    StepSeconds(1.01f);
    for (const platform::Text* label : ui->targetUFOHpDamages) EXPECT_FALSE(Shown(label));
}

}  // namespace
