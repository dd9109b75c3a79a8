// What the benchmark programs share: the game as the app builds it, started on a stage, a timer
// around the scene's physics step, and a bare Box2D world holding the same board.
#pragma once

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "board/Ball.h"
#include "board/BoardLayout.h"
#include "board/GameMaster.h"
#include "core/GameObjectPool.h"
#include "platform/Physics.h"
#include "platform/PhysicsBody.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "support/HeadlessGame.h"

namespace bench {

using Clock = std::chrono::steady_clock;

inline double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// Timings taken one by one, in microseconds, reported by a median: on a shared machine a timing the
// scheduler interrupted is far off, and a median passes over it where a mean would not. Steps of a
// game differ by design (a pop, a link search every few steps), so they are averaged over blocks
// of a second of game first and the median of those means is taken.
class Samples {
public:
    void Add(Clock::duration d) { micros.push_back(Micros(d)); }
    void AddValue(double value) { micros.push_back(value); }

    double Median() const { return MedianOf(micros); }

    double BlockMedian(std::size_t block = 50) const {
        std::vector<double> means;
        for (std::size_t first = 0; first + block <= micros.size(); first += block) {
            double sum = 0.0;
            for (std::size_t i = first; i < first + block; ++i) sum += micros[i];
            means.push_back(sum / static_cast<double>(block));
        }
        return MedianOf(std::move(means));
    }

private:
    static double MedianOf(std::vector<double> values) {
        if (values.empty()) return 0.0;
        const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
        std::nth_element(values.begin(), middle, values.end());
        return *middle;
    }

    std::vector<double> micros;
};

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
            last = Clock::now() - start;
            total += last;
            ++steps;
        });
    }

    Clock::duration last{};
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

// The board as bare Box2D: the game's walls and floors, and each piece of the ball pool as a body
// with its body circle only, placed, moving and weighted as the game's; the pieces parked in the
// pool are there too, disabled, as a Box2D game would park them. No touch circles, no sensors, no
// blast areas: only the fixtures and bodies the physics needs.
class BareBoard {
public:
    BareBoard(const GameMaster& master, const platform::PhysicsWorld& game)
        : world(b2Vec2(platform::PhysicsWorld::gravity.x, platform::PhysicsWorld::gravity.y)) {
        AddWalls();
        const platform::Node& pool = master.ballPool->GetNode();
        for (std::size_t i = 0; i < pool.ChildCount(); ++i) {
            if (const Ball* piece = pool.Child(i).GetComponent<Ball>()) bodies[piece] = AddPiece(game, *piece);
        }
    }

    void Step() {
        world.Step(platform::fixedDeltaTime, platform::PhysicsWorld::velocityIterations,
                   platform::PhysicsWorld::positionIterations);
    }

    void Pop(const Ball& piece) {
        b2Body* ball = bodies.at(&piece);
        const b2Vec2 place = ball->GetPosition();
        ball->SetEnabled(false);
        ball->SetTransform(b2Vec2(place.x, place.y + popHeight), ball->GetAngle());
        ball->SetAwake(true);
        ball->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        ball->SetEnabled(true);
        ball->SetAwake(true);
    }

    b2World world;

private:
    static constexpr float friction = 0.4f;

    // A wall is a body of its own, as in the game.
    void AddWall(b2Vec2 centre, b2Vec2 halfSize) {
        b2BodyDef def;
        def.position = centre;
        b2PolygonShape shape;
        shape.SetAsBox(halfSize.x, halfSize.y);
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.friction = friction;
        world.CreateBody(&def)->CreateFixture(&fixture);
    }

    void AddWalls() {
        constexpr float half = BoardLayout::wallThickness * 0.5f;
        constexpr float bottom = BoardLayout::binFloorTop - BoardLayout::wallThickness;
        constexpr float sideHalfHeight = (BoardLayout::wallTop - bottom) * 0.5f;
        constexpr float sideCentreY = (BoardLayout::wallTop + bottom) * 0.5f;
        constexpr float floorHalfWidth = BoardLayout::innerHalfWidth + BoardLayout::wallThickness;
        AddWall({-BoardLayout::innerHalfWidth - half, sideCentreY}, {half, sideHalfHeight});
        AddWall({BoardLayout::innerHalfWidth + half, sideCentreY}, {half, sideHalfHeight});
        AddWall({0.0f, BoardLayout::floorTop - half}, {floorHalfWidth, half});
        AddWall({0.0f, BoardLayout::binFloorTop - half}, {floorHalfWidth, half});
    }

    std::unordered_map<const Ball*, b2Body*> bodies;

    b2Body* AddPiece(const platform::PhysicsWorld& game, const Ball& piece) {
        const platform::BodyId id = piece.rigid->Id();
        b2BodyDef def;
        def.type = game.Held(id) ? b2_kinematicBody : b2_dynamicBody;
        def.position = {game.Position(id).x, game.Position(id).y};
        def.linearVelocity = {game.Velocity(id).x, game.Velocity(id).y};
        def.gravityScale = game.GravityScale(id);
        def.fixedRotation = game.FixedRotation(id);
        def.enabled = game.Enabled(id);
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
        return body;
    }
};

// The game started on the board benchmarks' stage, with a bare world of its board beside it. The
// bare world is built from the game's pieces once the deal is over and then takes as many steps
// as the game's world, so that both have played the same seconds and settled the same way: a
// world built straight from a settled board steps about 10% faster than the same board in any
// world that has played a while (its contacts lie in memory in the order Box2D walks them), and
// that difference is Box2D's, not the game's.
struct GameBesideBare {
    std::unique_ptr<testing_support::HeadlessGame> game;
    std::unique_ptr<BareBoard> bare;
};

inline GameBesideBare StartedBesideBare(double seconds) {
    // The deal drops its pieces in over a few frames; it is over once their count holds this long.
    constexpr int dealtFrames = 10;
    GameBesideBare both{std::make_unique<testing_support::HeadlessGame>(nullptr, boardSeed), nullptr};
    testing_support::HeadlessGame& game = *both.game;
    game.Main().StartStage(boardStage);
    const GameMaster& master = *GameMaster::GetInstance();
    std::size_t dealt = 0;
    for (int still = 0; still < dealtFrames;) {
        game.StepFrames(1);
        const std::size_t count = Pieces(master).size();
        still = count > 0 && count == dealt ? still + 1 : 0;
        dealt = count;
    }
    both.bare = std::make_unique<BareBoard>(master, WorldOf(game));
    auto steps = std::make_shared<long>(0);
    game.GetScene().AddPhysicsStep([steps] { ++*steps; });
    game.StepSeconds(seconds);
    for (long i = 0; i < *steps; ++i) both.bare->Step();
    return both;
}

}  // namespace bench
