/*
 * Holds the player's state in memory and keeps its lasting part in the preferences. Awake settles
 * the language; Init then loads the rest and ends with the setters that show it. Those setters
 * touch only the interface objects that are set, so loading also works in a scene without them.
 * Stage and score changes stay in memory, while language, star, ad-removal and rank changes are
 * saved.
 */
#include "core/PlayerInfoManager.h"

#include <algorithm>
#include <limits>

#include "core/DBManager.h"
#include "core/LanguageTags.h"
#include "core/PreferenceKeys.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Preferences.h"
#include "platform/Scene.h"
#include "platform/Tween.h"
#include "platform/Widgets.h"
#include "services/AdManager.h"

namespace {

// Callers add in 64 bits and clamp here, so a score at the int maximum stays there when more is
// added instead of overflowing.
int SaturatedInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// A collection text shorter than its full length is filled up with "not owned"; one of full
// length is stored back. An empty text stays as it is.
void PadCollectionText(platform::Preferences& prefs, const PreferenceKey& key, std::string& text) {
    // The key's default text sets the full length. The '2' used as filling reads as not owned,
    // since ReadOwnedFlags accepts only '1'.
    const std::size_t length = key.textDefault.size();
    if (!text.empty() && text.size() < length) text.append(length - text.size(), '2');
    if (text.size() == length) prefs.SetString(key.name, text);
}

template <std::size_t N>
void ReadOwnedFlags(const std::string& text, std::array<bool, N>& flags) {
    // A reload must not keep flags of the state it replaces.
    flags.fill(false);
    // A short text leaves the remaining flags false, and characters beyond N are ignored.
    const std::size_t count = std::min(text.size(), N);
    for (std::size_t i = 0; i < count; ++i) flags[i] = text[i] == '1';
}

}  // namespace

PlayerInfoManager::PlayerInfoManager(platform::Scheduler& scheduler, platform::Preferences& prefs,
                                     const platform::Device& device)
    : SequenceOwner(scheduler), prefs(prefs), device(device) {}

PlayerInfoManager* PlayerInfoManager::GetInstance() {
    // Looked up on each call instead of cached, so the result follows a change of scene.
    return platform::Scene::Current().Managers().Find<PlayerInfoManager>();
}

void PlayerInfoManager::Awake() {
    ChooseLanguage();
    isGaming = false;
    isClickDelay = false;
    isBackKeyBlock = false;
    isStartTimer = false;
    isRequestBuy = false;
}

void PlayerInfoManager::ChooseLanguage() {
    int language = ReadInt(prefs, PreferenceKeys::Language);
    if (language == PreferenceKeys::noLanguage) {
        // Hindi is only ever the player's own choice.
        const DataMaster::LanguageType system = LanguageFromLocale(device.SystemLocale());
        language = ToInt(system == DataMaster::LanguageType::Hindi ? DataMaster::LanguageType::English : system);
    }
    // This also stores a language taken from the device, so later starts keep it even when the
    // system's locale changes.
    SetLanguage(language);
}

void PlayerInfoManager::SetLanguage(int index) {
    // A refused index leaves both the stored language and langType as they were.
    if (index < 0 || index > PreferenceKeys::lastLanguage) {
        platform::LogWarning("PlayerInfoManager: language " + std::to_string(index) +
                             " does not exist; language stays " + std::to_string(ToInt(langType)));
        return;
    }
    prefs.SetInt(PreferenceKeys::Language.name, index);
    prefs.Save();
    langType = static_cast<DataMaster::LanguageType>(index);
}

