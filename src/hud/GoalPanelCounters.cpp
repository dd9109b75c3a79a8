// The slice of UIManager that changes what the goal panel shows during play: the goal counters
// (each delayed change lands 0.95 s after its own call), the rank-mode labels, the over-link
// gauge, the dangle slots and the damage labels over a hit boss or saucer.
#include <string>

#include "board/Ball.h"
#include "core/ResourceManager.h"
#include "hud/HudWidgets.h"
#include "hud/UIManager.h"
#include "platform/Scene.h"

namespace {

using Goal = DataMaster::GoalType;

// Both damage sequences wait this long before hiding their label, so the tweens have this much
// time to be seen.
constexpr float damageLabelSeconds = 1.0f;
// Used twice: the label starts this far above the hit ball and then rises by the same amount.
constexpr float bossDamageRise = 75.0f;
constexpr float ufoDamageRise = 100.0f;
// The tens digit has a single picture, so it stops at 9 however long the time is.
constexpr int largestTimerTens = 9;
// With a tens digit showing, the ones digit moves 7 to the right; alone it stands in the middle.
constexpr platform::Vec2 timerOnesBeside{7.0f, -30.0f};
constexpr platform::Vec2 timerOnesAlone{0.0f, -30.0f};

// Takes the length from the array's type, so the check follows any change in size. The negative
// test has to come before the cast, which would turn -1 into a huge number.
template <std::size_t N>
bool Within(const std::array<platform::Text*, N>&, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < N;
}

}  // namespace

// Common entry for the goal counter methods below; it starts the change as a sequence so that the
// caller needn't wait for it.
void UIManager::StartGoalCount(Goal goalType, int count, bool isDelay, int typeIndex) {
    StartSequence(PlayChangeGoalCount(goalType, count, isDelay, typeIndex), "PlayChangeGoalCount");
}

// Finds the counter and clear icon for the kind, then either writes the number or marks the goal
// as cleared. The count is passed by value, so after a delay it shows the count given at the call,
// not a newer one.
platform::Sequence UIManager::PlayChangeGoalCount(Goal goalType, int count, bool isDelay, int typeIndex) {
    if (isDelay) co_await platform::WaitSeconds{goalCountDelay};
    platform::Text* counter = nullptr;
    platform::Node* clearIcon = nullptr;
    // The cast is made before any range check, so i may only be used after Within has accepted
    // typeIndex.
    const auto i = static_cast<std::size_t>(typeIndex);
    switch (goalType) {
        case Goal::Star:
            if (!Within(targetBallsCount, typeIndex)) co_return;
            counter = targetBallsCount[i];
            clearIcon = objBallsClearIcon[i];
            break;
        case Goal::Special:
            if (!Within(targetBombsCount, typeIndex)) co_return;
            counter = targetBombsCount[i];
            clearIcon = objBombsClearIcon[i];
            break;
        case Goal::ColorBox:
            if (!Within(targetColorBoxesCount, typeIndex)) co_return;
            counter = targetColorBoxesCount[i];
            clearIcon = objColorBoxesClearIcon[i];
            break;
        // These kinds leave without a change. Score, combo, boss and the all-clear goal have their
        // own methods below.
        case Goal::Score:
        case Goal::Boss:
        case Goal::ClearAllStar:
        case Goal::Combo:
        case Goal::End: co_return;
        // The remaining kinds have one counter each, taken from the same table that the set-up
        // methods use, and ignore typeIndex.
        default: {
            const SingleGoal goal = Single(goalType);
            counter = goal.counter;
            clearIcon = goal.clearIcon;
        }
    }
    // Zero or less counts as done and is never written as a number. A later positive count doesn't
    // hide the clear icon again; the Init methods do that when a slot is set up.
    if (count > 0) {
        hud::Write(counter, count);
    } else {
        hud::Show(clearIcon, true);
        hud::Write(counter, "");
    }
}

