#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/SequenceOwner.h"

namespace platform {

class Node;

// One per component type; its address tells the types apart.
template <typename T>
inline constexpr char componentTypeTag = 0;

// What every object of one scene shares: the scheduler its sequences run on, and the objects
// destroyed this frame, freed at its end so that nothing on the stack loses its object mid-call.
struct NodeContext {
    explicit NodeContext(Scheduler& scheduler) : scheduler(scheduler) {}
    Scheduler& scheduler;
    std::vector<std::unique_ptr<Node>> destroyed;
};

// A scene object: a named node of the scene tree with its own active flag, its effective activity
// (active only when every ancestor is), a local transform and alpha, and attached components.
// Children are drawn in order, so re-parenting (which appends) changes draw order.
class alignas(64) Node final : public SequenceOwner {
    // What an activity change reads of every object it passes, on the line the base class begins:
    // a hidden object, or a shown one without shown children or listeners, costs that line only.
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool destroyed = false;
    bool hasListeners = false;
    // Where this object last was among its parent's children; checked before use, as a removal
    // or a move of a sibling shifts it.
    mutable std::uint32_t slotHint = 0;
    Node* parent = nullptr;
    // Bit i, for the first nearChildren children: clear only while child i is hidden itself, so
    // that an activity change passes over hidden children without reading them. Showing a child
    // sets it; hiding leaves it to the parent's next activity change, which reads the child anyway.
    // The top bit is set while there are children past those, which are always read.
    std::uint64_t shownChildren = 0;
    // What it reads of an object with shown children, on one line with the local pose that the
    // node sync writes and a piece's reset sets.
    std::vector<std::unique_ptr<Node>> children;

public:
    Node(NodeContext& context, std::string name);
    ~Node() override;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    std::string Path() const;

    Node* Parent() const { return parent; }
    std::size_t ChildCount() const { return children.size(); }
    Node& Child(std::size_t index) const { return *children.at(index); }
    Node& AddChild(std::string childName);
    // Moves this object (with its subtree) to the end of newParent's children, keeping its local transform.
    void SetParent(Node& newParent);
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);

    // A path of child names ("Popup/Button"), looked up level by level.
    Node* Find(std::string_view path) const;
    // The first object of that name in the subtree, depth first.
    Node* FindDescendant(std::string_view childName) const;

    void SetActive(bool value);
    // Reads ahead what showing these objects will read (each, its components and the children
    // that may be shown, level by level), so that the cache misses of many objects overlap
    // instead of following one another. Changes nothing.
    static void PrefetchShowing(std::span<Node* const> objects, std::vector<const Node*>& scratch);
    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }

    // Leaves the tree now and is freed at the end of the frame; its sequences stop at once.
    void Destroy();
    bool IsDestroyed() const { return destroyed; }

    Vec3 localPosition;
    float localRotation = 0.0f;  // degrees about z
    Vec3 localScale{1.0f, 1.0f, 1.0f};
    float alpha = 1.0f;

private:
    NodeContext& context;
    // The components that react to activity changes, in the order they were attached.
    std::vector<Component*> activityListeners;

public:

    Affine2 LocalTransform() const;
    Affine2 WorldTransform() const;
    Vec2 WorldPosition() const;
    void SetWorldPosition(Vec2 world);
    float EffectiveAlpha() const;

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        static_cast<Component&>(ref).node = this;
        static_cast<Component&>(ref).typeTag = &componentTypeTag<T>;
        components.push_back(std::move(component));
        if constexpr (ReactsToActivity<T>()) {
            activityListeners.push_back(&ref);
            hasListeners = true;
        }
        static_cast<Component&>(ref).OnAttached();
        return ref;
    }

    // Whether a T overrides OnActiveChanged. Those that keep the default are not told of activity
    // changes, so a change passes over them without reading them. A T whose override this cannot
    // see (a protected one) counts as reacting.
    template <typename T>
    static constexpr bool ReactsToActivity() {
        if constexpr (requires { &T::OnActiveChanged; }) {
            return !std::is_same_v<decltype(&T::OnActiveChanged), void (Component::*)(bool)>;
        } else {
            return true;
        }
    }

    // The first component that is a T. A final T is known by its tag, without a dynamic_cast.
    template <typename T>
    T* GetComponent() const {
        for (const auto& component : components) {
            if constexpr (std::is_final_v<T>) {
                if (component->typeTag == &componentTypeTag<T>) return static_cast<T*>(component.get());
            } else if (auto* found = dynamic_cast<T*>(component.get())) {
                return found;
            }
        }
        return nullptr;
    }

    template <typename T>
    T* GetComponentInParent() const {
        for (const Node* node = this; node != nullptr; node = node->parent) {
            if (auto* found = node->GetComponent<T>()) return found;
        }
        return nullptr;
    }

    NodeContext& Context() const { return context; }

protected:
    bool CanStartSequences() const override { return activeInHierarchy; }
    std::string_view OwnerName() const override { return name; }

private:
    static constexpr std::size_t nearChildren = 63;
    static constexpr std::uint64_t farChildrenBit = std::uint64_t{1} << nearChildren;

    std::unique_ptr<Node> DetachFromParent();
    std::size_t IndexInParent() const;
    void RefreshActivity();
    void MarkChildShown(std::size_t index, bool shown);
    void ChildInserted(std::size_t index, bool shown);
    void ChildErased(std::size_t index);

    std::vector<std::unique_ptr<Component>> components;
    std::string name;
};

}  // namespace platform
