/*
 * Buys from the store by sending JSON commands to the control interface and checks the player's
 * goods, popups and buttons in the state that comes back. A test opens the store, may script the
 * store's answer and its delay, clicks a buy button, then steps game time to just before and just
 * after the moment something should change. The wait frame and the recommendation popups are read
 * straight from the manager singletons, which belong to the same running game. Nothing moves
 * between steps, so the seconds passed to Step decide what each check sees.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "core/PlayerInfoManager.h"
#include "lobby/MenuManager.h"
#include "platform/Node.h"
#include "platform/Widgets.h"
#include "scene/ControlInterface.h"
#include "support/HeadlessGame.h"
#include "support/StepHost.h"

using nlohmann::json;

namespace {

// A key absent from the state reads as null, which iterates as empty, so the answer is then false.
bool Has(const json& list, const std::string& name) { return std::find(list.begin(), list.end(), name) != list.end(); }

// The store driven as a bot drives it: the lobby's shop button, a product's button, the local
// store's scripted answer, and the player's goods in the state.
class ShopControlTest : public ::testing::Test {
protected:
    // The command goes out as text and the reply is parsed from text, so a test sees just what a
    // bot would.
    json Send(const json& command) { return json::parse(control.Handle(command.dump())); }
    json State() { return Send({{"cmd", "state"}}); }
    void Step(double seconds) { Send({{"cmd", "step"}, {"seconds", seconds}}); }
    void Click(const std::string& node) { ASSERT_EQ(Send({{"cmd", "click"}, {"node", node}})["ok"], true) << node; }
    void FakeStore(const json& set) { ASSERT_EQ(Send({{"cmd", "fake"}, {"client", "purchases"}, {"set", set}})["ok"], true); }
    // The title and the lobby each need time before their buttons are clicked. The greeting popups
    // are closed only if they show, and the state is read afresh for the second so that it
    // reflects the first one's closing.
    void OpenStore() {
        Step(1.2);
        Click("TitleButton");
        Step(3.1);
        if (Has(State()["popups"], "loginReward")) Click("DailyRewardResultPopupClose");
        if (Has(State()["popups"], "intro")) Click("TutoInfoPopupClose");
        Click("ShopButton");
        Step(0.1);
        ASSERT_TRUE(Has(State()["popups"], "store"));
    }
    bool Waiting() { return MenuManager::GetInstance()->objTouchBlockBlack->ActiveSelf(); }

    // The order matters: members are built from top to bottom, host needs game, and control needs
    // both.
    testing_support::HeadlessGame game;
    testing_support::StepHost host{game};
    ControlInterface control{game.Main(), host};
};

TEST_F(ShopControlTest, APackageBoughtThroughTheLocalStoreGivesItsGoodsOnce) {
    OpenStore();
    const json before = State()["player"];
    // Both deliveries fall within the 2.6 seconds stepped after the click. Paid twice, the gold
    // would rise by 10000 and each item by 40.
    FakeStore({{"answer", "twice"}, {"seconds", 1.0}});
    Click("BuyPackage1Button");
    Step(0.1);
    EXPECT_TRUE(Waiting());
    EXPECT_FALSE(Has(State()["buttons"], "BuyPackage1Button")) << "the wait frame holds the screen";

    Step(2.5);
    const json after = State()["player"];
    EXPECT_EQ(after["gold"], before["gold"].get<int>() + 5000) << "the second delivery gives nothing";
    for (int i = 0; i < 5; ++i) EXPECT_EQ(after["items"][i], before["items"][i].get<int>() + 20) << i;
    EXPECT_FALSE(Waiting());
    EXPECT_TRUE(Has(State()["popups"], "couponResult")) << "the purchase's result";
}

TEST_F(ShopControlTest, AnEventPackageIsSoldOutOnceBoughtAndTheOfferMovesOn) {
    OpenStore();
    Click("SpecialShopButton");
    Step(0.1);
    ASSERT_TRUE(Has(State()["popups"], "specialShop"));
    Click("BuyEventPackage2Button");
    Step(1.6);
    EXPECT_EQ(State()["player"]["packages"], json::parse("[false,true,false,false]"));
    // The result popup is closed first, and package 1's button is then found in the list, so
    // package 2's absence comes from its own sale and not from something covering the whole shop.
    Click("CouponResultPopupClose");
    EXPECT_FALSE(Has(State()["buttons"], "BuyEventPackage2Button")) << "under its sold-out cover";
    EXPECT_TRUE(Has(State()["buttons"], "BuyEventPackage1Button"));

    PlayerInfoManager& player = *PlayerInfoManager::GetInstance();
    player.ShowPackageRecommandPopup();
    EXPECT_TRUE(player.objRecommandPackages[0]->ActiveSelf()) << "the scan starts at package 1";
    // BuyItem grants the goods directly, with no store answer to wait for. Packages 1 and 2 are
    // now owned, so the scan passes indexes 0 and 1 and stops at 2.
    player.BuyItem("event_package_01", "order-a");
    player.ShowPackageRecommandPopup();
    EXPECT_TRUE(player.objRecommandPackages[2]->ActiveSelf());
    EXPECT_EQ(player.textRecommandPackages[1]->text, "x60");
    EXPECT_EQ(player.textRecommandPackages[4]->text, "x80");
    player.BuyItem("event_package_03", "order-b");
    player.BuyItem("event_package_04", "order-c");
    // Hidden first, so that the popup left open by the earlier offer cannot be taken for a new
    // one.
    player.HidePackageRecommandPopup();
    player.ShowPackageRecommandPopup();
    EXPECT_FALSE(player.IsActivedPackageRecommandPopup()) << "all four bought: nothing to offer";
}

TEST_F(ShopControlTest, AStoreThatNeverAnswersEndsTheWaitWithANotice) {
    OpenStore();
    const int gold = State()["player"]["gold"];
    FakeStore({{"answer", "never"}});
    Click("BuyGold3Button");
    // The two steps bracket the time limit: still waiting at 5.9 seconds, given up by 6.1.
    Step(5.9);
    EXPECT_TRUE(Waiting());
    EXPECT_FALSE(Has(State()["popups"], "error"));
    Step(0.2);
    EXPECT_FALSE(Waiting());
    EXPECT_TRUE(Has(State()["popups"], "error")) << "the player is told the purchase did not go through";
    EXPECT_EQ(State()["player"]["gold"], gold);
}

TEST_F(ShopControlTest, AFailedOrUnknownPurchaseEndsTheWaitHalfASecondLaterAndGivesNothing) {
    OpenStore();
    const int gold = State()["player"]["gold"];
    for (const char* answer : {"fail", "unknownProduct"}) {
        FakeStore({{"answer", answer}, {"seconds", 1.0}});
        Click("BuyGold1Button");
        // The answer comes at 1.0 second and the wait ends half a second later, at 1.5. The checks
        // at 1.1 and 1.6 stand on either side of that.
        Step(1.1);
        EXPECT_TRUE(Waiting()) << answer;
        Step(0.5);
        EXPECT_FALSE(Waiting()) << answer;
        EXPECT_FALSE(Has(State()["popups"], "error")) << answer << ": the store answered";
        EXPECT_EQ(State()["player"]["gold"], gold) << answer;
    }
}

TEST_F(ShopControlTest, RemovingAdsHidesItsButtonAndClosesTheOfferThatLeadsToTheNextStage) {
    OpenStore();
    PlayerInfoManager& player = *PlayerInfoManager::GetInstance();
    player.ShowAdRemoveRecommandPopup();
    Step(0.1);
    Click("BuyRemoveAdsOfferButton");
    // The purchase is already granted here while the offer is still open; the next half second
    // closes it.
    Step(1.2);
    EXPECT_EQ(State()["player"]["removeAds"], true);
    EXPECT_TRUE(player.IsActivedAdRemoveRecommandPopup());
    Step(0.5);
    EXPECT_FALSE(player.IsActivedAdRemoveRecommandPopup()) << "closed half a second after the purchase";
    EXPECT_FALSE(Has(State()["popups"], "couponResult")) << "ads removed show no result popup";
    // The button is hidden by scaling it to zero, so the check reads its scale and the handler
    // below is called directly instead of through a click.
    EXPECT_EQ(player.objiAPButton->localScale.x, 0.0f);
    player.OnClickedRemoveAdsButton();
    EXPECT_TRUE(player.IsActivedErrorPopup()) << "the owned notice";
}

}  // namespace
