// The slice of UIManager that sends the flying release effects: where each released piece's icon
// flies, the pulse of the slot it lands on, the clearing of every flight at once, and the two
// short character animations (the clear character and the five-turns-left warning character).
#include <algorithm>
#include <optional>

#include "board/Ball.h"
#include "core/AudioManager.h"
#include "core/GameObjectPool.h"
#include "core/ResourceManager.h"
#include "hud/HudWidgets.h"
#include "hud/ReleaseEffect.h"
#include "hud/UIManager.h"
#include "platform/Scene.h"
#include "platform/SkeletalAnimation.h"

namespace {

using Kind = DataMaster::BallType;
using Goal = DataMaster::GoalType;

// Start points stand this much above the viewport's centre line.
constexpr float startLift = 100.0f;
// ReleaseEffect has a constant of the same value and treats a colour aimed at this height as a
// sideways flight. Other kinds aimed here do fly up to it.
constexpr float offScreenY = 900.0f;
// A bomb without a target drops straight down to this height, keeping its start x.
constexpr float bombDropY = -662.5f;
constexpr float batSideX = 520.0f;
constexpr float clearCharSeconds = 1.0f;
constexpr float warnCharInSeconds = 1.25f;
constexpr float warnCharOutSeconds = 0.75f;

// Where a released piece's icon goes; no route, no flight.
struct Route {
    // A point local to the star pool, made by StartPoint or SlotPoint or put together from such a
    // start point.
    platform::Vec2 to;
    // True only when the icon flies to a ball. It decides whether the target's handle and the
    // diffuse flag are passed on to the flight.
    bool toTarget = false;
};

void Pulse(platform::TweenScale* pulse) { hud::Replay(pulse); }

// The check has to come first, as a node cannot be taken from a null widget. A null result is
// accepted by SlotPoint.
platform::Node* NodeOf(platform::Component* widget) { return widget != nullptr ? &widget->GetNode() : nullptr; }

// The target may be destroyed or die while the icon is in the air, so both cases are tested when
// it lands.
bool IsAlive(const BallHandle& handle) {
    const Ball* ball = handle.Get();
    return ball != nullptr && !ball->IsDead();
}

}  // namespace

platform::Vec2 UIManager::StartPoint(platform::Vec2 world) const {
    // The world position goes through the camera to viewport coordinates and from there to canvas
    // pixels. Without a canvas scaler a default-built one does the conversion, so the result is
    // still usable.
    const platform::Vec2 viewport = platform::Scene::Current().MainCamera().WorldToViewportPoint(world);
    const platform::CanvasScaler reference;
    const platform::Vec2 point = (canvasScaler != nullptr ? *canvasScaler : reference).ViewportToCanvas(viewport);
    // Target balls go through this function too, so both ends of a ball-to-ball flight are raised
    // by the same 100 and the path keeps its direction.
    return {point.x, point.y + startLift};
}

platform::Vec2 UIManager::SlotPoint(const platform::Node* slot) const {
    if (slot == nullptr) return {};
    // The slot's offset from the star pool is what counts, since flights are placed in the pool's
    // local space; sizeFix then scales the world distance. A null slot gives the pool's own
    // origin.
    const platform::Vec2 origin = starPool != nullptr ? starPool->GetNode().WorldPosition() : platform::Vec2{};
    return (slot->WorldPosition() - origin) * sizeFix;
}

ReleaseEffect* UIManager::TakeEffect() {
    if (starPool == nullptr) return nullptr;
    platform::Node* node = starPool->Pop();
    if (node == nullptr) return nullptr;
    ReleaseEffect* effect = node->GetComponent<ReleaseEffect>();
    // A popped node that lacks the component goes straight back, so it is not lost to the pool.
    // When an effect is returned, the caller must start its flight, because only a started flight
    // gives the object back.
    if (effect == nullptr) starPool->Push(node);
    return effect;
}

