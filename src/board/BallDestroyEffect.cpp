/*
 * Colours a pooled burst node for a popped ball, lets it play, then gives it back to its pool.
 * StartDestroyEffect picks the sprites and starts DestroyAfter, which waits and ends in
 * DestroyEffect. The node must be active first, or the call changes nothing.
 */
#include "board/BallDestroyEffect.h"

#include "core/GameObjectPool.h"
#include "core/ResourceManager.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Widgets.h"

namespace {

int MaterialIndex(DataMaster::BallType kind) {
    switch (kind) {
        case DataMaster::BallType::Green: return 1;
        case DataMaster::BallType::Blue: return 2;
        case DataMaster::BallType::Purple: return 3;
        case DataMaster::BallType::White: return 4;
        case DataMaster::BallType::Rock: return 5;
        // A kind without a case, such as Bomb, takes entry 0; Rock's 5 means both sprite tables
        // need at least six entries.
        default: return 0;
    }
}

}  // namespace

void BallDestroyEffect::StartDestroyEffect(GameObjectPool* fromPool, DataMaster::BallType kind) {
    if (!GetNode().ActiveInHierarchy()) return;
    pool = fromPool;
    if (const ResourceManager* resources = ResourceManager::GetInstance()) {
        const int index = MaterialIndex(kind);
        if (particleRenderer != nullptr) particleRenderer->sprite = resources->ballParticleMaterials[index];
        if (particleRenderer2 != nullptr) particleRenderer2->sprite = resources->ballParticle2Materials[index];
    } else {
        platform::LogError("BallDestroyEffect: the scene has no sprite registry; the burst shows nothing");
    }
    // A wait left from an earlier start would end this burst too soon, so it is dropped first.
    GetNode().StopAllSequences();
    GetNode().StartSequence(DestroyAfter(time), "DestroyEffect");
}

void BallDestroyEffect::DestroyEffect() {
    if (!GetNode().ActiveInHierarchy()) return;
    if (pool == nullptr) {
        platform::LogWarning("BallDestroyEffect on " + GetNode().Path() + " has no pool to go back to; it is only hidden");
        GetNode().SetActive(false);
        return;
    }
    pool->Push(&GetNode());
}

platform::Sequence BallDestroyEffect::DestroyAfter(float seconds) {
    co_await platform::WaitSeconds{seconds};
    DestroyEffect();
}
