/*
 * Turns touches into links and bomb shots, and finds the links a player could make. While play is
 * open, each fixed step polls the touch: a press walks from the touched piece through neighbours
 * that CanJoin accepts and gathers them in checkList, and the lift hands a long enough link to
 * MatchCheck or sets off the armed bomb. Hint and glow searches make the same walk into
 * recommandList, and hints may reuse a result kept on the piece. The walks share linkSearchMark
 * and neighbourDepth, so one search has to finish before another starts.
 */
#include <algorithm>
#include <cassert>
#include <utility>
#include <vector>

#include "board/Ball.h"
#include "board/BoardLayout.h"
#include "board/GameMaster.h"
#include "hud/UIManager.h"
#include "platform/FrameAnimator.h"
#include "platform/Node.h"
#include "platform/Physics.h"
#include "platform/Scene.h"

namespace {

using Kind = DataMaster::BallType;

constexpr int focusLinkLength = 3;
constexpr int lockedHp = 3;

bool IsUfoKind(const Ball& ball) { return ball.BallType() == Kind::UFO; }
bool IsReaper(const Ball& ball) { return ball.BallType() == Kind::Link && ball.isReaperBall; }
bool IsPlainLink(const Ball& ball) { return ball.BallType() == Kind::Link && !ball.isReaperBall; }
bool IsColourBall(const Ball& ball) { return DataMaster::IsColor(ball.BallType()); }

// A reaper's lock for a colour is closed while its jail flag for that colour is down.
bool LockClosed(const Ball& reaper, Kind colour) {
    const int c = ToInt(colour);
    return c >= 0 && c < static_cast<int>(reaper.isJailComp.size()) && !reaper.isJailComp[static_cast<std::size_t>(c)];
}

// The colour a piece links by: its own for a colour ball, its saucer colour for a UFO-kind piece.
Kind LinkColour(const Ball& ball) { return IsUfoKind(ball) ? ball.UFOType() : ball.BallType(); }

}  // namespace

bool GameMaster::Contains(const std::vector<BallHandle>& list, const Ball* ball) {
    return std::ranges::any_of(list, [ball](const BallHandle& handle) { return handle.Get() == ball; });
}

bool GameMaster::IsPlainColour(const Ball& ball) {
    return IsColourBall(ball) && ball.Hp() <= 0 && ball.lockCount == 0 && !ball.isCoverWeb && !ball.isCoverFrog;
}

// x is already in the link and n asks to follow it, so the test is not symmetric. A colour ball or
// saucer passes the link on to its own colour, to a plain link piece, or to a reaper whose lock
// for that colour is closed.
bool GameMaster::CanJoin(const Ball& x, const Ball& n) const {
    if (IsColourBall(x) || IsUfoKind(x)) {
        const Kind c = LinkColour(x);
        if (IsColourBall(n)) return n.BallType() == c && n.Hp() < lockedHp;
        if (IsUfoKind(n)) return n.UFOType() == c;
        if (IsPlainLink(n)) return true;
        if (IsReaper(n)) return LockClosed(n, c);
        return false;
    }
    if (IsPlainLink(x)) return true;
    if (!IsReaper(x)) return false;

    Kind d = Kind::End;
    if (IsColourBall(n) && n.Hp() <= 2) {
        d = n.BallType();
    } else if (IsUfoKind(n)) {
        d = n.UFOType();
    } else {
        return false;
    }
    // Going on from a reaper, the link must keep the colour it began with: green ball, then reaper
    // with its green lock closed, can go on to green but not to blue. The colour is read from
    // checkList even when a hint search is filling recommandList, so with an empty checkList such
    // a search goes no further than the reaper.
    if (!LockClosed(x, d) || checkList.empty()) return false;
    const Ball* first = checkList[0].Get();
    if (first == nullptr) return false;
    if (IsColourBall(*first)) return first->BallType() == d;
    if (IsUfoKind(*first)) return first->UFOType() == d;
    if (!IsReaper(*first) || !LockClosed(*first, d)) return false;
    // A link that began at the reaper has no colour yet, so its first follower may have any colour
    // still locked; after that the second member sets it.
    if (checkList.size() == 1) return true;
    const Ball* second = checkList[1].Get();
    return second != nullptr && second->BallType() == d;
}

