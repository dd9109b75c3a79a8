/*
 * Checks the popups that end a stage: clear, game over, continue and the rank results, with their
 * counting numbers, coins, bonus buttons and pictures. The fixture replaces the interface's links
 * to the daily mission, the star box and the rank grade with lambdas over its own fields, so a
 * test sets a field and then opens a popup. Counters and effects run over later frames, and the
 * tests step to just before or after a change. Where one test opens a popup repeatedly, ui->Init
 * may be called in between to start from closed popups.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "hud/HudFixture.h"
#include "platform/FrameAnimator.h"
#include "platform/Tween.h"

namespace {

using Language = DataMaster::LanguageType;
using Limit = DataMaster::LimitType;
using Rank = DataMaster::RankGameType;

class ResultPopupsTest : public HudFixture {
protected:
    ResultPopupsTest() {
        // The lambdas capture this, so they read the fields at the time of the call and a test can
        // change them after construction. The fields already have their initial values when this
        // body runs.
        ui->dailyMission = [this] { return daily; };
        // A change adds to the shown number while a reset copies the stored one, so a test can
        // tell a landed coin from a refresh.
        ui->onChangeStarRewardText = [this](int value) { starBoxShown += value; };
        ui->onResetStarRewardText = [this] { starBoxShown = starBoxStored; };
        ui->rankGrade = [this](Rank, int) { return grade; };
    }

    // Every text a label shows, in order, until it stops changing for `quietFrames`.
    std::vector<std::string> TextsOf(const platform::Text* label, int maxFrames) {
        // The list starts with the text present before any frame is stepped.
        std::vector<std::string> shown{label->text};
        for (int f = 0; f < maxFrames; ++f) {
            scene.AdvanceFrame();
            // Only a text that differs from the last one kept is added, so a label that stands
            // still gives one entry. The label is read once a frame, and two changes within one
            // frame would count as one.
            if (label->text != shown.back()) shown.push_back(label->text);
        }
        return shown;
    }

    // These values make the counter read "2 / 5" and leave the mission open with today's stage
    // counted, the state in which the coin burst plays.
    UIManager::DailyMissionView daily{.count = 2, .countDone = 5, .missionType = 0, .isFull = false, .isCountedToday = true};
    int starBoxStored = 3;
    int starBoxShown = 3;
    int grade = 4;
};

TEST_F(ResultPopupsTest, TheClearScoreCountsUpInTheHudsSteps) {
    player->SetStageNum(20);
    ui->ShowStageClearUI(3000, 10, 0);
    // A wait of 0.04 s is 2.4 frames and can take three, so 26 steps need at most 78 of the 90
    // frames.
    std::vector<std::string> shown = TextsOf(ui->gameClearScore, 90);
    // 1024, 1536, 2048, 2304, 2560, then 64s to 2880, 16s to 2992... 26 steps of 0.04 s.
    const std::vector<std::string> start = {"1024", "1536", "2048", "2304", "2560", "2624"};
    ASSERT_GE(shown.size(), start.size());
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 6), start);
    EXPECT_EQ(shown.size(), 26u);
    EXPECT_EQ(shown.back(), "3000");
    // The steps shrink as the rest does: the last gains are 2, then 1 four times, so the count
    // ends exactly on the score without passing it.
    const std::vector<std::string> end = {"2994", "2996", "2997", "2998", "2999", "3000"};
    EXPECT_EQ(std::vector<std::string>(shown.end() - 6, shown.end()), end);
    EXPECT_EQ(ui->playLevelValue->text, "20");
    EXPECT_EQ(ui->textGetFeverCoin->text, "+10");
}

TEST_F(ResultPopupsTest, AFirstClearPopsTheStarFliesTheCoinToTheStarBoxAndOffersTheSmallBonus) {
    player->SetStageNum(20);
    starBoxShown = 2;  // one less until the coin lands
    // The last argument is 0 for a stage not cleared before; the replay test passes 1.
    ui->ShowStageClearUI(500, 10, 0);
    platform::Node* star = ui->objImageClearStar[1];
    EXPECT_TRUE(ui->IsActivedClearPopup());
    EXPECT_FALSE(Shown(star)) << "a stage never cleared shows its star when it pops in";
    EXPECT_FALSE(Shown(ui->objClearFrameButtons));
    // Empties the record so that giftStarIn, looked for below, can only come from the frames
    // stepped here.
    TakeSounds();
    Frames(30);
    EXPECT_TRUE(Shown(star));
    EXPECT_TRUE(ui->tweenScaleClearStars[1]->IsEnabled());
    EXPECT_TRUE(Shown(ui->imageGetFeverCoin[1])) << "the coin is on its way";
    // 29 frames of the coin, each a wait of 0.02 s (two frames at 60 a second), then its sound
    // and the box's star.
    Frames(56);
    // The coin is under way at frame 30 and needs 29 x 2 = 58 frames, so it lands near frame 88:
    // frame 86 is still before it and frame 90 after it.
    EXPECT_EQ(starBoxShown, 2);
    Frames(4);
    EXPECT_EQ(starBoxShown, 3);
    const std::vector<std::string> sounds = TakeSounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "giftStarIn"), sounds.end());
    EXPECT_TRUE(Shown(ui->objClearFrameButtons));
    EXPECT_TRUE(Shown(ui->objClearGoldBonusButton));
    EXPECT_TRUE(Shown(ui->objClearGoldBonusSmallButton));
    Frames(120);
    EXPECT_FALSE(Shown(ui->imageGetFeverCoin[1]));
    EXPECT_EQ(starBoxShown, starBoxStored) << "the box counter shows the stored count again";
}

TEST_F(ResultPopupsTest, AReplayShowsTheStarAtOnceWithNoCoinAndNoSmallBonus) {
    player->SetStageNum(20);
    ui->ShowStageClearUI(500, 0, 1);
    EXPECT_TRUE(Shown(ui->objImageClearStar[1]));
    Frames(30);
    EXPECT_FALSE(Shown(ui->imageGetFeverCoin[1]));
    // The coroutine itself is absent, so the coin is not merely hidden at this moment.
    EXPECT_FALSE(ui->IsRunning("PlayGetFeverCoinEffect"));
    Frames(32);
    EXPECT_TRUE(Shown(ui->objClearGoldBonusButton));
    EXPECT_FALSE(Shown(ui->objClearGoldBonusSmallButton));
    EXPECT_EQ(ui->textGetFeverCoin->text, "+0");
}

TEST_F(ResultPopupsTest, TheDailyCoinBurstPlaysFromStageThreeWhenTheStageCountedAndTheMissionIsOpen) {
    struct Case {
        int stage;
        bool isFull;
        bool isCounted;
        bool bursts;
    };
    // Stages 1 to 3 with the same flags find the threshold; the two further stage 3 cases each
    // turn one condition off, and stage 40 shows that there is no upper end nearby.
    for (const Case c : {Case{1, false, true, false}, Case{2, false, true, false}, Case{3, false, true, true},
                         Case{3, true, true, false}, Case{3, false, false, false}, Case{40, false, true, true}}) {
        player->SetStageNum(c.stage);
        daily.isFull = c.isFull;
        daily.isCountedToday = c.isCounted;
        // Closes the popup of the previous case before the next one opens.
        ui->Init();
        ui->ShowStageClearUI(100, 0, 1);
        bool burst = false;
        for (int f = 0; f < 90; ++f) {
            scene.AdvanceFrame();
            // Remembers a burst seen in any of the 90 frames, because the effect may be over again
            // before the last one.
            burst = burst || Shown(ui->aniGetCoinEffect);
        }
        EXPECT_EQ(burst, c.bursts) << "stage " << c.stage;
    }
}

TEST_F(ResultPopupsTest, TheDailyCounterIsLeftOnStageOneAndTheIconFollowsTheMissionType) {
    ui->textClearDailyCount->text = "as it was";
    // True is the stage one form, which must not touch the text; false writes count and countDone.
    ui->SetClearDailyText(true);
    EXPECT_EQ(ui->textClearDailyCount->text, "as it was");
    ui->SetClearDailyText(false);
    EXPECT_EQ(ui->textClearDailyCount->text, "2 / 5");

    // The bomb pictures do not follow the type numbers: type 2 uses sprite 2 but type 3 uses 5 and
    // type 4 uses 1. Types 0 and 7 both give the star.
    const std::pair<int, std::string> icons[] = {
        {0, R().dailyStarSprite},  {1, R().bombSprites[0]}, {2, R().bombSprites[2]}, {3, R().bombSprites[5]},
        {4, R().bombSprites[1]},   {5, R().bombSprites[4]}, {6, R().bombSprites[6]}, {7, R().dailyStarSprite}};
    for (const auto& [type, sprite] : icons) {
        daily.missionType = type;
        ui->SetClearDailyImage();
        EXPECT_EQ(ui->imageDailyButtonImage->sprite, sprite) << "mission type " << type;
    }
}

TEST_F(ResultPopupsTest, AVideosGoldIsAddedToTheShownCoinsAndItsButtonGoes) {
    player->SetStageNum(20);
    ui->ShowStageClearUI(100, 10, 0);
    Frames(62);
    ui->OnClickedClearGoldButton();
    // The label starts at +10, the large bonus adds 300 and the small one below adds 5, giving
    // +310 and +315. The sum is built on the number read from the label.
    EXPECT_EQ(ui->textGetFeverCoin->text, "+310");
    EXPECT_FALSE(Shown(ui->objClearGoldBonusButton));
    ui->OnClickedClearGoldSmallButton();
    EXPECT_EQ(ui->textGetFeverCoin->text, "+315");
    EXPECT_FALSE(Shown(ui->objClearGoldBonusSmallButton));

    for (const std::string& text : {std::string(), std::string("soon")}) {
        ui->textGetFeverCoin->text = text;
        ui->OnClickedClearGoldButton();
        EXPECT_EQ(ui->textGetFeverCoin->text, text) << "a text with no number is left alone";
    }
    ui->ShowGameOverUI();
    EXPECT_TRUE(Shown(ui->objFailGoldBonusButton));
    ui->OnClickedFailGoldButton();
    EXPECT_FALSE(Shown(ui->objFailGoldBonusButton));
}

TEST_F(ResultPopupsTest, TheLimitCountsDownInStepsOfTwoAndLeavesZeroAlone) {
    struct Case {
        const char* shown;
        std::vector<std::string> steps;
        int frameGap;  // 1 / L0 s
    };
    // From 7 the steps are 5, 3 and 1, and the last takes only 1 so as not to pass zero. The gap
    // comes from the starting value: 60 / 7 is about 9 frames and 60 / 4 is 15. Zero has no step
    // and so no gap to check.
    for (const Case& c : {Case{"7", {"7", "5", "3", "1", "0"}, 9}, Case{"4", {"4", "2", "0"}, 15}, Case{"0", {"0"}, 0}}) {
        ui->objLimitTurn->SetActive(true);
        ui->leftTurn->text = c.shown;
        ui->ShowLimitDiscount();
        // The countdown waits about a second before its first step, so the record starts one frame
        // short of that.
        Frames(59);
        std::vector<std::string> shown{ui->leftTurn->text};
        std::vector<std::int64_t> at{scene.GetClock().FrameCount()};
        for (int f = 0; f < 60; ++f) {
            scene.AdvanceFrame();
            if (ui->leftTurn->text == shown.back()) continue;
            shown.push_back(ui->leftTurn->text);
            at.push_back(scene.GetClock().FrameCount());
        }
        EXPECT_EQ(shown, c.steps) << "from " << c.shown;
        // Starts at 2 because at[0] is when recording began, not a change of text; the first true
        // gap lies between at[1] and at[2]. One frame of tolerance covers the rounding of 8.57 to
        // 9.
        for (std::size_t i = 2; i < at.size(); ++i) EXPECT_NEAR(at[i] - at[i - 1], c.frameGap, 1) << "from " << c.shown;
    }
}

TEST_F(ResultPopupsTest, TheContinueOfferPicksItsPicturesByLimitAndLanguage) {
    struct Case {
        Language lang;
        Limit limit;
        std::string more;
        std::string video;
    };
    // Only Japanese has its own more-time and more-turn pictures here, while the video label also
    // has a Korean one. French takes the English label.
    const Case cases[] = {
        {Language::Japanese, Limit::Time, R().moreTimeSpriteJp, R().rankContinueAdTimeJP},
        {Language::Korean, Limit::Time, R().moreTimeSprite, R().rankContinueAdTimeKR},
        {Language::French, Limit::Time, R().moreTimeSprite, R().rankContinueAdTimeEN},
        {Language::English, Limit::Turn, R().moreTurnSprite, R().rankContinueAdTurnEN},
        {Language::Japanese, Limit::Turn, R().moreTurnSpriteJp, R().rankContinueAdTurnJP},
    };
    for (const Case& c : cases) {
        player->SetLanguage(ToInt(c.lang));
        ui->Init();
        // Rank::End means no rank game and opens the plain popup; a real rank kind, as below,
        // opens the rank popup instead, never both.
        ui->ShowGameContinueUI(c.limit, Rank::End, 0, 0);
        EXPECT_TRUE(ui->IsActivedContinuePopup());
        EXPECT_FALSE(ui->IsActivedRankContinuePopup());
        EXPECT_TRUE(Shown(ui->objAllBlackFrame));
        EXPECT_EQ(ui->imageContinueMoreTurn->sprite, c.more) << ToInt(c.lang);
        EXPECT_EQ(ui->imageContinueAdText->sprite, c.video) << ToInt(c.lang);
    }
    player->SetLanguage(ToInt(Language::English));
    ui->Init();
    ui->ShowGameContinueUI(Limit::Time, Rank::TimeLink, 1200, 800);
    EXPECT_TRUE(ui->IsActivedRankContinuePopup());
    EXPECT_FALSE(ui->IsActivedContinuePopup());
    EXPECT_EQ(ui->imageContinueRankMoreTurn->sprite, R().moreTimeRankSprite);
    EXPECT_EQ(ui->textRankModeContinueBestScore->text, "1200");
    EXPECT_EQ(ui->textRankModeContinueScore->text, "800");
    EXPECT_EQ(ui->textRankModeContinueDesc->text, "Challenge the higest link!");
    ui->HideGameContinueUI();
    EXPECT_FALSE(ui->IsActivedRankContinuePopup());
}

TEST_F(ResultPopupsTest, TheRankResultShowsTheBestScoreItsMarksAndItsGrade) {
    ui->ShowRankStageClearUI(Rank::TurnScore, true, 5000, 4000);
    // The new score 5000 beats the record of 4000, so the score itself becomes the best shown. In
    // the second call 30 stays under 45 and the record is kept.
    EXPECT_TRUE(ui->IsActivedRankClearPopup());
    EXPECT_EQ(ui->textRankModeClearBestScore->text, "5000") << "a new record is the best";
    EXPECT_TRUE(Shown(ui->objRankModeClearNew));
    // The grade from the rankGrade lambda is the index into the mark sprites, here 4.
    EXPECT_EQ(ui->imageRankModeClearMark->sprite, R().rankModeMarkBigSprites[4]);
    EXPECT_TRUE(Shown(ui->imageRankModeClearPer));
    // Gives the score time to count up and the grade time to land, as the record effect waits for
    // it.
    Frames(90);
    EXPECT_EQ(ui->textRankModeClearScore->text, "5000");
    EXPECT_TRUE(Shown(ui->objRankRecordEffect)) << "shown once the grade has landed";

    // A grade of -1 is no index: mark and percentage are hidden instead of looked up.
    grade = -1;
    ui->ShowRankStageClearUI(Rank::Combo, false, 30, 45);
    EXPECT_EQ(ui->textRankModeClearBestScore->text, "45") << "the stored record";
    EXPECT_FALSE(Shown(ui->objRankModeClearNew));
    EXPECT_FALSE(Shown(ui->imageRankModeClearMark)) << "no grade, no mark";
    EXPECT_FALSE(Shown(ui->imageRankModeClearPer));
}

TEST_F(ResultPopupsTest, TheQueriesAnswerForTheirPopupsAndTheWelcomeNever) {
    EXPECT_FALSE(ui->IsActivedClearPopup());
    ui->ShowGameOverUI();
    EXPECT_TRUE(ui->IsActivedGameOverPopup());
    EXPECT_TRUE(Shown(ui->objAllBlackFrame));
    ui->HideGameOverUI();
    EXPECT_FALSE(ui->IsActivedGameOverPopup());
    ui->SetActiveWelcomePopup(true);
    // This query stays false even straight after the popup was activated, so callers cannot use it
    // to wait for the welcome popup.
    EXPECT_FALSE(ui->IsActivedWelcomePopup());
    ui->Init();
    for (const bool open : {ui->IsActivedClearPopup(), ui->IsActivedGameOverPopup(), ui->IsActivedContinuePopup(),
                            ui->IsActivedRankClearPopup(), ui->IsActivedRankContinuePopup()}) {
        EXPECT_FALSE(open) << "the stage start closes them all";
    }
}

}  // namespace
