#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/DataMaster.h"
#include "core/TextMaster.h"
#include "platform/Math.h"
#include "platform/Sequence.h"
#include "platform/SequenceOwner.h"

namespace platform {
class AttributionClient;
class CanvasScaler;
class Device;
class EventSystem;
class FrameAnimator;
class GridLayoutGroup;
class Image;
class Node;
class Preferences;
class PushClient;
class ScrollView;
class SocialClient;
class Text;
class Tween;
}  // namespace platform

class SlotStage;

// The title and lobby controller: the title screen and its tap, the switches between the lobby
// and a stage behind the black cover, the two wait frames, the stage map's pages, the lobby's
// popups and their queries, the stage records between the local preferences and GameProgress,
// the next stage after a clear and the review counter. Its scene objects are set by the scene.
class MenuManager : public platform::SequenceOwner {
public:
    static constexpr float inchToCm = 2.54f;
    // Ratios of screen height to width from which the canvas matches the width.
    static constexpr float wideRatio = 1.77f;
    static constexpr float referenceRatio = 1.78f;
    // The map has this many pages of stage buttons, page p starting at stage 80 p + 1.
    static constexpr int stagesPerPage = 80;
    static constexpr int lastPage = 29;
    // Before this stage the daily-mission button stays locked.
    static constexpr int dailyUnlockStage = 3;

    MenuManager(platform::Scheduler& scheduler, platform::Preferences& prefs, platform::Device& device);

    // The current scene's lobby controller; null when the scene has none.
    static MenuManager* GetInstance();

    // Scene wake-up: the social client is started, or told that the game is back. Start: the
    // main-scene set-up, which runs the title.
    void Awake();
    void InitCallback();
    void Start();
    // The push client's token and messages; the game has nothing to do with either.
    void OnTokenReceived(const std::string& /*token*/) {}
    void OnMessageReceived(const std::string& /*from*/, const std::string& /*body*/) {}

    // The start-up of the main scene: display fit, stage records, every group and popup hidden
    // but the title, the labels, the push setting, then the title sequence (Part of the title).
    void Init();
    void SetOptionPushButtonMark();
    void OnClickTitleButton();
    bool IsActiveTitleUI() const;
    bool IsActiveTitleButton() const;

    // Lobby to stage and back, behind the black cover.
    void StageStart();
    void ChangeGameMode();
    void OnClickStageEndButton();
    void StartFadeIn();
    void StartFadeOut();
    void ShowReviewPopup();
    void StartNextGame();
    // Shows the board and starts the stage the player info holds at once, the title and the lobby
    // left behind: the stage-info popup's start button as the command line and the control
    // interface press it, without the half-second cover.
    void StartStageNow();

    void AddReviewCounter();
    void ResetReviewCounter();
    int ReviewCounter() const { return reviewCounter; }

    // Stage records of every stage from the preferences into GameProgress; nothing is saved.
    void LoadLocalData();
    // Stage records of every stage from GameProgress into the preferences, in one save.
    void CommitLocalData();

    void SetWaitFrameBlack(bool isOn);
    void SetWaitFrameInvisible(bool isOn);
    void OnTransperWait();
    void SetAllBlackFrame(bool isOn);

    // Closes every lobby popup but the store, and brings the top bar back.
    void OnClickClosePopupButton();
    void ShowExitGamePopup();
    void ShowErrorPopup();
    bool IsActivedRewardPopup() const;
    bool IsActivedExitPopup() const;
    bool IsActivedInfoPopup() const;
    bool IsActivedInfoRankPopup() const;
    bool IsActivedRankSelectPopup() const;
    bool IsActivedCouponPopup() const;
    bool IsActivedCouponResultPopup() const;
    bool IsActivedEventPopup() const;
    bool IsActivedTutoInfoPopup() const;
    bool IsActivedSavePopup() const;
    bool IsActivedPopup() const;
    void SetMissionInfoButtonMark(int index);
    void ShowChargePopup();
    void SetOptionMusicButtonSprite();
    void SetOptionSEButtonSprite();