void UIManager::ShowReleaseEffect(Kind type, platform::Vec2 ballPos, bool isGoToLeft) {
    const bool isColour = DataMaster::IsColor(type);
    if (!isColour && type != Kind::Over) return;
    // The goal is checked before an effect is taken, as one taken and not flown would stay out of
    // the pool.
    if (type == Kind::Over && !IsSingleGoalOpen(Goal::Over)) return;
    ReleaseEffect* effect = TakeEffect();
    if (effect == nullptr) return;
    const platform::Vec2 start = StartPoint(ballPos);
    if (isColour) {
        // The height of exactly 900 is a signal rather than a place: the effect swaps it for a
        // point at the side that isGoToLeft names.
        effect->ShowReleaseEffect(starPool, type, start, {start.x, offScreenY}, isGoToLeft);
    } else {
        effect->ShowReleaseEffect(starPool, type, start, SlotPoint(objTargetOverSlot), true);
    }
    // The list is what ClearAllReleaseEffect walks. The node leaves it again when the effect
    // returns to its pool.
    releaseEffectList.push_back(&effect->GetNode());
}

void UIManager::ShowReleaseEffect(const Ball* ball, const Ball* targetBall, bool isGoToLeft, bool isDiffuseEffect,
                                  DataMaster::BombType bombType, const std::string& spritePick, bool isTutoEffect) {
    if (ball == nullptr || !ReleaseEffect::HasIcon(*ball)) return;
    const platform::Vec2 start = StartPoint(ball->Position());
    const bool target = targetBall != nullptr;
    const platform::Vec2 targetPoint = target ? StartPoint(targetBall->Position()) : platform::Vec2{};
    const platform::Vec2 up{start.x, offScreenY};
    const auto toSlot = [this](const platform::Node* slot) { return Route{SlotPoint(slot), false}; };
    // A closed goal yields no route, so the piece does not fly at all, while toGoalOr sends it to
    // a substitute point instead.
    const auto toGoal = [&](Goal kind) -> std::optional<Route> {
        const SingleGoal goal = Single(kind);
        if (!IsOpen(goal.slot, goal.counter)) return std::nullopt;
        return toSlot(goal.slot);
    };
    const auto toGoalOr = [&](Goal kind, platform::Vec2 otherwise) {
        return toGoal(kind).value_or(Route{otherwise, false});
    };

    // The route is settled before an icon is taken, so a piece that flies nowhere takes none.
    std::optional<Route> route;
    const Kind kind = ball->BallType();
    if (DataMaster::IsColor(kind)) {
        const auto colour = static_cast<std::size_t>(ToInt(kind));
        // The all-clear goal counts as open while its counter has any text written.
        const bool isAllClearOpen = !hud::Written(targetAllClearCount).empty();
        const bool isColourOpen = IsOpen(objTargetBallSlots[colour], targetBallsCount[colour]);
        // A target ball comes before every goal, so the icon flies to it whether or not the
        // colour's slot is open.
        if (target) {
            route = Route{targetPoint, true};
        } else if (ball->Hp() >= 1) {
            // A covered colour counts for its cover and not for its colour. Frog is tested before
            // web, and any other cover is jelly; if that goal is closed nothing flies.
            route = toGoal(ball->isCoverFrog ? Goal::Frog : ball->isCoverWeb ? Goal::SpiderWeb : Goal::Jelly);
        } else if (isAllClearOpen || isColourOpen) {
            // In the tutorial case the icon heads for the all-clear slot when that is open and
            // shown. In play it heads for the colour's own slot. Failing that, both use the
            // off-screen point, which the effect turns into a sideways flight.
            if (isTutoEffect) {
                route = isAllClearOpen && hud::IsShown(objTargetBallSlots[colourCount])
                            ? toSlot(objTargetBallSlots[colourCount])
                            : Route{up, false};
            } else {
                route = isColourOpen ? toSlot(objTargetBallSlots[colour]) : Route{up, false};
            }
        }
    } else {
        switch (kind) {
            case Kind::Bomb: route = target ? Route{targetPoint, true} : Route{{start.x, bombDropY}, false}; break;
            case Kind::Boss:
                // A boss only sends icons to a target, and only the water and ice bosses do so,
                // which are the two that SetBallIcon has a picture for.
                if (target && (ball->bossType == DataMaster::BossType::Water || ball->bossType == DataMaster::BossType::Ice)) {
                    route = Route{targetPoint, true};
                }
                break;
            case Kind::Rock:
                if (target) {
                    route = Route{targetPoint, true};
                } else if (ball->isBatBox || ball->isGhostBox) {
                    // The side is drawn before the goal is looked up, so one number of rand is
                    // used even when the goal is open and the point goes unused.
                    const platform::Vec2 aside{rand.Next(1, 3) == 1 ? -batSideX : batSideX, offScreenY};
                    route = toGoalOr(ball->isBatBox ? Goal::Bat : Goal::Ghost, aside);
                } else if (ball->isIceBall) {
                    route = toGoal(Goal::Ice);
                } else if (ball->isKeyColorBox) {
                    route = toGoalOr(Goal::GoldKey, up);
                } else if (ball->isColorBox) {
                    const int box = ball->colorBoxType;
                    // The range test must stay in front, since it guards both array lookups that
                    // follow. A box whose own slot is closed, or whose type is out of range, gets
                    // no flight.
                    if (box >= 0 && box < colourCount &&
                        IsOpen(objTargetColorBoxSlots[static_cast<std::size_t>(box)],
                               targetColorBoxesCount[static_cast<std::size_t>(box)])) {
                        route = toSlot(objTargetColorBoxSlots[static_cast<std::size_t>(box)]);
                    }
                } else {
                    route = toGoal(Goal::Rock);
                }
                break;
            // Unlike the other goals this one is not asked whether it is open; the icon always
            // gets a route to the drop slot.
            case Kind::Drop: route = toSlot(objTargetDropSlot); break;
            case Kind::Link:
                if (ball->isReaperBall) route = toGoal(Goal::Reaper);
                break;
            case Kind::UFO:
                // A lock outranks a timer. If the chosen goal is closed the icon flies straight
                // up, without trying the next goal.
                route = toGoalOr(ball->lockCount >= 1 ? Goal::Jail : ball->timeCount > 0 ? Goal::TimeBomb : Goal::UFO, up);
                break;
            case Kind::Over: route = toGoal(Goal::Over); break;
            case Kind::Cloud: route = toGoal(Goal::Cloud); break;
            case Kind::DangleKeyBubble: {
                if (std::ranges::none_of(imageDangles, [](const platform::Image* d) { return hud::IsShown(d); })) break;
                // Once at least one dangle picture is shown the icon flies in any case: up by
                // default, or to the first shown picture of its colour.
                route = Route{up, false};
                for (std::size_t i = 0; i < imageDangles.size(); ++i) {
                    // The stored colours are one higher than the kind's number, so a preBallType
                    // numbered 2 matches a stored 3.
                    if (hud::IsShown(imageDangles[i]) && dangleColors[i] == ToInt(ball->preBallType) + 1) {
                        route = toSlot(NodeOf(imageDangles[i]));
                        break;
                    }
                }
                break;
            }
            default: break;
        }
    }
    if (!route) return;

    ReleaseEffect* effect = TakeEffect();
    if (effect == nullptr) return;
    // Without a route to a target the diffuse flag is dropped and the target is null, even if the
    // caller gave both. A flight to a slot thus keeps its normal speed and scale and pulses its
    // slot on landing.
    effect->ShowReleaseEffect(starPool, *ball, start, route->to, isGoToLeft, route->toTarget && isDiffuseEffect,
                              route->toTarget ? targetBall : nullptr, bombType, spritePick);
    releaseEffectList.push_back(&effect->GetNode());
}

