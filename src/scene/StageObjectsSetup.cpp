/*
 * Builds the board's scenery under the board node and leaves GameMaster with plain pointers into
 * that tree, plus a function that makes a new wall each time it is called. The scenery pictures
 * are made first, and the renderers then refer to their sprites by name. Frames, long ground and
 * wall pictures start inactive, so whoever uses them must switch on the one it needs. The
 * hit-effect pool gets its size and factory before it is started.
 */
#include "scene/StageObjectsSetup.h"

#include <string>

#include "art/ArtScenery.h"
#include "board/BoardLayout.h"
#include "board/GameMaster.h"
#include "core/DataMaster.h"
#include "core/GameObjectPool.h"
#include "core/ResourceManager.h"
#include "platform/FrameAnimator.h"
#include "platform/Node.h"
#include "platform/Physics.h"
#include "platform/PhysicsBody.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "stage/Wall.h"

namespace {

constexpr int frameOrder = -900;
constexpr float dummyFrameAlpha = 0.6f;
// MapFrame is asked for types 1 to 36 here, whatever mapFrameCount is.
constexpr int dummyFrameCount = 36;
constexpr int groundOrder = 99;
// The long ground runs from under the floor's grass to the bottom of the view.
constexpr float longGroundTop = BoardLayout::floorTop - 0.3f;
constexpr float longGroundHeight = 1.2f;
constexpr float groundPictureHeight = 0.4f;
constexpr float groundPictureHalfWidth = 3.2f;
// A wall is a peg about as big as a ball, drawn over the resting pieces.
constexpr float wallRadius = 0.38f;
constexpr int wallOrder = 320;
constexpr int rockHitPoolCount = 20;
constexpr int rockHitOrder = 980;
constexpr float rockHitSeconds = 0.5f;

platform::SpriteRenderer& AddPicture(platform::Node& parent, const std::string& name, const std::string& sprite, int order) {
    platform::Node& node = parent.AddChild(name);
    auto& renderer = node.AddComponent<platform::SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.sortingOrder = order;
    return renderer;
}

// Map types count from 1 but the list from 0: type 5 is at index 4.
std::vector<platform::Node*> BuildFrames(platform::Node& board, const std::string& prefix, int count, float alpha) {
    std::vector<platform::Node*> frames;
    for (int mapType = 1; mapType <= count; ++mapType) {
        platform::SpriteRenderer& frame = AddPicture(board, prefix + std::to_string(mapType), art::scenery::MapFrame(mapType), frameOrder);
        platform::Node& node = frame.GetNode();
        node.localPosition = {BoardLayout::cameraPosition.x, BoardLayout::cameraPosition.y, 0.0f};
        node.alpha = alpha;
        node.SetActive(false);
        frames.push_back(&node);
    }
    return frames;
}

// The wall gets all three looks, each inactive; with none switched on it still collides but shows
// nothing.
platform::Node& BuildWallPiece(platform::Node& parent, platform::PhysicsWorld& world) {
    platform::Node& node = parent.AddChild("Wall");
    platform::BodyDef def;
    def.type = platform::BodyType::Static;
    auto& body = platform::PhysicsBody::AddTo(node, world, def);
    platform::ColliderDef collider;
    collider.radius = wallRadius;
    collider.layer = BoardLayout::wallLayer;
    world.AddCollider(body.Id(), collider);
    auto& wall = node.AddComponent<Wall>();
    const auto picture = [&node](const char* name, const char* sprite) {
        platform::Node& pictureNode = AddPicture(node, name, sprite, wallOrder).GetNode();
        // Only the picture follows ballSize; the collider keeps wallRadius, so a change to one
        // needs a check of the other.
        pictureNode.localScale = {DataMaster::ballSize, DataMaster::ballSize, 0.0f};
        pictureNode.SetActive(false);
        return &pictureNode;
    };
    wall.objWallBall = picture("WallBall", art::scenery::wallBall);
    wall.objWallSkull = picture("WallSkull", art::scenery::wallSkull);
    wall.objWallGear = picture("WallGear", art::scenery::wallGear);
    return node;
}

// The burst grows and fades out over its half second; the board sets the object's own scale.
void RockHitPose(platform::Node& node, float t) {
    // The pose scales child 0, the burst picture, and has nothing to do on a node without
    // children.
    if (node.ChildCount() == 0) return;
    // Scale runs from 0.7 at t = 0 through 1.1 at 0.5 to 1.5 at 1, while the squared fade still
    // leaves alpha at 0.75 halfway.
    const float grow = 0.7f + 0.8f * t;
    node.Child(0).localScale = {grow, grow, 0.0f};
    node.alpha = 1.0f - t * t;
}

platform::Node& BuildRockHitEffect(platform::Node& parent) {
    platform::Node& node = parent.AddChild("RockHit");
    AddPicture(node, "Burst", art::scenery::rockHit, rockHitOrder);
    node.AddComponent<platform::FrameAnimator>().AddState("Hit Boss Bomb", rockHitSeconds, false, RockHitPose);
    return node;
}

}  // namespace

void BuildStageObjects(platform::Scene& scene, platform::Node& board, GameMaster& master, platform::PhysicsWorld& physics) {
    art::scenery::MakeScenery(scene.Sprites());
    master.objBGFrames = BuildFrames(board, "MapFrame", art::scenery::mapFrameCount, 1.0f);
    master.objBGDummyFrames = BuildFrames(board, "MapFrameDummy", dummyFrameCount, dummyFrameAlpha);

    const ResourceManager* resources = ResourceManager::GetInstance();
    // Without a ResourceManager the ground is still built, with an empty sprite name, so
    // objGroundLong is set either way.
    platform::SpriteRenderer& ground = AddPicture(board, "GroundLong", resources != nullptr ? resources->groundSprite : "", groundOrder);
    // Scale is wanted size over picture size: vertically 1.2 / 0.4 = 3. The horizontal ratio uses
    // half widths on both sides, which gives the same factor as full widths.
    ground.GetNode().localScale = {(BoardLayout::innerHalfWidth + BoardLayout::wallThickness) / groundPictureHalfWidth,
                                   longGroundHeight / groundPictureHeight, 0.0f};
    // The position is the centre, so half the height, 0.6, comes off to put the upper edge at
    // longGroundTop.
    ground.GetNode().localPosition = {0.0f, longGroundTop - longGroundHeight * 0.5f, 0.0f};
    ground.GetNode().SetActive(false);
    master.objGroundLong = &ground.GetNode();

    // The function keeps a reference to the physics world, which must outlive every call made
    // through objWall.
    master.objWall = [&physics](platform::Node& parent) -> platform::Node& { return BuildWallPiece(parent, physics); };

    auto& rockHits = board.AddChild("RockHitEffectPool").AddComponent<GameObjectPool>();
    rockHits.count = rockHitPoolCount;
    rockHits.obj = BuildRockHitEffect;
    rockHits.Start();
    master.rockHitEffectPool = &rockHits;
}
