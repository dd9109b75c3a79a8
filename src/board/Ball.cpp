/*
 * Turns one board piece into any of its kinds by setting kind, pictures, physics body and draw
 * depth together. Most Init methods call Init first to wipe the previous kind, so their own flags
 * and counts must be set after it. InitJailBall, InitTimeBombBall and InitReaperBall instead
 * refine a piece that InitUFO or InitLink has prepared. Pieces share a count of line bombs and a
 * list of pieces whose check collider is off, and the destructor takes a piece out of both.
 * DestroyBall plays an effect and then hands the piece to GameMaster.
 */
#include "board/Ball.h"

#include <algorithm>

#include "board/GameMaster.h"
#include "core/ResourceManager.h"
#include "platform/FrameAnimator.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/PhysicsBody.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"

using Kind = DataMaster::BallType;
using BombKind = DataMaster::BombType;
using BossKind = DataMaster::BossType;

namespace {

// Physics and picture size of the pieces.
constexpr float bodyRadius = DataMaster::ballColSize;
constexpr float checkRadius = DataMaster::ballCheckColSize;
constexpr float pieceMass = 0.01f;
// Three times pieceMass, so seeds weigh more than the other pieces.
constexpr float dropMass = 0.03f;
constexpr float gravityScale = 2.4f;
// The ball's number is added to this base, so ball 7 gets depth 210.
constexpr int ballDepthBase = 203;
constexpr int pieceDepth = 303;
constexpr int bombDepth = 703;
constexpr int wallDepth = 336;
// Each colour step adds 5, so the saucer with colour index 2 gets depth 318.
constexpr int ufoDepthBase = 308;

// Decides the larger collider, picture scale and glow in InitBomb.
bool IsBigBomb(BombKind kind) { return kind == BombKind::BombSX || kind == BombKind::BombM || kind == BombKind::BombXL; }
// Defines what lineBombCount counts. BombM shows both arrows but isn't a line bomb here.
bool IsLineBomb(BombKind kind) { return kind == BombKind::BombMHor || kind == BombKind::BombMVer; }

}  // namespace

// The Life record is shared with handles and can outlive the piece, so it carries the back pointer
// that the destructor clears.
Ball::Ball() : life(std::make_shared<BallHandle::Life>()) {
    life->ball = this;
    life->serial = platform::Scene::Current().NewObjectSerial();
}

// Clearing the back pointer first means a surviving Life record no longer leads to this piece.
// Setting the bomb kind to End takes a line bomb out of lineBombCount, and the erase keeps a
// dangling pointer out of touchBlockedPieces.
Ball::~Ball() {
    life->ball = nullptr;
    SetGlowLooks(false);
    SetBombKind(BombKind::End);
    if (touchBlocked) std::erase(touchBlockedPieces, this);
}

// Moves the shared Life record to a new generation while the object itself lives on, so a
// generation noted earlier no longer matches.
void Ball::EndHandles() { ++life->generation; }

// Merely switching the node off keeps the generation; it ends only when the node is being
// destroyed.
void Ball::OnActiveChanged(bool activeInHierarchy) {
    if (!activeInHierarchy && GetNode().IsDestroyed()) EndHandles();
}

// Callers get a valid reference even without a registry: the empty fallback is a function static,
// built on the first miss and kept, so the reference never dangles.
const ResourceManager& Ball::Resources() {
    if (const ResourceManager* resources = ResourceManager::GetInstance()) return *resources;
    static const ResourceManager none;
    platform::LogError("Ball: the scene has no sprite registry; pieces show nothing");
    return none;
}

// Null when the piece has no rigid body; the physics helpers here test for that and do nothing.
platform::PhysicsWorld* Ball::World() const { return rigid != nullptr ? &rigid->World() : nullptr; }

