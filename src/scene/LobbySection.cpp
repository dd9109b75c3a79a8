// The control interface's view of the lobby and its stage map.
#include "scene/LobbySection.h"

#include <string>

#include "core/HardStageList.h"
#include "lobby/MenuManager.h"
#include "lobby/SlotStage.h"
#include "platform/ScrollView.h"

namespace {

// How the button shows its stage: the next to play, cleared, or not open to a tap.
std::string ButtonState(const SlotStage& slot, int lastStage) {
    if (slot.StarCount() > 0) return "cleared";
    if (slot.IsUnlock() && slot.StageNum() == lastStage) return "next";
    return "locked";
}

}  // namespace

std::optional<nlohmann::json> LobbySection(MainScene& mainScene) {
    if (mainScene.CurrentView() == "game") return std::nullopt;
    const MenuManager* menu = mainScene.GetScene().Managers().Find<MenuManager>();
    if (menu == nullptr || menu->scrollRect == nullptr) return std::nullopt;
    nlohmann::json stages = nlohmann::json::array();
    for (const SlotStage* slot : menu->slotStage) {
        if (!slot->GetNode().ActiveInHierarchy() || !platform::IsInView(slot->GetNode())) continue;
        stages.push_back({{"stage", slot->StageNum()},
                          {"state", ButtonState(*slot, menu->GetLastStage())},
                          {"hard", IsHardStage(slot->StageNum())},
                          {"button", slot->GetNode().Name()}});
    }
    return nlohmann::json{{"lastStage", menu->GetLastStage()},
                          {"mapPosition", menu->scrollRect->VerticalNormalizedPosition()},
                          {"page", menu->scrollIndex},
                          {"stages", std::move(stages)}};
}
