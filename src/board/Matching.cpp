/*
 * Resolves a released link: turns the pieces in checkList into damage, bombs, goal counts and
 * score, then clears them off the board. MatchCheck counts the link, lets a tutorial step refuse
 * it, and sorts the members into those that take damage and stay and those that go into deadList.
 * The saucers, rocks, bubbles and clouds gathered with the link are settled next, since a bubble
 * may still join deadList. DestroyBallPlay then receives the whole list and destroys or refills
 * each piece. Both depend on the counts taken at the start, so those must be complete before
 * anything is hit.
 */
#include <algorithm>
#include <utility>
#include <vector>

#include "board/Ball.h"
#include "board/GameMaster.h"
#include "core/AudioManager.h"
#include "core/PlayerInfoManager.h"
#include "hud/UIManager.h"

namespace {

using Kind = DataMaster::BallType;
using BombKind = DataMaster::BombType;

// A removed rock shows this flat amount, whatever its place in the link.
constexpr int rockScore = DataMaster::rockAScore;
// Held in comboTimeCounter while a removal pass runs; the pass puts comboTimeMax in its place when
// it ends.
constexpr int comboPassHold = 999;

bool IsUfoKind(const Ball& ball) { return ball.BallType() == Kind::UFO; }
bool IsReaper(const Ball& ball) { return ball.BallType() == Kind::Link && ball.isReaperBall; }

// The tutorial's demand on a released link, by step; steps without one let every link through.
// A saucer demand is met either by the touch's saucer flag or by a saucer among the members.
enum class UfoDemand { None, TargetFlag, Member };
// A step's demand: count is the least matchCheckCount, and first is the kind the link must start
// with, where End accepts any kind. With closesInput, a link that passes also sets isPlayable to
// false.
struct TutorialDemand {
    int step;
    int count;
    Kind first;
    UfoDemand ufo;
    bool needsReaper;
    bool closesInput;
};
// Looked up by step, so the numbers may have gaps but each should appear once: the search stops at
// the first hit. At step 36, for example, a link of three starting on a blue piece passes, closes
// input and moves on to step 37.
constexpr TutorialDemand tutorialDemands[] = {
    {33, 6, Kind::End, UfoDemand::None, false, false},
    {36, 3, Kind::Blue, UfoDemand::None, false, true},
    {37, 3, Kind::Yellow, UfoDemand::None, false, true},
    {38, 3, Kind::Purple, UfoDemand::None, false, true},
    {41, 3, Kind::End, UfoDemand::TargetFlag, false, false},
    {42, 4, Kind::End, UfoDemand::TargetFlag, false, false},
    {51, 3, Kind::End, UfoDemand::None, false, false},
    {72, 6, Kind::Green, UfoDemand::None, false, false},
    {73, 12, Kind::Yellow, UfoDemand::None, false, false},
    {91, 2, Kind::End, UfoDemand::None, false, false},
    {92, 6, Kind::Green, UfoDemand::None, false, false},
    {93, 3, Kind::End, UfoDemand::Member, false, false},
    {94, 6, Kind::End, UfoDemand::None, false, false},
    {95, 6, Kind::End, UfoDemand::None, false, false},
    {96, 3, Kind::End, UfoDemand::None, false, false},
    {97, 3, Kind::End, UfoDemand::Member, false, false},
    {98, 3, Kind::End, UfoDemand::None, true, false},
    {99, 8, Kind::End, UfoDemand::None, false, false},
};

}  // namespace

// What one piece shows, by its zero-based place in the link. Were matchSuccessCount 2, places 0 to
// 2 would show one ballScore, place 3 two and place 4 three.
int GameMaster::GetBallScore(int matchIndex) const {
    return matchIndex <= matchSuccessCount
               ? DataMaster::ballScore
               : (matchIndex - matchSuccessCount) * DataMaster::ballScore + DataMaster::ballScore;
}

// The sum for a whole link, which grows faster than its length. Were matchSuccessCount 2, five
// pieces would give 1 + 1 + 2 + 3 + 4 = 11 times ballScore; a count of 0 gives 0.
int GameMaster::GetBallsScore(int matchBallCount) const {
    int score = 0;
    for (int i = 0; i < matchBallCount; ++i) {
        score += i < matchSuccessCount ? DataMaster::ballScore : DataMaster::ballScore * (i - matchSuccessCount + 2);
    }
    return score;
}

