// The outside services driven as a bot drives them, through the control interface: a rewarded
// video for a booster, and the cloud save and load of the progress from the option popup.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "core/PlayerInfoManager.h"
#include "scene/ControlInterface.h"
#include "support/HeadlessGame.h"
#include "support/StepHost.h"
#include "support/StoredPreferences.h"

using nlohmann::json;

namespace {

// Expects an array of plain names, as the state's "popups" and "buttons" are.
bool Has(const json& list, const std::string& name) { return std::find(list.begin(), list.end(), name) != list.end(); }

class OutsideServicesControlTest : public ::testing::Test {
protected:
    // The stored stars are in place before the game is built, so it starts as a returning player;
    // Stage_2_Star is checked again after the garbled load.
    OutsideServicesControlTest() : game(testing_support::Holding({{"Stage_1_Star", 1}, {"Stage_2_Star", 1}})) {}

    json Send(const json& command) { return json::parse(control.Handle(command.dump())); }
    json State() { return Send({{"cmd", "state"}}); }
    void Step(double seconds) { Send({{"cmd", "step"}, {"seconds", seconds}}); }
    // A failed ASSERT leaves only this helper and the calling test runs on, so the message carries
    // the reply and the buttons that could be pressed at that moment.
    void Click(const std::string& node) {
        const json reply = Send({{"cmd", "click"}, {"node", node}});
        ASSERT_TRUE(reply["ok"]) << node << ": " << reply.dump() << "\nbuttons: " << State()["buttons"].dump();
    }
    void OpenLobby() {
        Step(1.2);
        Click("TitleButton");
        Step(3.0);
        ASSERT_EQ(State()["scene"], "lobby");
        // The daily reward may open over the lobby; it is closed when present so that it does not
        // cover the buttons used next.
        if (Has(State()["popups"], "loginReward")) Click("DailyRewardResultPopupClose");
    }
    // The booster refill's video: the first press finds none ready and darkens the screen for
    // 4 s while one loads; the next press plays it, and it is watched to its end.
    void WatchRefillVideo() {
        Click("ItemAddAdButton");
        Step(1.0);
        EXPECT_EQ(State()["buttons"], json::array()) << "the wait frame takes every touch";
        // Together with the 1.0 s above this makes 4.1 s, just past the 4 s wait, so the next
        // press finds the screen free again.
        Step(3.1);
        Click("ItemAddAdButton");
        Step(4.0);
    }
    // The option popup's save or load button, through the sign-in it may need, to its question.
    void AskCloud(const std::string& button) {
        // The option popup can still be open from an earlier save or load, and then its button
        // must not be clicked again.
        if (!Has(State()["popups"], "options")) Click("OptionButton");
        Click(button);
        Step(1.0);
        ASSERT_TRUE(Has(State()["popups"], "cloudSave")) << State()["popups"].dump();
    }

    testing_support::HeadlessGame game;
    testing_support::StepHost host{game};
    ControlInterface control{game.Main(), host};
};

// Items are counted by position: the hammer is the first of the five and the bomb the fourth. The
// hammer's refill uses the default script and the bomb's a doubled completion, so [1, 0, 0, 1, 0]
// shows that both paid once.
TEST_F(OutsideServicesControlTest, AVideoForABoosterGivesExactlyOneEvenWhenItCompletesTwice) {
    ASSERT_TRUE(Send({{"cmd", "start"}, {"stage", 3}, {"seed", 7}})["ok"]);
    Step(4.0);
    ASSERT_EQ(State()["player"]["items"], (json{0, 0, 0, 0, 0}));

    Click("HammerButton");
    ASSERT_TRUE(Has(State()["popups"], "itemAdd")) << "no hammer left: the refill offers a video";
    WatchRefillVideo();
    json state = State();
    EXPECT_EQ(state["player"]["items"], (json{1, 0, 0, 0, 0}));
    EXPECT_FALSE(Has(state["popups"], "itemAdd"));
    EXPECT_EQ(state["game"]["isPlayable"], true) << "play goes on";

    // Sent between the two videos, so it affects only the bomb's refill; a second payment would
    // make the fourth count 2.
    ASSERT_TRUE(Send({{"cmd", "fake"}, {"client", "ads"}, {"set", {{"placement", "rewardedVideo"}, {"show", "completeTwice"}}}})["ok"]);
    Click("BombButton");
    WatchRefillVideo();
    state = State();
    EXPECT_EQ(state["player"]["items"], (json{1, 0, 0, 1, 0})) << "a video reported complete twice pays once";
}

// Gold serves as the marker: it is changed after the save, so loading a good save must bring it
// down again, while a refused load must leave it as it is.
TEST_F(OutsideServicesControlTest, ASavedProgressComesBackAndAGarbledOneChangesNothing) {
    OpenLobby();
    const int savedGold = State()["player"]["gold"];

    AskCloud("SaveButton");
    Click("SaveConfirmButton");
    Step(2.0);
    json state = State();
    ASSERT_TRUE(Has(state["buttons"], "SaveOkButton")) << "the save is done";
    Click("SaveOkButton");

    PlayerInfoManager::GetInstance()->AddGold(700);
    ASSERT_EQ(State()["player"]["gold"], savedGold + 700);

    AskCloud("LoadButton");
    Click("LoadConfirmButton");
    Step(2.0);
    state = State();
    EXPECT_EQ(state["player"]["gold"], savedGold) << "the saved progress is back";
    ASSERT_TRUE(Has(state["buttons"], "SaveOkButton")) << "the load is done";
    Click("SaveOkButton");

    // The good load has put gold back to savedGold. Raising it by 700 again separates "nothing
    // taken" from "the old save restored", which would otherwise look the same.
    PlayerInfoManager::GetInstance()->AddGold(700);
    // Replaces the stored save, so the same load button now receives text that cannot be read as
    // progress.
    ASSERT_TRUE(Send({{"cmd", "fake"}, {"client", "gameService"}, {"set", {{"savedGame", "GPv3?1!3?garbled"}}}})["ok"]);
    AskCloud("LoadButton");
    Click("LoadConfirmButton");
    Step(2.0);
    state = State();
    EXPECT_TRUE(Has(state["popups"], "error")) << state["popups"].dump();
    EXPECT_EQ(state["player"]["gold"], savedGold + 700) << "nothing of a garbled save is taken";
    EXPECT_EQ(Send({{"cmd", "prefs"}})["prefs"]["Stage_2_Star"], 1);
}

TEST_F(OutsideServicesControlTest, ACouponIsTypedIntoItsFieldAndSentNowhere) {
    OpenLobby();
    EXPECT_EQ(Send({{"cmd", "type"}, {"text", "abc"}})["ok"], false) << "no field is open";
    Click("OptionButton");
    Click("CouponButton");
    // The accented letter is dropped first, leaving two spaces in a row, and the text is then cut
    // to 20 characters. Cutting first would have lost the final "d" of "and".
    json reply = Send({{"cmd", "type"}, {"text", "wisp whirl \u00e9 2027 and far too long"}});
    ASSERT_EQ(reply["ok"], true) << reply.dump();
    EXPECT_EQ(reply["field"], "wisp whirl  2027 and");
    EXPECT_EQ(Send({{"cmd", "type"}, {"text", 5}})["ok"], false);
    Click("CouponSendButton");
    const json state = State();
    EXPECT_FALSE(Has(state["popups"], "coupon"));
    // Sending closes the popup, yet none of the recorded outside calls may be a SendCoupon.
    for (const json& call : state["outside"]) EXPECT_NE(call["call"], "SendCoupon");
}

}  // namespace
