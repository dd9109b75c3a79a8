// PlayerInfoManager's back key: read every frame, it acts at most twice a second and closes one
// thing at a time, or pauses the stage.

#include "board/GameMaster.h"
#include "core/PlayerInfoManager.h"
#include "hud/UIManager.h"
#include "platform/Scene.h"

namespace {

// Real time, so that the key answers the same whatever the game's clock does.
constexpr float backKeyDelaySeconds = 0.5f;

}  // namespace

void PlayerInfoManager::CheckBackKey() {
    if (isClickDelay || !platform::Scene::Current().GetInput().BackKeyDown() || isBackKeyBlock) return;
    isClickDelay = true;
    StartSequence(PlayBackKeyDelay(), "BackKeyDelay");
    // TODO(#19): in the lobby and on the title the key closes the top-most popup, else asks
    // whether to leave the game.
    if (isGaming) BackKeyInStage();
}

platform::Sequence PlayerInfoManager::PlayBackKeyDelay() {
    co_await platform::WaitRealSeconds{backKeyDelaySeconds};
    isClickDelay = false;
}

void PlayerInfoManager::BackKeyInStage() {
    GameMaster* master = GameMaster::GetInstance();
    if (master == nullptr) return;
    const UIManager* ui = UIManager::GetInstance();
    if (ui != nullptr && ui->IsActivedPausePopup()) {
        master->OnClickedResumeButton();
        return;
    }
    // TODO(#19): the popups over the board close first, the top-most first (the result popups
    // come with #17, the tutorial frame with #21).
    master->OnClickedPauseButton();
}
