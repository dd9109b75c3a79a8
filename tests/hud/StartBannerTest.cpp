/*
 * Checks how a stage opens: the mission popup with its goal entries, frame and limit pictures,
 * then the Ready and Go banners with their sounds. A test describes a stage in a StageInfo, starts
 * it with PlayStage or stores it in db, and calls the interface, which turns the goals into shown
 * entries and sets them in a row. The timed parts advance only as frames are stepped, so the
 * checks sit one frame before and on the frame of a change.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "hud/HudFixture.h"
#include "platform/Tween.h"

namespace {

using Goal = DataMaster::GoalType;
using Limit = DataMaster::LimitType;

class StartBannerTest : public HudFixture {
protected:
    // The x of every placed entry of the popup, in its order.
    std::vector<float> EntryXs(const std::vector<const platform::Node*>& entries) const {
        // Positions come back in the order given, so the caller lists the entries from left to
        // right as the popup should place them.
        std::vector<float> xs;
        for (const platform::Node* entry : entries) xs.push_back(entry->localPosition.x);
        return xs;
    }
    // Some entries are widgets and some plain nodes; this lets one list hold both.
    const platform::Node* NodeOf(const platform::Component* widget) const { return &widget->GetNode(); }
};

TEST_F(StartBannerTest, ATurnStageGoesStraightToGoWithoutTheGoSound) {
    TakeSounds();
    ui->ShowStartUI(0.0f);
    EXPECT_FALSE(Shown(ui->objStageReadyEffect));
    EXPECT_FALSE(Shown(ui->objStageGoEffect));
    EXPECT_TRUE(TakeSounds().empty());
    // Even with no delay Go waits for the next frame, so nothing is shown or heard on return from
    // the call.
    Frames(1);
    EXPECT_TRUE(Shown(ui->objStageGoEffect));
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"stageStartSE"});
    // Go appeared on the first frame, so 59 more still show it and the 60th after its appearance
    // hides it.
    Frames(59);
    EXPECT_TRUE(Shown(ui->objStageGoEffect));
    Frames(1);
    EXPECT_FALSE(Shown(ui->objStageGoEffect)) << "Go stays a second";
}

TEST_F(StartBannerTest, ATimeStageShowsReadyForASecondThenGoWithBothSounds) {
    TakeSounds();
    // The argument is the length of Ready in seconds. Ready and its sound start within the call
    // itself, unlike Go.
    ui->ShowStartUI(1.0f);
    EXPECT_TRUE(Shown(ui->objStageReadyEffect));
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"readySE"});
    Frames(59);
    EXPECT_TRUE(Shown(ui->objStageReadyEffect));
    EXPECT_FALSE(Shown(ui->objStageGoEffect));
    Frames(1);
    EXPECT_FALSE(Shown(ui->objStageReadyEffect));
    EXPECT_TRUE(Shown(ui->objStageGoEffect));
    // Both sounds start on the frame that swaps Ready for Go, the stage sound first; a start
    // without Ready leaves goSE out.
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"stageStartSE", "goSE"}));
    Frames(60);
    EXPECT_FALSE(Shown(ui->objStageGoEffect));
}

TEST_F(StartBannerTest, TheLimitKindPicksItsGroup) {
    ui->SetGameLimitUI(Limit::Time);
    EXPECT_TRUE(Shown(ui->objLimitTime));
    EXPECT_FALSE(Shown(ui->objLimitTurn));
    // Switching back checks that each choice also hides the other group.
    ui->SetGameLimitUI(Limit::Turn);
    EXPECT_FALSE(Shown(ui->objLimitTime));
    EXPECT_TRUE(Shown(ui->objLimitTurn));
}

TEST_F(StartBannerTest, MissionTypeCodesOfTheSpecExamples) {
    db->SetTestMissionInfo(44, 0, {.goalTypes = {Goal::Star, Goal::Score, Goal::Combo}, .starGoals = {20, 0, 0, 0, 0}});
    // A star goal gives one code for each colour wanted, the colour's index plus 1, so only code 1
    // comes from {20, 0, 0, 0, 0}. Score adds 13 and Combo 14, and the unused place stays 0.
    EXPECT_EQ(UIManager::GetMissionTypeArray(44, 0), (std::array<int, 4>{1, 13, 14, 0}));
    DBManager::StageInfo info{.goalTypes = {Goal::Star, Goal::Boss}, .starGoals = {1, 2, 3, 4, 5}};
    info.bossCount = 1;
    db->SetTestMissionInfo(45, 0, info);
    // Five colours would give 1 to 5 before the boss, but the array has four places, so the fifth
    // colour is dropped too.
    EXPECT_EQ(UIManager::GetMissionTypeArray(45, 0), (std::array<int, 4>{1, 2, 3, 4})) << "the boss is cut off";
}

TEST_F(StartBannerTest, ThePopupListsTheGoalsAndClosesOnItsOwn) {
    // The star goal makes an entry for each colour with a count, here 1 and 3. With the rock that
    // is three entries, 150 apart around the middle.
    DBManager::StageInfo info{.goalTypes = {Goal::Star, Goal::Rock}, .starGoals = {0, 6, 0, 9, 0}};
    info.rockGoal = 12;
    PlayStage(33, info);
    ui->ShowMissionPlayInfo(0, false);
    EXPECT_TRUE(Shown(ui->objGameMissionInfoFrame));
    EXPECT_TRUE(Shown(ui->objMoreTurnFrame));
    EXPECT_TRUE(Shown(ui->objBlackFrame)) << "the board dims behind it";
    EXPECT_TRUE(Shown(ui->objInfoGoalStars));
    EXPECT_TRUE(Shown(ui->objInfoGoalRock));
    EXPECT_FALSE(Shown(ui->objInfoGoalScore));
    EXPECT_EQ(ui->textGoalInfoStarsCount[1]->text, "6");
    EXPECT_EQ(ui->textGoalInfoRockCount->text, "12");
    EXPECT_EQ(EntryXs({NodeOf(ui->imageGoalInfoStars[1]), NodeOf(ui->imageGoalInfoStars[3]), ui->objInfoGoalRock}),
              (std::vector<float>{-150.0f, 0.0f, 150.0f}));
    EXPECT_EQ(ui->imageMissionInfoFrame->sprite, R().ingameMissionSprite);
    EXPECT_EQ(ui->imageAdMoreTurn->sprite, R().moreTurnSprite);
    EXPECT_TRUE(Shown(ui->imageInfoLimitTurn));
    EXPECT_FALSE(Shown(ui->imageInfoLimitTime));

    Frames(6);
    EXPECT_TRUE(ui->tweenPosInfoIn->IsEnabled()) << "it slides in after a tenth of a second";
    // The slide out has begun by frame 6 + 72 = 78, 1.3 s in. With 83 more the popup is still
    // there, and frame 162, 2.7 s in, hides it.
    Frames(72);
    EXPECT_TRUE(ui->tweenPosInfoOut->IsEnabled());
    Frames(83);
    EXPECT_TRUE(Shown(ui->objGameMissionInfoFrame));
    Frames(1);
    EXPECT_FALSE(Shown(ui->objGameMissionInfoFrame)) << "gone 2.7 s after it opened";
    EXPECT_FALSE(Shown(ui->objMoreTurnFrame));
    EXPECT_TRUE(Shown(ui->objBlackFrame)) << "the start sequence lifts the dimming";

    ui->ShowMissionPlayInfo(0, true);
    // Well past the 2.7 s after which the ordinary popup is gone.
    StepSeconds(5.0f);
    EXPECT_TRUE(Shown(ui->objGameMissionInfoFrame)) << "a tutorial's popup stays";
    ui->HideMissionInfoPopup();
    // Hiding is not immediate: the popup may still slide out, and 0.41 s is enough for it to be
    // gone.
    StepSeconds(0.41f);
    EXPECT_FALSE(Shown(ui->objGameMissionInfoFrame));
}

TEST_F(StartBannerTest, EntriesOfAnAllClearManyKindsAndDangleCovers) {
    PlayStage(34, {.goalTypes = {Goal::ClearAllStar}, .clearStarGoals = {1, 1, 1, 1, 1}});
    ui->ShowMissionPlayInfo(0, false);
    for (int c = 0; c < 5; ++c) EXPECT_FALSE(Shown(ui->imageGoalInfoStars[static_cast<std::size_t>(c)]));
    // Clearing all colours uses the single icon at index 5 in place of the five colour icons, so
    // one entry stands at x 0.
    EXPECT_TRUE(Shown(ui->imageGoalInfoStars[5]));
    EXPECT_EQ(At(ui->imageGoalInfoStars[5]).x, 0.0f) << "the only placed entry";

    // Four colours and three other goals make seven entries, for which the popup has no spread and
    // leaves x at 0.
    DBManager::StageInfo many{.goalTypes = {Goal::Star, Goal::Rock, Goal::Jelly, Goal::Ice}, .starGoals = {1, 1, 1, 1, 0}};
    many.rockGoal = many.jellyGoal = 2;
    PlayStage(35, many);
    ui->ShowMissionPlayInfo(0, false);
    EXPECT_EQ(EntryXs({NodeOf(ui->imageGoalInfoStars[0]), NodeOf(ui->imageGoalInfoStars[3]), ui->objInfoGoalRock,
                       ui->objInfoGoalJelly, ui->objInfoGoalIce}),
              std::vector<float>(5, 0.0f))
        << "seven entries all stand in the middle";

    DBManager::StageInfo covered{.goalTypes = {Goal::Rock, Goal::Jelly, Goal::Bat}};
    covered.rockGoal = covered.jellyGoal = covered.batGoal = 3;
    covered.dangleHps = {1, 1, 1, 0, 0};
    // The first two dangles share type 2 and so share one badge, number 1. The third has type -1
    // and gives none, although it has a cover.
    covered.dangleType = {2, 2, -1, 0, 0};
    covered.dangleCover = 11100;
    PlayStage(36, covered);
    ui->ShowMissionPlayInfo(0, false);
    // Entries stand at -150, 0 and 150: the Rock, the Bat and the Jelly in the popup's order.
    EXPECT_TRUE(Shown(ui->transSlotInfoDangleCoversInfos[1]));
    // The badge is set 70 to the right of the middle entry at x 0 and 55 down, so that it sits
    // beside the icon.
    EXPECT_EQ(At(ui->transSlotInfoDangleCoversInfos[1]), (platform::Vec2{70.0f, -55.0f}));
    for (std::size_t j : {0u, 2u, 3u}) EXPECT_FALSE(Shown(ui->transSlotInfoDangleCoversInfos[j])) << j;
}

// The box a picture covers on the canvas, as drawn.
struct Box {
    platform::Vec2 low, high;
    bool Overlaps(const Box& o) const {
        // The comparisons are strict, so boxes that only touch do not overlap: one from 10 to 20
        // and one from 20 to 30 fail 20 < 20.
        return low.x < o.high.x && o.low.x < high.x && low.y < o.high.y && o.low.y < high.y;
    }
};

// Carries two opposite corners of the picture, taken around its centre, through the node's world
// transform. Taking the smaller and larger of each coordinate keeps low below high when a scale is
// negative. Two corners are enough as long as the picture is not tilted.
Box DrawnBox(const platform::Image& image) {
    const platform::Affine2 world = image.GetNode().WorldTransform();
    const platform::Vec2 half = image.Size() * 0.5f;
    const platform::Vec2 a = world.Apply({-half.x, -half.y});
    const platform::Vec2 b = world.Apply({half.x, half.y});
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

TEST_F(StartBannerTest, ADangleCoverBadgeLapsOverNoGoalIcon) {
    // Four entries, 120 apart: three colours and the webs; a covered dangle holds a yellow ball.
    DBManager::StageInfo info{.goalTypes = {Goal::Star, Goal::SpiderWeb}, .starGoals = {5, 5, 5, 0, 0}};
    info.webGoal = 12;
    info.dangleHps = {3, 0, 0, 0, 0};
    info.dangleType = {1, 0, 0, 0, 0};
    info.dangleCover = 10000;
    PlayStage(38, info);
    ui->ShowMissionPlayInfo(0, false);
    const platform::Node* cover = ui->transSlotInfoDangleCoversInfos[0];
    // Stops the test here if the badge is missing, since the next line dereferences it.
    ASSERT_TRUE(Shown(cover));
    const Box badge = DrawnBox(*cover->GetComponent<platform::Image>());
    for (std::size_t c = 0; c < 3; ++c) {
        EXPECT_FALSE(badge.Overlaps(DrawnBox(*ui->imageGoalInfoStars[c]))) << "colour " << c;
    }
    EXPECT_FALSE(badge.Overlaps(DrawnBox(*ui->imageGoalInfoWeb)));
}

TEST_F(StartBannerTest, IconsDigitsAndTheFramePictureOfAStage) {
    DBManager::StageInfo over{.goalTypes = {Goal::Over, Goal::Combo}};
    over.overGoal = 3;
    over.overCount = 8;
    over.comboGoal = 45;
    PlayStage(37, over);
    ui->ShowMissionPlayInfo(0, false);
    EXPECT_EQ(ui->imageOverGoalInfo->sprite, R().overGoalSprite[4]);
    // The digits fill from index 2 downwards, highest first: 45 puts 4 in picture 2 and 5 in
    // picture 1, and picture 0 stays hidden. A single 7 uses picture 2 alone.
    EXPECT_EQ(ui->imageGoalComboInfoTexts[2]->sprite, R().comboCountSprites[4]);
    EXPECT_EQ(ui->imageGoalComboInfoTexts[1]->sprite, R().comboCountSprites[5]);
    EXPECT_FALSE(Shown(ui->imageGoalComboInfoTexts[0]));
    // A count of 8 gave picture 4 above, while 17 gives picture 0.
    over.overCount = 17;
    over.comboGoal = 7;
    PlayStage(37, over);
    ui->ShowMissionPlayInfo(0, false);
    EXPECT_EQ(ui->imageOverGoalInfo->sprite, R().overGoalSprite[0]);
    EXPECT_EQ(ui->imageGoalComboInfoTexts[2]->sprite, R().comboCountSprites[7]);
    EXPECT_FALSE(Shown(ui->imageGoalComboInfoTexts[1]));

    // The higher number has the plain frame and the lower one the hard frame, so hardness does not
    // simply begin at some stage.
    for (const auto& [stage, hard] : std::vector<std::pair<int, bool>>{{508, false}, {492, true}}) {
        PlayStage(stage, {.goalTypes = {Goal::Score}});
        ui->ShowMissionPlayInfo(0, false);
        EXPECT_EQ(ui->imageMissionInfoFrame->sprite, hard ? R().ingameMissionHardSprite : R().ingameMissionSprite) << stage;
    }
    PlayStage(300, {.limitType = Limit::Time, .goalTypes = {Goal::Score}});
    // A second entry for stage 300, under step 1, makes it a stage of several steps, which selects
    // the multi-step frame.
    db->SetTestMissionInfo(300, 1, {.goalTypes = {Goal::Score}});
    player->SetLanguage(ToInt(DataMaster::LanguageType::Japanese));
    ui->ShowMissionPlayInfo(0, false);
    EXPECT_EQ(ui->imageMissionInfoFrame->sprite, R().ingameMissionMultiSpriteJp) << "several steps, in Japanese";
    EXPECT_EQ(ui->imageInfoLimitTime->sprite, R().missionInfoTimeFlagJp);
    EXPECT_EQ(ui->imageAdMoreTurn->sprite, R().moreTimeSpriteJp);
    EXPECT_TRUE(Shown(ui->objLimitTime));

    PlayStage(9902, {.goalTypes = {Goal::Score}});
    ui->ShowMissionPlayInfo(0, false);
    // For this stage the rank entry takes the place of the score entry, though its goal type is
    // Score.
    EXPECT_TRUE(Shown(ui->objInfoGoalRank));
    EXPECT_FALSE(Shown(ui->objInfoGoalScore));
}

}  // namespace
