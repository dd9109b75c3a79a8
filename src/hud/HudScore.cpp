// The slice of UIManager that shows the score, the feedback while a link is held (link length,
// bomb-born icon, score expectation), the chain rating banner and the combo digits.
#include <algorithm>
#include <string>

#include "core/ResourceManager.h"
#include "hud/HudWidgets.h"
#include "hud/UIManager.h"
#include "platform/Scene.h"

namespace {

// Labels over a board position stand this far above it, in world units.
constexpr float chainLabelLift = 1.275f;
constexpr float scoreUpLift = 0.5f;
// The expectation label is kept this far in from the board's sides, in world units.
constexpr float scoreUpHalfWidth = 2.2f;
// Added after the conversion by ChangeUIVector, so this is in canvas units, unlike the lifts
// above.
constexpr float scoreUpRise = 50.0f;
// Where the expectation label flies off to: the score.
constexpr platform::Vec2 scoreTarget{310.0f, 545.0f};
// The canvas is raised by this much over the viewport's centre.
constexpr float canvasLift = 50.0f;
constexpr float chainBannerSeconds = 1.0f;
constexpr int bombFontIndex = 5;
// The largest number that fits the three digit places of ShowDigits.
constexpr int largestCount = 999;

}  // namespace

// Keeps the total in uiScore as well as on both labels, because DrawScoreWithEffect builds on it.
void UIManager::DrawScore(int value) {
    uiScore = value;
    hud::Write(scoreValue, value);
    hud::Write(targetRankScoreCount, value);
}

// Takes a gain, not a total: with 500 on display, 120 shows 620. Passing a total here would count
// the old score twice.
void UIManager::DrawScoreWithEffect(int value) { DrawScore(uiScore + value); }

void UIManager::SetMaxScore(int value) { uiScoreMax = value; }

// The argument is ignored; the stars object is hidden in both cases.
void UIManager::ShowScoreBarStar(bool /*isOn*/) { hud::Show(objSliderStars, false); }

void UIManager::ResetScoreBarStar() {
    for (platform::Image* star : imageScoreStars) hud::Show(star, false);
}

void UIManager::ShowScoreUpUI(platform::Vec2 /*position*/, int /*score*/, int /*index*/) {}

// Hides each label and drops it from the list; the objects themselves are not deleted.
void UIManager::ClearAllScoreUI() {
    while (!scoreUpEffectList.empty()) {
        hud::Show(scoreUpEffectList.back(), false);
        scoreUpEffectList.pop_back();
    }
}

// First leg of the label's flight: it appears over the board position and rises a little.
// OnFinishedScoreUpExpectTweenPos sets up the second leg, to the score. The position is in world
// units and is converted only after clamping and lifting.
void UIManager::DrawScoreUpExpect(int count, platform::Vec2 position, int index) {
    if (const ResourceManager* r = ResourceManager::GetInstance(); r != nullptr && scoreUpValue != nullptr) {
        // An index outside the ball colours, such as -1, takes the bomb font. If the registry
        // lacks the font, the label keeps its earlier colour.
        const int font = index >= 0 && index < colourCount ? index : bombFontIndex;
        if (r->scoreFonts.Contains(font)) scoreUpValue->color = r->scoreFonts[font].color;
    }
    // A link at x = 3.0 is labelled at 2.2, so the text is not cut off at the side.
    const float x = std::clamp(position.x, -scoreUpHalfWidth, scoreUpHalfWidth);
    hud::Show(scoreUpValue, true);
    hud::Write(scoreUpValue, "+" + std::to_string(count));
    const platform::Vec2 start = ChangeUIVector(x, position.y + scoreUpLift);
    if (tweenPositionScoreUpExpect != nullptr) {
        tweenPositionScoreUpExpect->from = {start.x, start.y, 0.0f};
        tweenPositionScoreUpExpect->to = {start.x, start.y + scoreUpRise, 0.0f};
    }
    // The ends must be set before this: the replay starts the label from the new position, not
    // from that of the last link.
    hud::Replay(tweenPositionScoreUpExpect);
    hud::Replay(tweenAlphaScoreUpExpect);
    hud::Replay(tweenScaleScoreUpExpect);
}

void UIManager::OnFinishedScoreUpExpectTweenPos() {
    if (tweenPositionScoreUpExpect == nullptr) return;
    // Has to come before the next line overwrites the old end; the second leg then starts exactly
    // where the rise stopped, without a jump.
    tweenPositionScoreUpExpect->from = tweenPositionScoreUpExpect->to;
    tweenPositionScoreUpExpect->to = {scoreTarget.x, scoreTarget.y, 0.0f};
    hud::Replay(tweenPositionScoreUpExpect);
}

// The handler above restarts the position tween whenever it is called, so disabling the tween here
// is what ends the flight.
void UIManager::OnFinishedScoreUpExpectTweenAlpha() { hud::Disable(tweenPositionScoreUpExpect); }

