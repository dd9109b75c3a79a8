#include "hud/UIManager.h"

#include <string>

#include "platform/Scene.h"
#include "scene/CallLog.h"

UIManager* UIManager::GetInstance() { return platform::Scene::Current().Managers().Find<UIManager>(); }

void UIManager::SetActiveAllBlackFrame(bool isOn) {
    CallLog::Record(std::string("UIManager::SetActiveAllBlackFrame(") + (isOn ? "true" : "false") + ")");
}

void UIManager::SetItemCountText(DataMaster::ItemType type, int count) {
    CallLog::Record("UIManager::SetItemCountText(" + std::to_string(ToInt(type)) + ", " + std::to_string(count) + ")");
}