void UIManager::ShowReleaseEffect(const Ball* ball, platform::Vec2 posFrom, platform::Vec2 posTo) {
    if (ball == nullptr || !ReleaseEffect::HasIcon(*ball)) return;
    ReleaseEffect* effect = TakeEffect();
    if (effect == nullptr) return;
    // Both points are world positions here and are converted alike. No goal is consulted, so this
    // form flies whether or not anything is open.
    effect->ShowReleaseEffect(starPool, *ball, StartPoint(posFrom), StartPoint(posTo), true, false, nullptr,
                              DataMaster::BombType::End, {});
}

void UIManager::ShowGoalChangeEffect(const Ball* tempBall, DataMaster::BombType bombType) {
    if (tempBall == nullptr) return;
    const int bomb = ToInt(bombType);
    const bool isBoss = bombType == DataMaster::BombType::End;
    // End means the boss and has no entry in the bomb arrays, so the range is tested only for the
    // real bomb types, before either array is indexed.
    if (!isBoss && (bomb < 0 || bomb >= bombKindCount)) return;
    platform::Node* slot = isBoss ? objTargetBossSlot : objTargetBombSlots[static_cast<std::size_t>(bomb)];
    if (!hud::IsShown(slot)) return;
    platform::TweenScale* pulse = isBoss ? tweenScaleTargetBoss : targetSpecialScales[static_cast<std::size_t>(bomb)];
    ReleaseEffect* effect = TakeEffect();
    if (effect == nullptr) return;
    const std::string bossPicture = imageGoalInfoBoss != nullptr ? imageGoalInfoBoss->sprite : std::string();
    // The icon aims at the node that pulses on landing, so the pulse appears where the icon
    // arrives. The slot itself only decides whether to fly.
    effect->ShowReleaseEffect(starPool, StartPoint(tempBall->Position()), SlotPoint(NodeOf(pulse)), bombType, bossPicture);
}

