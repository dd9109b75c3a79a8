// GameMaster's idle hint and no-move search: when the board is left alone, glow one link worth
// popping, chosen by the step's open goals; light the shake button when no move is left; end a
// clear-all stage whose colours can no longer be cleared. Both searches are timed sequences the
// game clock starts, spread over frames; a touch makes them stale and they stop.

#include <algorithm>
#include <array>
#include <cassert>
#include <climits>

#include "board/Ball.h"
#include "board/GameMaster.h"
#include "hud/UIManager.h"
#include "platform/Scene.h"

namespace {

using Kind = DataMaster::BallType;
using BombKind = DataMaster::BombType;

// A touch raises the countdown to its restart value: a hint search is stale from 3 on, a no-move
// search from 5 on (the ticks that start them leave 2 and 4).
constexpr int hintStaleAt = 3;
constexpr int noMoveStaleAt = 5;
// A hint candidate: a live colour ball of 2 hit points or fewer.
constexpr int hintHpLimit = 2;
// The link sizes that make each bomb.
constexpr int largeBombLink = 10;
constexpr int lineBombLinkMin = 8;
constexpr int lineBombLinkMax = 9;
constexpr int smallBombLinkMin = 6;
constexpr int smallBombLinkMax = 7;
// Pass C shows its last examined link for a line-bomb goal from this size on, for a small-bomb
// goal from the small bomb's own size.
constexpr int anyMoveLink = 3;
// A colour still to clear can go while three of it are left; another colour can still make a bomb
// from six.
constexpr int clearableColourLeft = 3;
constexpr int bombColourLeft = 6;
// Two colour pieces can still meet a link ball.
constexpr int linkBallPartners = 2;
constexpr float lostClearAllSeconds = 1.0f;

bool IsHintCandidate(const Ball* ball) {
    return ball != nullptr && !ball->IsDead() && DataMaster::IsColor(ball->BallType()) && ball->Hp() <= hintHpLimit;
}

bool IsFingerDown() { return platform::Scene::Current().GetInput().TouchCount() > 0; }

int BombGoal(const std::array<int, GameMaster::bombKindCount>& counts, BombKind kind) {
    return counts[static_cast<std::size_t>(ToInt(kind))];
}

// What a link holds of the step's open goals.
struct LinkMarks {
    bool covered = false;
    bool saucer = false;
    bool rock = false;
};

// Whether a rock-kind piece is in reach of a member of the link in m.recommandList.
bool IsRockInReach(GameMaster& m) {
    return std::ranges::any_of(m.recommandList, [&m](const BallHandle& handle) { return m.IsAttackRock(handle.Get()); });
}

// The marks of the link just examined (in m.recommandList): a covered ball while a cover goal is
// open, a counted saucer, jail or time bomb while its goal is open, a rock-kind piece in reach
// while a rock goal is.
LinkMarks MarkLink(GameMaster& m, LinkSummary& link, bool coverGoalOpen, bool rockMarkGoalOpen) {
    LinkMarks marks;
    marks.covered = coverGoalOpen && link.hasCoveredBall;
    marks.saucer = (link.hasSaucerWithHp && !m.isClearUFOGoal) || (link.hasLockedSaucer && !m.isClearJailGoal) ||
                   (link.hasTimedSaucer && !m.isClearTimeBombGoal);
    if (rockMarkGoalOpen) {
        if (!link.isRockAsked) {
            link.hasRockInReach = IsRockInReach(m);
            link.isRockAsked = true;
        }
        marks.rock = link.hasRockInReach;
    }
    return marks;
}

bool IsCountedMember(const Ball& member) {
    return member.BallType() != Kind::UFO && !member.isReaperBall && member.lockCount == 0;
}

}  // namespace

int GameMaster::CountedLinkSize() const {
    return static_cast<int>(std::ranges::count_if(recommandList, [](const BallHandle& handle) {
        const Ball* member = handle.Get();
        return member != nullptr && IsCountedMember(*member);
    }));
}

