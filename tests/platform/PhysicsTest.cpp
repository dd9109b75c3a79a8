/*
 * Drives a PhysicsWorld through small built setups and checks what it reports: positions, query
 * results, contact and trigger events, node poses and logged errors. Most tests create a body, add
 * its colliders, set handlers, step, and then read the world or the logs the handlers filled.
 * Events are delivered inside Step, so a log tells of a change only after the step that follows
 * it. Colliders carry a user pointer to a name or a number, which comes back in queries and events
 * and lets expectations be written as plain lists. The distances and speeds expected below follow
 * from a step of 0.02 seconds.
 */
#include "platform/Physics.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/PhysicsBody.h"
#include "platform/Random.h"
#include "platform/Scene.h"

namespace platform {
namespace {

constexpr int ballLayer = 8;
constexpr int checkLayer = 10;
constexpr int areaLayer = 12;
// A query mask has one bit for each layer, so layer 8 is 1 << 8, or 256. Masks are joined with |
// to search several layers at once.
constexpr std::uint32_t ballMask = 1u << ballLayer;
constexpr std::uint32_t checkMask = 1u << checkLayer;

// Names colliders through their user handle, so expectations read as names.
class Names {
public:
    // The address of the stored string is handed out as the user pointer. A deque does not move
    // its elements when it grows at the end, so earlier pointers stay valid; a vector would leave
    // them dangling once it reallocated.
    void* operator()(std::string name) { return &names.emplace_back(std::move(name)); }
    // The cast holds for colliders whose user came from a Names. Tests that store ints there must
    // cast to int themselves. A null user reads as "?".
    static std::string Of(const ColliderInfo& info) {
        return info.user == nullptr ? "?" : *static_cast<const std::string*>(info.user);
    }

private:
    std::deque<std::string> names;
};

std::vector<std::string> NamesOf(const std::vector<ColliderInfo>& infos) {
    std::vector<std::string> out;
    for (const ColliderInfo& info : infos) out.push_back(Names::Of(info));
    return out;
}

BodyDef BallBody(Vec2 position) {
    BodyDef def;
    def.position = position;
    // Later tests compare the mass with this same 0.01f exactly, and work out speeds from it: a
    // force of 1 over one 0.02 step gives 1 * 0.02 / 0.01 = 2.
    def.mass = 0.01f;
    def.gravityScale = 2.4f;
    def.fixedRotation = true;
    return def;
}

ColliderDef Circle(float radius, int layer, void* user, bool trigger = false) {
    ColliderDef def;
    def.radius = radius;
    def.layer = layer;
    def.user = user;
    def.trigger = trigger;
    return def;
}

// The layer is left at the default of ColliderDef. The query tests reach these boxes with mask 1u,
// the bit of layer 0.
ColliderDef Box(Vec2 halfSize, Vec2 offset, void* user = nullptr) {
    ColliderDef def;
    def.shape = ColliderShape::Box;
    def.halfSize = halfSize;
    def.offset = offset;
    def.user = user;
    return def;
}

// The board's box: floor top at y -4.5, inner walls at x -3.2 and 3.2.
struct Walls {
    BodyId body;
    ColliderId floor;
};

// The three boxes sit on one static body, so one set of handlers serves them all. The floor's top
// is -4.75 + 0.25 = -4.5 and the left wall's inner face -3.45 + 0.25 = -3.2. The sides run from y
// -6 to 18 and there is no lid, so balls may start above.
Walls MakeWalls(PhysicsWorld& world, void* floorUser = nullptr) {
    BodyDef def;
    def.type = BodyType::Static;
    Walls walls{world.CreateBody(def), {}};
    walls.floor = world.AddCollider(walls.body, Box({3.6f, 0.25f}, {0.0f, -4.75f}, floorUser));
    world.AddCollider(walls.body, Box({0.25f, 12.0f}, {-3.45f, 6.0f}));
    world.AddCollider(walls.body, Box({0.25f, 12.0f}, {3.45f, 6.0f}));
    return walls;
}

// A board ball: its body collider, and a check collider that only answers queries.
BodyId AddBall(PhysicsWorld& world, Vec2 position, void* user = nullptr) {
    // The body collider goes on before the check collider, and both share the centre and the user.
    // Queries that answer in creation order therefore give the body first.
    const BodyId ball = world.CreateBody(BallBody(position));
    world.AddCollider(ball, Circle(0.36f, ballLayer, user));
    world.AddCollider(ball, Circle(0.39f, checkLayer, user, true));
    return ball;
}

void IsolateLayer(PhysicsWorld& world, int layer) {
    // The loop also passes through the layer itself, so two colliders on it do not meet each other
    // either.
    for (int other = 0; other < PhysicsWorld::layerCount; ++other) world.SetLayerCollision(layer, other, false);
}

void Steps(PhysicsWorld& world, int count) {
    for (int i = 0; i < count; ++i) world.Step();
}

// ---- determinism

struct DropResult {
    std::vector<Vec2> positions;
    std::vector<std::string> floorEvents;
};

// Builds a fresh world for each call, so two calls share nothing but the seed. Random moves only
// the starting x of the balls; the rest of the setup is the same for any seed.
DropResult DropBoard(std::uint64_t seed) {
    PhysicsWorld world;
    IsolateLayer(world, checkLayer);
    DropResult result;
    const Walls walls = MakeWalls(world);
    // Sized once and not grown, because the balls keep pointers into it as their users and a
    // reallocation would leave those dangling.
    std::vector<int> ballNumbers(98);
    BodyHandlers floorHandlers;
    // The other side of a contact with the walls is a ball here, and the balls in this world carry
    // ints, so the cast to int holds. With the check layer isolated, a landing ball is reported
    // through its body collider.
    floorHandlers.contactBegin = [&result](const PhysicsContact& c) {
        result.floorEvents.push_back("begin " + std::to_string(*static_cast<int*>(c.other.user)));
    };
    floorHandlers.contactEnd = [&result](const PhysicsContact& c) {
        result.floorEvents.push_back("end " + std::to_string(*static_cast<int*>(c.other.user)));
    };
    world.SetHandlers(walls.body, floorHandlers);

    Random random(seed);
    std::vector<BodyId> balls;
    for (int i = 0; i < 98; ++i) {
        ballNumbers[static_cast<std::size_t>(i)] = i;
        // Columns are 0.9 apart and shift by up to 0.08 each way, so neighbours start at least 0.9
        // - 0.16 = 0.74 apart, more than two radii of 0.36. The outermost edge is 2.7 + 0.08 +
        // 0.36 = 3.14, inside the wall at 3.2. Rows are 0.8 apart, so no ball starts inside
        // another.
        const float x = -2.7f + 0.9f * static_cast<float>(i % 7) + random.Range(-0.08f, 0.08f);
        const float y = -3.5f + 0.8f * static_cast<float>(i / 7);
        balls.push_back(AddBall(world, {x, y}, &ballNumbers[static_cast<std::size_t>(i)]));
    }
    // 500 steps of 0.02 are ten seconds.
    Steps(world, 500);
    for (BodyId ball : balls) result.positions.push_back(world.Position(ball));
    return result;
}

TEST(PhysicsTest, TheSameDropGivesTheSamePositionsAndEventsEveryRun) {
    const DropResult first = DropBoard(2024);
    const DropResult second = DropBoard(2024);
    ASSERT_EQ(first.positions.size(), 98u);
    // Positions are compared exactly, with no tolerance: a difference in the last bit grows
    // through later collisions, so near equality would not show that a run repeats.
    EXPECT_EQ(first.positions, second.positions);
    EXPECT_EQ(first.floorEvents, second.floorEvents);
    // Two empty lists would also compare equal, so this makes sure that the comparison above had
    // events to compare.
    EXPECT_FALSE(first.floorEvents.empty());
    for (Vec2 p : first.positions) {
        EXPECT_GT(p.x, -3.2f);
        EXPECT_LT(p.x, 3.2f);
        EXPECT_GT(p.y, -4.5f);
        // The top row starts at -3.5 + 0.8 * 13 = 6.9, so this bound holds only if the pile has
        // come down.
        EXPECT_LT(p.y, 6.0f);
    }
    // Another seed must end elsewhere. If it did not, the equality above would hold whatever the
    // seed did and prove little.
    EXPECT_NE(DropBoard(7).positions, first.positions);
}

// The 64-bit FNV-1a hash: a byte is xored in and then the product wraps modulo 2^64. The order of
// bytes counts, so the same events in another order normally give another hash.
std::uint64_t HashOf(const DropResult& result) {
    std::uint64_t hash = 0xCBF29CE484222325u;
    const auto add = [&hash](std::uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            // Bytes are taken by shifting, lowest first, so the result does not depend on the
            // machine's byte order. A character goes through the same path as four bytes: 'b' adds
            // 0x62 and then three zeros.
            hash ^= (value >> (8 * i)) & 0xFFu;
            hash *= 0x100000001B3u;
        }
    };
    for (Vec2 p : result.positions) {
        // Hashing the bits rather than a rounded value makes a change in the last place count, and
        // also tells 0.0 from -0.0, which compare equal as floats.
        add(std::bit_cast<std::uint32_t>(p.x));
        add(std::bit_cast<std::uint32_t>(p.y));
    }
    for (const std::string& event : result.floorEvents) {
        for (char c : event) add(static_cast<unsigned char>(c));
    }
    return hash;
}

// A compiler, flag or Box2D upgrade that moves a ball by one bit fails here. Such a change pins the
// new result, once it is known to be only that.
TEST(PhysicsTest, TheDropEndsWhereItWasPinned) {
    const DropResult result = DropBoard(2024);
    EXPECT_EQ(result.floorEvents.size(), 19u);
    // The message prints the hash in hex, in the form the expected value is written, so a new
    // result can be read from the failure.
    EXPECT_EQ(HashOf(result), 0x3E3384C512FC89DCu) << std::hex << "0x" << HashOf(result);
}

// ---- queries

class PhysicsQueryTest : public ::testing::Test {
protected:
    // The balls differ in one thing each: a and b are plain, c is a disabled body, d has its body
    // collider off but its check collider on, and e is held. No step is run, so the queries must
    // answer for bodies that have just been made.
    void SetUp() override {
        AddBall("a", {0.0f, 0.0f});
        AddBall("b", {1.0f, 0.0f});
        world.SetEnabled(AddBall("c", {0.0f, -1.0f}), false);
        AddBall("d", {-1.0f, 0.0f}, false);
        world.SetHeld(AddBall("e", {0.0f, 1.0f}), true);

        BodyDef still;
        still.type = BodyType::Static;
        still.position = {0.0f, -3.0f};
        // The wall covers x -2 to 2 and y -3.5 to -2.5. The cases below probe just inside and just
        // outside those edges.
        world.AddCollider(world.CreateBody(still), Box({2.0f, 0.5f}, {}, names("wall")));
        still.position = {3.0f, 0.0f};
        world.AddCollider(world.CreateBody(still), Circle(0.5f, areaLayer, names("area"), true));
        // f and g are 1.0 apart with radius 0.6, so both cover x 5.4 to 5.6. At 5.5 a point is
        // equally far from both centres, which gives the tie test its tie.
        still.position = {5.0f, 3.0f};
        world.AddCollider(world.CreateBody(still), Circle(0.6f, checkLayer, names("f"), true));
        still.position = {6.0f, 3.0f};
        world.AddCollider(world.CreateBody(still), Circle(0.6f, checkLayer, names("g"), true));
    }

