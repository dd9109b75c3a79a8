// What the benchmark programs share: the game as the app builds it, started on a stage, a timer
// around the scene's physics step, and a bare Box2D world holding the same board.
#pragma once

#include <box2d/box2d.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <vector>

#include "board/Ball.h"
#include "board/BoardLayout.h"
#include "board/GameMaster.h"
#include "platform/Physics.h"
#include "platform/PhysicsBody.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "support/HeadlessGame.h"

namespace bench {

using Clock = std::chrono::steady_clock;

inline double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// The stage the board benchmarks play: a full board of 64 plain balls with a score goal.
constexpr int boardStage = 850;
constexpr std::uint64_t boardSeed = 24;
// Refills enter 10 units above the popped ball, 8 a second.
constexpr float popsPerStep = 8.0f * platform::fixedDeltaTime;
constexpr float popHeight = 10.0f;

// The headless game, built as the app builds it, with the stage started and its board dealt and
// settled: input is open.
inline std::unique_ptr<testing_support::HeadlessGame> StartedGame(int stage = boardStage) {
    auto game = std::make_unique<testing_support::HeadlessGame>(nullptr, boardSeed);
    game->Main().StartStage(stage);
    game->StepSeconds(3.5);
    return game;
}

inline platform::PhysicsWorld& WorldOf(testing_support::HeadlessGame& game) {
    return *game.GetScene().Managers().Find<platform::PhysicsWorld>();
}

inline std::vector<Ball*> Pieces(const GameMaster& master) {
    std::vector<Ball*> pieces;
    for (const BallHandle& handle : master.ballList) {
        if (Ball* ball = handle.Get()) pieces.push_back(ball);
    }
    return pieces;
}

// Brackets exactly what the scene runs as its physics step (the world's step and node sync): its
// fixed-step handler runs after the game's, last before the physics steps, and its physics step
// after the world's.
class PhysicsStepTimer {
public:
    explicit PhysicsStepTimer(platform::Scene& scene) {
        scene.AddFixedStepHandler([this] { start = Clock::now(); });
        scene.AddPhysicsStep([this] {
            total += Clock::now() - start;
            ++steps;
        });
    }

    Clock::duration total{};
    long steps = 0;

private:
    Clock::time_point start;
};

// Pops pieces in a fixed order spread over the board: a popped piece goes back in 10 units above
// where it was, at rest, as a refill does.
class PopPlan {
public:
    explicit PopPlan(std::size_t pieces) : pieces(pieces) {}

    template <typename Pop>
    void Step(Pop pop) {
        debt += popsPerStep;
        while (debt >= 1.0f) {
            debt -= 1.0f;
            next = (next + 37) % pieces;
            pop(next);
        }
    }

private:
    std::size_t pieces;
    float debt = 0.0f;
    std::size_t next = 0;
};

inline void PopPiece(platform::PhysicsWorld& world, const Ball& ball) {
    const platform::BodyId body = ball.rigid->Id();
    const platform::Vec2 place = world.Position(body);
    world.SetEnabled(body, false);
    world.SetPosition(body, {place.x, place.y + popHeight});
    world.SetVelocity(body, {0.0f, 0.0f});
    world.SetEnabled(body, true);
}

// The board as bare Box2D: the game's walls and floors, and each live piece as a body with its
// body circle only, placed, moving and weighted as the game's. No touch circles, no sensors, no
// parked pieces: only the fixtures the physics needs.
class BareBoard {
public:
    BareBoard(const GameMaster& master, const platform::PhysicsWorld& game)
        : world(b2Vec2(platform::PhysicsWorld::gravity.x, platform::PhysicsWorld::gravity.y)) {
        AddWalls();
        for (const Ball* piece : Pieces(master)) AddPiece(game, *piece);
    }

    void Step() {
        world.Step(platform::fixedDeltaTime, platform::PhysicsWorld::velocityIterations,
                   platform::PhysicsWorld::positionIterations);
    }

    void Pop(std::size_t index) {
        b2Body* ball = balls[index];
        const b2Vec2 place = ball->GetPosition();
        ball->SetEnabled(false);
        ball->SetTransform(b2Vec2(place.x, place.y + popHeight), ball->GetAngle());
        ball->SetAwake(true);
        ball->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        ball->SetEnabled(true);
        ball->SetAwake(true);
    }

    b2World world;
    std::vector<b2Body*> balls;

private:
    static constexpr float friction = 0.4f;

    void AddBox(b2Body* body, b2Vec2 centre, b2Vec2 halfSize) {
        b2PolygonShape shape;
        shape.SetAsBox(halfSize.x, halfSize.y, centre, 0.0f);
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.friction = friction;
        body->CreateFixture(&fixture);
    }

    void AddWalls() {
        b2BodyDef def;
        constexpr float half = BoardLayout::wallThickness * 0.5f;
        constexpr float bottom = BoardLayout::binFloorTop - BoardLayout::wallThickness;
        constexpr float sideHalfHeight = (BoardLayout::wallTop - bottom) * 0.5f;
        constexpr float sideCentreY = (BoardLayout::wallTop + bottom) * 0.5f;
        constexpr float floorHalfWidth = BoardLayout::innerHalfWidth + BoardLayout::wallThickness;
        b2Body* walls = world.CreateBody(&def);
        AddBox(walls, {-BoardLayout::innerHalfWidth - half, sideCentreY}, {half, sideHalfHeight});
        AddBox(walls, {BoardLayout::innerHalfWidth + half, sideCentreY}, {half, sideHalfHeight});
        AddBox(walls, {0.0f, BoardLayout::floorTop - half}, {floorHalfWidth, half});
        AddBox(walls, {0.0f, BoardLayout::binFloorTop - half}, {floorHalfWidth, half});
    }

    void AddPiece(const platform::PhysicsWorld& game, const Ball& piece) {
        const platform::BodyId id = piece.rigid->Id();
        b2BodyDef def;
        def.type = game.Held(id) ? b2_kinematicBody : b2_dynamicBody;
        def.position = {game.Position(id).x, game.Position(id).y};
        def.linearVelocity = {game.Velocity(id).x, game.Velocity(id).y};
        def.gravityScale = game.GravityScale(id);
        def.fixedRotation = game.FixedRotation(id);
        b2Body* body = world.CreateBody(&def);
        b2CircleShape shape;
        shape.m_radius = game.Radius(piece.col);
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.density = 1.0f;
        fixture.friction = friction;
        body->CreateFixture(&fixture);
        if (def.type == b2_dynamicBody) {
            b2MassData mass{game.Mass(id), b2Vec2(0.0f, 0.0f), 0.0f};
            body->SetMassData(&mass);
        }
        balls.push_back(body);
    }
};

}  // namespace bench