LinkSummary GameMaster::SummariseLink() const {
    LinkSummary summary;
    for (const BallHandle& handle : recommandList) {
        const Ball* member = handle.Get();
        if (member == nullptr) continue;
        if (IsCountedMember(*member)) ++summary.countedSize;
        if (DataMaster::IsColor(member->BallType()) && member->Hp() > 0) summary.hasCoveredBall = true;
        if (member->BallType() == Kind::UFO) {
            summary.hasSaucerWithHp = summary.hasSaucerWithHp || member->Hp() > 0;
            summary.hasLockedSaucer = summary.hasLockedSaucer || member->lockCount > 0;
            summary.hasTimedSaucer = summary.hasTimedSaucer || member->timeCount > 0;
        }
    }
    return summary;
}

int GameMaster::ExamineLink(Ball* ball) { return ExamineLinkSummary(ball).countedSize; }

// A kept link's members stand as they were, link inputs and all, so what was read of them stands too.
LinkSummary& GameMaster::ExamineLinkSummary(Ball* ball) {
    FindMatchBalls(ball, false);
    if (ball == nullptr || !ball->linkSearch.hasLink) {
        examinedLink = SummariseLink();
        return examinedLink;
    }
    Ball::LinkSearchState& kept = ball->linkSearch;
    if (!kept.hasSummary) {
        kept.summary = SummariseLink();
        kept.hasSummary = true;
    }
    assert(IsKeptSummaryRight(kept.summary));
    return kept.summary;
}

#ifndef NDEBUG
bool GameMaster::IsKeptSummaryRight(const LinkSummary& kept) const {
    LinkSummary now = SummariseLink();
    now.isRockAsked = kept.isRockAsked;
    if (kept.isRockAsked) now.hasRockInReach = IsRockInReach(const_cast<GameMaster&>(*this));
    return now == kept;
}
#endif

// A piece of the last hint that is in this one too keeps its looks, its ring played again from
// the start: what hiding every glow and lighting the link would leave it.
void GameMaster::ShowHint() {
    hintStaying.clear();
    for (const BallHandle& handle : recommandList) {
        if (const Ball* member = handle.Get(); member != nullptr && member->HasFocusLooks()) hintStaying.push_back(handle);
    }
    HideGlowBut(hintStaying);
    for (const BallHandle& handle : recommandList) {
        Ball* member = handle.Get();
        if (member == nullptr) continue;
        if (std::ranges::find(hintStaying, handle) != hintStaying.end()) {
            member->ReplayFocusAnimation();
        } else {
            member->ShowGlowEffect(true);
        }
    }
    hintStaying.clear();
    shownHint = recommandList;
    if (UIManager* ui = UIManager::GetInstance()) ui->SetActiveForceButtonEffect(false);
}

void GameMaster::AbortHint() {
    if (UIManager* ui = UIManager::GetInstance()) ui->SetActiveForceButtonEffect(false);
}

void GameMaster::LightShakeButton() {
    if (UIManager* ui = UIManager::GetInstance()) ui->SetActiveForceButtonEffect(true);
}

bool GameMaster::CanEndClearAllStage() const {
    return IsEndAllClearMission() && isPlayable && !isWaitGameOver && IsGameMode;
}

// The clear-all colours can no longer go: the stage is lost, with no continue to offer.
void GameMaster::EndClearAllStage() {
    CancelUseItem();
    retryCount = -1;
    GameSetReady();
}

void GameMaster::PlayAutoFindMatchBall() { StartSequence(AutoFindMatchBallSequence(), "PlayAutoFindMatchBall"); }

void GameMaster::PlayFindNotAbleConnect() { StartSequence(FindNotAbleConnectSequence(), "PlayFindNotAbleConnect"); }