// Brings the piece back to a neutral state whatever kind it was before. BallNum isn't reset here,
// which lets ChangeBallType pass it on to InitBall. Radii and mass are also left for the caller to
// set.
void Ball::Init() {
    depthTemp = 0;
    reaperTypeIndex = 0;
    dropTypeIndex = 0;
    colorBoxType = 0;
    linkedGoldKeyNum = 0;
    lockCount = 0;
    reaperLockCount = 0;
    frogType = 0;
    bossDamageLevel = 0;
    hp = 0;
    ufoIndex = 0;
    jailIndex = 0;
    timeCount = 0;
    for (bool* flag : {&isSnowBall, &isIceBall, &isBatBox, &isGhostBox, &isCoverWeb, &isCoverFrog, &isCoverUfo,
                       &isCoverUfo2, &isCoverJail, &isCoverJail2, &isCoverDrop, &isCoverDrop2, &isCoverBox,
                       &isCoverBox2, &isBig, &isDamageTime, &isColorBox, &isKeyColorBox, &isBreakableWall}) {
        *flag = false;
    }
    isReaperBall = false;
    isEnableSE = true;
    isDead = false;
    isMarked = false;
    isItemBomb = false;
    // True means the colour is not locked; InitReaperBall stores the inverse of its locked flags
    // here.
    isJailComp.fill(true);
    ufoType = Kind::End;
    preBallType = Kind::End;
    ballType = Kind::End;
    bossType = BossKind::End;
    // Goes through the setter because the piece may have been a line bomb, and a plain assignment
    // would leave lineBombCount one too high.
    SetBombKind(BombKind::End);

    SetConstraints(false, false, true);
    // Clears leftover turn and motion, which would otherwise carry over into the new kind.
    if (platform::PhysicsWorld* world = World()) {
        world->SetRotation(rigid->Id(), 0.0f);
        world->SetVelocity(rigid->Id(), {});
        world->SetAngularVelocity(rigid->Id(), 0.0f);
    }

    SizeDefault();
    // Cancels a pending DestroySequence or BlockTouchSequence from the previous kind. Without
    // this, an old destroy could still return the piece after it has been set up again.
    GetNode().StopAllSequences();
    HideGlowEffect(true);
    UnMarkBall();
    // Has to follow the stop above: a cancelled BlockTouchSequence never reaches its own
    // re-enable, so the collider and the shared list are put right here.
    EnableCheckCol();

    ShowBallSprite();
    ShowFront(false);
    // Relies on the enum order: overlays from BombGlow up to Count are hidden, and one placed
    // before BombGlow is not touched by this loop.
    for (int effect = static_cast<int>(Overlay::BombGlow); effect < static_cast<int>(Overlay::Count); ++effect) {
        ShowOverlay(static_cast<Overlay>(effect), false);
    }
    if (spriteBall != nullptr) spriteBall->color = {1.0f, 1.0f, 1.0f, 1.0f};
    if (platform::PhysicsWorld* world = World()) world->SetGravityScale(rigid->Id(), gravityScale);

    // Disabling an animator doesn't undo a scale it has reached, so the scale is put back to 1 as
    // well.
    for (platform::FrameAnimator* animator : {aniHitBall, aniFocusBall}) {
        if (animator == nullptr) continue;
        animator->SetEnabled(false);
        animator->GetNode().localScale.x = 1.0f;
        animator->GetNode().localScale.y = 1.0f;
    }
    // Zero alpha makes the focus glow invisible while its node and sprite stay in place.
    if (spriteGlowFocus != nullptr) spriteGlowFocus->color = {1.0f, 1.0f, 1.0f, 0.0f};
}

// The kind's value is the index into all three picture lists, so it must be a colour kind;
// InitBall checks this first. Physics and sorting are left alone.
void Ball::SelectBallType(Kind kind) {
    const ResourceManager& r = Resources();
    const int k = static_cast<int>(kind);
    ballType = kind;
    SetBodySprite(r.ballSprites[k]);
    SetFrontSprite(r.ballFrontSprites[k]);
    SetGlowSprites(r.ballGlowSprites[k]);
}

// The piece has two colliders: the body, made solid here, and the check collider, which gets only
// a radius.
void Ball::SetBodyShape(float body, float check, float mass) {
    platform::PhysicsWorld* world = World();
    if (world == nullptr) return;
    world->SetRadius(col, body);
    world->SetTrigger(col, false);
    world->SetRadius(checkCol, check);
    world->SetMass(rigid->Id(), mass);
}

// Sets all three constraints each time, so a call replaces the earlier ones rather than adding to
// them. Freezing X, for example, also releases a held piece.
void Ball::SetConstraints(bool held, bool freezeX, bool fixedRotation) {
    platform::PhysicsWorld* world = World();
    if (world == nullptr) return;
    world->SetHeld(rigid->Id(), held);
    world->SetFreezeX(rigid->Id(), freezeX);
    world->SetFixedRotation(rigid->Id(), fixedRotation);
}

