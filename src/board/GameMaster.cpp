#include "board/GameMaster.h"

#include <algorithm>

#include "board/Ball.h"
#include "platform/Log.h"
#include "platform/Scene.h"

GameMaster* GameMaster::GetInstance() { return platform::Scene::Current().Managers().Find<GameMaster>(); }

void GameMaster::ReturnBall(Ball* ball) {
    if (ball == nullptr) return;
    std::erase_if(ballList, [ball](const BallHandle& handle) { return handle.Get() == ball; });
    ball->EndHandles();
    if (ballPool == nullptr) {
        platform::LogError("GameMaster has no ball pool; " + ball->GetNode().Path() + " is only deactivated");
        ball->GetNode().SetActive(false);
        return;
    }
    ballPool->Push(&ball->GetNode());
}
