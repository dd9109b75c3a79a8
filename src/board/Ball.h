#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "board/BallHandle.h"
#include "board/LinkInput.h"
#include "board/LinkSummary.h"
#include "core/DataMaster.h"
#include "platform/Component.h"
#include "platform/Physics.h"
#include "platform/Sequence.h"

namespace platform {
class FrameAnimator;
class Node;
class PhysicsBody;
class SpriteRenderer;
}  // namespace platform

class ResourceManager;

// The one component of every board piece: colour balls, bombs, the boss, link balls and reapers,
// rocks and boxes, ice, snowballs, saucers, jails, time bombs, drops, clouds, breakable walls,
// gold-key boxes and dangle key bubbles. A kind is BallType plus flags and counters; the kind
// set-ups below re-dress a pooled piece on every reuse.
class Ball final : public platform::Component {
public:
    // The scene's sprite registry, or an empty one (logged) when the scene has none.
    static const ResourceManager& Resources();

    Ball();
    ~Ball() override;

    // Wired when the piece template is built; the code never assigns them.
    platform::Node* transform = nullptr;
    platform::SpriteRenderer* spriteBall = nullptr;
    platform::SpriteRenderer* spriteBallFront = nullptr;
    platform::Node* spriteMarkBack = nullptr;
    platform::SpriteRenderer* spriteGlow = nullptr;
    platform::SpriteRenderer* spriteGlowFocus = nullptr;
    platform::ColliderId col;
    platform::ColliderId checkCol;
    platform::PhysicsBody* rigid = nullptr;
    platform::FrameAnimator* aniHitBall = nullptr;
    platform::FrameAnimator* aniFocusBall = nullptr;
    platform::Node* objTimeWarnEffect = nullptr;
    platform::Node* objDestroyBall = nullptr;
    platform::Node* objBombGlow = nullptr;
    platform::Node* objBombGlowL = nullptr;
    platform::Node* objBombEffectRound = nullptr;
    platform::Node* objBombEffectArrowHor = nullptr;
    platform::Node* objBombEffectArrowVer = nullptr;
    platform::Node* objBombEffectArrowCrossS = nullptr;
    platform::Node* objBombEffectArrowCrossL = nullptr;

    DataMaster::BallType preBallType = DataMaster::BallType::End;
    DataMaster::BossType bossType = DataMaster::BossType::End;

    DataMaster::BallType BallType() const { return ballType; }
    void SetBallType(DataMaster::BallType value) { ballType = value; }
    DataMaster::BombType BombType() const { return bombType; }
    void SetBombType(DataMaster::BombType value) { SetBombKind(value); }
    bool IsDead() const { return isDead; }
    bool IsMarked() const { return isMarked; }
    bool IsItemBomb() const { return isItemBomb; }

    bool isSnowBall = false;
    bool isIceBall = false;
    bool isBatBox = false;
    bool isGhostBox = false;
    bool isCoverWeb = false;
    bool isCoverFrog = false;
    bool isCoverUfo = false;
    bool isCoverUfo2 = false;
    bool isCoverJail = false;
    bool isCoverJail2 = false;
    bool isCoverDrop = false;
    bool isCoverDrop2 = false;
    bool isCoverBox = false;
    bool isCoverBox2 = false;
    bool isBig = false;
    LinkInput<bool> isReaperBall = false;
    bool isDamageTime = false;
    bool isEnableSE = true;
    bool isColorBox = false;
    bool isKeyColorBox = false;
    bool isBreakableWall = false;
    std::array<bool, 5> isJailComp{true, true, true, true, true};
    int depthTemp = 0;
    int BallNum = 0;

    int ReaperTypeIndex() const { return reaperTypeIndex; }
    int DropTypeIndex() const { return dropTypeIndex; }
    DataMaster::BallType UFOType() const { return ufoType; }
    int Hp() const { return hp; }

    int ufoIndex = 0;
    int jailIndex = 0;
    // Link inputs for the hint, which counts a link's locked pieces and marks its timed ones.
    LinkInput<int> timeCount = 0;
    LinkInput<int> lockCount = 0;
    int reaperLockCount = 0;
    int frogType = 0;
    int bossDamageLevel = 0;
    int colorBoxType = 0;
    int linkedGoldKeyNum = 0;

    // A handle to this life of the piece, for every list that keeps pieces.
    BallHandle Handle() const { return BallHandle(life); }
    // The pieces whose glow, focus ring or mark may be showing, in the order they lit: few at a
    // time, so hiding every glow of the board asks these instead of every piece.
    static const std::vector<Ball*>& LitPieces() { return litPieces; }
    // The pieces whose touch circle is off now (the block of a fresh bomb): rarely more than one,
    // so giving every piece its circle back after a release asks these instead of every piece.
    static const std::vector<Ball*>& TouchBlockedPieces() { return touchBlockedPieces; }
    // Whether any piece is a line bomb now: while none is, a link has no line to turn.
    static bool AnyLineBomb() { return lineBombCount > 0; }
    // Ends this life: every handle taken so far gives null from now on. The pool return and the
    // object's destruction call it.
    void EndHandles();