void Ball::SetBodySprite(const std::string& sprite) {
    if (spriteBall != nullptr) spriteBall->sprite = sprite;
}

void Ball::SetFrontSprite(const std::string& sprite) {
    if (spriteBallFront != nullptr) spriteBallFront->sprite = sprite;
}

// The normal and the focus glow share one picture. Key boxes, breakable walls and ice blocks set
// spriteGlow directly and so leave the focus picture as it was.
void Ball::SetGlowSprites(const std::string& sprite) {
    if (spriteGlow != nullptr) spriteGlow->sprite = sprite;
    if (spriteGlowFocus != nullptr) spriteGlowFocus->sprite = sprite;
}

// Scales only the picture's node; collider radii are set separately by SetBodyShape.
void Ball::SetBodyScale(float scale) {
    if (spriteBall != nullptr) spriteBall->GetNode().localScale = {scale, scale, 0.0f};
}

// frontMayShow remembers the last request, so a repeated hide returns early while a show always
// goes through. Flag and node must change together, or a needed hide would be skipped.
void Ball::ShowFront(bool shown) {
    if (spriteBallFront == nullptr || (!shown && !frontMayShow)) return;
    frontMayShow = shown;
    spriteBallFront->GetNode().SetActive(shown);
}

// The kind is checked before Init, so a refused call leaves the piece fully intact. SelectBallType
// must come after Init, which resets ballType to End.
void Ball::InitBall(Kind kind, int ballNum) {
    if (!DataMaster::IsColor(kind)) {
        platform::LogWarning("Ball::InitBall needs a colour, not kind " + std::to_string(ToInt(kind)) + "; the piece is left as it is");
        return;
    }
    Init();
    SelectBallType(kind);
    SetBodyShape(bodyRadius, checkRadius, pieceMass);
    SetBodyScale(DataMaster::ballSize);
    BallNum = ballNum;
    depthTemp = ballNum + ballDepthBase;
    SetDefaultSorting();
    GetNode().StopAllSequences();
}

void Ball::InitBomb(BombKind kind) {
    const ResourceManager& r = Resources();
    const int k = static_cast<int>(kind);
    Init();
    ballType = Kind::Bomb;
    SetBombKind(kind);
    SetBodySprite(r.bombSprites[k]);
    SetFrontSprite(r.bombFrontSprites[k]);
    SetGlowSprites(r.ballFrogGlowSprite);
    // InitBombItem raises this flag after the call returns, since anything set earlier would be
    // lost here.
    isItemBomb = false;
    if (IsBigBomb(kind)) {
        SetBodyShape(DataMaster::ballBombBigColSize, checkRadius, pieceMass);
        SetBodyScale(DataMaster::bombBigSize);
    } else {
        SetBodyShape(DataMaster::ballBombColSize, checkRadius, pieceMass);
        SetBodyScale(DataMaster::bombSize);
    }
    depthTemp = bombDepth;
    SetDefaultSorting();

    // BombM shows both arrows and the large glow; BombL shows only the small cross with the normal
    // glow; BombXL shows both arrows, the large cross and the large glow.
    const bool round = kind == BombKind::BombS || kind == BombKind::BombSX;
    const bool horizontal = kind == BombKind::BombMHor || kind == BombKind::BombM || kind == BombKind::BombXL;
    const bool vertical = kind == BombKind::BombMVer || kind == BombKind::BombM || kind == BombKind::BombXL;
    const bool glowL = IsBigBomb(kind);
    ShowOverlay(Overlay::EffectRound, round);
    ShowOverlay(Overlay::ArrowHor, horizontal);
    ShowOverlay(Overlay::ArrowVer, vertical);
    ShowOverlay(Overlay::CrossS, kind == BombKind::BombL);
    ShowOverlay(Overlay::CrossL, kind == BombKind::BombXL);
    // End isn't a real bomb, so it gets neither glow.
    const bool known = kind >= BombKind::BombS && kind < BombKind::End;
    ShowOverlay(Overlay::BombGlow, known && !glowL);
    ShowOverlay(Overlay::BombGlowL, known && glowL);
    // Comes last because Init stops sequences and turns the check collider back on; started
    // earlier, the block would be cancelled.
    BlockTouchBall();
}

