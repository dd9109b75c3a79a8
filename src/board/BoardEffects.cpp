// GameMaster's shared hit effects: the burst on a hit rock-kind piece and the spark of a popped
// colour ball, both pooled and given back when they are done.

#include <algorithm>

#include "board/Ball.h"
#include "board/BallDestroyEffect.h"
#include "board/GameMaster.h"
#include "platform/FrameAnimator.h"
#include "platform/Node.h"

namespace {

constexpr float rockHitScale = 0.5f;
constexpr float rockHitSeconds = 0.5f;

}  // namespace

void GameMaster::ShowRockHitEffect(Ball* piece) {
    if (piece != nullptr) StartSequence(PlayRockHitEffect(piece->Handle()));
}

platform::Sequence GameMaster::PlayRockHitEffect(BallHandle piece) {
    const Ball* hit = piece.Get();
    if (rockHitEffectPool == nullptr || hit == nullptr) co_return;
    platform::Node* effect = rockHitEffectPool->Pop();
    if (effect == nullptr) co_return;
    rockHitEffectList.push_back(effect);
    effect->localScale = {rockHitScale, rockHitScale, 1.0f};
    effect->SetWorldPosition(hit->Position());
    if (auto* animator = effect->GetComponent<platform::FrameAnimator>()) animator->Play("Hit Boss Bomb", 0, 0.0f);
    co_await platform::WaitSeconds{rockHitSeconds};
    // The step's clean-up may have given it back already.
    if (std::erase(rockHitEffectList, effect) > 0) rockHitEffectPool->Push(effect);
}

void GameMaster::ShowSparkEffect(platform::Vec2 position, DataMaster::BallType type) {
    if (!DataMaster::IsColor(type) || sparkPool == nullptr) return;
    platform::Node* spark = sparkPool->Pop();
    if (spark == nullptr) return;
    auto* effect = spark->GetComponent<BallDestroyEffect>();
    if (effect == nullptr) {
        sparkPool->Push(spark);
        return;
    }
    effect->StartDestroyEffect(sparkPool, type);
    spark->SetWorldPosition(position);
    // A spark goes back to its pool by itself; the list only keeps those still showing.
    std::erase_if(destroyEffectList, [](const platform::Node* shown) { return shown == nullptr || !shown->ActiveSelf(); });
    destroyEffectList.push_back(spark);
}
