#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "lobby/MenuManager.h"
#include "platform/Log.h"
#include "platform/outside/LocalOutsideClients.h"
#include "scene/ControlInterface.h"
#include "services/AdManager.h"
#include "services/GPGManager.h"
#include "support/HeadlessGame.h"
#include "support/StepHost.h"

using nlohmann::json;

namespace {

class OutsideControlTest : public ::testing::Test {
protected:
    json Send(const json& command) { return json::parse(control.Handle(command.dump())); }
    json Outside() { return Send({{"cmd", "state"}})["outside"]; }

    testing_support::HeadlessGame game;
    testing_support::StepHost host{game};
    ControlInterface control{game.Main(), host};
    // Members are initialised in declaration order, so this lookup runs after game has been
    // constructed.
    platform::LocalOutsideClients& clients = *platform::LocalOutsideClients::GetInstance();
};

TEST_F(OutsideControlTest, TheOutsideSectionListsTheNewestCallsOldestFirst) {
    json outside = Outside();
    ASSERT_TRUE(outside.is_array());
    // The entry is searched for instead of indexed, since only the first call's place is fixed by
    // this test.
    EXPECT_NE(std::ranges::find(outside, json{{"client", "analytics"}, {"call", "CheckAndFixDependencies"}, {"detail", ""}}),
              outside.end());
    EXPECT_EQ(outside.front(), (json{{"client", "ads"}, {"call", "MakeBanner"}, {"detail", "00000000-0000-4000-8000-0000000000b1"}}))
        << "the placements are made as the scene starts";
    // The list keeps 200 calls. After 300 more, numbered 0 to 299, the start-up calls and numbers
    // 0 to 99 have dropped out, leaving 100 at the front and 299 at the back.
    for (int i = 0; i < 300; ++i) game.GetScene().GetDevice().OpenURL("https://example.org/" + std::to_string(i));
    outside = Outside();
    ASSERT_EQ(outside.size(), 200u);
    EXPECT_EQ(outside.back(), (json{{"client", "device"}, {"call", "OpenURL"}, {"detail", "https://example.org/299"}}));
    EXPECT_EQ(outside.front()["detail"], "https://example.org/100");
}

TEST_F(OutsideControlTest, FakeScriptsEachLocalClientAndAnswersWithItsScript) {
    json reply = Send({{"cmd", "fake"}, {"client", "ads"}, {"set", {{"placement", "rewardedVideo"}, {"show", "completeTwice"}, {"loadSeconds", 2}}}});
    ASSERT_EQ(reply["ok"], true) << reply.dump();
    EXPECT_EQ(reply["script"]["rewardedVideo"]["show"], "completeTwice");
    EXPECT_EQ(reply["script"]["banner"]["show"], "complete") << "only the placement named";
    // The command gave the whole number 2; the client holds it as a floating-point number of
    // seconds.
    EXPECT_EQ(clients.Ads().GetBehaviour(platform::LocalAdClient::Kind::RewardedVideo).loadSeconds, 2.0);

    reply = Send({{"cmd", "fake"}, {"client", "purchases"}, {"set", {{"answer", "twice"}, {"seconds", 0.25}}}});
    ASSERT_EQ(reply["ok"], true) << reply.dump();
    EXPECT_EQ(clients.Purchases().GetScript().answer, platform::LocalPurchaseClient::Answer::Twice);

    reply = Send({{"cmd", "fake"}, {"client", "gameService"}, {"set", {{"signIn", "fail"}, {"savedGame", "garbled ###"}}}});
    ASSERT_EQ(reply["ok"], true) << reply.dump();
    // The command named no saved game, and its text is stored under "autosave", byte for byte,
    // even though it is no valid save.
    auto saved = clients.GameService().SavedGame("autosave");
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(std::string(saved->bytes.begin(), saved->bytes.end()), "garbled ###");
    ASSERT_EQ(Send({{"cmd", "fake"}, {"client", "gameService"}, {"set", {{"savedGame", nullptr}}}})["ok"], true);
    EXPECT_FALSE(clients.GameService().SavedGame("autosave").has_value()) << "null makes the next load a new game";

    reply = Send({{"cmd", "fake"}, {"client", "analytics"}, {"set", {{"transport", "fail"}}}});
    EXPECT_EQ(reply["script"]["transport"], "fail");
    EXPECT_TRUE(clients.Analytics().IsTransportFailing());

    // A reset brings back the default answer, undoing the "twice" scripted earlier in this test.
    ASSERT_EQ(Send({{"cmd", "fake"}, {"client", "purchases"}, {"set", {{"reset", true}}}})["ok"], true);
    EXPECT_EQ(clients.Purchases().GetScript().answer, platform::LocalPurchaseClient::Answer::Complete);
}

TEST_F(OutsideControlTest, ABadFakeGetsAReasonAndChangesNothing) {
    // Many rows pair a valid setting with a bad one, such as answer "twice" beside an unknown
    // "colour". Applying the valid half before refusing the rest would show in the checks after
    // the loop, so a command has to be checked whole before anything is set.
    const json bad[] = {
        {{"cmd", "fake"}},
        {{"cmd", "fake"}, {"client", "ads"}},
        {{"cmd", "fake"}, {"client", "ads"}, {"set", "fail"}},
        {{"cmd", "fake"}, {"client", "moon"}, {"set", json::object()}},
        {{"cmd", "fake"}, {"client", "device"}, {"set", json::object()}},
        {{"cmd", "fake"}, {"client", "ads"}, {"set", {{"show", "skip"}, {"load", "sometimes"}}}},
        {{"cmd", "fake"}, {"client", "ads"}, {"set", {{"show", "skip"}, {"videoSeconds", -1}}}},
        {{"cmd", "fake"}, {"client", "ads"}, {"set", {{"show", "skip"}, {"placement", "popup"}}}},
        {{"cmd", "fake"}, {"client", "purchases"}, {"set", {{"answer", "twice"}, {"colour", "red"}}}},
        {{"cmd", "fake"}, {"client", "purchases"}, {"set", {{"answer", "twice"}, {"seconds", 1e9}}}},
        {{"cmd", "fake"}, {"client", "gameService"}, {"set", {{"signIn", "fail"}, {"savedGameName", "../prefs"}}}},
        {{"cmd", "fake"}, {"client", "gameService"}, {"set", {{"signIn", "fail"}, {"savedGame", 5}}}},
        {{"cmd", "fake"}, {"client", "gameService"}, {"set", {{"savedGame", "x"}, {"savedGameModified", "yesterday"}}}},
        {{"cmd", "fake"}, {"client", "analytics"}, {"set", {{"transport", "pigeon"}}}},
        {{"cmd", "fake"}, {"client", "social"}, {"set", {{"init", "fail"}, {"seconds", "soon"}}}},
    };
    // No row resets the clients, so a change leaking from one refused command stays visible to the
    // checks below unless a later one overwrites it.
    for (const json& command : bad) {
        const json reply = Send(command);
        EXPECT_EQ(reply["ok"], false) << command.dump();
        EXPECT_FALSE(reply.value("error", "").empty()) << command.dump();
    }
    // The rows with a bad load or length name no placement, so a leak could land on any kind; each
    // one is checked.
    for (int i = 0; i < platform::LocalAdClient::kindCount; ++i) {
        EXPECT_EQ(clients.Ads().GetBehaviour(static_cast<platform::LocalAdClient::Kind>(i)).show,
                  platform::LocalAdClient::Behaviour::Show::Complete);
    }
    EXPECT_EQ(clients.Purchases().GetScript().answer, platform::LocalPurchaseClient::Answer::Complete);
    EXPECT_EQ(clients.GameService().GetScript().signIn, platform::LocalGameServiceClient::Answer::Succeed);
    // Guards the row that pairs a usable savedGame with an unreadable modified time: the text must
    // not be stored alone.
    EXPECT_FALSE(clients.GameService().SavedGame("autosave").has_value());
    EXPECT_FALSE(clients.Analytics().IsTransportFailing());
    EXPECT_EQ(clients.Social().GetScript().init, platform::LocalSocialClient::Answer::Succeed);
}

// Asking for the leaderboard while signed out starts a sign-in. The first attempt fails and leaves
// the player signed out; the second, with the script changed, signs in and goes on to show the
// leaderboard without another request.
TEST_F(OutsideControlTest, AScriptedSignInFailureReachesTheGame) {
    Send({{"cmd", "fake"}, {"client", "gameService"}, {"set", {{"signIn", "fail"}}}});
    GPGManager& gpg = *GPGManager::GetInstance();
    gpg.ShowLeaderBoard();
    // The sign-in answers during the step, so checking before it would prove nothing.
    Send({{"cmd", "step"}, {"seconds", 1}});
    EXPECT_FALSE(gpg.Authenticated());
    Send({{"cmd", "fake"}, {"client", "gameService"}, {"set", {{"signIn", "succeed"}}}});
    gpg.ShowLeaderBoard();
    Send({{"cmd", "step"}, {"seconds", 1}});
    EXPECT_TRUE(gpg.Authenticated());
    const json outside = Outside();
    EXPECT_EQ(outside.back(), (json{{"client", "gameService"}, {"call", "ShowLeaderboards"}, {"detail", ""}}));
}

// Counts only what the bounded list still holds, so an exact total needs a run with few enough
// calls that none have dropped out.
int CountCalls(const json& outside, const char* client, const char* call) {
    return static_cast<int>(std::ranges::count_if(
        outside, [&](const json& c) { return c["client"] == client && c["call"] == call; }));
}

// The lobby starts the social network as the main scene is made; a fake before the first step
// still decides how that start answers.
TEST_F(OutsideControlTest, TheSocialStartIsActivatedWhenItSucceedsAndLoggedWhenItFails) {
    struct Case {
        const char* init;
        bool initialized;
        int activations;
        bool logged;
    };
    // "never" differs from "fail": with no answer the client stays uninitialised, but no error is
    // logged either.
    for (const Case& c : {Case{"succeed", true, 1, false}, Case{"fail", false, 0, true}, Case{"never", false, 0, false}}) {
        SCOPED_TRACE(c.init);
        // Each case needs its own game, because the start being scripted is made once, as the
        // scene is built. The fixture's game has already made its own.
        testing_support::HeadlessGame fresh;
        testing_support::StepHost freshHost{fresh};
        ControlInterface freshControl{fresh.Main(), freshHost};
        auto send = [&](const json& command) { return json::parse(freshControl.Handle(command.dump())); };
        // Capturing begins before the step in which the failure is reported; opened later, it
        // would miss the message.
        platform::LogCapture log;
        const json reply = send({{"cmd", "fake"}, {"client", "social"}, {"set", {{"init", c.init}}}});
        ASSERT_EQ(reply["ok"], true) << reply.dump();
        EXPECT_EQ(reply["script"]["initialized"], false) << "the start answers late";
        send({{"cmd", "step"}, {"seconds", 1}});
        const json outside = send({{"cmd", "state"}})["outside"];
        EXPECT_EQ(CountCalls(outside, "social", "Init"), 1);
        EXPECT_EQ(CountCalls(outside, "social", "ActivateApp"), c.activations);
        // Looked up again instead of using the fixture's clients, which was bound before this
        // case's game existed.
        EXPECT_EQ(platform::LocalOutsideClients::GetInstance()->Social().IsInitialized(), c.initialized);
        EXPECT_EQ(log.Contains("Failed to Initialize the Facebook SDK"), c.logged);
    }
}

// The start-up step accounts for one Init and the first ActivateApp. Waking the menu again finds
// the client initialised, so it adds a second ActivateApp but no second Init, and no second push
// subscription.
TEST_F(OutsideControlTest, AWakeUpOverAStartedSocialClientOnlyActivatesIt) {
    Send({{"cmd", "step"}, {"seconds", 1}});
    ASSERT_TRUE(clients.Social().IsInitialized());
    MenuManager::GetInstance()->Awake();
    Send({{"cmd", "step"}, {"seconds", 1}});
    const json outside = Outside();
    EXPECT_EQ(CountCalls(outside, "social", "Init"), 1);
    EXPECT_EQ(CountCalls(outside, "social", "ActivateApp"), 2);
    EXPECT_EQ(CountCalls(outside, "push", "Subscribe"), 1) << "the lobby's start listens to push messages once";
}

}  // namespace