// Behaves as a BombXL with its own body picture. The flag and picture go on afterwards because
// InitBomb sets both.
void Ball::InitBombItem() {
    InitBomb(BombKind::BombXL);
    isItemBomb = true;
    SetBodySprite(Resources().bombSprites[6]);
}

void Ball::InitBombMItem() {
    InitBomb(BombKind::BombM);
    isItemBomb = false;
    SetBodySprite(Resources().bombSprites[4]);
}

// The shield reuses bombType, so a boss shielded with BombMHor counts in lineBombCount like a bomb
// of that kind.
void Ball::InitBoss(BossKind kind, BombKind shieldType) {
    const ResourceManager& r = Resources();
    Init();
    bossType = kind;
    ballType = Kind::Boss;
    SetBombKind(shieldType);
    SetBodyShape(DataMaster::bossSize, DataMaster::bossSize, pieceMass);
    SetBodyScale(DataMaster::bossSize);
    SetGlowSprites(r.bossGlowSprite);
    depthTemp = pieceDepth;
    SetDefaultSorting();
    switch (kind) {
        case BossKind::Normal:
            SetBodySprite(r.bossASprites[0]);
            if (shieldType == BombKind::End) {
                hp = 0;
                SetFrontSprite(r.bossASprites[1]);
                GetNode().StopAllSequences();
            } else {
                // Shield kinds without a case of their own, such as BombMVer or BombXL, use
                // picture 5.
                int shield = 5;
                switch (shieldType) {
                    case BombKind::BombS: shield = 0; break;
                    case BombKind::BombMHor: shield = 1; break;
                    case BombKind::BombL: shield = 2; break;
                    case BombKind::BombSX: shield = 3; break;
                    case BombKind::BombM: shield = 4; break;
                    default: break;
                }
                // One hit point stands for the shield; an unshielded boss starts at 0. Only the
                // shielded boss has its front switched on here.
                hp = 1;
                SetFrontSprite(r.bossShieldSprites[shield]);
                ShowFront(true);
            }
            break;
        case BossKind::Water:
        case BossKind::Ice: {
            const auto& set = kind == BossKind::Water ? r.bossBSprites : r.bossCSprites;
            hp = 0;
            SetBodySprite(set[0]);
            SetFrontSprite(set[1]);
            GetNode().StopAllSequences();
            break;
        }
        default: break;
    }
}

// Also the base for snow balls, boxes and walls, which replace pictures and flags afterwards. Hit
// points are clamped because they index the pictures: 5 becomes 2 and -1 becomes 0.
void Ball::InitRock(int hitPoints) {
    const ResourceManager& r = Resources();
    Init();
    ballType = Kind::Rock;
    hp = std::clamp(hitPoints, 0, 2);
    SetBodySprite(r.rockSprites[hp]);
    SetGlowSprites(r.rockGlowSprite);
    SetBodyShape(bodyRadius, checkRadius, pieceMass);
    // Init fixed the rotation; a rock is allowed to turn.
    SetConstraints(false, false, false);
    SetBodyScale(DataMaster::ballSize);
    depthTemp = pieceDepth;
    SetDefaultSorting();
}

void Ball::InitSnowBall() {
    const ResourceManager& r = Resources();
    InitRock(2);
    isSnowBall = true;
    SetBodySprite(r.snowSprites[2]);
    SetGlowSprites(r.ballSnowGlowSprite);
}

// Box kind 0 sets the bat flag and 1 the ghost flag. Other values set neither, but still choose
// pictures: negative ones look like kind 0, larger ones like kind 1.
void Ball::InitBatBoxBall(int hitPoints, int boxKind) {
    const ResourceManager& r = Resources();
    InitRock(std::clamp(hitPoints, 0, 2));
    isBatBox = boxKind == 0;
    isGhostBox = boxKind == 1;
    const auto& pictures = boxKind <= 0 ? r.rockSprites : r.rock2Sprites;
    // Picture 3 is used for 0 hit points, so an uncovered box doesn't look like a plain rock,
    // which uses picture 0.
    SetBodySprite(pictures[hitPoints <= 0 ? 3 : (hitPoints == 1 ? 1 : 2)]);
    SetGlowSprites(boxKind <= 0 ? r.rockGlowSprite : r.rock2GlowSprite);
}

