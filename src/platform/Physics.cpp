/*
 * Runs the game's bodies and colliders on Box2D behind ids made of a slot and a generation.
 * Enabled solid colliders become Box2D fixtures, while triggers and queries are answered from one
 * grid per layer, which Changed keeps up to date. Step moves the worlds, refiles what moved, puts
 * the contacts in a repeatable order, compares trigger overlaps with the last ones, and then calls
 * the handlers. Box2D's callbacks just queue events, so handlers run when its world is unlocked
 * and may change it. SyncNodes then copies the poses of awake bodies to their scene nodes.
 */
#include "platform/Physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cmath>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/PhysicsBody.h"
#include "platform/QueryGrid.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace platform {

namespace {

constexpr float degreesPerRadian = 57.2957795f;
// Resting balls grip a little instead of sliding off each other like ice.
constexpr float friction = 0.4f;
// Only shapes the inertia: every body's mass is set outright afterwards.
constexpr float shapeDensity = 1.0f;
// Widens what a query asks the grid for, so that neither rounding nor a body's creep in the step it
// falls asleep in (under 0.0002 units: Box2D's sleep speed for one step) leaves out a collider that
// just touches.
constexpr float queryMargin = 1e-3f;

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }
bool Finite(float v) { return std::isfinite(v); }
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
// A layer is used as an array index and as a shift count, so numbers from callers must pass this
// before they are stored.
bool ValidLayer(int layer) { return layer >= 0 && layer < PhysicsWorld::layerCount; }

b2BodyType ToB2(BodyType type) {
    switch (type) {
        case BodyType::Static: return b2_staticBody;
        case BodyType::Kinematic: return b2_kinematicBody;
        case BodyType::Dynamic: return b2_dynamicBody;
    }
    return b2_dynamicBody;
}

void Warn(std::string_view call, std::string_view problem) {
    LogWarning("PhysicsWorld::" + std::string(call) + ": " + std::string(problem));
}

std::string Show(float v) { return std::to_string(v); }
std::string Show(Vec2 v) { return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")"; }

enum class EventKind : std::uint8_t { ContactBegin, ContactEnd, TriggerEnter, TriggerExit };

// The infos are copies, so an event can still name a collider that was destroyed before delivery.
// The two orders are creation serials used to sort contacts; trigger events leave them at 0, as
// they are queued after that sort.
struct QueuedEvent {
    EventKind kind;
    ColliderInfo a;  // contacts: the earlier-created collider; triggers: the trigger
    ColliderInfo b;
    std::uint64_t orderA;
    std::uint64_t orderB;
};

// One trigger collider touching one other collider. Several such pairs can share a key, and the
// game hears of the key: a body with two colliders on one layer gives one enter when the first
// touches and one exit when the last has left.
struct TriggerPair {
    std::uint64_t triggerBody;
    std::uint64_t otherBody;
    int layer;
    std::uint64_t triggerSerial;
    std::uint64_t otherSerial;
    ColliderInfo trigger;
    ColliderInfo other;

    auto Key() const { return std::tie(triggerBody, otherBody, layer); }
    // Extends the key, so sorting by it puts equal keys side by side with the earliest-created
    // colliders first.
    auto Order() const { return std::tie(triggerBody, otherBody, layer, triggerSerial, otherSerial); }
};

}  // namespace

// Holds the records and both Box2D worlds. The public methods check their arguments and work on
// these records; the rest here keeps fixtures, grids, masses and nodes in step with them.
struct PhysicsWorld::Impl final : b2ContactListener, b2ContactFilter {
    // Type and mass are what the game asked for, which Box2D's body may not show: a held dynamic
    // body is kinematic there while its type here stays Dynamic. Slots are reused, so the
    // generation goes up when a body is destroyed and old ids stop matching.
    struct BodyRecord {
        bool live = false;
        std::uint32_t generation = 1;
        std::uint64_t serial = 0;
        b2Body* body = nullptr;
        b2Joint* xLock = nullptr;
        BodyType type = BodyType::Dynamic;
        float mass = 1.0f;
        bool freezeX = false;
        bool held = false;
        bool enabled = true;
        std::vector<std::uint32_t> colliders;
        std::shared_ptr<BodyHandlers> handlers;
        PhysicsBody* component = nullptr;
    };

    // What the queries read comes first, in one cache line.
    struct ColliderRecord {
        int layer = 0;
        bool active = true;  // enabled on an enabled body
        ColliderShape shape = ColliderShape::Circle;
        float radius = 0.0f;
        b2Vec2 offset{0.0f, 0.0f};
        // Where the collider's centre is, kept while it is active: worked out again whenever its
        // body may have moved, so that a query reads no body.
        b2Vec2 centre{0.0f, 0.0f};
        // A copy of the owning body's pointer, which must be set again when that body is remade in
        // the other world.
        b2Body* b2body = nullptr;
        Vec2 halfSize;
        bool live = false;
        bool trigger = false;
        bool enabled = true;
        std::uint32_t generation = 1;
        std::uint64_t serial = 0;
        std::uint32_t body = 0;
        BodyId bodyId;
        std::uint64_t bodySerial = 0;
        int filedLayer = -1;  // the layer whose grid holds it, while it is active
        b2Fixture* fixture = nullptr;  // only while an enabled solid
        void* user = nullptr;
    };

    Impl() : world(b2Vec2(gravity.x, gravity.y)), aside(b2Vec2(gravity.x, gravity.y)) {
        // Until SetLayerCollision says otherwise, all layers collide with one another.
        rows.fill(~0u);
        world.SetContactListener(this);
        world.SetContactFilter(this);
    }

    ~Impl() override {
        // Members are destroyed in reverse order, so the world outlives the vectors declared after
        // it. Without listener and filter it cannot call back into them.
        world.SetContactListener(nullptr);
        world.SetContactFilter(nullptr);
    }

    // ---- lookups

    BodyRecord* FindBody(BodyId id) {
        // After slot 3 is destroyed at generation 1 and used again at generation 2, the id {3, 1}
        // finds nothing instead of the new body.
        if (id.slot >= bodies.size()) return nullptr;
        BodyRecord& record = bodies[id.slot];
        return record.live && record.generation == id.generation ? &record : nullptr;
    }

    // The lookup for public calls: a dead id is logged, and the caller then does nothing or
    // returns a neutral value.
    BodyRecord* Body(BodyId id, std::string_view call) {
        BodyRecord* record = FindBody(id);
        if (record == nullptr) Warn(call, "no such body (slot " + std::to_string(id.slot) + ")");
        return record;
    }

    ColliderRecord* FindCollider(ColliderId id) {
        if (id.slot >= colliders.size()) return nullptr;
        ColliderRecord& record = colliders[id.slot];
        return record.live && record.generation == id.generation ? &record : nullptr;
    }

    ColliderRecord* Collider(ColliderId id, std::string_view call) {
        ColliderRecord* record = FindCollider(id);
        if (record == nullptr) Warn(call, "no such collider (slot " + std::to_string(id.slot) + ")");
        return record;
    }

    ColliderInfo Info(std::uint32_t slot) const {
        const ColliderRecord& c = colliders[slot];
        return {ColliderId{slot, c.generation}, c.bodyId, c.layer, c.user};
    }

