/*
 * Checks the rest of the HUD: score, time limit, combo and chain effects, gauges, mission steps,
 * language pictures, warnings and booster buttons. Most tests call one setter on the UI manager
 * and read the widgets it changed, often from a table of inputs and expected looks. The score and
 * time limit tests instead let the game drive the HUD and record what it shows frame by frame.
 * Timed effects outlive the call that started them, so tests of those step the clock past their
 * end, and Init or DestroyManager is what cuts them short.
 */
#include <string>
#include <vector>

#include "hud/HudFixture.h"
#include "platform/FrameAnimator.h"
#include "platform/Log.h"
#include "platform/Tween.h"

namespace {

using Item = DataMaster::ItemType;
using Kill = DataMaster::KillEffectType;
using Limit = DataMaster::LimitType;

// Adds nothing to the fixture and gives these tests a suite name of their own.
class HudCoreTest : public HudFixture {};

TEST_F(HudCoreTest, TheShownScoreCountsUpInSteps) {
    master->IsGameMode = true;
    ui->DrawScore(0);
    player->AddScore(300);
    master->ScoreCounter();
    // ScoreCounter takes its first step within the call, so the list opens with 64 and not with 0.
    std::vector<int> shown{ui->UiScore()};
    // Each new value is recorded once however many frames it stays. Sixty frames leave ample room
    // for the 18 steps that remain.
    for (int frame = 0; frame < 60; ++frame) {
        scene.AdvanceFrame();
        if (ui->UiScore() != shown.back()) shown.push_back(ui->UiScore());
        EXPECT_EQ(ui->scoreValue->text, std::to_string(ui->UiScore()));
    }
    // Three steps of 64, five of 16, five of 4, two of 2 and four of 1: 19 cycles.
    const std::vector<int> expected = {64,  128, 192, 208, 224, 240, 256, 272, 276, 280,
                                       284, 288, 292, 294, 296, 297, 298, 299, 300};
    // The step shrinks with what is left to count: 64 while 172 or more remain, 16 from 108, 4
    // from 28, 2 from 8 and 1 from 4. The count thus ends on 300 exactly and never passes it.
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(ui->targetRankScoreCount->text, "300") << "the rank counter shows it too";

    // Counting works upwards only. Going from 300 to 120 must not run through the values between.
    player->SetScore(120);
    Frames(3);
    EXPECT_EQ(ui->UiScore(), 120) << "a lower score is shown at once";
}

TEST_F(HudCoreTest, TheLimitShowsEachSecondAndWarnsFromTenSeconds) {
    PlayStage(50, {.limitType = Limit::Time, .goalTypes = {DataMaster::GoalType::Star}, .limit = 13, .ballCount = 20,
                   .starGoals = {99, 0, 0, 0, 0}});
    // Play does not have to begin within this call, so the loop below steps until isPlayable holds
    // and the recording starts from there.
    master->StartGame();
    while (!master->isPlayable) scene.AdvanceFrame();
    EXPECT_TRUE(Shown(ui->objLimitTime));
    EXPECT_FALSE(Shown(ui->objLimitTurn));
    std::vector<std::string> shown{ui->timeValue->text};
    std::vector<std::int64_t> frames{scene.GetClock().FrameCount()};
    // Collects the first five different texts with the frame each appeared in, which takes the
    // clock from 13 down to 9, past the ten second mark.
    while (shown.size() < 5) {
        scene.AdvanceFrame();
        if (ui->timeValue->text == shown.back()) continue;
        shown.push_back(ui->timeValue->text);
        frames.push_back(scene.GetClock().FrameCount());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"13", "12", "11", "10", "9"}));
    // The first entry is the frame recording began in, not a change of the text, so the gap after
    // it may be less than a whole second. Measuring starts with the gap between 12 and 11.
    for (std::size_t i = 2; i < frames.size(); ++i) EXPECT_EQ(frames[i] - frames[i - 1], 60) << "a second apart";
    EXPECT_TRUE(Shown(ui->aniWarningBlink)) << "ten seconds left";
    EXPECT_EQ(ui->aniWarningBlink->CurrentStateName(), "BlinkAni");
    // The cover belongs to the turn limit, so a time warning must leave it hidden.
    EXPECT_FALSE(Shown(ui->objLimitCover));
    ui->HideWarning();
    EXPECT_FALSE(Shown(ui->aniWarningBlink));
}