// Goes from world to viewport to canvas coordinates, then adds the canvas lift. Offsets in world
// units must be added before the call, offsets in canvas units after it.
platform::Vec2 UIManager::ChangeUIVector(float pos_x, float pos_y) const {
    const platform::Vec2 viewport = platform::Scene::Current().MainCamera().WorldToViewportPoint({pos_x, pos_y});
    // Stands in with its default settings when the scene wired no scaler.
    const platform::CanvasScaler reference;
    const platform::Vec2 canvasPoint = (canvasScaler != nullptr ? *canvasScaler : reference).ViewportToCanvas(viewport);
    return {canvasPoint.x, canvasPoint.y + canvasLift};
}

void UIManager::ShowChainUI(int count, float pos_x, float pos_y) {
    hud::Show(chainValue, true);
    hud::Write(chainValue, count);
    const platform::Vec2 point = ChangeUIVector(pos_x, pos_y + chainLabelLift);
    if (chainValue != nullptr) hud::Place(&chainValue->GetNode(), point);
    if (tweenPositionChainValue != nullptr) {
        // Both ends are the same point, so replaying the tween holds the label there and does not
        // pull it back to an earlier link's position.
        tweenPositionChainValue->from = tweenPositionChainValue->to = {point.x, point.y, 0.0f};
    }
    hud::Replay(tweenPositionChainValue);
}

void UIManager::HideChainUI() { hud::Show(chainValue, false); }

void UIManager::SetBombBornExpect(int ballCount, platform::Vec2 position) {
    if (ballCount < DataMaster::bombSChain) {
        HideBornBomb();
        return;
    }
    // Each threshold belongs to the larger bomb: a count equal to bombMChain gives icon 1, one
    // less gives icon 0. The tests rely on the thresholds rising from S to XL.
    const int icon = ballCount < DataMaster::bombMChain   ? 0
                     : ballCount < DataMaster::bombLChain ? 1
                     : ballCount < DataMaster::bombXLChain ? 2
                                                           : 3;
    if (const ResourceManager* r = ResourceManager::GetInstance()) hud::Picture(ImageBornBomb, r->iconBombBornSprite[icon]);
    hud::Show(ImageBornBomb, true);
    if (ImageBornBomb != nullptr) hud::Place(&ImageBornBomb->GetNode(), ChangeUIVector(position.x, position.y));
}

void UIManager::HideBornBomb() { hud::Show(ImageBornBomb, false); }

void UIManager::ShowChainEffect(DataMaster::KillEffectType type) {
    struct Look {
        int character;
        int text;
    };
    using Kill = DataMaster::KillEffectType;
    const ResourceManager* r = ResourceManager::GetInstance();
    // Character and text pictures are numbered separately, hence the pairs. Any other type gives
    // -1, which skips the swap below; the banner then plays with the pictures it already has.
    const Look look = type == Kill::Good        ? Look{2, 0}
                      : type == Kill::Excellent ? Look{0, 1}
                      : type == Kill::Amazing   ? Look{3, 3}
                                                : Look{-1, -1};
    if (r != nullptr && look.character >= 0) {
        if (imageChainCharEffect != nullptr) imageChainCharEffect->sprite = r->chainEffectCharSprites[look.character];
        if (imageChainEffect != nullptr) imageChainEffect->sprite = r->chainEffectSprites[look.text];
    }
    // The sprites were assigned directly, not through hud::Picture, so the size has to be
    // refreshed here.
    hud::NativeSize(imageChainCharEffect);
    hud::NativeSize(imageChainEffect);
    StartSequence(PlayChainEffect(), "PlayChainEffect");
}

platform::Sequence UIManager::PlayChainEffect() {
    hud::Show(imageChainCharEffect, true);
    hud::Replay(tweenScaleChainEffect);
    hud::Replay(tweenAlphaChainEffect);
    // The sequence pauses here and the banner is hidden after this fixed time, not when the tweens
    // end. A tween longer than this would be cut off.
    co_await platform::WaitSeconds{chainBannerSeconds};
    ClearChainEffect();
}

void UIManager::ClearChainEffect() { hud::Show(imageChainCharEffect, false); }

void UIManager::ShowDigits(const std::array<platform::Image*, 3>& places, int count) {
    // Keeps a minus sign and a fourth digit out of the string: -3 shows as 0 and 1200 as 999.
    const int n = std::clamp(count, 0, largestCount);
    const std::string digits = std::to_string(n);
    const ResourceManager* r = ResourceManager::GetInstance();
    // The leading digit always stands in place 2, the next ones in places 1 and 0.
    for (std::size_t i = 0; i < places.size(); ++i) {
        // For 42, place 2 gets the 4, place 1 gets the 2 and place 0 is hidden.
        platform::Image* place = places[places.size() - 1 - i];
        const bool used = i < digits.size();
        hud::Show(place, used);
        if (used && r != nullptr && place != nullptr) place->sprite = r->comboCountSprites[digits[i] - '0'];
        hud::NativeSize(place);
    }
}

void UIManager::SetComboEffect(bool isOn, int count) {
    hud::Show(objComboEffect, isOn);
    // Switching off only hides the parent object; the digits keep their last pictures until the
    // next count.
    if (!isOn) return;
    ShowDigits(imageComboTexts, count);
    hud::Replay(tweenScaleComboText);
}