    // Inside the fixture this hides the free AddBall. It names the two colliders apart, so a
    // result shows which of them was found.
    BodyId AddBall(const std::string& name, Vec2 position, bool bodyColliderOn = true) {
        const BodyId ball = world.CreateBody(BallBody(position));
        ColliderDef body = Circle(0.36f, ballLayer, names(name + ".body"));
        body.enabled = bodyColliderOn;
        world.AddCollider(ball, body);
        world.AddCollider(ball, Circle(0.39f, checkLayer, names(name + ".check"), true));
        return ball;
    }

    // Declared before world, so it is destroyed after it and the user pointers stay valid as long
    // as the world holds them.
    Names names;
    PhysicsWorld world;
};

TEST_F(PhysicsQueryTest, OverlapFindsEnabledCollidersOfTheMaskInCreationOrder) {
    struct Case {
        Vec2 centre;
        float radius;
        std::uint32_t mask;
        std::vector<std::string> expected;
    };
    // Touching counts for boxes too: the wall ends at x 2, so a circle at 2.25 reaches it with
    // radius 0.25 and misses with 0.2499. d is missing from the ball results because its body
    // collider is off, and c from both layers because its body is disabled. A mask of 0 finds
    // nothing, even with a radius of 50.
    const std::vector<Case> cases = {
        {{0.0f, 0.0f}, 0.625f, ballMask, {"a.body"}},
        // b and e are 1.0 away: 0.64 + 0.36 touches them, which counts.
        {{0.0f, 0.0f}, 0.6399f, ballMask, {"a.body"}},
        {{0.0f, 0.0f}, 0.64f, ballMask, {"a.body", "b.body", "e.body"}},
        {{0.0f, 0.0f}, 0.6401f, ballMask, {"a.body", "b.body", "e.body"}},
        {{0.0f, 0.0f}, 0.6401f, checkMask, {"a.check", "b.check", "d.check", "e.check"}},
        {{0.0f, 0.0f}, 0.6401f, ballMask | checkMask, {"a.body", "a.check", "b.body", "b.check", "d.check", "e.body", "e.check"}},
        {{0.0f, -1.0f}, 0.1f, ballMask | checkMask, {}},
        {{2.25f, -3.0f}, 0.25f, 1u, {"wall"}},
        {{2.25f, -3.0f}, 0.2499f, 1u, {}},
        {{0.0f, -2.0f}, 0.5f, 1u, {"wall"}},
        {{3.0f, 0.0f}, 0.1f, 1u << areaLayer, {"area"}},
        {{0.0f, 0.0f}, 50.0f, 0u, {}},
    };
    // Starts with a stale entry and is reused from case to case, so a query that added to the list
    // instead of replacing it would fail at once.
    std::vector<ColliderInfo> found{ColliderInfo{}};
    for (const Case& c : cases) {
        world.OverlapCircle(c.centre, c.radius, c.mask, found);
        EXPECT_EQ(NamesOf(found), c.expected) << "at (" << c.centre.x << ", " << c.centre.y << ") radius " << c.radius;
    }
}

TEST_F(PhysicsQueryTest, PointFindsTheNearestCentreAndTheEarliestOnATie) {
    struct Case {
        Vec2 point;
        std::uint32_t mask;
        std::string expected;  // empty: nothing
    };
    // At x 0.5 the point is 0.5 from a and from b, outside both check circles of 0.39. At 5.5 f
    // wins the tie as the earlier one; at 5.6 g is nearer, 0.4 against 0.6. With both masks a's
    // two colliders share a centre, so the body, made first, is the answer.
    const std::vector<Case> cases = {
        {{0.0f, 0.0f}, checkMask, "a.check"},
        {{0.38f, 0.0f}, checkMask, "a.check"},
        {{0.5f, 0.0f}, checkMask, ""},
        {{0.62f, 0.0f}, checkMask, "b.check"},
        {{0.0f, -1.0f}, ballMask | checkMask, ""},
        {{-1.0f, 0.0f}, ballMask, ""},
        {{-1.0f, 0.0f}, checkMask, "d.check"},
        {{0.0f, 1.0f}, ballMask, "e.body"},
        {{0.0f, 0.0f}, ballMask, "a.body"},
        {{0.0f, 0.0f}, ballMask | checkMask, "a.body"},
        {{5.5f, 3.0f}, checkMask, "f"},
        {{5.6f, 3.0f}, checkMask, "g"},
        {{1.9f, -3.4f}, 1u, "wall"},
        {{2.1f, -3.0f}, 1u, ""},
        {{3.0f, 0.4f}, 1u << areaLayer, "area"},
        {{3.0f, 0.4f}, checkMask, ""},
    };
    for (const Case& c : cases) {
        const std::optional<ColliderInfo> hit = world.PointQuery(c.point, c.mask);
        EXPECT_EQ(hit ? Names::Of(*hit) : "", c.expected) << "at (" << c.point.x << ", " << c.point.y << ")";
    }
}

// Queries answer from a grid built at the first query after a step and patched by the changes made
// since; they must give what a look at every collider gives, whatever happened in between.
class QueryAfterChangesTest : public ::testing::Test {
protected:
    struct Piece {
        BodyId body;
        ColliderId collider;
        int number;
    };