TEST_F(HudCoreTest, ComboDigitsAndTheBombBornIcon) {
    struct Combo {
        int count;
        std::vector<int> digits;  // places 2, 1, 0; -1 hidden
    };
    // Digits fill from place 2 downwards, so 7 lights place 2 alone and 42 lights places 2 and 1.
    // Zero still shows one digit, and anything above 999 shows 999.
    for (const Combo& c : {Combo{0, {0, -1, -1}}, Combo{7, {7, -1, -1}}, Combo{42, {4, 2, -1}}, Combo{305, {3, 0, 5}},
                           Combo{1000, {9, 9, 9}}, Combo{12345, {9, 9, 9}}}) {
        ui->SetComboEffect(true, c.count);
        EXPECT_TRUE(Shown(ui->objComboEffect));
        EXPECT_TRUE(ui->tweenScaleComboText->IsEnabled());
        for (int i = 0; i < 3; ++i) {
            // The expected digits are listed from the left while the images are numbered from the
            // right, hence 2 - i.
            const platform::Image* place = ui->imageComboTexts[static_cast<std::size_t>(2 - i)];
            const int digit = c.digits[static_cast<std::size_t>(i)];
            EXPECT_EQ(Shown(place), digit >= 0) << c.count << " place " << 2 - i;
            if (digit >= 0) {
                EXPECT_EQ(place->sprite, R().comboCountSprites[digit]) << c.count;
            }
        }
    }
    // Switching off hides the whole effect, whatever count comes with it.
    ui->SetComboEffect(false, 9);
    EXPECT_FALSE(Shown(ui->objComboEffect));

    struct Born {
        int balls;
        int icon;  // -1 hidden
    };
    // Each limit is tested from both sides: no icon below 6, icon 0 for 6 and 7, icon 1 for 8 and
    // 9, icon 2 from 10 to 998, and icon 3 at 999.
    for (const Born& b : {Born{5, -1}, Born{6, 0}, Born{7, 0}, Born{8, 1}, Born{9, 1}, Born{10, 2}, Born{998, 2}, Born{999, 3}}) {
        ui->SetBombBornExpect(b.balls, {1.0f, 1.0f});
        EXPECT_EQ(Shown(ui->ImageBornBomb), b.icon >= 0) << b.balls;
        if (b.icon >= 0) {
            EXPECT_EQ(ui->ImageBornBomb->sprite, R().iconBombBornSprite[b.icon]) << b.balls;
        }
    }
    // The point given is in the world, and the icon must stand at its canvas equivalent.
    ui->SetBombBornExpect(6, {1.0f, 1.0f});
    EXPECT_EQ(At(ui->ImageBornBomb), ui->ChangeUIVector(1.0f, 1.0f));
}

TEST_F(HudCoreTest, TheScoreExpectationStaysOverTheBoardThenFliesToTheScore) {
    ui->DrawScoreUpExpect(30, {3.0f, 0.0f}, 2);
    EXPECT_EQ(ui->scoreUpValue->text, "+30");
    EXPECT_EQ(ui->scoreUpValue->color, R().scoreFonts[2].color);
    const platform::Vec3 from = ui->tweenPositionScoreUpExpect->from;
    // An x of 3.0 is pulled in to 2.2, so starting from 2.2 itself must give the same point.
    ui->DrawScoreUpExpect(30, {2.2f, 0.0f}, 9);
    EXPECT_EQ(ui->tweenPositionScoreUpExpect->from, from) << "x is held within 2.2 of the middle";
    EXPECT_EQ(ui->scoreUpValue->color, R().scoreFonts[5].color) << "any other index takes the bombs' font";
    ui->DrawScoreUpExpect(5, {-2.5f, 0.0f}, 0);
    // -2.5 is held at -2.2 and the label starts half a world unit above the given point. Its first
    // move is a rise of 50 canvas units.
    const platform::Vec2 left = ui->ChangeUIVector(-2.2f, 0.5f);
    EXPECT_EQ(ui->tweenPositionScoreUpExpect->from, (platform::Vec3{left.x, left.y, 0.0f}));
    EXPECT_EQ(ui->tweenPositionScoreUpExpect->to, (platform::Vec3{left.x, left.y + 50.0f, 0.0f}));

    // After half a second the same tween has been given a new target, so its end point changes
    // while the label is still visible.
    StepSeconds(0.5f);
    EXPECT_EQ(ui->tweenPositionScoreUpExpect->to, (platform::Vec3{310.0f, 545.0f, 0.0f})) << "then on to the score";
    StepSeconds(1.0f);
    EXPECT_FALSE(ui->tweenPositionScoreUpExpect->IsEnabled()) << "the fade's end stops the move";
}