void PlayerInfoManager::Init() {
    gold = ReadInt(prefs, PreferenceKeys::Gold);
    for (std::size_t i = 0; i < itemCounts.size(); ++i) itemCounts[i] = ReadInt(prefs, PreferenceKeys::Items[i]);
    item6Count = 0;
    starRewardCount = ReadInt(prefs, PreferenceKeys::StarReward);
    // Must be loaded before SetStarReward runs below, because the box goal shown there depends on
    // it.
    starRewardCountNum = ReadInt(prefs, PreferenceKeys::StarRewardNum);

    isRemovedAds = ReadInt(prefs, PreferenceKeys::RemoveAds) == 1;
    for (std::size_t i = 0; i < isPurchasedPackages.size(); ++i) {
        isPurchasedPackages[i] = ReadInt(prefs, PreferenceKeys::HasPackages[i]) == 1;
    }

    std::string collection = ReadText(prefs, PreferenceKeys::HasCollection);
    std::string collectionSet = ReadText(prefs, PreferenceKeys::HasCollectionSet);
    firstOpenDate = ReadText(prefs, PreferenceKeys::FirstOpenDate);

    dailyCount = ReadInt(prefs, PreferenceKeys::DailyCount);
    dailyDatetime = ReadInt(prefs, PreferenceKeys::DailyDatetime);
    // Keeps a stored number within the seven mission types: 9 becomes 2.
    missionType = ReadInt(prefs, PreferenceKeys::DailyMissionNum) % 7;
    // Runs once the three daily values are loaded, so the day check works on the stored state and
    // not on the one being replaced.
    RefreshDailyDateTime();

    // Stored back unsaved: the save of SetStarReward below writes them.
    PadCollectionText(prefs, PreferenceKeys::HasCollection, collection);
    PadCollectionText(prefs, PreferenceKeys::HasCollectionSet, collectionSet);
    ReadOwnedFlags(collection, hasCollect);
    ReadOwnedFlags(collectionSet, hasCollectSet);

    for (std::size_t i = 0; i < rankRecords.size(); ++i) {
        rankRecords[i] = ReadInt(prefs, PreferenceKeys::RankRecords[i]);
    }
    currentCollectNum = 0;

    SetGoldUI(gold);
    // Goes through the setter to correct a negative stored counter and redraw the label, gauge and
    // mark together.
    SetStarReward(starRewardCount);
    SetRemoveAds(isRemovedAds);
    RefreshDailyButtons();
}

void PlayerInfoManager::SetGoldUI(int count) {
    if (textGoldCount != nullptr) textGoldCount->text = std::to_string(count);
}

// The single path for a changed star counter: it stores and saves the count, then brings both
// labels, the gauge, the mark and the pulses in line with it.
void PlayerInfoManager::SetStarReward(int count) {
    if (count < 0) {
        platform::LogWarning("PlayerInfoManager: star counter " + std::to_string(count) + " is below 0; set to 0");
        count = 0;
    }
    starRewardCount = count;
    starRewardTextGameValue = count;
    prefs.SetInt(PreferenceKeys::StarReward.name, count);
    prefs.Save();

    const int goal = GetStarRewardGoal();
    const std::string label = std::to_string(count) + " /" + std::to_string(goal);
    if (textstarRewardMain != nullptr) textstarRewardMain->text = label;
    if (textstarRewardGame != nullptr) textstarRewardGame->text = label;
    if (imageClearBoxGauge != nullptr) {
        // Capped at a full gauge, since the counter may pass the goal: 7 stars against 5 would
        // give 1.4. The goal is at least 5, so the division is defined.
        imageClearBoxGauge->fillAmount = std::min(1.0f, static_cast<float>(count) / static_cast<float>(goal));
    }

    const bool ready = count >= goal;
    if (objStarRewardIconMark != nullptr) objStarRewardIconMark->SetActive(ready);
    for (platform::Tween* pulse : {tweenScaleStarRewardIconEffect, tweenScaleStarRewardBattleIconEffect}) {
        if (pulse == nullptr) continue;
        pulse->SetEnabled(ready);
        // Reset in both cases, so that a pulse being switched off returns to its start and one
        // being switched on begins anew.
        pulse->ResetToBeginning();
        if (ready) pulse->PlayForward();
    }
}

