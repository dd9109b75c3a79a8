/*
 * Opens lobby popups in a headless game and saves a picture of each one. The constructor takes the
 * game from the title to the lobby, and the tests then call the MenuManager handlers directly
 * instead of sending touches. Stages are picked from the DBManager table by their properties, so
 * no test depends on a certain stage number keeping its content. Little is asserted beyond the
 * popup being open, since a person judges the pictures.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/DBManager.h"
#include "core/PlayerInfoManager.h"
#include "lobby/MenuManager.h"
#include "support/HeadlessGame.h"
#include "support/ScreenshotFolder.h"
#include "support/StoredPreferences.h"

namespace {

// The stage-info popup of a one-step, a three-step and a time stage, and the rank popups, as a
// player sees them over the lobby, written under the build folder for a person to look at.
class StageInfoScreenshotTest : public ::testing::Test {
protected:
    // The preferences have to be filled before the game is built, which is why Cleared is static
    // and runs in the initialiser list.
    StageInfoScreenshotTest() : game(Cleared()) {
        game.StepSeconds(1.2);
        MenuManager::GetInstance()->OnClickTitleButton();
        game.StepSeconds(3.0);
    }

    static std::unique_ptr<platform::Preferences> Cleared() {
        testing_support::Stored stored{{"Gold", 1200}, {"RankRecordTimeScore", 9000}};
        for (int stage = 1; stage <= 300; ++stage) stored.emplace_back("Stage_" + std::to_string(stage) + "_Star", 1);
        return testing_support::Holding(stored);
    }

    // The first shipped stage that fits.
    static int FirstStage(const std::function<bool(const DBManager&, int)>& fits) {
        // The lowest matching number wins, and 0 means that nothing fits, because stages count
        // from 1. OpenStage turns that 0 into a failure, while the three-step case replaces it.
        const DBManager& db = *DBManager::GetInstance();
        for (int stage = 1; stage <= DataMaster::stageOpenCount; ++stage) {
            if (db.HasStage(stage) && fits(db, stage)) return stage;
        }
        return 0;
    }

    void Save(const std::string& name) {
        // Gives the popup half a second of game time first, so that the picture shows it after the
        // last click has taken effect.
        game.StepSeconds(0.5);
        shots.Save(game.GetScene(), name);
    }

    void OpenStage(int stage, const char* which) {
        ASSERT_GT(stage, 0) << "no " << which << " stage in the table";
        MenuManager::GetInstance()->OnClickClosePopupButton();
        MenuManager::GetInstance()->OnClickedPopupItemButton(stage);
        ASSERT_TRUE(MenuManager::GetInstance()->IsActivedInfoPopup());
    }

    testing_support::ScreenshotFolder shots{"lobby"};
    testing_support::HeadlessGame game;
};

TEST_F(StageInfoScreenshotTest, TheStagePopupOfOneStepThreeStepsAndATimeStage) {
    ASSERT_TRUE(shots.CanDraw());
    const int manyGoals = FirstStage([](const DBManager& db, int stage) {
        // The step count is the index of the last step: 0 stands for one step and 2 for three,
        // numbered 0, 1 and 2.
        return db.GetStepCount(stage) == 0 && db.GetLimitType(stage, 0) == DataMaster::LimitType::Turn &&
               db.GetGoalType(stage, 0).Count() >= 2;
    });
    OpenStage(manyGoals, "one-step");
    MenuManager::GetInstance()->OnClickedBuyReadyItemButton(1);
    Save("stage-info-one-step.png");

    int threeSteps = FirstStage([](const DBManager& db, int stage) { return db.GetStepCount(stage) == 2; });
    if (threeSteps == 0) {
        // The shipped table may hold none: one is written over stage 3 with its own step as every step.
        DBManager& db = *DBManager::GetInstance();
        // A copy of step 0, written as steps 1 and 2 below, which makes stage 3 match the count of
        // 2 searched for above.
        DBManager::StageInfo step = db.GetStageInfo(3, 0);
        db.SetTestMissionInfo(3, 1, step);
        db.SetTestMissionInfo(3, 2, step);
        threeSteps = 3;
    }
    OpenStage(threeSteps, "three-step");
    MenuManager::GetInstance()->OnClickedMissionInfoStepButton(1);
    Save("stage-info-three-steps.png");

    OpenStage(FirstStage([](const DBManager& db, int stage) {
        return db.GetLimitType(stage, 0) == DataMaster::LimitType::Time;
    }), "time");
    Save("stage-info-time.png");
}

TEST_F(StageInfoScreenshotTest, TheRankSelectionAndOneModesInformation) {
    ASSERT_TRUE(shots.CanDraw());
    MenuManager::GetInstance()->OnClickedRankGameSelectButton();
    Save("rank-select.png");
    MenuManager::GetInstance()->OnClickedInfoRankButton(2);
    Save("rank-info.png");
}

}  // namespace
