// The popups' frames: those of the player-data manager, which the lobby and the board share, and
// those of the lobby controller. Each opens and closes with the operation its owner names; what
// a popup shows comes with its own feature.
#include <iterator>
#include <string>
#include <utility>

#include "art/LobbyPictures.h"
#include "core/LanguageNames.h"
#include "core/LanguageTags.h"
#include "core/PlayerInfoManager.h"
#include "core/ResourceManager.h"
#include "lobby/MenuManager.h"
#include "platform/Node.h"
#include "scene/HudBuilder.h"
#include "scene/LobbyBuilder.h"
#include "scene/LobbyParts.h"
#include "scene/PopupList.h"

namespace lobbysetup {

namespace {

using Code = TextMaster::TextCode;

// Positions here are offsets inside the popup's panel. Rows move down as y falls, and paired
// buttons mirror their x around 0.
constexpr platform::Vec2 bodyAt{0.0f, 60.0f};
constexpr platform::Vec2 smallBodyAt{0.0f, 10.0f};
// Shared by the answer buttons of the small popups and of the save popup; with answerX, a pair
// stands at (-130, -120) and (130, -120).
constexpr float answerY = -120.0f;
constexpr float answerX = 130.0f;
constexpr platform::Vec2 optionTitleAt{0.0f, 366.0f};
constexpr platform::Vec2 musicAt{-150.0f, 240.0f};
constexpr platform::Vec2 soundAt{150.0f, 240.0f};
constexpr platform::Vec2 pushLabelAt{-40.0f, 130.0f};
constexpr platform::Vec2 pushAt{170.0f, 130.0f};
// The option popup's buttons stand in rows of two.
constexpr float optionColumnX = 135.0f;
// The three rows are 90 apart; a fourth at the same step would stand at -230, between the player
// number at -220 and the version at -260.
constexpr float optionRow1Y = 40.0f;
constexpr float optionRow2Y = -50.0f;
constexpr float optionRow3Y = -140.0f;
constexpr platform::Vec2 versionAt{0.0f, -260.0f};
constexpr platform::Vec2 saveDayAt{-90.0f, -300.0f};
constexpr platform::Vec2 saveTimeAt{90.0f, -300.0f};
constexpr platform::Vec2 playerAt{0.0f, -220.0f};
constexpr platform::Vec2 savePictureAt{0.0f, 150.0f};
// Four texts of the save popup share this spot, so they overlap if more than one is shown at once.
constexpr platform::Vec2 saveTextAt{0.0f, 20.0f};
constexpr platform::Vec2 tipFrameAt{0.0f, 40.0f};
constexpr float tipArrowX = 235.0f;
constexpr float tipArrowY = 40.0f;
// Applied to x alone, so the tip arrows become narrow while keeping their height.
constexpr float tipArrowScale = 0.4f;
constexpr float tipMovieY = -300.0f;
// Row i stands at 240 - 90 * i, so the last of six rows is at -210.
constexpr float moreGamesTopY = 240.0f;
constexpr float moreGamesRowHeight = 90.0f;
constexpr platform::Vec2 introPageAt{0.0f, 40.0f};
constexpr float introButtonsY = -320.0f;
constexpr platform::Vec2 couponFieldAt{0.0f, -40.0f};
constexpr platform::Vec2 couponFieldSize{420.0f, 56.0f};
constexpr float languageColumnX = 135.0f;
constexpr float languageTopY = 270.0f;
constexpr float languageRowHeight = 82.0f;
constexpr float languageButtonScaleY = 0.88f;
constexpr platform::Vec2 languageCheckAt{-90.0f, 0.0f};

// A popup listed under the name the control interface tells it by, with a line of body text when
// it has one.
Popup Add(PopupList& list, platform::Node& layer, std::string name, std::string listed, std::string title,
          std::function<void()> close, std::string body = {}, bool small = false) {
    // The two names serve different readers: name is the one the frame is built with, listed is
    // the one PopupList reports. They need not match, as with "ChargePopup" and "store".
    Popup popup = PopupFrame(layer, std::move(name), std::move(title), std::move(close), small);
    // With an empty body no "Text" element is added here, which leaves a caller free to add its
    // own and keep a pointer to it, as the coupon result popup does.
    if (!body.empty()) PopupText(popup.panel, "Text", std::move(body), small ? smallBodyAt : bodyAt);
    // PopupList reports names in the order they were added, so the order of the Add calls in the
    // builders is also the order of the shown names.
    list.Add(popup.root, std::move(listed));
    return popup;
}

// A switch of the options: a picture button that the lobby controller draws on or off.
platform::Image& Switch(platform::Node& panel, std::string name, platform::Vec2 position, std::function<void()> onClick) {
    // Created without a picture: the caller has the lobby controller choose one and then fits the
    // size to it.
    platform::Image& image = hudsetup::Picture(panel, std::move(name), {}, position);
    // The button sits on the image's own node, so the image is what has to take the pointer.
    image.raycastTarget = true;
    image.GetNode().AddComponent<platform::Button>().onClick = std::move(onClick);
    return image;
}

// A language's button, labelled in its own language.
platform::Button& LanguageButton(platform::Node& panel, std::string name, DataMaster::LanguageType lang, platform::Vec2 position,
                                 std::function<void()> onClick) {
    const TextMaster* texts = TextMaster::GetInstance();
    // Without a TextMaster the button is still built, with an empty label, so the language can
    // still be chosen by position.
    const std::string label = texts != nullptr ? std::string(texts->GetText(Code::Language, lang)) : std::string();
    platform::Button& button = LabelButton(panel, std::move(name), label, position, std::move(onClick));
    // The tag is that of the language the label is written in, not of the language the game
    // currently runs in.
    button.GetNode().Find("Label")->GetComponent<platform::Text>()->language = std::string(LanguageTag(lang));
    return button;
}

// Builds the options popup and the language popup that opens from it. Both roots are handed to the
// player store and to the lobby controller: the store's hide calls close the frames, while the
// controller receives the button clicks.
void BuildOptions(PlayerInfoManager& player, MenuManager& menu, platform::Node& layer, PopupList& list) {
    // The options have no title of their own in the text table: the gear of their button stands for it.
    Popup options = Add(list, layer, "OptionPopup", "options", {}, [&player] { player.HideOptionPopup(); });
    hudsetup::Picture(options.panel, "Gear", art::lobbyart::optionIcon, optionTitleAt);
    player.objOptionPopup = &options.root;
    menu.objOptionPopup = &options.root;
    // The handler looks up menu.ImageOptionMusic when clicked, by which time this assignment is
    // done. The size is set again after each click because the click may have changed the picture.
    menu.ImageOptionMusic = &Switch(options.panel, "MusicButton", musicAt, [&menu] {
        menu.OnClickedOptionMusicButton();
        menu.ImageOptionMusic->SetNativeSize();
    });
    menu.ImageOptionSE = &Switch(options.panel, "SoundButton", soundAt, [&menu] {
        menu.OnClickedOptionSEButton();
        menu.ImageOptionSE->SetNativeSize();
    });
    // Both image pointers must be set before this point. The switches start without a picture, so
    // the controller draws the current state first, and only then is there a native size to take.
    menu.SetOptionMusicButtonSprite();
    menu.SetOptionSEButtonSprite();
    menu.ImageOptionMusic->SetNativeSize();
    menu.ImageOptionSE->SetNativeSize();
    PopupText(options.panel, "PushLabel", Text(Code::AlarmSetting), pushLabelAt, 28);
    PictureButton(options.panel, "PushButton", art::lobbyart::checkBox, pushAt, [&menu] { menu.OnClickedOptionPushButton(); });
    // The mark is a child of the push button, so it moves with it, and the controller holds it as
    // a node it can switch on and off. Find relies on the name given to the button just above; the
    // two strings have to change together.
    menu.objOptionPushMark = &hudsetup::Picture(*options.panel.Find("PushButton"), "Mark", art::lobbyart::checkMark, {}).GetNode();
    // This text and the three below start empty; the controller fills them through these pointers.
    menu.textPlayerNum = &PopupText(options.panel, "PlayerNum", {}, playerAt, 22);
    menu.textVersionNum = &PopupText(options.panel, "Version", {}, versionAt, 22);
    menu.textLastSaveTime = &PopupText(options.panel, "LastSaveTime", {}, saveTimeAt, 22);
    menu.textLastSaveDay = &PopupText(options.panel, "LastSaveDay", {}, saveDayAt, 22);
    LabelButton(options.panel, "LanguageButton", Text(Code::LanguageSelect), {-optionColumnX, optionRow1Y},
                [&menu] { menu.OnClickedOpenLangPopup(); });
    platform::Button& login =
        LabelButton(options.panel, "LoginButton", Text(menu.LoginLabel()), {optionColumnX, optionRow1Y}, [&menu] { menu.OnClickedLoginButton(); });
    // The label is settled once at build time by LoginLabel; the pointer lets the controller
    // rewrite it later without rebuilding the button.
    menu.textOptionLogin = login.GetNode().Find("Label")->GetComponent<platform::Text>();
    // Save and load do not start here. These buttons open the question, and the confirm buttons
    // made in BuildSavePopup start the work.
    LabelButton(options.panel, "SaveButton", Text(Code::Save), {-optionColumnX, optionRow2Y}, [&menu] { menu.ShowSaveQuestionPopup(); });
    LabelButton(options.panel, "LoadButton", Text(Code::Load), {optionColumnX, optionRow2Y}, [&menu] { menu.ShowLoadQuestionPopup(); });
    LabelButton(options.panel, "CouponButton", Text(Code::Coupon), {-optionColumnX, optionRow3Y},
                [&menu] { menu.OnClickedShowCouponPopupButton(); });
    LabelButton(options.panel, "MailButton", Text(Code::GiftMail), {optionColumnX, optionRow3Y}, [&menu] { menu.OnClickedMailButton(); });

    Popup language = Add(list, layer, "OptionLangPopup", "language", Text(Code::LanguageSelect), [&player] { player.HideOptionLangPopup(); });
    player.objOptionLangPopup = &language.root;
    menu.objOptionLangPopup = &language.root;
    // Every language in its own name, two to a row, its check mark beside it.
    for (int index = 0; index < DataMaster::languageCount; ++index) {
        const auto lang = static_cast<DataMaster::LanguageType>(index);
        // Even numbers go left, odd ones right, and whole-number division gives the row: index 5
        // stands at x 135 in row 2, at y 270 - 82 * 2 = 106.
        const platform::Vec2 at{(index % 2 == 0 ? -1.0f : 1.0f) * languageColumnX, languageTopY - languageRowHeight * static_cast<float>(index / 2)};
        // The index is captured by value, since the loop variable is gone by the time the button
        // is clicked. The controller gets it as a plain number equal to the LanguageType.
        platform::Button& button = LanguageButton(language.panel, "Language" + std::string(LanguageTypeName(lang)) + "Button", lang, at,
                                                  [&menu, index] { menu.OnClickedChangeLang(index); });
        // The scale is set on the button's node, so the label and the check mark under it are
        // flattened with it.
        button.GetNode().localScale = {1.0f, languageButtonScaleY, 1.0f};
        // Check marks are stored by language number, so imageLangCheckMarks needs room for
        // languageCount entries.
        menu.imageLangCheckMarks[static_cast<std::size_t>(index)] =
            &hudsetup::Picture(button.GetNode(), "Check", art::lobbyart::checkMark, languageCheckAt);
    }
}

// The cloud save popup: the save and load questions with their answers, and the two done notes.
void BuildSavePopup(MenuManager& menu, platform::Node& layer, PopupList& list) {
    // One close operation serves the frame, the OK button and both cancel buttons; each takes its
    // own copy of the closure.
    auto close = [&menu] { menu.OnClickedCloseSavePopup(); };
    Popup save = Add(list, layer, "SavePopup", "cloudSave", Text(Code::Notice), close);
    menu.objSavePopup = &save.root;
    // Made without a picture; the controller holds the image and supplies one.
    menu.imageMultiLangOptionLoad = &hudsetup::Picture(save.panel, "Picture", {}, savePictureAt);
    menu.textSaveData = &PopupText(save.panel, "SaveText", Text(Code::SaveData), saveTextAt);
    menu.textLoadData = &PopupText(save.panel, "LoadText", Text(Code::LoadData), saveTextAt);
    menu.textSaveSuccess = &PopupText(save.panel, "SaveDoneText", Text(Code::SaveSuccess), saveTextAt);
    menu.textLoadSuccess = &PopupText(save.panel, "LoadDoneText", Text(Code::LoadSuccess), saveTextAt);
    // A single centred button, apart from the two answer pairs, so the controller can offer it
    // alone, for example under a done note.
    menu.objOptionSaveOkButton = &LabelButton(save.panel, "SaveOkButton", Text(Code::OK), {0.0f, answerY}, close, true).GetNode();

    // The parent node lets the controller show or hide both answers through one pointer. The load
    // answers below stand at the same places, so the two groups are meant to take turns.
    platform::Node& saveAnswers = save.panel.AddChild("SaveAnswers");
    menu.objOptionSaveOkCancelButtons = &saveAnswers;
    // The second step of a save: the options button asks the question, and this answer starts the
    // cloud save.
    LabelButton(saveAnswers, "SaveConfirmButton", Text(Code::Save), {-answerX, answerY},
                [&menu] { menu.OnClickedCloudSaveGameButton(); }, true);
    LabelButton(saveAnswers, "SaveCancelButton", Text(Code::Cancel), {answerX, answerY}, close);

    platform::Node& loadAnswers = save.panel.AddChild("LoadAnswers");
    menu.objOptionLoadOkCancelButtons = &loadAnswers;
    LabelButton(loadAnswers, "LoadConfirmButton", Text(Code::Load), {-answerX, answerY},
                [&menu] { menu.OnClickedCloudLoadGameButton(); }, true);
    LabelButton(loadAnswers, "LoadCancelButton", Text(Code::Cancel), {answerX, answerY}, close);
}

}  // namespace

// Builds the popups shared by lobby and board. In each case a frame is made, listed, and its root
// stored in the field its owner uses to open and close it. Closing goes to the player store except
// for the remove-ads offer, which goes to the lobby controller.
void BuildSharedPopups(PlayerInfoManager& player, MenuManager& menu, platform::Node& layer, PopupList& list) {
    // Turns a member function of the store into a click handler: hide(&P::HideTipPopup) yields a
    // closure that calls player.HideTipPopup(). The inner closure copies the member pointer,
    // because the parameter ends when hide returns.
    auto hide = [&player](void (PlayerInfoManager::*close)()) { return [&player, close] { (player.*close)(); }; };
    using P = PlayerInfoManager;
    Popup tips = Add(list, layer, "TipPopup", "tips", Text(Code::Tip), hide(&P::HideTipPopup));
    player.objTipPopup = &tips.root;
    // No picture is given here; the store receives the image and changes it as the arrows are
    // clicked.
    player.imageTipFrame = &hudsetup::Picture(tips.panel, "TipFrame", {}, tipFrameAt);
    for (const bool isLeft : {true, false}) {
        // One pass builds each arrow: true gives "<" at x -235, false gives ">" at x 235, and the
        // captured isLeft tells the store which way to turn.
        LabelButton(tips.panel, isLeft ? "TipLeftButton" : "TipRightButton", isLeft ? "<" : ">",
                    {isLeft ? -tipArrowX : tipArrowX, tipArrowY}, [&player, isLeft] { player.OnClickedChangeTipFrame(isLeft); })
            .GetNode()
            .localScale = {tipArrowScale, 1.0f, 1.0f};
    }
    LabelButton(tips.panel, "TipMovieButton", Text(Code::TutorialTitle), {0.0f, tipMovieY}, [&player] { player.OnClickedTutoMovie(); }, true);
    // Popup's root is a reference to the node, so its address stays good after the temporary Popup
    // ends. The same form is used wherever the panel is not needed afterwards.
    player.objDailyPopup = &Add(list, layer, "DailyPopup", "daily", Text(Code::DailyBonus), hide(&P::HideDailyPopup)).root;
    player.objCollectPopup = &Add(list, layer, "CollectPopup", "collection", Text(Code::Collection), hide(&P::HideCollectPopup)).root;
    player.objCollectInfoPopup =
        &Add(list, layer, "CollectInfoPopup", "cardView", Text(Code::Collection), hide(&P::HideCollectInfoPopup), {}, true).root;
    Popup starBox = Add(list, layer, "StarRewardPopup", "starBox", Text(Code::TreasureBox), hide(&P::HideStarRewardPopup));
    player.objStarRewardPopup = &starBox.root;
    // The close button is looked up by the popup's node name with "Close" added, so renaming the
    // popup means changing this string as well. The store keeps it apart from the root to control
    // it separately.
    player.objStarRewardCloseButton = starBox.panel.Find("StarRewardPopupClose");
    // A black layer at 0.35 opacity, made with ScreenLayer instead of Add, so it never appears
    // among the shown popups. The store switches it through its own pointer.
    player.objChargeButtonBack = &ScreenLayer(layer, "ChargeButtonBack", {0.0f, 0.0f, 0.0f, 0.35f}, true, false).GetNode();
    player.objChargePopup = &Add(list, layer, "ChargePopup", "store", Text(Code::Shop), hide(&P::HideChargePopup)).root;
    player.objSpecialShopPopup =
        &Add(list, layer, "SpecialShopPopup", "specialShop", Text(Code::SpecialItem), hide(&P::HideSpecialShopPopup)).root;
    player.objItemAddPopup = &Add(list, layer, "ItemAddPopup", "itemAdd", Text(Code::NewItem), hide(&P::HideItemAddPopup), {}, true).root;
    player.objPackageRecommandPopup =
        &Add(list, layer, "PackageRecommandPopup", "packageOffer", Text(Code::SpecialItem), hide(&P::HidePackageRecommandPopup), {}, true).root;
    // The one shared popup here whose close goes through the lobby controller instead of a Hide
    // call on the store.
    player.objAdRemoveRecommandPopup = &Add(list, layer, "AdRemoveRecommandPopup", "removeAdsOffer", Text(Code::RemoveAds),
                                            [&menu] { menu.OnClickedHideAdRemoveRecommandButton(); },
                                            Text(Code::RemoveAdDesc), true)
                                            .root;
    player.objRewardStepPopup =
        &Add(list, layer, "RewardStepPopup", "rewardStep", Text(Code::Reward), hide(&P::HideRewardStepPopup), Text(Code::RewardStep), true).root;
    player.objGoldRewardPopup = &Add(list, layer, "GoldRewardPopup", "goldReward", Text(Code::Reward), hide(&P::HideGoldRewardPopup), {}, true).root;
    player.objAdRewardListPopup =
        &Add(list, layer, "AdRewardListPopup", "videoPrizes", Text(Code::Reward), hide(&P::HideAdRewardListPopup), Text(Code::RewardList)).root;
    player.objCollectRewardPopup =
        &Add(list, layer, "CollectRewardPopup", "collectionReward", Text(Code::Reward), hide(&P::HideCollectRewardPopup), {}, true).root;
    Popup share = Add(list, layer, "FacebookSharePopup", "share", Text(Code::Notice), hide(&P::HideFacebookSharePopup),
                      Text(Code::FacebookShare), true);
    player.objFacebookSharePopup = &share.root;
    // Confirming the share is the controller's work, while closing the frame is the store's.
    LabelButton(share.panel, "ShareOkButton", Text(Code::OK), {0.0f, answerY}, [&menu] { menu.OnClickedMovieShareButton(); }, true);
    Popup moreGames = Add(list, layer, "MoreGamePopup", "moreGames", Text(Code::Notice), [&player] { player.OnClickedCloseMoreGame(); });
    player.objMoreGameFrame = &moreGames.root;
    // Each game's own name, as its store page gives it.
    const std::pair<const char*, void (P::*)()> games[] = {
        {"Brackle", &P::OnClickedMoreGameBrackle},     {"Glintfall", &P::OnClickedMoreGameGlintfall},
        {"Pebbleray", &P::OnClickedMoreGamePebblerays}, {"Orchardy", &P::OnClickedMoreGameOrchardy},
        {"Knotwhisker", &P::OnClickedMoreGameMurklings}, {"Tumbitwhirl", &P::OnClickedMoreGameTumbitwhirl},
    };
    for (std::size_t i = 0; i < std::size(games); ++i) {
        const platform::Vec2 at{0.0f, moreGamesTopY - moreGamesRowHeight * static_cast<float>(i)};
        // hide fits here too, since it wraps any member function without arguments. The first
        // string of the pair is both the label and part of the node name, and the second entry
        // alone decides what the click does.
        LabelButton(moreGames.panel, std::string("MoreGame") + games[i].first + "Button", games[i].first, at, hide(games[i].second));
    }
    BuildOptions(player, menu, layer, list);
    // Added after the options and language popups, so "error" comes last among the shared names
    // when several are shown.
    player.objErrorPopup =
        &Add(list, layer, "ErrorPopup", "error", Text(Code::Notice), hide(&P::HideErrorPopup), {}, true).root;
}

// Builds the popups the lobby controller owns. Frames, buttons and texts the controller changes
// later are handed over as pointers, and the clicks lead back to its methods.
void BuildLobbyPopups(MenuManager& menu, platform::Node& layer, PopupList& list) {
    auto closeAll = [&menu] { menu.OnClickClosePopupButton(); };
    // These popups draw on ResourceManager's pictures. Without one they are not built, and the
    // rest of the lobby's popups still are.
    if (const ResourceManager* r = ResourceManager::GetInstance()) {
        BuildStageInfoPopup(menu, layer, list, *r);
        BuildRankPopups(menu, layer, list, *r);
    }
    menu.objDailyRewardResultPopup = &Add(list, layer, "DailyRewardResultPopup", "loginReward", Text(Code::DailyBonus),
                                          [&menu] { menu.OnClickedCloseRewardButton(); }, {}, true)
                                         .root;
    Popup intro = Add(list, layer, "TutoInfoPopup", "intro", Text(Code::TutorialTitle1), [&menu] { menu.OnClickedCloseTutoInfoPopup(); });
    menu.objTutoInfoPopup = &intro.root;
    // The frame's title is kept so that the controller can change the heading along with the page
    // picture.
    menu.textTutoInfoPopup = intro.panel.Find("Title")->GetComponent<platform::Text>();
    menu.imageTutoInfoPopup = &hudsetup::Picture(intro.panel, "Page", {}, introPageAt);
    // Next calls HideTutoInfoPopup, while the frame's close button calls
    // OnClickedCloseTutoInfoPopup. They are separate operations, and the label pointer kept below
    // lets the wording change from page to page.
    platform::Button& next =
        LabelButton(intro.panel, "TutoInfoNextButton", Text(Code::Next), {answerX, introButtonsY}, [&menu] { menu.HideTutoInfoPopup(); }, true);
    menu.textTutoInfoNext = next.GetNode().Find("Label")->GetComponent<platform::Text>();
    LabelButton(intro.panel, "TutoInfoSkipButton", Text(Code::StartGame), {-answerX, introButtonsY},
                [&menu] { menu.OnClickedDirectMissionButton(); });
    menu.objAllClearPopup = &Add(list, layer, "AllClearPopup", "allClear", Text(Code::Notice), closeAll, Text(Code::AllClear), true).root;
    // Closing the frame and pressing Later run the same controller method, so both count as the
    // same answer.
    Popup review = Add(list, layer, "EventPopup", "review", Text(Code::ReviewPopupTitle), [&menu] { menu.OnClickedCloseReviewPopup(); },
                       Text(Code::ReviewPopupText), true);
    menu.objEventPopup = &review.root;
    LabelButton(review.panel, "ReviewRateButton", Text(Code::RateNow), {-answerX, answerY}, [&menu] { menu.OnClickedReviewOKButton(); }, true);
    LabelButton(review.panel, "ReviewLaterButton", Text(Code::Later), {answerX, answerY}, [&menu] { menu.OnClickedCloseReviewPopup(); });
    BuildSavePopup(menu, layer, list);
    Popup coupon = Add(list, layer, "CouponPopup", "coupon", Text(Code::Coupon), [&menu] { menu.OnClickedHideCouponPopupButton(); },
                       Text(Code::CouponDesc), true);
    menu.objCouponPopup = &coupon.root;
    // There is no picture to take a size from, so the back of the field is sized by hand. The text
    // made next stands on the same spot.
    hudsetup::Picture(coupon.panel, "CouponFieldBack", {}, couponFieldAt).SetSize(couponFieldSize);
    // A plain text serves as the coupon field; the controller holds it to show and read the code.
    menu.inputCouponNum = &PopupText(coupon.panel, "CouponField", {}, couponFieldAt, 32);
    LabelButton(coupon.panel, "CouponSendButton", Text(Code::Confirm), {-answerX, answerY}, [&menu] { menu.OnClickedSendCouponCodeButton(); }, true);
    LabelButton(coupon.panel, "CouponCancelButton", Text(Code::Close), {answerX, answerY}, [&menu] { menu.OnClickedHideCouponPopupButton(); });
    Popup result = Add(list, layer, "CouponResultPopup", "couponResult", Text(Code::Notice),
                       [&menu] { menu.OnClickedHideCouponResultPopupButton(); }, {}, true);
    menu.objCouponResultPopup = &result.root;
    menu.textCouponPopupResultTitle = result.panel.Find("Title")->GetComponent<platform::Text>();
    // The body was left empty in the Add call so that this "Text" is the popup's only one, with
    // its pointer kept for the result message.
    menu.textCouponPopupResult = &PopupText(result.panel, "Text", {}, smallBodyAt);
    // This function is not given the player store, so the handler looks it up at the moment of the
    // click and does nothing when there is none. The controller keeps the node to show or hide the
    // button.
    menu.objBuyStarRewardOnFail = &LabelButton(result.panel, "BuyStarRewardButton", Text(Code::TreasureBox), {0.0f, answerY},
                                               [] {
                                                   if (PlayerInfoManager* player = PlayerInfoManager::GetInstance()) {
                                                       player->OnClickedBuyStarReward();
                                                   }
                                               },
                                               true)
                                       .GetNode();
    // The body is empty and no text pointer is stored, so this frame shows its title alone until
    // something else is added to it.
    menu.objUpdateGamePopup = &Add(list, layer, "UpdateGamePopup", "update", Text(Code::Notice), closeAll, {}, true).root;
    menu.objUnlockStageFrame = &Add(list, layer, "UnlockStageFrame", "unlockStage", Text(Code::Notice), closeAll, Text(Code::NewChapterOpen), true).root;

    // The frame's close button and the No answer share one method; only Yes reaches
    // OnClickedExitGameButton.
    Popup exit = Add(list, layer, "ExitGamePopup", "exit", Text(Code::Notice), [&menu] { menu.OnClickedCloseQuitPopupButton(); },
                     Text(Code::Quit), true);
    menu.objExitGamePopup = &exit.root;
    LabelButton(exit.panel, "ExitGameYes", Text(Code::OK), {-answerX, answerY}, [&menu] { menu.OnClickedExitGameButton(); }, true);
    LabelButton(exit.panel, "ExitGameNo", Text(Code::Cancel), {answerX, answerY}, [&menu] { menu.OnClickedCloseQuitPopupButton(); });
}

}  // namespace lobbysetup
