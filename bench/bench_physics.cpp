// The physics wrapper's fixed step against a bare Box2D step of the same bodies, and the
// neighbourhood query, on a board of 98 balls. The bare world is the baseline the wrapper's step
// may cost at most 1.1 times of.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cstddef>
#include <vector>

#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Time.h"

namespace {

constexpr int ballCount = 98;
constexpr float ballRadius = 0.36f;
constexpr float ballMass = 0.01f;
constexpr float gravityScale = 2.4f;
// Only the bare world is given this value. The wrapper's colliders keep their default friction,
// which has to equal it for both worlds to move alike.
constexpr float friction = 0.4f;
constexpr int ballLayer = 8;
constexpr int checkLayer = 10;
constexpr int settleSteps = 1000;
// Refills enter 10 units above the popped ball, 8 a second.
constexpr float refillsPerStep = 8.0f * platform::fixedDeltaTime;
constexpr float refillHeight = 10.0f;

struct WallBox {
    platform::Vec2 halfSize;
    platform::Vec2 centre;
};
// The side walls' inner faces are at x 3.2 either side (3.45 - 0.25) and reach up to y 18, so even
// a ball lifted by 10 from the highest start row, y 6.9, enters between them at 16.9.
constexpr WallBox wallBoxes[] = {
    {{3.6f, 0.25f}, {0.0f, -4.75f}},  // floor top at y -4.5
    {{0.25f, 12.0f}, {-3.45f, 6.0f}},
    {{0.25f, 12.0f}, {3.45f, 6.0f}},
};

std::vector<b2Vec2> StartPositions() {
    platform::Random random(2024);
    std::vector<b2Vec2> positions;
    for (int i = 0; i < ballCount; ++i) {
        positions.emplace_back(-2.7f + 0.9f * static_cast<float>(i % 7) + random.Range(-0.08f, 0.08f),
                               -3.5f + 0.8f * static_cast<float>(i / 7));
    }
    return positions;
}

// Pops and refills balls in a fixed order spread over the board.
class RefillPlan {
public:
    template <typename Refill>
    void Step(Refill refill) {
        debt += refillsPerStep;
        // Whole refills are taken out of the debt and the fraction stays for later steps, which
        // keeps the mean rate whatever the step length.
        while (debt >= 1.0f) {
            debt -= 1.0f;
            // 37 shares no factor with 98, so every ball has its turn before one repeats: 37, 74,
            // then 111 - 98 = 13.
            next = (next + 37) % ballCount;
            refill(next);
        }
    }

private:
    float debt = 0.0f;
    int next = 0;
};

// Each ball has a second, trigger collider here and the walls have contact handlers. The bare
// board has neither, so the measured ratio includes their cost.
class WrappedBoard {
public:
    WrappedBoard() {
        // The check layer is cut off from every layer, itself included, so the trigger circles
        // meet neither each other nor the balls and walls.
        for (int layer = 0; layer < platform::PhysicsWorld::layerCount; ++layer) world.SetLayerCollision(checkLayer, layer, false);
        platform::BodyDef wallDef;
        wallDef.type = platform::BodyType::Static;
        const platform::BodyId walls = world.CreateBody(wallDef);
        for (const WallBox& box : wallBoxes) {
            platform::ColliderDef def;
            def.shape = platform::ColliderShape::Box;
            def.halfSize = box.halfSize;
            def.offset = box.centre;
            world.AddCollider(walls, def);
        }
        // The drop sensor's work: every wall contact is heard.
        platform::BodyHandlers sensor;
        // Begins and ends share one counter, so a ball that touches a wall and leaves it adds two.
        // The lambdas hold this board's address, so it must not be copied or moved once built.
        sensor.contactBegin = [this](const platform::PhysicsContact&) { ++wallContacts; };
        sensor.contactEnd = [this](const platform::PhysicsContact&) { ++wallContacts; };
        world.SetHandlers(walls, sensor);

        for (const b2Vec2& p : StartPositions()) {
            platform::BodyDef def;
            def.position = {p.x, p.y};
            def.mass = ballMass;
            def.gravityScale = gravityScale;
            def.fixedRotation = true;
            const platform::BodyId ball = world.CreateBody(def);
            platform::ColliderDef body;
            body.radius = ballRadius;
            body.layer = ballLayer;
            world.AddCollider(ball, body);
            platform::ColliderDef check;
            check.radius = 0.39f;
            check.layer = checkLayer;
            check.trigger = true;
            world.AddCollider(ball, check);
            balls.push_back(ball);
        }
        for (int i = 0; i < settleSteps; ++i) world.Step();
        // Contacts heard while the balls fell into place are dropped, so the benchmark reports
        // only those of its own loop.
        wallContacts = 0;
    }

