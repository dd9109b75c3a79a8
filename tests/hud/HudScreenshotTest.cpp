#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "board/Ball.h"
#include "board/GameMaster.h"
#include "hud/UIManager.h"
#include "platform/Display.h"
#include "platform/OffscreenCanvas.h"
#include "platform/Preferences.h"
#include "support/HeadlessGame.h"

namespace {

using Language = DataMaster::LanguageType;

struct Shot {
    const char* name;
    int stage;
    Language language;
};

// The longest link on the board, one of a colour the panel still asks for when there is one.
std::optional<platform::Vec2> ShowyTouch(GameMaster& master) {
    std::optional<platform::Vec2> touch;
    std::size_t best = 2;
    bool bestCounts = false;
    for (const BallHandle& handle : master.ballList) {
        Ball* ball = handle.Get();
        if (ball == nullptr || ball->IsDead() || !DataMaster::IsColor(ball->BallType())) continue;
        master.FindMatchBalls(ball, false);
        const std::size_t size = master.recommandList.size();
        const bool counts = master.starGoalCounts[static_cast<std::size_t>(ToInt(ball->BallType()))] > 0;
        if (size > 2 && ((counts && !bestCounts) || (counts == bestCounts && size > best))) {
            touch = ball->Position();
            best = size;
            bestCounts = counts;
        }
    }
    master.recommandList.clear();
    return touch;
}

std::unique_ptr<platform::Preferences> Speaking(Language language) {
    auto prefs = std::make_unique<platform::Preferences>();
    prefs->SetInt("Language", ToInt(language));
    return prefs;
}

class HudScreenshotTest : public ::testing::TestWithParam<Shot> {
protected:
    void Save(testing_support::HeadlessGame& game, const std::string& phase) {
        const std::filesystem::path directory = std::filesystem::path(WISPWHIRL_TEST_OUTPUT_DIR) / "hud";
        std::filesystem::create_directories(directory);
        const std::string file = (directory / (std::string(GetParam().name) + "-" + phase + ".png")).string();
        std::string error;
        ASSERT_TRUE(platform::SaveScreenshot(*display, game.GetScene(), file, error)) << error;
        const auto image = display->Capture(game.GetScene());
        ASSERT_TRUE(image);
        // The top frame's purple stands over the sky at the top of every picture.
        const platform::Rgba8 top = image->At(360, 12);
        EXPECT_GT(top.b, top.g) << phase;
        EXPECT_GT(top.r, top.g) << phase;
    }

    // A dangle's cover veils its goal slot: the goal's colour still shows beside the chain.
    void ExpectCoveredGoalsReadable(testing_support::HeadlessGame& game, const UIManager& ui) {
        const auto image = display->Capture(game.GetScene());
        ASSERT_TRUE(image);
        for (const platform::Node* cover : ui.transSlotTopDangleCovers) {
            if (cover == nullptr || !cover->ActiveInHierarchy()) continue;
            const platform::Vec2 at = cover->WorldPosition();
            // Off the chain, which runs from the top left to the bottom right.
            const platform::Rgba8 seen = image->At(static_cast<int>(360.0f + at.x + 12.0f), static_cast<int>(640.0f - at.y - 12.0f));
            const int spread = std::max({seen.r, seen.g, seen.b}) - std::min({seen.r, seen.g, seen.b});
            EXPECT_GT(spread, 40) << "a grey tile hides the goal under it";
        }
    }

    std::unique_ptr<platform::OffscreenCanvas> display = platform::OffscreenCanvas::Create();
};

// Each stage at its mission-info popup, at the Go banner, with a link held, and with its icons
// flying after the pop: saved under the build folder's test-output/hud/ to look at.
TEST_P(HudScreenshotTest, AStageAsAPlayerSeesIt) {
    ASSERT_TRUE(display);
    testing_support::HeadlessGame game(Speaking(GetParam().language));
    ASSERT_TRUE(game.Main().StartStage(GetParam().stage));
    UIManager& ui = *UIManager::GetInstance();
    game.StepSeconds(1.0);
    EXPECT_EQ(ui.ShownPopups(), std::vector<std::string>{"missionInfo"});
    Save(game, "info");
    game.StepSeconds(2.1);
    EXPECT_TRUE(ui.objStageGoEffect->ActiveInHierarchy() || ui.objStageReadyEffect->ActiveInHierarchy());
    Save(game, "banner");
    ExpectCoveredGoalsReadable(game, ui);
    game.StepSeconds(1.5);
    GameMaster& master = *GameMaster::GetInstance();
    ASSERT_TRUE(master.isPlayable);

    const auto touch = ShowyTouch(master);
    ASSERT_TRUE(touch);
    game.TouchWorld(*touch);
    game.StepFrames(4);
    EXPECT_TRUE(ui.chainValue->GetNode().ActiveInHierarchy());
    Save(game, "link");
    game.Release();
    game.StepSeconds(0.3);
    Save(game, "play");
}

INSTANTIATE_TEST_SUITE_P(Stages, HudScreenshotTest,
                         ::testing::Values(Shot{"turn", 62, Language::English}, Shot{"time", 165, Language::English},
                                           Shot{"four-goals", 336, Language::English}, Shot{"arabic", 90, Language::Arabic}),
                         [](const ::testing::TestParamInfo<Shot>& info) {
                             std::string name = info.param.name;
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