    // Numbers rise in creation order and pieces keeps that order, so the expected lists come out
    // in the order the world must answer in. numbers is a deque because the colliders keep
    // pointers to its elements while it grows.
    void AddPiece(Vec2 at) {
        const BodyId body = world.CreateBody(BallBody(at));
        const int number = nextNumber++;
        numbers.push_back(number);
        pieces.push_back({body, world.AddCollider(body, Circle(random.Range(0.2f, 0.5f), ballLayer, &numbers.back())), number});
    }

    // Validity is asked first, and the && stops there, so the world is not asked about the
    // switches of a destroyed piece. Destroyed pieces stay in the list, which makes this filter
    // necessary.
    bool Live(const Piece& piece) const {
        return world.IsValid(piece.collider) && world.Enabled(piece.body) && world.ColliderEnabled(piece.collider);
    }

    // The plain answer to compare with: it looks at each piece and uses no grid. Squares are
    // compared, and <= lets touching count. Radii of 0.3 and 0.5 reach 0.8, so a centre off by 0.6
    // and 0.5 is found: 0.61 is within 0.64.
    std::vector<int> Expected(Vec2 centre, float radius) const {
        std::vector<int> found;
        for (const Piece& piece : pieces) {
            if (!Live(piece)) continue;
            const Vec2 at = world.Position(piece.body);
            const float reach = world.Radius(piece.collider) + radius;
            const float dx = at.x - centre.x;
            const float dy = at.y - centre.y;
            if (dx * dx + dy * dy <= reach * reach) found.push_back(piece.number);
        }
        return found;
    }

    std::optional<int> ExpectedAt(Vec2 point) const {
        std::optional<int> best;
        float bestDistance = 0.0f;
        for (const Piece& piece : pieces) {
            if (!Live(piece)) continue;
            const Vec2 at = world.Position(piece.body);
            const float dx = at.x - point.x;
            const float dy = at.y - point.y;
            const float distance = dx * dx + dy * dy;
            const float radius = world.Radius(piece.collider);
            // The strict < keeps the earlier piece when two centres are equally near, as the world
            // must. bestDistance is a square, so it is compared with squares only.
            if (distance <= radius * radius && (!best || distance < bestDistance)) {
                best = piece.number;
                bestDistance = distance;
            }
        }
        return best;
    }

    // Random circles, and a small one just inside the rim of each piece changed this round.
    void CheckQueries(int round, const std::vector<std::size_t>& changed) {
        std::vector<std::pair<Vec2, float>> circles;
        for (int q = 0; q < 20; ++q) {
            // The range is wider than where pieces are placed, so some circles fall on empty space
            // or beyond the crowd. A radius near 0 makes the circle almost a point.
            circles.push_back({{random.Range(-4.0f, 4.0f), random.Range(-5.0f, 16.0f)}, random.Range(0.0f, 1.5f)});
        }
        for (std::size_t index : changed) {
            const Piece& piece = pieces[index];
            // A destroyed piece has no position or radius to aim at. One that is merely switched
            // off still gets its circle, which checks that the query leaves it out.
            if (!world.IsValid(piece.collider)) continue;
            const Vec2 at = world.Position(piece.body);
            // Aims where an outdated entry would show. A piece grown from 0.3 to 0.8 is probed
            // 0.79 from its centre, which a grid still holding the old radius would miss.
            circles.push_back({{at.x + world.Radius(piece.collider) - 0.01f, at.y}, 0.001f});
        }
        std::vector<ColliderInfo> found;
        for (std::size_t q = 0; q < circles.size(); ++q) {
            const auto [centre, radius] = circles[q];
            world.OverlapCircle(centre, radius, ballMask, found);
            std::vector<int> numbersFound;
            for (const ColliderInfo& info : found) numbersFound.push_back(*static_cast<int*>(info.user));
            // A failed ASSERT leaves this function, not the whole test, so the rounds go on after
            // a mismatch.
            ASSERT_EQ(numbersFound, Expected(centre, radius)) << "round " << round << " query " << q;
            const std::optional<ColliderInfo> hit = world.PointQuery(centre, ballMask);
            const std::optional<int> hitNumber = hit ? std::optional<int>(*static_cast<int*>(hit->user)) : std::nullopt;
            ASSERT_EQ(hitNumber, ExpectedAt(centre)) << "round " << round << " point " << q;
        }
    }

