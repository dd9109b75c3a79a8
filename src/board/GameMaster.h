#pragma once

#include <array>
#include <span>
#include <utility>
#include <vector>

#include "board/BallHandle.h"
#include "core/DataMaster.h"
#include "core/GameObjectPool.h"
#include "platform/Math.h"
#include "platform/Random.h"
#include "platform/SequenceOwner.h"

class Ball;

// The board and game controller.
class GameMaster final : public platform::SequenceOwner {
public:
    static constexpr int colourCount = ToInt(DataMaster::BallType::End);
    static constexpr int spawnSlotCount = 100;

    explicit GameMaster(platform::Scheduler& scheduler) : SequenceOwner(scheduler) {}

    // The current scene's controller; null when the scene has none.
    static GameMaster* GetInstance();

    // Every board piece but the clouds; its object is the parent of every piece.
    GameObjectPool* ballPool = nullptr;
    // The spark burst of a popped colour ball.
    GameObjectPool* sparkPool = nullptr;
    // The cloud piece template: builds one fresh cloud under the parent it is given.
    GameObjectPool::Builder objCloud;

    std::vector<BallHandle> ballList;

    platform::Random rand;
    bool isDebugMode = false;
    DataMaster::RankGameType rankGameType = DataMaster::RankGameType::End;
    int failCount = 0;
    int missionStep = 0;
    bool isEnableRebornBall = true;

    // Colour tables of the mission step.
    int totalBallCount = 0;
    std::array<int, colourCount> ballTypePerList{};
    int ballTypePerSum = 0;
    std::array<int, colourCount> ballTypeNumList{};
    DataMaster::BallType lastBallType = DataMaster::BallType::Yellow;
    int ballCreateCount = 1;

    // Takes a destroyed piece off the board and back into the pool; nothing for a missing piece.
    void ReturnBall(Ball* ball);

    // Colour draw, spawn slots and refill.
    void SetBallTypePercent();
    DataMaster::BallType GetRandomBallType(bool isFirstSet, DataMaster::BallType denyType);
    void SetBallCreatePos(Ball* ball);
    Ball* CreateTypeBall(DataMaster::BallType ballType);
    void CreateNormalBalls(int ballCount);
    Ball* CreateRandomBall(platform::Vec2 preBalPos);
    void RebornBall(Ball* ball);
    void DestroyBall(Ball* ball);
    void KillBall(Ball* ball);
    static std::vector<DataMaster::BallType> GetTutorialBallList(std::span<const int> list);
    void CheckChangeBall();
    // Fisher-Yates from the end: one draw per position from the last down to the second.
    template <typename List>
    void Shuffle(List& list) {
        for (auto k = static_cast<int>(list.size()); k > 1;) {
            const int j = rand.Next(k);
            --k;
            std::swap(list[static_cast<std::size_t>(j)], list[static_cast<std::size_t>(k)]);
        }
    }

    // Where spawn slot n (1 to 100) lies in the ball pool's space.
    static platform::Vec2 SpawnSlotPosition(int n);
    // The stage in play; 0, logged, when the scene has no player state.
    static int CurrentStageNum();

private:
    DataMaster::BallType DrawWeighted(DataMaster::BallType denyType);
    Ball* PopPoolBall();
};
