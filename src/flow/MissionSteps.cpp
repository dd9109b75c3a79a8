// GameMaster's move to the next mission step: the limit carries over, the board is lifted to fall
// in again, the step's fixed pieces go, and the new step's start sequence begins.

#include <algorithm>
#include <vector>

#include "board/Ball.h"
#include "board/GameMaster.h"
#include "core/AudioManager.h"
#include "hud/UIManager.h"
#include "platform/FrameAnimator.h"
#include "platform/Node.h"

namespace {

// The carried board is lifted this far and falls back in on the new step.
constexpr float liftHeight = 10.0f;
// Stages 1 to 3 hold their balls in columns until the next step.
constexpr int lastFrozenColumnStage = 3;
// Stage 2 jumps straight to the last background on its second step.
constexpr int shortBackgroundStage = 2;

}  // namespace

void GameMaster::NextMission() {
    SetMapTypeDummy();
    ++missionStep;
    // A step cleared on its last turn or second goes on with one.
    leftTime = std::max(leftTime, 1);
    leftTurn = std::max(leftTurn, 1);

    StopAllSequences();
    UnMarkAll();
    if (UIManager* ui = UIManager::GetInstance()) ui->Init();
    IsTutorialMission = false;

    LiftCarriedBoard();
    // Every step places its own walls and clouds, whether or not a piece is left on the board.
    ClearAllWall();
    ClearAllCloud();

    if (AudioManager* audio = AudioManager::GetInstance()) audio->PlayDangleBreakSE();
    if (objGroundBrake != nullptr) objGroundBrake->SetActive(true);
    if (aniMainCam != nullptr) aniMainCam->Play("Main_Cam1");
    if (aniMainBg != nullptr) {
        const bool isLast = missionStep == 2 || (missionStep == 1 && CurrentStageNum() == shortBackgroundStage);
        aniMainBg->Play(isLast ? "Main_Bg2" : "Main_Bg1");
    }
    if (missionStep == 1) StartStepOneTutorial();
    StartProcess();
}

void GameMaster::LiftCarriedBoard() {
    const int stage = CurrentStageNum();
    const bool isFrozenColumns = stage >= 1 && stage <= lastFrozenColumnStage;
    // Destroying a piece takes it off the list, so walk a copy.
    const std::vector<BallHandle> pieces = ballList;
    for (const BallHandle& handle : pieces) {
        Ball* piece = handle.Get();
        if (piece == nullptr || piece->IsDead()) continue;
        if (isFrozenColumns) piece->SetFreezePosX(false);
        const platform::Vec2 at = piece->LocalPosition();
        piece->SetLocalPosition({at.x, at.y + liftHeight});
        const bool isRockKind = piece->BallType() == DataMaster::BallType::Rock;
        // A web, a breakable wall and a key box belong to the step they were placed for.
        if ((DataMaster::IsColor(piece->BallType()) && piece->isCoverWeb) ||
            (isRockKind && (piece->isBreakableWall || piece->isKeyColorBox))) {
            // A key box still behind its wall is hidden and plays no destroy effect: it goes
            // straight back to the pool.
            if (piece->GetNode().ActiveSelf()) {
                DestroyBall(piece);
            } else {
                ReturnBall(piece);
            }
        }
    }
}