platform::Sequence GameMaster::AutoFindMatchBallSequence() {
    if (autoFindTime >= hintStaleAt) {
        AbortHint();
        co_return;
    }
    if (IsFingerDown()) co_return;
    recommandList.clear();
    const auto isStale = [this] {
        if (autoFindTime < hintStaleAt) return false;
        AbortHint();
        return true;
    };

    // Passes A and B, on a clear-all step: a link of a colour still wanted, then any link.
    if (!isClearAllStarGoal) {
        for (const bool wantedOnly : {true, false}) {
            for (std::size_t i = 0; i < ballList.size(); ++i) {
                if (isStale()) co_return;
                Ball* ball = ballList[i].Get();
                if (!IsHintCandidate(ball)) continue;
                if (wantedOnly && starGoalCounts[static_cast<std::size_t>(ToInt(ball->BallType()))] < 1) continue;
                if (ExamineLink(ball) > matchSuccessCount) {
                    ShowHint();
                    co_return;
                }
                co_await platform::WaitFrame{};
            }
        }
        if (CanEndClearAllStage()) EndClearAllStage();
    }

    // Pass C, while bombs are wanted: the link that makes the wanted bomb, within one frame.
    if (!isClearSpecialGoal) {
        const auto showSized = [&](int smallest, int largest, int fallbackFrom) {
            for (std::size_t i = 0; i < ballList.size(); ++i) {
                if (isStale()) return true;
                Ball* ball = ballList[i].Get();
                if (!IsHintCandidate(ball)) continue;
                const int size = ExamineLink(ball);
                if (size >= smallest && size <= largest) {
                    ShowHint();
                    return true;
                }
            }
            if (fallbackFrom > 0 && CountedLinkSize() >= fallbackFrom) {
                ShowHint();
                return true;
            }
            return false;
        };
        if (BombGoal(bombGoalCounts, BombKind::BombL) >= 1 && showSized(largeBombLink, INT_MAX, 0)) co_return;
        if ((BombGoal(bombGoalCounts, BombKind::BombMHor) > 0 || BombGoal(bombGoalCounts, BombKind::BombMVer) >= 1) &&
            showSized(lineBombLinkMin, lineBombLinkMax, anyMoveLink)) {
            co_return;
        }
        if (BombGoal(bombGoalCounts, BombKind::BombS) >= 1 &&
            showSized(smallBombLinkMin, smallBombLinkMax, smallBombLinkMin)) {
            co_return;
        }
    }

    // Pass D: the best link by the first open goal group, else by size.
    bool isFindPrimaryColor = false;
    bool isFindJellyMatch = false;
    bool isFindUFOMatch = false;
    bool isFindRockMatch = false;
    int findBallsCountTemp = 0;
    BallHandle matchKeyBall;
    const bool coverGoalOpen = !isClearJellyGoal || !isClearWebGoal || !isClearFrogGoal;
    const bool saucerGoalOpen = !isClearUFOGoal || !isClearJailGoal || !isClearTimeBombGoal;
    const bool rockMarkGoalOpen =
        !isClearRockGoal || !isClearBatGoal || !isClearGhostGoal || !isClearIceGoal || !isClearGoldKeyGoal;
    const bool rockGroupOpen = rockMarkGoalOpen || !isClearColorBoxGoal;
    for (std::size_t i = 0; i < ballList.size(); ++i) {
        if (isStale()) co_return;
        Ball* ball = ballList[i].Get();
        if (!IsHintCandidate(ball)) continue;
        const auto colour = static_cast<std::size_t>(ToInt(ball->BallType()));
        if (isFindPrimaryColor && !isClearStarGoal && starGoalCounts[colour] < 1) continue;
        int findBallsCount = 0;
        LinkMarks marks;
        {
            // The rock mark asks again around each member the search has just walked.
            const PieceCentres::Batch examination(pieceCentres);
            LinkSummary& link = ExamineLinkSummary(ball);
            findBallsCount = link.countedSize;
            marks = MarkLink(*this, link, coverGoalOpen, rockMarkGoalOpen);
        }
        if ((isFindJellyMatch && coverGoalOpen && !marks.covered) || (isFindUFOMatch && saucerGoalOpen && !marks.saucer) ||
            (isFindRockMatch && rockMarkGoalOpen && !marks.rock)) {
            continue;
        }
        if (findBallsCount > matchSuccessCount) {
            const auto prefer = [&](bool isPreferred, bool& isFound) {
                if (isPreferred && !isFound) {
                    isFound = true;
                    return true;
                }
                return findBallsCount > findBallsCountTemp;
            };
            bool isBest = false;
            if (!isClearStarGoal) {
                isBest = prefer(starGoalCounts[colour] >= 1, isFindPrimaryColor);
            } else if (coverGoalOpen) {
                isBest = prefer(marks.covered, isFindJellyMatch);
            } else if (saucerGoalOpen) {
                isBest = prefer(marks.saucer, isFindUFOMatch);
            } else if (rockGroupOpen) {
                isBest = prefer(marks.rock, isFindRockMatch);
            } else {
                isBest = findBallsCount > findBallsCountTemp;
            }
            if (isBest) {
                findBallsCountTemp = findBallsCount;
                matchKeyBall = ball->Handle();
            }
        }
        co_await platform::WaitFrame{};
    }
    if (Ball* key = matchKeyBall.Get(); key != nullptr && ExamineLink(key) > matchSuccessCount) {
        ShowHint();
        co_return;
    }

    // Pass E: any piece with a move.
    for (std::size_t i = 0; i < ballList.size(); ++i) {
        if (isStale()) co_return;
        Ball* ball = ballList[i].Get();
        if (ball == nullptr || ball->IsDead()) continue;
        if (ExamineLink(ball) > matchSuccessCount) {
            ShowHint();
            co_return;
        }
        co_await platform::WaitFrame{};
    }

    // Nothing to hint.
    if (isClearAllStarGoal) {
        if (IsNotAbleToConnect()) LightShakeButton();
    } else if (CanEndClearAllStage()) {
        co_await platform::WaitSeconds{lostClearAllSeconds};
        EndClearAllStage();
    }
}

