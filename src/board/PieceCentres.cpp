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

// Bits, not values: a turn of -0 degrees is worked out apart from one of 0.
PieceCentres::Level PieceCentres::LevelOf(const platform::Node& node) {
    return {&node,
            {std::bit_cast<std::uint32_t>(node.localPosition.x), std::bit_cast<std::uint32_t>(node.localPosition.y),
             std::bit_cast<std::uint32_t>(node.localScale.x), std::bit_cast<std::uint32_t>(node.localScale.y),
             std::bit_cast<std::uint32_t>(node.localRotation)}};
}

bool PieceCentres::IsKeptFor(const platform::Node* parent) const {
    std::size_t i = 0;
    for (const platform::Node* node = parent; node != nullptr; node = node->Parent(), ++i) {
        if (i == levels.size()) return false;
        const Level now = LevelOf(*node);
        if (now.node != levels[i].node || now.pose != levels[i].pose) return false;
    }
    return i == levels.size();
}

void PieceCentres::Keep(const platform::Node& parent) {
    levels.clear();
    for (const platform::Node* node = &parent; node != nullptr; node = node->Parent()) levels.push_back(LevelOf(*node));
    parentWorld = parent.WorldTransform();
}