TEST_F(HudCoreTest, TheChainBannerShowsItsPictureForASecondPerCall) {
    const struct {
        Kill type;
        int character;
        int text;
    } looks[] = {{Kill::Good, 2, 0}, {Kill::Excellent, 0, 1}, {Kill::Amazing, 3, 3}};
    // The character and the text are separate pictures with separate indexes, so both are checked
    // for each kind.
    for (const auto& look : looks) {
        ui->ShowChainEffect(look.type);
        EXPECT_EQ(ui->imageChainCharEffect->sprite, R().chainEffectCharSprites[look.character]);
        EXPECT_EQ(ui->imageChainEffect->sprite, R().chainEffectSprites[look.text]);
    }
    ui->ShowChainEffect(Kill::Perfect);
    EXPECT_EQ(ui->imageChainEffect->sprite, R().chainEffectSprites[3]) << "other kinds keep the pictures";

    // The calls above each left a hiding timer running. Init drops them, so that the timings below
    // depend on the three calls that follow alone.
    ui->Init();
    ui->ShowChainEffect(Kill::Good);
    // The calls come at 0, 0.5 and 1.01 s, and the checks at 1.01 and 1.52 s. Each call hides the
    // banner one second after it was made, so the second one, due at 1.5 s, also hides what the
    // third has just shown.
    StepSeconds(0.5f);
    ui->ShowChainEffect(Kill::Amazing);
    StepSeconds(0.51f);
    EXPECT_FALSE(Shown(ui->imageChainCharEffect)) << "the first call's second is up";
    ui->ShowChainEffect(Kill::Good);
    StepSeconds(0.51f);
    EXPECT_FALSE(Shown(ui->imageChainCharEffect)) << "the second call's too, though a third is running";
}

TEST_F(HudCoreTest, LabelsGaugesAndTheMissionSteps) {
    ui->SetMissionNum(9000);
    EXPECT_EQ(ui->textMission->text, "9000");
    // Numbers above 9000 are ranking stages and show a word, while 9000 itself is still shown as a
    // number.
    for (int stage : {9001, 9905}) {
        ui->SetMissionNum(stage);
        EXPECT_EQ(ui->textMission->text, "Rank");
    }
    ui->DrawTimeCount(42.0);
    EXPECT_EQ(ui->timeValue->text, "42");

    struct Gauge {
        float value;
        float main;
        float red;
    };
    // The red fill is the value less one, so 1.5 gives 0.5. The main gauge is full at 2 and
    // already empty at 1.5.
    for (const Gauge& g : {Gauge{2.0f, 1.0f, 1.0f}, Gauge{1.5f, 0.0f, 0.5f}, Gauge{1.0f, 0.0f, 0.0f}}) {
        // Puts away the mark left by the round before, so that a mark seen below comes from this
        // round's value.
        ui->OnFinishedMoveMinusEffect();
        ui->DrawShuffleGauge(g.value);
        EXPECT_FLOAT_EQ(ui->imageShuffleGauge->fillAmount, g.main) << g.value;
        EXPECT_FLOAT_EQ(ui->imageShuffleGaugeRed->fillAmount, g.red) << g.value;
        EXPECT_EQ(Shown(ui->transMoveMinusEffect), g.main < 1.0f) << g.value;
        if (g.main < 1.0f) {
            EXPECT_FLOAT_EQ(ui->transMoveMinusEffect->localScale.x, 0.4f);
        }
    }
    // Called directly, the mark has its full size, against 0.4 when the gauge brings it up.
    ui->ShowMoveMinusEffect(true);
    EXPECT_EQ(ui->imageShuffleText->sprite, R().shuffleMinisTurnSprite);
    EXPECT_FLOAT_EQ(ui->transMoveMinusEffect->localScale.x, 1.0f);
    StepSeconds(1.0f);
    EXPECT_FALSE(Shown(ui->transMoveMinusEffect)) << "the mark's slide ends by hiding it";

    struct Steps {
        int step;
        int total;
        std::vector<bool> locks, marks, clears;
    };
    // With no steps both locks stay on and the first mark shows. On step 1 of 2 the locks are
    // gone, the first step is cleared and the mark moves to the second. A step past the total
    // clears all three and shows no mark.
    for (const Steps& s : {Steps{0, 0, {true, true}, {true, false, false}, {false, false, false}},
                           Steps{1, 2, {false, false}, {false, true, false}, {true, false, false}},
                           Steps{3, 2, {false, false}, {false, false, false}, {true, true, true}}}) {
        ui->SetMissionStepUI(s.step, s.total);
        for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(Shown(ui->objMissionStepLock[i]), s.locks[i]) << s.step;
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(Shown(ui->objMissionStepMark[i]), s.marks[i]) << s.step;
            EXPECT_EQ(Shown(ui->objMissionStepClearIcon[i]), s.clears[i]) << s.step;
        }
    }
}

