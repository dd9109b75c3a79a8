// One flying icon: its set-up per flight, its path and timing, and its landing.
#include "hud/ReleaseEffect.h"

#include "board/Ball.h"
#include "core/GameObjectPool.h"
#include "core/ResourceManager.h"
#include "hud/HudWidgets.h"
#include "hud/UIManager.h"
#include "platform/Node.h"
#include "platform/TrailRenderer.h"
#include "platform/Tween.h"

namespace {

using Kind = DataMaster::BallType;

// These are flight times in seconds. The ball form takes the quick time for bombs and diffuse
// effects, and Fly puts the sideways time in place of whatever its caller chose.
constexpr float directSeconds = 0.9f;
constexpr float quickSeconds = 0.4f;
constexpr float sidewaysSeconds = 0.9f;
// A sideways flight ends at x -640 or 640, at a height drawn between the lowest and highest
// values, so icons that leave on the same side need not end at the same point.
constexpr float sidewaysX = 640.0f;
constexpr float sidewaysLowest = 360.0f;
constexpr float sidewaysHighest = 480.0f;
// Targets this high leave the screen: a colour icon aimed there flies off to the side.
constexpr float offScreenY = 900.0f;
// These are start scales only. They go into tweenScale's from value, while its end value is left
// as the tween already has it.
constexpr float scaleColour = 2.0f;
constexpr float scalePiece = 2.25f;
constexpr float scaleDiffuse = 1.75f;
constexpr float landingSeconds = 0.3f;
constexpr int iceDiffuseIndex = 5;
constexpr int rockIconIndex = 1;

bool IsColour(Kind kind) { return DataMaster::IsColor(kind); }

// An index the list does not hold leaves the picture as it was, so callers can pass an enum's
// number without checking it first.
void SetIcon(platform::Image* image, const RegistryArray<std::string>& list, int index) {
    if (image != nullptr && list.Contains(index)) image->sprite = list[index];
}

void SetIcon(platform::Image* image, const std::string& sprite) {
    if (image != nullptr) image->sprite = sprite;
}

}  // namespace

void ReleaseEffect::Init() {
    // BeginFlight calls this for each flight of a reused object. Without the guard the finish
    // callbacks below would be added again each time, and one landing would call its handler
    // several times.
    if (started) return;
    started = true;
    hud::Show(batAnim, false);
    hud::Show(finishEffect, false);
    if (trail != nullptr) trail->SetEmitting(false);
    delay = 0.02f;
    // Both position tweens get the same landing handler, because a flight runs on either of them.
    // BeginFlight turns both off and Fly replays just one, so a flight lands through a single
    // tween.
    for (platform::TweenPosition* tween : {tweenPos, tweenPosNormal}) {
        if (tween != nullptr) tween->onFinished.push_back([this] { OnFinishedReleaseEffect(); });
    }
}

void ReleaseEffect::BeginFlight(GameObjectPool* fromPool, Kind kind, DataMaster::BombType bomb) {
    Init();
    // From here until ReturnToPool the object counts as lent. ReturnToPool does nothing without
    // this flag, so a flight that skipped BeginFlight would not be given back.
    inFlight = true;
    ballType = kind;
    bombType = bomb;
    pool = fromPool;
    // The flags, hit points and target of the previous flight are wiped here because the report at
    // landing reads them all. The kind and bomb forms do not set them again, so a leftover flag
    // would pulse the wrong slot.
    targetBall = BallHandle();
    ballHp = 0;
    isDiffuseEffect = isCoverFrog = isCoverWeb = isBatBox = isGhostBox = isIceBall = isSnowBall = false;
    isLockBall = isTimeBomb = false;
    // The last landing turned the image off, and a bat box may have shown its animation instead,
    // so both are put back to the plain icon state.
    if (imageBall != nullptr) imageBall->enabled = true;
    hud::Show(batAnim, false);
    hud::Show(finishEffect, false);
    if (trail != nullptr) trail->SetEmitting(true);
    // A flight cleared in the air left its tween part-way; only this flight's tween may run.
    for (platform::Tween* tween : std::initializer_list<platform::Tween*>{tweenPos, tweenPosNormal, tweenScale}) {
        if (tween == nullptr) continue;
        tween->SetEnabled(false);
        tween->delay = 0.0f;
    }
}

void ReleaseEffect::ShowReleaseEffect(GameObjectPool* fromPool, Kind kind, platform::Vec2 fromPos, platform::Vec2 toPos,
                                      bool isGoToLeft) {
    BeginFlight(fromPool, kind, DataMaster::BombType::End);
    if (const ResourceManager* r = ResourceManager::GetInstance()) {
        if (IsColour(kind)) SetIcon(imageBall, r->reaperBallKeySprites, ToInt(kind));
        if (kind == Kind::Over) SetIcon(imageBall, r->overIconSprite);
    }
    hud::NativeSize(imageBall);
    // The exact comparison works because UIManager passes its own off-screen constant, also 900,
    // straight through as the height. The two constants must stay equal, or colour icons would fly
    // straight up instead of off to the side.
    const bool isSideways = IsColour(kind) && toPos.y == offScreenY;
    Fly(fromPos, toPos, isSideways, isGoToLeft, directSeconds, IsColour(kind) ? scaleColour : scalePiece);
}