    // The stage map.
    void UnlockLastStage();
    void InitScrollSlotPos(int index);
    void OnScrollRectValueChanged(platform::Vec2 position);
    void SetScrollSlotPos(float scrollY);
    int GetLastStage() const { return lastStage; }
    // The map's normalised position that puts the row of stage `index` near the top.
    static float ScrollPositionOfStage(int index);
    // The page the map shows at a normalised position; it may lie outside 0 to 29.
    int PageAt(float scrollY) const;

    // The closes and opens of the lobby popups whose contents come with their own features; the
    // back key and the popup buttons use them.
    void OnClickedPopupItemButton(int stage);
    void OnClickedPopupInfoButton();
    void OnClickedHideInfoRankButton();
    void OnClickedHideRankGameSelectButton();
    void OnClickedCloseQuitPopupButton();
    void OnClickedExitGameButton();
    void OnClickedCloseRewardButton();
    void HideTutoInfoPopup();
    void OnClickedCloseSavePopup();
    void OnClickedHideCouponPopupButton();
    void OnClickedCloseReviewPopup();
    void OnClickedHidePackageRecommandButton();
    void OnClickedHideCouponResultPopupButton();
    void OnClickedOptionButton();

    // The stage-info popup (MenuManagerStageInfo.cpp): the goals of each mission step, its tabs
    // and frame, and the three pre-stage boosters switched on against gold.
    void OnClickedMissionInfoStepButton(int index);
    void OnClickedMissionStepTutoButton();
    void SetMissionInfoFrameUI(int missionStep);
    void ResetReadyItems();
    void OnClickedBuyReadyItemButton(int index);
    void SetReadyItemButton(int index, bool isOn);
    void OnRewardedAdRewardReadyItem(int index);
    // The goal entries the popup shows now, in layout order: the kind and its slot. What the
    // control interface reads of it.
    struct InfoGoalEntry {
        DataMaster::GoalType kind;
        platform::Node* slot;
    };
    const std::vector<InfoGoalEntry>& InfoGoalEntries() const { return infoGoalEntries; }
    // Where the j-th of n laid-out goal entries stands on the popup's row.
    static float InfoGoalEntryX(int n, int j);
    // The sprite entry of the over-goal image for an over count.
    static int OverGoalSpriteIndex(int overCount);

    // The rank-mode popups (MenuManagerRankPopups.cpp): the selection with each mode's grade,
    // and one mode's information, which arms its stage for the start button.
    void OnClickedRankGameSelectButton();
    void OnClickedInfoRankButton(int modeType);

    // The advertising placements, made at the title, and their preloads.
    void InitAd();
    void LoadAd();
    // Relabels every label and language picture of the scene in the player's language.
    void SetLanguageUI();
    // The language the labels show now: the one they were laid out in, until a pass relabels them.
    DataMaster::LanguageType labelLanguage = DataMaster::LanguageType::English;
    // The lobby's daily button: the mission's progress (not while it is locked) and picture.
    void SetClearDailyText(bool isLock);
    void SetClearDailyImage();

