/*
 * Plays the daily features, the login present and the daily mission, from launch to payout through
 * the control interface. A launch starts a headless game on given stored values, and a later
 * launch can be given what an earlier one kept, which is how a test moves from one day to the
 * next. Commands go in and state comes out as JSON; what the state does not show, such as label
 * texts and single frames of a popup, is read from the game's managers. Animations and delayed
 * popups need game time, so steps stand between a click and its checks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/PlayerInfoManager.h"
#include "lobby/MenuManager.h"
#include "platform/Node.h"
#include "platform/Preferences.h"
#include "platform/Widgets.h"
#include "scene/ControlInterface.h"
#include "support/HeadlessGame.h"
#include "support/StepHost.h"
#include "support/StoredPreferences.h"

using nlohmann::json;

namespace {

// A missing list reads as null, which is an empty range here, so the answer is then false rather
// than an exception.
bool Has(const json& list, const std::string& name) { return std::find(list.begin(), list.end(), name) != list.end(); }

// One launch of the game driven through the control interface, on a clock the test sets.
class Launch {
public:
    explicit Launch(testing_support::Stored stored) : game(testing_support::Holding(stored)) {}

    json Send(const json& command) { return json::parse(control.Handle(command.dump())); }
    json State() { return Send({{"cmd", "state"}}); }
    void Step(double seconds) { Send({{"cmd", "step"}, {"seconds", seconds}}); }
    // Returns false when the click is refused, so a caller may ignore the result to close a popup
    // that might not be open.
    bool Click(const std::string& node) { return Send({{"cmd", "click"}, {"node", node}})["ok"] == true; }
    // The assertion ends just this helper when it fails; the test itself runs on with the clock
    // unset.
    void SetClock(const std::string& moment) { ASSERT_EQ(Send({{"cmd", "clock"}, {"set", moment}})["ok"], true); }
    // The title's tap, which gives the day's login reward.
    void TapTitle() {
        // The title's button is not there from the first frame, so the tap has to wait for it. The
        // longer step afterwards gives the login present time to show.
        Step(1.2);
        ASSERT_TRUE(Click("TitleButton"));
        Step(3.1);
    }
    // What the next launch finds stored.
    testing_support::Stored Kept(std::initializer_list<const char*> keys) {
        testing_support::Stored kept;
        // Values are read as integers and an unset key is kept as 0, so this suits integer keys
        // alone, and the next launch finds such a key stored.
        for (const char* key : keys) kept.emplace_back(key, game.GetScene().Prefs().GetInt(key, 0));
        return kept;
    }

    // Must stay the first member, since the host and the interface are built from it.
    testing_support::HeadlessGame game;
    testing_support::StepHost host{game};
    ControlInterface control{game.Main(), host};
};

TEST(DailyControlTest, EachNewDayTheTitlesTapGivesTheNextLoginPresent) {
    testing_support::Stored kept;
    {
        Launch first({});
        first.SetClock("2024-05-01T10:00:00");
        const json before = first.State()["player"];
        first.TapTitle();
        ASSERT_TRUE(Has(first.State()["popups"], "loginReward"));
        const json after = first.State()["player"];
        EXPECT_EQ(after["daily"]["dailyRewardNum"], 1);
        // The day is stored as a number made of year, month and day: 1 May 2024 becomes 20240501.
        EXPECT_EQ(after["daily"]["dailyRewardTime"], 20240501);
        EXPECT_EQ(after["items"][0], before["items"][0].get<int>() + 2) << "the day's hammer and the first day's";
        EXPECT_EQ(after["items"][2], before["items"][2].get<int>() + 1);
        EXPECT_EQ(PlayerInfoManager::GetInstance()->LangType(), DataMaster::LanguageType::English);
        EXPECT_EQ(MenuManager::GetInstance()->textDailyReward->text, "x1");
        EXPECT_TRUE(first.Click("DailyRewardResultPopupClose"));
        kept = first.Kept({"DailyRewardTime", "DailyRewardNum", "Gold", "LoginDateTime"});
    }
    {
        Launch sameDay(kept);
        // Twelve hours later but still the same date: the calendar day decides, not the time
        // passed.
        sameDay.SetClock("2024-05-01T22:00:00");
        sameDay.TapTitle();
        EXPECT_FALSE(Has(sameDay.State()["popups"], "loginReward")) << "one present a day";
    }
    // Starts from what the first launch kept, so nothing the second launch of that day did can
    // affect the outcome.
    Launch nextDay(kept);
    nextDay.SetClock("2024-05-02T08:00:00");
    const int gold = nextDay.State()["player"]["gold"];
    nextDay.TapTitle();
    ASSERT_TRUE(Has(nextDay.State()["popups"], "loginReward"));
    EXPECT_EQ(nextDay.State()["player"]["gold"], gold + 200);
    EXPECT_EQ(MenuManager::GetInstance()->textDailyReward->text, "200");
    EXPECT_TRUE(Has(nextDay.State()["buttons"], "DailyBonusAdButton"));

    // The video's repeat gives the day's present once more and says so.
    MenuManager::GetInstance()->GiveDailyReward(true);
    nextDay.Step(0.1);
    EXPECT_EQ(nextDay.State()["player"]["gold"], gold + 400) << "200 for the day, 200 for its repeat";
    // The label shows the sum of both presents, while gold has risen by 400 since before the tap.
    EXPECT_EQ(MenuManager::GetInstance()->textDailyReward->text, "400");
    EXPECT_FALSE(Has(nextDay.State()["buttons"], "DailyBonusAdButton"));
    // The repeat must not move the count on, or the player would skip the next day's present.
    EXPECT_EQ(nextDay.State()["player"]["daily"]["dailyRewardNum"], 2);
}

TEST(DailyControlTest, TheDailyPopupIsLockedUntilStageTwoThenCountsAndPaysOnce) {
    Launch locked({});
    locked.TapTitle();
    locked.Click("DailyRewardResultPopupClose");
    locked.Click("TutoInfoPopupClose");
    ASSERT_TRUE(locked.Click("DailyButton"));
    locked.Step(0.1);
    ASSERT_TRUE(Has(locked.State()["popups"], "daily"));
    PlayerInfoManager& player = *PlayerInfoManager::GetInstance();
    EXPECT_TRUE(player.objDailyLockFrame->ActiveSelf());
    EXPECT_FALSE(player.objDailyFrame->ActiveSelf());

    // Stars on the first two stages open the mission. The stored count of 4 with a login date of 0
    // makes this launch a new day, so the 4 must be gone when the popup opens.
    Launch open({{"Stage_1_Star", 1}, {"Stage_2_Star", 1}, {"DailyCount", 4}, {"LoginDateTime", 0}});
    open.TapTitle();
    open.Click("DailyRewardResultPopupClose");
    // Fetched again because the second launch has its own game, while the first is still alive.
    PlayerInfoManager& second = *PlayerInfoManager::GetInstance();
    ASSERT_TRUE(open.Click("DailyButton"));
    open.Step(0.1);
    EXPECT_TRUE(second.objDailyFrame->ActiveSelf());
    EXPECT_TRUE(second.objDailyMissions[0]->ActiveSelf());
    EXPECT_EQ(second.textDailyCount->text, "0 / 10") << "a new day starts the count over";
    EXPECT_FALSE(Has(open.State()["buttons"], "DailyTipButton")) << "the clear mission has no tip";
    open.Click("DailyPopupClose");

    // Full: the paid view adds the 500 gold once, its coins come one by one, and the buttons go.
    second.dailyCount = second.GetDailyCountDone();
    // Read before the click, because opening the popup with a full count is what pays.
    const int gold = open.State()["player"]["gold"];
    ASSERT_TRUE(open.Click("DailyButton"));
    open.Step(0.3);
    EXPECT_TRUE(second.objDailyDoneFrame->ActiveSelf());
    EXPECT_EQ(open.State()["player"]["gold"], gold + 500);
    EXPECT_TRUE(second.objDailyRewardCoins[0]->ActiveSelf());
    // The gold is already paid in full while the coins are still appearing: at 0.3 seconds the
    // first is out and the third is not, at 0.7 the third is too.
    EXPECT_FALSE(second.objDailyRewardCoins[2]->ActiveSelf());
    open.Step(0.4);
    EXPECT_TRUE(second.objDailyRewardCoins[2]->ActiveSelf());
    open.Click("DailyPopupClose");
    EXPECT_FALSE(Has(open.State()["buttons"], "DailyButton")) << "paid for the day";
    // The button is gone by now, so the view is opened by a direct call; the gold must not be
    // added a second time.
    second.ShowDailyMission();
    EXPECT_EQ(open.State()["player"]["gold"], gold + 500);
}

TEST(DailyControlTest, OverAStageTheDailyButtonOpensThePopupAndLiesUnderTheStagesPopups) {
    Launch game({{"Stage_1_Star", 1}, {"Stage_2_Star", 1}});
    ASSERT_EQ(game.Send({{"cmd", "start"}, {"stage", 3}, {"seed", 11}})["ok"], true);
    // Gives the stage time to open before its button is looked for.
    game.Step(3.5);
    ASSERT_TRUE(Has(game.State()["buttons"], "DailyGameButton"));
    ASSERT_TRUE(game.Click("DailyGameButton"));
    game.Step(0.1);
    EXPECT_TRUE(Has(game.State()["popups"], "daily"));
    ASSERT_TRUE(game.Click("DailyPopupClose"));
    game.Send({{"cmd", "key"}, {"key", "back"}});
    // The key is delivered with the next frame, and the pause popup then needs some time to be
    // listed.
    game.Step(0.6);
    ASSERT_TRUE(Has(game.State()["popups"], "pause"));
    EXPECT_FALSE(Has(game.State()["buttons"], "DailyGameButton")) << "under the pause popup's dimming";
}

}  // namespace
