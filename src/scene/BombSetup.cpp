// The bombs' scene objects: blast areas, effect pools, the blast flash and the bomb hand.
#include "scene/BombSetup.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "art/ArtPieces.h"
#include "board/BoardLayout.h"
#include "board/Bomb.h"
#include "board/GameMaster.h"
#include "core/GameObjectPool.h"
#include "core/ResourceManager.h"
#include "platform/FrameAnimator.h"
#include "platform/Node.h"
#include "platform/Physics.h"
#include "platform/PhysicsBody.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"

namespace {

using BombKind = DataMaster::BombType;

// The blast areas, by kind: a round core and a band along each axis (a zero size: none). A piece
// is in an area while its 0.36 body reaches the shape, so a band 0.2 high takes one row of balls
// and a round core of 0.8 the ring of balls that touch the bomb.
struct AreaShape {
    // Radius of the round core. Zero means the kind has none, and BuildArea then adds no circle.
    float radius;
    // Half sizes of the horizontal band, with half its length in x. The code looks at x alone to
    // decide whether the band exists.
    platform::Vec2 row;
    // Half sizes of the vertical band, with half its length in y. Here y, not x, tells whether the
    // band exists.
    platform::Vec2 column;
};
// Half lengths of the long bands: a row spans 12 units and a column 20, centred on the bomb.
constexpr float boardReach = 6.0f;
constexpr float heightReach = 10.0f;
constexpr float lineHalf = 0.2f;
// Indexed by the numeric value of BombKind, so the rows must keep that order. kindNames and the
// two member lists in BuildBombs depend on the same order.
constexpr std::array<AreaShape, GameMaster::bombKindCount> areaShapes = {{
    {0.8f, {}, {}},                                                   // BombS
    {1.6f, {}, {}},                                                   // BombSX
    {0.0f, {boardReach, lineHalf}, {}},                               // BombMHor
    {0.0f, {}, {lineHalf, heightReach}},                              // BombMVer
    {0.0f, {boardReach, lineHalf}, {lineHalf, heightReach}},          // BombM
    {1.2f, {2.6f, lineHalf}, {lineHalf, 2.6f}},                       // BombL
    {2.0f, {boardReach, 0.55f}, {0.55f, heightReach}},                // BombXL
}};
constexpr std::array<const char*, GameMaster::bombKindCount> kindNames = {"BombS", "BombSX", "BombMHor", "BombMVer",
                                                                         "BombM", "BombL",  "BombXL"};

// The effects draw over every piece and over the dimmed board.
constexpr int effectOrder = 900;
constexpr int handOrder = 950;
constexpr int effectPoolCount = 6;
constexpr float burstSeconds = 0.5f;
constexpr float fusionSeconds = 0.6f;
constexpr float flashSeconds = 0.1f;
constexpr float handBobSeconds = 0.8f;
// The blast pictures are 100 px a unit: the burst 2.56 units across, the beam 5.12 long and 0.96 high.
constexpr float burstSize = 2.56f;
// AddBeam divides by these two to get its scale, so they must change together with the size of the
// beam picture.
constexpr float beamLength = 5.12f;
constexpr float beamHeight = 0.96f;

// Returns the renderer, not the node, so a caller can tint the picture; GetNode leads back to the
// node for placing and scaling.
platform::SpriteRenderer& AddPicture(platform::Node& parent, const char* name, const std::string& sprite, int order) {
    platform::Node& node = parent.AddChild(name);
    auto& renderer = node.AddComponent<platform::SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.sortingOrder = order;
    return renderer;
}

// Takes full sizes, not the half sizes kept in AreaShape, so callers double them first.
void AddBeam(platform::Node& parent, const char* name, float length, float thickness, bool vertical) {
    platform::Node& node = AddPicture(parent, name, "blast-beam", effectOrder).GetNode();
    // The length goes on x even for a vertical beam, because the picture is stretched lying down
    // and then turned. A length of 12 gives an x scale of 12 / 5.12, about 2.34.
    node.localScale = {length / beamLength, thickness / beamHeight, 1.0f};
    if (vertical) node.localRotation = 90.0f;
}

// What a kind's blast effect shows: its core as a burst, its bands as beams, all the size of its area.
platform::Node& BuildBlastEffect(platform::Node& parent, BombKind kind) {
    const AreaShape& shape = areaShapes[static_cast<std::size_t>(ToInt(kind))];
    platform::Node& node = parent.AddChild(std::string("Blast") + kindNames[static_cast<std::size_t>(ToInt(kind))]);
    // A piece is hit once its body touches the shape, so the picture is wider than the area by
    // ballColSize. Kinds made of bands alone still show a burst of radius 0.6 at their centre.
    const float core = shape.radius > 0.0f ? shape.radius + DataMaster::ballColSize : 0.6f;
    platform::Node& burst = AddPicture(node, "Burst", "blast-burst", effectOrder + 1).GetNode();
    // Diameter over picture size: a core of 0.6 gives 1.2 / 2.56, about 0.47.
    burst.localScale = {2.0f * core / burstSize, 2.0f * core / burstSize, 1.0f};
    // Only the thickness is widened by the ball size; the length is the band's own. For BombL the
    // beam is 5.2 long.
    if (shape.row.x > 0.0f) AddBeam(node, "Row", 2.0f * shape.row.x, 2.0f * (shape.row.y + DataMaster::ballColSize), false);
    if (shape.column.y > 0.0f)
        AddBeam(node, "Column", 2.0f * shape.column.y, 2.0f * (shape.column.x + DataMaster::ballColSize), true);
    // The animator sits on the parent node because its states overwrite localScale. On the burst
    // or a beam that would wipe out the scale worked out above.
    auto& animator = node.AddComponent<platform::FrameAnimator>();
    animator.AddState("Burst", burstSeconds, false, [](platform::Node& n, float t) {
        // As t goes from 0 to 1 the effect grows from 0.75 to its full size, quickly at first, and
        // fades slowly at first: at 0.5 the scale is about 0.93 and the alpha 0.75.
        const float grow = 0.75f + 0.25f * std::sin(t * std::numbers::pi_v<float> * 0.5f);
        n.localScale = {grow, grow, 1.0f};
        n.alpha = 1.0f - t * t;
    });
    return node;
}

// Has the signature of a pool builder, so BuildBombs hands it to all three fusion pools as it is.
// Its state is named "Burst" like that of the blast effects, so the same name plays either.
platform::Node& BuildFusionEffect(platform::Node& parent) {
    platform::Node& node = parent.AddChild("Fusion");
    AddPicture(node, "Ring", "fusion-ring", effectOrder);
    auto& animator = node.AddComponent<platform::FrameAnimator>();
    animator.AddState("Burst", fusionSeconds, false, [](platform::Node& n, float t) {
        // Grows evenly from 0.4 to 1.2 of the ring's size while t goes from 0 to 1, fading in
        // step.
        const float grow = 0.4f + 0.8f * t;
        n.localScale = {grow, grow, 1.0f};
        n.alpha = 1.0f - t;
    });
    return node;
}

// The builder is stored in the pool and outlives this call, so it must not capture locals by
// reference. Count and builder are set before Start is called.
GameObjectPool& AddPool(platform::Node& board, const std::string& name, GameObjectPool::Builder build) {
    platform::Node& node = board.AddChild(name);
    auto& pool = node.AddComponent<GameObjectPool>();
    pool.count = effectPoolCount;
    pool.obj = std::move(build);
    pool.Start();
    return pool;
}

::Bomb& BuildArea(platform::Node& board, platform::PhysicsWorld& physics, BombKind kind) {
    // One body carries up to three trigger shapes, all centred on the node: BombS gets one circle,
    // BombM two boxes, BombL a circle and two boxes.
    const AreaShape& shape = areaShapes[static_cast<std::size_t>(ToInt(kind))];
    platform::Node& node = board.AddChild(std::string("BombArea") + kindNames[static_cast<std::size_t>(ToInt(kind))]);
    platform::BodyDef def;
    // Kinematic, so gravity and collisions do not move the area; the fixed rotation keeps its
    // bands along the axes.
    def.type = platform::BodyType::Kinematic;
    def.fixedRotation = true;
    auto& body = platform::PhysicsBody::AddTo(node, physics, def);
    auto& area = node.AddComponent<::Bomb>();
    area.rigid = &body;
    // The circle uses only the radius and the box only the half sizes, so each call passes an
    // empty value for the other.
    const auto addTrigger = [&](platform::ColliderShape form, float radius, platform::Vec2 halfSize) {
        platform::ColliderDef trigger;
        trigger.shape = form;
        trigger.radius = radius;
        trigger.halfSize = halfSize;
        trigger.layer = BoardLayout::bombAreaLayer;
        // A trigger reports overlaps without pushing the pieces it touches.
        trigger.trigger = true;
        physics.AddCollider(body.Id(), trigger);
    };
    if (shape.radius > 0.0f) addTrigger(platform::ColliderShape::Circle, shape.radius, {});
    if (shape.row.x > 0.0f) addTrigger(platform::ColliderShape::Box, 0.0f, shape.row);
    if (shape.column.y > 0.0f) addTrigger(platform::ColliderShape::Box, 0.0f, shape.column);
    platform::BodyHandlers handlers;
    // The capture refers to the Bomb component itself, not to the local reference, so it stays
    // valid after this function returns for as long as the component lives.
    handlers.triggerEnter = [&area](const platform::PhysicsContact& c) { area.OnTriggerEnter(c); };
    handlers.triggerExit = [&area](const platform::PhysicsContact& c) { area.OnTriggerExit(c); };
    physics.SetHandlers(body.Id(), std::move(handlers));
    // Switched off last, once the shapes and handlers are in place, so a finished area waits
    // unused.
    node.SetActive(false);
    return area;
}

// Builds a single flash, not a pool, and leaves it inactive. The master gets the animator, whose
// state must be played under the name "Bomb Event".
void BuildFlash(platform::Node& board, GameMaster& master) {
    platform::Node& node = board.AddChild("BombFlash");
    // Two above effectOrder, so the flash covers the bursts, which are one above, and the beams.
    auto& picture = AddPicture(node, "Picture", "blast-flash", effectOrder + 2);
    picture.color = {1.0f, 1.0f, 1.0f, 0.9f};
    auto& animator = node.AddComponent<platform::FrameAnimator>();
    animator.AddState("Bomb Event", flashSeconds, false, [](platform::Node& n, float t) {
        // Grows from 0.6 to 1.4 as t goes from 0 to 1. Alpha is left alone, so the flash does not
        // fade but keeps the 0.9 of its colour.
        const float grow = 0.6f + 0.8f * t;
        n.localScale = {grow, grow, 1.0f};
    });
    node.SetActive(false);
    master.aniBombDestroy = &animator;
}

// The hand sits below and right of the bomb, its finger on it, and taps. It is parked with the
// board's other objects.
void BuildBombHand(platform::Node& board, GameMaster& master, const ResourceManager& r) {
    // objectsParent has to be set before BuildBombs runs for the hand to go there; otherwise it
    // goes under the board.
    platform::Node& parked = master.objectsParent != nullptr ? *master.objectsParent : board;
    platform::Node& node = parked.AddChild("BombHand");
    platform::Node& picture = AddPicture(node, "Picture", r.handClickSmallSprite, handOrder).GetNode();
    // The offset is on the picture, so the outer node can be put exactly at the bomb's position
    // while the tap moves only the picture.
    picture.localPosition = {0.3f, -0.35f, 0.0f};
    auto& animator = picture.AddComponent<platform::FrameAnimator>();
    animator.AddState("Tap", handBobSeconds, true, [](platform::Node& n, float t) {
        // The same offset on both axes makes a diagonal movement, x between 0.22 and 0.38. A full
        // sine turn ends where it began, so the loop does not jump.
        const float press = 0.08f * std::sin(t * 2.0f * std::numbers::pi_v<float>);
        n.localPosition = {0.3f + press, -0.35f + press, 0.0f};
    });
    animator.Play("Tap");
    node.SetActive(false);
    master.objBombHand = &node;
}

}  // namespace

