// GameMaster's slice for the small markers that ride on pieces: the hit-point number of saucers,
// jails, time bombs, breakable walls and reapers, the colour marks of reapers and the boss's number.
// A marker is in use while its object is active; it rides as a child of its piece and is parked
// under objectsParent when the piece leaves.

#include <algorithm>
#include <string>

#include "board/Ball.h"
#include "board/GameMaster.h"
#include "core/ResourceManager.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Widgets.h"

namespace {

using Kind = DataMaster::BallType;

constexpr platform::Color red{1.0f, 0.0f, 0.0f, 1.0f};
constexpr platform::Color black{0.0f, 0.0f, 0.0f, 1.0f};
constexpr platform::Color green{0.0f, 1.0f, 0.0f, 1.0f};
constexpr platform::Color bossDigitColour{0.3f, 0.14f, 0.04f, 1.0f};
constexpr platform::Vec2 onesAlone{0.0f, -0.16f};
constexpr platform::Vec2 onesBesideTens{0.07f, -0.16f};
constexpr platform::Vec2 bossOnesAlone{0.0f, 0.25f};
constexpr platform::Vec2 bossTens{-0.1f, 0.25f};
constexpr platform::Vec2 bossOnesBesideTens{0.1f, 0.25f};
// Two digits are all the boss's label holds.
constexpr int bossHpShownMax = 99;

// The list's entry, or null outside it.
template <typename List>
typename List::value_type At(const List& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : nullptr;
}

void Attach(platform::Node& marker, Ball& ball) {
    marker.SetParent(ball.GetNode());
    marker.localPosition = {};
    marker.localRotation = 0.0f;
    marker.SetActive(true);
}

void Park(platform::Node* marker, platform::Node* parent) {
    if (marker == nullptr) return;
    marker->SetActive(false);
    if (parent != nullptr) marker->SetParent(*parent);
}

void Place(platform::SpriteRenderer* digit, platform::Vec2 position) {
    if (digit != nullptr) digit->GetNode().localPosition = {position.x, position.y, 0.0f};
}

void Show(platform::SpriteRenderer* digit, bool shown) {
    if (digit != nullptr) digit->GetNode().SetActive(shown);
}

void Paint(platform::SpriteRenderer* digit, int value, platform::Color colour) {
    if (digit == nullptr) return;
    digit->sprite = Ball::Resources().countSprites[value];
    digit->color = colour;
}

// The two digits of a number: the tens (capped at 9) only from 10 up; the ones never below 0.
struct Digits {
    int tens;
    int ones;
};
Digits DigitsOf(int hp) {
    const int tens = static_cast<int>(static_cast<float>(hp) * 0.1f);
    const int ones = hp % 10;
    return {tens, ones < 1 ? 0 : ones};
}

// The number's colour: black while a time bomb counts, green for a saucer nothing locks, red
// for everything else.
platform::Color NumberColour(const Ball& ball) {
    if (ball.BallType() != Kind::UFO) return red;
    if (ball.timeCount > 0) return black;
    if (ball.timeCount == 0 && ball.lockCount == 0 && ball.reaperLockCount == 0) return green;
    return red;
}

template <typename List>
int FirstFree(const List& markers, const char* what, const char* without) {
    for (std::size_t i = 0; i < markers.size(); ++i) {
        if (markers[i] != nullptr && !markers[i]->ActiveSelf()) return static_cast<int>(i);
    }
    platform::LogWarning(std::string("Every ") + what + " (" + std::to_string(markers.size()) +
                         ") is in use; the new piece " + without);
    return static_cast<int>(markers.size());
}

// Pieces that keep a hit-point marker for as long as they live.
bool CarriesHpMarker(const Ball& ball) {
    return ball.BallType() == Kind::UFO || ball.isReaperBall || ball.isBreakableWall;
}

}  // namespace

// Sharing a marker would show one piece's number on another: when every marker is in use, the
// new piece goes without (an index past the last marker).
int GameMaster::GetUfoIndex() { return FirstFree(objImageUFOHps, "hit-point marker", "shows no number"); }

void GameMaster::SetUFOHpTarget(Ball* ball) {
    if (ball == nullptr) return;
    if (platform::Node* marker = At(objImageUFOHps, ball->ufoIndex)) Attach(*marker, *ball);
}

void GameMaster::ChangeUFOHpUI(Ball* ufoBall, int hp) {
    if (ufoBall == nullptr) return;
    const platform::Node* marker = At(objImageUFOHps, ufoBall->ufoIndex);
    if (marker == nullptr || marker->Parent() != &ufoBall->GetNode()) return;
    const Digits digits = DigitsOf(hp);
    const platform::Color colour = NumberColour(*ufoBall);
    platform::SpriteRenderer* tens = At(spriteUFOHPTens, ufoBall->ufoIndex);
    platform::SpriteRenderer* ones = At(spriteUFOHPOnes, ufoBall->ufoIndex);
    const bool twoDigits = digits.tens >= 1;
    Show(tens, twoDigits);
    if (twoDigits) Paint(tens, std::min(digits.tens, 9), colour);
    Paint(ones, digits.ones, colour);
    Place(ones, twoDigits ? onesBesideTens : onesAlone);
}