    // ---- Box2D callbacks: record only, the world is locked

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        // The category field carries a plain layer number, not a bit mask, so it serves as the row
        // index for one fixture and the shift for the other: layers 3 and 5 test bit 5 of row 3.
        // This replaces Box2D's own test of category and mask.
        return ((rows[a->GetFilterData().categoryBits] >> b->GetFilterData().categoryBits) & 1u) != 0;
    }

    void BeginContact(b2Contact* contact) override { QueueContact(EventKind::ContactBegin, contact); }
    void EndContact(b2Contact* contact) override { QueueContact(EventKind::ContactEnd, contact); }

    void QueueContact(EventKind kind, b2Contact* contact) {
        // The user data is the collider's slot, put there by CreateFixture. The record must still
        // be live here, as its info is copied now.
        auto slotA = static_cast<std::uint32_t>(contact->GetFixtureA()->GetUserData().pointer);
        auto slotB = static_cast<std::uint32_t>(contact->GetFixtureB()->GetUserData().pointer);
        // Box2D may hand over the two fixtures in either order; the earlier-created collider comes
        // first so that the same contact sorts the same way each time.
        if (colliders[slotA].serial > colliders[slotB].serial) std::swap(slotA, slotB);
        events.push_back({kind, Info(slotA), Info(slotB), colliders[slotA].serial, colliders[slotB].serial});
    }

    // ---- bodies

    void ApplyMass(BodyRecord& b) {
        // A held body is kinematic, so it is passed over here and gets its mass when SetHeld lets
        // it go.
        if (b.body->GetType() != b2_dynamicBody) return;
        // Box2D recomputes mass from shapes after every fixture, type or rotation change; keep
        // its centre and inertia shape but scale them to the mass the game asked for.
        b.body->ResetMassData();
        b2MassData data;
        b.body->GetMassData(&data);
        const float centreSquared = b2Dot(data.center, data.center);
        // Box2D gives and takes inertia about the body's origin, so the part due to the centre's
        // distance is taken off before scaling and put back for the new mass. With mass 2, inertia
        // 5 and the centre 1 away, the centroid has 3; for mass 4 that doubles to 6, plus 4 gives
        // 10.
        const float centroidInertia = std::max(0.0f, data.I - data.mass * centreSquared);
        // A body without fixtures may have no mass to divide by; its shape inertia then counts as
        // zero.
        const float scale = data.mass > 0.0f ? b.mass / data.mass : 0.0f;
        data.mass = b.mass;
        data.I = centroidInertia * scale + b.mass * centreSquared;
        b.body->SetMassData(&data);
    }

    // A static body at the origin, made when the first lock needs something to hold on to. It has
    // no record and no collider.
    b2Body* Ground() {
        if (ground == nullptr) {
            b2BodyDef def;
            ground = world.CreateBody(&def);
        }
        return ground;
    }

    // Takes the old lock away and makes a new one at the body's present x if one is still wanted.
    // Call it whenever freezeX, the position or the Box2D body itself changes, as a lock stays on
    // the line it was made for.
    void LockX(BodyRecord& b) {
        if (b.xLock != nullptr) {
            world.DestroyJoint(b.xLock);
            b.xLock = nullptr;
        }
        // A lock cannot move a body kept aside: nothing pushes it sideways.
        if (!b.freezeX || b.type == BodyType::Static || IsAside(b)) return;
        // A point-on-line constraint against the ground: x is held inside the solver, so the
        // body stays a wall sideways to whatever pushes it while y and rotation stay free.
        b2WheelJointDef def;
        // The joint's axis is straight up, the direction in which a wheel joint lets the body
        // slide.
        def.Initialize(Ground(), b.body, b.body->GetPosition(), b2Vec2(0.0f, 1.0f));
        b.xLock = world.CreateJoint(&def);
    }

    // ---- the world kept aside
    //
    // Every Box2D body costs the solver's walks over its body list each step, whether or not it
    // can touch anything. A static or kinematic body with no solid collider (a trigger area, a
    // sensor strip) has nothing for the solver to do, so it lives in a second world that is stepped
    // only while one of its bodies can move, and joins the stepped world when it gets a solid
    // collider. Its pose, velocity and sleep stay Box2D's own either way.

    bool IsAside(const BodyRecord& b) const { return b.body->GetWorld() == &aside; }

    // Box2D cannot hand a body from one world to another, so its state is copied into a
    // definition, the old body destroyed and a new one made. A body kept aside has no fixtures
    // that could be lost this way. The move is one way: losing its solid colliders later does not
    // bring it back.
    void JoinStepped(BodyRecord& b) {
        const b2Body* kept = b.body;
        b2BodyDef def;
        def.type = kept->GetType();
        def.position = kept->GetPosition();
        def.angle = kept->GetAngle();
        def.linearVelocity = kept->GetLinearVelocity();
        def.angularVelocity = kept->GetAngularVelocity();
        def.linearDamping = kept->GetLinearDamping();
        def.angularDamping = kept->GetAngularDamping();
        def.allowSleep = kept->IsSleepingAllowed();
        def.awake = kept->IsAwake();
        def.fixedRotation = kept->IsFixedRotation();
        def.bullet = kept->IsBullet();
        def.enabled = kept->IsEnabled();
        def.gravityScale = kept->GetGravityScale();
        // Everything has been read by now; the old pointer is dead from here on.
        aside.DestroyBody(b.body);
        b.body = world.CreateBody(&def);
        for (std::uint32_t slot : b.colliders) colliders[slot].b2body = b.body;
        KeepCentres(b);
        // The lock was left out while the body was aside, so a frozen body gets it now.
        LockX(b);
    }

    // Stepping the aside world only matters for a kinematic body that is awake and enabled.
    bool AsideCanMove() {
        for (const b2Body* body = aside.GetBodyList(); body != nullptr; body = body->GetNext()) {
            if (body->GetType() == b2_kinematicBody && body->IsAwake() && body->IsEnabled()) return true;
        }
        return false;
    }

    void UpdateActive(BodyRecord& b) {
        // Folds both switches into one flag, so that queries need not look at the body.
        for (std::uint32_t slot : b.colliders) colliders[slot].active = b.enabled && colliders[slot].enabled;
        Refile(b);
    }

    void Refile(const BodyRecord& b) {
        for (std::uint32_t slot : b.colliders) Changed(slot);
    }

    // A collider moved, changed size or layer, was switched or added: it is refiled in its layer's
    // grid, and the triggers look again after the next step.
    void Changed(std::uint32_t slot) {
        ColliderRecord& c = colliders[slot];
        // A collider that stays active on its layer keeps its entry, and Place below is given its
        // new box. Otherwise it first leaves the grid it was filed in, which filedLayer remembers
        // even after the layer has changed.
        if (c.filedLayer != c.layer || !c.active) Unfile(c, slot);
        if (c.active) {
            c.centre = Centre(c);
            auto& grid = grids[static_cast<std::size_t>(c.layer)];
            if (!grid) grid = std::make_unique<QueryGrid>();
            grid->Place(slot, BoxOf(c));
            c.filedLayer = c.layer;
        }
        // Set for an inactive collider too, since switching one off can end an overlap.
        overlapsChanged = true;
        ++queryRevision;
    }

    void Unfile(ColliderRecord& c, std::uint32_t slot) {
        if (c.filedLayer < 0) return;
        // Counted here as well, because FreeCollider removes colliders without going through
        // Changed.
        ++queryRevision;
        grids[static_cast<std::size_t>(c.filedLayer)]->Remove(slot);
        c.filedLayer = -1;
    }

    // Enabled bodies that are not static, by slot: the only ones a step can move.
    void SetMovable(std::uint32_t slot, bool isMovable) {
        // The list stays sorted without duplicates, so setting the same state twice does nothing
        // and the bodies are walked in slot order after a step.
        const auto at = std::lower_bound(movable.begin(), movable.end(), slot);
        const bool listed = at != movable.end() && *at == slot;
        if (isMovable && !listed) movable.insert(at, slot);
        if (!isMovable && listed) movable.erase(at);
    }

    void KeepCentres(const BodyRecord& b) {
        for (std::uint32_t slot : b.colliders) {
            ColliderRecord& c = colliders[slot];
            if (c.active) c.centre = Centre(c);
        }
    }

    // After a step: the bodies still awake, for the node sync, and those of them that can have
    // moved, to be refiled in the grid. A resting board has none. A body that fell asleep in the
    // step may have crept in it: it is not refiled, but its centres are kept exact.
    void CollectAwake() {
        // The last step's list moves to wasAwake and its old buffer is filled anew, which saves
        // allocating at each step.
        wasAwake.swap(awake);
        awake.clear();
        for (std::uint32_t slot : movable) {
            const BodyRecord& b = bodies[slot];
            if (!b.body->IsAwake()) continue;
            awake.push_back(slot);
            // An awake dynamic body is taken to have moved. A kinematic one moves by its velocity
            // alone, so with none its colliders stay filed where they are.
            const bool moving = b.body->GetType() == b2_dynamicBody || b.body->GetLinearVelocity().LengthSquared() > 0.0f ||
                                b.body->GetAngularVelocity() != 0.0f;
            if (moving) Refile(b);
        }
        for (std::uint32_t slot : wasAwake) {
            const BodyRecord& b = bodies[slot];
            // The slot may have been freed since the last step, hence the live check. The grid
            // entry is left slightly out of date, which queryMargin makes up for, but the exact
            // tests read the centre and need it right.
            if (b.live && !b.body->IsAwake()) KeepCentres(b);
        }
    }

    // What a body's node needs of its parent, worked out once for a run of bodies under the same
    // parent. Writing a node never moves its own parent, so the pose held stays true.
    struct ParentPose {
        const Node* parent = nullptr;
        Affine2 inverse;
        float angle = 0.0f;

        void Take(const Node* of) {
            parent = of;
            const Affine2 transform = of->WorldTransform();
            inverse = transform.Inverse();
            // The angle of the parent's x axis in the world, taken from the first column of its
            // transform.
            angle = std::atan2(transform.b, transform.a) * degreesPerRadian;
        }
    };

    void WriteNode(const BodyRecord& b) {
        ParentPose pose;
        WriteNode(b, pose);
    }

    void WriteNode(const BodyRecord& b, ParentPose& pose) {
        // A body without a bound component has no node to write.
        if (b.component == nullptr) return;
        Node& node = b.component->GetNode();
        const Vec2 p = FromB2(b.body->GetPosition());
        const Node* parent = node.Parent();
        if (parent == nullptr) {
            node.localPosition.x = p.x;
            node.localPosition.y = p.y;
            node.localRotation = b.body->GetAngle() * degreesPerRadian;
            return;
        }
        // Bodies following one another under the same parent share one inverse, so the walk up the
        // tree is paid once for the run.
        if (pose.parent != parent) pose.Take(parent);
        const Vec2 local = pose.inverse.Apply(p);
        node.localPosition.x = local.x;
        node.localPosition.y = local.y;
        // A body at 120 degrees under a parent turned by 90 gets a local rotation of 30.
        node.localRotation = b.body->GetAngle() * degreesPerRadian - pose.angle;
    }

    // ---- colliders

    b2Filter FilterFor(int layer) const {
        b2Filter filter;
        // The number itself, not 1 << layer: 32 layers would not fit as bits in this 16-bit field.
        // ShouldCollide reads it back and does not look at the mask.
        filter.categoryBits = static_cast<std::uint16_t>(layer);
        filter.maskBits = 0xFFFF;
        return filter;
    }

    void CreateFixture(std::uint32_t slot) {
        ColliderRecord& c = colliders[slot];
        // Must come before c.b2body is used below, as joining replaces the body and that pointer.
        if (IsAside(bodies[c.body])) JoinStepped(bodies[c.body]);
        b2CircleShape circle;
        b2PolygonShape box;
        b2FixtureDef def;
        if (c.shape == ColliderShape::Circle) {
            circle.m_radius = c.radius;
            circle.m_p = c.offset;
            def.shape = &circle;
        } else {
            box.SetAsBox(c.halfSize.x, c.halfSize.y, c.offset, 0.0f);
            def.shape = &box;
        }
        def.density = shapeDensity;
        def.friction = friction;
        def.filter = FilterFor(c.layer);
        def.userData.pointer = slot;
        c.fixture = c.b2body->CreateFixture(&def);
        // Adding a shape makes Box2D work out the mass from density again, so the asked mass is
        // put back.
        ApplyMass(bodies[c.body]);
    }

    // Box2D reports the end of touching contacts from inside this call, so the collider's record
    // must still be live: free it afterwards, not before. Without a fixture nothing happens.
    void DestroyFixture(ColliderRecord& c) {
        if (c.fixture == nullptr) return;
        c.b2body->DestroyFixture(c.fixture);
        c.fixture = nullptr;
        ApplyMass(bodies[c.body]);
    }

    void RefreshFixture(std::uint32_t slot) {
        ColliderRecord& c = colliders[slot];
        // The body's own switch is not looked at, as Box2D takes a disabled body's fixtures out of
        // collision itself.
        const bool wanted = c.enabled && !c.trigger;
        if (wanted && c.fixture == nullptr) CreateFixture(slot);
        if (!wanted) DestroyFixture(c);
    }

    // Forgets the collider without touching Box2D, so its fixture must be gone already, destroyed
    // alone or with its body. Taking it off the owner's list is also left to the caller.
    void FreeCollider(std::uint32_t slot) {
        ColliderRecord& c = colliders[slot];
        // The list of reporting triggers still names this slot; it is rebuilt before the next look
        // at the triggers.
        if (c.trigger) reportingDirty = true;
        Unfile(c, slot);
        c.live = false;
        // Ids handed out for this slot stop matching from here on.
        ++c.generation;
        c.fixture = nullptr;
        c.user = nullptr;
        colliderOrder.erase(std::find(colliderOrder.begin(), colliderOrder.end(), slot));
        freeColliders.push_back(slot);
    }

    // ---- geometry

    b2Vec2 Centre(const ColliderRecord& c) const { return b2Mul(c.b2body->GetTransform(), c.offset); }

    bool Overlaps(const ColliderRecord& c, b2Vec2 centre, float radius) const {
        if (c.shape == ColliderShape::Circle) {
            // The kept centre stands in for reading the body, so it must equal the one worked out
            // afresh. A change that moves a body must go through Changed or KeepCentres, or circle
            // tests answer for the old place.
            assert(c.centre == Centre(c));
            const float reach = c.radius + radius;
            // Squares are compared to spare a root, and just touching counts: radii 0.5 and 1
            // overlap up to a squared distance of 2.25.
            return b2DistanceSquared(c.centre, centre) <= reach * reach;
        }
        const b2Transform& transform = c.b2body->GetTransform();
        const b2Vec2 local = b2MulT(transform, centre) - c.offset;
        // In the box's own frame the nearest point is the centre clamped to the half sizes. For
        // half size 2 by 1 and a circle at (3, 0) that is (2, 0), so a radius of 1 just touches.
        const b2Vec2 nearest(std::clamp(local.x, -c.halfSize.x, c.halfSize.x),
                             std::clamp(local.y, -c.halfSize.y, c.halfSize.y));
        return b2DistanceSquared(local, nearest) <= radius * radius;
    }

    // Two boxes by their four face axes; the board's boxes rarely turn, but a turned one is still exact.
    bool BoxesOverlap(const ColliderRecord& a, const ColliderRecord& b) const {
        const b2Rot ra = a.b2body->GetTransform().q;
        const b2Rot rb = b.b2body->GetTransform().q;
        const b2Vec2 d = Centre(b) - Centre(a);
        const b2Vec2 axes[] = {ra.GetXAxis(), ra.GetYAxis(), rb.GetXAxis(), rb.GetYAxis()};
        // Half the length of a box's shadow on an axis.
        const auto reach = [](const ColliderRecord& c, b2Rot r, b2Vec2 axis) {
            return c.halfSize.x * std::abs(b2Dot(r.GetXAxis(), axis)) + c.halfSize.y * std::abs(b2Dot(r.GetYAxis(), axis));
        };
        for (const b2Vec2& axis : axes) {
            // One axis with a gap proves the boxes apart. With half widths 1 and 2 along an axis,
            // centres 2.5 apart still overlap on it, while 3.5 apart do not.
            if (std::abs(b2Dot(d, axis)) > reach(a, ra, axis) + reach(b, rb, axis)) return false;
        }
        return true;
    }

    // Whether another collider touches a trigger of either shape.
    bool TriggerTouches(const ColliderRecord& t, const ColliderRecord& o) const {
        // The circle of the pair, if there is one, is passed as a centre and radius, so that
        // Overlaps handles both shapes on the other side.
        if (t.shape == ColliderShape::Circle) return Overlaps(o, Centre(t), t.radius);
        if (o.shape == ColliderShape::Circle) return Overlaps(t, Centre(o), o.radius);
        return BoxesOverlap(t, o);
    }

    QueryGrid::Box BoxOf(const ColliderRecord& c) const {
        const b2Vec2 centre = Centre(c);
        b2Vec2 reach(c.radius, c.radius);
        if (c.shape == ColliderShape::Box) {
            const b2Rot& q = c.b2body->GetTransform().q;
            // The upright box around a turned one: half size 2 by 1 turned by 90 degrees gives 1
            // by 2, and without a turn it stays as it is.
            reach.Set(std::abs(q.c) * c.halfSize.x + std::abs(q.s) * c.halfSize.y,
                      std::abs(q.s) * c.halfSize.x + std::abs(q.c) * c.halfSize.y);
        }
        return {centre.x - reach.x, centre.y - reach.y, centre.x + reach.x, centre.y + reach.y};
    }

    // For a point the radius is 0, and the box is the margin alone on each side.
    static QueryGrid::Box Around(b2Vec2 centre, float radius) {
        const float reach = radius + queryMargin;
        return {centre.x - reach, centre.y - reach, centre.x + reach, centre.y + reach};
    }

    static QueryGrid::Box Widened(QueryGrid::Box box) {
        return {box.minX - queryMargin, box.minY - queryMargin, box.maxX + queryMargin, box.maxY + queryMargin};
    }

    // The colliders of the mask's layers the predicate accepts among those their grids find near a
    // box, in creation order, into `found`.
    template <typename Accept>
    void Candidates(const QueryGrid::Box& box, std::uint32_t layerMask, Accept accept, std::vector<std::uint32_t>& found) {
        found.clear();
        // Takes the mask's lowest set bit and clears it: a mask with bits 1 and 5 set looks in the
        // grids of layers 1 and 5.
        for (std::uint32_t layers = layerMask; layers != 0; layers &= layers - 1) {
            const auto& grid = grids[static_cast<std::size_t>(std::countr_zero(layers))];
            // No active collider was ever filed on this layer.
            if (!grid) continue;
            grid->Query(box, [&](std::uint32_t slot) {
                // The grid finds what may be near; the predicate makes the exact test.
                if (accept(colliders[slot])) found.push_back(slot);
            });
        }
        // Puts colliders of several layers and cells into creation order, so the answer does not
        // hang on how the grids hold them.
        std::sort(found.begin(), found.end(),
                  [this](std::uint32_t a, std::uint32_t b) { return colliders[a].serial < colliders[b].serial; });
    }

    bool Contains(const ColliderRecord& c, b2Vec2 point) const {
        if (c.shape == ColliderShape::Circle) return Overlaps(c, point, 0.0f);
        const b2Vec2 local = b2MulT(c.b2body->GetTransform(), point) - c.offset;
        // The edge counts as inside, as it does for circles.
        return std::abs(local.x) <= c.halfSize.x && std::abs(local.y) <= c.halfSize.y;
    }

    // ---- triggers

    void RebuildReporting() {
        reportingTriggers.clear();
        for (std::uint32_t slot : colliderOrder) {
            const ColliderRecord& c = colliders[slot];
            // A trigger on a layer that collides with nothing can report nothing. Disabled ones
            // stay listed and are passed over at each look, so switching one does not call for a
            // rebuild.
            if (c.trigger && rows[c.layer] != 0) reportingTriggers.push_back(slot);
        }
        reportingDirty = false;
    }

    TriggerPair MakePair(std::uint32_t trigger, std::uint32_t other) const {
        const ColliderRecord& t = colliders[trigger];
        const ColliderRecord& o = colliders[other];
        return {t.bodySerial, o.bodySerial, o.layer, t.serial, o.serial, Info(trigger), Info(other)};
    }

    // Queues an enter for every key only in `now` and an exit for every key only in `before`,
    // in key order; the first pair of a key names its colliders.
    void QueueTriggerChanges(const std::vector<TriggerPair>& before, const std::vector<TriggerPair>& now) {
        // Walks both lists side by side like a merge, so both must be sorted by Order. With keys
        // A, B before and B, C now, A gets an exit, C an enter and B nothing.
        std::size_t i = 0;
        std::size_t j = 0;
        // Steps over the remaining pairs of the same key, so that a key gives one event however
        // many colliders make it up.
        const auto skip = [](const std::vector<TriggerPair>& pairs, std::size_t& k) {
            const std::size_t first = k;
            while (k < pairs.size() && pairs[k].Key() == pairs[first].Key()) ++k;
        };
        while (i < before.size() || j < now.size()) {
            if (j == now.size() || (i < before.size() && before[i].Key() < now[j].Key())) {
                events.push_back({EventKind::TriggerExit, before[i].trigger, before[i].other, 0, 0});
                skip(before, i);
            } else if (i == before.size() || now[j].Key() < before[i].Key()) {
                events.push_back({EventKind::TriggerEnter, now[j].trigger, now[j].other, 0, 0});
                skip(now, j);
            } else {
                // Still overlapping: no event, even if different colliders of the two bodies now
                // touch.
                skip(before, i);
                skip(now, j);
            }
        }
    }

    // Skipped while nothing has changed since the last look: the overlaps are what they were.
    void UpdateTriggers() {
        if (!overlapsChanged && !reportingDirty) return;
        overlapsChanged = false;
        // Must come before the loop, as the old list may name slots that were freed or used again.
        if (reportingDirty) RebuildReporting();
        scratchPairs.clear();
        for (std::uint32_t triggerSlot : reportingTriggers) {
            const ColliderRecord& t = colliders[triggerSlot];
            if (!t.active) continue;
            // The layer's row is itself the mask of layers it collides with. The grids hold
            // triggers as well as solids, so two triggers can report each other, while colliders
            // of the trigger's own body are left out.
            Candidates(Widened(BoxOf(t)), rows[t.layer],
                       [&](const ColliderRecord& o) { return o.body != t.body && TriggerTouches(t, o); }, scratchSlots);
            for (std::uint32_t otherSlot : scratchSlots) scratchPairs.push_back(MakePair(triggerSlot, otherSlot));
        }
        // The triggers were visited in the order of their own creation, but the comparison needs
        // the pairs grouped by body and layer.
        std::sort(scratchPairs.begin(), scratchPairs.end(),
                  [](const TriggerPair& a, const TriggerPair& b) { return a.Order() < b.Order(); });
        QueueTriggerChanges(triggerPairs, scratchPairs);
        // The new pairs become the reference for the next look, and the old buffer is kept for
        // reuse.
        std::swap(triggerPairs, scratchPairs);
    }

    // Ends, at once, every overlap that involves a collider the predicate names.
    template <typename Predicate>
    void DropTriggerPairs(Predicate involved) {
        scratchPairs.clear();
        for (const TriggerPair& pair : triggerPairs) {
            // Leaving pairs out keeps the rest sorted, as the comparison below needs. A key gets
            // its exit when no pair of it is left, so another collider of the same body on the
            // same layer keeps the overlap going.
            if (!involved(pair.trigger) && !involved(pair.other)) scratchPairs.push_back(pair);
        }
        if (scratchPairs.size() == triggerPairs.size()) return;
        QueueTriggerChanges(triggerPairs, scratchPairs);
        std::swap(triggerPairs, scratchPairs);
    }

    void DropBodyPairs(BodyId body) {
        DropTriggerPairs([body](const ColliderInfo& c) { return c.body == body; });
    }

    void DropColliderPairs(ColliderId collider) {
        DropTriggerPairs([collider](const ColliderInfo& c) { return c.id == collider; });
    }

    // ---- delivery

    using Handler = std::function<void(const PhysicsContact&)> BodyHandlers::*;

    void Notify(const ColliderInfo& self, const ColliderInfo& other, Handler which) {
        // Looked up by generation, so an event for a body destroyed in the meantime is dropped,
        // even if the slot holds a new body.
        BodyRecord* b = FindBody(self.body);
        if (b == nullptr || b->handlers == nullptr) return;
        // Held by the call, so a handler may replace its own handlers or destroy its body.
        const std::shared_ptr<BodyHandlers> handlers = b->handlers;
        const auto& handler = (*handlers).*which;
        if (handler) handler(PhysicsContact{self, other});
    }

    void Deliver() {
        // Handlers may queue more events, such as the ends caused by destroying a body. The size
        // is read again at each turn, so those are delivered in this same pass.
        for (std::size_t i = 0; i < events.size(); ++i) {
            // A copy, as a handler that queues events may make the vector move its storage.
            const QueuedEvent event = events[i];
            switch (event.kind) {
                case EventKind::ContactBegin:
                    // Both bodies hear of a contact, and each is given its own collider first.
                    Notify(event.a, event.b, &BodyHandlers::contactBegin);
                    Notify(event.b, event.a, &BodyHandlers::contactBegin);
                    break;
                case EventKind::ContactEnd:
                    Notify(event.a, event.b, &BodyHandlers::contactEnd);
                    Notify(event.b, event.a, &BodyHandlers::contactEnd);
                    break;
                // Here the trigger's body alone is told.
                case EventKind::TriggerEnter: Notify(event.a, event.b, &BodyHandlers::triggerEnter); break;
                case EventKind::TriggerExit: Notify(event.a, event.b, &BodyHandlers::triggerExit); break;
            }
        }
        events.clear();
    }

    b2World world;
    b2World aside;
    // Whether the last step ran the aside world, as its timing would otherwise be an older step's.
    bool asideStepped = false;
    b2Body* ground = nullptr;
    std::vector<BodyRecord> bodies;
    std::vector<std::uint32_t> freeBodies;
    std::vector<std::uint32_t> movable;
    std::vector<std::uint32_t> awake;
    std::vector<std::uint32_t> wasAwake;
    std::vector<ColliderRecord> colliders;
    std::vector<std::uint32_t> freeColliders;
    std::vector<std::uint32_t> colliderOrder;  // live colliders in creation order
    // Shared by bodies and colliders and not reused, unlike slots, so a smaller serial means made
    // earlier.
    std::uint64_t nextSerial = 1;
    // Bit b of row a says that layers a and b collide. Bit a of row b must say the same, as
    // callers look from either side.
    std::array<std::uint32_t, layerCount> rows{};
    std::vector<std::uint32_t> reportingTriggers;
    bool reportingDirty = true;
    bool overlapsChanged = true;
    std::uint64_t queryRevision = 0;
    // The overlaps found at the last look, less those dropped since, sorted by Order.
    std::vector<TriggerPair> triggerPairs;
    std::vector<TriggerPair> scratchPairs;
    // Filled by public queries and the trigger look alike, so a predicate passed to Candidates
    // must not run a query. Handlers may, as they are called after the trigger look is done.
    std::vector<std::uint32_t> scratchSlots;
    // Each layer's active colliders, made when the layer's first one is filed.
    std::array<std::unique_ptr<QueryGrid>, layerCount> grids;
    // Also gathers ends caused between steps, which wait here for the next step's delivery.
    std::vector<QueuedEvent> events;
    bool stepping = false;
    Scene* scene = nullptr;
    std::shared_ptr<char> alive = std::make_shared<char>();
};

