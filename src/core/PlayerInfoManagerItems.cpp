/*
 * Keeps the gold balance and the booster counts in memory and in the preferences. Changes pass
 * through StoreGold and StoreItemCount, which bound the value and set it in prefs without saving,
 * so their callers decide when prefs.Save() runs. A refill goes from ReChargeItem through
 * StoreGold and MaxItemCount to OnSuccessRechargedItem, or stops at ShowChargePopup when there is
 * too little gold.
 */
#include <algorithm>
#include <limits>

#include "core/AudioManager.h"
#include "core/PlayerInfoManager.h"
#include "core/PreferenceKeys.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Preferences.h"
#include "platform/ScrollView.h"
#include "services/AnalyticsManager.h"

namespace {

struct Refill {
    int price;
    // The count a refill sets, not an amount it adds.
    int countAfter;
};

// By DataMaster::ItemType.
constexpr std::array<Refill, PlayerInfoManager::itemCount> refills{{
    {DataMaster::item1Value, DataMaster::item1CountMax},
    {DataMaster::item2Value, DataMaster::item2CountMax},
    {DataMaster::item3Value, DataMaster::item3CountMax},
    {DataMaster::item4Value, DataMaster::item4CountMax},
    {DataMaster::item5Value, DataMaster::item5CountMax},
}};

bool IsBooster(DataMaster::ItemType type) {
    return ToInt(type) >= 0 && ToInt(type) < PlayerInfoManager::itemCount;
}

// Does no range check, and a negative type would become a huge index, so IsBooster has to be
// tested first.
std::size_t Slot(DataMaster::ItemType type) { return static_cast<std::size_t>(ToInt(type)); }

}  // namespace

// Takes 64 bits so that a caller's sum can't overflow before it is clamped. With 100 gold,
// AddGold(-150) passes -50, which is logged and stored as 0; a count above goldMax is cut without
// a log line.
void PlayerInfoManager::StoreGold(std::int64_t count) {
    if (count < 0) {
        platform::LogWarning("PlayerInfoManager: gold " + std::to_string(count) + " is below 0; set to 0");
    }
    gold = static_cast<int>(std::clamp<std::int64_t>(count, 0, goldMax));
    SetGoldUI(gold);
    prefs.SetInt(PreferenceKeys::Gold.name, gold);
}

void PlayerInfoManager::ChangeGoldCount(int count) {
    StoreGold(count);
    prefs.Save();
}

void PlayerInfoManager::AddGold(int count) {
    StoreGold(std::int64_t{gold} + count);
    prefs.Save();
}

// Spends all or nothing: 50 gold can pay 50 and leave 0, but a price of 51 changes nothing, and
// the caller isn't told.
void PlayerInfoManager::UseGold(int count) {
    if (count < 0) {
        platform::LogWarning("PlayerInfoManager: cannot use a negative amount of gold (" + std::to_string(count) + ")");
        return;
    }
    if (gold >= 1 && gold - count >= 0) ChangeGoldCount(gold - count);
}

// The type must already have passed IsBooster, as it indexes both arrays here.
void PlayerInfoManager::StoreItemCount(DataMaster::ItemType type, std::int64_t count) {
    const std::int64_t stored = std::clamp<std::int64_t>(count, 0, std::numeric_limits<int>::max());
    if (stored != count) {
        platform::LogWarning("PlayerInfoManager: booster " + std::to_string(ToInt(type) + 1) + " count " +
                             std::to_string(count) + " is out of range; set to " + std::to_string(stored));
    }
    itemCounts[Slot(type)] = static_cast<int>(stored);
    prefs.SetInt(PreferenceKeys::Items[Slot(type)].name, static_cast<int>(stored));
}

// An empty booster returns before the save, while a type that is no booster skips the change but
// still saves.
void PlayerInfoManager::UseItem(DataMaster::ItemType type) {
    if (IsBooster(type)) {
        if (itemCounts[Slot(type)] <= 0) return;
        StoreItemCount(type, itemCounts[Slot(type)] - 1);
    }
    prefs.Save();
}

// A negative count takes boosters away: 3 and -5 make -2, which StoreItemCount turns into 0 with a
// warning.
void PlayerInfoManager::AddItemCount(DataMaster::ItemType type, int count) {
    if (IsBooster(type)) StoreItemCount(type, std::int64_t{itemCounts[Slot(type)]} + count);
    prefs.Save();
}

void PlayerInfoManager::SetItemCount(DataMaster::ItemType type, int count) {
    if (IsBooster(type)) StoreItemCount(type, count);
    prefs.Save();
}

void PlayerInfoManager::MaxItemCount(DataMaster::ItemType type) {
    if (IsBooster(type)) {
        StoreItemCount(type, refills[Slot(type)].countAfter);
        if (AnalyticsManager* analytics = AnalyticsManager::GetInstance()) {
            // Sent after the store, so the event carries the new count; outside a game the stage
            // is reported as 0.
            analytics->SendAnalyticsEvent(AnalyticsManager::AnalyticsType::c_item_get, isGaming ? stageNum : 0,
                                          ToInt(type) + 1, itemCounts[Slot(type)], 0);
        }
    }
    prefs.Save();
}

void PlayerInfoManager::ReChargeItem(DataMaster::ItemType type) {
    // IsBooster comes first so that Slot never indexes with a bad type. A booster that still has
    // some left is not refilled.
    if (!IsBooster(type) || itemCounts[Slot(type)] > 0) return;
    const int price = refills[Slot(type)].price;
    if (gold < price) {
        ShowChargePopup();
        return;
    }
    // The gold is taken first, and MaxItemCount saves both changes in one go.
    StoreGold(std::int64_t{gold} - price);
    MaxItemCount(type);
    OnSuccessRechargedItem();
}

void PlayerInfoManager::OnSuccessRechargedItem() {
    HideItemAddPopup();
    if (AudioManager* audio = AudioManager::GetInstance()) audio->PlayRankPopupOpenSE();
    // The callback reports the selected booster, with its count read after the refill was stored.
    if (!IsBooster(selectedItem)) return;
    if (onItemCountShown) onItemCountShown(selectedItem, itemCounts[Slot(selectedItem)]);
}

void PlayerInfoManager::ShowChargePopup() {
    if (objChargePopup != nullptr) objChargePopup->SetActive(true);
    if (objChargeButtonBack != nullptr) objChargeButtonBack->SetActive(true);
    if (isGaming) {
        if (onAllBlackFrame) onAllBlackFrame(true);
        ShowNativeAdFrame(false);
        ShowHeartUI();
    }
    ShowHeartUI();
    if (objStoreAdButton != nullptr) objStoreAdButton->SetActive(true);
    if (scrollViewStore != nullptr) scrollViewStore->SetVerticalNormalizedPosition(1.0f);
}
