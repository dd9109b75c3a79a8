// Where a board piece stands in the world, asked many times a frame by the link searches.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/Math.h"
#include "platform/Node.h"

// A piece's world centre is its own place through its parent's world transform, and the pieces
// share a parent several levels down the scene tree. That transform is kept with a copy of each
// level's own place, scale and turn, and worked out again only when a level differs. The answer
// is the node's own world position, bit for bit.
class PieceCentres {
public:
    // While a batch is open nothing moves the pieces' parents (a link search only reads the board),
    // so the kept transform is checked against the tree once in the batch, not at every piece.
    // Batches nest; the outermost one counts.
    class Batch {
    public:
        explicit Batch(PieceCentres& centres);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        PieceCentres& centres;
    };

    // Inline, since the link searches ask it at every piece they reach: in a checked batch the
    // answer is one transform away.
    platform::Vec2 Of(const platform::Node& piece) {
        const platform::Node* parent = piece.Parent();
        if (parent == nullptr || batchDepth == 0 || !checkedInBatch || parent != levels.front().node) return Checked(piece);
        return parentWorld.Apply(piece.localPosition.XY());
    }

private:
    platform::Vec2 Checked(const platform::Node& piece);
    struct Level {
        const platform::Node* node = nullptr;
        std::array<std::uint32_t, 5> pose{};
    };
    static Level LevelOf(const platform::Node& node);
    bool IsKeptFor(const platform::Node* parent) const;
    void Keep(const platform::Node& parent);

    std::vector<Level> levels;
    platform::Affine2 parentWorld;
    int batchDepth = 0;
    bool checkedInBatch = false;
};