PhysicsWorld::PhysicsWorld() : impl(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Attach(Scene& scene) {
    if (impl->scene != nullptr) {
        Warn("Attach", "the world already steps with a scene");
        return;
    }
    impl->scene = &scene;
    // The step holds a plain pointer to this world, so the world must stay alive for as long as
    // the scene runs its steps. Nodes are written after the handlers, and so show what the
    // handlers did to the awake bodies.
    scene.AddPhysicsStep([this] {
        Step();
        SyncNodes();
    });
}

void PhysicsWorld::Step() {
    // Still set while the handlers run, so a handler that calls Step is turned away instead of
    // starting a second delivery in the middle of the first.
    if (impl->stepping) {
        LogError("PhysicsWorld::Step: called from inside a step; ignored");
        return;
    }
    impl->stepping = true;
    // Events queued since the last step keep their place in front; just this step's contacts are
    // sorted.
    const auto stepStart = static_cast<std::ptrdiff_t>(impl->events.size());
    // A body may creep in the step it falls asleep in, so it is no longer refiled: any body awake
    // going in may move.
    if (!impl->awake.empty()) ++impl->queryRevision;
    impl->world.Step(fixedDeltaTime, velocityIterations, positionIterations);
    impl->asideStepped = impl->AsideCanMove();
    if (impl->asideStepped) impl->aside.Step(fixedDeltaTime, velocityIterations, positionIterations);
    // Must come before the trigger look, which reads the grids and centres refreshed here.
    impl->CollectAwake();
    // Box2D's callback order depends on its inner lists, so contacts are sorted by their
    // colliders' age. The sort is stable, so a begin and an end of the same pair stay in the order
    // they happened.
    std::stable_sort(impl->events.begin() + stepStart, impl->events.end(), [](const QueuedEvent& a, const QueuedEvent& b) {
        return std::tie(a.orderA, a.orderB) < std::tie(b.orderA, b.orderB);
    });
    // Runs after the sort, so a step's trigger events follow its contacts.
    impl->UpdateTriggers();
    impl->Deliver();
    impl->stepping = false;
}

void PhysicsWorld::SyncNodes() {
    Impl::ParentPose pose;
    // Bodies at rest are not in the list and cost nothing here.
    for (std::uint32_t slot : impl->awake) {
        // The step's handlers may have taken a body away since.
        const Impl::BodyRecord& b = impl->bodies[slot];
        if (b.live && b.enabled && b.body->IsAwake() && b.body->GetType() != b2_staticBody) impl->WriteNode(b, pose);
    }
}

double PhysicsWorld::Box2DStepSeconds() const {
    // Box2D reports milliseconds.
    const float asideMillis = impl->asideStepped ? impl->aside.GetProfile().step : 0.0f;
    return (impl->world.GetProfile().step + asideMillis) / 1000.0;
}

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
        Warn("SetLayerCollision", "layers must be 0 to 31 (got " + std::to_string(layerA) + " and " + std::to_string(layerB) + ")");
        return;
    }
    const auto set = [collide](std::uint32_t& row, int layer) {
        // For layers 3 and 5 this sets or clears bit 5 in row 3, then bit 3 in row 5.
        row = collide ? row | (1u << layer) : row & ~(1u << layer);
    };
    set(impl->rows[static_cast<std::size_t>(layerA)], layerB);
    set(impl->rows[static_cast<std::size_t>(layerB)], layerA);
    for (std::uint32_t slot : impl->colliderOrder) {
        // Box2D asks the filter when a contact is made and then keeps the answer, so fixtures
        // already near each other must be marked to be asked again.
        if (b2Fixture* fixture = impl->colliders[slot].fixture) fixture->Refilter();
    }
    // A row may have become empty or stopped being so, which changes which triggers can report.
    impl->reportingDirty = true;
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
    return ((impl->rows[static_cast<std::size_t>(layerA)] >> layerB) & 1u) != 0;
}