    // The option popup's switches, the language choice, coupon entry, links and shares
    // (src/lobby/MenuManagerOptions.cpp).
    void OnClickedOptionMusicButton();
    void OnClickedOptionSEButton();
    void OnClickedOptionPushButton();
    void OnClickedOpenLangPopup();
    // Languages 0 to 15; any other index is refused with a log line and changes nothing.
    void OnClickedChangeLang(int index);
    void OnClickedChangeLanguageEN();
    void OnClickedChangeLanguageKR();
    void OnClickedShowCouponPopupButton();
    // The code typed, without blanks and in upper case, stays in the field; nothing is sent.
    void OnClickedSendCouponCodeButton();
    // What the coupon field takes: printable ASCII, at most this many characters.
    static constexpr std::size_t couponMaxLength = 20;
    void OnClickedSharedButton();
    void OnClickedShowMovieShareButton();
    void OnClickedMovieShareButton();
    void OnClickedMoreGameButton();
    void OnClickedMoreGameFacebookButton();
    void OnClickedUpdateGameButton();
    void OnClickedLikeButton();
    void OnClickedMailButton();
    void OnClickedSendMail();
    void OnClickedReviewOKButton();
    void OnClickedFocusButton();
    void OnClickedAdButton() {}
    void OnClickOpenStoreButton() {}
    void OnClickedClearDebugButton();
    // The intro pages after the very first login reward (src/lobby/MenuManagerPages.cpp).
    void OnClickedDirectMissionButton();
    void OnClickedCloseTutoInfoPopup();
    int TutoInfoPage() const;
    platform::Image* imageTutoInfoPopup = nullptr;
    platform::Text* textTutoInfoPopup = nullptr;
    platform::Text* textTutoInfoNext = nullptr;
    std::array<platform::Image*, DataMaster::languageCount> imageLangCheckMarks{};
    // The coupon field: typed text reaches it through OnCouponInput, which keeps printable ASCII
    // only and stops at couponMaxLength characters.
    void OnCouponInput(std::string_view typed);
    void OnCouponBackspace();
    // Read every frame: what the keyboard typed goes to the coupon field while it is open.
    void CheckTypedText();
    platform::Text* inputCouponNum = nullptr;
    platform::Text* textDebug = nullptr;

    // Sign-in and the cloud save of the progress string (src/lobby/MenuManagerCloud.cpp).
    void LoginEventConnect();
    void LoginSuccess(bool isSuccess);
    void OnClickedLoginButton();
    void OnClickShowLeaderBoardButton();
    void OnClickShowAchievementsButton();
    void ShowSaveQuestionPopup();
    void ShowLoadQuestionPopup();
    void OnClickedSaveGameButton();
    void OnClickedLoadGameButton();
    void OnClickedCloudSaveGameButton();
    void OnClickedCloudLoadGameButton();
    void OnSavedData(const std::string& day, const std::string& time, bool isSuccess, bool isAutoSave);
    // A loaded payload is taken only whole, through the progress string's reader: a payload it
    // refuses shows the error and changes nothing.
    void OnLoadedData(const std::optional<std::vector<std::uint8_t>>& data, bool isSuccess);
    void ShowSaveFinishPopup();
    void ShowLoadFinishPopup();
    // "Logout" while the player is signed in, else "Login".
    TextMaster::TextCode LoginLabel() const;
    platform::Text* textOptionLogin = nullptr;
    platform::Image* imageMultiLangOptionLoad = nullptr;
    platform::Text* textSaveData = nullptr;
    platform::Text* textLoadData = nullptr;
    platform::Text* textSaveSuccess = nullptr;
    platform::Text* textLoadSuccess = nullptr;
    platform::Node* objOptionSaveOkButton = nullptr;
    platform::Node* objOptionSaveOkCancelButtons = nullptr;
    platform::Node* objOptionLoadOkCancelButtons = nullptr;
    // Where the "Login" event goes; set by the scene.
    platform::AttributionClient* attribution = nullptr;

    // The result popup shared by the star box and the shop: stars short for a box (with its offer
    // to buy one), or a purchase granted (not over the title).
    void ShowStarRewardFailPopup();
    void ShowBuyResultPopup();
    // The remove-ads offer's close, which goes on to the next stage unless the stage-info popup is open.
    void OnClickedHideAdRemoveRecommandButton();

    // The login reward of the day, at most once a local day (run by the title tap).
    void OpenDailyReward();
    // One login reward: the present of the cycle's day, and on the very first one a booster of
    // four kinds as well. A video repeat gives the day just given again and does not move the
    // cycle on.
    void GiveDailyReward(bool isAdBonus);
    static constexpr int loginCycleDays = 7;

    // Editor switch: no title, no lobby music after a stage, the next stage soon after a clear,
    // no top bar; the board starts no tutorial and lets empty boosters be used.
    bool debugMode = false;

