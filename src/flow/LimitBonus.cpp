// GameMaster's limit bonus: the turns or seconds a cleared stage has left become score and line
// bombs, which go off with the bombs already on the board before the clear is recorded.

#include <algorithm>
#include <cmath>
#include <string>

#include "board/Ball.h"
#include "board/GameMaster.h"
#include "flow/FlowServices.h"
#include "services/AnalyticsManager.h"

namespace {

using flow::Audio;
using flow::Ui;

// What is left, scaled to a whole number; every three of it pay one line bomb, four at most.
constexpr float turnBonusRate = 0.66f;
constexpr float timeBonusRate = 0.33f;
constexpr int bonusPerBomb = 3;
constexpr int maxBonusBombs = 4;
constexpr int bonusBombScore = 200;
constexpr int allClearScore = 2500;
// A board this thin takes no bonus bombs: they would have nothing to blast.
constexpr std::size_t minPiecesForBombs = 8;
// The first bomb is drawn from here on, past the pieces of the board's bottom row.
constexpr int firstTargetIndex = 7;
constexpr int fallbackTargetIndex = 14;

constexpr float clearCharSeconds = 0.25f;
constexpr float bonusShownSeconds = 1.25f;
constexpr float fewPiecesSeconds = 0.5f;
constexpr float bombEachSeconds = 0.15f;

}  // namespace

int GameMaster::LimitBonusBombCount(DataMaster::LimitType type, int leftTurns, int leftSeconds) {
    float scaled = 0.0f;
    if (type == DataMaster::LimitType::Turn) scaled = static_cast<float>(leftTurns) * turnBonusRate;
    if (type == DataMaster::LimitType::Time) scaled = static_cast<float>(leftSeconds) * timeBonusRate;
    // Rounded as the default rounding does: to the nearest, ties to the even one.
    const long n = std::lrint(scaled);
    return static_cast<int>(std::clamp(n / bonusPerBomb, 0L, long{maxBonusBombs}));
}

platform::Sequence GameMaster::PlayLimitBonus() {
    const int stage = CurrentStageNum();
    if (rankGameType == DataMaster::RankGameType::End) {
        if (AnalyticsManager* analytics = AnalyticsManager::GetInstance()) {
            analytics->SendAnalyticsEvent(AnalyticsManager::AnalyticsType::stage_Clear_Event, stage, 0, 0, 0);
        }
    }
    Audio([](AudioManager& audio) { audio.PlayClearSE(); });
    Ui([stage](UIManager& ui) { ui.ShowClearCharEffect(stage); });
    co_await platform::WaitSeconds{clearCharSeconds};

    Ui([this](UIManager& ui) { ui.SetMissionStepUI(missionStep + 1, missionStepMax); });
    const int bombCount = LimitBonusBombCount(limitType, leftTurn, leftTime);
    co_await platform::WaitSeconds{bonusShownSeconds};

    if (goalTypes.Contains(DataMaster::GoalType::ClearAllStar)) AddScore(allClearScore);
    // Paid for every bomb due, whether or not the board takes it.
    AddScore(bonusBombScore * bombCount);
    platform::LogInfo("Stage " + std::to_string(stage) + " cleared with " + std::to_string(bombCount) +
                      " bonus bombs for the limit left");
    Ui([](UIManager& ui) { ui.ShowLimitDiscount(); });

    if (bombCount == 0 || ballList.size() < minPiecesForBombs) {
        co_await platform::WaitSeconds{fewPiecesSeconds};
        GameSetReady();
        co_return;
    }
    co_await PlaceBonusBombs(bombCount);
}

platform::Sequence GameMaster::PlaceBonusBombs(int bombCount) {
    // A clear-all board was never refilled; the bombs need a full board to blast.
    if (!isEnableRebornBall) {
        isEnableRebornBall = true;
        CreateNormalBalls(totalBallCount - static_cast<int>(ballList.size()));
    }
    Ui([](UIManager& ui) {
        ui.SetActiveFeverTimeText(false);
        ui.SetActiveBlackFrame(false);
    });
    for (int i = 0; i < bombCount; ++i) {
        const std::size_t target = BonusBombTarget();
        if (target < ballList.size()) {
            const auto kind = rand.Next(0, 2) == 1 ? DataMaster::BombType::BombMHor : DataMaster::BombType::BombMVer;
            CreateBomb(ballList[target].Get(), kind, false);
        }
        co_await platform::WaitSeconds{bombEachSeconds};
    }
    Ui([](UIManager& ui) { ui.SetActiveBlackFrame(true); });
    GameSetReady();
}

std::size_t GameMaster::BonusBombTarget() {
    const auto count = [this] { return static_cast<int>(ballList.size()); };
    // A piece gone from the board takes no bomb, as a bomb takes none.
    const auto isUnfit = [this](int k) {
        const Ball* piece = ballList[static_cast<std::size_t>(k)].Get();
        return piece == nullptr || piece->BallType() == DataMaster::BallType::Bomb;
    };
    const auto firstFitFrom = [&](int from) {
        for (int k = std::max(from, 0); k < count(); ++k) {
            if (!isUnfit(k)) return k;
        }
        return -1;
    };
    const int c = count();
    if (c == 0) return 0;
    int k = std::max(std::min(rand.Next(firstTargetIndex, c), c - 1), 0);
    if (isUnfit(k)) {
        if (const int fit = firstFitFrom(rand.Next(0, c)); fit >= 0) k = fit;
    }
    if (isUnfit(k)) {
        if (const int fit = firstFitFrom(fallbackTargetIndex); fit >= 0) k = fit;
    }
    if (isUnfit(k)) {
        if (const int fit = firstFitFrom(0); fit >= 0) k = fit;
    }
    // Only a board of bombs alone is left with a bomb at k; the bomb then goes onto it.
    return ballList[static_cast<std::size_t>(k)].Get() != nullptr ? static_cast<std::size_t>(k) : ballList.size();
}