    void Refill(int index) {
        const platform::BodyId ball = balls[static_cast<std::size_t>(index)];
        const platform::Vec2 place = world.Position(ball);
        // The ball is out of the simulation while it jumps, and its speed is cleared so that it
        // falls from rest. BareBoard::Refill has to have the same effect, or the two worlds drift
        // apart.
        world.SetEnabled(ball, false);
        world.SetPosition(ball, {place.x, place.y + refillHeight});
        world.SetVelocity(ball, {0.0f, 0.0f});
        world.SetEnabled(ball, true);
    }

    platform::PhysicsWorld world;
    std::vector<platform::BodyId> balls;
    long wallContacts = 0;
};

class BareBoard {
public:
    BareBoard() : world(b2Vec2(0.0f, -9.81f)) {
        b2BodyDef wallDef;
        b2Body* walls = world.CreateBody(&wallDef);
        for (const WallBox& box : wallBoxes) {
            b2PolygonShape shape;
            shape.SetAsBox(box.halfSize.x, box.halfSize.y, b2Vec2(box.centre.x, box.centre.y), 0.0f);
            b2FixtureDef fixture;
            fixture.shape = &shape;
            fixture.friction = friction;
            walls->CreateFixture(&fixture);
        }
        for (const b2Vec2& p : StartPositions()) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = p;
            def.gravityScale = gravityScale;
            def.fixedRotation = true;
            b2Body* ball = world.CreateBody(&def);
            b2CircleShape shape;
            shape.m_radius = ballRadius;
            b2FixtureDef fixture;
            fixture.shape = &shape;
            fixture.density = 1.0f;
            fixture.friction = friction;
            ball->CreateFixture(&fixture);
            // This has to follow CreateFixture, which recomputes the mass from the density (about
            // 0.41 for this circle) and would overwrite the 0.01. The inertia can be zero because
            // rotation is fixed.
            b2MassData mass{ballMass, b2Vec2(0.0f, 0.0f), 0.0f};
            ball->SetMassData(&mass);
            balls.push_back(ball);
        }
        for (int i = 0; i < settleSteps; ++i) Step();
    }

    // Eight velocity and three position iterations; these and the step length must match the
    // wrapper's own step for the positions to stay equal.
    void Step() { world.Step(platform::fixedDeltaTime, 8, 3); }

    void Refill(int index) {
        b2Body* ball = balls[static_cast<std::size_t>(index)];
        const b2Vec2 place = ball->GetPosition();
        ball->SetEnabled(false);
        ball->SetTransform(b2Vec2(place.x, place.y + refillHeight), ball->GetAngle());
        // In Box2D a zero velocity does not wake a sleeping body, so without an explicit wake a
        // settled ball could hang at its new height.
        ball->SetAwake(true);
        ball->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        ball->SetEnabled(true);
        ball->SetAwake(true);
    }

    b2World world;
    // The world owns these bodies; the pointers are valid only as long as it lives.
    std::vector<b2Body*> balls;
};