    // The outside clients the lobby speaks to itself (set by the scene).
    platform::SocialClient* socialClient = nullptr;
    platform::PushClient* pushClient = nullptr;

    // Scene objects (set by the scene; one left unset is passed over).
    platform::CanvasScaler* canvasScaler = nullptr;
    std::vector<SlotStage*> slotStage;
    platform::Node* objCanvas = nullptr;
    platform::Node* objInfoPopup = nullptr;
    platform::Node* objInfoRankPopup = nullptr;
    platform::Node* objRankSelectPopup = nullptr;
    platform::Node* objDailyRewardResultPopup = nullptr;
    platform::Node* objAllClearPopup = nullptr;
    platform::Node* objEventPopup = nullptr;
    platform::Node* objOptionPopup = nullptr;
    platform::Node* objSavePopup = nullptr;
    platform::Node* objOptionLangPopup = nullptr;
    platform::Node* objCouponPopup = nullptr;
    platform::Node* objCouponResultPopup = nullptr;
    platform::Node* objCouponButton = nullptr;
    platform::Text* textCouponPopupResultTitle = nullptr;
    platform::Text* textCouponPopupResult = nullptr;
    platform::Node* objBuyStarRewardOnFail = nullptr;
    platform::Node* objMainGame = nullptr;
    platform::Node* objMainGameUI = nullptr;
    platform::Node* objMainMenuUI = nullptr;
    platform::Node* objMenuTitleUI = nullptr;
    platform::Node* objMenuStageUI = nullptr;
    platform::Node* objTouchScreenText = nullptr;
    platform::Node* objTitleButton = nullptr;
    platform::Node* objTitleCollectButton = nullptr;
    platform::Node* objAllBlackFrame = nullptr;
    platform::Node* objTouchBlockInvisible = nullptr;
    platform::Node* objTouchBlockBlack = nullptr;
    platform::Node* objUnlockStageFrame = nullptr;
    platform::Node* objExitGamePopup = nullptr;
    platform::Node* objUpdateGamePopup = nullptr;
    platform::Node* objFirstFocusHand = nullptr;
    platform::Node* objLoadBar = nullptr;
    std::array<platform::Node*, 3> objMissionInfoStepMark{};
    platform::Node* objMissionStepTutoArrow = nullptr;
    platform::Node* objMissionStepTutoArrowMark = nullptr;
    platform::Node* currentStepEffect = nullptr;
    platform::Node* objMenuAdButton = nullptr;
    platform::Node* objTutoInfoPopup = nullptr;
    platform::Node* objRankModeButton = nullptr;
    platform::Node* objOptionPushMark = nullptr;
    platform::Node* objMovieShareButton = nullptr;
    platform::Node* objDailyBonusAdButton = nullptr;
    platform::Image* imageDailyReward = nullptr;
    platform::Text* textDailyReward = nullptr;
    platform::Text* textDailyMenuButton = nullptr;
    platform::Image* imageDailyButtonImage = nullptr;
    platform::Image* ImageOptionMusic = nullptr;
    platform::Image* ImageOptionSE = nullptr;
    platform::Image* ImageOptionMusic2 = nullptr;
    platform::Image* ImageOptionSE2 = nullptr;
    platform::Image* imageLoadBar = nullptr;
    platform::Image* imageTitleBg = nullptr;
    platform::Text* textLastSaveTime = nullptr;
    platform::Text* textLastSaveDay = nullptr;
    platform::Text* textPlayerNum = nullptr;
    platform::Text* textVersionNum = nullptr;
    platform::ScrollView* scrollRect = nullptr;
    platform::Node* scrollContentRectTrans = nullptr;
    platform::GridLayoutGroup* scrollGridGroup = nullptr;
    platform::Tween* tweenScaleTitleButtonNormal = nullptr;
    platform::Tween* tweenScaleTitleButtonClick = nullptr;
    platform::FrameAnimator* aniAllBlack = nullptr;
    platform::EventSystem* eventSystem = nullptr;
    float dragThresholdCM = 0.2f;
    // The page geometry: the scroll range in pixels, pages per pixel, the first page's place and
    // the distance from one page to the next.
    float f1 = 0.0f;
    float f2 = 0.0f;
    float f3 = 0.0f;
    float f4 = 0.0f;

