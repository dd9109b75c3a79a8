/*
 * Controls how a piece looks on the board: its draw order, glow, focus ring, mark and bomb
 * overlays. Sorting changes go through SetSorting, which derives each layer's order from
 * GlowOrder. Overlays are switched by ShowOverlay, whose bits in overlaysMayShow tell SetSorting
 * which ones to keep sorted. A piece with glow, ring or mark is listed in the shared litPieces
 * through SetGlowLooks, so hiding glows can skip the others.
 */
#include "board/Ball.h"

#include <cassert>
#include <string_view>

#include "platform/FrameAnimator.h"
#include "platform/Node.h"
#include "platform/Widgets.h"

using Kind = DataMaster::BallType;

namespace {

// Above every default order, so a glowing piece stands over its neighbours.
constexpr int frontSortingRaise = 320;
constexpr int focusSortingBase = 640;
// A piece's bomb marks and warnings stand over its glow, its body and the body's front.
constexpr int effectSortingRaise = 3;
constexpr std::string_view focusState = "FocusBall";

void SetOrder(platform::SpriteRenderer* renderer, int order) {
    if (renderer != nullptr) renderer->sortingOrder = order;
}

platform::SpriteRenderer* RendererOf(platform::Node* node) {
    return node != nullptr ? node->GetComponent<platform::SpriteRenderer>() : nullptr;
}

}  // namespace

int Ball::GlowOrder() const {
    // With depthTemp 10, Front gives the glow 330, the body 331 and the body's front 332. Focus
    // ignores depthTemp, so focused pieces share 640, 641 and 642.
    if (sorting == Sorting::Front) return depthTemp + frontSortingRaise;
    if (sorting == Sorting::Focus) return focusSortingBase;
    return depthTemp;
}

void Ball::SetSorting(Sorting value) {
    sorting = value;
    const int glow = GlowOrder();
    SetOrder(spriteGlow, glow);
    SetOrder(spriteGlowFocus, glow);
    SetOrder(spriteBall, glow + 1);
    SetOrder(spriteBallFront, glow + 2);
    for (int i = 0; i < static_cast<int>(Overlay::Count); ++i) {
        // A hidden overlay is skipped to save work; ShowOverlay sorts it when it next appears.
        if ((overlaysMayShow & (1u << i)) != 0) SortOverlay(i, glow);
    }
}

platform::Node* Ball::OverlayNode(Overlay overlay) const {
    switch (overlay) {
    case Overlay::MarkBack: return spriteMarkBack;
    case Overlay::BombGlow: return objBombGlow;
    case Overlay::BombGlowL: return objBombGlowL;
    case Overlay::EffectRound: return objBombEffectRound;
    case Overlay::ArrowHor: return objBombEffectArrowHor;
    case Overlay::ArrowVer: return objBombEffectArrowVer;
    case Overlay::CrossS: return objBombEffectArrowCrossS;
    case Overlay::CrossL: return objBombEffectArrowCrossL;
    case Overlay::TimeWarn: return objTimeWarnEffect;
    case Overlay::DestroyBall: return objDestroyBall;
    case Overlay::Count: break;
    }
    return nullptr;
}

void Ball::SortOverlay(int index, int glowOrder) {
    // The renderers are looked up once, on the first sort, and kept. An overlay node exchanged
    // after that would still be sorted through its old renderer.
    if (!overlayRenderersFound) {
        for (int i = 0; i < static_cast<int>(Overlay::Count); ++i) {
            overlayRenderers[static_cast<std::size_t>(i)] = RendererOf(OverlayNode(static_cast<Overlay>(i)));
        }
        overlayRenderersFound = true;
    }
    SetOrder(overlayRenderers[static_cast<std::size_t>(index)],
             index < overlaysAtGlowLevel ? glowOrder : glowOrder + effectSortingRaise);
}

// Overlay nodes must be switched through here: one activated directly has no bit, so SetSorting
// would leave its order stale and a hide request would pass it by. The assert at the end catches
// that case.
void Ball::ShowOverlay(Overlay overlay, bool shown) {
    const int index = static_cast<int>(overlay);
    const auto bit = static_cast<std::uint16_t>(1u << index);
    platform::Node* node = OverlayNode(overlay);
    if (node == nullptr) return;
    if (shown) {
        // Sorted before it is activated, so it never shows with an order from an earlier sorting.
        if ((overlaysMayShow & bit) == 0) SortOverlay(index, GlowOrder());
        overlaysMayShow |= bit;
        node->SetActive(true);
    } else if ((overlaysMayShow & bit) != 0) {
        node->SetActive(false);
        overlaysMayShow &= static_cast<std::uint16_t>(~bit);
    }
    assert((overlaysMayShow & bit) != 0 || !node->ActiveSelf());
}

void Ball::SetGlowLooks(bool value) {
    // Returning on an unchanged value keeps a piece in litPieces at most once.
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
    ShowOverlay(Overlay::MarkBack, true);
    SetGlowLooks(true);
    ShowFront(false);
}

void Ball::UnMarkBall() {
    // Hidden first, the mark is not sorted on its way out.
    isMarked = false;
    ShowOverlay(Overlay::MarkBack, false);
    // A piece whose glow is still on stays raised above its neighbours; the others drop back to
    // their default order.
    SetSorting(IsGlowShown() ? Sorting::Front : Sorting::Default);
    if (hp <= 0) ShowFront(false);
}