// Balls are paired by index, which works because both boards create them in the order of
// StartPositions. The comparison has no tolerance, so a difference in the last bit counts.
int DifferingBalls(const WrappedBoard& wrapped, const BareBoard& bare) {
    int differing = 0;
    for (std::size_t i = 0; i < wrapped.balls.size(); ++i) {
        const platform::Vec2 a = wrapped.world.Position(wrapped.balls[i]);
        const b2Vec2 b = bare.balls[i]->GetPosition();
        differing += a.x == b.x && a.y == b.y ? 0 : 1;
    }
    return differing;
}

// Steps both worlds in turn, timing each step on its own and alternating which goes first, so a
// busy machine slows both alike. The worlds take the same steps from the same start and must stay
// equal to the bit ("differing balls" 0); refills happen outside the timing.
void CompareSteps(benchmark::State& state, bool refilling) {
    using Clock = std::chrono::steady_clock;
    // Both constructors run their settling steps here, before the timed loop. The library may call
    // this function several times to find an iteration count, each time with fresh boards.
    WrappedBoard wrapped;
    BareBoard bare;
    // Each board needs its own plan: a shared one would advance twice per iteration and hand the
    // boards different balls.
    RefillPlan wrappedPlan;
    RefillPlan barePlan;
    Clock::duration wrappedTime{};
    Clock::duration bareTime{};
    bool wrappedFirst = true;
    for (auto _ : state) {
        if (refilling) {
            wrappedPlan.Step([&wrapped](int index) { wrapped.Refill(index); });
            barePlan.Step([&bare](int index) { bare.Refill(index); });
        }
        const auto timeWrapped = [&] {
            const Clock::time_point start = Clock::now();
            wrapped.world.Step();
            wrappedTime += Clock::now() - start;
        };
        const auto timeBare = [&] {
            const Clock::time_point start = Clock::now();
            bare.Step();
            bareTime += Clock::now() - start;
        };
        if (wrappedFirst) {
            timeWrapped();
            timeBare();
        } else {
            timeBare();
            timeWrapped();
        }
        wrappedFirst = !wrappedFirst;
    }
    const double steps = static_cast<double>(state.iterations());
    // The means come from the two separate clocks; the time the library itself reports covers both
    // steps and the refills together.
    const double wrappedMicros = std::chrono::duration<double, std::micro>(wrappedTime).count() / steps;
    const double bareMicros = std::chrono::duration<double, std::micro>(bareTime).count() / steps;
    state.counters["wrapper us"] = wrappedMicros;
    state.counters["bare us"] = bareMicros;
    state.counters["ratio"] = wrappedMicros / bareMicros;
    state.counters["differing balls"] = DifferingBalls(wrapped, bare);
    state.counters["wall events per step"] = static_cast<double>(wrapped.wallContacts) / steps;
}

void BM_SettledBoardStep(benchmark::State& state) { CompareSteps(state, false); }
BENCHMARK(BM_SettledBoardStep)->Unit(benchmark::kMicrosecond);

void BM_ActiveBoardStep(benchmark::State& state) { CompareSteps(state, true); }
BENCHMARK(BM_ActiveBoardStep)->Unit(benchmark::kMicrosecond);

void BM_NeighbourQuery(benchmark::State& state) {
    WrappedBoard board;
    std::vector<platform::ColliderInfo> found;
    std::size_t next = 0;
    std::size_t total = 0;
    // The board is not stepped in this loop, so the same 98 queries repeat in turn over balls at
    // rest.
    for (auto _ : state) {
        const platform::Vec2 centre = board.world.Position(board.balls[next]);
        next = (next + 1) % board.balls.size();
        // The mask 1u << 8 is 256, the balls' layer alone, which keeps the trigger circles on
        // layer 10 out of the count.
        board.world.OverlapCircle(centre, 0.625f, 1u << ballLayer, found);
        total += found.size();
    }
    state.counters["found"] = benchmark::Counter(static_cast<double>(total) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_NeighbourQuery)->Unit(benchmark::kNanosecond);

}  // namespace
