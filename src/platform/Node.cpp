#include "platform/Node.h"

#include <algorithm>
#include <cassert>

namespace platform {

Node::Node(NodeContext& context, std::string name)
    : SequenceOwner(context.scheduler), context(context), name(std::move(name)) {}

Node::~Node() {
    // Children go first, so their sequences stop before their parent's.
    while (!children.empty()) children.pop_back();
    StopAllSequences();
}

std::string Node::Path() const {
    if (parent == nullptr) return name;
    return parent->Path() + "/" + name;
}

Node& Node::AddChild(std::string childName) {
    auto child = std::make_unique<Node>(context, std::move(childName));
    Node& ref = *child;
    ref.parent = this;
    ref.slotHint = static_cast<std::uint32_t>(children.size());
    children.push_back({std::move(child)});
    ref.RefreshActivity();
    return ref;
}

Node::ChildSlot& Node::SlotInParent() {
    assert(parent != nullptr);
    auto& siblings = parent->children;
    if (slotHint < siblings.size() && siblings[slotHint].node.get() == this) return siblings[slotHint];
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const ChildSlot& slot) { return slot.node.get() == this; });
    assert(it != siblings.end());
    slotHint = static_cast<std::uint32_t>(it - siblings.begin());
    return *it;
}

std::unique_ptr<Node> Node::DetachFromParent() {
    ChildSlot& slot = SlotInParent();
    std::unique_ptr<Node> self = std::move(slot.node);
    auto& siblings = parent->children;
    siblings.erase(siblings.begin() + slotHint);
    parent = nullptr;
    return self;
}

void Node::SetParent(Node& newParent) {
    for (const Node* ancestor = &newParent; ancestor != nullptr; ancestor = ancestor->parent) {
        if (ancestor == this) return;  // a node cannot go under itself
    }
    if (parent == nullptr) return;  // the root stays the root
    std::unique_ptr<Node> self = DetachFromParent();
    parent = &newParent;
    slotHint = static_cast<std::uint32_t>(newParent.children.size());
    newParent.children.push_back({std::move(self), activeSelf});
    RefreshActivity();
}

std::size_t Node::SiblingIndex() const {
    if (parent == nullptr) return 0;
    const auto& siblings = parent->children;
    if (slotHint < siblings.size() && siblings[slotHint].node.get() == this) return slotHint;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].node.get() == this) return i;
    }
    return 0;
}

void Node::SetSiblingIndex(std::size_t index) {
    if (parent == nullptr) return;
    auto& siblings = parent->children;
    std::size_t from = SiblingIndex();
    std::size_t to = std::min(index, siblings.size() - 1);
    auto self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(to), std::move(self));
    slotHint = static_cast<std::uint32_t>(to);
}

Node* Node::Find(std::string_view path) const {
    const Node* current = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Node* next = nullptr;
        for (const auto& child : current->children) {
            if (child.node->name == part) {
                next = child.node.get();
                break;
            }
        }
        if (next == nullptr) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(current);
}

Node* Node::FindDescendant(std::string_view childName) const {
    for (const auto& child : children) {
        if (child.node->name == childName) return child.node.get();
        if (Node* found = child.node->FindDescendant(childName)) return found;
    }
    return nullptr;
}

void Node::SetActive(bool value) {
    if (activeSelf == value) return;
    activeSelf = value;
    if (value && parent != nullptr) SlotInParent().mayBeShown = true;
    RefreshActivity();
}

void Node::RefreshActivity() {
    const bool now = activeSelf && !destroyed && (parent == nullptr || parent->activeInHierarchy);
    if (now == activeInHierarchy) {
        return;
    }
    activeInHierarchy = now;
    if (!now) StopAllSequences();
    for (Component* component : activityListeners) component->OnActiveChanged(now);
    for (ChildSlot& child : children) {
        if (!child.mayBeShown) continue;
        if (child.node->activeSelf) {
            child.node->RefreshActivity();
        } else {
            child.mayBeShown = false;
        }
    }
}

void Node::Destroy() {
    if (destroyed) return;
    destroyed = true;
    RefreshActivity();
    if (parent != nullptr) context.destroyed.push_back(DetachFromParent());
}

Affine2 Node::LocalTransform() const {
    return Affine2::Compose(localPosition.XY(), {localScale.x, localScale.y}, localRotation);
}

Affine2 Node::WorldTransform() const {
    Affine2 local = LocalTransform();
    return parent == nullptr ? local : parent->WorldTransform() * local;
}

// The node's own turn and scale never move its origin, so only the parents' transforms are worked out.
Vec2 Node::WorldPosition() const {
    const Vec2 local = localPosition.XY();
    return parent == nullptr ? local : parent->WorldTransform().Apply(local);
}

void Node::SetWorldPosition(Vec2 world) {
    Vec2 local = parent == nullptr ? world : parent->WorldTransform().Inverse().Apply(world);
    localPosition.x = local.x;
    localPosition.y = local.y;
}

float Node::EffectiveAlpha() const {
    float value = alpha;
    for (const Node* node = parent; node != nullptr; node = node->parent) value *= node->alpha;
    return value;
}

}  // namespace platform