TEST_F(HudCoreTest, TheTopCharacterIsTheHardOneOnHardStages) {
    // Stage 17 is a hard one and 18 is not. Character 2 becomes sprite 5 on the first, while
    // character 3 keeps its own sprite on the second.
    player->SetStageNum(17);
    ui->SetTopUIChar(2);
    EXPECT_EQ(ui->imageTopUIChar->sprite, R().topUICharSprites[5]);
    EXPECT_EQ(ui->imageMissionInfoChar->sprite, R().infoUICharSprites[5]);
    player->SetStageNum(18);
    ui->SetTopUIChar(3);
    EXPECT_EQ(ui->imageTopUIChar->sprite, R().topUICharSprites[3]);
    ui->SetTopUIChar(6);
    ui->SetTopUIChar(-1);
    EXPECT_EQ(ui->imageTopUIChar->sprite, R().topUICharSprites[3]) << "an index outside 0 to 5 changes nothing";
}

TEST_F(HudCoreTest, OnlyKoreanPlayersSeeTheKoreanPictures) {
    using Language = DataMaster::LanguageType;
    for (Language lang : {Language::Korean, Language::English, Language::Japanese, Language::Arabic}) {
        player->SetLanguage(ToInt(lang));
        // The pictures are chosen in Init, so a change of language needs a new Init before it can
        // be seen.
        ui->Init();
        const bool isKorean = lang == Language::Korean;
        EXPECT_EQ(ui->imageMultiLangMissonFail->sprite, isKorean ? R().levelFailTextKR : R().levelFailTextEN);
        EXPECT_EQ(ui->imageMultiLangNoLink->sprite, isKorean ? R().noLinkTumbitTextKR : R().noLinkTumbitTextEN);
        EXPECT_EQ(ui->imageMultiRankChallange->sprite, isKorean ? R().challengeTextKR : R().challengeTextEN);
    }
    player->SetLanguage(ToInt(Language::Arabic));
    ui->Init();
    const platform::Text* score = ui->captions.front().first;
    EXPECT_EQ(score->language, "ar") << "the captions speak the player's language";
    // The language tag alone would not prove a translation, so the text must also differ from the
    // English word.
    EXPECT_NE(score->text, "Score");
}

TEST_F(HudCoreTest, WarningsFollowTheLimitKind) {
    ui->ShowWarning(Limit::End);
    EXPECT_FALSE(Shown(ui->objLimitCover));
    EXPECT_FALSE(Shown(ui->aniWarningBlink));
    ui->ShowWarning(Limit::Turn);
    EXPECT_TRUE(Shown(ui->objLimitCover));
    EXPECT_TRUE(ui->tweenAlphaLimitCover->IsEnabled());
    // Nothing is hidden between the two kinds, so the one HideWarning below has to clear both the
    // cover and the blink.
    ui->ShowWarning(Limit::Time);
    EXPECT_TRUE(Shown(ui->aniWarningBlink));
    ui->HideWarning();
    EXPECT_FALSE(Shown(ui->objLimitCover));
    EXPECT_FALSE(Shown(ui->aniWarningBlink));
}

