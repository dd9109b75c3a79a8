/*
 * Picks the colours of new balls and brings balls from the pool onto the board. SetBallTypePercent
 * has to run before the weighted draws of a stage: it turns the stage's weights into running sums,
 * which the draw searches, and into a count for each colour. The creating methods take a ball from
 * the pool, place it and start it with its colour. lastBallType links the draws, since one can
 * repeat the colour before it. Destroying a coloured ball raises that colour's count, and making a
 * refill lowers the count of the colour drawn.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "board/Ball.h"
#include "board/GameMaster.h"
#include "core/DBManager.h"
#include "core/PlayerInfoManager.h"
#include "platform/Log.h"
#include "platform/Node.h"

namespace {

constexpr int equalWeight = 200;
// Far above any designed weight, low enough that the tables cannot overflow.
constexpr int maxWeight = 100000;
// Added on top of the weight sum as the chance to repeat the last colour: with a sum of 1000 it is
// 50 in 1050.
constexpr int repeatPoints = 50;
constexpr float refillDropHeight = 10.0f;

// Rounds to the nearest integer, a half to the even one (the default rounding mode).
int RoundHalfEven(float value) { return static_cast<int>(std::lrint(value)); }

// Heavy colours are eased a little on the first stages and for players who keep failing.
float WeightFactor(int weight, int stage, int fails) {
    // The factor raises the weight, so the heavy colour comes up more often: 300 counts as 450 on
    // stage 2, and as 390 on stage 50 after one fail.
    if (weight <= equalWeight) return 1.0f;
    if (stage <= 3) return 1.5f;
    if (stage <= 99) return fails >= 1 ? 1.3f : 1.0f;
    if (stage <= 300) return fails >= 5 ? 1.3f : 1.0f;
    return fails >= 10 ? 1.3f : 1.0f;
}

}  // namespace

int GameMaster::CurrentStageNum() {
    if (const PlayerInfoManager* player = PlayerInfoManager::GetInstance()) return player->StageNum();
    platform::LogError("GameMaster: the scene has no player state; stage 0 is played");
    return 0;
}

platform::Vec2 GameMaster::SpawnSlotPosition(int n) {
    // Slots count from 1. x steps through 8 columns while y rises an eighth of a column width per
    // slot, so slot 1 is at (-2.44, 5.5) and slot 9 is in the same column at y 6.197, one full
    // width higher.
    const int index = n - 1;
    const float x = static_cast<float>(index % 8) * 0.697f - 2.44f;
    const float y = static_cast<float>(index) * 0.125f * 0.697f + 5.5f;
    return {x, y};
}

void GameMaster::SetBallTypePercent() {
    const int stage = CurrentStageNum();
    const DBManager* db = DBManager::GetInstance();
    const DBManager::StageInfo info = db != nullptr ? db->GetStageInfo(stage, missionStep) : DBManager::StageInfo{};
    if (db == nullptr)
        platform::LogError("GameMaster::SetBallTypePercent: no stage database; the default record is used");

    const int capacity = ballPool != nullptr ? ballPool->count : DataMaster::ballPoolCount;
    totalBallCount = std::clamp(info.ballCount, 0, capacity);
    if (totalBallCount != info.ballCount) {
        platform::LogWarning("Stage " + std::to_string(stage) + " asks for " + std::to_string(info.ballCount) +
                             " balls; the board holds " + std::to_string(totalBallCount));
    }

    std::array<int, colourCount> weights = info.starPers;
    // A ranked game ignores the stage's weights and gives each colour the same chance.
    if (rankGameType != DataMaster::RankGameType::End) weights.fill(equalWeight);
    // Has to look before the clamp below, which removes the evidence.
    if (std::ranges::any_of(weights, [](int weight) { return weight > maxWeight; })) {
        platform::LogWarning("Stage " + std::to_string(stage) + " has a colour weight above " +
                             std::to_string(maxWeight) + "; it counts as " + std::to_string(maxWeight));
    }
    for (int& weight : weights) weight = std::clamp(weight, 0, maxWeight);
    // Also guards the division below: from here on at least one weight is positive.
    if (std::ranges::none_of(weights, [](int weight) { return weight > 0; })) {
        platform::LogWarning("Stage " + std::to_string(stage) +
                             " has no positive colour weight; all colours weigh the same");
        weights.fill(equalWeight);
    }

    const int positive = static_cast<int>(std::ranges::count_if(weights, [](int weight) { return weight != 0; }));
    const float inverse = 1.0f / static_cast<float>(equalWeight * positive);
    ballTypePerSum = 0;
    for (int c = 0; c < colourCount; ++c) {
        const float factor = WeightFactor(weights[c], stage, failCount);
        const int scaled = RoundHalfEven(factor * static_cast<float>(weights[c]));
        // Weights 200, 200 and 100 with 50 balls give 10000/600, 10000/600 and 5000/600, rounded
        // to 17, 17 and 8. The divisor takes 200 for each colour in use, so the counts need not
        // add up to totalBallCount.
        ballTypeNumList[c] = RoundHalfEven(static_cast<float>(scaled * totalBallCount) * inverse);
        ballTypePerSum += scaled;
        // Running sums: scaled weights 200, 0 and 100 give 200, 200 and 300. A colour of weight 0
        // repeats the sum before it, so the search never stops at it.
        ballTypePerList[c] = ballTypePerSum;
    }
}

DataMaster::BallType GameMaster::GetRandomBallType(bool isFirstSet, DataMaster::BallType denyType) {
    if (isDebugMode) return lastBallType;
    if (isFirstSet) {
        // Takes the colour with the highest count, the lower index on a tie, and ignores denyType.
        // Nothing is counted down here, so the answer stays the same until the counts change. With
        // no positive count the last colour stands.
        int best = 0;
        for (int c = 0; c < colourCount; ++c) {
            if (ballTypeNumList[c] > best) {
                best = ballTypeNumList[c];
                lastBallType = static_cast<DataMaster::BallType>(c);
            }
        }
        return lastBallType;
    }
    lastBallType = DrawWeighted(denyType);
    return lastBallType;
}

DataMaster::BallType GameMaster::DrawWeighted(DataMaster::BallType denyType) {
    // A denied colour leads to a new draw. The repeat points give the loop a way out even when the
    // denied colour is the only one with weight.
    for (;;) {
        const int r = rand.Next(1, std::max(ballTypePerSum, 0) + repeatPoints + 1);
        // The first sum that reaches r wins: with sums 200, 400 and 500, r = 450 picks index 2,
        // and r = 520 finds none and repeats the last colour.
        for (int c = 0; c < colourCount; ++c) {
            if (ballTypePerList[c] == 0 || ballTypePerList[c] < r) continue;
            const auto drawn = static_cast<DataMaster::BallType>(c);
            if (drawn != denyType) return drawn;
            break;
        }
        // The extra points repeat the previous colour, deny colour or not.
        if (r > ballTypePerSum) return lastBallType;
    }
}

void GameMaster::SetBallCreatePos(Ball* ball) {
    if (ball == nullptr) return;
    const int n = ballCreateCount;
    // Moves on to the next slot and wraps to 1 after the last. CreateTypeBall therefore hands
    // InitBall the number after the slot just used.
    ballCreateCount = n >= spawnSlotCount ? 1 : n + 1;
    ball->SetLocalPosition(SpawnSlotPosition(n));
}

Ball* GameMaster::PopPoolBall() {
    if (ballPool == nullptr) {
        platform::LogError("GameMaster has no ball pool; no ball is made");
        return nullptr;
    }
    platform::Node* node = ballPool->Pop();
    if (node == nullptr) return nullptr;
    Ball* ball = node->GetComponent<Ball>();
    if (ball == nullptr) {
        platform::LogError("The ball pool gave an object without a ball; it goes back unused");
        // Returned to the pool so that the object is not lost to it; the caller still gets null.
        ballPool->Push(node);
    }
    return ball;
}

Ball* GameMaster::CreateTypeBall(DataMaster::BallType ballType) {
    Ball* ball = PopPoolBall();
    if (ball == nullptr) return nullptr;
    SetBallCreatePos(ball);
    ball->InitBall(ballType, ballCreateCount);
    return ball;
}

void GameMaster::CreateNormalBalls(int ballCount) {
    for (int i = 0; i < ballCount; ++i) {
        // An empty pool makes no more balls, and draws no colour for them.
        if (ballPool == nullptr || ballPool->stackPool.empty()) return;
        if (Ball* ball = CreateTypeBall(GetRandomBallType(false, DataMaster::BallType::End)))
            ballList.push_back(ball->Handle());
    }
}

Ball* GameMaster::CreateRandomBall(platform::Vec2 preBalPos) {
    // The pool comes before the draw, so a failure leaves lastBallType and the colour counts
    // untouched.
    Ball* ball = PopPoolBall();
    if (ball == nullptr) return nullptr;
    const DataMaster::BallType colour = GetRandomBallType(false, DataMaster::BallType::End);
    ballTypeNumList[ToInt(colour)] -= 1;
    ball->SetLocalPosition({preBalPos.x, preBalPos.y + refillDropHeight});
    ball->InitBall(colour, ballCreateCount);
    return ball;
}

void GameMaster::RebornBall(Ball* ball) {
    if (ball == nullptr) return;
    // Read before the ball is destroyed, so the refill starts from where the old ball was.
    const platform::Vec2 position = ball->LocalPosition();
    DestroyBall(ball);
    if (Ball* refill = CreateRandomBall(position)) ballList.push_back(refill->Handle());
}

void GameMaster::DestroyBall(Ball* ball) {
    if (ball == nullptr) return;
    // Only real colours have a slot in the counts; for other types the index would not fit. The
    // type is read before the ball is destroyed.
    if (DataMaster::IsColor(ball->BallType())) ballTypeNumList[ToInt(ball->BallType())] += 1;
    ball->DestroyBall();
}

// Unlike DestroyBall, this does not touch the colour counts.
void GameMaster::KillBall(Ball* ball) {
    if (ball != nullptr) ball->Dead();
}

std::vector<DataMaster::BallType> GameMaster::GetTutorialBallList(std::span<const int> list) {
    std::vector<DataMaster::BallType> colours;
    colours.reserve(list.size());
    // The numbers are cast as they are, so the list must hold valid BallType values; their order
    // is kept.
    for (int value : list) colours.push_back(static_cast<DataMaster::BallType>(value));
    return colours;
}

void GameMaster::CheckChangeBall() {
    for (const BallHandle& handle : ballList) {
        Ball* ball = handle.Get();
        // Skips balls that are gone, types beyond End and balls without hit points. The ball's own
        // colour is denied in the draw below, yet a repeat can still return it.
        if (ball == nullptr || ToInt(ball->BallType()) > ToInt(DataMaster::BallType::End) || ball->Hp() <= 0) continue;
        ball->ChangeBallType(GetRandomBallType(false, ball->BallType()), 0);
    }
}