    PhysicsWorld world;
    Random random{77};
    std::deque<int> numbers;
    std::vector<Piece> pieces;
    int nextNumber = 0;
};

TEST_F(QueryAfterChangesTest, QueriesSeeEveryMoveSwitchResizeAndRemovalSinceTheLastStep) {
    MakeWalls(world);
    for (int i = 0; i < 120; ++i) AddPiece({random.Range(-2.8f, 2.8f), random.Range(-4.0f, 14.0f)});
    // One far away stretches the grid's cells.
    AddPiece({0.0f, 400.0f});
    for (int round = 0; round < 60; ++round) {
        // A few changes or a great many: the grid patches the first and is rebuilt for the second.
        const int changes = round % 5 == 4 ? 80 : random.Next(1, 6);
        std::vector<std::size_t> changed;
        for (int change = 0; change < changes; ++change) {
            // Indices are drawn from the whole list, so one piece may be changed several times in
            // a round. The answer must follow its final state, not its first change.
            const auto index = static_cast<std::size_t>(random.Next(static_cast<int>(pieces.size())));
            changed.push_back(index);
            Piece& piece = pieces[index];
            // A piece destroyed in this or an earlier round can be drawn again; its ids are stale,
            // so the change is skipped. Its index is already in changed, where CheckQueries passes
            // over it.
            if (!world.IsValid(piece.body)) continue;
            switch (random.Next(6)) {
                case 0: world.SetPosition(piece.body, {random.Range(-2.8f, 2.8f), random.Range(-4.0f, 14.0f)}); break;
                case 1: world.SetEnabled(piece.body, !world.Enabled(piece.body)); break;
                case 2: world.SetColliderEnabled(piece.collider, !world.ColliderEnabled(piece.collider)); break;
                case 3: world.SetRadius(piece.collider, random.Range(0.2f, 1.0f)); break;
                case 4: world.DestroyBody(piece.body); break;
                // This may reallocate pieces and leave the reference piece dangling, so nothing
                // may use piece after the switch.
                case 5: AddPiece({random.Range(-2.8f, 2.8f), random.Range(-4.0f, 14.0f)}); break;
            }
        }
        CheckQueries(round, changed);
        // The check before this sees the changes laid over the last state. On rounds 0, 3, 6 and
        // so on, the check after it follows two steps; on the others it repeats with fresh random
        // circles and no step between.
        if (round % 3 == 0) Steps(world, 2);
        CheckQueries(round, changed);
    }
}

// ---- triggers

struct TriggerLog {
    std::vector<std::string> enters;
    std::vector<std::string> exits;
    std::vector<int> enterLayers;

