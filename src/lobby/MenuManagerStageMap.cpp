// The lobby controller's stage map: the next stage to play, the map's position for a stage, and
// the one page of stage buttons that is moved and re-labelled as the map scrolls.

#include <algorithm>

#include "core/DataMaster.h"
#include "lobby/GameProgress.h"
#include "lobby/MenuManager.h"
#include "lobby/SlotStage.h"
#include "platform/GridLayoutGroup.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/ScrollView.h"
#include "platform/Widgets.h"

namespace {

constexpr int stagesPerRow = 4;
constexpr float positionPerRow = 0.002f;
// The first rows and the last stages put the map at its ends.
constexpr int lastStageAtTop = 12;
constexpr int firstStageAtBottom = 1989;
// The page changes this many pixels after the view's top passes the page's first row.
constexpr float pageTurnOffset = 195.0f;
// The marker of the next stage sits just below the middle of its button.
constexpr platform::Vec3 markerPlace{0.0f, -1.0f, 0.0f};

}  // namespace

void MenuManager::UnlockLastStage() {
    const GameProgress* progress = GameProgress::GetInstance();
    if (progress == nullptr) {
        platform::LogError("MenuManager: the scene has no progress; the map starts at stage 1");
        lastStage = 1;
    } else if (progress->GetData(DataMaster::stageCount) > 0) {
        lastStage = DataMaster::stageCount;
    } else {
        lastStage = 1;
        while (lastStage < DataMaster::stageCount && progress->GetData(lastStage) >= 1) ++lastStage;
    }
    lastStage = std::min(lastStage, DataMaster::stageOpenCount);
    if (scrollRect != nullptr) scrollRect->enabled = true;
    if (objFirstFocusHand != nullptr) objFirstFocusHand->SetActive(false);
    if (objRankModeButton != nullptr) objRankModeButton->SetActive(true);
}

float MenuManager::ScrollPositionOfStage(int index) {
    if (index <= lastStageAtTop) return 1.0f;
    if (index >= firstStageAtBottom) return 0.0f;
    return 1.0f - positionPerRow * static_cast<float>((index - 1) / stagesPerRow);
}

void MenuManager::InitScrollSlotPos(int index) {
    float position = ScrollPositionOfStage(index);
    if (scrollRect != nullptr) {
        scrollRect->SetVerticalNormalizedPosition(position);
        position = scrollRect->VerticalNormalizedPosition();
    }
    scrollIndexTemp = -1;
    SetScrollSlotPos(position);
}

void MenuManager::OnScrollRectValueChanged(platform::Vec2 position) { SetScrollSlotPos(position.y); }

int MenuManager::PageAt(float scrollY) const {
    // Towards zero, so that a little past the top still reads as the first page.
    return static_cast<int>(f2 * ((1.0f - scrollY) * f1 - pageTurnOffset));
}

void MenuManager::SetScrollSlotPos(float scrollY) {
    scrollIndex = PageAt(scrollY);
    if (scrollIndex >= 0 && scrollIndex <= lastPage && scrollIndex != scrollIndexTemp) {
        if (scrollGridGroup != nullptr) scrollGridGroup->GetNode().localPosition = {0.0f, f3 - f4 * static_cast<float>(scrollIndex), 0.0f};
        bool isMarked = false;
        for (std::size_t i = 0; i < slotStage.size(); ++i) {
            SlotStage* slot = slotStage[i];
            if (slot == nullptr) continue;
            slot->Init(static_cast<int>(i) + stagesPerPage * scrollIndex + 1);
            // A hidden button keeps the number of the page before; it marks nothing.
            if (!slot->GetNode().ActiveSelf() || slot->StageNum() != lastStage) continue;
            if (currentStepEffect != nullptr && slot->imageBackground != nullptr) {
                currentStepEffect->SetActive(true);
                currentStepEffect->SetParent(slot->imageBackground->GetNode());
                currentStepEffect->localPosition = markerPlace;
            }
            slot->SetReadyStage();
            isMarked = true;
        }
        if (!isMarked && currentStepEffect != nullptr) currentStepEffect->SetActive(false);
    }
    scrollIndexTemp = scrollIndex;
}
