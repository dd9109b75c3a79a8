#pragma once

#include "core/DataMaster.h"

// The in-game interface manager. Only the operations the player state store calls exist so far;
// each is recorded in the scene's CallLog.
class UIManager {
public:
    // The current scene's interface manager; null when the scene has none.
    static UIManager* GetInstance();

    void SetActiveAllBlackFrame(bool isOn);
    void SetItemCountText(DataMaster::ItemType type, int count);
};
