// The star pool of flying release icons and the clear characters, as the editor would lay them.
#include <cmath>
#include <numbers>
#include <string>

#include "art/HudPictures.h"
#include "core/GameObjectPool.h"
#include "core/ResourceManager.h"
#include "hud/ReleaseEffect.h"
#include "hud/UIManager.h"
#include "platform/FrameAnimator.h"
#include "platform/SkeletalAnimation.h"
#include "platform/TrailRenderer.h"
#include "scene/HudBuilder.h"
#include "scene/HudParts.h"

namespace hudsetup {

namespace {

namespace pic = art::hudart;

// Enough for a long link and a blast landing together, with room for a second wave.
constexpr int starPoolCount = 60;
// The icon's picture is drawn at this share of its size; the flight's scale tween grows and
// shrinks it from there.
constexpr float iconScale = 0.32f;
constexpr float endScale = 1.1f;
constexpr float flightSeconds = 0.9f;
constexpr platform::Vec2 clearCharAt{0.0f, -250.0f};
constexpr float clearCharSeconds = 1.4f;

platform::Node& BuildFlyingIcon(platform::Node& parent, const ResourceManager& r) {
    platform::Node& node = parent.AddChild("ReleaseEffect");
    auto& effect = node.AddComponent<ReleaseEffect>();
    effect.tweenPos = &Move(node, {}, {}, flightSeconds, platform::Ease::InOut);
    effect.tweenPosNormal = &Move(node, {}, {}, flightSeconds, platform::Ease::Out);
    effect.tweenScale = &Scale(node, 2.0f, endScale, flightSeconds, platform::Ease::InOut);
    auto& trail = node.AddComponent<platform::TrailRenderer>();
    trail.color = {1.0f, 0.97f, 0.8f, 0.55f};
    trail.time = 0.2f;
    trail.startWidth = 14.0f;
    trail.endWidth = 2.0f;
    effect.trail = &trail;
    effect.imageBall = &Picture(node, "Icon", r.ballReleaseSprites[0], {}, iconScale);
    platform::Image& bat = Picture(node, "Bat", r.batSprite, {}, 0.5f, false);
    auto& flap = bat.GetNode().AddComponent<platform::FrameAnimator>();
    flap.AddState("Flap", 0.3f, true, [](platform::Node& n, float t) {
        n.localScale.y = 0.5f * (0.8f + 0.2f * std::cos(2.0f * std::numbers::pi_v<float> * t));
    });
    flap.Play("Flap");
    effect.batAnim = &bat.GetNode();
    platform::Image& sparkle = Picture(node, "Finish", pic::sparkle, {}, 0.6f, false);
    Scale(sparkle.GetNode(), 0.3f, 0.7f, 0.3f, platform::Ease::Out).restartWhenShown = true;
    Fade(sparkle.GetNode(), 1.0f, 0.0f, 0.2f, 0.1f).restartWhenShown = true;
    effect.finishEffect = &sparkle.GetNode();
    return node;
}

// A character's jump: up and down with a squash on landing, shown only while it plays.
void JumpPose(platform::Node& node, float t) {
    const float height = std::sin(std::numbers::pi_v<float> * std::min(1.0f, t * 1.6f));
    node.localPosition.y = clearCharAt.y + 120.0f * height;
    const float squash = t > 0.62f && t < 0.8f ? 0.12f * std::sin(std::numbers::pi_v<float> * (t - 0.62f) / 0.18f) : 0.0f;
    node.localScale = {1.0f + squash, 1.0f - squash, 1.0f};
    node.alpha = t < 0.08f ? t / 0.08f : t > 0.85f ? (1.0f - t) / 0.15f : 1.0f;
}

// Named as the characters' own animations are; each character jumps its own way.
constexpr const char* clearAnimations[5] = {"Wiggen_jump", "win_Nubbin", "win_Bodger", "win_Thrum", "win_Mossa"};

}  // namespace

void BuildReleaseEffects(UIManager& ui, platform::Node& game, const ResourceManager& r) {
    platform::Node& characters = Group(game, "ClearCharacters");
    for (std::size_t i = 0; i < ui.clearCharEffects.size(); ++i) {
        platform::Image& picture = Picture(characters, "ClearCharacter" + std::to_string(i), pic::clearCharacters[i], clearCharAt);
        picture.GetNode().alpha = 0.0f;
        auto& character = picture.GetNode().AddComponent<platform::SkeletalAnimation>();
        character.AddAnimation(clearAnimations[i], clearCharSeconds, false, JumpPose);
        ui.clearCharEffects[i] = &character;
    }

    // The pool sits at the canvas's centre, so the flights' local positions are canvas points.
    platform::Node& poolNode = Group(game, "StarPool");
    auto& pool = poolNode.AddComponent<GameObjectPool>();
    pool.count = starPoolCount;
    pool.obj = [&r](platform::Node& parent) -> platform::Node& { return BuildFlyingIcon(parent, r); };
    pool.Start();
    ui.starPool = &pool;
}

}  // namespace hudsetup
