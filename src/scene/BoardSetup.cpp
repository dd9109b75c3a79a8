/*
 * Builds the board under a given node and connects it to the game master that runs it. BuildBoard
 * adds the physics world and the master to the scene's managers, then has the helpers make
 * scenery, walls, sensors, pieces, markers and effects, storing pointers to the results in the
 * master. Balls and clouds share WirePiece, which gives each its body, colliders and pictures. The
 * factories left with the pools and the master refer to the physics world, so it comes first and
 * must outlive them.
 */
#include "scene/BoardSetup.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "art/ArtKit.h"
#include "board/Ball.h"
#include "board/BallDestroyEffect.h"
#include "board/BoardLayout.h"
#include "board/DropCollisionManager.h"
#include "board/GameMaster.h"
#include "core/DataMaster.h"
#include "core/GameObjectPool.h"
#include "core/ResourceManager.h"
#include "platform/FrameAnimator.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Physics.h"
#include "platform/PhysicsBody.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "scene/BombSetup.h"
#include "scene/FlowObjectsSetup.h"
#include "scene/StageObjectsSetup.h"

namespace {

constexpr int sparkPoolCount = 20;
constexpr float cloudRadius = 0.325f;
// The cloud picture stands 1.16 units wide; its pieces sit 0.65 apart.
constexpr float cloudPictureScale = 0.56f;
// At the height of a hit the picture is 1.18 times as wide and 0.82 times as high.
constexpr float hitSquash = 0.18f;
constexpr float hitSeconds = 0.3f;
constexpr float focusSeconds = 0.8f;
constexpr int backgroundOrder = -1000;
constexpr int groundOrder = 100;
// Over the board's resting pieces, under the raised pictures of a selected link.
constexpr int selectBlackOrder = 515;
constexpr float selectBlackAlpha = 0.55f;
constexpr float selectBlackSeconds = 0.2f;
// Markers ride on their pieces, over every piece picture, a focused one included.
constexpr int markerOrder = 660;
constexpr float hpDigitScale = 0.42f;
// The tens digit sits left of the ones, which the board moves aside when both show.
constexpr platform::Vec2 hpTensPlace{-0.07f, -0.16f};
constexpr float bossDigitScale = 0.5f;
constexpr float reaperMarkScale = 0.3f;
constexpr float reaperMarkSpacing = 0.17f;
constexpr float reaperMarkHeight = 0.4f;
constexpr int bossHitOrder = 990;
// The drop sensors' strips reach this far either side of their wall's face, and the corners this
// high above the floor: a big drop's radius.
constexpr float dropSensorHalf = 0.03f;
constexpr float dropCornerHeight = 0.5f;
constexpr float bossHitSeconds = 0.3f;
constexpr float bossHitBombSeconds = 0.5f;

// Returns the renderer and not the node, since callers mostly set its order or colour; those who
// want the object itself ask it for its node. An inactive picture stays hidden until something
// switches it on.
platform::SpriteRenderer& AddPicture(platform::Node& parent, const char* name, const std::string& sprite, float scale,
                                     bool active) {
    platform::Node& node = parent.AddChild(name);
    node.localScale = {scale, scale, 0.0f};
    auto& renderer = node.AddComponent<platform::SpriteRenderer>();
    renderer.sprite = sprite;
    node.SetActive(active);
    return renderer;
}

// Half a sine wave over t from 0 to 1, so the picture starts and ends at its plain size and is
// squashed most at t = 0.5. The scale is overwritten, not multiplied, so the node must have no
// size of its own to keep.
void HitPose(platform::Node& node, float t) {
    const float squash = hitSquash * std::sin(std::numbers::pi_v<float> * t);
    node.localScale.x = 1.0f + squash;
    node.localScale.y = 1.0f - squash;
}

// A full sine wave, so the loop closes without a jump: it begins and ends at scale 1.08 and ring
// alpha 0.6. At t = 0.25 it peaks at 1.16 and 0.9, and at t = 0.75 it falls to 1.0 and 0.3.
void FocusPose(platform::Node& node, float t) {
    const float wave = std::sin(2.0f * std::numbers::pi_v<float> * t);
    node.localScale.x = 1.08f + 0.08f * wave;
    node.localScale.y = 1.08f + 0.08f * wave;
    // The ring is found by position, so it must stay the first child of the animated node. A node
    // without children is only scaled.
    if (node.ChildCount() == 0) return;
    if (auto* ring = node.Child(0).GetComponent<platform::SpriteRenderer>()) ring->color = {1.0f, 1.0f, 1.0f, 0.6f + 0.3f * wave};
}

// The piece: its body and two colliders on the object itself, its pictures and effects below it.
Ball& WirePiece(platform::Node& node, platform::PhysicsWorld& world, const platform::BodyDef& def, float radius,
                float checkRadius) {
    const ResourceManager& r = Ball::Resources();

    // The body comes first because both colliders are attached by its id and the ball keeps a
    // pointer to it.
    auto& body = platform::PhysicsBody::AddTo(node, world, def);
    auto& ball = node.AddComponent<Ball>();
    ball.transform = &node;
    ball.rigid = &body;

    platform::ColliderDef bodyCollider;
    bodyCollider.radius = radius;
    bodyCollider.layer = BoardLayout::ballLayer;
    // Both colliders carry the ball as their user pointer, so a contact or a query that finds
    // either one leads straight back to the piece.
    bodyCollider.user = &ball;
    ball.col = world.AddCollider(body.Id(), bodyCollider);
    // Only queries look for the touch circle: as a trigger on a layer that sees nothing it is no
    // part of Box2D's step.
    platform::ColliderDef touchCollider;
    touchCollider.radius = checkRadius;
    touchCollider.layer = BoardLayout::touchLayer;
    touchCollider.trigger = true;
    touchCollider.user = &ball;
    ball.checkCol = world.AddCollider(body.Id(), touchCollider);

    ball.spriteMarkBack = &AddPicture(node, "MarkBack", r.ballFrogGlowSprite, 0.85f, false).GetNode();
    ball.objBombGlow = &AddPicture(node, "BombGlow", r.bombGlowSprite, 0.95f, false).GetNode();
    ball.objBombGlowL = &AddPicture(node, "BombGlowL", r.bombGlowSprite, 1.2f, false).GetNode();
    ball.spriteGlow = &AddPicture(node, "Glow", r.ballGlowSprites[0], DataMaster::ballSize, false);

    platform::Node& focus = node.AddChild("GlowFocus");
    ball.spriteGlowFocus = &AddPicture(focus, "Ring", r.ballGlowSprites[0], DataMaster::ballSize, true);
    // The ring is active but fully transparent, so it stays unseen until FocusPose writes its
    // alpha; the animator is switched off below until a piece is focused.
    ball.spriteGlowFocus->color = {1.0f, 1.0f, 1.0f, 0.0f};
    ball.aniFocusBall = &focus.AddComponent<platform::FrameAnimator>();
    ball.aniFocusBall->AddState("FocusBall", focusSeconds, true, FocusPose);
    ball.aniFocusBall->SetEnabled(false);

    // The pivot stands between the piece and its picture so that HitPose can overwrite a scale
    // that is otherwise 1. The picture's real size is kept on Body beneath it, and the body and
    // colliders belong to the piece above, outside the squash.
    platform::Node& pivot = node.AddChild("Pivot");
    ball.aniHitBall = &pivot.AddComponent<platform::FrameAnimator>();
    ball.aniHitBall->AddState("AniBallAni", hitSeconds, false, HitPose);
    ball.aniHitBall->SetEnabled(false);
    ball.spriteBall = &AddPicture(pivot, "Body", r.ballSprites[0], DataMaster::ballSize, true);
    // Front hangs under Body, so its scale of 1 already takes on the body picture's size and the
    // squash of a hit.
    ball.spriteBallFront = &AddPicture(ball.spriteBall->GetNode(), "Front", r.ballFrontSprites[0], 1.0f, false);

    ball.objTimeWarnEffect = &AddPicture(node, "TimeWarn", r.timeBombGlowSprite, 1.0f, false).GetNode();
    ball.objDestroyBall = &AddPicture(node, "DestroyBall", r.ballFrogGlowSprite, 1.0f, false).GetNode();
    ball.objBombEffectRound = &AddPicture(node, "EffectRound", "bomb-mark-round", 1.0f, false).GetNode();
    ball.objBombEffectArrowHor = &AddPicture(node, "ArrowHor", "bomb-mark-arrows", 1.0f, false).GetNode();
    ball.objBombEffectArrowVer = &AddPicture(node, "ArrowVer", "bomb-mark-arrows", 1.0f, false).GetNode();
    // The vertical arrows are the horizontal picture turned a quarter, so both share one sprite.
    ball.objBombEffectArrowVer->localRotation = 90.0f;
    ball.objBombEffectArrowCrossS = &AddPicture(node, "CrossS", "bomb-mark-cross-s", 1.0f, false).GetNode();
    ball.objBombEffectArrowCrossL = &AddPicture(node, "CrossL", "bomb-mark-cross-l", 1.0f, false).GetNode();
    return ball;
}

platform::Node& BuildCloudPiece(platform::Node& parent, platform::PhysicsWorld& world) {
    platform::Node& node = parent.AddChild("Cloud");
    platform::BodyDef def;
    // Clouds hang where they are placed, whatever the piece reset does to its constraints.
    def.type = platform::BodyType::Kinematic;
    def.mass = 0.01f;
    def.fixedRotation = true;
    // A cloud uses one radius for both colliders, so it is touched exactly where it is solid.
    Ball& ball = WirePiece(node, world, def, cloudRadius, cloudRadius);
    // Replaces the ball size that WirePiece set: 1.16 units times 0.56 is about 0.65, the spacing
    // of the pieces and twice cloudRadius, so neighbouring clouds meet without a gap.
    ball.spriteBall->GetNode().localScale = {cloudPictureScale, cloudPictureScale, 0.0f};
    return node;
}

platform::Node& BuildSpark(platform::Node& parent) {
    platform::Node& node = parent.AddChild("Spark");
    auto& effect = node.AddComponent<BallDestroyEffect>();
    effect.particleRenderer = &AddPicture(node, "Particles", "", 1.0f, true);
    effect.particleRenderer2 = &AddPicture(node, "Particles2", "", 0.7f, true);
    // Sparks draw over the pieces and their markers at 660, with the smaller second picture on top
    // of the first.
    effect.particleRenderer->sortingOrder = 990;
    effect.particleRenderer2->sortingOrder = 991;
    return node;
}

// Takes half extents, as the box collider does, and places the node at the box's centre before the
// body is added to it.
void AddWall(platform::Node& parent, platform::PhysicsWorld& world, const char* name, platform::Vec2 centre,
             platform::Vec2 halfSize) {
    platform::Node& node = parent.AddChild(name);
    node.localPosition = {centre.x, centre.y, 0.0f};
    platform::BodyDef def;
    def.type = platform::BodyType::Static;
    auto& body = platform::PhysicsBody::AddTo(node, world, def);
    platform::ColliderDef collider;
    collider.shape = platform::ColliderShape::Box;
    collider.halfSize = halfSize;
    collider.layer = BoardLayout::wallLayer;
    world.AddCollider(body.Id(), collider);
}

// Each box is centred half a thickness behind its face, so the side walls' inner faces lie exactly
// at innerHalfWidth and the floors' upper faces at floorTop and binFloorTop. Moving a centre
// without its half size would shift the playable edge.
void BuildWalls(platform::Node& board, platform::PhysicsWorld& world) {
    platform::Node& walls = board.AddChild("Walls");
    constexpr float half = BoardLayout::wallThickness * 0.5f;
    // The underside of the lower floor: the side walls reach down to it, so they close off both
    // floors.
    constexpr float bottom = BoardLayout::binFloorTop - BoardLayout::wallThickness;
    constexpr float sideHalfHeight = (BoardLayout::wallTop - bottom) * 0.5f;
    constexpr float sideCentreY = (BoardLayout::wallTop + bottom) * 0.5f;
    // The floors run on under the full thickness of the side walls, which leaves no gap at the
    // corners.
    constexpr float floorHalfWidth = BoardLayout::innerHalfWidth + BoardLayout::wallThickness;
    AddWall(walls, world, "WallLeft", {-BoardLayout::innerHalfWidth - half, sideCentreY}, {half, sideHalfHeight});
    AddWall(walls, world, "WallRight", {BoardLayout::innerHalfWidth + half, sideCentreY}, {half, sideHalfHeight});
    AddWall(walls, world, "Floor", {0.0f, BoardLayout::floorTop - half}, {floorHalfWidth, half});
    AddWall(walls, world, "HidingFloor", {0.0f, BoardLayout::binFloorTop - half}, {floorHalfWidth, half});
}

// Makes one strip that reports touches without blocking anything, as its collider is a trigger.
// Each strip has its own DropCollisionManager.
void AddDropSensor(platform::Node& parent, platform::PhysicsWorld& world, const char* name, platform::Vec2 centre,
                   platform::Vec2 halfSize) {
    platform::Node& node = parent.AddChild(name);
    node.localPosition = {centre.x, centre.y, 0.0f};
    platform::BodyDef def;
    def.type = platform::BodyType::Static;
    auto& body = platform::PhysicsBody::AddTo(node, world, def);
    platform::ColliderDef strip;
    strip.shape = platform::ColliderShape::Box;
    strip.halfSize = halfSize;
    strip.layer = BoardLayout::dropSensorLayer;
    strip.trigger = true;
    world.AddCollider(body.Id(), strip);
    auto& sensor = node.AddComponent<DropCollisionManager>();
    platform::BodyHandlers handlers;
    // The handlers refer to the component on the body's own node, so it must stay there as long as
    // the body can report contacts. Enter and exit are both passed on, so the sensor also learns
    // when a piece leaves.
    handlers.triggerEnter = [&sensor](const platform::PhysicsContact& c) { sensor.OnTriggerEnter2D(c); };
    handlers.triggerExit = [&sensor](const platform::PhysicsContact& c) { sensor.OnTriggerExit2D(c); };
    world.SetHandlers(body.Id(), std::move(handlers));
}

// Drops count once they reach the floor, or a lower corner of the board: a thin strip along each.
// A drop settled in a corner touches two of them.
void BuildDropSensors(platform::Node& board, platform::PhysicsWorld& world) {
    platform::Node& sensors = board.AddChild("DropSensors");
    constexpr float cornerHalfHeight = dropCornerHeight * 0.5f;
    constexpr float cornerCentreY = BoardLayout::floorTop + cornerHalfHeight;
    // The strip is centred on the floor line and reaches 0.03 to either side, so a piece resting
    // on the floor overlaps it.
    AddDropSensor(sensors, world, "Floor", {0.0f, BoardLayout::floorTop}, {BoardLayout::innerHalfWidth, dropSensorHalf});
    // With a corner height of 0.5 the strip is centred 0.25 above the floor and runs from the
    // floor line up to 0.5. It straddles the wall's face, so a piece leaning on the wall touches
    // it.
    AddDropSensor(sensors, world, "CornerLeft", {-BoardLayout::innerHalfWidth, cornerCentreY},
                  {dropSensorHalf, cornerHalfHeight});
    AddDropSensor(sensors, world, "CornerRight", {BoardLayout::innerHalfWidth, cornerCentreY},
                  {dropSensorHalf, cornerHalfHeight});
}

// The dim overlay: a black sheet over the board, faded in and out by its two states.
platform::FrameAnimator& BuildSelectBlack(platform::Scene& scene, platform::Node& board) {
    scene.Sprites().AddDeferred("select-black", [] { return platform::PixelImage(8, 8, {0, 0, 0, 255}); }, 1.0f);
    platform::Node& node = board.AddChild("SelectBlack");
    node.localPosition = {BoardLayout::cameraPosition.x, BoardLayout::cameraPosition.y, 0.0f};
    node.localScale = {1.6f, 1.6f, 1.0f};  // 8 px at 1 px per unit: 12.8 units, the whole view
    auto& sheet = node.AddComponent<platform::SpriteRenderer>();
    sheet.sprite = "select-black";
    sheet.sortingOrder = selectBlackOrder;
    // The sheet is active from the start and hidden only by its alpha, so playing a state is
    // enough to show it.
    node.alpha = 0.0f;
    auto& animator = node.AddComponent<platform::FrameAnimator>();
    // The alpha rises from 0 to 0.55, passing 0.275 half way. The reverse state below starts at
    // 0.55, so it joins without a jump only when this one has run to its end.
    animator.AddState("SelectBlack", selectBlackSeconds, false,
                      [](platform::Node& n, float t) { n.alpha = selectBlackAlpha * t; });
    animator.AddState("SelectBlack_Re", selectBlackSeconds, false,
                      [](platform::Node& n, float t) { n.alpha = selectBlackAlpha * (1.0f - t); });
    return animator;
}

void BuildScenery(platform::Node& board, const ResourceManager& r, GameMaster& master) {
    auto& background = AddPicture(board, "Background", r.mainBGSprites[0], 1.0f, true);
    background.sortingOrder = backgroundOrder;
    background.GetNode().localPosition = {BoardLayout::cameraPosition.x, BoardLayout::cameraPosition.y, 0.0f};
    // The ground picture is 6.4 units wide and 0.4 high, its grass at the top.
    auto& ground = AddPicture(board, "Ground", r.groundSprite, 1.0f, true);
    ground.sortingOrder = groundOrder;
    // The picture is 3.2 units wide from its middle to either edge, so this ratio stretches it
    // over the board and both side walls. Only the width changes.
    ground.GetNode().localScale = {(BoardLayout::innerHalfWidth + BoardLayout::wallThickness) / 3.2f, 1.0f, 0.0f};
    // Centred 0.18 below the floor line, a picture 0.4 high ends 0.02 above it, so the grass
    // slightly overlaps the feet of resting pieces.
    ground.GetNode().localPosition = {0.0f, BoardLayout::floorTop - 0.18f, 0.0f};
    master.spriteBG = &background;
    master.spriteGround = &ground;
}

// Marker pictures are themselves active, and the marker above them is switched instead, so one
// call shows or hides the whole group.
platform::SpriteRenderer& AddMarkerPicture(platform::Node& parent, const char* name, const std::string& sprite,
                                          float scale) {
    auto& renderer = AddPicture(parent, name, sprite, scale, true);
    renderer.sortingOrder = markerOrder;
    return renderer;
}

// The hit-point markers, the reaper markers and the boss's marker, all hidden under the parking
// object until a piece takes one.
void BuildMarkers(platform::Node& parking, GameMaster& master, const ResourceManager& r) {
    // The loop runs over the master's own array, so the number of markers follows its size; the
    // digit arrays must be at least as long.
    for (std::size_t i = 0; i < master.objImageUFOHps.size(); ++i) {
        platform::Node& marker = parking.AddChild("UFOHp" + std::to_string(i));
        master.objImageUFOHps[i] = &marker;
        master.spriteUFOHPTens[i] = &AddMarkerPicture(marker, "Ten", r.countSprites[0], hpDigitScale);
        // Only the tens digit is given a place here. The ones digit starts at the marker's centre,
        // where it stands alone for a value below ten.
        master.spriteUFOHPTens[i]->GetNode().localPosition = {hpTensPlace.x, hpTensPlace.y, 0.0f};
        master.spriteUFOHPOnes[i] = &AddMarkerPicture(marker, "One", r.countSprites[0], hpDigitScale);
        marker.SetActive(false);
    }
    // The master keeps one array for each mark and the loop below goes marker by marker, so this
    // table turns the mark's number into its array: marks[2] with marker 4 reaches
    // spriteJailBallC[4].
    std::array<platform::SpriteRenderer*, GameMaster::jailMarkerCount>* marks[] = {
        &master.spriteJailBallA, &master.spriteJailBallB, &master.spriteJailBallC, &master.spriteJailBallD,
        &master.spriteJailBallE};
    static constexpr const char* markNames[] = {"MarkA", "MarkB", "MarkC", "MarkD", "MarkE"};
    for (std::size_t i = 0; i < master.objImageJailBalls.size(); ++i) {
        platform::Node& marker = parking.AddChild("JailBall" + std::to_string(i));
        master.objImageJailBalls[i] = &marker;
        // Five is the length of both tables above, and the key sprites must supply as many; a
        // sixth mark needs all of them extended.
        for (int c = 0; c < 5; ++c) {
            auto& mark = AddMarkerPicture(marker, markNames[c], r.reaperBallKeySprites[c], reaperMarkScale);
            // A shallow arc over the reaper's head.
            const float offset = static_cast<float>(c - 2);
            // The offset runs from -2 to 2, so the marks stand at x -0.34, -0.17, 0, 0.17 and
            // 0.34, with heights 0.28, 0.37, 0.40, 0.37 and 0.28.
            mark.GetNode().localPosition = {offset * reaperMarkSpacing, reaperMarkHeight - 0.03f * offset * offset, 0.0f};
            (*marks[c])[i] = &mark;
        }
        marker.SetActive(false);
    }
    platform::Node& boss = parking.AddChild("BossHp");
    master.objImageBossHp = &boss;
    master.spriteBossHPTen = &AddMarkerPicture(boss, "Ten", r.countSprites[0], bossDigitScale);
    master.spriteBossHPOne = &AddMarkerPicture(boss, "One", r.countSprites[0], bossDigitScale);
    boss.SetActive(false);
}

// A burst that swells and fades; the bomb hit's is larger and golden.
platform::FrameAnimator& BuildBossHitEffect(platform::Scene& scene, platform::Node& parent, const char* name,
                                            const char* state, float seconds, bool isBomb) {
    // Each kind has its own sprite name, because the two pictures differ and are registered
    // separately.
    const std::string sprite = isBomb ? "effect-boss-hit-bomb" : "effect-boss-hit";
    // The picture is drawn by a deferred function, so isBomb is captured by value; this call may
    // be over when it runs.
    scene.Sprites().AddDeferred(sprite, [isBomb] {
        art::PixelImage image(128, 128);
        const art::Colour glow = isBomb ? art::Hex(0xFFB02E) : art::Hex(0xFFF1A8);
        art::Glow(image, 64.0f, 64.0f, 0.0f, 18.0f, 62.0f, art::WithAlpha(glow, 0.8f));
        art::Star(image, 64.0f, 64.0f, isBomb ? 60.0f : 48.0f, isBomb ? 22.0f : 18.0f, isBomb ? 10 : 8, 0.0f, glow);
        art::Star(image, 64.0f, 64.0f, 28.0f, 10.0f, 8, 22.5f, art::Hex(0xFFFFFF));
        return image;
    }, art::piecePixelsPerUnit);
    // The burst starts inactive, so it has to be switched on as well as played.
    auto& picture = AddPicture(parent, name, sprite, 1.0f, false);
    picture.sortingOrder = bossHitOrder;
    auto& animator = picture.GetNode().AddComponent<platform::FrameAnimator>();
    const float size = isBomb ? 1.6f : 1.2f;
    // The burst grows from half its size to the full one: 0.6 to 1.2 for a plain hit, 0.8 to 1.6
    // for a bomb. Its alpha falls with the square of t, so it is still 0.75 half way and fades
    // mostly near the end.
    animator.AddState(state, seconds, false, [size](platform::Node& n, float t) {
        const float scale = size * (0.5f + 0.5f * t);
        n.localScale = {scale, scale, 0.0f};
        n.alpha = 1.0f - t * t;
    });
    return animator;
}

}  // namespace

