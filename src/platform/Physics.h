#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Math.h"

namespace platform {

class PhysicsBody;
class Scene;

// Handles into one world. A slot is reused under a new generation once its body or collider is
// destroyed, so an old handle never names a newer object; the default handle names nothing.
struct BodyId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    friend bool operator==(BodyId, BodyId) = default;
};

struct ColliderId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    friend bool operator==(ColliderId, ColliderId) = default;
};

enum class BodyType { Static, Kinematic, Dynamic };
enum class ColliderShape { Circle, Box };

// Angles are degrees and angular velocities degrees per second, like the scene's rotations.
struct BodyDef {
    BodyType type = BodyType::Dynamic;
    Vec2 position;
    float rotation = 0.0f;
    float mass = 1.0f;
    float gravityScale = 1.0f;
    bool fixedRotation = false;
    bool freezeX = false;
    bool held = false;
    bool enabled = true;
};

// Boxes are axis-aligned to their body: the walls, and the long blast areas as triggers.
struct ColliderDef {
    ColliderShape shape = ColliderShape::Circle;
    float radius = 0.5f;
    Vec2 halfSize{0.5f, 0.5f};
    Vec2 offset;
    int layer = 0;
    bool trigger = false;
    bool enabled = true;
    void* user = nullptr;
};

// One collider as it was when reported: events keep it even after the collider is gone.
struct ColliderInfo {
    ColliderId id;
    BodyId body;
    int layer = 0;
    void* user = nullptr;
};

// An event as one body hears it: `self` is that body's collider.
struct PhysicsContact {
    ColliderInfo self;
    ColliderInfo other;
};

// Contacts go to both bodies (the earlier-created collider's body first); trigger events only to
// the trigger's body. A destroyed body hears nothing more, but the bodies it touched do.
struct BodyHandlers {
    std::function<void(const PhysicsContact&)> contactBegin;
    std::function<void(const PhysicsContact&)> contactEnd;
    std::function<void(const PhysicsContact&)> triggerEnter;
    std::function<void(const PhysicsContact&)> triggerExit;
};

// The board's rigid-body world.
//
// Solid colliders collide and report contact begin/end between pairs of colliders whose layers
// collide. A trigger collider collides with nothing; it reports enter/exit per (trigger's body,
// other body, other collider's layer): enter when the first collider pair of that key overlaps,
// exit when the last one stops, so two circles of one area, or two colliders of one ball, give one
// enter and one exit. Triggers see every enabled collider on another body (static, held and other
// triggers too) whose layer collides with theirs; overlaps are measured after each step, so a
// trigger placed or moved between steps reports after the next step.
//
// Events are queued and delivered at the end of Step, never inside the physics, so handlers may
// create, move, disable or destroy anything. Disabling or destroying a body or collider queues the
// ends and exits it causes at once; those queued between steps come first after the next step.
// Delivery order: events queued before the step in the order they happened; then the step's
// contact events by (creation order of the earlier collider, of the later one); then its trigger
// events by (creation of the trigger's body, of the other body, the layer); then whatever the
// handlers cause, in the order it happens.
//
// A held body is immovable (no gravity, forces, velocity or pushes move it) but is still found by
// queries and triggers; holding or releasing it ends its contacts, and those still touching begin
// again after the next step. A frozen-x body keeps its x position. Each body's mass is exactly the
// one set, whatever colliders it has.
class PhysicsWorld {
public:
    static constexpr Vec2 gravity{0.0f, -9.81f};
    static constexpr int velocityIterations = 8;
    static constexpr int positionIterations = 3;
    static constexpr int layerCount = 32;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Steps the world, then syncs its nodes, in every fixed step of the scene. The world must live
    // as long as the scene runs frames.
    void Attach(Scene& scene);
    // One fixed step (0.02 s), then delivery of every queued event.
    void Step();
    // Copies the world pose of every body made by PhysicsBody that the last step left awake into
    // its node.
    void SyncNodes();
    // How long Box2D's own part of the last step took, in seconds, by Box2D's clock: what the
    // benchmarks weigh the game's frame against.
    double Box2DStepSeconds() const;

    // Symmetric; every pair collides by default.
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool LayersCollide(int layerA, int layerB) const;

    BodyId CreateBody(const BodyDef& def);
    void DestroyBody(BodyId body);
    bool IsValid(BodyId body) const;
    void SetHandlers(BodyId body, BodyHandlers handlers);

    Vec2 Position(BodyId body) const;
    void SetPosition(BodyId body, Vec2 position);
    float Rotation(BodyId body) const;
    void SetRotation(BodyId body, float degrees);
    Vec2 Velocity(BodyId body) const;
    void SetVelocity(BodyId body, Vec2 velocity);
    float AngularVelocity(BodyId body) const;
    void SetAngularVelocity(BodyId body, float degreesPerSecond);
    // Acts during the next step only.
    void AddForce(BodyId body, Vec2 force);
    float Mass(BodyId body) const;
    void SetMass(BodyId body, float mass);
    float GravityScale(BodyId body) const;
    void SetGravityScale(BodyId body, float scale);
    bool FixedRotation(BodyId body) const;
    void SetFixedRotation(BodyId body, bool fixed);
    bool FreezeX(BodyId body) const;
    void SetFreezeX(BodyId body, bool frozen);
    bool Held(BodyId body) const;
    void SetHeld(BodyId body, bool held);
    // A disabled body takes part in nothing: no physics, no events, no queries.
    bool Enabled(BodyId body) const;
    void SetEnabled(BodyId body, bool enabled);

    ColliderId AddCollider(BodyId body, const ColliderDef& def);
    void DestroyCollider(ColliderId collider);
    bool IsValid(ColliderId collider) const;
    float Radius(ColliderId collider) const;
    void SetRadius(ColliderId collider, float radius);
    int Layer(ColliderId collider) const;
    void SetLayer(ColliderId collider, int layer);
    bool IsTrigger(ColliderId collider) const;
    void SetTrigger(ColliderId collider, bool trigger);
    bool ColliderEnabled(ColliderId collider) const;
    void SetColliderEnabled(ColliderId collider, bool enabled);

    // The enabled collider of a mask layer under the point whose centre is nearest; of equally
    // near ones, the earliest created.
    std::optional<ColliderInfo> PointQuery(Vec2 point, std::uint32_t layerMask) const;
    // Every enabled collider of a mask layer that overlaps the circle (touching counts), in the
    // order the colliders were created. Replaces the contents of `results`.
    void OverlapCircle(Vec2 centre, float radius, std::uint32_t layerMask, std::vector<ColliderInfo>& results) const;
    // Moves on whenever a query could answer otherwise: a collider added, removed, moved, resized,
    // switched or put on another layer, or a step taken with bodies awake. While it stands still,
    // the same query gets the same answer, so an answer may be kept until it moves.
    std::uint64_t QueryRevision() const;

private:
    friend class PhysicsBody;
    void Bind(BodyId body, PhysicsBody* component);
    std::weak_ptr<void> AliveToken() const;

    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace platform