// The result refers to the list kept on the piece, so it holds until that piece is asked again
// after a move or a physics change. It may include the piece itself and dead pieces, which
// ForEachNeighbour skips.
const std::vector<Ball*>& GameMaster::NeighboursOf(Ball& ball) {
    static const std::vector<Ball*> none;
    auto* world = platform::Scene::Current().Managers().Find<platform::PhysicsWorld>();
    if (world == nullptr) return none;
    Ball::LinkSearchState& kept = ball.linkSearch;
    const platform::Vec2 centre = pieceCentres.Of(ball.GetNode());
    const std::uint64_t revision = world->QueryRevision();
    if (AreNeighboursKept(ball, centre, revision)) return kept.near;
    world->OverlapCircle(centre, DataMaster::connectDistance, BoardLayout::ballLayerMask, neighbourScratch);
    kept.near.clear();
    for (const platform::ColliderInfo& info : neighbourScratch) {
        if (auto* piece = static_cast<Ball*>(info.user)) kept.near.push_back(piece);
    }
    kept.hasNear = true;
    kept.nearRevision = revision;
    kept.nearCentre = centre;
    // The rock answer was worked out from the old list and must not outlive it.
    kept.hasRockNear = false;
    return kept.near;
}

// Exact float comparison works here: a piece that has not moved gives the same centre bit for bit,
// and the slightest move has to cause a new query.
bool GameMaster::AreNeighboursKept(const Ball& ball, platform::Vec2 centre, std::uint64_t revision) const {
    const Ball::LinkSearchState& kept = ball.linkSearch;
    return kept.hasNear && kept.nearRevision == revision && kept.nearCentre.x == centre.x &&
           kept.nearCentre.y == centre.y;
}

// Copies the kept link into recommandList if the link inputs, the physics revision and the place
// of each member are unchanged. It needs an empty checkList, since linked pieces count as reached
// and would change what a search finds.
bool GameMaster::TakeKeptLink(Ball& ball) {
    const Ball::LinkSearchState& kept = ball.linkSearch;
    if (!kept.hasLink || kept.linkInputs != LinkInputs::Revision() || !checkList.empty()) return false;
    const auto* world = platform::Scene::Current().Managers().Find<platform::PhysicsWorld>();
    if (world == nullptr || kept.linkRevision != world->QueryRevision()) return false;
    const PieceCentres::Batch members(pieceCentres);
    // Both revisions are compared before the kept node pointers are followed, and every member is
    // checked before the first is copied, so a failed try leaves recommandList untouched for the
    // search that follows.
    for (const Ball::LinkSearchState::Member& member : kept.link) {
        const platform::Vec2 now = pieceCentres.Of(*member.node);
        if (now.x != member.centre.x || now.y != member.centre.y) return false;
    }
    for (const Ball::LinkSearchState::Member& member : kept.link) recommandList.push_back(member.handle);
    return true;
}

void GameMaster::KeepLink(Ball& ball) {
    Ball::LinkSearchState& kept = ball.linkSearch;
    // Cleared first, so each early return below leaves the piece without a kept link, even when
    // kept.link is half filled.
    kept.hasLink = false;
    kept.hasSummary = false;
    const auto* world = platform::Scene::Current().Managers().Find<platform::PhysicsWorld>();
    if (world == nullptr || !checkList.empty() || ball.IsDead()) return;
    kept.link.clear();
    for (const BallHandle& handle : recommandList) {
        Ball* member = handle.Get();
        if (member == nullptr || IsReaper(*member)) return;
        // The search has just asked for each member's neighbours where it stands, so its kept
        // list and centre are those the search walked, and nothing has moved since.
        const Ball::LinkSearchState& near = member->linkSearch;
        assert(AreNeighboursKept(*member, pieceCentres.Of(member->GetNode()), world->QueryRevision()));
        if (std::ranges::any_of(near.near, [](const Ball* n) { return IsReaper(*n); })) return;
        kept.link.push_back({handle, &member->GetNode(), near.nearCentre});
    }
    kept.hasLink = true;
    kept.linkRevision = world->QueryRevision();
    kept.linkInputs = LinkInputs::Revision();
}