void ReleaseEffect::ShowReleaseEffect(GameObjectPool* fromPool, platform::Vec2 fromPos, platform::Vec2 toPos,
                                      DataMaster::BombType kind, const std::string& spriteBoss) {
    // The kind is Bomb even when the picture is a boss's. This sends the landing to the UIManager
    // overload that takes a bomb type, where End stands for the boss slot.
    BeginFlight(fromPool, Kind::Bomb, kind);
    if (const ResourceManager* r = ResourceManager::GetInstance()) {
        if (kind == DataMaster::BombType::End) {
            if (!spriteBoss.empty()) SetIcon(imageBall, spriteBoss);
        } else {
            // A bomb type without a picture of its own in the list falls back to the first one.
            const int index = r->ufoHitBallSprites.Contains(ToInt(kind)) ? ToInt(kind) : 0;
            SetIcon(imageBall, r->ufoHitBallSprites, index);
        }
    }
    hud::NativeSize(imageBall);
    Fly(fromPos, toPos, false, true, directSeconds, scalePiece);
}

void ReleaseEffect::ShowReleaseEffect(GameObjectPool* fromPool, const Ball& ball, platform::Vec2 fromPos,
                                      platform::Vec2 toPos, bool isGoToLeft, bool isDiffuse, const Ball* target,
                                      DataMaster::BombType kind, const std::string& spritePick) {
    BeginFlight(fromPool, ball.BallType(), kind);
    // The ball's state is copied now rather than read at landing, since the piece may be gone or
    // changed by then. Only the target is kept as a handle, which is looked up again when the icon
    // arrives.
    ballHp = ball.Hp();
    isDiffuseEffect = isDiffuse;
    isCoverFrog = ball.isCoverFrog;
    isCoverWeb = ball.isCoverWeb;
    isBatBox = ball.isBatBox;
    isGhostBox = ball.isGhostBox;
    isIceBall = ball.isIceBall;
    isSnowBall = ball.isSnowBall;
    isLockBall = ball.lockCount > 0;
    isTimeBomb = ball.timeCount > 0;
    if (target != nullptr) targetBall = target->Handle();
    // This must come after the flags are copied: the icon is chosen from them, and for a boss the
    // call also sets one of them.
    SetBallIcon(ball, spritePick);
    hud::NativeSize(imageBall);

    const bool isSideways = IsColour(ballType) && toPos.y >= offScreenY;
    const float seconds = isDiffuseEffect || ballType == Kind::Bomb ? quickSeconds : directSeconds;
    // Diffuse wins over the kind. Otherwise a kind numbered above White gets the piece scale of
    // 2.25, and the colours, up to White, get 2.0.
    const float scale = isDiffuseEffect ? scaleDiffuse : ToInt(ballType) > ToInt(Kind::White) ? scalePiece : scaleColour;
    Fly(fromPos, toPos, isSideways, isGoToLeft, seconds, scale);
}

bool ReleaseEffect::HasIcon(const Ball& ball) {
    switch (ball.BallType()) {
        case Kind::End: return false;
        case Kind::Yellow:
        case Kind::Green:
        case Kind::Blue:
        case Kind::Purple:
        case Kind::White:
        case Kind::Bomb:
        case Kind::Boss:
        case Kind::Rock:
        case Kind::Drop:
        case Kind::Link:
        case Kind::UFO:
        case Kind::Over:
        case Kind::Cloud:
        case Kind::DangleKeyBubble: return true;
    }
    // Reached only by a value that is no named kind. With no default case above, a compiler can
    // warn when a new kind is added and not placed.
    return false;
}