void Ball::InitColorBoxBall(int hitPoints, int colour) {
    const ResourceManager& r = Resources();
    InitRock(std::clamp(hitPoints, 0, 2));
    colorBoxType = colour;
    isColorBox = true;
    // Hit points choose the picture list and the colour chooses the entry, so colour must be a
    // valid index.
    const auto& pictures = hp == 0 ? r.colorBoxSprites : (hp == 1 ? r.colorBox2Sprites : r.colorBox3Sprites);
    SetBodySprite(pictures[colour]);
}

// InitBatBoxBall supplies the flags, glow and clamped hp; only the body picture is then replaced
// by the coloured one.
void Ball::InitColorBatBoxBall(int hitPoints, int boxKind, int colour) {
    const ResourceManager& r = Resources();
    InitBatBoxBall(hitPoints, boxKind);
    colorBoxType = colour;
    isColorBox = true;
    if (boxKind <= 0) {
        const auto& pictures = hp == 0 ? r.colorBoxTrueSprites : (hp == 1 ? r.colorBox2Sprites : r.colorBox3Sprites);
        SetBodySprite(pictures[colour]);
    } else {
        const auto& pictures = hp == 0 ? r.rock2ColorBoxSprites : (hp == 1 ? r.rock2ColorBox2Sprites : r.rock2ColorBox3Sprites);
        SetBodySprite(pictures[colour]);
    }
}

void Ball::InitColorKeyBoxBall(int code) {
    const ResourceManager& r = Resources();
    // Codes come in three bands of six (no cover, one, two); in each band the first five are the
    // colour boxes and the sixth the plain key box.
    const bool banded = code >= 1 && code <= 18;
    // Code 9 gives band 1 and place 2: the third colour box under one cover. Codes outside 1 to 18
    // fall back to the uncovered plain key box.
    const int band = banded ? (code - 1) / 6 : 0;
    const int inBand = banded ? (code - 1) % 6 : 5;
    InitRock(band == 0 ? 1 : 2);
    isKeyColorBox = true;
    // Holds the whole code less one, cover band included, so code 9 stores 8 and not the colour
    // index 2. A code of 0 or less stores 5, the same as code 6.
    colorBoxType = code <= 0 ? 5 : code - 1;
    if (inBand < 5) {
        isColorBox = true;
        const auto& pictures = band == 0 ? r.colorKeyBoxSprites : (band == 1 ? r.colorKeyBoxCoverSprites : r.colorKeyBoxCover2Sprites);
        SetBodySprite(pictures[inBand]);
    } else {
        SetBodySprite(band == 0 ? r.keyBoxSprite : (band == 1 ? r.keyBoxCoverSprite : r.keyBoxCover2Sprite));
    }
    if (spriteGlow != nullptr) spriteGlow->sprite = r.keyBoxGlowSprite;
    // Undoes the free rotation given by InitRock and holds the box in place.
    SetConstraints(true, false, true);
}

void Ball::InitBreakableWallBall(int hitPoints, int indicatorSlot) {
    const ResourceManager& r = Resources();
    InitRock(hitPoints);
    // InitRock clamps to 2, so the full value is written again: a wall of 7 hits keeps 7.
    hp = hitPoints;
    ufoIndex = indicatorSlot;
    isBreakableWall = true;
    SetBodySprite(r.BreakableWallSprite);
    if (spriteGlow != nullptr) spriteGlow->sprite = r.BreakableWallSprite;
    depthTemp = wallDepth;
    SetDefaultSorting();
    SetConstraints(true, false, true);
}

void Ball::InitLink() {
    Init();
    ballType = Kind::Link;
    SetGlowSprites(Resources().bombGlowSprite);
    SetBodyShape(bodyRadius, checkRadius, pieceMass);
    SetBodyScale(DataMaster::ballSize);
    depthTemp = pieceDepth;
    SetDefaultSorting();
}

