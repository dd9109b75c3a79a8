#include "board/Ball.h"

#include "platform/FrameAnimator.h"
#include "platform/Node.h"
#include "platform/Widgets.h"

using Kind = DataMaster::BallType;

namespace {

// Above every default order, so a glowing piece stands over its neighbours.
constexpr int frontSortingRaise = 320;
constexpr int focusSortingBase = 640;

void SetOrder(platform::SpriteRenderer* renderer, int order) {
    if (renderer != nullptr) renderer->sortingOrder = order;
}

platform::SpriteRenderer* RendererOf(platform::Node* node) {
    return node != nullptr ? node->GetComponent<platform::SpriteRenderer>() : nullptr;
}

}  // namespace

void Ball::SetSorting(Sorting value) {
    sorting = value;
    int glow = depthTemp;
    if (value == Sorting::Front) glow = depthTemp + frontSortingRaise;
    if (value == Sorting::Focus) glow = focusSortingBase;
    SortedPictures& pictures = sortedPictures;
    if (!pictures.found) {
        pictures.glowLevel = {RendererOf(spriteMarkBack), RendererOf(objBombGlow), RendererOf(objBombGlowL)};
        pictures.effectLevel = {RendererOf(objBombEffectRound),       RendererOf(objBombEffectArrowHor),
                                RendererOf(objBombEffectArrowVer),    RendererOf(objBombEffectArrowCrossS),
                                RendererOf(objBombEffectArrowCrossL), RendererOf(objTimeWarnEffect),
                                RendererOf(objDestroyBall)};
        pictures.found = true;
    }
    SetOrder(spriteGlow, glow);
    SetOrder(spriteGlowFocus, glow);
    for (platform::SpriteRenderer* picture : pictures.glowLevel) SetOrder(picture, glow);
    SetOrder(spriteBall, glow + 1);
    SetOrder(spriteBallFront, glow + 2);
    for (platform::SpriteRenderer* picture : pictures.effectLevel) SetOrder(picture, glow + 3);
}

void Ball::SetGlowLooks(bool value) {
    if (value == hasGlowLooks) return;
    hasGlowLooks = value;
    if (value) {
        litPieces.push_back(this);
    } else {
        std::erase(litPieces, this);
    }
}

bool Ball::IsGlowShown() const { return spriteGlow != nullptr && spriteGlow->GetNode().ActiveSelf(); }

void Ball::MarkBall(int /*index*/) {
    isMarked = true;
    if (spriteMarkBack != nullptr) spriteMarkBack->SetActive(true);
    SetGlowLooks(true);
    ShowFront(false);
}

void Ball::UnMarkBall() {
    SetSorting(IsGlowShown() ? Sorting::Front : Sorting::Default);
    isMarked = false;
    if (spriteMarkBack != nullptr) spriteMarkBack->SetActive(false);
    if (hp <= 0) ShowFront(false);
}

void Ball::ShowGlowEffect(bool isFocus) {
    if (ballType == Kind::Bomb || ballType == Kind::Cloud || (ballType == Kind::Drop && hp < 2) || IsGlowShown()) return;
    if (!isMarked) SetFocusSorting();
    if (isFocus) {
        if (spriteGlow != nullptr) spriteGlow->GetNode().SetActive(false);
        PlayFocusAnimation();
    } else {
        StopFocusAnimation();
        if (spriteGlow != nullptr) spriteGlow->GetNode().SetActive(true);
    }
    if (spriteMarkBack != nullptr) spriteMarkBack->SetActive(true);
    SetGlowLooks(true);
}

void Ball::HideGlowEffect(bool isForce) {
    if (ballType == Kind::Cloud || (ballType == Kind::Bomb && !isForce)) return;
    // The board hides every piece's glow at once, and few are lit.
    if (!hasGlowLooks) return;
    if (IsGlowShown()) {
        if (!isMarked) SetDefaultSorting();
        spriteGlow->GetNode().SetActive(false);
    }
    if (aniFocusBall != nullptr && aniFocusBall->GetNode().ActiveInHierarchy() && aniFocusBall->IsEnabled()) {
        if (!isMarked) SetDefaultSorting();
        StopFocusAnimation();
    }
    if (spriteMarkBack != nullptr) spriteMarkBack->SetActive(false);
    SetGlowLooks(IsGlowShown() || (aniFocusBall != nullptr && aniFocusBall->IsEnabled()));
}

void Ball::PlayFocusAnimation() {
    if (aniFocusBall == nullptr || !aniFocusBall->GetNode().ActiveInHierarchy()) return;
    StopFocusAnimation();
    aniFocusBall->PlayEnabled("FocusBall");
    SetGlowLooks(true);
}

void Ball::StopFocusAnimation() {
    if (aniFocusBall == nullptr || !aniFocusBall->GetNode().ActiveInHierarchy()) return;
    aniFocusBall->SetEnabled(false);
    aniFocusBall->GetNode().localScale.x = 1.0f;
    aniFocusBall->GetNode().localScale.y = 1.0f;
    if (spriteGlowFocus != nullptr) spriteGlowFocus->color = {1.0f, 1.0f, 1.0f, 0.0f};
}

void Ball::ShowBombFireMark() {
    if (spriteGlow != nullptr) spriteGlow->GetNode().SetActive(true);
    SetGlowLooks(true);
}

void Ball::HideBombFireMark() {
    if (spriteGlow != nullptr) spriteGlow->GetNode().SetActive(false);
}

void Ball::HideBombEffect() {
    for (platform::Node* effect : {objBombGlow, objBombEffectRound, objBombEffectArrowHor, objBombEffectArrowVer,
                                   objBombEffectArrowCrossS, objBombEffectArrowCrossL}) {
        if (effect != nullptr) effect->SetActive(false);
    }
}

void Ball::ShowBallSprite() {
    if (spriteBall != nullptr) spriteBall->GetNode().SetActive(true);
}

void Ball::HideBallSprite() {
    if (spriteBall != nullptr) spriteBall->GetNode().SetActive(false);
}

const std::string& Ball::GetBallSprite() const {
    static const std::string none;
    return spriteBall != nullptr ? spriteBall->sprite : none;
}

void Ball::BlinkEye() { ShowFront(!IsClosedEye()); }

bool Ball::IsClosedEye() const { return spriteBallFront != nullptr && spriteBallFront->GetNode().ActiveSelf(); }

void Ball::SetForceFocusSorting() { SetFocusSorting(); }

void Ball::SetForceDefaultSorting() { SetDefaultSorting(); }

void Ball::ShowBombArea() {
    if (ballType != Kind::Bomb && ballType != Kind::Cloud) ShowGlowEffect(false);
}

void Ball::HideBombArea() { HideGlowEffect(false); }
