#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/DataMaster.h"
#include "core/PreferenceKeys.h"
#include "core/TextMaster.h"
#include "platform/Random.h"
#include "platform/SequenceOwner.h"

namespace platform {
class Device;
class Image;
class Node;
class Preferences;
class ScrollView;
class Text;
class Tween;
class TweenScale;
}  // namespace platform

class MenuManager;
class ResourceManager;
class SlotCollect;

// The player's data: stage and score in play, gold, boosters, the star box, rank records, the
// language and the remove-ads flag. Every change of stored state is written to the local
// preferences and saved at once. The lobby's features of the same manager live in src/lobby/.
class PlayerInfoManager : public platform::SequenceOwner {
public:
    static constexpr int goldMax = PreferenceKeys::goldMax;
    static constexpr int itemCount = 5;
    static constexpr int packageCount = 4;
    static constexpr int collectCount = 60;
    static constexpr int collectSetCount = 50;
    static constexpr int readyItemCount = 3;

    PlayerInfoManager(platform::Scheduler& scheduler, platform::Preferences& prefs, const platform::Device& device);

    // The current scene's player-data manager; null when the scene has none.
    static PlayerInfoManager* GetInstance();

    // Scene wake-up: settles the language; then the start step loads everything.
    void Awake();
    void Start() { Init(); }

    int StageNum() const { return stageNum; }
    void SetStageNum(int value) { stageNum = value; }
    int Score() const { return score; }
    int Gold() const { return gold; }
    int Item1Count() const { return itemCounts[0]; }
    int Item2Count() const { return itemCounts[1]; }
    int Item3Count() const { return itemCounts[2]; }
    int Item4Count() const { return itemCounts[3]; }
    int Item5Count() const { return itemCounts[4]; }
    int Item6Count() const { return item6Count; }
    void SetItem6Count(int value) { item6Count = value; }
    int StarRewardCount() const { return starRewardCount; }
    int StarRewardCountNum() const { return starRewardCountNum; }
    int RankRecordTurnScore() const { return rankRecords[0]; }
    int RankRecordTurnLink() const { return rankRecords[1]; }
    int RankRecordTimeScore() const { return rankRecords[2]; }
    int RankRecordTimeLink() const { return rankRecords[3]; }
    int RankRecordCombo() const { return rankRecords[4]; }
    // The stored best of a rank mode; 0 for none, and for End.
    int RankRecord(DataMaster::RankGameType type) const;
    DataMaster::LanguageType LangType() const { return langType; }
    bool IsRemovedAds() const { return isRemovedAds; }
    bool IsGaming() const { return isGaming; }
    void SetIsGaming(bool value) { isGaming = value; }
    bool IsBackKeyBlock() const { return isBackKeyBlock; }
    void SetIsBackKeyBlock(bool value) { isBackKeyBlock = value; }
    const std::array<bool, readyItemCount>& IsReadyItems() const { return isReadyItems; }
    // In memory only; an index outside the flags changes nothing.
    void SetReadyItem(int index, bool isOn);
    // The gold price of each pre-stage booster, and what the stage in StageNum will take for
    // those chosen now.
    static constexpr std::array<int, readyItemCount> readyItemPrices{
        DataMaster::itemReady1Value, DataMaster::itemReady2Value, DataMaster::itemReady3Value};
    int ReadyItemsPrice() const;
    // Stage 5's tutorial plays without them: they are chosen for nothing.
    static constexpr int freeReadyItemStage = 5;
    // Whether the gold covers the boosters chosen for the stage in StageNum; a start it does not
    // cover is refused, so that no booster is handed out unpaid.
    bool CoversReadyItems() const;
    bool IsStartTimer() const { return isStartTimer; }
    void SetIsStartTimer(bool value) { isStartTimer = value; }
    int LeftAdTime() const { return leftAdTime; }
    void SetLeftAdTime(int value) { leftAdTime = value; }
    int AdRewardCount() const { return adRewardCount; }
    void SetAdRewardCount(int value) { adRewardCount = value; }

    // An index outside the languages changes nothing.
    void SetLanguage(int index);
    // Reloads the whole player state; also run after a cloud load has rewritten the preferences.
    void Init();
    void SetGoldUI(int count);
    void SetStarReward(int count);
    // Stars a box needs: the first boxes come sooner.
    int GetStarRewardGoal() const;
    void AddStarReward(int count);
    void SetRemoveAds(bool isOn);