template <typename Visit>
void GameMaster::ForEachNeighbour(Ball& ball, Visit visit) {
    // Only other pieces' lists are asked for while this one is walked, and a piece is reached
    // before it is walked, so the list stays as it is.
    const PieceCentres::Batch search(pieceCentres);
    const std::vector<Ball*>& near = NeighboursOf(ball);
    // A depth above zero tells the recursive searches to go on with the current mark instead of
    // starting a new one. The batch above stays open through the recursion, so one check of the
    // parent transform serves the whole search.
    ++neighbourDepth;
    for (Ball* neighbour : near) {
        if (neighbour != &ball && !neighbour->IsDead()) visit(*neighbour);
    }
    --neighbourDepth;
}

// Raising the mark makes all earlier stamps stale at once, without a pass over the board: a piece
// stamped 7 no longer counts when the mark is 8. Members of checkList and of the given list are
// stamped again, so the walk does not enter them as neighbours.
void GameMaster::BeginLinkSearch(const std::vector<BallHandle>& list) {
    ++linkSearchMark;
    // as_const gives both pointers the same type, which the braced list needs.
    for (const std::vector<BallHandle>* kept : {&std::as_const(checkList), &list}) {
        for (const BallHandle& handle : *kept) {
            if (Ball* member = handle.Get()) member->linkSearch.reachedBy = linkSearchMark;
        }
    }
}

void GameMaster::Reach(Ball& ball, std::vector<BallHandle>& list) {
    list.push_back(ball.Handle());
    ball.linkSearch.reachedBy = linkSearchMark;
}

bool GameMaster::IsReached(const Ball& ball) const { return ball.linkSearch.reachedBy == linkSearchMark; }

void GameMaster::FixedUpdate() {
    if (isPlayable && IsGameMode && !isWaitGameOver && !isWaitTurnDelay && !isStageClear) CheckTouchInput();
}

void GameMaster::CheckTouchInput() {
    const platform::Input& input = platform::Scene::Current().GetInput();
    if (input.TouchCount() > 0) {
        if (isTouched && isUsedItemDelay) return;
        PressTouch();
        // A touch that used a booster does nothing more until it is lifted.
        if (!isUsedItemDelay) HoldTouch();
    } else if (isTouched) {
        ReleaseTouch();
    }
}

// Runs on each step while the finger is down, but only the first step resets the touch flags. An
// armed bomb or a standing link is dealt with before the switch, which therefore sees only a fresh
// choice.
void GameMaster::PressTouch() {
    if (!isTouched) {
        isTouched = true;
        isUsedItemDelay = isTargetBoss = isTargetUFO = false;
    }
    platform::Scene& scene = platform::Scene::Current();
    clickPos = scene.MainCamera().ScreenToWorldPoint(scene.GetInput().FirstTouchPosition());

    Ball* touched = nullptr;
    if (auto* world = scene.Managers().Find<platform::PhysicsWorld>()) {
        if (const auto hit = world->PointQuery(clickPos, BoardLayout::touchLayerMask))
            touched = static_cast<Ball*>(hit->user);
    }
    if (touched == nullptr || touched->IsDead()) return;
    touchBall = touched->Handle();

    if (autoFindTime < autoFindTimeMax) {
        if (autoFindTime < 0) HideAllGlowBall();
        autoFindTime = autoFindTimeMax;
    }

    if (!bombList.empty()) {
        Ball* last = lastCheckBall.Get();
        // Sliding from the armed bomb to another piece disarms it, except in the tutorial. The new
        // piece is not chosen now but on the next step, when bombList is empty.
        if (!IsTutorialMission && touched != last && last != nullptr && last->BallType() == Kind::Bomb) {
            last->HideBombFireMark();
            bombList.clear();
            DisableBombArea(last);
            HideAllGlowBall();
        }
        return;
    }
    if (!checkList.empty()) {
        // A finger that stays on members keeps the link; one that reaches an outside piece drops
        // all of it, and the next step can start from that piece.
        if (!Contains(checkList, touched)) {
            UnMarkAll();
            if (isSelectBlack) DimOut();
        }
        return;
    }

    // A booster whose touch found no valid target stays armed for the next piece.
    ItemOutcome item = ItemOutcome::Dropped;
    switch (touched->BallType()) {
        case Kind::Rock:
            if (isUseItemMode && itemType == DataMaster::ItemType::Hammer) item = UseItem(touched);
            break;
        case Kind::Bomb:
            if (isUseItemMode) {
                item = UseItem(touched);
            } else if (!isBombPlaying && !Contains(bombList, touched)) {
                lastCheckBall = touched->Handle();
                bombList.push_back(touched->Handle());
                SetBombArea(touched);
                touched->ShowBombFireMark();
                if (UIManager* ui = UIManager::GetInstance()) ui->SetActiveForceButtonEffect(false);
            }
            break;
        case Kind::UFO:
        case Kind::Yellow:
        case Kind::Green:
        case Kind::Blue:
        case Kind::Purple:
        case Kind::White:
            if (isUseItemMode) {
                item = UseItem(touched);
                break;
            }
            if ((IsUfoKind(*touched) && (touched->isCoverUfo || touched->isCoverUfo2)) ||
                (IsColourBall(*touched) && touched->Hp() > 2)) {
                return;
            }
            // The link has to be gathered first, since CheckAllAttackRock marks rocks from
            // checkList and needs at least three members there.
            FindClickMatchBalls(touched);
            if (bossHp > 0) CheckAllAttackBoss();
            if (!rockList.empty()) CheckAllAttackRock();
            if (!cloudList.empty()) CheckAllAttackCloud();
            if (!dangleKeyBubbleList.empty()) CheckAllAttackDangleKeyBubble();
            if (!isSelectBlack) DimIn();
            UnFocusAllCheckedBall();
            if (checkList.size() >= focusLinkLength) {
                // Each FocusBall replaces recommandList and the chain display, so walking
                // backwards leaves those of the touched piece, the first in checkList, standing at
                // the end.
                for (auto it = checkList.rbegin(); it != checkList.rend(); ++it) FocusBall(it->Get());
            }
            break;
        default: break;
    }
    if (isUseItemMode && !IsTutorialMission && item != ItemOutcome::Kept) CancelUseItem();
}

