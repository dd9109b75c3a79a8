// The booster refill popup of the player-data manager: opened over the board when a booster with
// none left is pressed, closed by its close button or the back key.
#include <algorithm>
#include <array>
#include <string>

#include "board/GameMaster.h"
#include "core/PlayerInfoManager.h"
#include "core/ResourceManager.h"
#include "hud/UIManager.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Tween.h"
#include "platform/Widgets.h"

namespace {

// What the refill costs and how many it gives, by booster; anything else reads the last row.
struct RefillOffer {
    int price;
    bool isThree;  // the "x3" picture, else "x5"
};
// Rows are in the order of the booster numbers, because ShowItemAddOffer uses the number of the
// type as the row index; a reordered row would show another booster's price.
constexpr std::array<RefillOffer, PlayerInfoManager::itemCount + 1> refillOffers{{
    {DataMaster::item1Value, false},
    {DataMaster::item2Value, true},
    {DataMaster::item3Value, true},
    {DataMaster::item4Value, false},
    {DataMaster::item5Value, false},
    {DataMaster::item6Value, false},
}};
constexpr int endOffer = PlayerInfoManager::itemCount;

}  // namespace

void PlayerInfoManager::ShowItemAddPopup(DataMaster::ItemType type) {
    // Set ahead of the null check, so the chosen booster is recorded even in a scene without the
    // popup.
    selectedItem = type;
    if (objItemAddPopup == nullptr) {
        platform::LogInfo("PlayerInfoManager: no booster refill popup in this scene; booster " +
                          std::to_string(ToInt(type) + 1) + " has none left");
        return;
    }
    // Over the board the opening dims the screen, stops play and brings in the top bar.
    // HideItemAddPopup undoes these same three, so a step added here needs its opposite there.
    if (isGaming) {
        if (UIManager* ui = UIManager::GetInstance()) ui->SetActiveAllBlackFrame(true);
        if (GameMaster* master = GameMaster::GetInstance()) master->SetGamePlayable(false);
        ShowHeartUI();
    }
    objItemAddPopup->SetActive(true);
    if (tweenPositionPopupItemAdd != nullptr) {
        // Rewound first, so that a second opening plays the whole movement again instead of
        // starting from where the last one ended.
        tweenPositionPopupItemAdd->ResetToBeginning();
        tweenPositionPopupItemAdd->PlayForward();
    }
    ShowItemAddOffer(type);
}

void PlayerInfoManager::ShowItemAddOffer(DataMaster::ItemType type) {
    const ResourceManager* r = ResourceManager::GetInstance();
    if (r == nullptr) return;
    // The clamp keeps the row inside the table: type 2 reads item3Value with the "x3" picture,
    // while a number above 5 reads row 5.
    const RefillOffer& offer = refillOffers[static_cast<std::size_t>(std::clamp(ToInt(type), 0, endOffer))];
    if (textUseGoldCount != nullptr) textUseGoldCount->text = std::to_string(offer.price);
    if (imageItemCost != nullptr) {
        imageItemCost->sprite = offer.isThree ? r->itemCountSpriteThree : r->itemCountSpriteFive;
        imageItemCost->SetNativeSize();
    }
    // Left unclamped on purpose of the loop below: a number with no matching entry switches off
    // all the names and texts rather than lighting a wrong one.
    const int index = ToInt(type);
    for (std::size_t i = 0; i < textItemName.size(); ++i) {
        const bool isThis = static_cast<int>(i) == index;
        if (textItemName[i] != nullptr) textItemName[i]->GetNode().SetActive(isThis);
        if (i < textItemText.size() && textItemText[i] != nullptr) textItemText[i]->GetNode().SetActive(isThis);
    }
    if (imageItemIcon != nullptr && r->itemIcons.Contains(index)) {
        imageItemIcon->sprite = r->itemIcons[index];
        imageItemIcon->SetNativeSize();
    }
}

void PlayerInfoManager::HideItemAddPopup() {
    // The popup's state has to be read before it is switched off below. The test also keeps a
    // close call on an already closed popup from setting the board playable while something else
    // holds it.
    if (isGaming && IsActivedItemAddPopup()) {
        if (UIManager* ui = UIManager::GetInstance()) ui->SetActiveAllBlackFrame(false);
        if (GameMaster* master = GameMaster::GetInstance()) master->SetGamePlayable(true);
        HideHeartUI();
    }
    if (objItemAddPopup != nullptr) objItemAddPopup->SetActive(false);
}

bool PlayerInfoManager::IsActivedItemAddPopup() const { return objItemAddPopup != nullptr && objItemAddPopup->ActiveSelf(); }
