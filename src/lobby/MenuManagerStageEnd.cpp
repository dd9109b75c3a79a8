// The lobby controller's part in a stage's end: the way back from the board and the start of the
// next stage after a clear.

#include "board/GameMaster.h"
#include "core/PlayerInfoManager.h"
#include "lobby/MenuManager.h"
#include "platform/Node.h"

namespace {

constexpr float nextGameDelaySeconds = 0.5f;

void Show(platform::Node* node, bool isOn) {
    if (node != nullptr) node->SetActive(isOn);
}

}  // namespace

void MenuManager::OnClickStageEndButton() {
    if (GameMaster* master = GameMaster::GetInstance()) master->EndStage();
    Show(objMainGameUI, false);
    Show(objMenuTitleUI, true);
}

void MenuManager::ShowReviewPopup() { StartSequence(PlayStartNextGame(), "PlayStartNextGame"); }

platform::Sequence MenuManager::PlayStartNextGame() {
    co_await platform::WaitSeconds{nextGameDelaySeconds};
    if (GameMaster* master = GameMaster::GetInstance()) master->StartNextStage();
}