// The single-counter kinds always name slot 5 of their kind, which none of them reads.
void UIManager::ChangeRockGoalCount(int count, bool isDelay) { StartGoalCount(Goal::Rock, count, isDelay, colourCount); }
void UIManager::ChangeBatGoalCount(int count, bool isDelay) { StartGoalCount(Goal::Bat, count, isDelay, colourCount); }
void UIManager::ChangeGhostGoalCount(int count, bool isDelay) { StartGoalCount(Goal::Ghost, count, isDelay, colourCount); }
void UIManager::ChangeJellyGoalCount(int count, bool isDelay) { StartGoalCount(Goal::Jelly, count, isDelay, colourCount); }
void UIManager::ChangeFrogGoalCount(int count, bool isDelay) { StartGoalCount(Goal::Frog, count, isDelay, colourCount); }
void UIManager::ChangeIceGoalCount(int count, bool isDelay) { StartGoalCount(Goal::Ice, count, isDelay, colourCount); }
void UIManager::ChangeWebGoalCount(int count, bool isDelay) { StartGoalCount(Goal::SpiderWeb, count, isDelay, colourCount); }
void UIManager::ChangeJailGoalCount(int count, bool isDelay) { StartGoalCount(Goal::Jail, count, isDelay, colourCount); }
void UIManager::ChangeReaperGoalCount(int count, bool isDelay) { StartGoalCount(Goal::Reaper, count, isDelay, colourCount); }
void UIManager::ChangeTimeBombGoalCount(int count, bool isDelay) {
    StartGoalCount(Goal::TimeBomb, count, isDelay, colourCount);
}
void UIManager::ChangeDropGoalCount(int count, bool isDelay) { StartGoalCount(Goal::Drop, count, isDelay, colourCount); }
void UIManager::ChangeUFOGoalCount(int count, bool isDelay) { StartGoalCount(Goal::UFO, count, isDelay, colourCount); }
void UIManager::ChangeOverGoalCount(int count, bool isDelay) { StartGoalCount(Goal::Over, count, isDelay, colourCount); }
void UIManager::ChangeGoldKeyGoalCount(int count, bool isDelay) {
    StartGoalCount(Goal::GoldKey, count, isDelay, colourCount);
}
void UIManager::ChangeCloudGoalCount(int count, bool isDelay) { StartGoalCount(Goal::Cloud, count, isDelay, colourCount); }

// The colour's number picks the counter; one outside the array makes the sequence end without a
// change.
void UIManager::ChangeStarGoalCount(DataMaster::BallType type, int count, bool isDelay) {
    StartGoalCount(Goal::Star, count, isDelay, ToInt(type));
}

void UIManager::ChangeColorBoxGoalCount(DataMaster::BallType type, int count, bool isDelay) {
    StartGoalCount(Goal::ColorBox, count, isDelay, ToInt(type));
}

// Always passes false for the delay, so a bomb count has no wait before it changes.
void UIManager::ChangeBombCount(DataMaster::BombType type, int count) {
    StartGoalCount(Goal::Special, count, false, ToInt(type));
}

// The combined slot has its own counter and needs no index, so it has its own sequence instead of
// going through PlayChangeGoalCount.
void UIManager::ChangeAllStarGoalCount(int count, bool isDelay) {
    StartSequence(PlayChangeAllStarGoalCount(count, isDelay), "PlayChangeAllStarGoalCount");
}

platform::Sequence UIManager::PlayChangeAllStarGoalCount(int count, bool isDelay) {
    if (isDelay) co_await platform::WaitSeconds{goalCountDelay};
    if (count > 0) {
        hud::Write(targetAllClearCount, count);
    } else {
        // The entry at colourCount belongs to the combined slot that InitBallCountSlots shows when
        // every colour must be cleared.
        hud::Show(objBallsClearIcon[colourCount], true);
        hud::Write(targetAllClearCount, "");
    }
}

// Writes the number at once and leaves the clear icon alone, even at 0; ChangeStarGoalCount is the
// one that marks a colour as done.
void UIManager::SetBallCount(DataMaster::BallType ballType, int value) {
    if (!Within(targetBallsCount, ToInt(ballType))) return;
    hud::Write(targetBallsCount[static_cast<std::size_t>(ToInt(ballType))], value);
}

// The clear icon and the all-clear mark are opposites, so exactly one is asked to show. It works
// both ways: passing false brings the mark back. The combined entry at colourCount is rejected by
// the range test.
void UIManager::ChangeAllClearGoalCount(DataMaster::BallType colour, bool isClear) {
    const int index = ToInt(colour);
    if (index < 0 || index >= colourCount) return;
    hud::Show(objBallsClearIcon[static_cast<std::size_t>(index)], isClear);
    hud::Show(objStarAllClearMarks[static_cast<std::size_t>(index)], !isClear);
}

