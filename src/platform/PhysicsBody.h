#pragma once

#include <memory>

#include "platform/Component.h"
#include "platform/Physics.h"

namespace platform {

class Node;

// The body of a scene object. It starts at the object's world position and rotation, is enabled
// exactly while the object is active, moves the object after each step (colliders do not follow
// the object's scale) and is destroyed with it. Move the body, not the object: the world writes
// the object's pose whenever the body is moved.
class PhysicsBody final : public Component {
    class Key {
        friend class PhysicsBody;
        Key() = default;
    };

public:
    static PhysicsBody& AddTo(Node& node, PhysicsWorld& world, BodyDef def);

    PhysicsBody(Key, PhysicsWorld& world, BodyId id);
    ~PhysicsBody() override;

    BodyId Id() const { return id; }
    PhysicsWorld& World() const { return *world; }

protected:
    void OnActiveChanged(bool activeInHierarchy) override;

private:
    bool WorldAlive() const { return !alive.expired() && world->IsValid(id); }

    PhysicsWorld* world;
    std::weak_ptr<void> alive;
    BodyId id;
};

}  // namespace platform
