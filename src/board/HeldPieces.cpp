// GameMaster's slice for the pieces caught mid-action when a mission step ends. The controller
// stops every timed sequence then, so what a sequence would have finished is finished here: no
// piece is left out of play for good.

#include <vector>

#include "board/Ball.h"
#include "board/GameMaster.h"
#include "platform/Node.h"

void GameMaster::ReleaseHeldPieces() {
    // Dangle pieces, time bombs among them, fall back onto the board.
    for (int slot = 0; slot < dangleSlotCount; ++slot) DropBackHeldPiece(slot);
    // A ghost box caught in its jump lands; a piece being destroyed is left to its own end.
    for (const BallHandle& handle : ballList) {
        Ball* ghost = handle.Get();
        if (ghost == nullptr || !ghost->isGhostBox || !ghost->IsDead() || ghost->GetNode().IsRunning("DestroyBall")) continue;
        ghost->ShowBallSprite();
        ghost->CancelDead();
    }
    // A reaper whose last lock opened leaves.
    for (const BallHandle& handle : std::vector<BallHandle>(reaperList)) {
        Ball* reaper = handle.Get();
        if (reaper != nullptr && reaper->IsDead() && reaper->IsAllCompJail()) ReaperLeaves(*reaper);
    }
    // A boss that died goes; the step brings its own.
    if (Ball* boss = bossBall.Get(); boss != nullptr && boss->IsDead()) {
        bossBall = BallHandle();
        DestroyBall(boss);
    }
}