void UIManager::SetTargetScore(int score) { hud::Write(targetScoreCount, score); }

// Score goals are cleared here, since PlayChangeGoalCount ignores the Score kind.
void UIManager::SetClearScoreGoalUI() {
    hud::Show(objScoreClearIcon, true);
    hud::Write(targetScoreCount, "");
}

void UIManager::SetTargetBossCount(int count) { hud::Write(targetBossCount, count); }

// The goal is done only when no boss is left and the current one has no hit points: 0 left with 30
// hit points still shows the counter.
void UIManager::SetBosssGoalUI(int leftBoss, int bossHp) {
    const bool isDone = leftBoss <= 0 && bossHp <= 0;
    hud::Show(objBossClearIconAfter, isDone);
    hud::Show(targetBossCount, !isDone);
}

// The target is drawn as digit pictures rather than text. Setting it also hides the clear icon, so
// call ChangeComboGoalClear after this, not before.
void UIManager::SetTargetComboCount(int count) {
    ShowDigits(imageGoalComboTexts, count);
    hud::Show(obComboClearIcon, false);
}

void UIManager::ChangeComboGoalClear() { hud::Show(obComboClearIcon, true); }

void UIManager::SetTargetRankScore(int value) { hud::Write(targetRankScoreCount, value); }
void UIManager::SetTargetRankLink(int value) { hud::Write(targetRankLinkCount, value); }
void UIManager::SetTargetRankCombo(int value) { hud::Write(targetRankComboCount, value); }
void UIManager::SetBestRankScore(int value) { hud::Write(bestRankScoreCount, value); }
void UIManager::SetBestRankLink(int value) { hud::Write(bestRankLinkCount, value); }
void UIManager::SetBestRankCombo(int value) { hud::Write(bestRankComboCount, value); }

// Rush mode has two labels, level and score, which are set together.
void UIManager::SetTargetRankRush(int level, int score) {
    hud::Write(targetRankRushLevelCount, level);
    hud::Write(targetRankRushScoreCount, score);
}

void UIManager::SetActiveOverLinkGauge(bool isOn) { hud::Show(objOverLinkGauge, isOn); }

// Does nothing while the gauge is hidden, and then the stored counts stay as they were. Turn the
// gauge on with SetActiveOverLinkGauge before sending values.
void UIManager::SetOverLinkGauge(int count, int countMax) {
    if (!hud::IsShown(objOverLinkGauge)) return;
    uiOverCount = count;
    uiOverCountMax = countMax;
    // A gauge without a length to reach stays empty rather than dividing by nothing.
    const float fill = countMax > 0 ? static_cast<float>(count) / static_cast<float>(countMax) : 0.0f;
    // The casts above keep the fraction: 3 of 6 gives 0.5, where whole-number division would give
    // 0. The effect shows from a full gauge upwards, so a count past the maximum keeps it on.
    hud::Fill(imageOverGoalGauge, fill);
    hud::Show(objOverLinkEffect, fill >= 1.0f);
    hud::Write(textOverLinkGauge, count);
    hud::Write(textOverLinkGaugeMax, countMax);
}

// Empties the gauge but keeps the maximum from the last SetOverLinkGauge and writes it again.
// Unlike that method, it also works while the gauge is hidden.
void UIManager::ResetOverLinkGauge() {
    uiOverCount = 0;
    hud::Fill(imageOverGoalGauge, 0.0f);
    hud::Write(textOverLinkGauge, 0);
    hud::Write(textOverLinkGaugeMax, uiOverCountMax);
    hud::Show(objOverLinkEffect, false);
}

// Copies whatever sprite the goal picture has now, so the goal picture must be set first, as
// InitOverCountSlots does.
void UIManager::SetOverLinkGaugeIcon() {
    if (imageOverGaugeIcon != nullptr && imageOverGoal != nullptr) hud::Picture(imageOverGaugeIcon, imageOverGoal->sprite);
}

// Takes the icon straight from the resources instead of copying it from the goal picture.
void UIManager::SetOverLinkGaugeIconRank() {
    if (const ResourceManager* r = ResourceManager::GetInstance()) hud::Picture(imageOverGaugeIcon, r->overIconSprite);
}

