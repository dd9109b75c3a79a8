/*
 * Drives the star box and the card collection through ControlInterface, with JSON commands for
 * clicks and time and a state reply to check against. Each fixture stores the stars, gold or owned
 * cards its test needs before the game starts, and OpenLobby then brings the game to a lobby
 * without popups in the way. Where no button can be clicked, such as the end of a video, the tests
 * call the PlayerInfoManager handler directly. Time has to be stepped between clicks, because
 * buttons are offered only once the popups have finished moving.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "core/PlayerInfoManager.h"
#include "lobby/MenuManager.h"
#include "lobby/SlotCollect.h"
#include "platform/Node.h"
#include "platform/Widgets.h"
#include "scene/ControlInterface.h"
#include "support/HeadlessGame.h"
#include "support/StepHost.h"
#include "support/StoredPreferences.h"

using nlohmann::json;

namespace {

bool Has(const json& list, const std::string& name) { return std::find(list.begin(), list.end(), name) != list.end(); }

// A collection text with the given cards owned.
std::string Owning(std::initializer_list<int> cards) {
    // One character per card, with '1' for owned and '2' for not owned. Owning({0, 3, 4, 5}) gives
    // a text that starts with "122111" and goes on with '2'.
    std::string text(150, '2');
    for (const int card : cards) text[static_cast<std::size_t>(card)] = '1';
    return text;
}

std::string OwningAll() {
    std::string text(150, '2');
    // Marks cards 0 to 47 as owned; the remaining 102 characters stay '2'.
    std::fill_n(text.begin(), 48, '1');
    return text;
}

// The star box and the collection as a bot drives them from the lobby.
class StarBoxControlTest : public ::testing::Test {
protected:
    // The stored values go in with the construction of the game, so that the player's data is
    // already there when the title runs.
    explicit StarBoxControlTest(testing_support::Stored stored = {}) : game(testing_support::Holding(std::move(stored))) {}

    // Commands and replies pass as text, so the JSON form a real bot sees is tested too.
    json Send(const json& command) { return json::parse(control.Handle(command.dump())); }
    json State() { return Send({{"cmd", "state"}}); }
    json Buttons() { return State()["buttons"]; }
    void Step(double seconds) { Send({{"cmd", "step"}, {"seconds", seconds}}); }
    void Click(const std::string& node) { ASSERT_EQ(Send({{"cmd", "click"}, {"node", node}})["ok"], true) << node; }
    // Both popups are closed only if they are showing, since which of them appears depends on the
    // stored data. The waits let the title and the lobby come up before the next click.
    void OpenLobby() {
        Step(1.2);
        Click("TitleButton");
        Step(3.1);
        // The first day's login reward stands over the lobby.
        if (Has(State()["popups"], "loginReward")) Click("DailyRewardResultPopupClose");
        if (Has(State()["popups"], "intro")) Click("TutoInfoPopupClose");
        Step(0.1);
    }
    PlayerInfoManager& Player() { return *PlayerInfoManager::GetInstance(); }

    // The order matters: host and control refer to the game, so it is built first and destroyed
    // last.
    testing_support::HeadlessGame game;
    testing_support::StepHost host{game};
    ControlInterface control{game.Main(), host};
};

class StarBoxAtGoalTest : public StarBoxControlTest {
protected:
    // Seven stars against a first goal of 5, so that opening the box leaves 2 and shows that the
    // surplus is kept.
    StarBoxAtGoalTest() : StarBoxControlTest({{"StarReward", 7}}) {}
};

TEST_F(StarBoxAtGoalTest, ABoxOpenedAtTheGoalGivesTheFirstCardAndOffersAnother) {
    OpenLobby();
    Click("StarBoxButton");
    Step(0.1);
    EXPECT_TRUE(Has(State()["popups"], "starBox"));
    EXPECT_FALSE(Has(Buttons(), "StarRewardOKButton")) << "the box is still dropping in";
    EXPECT_FALSE(Has(Buttons(), "StarRewardPopupClose")) << "a box presented is opened, not closed";
    Step(0.8);
    ASSERT_TRUE(Has(Buttons(), "StarRewardOKButton"));
    EXPECT_EQ(State()["player"]["starReward"], 7) << "nothing is paid before the box opens";

    Click("StarRewardOKButton");
    // Opening takes the goal of 5 from the 7 stars, counts one box and raises the next goal to 10.
    json player = State()["player"];
    EXPECT_EQ(player["starReward"], 2);
    EXPECT_EQ(player["starRewardNum"], 1);
    EXPECT_EQ(player["starRewardGoal"], 10);
    // The first card may be card 0 or card 1. The game's own ownership flag tells which one was
    // given, and the reported list must begin with the same card.
    EXPECT_EQ(player["collection"]["cards"].front(), Player().hasCollect[1] ? 1 : 0);
    EXPECT_FALSE(Has(Buttons(), "StarRewardPopupClose"));
    // The closing and follow-up buttons come only after the card has been shown, so they are
    // checked absent before this wait and present after it.
    Step(1.4);
    const json buttons = Buttons();
    EXPECT_TRUE(Has(buttons, "StarRewardPopupClose"));
    EXPECT_TRUE(Has(buttons, "NewCollectionButton"));
    EXPECT_TRUE(Has(buttons, "StarRewardGoldButton")) << "a star box offers another for gold";
    EXPECT_TRUE(Has(buttons, "StarRewardAdButton")) << "or for a video";
    EXPECT_FALSE(Has(buttons, "StarRewardDoubleAdButton"));
    EXPECT_FALSE(Player().textCollectGet->text.empty());

    Click("NewCollectionButton");
    Step(0.1);
    EXPECT_TRUE(Has(State()["popups"], "collection"));
    EXPECT_FALSE(Has(State()["popups"], "starBox"));
    // The reported card number is also the index of its slot, which leads from the state reply to
    // the slot on screen.
    const SlotCollect& slot = *Player().slotCollects[static_cast<std::size_t>(State()["player"]["collection"]["cards"].front().get<int>())];
    EXPECT_TRUE(slot.objNewMark->ActiveSelf()) << "the new card is marked";
    EXPECT_TRUE(slot.isUnlocked);
}

class StarBoxAllOwnedTest : public StarBoxControlTest {
protected:
    // Five stars pay for exactly one box, and 600 gold covers the 500 of a bought one. With the
    // cards already owned, a box has to give a booster instead.
    StarBoxAllOwnedTest() : StarBoxControlTest({{"StarReward", 5}, {"Gold", 600}, {"HasCollection", OwningAll()}}) {}
};

TEST_F(StarBoxAllOwnedTest, ABoughtBoxOfACardOwnedGivesABoosterThatAVideoDoubles) {
    OpenLobby();
    Click("StarBoxButton");
    Step(0.9);
    Click("StarRewardOKButton");
    Step(3.0);
    ASSERT_TRUE(Has(Buttons(), "StarRewardGoldButton"));
    EXPECT_FALSE(Has(Buttons(), "StarRewardDoubleAdButton")) << "a star box offers another box instead";

    // Taken after the star box has paid out, so that its booster does not count towards what the
    // bought box gives.
    const json before = State()["player"];
    Click("StarRewardGoldButton");
    Step(0.9);
    ASSERT_TRUE(Has(Buttons(), "StarRewardBuyOKButton"));
    EXPECT_FALSE(Has(Buttons(), "StarRewardAdButton"));
    EXPECT_EQ(State()["player"]["gold"], before["gold"]) << "paid when opened";
    Click("StarRewardBuyOKButton");
    Step(3.0);
    json after = State()["player"];
    EXPECT_EQ(after["gold"], before["gold"].get<int>() - 500);
    EXPECT_EQ(after["starReward"], before["starReward"]) << "a bought box takes no stars";
    int gained = 0;
    // Which booster is given is left open, so the gains of all five kinds are added up and only
    // the total is checked.
    for (int i = 0; i < 5; ++i) gained += after["items"][i].get<int>() - before["items"][i].get<int>();
    EXPECT_EQ(gained, 1);
    const json buttons = Buttons();
    EXPECT_TRUE(Has(buttons, "StarRewardDoubleAdButton"));
    EXPECT_FALSE(Has(buttons, "StarRewardGoldButton"));
    EXPECT_FALSE(Has(buttons, "NewCollectionButton"));

    // Stands in for a finished video by calling its reward handler directly.
    Player().OnRewadedCollectFailDoubleAd();
    after = State()["player"];
    gained = 0;
    // Measured against the same earlier state, so the total is 2: one booster from the box and one
    // from the doubling.
    for (int i = 0; i < 5; ++i) gained += after["items"][i].get<int>() - before["items"][i].get<int>();
    EXPECT_EQ(gained, 2);
    EXPECT_FALSE(Has(Buttons(), "StarRewardDoubleAdButton"));
    EXPECT_TRUE(Player().objStarRewardDoubleText->ActiveSelf());
}

class CollectionSetTest : public StarBoxControlTest {
protected:
    // Cards 3, 4 and 5 complete set 1, while card 0 alone leaves set 0 open, so one test sees both
    // cases.
    CollectionSetTest() : StarBoxControlTest({{"HasCollection", Owning({0, 3, 4, 5})}}) {}
};

TEST_F(CollectionSetTest, ACompleteSetPaysItsRewardOnceAndTheCardViewToggles) {
    OpenLobby();
    Click("CollectionButton");
    Step(0.1);
    ASSERT_TRUE(Has(State()["popups"], "collection"));
    const SlotCollect& set0 = *Player().slotCollectSets[0];
    const SlotCollect& set1 = *Player().slotCollectSets[1];
    EXPECT_FALSE(set0.isUnlocked) << "set 0 lacks cards 1 and 2";
    EXPECT_TRUE(set1.isUnlocked);
    EXPECT_TRUE(set1.imageGetButton->GetNode().ActiveSelf());
    EXPECT_TRUE(Player().slotCollects[4]->isUnlocked);
    EXPECT_FALSE(Player().slotCollects[1]->isUnlocked);
    ASSERT_TRUE(Has(Buttons(), "CollectSet1"));

    // Claiming adds 1000, and doubling adds the same again, which makes 2000 above this amount.
    const int gold = State()["player"]["gold"];
    Click("CollectSet1");
    Step(0.1);
    EXPECT_EQ(State()["player"]["gold"], gold + 1000);
    EXPECT_EQ(State()["player"]["collection"]["sets"], json::parse("[1]"));
    EXPECT_TRUE(Has(State()["popups"], "collectionReward"));
    EXPECT_EQ(Player().textCollectRewardText->text, "1000");
    EXPECT_FALSE(Has(Buttons(), "CollectSet1")) << "claimed";
    Player().OnRewardedCollectCompDouble();
    EXPECT_EQ(State()["player"]["gold"], gold + 2000);
    EXPECT_EQ(Player().textCollectRewardText->text, "2000");
    Click("CollectRewardPopupClose");
    // The button is no longer offered after the claim, so the slot's handler is called directly to
    // show that it refuses a second payment by itself.
    Player().slotCollectSets[1]->OnClickedCollectButton();
    EXPECT_EQ(State()["player"]["gold"], gold + 2000) << "a set pays once";

    Click("CollectCard0");
    Step(0.1);
    EXPECT_TRUE(Has(State()["popups"], "cardView"));
    // Cards count from 0 in the code but from 1 on screen, so card 0 reads "Collection 1".
    EXPECT_EQ(Player().textCollectTitle->text, "Collection 1") << "as the card's picture numbers it";
    Player().ChangeCollectInfo(0);
    EXPECT_FALSE(Player().IsActivedCollectInfoPopup()) << "the same card again closes its view";
}

}  // namespace
