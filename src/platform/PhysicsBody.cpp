/*
 * Ties a physics body to a scene node: AddTo creates it from the node's world pose and binds it to
 * the new component, activity changes switch it, and the destructor destroys it if the world still
 * has it.
 */
#include "platform/PhysicsBody.h"

#include <cmath>

#include "platform/Node.h"

namespace platform {

PhysicsBody& PhysicsBody::AddTo(Node& node, PhysicsWorld& world, BodyDef def) {
    const Affine2 transform = node.WorldTransform();
    def.position = transform.Apply({0.0f, 0.0f});
    // Radians to degrees: b = 1 and a = 0 give 90.
    def.rotation = std::atan2(transform.b, transform.a) * 57.2957795f;
    def.enabled = node.ActiveInHierarchy();
    const BodyId id = world.CreateBody(def);
    PhysicsBody& body = node.AddComponent<PhysicsBody>(Key{}, world, id);
    if (world.IsValid(id)) world.Bind(id, &body);
    return body;
}

PhysicsBody::PhysicsBody(Key, PhysicsWorld& world, BodyId id) : world(&world), alive(world.AliveToken()), id(id) {}

PhysicsBody::~PhysicsBody() {
    if (WorldAlive()) world->DestroyBody(id);
}

void PhysicsBody::OnActiveChanged(bool activeInHierarchy) {
    if (WorldAlive()) world->SetEnabled(id, activeInHierarchy);
}

}  // namespace platform