    void InitStageInfo(int stageNum);
    // The stage after the one just cleared, from a score of 0.
    void SetNextStageInit();
    void AddScore(int value);
    void MinusScore(int value);
    void SetScore(int value) { score = value; }
    // The record is stored as given: the caller decides that it is a new best.
    void SetRankScore(DataMaster::RankGameType type, int value);
    int GetStarNum(int leftTime) const;

    // Gold always stays within 0 to goldMax.
    void ChangeGoldCount(int count);
    void ChangeGold(int count) { ChangeGoldCount(count); }
    void AddGold(int count);
    // Only when the gold covers count; otherwise nothing happens.
    void UseGold(int count);

    // Booster counts never go below 0. A type that is no booster only saves.
    void UseItem(DataMaster::ItemType type);
    void AddItemCount(DataMaster::ItemType type, int count);
    void SetItemCount(DataMaster::ItemType type, int count);
    void MaxItemCount(DataMaster::ItemType type);
    // Refills an empty booster for gold, or opens the store when the gold is short.
    void ReChargeItem(DataMaster::ItemType type);
    void OnClickedReChargeButton() { ReChargeItem(selectedItem); }
    void OnSuccessRechargedItem();
    void ShowChargePopup();

    // Lobby features that this store calls (src/lobby/).
    // The day check: a new local day starts the daily mission over, on the next mission of the
    // cycle (the very first day keeps the first).
    void RefreshDailyDateTime();
    // The daily buttons show while the day's mission gold is not paid.
    void RefreshDailyButtons();
    // The booster refill popup, opened over the board when a booster with none left is pressed;
    // its offer comes with the shop. Without the popup in the scene nothing opens and play goes on.
    void ShowItemAddPopup(DataMaster::ItemType type);
    void HideItemAddPopup();
    bool IsActivedItemAddPopup() const;
    // Counts one step of the daily mission of a kind (bomb blasts: 1 to 6) for the end of the stage.
    void AddDailyCountTemp(int type);
    void ShowNativeAdFrame(bool isOn);
    void ShowHeartUI();
    void HideHeartUI();
    // The stage start begins a fresh count of the stage's daily-mission steps.
    void InitDailyCountTemp();

    // The daily mission (src/lobby/PlayerInfoManagerDaily.cpp). Steps count only from stage 3
    // on, once stage 2 is cleared; a stage's steps are committed only by its clear.
    static constexpr int dailyMissionTypeCount = 7;
    static constexpr int dailyMissionGold = 500;
    // Commits the stage's steps; a mission that reaches its target is full.
    void ClearDailyCountTemp();
    bool IsFullDailyCount() const;
    // The stage just played counted a step.
    bool IsClearDailyMission() const { return dailyCountTemp > 0; }
    int GetDailyCount() const { return dailyCount; }
    // The day's target.
    int GetDailyCountDone() const;
    int GetMissionType() const { return missionType; }
    void SetDailyCountDone();
    // Commits one step at once.
    void AddDailyCount(int type);
    // The daily popup: locked until stage 2 is cleared, then the mission's progress, or once it
    // is full its done view, which pays the day's gold once.
    void ShowDailyMission();
    void ShowDailyLock();
    void ShowDailyNormal();
    void ShowDailyDone();
    // Today's local date as yyyymmdd, from the device's wall clock.
    int Today() const;
    // The steps a mission type asks for, and the picture that stands for it (a bomb, or the star
    // of stage clears); types outside 0-6 read as type 0.
    static int DailyMissionTarget(int type);
    static const std::string& DailyMissionPicture(const ResourceManager& r, int type);

