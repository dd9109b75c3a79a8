// The board objects the stage flow plays and switches, as the editor would lay them out: the
// camera's and the background's step animations, the ground that breaks between steps, the
// physics frame and the clear-all block.

#include "scene/FlowObjectsSetup.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "board/BoardLayout.h"
#include "board/GameMaster.h"
#include "core/ResourceManager.h"
#include "platform/FrameAnimator.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/PixelImage.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"

namespace {

// The step change: the board is lifted and falls back in while the ground breaks and the camera
// shakes, and the background sinks one level.
constexpr float stepMoveSeconds = 1.5f;
constexpr float settleSeconds = 0.1f;
constexpr float shakeAmplitude = 0.12f;
constexpr float shakeWaves = 9.0f;
// The background is drawn larger than the view so that it can sink by a level a step.
constexpr float backgroundScale = 1.3f;
constexpr float backgroundLevel = 0.9f;
constexpr int groundBrakeOrder = 101;
constexpr float groundCentreBelowFloor = 0.18f;
// The ground picture is 6.4 units wide; stretched, it spans the board and its walls.
constexpr float groundPictureHalfWidth = 3.2f;
constexpr float boardWidthScale = (BoardLayout::innerHalfWidth + BoardLayout::wallThickness) / groundPictureHalfWidth;
// The clear-all block closes the board's top: nothing falls in while it is shown.
constexpr float blockY = 4.9f;
constexpr int blockOrder = 700;
constexpr int blockTopOrder = 701;
constexpr float blockTopHeight = 0.5f;
constexpr float blockTopAlpha = 0.8f;

// The level of the background at the time t (0 to 1) of a state from level `from` to `to`.
platform::FrameAnimator::Pose SinkBackground(float from, float to) {
    return [from, to](platform::Node& node, float t) {
        const float eased = t * t * (3.0f - 2.0f * t);
        const float level = from + (to - from) * eased;
        node.localPosition.y = BoardLayout::cameraPosition.y + backgroundLevel * (1.0f - level);
    };
}

void BuildCamera(platform::Scene& scene, platform::Node& board, GameMaster& master) {
    platform::Camera& camera = scene.MainCamera();
    auto& animator = board.AddChild("MainCam").AddComponent<platform::FrameAnimator>();
    animator.AddState("Main_Cam0", settleSeconds, false,
                      [&camera](platform::Node&, float) { camera.position = BoardLayout::cameraPosition; });
    animator.AddState("Main_Cam1", stepMoveSeconds, false, [&camera](platform::Node&, float t) {
        const float fade = 1.0f - t;
        const float wave = std::sin(t * shakeWaves * 2.0f * std::numbers::pi_v<float>);
        camera.position = {BoardLayout::cameraPosition.x + shakeAmplitude * fade * wave,
                           BoardLayout::cameraPosition.y + 0.5f * shakeAmplitude * fade * wave};
    });
    master.aniMainCam = &animator;
}

void BuildBackgroundLevels(GameMaster& master) {
    if (master.spriteBG == nullptr) {
        platform::LogError("BuildFlowObjects: the board has no background; it does not sink between steps");
        return;
    }
    platform::Node& background = master.spriteBG->GetNode();
    background.localScale = {backgroundScale, backgroundScale, 1.0f};
    auto& animator = background.AddComponent<platform::FrameAnimator>();
    animator.AddState("Main_Bg0", settleSeconds, false, SinkBackground(0.0f, 0.0f));
    animator.AddState("Main_Bg1", stepMoveSeconds, false, SinkBackground(0.0f, 1.0f));
    animator.AddState("Main_Bg2", stepMoveSeconds, false, SinkBackground(1.0f, 2.0f));
    master.aniMainBg = &animator;
}

void BuildGroundBrake(platform::Node& board, GameMaster& master, const ResourceManager& r) {
    platform::Node& node = board.AddChild("GroundBrake");
    auto& picture = node.AddComponent<platform::SpriteRenderer>();
    picture.sprite = r.groundBreakableSprite;
    picture.sortingOrder = groundBrakeOrder;
    node.localScale = {boardWidthScale, 1.0f, 1.0f};
    node.localPosition = {0.0f, BoardLayout::floorTop - groundCentreBelowFloor, 0.0f};
    node.SetActive(false);
    master.objGroundBrake = &node;
}

// A band of light, brightest in its middle row, fading to nothing at its top and bottom.
platform::PixelImage GlowBand() {
    constexpr int width = 8;
    constexpr int height = 16;
    platform::PixelImage image(width, height);
    for (int y = 0; y < height; ++y) {
        const float d = std::abs((static_cast<float>(y) + 0.5f) / static_cast<float>(height) * 2.0f - 1.0f);
        const auto alpha = static_cast<std::uint8_t>(std::lround(255.0f * (1.0f - d * d)));
        for (int x = 0; x < width; ++x) image.Set(x, y, {255, 236, 150, alpha});
    }
    return image;
}

// The lid and, shown half a second after it, its light; both go with the block.
void BuildAllClearBlock(platform::Scene& scene, platform::Node& board, GameMaster& master, const ResourceManager& r) {
    platform::Node& block = board.AddChild("AllClearBlock");
    block.localPosition = {0.0f, blockY, 0.0f};
    platform::Node& lidNode = block.AddChild("Lid");
    lidNode.localScale = {boardWidthScale, 1.0f, 1.0f};
    auto& lid = lidNode.AddComponent<platform::SpriteRenderer>();
    lid.sprite = r.groundBreakableSprite;
    lid.sortingOrder = blockOrder;

    scene.Sprites().AddDeferred("all-clear-glow", GlowBand, 1.0f);
    platform::Node& top = block.AddChild("Top");
    // 8 by 16 pixels at one a unit, stretched over the board's width.
    top.localScale = {2.0f * BoardLayout::innerHalfWidth / 8.0f, blockTopHeight / 16.0f, 1.0f};
    top.alpha = blockTopAlpha;
    auto& glow = top.AddComponent<platform::SpriteRenderer>();
    glow.sprite = "all-clear-glow";
    glow.sortingOrder = blockTopOrder;

    block.SetActive(false);
    master.objAllClearBlock = &block;
    master.objAllClearBlockTop = &top;
}

}  // namespace

void BuildFlowObjects(platform::Scene& scene, platform::Node& board, GameMaster& master) {
    const ResourceManager* resources = ResourceManager::GetInstance();
    if (resources == nullptr) {
        platform::LogError("BuildFlowObjects: the scene has no sprite registry; the flow's objects are not built");
        return;
    }
    BuildCamera(scene, board, master);
    BuildBackgroundLevels(master);
    BuildGroundBrake(board, master, *resources);
    master.objPhysicFrames = board.Find("Walls");
    BuildAllClearBlock(scene, board, master, *resources);
}
