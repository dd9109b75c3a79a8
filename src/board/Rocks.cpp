// GameMaster's rock-kind pieces (rocks, colour boxes, bat and ghost boxes, snowballs, ice blocks,
// gold-key boxes and breakable walls): which pieces a link marks, and what a link hit, a blast hit
// and a hammer hit do to each, with their scores and goal counters.

#include <algorithm>
#include <vector>

#include "board/Ball.h"
#include "board/BoardLayout.h"
#include "board/GameMaster.h"
#include "core/AudioManager.h"
#include "hud/UIManager.h"
#include "platform/Node.h"
#include "platform/Physics.h"
#include "platform/Scene.h"

namespace {

using Kind = DataMaster::BallType;

constexpr int rockScore = DataMaster::rockAScore;
// Rocks are only marked by a link of this many members or more.
constexpr std::size_t markingLinkLength = 3;
constexpr int snowballFreezeCount = 3;

bool IsRockKind(const Ball& piece) { return piece.BallType() == Kind::Rock; }
bool HasBoxCover(const Ball& piece) { return piece.isCoverBox || piece.isCoverBox2; }

void PlaySound(void (AudioManager::*sound)()) {
    if (AudioManager* audio = AudioManager::GetInstance()) (audio->*sound)();
}

// The flying icon from a piece to the goal slot it counts for.
void ReleaseToGoal(const Ball& piece) {
    if (UIManager* ui = UIManager::GetInstance())
        ui->ShowReleaseEffect(&piece, nullptr, true, false, DataMaster::BombType::End, "", false);
}

void ShowScoreUp(const Ball& piece, int score) {
    if (UIManager* ui = UIManager::GetInstance()) ui->ShowScoreUpUI(piece.Position(), score, 0);
}

}  // namespace

std::vector<Ball*> GameMaster::PiecesWithin(platform::Vec2 centre, float radius) const {
    std::vector<Ball*> pieces;
    auto* world = platform::Scene::Current().Managers().Find<platform::PhysicsWorld>();
    if (world == nullptr) return pieces;
    std::vector<platform::ColliderInfo> found;
    world->OverlapCircle(centre, radius, BoardLayout::ballLayerMask, found);
    for (const platform::ColliderInfo& info : found) {
        if (auto* piece = static_cast<Ball*>(info.user)) pieces.push_back(piece);
    }
    return pieces;
}

void GameMaster::CheckAllAttackRock() {
    CancelAttackRock();
    if (checkList.size() < markingLinkLength) return;
    // Marking appends to the lists the link walks, so walk a copy of the link.
    const std::vector<BallHandle> link = checkList;
    for (const BallHandle& member : link) CheckAttackRock(member.Get());
}

void GameMaster::CheckAttackRock(Ball* ball) {
    if (ball == nullptr || rockList.empty()) return;
    const Ball* first = checkList.empty() ? nullptr : checkList.front().Get();
    const int linkColour = first != nullptr ? ToInt(first->BallType()) : -1;
    for (Ball* piece : NeighboursOf(*ball)) {
        if (!IsRockKind(*piece) || piece->IsDead() || Contains(rockCheckList, piece)) continue;
        // A colour box only answers a link of its own colour; a covered saucer or jail has none.
        if (piece->isColorBox && piece->colorBoxType != linkColour) continue;
        rockCheckList.push_back(piece->Handle());
        piece->ShowGlowEffect(false);
    }
}

void GameMaster::CancelAttackRock() {
    for (const BallHandle& handle : rockCheckList) {
        if (Ball* piece = handle.Get()) piece->HideGlowEffect(false);
    }
    rockCheckList.clear();
}