void GameMaster::ChangeUFOHpUI(Ball* ufoBall) {
    if (ufoBall != nullptr) ChangeUFOHpUI(ufoBall, ufoBall->Hp());
}

int GameMaster::GetReaperIndex() { return FirstFree(objImageJailBalls, "reaper marker", "shows no colour marks"); }

void GameMaster::SetJailBallTarget(Ball* ball, std::span<const bool> isMarked) {
    if (ball == nullptr) return;
    platform::Node* marker = At(objImageJailBalls, ball->jailIndex);
    if (marker == nullptr) return;
    Attach(*marker, *ball);
    if (isMarked.size() < colourCount) return;
    const std::array<platform::SpriteRenderer*, jailMarkerCount>* marks[] = {&spriteJailBallA, &spriteJailBallB, &spriteJailBallC,
                                                              &spriteJailBallD, &spriteJailBallE};
    for (int c = 0; c < colourCount; ++c) Show(At(*marks[c], ball->jailIndex), isMarked[static_cast<std::size_t>(c)]);
}

void GameMaster::SetBossHpTarget(Ball* ball) {
    if (ball == nullptr || objImageBossHp == nullptr) return;
    Attach(*objImageBossHp, *ball);
    for (platform::SpriteRenderer* digit : {spriteBossHPTen, spriteBossHPOne}) {
        if (digit != nullptr) digit->color = bossDigitColour;
    }
}

void GameMaster::ChangeBossHpUI(int hp) {
    const Digits digits = DigitsOf(std::clamp(hp, 0, bossHpShownMax));
    const bool twoDigits = digits.tens >= 1;
    Show(spriteBossHPTen, twoDigits);
    if (twoDigits && spriteBossHPTen != nullptr) {
        Place(spriteBossHPTen, bossTens);
        spriteBossHPTen->sprite = Ball::Resources().countSprites[digits.tens];
    }
    if (spriteBossHPOne != nullptr) spriteBossHPOne->sprite = Ball::Resources().countSprites[digits.ones];
    Place(spriteBossHPOne, twoDigits ? bossOnesBesideTens : bossOnesAlone);
}

void GameMaster::ResetUFOHpUI(int index) { Park(At(objImageUFOHps, index), objectsParent); }

void GameMaster::ResetJailBallUI(int index) { Park(At(objImageJailBalls, index), objectsParent); }

void GameMaster::ResetAllUFOHpUI() {
    for (platform::Node* marker : objImageUFOHps) Park(marker, objectsParent);
}

void GameMaster::ResetAllJailBallUI() {
    for (platform::Node* marker : objImageJailBalls) Park(marker, objectsParent);
}

void GameMaster::ResetBossHpUI() { Park(objImageBossHp, objectsParent); }

// A piece carried into the next mission step keeps its marker; a marker whose piece is gone, or
// that rides on a piece it no longer belongs to, is parked.
void GameMaster::CheckAllUFOHpUI() {
    for (platform::Node* marker : objImageUFOHps) {
        if (marker == nullptr || !marker->ActiveSelf()) continue;
        const Ball* ball = marker->Parent() != nullptr ? marker->Parent()->GetComponent<Ball>() : nullptr;
        if (ball == nullptr || ball->IsDead() || !CarriesHpMarker(*ball)) Park(marker, objectsParent);
    }
}

void GameMaster::CheckAllJailBallUI() {
    for (platform::Node* marker : objImageJailBalls) {
        if (marker == nullptr || !marker->ActiveSelf()) continue;
        const Ball* ball = marker->Parent() != nullptr ? marker->Parent()->GetComponent<Ball>() : nullptr;
        if (ball == nullptr || ball->IsDead() || !ball->isReaperBall) Park(marker, objectsParent);
    }
}

void GameMaster::CheckBossHpUI() {
    if (objImageBossHp == nullptr || !objImageBossHp->ActiveSelf()) return;
    const Ball* boss = bossBall.Get();
    if (boss == nullptr || boss->IsDead()) ResetBossHpUI();
}

void GameMaster::ParkMarkersOf(const Ball& ball) {
    const platform::Node* node = &ball.GetNode();
    const auto parkIfOn = [&](platform::Node* marker) {
        if (marker != nullptr && marker->Parent() == node) Park(marker, objectsParent);
    };
    for (platform::Node* marker : objImageUFOHps) parkIfOn(marker);
    for (platform::Node* marker : objImageJailBalls) parkIfOn(marker);
    parkIfOn(objImageBossHp);
}

void GameMaster::ReleaseHpMarker(const Ball& ball) {
    platform::Node* marker = At(objImageUFOHps, ball.ufoIndex);
    if (marker != nullptr && marker->Parent() == &ball.GetNode()) Park(marker, objectsParent);
}
