// GameMaster's teardown family: each operation empties one list, giving pooled pieces and effects
// back and destroying the fresh copies (walls, clouds, seeds).

#include <string>
#include <utility>
#include <vector>

#include "board/Ball.h"
#include "board/BallDestroyEffect.h"
#include "board/GameMaster.h"
#include "core/GameObjectPool.h"
#include "core/PlayerInfoManager.h"
#include "platform/Log.h"
#include "platform/Node.h"

namespace {

// The exchange empties the list before the first node is destroyed, so code that runs during the
// walk finds it empty, and a second call has nothing to do. The other clears here use the same
// pattern.
void DestroyAll(std::vector<platform::Node*>& list) {
    for (platform::Node* node : std::exchange(list, {})) {
        if (node != nullptr) node->Destroy();
    }
}

// An effect that has gone back to its pool on its own is only dropped.
void ReturnAll(std::vector<platform::Node*>& effects, GameObjectPool* pool) {
    for (platform::Node* effect : std::exchange(effects, {})) {
        // Pushing an inactive effect would put it into the pool a second time, and two users could
        // then be given the same node.
        if (effect == nullptr || !effect->ActiveSelf()) continue;
        if (pool != nullptr) {
            // With no pool to take it, the effect is only switched off, so it at least leaves the
            // screen.
            pool->Push(effect);
        } else {
            effect->SetActive(false);
        }
    }
}

}  // namespace

void GameMaster::ClearAllBall() {
    for (const BallHandle& handle : std::exchange(ballList, {})) {
        if (Ball* piece = handle.Get()) {
            ReturnBall(piece);
        } else if (handle.Id() != 0) {
            // A piece that left the board without leaving the list: the board's own bookkeeping broke.
            platform::LogError("GameMaster::ClearAllBall: the board list kept a piece that is gone");
            if (PlayerInfoManager* player = PlayerInfoManager::GetInstance(); player && player->objErrorWall) {
                player->objErrorWall->SetActive(true);
            }
        }
    }
}

void GameMaster::ClearAllWall() { DestroyAll(wallList); }

void GameMaster::ClearAllSeed() { DestroyAll(seedList); }

void GameMaster::ClearAllCloud() {
    for (const BallHandle& handle : std::exchange(cloudList, {})) {
        Ball* cloud = handle.Get();
        if (cloud == nullptr) continue;
        // The handles are ended while the cloud still exists; after Destroy there is no piece left
        // to ask.
        cloud->EndHandles();
        cloud->GetNode().Destroy();
    }
}

void GameMaster::ClearAllJail() {
    for (const BallHandle& handle : std::exchange(reaperList, {})) ReturnBall(handle.Get());
}

void GameMaster::ClearAllSeedBall() {
    for (const BallHandle& handle : std::exchange(seedBallList, {})) ReturnBall(handle.Get());
}

// bossBall is already an empty handle when ReturnBall runs, so nothing can reach the boss through
// it during the return.
void GameMaster::ClearBossBall() { ReturnBall(std::exchange(bossBall, {}).Get()); }

void GameMaster::ClearAllDestroyEffect() {
    for (platform::Node* effect : std::exchange(destroyEffectList, {})) {
        if (effect == nullptr || !effect->ActiveSelf()) continue;
        // A pop effect ends itself through its own component; a node without one is just switched
        // off. Rock and seed hits go back to their pools below.
        if (auto* pop = effect->GetComponent<BallDestroyEffect>()) {
            pop->DestroyEffect();
        } else {
            effect->SetActive(false);
        }
    }
    ReturnAll(rockHitEffectList, rockHitEffectPool);
    ReturnAll(seedHitEffectList, seedHitEffectPool);
}

// Each list must be paired with its own pool, since ReturnAll pushes whatever it finds into the
// pool it is given. A new kind of bomb effect needs its own line here, or it outlives the clear.
void GameMaster::ClearAllBombEffect() {
    ReturnAll(touchEffectList, touchPool);
    ReturnAll(bombSEffectList, bombSPool);
    ReturnAll(bombSXEffectList, bombSXPool);
    ReturnAll(bombMEffectList, bombMPool);
    ReturnAll(bombMHorEffectList, bombMHorPool);
    ReturnAll(bombMVerEffectList, bombMVerPool);
    ReturnAll(bombLEffectList, bombLPool);
    ReturnAll(bombXLEffectList, bombXLPool);
    ReturnAll(fusionSXEffectList, fusionSXPool);
    ReturnAll(fusionMEffectList, fusionMPool);
    ReturnAll(fusionXLEffectList, fusionXLPool);
}
