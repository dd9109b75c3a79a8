// The lobby's side of the game service on the whole game: the login button, the save and load
// questions, and what a loaded saved game may change.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "lobby/GameProgress.h"
#include "lobby/LobbyGame.h"
#include "platform/Log.h"
#include "platform/Widgets.h"
#include "platform/outside/LocalOutsideClients.h"
#include "services/GPGManager.h"

namespace {

using Service = platform::LocalGameServiceClient;

// Each test starts with three cleared stages, so the map's last stage is 4 until a load moves it.
// The tests work the lobby's buttons on one side and set the state of the game service on the
// other, then step the game so that the answers can arrive.
class CloudSaveTest : public ::testing::Test {
protected:
    CloudSaveTest() : lobby(3) {}

    platform::Preferences& Prefs() { return lobby.game.GetScene().Prefs(); }
    Service& GameService() { return platform::LocalOutsideClients::GetInstance()->GameService(); }
    // Sets the state in the service directly, without going through the login button or the wait
    // that a sign-in needs.
    void SignIn() {
        GameService().SetSignedIn(true);
    }
    // Puts the text, byte for byte, under the name the lobby loads from. The helper returns void
    // because ASSERT_TRUE leaves its function with a plain return; a failure here ends the helper
    // but not the calling test.
    void Store(const std::string& text) {
        Service::SavedCopy copy;
        copy.bytes.assign(text.begin(), text.end());
        copy.lastModified = std::chrono::system_clock::now();
        ASSERT_TRUE(GameService().StoreSavedGame("autosave", copy));
    }
    // Takes the player's way through a load: open the question, confirm it, wait for the answer.
    // The player must be signed in first, since the question's buttons have to be there to
    // confirm. It does not check whether the load succeeded, because some tests expect a refusal.
    void Load() {
        lobby.Menu().ShowLoadQuestionPopup();
        ASSERT_TRUE(lobby.Menu().objOptionLoadOkCancelButtons->ActiveInHierarchy());
        lobby.Menu().OnClickedCloudLoadGameButton();
        EXPECT_TRUE(lobby.Menu().objTouchBlockBlack->ActiveSelf()) << "the wait frame covers the load";
        lobby.game.StepSeconds(2.0);
        EXPECT_FALSE(lobby.Menu().objTouchBlockBlack->ActiveSelf());
    }
    // Both parts are needed: the popup must be open and its success text switched on, as the same
    // popup also carries the save and load questions.
    bool LoadDone() { return lobby.Menu().IsActivedSavePopup() && lobby.Menu().textLoadSuccess->GetNode().ActiveSelf(); }