void GameMaster::HoldTouch() {
    if (Ball* held = touchBall.Get(); held != nullptr && held->BallType() == Kind::Bomb) ShowBombArea();
}

void GameMaster::ReleaseTouch() {
    isTouched = false;
    isUsedItemDelay = false;
    if (!isBombPlaying && !bombList.empty()) BombPlay();
    autoFindTime = std::max(autoFindTime, autoFindTimeMax);
    HideAllGlowBall();

    if (!checkList.empty()) {
        matchCheckCount = 0;
        bool allPlain = true;
        for (const BallHandle& handle : checkList) {
            const Ball* member = handle.Get();
            if (member == nullptr) continue;
            // Saucer-kind pieces, locked pieces and those with 3 or more hit points stay in the
            // link but add nothing to its count, and one of them rules out the two-ball case.
            if (IsUfoKind(*member) || member->lockCount != 0 || member->Hp() > 2) {
                allPlain = false;
                continue;
            }
            ++matchCheckCount;
            allPlain =
                allPlain && IsColourBall(*member) && member->Hp() == 0 && !member->isCoverWeb && !member->isCoverFrog;
        }
        // Two plain balls make a link of their own.
        if (matchCheckCount == matchSuccessCount && allPlain) ++matchCheckCount;
        if (matchCheckCount > matchSuccessCount) MatchCheck();
    }
    if (!checkList.empty()) UnMarkAll();
    EnableCheckCol();
    if (isSelectBlack) DimOut();
}

// The walk goes depth first, and a piece is listed before its neighbours are tried. The touched
// piece therefore comes first in checkList, where CanJoin looks for the link's colour.
void GameMaster::FindClickMatchBalls(Ball* ball) {
    if (ball == nullptr || isDestroyPlaying) return;
    if (neighbourDepth == 0) BeginLinkSearch(checkList);
    if (IsReached(*ball)) return;
    Reach(*ball, checkList);
    if (IsUfoKind(*ball)) isTargetUFO = true;
    ForEachNeighbour(*ball, [this, ball](Ball& neighbour) {
        if (!IsReached(neighbour) && CanJoin(*ball, neighbour)) CallFindClickMatchBalls(&neighbour);
    });
}