// The colour index is clamped to the picture list, so with five pictures an index of 9 becomes 4.
// The colour goes into ufoType while ballType stays UFO.
void Ball::InitUFO(int colourIndex, int hitPoints, int indicatorSlot) {
    const ResourceManager& r = Resources();
    Init();
    hp = hitPoints;
    ufoIndex = indicatorSlot;
    const int last = r.ballUFOSprites.Length() - 1;
    if (last < 0) platform::LogWarning("Ball::InitUFO: ResourceManager::ballUFOSprites is empty; the saucer takes colour 0");
    ufoType = static_cast<Kind>(std::clamp(colourIndex, 0, std::max(last, 0)));
    ballType = Kind::UFO;
    SetBodySprite(r.ballUFOSprites[static_cast<int>(ufoType)]);
    SetGlowSprites(r.ballUFOGlowSprite);
    SetBodyShape(bodyRadius, checkRadius, pieceMass);
    SetBodyScale(DataMaster::ballSize);
    depthTemp = ufoDepthBase + 5 * static_cast<int>(ufoType);
    SetDefaultSorting();
}

// Skips Init on purpose of keeping the saucer's colour, body and depth, so InitUFO must have run
// first. A count of 0 or less means three locks, and hp and lockCount start equal.
void Ball::InitJailBall(int hitPoints) {
    if (ballType != Kind::UFO) {
        platform::LogWarning("Ball::InitJailBall on a piece that is not a saucer; nothing changes");
        return;
    }
    const ResourceManager& r = Resources();
    if (DataMaster::IsColor(ufoType)) SetBodySprite(r.ballLockBallSprites[static_cast<int>(ufoType)]);
    SetGlowSprites(r.ballJailGlowSprite);
    const int locks = hitPoints <= 0 ? 3 : hitPoints;
    hp = locks;
    lockCount = locks;
}

// Needs a saucer from InitUFO. A colour index outside 0 to 4 keeps the saucer's body picture, but
// the countdown, glow and single hit point still apply.
void Ball::InitTimeBombBall(int colourIndex, int countdown) {
    if (ballType != Kind::UFO) {
        platform::LogWarning("Ball::InitTimeBombBall on a piece that is not a saucer; nothing changes");
        return;
    }
    const ResourceManager& r = Resources();
    timeCount = countdown;
    if (colourIndex >= 0 && colourIndex < 5) {
        SetBodySprite(r.timeBombSprites[colourIndex]);
        SetFrontSprite(r.timeBombFrontSprites[colourIndex]);
    }
    SetGlowSprites(r.timeBombGlowSprite);
    hp = 1;
}

// Needs a ball from InitLink, whose Init left every isJailComp entry true.
void Ball::InitReaperBall(std::span<const bool> lockedColours, int locks, int reaperSlot, int indicatorSlot,
                          int reaperKindIndex) {
    if (ballType != Kind::Link) {
        platform::LogWarning("Ball::InitReaperBall on a piece that is not a link ball; nothing changes");
        return;
    }
    const ResourceManager& r = Resources();
    reaperTypeIndex = reaperKindIndex;
    ufoIndex = indicatorSlot;
    jailIndex = reaperSlot;
    SetLockPosition(true);
    isReaperBall = true;
    SetBodySprite(r.reaperBallSprite);
    SetGlowSprites(r.ballReaperGlowSprite);
    // A span shorter than the array is ignored as a whole, so no entry is read past its end; extra
    // entries in a longer one are unused.
    if (lockedColours.size() >= isJailComp.size()) {
        for (std::size_t i = 0; i < isJailComp.size(); ++i) isJailComp[i] = !lockedColours[i];
    }
    reaperLockCount = locks;
}

// Unlike most kinds, it sets no body shape, picture scale or sorting of its own.
void Ball::InitCloud(int hitPoints) {
    Init();
    ballType = Kind::Cloud;
    SetBodySprite(Resources().cloudSprites[0]);
    hp = hitPoints;
}

void Ball::InitDangleKeyBubble(int colourIndex) {
    if (colourIndex < 0) {
        platform::LogWarning("Ball::InitDangleKeyBubble needs a colour index of 0 or more, not " +
                             std::to_string(colourIndex) + "; the piece is left as it is");
        return;
    }
    const ResourceManager& r = Resources();
    Init();
    ballType = Kind::DangleKeyBubble;
    hp = 0;
    // Index 0 means no colour, and 6 or more is treated the same way. Index 3 uses picture 3 but
    // stores kind value 2 in preBallType, because the kinds start one lower.
    const int index = colourIndex >= 6 ? 0 : colourIndex;
    preBallType = index == 0 ? Kind::End : static_cast<Kind>(index - 1);
    SetBodySprite(r.ballKeyBubbleSprites[index]);
    SetGlowSprites(r.ballFrogGlowSprite);
    SetBodyShape(bodyRadius, checkRadius, pieceMass);
    SetBodyScale(DataMaster::ballSize);
    depthTemp = pieceDepth;
    SetDefaultSorting();
}