namespace {

// Range check shared by the dangle methods; those using it ignore an index outside 0 to
// dangleCount - 1.
bool IsDangle(int index) { return index >= 0 && index < UIManager::dangleCount; }

}  // namespace

void UIManager::ResetDangleSlots() {
    for (std::size_t i = 0; i < dangleCount; ++i) {
        hud::Show(imageDangles[i], false);
        hud::Show(imageDangleBalls[i], false);
    }
}

// Shows the dangle with its ball hidden; InitDangleBalls shows the ball, so it has to come after
// this call.
void UIManager::InitDangleSlots(int index, const std::string& dangleSprite, bool isCover) {
    if (!IsDangle(index)) return;
    const auto i = static_cast<std::size_t>(index);
    hud::Show(imageDangles[i], true);
    if (imageDangles[i] != nullptr) imageDangles[i]->sprite = dangleSprite;
    hud::Show(imageDangleBalls[i], false);
    hud::Show(imageDangleCovers[i], isCover);
}

void UIManager::HideDangleSlots(int index) {
    if (IsDangle(index)) hud::Show(imageDangles[static_cast<std::size_t>(index)], false);
}

void UIManager::HideDangleBall(int index) {
    if (IsDangle(index)) hud::Show(imageDangleBalls[static_cast<std::size_t>(index)], false);
}

// The ball is shown before its sprite is chosen. An empty name falls back to the first seed ball
// picture, and if there are no resources either, the old sprite stays.
void UIManager::InitDangleBalls(int index, const std::string& ballSprite) {
    if (!IsDangle(index)) return;
    platform::Image* ball = imageDangleBalls[static_cast<std::size_t>(index)];
    hud::Show(ball, true);
    if (ball == nullptr) return;
    if (!ballSprite.empty()) {
        ball->sprite = ballSprite;
    } else if (const ResourceManager* r = ResourceManager::GetInstance()) {
        ball->sprite = r->seedBallSprites[0];
    }
}

bool UIManager::IsActiveDangleSlot(int index) const {
    return IsDangle(index) && hud::IsShown(imageDangles[static_cast<std::size_t>(index)]);
}

// Writes at once; ChangeDangleHpText is the delayed form and ends up here.
void UIManager::SetDangleHpText(int index, const std::string& hpString) {
    if (IsDangle(index)) hud::Write(textDangles[static_cast<std::size_t>(index)], hpString);
}

void UIManager::ChangeDangleHpText(int index, const std::string& hpString) {
    StartSequence(PlayChangeDangleHpText(index, hpString), "PlayChangeDangleHpText");
}

// Takes the string by value on purpose: the caller's string may be gone by the time the wait ends,
// so the sequence needs its own copy. The index is checked after the wait, in SetDangleHpText.
platform::Sequence UIManager::PlayChangeDangleHpText(int index, std::string hpString) {
    co_await platform::WaitSeconds{goalCountDelay};
    SetDangleHpText(index, hpString);
}

// Draws the time as one or two digit pictures, and a negative time hides both. For 27 the digits
// are 2 and 7; for 7 the tens picture is hidden and the ones stands in the middle.
void UIManager::SetDangleTimerText(int index, int time) {
    if (!IsDangle(index)) return;
    const auto i = static_cast<std::size_t>(index);
    platform::Image* tens = imageDangleTimerTens[i];
    platform::Image* ones = imageDangleTimerOnes[i];
    if (time < 0) {
        hud::Show(tens, false);
        hud::Show(ones, false);
        return;
    }
    hud::Show(tens, true);
    hud::Show(ones, true);
    // The tens are capped but the ones are not, so 120 gives tens 9 and ones 0 and is drawn as 90.
    // The cap keeps the index into the digit pictures within 0 to 9.
    const int t = std::min(time / 10, largestTimerTens);
    hud::Show(tens, t > 0);
    if (const ResourceManager* r = ResourceManager::GetInstance()) {
        if (tens != nullptr) tens->sprite = r->countSprites[t];
        if (ones != nullptr) ones->sprite = r->countSprites[time % 10];
    }
    if (ones != nullptr) hud::Place(&ones->GetNode(), t > 0 ? timerOnesBeside : timerOnesAlone);
}