// Registers functions that draw the marks, not finished pictures. The crosses need a lambda
// because their function takes an argument. The marks are given the pieces' own pixels per unit,
// which keeps them in scale with the body.
void AddBombMarkPictures(platform::Scene& scene) {
    auto& sprites = scene.Sprites();
    sprites.AddDeferred("bomb-mark-round", art::BombMarkRing, art::piecePixelsPerUnit);
    sprites.AddDeferred("bomb-mark-arrows", art::BombMarkArrows, art::piecePixelsPerUnit);
    sprites.AddDeferred("bomb-mark-cross-s", [] { return art::BombMarkCross(false); }, art::piecePixelsPerUnit);
    sprites.AddDeferred("bomb-mark-cross-l", [] { return art::BombMarkCross(true); }, art::piecePixelsPerUnit);
}

// Names the blast pictures, then fills the master's pointers to areas, pools, flash and hand. No
// pixels per unit are passed for these pictures, so burstSize, beamLength and beamHeight rely on
// the registry's default.
void BuildBombs(platform::Scene& scene, platform::Node& board, platform::PhysicsWorld& physics, GameMaster& master) {
    auto& sprites = scene.Sprites();
    sprites.AddDeferred("blast-burst", [] { return art::BlastBurst(art::Hex(0xFFF4C2), art::Hex(0xFF8A1F)); });
    sprites.AddDeferred("blast-beam", [] { return art::BlastBeam(art::Hex(0xFFB347)); });
    sprites.AddDeferred("blast-flash", [] { return art::BlastBurst(art::Hex(0xFFFFFF), art::Hex(0xFFE08A)); });
    sprites.AddDeferred("fusion-ring", [] { return art::FusionRing(art::Hex(0x8FD0FF)); });

    // Pointers to members in BombKind order, since the loop turns the index into the kind. Two
    // swapped entries would give one bomb the area of another, and the list needs bombKindCount
    // entries.
    platform::Node* GameMaster::*const areas[] = {&GameMaster::bombSAreaPrefab,    &GameMaster::bombSXAreaPrefab,
                                                  &GameMaster::bombMHorAreaPrefab, &GameMaster::bombMVerAreaPrefab,
                                                  &GameMaster::bombMAreaPrefab,    &GameMaster::bombLAreaPrefab,
                                                  &GameMaster::bombXLAreaPrefab};
    for (int k = 0; k < GameMaster::bombKindCount; ++k) {
        master.*areas[k] = &BuildArea(board, physics, static_cast<BombKind>(k)).GetNode();
    }
    GameObjectPool* GameMaster::*const blastPools[] = {&GameMaster::bombSPool,    &GameMaster::bombSXPool,
                                                       &GameMaster::bombMHorPool, &GameMaster::bombMVerPool,
                                                       &GameMaster::bombMPool,    &GameMaster::bombLPool,
                                                       &GameMaster::bombXLPool};
    for (int k = 0; k < GameMaster::bombKindCount; ++k) {
        const auto kind = static_cast<BombKind>(k);
        // The kind is captured by value because the pool keeps the builder beyond this loop pass.
        master.*blastPools[k] =
            &AddPool(board, std::string("Blast") + kindNames[static_cast<std::size_t>(k)] + "Pool",
                     [kind](platform::Node& parent) -> platform::Node& { return BuildBlastEffect(parent, kind); });
    }
    master.fusionSXPool = &AddPool(board, "FusionSXPool", BuildFusionEffect);
    master.fusionMPool = &AddPool(board, "FusionMPool", BuildFusionEffect);
    master.fusionXLPool = &AddPool(board, "FusionXLPool", BuildFusionEffect);
    BuildFlash(board, master);
    // The hand's sprite name comes from the resources, so without them no hand is built and
    // objBombHand is left as it was.
    if (const ResourceManager* resources = ResourceManager::GetInstance()) BuildBombHand(board, master, *resources);
}
