// The kept parent transform behind the pieces' world centres.
#include "board/PieceCentres.h"

#include <bit>

#include "platform/Node.h"

PieceCentres::Batch::Batch(PieceCentres& centres) : centres(centres) {
    if (centres.batchDepth++ == 0) centres.checkedInBatch = false;
}

PieceCentres::Batch::~Batch() { --centres.batchDepth; }

platform::Vec2 PieceCentres::Of(const platform::Node& piece) {
    const platform::Vec2 local = piece.localPosition.XY();
    const platform::Node* parent = piece.Parent();
    if (parent == nullptr) return local;
    const bool trusted = batchDepth > 0 && checkedInBatch && parent == levels.front().node;
    if (!trusted) {
        if (!IsKeptFor(parent)) Keep(*parent);
        checkedInBatch = batchDepth > 0;
    }
    return parentWorld.Apply(local);
}

namespace {

std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }

}  // namespace

// Bits, not values: a turn of -0 degrees is worked out apart from one of 0.
PieceCentres::Level PieceCentres::LevelOf(const platform::Node& node) {
    return {&node,
            {Bits(node.localPosition.x), Bits(node.localPosition.y), Bits(node.localScale.x), Bits(node.localScale.y),
             Bits(node.localRotation)}};
}

bool PieceCentres::IsKeptFor(const platform::Node* parent) const {
    const platform::Node* node = parent;
    for (const Level& level : levels) {
        if (node != level.node || Bits(node->localPosition.x) != level.pose[0] ||
            Bits(node->localPosition.y) != level.pose[1] || Bits(node->localScale.x) != level.pose[2] ||
            Bits(node->localScale.y) != level.pose[3] || Bits(node->localRotation) != level.pose[4]) {
            return false;
        }
        node = node->Parent();
    }
    return node == nullptr;
}

void PieceCentres::Keep(const platform::Node& parent) {
    levels.clear();
    for (const platform::Node* node = &parent; node != nullptr; node = node->Parent()) levels.push_back(LevelOf(*node));
    parentWorld = parent.WorldTransform();
}