TEST_F(HudCoreTest, BoosterButtonsAndTheForceButton) {
    ui->SetItemButtonEffect(1, true);
    EXPECT_TRUE(Shown(ui->imageItemText));
    EXPECT_EQ(ui->imageItemText->sprite, R().itemEffectTexts[1]);
    EXPECT_TRUE(Shown(ui->objTextSelectTumbitReplace));
    EXPECT_FALSE(Shown(ui->objTextSelectTumbitClear));
    EXPECT_TRUE(Shown(ui->objItemCancelImage[1]));
    EXPECT_FALSE(Shown(ui->objItemUnLockImage[1]));
    // Even with the effect off, the selection text follows the index: booster 0 shows the clear
    // text where booster 1 showed the replace text.
    ui->SetItemButtonEffect(0, false);
    EXPECT_FALSE(Shown(ui->imageItemText));
    EXPECT_TRUE(Shown(ui->objTextSelectTumbitClear));
    EXPECT_TRUE(Shown(ui->objItemUnLockImage[0]));
    ui->SetItemButtonEffect(7, true);
    EXPECT_FALSE(Shown(ui->imageItemText)) << "no booster 7";

    // The bomb booster sits at index 3. Running out shows the charge image, and having any again
    // hides it.
    ui->SetItemCountText(Item::Bomb, 0);
    EXPECT_EQ(ui->textItemCount[3]->text, "0");
    EXPECT_TRUE(Shown(ui->objItemChargeImage[3]));
    ui->SetItemCountText(Item::Bomb, 3);
    EXPECT_EQ(ui->textItemCount[3]->text, "3");
    EXPECT_FALSE(Shown(ui->objItemChargeImage[3]));
    // End has no counter of its own. Nothing is compared afterwards, so the call passes by
    // returning.
    ui->SetItemCountText(Item::End, 9);

    ui->SetItemButton(2, false);
    EXPECT_TRUE(Shown(ui->objItemLockImage[2]));
    EXPECT_FALSE(Shown(ui->objItemUseButton[2]));
    ui->SetItemButton(2, true);
    EXPECT_FALSE(Shown(ui->objItemLockImage[2]));
    EXPECT_TRUE(Shown(ui->objItemUseButton[2]));

    ui->ShowItemInfoFrame(Item::Pallette);
    EXPECT_TRUE(Shown(ui->objItemInfoFrame));
    EXPECT_EQ(ui->imageItemInfoFrame->sprite, R().itemInfoFrames[1]);
    EXPECT_FALSE(ui->textItemInfoName->text.empty());
    EXPECT_FALSE(ui->textItemInfoDesc->text.empty());

    // The light goes on before the button is shown, so that there is something for
    // SetActiveForceButton to put out. In the opposite order, as further down, the light stays and
    // the button turns orange.
    ui->SetActiveForceButtonEffect(true);
    ui->SetActiveForceButton(true);
    EXPECT_FALSE(ui->IsActivedForceButtonEffect()) << "showing the button puts its light out";
    EXPECT_EQ(ui->imageJumpButton->sprite, R().buttonJumpSpriteYellow);
    ui->SetActiveForceButtonEffect(true);
    EXPECT_TRUE(ui->IsActivedForceButtonEffect());
    EXPECT_TRUE(Shown(ui->objForceButtonHandEffect));
    EXPECT_EQ(ui->imageJumpButton->sprite, R().buttonJumpSpriteOrange);
}

TEST_F(HudCoreTest, InitAndTheEndOfTheStageDropEverythingStillRunning) {
    // Three effects of different kinds are left running, a banner, a delayed counter and the
    // warning character, so that one Init has to stop them all.
    ui->ShowChainEffect(Kill::Good);
    ui->ChangeRockGoalCount(4, true);
    ui->ShowTimeWarnCharEffect();
    ui->Init();
    EXPECT_FALSE(ui->IsRunning("PlayChainEffect"));
    EXPECT_FALSE(IsCounterChangePending());
    EXPECT_FALSE(Shown(ui->objTimeWarnChar));
    EXPECT_EQ(ui->scoreValue->text, "0");
    EXPECT_EQ(ui->chainValue->text, "+1");
    EXPECT_FLOAT_EQ(ui->sizeFix, 1.0f);

    // Init has dropped the earlier change, so a new one is started for DestroyManager to drop. The
    // second stepped afterwards is longer than a counter's wait.
    ui->ChangeRockGoalCount(4, true);
    ui->DestroyManager();
    StepSeconds(1.0f);
    EXPECT_NE(ui->targetRockCount->text, "4") << "a change still waiting at the end is dropped";
}

}  // namespace