void GameMaster::CallFindClickMatchBalls(Ball* ball) {
    if (ball == nullptr) return;
    if (IsUfoKind(*ball)) isTargetUFO = true;
    FindClickMatchBalls(ball);
}

// Leaves in recommandList the link that starts at ball. KeepLink has to run straight after the
// search, because it reads the neighbour lists and centres that the search has just refreshed on
// each member.
void GameMaster::FindMatchBalls(Ball* ball, bool isGlow) {
    recommandList.clear();
    // A glowing search shows what it walks, so it walks every time.
    if (isGlow || ball == nullptr) {
        StartFindMatchBalls(ball, isGlow);
        return;
    }
    if (TakeKeptLink(*ball)) {
        assert(IsKeptLinkSearchedAgain(*ball));
        return;
    }
    StartFindMatchBalls(ball, false);
    KeepLink(*ball);
}

#ifndef NDEBUG
// A kept link must be what a search finds: every debug run checks each one it takes.
bool GameMaster::IsKeptLinkSearchedAgain(Ball& ball) {
    const std::vector<BallHandle> kept = recommandList;
    recommandList.clear();
    StartFindMatchBalls(&ball, false);
    return recommandList == kept;
}
#endif

// The starting piece is listed even if it is already in checkList, because only neighbours are
// tested for being reached. From a linked piece the search gives that piece plus joinable ones
// outside the link.
void GameMaster::StartFindMatchBalls(Ball* ball, bool isGlow) {
    if (ball == nullptr || ball->IsDead()) return;
    if (neighbourDepth == 0) BeginLinkSearch(recommandList);
    Reach(*ball, recommandList);
    if (isGlow) ball->ShowGlowEffect(false);
    ForEachNeighbour(*ball, [this, ball, isGlow](Ball& neighbour) {
        if (!IsReached(neighbour) && CanJoin(*ball, neighbour)) StartFindMatchBalls(&neighbour, isGlow);
    });
}

// Compares only the number of pieces: a search from ball must find as many as recommandList holds
// now. It fills a list of its own, so recommandList stays as it was.
bool GameMaster::IsMatchedBalls(Ball* ball) {
    recommandListTemp.clear();
    StartIsMatchedBalls(ball);
    return recommandListTemp.size() == recommandList.size();
}

bool GameMaster::StartIsMatchedBalls(Ball* ball) {
    if (ball == nullptr || ball->IsDead()) return false;
    if (neighbourDepth == 0) BeginLinkSearch(recommandListTemp);
    Reach(*ball, recommandListTemp);
    ForEachNeighbour(*ball, [this, ball](Ball& neighbour) {
        if (!IsReached(neighbour) && CanJoin(*ball, neighbour)) StartIsMatchedBalls(&neighbour);
    });
    return true;
}

void GameMaster::UnMarkAll() {
    for (const BallHandle& handle : checkList) UnMarkBall(handle.Get());
    // The glows go before the lists are cleared, since HideGlowBut finds the lit pieces through
    // those lists.
    HideAllGlowBall();
    recommandList.clear();
    checkList.clear();
    if (UIManager* ui = UIManager::GetInstance()) ui->HideChainUI();
}

void GameMaster::UnMarkBall(Ball* ball) {
    if (ball == nullptr) return;
    UnFocusBall(ball);
    ball->UnMarkBall();
}

void GameMaster::UnFocusAllCheckedBall() {
    for (const BallHandle& handle : checkList) UnFocusBall(handle.Get());
}

// The chain display is shared by the whole link, so unfocusing any one ball resets it; unfocusing
// has to come before focusing, as in PressTouch.
void GameMaster::UnFocusBall(Ball* ball) {
    if (ball == nullptr) return;
    ball->SizeDefalut();
    if (UIManager* ui = UIManager::GetInstance()) {
        ui->HideBornBomb();
        ui->ResetOverLinkGauge();
    }
}

