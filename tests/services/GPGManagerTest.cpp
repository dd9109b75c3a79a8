/*
 * Drives the manager against a local, scripted game service and compares the exact order of what
 * comes back. Requests go from the manager to the service, answers arrive while the scene advances
 * frames, and the handlers append one line each to a shared event list; the screens asked for are
 * read from the scene's call record. Nothing is answered until frames are stepped, so a test can
 * look at the state between request and answer, or sign out or destroy the manager in that gap.
 */
#include "services/GPGManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/Scene.h"
#include "platform/outside/LocalGameServiceClient.h"

namespace {

using platform::Bytes;
using Answer = platform::LocalGameServiceClient::Answer;
using namespace std::chrono;

Bytes BytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

// The wrapper over the local service, with handlers that write down what they were given.
class GPGManagerTest : public ::testing::Test {
protected:
    // The handlers write to events, which is declared last; that works because the constructor
    // body runs after every member has been built.
    GPGManagerTest() {
        gpg.LoginEventConnect([this](bool ok) { events.push_back(ok ? "login ok" : "login failed"); });
        gpg.resumeSaveQuestion = [this] { events.push_back("save question"); };
        gpg.resumeLoadQuestion = [this] { events.push_back("load question"); };
        gpg.Start();
    }
    // Adding 0.5 before the cast rounds to the nearest frame, so a product that lands just under a
    // whole number does not lose one: 1.0 gives 60 frames, 2.0 gives 120.
    void StepSeconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) scene.AdvanceFrame();
    }
    // Replaces the whole script, so a step that is not passed goes back to succeeding instead of
    // keeping an earlier failure.
    void SetScript(Answer signIn, Answer open = Answer::Succeed, Answer commit = Answer::Succeed,
                   Answer read = Answer::Succeed) {
        platform::LocalGameServiceClient::Script script;
        script.signIn = signIn;
        script.open = open;
        script.commit = commit;
        script.read = read;
        service.SetScript(script);
    }
    // Clears the event list at the end, so tests that start here list only what follows the
    // sign-in. A failed assertion leaves just this helper, not the calling test.
    void SignIn() {
        gpg.LoginGooglePlayGames(GPGManager::ReasonLoginButton);
        StepSeconds(1.0);
        ASSERT_TRUE(gpg.Authenticated());
        events.clear();
    }
    // What the service was asked to show, in order.
    std::vector<std::string> Screens() {
        std::vector<std::string> shown;
        for (const auto& call : scene.OutsideCalls().Calls()) {
            // Keeps the calls whose name begins with Show, which leaves out Authenticate, and
            // appends the detail after a space when there is one, as in "ShowLeaderboard
            // WispLeaderboard001".
            if (call.call.starts_with("Show")) shown.push_back(call.call + (call.detail.empty() ? "" : " " + call.detail));
        }
        return shown;
    }
    // Steps two seconds after the request so that the answers have come in before the caller looks
    // at the events. On failure day and time are empty, and the fixed separators then leave three
    // spaces, "saved   failed".
    void Save(std::string_view text) {
        gpg.BackgroundSaveState(
            BytesOf(text),
            [this](const std::string& day, const std::string& time, bool ok, bool isAuto) {
                events.push_back("saved " + day + " " + time + (ok ? " ok" : " failed") + (isAuto ? " auto" : ""));
            },
            [this] { events.push_back("wait"); });
        StepSeconds(2.0);
    }
    // Keeps two outcomes apart: no data at all is written as nothing, while data of zero length is
    // written as an empty pair of quotes.
    void Load() {
        gpg.BackgroundLoadState(
            [this](const std::optional<Bytes>& data, bool ok) {
                events.push_back(std::string("loaded ") + (data ? "\"" + std::string(data->begin(), data->end()) + "\"" : "nothing") +
                                 (ok ? " ok" : " failed"));
            },
            [this] { events.push_back("wait"); });
        StepSeconds(2.0);
    }

    platform::Scene scene;
    platform::SystemTime now = sys_days{year{2030} / 5 / 1} + hours{22} + minutes{5};
    // The clock is a function that reads now at each call. Members are built in declaration order,
    // so scene and now have to stay above service, and service and achievements above gpg.
    platform::LocalGameServiceClient service{scene.Answers(), scene.OutsideCalls(), {}, [this] { return now; }};
    std::array<std::string, GPGManager::achievementCount> achievements{};
    GPGManager gpg{service, "WispLeaderboard001", achievements, [] { return hours{9}; }};
    std::vector<std::string> events;
};

