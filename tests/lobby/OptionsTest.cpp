// The lobby's small features on the whole game: the option switches, the language choice and its
// pass over the labels and pictures, coupon entry, links and shares, the review prompt, the tip
// and intro pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ResourceManager.h"
#include "lobby/LobbyGame.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/Widgets.h"
#include "services/AdManager.h"

namespace {

using Lang = DataMaster::LanguageType;

// Google Test builds a new fixture for each test, so each one gets its own run of the game,
// already in the lobby and with any login reward or intro popup closed by LobbyGame.
class OptionsTest : public ::testing::Test {
protected:
    // Stores a cleared mark for stages 1 to 3 before the game starts, unlike IntroTest below,
    // which stores none and so begins as a first player.
    OptionsTest() : lobby(3) {}

    platform::Preferences& Prefs() { return lobby.game.GetScene().Prefs(); }
    platform::Device& Device() { return lobby.game.GetScene().GetDevice(); }
    // The path must lead to a node that carries a Text component, since the component is used
    // straight away. The text is returned as a copy, so a value read earlier does not follow a
    // later relabelling.
    std::string Label(const std::string& path) {
        return lobby.game.NodeAt(path).GetComponent<platform::Text>()->text;
    }
    // Reads the marks in the order of imageLangCheckMarks, which has to match the numbering of the
    // languages for the comparison with Only to hold.
    std::vector<bool> CheckMarks() {
        std::vector<bool> shown;
        for (platform::Image* mark : lobby.Menu().imageLangCheckMarks) shown.push_back(mark->GetNode().ActiveSelf());
        return shown;
    }
    // Builds the expected row with a single true at the language's index. Comparing it with
    // CheckMarks therefore checks three things at once: one mark for each language, the right one
    // shown, and the rest hidden.
    static std::vector<bool> Only(Lang lang) {
        std::vector<bool> shown(DataMaster::languageCount, false);
        shown[static_cast<std::size_t>(ToInt(lang))] = true;
        return shown;
    }