int PlayerInfoManager::GetStarRewardGoal() const {
    // The goal depends on starRewardCountNum: 0 asks for 5 stars, 1 for 10 and other values for
    // 20.
    if (starRewardCountNum == 0) return 5;
    if (starRewardCountNum == 1) return 10;
    return 20;
}

void PlayerInfoManager::AddStarReward(int count) {
    // A negative count may take the sum below 0, which SetStarReward turns into 0: 3 stars and -5
    // end at 0.
    SetStarReward(SaturatedInt(std::int64_t{starRewardCount} + count));
}

void PlayerInfoManager::SetRemoveAds(bool isOn) {
    AdManager* ads = AdManager::GetInstance();
    // Only switching on is stored. Switching off changes the memory flag, the buttons and the ad
    // manager, and leaves the stored flag alone.
    if (isOn) {
        prefs.SetInt(PreferenceKeys::RemoveAds.name, 1);
        prefs.Save();
        if (ads != nullptr) ads->HideAllAds();
    }
    isRemovedAds = isOn;
    // The purchase buttons are shown or hidden through their scale, which leaves their active
    // state as it was.
    const platform::Vec3 scale = isOn ? platform::Vec3{} : platform::Vec3{1.0f, 1.0f, 1.0f};
    for (platform::Node* button : {objiAPButton, objiAPMenuButton}) {
        if (button != nullptr) button->localScale = scale;
    }
    if (ads != nullptr) ads->SetRemoveAds(isOn);
}

void PlayerInfoManager::InitStageInfo(int stage) {
    stageNum = stage;
    score = 0;
}

void PlayerInfoManager::SetNextStageInit() {
    score = 0;
    // Clamped, so the largest stage number repeats instead of wrapping to a negative one.
    stageNum = SaturatedInt(std::int64_t{stageNum} + 1);
}

void PlayerInfoManager::AddScore(int value) { score = SaturatedInt(std::int64_t{score} + value); }

// The score may go below 0: 10 less 15 is -5.
void PlayerInfoManager::MinusScore(int value) { score = SaturatedInt(std::int64_t{score} - value); }

void PlayerInfoManager::SetRankScore(DataMaster::RankGameType type, int value) {
    const int index = ToInt(type);
    // A type outside the records changes no record, though the save below still runs.
    if (index >= 0 && index < static_cast<int>(rankRecords.size())) {
        rankRecords[static_cast<std::size_t>(index)] = value;
        prefs.SetInt(PreferenceKeys::RankRecords[static_cast<std::size_t>(index)].name, value);
    }
    prefs.Save();
}

int PlayerInfoManager::RankRecord(DataMaster::RankGameType type) const {
    const int index = ToInt(type);
    return index >= 0 && index < static_cast<int>(rankRecords.size()) ? rankRecords[static_cast<std::size_t>(index)] : 0;
}

int PlayerInfoManager::ReadyItemsPrice() const {
    // The extra turns of booster 0 are free; its extra seconds on a time stage are not.
    const DBManager* db = DBManager::GetInstance();
    // Without a database manager the stage counts as not timed, which makes booster 0 free.
    const bool isTimeStage = db != nullptr && db->GetLimitType(stageNum, 0) == DataMaster::LimitType::Time;
    int price = 0;
    for (std::size_t i = 0; i < isReadyItems.size(); ++i) {
        // With all three boosters chosen, a turn stage costs the prices of boosters 1 and 2, and a
        // time stage costs all three.
        if (isReadyItems[i] && (i != 0 || isTimeStage)) price += readyItemPrices[i];
    }
    return price;
}

// Gold equal to the price is enough, and on the free stage the price is not even computed.
bool PlayerInfoManager::CoversReadyItems() const { return stageNum == freeReadyItemStage || gold >= ReadyItemsPrice(); }

// The time left has no influence: the result is maxStarCount for any argument.
int PlayerInfoManager::GetStarNum(int /*leftTime*/) const { return DataMaster::maxStarCount; }