void Ball::InitDrop(int dropKind, bool big) {
    const ResourceManager& r = Resources();
    Init();
    hp = 0;
    // Type and picture are limited separately: kind 5 keeps type 5 but shows picture 0, and kind 9
    // becomes type 6, also with picture 0.
    dropTypeIndex = std::min(dropKind, 6);
    ballType = Kind::Drop;
    isBig = big;
    const int picture = dropKind >= 1 && dropKind <= 3 ? dropKind : 0;
    SetBodySprite((big ? r.seedBallBigSprites : r.seedBallSprites)[picture]);
    SetGlowSprites(r.bombGlowSprite);
    if (big) {
        SetBodyShape(DataMaster::ballBigColSize, DataMaster::ballBigCheckColSize, dropMass);
    } else {
        SetBodyShape(bodyRadius, checkRadius, dropMass);
    }
    SetBodyScale(DataMaster::ballSeedSize);
    depthTemp = pieceDepth;
    SetDefaultSorting();
}

void Ball::ChangeBallType(Kind kind, int index) {
    // Read before the switch because InitBall resets both the kind and hp. A covered ball gets a
    // single cover back, whatever its hp was.
    const bool wasCovered = IsColourKind() && hp > 0;
    switch (kind) {
        case Kind::Yellow:
        case Kind::Green:
        case Kind::Blue:
        case Kind::Purple:
        case Kind::White:
            InitBall(kind, BallNum);
            if (wasCovered) AddCover(1);
            break;
        case Kind::Bomb: InitBomb(BombKind::BombXL); break;
        case Kind::Boss: InitBoss(BossKind::Normal, BombKind::End); break;
        case Kind::Rock: InitRock(0); break;
        case Kind::Drop: InitDrop(0, false); break;
        case Kind::Link: InitLink(); break;
        case Kind::UFO: InitUFO(0, 0, 0); break;
        // Changes only the kind; pictures, body and hit points stay as they are, since InitCloud
        // isn't called.
        case Kind::Cloud: ballType = Kind::Cloud; break;
        case Kind::DangleKeyBubble: InitDangleKeyBubble(index); break;
        default: break;
    }
}

void Ball::ChangeBallType(DataMaster::ItemType item) {
    if (item == DataMaster::ItemType::BombM) {
        InitBombMItem();
    } else if (item == DataMaster::ItemType::Bomb) {
        InitBombItem();
    }
}

// Kinds outside BombS to BombXL, End among them, are ignored.
void Ball::ChangeBallType(BombKind kind) {
    if (kind >= BombKind::BombS && kind <= BombKind::BombXL) InitBomb(kind);
}

// Freezes the piece in place without calling Init, so state not set here survives.
void Ball::ChangeIceBlock(int hitPoints) {
    const ResourceManager& r = Resources();
    // Recorded before ballType becomes Rock. Icing an already iced piece skips this line and so
    // keeps the colour from the first time.
    if (IsColourKind()) preBallType = ballType;
    GetNode().StopAllSequences();
    HideGlowEffect(true);
    UnMarkBall();
    ballType = Kind::Rock;
    hp = std::clamp(hitPoints, 0, 2);
    SetBodyScale(DataMaster::ballSize);
    SetBodyShape(bodyRadius, checkRadius, pieceMass);
    depthTemp = pieceDepth;
    SetDefaultSorting();
    isIceBall = true;
    // With no hits left, the remembered colour picks the picture; the Contains test covers a piece
    // that never had a colour. With hits left the pictures are 5 for one and 6 for two.
    if (hp == 0) {
        if (r.iceSprites.Contains(static_cast<int>(preBallType))) SetBodySprite(r.iceSprites[static_cast<int>(preBallType)]);
    } else {
        SetBodySprite(r.iceSprites[hp == 1 ? 5 : 6]);
    }
    if (spriteGlow != nullptr) spriteGlow->sprite = r.iceGlowSprite;
}

// Calling again during the effect cancels the running sequence and starts the half second over, so
// the piece is returned once.
void Ball::DestroyBall() {
    if (!GetNode().ActiveInHierarchy()) return;
    GetNode().StopAllSequences();
    GetNode().StartSequence(DestroySequence(), "DestroyBall");
}

