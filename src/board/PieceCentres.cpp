// The kept parent transform behind the pieces' world centres.
#include "board/PieceCentres.h"

#include <bit>

#include "platform/Node.h"

PieceCentres::Batch::Batch(PieceCentres& centres) : centres(centres) {
    if (centres.batchDepth++ == 0) centres.checkedInBatch = false;
}

PieceCentres::Batch::~Batch() { --centres.batchDepth; }

platform::Vec2 PieceCentres::Checked(const platform::Node& piece) {
    const platform::Vec2 local = piece.localPosition.XY();
    const platform::Node* parent = piece.Parent();
    if (parent == nullptr) return local;
    if (!IsKeptFor(parent)) Keep(*parent);
    checkedInBatch = batchDepth > 0;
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

// Each level is read through the kept copy's pointer rather than its child's parent link, so
// the reads of the levels do not wait on one another; a level is read only once its child has
// been found to hang from it.
bool PieceCentres::IsKeptFor(const platform::Node* parent) const {
    if (levels.empty() || levels.front().node != parent) return false;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const Level& level = levels[i];
        const platform::Node* above = i + 1 < levels.size() ? levels[i + 1].node : nullptr;
        if (level.node->Parent() != above || LevelOf(*level.node).pose != level.pose) return false;
    }
    return true;
}

void PieceCentres::Keep(const platform::Node& parent) {
    levels.clear();
    for (const platform::Node* node = &parent; node != nullptr; node = node->Parent()) levels.push_back(LevelOf(*node));
    parentWorld = parent.WorldTransform();
}