    testing_support::LobbyGame lobby;
};

// The fixture stores nothing under EnablePush, so the first check covers the starting value. Two
// presses then take it from 1 to 0 and back, and the mark has to follow the stored value each
// time.
TEST_F(OptionsTest, ThePushSwitchIsOnAtFirstAndFlips) {
    MenuManager& menu = lobby.Menu();
    EXPECT_EQ(Prefs().GetInt("EnablePush"), 1) << "a fresh install";
    // ActiveInHierarchy depends on the parents too, so the option popup has to be open before the
    // first check. The later checks read the mark's own flag.
    menu.OnClickedOptionButton();
    EXPECT_TRUE(menu.objOptionPushMark->ActiveInHierarchy());
    menu.OnClickedOptionPushButton();
    EXPECT_EQ(Prefs().GetInt("EnablePush"), 0);
    EXPECT_FALSE(menu.objOptionPushMark->ActiveSelf());
    menu.OnClickedOptionPushButton();
    EXPECT_EQ(Prefs().GetInt("EnablePush"), 1);
    EXPECT_TRUE(menu.objOptionPushMark->ActiveSelf());
}

TEST_F(OptionsTest, AChosenLanguageRelabelsAtOnceAndKeepsTheListOpen) {
    MenuManager& menu = lobby.Menu();
    // Expected labels come from the game's own text table, so the test checks which language is
    // picked and does not break when a wording changes.
    const TextMaster& texts = *TextMaster::GetInstance();
    menu.OnClickedOptionButton();
    menu.OnClickedOpenLangPopup();
    EXPECT_EQ(CheckMarks(), Only(Lang::English));
    const std::string save = "Canvas/SharedPopups/OptionPopup/Panel/SaveButton/Label";
    const std::string korean = "Canvas/SharedPopups/OptionLangPopup/Panel/LanguageKoreanButton/Label";
    // Stops the test if the label does not start in English, because the relabelling checks below
    // would then prove nothing.
    ASSERT_EQ(Label(save), texts.GetText(TextMaster::TextCode::Save, Lang::English));

    menu.OnClickedChangeLang(ToInt(Lang::Korean));
    EXPECT_EQ(lobby.Player().LangType(), Lang::Korean);
    EXPECT_EQ(Prefs().GetInt("Language"), ToInt(Lang::Korean));
    EXPECT_TRUE(lobby.Player().IsActivedLangPopup()) << "the list stays open";
    EXPECT_EQ(CheckMarks(), Only(Lang::Korean));
    EXPECT_EQ(Label(save), texts.GetText(TextMaster::TextCode::Save, Lang::Korean));
    // The Text component carries a language tag of its own, which has to change together with the
    // words.
    EXPECT_EQ(lobby.game.NodeAt(save).GetComponent<platform::Text>()->language, "ko");
    EXPECT_EQ(Label("Canvas/SharedPopups/OptionLangPopup/Panel/Title"),
              texts.GetText(TextMaster::TextCode::LanguageSelect, Lang::Korean));

    // Going on from Korean rather than from English matters: a pass that recognised only English
    // labels would succeed the first time and leave the Korean text standing here.
    menu.OnClickedChangeLang(ToInt(Lang::Japanese));
    EXPECT_EQ(Label(save), texts.GetText(TextMaster::TextCode::Save, Lang::Japanese)) << "relabelled from Korean";
    EXPECT_EQ(Label(korean), texts.GetText(TextMaster::TextCode::Language, Lang::Korean)) << "each language keeps its own name";

    // This button has its own handler, which sets the language and closes the list, while
    // OnClickedChangeLang leaves the list open.
    menu.OnClickedChangeLanguageEN();
    EXPECT_EQ(Label(save), texts.GetText(TextMaster::TextCode::Save, Lang::English));
    EXPECT_FALSE(lobby.Player().IsActivedLangPopup()) << "the English button closes the list";
}

TEST_F(OptionsTest, ALanguageOutsideTheListIsRefused) {
    // The default of -1 tells a missing key from a stored 0, so the comparison below also catches
    // a refused call that creates the key.
    const int stored = Prefs().GetInt("Language", -1);
    // Valid indices run from 0 to languageCount - 1, so the first two values lie just outside
    // either end and the last one far beyond.
    for (const int index : {-1, DataMaster::languageCount, 1000}) {
        // A new capture for each index makes sure that the message comes from this call and not
        // from the round before.
        platform::LogCapture log;
        lobby.Menu().OnClickedChangeLang(index);
        EXPECT_TRUE(log.Contains("there is no language")) << index;
        EXPECT_EQ(lobby.Player().LangType(), Lang::English);
        EXPECT_EQ(Prefs().GetInt("Language", -1), stored) << "nothing stored";
    }
}

TEST_F(OptionsTest, PicturesTakeTheVersionOfThePlayersLanguageFamily) {
    const ResourceManager& r = *ResourceManager::GetInstance();
    // These images are added after the lobby is up, so the language change has to reach pictures
    // that did not exist when the lobby was built.
    platform::Node& holder = lobby.game.Root().AddChild("LanguagePictures");
    auto picture = [&holder](const std::string& sprite) -> platform::Image& {
        platform::Image& image = holder.AddChild(sprite).AddComponent<platform::Image>();
        image.sprite = sprite;
        return image;
    };
    // All four start from their English sprite, which is what the language change has to recognise
    // and replace.
    platform::Image& quit = picture(r.QuitGameTextEN);
    platform::Image& logo = picture(r.titleLogoTextEN);
    platform::Image& shop = picture(r.specialShopEn);
    platform::Image& removeAds = picture(r.removeAdsTextEN);

    // Japanese has its own logo and shop picture. The quit and remove-ads pictures have to stay
    // English.
    lobby.Menu().OnClickedChangeLang(ToInt(Lang::Japanese));
    EXPECT_EQ(quit.sprite, r.QuitGameTextEN);
    EXPECT_EQ(removeAds.sprite, r.removeAdsTextEN);
    EXPECT_EQ(logo.sprite, r.titleLogoTextJP);
    EXPECT_EQ(shop.sprite, r.specialShopJp);

    // The shop picture is Japanese at this point and has to return to English. A language without
    // its own version falls back to English and does not keep whatever was shown last.
    lobby.Menu().OnClickedChangeLang(ToInt(Lang::Korean));
    EXPECT_EQ(quit.sprite, r.QuitGameTextKR);
    EXPECT_EQ(logo.sprite, r.titleLogoTextKR);
    EXPECT_EQ(shop.sprite, r.specialShopEn) << "the shop button has no Korean version";

    // German has none of these pictures, so the quit text and the logo have to leave Korean for
    // English.
    lobby.Menu().OnClickedChangeLang(ToInt(Lang::German));
    EXPECT_EQ(quit.sprite, r.QuitGameTextEN);
    EXPECT_EQ(logo.sprite, r.titleLogoTextEN);
}

TEST_F(OptionsTest, ACouponIsKeptInUpperCaseWithoutBlanksAndSentNowhere) {
    MenuManager& menu = lobby.Menu();
    // Starting the game may already have made outside calls, so the count is taken here and
    // compared after the coupon is sent.
    const std::size_t calls = lobby.game.GetScene().OutsideCalls().Calls().size();
    menu.OnClickedSendCouponCodeButton();
    menu.OnClickedShowCouponPopupButton();
    // The multi-byte character and the tab are dropped but the blanks stay, which leaves 8
    // characters. Blanks therefore count towards the length limit while typing and go only on
    // sending.
    menu.OnCouponInput("ab c\xED\x95\x9C 1\t2x");
    EXPECT_EQ(menu.inputCouponNum->text, "ab c 12x") << "only printable ASCII is taken";
    // Of the 40 letters only 12 fit behind the 8 characters present, which fills the field to its
    // limit of 20. The two backspaces leave 10 of them, the ten Z in the sent code.
    menu.OnCouponInput(std::string(40, 'z'));
    EXPECT_EQ(menu.inputCouponNum->text.size(), MenuManager::couponMaxLength);
    menu.OnCouponBackspace();
    menu.OnCouponBackspace();
    // Sending rewrites the field itself, without blanks and in upper case, and closes the popup.
    // The text can still be read afterwards because only the next opening clears it.
    menu.OnClickedSendCouponCodeButton();
    EXPECT_EQ(menu.inputCouponNum->text, "ABC12XZZZZZZZZZZ");
    EXPECT_FALSE(menu.IsActivedCouponPopup());
    EXPECT_EQ(lobby.game.GetScene().OutsideCalls().Calls().size(), calls) << "nothing is sent anywhere";
    menu.OnClickedShowCouponPopupButton();
    EXPECT_EQ(menu.inputCouponNum->text, "") << "the next opening empties the field";
    menu.OnClickedSendCouponCodeButton();
    EXPECT_TRUE(menu.IsActivedCouponPopup()) << "an empty field sends nothing";
}

TEST_F(OptionsTest, TheKeyboardTypesIntoTheOpenCouponFieldOnly) {
    MenuManager& menu = lobby.Menu();
    platform::Input& input = lobby.game.GetScene().GetInput();
    // Text typed while no field is open must be dropped and not held back, or the field would read
    // "lostab9" further down.
    input.ReportTypedText("lost");
    lobby.game.StepSeconds(0.1);
    EXPECT_EQ(menu.inputCouponNum->text, "") << "no field is open";

    menu.OnClickedShowCouponPopupButton();
    input.ReportTypedText("ab");
    // The literal is split because a hex escape takes in every hex digit that follows: joined, the
    // 9 would become part of the last escape.
    input.ReportTypedText("\xED\x95\x9C" "9");
    lobby.game.StepSeconds(0.1);
    EXPECT_EQ(menu.inputCouponNum->text, "ab9");
    // Both backspaces are reported before the game runs on, so "ab9" must lose two characters, and
    // the further frames of the step must not apply them again.
    input.ReportBackspace();
    input.ReportBackspace();
    lobby.game.StepSeconds(0.1);
    EXPECT_EQ(menu.inputCouponNum->text, "a") << "each backspace takes one character, once";
}

TEST_F(OptionsTest, LinksOpenTheirFixedTargetsAndTheShareGoesToTheDevice) {
    MenuManager& menu = lobby.Menu();
    PlayerInfoManager& player = lobby.Player();
    // The first four buttons below share this one page, so it appears four times at the head of
    // the expected list.
    const std::string developer = "https://store.example.org/developer?id=Wispwhirl+Studio";
    menu.OnClickedMoreGameButton();
    menu.OnClickedMoreGameFacebookButton();
    menu.OnClickedUpdateGameButton();
    menu.OnClickedLikeButton();
    menu.OnClickedMailButton();
    player.OnClickedTutoMovie();
    player.OnClickedMoreGameBrackle();
    player.OnClickedMoreGameTumbitwhirl();
    menu.OnClickedReviewOKButton();
    // The device keeps the opened addresses in the order of the clicks, so nine clicks must give
    // exactly these nine entries.
    EXPECT_EQ(Device().OpenedURLs(),
              (std::vector<std::string>{developer, developer, developer, developer,
                                        "mailto:support@wispwhirl.example.org?subject=Subject&body=",
                                        "https://video.example.org/watch?v=wispwhirl-tutorial",
                                        "store://details?id=org.example.brackle", "store://details?id=org.example.tumbitwhirl",
                                        "store://details?id=org.wispwhirl.game"}));
    EXPECT_EQ(Prefs().GetInt("ReviewCheckTotal"), 1);

    const std::string page = "https://store.example.org/details?id=org.wispwhirl.game";
    menu.OnClickedSharedButton();
    // Two frames let the first share reach the device before the language changes, so that each
    // share is made with the text of its own language.
    lobby.game.StepFrames(2);
    player.SetKorean();
    menu.OnClickedSharedButton();
    lobby.game.StepFrames(2);
    // Only the body differs between the two: Korean puts a sentence in front of the page address.
    EXPECT_EQ(Device().Shares(), (std::vector<platform::ShareRequest>{
                                     {"Wispwhirl", "Wispwhirl", page, "Share Via"},
                                     {"Wispwhirl", "Wispwhirl", "다양한 미션과 짜릿한 손맛을 경험하세요.\n " + page, "Share Via"}}));
}

TEST_F(OptionsTest, TheMovieShareOpensTheDeveloperPageAndMarksItTwoSecondsLater) {
    MenuManager& menu = lobby.Menu();
    menu.OnClickedShowMovieShareButton();
    EXPECT_TRUE(lobby.Player().IsActivedFacebookSharePopup());
    menu.OnClickedMovieShareButton();
    EXPECT_FALSE(lobby.Player().IsActivedFacebookSharePopup());
    // The page opens with the click itself, before any frame is run. Only the count is delayed.
    EXPECT_EQ(Device().OpenedURLs().size(), 1u);
    // Stops just short of two seconds, and the next step brings the total to 2.1, so the mark has
    // to fall between the two checks.
    lobby.game.StepSeconds(1.9);
    EXPECT_EQ(Prefs().GetInt("MovieShareCount"), 0);
    lobby.game.StepSeconds(0.2);
    EXPECT_EQ(Prefs().GetInt("MovieShareCount"), 1);
}

TEST_F(OptionsTest, TheReviewPromptWaitsForTwelveClearsAndAnInterstitialTurn) {
    MenuManager& menu = lobby.Menu();
    AdManager& ads = *AdManager::GetInstance();
    // The counter restarts at 1, so 13 stands for twelve clears. It is set directly to spare
    // playing them.
    menu.reviewCounter = 13;
    // After a skipped interstitial the alternation stands at 1.
    if (ads.GetAdCount() == 0) ads.LoadInterstitialAD();
    // The prompt also depends on this turn, so the test stops here if the turn is wrong.
    ASSERT_EQ(ads.GetAdCount(), 1);
    menu.ShowReviewPopup();
    lobby.game.StepFrames(2);
    EXPECT_TRUE(menu.IsActivedEventPopup());
    EXPECT_EQ(menu.ReviewCounter(), 1);
    menu.OnClickedReviewOKButton();
    EXPECT_TRUE(menu.IsActivedEventPopup()) << "the prompt stays open after the rate button";
    // The rate button leaves the prompt open, so it is closed by hand. Otherwise the check for a
    // closed popup in the second round would fail because of the first.
    menu.OnClickClosePopupButton();

    // The count alone would call for the prompt again, so the earlier choice to rate has to hold
    // it back.
    menu.reviewCounter = 13;
    menu.ShowReviewPopup();
    lobby.game.StepFrames(2);
    EXPECT_FALSE(menu.IsActivedEventPopup()) << "never again once the player chose to rate";
    EXPECT_EQ(menu.ReviewCounter(), 1) << "the counter still resets";
}

TEST_F(OptionsTest, TheTipPagesWrapBothWays) {
    const ResourceManager& r = *ResourceManager::GetInstance();
    PlayerInfoManager& player = lobby.Player();
    player.ShowTipPopup();
    EXPECT_EQ(player.imageTipFrame->sprite, r.tipSprites[0]);
    // True turns back a page, from 0 round to 8, and false turns forward again to 0.
    player.OnClickedChangeTipFrame(true);
    EXPECT_EQ(player.TipPage(), 8);
    player.OnClickedChangeTipFrame(false);
    EXPECT_EQ(player.TipPage(), 0);
    // There are nine pages, 0 to 8, so nine forward turns make one full circle.
    for (int i = 0; i < 9; ++i) player.OnClickedChangeTipFrame(false);
    EXPECT_EQ(player.TipPage(), 0);
}

TEST_F(OptionsTest, TheExitQuestionQuitsOrCloses) {
    MenuManager& menu = lobby.Menu();
    menu.ShowExitGamePopup();
    menu.OnClickedCloseQuitPopupButton();
    EXPECT_FALSE(menu.IsActivedExitPopup());
    // Checked between the two answers, so the quit request seen at the end can come only from the
    // exit button.
    EXPECT_FALSE(Device().IsQuitRequested());
    menu.ShowExitGamePopup();
    menu.OnClickedExitGameButton();
    EXPECT_TRUE(Device().IsQuitRequested());
}

// A first player: stage 1 is the last open stage and the first login reward is shown.
class IntroTest : public ::testing::Test {
protected:
    // LobbyGame has already closed any reward or intro popup by the time this body runs, so the
    // reward has to be opened by hand for the tests to close it themselves.
    IntroTest() : lobby(0) {
        // The login reward's own popup comes with the daily popups; its frame is opened here.
        lobby.Menu().objDailyRewardResultPopup->SetActive(true);
    }
    testing_support::LobbyGame lobby;
};

TEST_F(IntroTest, TheVeryFirstLoginRewardLeadsThroughTheIntroIntoStageOne) {
    MenuManager& menu = lobby.Menu();
    ASSERT_TRUE(menu.IsActivedRewardPopup());
    // Closing the reward leads into the intro only for the very first one, so the number is
    // confirmed before the popup is closed.
    ASSERT_EQ(lobby.game.GetScene().Prefs().GetInt("DailyRewardNum"), 1);
    menu.OnClickedCloseRewardButton();
    ASSERT_TRUE(menu.IsActivedTutoInfoPopup());
    EXPECT_EQ(menu.TutoInfoPage(), 0);
    EXPECT_FALSE(lobby.Player().IsHeartUIShown());

    // The skip jumps only from the first page, 0 to 3. Pressed again, it moves a single page to 4,
    // the last.
    menu.OnClickedDirectMissionButton();
    EXPECT_EQ(menu.TutoInfoPage(), 3) << "the skip goes from the first page to the fourth";
    EXPECT_EQ(menu.textTutoInfoPopup->text, TextMaster::GetInstance()->GetText(TextMaster::TextCode::TutorialTitle4, DataMaster::LanguageType::English));
    menu.OnClickedDirectMissionButton();
    EXPECT_EQ(menu.TutoInfoPage(), 4);
    EXPECT_EQ(menu.textTutoInfoNext->text, TextMaster::GetInstance()->GetText(TextMaster::TextCode::Play, DataMaster::LanguageType::English));
    // Despite its name this is the next button: it turns the page until the last one, and there it
    // closes the intro and starts the stage.
    menu.HideTutoInfoPopup();
    EXPECT_FALSE(menu.IsActivedTutoInfoPopup());
    // The stage does not have to be running at once, so a second is played before it is checked.
    lobby.game.StepSeconds(1.0);
    EXPECT_EQ(lobby.Player().StageNum(), 1);
    EXPECT_TRUE(lobby.Player().IsGaming()) << "the last page starts stage 1";
}

TEST_F(IntroTest, TheNextButtonWalksThePagesInOrder) {
    MenuManager& menu = lobby.Menu();
    menu.OnClickedCloseRewardButton();
    // Four presses reach the last page. A fifth would start stage 1, as in the test above.
    for (int page = 1; page <= 4; ++page) {
        menu.HideTutoInfoPopup();
        EXPECT_EQ(menu.TutoInfoPage(), page);
    }
    // Leaving by the close button, even from the last page, brings the hearts back and starts no
    // game.
    menu.OnClickedCloseTutoInfoPopup();
    EXPECT_FALSE(menu.IsActivedTutoInfoPopup());
    EXPECT_TRUE(lobby.Player().IsHeartUIShown());
    EXPECT_FALSE(lobby.Player().IsGaming());
}

}  // namespace