// Makes one ball with its own body in the given world. Unlike a cloud it keeps the default body
// type and has a gravity scale of 2.4. Its rotation is fixed, so its pictures, markers and arrows
// stay upright while it moves.
platform::Node& BuildBallPiece(platform::Node& parent, platform::PhysicsWorld& world) {
    platform::Node& node = parent.AddChild("Ball");
    platform::BodyDef def;
    def.mass = 0.01f;
    def.gravityScale = 2.4f;
    def.fixedRotation = true;
    // The solid radius and the touch radius are separate settings, so how easily a ball is picked
    // can change without altering how balls stack.
    WirePiece(node, world, def, DataMaster::ballColSize, DataMaster::ballCheckColSize);
    return node;
}

// Run this once the scene has its ResourceManager, since scenery, markers and pieces take their
// sprite names from it. Without one it logs an error and returns before adding anything, so the
// scene never holds half a board.
void BuildBoard(platform::Scene& scene, platform::Node& world) {
    const ResourceManager* resources = ResourceManager::GetInstance();
    if (resources == nullptr) {
        platform::LogError("BuildBoard: the scene has no sprite registry; the board is not built");
        return;
    }
    // The managers take ownership and hand back a reference. The lambdas below outlive this
    // function, so they may refer to this object and to the master but not to local values.
    auto& physics = scene.Managers().Add(std::make_unique<platform::PhysicsWorld>());
    physics.Attach(scene);
    // The touch layer is cut off from every layer, itself included, while bomb areas and drop
    // sensors meet the ball layer alone. Walls and other sensors therefore never set them off. The
    // rules are set before any collider is made.
    for (int layer = 0; layer < platform::PhysicsWorld::layerCount; ++layer) {
        physics.SetLayerCollision(BoardLayout::touchLayer, layer, false);
        physics.SetLayerCollision(BoardLayout::bombAreaLayer, layer, layer == BoardLayout::ballLayer);
        physics.SetLayerCollision(BoardLayout::dropSensorLayer, layer, layer == BoardLayout::ballLayer);
    }
    auto& master = scene.Managers().Add(std::make_unique<GameMaster>(scene.GetScheduler()));
    // The master is driven through these two handlers: one runs it at each fixed step, the other
    // tells it when the application pauses or resumes.
    scene.AddFixedStepHandler([&master] { master.FixedUpdate(); });
    scene.AddApplicationPauseHandler([&master](bool paused) { master.OnApplicationPause(paused); });

    platform::Node& board = world.AddChild("Board");
    BuildScenery(board, *resources, master);
    master.aniSelectBlack = &BuildSelectBlack(scene, board);
    BuildWalls(board, physics);
    BuildDropSensors(board, physics);

    // Called ahead of the pool, whose pieces name the bomb mark pictures as soon as they are
    // built.
    AddBombMarkPictures(scene);
    platform::Node& ballPoolNode = board.AddChild("BallPool");
    auto& ballPool = ballPoolNode.AddComponent<GameObjectPool>();
    // Count and factory must both be set before Start, which fills the pool from them. Every ball
    // is thus built here, and the master receives a pool that is ready for use.
    ballPool.count = DataMaster::ballPoolCount;
    ballPool.obj = [&physics](platform::Node& parent) -> platform::Node& { return BuildBallPiece(parent, physics); };
    ballPool.Start();
    master.ballPool = &ballPool;
    // Clouds have no pool here: the master gets the factory itself and can build one under
    // whichever node it chooses.
    master.objCloud = [&physics](platform::Node& parent) -> platform::Node& { return BuildCloudPiece(parent, physics); };
    BuildStageObjects(scene, board, master, physics);
    BuildFlowObjects(scene, board, master);

    // The parking object holds the markers and the boss hit effects while no piece uses them, and
    // the master keeps it as objectsParent.
    platform::Node& objects = board.AddChild("Objects");
    master.objectsParent = &objects;
    BuildMarkers(objects, master, *resources);
    master.aniHitBoss = &BuildBossHitEffect(scene, objects, "HitBoss", "Hit Boss", bossHitSeconds, false);
    master.aniHitBossBomb = &BuildBossHitEffect(scene, objects, "HitBossBomb", "Hit Boss Bomb", bossHitBombSeconds, true);

    platform::Node& sparkPoolNode = board.AddChild("SparkPool");
    auto& sparkPool = sparkPoolNode.AddComponent<GameObjectPool>();
    sparkPool.count = sparkPoolCount;
    // A spark needs no physics world, so the plain function serves as the factory.
    sparkPool.obj = BuildSpark;
    sparkPool.Start();
    master.sparkPool = &sparkPool;
    BuildBombs(scene, board, physics, master);

    // The background and the dim sheet are centred on this same position, so moving the camera
    // means moving them with it.
    scene.MainCamera().position = BoardLayout::cameraPosition;
}