TEST_F(GPGManagerTest, ASignInResumesWhatItsReasonSays) {
    struct Case {
        std::function<void(GPGManager&)> press;
        std::vector<std::string> screens;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {[](GPGManager& g) { g.LoginGooglePlayGames(GPGManager::ReasonLoginButton); }, {}, {"login ok"}},
        {[](GPGManager& g) { g.LoginGooglePlayGames(GPGManager::ReasonSaveOrLoad); }, {}, {"login ok"}},
        {[](GPGManager& g) { g.LoginGooglePlayGames(3); }, {}, {"login ok"}},
        {[](GPGManager& g) { g.ShowLeaderBoard(); }, {"ShowLeaderboards"}, {"login ok"}},
        {[](GPGManager& g) { g.ShowLeaderBoardStage(); }, {"ShowLeaderboard WispLeaderboard001"}, {"login ok"}},
        {[](GPGManager& g) { g.ShowAchievements(); }, {"ShowAchievements"}, {"login ok"}},
        {[](GPGManager& g) { g.ShowLeaderBoardRankTurnScore(); }, {"ShowLeaderboard WispLeaderboard001"}, {"login ok"}},
        {[](GPGManager& g) { g.ShowLeaderBoardRankTurnLink(); }, {"ShowLeaderboard WispLeaderboard001"}, {"login ok"}},
        {[](GPGManager& g) { g.ShowLeaderBoardRankTimeScore(); }, {"ShowLeaderboard WispLeaderboard001"}, {"login ok"}},
        {[](GPGManager& g) { g.ShowLeaderBoardRankTimeLink(); }, {"ShowLeaderboard WispLeaderboard001"}, {"login ok"}},
        {[](GPGManager& g) { g.ShowLeaderBoardRankCombo(); }, {"ShowLeaderboard WispLeaderboard001"}, {"login ok"}},
        {[](GPGManager& g) { g.LoginGooglePlayGames(GPGManager::ReasonSaveQuestion); }, {}, {"login ok", "save question"}},
        {[](GPGManager& g) { g.LoginGooglePlayGames(GPGManager::ReasonLoadQuestion); }, {}, {"login ok", "load question"}},
    };
    for (const Case& c : cases) {
        // Signing out first makes each row start a sign-in of its own; still signed in from the
        // row before, a request would open its screen at once and the check on IsAuthenticating
        // would fail.
        gpg.LogoutGooglePlayGames();
        scene.OutsideCalls().Clear();
        events.clear();
        c.press(gpg);
        EXPECT_TRUE(gpg.IsAuthenticating());
        EXPECT_TRUE(Screens().empty()) << "nothing opens before the sign-in";
        StepSeconds(1.0);
        EXPECT_FALSE(gpg.IsAuthenticating());
        EXPECT_EQ(Screens(), c.screens);
        EXPECT_EQ(events, c.events);
    }
}

TEST_F(GPGManagerTest, ASecondRequestDuringASignInIsIgnored) {
    gpg.ShowLeaderBoard();
    gpg.ShowAchievements();
    gpg.LoginGooglePlayGames(GPGManager::ReasonLoadQuestion);
    StepSeconds(1.0);
    // The reason of the first request is the one that is kept: the achievements screen and the
    // load question asked for meanwhile are neither queued nor put in its place.
    EXPECT_EQ(Screens(), std::vector<std::string>{"ShowLeaderboards"});
    EXPECT_EQ(events, std::vector<std::string>{"login ok"});
    int authentications = 0;
    for (const auto& call : scene.OutsideCalls().Calls()) authentications += call.call == "Authenticate";
    EXPECT_EQ(authentications, 1);
    gpg.ShowAchievements();
    EXPECT_EQ(Screens(), (std::vector<std::string>{"ShowLeaderboards", "ShowAchievements"})) << "signed in, it opens at once";
}

TEST_F(GPGManagerTest, AFailedSignInResumesNothing) {
    SetScript(Answer::Fail);
    gpg.ShowLeaderBoard();
    StepSeconds(1.0);
    EXPECT_FALSE(gpg.Authenticated());
    EXPECT_FALSE(gpg.IsAuthenticating());
    EXPECT_TRUE(Screens().empty());
    EXPECT_EQ(events, std::vector<std::string>{"login failed"});
}