    // The star box and the collection (src/lobby/PlayerInfoManagerStarBox.cpp and
    // PlayerInfoManagerCollection.cpp). A box is paid with stars (the goal), with gold or with a
    // video; it holds a card, and a card already owned turns into one booster.
    static constexpr int starBoxGoldPrice = 500;
    static constexpr int storeBoxGoldPrice = 1000;
    void OnClickedGetStarReward() { ShowStarRewardPopup(); }
    // Presents a box paid with stars, or says the stars are short.
    void ShowStarRewardPopup();
    // Presents another box for 500 gold, or opens the store when the gold is short.
    void OnClickedStarRewardGoldButton();
    void OnClickedBuyStarReward() { ShowStarRewardGoldPopup(); }
    // Presents a box for 1000 gold from the collection, or opens the store.
    void ShowStarRewardGoldPopup();
    // A video's box: presented free.
    void OnRewardedStarRewardAd();
    // Opens the box paid with stars.
    void OnClickedOpenStarReward();
    // Opens a bought box, paying its price now; the store opens instead when the gold fell short.
    void OnClickedOpenStarRewardGold();
    // Opens one box: pays it with stars unless it is free, draws its card and booster kind, and
    // records the card or, for a card owned, adds the booster.
    void UseStarReward(bool isFree);
    // A video doubles the booster of the last box.
    void OnRewadedCollectFailDoubleAd();
    void HideStarRewardPopup();
    // The stage's own star counter, shown against the box goal.
    void ChangeStarRewardTextGame(int value);
    void ResetStarRewardTextGame();

    // Claims the reward of set slot `index` (101-116 for sets 0-15): paid once, and only for a
    // set whose three cards are owned; any other claim changes nothing.
    void ChangeCollectSetInfo(int index);
    void ShowCollectRewardPopup(int value);
    // A video doubles the last set reward.
    void OnRewardedCollectCompDouble();
    void HideCollectPopup();
    // The large view of card `index`; asked again for the card it shows, it closes.
    void ChangeCollectInfo(int index);
    // Writes the card and set flags into their texts and saves them.
    void SaveColletion();
    // Set slot numbers: 101 for set 0 up to 116 for set 15.
    static constexpr int firstSetSlot = 101;

    // Purchases (src/lobby/PlayerInfoManagerPurchase.cpp).
    enum class BuyResult { Granted, UnknownProduct, AlreadyGranted, NoPurchaseId };
    // What a product of gold and boosters gives (boosters in ItemType order); the shop shows it.
    struct ProductGoods {
        int gold = 0;
        std::array<int, itemCount> boosters{};
    };
    // Null for an id that sells no gold or boosters.
    static const ProductGoods* GoodsOf(std::string_view productId);
    // A completed purchase from the purchase client: the product's goods, granted once for each
    // purchase (`purchaseId`, the store's identity of the purchase, is remembered across
    // restarts). An unknown product, a purchase already granted or one without a usable identity
    // changes nothing and is logged. Every case ends the purchase wait.
    BuyResult BuyItem(std::string_view productId, std::string_view purchaseId);
    // A failed or cancelled purchase grants nothing and ends the wait.
    void BuyItemFailed();
    // The wait frame between a purchase request and its answer.
    void ShowBuyDelay();
    void HideBuyDelay();
    // Reloads the event-package flags from the store and shows the sold-out cover of each bought one.
    void CheckHavePackages();
    // The remove-ads product button: once ads are removed it says the product is owned; the
    // purchase itself is the store button's.
    void OnClickedRemoveAdsButton();
    // The notices: a product owned already, an error (a purchase or a cloud operation that failed),
    // gold given (the value as a plain number).
    void ShowOwnedProductPopup();
    void ShowGoldRewardPopup(int value);
    void ShowRewardStepPopup();
    // The grade of a rank result of mode `type` (DataMaster::RankGameType), from 0, the best, to
    // 9; scoreRank -1 grades the stored record instead, which gives -1 when there is none. A type
    // outside the modes gives 9.
    int GetRankGrade(int type, int scoreRank) const;

    // Rewarded-video buttons: each records what the next completed video pays for and asks for
    // one (src/lobby/).
    void OnClickedRewardToGoldButton();
    void OnClickedRewardToBonusGoldButton();
    void OnClickedRewardToContinueButton();
    void OnClickedRewardToDailyBonusDoubleButton();
    void OnClickedRewardToMoreTurnButton();
    void OnClickedRewardToExtraAd1ItemButton();
    void OnClickedRewardToExtraAd2ItemButton();
    // By selectedItem; anything but the five boosters asks for nothing.
    void OnClickedRewardToItemChargeButton();
    void OnClickedRewardToExtraRetryButton();
    void OnClickedRewardToCollectFailDoubleButton();
    void OnClickedRewardToCollectCompDoubleButton();
    void OnClickedStarRewardAdButton();
    // The clear popup's small gold bonus: 5 gold at once, no video.
    void OnClickedRewardToBonusGoldSmallButton();