// ---- bodies

BodyId PhysicsWorld::CreateBody(const BodyDef& def) {
    // All checks come before a slot is taken, so a refused body leaves nothing behind.
    if (!Finite(def.position) || !Finite(def.rotation) || !Finite(def.gravityScale)) {
        Warn("CreateBody", "position, rotation and gravity scale must be finite (got " + Show(def.position) + ", " +
                               Show(def.rotation) + ", " + Show(def.gravityScale) + "); no body made");
        return {};
    }
    // Written as a negation so that a NaN mass is refused as well.
    if (!(def.mass > 0.0f) || !Finite(def.mass)) {
        Warn("CreateBody", "mass must be positive (got " + Show(def.mass) + "); no body made");
        return {};
    }
    std::uint32_t slot;
    if (impl->freeBodies.empty()) {
        slot = static_cast<std::uint32_t>(impl->bodies.size());
        impl->bodies.emplace_back();
    } else {
        slot = impl->freeBodies.back();
        impl->freeBodies.pop_back();
    }
    // Taken after the vector may have grown, which would have moved the records.
    Impl::BodyRecord& b = impl->bodies[slot];
    b.live = true;
    b.serial = impl->nextSerial++;
    b.type = def.type;
    b.mass = def.mass;
    b.freezeX = def.freezeX;
    b.held = def.held;
    b.enabled = def.enabled;
    impl->SetMovable(slot, def.enabled && def.type != BodyType::Static);

    b2BodyDef bodyDef;
    // A body that starts out held is kinematic from the beginning, just as SetHeld would make it.
    bodyDef.type = def.held && def.type == BodyType::Dynamic ? b2_kinematicBody : ToB2(def.type);
    bodyDef.position = ToB2(def.position);
    bodyDef.angle = def.rotation / degreesPerRadian;
    bodyDef.gravityScale = def.gravityScale;
    bodyDef.fixedRotation = def.fixedRotation;
    bodyDef.enabled = def.enabled;
    // A dynamic body goes to the stepped world even when held, as it may be let go later. Others
    // wait aside until CreateFixture brings them over.
    b.body = (def.type == BodyType::Dynamic ? impl->world : impl->aside).CreateBody(&bodyDef);
    impl->ApplyMass(b);
    impl->LockX(b);
    return {slot, b.generation};
}