    testing_support::LobbyGame lobby;
};

TEST_F(CloudSaveTest, TheLoginButtonSignsInAndOutAndKeepsTheLog) {
    MenuManager& menu = lobby.Menu();
    EXPECT_EQ(Prefs().GetInt("LoginLog"), -1) << "the title marks a player who never signed in";
    menu.OnClickedOptionButton();
    EXPECT_EQ(menu.textOptionLogin->text, "Login");
    menu.OnClickedLoginButton();
    // A sign-in is answered only after some time, so the game has to run before the checks. The
    // sign-out further down takes effect at once and needs no step.
    lobby.game.StepSeconds(1.0);
    EXPECT_TRUE(GPGManager::GetInstance()->Authenticated());
    EXPECT_EQ(menu.textOptionLogin->text, "Logout");
    EXPECT_EQ(Prefs().GetInt("LoginLog"), 1);
    EXPECT_FALSE(menu.IsActivedSavePopup()) << "the login button resumes nothing";

    menu.OnClickedLoginButton();
    EXPECT_FALSE(GPGManager::GetInstance()->Authenticated());
    EXPECT_EQ(menu.textOptionLogin->text, "Login");
    // LoginLog follows the button both ways: 1 after a sign-in and back to -1 after a sign-out,
    // the same value a player has who never signed in.
    EXPECT_EQ(Prefs().GetInt("LoginLog"), -1);
}

TEST_F(CloudSaveTest, ASignInAskedForByTheSaveQuestionOpensItAfterwards) {
    lobby.Menu().ShowSaveQuestionPopup();
    EXPECT_FALSE(lobby.Menu().IsActivedSavePopup()) << "signed out, only the sign-in starts";
    // The request is remembered while the sign-in runs. Once it succeeds, the save question opens
    // by itself, with the buttons for saving and not those for loading.
    lobby.game.StepSeconds(1.0);
    ASSERT_TRUE(lobby.Menu().IsActivedSavePopup());
    EXPECT_TRUE(lobby.Menu().objOptionSaveOkCancelButtons->ActiveInHierarchy());
    EXPECT_FALSE(lobby.Menu().objOptionLoadOkCancelButtons->ActiveInHierarchy());
}

TEST_F(CloudSaveTest, ASaveShowsItsLocalDayAndTimeAndAFailedOneTheError) {
    SignIn();
    MenuManager& menu = lobby.Menu();
    menu.ShowSaveQuestionPopup();
    menu.OnClickedCloudSaveGameButton();
    lobby.game.StepSeconds(2.0);
    ASSERT_TRUE(menu.textSaveSuccess->GetNode().ActiveSelf());
    // The day depends on the clock, so only its length of ten characters is checked here. The
    // lines below then compare the store with what the popup shows.
    EXPECT_EQ(menu.textLastSaveDay->text.size(), 10u) << menu.textLastSaveDay->text;
    EXPECT_EQ(Prefs().GetString("LastSaveDay"), menu.textLastSaveDay->text);
    EXPECT_EQ(Prefs().GetString("LastSaveTime"), menu.textLastSaveTime->text);

    // Only the commit is told to fail and the other answers keep their defaults, so the save gets
    // as far as its last step before the error appears.
    Service::Script failing;
    failing.commit = Service::Answer::Fail;
    GameService().SetScript(failing);
    menu.ShowSaveQuestionPopup();
    menu.OnClickedCloudSaveGameButton();
    lobby.game.StepSeconds(2.0);
    EXPECT_TRUE(lobby.Player().IsActivedErrorPopup());
    EXPECT_TRUE(menu.objOptionSaveOkCancelButtons->ActiveInHierarchy()) << "the question stays under the error";
}

TEST_F(CloudSaveTest, AnEmptyOrNewGameLoadsNothingAndStillSaysDone) {
    SignIn();
    const int gold = lobby.Player().Gold();
    Load();
    EXPECT_TRUE(LoadDone()) << "a new game";
    // An empty text is something GameProgress::FromString refuses, yet a saved game without
    // content is no error for the player: the load ends as done and keeps the gold, the stars and
    // the map.
    Store("");
    Load();
    EXPECT_TRUE(LoadDone()) << "an empty game";
    EXPECT_EQ(lobby.Player().Gold(), gold);
    EXPECT_EQ(Prefs().GetInt("Stage_3_Star"), 1);
    EXPECT_EQ(lobby.Menu().GetLastStage(), 4);
}

TEST_F(CloudSaveTest, AProgressFromAnotherDeviceReplacesTheRecordsAndMovesTheMap) {
    SignIn();
    GameProgress& progress = *GameProgress::GetInstance();
    // The live records are used to write the text: stages 4 to 9 get a star, the text is taken,
    // and the stars are removed again. Without that second loop the local progress would already
    // be at stage 9 and the load would prove nothing.
    for (int stage = 4; stage <= 9; ++stage) progress.InputData(stage, 1);
    const std::string further = progress.ToStrings();
    for (int stage = 4; stage <= 9; ++stage) progress.InputData(stage, 0);
    Store(further);
    Load();
    EXPECT_TRUE(LoadDone());
    EXPECT_EQ(Prefs().GetInt("Stage_9_Star"), 1);
    EXPECT_EQ(lobby.Menu().GetLastStage(), 10) << "the map stands at the new next stage";
}

TEST_F(CloudSaveTest, APayloadTheReaderRefusesShowsTheErrorAndChangesNothing) {
    SignIn();
    // Gives the player something to lose. It has to come before the local text is taken, so that
    // the text includes the 300 gold and can be compared after each refusal.
    lobby.Player().AddGold(300);
    const std::string local = GameProgress::GetInstance()->ToStrings();
    std::string newerFormat = local;
    newerFormat.replace(0, 4, "GPv4");
    // Three kinds of refusal: no tag at all, a text cut off halfway, and a complete text whose
    // four-character tag names a format this reader does not know.
    for (const std::string& text : {std::string("garbled ###"), local.substr(0, local.size() / 2), newerFormat}) {
        Store(text);
        platform::LogCapture log;
        Load();
        EXPECT_TRUE(lobby.Player().IsActivedErrorPopup()) << text;
        EXPECT_FALSE(LoadDone()) << text;
        EXPECT_TRUE(log.Contains("nothing was loaded")) << text;
        EXPECT_EQ(GameProgress::GetInstance()->ToStrings(), local) << "nothing of it is taken";
        EXPECT_EQ(lobby.Player().Gold(), 300);
        // The popup is closed before the next text, otherwise the error of this round would
        // satisfy the check of the following one.
        lobby.Player().HideErrorPopup();
    }
}

}  // namespace
