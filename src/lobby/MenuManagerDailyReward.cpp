// The lobby controller's daily features: the login reward, one present a local day from a
// seven-day cycle of gold and boosters, and the daily mission's button.

#include <array>
#include <cstdint>
#include <limits>

#include "core/AudioManager.h"
#include "core/DataMaster.h"
#include "core/PlayerInfoManager.h"
#include "core/PreferenceKeys.h"
#include "core/ResourceManager.h"
#include "lobby/MenuManager.h"
#include "lobby/ShownObjects.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Preferences.h"
#include "platform/Widgets.h"

namespace {

using Item = DataMaster::ItemType;
using lobby::Show;

// A present is gold or one booster.
struct LoginPresent {
    int gold;
    Item booster;
};

constexpr std::array<LoginPresent, MenuManager::loginCycleDays> loginPresents{{
    {0, Item::Hammer},
    {200, Item::End},
    {0, Item::Pallette},
    {300, Item::End},
    {0, Item::BombM},
    {400, Item::End},
    {500, Item::End},
}};

// The very first reward also gives one of each of these.
constexpr std::array<Item, 4> firstDayBoosters{Item::Hammer, Item::Pallette, Item::Bomb, Item::BombM};

}  // namespace

void MenuManager::OpenDailyReward() {
    if (PlayerInfoManager::GetInstance() == nullptr) {
        platform::LogError("MenuManager: the scene has no player data to give the login reward to");
        return;
    }
    const int today = PreferenceKeys::DateNumber(device.GetWallClock().Now());
    // A clock set back gives nothing until it passes the stored day again.
    if (ReadInt(prefs, PreferenceKeys::DailyRewardTime) >= today) return;
    prefs.SetInt(PreferenceKeys::DailyRewardTime.name, today);
    GiveDailyReward(false);
}

void MenuManager::GiveDailyReward(bool isAdBonus) {
    PlayerInfoManager* player = PlayerInfoManager::GetInstance();
    if (player == nullptr) {
        platform::LogError("MenuManager: the scene has no player data to give the login reward to");
        return;
    }
    const int given = ReadInt(prefs, PreferenceKeys::DailyRewardNum);
    if (given == 0) {
        for (const Item booster : firstDayBoosters) player->AddItemCount(booster, 1);
    }

    // The remainder keeps the sign of the count, so a repeat before any reward is a negative day.
    const auto day = static_cast<int>((std::int64_t{given} - (isAdBonus ? 1 : 0)) % loginCycleDays);
    if (day >= 0) {
        const LoginPresent& present = loginPresents[static_cast<std::size_t>(day)];
        if (present.gold > 0) player->AddGold(present.gold);
        if (present.booster != Item::End) player->AddItemCount(present.booster, 1);
    }

    if (!isAdBonus) {
        const int next = given < std::numeric_limits<int>::max() ? given + 1 : given;
        prefs.SetInt(PreferenceKeys::DailyRewardNum.name, next);
        prefs.Save();
    }
    StartSequence(PlayShowDailyRewardResult(day, isAdBonus), "PlayShowDailyRewardResult");
    if (objDailyBonusAdButton != nullptr) objDailyBonusAdButton->SetActive(!isAdBonus);
}

platform::Sequence MenuManager::PlayShowDailyRewardResult(int rewardIndex, bool isAdBonus) {
    co_await platform::WaitFrame{};
    if (AudioManager* audio = AudioManager::GetInstance()) audio->PlayRankPopupOpenSE();
    Show(objDailyRewardResultPopup, true);
    const ResourceManager* r = ResourceManager::GetInstance();
    // A negative day gave nothing: the present shown stays as it was.
    if (rewardIndex >= 0 && rewardIndex < loginCycleDays && r != nullptr) {
        const LoginPresent& present = loginPresents[static_cast<std::size_t>(rewardIndex)];
        const int times = isAdBonus ? 2 : 1;
        const bool isGold = present.booster == Item::End;
        if (imageDailyReward != nullptr) imageDailyReward->sprite = isGold ? r->coinIconSprite : r->itemIcons[ToInt(present.booster)];
        if (textDailyReward != nullptr) {
            textDailyReward->text = isGold ? std::to_string(present.gold * times) : "x" + std::to_string(times);
        }
    }
    if (imageDailyReward != nullptr) imageDailyReward->SetNativeSize();
}

void MenuManager::SetClearDailyText(bool isLock) {
    const PlayerInfoManager* player = PlayerInfoManager::GetInstance();
    if (isLock || player == nullptr || textDailyMenuButton == nullptr) return;
    textDailyMenuButton->text = std::to_string(player->GetDailyCount()) + " / " + std::to_string(player->GetDailyCountDone());
}

void MenuManager::SetClearDailyImage() {
    const PlayerInfoManager* player = PlayerInfoManager::GetInstance();
    const ResourceManager* r = ResourceManager::GetInstance();
    if (player == nullptr || r == nullptr || imageDailyButtonImage == nullptr) return;
    imageDailyButtonImage->sprite = PlayerInfoManager::DailyMissionPicture(*r, player->GetMissionType());
}