void PhysicsWorld::DestroyBody(BodyId id) {
    Impl::BodyRecord* b = impl->Body(id, "DestroyBody");
    if (b == nullptr) return;
    // Queues the trigger exits from the stored pairs, whose infos stay valid as copies once the
    // body has gone.
    impl->DropBodyPairs(id);
    if (b->xLock != nullptr) impl->world.DestroyJoint(b->xLock);
    // Box2D reports the ends of its touching contacts now, while the colliders still exist.
    b->body->GetWorld()->DestroyBody(b->body);
    // Must follow the destruction above: the contact ends read these records. The fixtures went
    // with the body, so just the records are left to free.
    for (std::uint32_t slot : b->colliders) impl->FreeCollider(slot);
    b->colliders.clear();
    b->live = false;
    // Events still queued for this body no longer find it, while the other body of a contact is
    // told of the end.
    ++b->generation;
    b->body = nullptr;
    b->xLock = nullptr;
    b->handlers.reset();
    b->component = nullptr;
    impl->SetMovable(id.slot, false);
    impl->freeBodies.push_back(id.slot);
}

bool PhysicsWorld::IsValid(BodyId body) const { return impl->FindBody(body) != nullptr; }

void PhysicsWorld::SetHandlers(BodyId id, BodyHandlers handlers) {
    // Replaces the whole set with a new object, so a handler running from the old one is not
    // pulled from under itself.
    if (Impl::BodyRecord* b = impl->Body(id, "SetHandlers")) b->handlers = std::make_shared<BodyHandlers>(std::move(handlers));
}

