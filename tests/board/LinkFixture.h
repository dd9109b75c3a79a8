#pragma once

#include <vector>

#include "stage/StageFixture.h"

// A board in play with pieces laid out by hand.
class LinkFixture : public StageFixture {
protected:
    using Kind = DataMaster::BallType;

    LinkFixture() {
        PlayStage(9, {.starGoals = {99, 99, 99, 99, 99}});
        master->SetGoalFlags({DataMaster::GoalType::Star});
        master->ResetAllGoalCounts();
        master->SetBallTypePercent();
        master->isPlayable = true;
        master->IsGameMode = true;
        master->leftTurn = 20;
    }

    // A colour ball at a place; neighbours 0.7 apart touch.
    Ball& Place(Kind colour, platform::Vec2 position) {
        Ball& ball = Pop();
        ball.InitBall(colour, static_cast<int>(master->ballList.size()));
        ball.SetLocalPosition(position);
        return ball;
    }

    // n balls of a colour in rows of eight from the board's lower left.
    std::vector<Ball*> Line(int n, Kind colour, float y = -3.6f) {
        std::vector<Ball*> balls;
        for (int i = 0; i < n; ++i) {
            balls.push_back(
                &Place(colour, {-2.45f + 0.7f * static_cast<float>(i % 8), y + 0.7f * static_cast<float>(i / 8)}));
        }
        return balls;
    }

    // Frames run at 60 and physics steps at 50 a second, so one frame in six has no step: two
    // frames make sure the board saw the finger.
    void TouchAt(platform::Vec2 world) {
        scene.GetInput().ReportTouch(true, scene.MainCamera().WorldToScreenPoint(world));
        scene.AdvanceFrame();
        scene.AdvanceFrame();
    }
    void Touch(const Ball& ball) { TouchAt(ball.Position()); }
    void Release() {
        scene.GetInput().ReportTouch(false, {});
        scene.AdvanceFrame();
        scene.AdvanceFrame();
    }
};