platform::Sequence Ball::DestroySequence() {
    HideBallSprite();
    ShowOverlay(Overlay::DestroyBall, true);
    // Gives the effect half a second on screen before the piece is handed back.
    co_await platform::WaitSeconds{0.5f};
    if (GameMaster* master = GameMaster::GetInstance()) {
        master->ReturnBall(this);
    } else {
        platform::LogError("Ball::DestroyBall: the scene has no GameMaster; " + GetNode().Path() + " stays where it is");
    }
}

void Ball::BlockTouchBall() {
    platform::PhysicsWorld* world = World();
    // While the check collider is off, another call does nothing, so it neither extends the block
    // nor starts a second one.
    if (world == nullptr || !world->ColliderEnabled(checkCol)) return;
    GetNode().StartSequence(BlockTouchSequence(), "BlockTouchBall");
}

// If the sequence is stopped during the wait, the collider stays off and the piece stays listed
// until EnableCheckCol runs, as it does in Init.
platform::Sequence Ball::BlockTouchSequence() {
    DisableCheckCol();
    co_await platform::WaitSeconds{0.25f};
    EnableCheckCol();
}

platform::Vec2 Ball::LocalPosition() const { return GetNode().localPosition.XY(); }

platform::Vec2 Ball::Position() const { return GetNode().WorldPosition(); }

// Takes a position in the parent's space. The physics body needs it in world space, so the
// parent's transform is applied; without a body, the node takes the local value directly.
void Ball::SetLocalPosition(platform::Vec2 position) {
    platform::Node& node = GetNode();
    const platform::Vec2 world = node.Parent() != nullptr ? node.Parent()->WorldTransform().Apply(position) : position;
    if (platform::PhysicsWorld* physics = World()) {
        physics->SetPosition(rigid->Id(), world);
    } else {
        node.localPosition = {position.x, position.y, 0.0f};
    }
}

// Locking also stops the piece's sequences, and unlocking doesn't restart them. Unlocking fixes
// the rotation too, even for a rock that could turn before.
void Ball::SetLockPosition(bool isOn) {
    if (isOn) {
        GetNode().StopAllSequences();
        SetConstraints(true, false, true);
    } else {
        SetConstraints(false, false, true);
    }
}

void Ball::SetFreezePosX(bool isOn) { SetConstraints(false, isOn, true); }

// The count changes only when the piece enters or leaves the line bombs: BombMHor to BombMVer
// leaves it alone, BombMHor to End lowers it by one. Assigning bombType elsewhere would break the
// count.
void Ball::SetBombKind(BombKind kind) {
    if (IsLineBomb(kind) != IsLineBomb(bombType)) {
        if (IsLineBomb(kind)) {
            ++lineBombCount;
        } else {
            --lineBombCount;
        }
    }
    bombType = kind;
}

void Ball::EnableCheckCol() {
    if (platform::PhysicsWorld* world = World()) world->SetColliderEnabled(checkCol, true);
    // touchBlocked mirrors membership in touchBlockedPieces, so the list is searched only when the
    // piece is in it.
    if (touchBlocked) {
        touchBlocked = false;
        std::erase(touchBlockedPieces, this);
    }
}

void Ball::DisableCheckCol() {
    platform::PhysicsWorld* world = World();
    if (world == nullptr) return;
    world->SetColliderEnabled(checkCol, false);
    // The flag keeps a piece from being listed twice when it is disabled again.
    if (!touchBlocked) {
        touchBlocked = true;
        touchBlockedPieces.push_back(this);
    }
}

// Resets the piece's own node, while the size methods below scale only the picture and leave the
// colliders unchanged.
void Ball::SizeDefault() { GetNode().localScale = {1.0f, 1.0f, 1.0f}; }
void Ball::SizeDefalut() { SetBodyScale(DataMaster::ballSize); }
void Ball::SizeDefalutBall() { SetBodyScale(DataMaster::ballSize); }
void Ball::SizeDefalutBomb() { SetBodyScale(DataMaster::bombSize); }
void Ball::SizeDefalutBombBig() { SetBodyScale(DataMaster::bombBigSize); }
void Ball::SizeBigBall() { SetBodyScale(DataMaster::ballBigSize); }
void Ball::SizeBoss() { SetBodyScale(DataMaster::bossSize); }