void GameMaster::FocusBall(Ball* ball) {
    if (ball == nullptr) return;
    // Must come before FindMatchBalls, which empties the recommandList that tells which glows are
    // left from the last search.
    HideAllUnCheckedGlowBall();
    FindMatchBalls(ball, true);
    const int plain = static_cast<int>(std::ranges::count_if(checkList, [](const BallHandle& handle) {
        const Ball* member = handle.Get();
        return member != nullptr && IsPlainColour(*member);
    }));
    UIManager* ui = UIManager::GetInstance();
    if (ui == nullptr) return;
    const platform::Vec2 position = ball->Position();
    ui->ShowChainUI(plain, position.x, position.y);
    ui->SetBombBornExpect(plain, position);
    if (!isClearOverGoal) {
        ui->SetOverLinkGauge(plain, overCountLine);
    } else if (rankGameType == DataMaster::RankGameType::TurnLink ||
               rankGameType == DataMaster::RankGameType::TimeLink) {
        // Once the over-link goal is met, the two link rank games set the gauge to one more than
        // maxLinkCount: 7 gives 8, while 0 gives 3.
        ui->SetOverLinkGauge(plain, maxLinkCount == 0 ? 3 : maxLinkCount + 1);
    }
}

void GameMaster::HideGlowBall(Ball* ball) {
    if (ball != nullptr) ball->HideGlowEffect(false);
}

void GameMaster::HideAllUnCheckedGlowBall() {
    for (const BallHandle& handle : recommandList) {
        Ball* ball = handle.Get();
        if (!Contains(checkList, ball) && !Contains(rockCheckList, ball) && !Contains(dangleKeyBubbleCheckList, ball))
            HideGlowBall(ball);
    }
}

void GameMaster::HideAllGlowBall() { HideGlowBut({}); }

void GameMaster::HideGlowBut(const std::vector<BallHandle>& staying) {
    // Only lit pieces have a glow to hide, and they are few: the lists are matched against their
    // handles without reaching every piece.
    if (!Ball::LitPieces().empty()) {
        // Handles are copied out before any glow is hidden, since hiding can change the set of lit
        // pieces being walked. A lit piece found in none of the four lists keeps its glow.
        litScratch.clear();
        for (const Ball* lit : Ball::LitPieces()) {
            BallHandle handle = lit->Handle();
            if (std::ranges::find(staying, handle) == staying.end()) litScratch.push_back(std::move(handle));
        }
        for (const std::vector<BallHandle>* list : {&ballList, &recommandList, &checkList, &reaperList}) {
            for (const BallHandle& handle : *list) {
                if (std::ranges::find(litScratch, handle) != litScratch.end()) HideGlowBall(handle.Get());
            }
        }
        litScratch.clear();
    }
    shownHint.clear();
}

bool GameMaster::IsActiveTutoFrameButton() const {
    return objTutoFrameButton != nullptr && objTutoFrameButton->ActiveSelf();
}

void GameMaster::EnableCheckCol() {
    // Only a blocked piece has a circle to give back; one on the board gets it as a pass over the
    // board would give it.
    const std::vector<Ball*>& blocked = Ball::TouchBlockedPieces();
    if (blocked.empty()) return;
    // With one blocked piece, a lookup in ballList replaces the full pass; a piece that is not in
    // ballList stays blocked either way.
    if (blocked.size() == 1) {
        Ball* piece = blocked.front();
        if (std::ranges::find(ballList, piece->Handle()) != ballList.end()) piece->EnableCheckCol();
        return;
    }
    for (const BallHandle& handle : ballList) {
        if (Ball* ball = handle.Get()) ball->EnableCheckCol();
    }
}

// The dim overlay of a selection comes with the interface; the flag is what the board reads.
void GameMaster::DimIn() {
    isSelectBlack = true;
    PlayDim("SelectBlack", "SelectBlack_Re");
}

void GameMaster::DimOut() {
    isSelectBlack = false;
    PlayDim("SelectBlack_Re", "SelectBlack");
}

// A dim that turns back half-way starts from where the other one stood, so the overlay never jumps.
void GameMaster::PlayDim(std::string_view state, std::string_view reverse) {
    if (aniSelectBlack == nullptr) return;
    aniStateInfo = {aniSelectBlack->CurrentStateName(), aniSelectBlack->NormalizedTime()};
    // If the reverse state stands at 0.3, this one starts at 0.7; if it has reached 1, or another
    // state is current, this one starts from 0.
    const bool turning = aniStateInfo.name == reverse && aniStateInfo.normalizedTime < 1.0f;
    aniSelectBlack->Play(state, 0, turning ? 1.0f - aniStateInfo.normalizedTime : 0.0f);
}
