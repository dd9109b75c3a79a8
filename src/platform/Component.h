#pragma once

namespace platform {

class Node;

// A part attached to a scene object (a sprite, a text, a button, a body...). The object owns it.
class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Node& GetNode() const { return *node; }

protected:
    Component() = default;
    friend class Node;
    // Called once, when the component is attached to its object.
    virtual void OnAttached() {}
    // Called when the object's effective activity changes.
    virtual void OnActiveChanged(bool /*activeInHierarchy*/) {}

private:
    Node* node = nullptr;
    // Names the component's exact type, so that looking up a final type compares one pointer.
    const void* typeTag = nullptr;
};

}  // namespace platform
