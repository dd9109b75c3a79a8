// GameMaster's covered colour balls (jelly, star covers, frogs, spider webs): the hit that takes
// one layer off, with the goal its last layer counts for, and the booster's break of a plain ball.

#include <algorithm>

#include "board/Ball.h"
#include "board/GameMaster.h"
#include "core/AudioManager.h"
#include "hud/UIManager.h"

namespace {

using Kind = DataMaster::BallType;

constexpr int layerScore = DataMaster::jellyScore;
constexpr int breakScore = DataMaster::ballScore;
// From three layers up a cover is a star cover, which comes off its own way.
constexpr int starCoverHp = 3;

}  // namespace

void GameMaster::AttackJelly(Ball* ball, bool isPlaySE) {
    if (ball == nullptr) return;
    if (isPlaySE) {
        if (AudioManager* audio = AudioManager::GetInstance()) audio->PlayBlackJellySE();
    }
    UIManager* ui = UIManager::GetInstance();
    AddScore(layerScore);
    if (ui != nullptr) ui->ShowScoreUpUI(ball->Position(), layerScore, 0);

    if (ball->Hp() <= 1) {
        if (ui != nullptr) ui->ShowReleaseEffect(ball, nullptr, true, false, DataMaster::BombType::End, "", false);
        const BallHandle handle = ball->Handle();
        if (std::erase(jellyList, handle) > 0) ChangeJellyGoalCount(1);
        if (std::erase(frogList, handle) > 0) ChangeFrogGoalCount(1);
        if (std::erase(webList, handle) > 0) ChangeWebGoalCount(1);
        CheckCompleteAll();
    }

    if (!DataMaster::IsColor(ball->BallType()) || ball->Hp() < starCoverHp) {
        ball->Damage(1);
    } else {
        ball->DamageToNormalCover();
    }
}

void GameMaster::BreakBall(Ball* ball, bool isShowScore) {
    if (ball == nullptr || ball->BallType() == Kind::UFO || ball->isReaperBall) return;
    const Kind kind = ball->BallType();
    UIManager* ui = UIManager::GetInstance();
    AddScore(breakScore);
    KillBall(ball);
    if (isShowScore && ui != nullptr) ui->ShowScoreUpUI(ball->Position(), breakScore, 0);
    ShowSparkEffect(ball->Position(), kind);
    if (ui != nullptr) ui->ShowReleaseEffect(ball, nullptr, true, false, DataMaster::BombType::End, "", false);
    ReplaceBrokenPiece(ball);
    ChangeGoalCount(kind, 1);
    CheckCompleteAll();
}
