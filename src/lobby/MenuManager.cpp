// The lobby controller's scene accessor and the stage-record hand-over between the preferences
// and GameProgress.

#include "lobby/MenuManager.h"

#include "core/DataMaster.h"
#include "core/PreferenceKeys.h"
#include "lobby/GameProgress.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Scene.h"

MenuManager::MenuManager(platform::Scheduler& scheduler, platform::Preferences& prefs, const platform::Device& device)
    : SequenceOwner(scheduler), prefs(prefs), device(device) {}

MenuManager* MenuManager::GetInstance() { return platform::Scene::Current().Managers().Find<MenuManager>(); }

void MenuManager::LoadLocalData() {
    GameProgress* progress = GameProgress::GetInstance();
    if (progress == nullptr) {
        platform::LogError("MenuManager: the scene has no progress to load the stage records into");
        return;
    }
    for (int stage = 1; stage <= DataMaster::stageCount; ++stage) {
        progress->InputData(stage, prefs.GetInt(PreferenceKeys::StageStarName(stage), 0));
    }
}

void MenuManager::CommitLocalData() {
    const GameProgress* progress = GameProgress::GetInstance();
    if (progress == nullptr) {
        platform::LogError("MenuManager: the scene has no progress to commit the stage records from");
        return;
    }
    for (int stage = 1; stage <= DataMaster::stageCount; ++stage) {
        prefs.SetInt(PreferenceKeys::StageStarName(stage), progress->GetData(stage));
    }
    prefs.Save();
}