    bool isClickDelay = false;
    std::array<bool, packageCount> isPurchasedPackages{};
    std::array<bool, collectCount> hasCollect{};
    std::array<bool, collectSetCount> hasCollectSet{};
    int starRewardTextGameValue = 0;
    int currentCollectNum = 0;
    DataMaster::ItemType selectedItem = DataMaster::ItemType::End;
    bool isRequestBuy = false;
    std::string firstOpenDate;
    int dailyCount = 0;
    int dailyDatetime = 0;
    int missionType = 0;
    int dailyCountTemp = 0;
    // Gold price of the bought box being opened: 500, 1000, or 0 for a video's box.
    int starRewardValue = 0;
    // Booster kind of the last box (0 Bomb, 1 BombM, 2 Pallette, 3 Hammer) and gold of the last
    // set reward, for the videos that double them.
    int boxItemIndexTemp = 0;
    int collectCompGoldTemp = 0;
    // The star box's draws.
    platform::Random rand;

    // What the in-game interface shows of this store, connected by the scene: a booster's count
    // on its button after a refill, and the full dimming frame behind a popup opened over a stage.
    std::function<void(DataMaster::ItemType type, int count)> onItemCountShown;
    std::function<void(bool isOn)> onAllBlackFrame;

    // Interface objects set by the scene; one not set yet is left alone.
    platform::Text* textGoldCount = nullptr;
    platform::Text* textstarRewardMain = nullptr;
    platform::Text* textstarRewardGame = nullptr;
    platform::Image* imageClearBoxGauge = nullptr;
    platform::Node* objStarRewardIconMark = nullptr;
    platform::Tween* tweenScaleStarRewardIconEffect = nullptr;
    platform::Tween* tweenScaleStarRewardBattleIconEffect = nullptr;
    platform::Node* objiAPButton = nullptr;
    platform::Node* objiAPMenuButton = nullptr;
    platform::Node* objChargePopup = nullptr;
    platform::Node* objItemAddPopup = nullptr;
    platform::Node* objChargeButtonBack = nullptr;
    platform::Node* objStoreAdButton = nullptr;
    platform::ScrollView* scrollViewStore = nullptr;
    // The full-screen error notice that the stage teardown shows when the board's bookkeeping broke.
    platform::Node* objErrorWall = nullptr;
    platform::Node* objDailyMenuButton = nullptr;
    platform::Node* objDailyGameButton = nullptr;
    // The daily popup's three views (normal, locked, paid), the tip button, the picture of each
    // mission type, the paid view's three coins and the progress label.
    platform::Node* objDailyFrame = nullptr;
    platform::Node* objDailyLockFrame = nullptr;
    platform::Node* objDailyDoneFrame = nullptr;
    platform::Node* objDailyTipButton = nullptr;
    std::array<platform::Node*, dailyMissionTypeCount> objDailyMissions{};
    std::array<platform::Node*, 3> objDailyRewardCoins{};
    platform::Text* textDailyCount = nullptr;
    // The special shop's sold-out covers, one per event package.
    std::vector<platform::Node*> objPackageBlackSlots;
    platform::Node* objAdRemoveRecommandPopup = nullptr;
    // The shop's objects: the package offer's four package pictures and six labels, the notices'
    // text picture and gold label, and the booster refill popup's slide, price, pictures and the
    // name and text label of each booster.
    std::array<platform::Node*, packageCount> objRecommandPackages{};
    std::vector<platform::Text*> textRecommandPackages;
    platform::Image* imageErrorText = nullptr;
    platform::Text* textRewardGoldText = nullptr;
    platform::Tween* tweenPositionPopupItemAdd = nullptr;
    platform::Text* textUseGoldCount = nullptr;
    platform::Image* imageItemCost = nullptr;
    platform::Image* imageItemIcon = nullptr;
    std::vector<platform::Text*> textItemName;
    std::vector<platform::Text*> textItemText;

