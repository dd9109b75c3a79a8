#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "board/Ball.h"
#include "board/GameMaster.h"
#include "hud/UIManager.h"
#include "platform/Node.h"
#include "platform/Tween.h"
#include "platform/Widgets.h"
#include "support/HeadlessGame.h"

// The whole game with the shipped stage table, a tutorial stage started and stepped frame by
// frame, and the player's actions on it: a tap on the tutorial's buttons, a link popped.
class TutorialFixture : public ::testing::Test {
protected:
    static constexpr int fps = 60;
    // A step wait's 21 tests of half a second each.
    static constexpr int stepWaitFrames = 21 * fps / 2;

    GameMaster& Master() { return *GameMaster::GetInstance(); }
    UIManager& Ui() { return *UIManager::GetInstance(); }

    void Start(int stage) { ASSERT_TRUE(game.Main().StartStage(stage)); }

    // Steps frames until `done` holds; the frames stepped, or -1 after `maxFrames`.
    int FramesUntil(const std::function<bool()>& done, int maxFrames = 30 * fps) {
        for (int frames = 0; frames <= maxFrames; ++frames) {
            if (done()) return frames;
            game.StepFrames(1);
        }
        return -1;
    }

    bool FrameShown() { return Ui().IsActivedTutorialFrame(); }
    bool FrameButtonShown() { return Master().IsActiveTutoFrameButton(); }
    bool Playable() { return Master().isPlayable; }

    // A tap on a tutorial button as a finger presses it: only a shown button answers.
    static bool Tap(platform::Node* button) {
        if (button == nullptr) return false;
        auto* pressable = button->GetComponent<platform::Button>();
        return pressable != nullptr && pressable->Click();
    }
    bool TapFrame() { return Tap(Master().objTutoFrameButton); }

    // A link popped as a finger plays it: down on the piece, held, lifted, and the board let fall.
    void PopAt(const Ball& ball) {
        game.TouchWorld(ball.Position());
        game.StepFrames(3);
        game.Release();
        game.StepFrames(2);
    }

    // The first live colour ball whose link holds at least `minSize` balls and, when told, that
    // pass `want`.
    Ball* LinkStart(std::size_t minSize, const std::function<bool(const std::vector<BallHandle>&)>& want = {}) {
        GameMaster& master = Master();
        for (const BallHandle& handle : master.ballList) {
            Ball* ball = handle.Get();
            if (ball == nullptr || ball->IsDead() || !DataMaster::IsColor(ball->BallType())) continue;
            master.FindMatchBalls(ball, false);
            const std::vector<BallHandle> link = master.recommandList;
            master.recommandList.clear();
            if (link.size() >= minSize && (!want || want(link))) return ball;
        }
        return nullptr;
    }

    Ball* PieceNumbered(int ballNum) {
        for (const BallHandle& handle : Master().ballList) {
            Ball* ball = handle.Get();
            if (ball != nullptr && !ball->IsDead() && DataMaster::IsColor(ball->BallType()) && ball->BallNum == ballNum) return ball;
        }
        return nullptr;
    }

    std::vector<Ball*> PiecesOf(DataMaster::BallType type) {
        std::vector<Ball*> pieces;
        for (const BallHandle& handle : Master().ballList) {
            Ball* ball = handle.Get();
            if (ball != nullptr && !ball->IsDead() && ball->BallType() == type) pieces.push_back(ball);
        }
        return pieces;
    }

    platform::Vec2 HandAt() {
        const platform::Node* holder = Ui().tweenPosTutorialHand->GetNode().Parent();
        return holder->localPosition.XY();
    }
    bool HandShown() { return Ui().tweenPosTutorialHand->GetNode().Parent()->ActiveSelf(); }

    testing_support::HeadlessGame game;
};