    // Kind set-ups.
    void InitBall(DataMaster::BallType kind, int ballNum);
    void InitBomb(DataMaster::BombType kind);
    void InitBombItem();
    void InitBombMItem();
    void InitBoss(DataMaster::BossType kind, DataMaster::BombType shieldType);
    void InitRock(int hitPoints);
    void InitSnowBall();
    void InitBatBoxBall(int hitPoints, int boxKind);
    void InitColorBoxBall(int hitPoints, int colour);
    void InitColorBatBoxBall(int hitPoints, int boxKind, int colour);
    void InitColorKeyBoxBall(int code);
    void InitBreakableWallBall(int hitPoints, int indicatorSlot);
    void InitLink();
    void InitUFO(int colourIndex, int hitPoints, int indicatorSlot);
    void InitJailBall(int hitPoints);
    void InitTimeBombBall(int colourIndex, int countdown);
    // lockedColours: five flags, true for a colour whose lock is closed.
    void InitReaperBall(std::span<const bool> lockedColours, int lockCount, int reaperSlot, int indicatorSlot,
                        int reaperKindIndex);
    void InitCloud(int hitPoints);
    void InitDangleKeyBubble(int colourIndex);
    void InitDrop(int dropKind, bool big);
    void ChangeBallType(DataMaster::BallType kind, int index);
    void ChangeBallType(DataMaster::ItemType item);
    void ChangeBallType(DataMaster::BombType kind);
    void ChangeIceBlock(int hitPoints);

    // Board positions are local to the ball pool's object. The body carries the piece, so moving
    // goes through it.
    platform::Vec2 LocalPosition() const;
    // Where the piece stands in the world: what physics queries and the camera work in.
    platform::Vec2 Position() const;
    void SetLocalPosition(platform::Vec2 position);

    // Life and physics.
    void Dead() { isDead = true; }
    void CancelDead() { isDead = false; }
    void DestroyBall();
    void BlockTouchBall();
    void SetLockPosition(bool isOn);
    void SetFreezePosX(bool isOn);
    void EnableCheckCol();
    void DisableCheckCol();
    void SetEnableSE(bool isOn) { isEnableSE = isOn; }

    void SizeDefault();
    void SizeDefalut();
    void SizeDefalutBall();
    void SizeDefalutBomb();
    void SizeDefalutBombBig();
    void SizeBigBall();
    void SizeBoss();
    void SizeUp() {}

    // Covers.
    void AddCover(int layers);
    void AddFrog(int frogLevel, bool isSpread);
    void SetFrogTurn(int turnsLeftIndex);
    void AddWeb(int hitPoints);
    void AddUfoCover(bool isDouble);
    void AddJailCover(bool isDouble);
    void AddDropCover(bool isDouble);
    void AddRockCover(bool isDouble);
    void AddBatBoxCover(bool isDouble);
    void AddColorBoxCover(bool isDouble);
    void AddColorBatBoxCover(bool isDouble);
    void RemoveUfoCover();
    void RemoveJailCover();
    void RemoveDropCover();
    void DamageToNormalCover();

    // Damage, counters and boss looks.
    void Damage(int damage);
    void DamageLockCount();
    void BombTimeDiscount();
    void RemoveReaperLock(int colour);
    bool IsAllCompJail() const;
    void ChangeBossFace(bool isReadyToAttack, DataMaster::BossType kind);
    void ShowBossDamageEffect();
    void PlayHitAnimation();

    // Looks.
    void MarkBall(int index);
    void UnMarkBall();
    void ShowGlowEffect(bool isFocus);
    void HideGlowEffect(bool isForce);
    void PlayFocusAnimation();
    void StopFocusAnimation();
    // Lit as ShowGlowEffect(true) leaves a piece: the focus ring playing, the mark behind it.
    bool HasFocusLooks() const;
    // What hiding such a piece's glow and showing its focus again leaves: the same looks, the
    // ring played from its start, without stopping and starting its run.
    void ReplayFocusAnimation();
    void ShowBombFireMark();
    void HideBombFireMark();
    void HideBombEffect();
    void ShowBallSprite();
    void HideBallSprite();
    const std::string& GetBallSprite() const;
    const std::string& SpriteBall() const { return GetBallSprite(); }
    void BlinkEye();
    bool IsClosedEye() const;
    void SetForceFocusSorting();
    void SetForceDefaultSorting();
    void ShowBombArea();
    void HideBombArea();