TEST_F(GPGManagerTest, ASaveAndALoadRoundTripTheProgressWithTheLocalTimeOfTheSave) {
    SignIn();
    Save("progress one");
    // 22:05 UTC nine hours east is the next morning.
    EXPECT_EQ(events, (std::vector<std::string>{"wait", "saved 2030-05-02 07:05 ok"}));
    events.clear();
    Load();
    EXPECT_EQ(events, (std::vector<std::string>{"wait", "loaded \"progress one\" ok"}));
    const auto saved = service.SavedGame("autosave");
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->description, "autosave");
}

TEST_F(GPGManagerTest, ANewGameLoadsEmptyAndFailuresReachTheHandlers) {
    SignIn();
    Load();
    EXPECT_EQ(events, (std::vector<std::string>{"wait", "loaded \"\" ok"})) << "never saved: empty, not a failure";
    // The three answers are for open, commit and read, in that order. A failed open stops both the
    // save and the load. A failed commit stops the save, and the load then finds a game never
    // saved, which is empty but ok. A failed read lets the save through and stops only the load.
    const std::pair<std::array<Answer, 3>, const char*> failures[] = {
        {{Answer::Fail, Answer::Succeed, Answer::Succeed}, "open"},
        {{Answer::Succeed, Answer::Fail, Answer::Succeed}, "commit"},
        {{Answer::Succeed, Answer::Succeed, Answer::Fail}, "read"},
    };
    for (const auto& [script, step] : failures) {
        SetScript(Answer::Succeed, script[0], script[1], script[2]);
        events.clear();
        Save("progress two");
        Load();
        const std::string saved = std::string(step) == "read" ? "saved 2030-05-02 07:05 ok" : "saved   failed";
        const std::string loaded = std::string(step) == "commit" ? "loaded \"\" ok" : "loaded nothing failed";
        EXPECT_EQ(events, (std::vector<std::string>{"wait", saved, "wait", loaded})) << step;
        // Removes whatever the row stored, so that each row begins with a game that was never
        // saved.
        service.StoreSavedGame("autosave", std::nullopt);
    }
}

// The save or load that set off the sign-in is not taken up again afterwards; the caller has to
// ask once more. The sign-out halfway puts the load in the same position as the save.
TEST_F(GPGManagerTest, SignedOutASaveOrLoadOnlySignsIn) {
    Save("progress");
    EXPECT_EQ(events, std::vector<std::string>{"login ok"}) << "no wait frame, no save";
    EXPECT_FALSE(service.SavedGame("autosave").has_value());
    gpg.LogoutGooglePlayGames();
    events.clear();
    Load();
    EXPECT_EQ(events, std::vector<std::string>{"login ok"});
}

TEST_F(GPGManagerTest, AnOpenThatAnswersAfterASignOutIsDropped) {
    SignIn();
    gpg.BackgroundLoadState([this](const std::optional<Bytes>&, bool) { events.push_back("loaded"); }, {});
    // No frame has passed since the load was requested, so its open is still unanswered here. The
    // handler must then stay silent, without even reporting a failure.
    gpg.LogoutGooglePlayGames();
    StepSeconds(2.0);
    EXPECT_TRUE(events.empty());
}

TEST_F(GPGManagerTest, AnswersThatComeAfterTheManagerIsGoneAreDropped) {
    {
        // This manager is destroyed at the closing brace with its sign-in still pending, while the
        // service and the event list live on. A callback delivered late would therefore show up as
        // an event.
        GPGManager shortLived{service, "WispLeaderboard001", achievements, [] { return hours{0}; }};
        shortLived.LoginEventConnect([this](bool) { events.push_back("late"); });
        shortLived.LoginGooglePlayGames(GPGManager::ReasonLoginButton);
    }
    StepSeconds(1.0);
    EXPECT_TRUE(events.empty());
}

TEST(GPGManagerTimeTest, TheSaveShowsLocalDayAndTime) {
    const platform::SystemTime utc = sys_days{year{2030} / 12 / 31} + hours{23} + minutes{59} + seconds{59};
    // Seconds are cut off, not rounded: 23:59:59 shows as 23:59. One minute east gives 00:00:59,
    // which moves day, month and year on together, and a negative offset moves the day back.
    EXPECT_EQ(GPGManager::SaveDayAndTime(utc, hours{0}), (std::pair<std::string, std::string>{"2030-12-31", "23:59"}));
    EXPECT_EQ(GPGManager::SaveDayAndTime(utc, minutes{1}), (std::pair<std::string, std::string>{"2031-01-01", "00:00"}));
    EXPECT_EQ(GPGManager::SaveDayAndTime(utc, -hours{24}), (std::pair<std::string, std::string>{"2030-12-30", "23:59"}));
}

}  // namespace
