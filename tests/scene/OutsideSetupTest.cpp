/*
 * Checks two links between the game and its outside services: a store button that buys a product,
 * and a background save that takes its date and time from the device. Both start a request and
 * then step the game, since the answers arrive later. Purchases are judged by the player's gold
 * and by the purchase reports in the scene's call list. The save is judged by what its callback
 * receives, and needs a finished sign-in first.
 */
#include "scene/OutsideSetup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "core/PlayerInfoManager.h"
#include "platform/Log.h"
#include "platform/Widgets.h"
#include "platform/outside/LocalOutsideClients.h"
#include "services/GPGManager.h"
#include "support/HeadlessGame.h"

namespace {

using Answer = platform::LocalPurchaseClient::Answer;

// A store button of the scene, bound as the shop binds its product buttons.
class PurchaseWiringTest : public ::testing::Test {
protected:
    PurchaseWiringTest() {
        platform::Node& node = game.Root().AddChild("Gold01Button");
        BindPurchaseButton(game.GetScene(), node.AddComponent<platform::Button>(), "gold_01");
        button = node.GetComponent<platform::Button>();
    }
    // Replaces the whole script, so everything except the answer returns to its default for each
    // case.
    void Script(Answer answer) {
        platform::LocalPurchaseClient::Script script;
        script.answer = answer;
        clients.Purchases().SetScript(script);
    }
    // Counts over the whole life of the game, so the expected numbers are running totals.
    int Reported() {
        return static_cast<int>(std::ranges::count_if(game.GetScene().OutsideCalls().Calls(), [](const auto& call) {
            return call.client == "attribution" && call.call == "TrackPurchase";
        }));
    }

    testing_support::HeadlessGame game;
    platform::LocalOutsideClients& clients = *platform::LocalOutsideClients::GetInstance();
    PlayerInfoManager& player = *PlayerInfoManager::GetInstance();
    platform::Button* button = nullptr;
};

TEST_F(PurchaseWiringTest, ACompletedPurchaseGrantsItsGoodsOnceAndIsReported) {
    // Gold and reports accumulate: the first purchase gives 1000 and one report, and the doubled
    // answer raises them to 2000 and two, not 3000 and three. The failed, unknown and unanswered
    // purchases then leave both unchanged.
    struct Case {
        Answer answer;
        int gold;
        int reported;
    };
    // Each case buys once more on top of the last.
    const Case cases[] = {
        {Answer::Complete, 1000, 1},        {Answer::Twice, 2000, 2}, {Answer::Fail, 2000, 2},
        {Answer::UnknownProduct, 2000, 2}, {Answer::Never, 2000, 2},
    };
    for (const Case& c : cases) {
        Script(c.answer);
        ASSERT_TRUE(button->Click());
        // Checked before any step: the request is recorded at the click, ahead of its answer and
        // of any report.
        EXPECT_EQ(game.GetScene().OutsideCalls().Calls().back(), (platform::OutsideCall{"purchases", "Purchase", "gold_01"}));
        game.StepSeconds(3.0);
        EXPECT_EQ(player.Gold(), c.gold) << static_cast<int>(c.answer);
        EXPECT_EQ(Reported(), c.reported) << static_cast<int>(c.answer);
    }
}

TEST(SaveTimeTest, ASaveIsStampedWithTheGamesWallClock) {
    testing_support::HeadlessGame game;
    // Set before signing in. From second 7, the 3 seconds stepped below cannot reach the next
    // minute, so the expected 05:06 holds even if the clock runs.
    game.GetScene().GetDevice().GetWallClock().Set({2031, 3, 4, 5, 6, 7});
    GPGManager& gpg = *GPGManager::GetInstance();
    gpg.LoginGooglePlayGames(GPGManager::ReasonLoginButton);
    game.StepSeconds(1.0);
    ASSERT_TRUE(gpg.Authenticated());
    std::optional<std::pair<std::string, std::string>> saved;
    // The callback stores the stamp only on success, so a failed save and one that never answers
    // both leave saved empty.
    gpg.BackgroundSaveState(
        {'x'}, [&](const std::string& day, const std::string& time, bool ok, bool) { if (ok) saved.emplace(day, time); },
        {});
    game.StepSeconds(2.0);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(*saved, (std::pair<std::string, std::string>{"2031-03-04", "05:06"}));
}

}  // namespace