// Works from two sizes. matchCheckCount is the link as a move counts it, used for the tutorial,
// the score threshold and the longest-link record; matchDamageCount holds only its plain colour
// pieces and decides bombs, locks and score. Both early returns come before any piece is touched,
// so a refused link costs no turn.
void GameMaster::MatchCheck() {
    matchCheckCount = 0;
    matchDamageCount = 0;
    Kind linkColour = Kind::End;
    // Plain pointers, good for this pass only: the last use is the saucer loop, ahead of the start
    // of the sequence that destroys pieces.
    std::vector<Ball*> members;
    members.reserve(checkList.size());
    for (const BallHandle& handle : checkList) {
        Ball* member = handle.Get();
        if (member == nullptr) continue;
        members.push_back(member);
        // The first colour piece names the link; a link ball or saucer in front of it does not.
        // With no colour piece it stays End.
        if (linkColour == Kind::End && DataMaster::IsColor(member->BallType())) linkColour = member->BallType();
        // Saucers, reapers, locked pieces and those above 2 hit points add to neither size, yet
        // they remain in members and are handled below.
        if (IsUfoKind(*member) || IsReaper(*member) || member->lockCount != 0 || member->Hp() > 2) continue;
        ++matchCheckCount;
        if (IsPlainColour(*member)) ++matchDamageCount;
    }
    if (members.empty()) return;
    Ball* first = members.front();

    if (IsTutorialMission) {
        const auto* demand = std::ranges::find(tutorialDemands, tutorialStep, &TutorialDemand::step);
        if (demand != std::end(tutorialDemands)) {
            const bool met =
                matchCheckCount >= demand->count &&
                (demand->first == Kind::End || first->BallType() == demand->first) &&
                (demand->ufo != UfoDemand::TargetFlag || isTargetUFO) &&
                (demand->ufo != UfoDemand::Member ||
                 std::ranges::any_of(members, [](const Ball* m) { return IsUfoKind(*m); })) &&
                (!demand->needsReaper || std::ranges::any_of(members, [](const Ball* m) { return IsReaper(*m); }));
            if (!met) return;
            if (demand->closesInput) isPlayable = false;
            // One accepted link moves the tutorial on by exactly one step.
            ++tutorialStep;
        }
    }

    std::vector<std::pair<Kind, int>> killed;
    for (Ball* member : members) {
        // A member with hit points left is not removed by this link. If it is a colour piece, its
        // cover takes the hit, and it enters neither deadList nor the goal tally.
        if (member->Hp() != 0) {
            if (DataMaster::IsColor(member->BallType())) AttackJelly(member, true);
            continue;
        }
        // Saucers wait for the isTargetUFO branch further down, which weighs their locks.
        if (IsUfoKind(*member)) continue;
        if (IsReaper(*member)) {
            // A reaper feels the link only when the plain colour pieces match its locks: with a
            // reaperLockCount of 4, three do nothing and four damage it.
            if (matchDamageCount >= member->reaperLockCount) PlayDamageToReaper(member, linkColour);
            continue;
        }
        KillBall(member);
        deadList.push_back(member->Handle());
        // A link ball is removed like the others but is not tallied, so it brings no goal count of
        // its own.
        if (member->BallType() == Kind::Link) continue;
        auto entry = std::ranges::find(killed, member->BallType(), &std::pair<Kind, int>::first);
        if (entry == killed.end()) {
            killed.emplace_back(member->BallType(), 1);
        } else {
            ++entry->second;
        }
    }
    rescueStarCount += matchDamageCount;

    UIManager* ui = UIManager::GetInstance();
    AudioManager* audio = AudioManager::GetInstance();
    bool isCreateBomb = false;
    if (matchDamageCount >= DataMaster::bombSChain) {
        BombKind bomb = BombKind::BombS;
        DataMaster::KillEffectType praise = DataMaster::KillEffectType::Good;
        // Tested from the largest chain down, as a long link passes the smaller limits too. With
        // chains of 6, 8 and 10, the sizes the idle hint looks for, 7 gives BombS, 9 a line bomb
        // and 10 BombL. The line bomb's direction is drawn at random.
        if (matchDamageCount >= DataMaster::bombLChain) {
            bomb = BombKind::BombL;
            praise = DataMaster::KillEffectType::Amazing;
        } else if (matchDamageCount >= DataMaster::bombMChain) {
            bomb = rand.Next(0, 2) == 1 ? BombKind::BombMHor : BombKind::BombMVer;
            praise = DataMaster::KillEffectType::Excellent;
        }
        if (!IsTutorialMission && ui != nullptr) ui->ShowChainEffect(praise);
        if (audio != nullptr) audio->PlayBombFusionSE(bomb);
        const int stage = CurrentStageNum();
        // In the tutorial only stages 2 and 4 leave a bomb. Elsewhere isCreateBomb stays false,
        // and the first removed piece is refilled like the rest.
        if (!IsTutorialMission || stage == 2 || stage == 4) {
            // The bomb stands where the first removed piece was: the touched piece when it was
            // removed, but a covered or saucer first member stays. It takes that place only when
            // one was made: with no free piece in the pool there is none, and the place is
            // refilled like any other.
            Ball* place = deadList.empty() ? first : deadList.front().Get();
            const std::size_t piecesBefore = ballList.size();
            CreateBomb(place, bomb, false);
            isCreateBomb = ballList.size() > piecesBefore;
            ChangeBombGoalCount(bomb, 1);
            if (!isClearSpecialGoal && ui != nullptr) ui->ShowGoalChangeEffect(place, bomb);
        }
    }

    // One call for each kind with its full count, rather than one for each piece.
    for (const auto& [kind, count] : killed) ChangeGoalCount(kind, count);

    // A link of overCountLine or more counts once towards this goal, however far beyond the line
    // it goes.
    if (matchDamageCount >= overCountLine && !isClearOverGoal) {
        ChangeOverGoalCount(1);
        if (audio != nullptr) audio->PlayLevelUpSE();
        const auto colourMember =
            std::ranges::find_if(members, [](const Ball* m) { return DataMaster::IsColor(m->BallType()); });
        if (colourMember != members.end() && ui != nullptr)
            ui->ShowReleaseEffect(Kind::Over, (*colourMember)->Position(), true);
    }

    // The threshold uses the move size but the amount uses the plain colour pieces: two colour
    // pieces joined by a link ball make 3, so they score, but for two pieces.
    if (matchCheckCount > 2) {
        const int score = GetBallsScore(matchDamageCount);
        AddScore(score);
        if (ui != nullptr) ui->DrawScoreUpExpect(score, first->Position(), ToInt(linkColour));
    }

    Ball* boss = bossBall.Get();
    if (boss != nullptr && bossHp > 0 && !boss->IsDead() && isTargetBoss) {
        isTargetBoss = false;
        boss->HideGlowEffect(false);
        // An uncovered boss takes a single point, whatever the link's length; one with hit points
        // left is not hit here.
        if (boss->Hp() < 1) HitBoss(1);
    }

    if (isTargetUFO) {
        for (Ball* member : members) {
            if (!IsUfoKind(*member) || member->isCoverUfo || member->isCoverJail) continue;
            // An unlocked saucer is damaged by any link that targeted it; a locked one needs as
            // many plain colour pieces as locks, so 5 locks ignore a link of 4.
            if (member->lockCount < 1 || matchDamageCount >= member->lockCount) PlayDamageUFO(member, matchDamageCount);
        }
        // Lowered only now, because the tutorial's TargetFlag demand reads it earlier in the pass.
        isTargetUFO = false;
    }

    if (!rockList.empty() && !rockCheckList.empty()) {
        for (const BallHandle& handle : rockCheckList) AttackRockByLink(handle.Get());
        rockCheckList.clear();
    }

    if (!dangleKeyBubbleList.empty() && !dangleKeyBubbleCheckList.empty()) {
        for (const BallHandle& handle : dangleKeyBubbleCheckList) {
            Ball* bubble = handle.Get();
            if (bubble == nullptr) continue;
            // The walk is over the check list, so erasing from the board's own list does not
            // disturb it.
            std::erase(dangleKeyBubbleList, handle);
            KillBall(bubble);
            if (!isStageClear && ui != nullptr)
                ui->ShowReleaseEffect(bubble, nullptr, true, false, BombKind::End, "", false);
            DamageToDangle(1, bubble->preBallType);
            // Bubbles join deadList before it is handed over, so they are removed in the same pass
            // and count towards its size.
            deadList.push_back(handle);
            if (leftDangleKeyBubbleCountAll > 0) CreateDangleKeyBubbleBall();
        }
        dangleKeyBubbleCheckList.clear();
    }

    if (!cloudList.empty() && !cloudCheckList.empty()) {
        for (const BallHandle& handle : cloudCheckList) {
            Ball* cloud = handle.Get();
            if (cloud == nullptr || cloud->IsDead()) continue;
            DamageToCloud(cloud);
            // A cloud at exactly 0 hit points still stands; it breaks only below that.
            if (cloud->Hp() < 0) RemoveBrokenCloud(*cloud);
        }
        cloudCheckList.clear();
    }

    // The exchange gives the sequence its own list and leaves deadList empty for the next link.
    // Anything added to deadList after this point would miss this pass.
    StartSequence(DestroyBallPlay(std::exchange(deadList, {}), false, isCreateBomb), "DestroyBallPlay");
    if (!isStageClear) CheckCompleteAll();
    UnFocusAllCheckedBall();
    UnMarkAll();
    checkList.clear();
    CheckDiffuceBlock();
    // The record uses the move size, so link balls count towards it.
    if (matchCheckCount > maxLinkCount) {
        maxLinkCount = matchCheckCount;
        const bool linkRank =
            rankGameType == DataMaster::RankGameType::TurnLink || rankGameType == DataMaster::RankGameType::TimeLink;
        if (linkRank && ui != nullptr) ui->SetTargetRankLink(maxLinkCount);
    }
    ChangeBombMType();
    if (limitType == DataMaster::LimitType::Turn) {
        FinishTurn();
        if (ui != nullptr) ui->SetVisibleMoveMinusMark(false);
    }
}

