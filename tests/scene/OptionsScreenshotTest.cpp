// The option popup, the language list (in English and after a change to Korean) and the cloud
// save popup's question and done note, written under the build folder for a person to look at.
#include <gtest/gtest.h>

#include <string>

#include "lobby/MenuManager.h"
#include "platform/outside/LocalOutsideClients.h"
#include "support/HeadlessGame.h"
#include "support/ScreenshotFolder.h"
#include "support/StoredPreferences.h"

namespace {

class OptionsScreenshotTest : public ::testing::Test {
protected:
    OptionsScreenshotTest() : game(testing_support::Holding({{"Stage_1_Star", 1}, {"Stage_2_Star", 1}})) {
        game.StepSeconds(1.2);
        Menu().OnClickTitleButton();
        game.StepSeconds(3.0);
    }
    static MenuManager& Menu() { return *MenuManager::GetInstance(); }
    void Save(const std::string& name) { shots.Save(game.GetScene(), name); }

    testing_support::ScreenshotFolder shots{"options"};
    testing_support::HeadlessGame game;
};

TEST_F(OptionsScreenshotTest, TheOptionsTheLanguageListAndTheCloudSaveAreDrawn) {
    ASSERT_TRUE(shots.CanDraw());
    Menu().OnClickedOptionButton();
    game.StepFrames(1);
    Save("option-popup.png");

    Menu().OnClickedOpenLangPopup();
    game.StepFrames(1);
    Save("language-english.png");
    Menu().OnClickedChangeLang(ToInt(DataMaster::LanguageType::Korean));
    game.StepFrames(1);
    Save("language-korean.png");
    Menu().OnClickedChangeLanguageEN();

    platform::LocalOutsideClients::GetInstance()->GameService().SetSignedIn(true);
    Menu().ShowSaveQuestionPopup();
    game.StepFrames(1);
    Save("cloud-save-question.png");
    Menu().OnClickedCloudSaveGameButton();
    game.StepSeconds(1.5);
    Save("cloud-save-done.png");
}

}  // namespace
