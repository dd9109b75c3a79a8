// GameMaster's moves of rock-kind pieces: the ghost box that jumps away when hit and the freeze
// of plain balls into ice blocks, which a broken snowball and the spreading ice both make.

#include <vector>

#include "board/Ball.h"
#include "board/GameMaster.h"
#include "hud/UIManager.h"

namespace {

// Where a ghost may land: strictly inside the board's lower part.
constexpr float ghostHalfWidth = 2.5f;
constexpr float ghostFloor = -3.6f;
constexpr float ghostCeiling = 2.5f;
constexpr float ghostAwaySeconds = 0.9f;
constexpr float freezeDelay = 0.01f;
// A snowball freezes its nearest ring first, then the next one, then anywhere.
constexpr float nearFreezeRadius = 0.46875f;

bool IsGhostLanding(const Ball& ball) {
    const platform::Vec2 p = ball.LocalPosition();
    return p.x > -ghostHalfWidth && p.x < ghostHalfWidth && p.y > ghostFloor && p.y < ghostCeiling;
}

bool IsFreezable(const Ball& ball) { return !ball.IsDead() && DataMaster::IsColor(ball.BallType()) && ball.Hp() == 0; }

}  // namespace

void GameMaster::ChangeGhostPosition(Ball* ghost) {
    if (ghost == nullptr) return;
    const auto landingFrom = [this, ghost](int start) -> Ball* {
        for (std::size_t i = static_cast<std::size_t>(start); i < ballList.size(); ++i) {
            Ball* ball = ballList[i].Get();
            if (ball != nullptr && ball != ghost && !ball->IsDead() && IsGhostLanding(*ball)) return ball;
        }
        return nullptr;
    };
    const int count = static_cast<int>(ballList.size());
    Ball* target = landingFrom(rand.Next(0, count));
    if (target == nullptr) target = landingFrom(rand.Next(0, count));
    if (target == nullptr) return;

    const platform::Vec2 from = ghost->Position();
    ghost->SetLocalPosition(target->LocalPosition());
    if (UIManager* ui = UIManager::GetInstance()) ui->ShowReleaseEffect(ghost, from, ghost->Position());
    StartSequence(PlayChangeGhostPosition(ghost->Handle()));
}

platform::Sequence GameMaster::PlayChangeGhostPosition(BallHandle ghost) {
    if (Ball* piece = ghost.Get()) {
        piece->HideBallSprite();
        KillBall(piece);
    }
    co_await platform::WaitSeconds{ghostAwaySeconds};
    if (Ball* piece = ghost.Get()) {
        piece->ShowBallSprite();
        piece->CancelDead();
    }
}

void GameMaster::ChangeRandomStarToIce(Ball* pivot, int count) {
    if (isStageClear || pivot == nullptr) return;
    StartSequence(PlayChangeRandomStarToIce(pivot->Handle(), pivot->Position(), count));
}

platform::Sequence GameMaster::PlayChangeRandomStarToIce(BallHandle pivot, platform::Vec2 where, int count) {
    co_await platform::WaitSeconds{freezeDelay};
    // The snowball is on its way out by now; it may already be gone.
    if (const Ball* snowball = pivot.Get()) where = snowball->Position();
    int frozen = 0;
    const auto freeze = [&](Ball* ball) {
        if (frozen >= count || ball == nullptr || !IsFreezable(*ball)) return;
        FreezeBall(pivot.Get(), ball);
        ++frozen;
    };
    for (Ball* ball : PiecesWithin(where, nearFreezeRadius)) freeze(ball);
    for (Ball* ball : PiecesWithin(where, DataMaster::connectDistanceCol)) freeze(ball);
    for (const BallHandle& handle : ballList) freeze(handle.Get());
}

void GameMaster::FreezeBall(Ball* source, Ball* ball) {
    if (ball == nullptr) return;
    ball->ChangeIceBlock(0);
    rockList.push_back(ball->Handle());
    iceList.push_back(ball->Handle());
    UIManager* ui = UIManager::GetInstance();
    // A met goal's counter never moves again, and new ice does not reopen it.
    if (!isClearIceGoal) {
        ++leftIceCount;
        if (ui != nullptr) ui->ChangeIceGoalCount(leftIceCount, true);
    }
    if (ui != nullptr) ui->ShowReleaseEffect(source, ball, false, true, DataMaster::BombType::End, "", false);
}
