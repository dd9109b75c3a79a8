#pragma once

#include "platform/Component.h"

namespace platform {
class Image;
class Node;
class Text;
class Tween;
}  // namespace platform

// One slot of the collection popup: a card slot (collectNum 0-47) shows its card, dark until
// owned, and opens the card's large view; a set slot (101-116 for sets 0-15) shows the set's
// gift and gold, and pays the set's reward once its three cards are owned.
class SlotCollect : public platform::Component {
public:
    // Lock states: 0 not owned (a set: incomplete), 1 a set whose reward is ready, 2 owned or
    // claimed. Get-button states: 0 shown off, 1 shown on (the reward is ready), 2 hidden.
    static constexpr int firstSetNum = 101;

    int collectNum = 0;
    bool isUnlocked = false;

    platform::Image* imageCollect = nullptr;
    platform::Text* textCollect = nullptr;
    platform::Text* textReward = nullptr;
    platform::Image* imageRewardMark = nullptr;
    platform::Image* imageGetButton = nullptr;
    platform::Node* objNewMark = nullptr;
    platform::Tween* tweenScaleSlot = nullptr;

    bool IsSetSlot() const { return collectNum >= firstSetNum; }

    void Init();
    void SetNewMark(bool isOn);
    void SetCollectLock(int index);
    void SetGetButton(int index);
    // A card slot opens its card's view; a set slot whose reward is ready claims it.
    void OnClickedCollectButton();
};