void Ball::ShowGlowEffect(bool isFocus) {
    // A piece already glowing is left alone, so going from glow to focus ring needs HideGlowEffect
    // first.
    if (ballType == Kind::Bomb || ballType == Kind::Cloud || (ballType == Kind::Drop && hp < 2) || IsGlowShown()) return;
    if (!isMarked) SetFocusSorting();
    if (isFocus) {
        if (spriteGlow != nullptr) spriteGlow->GetNode().SetActive(false);
        PlayFocusAnimation();
    } else {
        StopFocusAnimation();
        if (spriteGlow != nullptr) spriteGlow->GetNode().SetActive(true);
    }
    ShowOverlay(Overlay::MarkBack, true);
    SetGlowLooks(true);
}

void Ball::HideGlowEffect(bool isForce) {
    // Clouds are never touched here, and a bomb's glow goes off only when forced.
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
    ShowOverlay(Overlay::MarkBack, false);
    // Worked out again rather than simply cleared: StopFocusAnimation does nothing while the
    // ring's node is inactive in the hierarchy, so the animator may still be enabled and the piece
    // must then stay listed.
    SetGlowLooks(IsGlowShown() || (aniFocusBall != nullptr && aniFocusBall->IsEnabled()));
}

void Ball::PlayFocusAnimation() {
    if (aniFocusBall == nullptr || !aniFocusBall->GetNode().ActiveInHierarchy()) return;
    // Stopping first resets the ring's scale and colour, so the animation starts from a clean
    // state.
    StopFocusAnimation();
    aniFocusBall->PlayEnabled(focusState);
    SetGlowLooks(true);
}

void Ball::StopFocusAnimation() {
    if (aniFocusBall == nullptr || !aniFocusBall->GetNode().ActiveInHierarchy()) return;
    aniFocusBall->SetEnabled(false);
    ResetFocusRing();
}

// The caller must have checked aniFocusBall. Alpha 0 makes the ring invisible, so a stopped
// animation leaves no half-drawn frame behind.
void Ball::ResetFocusRing() {
    aniFocusBall->GetNode().localScale.x = 1.0f;
    aniFocusBall->GetNode().localScale.y = 1.0f;
    if (spriteGlowFocus != nullptr) spriteGlowFocus->color = {1.0f, 1.0f, 1.0f, 0.0f};
}

// The kinds ShowGlowEffect passes over never count; a marked piece keeps its own sorting. The
// mark behind is a bare picture, so hiding and showing it again changes nothing.
bool Ball::HasFocusLooks() const {
    if (ballType == Kind::Bomb || ballType == Kind::Cloud || (ballType == Kind::Drop && hp < 2)) return false;
    // These are the things ShowGlowEffect(true) sets up. When they all hold, restarting the ring
    // is enough, and the sorting, mark and litPieces can stay as they are.
    return hasGlowLooks && !IsGlowShown() && aniFocusBall != nullptr && aniFocusBall->GetNode().ActiveInHierarchy() &&
           aniFocusBall->IsEnabled() && aniFocusBall->CurrentStateName() == focusState &&
           (spriteMarkBack == nullptr || spriteMarkBack->ActiveSelf()) && (isMarked || sorting == Sorting::Focus);
}

void Ball::ReplayFocusAnimation() {
    assert(HasFocusLooks());
    ResetFocusRing();
    aniFocusBall->Replay(focusState);
}

void Ball::ShowBombFireMark() {
    // Set directly, because ShowGlowEffect turns bombs away.
    if (spriteGlow != nullptr) spriteGlow->GetNode().SetActive(true);
    SetGlowLooks(true);
}

void Ball::HideBombFireMark() {
    if (spriteGlow != nullptr) spriteGlow->GetNode().SetActive(false);
}

void Ball::HideBombEffect() {
    for (Overlay effect : {Overlay::BombGlow, Overlay::EffectRound, Overlay::ArrowHor, Overlay::ArrowVer, Overlay::CrossS,
                           Overlay::CrossL}) {
        ShowOverlay(effect, false);
    }
}

void Ball::ShowBallSprite() {
    if (spriteBall != nullptr) spriteBall->GetNode().SetActive(true);
}

void Ball::HideBallSprite() {
    if (spriteBall != nullptr) spriteBall->GetNode().SetActive(false);
}

const std::string& Ball::GetBallSprite() const {
    // A shared empty string lets the method return a reference even without a renderer. Otherwise
    // the reference is to the renderer's own sprite and follows its changes.
    static const std::string none;
    return spriteBall != nullptr ? spriteBall->sprite : none;
}

void Ball::BlinkEye() { ShowFront(!IsClosedEye()); }

// The front layer is the closed eye, so BlinkEye toggles by showing the front when it is hidden.
bool Ball::IsClosedEye() const { return spriteBallFront != nullptr && spriteBallFront->GetNode().ActiveSelf(); }

void Ball::SetForceFocusSorting() { SetFocusSorting(); }

void Ball::SetForceDefaultSorting() { SetDefaultSorting(); }

void Ball::ShowBombArea() {
    if (ballType != Kind::Bomb && ballType != Kind::Cloud) ShowGlowEffect(false);
}

void Ball::HideBombArea() { HideGlowEffect(false); }
