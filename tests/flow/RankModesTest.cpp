/*
 * Runs the ranking modes from start to result and checks what each one measures, when a record is
 * stored and how results are graded. StartMode opens the mode's stage on a two-second clock,
 * SetMetric writes the value that play would have produced, and the clock then runs out by itself.
 * The limit first brings up the offer of a continue, and giving up leads to the result, where the
 * record is written. Records live both in the player and in the preferences, so the tests read
 * both.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/GameMaster.h"
#include "core/PreferenceKeys.h"
#include "flow/FlowFixture.h"
#include "platform/Preferences.h"

namespace {

using Mode = DataMaster::RankGameType;

// A mode's stage is this number plus the mode's own number, so the order of the modes has to match
// that of the stages.
constexpr int firstRankStage = 9901;
constexpr int timeLimit = 2;

class RankModesTest : public FlowFixture {
protected:
    // The mode's stage on a short clock, started and open to input.
    void StartMode(Mode mode) {
        // The turn modes get a time limit here as well, so a stage of any mode ends without a
        // single turn being played.
        PlayStage(firstRankStage + ToInt(mode), Endless(Limit::Time, timeLimit, 30));
        ASSERT_GE(StartAndOpen(), 0);
        ASSERT_EQ(master->GetRankGameType(), mode);
    }

    // What the mode measures, as play would have left it.
    void SetMetric(Mode mode, int value) {
        switch (mode) {
            case Mode::TurnScore:
            // Score can only be added to, so the difference is added: with 200 points on the
            // board, a value of 1500 adds 1300.
            case Mode::TimeScore: master->AddScore(value - player->Score()); break;
            case Mode::TurnLink:
            case Mode::TimeLink: master->maxLinkCount = value; break;
            default: master->comboCountTemp = value; break;
        }
    }

    int StoredRecord(Mode mode) {
        // Reads the preferences directly, past the player's own copy. A record that was never
        // written reads as 0.
        return scene.Prefs().GetInt(PreferenceKeys::RankRecords[static_cast<std::size_t>(ToInt(mode))].name, 0);
    }

    bool OfferShown() { return ui->IsActivedRankContinuePopup(); }
    bool ResultShown() { return ui->IsActivedRankClearPopup(); }

    static constexpr int waitFrames = 20 * framesPerSecond;
};

TEST_F(RankModesTest, EachModeMeasuresItsMetricAndKeepsOnlyABetterRecord) {
    // `record` is the best before the stage, `metric` the result of the stage and `stored` what
    // must remain, which is the larger of the two.
    struct Case {
        const char* name;
        Mode mode;
        int record;
        int metric;
        int stored;
    };
    const Case cases[] = {
        {"turn score: better", Mode::TurnScore, 1000, 1500, 1500},
        {"turn link: equal is no record", Mode::TurnLink, 12, 12, 12},
        {"time score: the first record", Mode::TimeScore, 0, 800, 800},
        {"time link: worse", Mode::TimeLink, 20, 15, 20},
        {"combo: better", Mode::Combo, 5, 9, 9},
    };
    for (const Case& c : cases) {
        player->SetRankScore(c.mode, c.record);
        StartMode(c.mode);
        SetMetric(c.mode, c.metric);
        EXPECT_EQ(master->RankMetric(), c.metric) << c.name;
        ASSERT_GE(FramesUntil([this] { return OfferShown(); }, waitFrames), 0) << c.name << ": the limit out offers one continue";
        EXPECT_TRUE(master->isStageClear) << c.name;
        EXPECT_EQ(StoredRecord(c.mode), c.record) << c.name << ": nothing is stored before the result";
        master->OnClickedGiveUpButton();
        ASSERT_GE(FramesUntil([this] { return ResultShown(); }, waitFrames), 0) << c.name;
        EXPECT_EQ(StoredRecord(c.mode), c.stored) << c.name;
        EXPECT_EQ(player->RankRecord(c.mode), c.stored) << c.name;
        EXPECT_EQ(ui->textRankModeClearBestScore->text, std::to_string(c.stored)) << c.name;
        // The stage is closed here so that the next mode starts from a finished one.
        master->EndStage();
    }
}

TEST_F(RankModesTest, ANewRecordLightsTheClearEffectHalfASecondLater) {
    platform::Node& effect = scene.Root().AddChild("MissionClearEffect");
    effect.SetActive(false);
    master->objMissionClearEffect = &effect;
    StartMode(Mode::TurnScore);
    SetMetric(Mode::TurnScore, 1);
    ASSERT_GE(FramesUntil([this] { return OfferShown(); }, waitFrames), 0);
    master->OnClickedGiveUpButton();
    ASSERT_GE(FramesUntil([this] { return ResultShown(); }, waitFrames), 0);
    EXPECT_FALSE(effect.ActiveSelf());
    // Thirty frames make the half second, and one more lets the effect come on.
    StepFrames(framesPerSecond / 2 + 1);
    EXPECT_TRUE(effect.ActiveSelf());
}

TEST_F(RankModesTest, AfterItsOneContinueTheLimitOutGoesStraightToTheResult) {
    StartMode(Mode::TimeScore);
    SetMetric(Mode::TimeScore, 300);
    ASSERT_GE(FramesUntil([this] { return OfferShown(); }, waitFrames), 0);
    // Exactly the price is added, so the continue can be paid for.
    player->AddGold(master->ContinuePrice());
    master->OnClickedContinueButton();
    ASSERT_GE(FramesUntil([this] { return master->isPlayable; }, waitFrames), 0) << "play goes on";
    EXPECT_NE(master->retryCount, 0);
    bool isOfferedAgain = false;
    const int frames = FramesUntil(
        [this, &isOfferedAgain] {
            // The flag keeps its value once set, so an offer that came and went before the result
            // would still be caught.
            isOfferedAgain = isOfferedAgain || OfferShown();
            return ResultShown();
        },
        60 * framesPerSecond);
    ASSERT_GE(frames, 0);
    EXPECT_FALSE(isOfferedAgain) << "a rank stage has one continue";
    EXPECT_EQ(StoredRecord(Mode::TimeScore), 300);
}

TEST_F(RankModesTest, TheGoalPanelShowsTheModesOwnBestAndStartsItsTargetAtZero) {
    // The two records differ, so a label filled from the wrong mode would show.
    player->SetRankScore(Mode::TimeLink, 23);
    player->SetRankScore(Mode::TurnScore, 4200);
    StartMode(Mode::TimeLink);
    EXPECT_EQ(ui->bestRankLinkCount->text, "23");
    EXPECT_EQ(ui->targetRankLinkCount->text, "0");
    EXPECT_EQ(ui->bestRankScoreCount->text, "0") << "the score best belongs to the score modes";
    master->EndStage();

    StartMode(Mode::TurnScore);
    EXPECT_EQ(ui->bestRankScoreCount->text, "4200");
    master->EndStage();

    // An ordinary stage after two ranking ones: 23 and 4200 must not linger on the labels.
    PlayStage(30, Endless(Limit::Turn, 20, 30));
    ASSERT_GE(StartAndOpen(), 0);
    for (const platform::Text* label : {ui->bestRankScoreCount, ui->bestRankLinkCount, ui->bestRankComboCount, ui->targetRankScoreCount,
                                        ui->targetRankLinkCount, ui->targetRankComboCount}) {
        EXPECT_EQ(label->text, "0") << label->GetNode().Name();
    }
}

TEST_F(RankModesTest, GradesFollowTheBoundsOfEachMode) {
    struct Case {
        Mode mode;
        int result;
        int grade;
    };
    // Grade 0 is the best and 9 the lowest. The pairs stand on both sides of a bound, and reaching
    // the bound is enough: 30000 points give 0, 29999 give 1.
    const Case cases[] = {
        {Mode::TurnScore, 29999, 1}, {Mode::TurnScore, 30000, 0}, {Mode::Combo, 24, 9}, {Mode::Combo, 25, 8},
        {Mode::TimeLink, 11, 8},     {Mode::TimeLink, 10, 9},     {Mode::TimeScore, 0, 9},
    };
    for (const Case& c : cases) EXPECT_EQ(player->GetRankGrade(ToInt(c.mode), c.result), c.grade) << ToInt(c.mode) << " " << c.result;
    // A result of -1 asks for the grade of the stored record, so the same call gives 4 once a
    // combo of 50 is on record.
    EXPECT_EQ(player->GetRankGrade(ToInt(Mode::Combo), -1), -1) << "no stored record, no grade";
    player->SetRankScore(Mode::Combo, 50);
    EXPECT_EQ(player->GetRankGrade(ToInt(Mode::Combo), -1), 4);
    EXPECT_EQ(player->GetRankGrade(7, 100000), 9) << "a type outside the modes";
}

}  // namespace
