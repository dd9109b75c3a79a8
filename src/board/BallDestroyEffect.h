#pragma once

#include "core/DataMaster.h"
#include "platform/Component.h"
#include "platform/Sequence.h"

namespace platform {
class SpriteRenderer;
}
class GameObjectPool;

// The burst shown where a colour ball pops: two particle layers in the colour of the ball, given
// back to the pool it came from after `time` seconds.
class BallDestroyEffect final : public platform::Component {
public:
    platform::SpriteRenderer* particleRenderer = nullptr;
    platform::SpriteRenderer* particleRenderer2 = nullptr;
    float time = 0.6f;
    GameObjectPool* pool = nullptr;

    void StartDestroyEffect(GameObjectPool* fromPool, DataMaster::BallType kind);
    void DestroyEffect();

private:
    platform::Sequence DestroyAfter(float seconds);
};
