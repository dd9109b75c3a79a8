// The booster refill popup of the player-data manager: opened over the board when a booster with
// none left is pressed, closed by its close button or the back key.
#include "board/GameMaster.h"
#include "core/PlayerInfoManager.h"
#include "hud/UIManager.h"
#include "platform/Log.h"
#include "platform/Node.h"

void PlayerInfoManager::ShowItemAddPopup(DataMaster::ItemType type) {
    selectedItem = type;
    if (objItemAddPopup == nullptr) {
        platform::LogInfo("PlayerInfoManager: no booster refill popup in this scene; booster " +
                          std::to_string(ToInt(type) + 1) + " has none left");
        return;
    }
    if (isGaming) {
        if (UIManager* ui = UIManager::GetInstance()) ui->SetActiveAllBlackFrame(true);
        if (GameMaster* master = GameMaster::GetInstance()) master->SetGamePlayable(false);
        ShowHeartUI();
    }
    objItemAddPopup->SetActive(true);
}

void PlayerInfoManager::HideItemAddPopup() {
    if (isGaming && IsActivedItemAddPopup()) {
        if (UIManager* ui = UIManager::GetInstance()) ui->SetActiveAllBlackFrame(false);
        if (GameMaster* master = GameMaster::GetInstance()) master->SetGamePlayable(true);
        HideHeartUI();
    }
    if (objItemAddPopup != nullptr) objItemAddPopup->SetActive(false);
}

bool PlayerInfoManager::IsActivedItemAddPopup() const { return objItemAddPopup != nullptr && objItemAddPopup->ActiveSelf(); }