    // The sorting the pieces' pictures are drawn with now.
    enum class Sorting { Default, Front, Focus };
    Sorting CurrentSorting() const { return sorting; }
    bool IsGlowShown() const;

    // What the board's link searches keep on the piece: the search that last reached it, and the
    // pieces around it as the world last answered, kept until the world or the piece moves; whether
    // a rock-kind piece is among them, kept with them until a link input changes; and the link a
    // search from it found, with where its members stood, kept until the world, a link input or
    // a member moves.
    struct LinkSearchState {
        std::uint64_t reachedBy = 0;
        bool hasNear = false;
        std::uint64_t nearRevision = 0;
        platform::Vec2 nearCentre;
        std::vector<Ball*> near;
        bool hasRockNear = false;
        std::uint64_t rockNearInputs = 0;
        bool rockNear = false;
        bool hasLink = false;
        std::uint64_t linkRevision = 0;
        std::uint64_t linkInputs = 0;
        // A member by its handle and the place it stood, read without reaching the piece.
        struct Member {
            BallHandle handle;
            const platform::Node* node = nullptr;
            platform::Vec2 centre;
        };
        std::vector<Member> link;
        // What the hint asked of the kept link, kept with it.
        bool hasSummary = false;
        LinkSummary summary;
    };
    LinkSearchState linkSearch;

protected:
    void OnActiveChanged(bool activeInHierarchy) override;

private:
    void Init();
    void SelectBallType(DataMaster::BallType kind);
    // Body and check radii, mass; the body collider always solid.
    void SetBodyShape(float bodyRadius, float checkRadius, float mass);
    void SetConstraints(bool held, bool freezeX, bool fixedRotation);
    void SetBodySprite(const std::string& sprite);
    void SetFrontSprite(const std::string& sprite);
    void SetGlowSprites(const std::string& sprite);
    void SetBodyScale(float scale);
    void ShowFront(bool shown);
    void SetSorting(Sorting value);
    void SetDefaultSorting() { SetSorting(Sorting::Default); }
    void SetFocusSorting() { SetSorting(Sorting::Focus); }
    // The uncovered rock-kind picture for an Hp of 0 to 2; coverColumnsOnly leaves out the
    // snowball, ice and wall columns.
    void ShowRockPicture(int hitPoints, bool coverColumnsOnly);
    void PeelKeyBoxCover();
    bool IsColourKind() const { return DataMaster::IsColor(ballType); }
    int Colour() const { return static_cast<int>(ballType); }
    platform::PhysicsWorld* World() const;

    platform::Sequence BlockTouchSequence();
    platform::Sequence DestroySequence();
    platform::Sequence UfoFlashSequence();
    platform::Sequence BossDamageSequence();

    std::shared_ptr<BallHandle::Life> life;
    // What a link search reads of the piece.
    LinkInput<DataMaster::BallType> ballType = DataMaster::BallType::End;
    DataMaster::BombType bombType = DataMaster::BombType::End;
    LinkInput<bool> isDead = false;
    bool isMarked = false;
    bool isItemBomb = false;
    int reaperTypeIndex = 0;
    int dropTypeIndex = 0;
    LinkInput<DataMaster::BallType> ufoType = DataMaster::BallType::End;
    LinkInput<int> hp = 0;
    Sorting sorting = Sorting::Default;
    // The pictures a piece shows now and then: the mark behind it and those at the glow's level
    // first, then those over it. Which of them may be showing is kept here, so that a reset or a
    // sorting of a pooled piece passes over the hidden ones without touching them; one is sorted
    // when it shows.
    enum class Overlay { MarkBack, BombGlow, BombGlowL, EffectRound, ArrowHor, ArrowVer, CrossS, CrossL, TimeWarn,
                         DestroyBall, Count };
    static constexpr int overlaysAtGlowLevel = 3;
    platform::Node* OverlayNode(Overlay overlay) const;
    void ShowOverlay(Overlay overlay, bool shown);
    void SortOverlay(int index, int glowOrder);
    int GlowOrder() const;
    // Their renderers, found once.
    bool overlayRenderersFound = false;
    std::array<platform::SpriteRenderer*, static_cast<std::size_t>(Overlay::Count)> overlayRenderers{};
    std::uint16_t overlaysMayShow = 0;
    bool frontMayShow = false;
    // Set whenever the glow, the focus ring or the mark behind the piece may be showing; such a
    // piece is listed among the lit ones.
    void SetGlowLooks(bool value);
    void ResetFocusRing();
    bool hasGlowLooks = false;
    static inline std::vector<Ball*> litPieces;
    // Every write of the bomb kind goes here, to keep the count of line bombs.
    void SetBombKind(DataMaster::BombType kind);
    bool touchBlocked = false;
    static inline std::vector<Ball*> touchBlockedPieces;
    static inline std::size_t lineBombCount = 0;
};