void UIManager::OnFinishedReleaseEffect(const ReleaseReport& report) {
    const auto soundWhen = [](bool heard) {
        if (!heard) return;
        if (AudioManager* audio = AudioManager::GetInstance()) audio->PlayTumbitBarSE();
    };
    const auto pulseWhenOpen = [this](Goal kind) {
        if (IsSingleGoalOpen(kind)) Pulse(Single(kind).pulse);
    };
    const Ball* target = report.targetBall.Get();
    const bool targetAlive = IsAlive(report.targetBall);
    // The pointer is read only after targetAlive holds, which also proves it is not null. Both
    // flags are false for a flight without a target.
    const bool targetIsIce = targetAlive && target->isIceBall;
    const bool targetCovered = targetAlive && target->Hp() > 0;
    const Kind kind = report.ballType;
    if (DataMaster::IsColor(kind)) {
        const auto colour = static_cast<std::size_t>(ToInt(kind));
        if (report.ballHp <= 0) {
            // The all-clear slot is tested first and takes the pulse even if the colour's own slot
            // is open as well.
            if (!hud::Written(targetAllClearCount).empty() && hud::IsShown(objTargetBallSlots[colourCount])) {
                Pulse(tweenScaleTargetStarAll);
            } else if (IsOpen(objTargetBallSlots[colour], targetBallsCount[colour])) {
                Pulse(targetStarScales[colour]);
            }
        } else if (report.isCoverFrog && report.isDiffuseEffect) {
            // A frog cover that spread to another ball reports to no slot. It is heard only if the
            // target is alive and has hit points left on arrival.
            soundWhen(targetCovered);
        } else if (report.isCoverFrog) {
            pulseWhenOpen(Goal::Frog);
        } else if (report.isCoverWeb) {
            pulseWhenOpen(Goal::SpiderWeb);
        } else {
            pulseWhenOpen(Goal::Jelly);
        }
        return;
    }
    switch (kind) {
        case Kind::Boss:
            // These flags come from SetBallIcon, which marks an ice boss as an ice ball and a
            // water boss as a frog cover.
            if (report.isIceBall && report.isDiffuseEffect) {
                soundWhen(targetIsIce);
            } else if (report.isCoverFrog && report.isDiffuseEffect) {
                soundWhen(targetCovered);
            }
            return;
        case Kind::Rock:
            if (report.isSnowBall) {
                // Snow balls end here even when not diffuse, so they pulse no slot and do not fall
                // through to the rock goal.
                if (report.isDiffuseEffect) soundWhen(targetIsIce);
            } else if (report.isBatBox) {
                pulseWhenOpen(Goal::Bat);
            } else if (report.isGhostBall) {
                pulseWhenOpen(Goal::Ghost);
            } else if (report.isIceBall && report.isDiffuseEffect) {
                soundWhen(targetIsIce);
            } else if (report.isIceBall) {
                pulseWhenOpen(Goal::Ice);
            } else {
                pulseWhenOpen(Goal::Rock);
            }
            return;
        case Kind::Drop: pulseWhenOpen(Goal::Drop); return;
        case Kind::Link: pulseWhenOpen(Goal::Reaper); return;
        case Kind::UFO: pulseWhenOpen(report.isLockBall ? Goal::Jail : report.isTimeBomb ? Goal::TimeBomb : Goal::UFO); return;
        case Kind::Over: pulseWhenOpen(Goal::Over); return;
        default: return;
    }
}

