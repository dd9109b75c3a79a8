// GameMaster's construction sequence: a mission step's colour list, the first fill in batches,
// the obstacle placement around the step's top-up, and after a pause the reapers, the spider webs
// and the bombs of the pre-stage boosters.

#include <algorithm>
#include <string>
#include <vector>

#include "board/Ball.h"
#include "board/GameMaster.h"
#include "core/DBManager.h"
#include "core/PlayerInfoManager.h"
#include "core/TutorialBallLists.h"
#include "platform/Log.h"

namespace {

using Kind = DataMaster::BallType;

constexpr float shuffleDelay = 0.02f;
constexpr float batchDelay = 0.03f;
constexpr int batchSize = 10;
constexpr float placementPause = 1.5f;

// The nine reaper places and the tenth (slot 0) in the lower row's right corner.
platform::Vec2 ReaperPlace(int slot) {
    // Upper row: x runs from -2 at slot 1 to 2 at slot 5. The lower row continues from -2 at slot
    // 6 to 1 at slot 9, and whatever matches neither range takes the corner at x = 2.
    if (slot >= 1 && slot <= 5) return {static_cast<float>(slot - 3), -0.5f};
    if (slot >= 6 && slot <= 9) return {static_cast<float>(slot - 8), -2.25f};
    return {2.0f, -2.25f};
}

// index selects the flag in the player's ready items, and price is the gold taken when the bomb is
// placed.
struct ReadyBooster {
    int index;
    int price;
    DataMaster::BombType bomb;
};
constexpr ReadyBooster readyBoosters[] = {{1, DataMaster::itemReady2Value, DataMaster::BombType::BombM},
                                          {2, DataMaster::itemReady3Value, DataMaster::BombType::BombL}};

}  // namespace

// A coroutine: each WaitSeconds suspends it, so other code can run between the batches and before
// the reapers arrive.
platform::Sequence GameMaster::CreateBalls() {
    std::vector<Kind> ballListTemp;
    const int s = CurrentStageNum();
    const DBManager* db = DBManager::GetInstance();
    if (db == nullptr) {
        platform::LogError("GameMaster::CreateBalls: the scene has no stage database; nothing is built");
        co_return;
    }

    const std::span<const int> tutorial = tutorialballs::ForStage(s);
    if (!tutorial.empty()) {
        ballListTemp = GetTutorialBallList(tutorial);
    } else {
        ballListTemp.reserve(static_cast<std::size_t>(totalBallCount));
        for (int n = 0; n < totalBallCount; ++n) {
            const Kind c = GetRandomBallType(true, Kind::End);
            // Kinds at or above colourCount have no colour counter to lower, so the guard also
            // keeps them from being used as an index here.
            if (ToInt(c) < colourCount) ballTypeNumList[ToInt(c)] -= 1;
            ballListTemp.push_back(c);
        }
        co_await platform::WaitSeconds{shuffleDelay};
        Shuffle(ballListTemp);
        co_await platform::WaitSeconds{shuffleDelay};
        Shuffle(ballListTemp);
    }

    // Later steps skip this fill and rely on the top-up alone. The pause falls before pieces 10,
    // 20 and so on, never before the first.
    if (missionStep == 0) {
        for (std::size_t i = 0; i < ballListTemp.size(); ++i) {
            if (i >= 1 && i % batchSize == 0) co_await platform::WaitSeconds{batchDelay};
            Ball* ball = CreateTypeBall(ballListTemp[i]);
            // An empty handle still fills a place in ballList, so TopUpBoard counts it as a piece
            // and does not try again for it.
            ballList.push_back(ball != nullptr ? ball->Handle() : BallHandle());
        }
    }

    // Read before the pause with the stage number from the start, so the reapers and webs placed
    // 1.5 seconds later still belong to this step even if missionStep has moved on.
    const std::array<int, 2> webCounts = db->GetWebCounts(s, missionStep);
    const int reaperCount = db->GetReaperCount(s, missionStep);
    const std::array<int, 5> reaperLockCounts = db->GetReaperLockCounts(s, missionStep);
    const std::array<int, 5> reaperTypes = db->GetReaperTypes(s, missionStep);

    // Whatever this call adds to ballList counts toward totalBallCount and leaves fewer pieces for
    // the top-up to make. What the later placement adds comes on top, so swapping the calls
    // changes the piece count.
    PlaceObstaclesBeforeTopUp();
    TopUpBoard(ballListTemp);
    PlaceObstaclesAfterTopUp();

    co_await platform::WaitSeconds{placementPause};
    PlaceReapers(reaperCount, reaperLockCounts, reaperTypes);
    PlaceSpiderWebs(webCounts[0], webCounts[1], 0);
    PlaceReadyItemBombs();
}