// The component is not owned: it must stay alive until the body is destroyed or another pointer,
// or null, is bound.
void PhysicsWorld::Bind(BodyId id, PhysicsBody* component) {
    if (Impl::BodyRecord* b = impl->Body(id, "Bind")) b->component = component;
}

// Expires together with the world, so a holder can find out whether it may still call it.
std::weak_ptr<void> PhysicsWorld::AliveToken() const { return impl->alive; }

Vec2 PhysicsWorld::Position(BodyId id) const {
    const Impl::BodyRecord* b = impl->Body(id, "Position");
    return b == nullptr ? Vec2{} : FromB2(b->body->GetPosition());
}

void PhysicsWorld::SetPosition(BodyId id, Vec2 position) {
    Impl::BodyRecord* b = impl->Body(id, "SetPosition");
    if (b == nullptr) return;
    if (!Finite(position)) {
        Warn("SetPosition", "position must be finite (got " + Show(position) + ")");
        return;
    }
    b->body->SetTransform(ToB2(position), b->body->GetAngle());
    b->body->SetAwake(true);
    // Grid and centres are brought up to date at once, so queries made before the next step see
    // the new place.
    impl->Refile(*b);
    // The old lock still holds the former x and would pull the body back.
    if (b->freezeX) impl->LockX(*b);
    impl->WriteNode(*b);
}

float PhysicsWorld::Rotation(BodyId id) const {
    const Impl::BodyRecord* b = impl->Body(id, "Rotation");
    return b == nullptr ? 0.0f : b->body->GetAngle() * degreesPerRadian;
}

void PhysicsWorld::SetRotation(BodyId id, float degrees) {
    Impl::BodyRecord* b = impl->Body(id, "SetRotation");
    if (b == nullptr) return;
    if (!Finite(degrees)) {
        Warn("SetRotation", "rotation must be finite (got " + Show(degrees) + ")");
        return;
    }
    // The x lock needs no remaking: it is anchored at the body's position, which a turn leaves in
    // place.
    b->body->SetTransform(b->body->GetPosition(), degrees / degreesPerRadian);
    b->body->SetAwake(true);
    impl->Refile(*b);
    impl->WriteNode(*b);
}

Vec2 PhysicsWorld::Velocity(BodyId id) const {
    const Impl::BodyRecord* b = impl->Body(id, "Velocity");
    return b == nullptr ? Vec2{} : FromB2(b->body->GetLinearVelocity());
}

void PhysicsWorld::SetVelocity(BodyId id, Vec2 velocity) {
    Impl::BodyRecord* b = impl->Body(id, "SetVelocity");
    if (b == nullptr) return;
    if (!Finite(velocity)) {
        Warn("SetVelocity", "velocity must be finite (got " + Show(velocity) + ")");
        return;
    }
    // A held body is kinematic and would travel at any speed it was given, so the call is ignored
    // rather than kept for later.
    if (!b->held) b->body->SetLinearVelocity(ToB2(velocity));
}