bool GameMaster::IsAttackRock(Ball* ball) {
    if (ball == nullptr) return false;
    const std::vector<Ball*>& near = NeighboursOf(*ball);
    // A piece's kind is a link input: while none changed, the answer for the same neighbours stands.
    Ball::LinkSearchState& kept = ball->linkSearch;
    if (!kept.hasRockNear || kept.rockNearInputs != LinkInputs::Revision()) {
        kept.rockNear = std::ranges::any_of(near, [](const Ball* piece) { return IsRockKind(*piece); });
        kept.rockNearInputs = LinkInputs::Revision();
        kept.hasRockNear = true;
    }
    return kept.rockNear;
}

void GameMaster::RevealLinkedGoldKey(const Ball& wall) {
    if (wall.linkedGoldKeyNum <= 0) return;
    for (const BallHandle& handle : ballList) {
        Ball* box = handle.Get();
        if (box == nullptr || box->IsDead() || !box->isKeyColorBox || box->linkedGoldKeyNum != wall.linkedGoldKeyNum)
            continue;
        box->GetNode().SetActive(true);
        return;
    }
}

void GameMaster::HitWallAtLastPoint(Ball& wall, bool isPlaySE) {
    RevealLinkedGoldKey(wall);
    if (isPlaySE) PlaySound(&AudioManager::PlayRockSE);
    wall.Damage(1);
    ResetUFOHpUI(wall.ufoIndex);
}

void GameMaster::CountOpenGoldKey(const Ball& box) {
    ChangeGoldKeyGoalCount(1);
    if (isStageClear) return;
    PlaySound(&AudioManager::PlayKeyBoxSE);
    ReleaseToGoal(box);
}

void GameMaster::LowerBrokenRockGoal(const Ball& piece) {
    if (piece.isBatBox) {
        PlaySound(&AudioManager::PlayBatSE);
        ChangeBatGoalCount(1);
    } else if (piece.isGhostBox) {
        PlaySound(&AudioManager::PlayBatSE);
        ChangeGhostGoalCount(1);
    } else if (piece.isSnowBall) {
        // A snowball counts for no goal: its freeze is what it does.
    } else if (piece.isColorBox) {
        ChangeColorBoxGoalCount(static_cast<Kind>(piece.colorBoxType), 1);
    } else {
        ChangeRockGoalCount(1);
    }
}

// The first half of every break of a rock-kind piece: the snowball's freeze or the flying icon,
// and the piece off the lists that count it.
void GameMaster::TakeOffBrokenRock(Ball& piece) {
    if (piece.isSnowBall) {
        ChangeRandomStarToIce(&piece, snowballFreezeCount);
    } else {
        ReleaseToGoal(piece);
    }
    std::erase(rockList, piece.Handle());
    if (piece.isIceBall) {
        std::erase(iceList, piece.Handle());
        ChangeIceGoalCount(1);
    }
}

void GameMaster::ReplaceBrokenPiece(Ball* piece) {
    if (isEnableRebornBall) {
        RebornBall(piece);
    } else {
        DestroyBall(piece);
    }
}

void GameMaster::AttackRockByLink(Ball* piece) {
    if (piece == nullptr) return;
    // Every marked piece scores, whatever the hit does to it.
    AddScore(rockScore);
    ShowScoreUp(*piece, rockScore);
    if (piece->isBreakableWall && piece->Hp() == 1) HitWallAtLastPoint(*piece, true);

    if (piece->Hp() > 0 || HasBoxCover(*piece)) {
        if (piece->isKeyColorBox) {
            // A link never takes a key cover off; it only counts an open box.
            if (piece->Hp() <= 1) {
                piece->Damage(1);
                piece->HideGlowEffect(false);
                ShowRockHitEffect(piece);
                CountOpenGoldKey(*piece);
            }
        } else if (!HasBoxCover(*piece)) {
            PlaySound(&AudioManager::PlayRockSE);
            piece->Damage(1);
            piece->HideGlowEffect(false);
            ShowRockHitEffect(piece);
        }
        if (piece->isBreakableWall) {
            PlaySound(&AudioManager::PlayAttackBlockSE);
            ChangeUFOHpUI(piece, piece->Hp());
        }
        if (piece->isGhostBox && !HasBoxCover(*piece)) ChangeGhostPosition(piece);
        return;
    }

    PlaySound(&AudioManager::PlayRockSE);
    TakeOffBrokenRock(*piece);
    if (piece->preBallType == Kind::End) {
        KillBall(piece);
        LowerBrokenRockGoal(*piece);
        // The link's removal pass takes it off and refills its place with the popped balls.
        deadList.push_back(piece->Handle());
    } else {
        piece->ChangeBallType(piece->preBallType, 0);
    }
}

