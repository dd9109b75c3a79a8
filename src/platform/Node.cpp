/*
 * Keeps the scene tree: a parent owns its children, and the flags, child bits and transforms
 * follow from that. A change of activity starts in SetActive, Destroy, AddChild or SetParent and
 * runs down through RefreshActivity, which stops at a node whose effective state stays the same. A
 * bit mask of shown children lets that walk pass over hidden ones, so code that changes a living
 * node's children vector must call ChildInserted or ChildErased right afterwards. World transforms
 * are worked out from the parents at each call, with nothing cached.
 */
#include "platform/Node.h"

#include <algorithm>
#include <bit>
#include <cassert>

namespace platform {

namespace {

// Node is aligned to 64 bytes, so an object's address is also the start of its first line.
constexpr std::size_t cacheLine = 64;
// An object's flags, its children list and local pose, its listeners and components.
constexpr std::size_t activityLines = 3;
// A component's own fields that showing or setting up a lent copy reads first.
constexpr std::size_t componentLines = 2;

}  // namespace

Node::Node(NodeContext& context, std::string name)
    : SequenceOwner(context.scheduler), context(context), name(std::move(name)) {
    // The flags, the slot hint, the parent pointer and the child bits after the base take 4 + 4 +
    // 8 + 8 = 24 bytes with 8-byte pointers, and 40 + 24 just fills the 64-byte line.
    static_assert(sizeof(SequenceOwner) <= 40, "an activity change reads the base and the flags on one line");
}

Node::~Node() {
    // Children go first, so their sequences stop before their parent's.
    while (!children.empty()) children.pop_back();
    StopAllSequences();
}

// The root gives its bare name, so a nested button reads "Root/Popup/Button". Find looks below the
// node it is called on, so on the root it takes that path without the first part.
std::string Node::Path() const {
    if (parent == nullptr) return name;
    return parent->Path() + "/" + name;
}

Node& Node::AddChild(std::string childName) {
    auto child = std::make_unique<Node>(context, std::move(childName));
    Node& ref = *child;
    ref.parent = this;
    ref.slotHint = static_cast<std::uint32_t>(children.size());
    children.push_back(std::move(child));
    ChildInserted(ref.slotHint, true);
    // A new node starts out active in the hierarchy, so this has work to do under an inactive
    // parent, where it switches the child off.
    ref.RefreshActivity();
    return ref;
}

std::size_t Node::IndexInParent() const {
    assert(parent != nullptr);
    const auto& siblings = parent->children;
    // The hint may be stale once siblings have come or gone, so its range and the pointer are both
    // checked before falling back to the linear search.
    if (slotHint < siblings.size() && siblings[slotHint].get() == this) return slotHint;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const std::unique_ptr<Node>& sibling) { return sibling.get() == this; });
    assert(it != siblings.end());
    slotHint = static_cast<std::uint32_t>(it - siblings.begin());
    return slotHint;
}

void Node::MarkChildShown(std::size_t index, bool shown) {
    if (index >= nearChildren) return;
    const std::uint64_t bit = std::uint64_t{1} << index;
    shownChildren = shown ? shownChildren | bit : shownChildren & ~bit;
}

// The bits of the children from `index` on move up one; the one pushed past the near children
// joins those always read.
void Node::ChildInserted(std::size_t index, bool shown) {
    if (index < nearChildren) {
        const std::uint64_t before = (std::uint64_t{1} << index) - 1;
        const std::uint64_t near = farChildrenBit - 1;
        // With bits 101 and an insert at index 1, bit 0 stays, bit 2 moves to bit 3, and bit 1 is
        // then set or cleared for the newcomer. The last mask keeps the bit pushed out of index 62
        // from landing in the top bit.
        shownChildren = (shownChildren & before) | (((shownChildren & near & ~before) << 1) & near);
        MarkChildShown(index, shown);
    }
    // Read from the new size, so the vector must have changed already: 64 children set the top
    // bit, 63 clear it.
    shownChildren = children.size() > nearChildren ? shownChildren | farChildrenBit : shownChildren & ~farChildrenBit;
}

// The bits of the children after `index` move down one; the child that comes in from those always
// read may be shown.
void Node::ChildErased(std::size_t index) {
    if (index < nearChildren) {
        const std::uint64_t before = (std::uint64_t{1} << index) - 1;
        const std::uint64_t near = farChildrenBit - 1;
        // With bits 1101 and index 1 erased, bit 0 stays and bits 2 and 3 become bits 1 and 2,
        // giving 111.
        shownChildren = (shownChildren & before) | (((shownChildren & near) >> 1) & ~before);
        // The child now at index 62 had no bit of its own. A bit set in vain costs one extra read,
        // while one wrongly clear would leave a shown child out of activity changes.
        if (children.size() >= nearChildren) MarkChildShown(nearChildren - 1, true);
    }
    shownChildren = children.size() > nearChildren ? shownChildren | farChildrenBit : shownChildren & ~farChildrenBit;
}