// Takes the list by value, so the sequence owns its handles across the wait. The removals run in
// one go before that wait, with isDestroyPlaying raised throughout.
platform::Sequence GameMaster::DestroyBallPlay(std::deque<BallHandle> balls, bool isFastAni, bool isCreateBomb) {
    static_cast<void>(isFastAni);
    isDestroyPlaying = true;
    if (isComboMode && !isStageClear) comboTimeCounter = comboPassHold;
    const bool goLeft = rand.Next(0, 2) == 1;
    // Counts handles, including any whose piece is already gone; it picks the sound and decides
    // whether sparks are shown.
    const int n = static_cast<int>(balls.size());
    if (AudioManager* audio = AudioManager::GetInstance()) {
        if (n < 3) {
            audio->PlayHammerSE();
        } else {
            audio->PlayBallSE();
        }
    }
    UIManager* ui = UIManager::GetInstance();
    // Every removed piece may take a burst and a refill from the pools.
    if (n > 2 && sparkPool != nullptr) sparkPool->ReadyNext(balls.size());
    if (ballPool != nullptr) ballPool->ReadyNext(balls.size());
    int k = 0;
    bool isFirst = true;
    while (!balls.empty()) {
        Ball* piece = balls.front().Get();
        balls.pop_front();
        // A vanished piece leaves isFirst set, so the bomb's place passes to the first piece that
        // still exists.
        if (piece == nullptr) continue;
        const Kind kind = piece->BallType();
        const bool isColour = DataMaster::IsColor(kind);
        const bool isRockKind = kind == Kind::Rock;
        if (isColour && ui != nullptr) {
            ui->ShowScoreUpUI(piece->Position(), GetBallScore(k), 0);
            // Only colour pieces move the score place on, so a rock or bubble between them does
            // not raise the next amount.
            ++k;
            ui->ShowReleaseEffect(piece, nullptr, goLeft, false, BombKind::End, "", false);
        } else if (isRockKind) {
            ShowRockHitEffect(piece);
            if (ui != nullptr) ui->ShowScoreUpUI(piece->Position(), rockScore, 0);
        }
        if (n > 2) ShowSparkEffect(piece->Position(), kind);
        // Colour pieces, ordinary link balls, rocks other than snowballs and key bubbles come back
        // as new pieces; a reaper or a snowball does not.
        const bool refills = isColour || (kind == Kind::Link && !piece->isReaperBall) ||
                             (isRockKind && !piece->isSnowBall) || kind == Kind::DangleKeyBubble;
        // The bomb a long link leaves takes the first piece's place.
        if (!isEnableRebornBall || !refills || (isFirst && isCreateBomb)) {
            // Gone without a refill: refills are switched off, the kind has none, or the new bomb
            // already fills this place.
            DestroyBall(piece);
        } else {
            RebornBall(piece);
        }
        isFirst = false;
    }
    if (isComboMode && !isStageClear) {
        comboTimeCounter = comboTimeMax;
        // The old countdown is stopped before the new one starts, so the combo begins again from
        // comboTimeMax with a single counter running.
        StopSequence("ComboCounter");
        StartSequence(ComboCounter(), "ComboCounter");
    }
    co_await platform::WaitSeconds{0.0f};
    isDestroyPlaying = false;
}
