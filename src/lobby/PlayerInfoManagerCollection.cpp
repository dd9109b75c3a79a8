// The player-data manager's character collection: the cards the star box gave, in sets of three
// whose reward is paid once.

#include <string>

#include "core/PlayerInfoManager.h"
#include "core/PreferenceKeys.h"
#include "lobby/StarBoxDraw.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "services/AnalyticsManager.h"

namespace {

template <std::size_t N>
std::string FlagText(const std::array<bool, N>& flags, std::size_t length) {
    std::string text(length, '2');
    for (std::size_t i = 0; i < N && i < length; ++i) {
        if (flags[i]) text[i] = '1';
    }
    return text;
}

}  // namespace

void PlayerInfoManager::ChangeCollectSetInfo(int index) {
    const int set = index - firstSetSlot;
    if (set < 0 || set >= StarBoxDraw::setCount) {
        platform::LogWarning("Collection: there is no set slot " + std::to_string(index));
        return;
    }
    const auto flag = static_cast<std::size_t>(set);
    if (hasCollectSet[flag]) {
        platform::LogWarning("Collection: the reward of set " + std::to_string(set) + " was taken before");
        return;
    }
    for (int card = set * StarBoxDraw::cardsPerSet; card < (set + 1) * StarBoxDraw::cardsPerSet; ++card) {
        if (!hasCollect[static_cast<std::size_t>(card)]) {
            platform::LogWarning("Collection: set " + std::to_string(set) + " lacks card " + std::to_string(card));
            return;
        }
    }

    const int reward = StarBoxDraw::SetReward(set);
    hasCollectSet[flag] = true;
    SaveColletion();
    AddGold(reward);
    ShowCollectRewardPopup(reward);
    if (AnalyticsManager* analytics = AnalyticsManager::GetInstance()) {
        analytics->SendAnalyticsEvent(AnalyticsManager::AnalyticsType::Collect_CompleteSet, set, 0, 0, 0);
    }
}

// The set-reward popup comes with the collection popups (issue 22); its video doubles this gold.
void PlayerInfoManager::ShowCollectRewardPopup(int value) { collectCompGoldTemp = value; }

void PlayerInfoManager::OnRewardedCollectCompDouble() { AddGold(collectCompGoldTemp); }

// The collection popup comes with the collection popups (issue 22).

void PlayerInfoManager::SaveColletion() {
    prefs.SetString(PreferenceKeys::HasCollection.name,
                    FlagText(hasCollect, PreferenceKeys::collectionTextLength));
    prefs.SetString(PreferenceKeys::HasCollectionSet.name,
                    FlagText(hasCollectSet, PreferenceKeys::collectionSetTextLength));
    // Saved at once: a card or a set reward once given is never given again after a crash.
    prefs.Save();
}