void ReleaseEffect::SetBallIcon(const Ball& ball, const std::string& spritePick) {
    const ResourceManager* r = ResourceManager::GetInstance();
    if (r == nullptr || imageBall == nullptr) return;
    switch (ballType) {
        case Kind::Bomb:
            if (bombType == DataMaster::BombType::End) {
                SetIcon(imageBall, r->itemBombSprite);
            } else {
                SetIcon(imageBall, r->bombSprites, ToInt(bombType));
            }
            return;
        case Kind::Boss:
            if (ball.bossType == DataMaster::BossType::Water) {
                SetIcon(imageBall, r->ballFrogIcon);
                // The boss borrows the cover flag so that UIManager's landing code can tell a
                // water boss from an ice boss, as the report carries no boss type.
                isCoverFrog = true;
            } else if (ball.bossType == DataMaster::BossType::Ice) {
                SetIcon(imageBall, r->iceDiffuseSprite);
                isIceBall = true;
            }
            return;
        case Kind::Rock:
            // The order decides for a rock with several flags set: snow ball first, then bat,
            // ghost, ice, key box and colour box, with the plain rock last.
            if (isSnowBall) {
                SetIcon(imageBall, r->iceDiffuseSprite);
            } else if (isBatBox) {
                hud::Show(batAnim, true);
                // The bat is drawn by its own animated node, so the still image is hidden for this
                // flight.
                imageBall->enabled = false;
            } else if (isGhostBox) {
                SetIcon(imageBall, r->ghostSprite);
            } else if (isIceBall) {
                if (isDiffuseEffect) {
                    SetIcon(imageBall, r->iceDiffuseSprite);
                } else {
                    SetIcon(imageBall, r->iceSprites, iceDiffuseIndex);
                }
            } else if (ball.isKeyColorBox) {
                SetIcon(imageBall, r->keyBoxIconSprite);
            } else if (ball.isColorBox) {
                SetIcon(imageBall, r->colorBoxSprites, ball.colorBoxType);
            } else {
                SetIcon(imageBall, r->rockSprites, rockIconIndex);
            }
            return;
        case Kind::Drop: SetIcon(imageBall, spritePick.empty() ? r->seedBallIcon : spritePick); return;
        case Kind::Link:
            if (ball.isReaperBall) SetIcon(imageBall, r->reaperIconSprite);
            return;
        case Kind::UFO:
            // A lock beats a timer, the same order in which UIManager picks the goal slot for this
            // kind.
            SetIcon(imageBall, isLockBall ? r->ballLockIconSprite : isTimeBomb ? r->timeBombIconSprite : r->ballUFOCompSprite);
            return;
        case Kind::Over: SetIcon(imageBall, r->overIconSprite); return;
        case Kind::Cloud: SetIcon(imageBall, r->cloudSprites, 0); return;
        case Kind::DangleKeyBubble: SetIcon(imageBall, r->keyBubbleIconSprite); return;
        case Kind::End: return;
        default: break;
    }
    // A colour: its own icon when bare, its cover's when covered.
    if (ballHp < 1) {
        SetIcon(imageBall, r->ballReleaseSprites, ToInt(ballType));
    } else if (isCoverFrog) {
        SetIcon(imageBall, r->ballFrogIcon);
    } else if (isCoverWeb) {
        SetIcon(imageBall, r->webSprite);
    } else {
        SetIcon(imageBall, r->ballCoverA);
    }
}

void ReleaseEffect::Fly(platform::Vec2 fromPos, platform::Vec2 toPos, bool isSideways, bool isGoToLeft, float seconds,
                        float startScale) {
    platform::TweenPosition* path = isSideways ? tweenPosNormal : tweenPos;
    if (isSideways) {
        UIManager* ui = UIManager::GetInstance();
        const float height = ui != nullptr ? ui->rangeRandom.Range(sidewaysLowest, sidewaysHighest) : sidewaysLowest;
        // Only the side and the drawn height count now; the caller's target is dropped. With
        // isGoToLeft set, a target of (120, 900) becomes, for example, (-640, 400).
        toPos = {isGoToLeft ? -sidewaysX : sidewaysX, height};
        seconds = sidewaysSeconds;
    }
    // The node is placed at the start at once, so it does not show at its previous landing point
    // before the tween first moves it.
    GetNode().localPosition = {fromPos.x, fromPos.y, 0.0f};
    if (path != nullptr) {
        path->from = {fromPos.x, fromPos.y, 0.0f};
        path->to = {toPos.x, toPos.y, 0.0f};
        path->duration = seconds;
        hud::Replay(path);
    }
    if (tweenScale != nullptr) {
        tweenScale->from = {startScale, startScale, 1.0f};
        hud::Replay(tweenScale);
    }
}

void ReleaseEffect::OnFinishedReleaseEffect() {
    // Any sequence still running on this object is stopped first, so two landings cannot overlap
    // and return it twice.
    StopAllSequences();
    StartSequence(PlayFinishedReleaseEffect(), "PlayFinishedReleaseEffect");
}

platform::Sequence ReleaseEffect::PlayFinishedReleaseEffect() {
    if (trail != nullptr) trail->SetEmitting(false);
    if (imageBall != nullptr) imageBall->enabled = false;
    // The report goes out before the wait, so the slot's pulse or sound starts together with the
    // landing effect and not after it.
    if (UIManager* ui = UIManager::GetInstance()) {
        if (ballType == Kind::Bomb) {
            ui->OnFinishedReleaseEffect(bombType);
        } else {
            // The values are matched by position, so their order here must follow the order of the
            // report's fields.
            ui->OnFinishedReleaseEffect({ballType, ballHp, isCoverFrog, isCoverWeb, isBatBox, isGhostBox, isIceBall,
                                         isSnowBall, isLockBall, isTimeBomb, isDiffuseEffect, targetBall});
        }
    }
    hud::Show(finishEffect, true);
    co_await platform::WaitSeconds{landingSeconds};
    ReturnToPool();
}

void ReleaseEffect::ReturnToPool() {
    if (!inFlight) return;
    // Cleared before the calls below, so a second call, such as the landing's own after an early
    // clearing, finds nothing left to do.
    inFlight = false;
    // UIManager's list must lose the node before the pool can lend it again, or a later clearing
    // could act on an entry from an earlier flight.
    if (UIManager* ui = UIManager::GetInstance()) ui->ForgetReleaseEffect(&GetNode());
    if (pool != nullptr) {
        pool->Push(&GetNode());
    } else {
        GetNode().SetActive(false);
    }
}