// Reading starts at the current board size, which passes over the entries the first fill used.
// With 50 pieces, a total of 60 and a list of 55, it takes entries 50 to 54 and then repeats entry
// 54 five times.
void GameMaster::TopUpBoard(const std::vector<DataMaster::BallType>& ballListTemp) {
    const int c0 = static_cast<int>(ballList.size());
    // The empty check must come first, because size() - 1 on an empty list would wrap to a huge
    // index.
    if (c0 >= totalBallCount || ballListTemp.empty()) return;
    for (int k = 0; k < totalBallCount - c0; ++k) {
        const auto index = std::min(static_cast<std::size_t>(c0 + k), ballListTemp.size() - 1);
        Ball* ball = CreateTypeBall(ballListTemp[index]);
        ballList.push_back(ball != nullptr ? ball->Handle() : BallHandle());
    }
}

void GameMaster::PlaceReapers(int reaperCount, const std::array<int, 5>& reaperLockCounts,
                              const std::array<int, 5>& reaperTypes) {
    // Both live outside the loop: a code of fewer than five digits keeps the marks of the reaper
    // before it, and a negative last digit keeps the position.
    std::array<bool, colourCount> marks{};
    platform::Vec2 position{0.0f, 0.0f};
    for (int r = 0; r < reaperCount && r < static_cast<int>(reaperTypes.size()); ++r) {
        const int v = reaperTypes[static_cast<std::size_t>(r)];
        // One number carries marks and place. 101003 marks colours 0 and 2 by its leading digits,
        // and its last digit 3 puts the reaper at (0, -0.5).
        const int slot = v % 10;
        const std::string text = std::to_string(v);
        if (text.size() >= 5) {
            for (int c = 0; c < colourCount; ++c) marks[c] = text[static_cast<std::size_t>(c)] == '1';
        }
        if (slot >= 0) position = ReaperPlace(slot);
        const int reaperTypeNum = rand.Next(0, 3);
        if (Ball* reaper = CreateReaperBall(marks, reaperLockCounts[static_cast<std::size_t>(r)], reaperTypeNum)) {
            reaper->SetLocalPosition(position);
            reaperList.push_back(reaper->Handle());
        }
    }
}

void GameMaster::PlaceReadyItemBombs() {
    PlayerInfoManager* player = PlayerInfoManager::GetInstance();
    if (player == nullptr) return;
    // An empty entry (left by an empty pool) is passed over like a bomb: the bomb needs a place.
    const auto isTaken = [this](int index) {
        const Ball* ball = ballList[static_cast<std::size_t>(index)].Get();
        return ball == nullptr || ball->BallType() == Kind::Bomb;
    };
    for (const ReadyBooster& booster : readyBoosters) {
        if (!player->IsReadyItems()[static_cast<std::size_t>(booster.index)]) continue;
        const int n = static_cast<int>(ballList.size());
        // The target comes first: a board too small for the draw keeps the booster and the gold.
        if (n < 7) {
            platform::LogWarning("Pre-stage booster " + std::to_string(booster.index) +
                                 " needs at least 7 pieces on the board; it stays for the next stage");
            continue;
        }
        // At n = 7 the draw starts past the last index, 6, so the clamp is what keeps k inside the
        // list.
        int k = std::clamp(rand.Next(7, n), 0, n - 1);
        // Scans upward without wrapping round, so a start near the end can miss free pieces lower
        // down; hence the further tries below.
        const auto firstFrom = [&](int from) {
            for (int j = std::max(from, 0); j < n; ++j) {
                if (!isTaken(j)) return j;
            }
            return -1;
        };
        if (isTaken(k)) {
            const int found = firstFrom(rand.Next(0, n));
            if (found >= 0) k = found;
        }
        if (isTaken(k)) {
            const int found = firstFrom(14);
            if (found >= 0) k = found;
        }
        // This scan covers the full list, so if k is still taken afterwards, no free piece exists.
        if (isTaken(k)) {
            const int found = firstFrom(0);
            if (found >= 0) k = found;
        }
        Ball* target = ballList[static_cast<std::size_t>(k)].Get();
        if (target == nullptr) {
            platform::LogWarning("Pre-stage booster " + std::to_string(booster.index) +
                                 " found no piece to stand on; it stays for the next stage");
            continue;
        }
        // Cleared once a target is known and before the gold check: the two skips above keep the
        // booster for later, while a lack of gold uses it up without a bomb.
        player->SetReadyItem(booster.index, false);
        // Never handed out unpaid: the start button refuses a start the gold does not cover.
        if (player->Gold() < booster.price) {
            platform::LogWarning("Pre-stage booster " + std::to_string(booster.index) + " is not paid for; the stage starts without it");
            continue;
        }
        player->UseGold(booster.price);
        CreateBomb(target, booster.bomb, true);
    }
}