float PhysicsWorld::AngularVelocity(BodyId id) const {
    const Impl::BodyRecord* b = impl->Body(id, "AngularVelocity");
    return b == nullptr ? 0.0f : b->body->GetAngularVelocity() * degreesPerRadian;
}

void PhysicsWorld::SetAngularVelocity(BodyId id, float degreesPerSecond) {
    Impl::BodyRecord* b = impl->Body(id, "SetAngularVelocity");
    if (b == nullptr) return;
    if (!Finite(degreesPerSecond)) {
        Warn("SetAngularVelocity", "angular velocity must be finite (got " + Show(degreesPerSecond) + ")");
        return;
    }
    if (!b->held) b->body->SetAngularVelocity(degreesPerSecond / degreesPerRadian);
}

void PhysicsWorld::AddForce(BodyId id, Vec2 force) {
    Impl::BodyRecord* b = impl->Body(id, "AddForce");
    if (b == nullptr) return;
    if (!Finite(force)) {
        Warn("AddForce", "force must be finite (got " + Show(force) + ")");
        return;
    }
    // The last argument wakes a sleeping body, which would otherwise not feel the force.
    if (!b->held && b->enabled) b->body->ApplyForceToCenter(ToB2(force), true);
}

float PhysicsWorld::Mass(BodyId id) const {
    const Impl::BodyRecord* b = impl->Body(id, "Mass");
    return b == nullptr ? 0.0f : b->mass;
}

void PhysicsWorld::SetMass(BodyId id, float mass) {
    Impl::BodyRecord* b = impl->Body(id, "SetMass");
    if (b == nullptr) return;
    if (!(mass > 0.0f) || !Finite(mass)) {
        Warn("SetMass", "mass must be positive (got " + Show(mass) + ")");
        return;
    }
    // Kept for a held body too and applied when it is let go.
    b->mass = mass;
    impl->ApplyMass(*b);
}

float PhysicsWorld::GravityScale(BodyId id) const {
    const Impl::BodyRecord* b = impl->Body(id, "GravityScale");
    return b == nullptr ? 0.0f : b->body->GetGravityScale();
}

void PhysicsWorld::SetGravityScale(BodyId id, float scale) {
    Impl::BodyRecord* b = impl->Body(id, "SetGravityScale");
    if (b == nullptr) return;
    if (!Finite(scale)) {
        Warn("SetGravityScale", "gravity scale must be finite (got " + Show(scale) + ")");
        return;
    }
    b->body->SetGravityScale(scale);
    // A body asleep under its old gravity would otherwise stay where it is.
    b->body->SetAwake(true);
}

bool PhysicsWorld::FixedRotation(BodyId id) const {
    const Impl::BodyRecord* b = impl->Body(id, "FixedRotation");
    return b != nullptr && b->body->IsFixedRotation();
}

void PhysicsWorld::SetFixedRotation(BodyId id, bool fixed) {
    Impl::BodyRecord* b = impl->Body(id, "SetFixedRotation");
    if (b == nullptr || b->body->IsFixedRotation() == fixed) return;
    b->body->SetFixedRotation(fixed);
    // Box2D works out the mass from the shapes again when this flag changes, so the asked mass is
    // restored.
    impl->ApplyMass(*b);
}

bool PhysicsWorld::FreezeX(BodyId id) const {
    const Impl::BodyRecord* b = impl->Body(id, "FreezeX");
    return b != nullptr && b->freezeX;
}

void PhysicsWorld::SetFreezeX(BodyId id, bool frozen) {
    Impl::BodyRecord* b = impl->Body(id, "SetFreezeX");
    if (b == nullptr || b->freezeX == frozen) return;
    b->freezeX = frozen;
    // The speed sideways is dropped and the fall kept, so the new lock has no motion to fight.
    if (frozen) b->body->SetLinearVelocity(b2Vec2(0.0f, b->body->GetLinearVelocity().y));
    impl->LockX(*b);
}

bool PhysicsWorld::Held(BodyId id) const {
    const Impl::BodyRecord* b = impl->Body(id, "Held");
    return b != nullptr && b->held;
}

void PhysicsWorld::SetHeld(BodyId id, bool held) {
    Impl::BodyRecord* b = impl->Body(id, "SetHeld");
    if (b == nullptr || b->held == held) return;
    b->held = held;
    if (b->type == BodyType::Static) return;
    // Kinematic with no velocity: infinitely heavy to everything that touches it.
    if (b->type == BodyType::Dynamic) b->body->SetType(held ? b2_kinematicBody : b2_dynamicBody);
    // Cleared both ways: a body let go starts from rest instead of resuming its earlier speed.
    b->body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    b->body->SetAngularVelocity(0.0f);
    // The change of type reset the mass; on holding, this call does nothing, as the body is not
    // dynamic.
    impl->ApplyMass(*b);
}

bool PhysicsWorld::Enabled(BodyId id) const {
    const Impl::BodyRecord* b = impl->Body(id, "Enabled");
    return b != nullptr && b->enabled;
}

void PhysicsWorld::SetEnabled(BodyId id, bool enabled) {
    Impl::BodyRecord* b = impl->Body(id, "SetEnabled");
    if (b == nullptr || b->enabled == enabled) return;
    // Ends the overlaps now, so their exits are queued even if the body is switched on again
    // before the next step.
    if (!enabled) impl->DropBodyPairs(id);
    b->enabled = enabled;
    impl->SetMovable(id.slot, enabled && b->type != BodyType::Static);
    // Reads b->enabled, so it must come after that is set.
    impl->UpdateActive(*b);
    b->body->SetEnabled(enabled);
    // Lets a body that was asleep when switched off react to what is around it now.
    if (enabled) b->body->SetAwake(true);
}

// ---- colliders

ColliderId PhysicsWorld::AddCollider(BodyId bodyId, const ColliderDef& def) {
    Impl::BodyRecord* b = impl->Body(bodyId, "AddCollider");
    if (b == nullptr) return {};
    if (!ValidLayer(def.layer)) {
        Warn("AddCollider", "layer must be 0 to 31 (got " + std::to_string(def.layer) + "); no collider made");
        return {};
    }
    if (!Finite(def.offset)) {
        Warn("AddCollider", "offset must be finite (got " + Show(def.offset) + "); no collider made");
        return {};
    }
    // The size is checked for the shape in use, so a box may carry any radius and a circle any
    // half size.
    if (def.shape == ColliderShape::Circle && (!(def.radius > 0.0f) || !Finite(def.radius))) {
        Warn("AddCollider", "radius must be positive (got " + Show(def.radius) + "); no collider made");
        return {};
    }
    if (def.shape == ColliderShape::Box) {
        if (!(def.halfSize.x > 0.0f) || !(def.halfSize.y > 0.0f) || !Finite(def.halfSize)) {
            Warn("AddCollider", "box half size must be positive (got " + Show(def.halfSize) + "); no collider made");
            return {};
        }
    }
    std::uint32_t slot;
    if (impl->freeColliders.empty()) {
        slot = static_cast<std::uint32_t>(impl->colliders.size());
        impl->colliders.emplace_back();
    } else {
        slot = impl->freeColliders.back();
        impl->freeColliders.pop_back();
    }
    Impl::ColliderRecord& c = impl->colliders[slot];
    c.live = true;
    c.serial = impl->nextSerial++;
    c.body = bodyId.slot;
    c.bodyId = bodyId;
    // Copied so that trigger pairs can be ordered without reading the body.
    c.bodySerial = b->serial;
    c.b2body = b->body;
    c.shape = def.shape;
    c.radius = def.radius;
    c.halfSize = def.halfSize;
    c.offset = ToB2(def.offset);
    c.layer = def.layer;
    c.trigger = def.trigger;
    c.enabled = def.enabled;
    c.active = def.enabled && b->enabled;
    c.user = def.user;
    b->colliders.push_back(slot);
    impl->colliderOrder.push_back(slot);
    // Files the collider while the body may still be aside. If the fixture below moves it to the
    // stepped world, the pose is the same, so the grid entry holds.
    impl->Changed(slot);
    if (c.trigger) impl->reportingDirty = true;
    impl->RefreshFixture(slot);
    // Read through the record again, as making the fixture may have replaced the Box2D body.
    b->body->SetAwake(true);
    return {slot, c.generation};
}