    // The stage-info popup's objects.
    platform::Tween* tweenPositionPopupInfo = nullptr;
    platform::Image* imageMissionWinFrame = nullptr;
    std::vector<platform::Node*> objScoreStar;
    platform::Text* textStagePopupLevelNum = nullptr;
    platform::Node* objInfoGoalStars = nullptr;
    platform::Node* objInfoGoalSpecials = nullptr;
    platform::Node* objInfoGoalScore = nullptr;
    platform::Node* objInfoGoalBoss = nullptr;
    platform::Node* objInfoGoalRock = nullptr;
    platform::Node* objInfoGoalBat = nullptr;
    platform::Node* objInfoGoalGhost = nullptr;
    platform::Node* objInfoGoalJelly = nullptr;
    platform::Node* objInfoGoalFrog = nullptr;
    platform::Node* objInfoGoalIce = nullptr;
    platform::Node* objInfoGoalWeb = nullptr;
    platform::Node* objInfoGoalJail = nullptr;
    platform::Node* objInfoGoalReaper = nullptr;
    platform::Node* objInfoGoalTimeBomb = nullptr;
    platform::Node* objInfoGoalDrop = nullptr;
    platform::Node* objInfoGoalUFO = nullptr;
    platform::Node* objInfoGoalOver = nullptr;
    platform::Node* objInfoGoalGoldKey = nullptr;
    platform::Node* objInfoGoalColorBoxes = nullptr;
    platform::Node* objInfoGoalCombo = nullptr;
    platform::Node* objInfoGoalCloud = nullptr;
    // Five colours; the last entry doubles as the all-colours slot.
    std::vector<platform::Node*> transSlotGoalStars;
    std::vector<platform::Node*> transSlotGoalSpecials;
    platform::Node* transSlotGoalBoss = nullptr;
    platform::Node* transSlotGoalRock = nullptr;
    platform::Node* transSlotGoalBat = nullptr;
    platform::Node* transSlotGoalGhost = nullptr;
    platform::Node* transSlotGoalJelly = nullptr;
    platform::Node* transSlotGoalFrog = nullptr;
    platform::Node* transSlotGoalIce = nullptr;
    platform::Node* transSlotGoalWeb = nullptr;
    platform::Node* transSlotGoalJail = nullptr;
    platform::Node* transSlotGoalReaper = nullptr;
    platform::Node* transSlotGoalTimeBomb = nullptr;
    platform::Node* transSlotGoalDrop = nullptr;
    platform::Node* transSlotGoalUFO = nullptr;
    platform::Node* transSlotGoalOver = nullptr;
    platform::Node* transSlotGoalGoldKey = nullptr;
    platform::Node* transSlotGoalCloud = nullptr;
    std::vector<platform::Node*> transSlotGoalColorBoxes;
    std::vector<platform::Node*> transSlotDangleCovers;
    std::vector<platform::Text*> textGoalStarsCount;
    std::vector<platform::Text*> textGoalSpecialsCount;
    platform::Text* textGoalScoreCount = nullptr;
    platform::Text* textGoalBossCount = nullptr;
    platform::Text* textGoalRockCount = nullptr;
    platform::Text* textGoalBatCount = nullptr;
    platform::Text* textGoalGhostCount = nullptr;
    platform::Text* textGoalJellyCount = nullptr;
    platform::Text* textGoalFrogCount = nullptr;
    platform::Text* textGoalIceCount = nullptr;
    platform::Text* textGoalWebCount = nullptr;
    platform::Text* textGoalJailCount = nullptr;
    platform::Text* textGoalReaperCount = nullptr;
    platform::Text* textGoalTimeBombCbount = nullptr;
    platform::Text* textGoalDropCount = nullptr;
    platform::Text* textGoalUFOCount = nullptr;
    platform::Text* textGoalOverCount = nullptr;
    platform::Text* textGoalGoldKeyCount = nullptr;
    platform::Text* textGoalCloudCount = nullptr;
    std::vector<platform::Text*> textGoalColorBoxesCount;
    std::vector<platform::Node*> objInfoStarAllClearMark;
    platform::Node* objInfoAllClearMark = nullptr;
    platform::Text* textGoalScoreAllCount = nullptr;
    std::array<platform::Image*, 3> imageGoalComboCountTexts{};
    platform::Image* imageGoalBossIcon = nullptr;
    platform::Image* imageOverGoalInfo = nullptr;
    std::vector<platform::Node*> objMissionInfoStepButtons;
    std::vector<platform::Node*> objMissionInfoStepLock;
    std::vector<platform::Node*> objMissionInfoCountImage;
    std::vector<platform::Node*> objMissionInfoCountJpImage;
    platform::Image* imageReadyMissionFrame = nullptr;
    std::array<platform::Image*, 3> imageReadyItems{};