std::unique_ptr<Node> Node::DetachFromParent() {
    // Needs a parent, and must come before the pointer is moved out, as the search compares the
    // pointers in the vector.
    const std::size_t index = IndexInParent();
    auto& siblings = parent->children;
    std::unique_ptr<Node> self = std::move(siblings[index]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(index));
    parent->ChildErased(index);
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
    // Taken after the detach, so it also holds under the same parent: the first of three children
    // goes to index 2.
    slotHint = static_cast<std::uint32_t>(newParent.children.size());
    newParent.children.push_back(std::move(self));
    newParent.ChildInserted(slotHint, activeSelf);
    RefreshActivity();
}

std::size_t Node::SiblingIndex() const { return parent == nullptr ? 0 : IndexInParent(); }

void Node::SetSiblingIndex(std::size_t index) {
    if (parent == nullptr) return;
    auto& siblings = parent->children;
    const std::size_t from = IndexInParent();
    // The target counts places after the removal, so it is the final index: moving A to 2 in A B C
    // D gives B C A D. Larger values mean the last place.
    std::size_t to = std::min(index, siblings.size() - 1);
    auto self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
    parent->ChildErased(from);
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(to), std::move(self));
    parent->ChildInserted(to, activeSelf);
    slotHint = static_cast<std::uint32_t>(to);
}

// An empty path gives this node itself. The first child of a matching name is followed without
// turning back, so a later sibling of the same name is not tried when the rest of the path fails.
Node* Node::Find(std::string_view path) const {
    const Node* current = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Node* next = nullptr;
        for (const auto& child : current->children) {
            if (child->name == part) {
                next = child.get();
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
        if (child->name == childName) return child.get();
        if (Node* found = child->FindDescendant(childName)) return found;
    }
    return nullptr;
}

void Node::SetActive(bool value) {
    if (activeSelf == value) return;
    activeSelf = value;
    // Done even under an inactive parent, where the refresh below changes nothing: the bit is what
    // lets the parent's next showing reach this child.
    if (value && parent != nullptr) parent->MarkChildShown(IndexInParent(), true);
    RefreshActivity();
}

void Node::RefreshActivity() {
    const bool now = activeSelf && !destroyed && (parent == nullptr || parent->activeInHierarchy);
    // The descendants already agree with an unchanged state, so the walk ends here.
    if (now == activeInHierarchy) {
        return;
    }
    // Set before the children are visited, as they read it through their parent pointer.
    activeInHierarchy = now;
    if (!now) StopAllSequences();
    if (hasListeners) {
        for (Component* component : activityListeners) component->OnActiveChanged(now);
    }
    // Takes the lowest set bit and clears it: bits 1010 visit children 1 and 3.
    for (std::uint64_t near = shownChildren & (farChildrenBit - 1); near != 0; near &= near - 1) {
        const auto index = static_cast<std::size_t>(std::countr_zero(near));
        // Listeners run during this walk and the bits are a copy, so the index is checked against
        // the children there are now.
        if (index >= children.size()) break;
        Node& child = *children[index];
        if (child.activeSelf) {
            child.RefreshActivity();
        } else {
            MarkChildShown(index, false);
        }
    }
    if ((shownChildren & farChildrenBit) == 0) return;
    for (std::size_t index = nearChildren; index < children.size(); ++index) {
        if (children[index]->activeSelf) children[index]->RefreshActivity();
    }
}

// The list doubles as the queue of a breadth-first walk: nodes from begin to end are one level,
// and their children are appended behind them as the next. Children past the first 63 are not read
// ahead.
void Node::PrefetchShowing(std::span<Node* const> objects, std::vector<const Node*>& level) {
    level.assign(objects.begin(), objects.end());
    for (std::size_t begin = 0; begin < level.size();) {
        const std::size_t end = level.size();
        // Each pass starts every read of the next before the first of them is needed.
        for (std::size_t i = begin; i < end; ++i) {
            const auto* bytes = reinterpret_cast<const char*>(level[i]);
            for (std::size_t line = 0; line < activityLines; ++line) __builtin_prefetch(bytes + line * cacheLine);
        }
        for (std::size_t i = begin; i < end; ++i) {
            __builtin_prefetch(level[i]->children.data());
            __builtin_prefetch(level[i]->activityListeners.data());
            __builtin_prefetch(level[i]->components.data());
        }
        for (std::size_t i = begin; i < end; ++i) {
            const Node& node = *level[i];
            for (const auto& component : node.components) {
                const auto* bytes = reinterpret_cast<const char*>(component.get());
                for (std::size_t line = 0; line < componentLines; ++line) __builtin_prefetch(bytes + line * cacheLine);
            }
            for (std::uint64_t near = node.shownChildren & (farChildrenBit - 1); near != 0; near &= near - 1) {
                const auto index = static_cast<std::size_t>(std::countr_zero(near));
                if (index < node.children.size()) level.push_back(node.children[index].get());
            }
        }
        begin = end;
    }
}

void Node::Destroy() {
    if (destroyed) return;
    // Set first, so that the refresh finds the node inactive, stops its sequences and tells its
    // listeners. The subtree goes inactive with it but keeps its own destroyed flags clear. A root
    // has no owner here to hand it over, so it stays in place, inactive.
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
    // The parent's inverse turns the world point into the parent's space; z is left as it was.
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