void GameMaster::AttackRock(Ball* piece, bool isBomb) {
    if (piece == nullptr) return;
    ShowRockHitEffect(piece);
    if (piece->isBreakableWall && piece->Hp() == 1) HitWallAtLastPoint(*piece, !IsTutorialMission);

    if (piece->Hp() > 0 || HasBoxCover(*piece)) {
        const bool isCoveredKeyBox = piece->isKeyColorBox && piece->Hp() >= 2;
        if (piece->isKeyColorBox && !isCoveredKeyBox) CountOpenGoldKey(*piece);
        // Only a blast gets through a box cover or takes a key cover off.
        const bool takesHit = isBomb || (piece->isKeyColorBox ? !isCoveredKeyBox : !HasBoxCover(*piece));
        if (takesHit) {
            // A ghost jumps away before it loses a hit point.
            if (piece->isGhostBox && !HasBoxCover(*piece)) ChangeGhostPosition(piece);
            piece->Damage(1);
            piece->HideGlowEffect(false);
        }
        if (piece->isBreakableWall) {
            PlaySound(&AudioManager::PlayAttackBlockSE);
            ChangeUFOHpUI(piece, piece->Hp());
        }
        return;
    }

    if (!IsTutorialMission) PlaySound(&AudioManager::PlayRockSE);
    TakeOffBrokenRock(*piece);
    if (piece->preBallType == Kind::End) {
        AddScore(rockScore);
        ShowScoreUp(*piece, rockScore);
        KillBall(piece);
        LowerBrokenRockGoal(*piece);
        ReplaceBrokenPiece(piece);
    } else {
        // An ice block thaws into the colour ball it holds; a blast scores nothing for it.
        piece->ChangeBallType(piece->preBallType, 0);
    }
    CheckCompleteAll();
}

void GameMaster::AttackColorRock(Ball* piece, bool isBomb) {
    if (piece == nullptr || !piece->isColorBox) return;
    ShowRockHitEffect(piece);

    if (piece->Hp() > 0 || HasBoxCover(*piece)) {
        if (piece->isKeyColorBox) {
            if (piece->Hp() > 1) {
                piece->Damage(1);
            } else {
                CountOpenGoldKey(*piece);
            }
        } else if (isBomb) {
            if (piece->isGhostBox && !HasBoxCover(*piece)) ChangeGhostPosition(piece);
            piece->Damage(1);
        } else {
            const Ball* first = checkList.empty() ? nullptr : checkList.front().Get();
            const bool ownColour = first != nullptr && DataMaster::IsColor(first->BallType()) &&
                                   ToInt(first->BallType()) == piece->colorBoxType;
            if (!HasBoxCover(*piece) && ownColour) {
                if (piece->isGhostBox) ChangeGhostPosition(piece);
                piece->Damage(1);
                if (!IsTutorialMission) PlaySound(&AudioManager::PlayRockSE);
            }
        }
        piece->HideGlowEffect(false);
        return;
    }

    ReleaseToGoal(*piece);
    std::erase(rockList, piece->Handle());
    AddScore(rockScore);
    ShowScoreUp(*piece, rockScore);
    KillBall(piece);
    LowerBrokenRockGoal(*piece);
    ReplaceBrokenPiece(piece);
}