    // The rank-mode popups' objects, one mark and share per mode in RankGameType order.
    std::array<platform::Image*, 5> imageRankSelectMarks{};
    std::array<platform::Image*, 5> imageRankSelectPers{};
    platform::Text* textRankModeDesc = nullptr;
    platform::Text* textRankModeInfoDesc = nullptr;
    platform::Text* textRankModeScore = nullptr;
    platform::Image* imageRankModeReadyMark = nullptr;
    platform::Image* imageRankModeReadyPer = nullptr;
    platform::Image* imageRankModeTitle = nullptr;

    int lastStage = 1;
    int scrollIndex = 0;
    int scrollIndexTemp = 0;
    int reviewCounter = 1;
    int reviewTotalCount = 0;
    int enablePush = -1;

private:
    void FitDisplay();
    void HideAtStart();
    void SetStartLabels();
    void ReadStartSettings();
    void CloseSharedPopups();
    // The view change of the lobby-to-stage switch, behind the cover.
    void ShowGameView();
    void TitleInterstitialCheck(bool& isShown);
    void ShowResultPopup(TextMaster::TextCode title, TextMaster::TextCode text, bool offersBox);

    platform::Sequence PlayTitleUI();
    platform::Sequence PlayTitleTouch();
    platform::Sequence PlayFadeIn(float delay);
    platform::Sequence PlayFadeOut(float delay);
    platform::Sequence PlayChangeGameMode();
    platform::Sequence PlayStageEndChange();
    platform::Sequence PlayLoadEndGameAd();
    platform::Sequence PlayStartNextGame();
    platform::Sequence PlayShowDailyRewardResult(int rewardIndex, bool isAdBonus);
    platform::Sequence PlayLoginSuccess();
    platform::Sequence ShareAndroidText();
    platform::Sequence PlayMovieShareButton();
    platform::Sequence PlayReviewPopup();
    void OpenLink(const std::string& url, const char* what);
    void ShowLangCheckMark(int index);
    void ShowTutoInfoPage(int page);
    void StartLastStage();
    enum class SavePopupState { SaveQuestion, LoadQuestion, SaveDone, LoadDone };
    void ShowSavePopup(SavePopupState state);
    void SetText(platform::Text* label, TextMaster::TextCode code) const;

    // The phases of filling one mission step of the stage-info popup.
    void FillInfoHeader(int stage, int missionStep);
    void FillInfoSteps(int stage, int missionStep);
    int FillInfoGoalCounts(int stage, int missionStep);
    void LayOutInfoGoals(int stage, int missionStep, int entryCount);
    void FillInfoDangleCovers(int stage, int missionStep, int entryCount);

    platform::Preferences& prefs;
    platform::Device& device;
    std::vector<InfoGoalEntry> infoGoalEntries;
};