// The board's effects stand in the world: the picture's place on the canvas is turned back
// through the camera into the world point drawn under it.
platform::Vec2 UIManager::GetDangleTimerPos(int index) const {
    // An index out of range or a missing picture gives a default Vec2, which the caller can't tell
    // from a real position.
    if (!IsDangle(index) || imageDangleBalls[static_cast<std::size_t>(index)] == nullptr) return {};
    const platform::Vec2 onCanvas = imageDangleBalls[static_cast<std::size_t>(index)]->GetNode().WorldPosition();
    // Without a scaler the default reference resolution is used, so the division below still has a
    // size to work with.
    const platform::Vec2 size = canvasScaler != nullptr ? canvasScaler->referenceResolution : platform::CanvasScaler{}.referenceResolution;
    // Canvas positions are measured from the centre, while the viewport runs from 0 to 1 from a
    // corner, hence the added 0.5. On a canvas 800 wide, x = 200 gives 0.25 + 0.5 = 0.75.
    const platform::Vec2 viewport{onCanvas.x / size.x + 0.5f, onCanvas.y / size.y + 0.5f};
    return platform::Scene::Current().MainCamera().ViewportToWorldPoint(viewport);
}

void UIManager::ResetDangleColors(const std::array<int, dangleCount>& dangleColorsTemp) { dangleColors = dangleColorsTemp; }

// Writes the label and sets the tween's path before starting the sequence, since the sequence
// replays that tween. If the ball maps to y = 100 on the canvas, the label goes from 175 to 250.
void UIManager::ShowBossDamage(const Ball* ball, int damage) {
    if (ball == nullptr) return;
    hud::Write(targetBossHpDamage, "-" + std::to_string(damage));
    const platform::Vec2 world = ball->Position();
    const platform::Vec2 start = ChangeUIVector(world.x, world.y) + platform::Vec2{0.0f, bossDamageRise};
    if (tweenPosHitBoss != nullptr) {
        tweenPosHitBoss->from = {start.x, start.y, 0.0f};
        tweenPosHitBoss->to = {start.x, start.y + bossDamageRise, 0.0f};
    }
    StartSequence(PlayBossDamage(), "PlayBossDamage");
}

platform::Sequence UIManager::PlayBossDamage() {
    hud::Show(targetBossHpDamage, true);
    hud::Replay(tweenPosHitBoss);
    hud::Replay(tweenAlphaHitBoss);
    co_await platform::WaitSeconds{damageLabelSeconds};
    hud::Show(targetBossHpDamage, false);
}

// Several saucers can be hit close together, so there is a pool of labels and the first inactive
// one is taken. When all are in use, this hit shows no label.
void UIManager::ShowUFODamage(const Ball* ball, int damage) {
    if (ball == nullptr) return;
    for (platform::Text* label : targetUFOHpDamages) {
        if (label == nullptr || label->GetNode().ActiveSelf()) continue;
        hud::Write(label, "-" + std::to_string(damage));
        const platform::Vec2 world = ball->Position();
        const platform::Vec2 start = ChangeUIVector(world.x, world.y) + platform::Vec2{0.0f, ufoDamageRise};
        // The tween is looked up on the label itself, since each label in the pool moves on its
        // own path. Without one the label still shows, but no path is set.
        if (auto* rise = label->GetNode().GetComponent<platform::TweenPosition>()) {
            rise->from = {start.x, start.y, 0.0f};
            rise->to = {start.x, start.y + ufoDamageRise, 0.0f};
        }
        StartSequence(PlayUFODamage(label), "PlayUFODamage");
        return;
    }
}

// The caller has already ruled out a null label. The node is held by reference across the wait, so
// it must outlive the sequence.
platform::Sequence UIManager::PlayUFODamage(platform::Text* label) {
    platform::Node& node = label->GetNode();
    node.SetActive(true);
    hud::Replay(node.GetComponent<platform::TweenPosition>());
    hud::Replay(node.GetComponent<platform::TweenAlpha>());
    co_await platform::WaitSeconds{damageLabelSeconds};
    // Going inactive is also what returns the label to the pool, because ShowUFODamage takes only
    // inactive ones.
    node.SetActive(false);
}
