#pragma once

#include <functional>
#include <vector>

#include "board/Ball.h"
#include "stage/StageFixture.h"

// A stage started on the board and stepped frame by frame through its real flow.
class FlowFixture : public StageFixture {
protected:
    using Goal = DataMaster::GoalType;
    using Limit = DataMaster::LimitType;

    // A stage record with a goal that play never meets, so that only the limit ends the stage.
    static DBManager::StageInfo Endless(Limit limitType, int limit, int ballCount) {
        return {.limitType = limitType,
                .goalTypes = {Goal::Star},
                .limit = limit,
                .ballCount = ballCount,
                .starGoals = {999, 0, 0, 0, 0}};
    }

    // Starts the stage and steps until input opens; the frames it took, or -1 after `maxFrames`.
    int StartAndOpen(int maxFrames = 600) {
        master->StartGame();
        return FramesUntil([this] { return master->isPlayable; }, maxFrames);
    }

    // Steps frames until `done` holds; the frames stepped, or -1 after `maxFrames`.
    int FramesUntil(const std::function<bool()>& done, int maxFrames) {
        for (int frames = 0; frames <= maxFrames; ++frames) {
            if (done()) return frames;
            scene.AdvanceFrame();
        }
        return -1;
    }

    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i) scene.AdvanceFrame();
    }

    // A link of at least `minSize` on the board, selected as a touch would select it; empty when
    // the board has none.
    std::vector<BallHandle> SelectLink(std::size_t minSize) {
        for (const BallHandle& handle : master->ballList) {
            Ball* ball = handle.Get();
            if (ball == nullptr || ball->IsDead() || !DataMaster::IsColor(ball->BallType())) continue;
            master->FindMatchBalls(ball, false);
            std::vector<BallHandle> link = master->recommandList;
            master->recommandList.clear();
            if (link.size() < minSize) continue;
            master->checkList = link;
            return link;
        }
        return {};
    }

    static constexpr int framesPerSecond = 60;
};
