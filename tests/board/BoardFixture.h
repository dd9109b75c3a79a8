/*
 * Builds a whole scene with sprites, board and physics for each test, and lends pieces and frames
 * to it. Tests pop a piece, set it up, step time if needed and read the result through the
 * pointers kept here.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "board/Ball.h"
#include "board/GameMaster.h"
#include "core/ResourceManager.h"
#include "platform/Physics.h"
#include "platform/PhysicsBody.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "scene/BoardSetup.h"
#include "scene/ResourceSetup.h"

// A scene with the sprite registry and the board, stepped frame by frame.
class BoardFixture : public ::testing::Test {
protected:
    // The master and the physics world are looked up last, once the board has been built.
    BoardFixture() {
        BuildResources(scene);
        BuildBoard(scene, scene.Root().AddChild("World"));
        master = GameMaster::GetInstance();
        physics = scene.Managers().Find<platform::PhysicsWorld>();
    }

    // A piece from the pool, on the board.
    Ball& Pop() {
        platform::Node* node = master->ballPool->Pop();
        EXPECT_NE(node, nullptr);
        Ball& ball = *node->GetComponent<Ball>();
        // The handle is taken after the pop, so it belongs to this lending.
        master->ballList.push_back(ball.Handle());
        return ball;
    }

    void StepSeconds(float seconds) {
        // Rounds up to whole frames of a sixtieth: 0.45 seconds give 27. The small amount taken
        // off keeps float error from adding a frame.
        const int frames = static_cast<int>(std::ceil(seconds * 60.0f - 1e-3f));
        for (int i = 0; i < frames; ++i) scene.AdvanceFrame();
    }

    const ResourceManager& R() const { return *ResourceManager::GetInstance(); }
    platform::BodyId Body(const Ball& ball) const { return ball.rigid->Id(); }
    bool InPool(const Ball& ball) const {
        for (const platform::Node* node : master->ballPool->stackPool) {
            if (node == &ball.GetNode()) return true;
        }
        return false;
    }

    platform::Scene scene;
    GameMaster* master = nullptr;
    platform::PhysicsWorld* physics = nullptr;
};