    // The handlers point back to this log, so it must stay where it is while they are in use.
    // Callers may replace one handler in the returned set and keep the other writing here.
    BodyHandlers Handlers() {
        BodyHandlers handlers;
        handlers.triggerEnter = [this](const PhysicsContact& c) {
            enters.push_back(Names::Of(c.other));
            enterLayers.push_back(c.other.layer);
        };
        handlers.triggerExit = [this](const PhysicsContact& c) { exits.push_back(Names::Of(c.other)); };
        return handlers;
    }
};

struct Area {
    BodyId body;
    std::vector<ColliderId> circles;
};

// One static body carries a trigger circle for each offset. The ids are kept in the order of the
// offsets, so a test can switch a single circle by its index.
Area AddArea(PhysicsWorld& world, Vec2 position, const std::vector<Vec2>& offsets, float radius) {
    BodyDef def;
    def.type = BodyType::Static;
    def.position = position;
    Area area{world.CreateBody(def), {}};
    for (Vec2 offset : offsets) {
        ColliderDef circle = Circle(radius, areaLayer, nullptr, true);
        circle.offset = offset;
        area.circles.push_back(world.AddCollider(area.body, circle));
    }
    return area;
}

BodyId AddFloatingBall(PhysicsWorld& world, Vec2 position, void* user) {
    BodyDef def = BallBody(position);
    // Without gravity the ball stays where it is put, so later steps change an overlap only when
    // the test moves something. It has no check collider, so an area sees it on one layer.
    def.gravityScale = 0.0f;
    const BodyId ball = world.CreateBody(def);
    world.AddCollider(ball, Circle(0.36f, ballLayer, user));
    return ball;
}

TEST(PhysicsTest, ATriggerReportsAfterTheNextStepAndExitsWhenTheOtherIsDisabled) {
    Names names;
    PhysicsWorld world;
    const BodyId ball = AddFloatingBall(world, {0.0f, 0.0f}, names("ball"));
    TriggerLog log;
    // The centres are 0.5 apart and the radii add up to 0.86, so they overlap from the start.
    // Still, nothing is reported until a step runs.
    const Area area = AddArea(world, {0.5f, 0.0f}, {{0.0f, 0.0f}}, 0.5f);
    world.SetHandlers(area.body, log.Handlers());
    EXPECT_TRUE(log.enters.empty());
    world.Step();
    EXPECT_EQ(log.enters, std::vector<std::string>{"ball"});
    EXPECT_EQ(log.enterLayers, std::vector<int>{ballLayer});
    world.Step();
    // A lasting overlap is reported once, not on each step.
    EXPECT_EQ(log.enters.size(), 1u);

    world.SetEnabled(ball, false);
    EXPECT_TRUE(log.exits.empty());
    world.Step();
    EXPECT_EQ(log.exits, std::vector<std::string>{"ball"});
    world.SetEnabled(ball, true);
    world.Step();
    EXPECT_EQ(log.enters.size(), 2u);

    // An area placed while events are delivered hears nothing until the step after.
    TriggerLog second;
    Area placed;
    BodyHandlers placing = log.Handlers();
    // Replaces just the exit handler, so this exit is not added to log. Moving the area to x 5
    // causes the exit, and the new area is then made in the middle of the delivery, right over the
    // ball.
    placing.triggerExit = [&](const PhysicsContact&) {
        placed = AddArea(world, {0.0f, 0.0f}, {{0.0f, 0.0f}}, 0.5f);
        world.SetHandlers(placed.body, second.Handlers());
    };
    world.SetHandlers(area.body, placing);
    world.SetPosition(area.body, {5.0f, 0.0f});
    world.Step();
    ASSERT_TRUE(world.IsValid(placed.body));
    EXPECT_TRUE(second.enters.empty());
    world.Step();
    EXPECT_EQ(second.enters, std::vector<std::string>{"ball"});

    // A handler that disables a body hears the exit in the same delivery.
    world.DestroyBody(area.body);
    // Moving the area off the ball gives the first exit in second. The area then comes back with a
    // handler that disables the ball on entering, and that same step must bring the second exit.
    world.SetPosition(placed.body, {5.0f, 0.0f});
    world.Step();
    BodyHandlers disabling = second.Handlers();
    disabling.triggerEnter = [&](const PhysicsContact& c) { world.SetEnabled(c.other.body, false); };
    world.SetHandlers(placed.body, disabling);
    world.SetPosition(placed.body, {0.0f, 0.0f});
    world.Step();
    EXPECT_EQ(second.exits, (std::vector<std::string>{"ball", "ball"}));

    world.SetEnabled(ball, true);
    world.SetHandlers(placed.body, second.Handlers());
    world.Step();
    world.DestroyBody(ball);
    world.Step();
    // The third exit comes from a destroyed ball and still carries its name, so the report must
    // keep the collider's user after the body is gone.
    EXPECT_EQ(second.exits, (std::vector<std::string>{"ball", "ball", "ball"}));
}

// Areas that only report (no solid collider) are stepped apart from the solver's bodies; they must
// still move, report and rest as any kinematic body, and become solid without a jump.
TEST(PhysicsTest, AMovingAreaReportsWhatItPassesRestsAndTurnsSolidWhereItIs) {
    Names names;
    Scene scene;
    PhysicsWorld world;
    const BodyId ball = AddFloatingBall(world, {2.0f, 0.0f}, names("ball"));
    BodyDef def;
    def.type = BodyType::Kinematic;
    def.fixedRotation = true;
    Node& node = scene.Root().AddChild("Area");
    const BodyId area = PhysicsBody::AddTo(node, world, def).Id();
    world.AddCollider(area, Circle(0.3f, areaLayer, nullptr, true));
    TriggerLog log;
    world.SetHandlers(area, log.Handlers());
    // This world is not attached to the scene, so the nodes are synced by hand after each step.
    const auto steps = [&world](int count) {
        for (int i = 0; i < count; ++i) {
            world.Step();
            world.SyncNodes();
        }
    };

    world.SetVelocity(area, {1.0f, 0.0f});
    // 100 steps at speed 1 cover 100 * 0.02 = 2. The radii add up to 0.66, so the ball is entered
    // near x 1.34 and left near 2.66, which the next 100 steps pass.
    steps(100);
    EXPECT_NEAR(world.Position(area).x, 2.0f, 1e-4f);
    EXPECT_NEAR(node.localPosition.x, 2.0f, 1e-4f);
    EXPECT_EQ(log.enters, std::vector<std::string>{"ball"});
    steps(100);
    EXPECT_NEAR(world.Position(area).x, 4.0f, 1e-4f);
    EXPECT_EQ(log.exits, std::vector<std::string>{"ball"});

    // Stopped, it is synced for half a second more, then sleeps: a node moved by hand stays put.
    world.SetVelocity(area, {0.0f, 0.0f});
    // Ten steps are 0.2 seconds, within the half second, so the next sync overwrites the 9 with
    // the body's 4. Thirty more bring it past 0.8 seconds, and then the 9 must stay.
    steps(10);
    node.localPosition.x = 9.0f;
    steps(1);
    EXPECT_NEAR(node.localPosition.x, 4.0f, 1e-4f);
    steps(30);
    node.localPosition.x = 9.0f;
    steps(1);
    EXPECT_EQ(node.localPosition.x, 9.0f);

    // Given a solid collider, it keeps its place and velocity and pushes what it meets.
    world.SetPosition(area, {0.0f, 0.0f});
    world.SetPosition(ball, {1.0f, 0.0f});
    world.SetVelocity(area, {1.0f, 0.0f});
    // Until here the area was a trigger alone. Adding a solid circle must not lose the velocity or
    // shift the place, which the next two checks compare exactly before a step runs.
    world.AddCollider(area, Circle(0.3f, ballLayer, nullptr));
    EXPECT_EQ(world.Position(area).x, 0.0f);
    EXPECT_EQ(world.Velocity(area).x, 1.0f);
    steps(100);
    EXPECT_NEAR(world.Position(area).x, 2.0f, 1e-4f);
    // The area ends at x 2 as if nothing stood in its way, since a kinematic body is not slowed by
    // what it pushes. The radii keep the ball about 0.66 ahead, past 2.5.
    EXPECT_GT(world.Position(ball).x, 2.5f);
}

TEST(PhysicsTest, ABodyEntersAnAreaOnceWhateverFixturesTouch) {
    using Change = std::function<void(PhysicsWorld&, const Area&, BodyId ball, const std::vector<ColliderId>& parts)>;
    struct Case {
        std::string name;
        std::vector<Vec2> areaOffsets;
        std::vector<Vec2> ballOffsets;
        Change leavePartly;
        Change leaveFully;
    };
    // Circles of 0.5 and 0.3 touch up to 0.8. In the first case the ball at 0.7 is 1.0 from the
    // circle at -0.3 and 0.4 from the one at 0.3, so it has left one of them. In the last, the
    // move to 0.4 puts its parts at 0.2 and 0.6, both still inside.
    const std::vector<Case> cases = {
        {"a ball in both circles of an area leaves one, then both",
         {{-0.3f, 0.0f}, {0.3f, 0.0f}},
         {{0.0f, 0.0f}},
         [](PhysicsWorld& w, const Area&, BodyId ball, const auto&) { w.SetPosition(ball, {0.7f, 0.0f}); },
         [](PhysicsWorld& w, const Area&, BodyId ball, const auto&) { w.SetPosition(ball, {5.0f, 0.0f}); }},
        {"two colliders of a ball: one switched off, the other destroyed",
         {{0.0f, 0.0f}},
         {{-0.2f, 0.0f}, {0.2f, 0.0f}},
         [](PhysicsWorld& w, const Area&, BodyId, const auto& parts) { w.SetColliderEnabled(parts[0], false); },
         [](PhysicsWorld& w, const Area&, BodyId, const auto& parts) { w.DestroyCollider(parts[1]); }},
        {"the area's circles: one switched off, then the area disabled",
         {{-0.3f, 0.0f}, {0.3f, 0.0f}},
         {{0.0f, 0.0f}},
         [](PhysicsWorld& w, const Area& area, BodyId, const auto&) { w.SetColliderEnabled(area.circles[0], false); },
         [](PhysicsWorld& w, const Area& area, BodyId, const auto&) { w.SetEnabled(area.body, false); }},
        {"a ball destroyed inside the area",
         {{0.0f, 0.0f}},
         {{-0.2f, 0.0f}, {0.2f, 0.0f}},
         [](PhysicsWorld& w, const Area&, BodyId ball, const auto&) { w.SetPosition(ball, {0.4f, 0.0f}); },
         [](PhysicsWorld& w, const Area&, BodyId ball, const auto&) { w.DestroyBody(ball); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Names names;
        PhysicsWorld world;
        BodyDef def = BallBody({0.0f, 0.0f});
        def.gravityScale = 0.0f;
        const BodyId ball = world.CreateBody(def);
        std::vector<ColliderId> parts;
        for (Vec2 offset : c.ballOffsets) {
            ColliderDef part = Circle(0.3f, ballLayer, names("ball"));
            part.offset = offset;
            parts.push_back(world.AddCollider(ball, part));
        }
        const Area area = AddArea(world, {0.0f, 0.0f}, c.areaOffsets, 0.5f);
        TriggerLog log;
        world.SetHandlers(area.body, log.Handlers());
        world.Step();
        // Two pairs of circles touch here, whichever side has two, yet the body enters once.
        EXPECT_EQ(log.enters, std::vector<std::string>{"ball"});
        c.leavePartly(world, area, ball, parts);
        // The second step gives a late or repeated event the chance to show.
        Steps(world, 2);
        EXPECT_EQ(log.enters.size(), 1u);
        EXPECT_TRUE(log.exits.empty());
        c.leaveFully(world, area, ball, parts);
        Steps(world, 2);
        EXPECT_EQ(log.enters.size(), 1u);
        EXPECT_EQ(log.exits, std::vector<std::string>{"ball"});
    }
}

// A long area is a box: a ball is in it exactly while its circle reaches the box, and a box on
// the ball's layer (a wall) is in it when the two boxes overlap, turned or not.
TEST(PhysicsTest, ABoxTriggerHoldsWhatTouchesItsEdges) {
    struct Case {
        Vec2 ball;
        bool inside;
    };
    // The ball's radius of 0.36 puts the limits at x 6.36 and y 0.56. At the corner the true
    // distance counts: (6.2, 0.4) is 0.28 from it and inside, while (6.3, 0.5) is 0.42 away and
    // outside, though it is within both limits.
    const std::vector<Case> cases = {
        {{0.0f, 0.0f}, true},   {{5.9f, 0.0f}, true},   {{6.35f, 0.0f}, true},  {{6.37f, 0.0f}, false},
        {{0.0f, 0.55f}, true},  {{0.0f, 0.57f}, false}, {{0.0f, -0.55f}, true}, {{6.2f, 0.4f}, true},
        {{6.3f, 0.5f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ball.x) + ", " + std::to_string(c.ball.y));
        Names names;
        PhysicsWorld world;
        AddFloatingBall(world, c.ball, names("ball"));
        BodyDef def;
        def.type = BodyType::Static;
        const BodyId area = world.CreateBody(def);
        ColliderDef band = Box({6.0f, 0.2f}, {});
        band.layer = areaLayer;
        band.trigger = true;
        ASSERT_TRUE(world.IsValid(world.AddCollider(area, band)));
        TriggerLog log;
        world.SetHandlers(area, log.Handlers());
        world.Step();
        EXPECT_EQ(log.enters, c.inside ? std::vector<std::string>{"ball"} : std::vector<std::string>{});
    }

    Names names;
    PhysicsWorld world;
    BodyDef still;
    still.type = BodyType::Static;
    world.AddCollider(world.CreateBody(still), Box({0.5f, 0.5f}, {3.0f, 0.0f}, names("wall")));
    still.rotation = 45.0f;
    const BodyId area = world.CreateBody(still);
    // Turned by 45 degrees, the band reaches x (2.6 + 0.2) * 0.707, about 1.98, short of the
    // wall's near face at 2.5. Turned back to 0 it reaches 2.6 and overlaps, so changing the
    // rotation alone must bring the enter.
    ColliderDef band = Box({2.6f, 0.2f}, {});
    band.trigger = true;
    world.AddCollider(area, band);
    TriggerLog log;
    world.SetHandlers(area, log.Handlers());
    world.Step();
    EXPECT_TRUE(log.enters.empty()) << "turned, the band falls short of the wall";
    world.SetRotation(area, 0.0f);
    world.Step();
    EXPECT_EQ(log.enters, std::vector<std::string>{"wall"});
}

TEST(PhysicsTest, EachLayerOfABodyEntersOnItsOwnUnlessTheMatrixLeavesItOut) {
    struct Case {
        bool isolateChecks;
        std::vector<int> expectedLayers;
    };
    // A ball has a body collider and a check collider on different layers, and entering is counted
    // for each layer, the body's first. With the check layer isolated, its enter must not come at
    // all.
    const std::vector<Case> cases = {
        {false, {ballLayer, checkLayer}},
        {true, {ballLayer}},
    };
    for (const Case& c : cases) {
        PhysicsWorld world;
        // The matrix is set before the bodies exist, so no pair is formed under the old setting.
        if (c.isolateChecks) IsolateLayer(world, checkLayer);
        AddBall(world, {0.0f, 0.0f});
        const Area area = AddArea(world, {0.0f, 0.0f}, {{0.0f, 0.0f}}, 1.0f);
        TriggerLog log;
        world.SetHandlers(area.body, log.Handlers());
        world.Step();
        EXPECT_EQ(log.enterLayers, c.expectedLayers) << "checks isolated: " << c.isolateChecks;
    }
}

// ---- held, mass, frozen x

TEST(PhysicsTest, HeldPiecesStayPutUnderTheShakeAndUnderPushes) {
    PhysicsWorld world;
    IsolateLayer(world, checkLayer);
    MakeWalls(world);
    std::vector<BodyId> balls;
    for (int i = 0; i < 40; ++i) {
        balls.push_back(AddBall(world, {-2.7f + 0.9f * static_cast<float>(i % 7), -4.0f + 0.8f * static_cast<float>(i / 7)}));
    }
    // Number 17 is in column 3 of row 2, so it starts at x 0, y -2.4, inside the pile with
    // neighbours on both sides. Number 16, on its left, is the one watched for movement.
    const BodyId held = balls[17];
    world.SetHeld(held, true);
    world.SetRotation(held, 12.0f);
    const Vec2 place = world.Position(held);
    Steps(world, 100);
    const Vec2 otherBefore = world.Position(balls[16]);
    for (int step = 0; step < 100; ++step) {
        for (BodyId ball : balls) {
            // The push turns with height: at y -2.5 it is 6, giving a force of (4.5, 9), and above
            // 3.5 it points the other way. The held ball gets it too.
            const float push = -(world.Position(ball).y - 3.5f);
            world.AddForce(ball, Vec2{0.75f, 1.5f} * push);
        }
        // A velocity given to a held body must not move it, and must read as zero after the step.
        world.SetVelocity(held, {3.0f, 3.0f});
        world.Step();
    }
    EXPECT_EQ(world.Position(held), place);
    EXPECT_EQ(world.Rotation(held), 12.0f);
    EXPECT_EQ(world.Velocity(held), (Vec2{0.0f, 0.0f}));
    // Shows that the shaking does move the neighbour. Without that, a held ball that stays put
    // would prove nothing.
    EXPECT_NE(world.Position(balls[16]), otherBefore);

    // A ball thrown at it bounces off; the held piece is still found by queries.
    const BodyId thrown = AddBall(world, {place.x - 2.0f, place.y + 0.05f});
    world.SetVelocity(thrown, {30.0f, 0.0f});
    Steps(world, 30);
    EXPECT_EQ(world.Position(held), place);
    ASSERT_TRUE(world.PointQuery(place, ballMask).has_value());
    EXPECT_EQ(world.PointQuery(place, ballMask)->body, held);

    world.SetHeld(held, false);
    EXPECT_EQ(world.Mass(held), 0.01f);
    // Lifted above the walls, which end at y 18, it has nothing to rest on, so a downward speed
    // after one step shows that gravity acts on it again.
    world.SetPosition(held, {0.0f, 20.0f});
    world.Step();
    EXPECT_LT(world.Velocity(held).y, 0.0f);
}

TEST(PhysicsTest, MassStaysExactlyAsSetThroughColliderRotationAndHoldChanges) {
    PhysicsWorld world;
    BodyDef def = BallBody({0.0f, 0.0f});
    def.gravityScale = 0.0f;
    const BodyId ball = world.CreateBody(def);
    const ColliderId body = world.AddCollider(ball, Circle(0.36f, ballLayer, nullptr));
    // Filled by one case and destroyed by the next. The cases work on the same ball in turn, each
    // starting from what the last one left, so their order matters.
    ColliderId extra;

    struct Case {
        std::string change;
        std::function<void()> apply;
    };
    const std::vector<Case> cases = {
        {"nothing", [] {}},
        {"radius 0.475", [&] { world.SetRadius(body, 0.475f); }},
        {"radius 0.5", [&] { world.SetRadius(body, 0.5f); }},
        {"radius 0.36", [&] { world.SetRadius(body, 0.36f); }},
        {"rotation 45", [&] { world.SetRotation(ball, 45.0f); }},
        {"rotation free", [&] { world.SetFixedRotation(ball, false); }},
        {"rotation frozen", [&] { world.SetFixedRotation(ball, true); }},
        {"check collider added", [&] { world.AddCollider(ball, Circle(0.39f, checkLayer, nullptr, true)); }},
        {"offset solid added", [&] {
             ColliderDef part = Circle(0.2f, ballLayer, nullptr);
             part.offset = {0.3f, 0.0f};
             extra = world.AddCollider(ball, part);
         }},
        {"offset solid destroyed", [&] { world.DestroyCollider(extra); }},
        {"body collider off", [&] { world.SetColliderEnabled(body, false); }},
        {"body collider on", [&] { world.SetColliderEnabled(body, true); }},
        {"body collider a trigger", [&] { world.SetTrigger(body, true); }},
        {"body collider solid", [&] { world.SetTrigger(body, false); }},
        {"held and released", [&] {
             world.SetHeld(ball, true);
             world.SetHeld(ball, false);
         }},
    };
    for (const Case& c : cases) {
        c.apply();
        // One step of a unit force: the velocity it gives shows the mass the solver uses.
        world.SetPosition(ball, {0.0f, 0.0f});
        // Place and speed are cleared because the last case left the ball moving. The step then
        // starts from rest, and the speed it ends with comes from this force alone.
        world.SetVelocity(ball, {0.0f, 0.0f});
        world.AddForce(ball, {1.0f, 0.0f});
        world.Step();
        // The mass must be the very value that was set, not one worked out from the colliders'
        // areas, so it is compared exactly. The speed is expected at 1 * 0.02 / 0.01 = 2 and
        // passes through the solver, so it gets a tolerance.
        EXPECT_EQ(world.Mass(ball), 0.01f) << c.change;
        EXPECT_NEAR(world.Velocity(ball).x, 1.0f * 0.02f / 0.01f, 1e-4f) << c.change;
    }
}

TEST(PhysicsTest, AFrozenXBodyKeepsItsXWhenPushedAndStillFalls) {
    PhysicsWorld world;
    MakeWalls(world);
    const BodyId frozen = world.CreateBody(BallBody({0.0f, 0.0f}));
    world.AddCollider(frozen, Circle(0.36f, ballLayer, nullptr));
    world.SetFreezeX(frozen, true);
    const BodyId pusher = world.CreateBody(BallBody({-2.0f, 0.1f}));
    world.AddCollider(pusher, Circle(0.36f, ballLayer, nullptr));
    // The pusher covers 0.3 a step, so it meets the frozen ball early in the loop. The steady
    // force of 0.2 on a mass of 0.01 would alone add a speed of 0.4 a step if x were free.
    world.SetVelocity(pusher, {15.0f, 0.0f});
    for (int step = 0; step < 100; ++step) {
        world.AddForce(frozen, {0.2f, 0.0f});
        world.Step();
        EXPECT_NEAR(world.Position(frozen).x, 0.0f, 1e-3f) << "step " << step;
    }
    // Resting on the floor, its centre is one radius above the top: -4.5 + 0.36 = -4.14. Only x is
    // frozen, so it still had to fall there.
    EXPECT_NEAR(world.Position(frozen).y, -4.14f, 0.05f);

    // SetPosition may still move a frozen body sideways, and the freeze then holds the new x
    // rather than the first one.
    world.SetPosition(frozen, {1.5f, 2.0f});
    Steps(world, 50);
    EXPECT_NEAR(world.Position(frozen).x, 1.5f, 1e-3f);
    world.SetFreezeX(frozen, false);
    world.AddForce(frozen, {5.0f, 0.0f});
    world.Step();
    EXPECT_GT(world.Position(frozen).x, 1.5f);
}

// ---- contacts

TEST(PhysicsTest, ABallLandingOnTheFloorBeginsAndEndsOneContact) {
    Names names;
    PhysicsWorld world;
    IsolateLayer(world, checkLayer);
    const Walls walls = MakeWalls(world, names("floor"));
    std::vector<std::string> floorLog;
    std::vector<std::string> ballLog;
    BodyHandlers floor;
    // Each side hears the contact from its own point of view, so self and other swap: the floor
    // logs "floor/ball" and the ball "ball/floor".
    floor.contactBegin = [&](const PhysicsContact& c) { floorLog.push_back("begin " + Names::Of(c.self) + "/" + Names::Of(c.other)); };
    floor.contactEnd = [&](const PhysicsContact& c) { floorLog.push_back("end " + Names::Of(c.self) + "/" + Names::Of(c.other)); };
    world.SetHandlers(walls.body, floor);
    const BodyId ball = AddBall(world, {0.0f, -2.0f}, names("ball"));
    BodyHandlers own;
    own.contactBegin = [&](const PhysicsContact& c) { ballLog.push_back("begin " + Names::Of(c.self) + "/" + Names::Of(c.other)); };
    world.SetHandlers(ball, own);

    Steps(world, 60);
    EXPECT_EQ(floorLog, std::vector<std::string>{"begin floor/ball"});
    EXPECT_EQ(ballLog, std::vector<std::string>{"begin ball/floor"});
    // Lifting the ball breaks the touch, and the end arrives with the next step. The 60 steps
    // after it let the ball land a second time, which is the third entry.
    world.SetPosition(ball, {0.0f, 2.0f});
    world.Step();
    EXPECT_EQ(floorLog, (std::vector<std::string>{"begin floor/ball", "end floor/ball"}));
    Steps(world, 60);
    EXPECT_EQ(floorLog.size(), 3u);
    world.SetEnabled(ball, false);
    world.Step();
    // Disabling a resting ball must also end its contact, so that begins and ends stay in pairs.
    EXPECT_EQ(floorLog, (std::vector<std::string>{"begin floor/ball", "end floor/ball", "begin floor/ball", "end floor/ball"}));
}

TEST(PhysicsTest, HandlersMayDestroyAndCreateBodies) {
    PhysicsWorld world;
    IsolateLayer(world, checkLayer);
    const Walls walls = MakeWalls(world);
    int landed = 0;
    BodyId current = AddBall(world, {0.0f, 0.0f});
    BodyHandlers floor;
    floor.contactBegin = [&](const PhysicsContact& c) {
        // Replacing its own handlers first: the running one must live to its end.
        world.SetHandlers(walls.body, floor);
        ++landed;
        // Destroys the body whose contact is being delivered and makes another in the same call,
        // so both must work in the middle of a delivery. The new x runs through 0.5, 1, 1.5, 2 and
        // 0, so balls land in different places.
        world.DestroyBody(c.other.body);
        current = AddBall(world, {0.5f * static_cast<float>(landed % 5), 0.0f});
    };
    world.SetHandlers(walls.body, floor);
    Steps(world, 400);
    EXPECT_GE(landed, 5);
    EXPECT_TRUE(world.IsValid(current));
}

// ---- the scene and its nodes

TEST(PhysicsTest, ABodyMovesItsNodeAndFollowsItsActivity) {
    Scene scene;
    PhysicsWorld world;
    // Once attached, the world runs with the scene's frames, so the test below calls AdvanceFrame
    // and neither Step nor SyncNodes.
    world.Attach(scene);
    Node& pool = scene.Root().AddChild("BallPool");
    pool.localPosition = {1.0f, 2.0f, 0.0f};
    Node& node = pool.AddChild("Ball");
    node.localPosition = {0.0f, 3.0f, 0.0f};
    PhysicsBody& body = PhysicsBody::AddTo(node, world, BallBody({}));
    world.AddCollider(body.Id(), Circle(0.36f, ballLayer, nullptr));
    // The body starts at its node's world position, not at the position in the definition: (1, 2)
    // + (0, 3) = (1, 5).
    EXPECT_EQ(world.Position(body.Id()), (Vec2{1.0f, 5.0f}));

    for (int frame = 0; frame < 30; ++frame) scene.AdvanceFrame();
    const Vec2 now = world.Position(body.Id());
    EXPECT_LT(now.y, 5.0f);
    EXPECT_NEAR(node.WorldPosition().x, now.x, 1e-5f);
    EXPECT_NEAR(node.WorldPosition().y, now.y, 1e-5f);
    world.SetPosition(body.Id(), {0.0f, 0.0f});
    // The node follows at once, without a frame. Its local place is the world's less the pool's:
    // (0, 0) - (1, 2) = (-1, -2).
    EXPECT_EQ(node.localPosition, (Vec3{-1.0f, -2.0f, 0.0f}));

    // Hiding the pool must reach the body through the ball's node, though the ball itself was not
    // switched off.
    pool.SetActive(false);
    EXPECT_FALSE(world.Enabled(body.Id()));
    EXPECT_FALSE(world.PointQuery({0.0f, 0.0f}, ballMask).has_value());
    pool.SetActive(true);
    EXPECT_TRUE(world.PointQuery({0.0f, 0.0f}, ballMask).has_value());

    // The id is copied first because the component goes with its node, and body must not be used
    // after that.
    const BodyId id = body.Id();
    node.Destroy();
    scene.AdvanceFrame();
    EXPECT_FALSE(world.IsValid(id));
}

// The sync works out a parent's pose once for the bodies under it: a body that carries a body made
// after it moves it along, and the bodies beside it still use their own parent's pose.
TEST(PhysicsTest, BodiesUnderATurnedParentAndUnderAMovingBodyLandWhereTheirBodiesAre) {
    Scene scene;
    PhysicsWorld world;
    world.Attach(scene);
    Node& pool = scene.Root().AddChild("Pool");
    pool.localPosition = {0.5f, -1.0f, 0.0f};
    pool.localRotation = 30.0f;
    Node& first = pool.AddChild("First");
    Node& carrier = pool.AddChild("Carrier");
    Node& carried = carrier.AddChild("Carried");
    carried.localPosition = {-1.0f, 0.5f, 0.0f};
    Node& last = pool.AddChild("Last");
    first.localPosition = {0.0f, 2.0f, 0.0f};
    last.localPosition = {2.0f, 0.0f, 0.0f};

    BodyDef spinning = BallBody({});
    spinning.fixedRotation = false;
    // The carrier's body is made first and the carried one's next, while their nodes are parent
    // and child. The indices used below follow this list, not the order of the nodes in the pool.
    std::vector<PhysicsBody*> bodies = {&PhysicsBody::AddTo(carrier, world, spinning),
                                        &PhysicsBody::AddTo(carried, world, BallBody({})),
                                        &PhysicsBody::AddTo(first, world, BallBody({})),
                                        &PhysicsBody::AddTo(last, world, BallBody({}))};
    for (PhysicsBody* body : bodies) {
        world.AddCollider(body->Id(), Circle(0.36f, ballLayer, nullptr));
        world.SetGravityScale(body->Id(), 0.0f);
    }
    // The carried body gets no velocity of its own. As the carrier's node moves and turns under
    // it, its local pose must change for its node to stay where its body is.
    world.SetVelocity(bodies[0]->Id(), {3.0f, -2.0f});
    world.SetAngularVelocity(bodies[0]->Id(), 90.0f);
    world.SetVelocity(bodies[2]->Id(), {0.5f, 0.5f});
    world.SetVelocity(bodies[3]->Id(), {-1.0f, 1.0f});

    for (int frame = 0; frame < 20; ++frame) scene.AdvanceFrame();
    for (const PhysicsBody* body : bodies) {
        const Node& node = body->GetNode();
        const Vec2 at = world.Position(body->Id());
        EXPECT_NEAR(node.WorldPosition().x, at.x, 1e-4f) << node.Name();
        EXPECT_NEAR(node.WorldPosition().y, at.y, 1e-4f) << node.Name();
        const Affine2 turn = node.WorldTransform();
        // The turn is read from the world matrix: atan2 gives radians, and the factor turns them
        // into the degrees that Rotation uses.
        EXPECT_NEAR(std::atan2(turn.b, turn.a) * 57.2957795f, world.Rotation(body->Id()), 1e-2f) << node.Name();
    }
    EXPECT_GT(world.Rotation(bodies[0]->Id()), 20.0f);
}

TEST(PhysicsTest, ANodeMayOutliveItsWorld) {
    Scene scene;
    auto world = std::make_unique<PhysicsWorld>();
    Node& node = scene.Root().AddChild("Cloud");
    PhysicsBody::AddTo(node, *world, BallBody({}));
    // The world goes before the scene here. Hiding and destroying the node would otherwise reach
    // into it, so the test passes by getting to its end.
    world.reset();
    node.SetActive(false);
    node.Destroy();
    scene.AdvanceFrame();
    SUCCEED();
}

// ---- bad input

TEST(PhysicsTest, BadInputIsLoggedAndChangesNothing) {
    PhysicsWorld world;
    const BodyId ball = AddBall(world, {0.0f, 0.0f});
    const BodyId gone = AddBall(world, {2.0f, 0.0f});
    world.DestroyBody(gone);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        std::string expected;
        std::function<void()> call;
    };
    // The text is looked for inside the logged message. Calls that make something must also return
    // an id that is not valid, so the caller can tell.
    const std::vector<Case> cases = {
        {"mass must be positive", [&] {
             BodyDef weightless;
             weightless.mass = 0.0f;
             EXPECT_FALSE(world.IsValid(world.CreateBody(weightless)));
         }},
        {"must be finite", [&] { world.SetPosition(ball, {nan, 0.0f}); }},
        {"must be finite", [&] { world.AddForce(ball, {0.0f, nan}); }},
        {"no such body", [&] { world.SetVelocity(gone, {1.0f, 0.0f}); }},
        {"no such body", [&] { world.AddCollider(gone, Circle(0.36f, ballLayer, nullptr)); }},
        {"radius must be positive", [&] { EXPECT_FALSE(world.IsValid(world.AddCollider(ball, Circle(-1.0f, ballLayer, nullptr)))); }},
        {"layer must be 0 to 31", [&] { EXPECT_FALSE(world.IsValid(world.AddCollider(ball, Circle(0.3f, 40, nullptr)))); }},
        {"mass must be positive", [&] { world.SetMass(ball, -2.0f); }},
        {"layers must be 0 to 31", [&] { world.SetLayerCollision(-1, 3, false); }},
        {"no such collider", [&] { world.SetRadius(ColliderId{}, 0.5f); }},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a message logged by an earlier one cannot satisfy a
        // later case that expects the same text.
        LogCapture log;
        c.call();
        EXPECT_TRUE(log.Contains(c.expected)) << c.expected;
    }
    EXPECT_EQ(world.Position(ball), (Vec2{0.0f, 0.0f}));
    EXPECT_EQ(world.Mass(ball), 0.01f);
    // A force shows only once a step applies it, so a NaN that had been taken in would turn up
    // here and not in the checks above.
    world.Step();
    EXPECT_TRUE(std::isfinite(world.Position(ball).y));
}

}  // namespace
}  // namespace platform