void PhysicsWorld::DestroyCollider(ColliderId id) {
    Impl::ColliderRecord* c = impl->Collider(id, "DestroyCollider");
    if (c == nullptr) return;
    impl->DropColliderPairs(id);
    // Queues the ends of touching contacts, so it must run while the record is live.
    impl->DestroyFixture(*c);
    auto& owned = impl->bodies[c->body].colliders;
    owned.erase(std::find(owned.begin(), owned.end(), id.slot));
    impl->FreeCollider(id.slot);
}

bool PhysicsWorld::IsValid(ColliderId collider) const { return impl->FindCollider(collider) != nullptr; }

float PhysicsWorld::Radius(ColliderId id) const {
    const Impl::ColliderRecord* c = impl->Collider(id, "Radius");
    return c == nullptr ? 0.0f : c->radius;
}

void PhysicsWorld::SetRadius(ColliderId id, float radius) {
    Impl::ColliderRecord* c = impl->Collider(id, "SetRadius");
    if (c == nullptr) return;
    if (c->shape != ColliderShape::Circle) {
        Warn("SetRadius", "the collider is a box");
        return;
    }
    if (!(radius > 0.0f) || !Finite(radius)) {
        Warn("SetRadius", "radius must be positive (got " + Show(radius) + ")");
        return;
    }
    // An unchanged radius would wake the body and refile the collider for nothing.
    if (c->radius == radius) return;
    c->radius = radius;
    impl->Changed(id.slot);
    // Triggers and disabled colliders have no fixture; the grid entry is all they need.
    if (c->fixture == nullptr) return;
    // Resized in place, so its contacts carry on instead of ending and beginning again.
    c->fixture->GetShape()->m_radius = radius;
    // Setting the pose it already has makes Box2D measure the fixture's bounds anew, without which
    // it would look for contacts at the old size.
    c->b2body->SetTransform(c->b2body->GetPosition(), c->b2body->GetAngle());
    c->b2body->SetAwake(true);
    // The inertia follows the new size while the mass stays as asked.
    impl->ApplyMass(impl->bodies[c->body]);
}

int PhysicsWorld::Layer(ColliderId id) const {
    const Impl::ColliderRecord* c = impl->Collider(id, "Layer");
    return c == nullptr ? 0 : c->layer;
}

void PhysicsWorld::SetLayer(ColliderId id, int layer) {
    Impl::ColliderRecord* c = impl->Collider(id, "SetLayer");
    if (c == nullptr || c->layer == layer) return;
    if (!ValidLayer(layer)) {
        Warn("SetLayer", "layer must be 0 to 31 (got " + std::to_string(layer) + ")");
        return;
    }
    c->layer = layer;
    // Box2D filters the fixture's contacts again when its data is set.
    if (c->fixture != nullptr) c->fixture->SetFilterData(impl->FilterFor(layer));
    if (c->trigger) impl->reportingDirty = true;
    // Moves the collider from the old layer's grid to the new one's.
    impl->Changed(id.slot);
}

bool PhysicsWorld::IsTrigger(ColliderId id) const {
    const Impl::ColliderRecord* c = impl->Collider(id, "IsTrigger");
    return c != nullptr && c->trigger;
}

void PhysicsWorld::SetTrigger(ColliderId id, bool trigger) {
    Impl::ColliderRecord* c = impl->Collider(id, "SetTrigger");
    if (c == nullptr || c->trigger == trigger) return;
    c->trigger = trigger;
    // Also brings on the next look at the triggers, where the overlaps of a collider that is no
    // longer a trigger get their exits.
    impl->reportingDirty = true;
    // Becoming a trigger gives up the fixture, and becoming solid makes one if the collider is
    // enabled. Place and layer stay the same, so the grid is left alone.
    impl->RefreshFixture(id.slot);
}

bool PhysicsWorld::ColliderEnabled(ColliderId id) const {
    const Impl::ColliderRecord* c = impl->Collider(id, "ColliderEnabled");
    return c != nullptr && c->enabled;
}

void PhysicsWorld::SetColliderEnabled(ColliderId id, bool enabled) {
    Impl::ColliderRecord* c = impl->Collider(id, "SetColliderEnabled");
    if (c == nullptr || c->enabled == enabled) return;
    if (!enabled) impl->DropColliderPairs(id);
    c->enabled = enabled;
    // A collider switched on under a disabled body stays inactive until SetEnabled turns the body
    // on.
    c->active = enabled && impl->bodies[c->body].enabled;
    impl->Changed(id.slot);
    impl->RefreshFixture(id.slot);
    c->b2body->SetAwake(true);
}

// ---- queries

std::optional<ColliderInfo> PhysicsWorld::PointQuery(Vec2 point, std::uint32_t layerMask) const {
    if (!Finite(point)) {
        Warn("PointQuery", "point must be finite (got " + Show(point) + ")");
        return std::nullopt;
    }
    const b2Vec2 p = ToB2(point);
    impl->Candidates(Impl::Around(p, 0.0f), layerMask, [&](const Impl::ColliderRecord& c) { return impl->Contains(c, p); },
                     impl->scratchSlots);
    std::optional<std::uint32_t> best;
    float bestDistance = 0.0f;
    for (std::uint32_t slot : impl->scratchSlots) {
        const float distance = b2DistanceSquared(impl->Centre(impl->colliders[slot]), p);
        // The nearest centre wins. On a tie the earlier-created collider stays, as the candidates
        // come in creation order and the test is strict.
        if (!best || distance < bestDistance) {
            best = slot;
            bestDistance = distance;
        }
    }
    if (!best) return std::nullopt;
    return impl->Info(*best);
}

// Goes up when a collider is refiled or taken out, and when a step begins with a body awake, so a
// caller can compare numbers before asking a query again.
std::uint64_t PhysicsWorld::QueryRevision() const { return impl->queryRevision; }

void PhysicsWorld::OverlapCircle(Vec2 centre, float radius, std::uint32_t layerMask, std::vector<ColliderInfo>& results) const {
    // Emptied before the checks, so bad input gives no results rather than the last ones.
    results.clear();
    if (!Finite(centre) || !Finite(radius) || radius < 0.0f) {
        Warn("OverlapCircle", "centre and radius must be finite and the radius not negative (got " + Show(centre) + ", " +
                                  Show(radius) + ")");
        return;
    }
    const b2Vec2 c = ToB2(centre);
    impl->Candidates(Impl::Around(c, radius), layerMask,
                     [&](const Impl::ColliderRecord& collider) { return impl->Overlaps(collider, c, radius); },
                     impl->scratchSlots);
    // The results are copies in creation order, so the caller may change the world while going
    // through them.
    for (std::uint32_t slot : impl->scratchSlots) results.push_back(impl->Info(slot));
}

}  // namespace platform