void UIManager::OnFinishedReleaseEffect(DataMaster::BombType bombType) {
    const int bomb = ToInt(bombType);
    if (bombType == DataMaster::BombType::End) {
        // The bomb form uses End for the boss picture, so a landing with End belongs to the boss
        // slot.
        Pulse(tweenScaleTargetBoss);
    } else if (bomb >= 0 && bomb < bombKindCount) {
        Pulse(targetSpecialScales[static_cast<std::size_t>(bomb)]);
    }
}

// Every flight in the air goes back to its pool now, once, however often the stack names it.
void UIManager::ClearAllReleaseEffect() {
    while (!releaseEffectList.empty()) {
        platform::Node* node = releaseEffectList.back();
        // The entry is popped before the effect is returned, because ReturnToPool calls
        // ForgetReleaseEffect, which erases from this same list. Taking the last entry anew each
        // time keeps the loop valid when duplicates vanish during the call.
        releaseEffectList.pop_back();
        if (auto* effect = node->GetComponent<ReleaseEffect>(); effect != nullptr && effect->IsInFlight()) {
            effect->ReturnToPool();
        } else {
            node->SetActive(false);
        }
    }
}

// Removes every entry for the node, not just the first, and does nothing if there is none.
void UIManager::ForgetReleaseEffect(platform::Node* effect) { std::erase(releaseEffectList, effect); }

void UIManager::ShowClearCharEffect(int missionNum) {
    StartSequence(PlayClearCharEffect(missionNum), "PlayClearCharEffect");
}

platform::Sequence UIManager::PlayClearCharEffect(int missionNum) {
    struct Character {
        std::size_t index;
        const char* animation;
    };
    // By the stage number's last place in fives.
    static constexpr Character characters[5] = {
        {4, "win_Mossa"}, {0, "Wiggen_jump"}, {3, "win_Thrum"}, {2, "win_Bodger"}, {1, "win_Nubbin"},
    };
    // The double remainder keeps the index within 0 to 4 for negative numbers too. Stage 12 gives
    // 2, the entry with picture 3; -1 gives -1, then 4, the last entry.
    const Character& chosen = characters[((missionNum % 5) + 5) % 5];
    if (platform::SkeletalAnimation* character = clearCharEffects[chosen.index]) {
        character->SetAnimationName("");
        character->SetAnimationName(chosen.animation);
    }
    co_await platform::WaitSeconds{clearCharSeconds};
}

void UIManager::ShowTimeWarnCharEffect() { StartSequence(PlayTimeWarnCharEffect(), "PlayTimeWarnCharEffect"); }

platform::Sequence UIManager::PlayTimeWarnCharEffect() {
    hud::Show(objTimeWarnChar, true);
    hud::Replay(tweenPosTimeWarnCharIn);
    // The character comes in at 0 seconds, starts to leave at 1.25 and is hidden at 2.0. Hiding it
    // earlier would cut the outward move short.
    co_await platform::WaitSeconds{warnCharInSeconds};
    hud::Replay(tweenPosTimeWarnCharOut);
    co_await platform::WaitSeconds{warnCharOutSeconds};
    hud::Show(objTimeWarnChar, false);
}