platform::Sequence GameMaster::FindNotAbleConnectSequence() {
    if (autoFindTime >= noMoveStaleAt) {
        AbortHint();
        co_return;
    }
    if (IsFingerDown()) co_return;
    recommandList.clear();
    for (std::size_t i = 0; i < ballList.size(); ++i) {
        if (autoFindTime >= noMoveStaleAt) {
            AbortHint();
            co_return;
        }
        Ball* ball = ballList[i].Get();
        if (ball == nullptr || ball->IsDead()) continue;
        const bool canLink = ball->BallType() == Kind::UFO ? !ball->isCoverUfo && !ball->isCoverUfo2
                                                           : ball->Hp() <= hintHpLimit;
        if (!canLink) continue;
        if (ExamineLink(ball) > matchSuccessCount) co_return;
        co_await platform::WaitFrame{};
    }
    if (isClearAllStarGoal && IsNotAbleToConnect()) LightShakeButton();
}

bool GameMaster::IsNotAbleToConnect() const {
    if (static_cast<int>(recommandList.size()) > matchSuccessCount) return false;
    const auto isMoveMaker = [](const BallHandle& handle) {
        const Ball* piece = handle.Get();
        if (piece == nullptr || piece->IsDead()) return false;
        const Kind kind = piece->BallType();
        return kind == Kind::Bomb || kind == Kind::Link || kind == Kind::Cloud;
    };
    // Clouds stand in their own list.
    return std::ranges::none_of(ballList, isMoveMaker) && std::ranges::none_of(cloudList, isMoveMaker);
}

bool GameMaster::IsEndAllClearMission() const {
    if (static_cast<int>(recommandList.size()) > matchSuccessCount) return false;
    std::array<int, colourCount> live{};
    int total = 0;
    bool hasLinkBall = false;
    for (const BallHandle& handle : ballList) {
        const Ball* piece = handle.Get();
        if (piece == nullptr || piece->IsDead()) continue;
        if (DataMaster::IsColor(piece->BallType())) {
            ++live[static_cast<std::size_t>(ToInt(piece->BallType()))];
            ++total;
        } else if (piece->BallType() == Kind::Bomb) {
            return false;
        } else if (piece->BallType() == Kind::Link) {
            hasLinkBall = true;
        }
    }
    for (std::size_t c = 0; c < live.size(); ++c) {
        const bool toClear = clearStarGoalCounts[c] > 0;
        if ((toClear && live[c] >= clearableColourLeft) || (!toClear && live[c] >= bombColourLeft)) return false;
    }
    return !(hasLinkBall && total >= linkBallPartners);
}
