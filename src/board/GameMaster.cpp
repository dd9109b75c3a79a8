// GameMaster's board-wide operations: the scene's controller, a piece's return to the pool, the
// stage score, the shuffle gauge and the idle-hint countdown's reset.

#include "board/GameMaster.h"

#include <algorithm>

#include "board/Ball.h"
#include "core/PlayerInfoManager.h"
#include "hud/UIManager.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scene.h"

GameMaster* GameMaster::GetInstance() { return platform::Scene::Current().Managers().Find<GameMaster>(); }

void GameMaster::ReturnBall(Ball* ball) {
    if (ball == nullptr) return;
    // The bomb hand rides on its bomb; it must not come back with the piece's next life.
    if (objBombHand != nullptr && objBombHand->Parent() == &ball->GetNode()) HideTutorialBomb();
    std::erase_if(ballList, [ball](const BallHandle& handle) { return handle.Get() == ball; });
    ParkMarkersOf(*ball);
    ball->EndHandles();
    if (ballPool == nullptr) {
        platform::LogError("GameMaster has no ball pool; " + ball->GetNode().Path() + " is only deactivated");
        ball->GetNode().SetActive(false);
        return;
    }
    ballPool->Push(&ball->GetNode());
}

// The shown score catches up on its own clock.
void GameMaster::AddScore(int score) {
    if (PlayerInfoManager* player = PlayerInfoManager::GetInstance()) player->AddScore(score);
}

void GameMaster::ResetShuffleGauge() {
    shuffleGaugeValue = DataMaster::shuffleValueMax;
    if (UIManager* ui = UIManager::GetInstance()) ui->DrawShuffleGauge(shuffleGaugeValue);
}

void GameMaster::ResetFindMatchWaitTime(bool /*isLong*/) {
    autoFindTime = std::max(autoFindTime, autoFindTimeMax);
    HideAllGlowBall();
}
