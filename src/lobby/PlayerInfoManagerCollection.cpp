// The player-data manager's character collection: the cards the star box gave, in sets of three
// whose reward is paid once.

#include <cstdint>
#include <string>

#include "core/PlayerInfoManager.h"
#include "core/PreferenceKeys.h"
#include "core/ResourceManager.h"
#include "lobby/MenuManager.h"
#include "lobby/ShownObjects.h"
#include "lobby/SlotCollect.h"
#include "lobby/StarBoxDraw.h"
#include "platform/Node.h"
#include "platform/ScrollView.h"
#include "platform/Widgets.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "services/AnalyticsManager.h"

namespace {

using lobby::Show;

// The list scrolls a row of three cards a step.
constexpr int cardsPerRow = 3;
constexpr float rowScrollStep = 0.06f;
constexpr float cardViewScale = 2.0f;

// Writes '1' for a set flag and '2' for a clear one, always at the asked length: the flags true,
// false, true at length 5 become "12122". Places beyond the flags stay '2', and flags beyond the
// length are dropped.
template <std::size_t N>
std::string FlagText(const std::array<bool, N>& flags, std::size_t length) {
    std::string text(length, '2');
    for (std::size_t i = 0; i < N && i < length; ++i) {
        if (flags[i]) text[i] = '1';
    }
    return text;
}

}  // namespace

// Takes a slot number, not a set number: sets are counted from firstSetSlot, so firstSetSlot + 2
// is set 2. A slot out of range, a reward already taken or a missing card is logged and changes
// nothing.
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
    if (!StarBoxDraw::IsSetComplete(hasCollect, set)) {
        platform::LogWarning("Collection: set " + std::to_string(set) + " lacks a card");
        return;
    }

    const int reward = StarBoxDraw::SetReward(set);
    // The flag is set and saved before the gold is added, so a stop in between cannot lead to a
    // second payment.
    hasCollectSet[flag] = true;
    SaveColletion();
    AddGold(reward);
    ShowCollectRewardPopup(reward);
    if (AnalyticsManager* analytics = AnalyticsManager::GetInstance()) {
        analytics->SendAnalyticsEvent(AnalyticsManager::AnalyticsType::Collect_CompleteSet, set, 0, 0, 0);
    }
}

void PlayerInfoManager::ShowCollectRewardPopup(int value) {
    // Remembered for OnRewardedCollectCompDouble, which pays the same amount once more.
    collectCompGoldTemp = value;
    Show(objCollectRewardPopup, true);
    Show(objStarCollectRewardDoubleAdButton, true);
    if (textCollectRewardText != nullptr) textCollectRewardText->text = std::to_string(value);
}

// Adds the reward a second time and shows the sum: after a reward of 50 it adds 50 more and writes
// 100. The button is hidden so the popup offers this once, and the 64-bit product cannot overflow.
void PlayerInfoManager::OnRewardedCollectCompDouble() {
    Show(objStarCollectRewardDoubleAdButton, false);
    AddGold(collectCompGoldTemp);
    if (textCollectRewardText != nullptr) textCollectRewardText->text = std::to_string(std::int64_t{collectCompGoldTemp} * 2);
}

void PlayerInfoManager::ShowCollectPopup() {
    Show(objCollectPopup, true);
    const MenuManager* menu = MenuManager::GetInstance();
    Show(objCollectGoldBoxButton, menu != nullptr && !menu->IsActiveTitleUI());
    // The list opens on the row of the card just found.
    if (scrollRectCollect != nullptr) {
        // Cards are counted from 1 and 0 means none was found. Card 3 is still on row 0, card 4 is
        // on row 1, and card 10 is on row 3, which scrolls to 1 - 0.06 * 3 = 0.82.
        const int row = currentCollectNum <= cardsPerRow ? 0 : (currentCollectNum - 1) / cardsPerRow;
        scrollRectCollect->SetVerticalNormalizedPosition(1.0f - rowScrollStep * static_cast<float>(row));
    }

    for (std::size_t i = 0; i < slotCollects.size(); ++i) {
        SlotCollect* slot = slotCollects[i];
        if (slot == nullptr) continue;
        slot->Init();
        if (i >= hasCollect.size()) continue;
        // The slots take 2 for a card or reward already held and 0 for one not held; the sets
        // below also use 1, for a complete set whose reward is still waiting.
        slot->SetCollectLock(hasCollect[i] ? 2 : 0);
        slot->SetNewMark(currentCollectNum != 0 && static_cast<int>(i) + 1 == currentCollectNum);
        slot->SetGetButton(2);
    }
    for (std::size_t i = 0; i < slotCollectSets.size(); ++i) {
        SlotCollect* slot = slotCollectSets[i];
        if (slot == nullptr) continue;
        slot->Init();
        if (i >= hasCollectSet.size()) continue;
        // The third set slot, firstSetSlot + 2, gives base 6 and so the cards 6, 7 and 8, counted
        // from 0. The reward flag is looked up by place in the list instead, so the slots have to
        // be listed in the order of their sets.
        const int base = slot->collectNum > firstSetSlot ? StarBoxDraw::cardsPerSet * (slot->collectNum - firstSetSlot) : 0;
        if (base + 2 >= collectCount) continue;
        if (hasCollectSet[i]) {
            slot->SetCollectLock(2);
            slot->SetNewMark(true);
            slot->SetGetButton(2);
        } else {
            const bool complete = StarBoxDraw::IsSetComplete(hasCollect, base / StarBoxDraw::cardsPerSet);
            slot->SetNewMark(false);
            slot->SetCollectLock(complete ? 1 : 0);
            slot->SetGetButton(complete ? 1 : 0);
        }
    }
    // Cleared only after the marks are drawn, so a found card is marked as new in one opening of
    // the list.
    currentCollectNum = 0;
    // Loads the first card into the big view. That call may open or close the view, so it is
    // hidden afterwards in either case.
    ChangeCollectInfo(0);
    HideCollectInfoPopup();
}

void PlayerInfoManager::ChangeCollectInfo(int index) {
    const ResourceManager* r = ResourceManager::GetInstance();
    if (r == nullptr || imageCollectBig == nullptr) return;
    // An index without a picture falls back to picture 0.
    const std::string& sprite = r->collectSprites[r->collectSprites.Contains(index) ? index : 0];
    // A second tap on the card shown closes its view.
    if (IsActivedCollectInfoPopup() && imageCollectBig->sprite == sprite) {
        HideCollectInfoPopup();
        return;
    }
    Show(objCollectInfoPopup, true);
    imageCollectBig->sprite = sprite;
    imageCollectBig->SetNativeSize();
    imageCollectBig->GetNode().localScale = {cardViewScale, cardViewScale, cardViewScale};
    // Counted from 1, as the cards' own pictures number them.
    if (textCollectTitle != nullptr) textCollectTitle->text = "Collection " + std::to_string(index + 1);
}


void PlayerInfoManager::SaveColletion() {
    prefs.SetString(PreferenceKeys::HasCollection.name,
                    FlagText(hasCollect, PreferenceKeys::collectionTextLength));
    prefs.SetString(PreferenceKeys::HasCollectionSet.name,
                    FlagText(hasCollectSet, PreferenceKeys::collectionSetTextLength));
    // Saved at once: a card or a set reward once given is never given again after a crash.
    prefs.Save();
}