    // The popups both the lobby and the board use, their queries and closes
    // (src/lobby/PlayerInfoManagerPopups.cpp); how each is filled comes with its feature.
    bool IsActivedTipPopup() const;
    bool IsActivedErrorPopup() const;
    bool IsActivedRewardStepPopup() const;
    bool IsActivedGoldRewardPopup() const;
    bool IsActivedAdRewardPopup() const;
    bool IsActivedPackageRecommandPopup() const;
    bool IsActivedAdRemoveRecommandPopup() const;
    bool IsActivedDailyPopup() const;
    bool IsActivedSpecialShopPopup() const;
    bool IsActivedChargePopup() const;
    bool IsActivedFacebookSharePopup() const;
    bool IsActivedMoreGamePopup() const;
    bool IsActivedCollectRewardPopup() const;
    bool IsActivedLangPopup() const;
    bool IsActivedCollectInfoPopup() const;
    bool IsActivedCollectPopup() const;
    bool IsActivedStarRewardPopup() const;
    bool IsActivedStarRewardButton() const;
    void HideTipPopup();
    void HideErrorPopup();
    void HideRewardStepPopup();
    void HideGoldRewardPopup();
    void HideAdRewardListPopup();
    void HidePackageRecommandPopup();
    void HideAdRemoveRecommandPopup();
    void HideDailyPopup();
    void HideSpecialShopPopup();
    // In a stage the dimming frame and the top bar go with it unless a result popup, the
    // stage-info popup or the refill stays behind; the native-ad frame comes back unless the star
    // box or the collection is open.
    void HideChargePopup();
    void HideFacebookSharePopup();
    void HideMoreGamePopup();
    void HideCollectRewardPopup();
    void HideOptionLangPopup();
    void HideCollectInfoPopup();
    void ShowOptionPopup();
    void HideOptionPopup();
    void ShowOptionLangPopup();
    // The popups' openers whose contents come with their features.
    void ShowTipPopup();
    void ShowErrorPopup();
    void ShowSpecialShopPopup();
    void ShowDailyPopup();
    void ShowCollectPopup();
    void ShowMoreGamePopup();
    void ShowFacebookSharePopup();
    // The tip pages and the outside links of the player-data manager
    // (src/lobby/PlayerInfoManagerLinks.cpp).
    void OnClickedChangeTipFrame(bool isLeft);
    int TipPage() const;
    platform::Image* imageTipFrame = nullptr;
    void OnClickedTutoMovie();
    void OnClickedMoreGameBrackle();
    void OnClickedMoreGameGlintfall();
    void OnClickedMoreGamePebblerays();
    void OnClickedMoreGameOrchardy();
    void OnClickedMoreGameMurklings();
    void OnClickedMoreGameTumbitwhirl();
    void OnClickedCloseMoreGame() { HideMoreGamePopup(); }
    // The offers a stage's result opens: the packages after repeated fails, the ad removal on the
    // way to stages 25 and 50.
    void ShowPackageRecommandPopup();
    void ShowAdRemoveRecommandPopup();
    // The English and Korean buttons: the language, stored and saved.
    void SetEnglish();
    void SetKorean();
    // The back key's closes of the stage-info popups; in a stage they leave it for the lobby.
    void OnClickedCloseReadyInfoButton();
    void OnClickedCloseReadyInfoRankButton();
    // The stage-info popup's start button: from the lobby the switch to the board, over the board
    // the next stage at once.
    void OnClickedStageStartButton();
    void DestroyManager();
    // The back key, read every frame: at most once per half second of real time it closes the
    // top-most popup, or pauses the stage, or asks whether to leave the game.
    void CheckBackKey();

    platform::Node* objTipPopup = nullptr;
    platform::Node* objErrorPopup = nullptr;
    platform::Node* objRewardStepPopup = nullptr;
    platform::Node* objGoldRewardPopup = nullptr;
    platform::Node* objAdRewardListPopup = nullptr;
    platform::Node* objPackageRecommandPopup = nullptr;
    platform::Node* objDailyPopup = nullptr;
    platform::Node* objSpecialShopPopup = nullptr;
    platform::Node* objFacebookSharePopup = nullptr;
    platform::Node* objMoreGameFrame = nullptr;
    platform::Node* objCollectRewardPopup = nullptr;
    platform::Node* objOptionLangPopup = nullptr;
    platform::Node* objCollectInfoPopup = nullptr;
    platform::Node* objCollectPopup = nullptr;
    platform::Node* objStarRewardPopup = nullptr;
    platform::Node* objStarRewardCloseButton = nullptr;
    // The star box's popup: the box, its glow and shadow, the two cards it reveals (0 the
    // character, 1 the booster) with their scale tweens, the line that says what it gave, and its
    // buttons.
    platform::Image* imageStarRewardBox = nullptr;
    std::array<platform::Image*, 2> imageStarRewardCards{};
    std::array<platform::TweenScale*, 2> tweenScaleStarRewardCards{};
    platform::Tween* tweenScaleStarRewardBoxEffect = nullptr;
    platform::Tween* tweenScaleStarRewardBoxShadow = nullptr;
    platform::Text* textCollectGet = nullptr;
    platform::Node* objStarRewardOKButton = nullptr;
    platform::Node* objStarRewardBuyOKButton = nullptr;
    platform::Node* objNewCollectionButton = nullptr;
    platform::Node* objNewCollectionSetButton = nullptr;
    platform::Node* objStarRewardGoldButton = nullptr;
    platform::Node* objStarRewardAdButton = nullptr;
    platform::Node* objStarRewardDoubleAdButton = nullptr;
    platform::Node* objStarRewardDoubleText = nullptr;
    // The collection's popup: its list of card and set slots, the store's box button, the card
    // view and the set reward's gold and video.
    platform::ScrollView* scrollRectCollect = nullptr;
    platform::Node* objCollectGoldBoxButton = nullptr;
    std::vector<SlotCollect*> slotCollects;
    std::vector<SlotCollect*> slotCollectSets;
    platform::Image* imageCollectBig = nullptr;
    platform::Text* textCollectTitle = nullptr;
    platform::Text* textCollectRewardText = nullptr;
    platform::Node* objStarCollectRewardDoubleAdButton = nullptr;
    platform::Node* objOptionPopup = nullptr;
    // The top bar (gold and the shop's shortcuts) and the frame kept for a native ad: moved on and
    // off the screen, never hidden, so that they keep their state.
    bool IsHeartUIShown() const;
    bool IsNativeAdFrameShown() const;
    platform::Node* objHeartUI = nullptr;
    platform::Node* objNativeAdsFrame = nullptr;

private:
    platform::Sequence PlayBackKeyDelay();
    void BackKeyInStage();
    void BackKeyInLobby();
    // The closes the stage and the lobby share, rows 1 to 14 of the key's order; false when none of
    // those popups is shown.
    bool BackKeyClosesShared(MenuManager& menu);
    // Sets gold, its label and its key, without saving.
    void StoreGold(std::int64_t count);
    // Sets a booster's count (type 0-4) and its key, without saving.
    void StoreItemCount(DataMaster::ItemType type, std::int64_t count);
    void LoadCollection();
    void ChooseLanguage();
    // The identities of the purchases granted lately, oldest first.
    std::vector<std::string> GrantedPurchases() const;
    platform::Sequence PlayCloseAdRecommandPopup();
    platform::Sequence PlayBuyDelay();
    platform::Sequence PlayHideBuyDelay();
    void ShowNotice(bool isOwned);
    void ShowItemAddOffer(DataMaster::ItemType type);
    bool CountsForDailyMission(int type) const;
    platform::Sequence PlayDailyRewardStars();
    platform::Sequence PlayShowStarRewardPopup(bool isBuyReward);
    platform::Sequence PlayOpenStarRewardPopup(int card, int kind, bool isDuplicate);
    void HideStarRewardOpenButtons();
    void SetCollectGetText(TextMaster::TextCode code);
    void DrawStarRewardTextGame();

    platform::Preferences& prefs;
    const platform::Device& device;

    int stageNum = 0;
    int score = 0;
    int gold = 0;
    std::array<int, itemCount> itemCounts{};
    int item6Count = 0;
    int starRewardCount = 0;
    int starRewardCountNum = 0;
    std::array<int, 5> rankRecords{};
    DataMaster::LanguageType langType = DataMaster::LanguageType::English;
    bool isRemovedAds = false;
    bool isGaming = false;
    bool isBackKeyBlock = false;
    std::array<bool, readyItemCount> isReadyItems{};
    bool isStartTimer = false;
    int leftAdTime = 0;
    int adRewardCount = 0;
};
