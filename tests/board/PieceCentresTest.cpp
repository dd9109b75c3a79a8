/*
 * Compares the positions PieceCentres gives with those the nodes compute themselves, while pieces
 * and the levels above them move, turn, scale and change parents. One PieceCentres object lives
 * through each test, so an answer kept too long shows up as a difference. Outside a batch every
 * change must be seen at once; within a batch the tests move only the piece itself, and levels
 * above it move between batches.
 */
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <string>
#include <vector>

#include "board/PieceCentres.h"
#include "platform/Node.h"
#include "platform/Scene.h"

namespace {

// A piece four levels down, as the board's pieces stand, and a second parent beside its own.
struct Tree {
    // Stays first: members are initialised in order, and each reference below is taken from the
    // scene or from a node above it.
    platform::Scene scene;
    platform::Node& world = scene.Root().AddChild("World");
    platform::Node& board = world.AddChild("Board");
    platform::Node& pool = board.AddChild("Pool");
    platform::Node& other = board.AddChild("Other");
    platform::Node& piece = pool.AddChild("Piece");
    platform::Node& neighbour = pool.AddChild("Neighbour");
};

// Compares bit patterns, not values, so even a rounding difference or 0 against -0 fails, which an
// ordinary float comparison would let through in the second case.
void ExpectSameBits(platform::Vec2 kept, platform::Vec2 node, const std::string& change) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(kept.x), std::bit_cast<std::uint32_t>(node.x)) << change;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(kept.y), std::bit_cast<std::uint32_t>(node.y)) << change;
}

TEST(PieceCentresTest, AnswersTheNodesOwnWorldPositionWhateverMovesAboveThePiece) {
    Tree t;
    t.world.localPosition = {0.3f, -1.7f, 0.0f};
    t.board.localScale = {1.25f, 0.8f, 1.0f};
    t.pool.localRotation = 12.5f;
    t.piece.localPosition = {0.7f, 2.1f, 0.0f};
    t.neighbour.localPosition = {-1.3f, 0.4f, 0.0f};
    PieceCentres centres;

    // The changes build on one another and are not undone unless a later entry does so. While the
    // pool hangs under the other parent, the piece stands five levels down instead of four.
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"nothing", [] {}},
        {"the piece moves", [&] { t.piece.localPosition.x += 0.125f; }},
        {"its parent moves", [&] { t.pool.localPosition.y -= 0.5f; }},
        {"the root's child turns", [&] { t.world.localRotation = 3.0f; }},
        {"a level is scaled", [&] { t.board.localScale.x = 0.5f; }},
        {"a turn becomes -0", [&] { t.world.localRotation = -0.0f; }},
        {"the piece changes parent", [&] { t.piece.SetParent(t.other); }},
        {"the new parent moves", [&] { t.other.localPosition = {2.0f, 1.0f, 0.0f}; }},
        {"the piece changes back", [&] { t.piece.SetParent(t.pool); }},
        {"a level above changes parent", [&] { t.pool.SetParent(t.other); }},
        {"and changes back", [&] { t.pool.SetParent(t.board); }},
    };
    for (const auto& [name, change] : changes) {
        change();
        ExpectSameBits(centres.Of(t.piece), t.piece.WorldPosition(), name);
        // The neighbour stays in the pool throughout, so it shows whether a change to the piece's
        // own parent disturbs the answer for a piece left behind.
        ExpectSameBits(centres.Of(t.neighbour), t.neighbour.WorldPosition(), name);
    }
}

TEST(PieceCentresTest, ABatchChecksTheTreeOnceAndTheNextOneSeesItMoved) {
    Tree t;
    t.piece.localPosition = {1.0f, 1.0f, 0.0f};
    PieceCentres centres;
    {
        const PieceCentres::Batch batch(centres);
        ExpectSameBits(centres.Of(t.piece), t.piece.WorldPosition(), "first in the batch");
        // A piece's own position may change within a batch and must still be answered afresh.
        t.piece.localPosition.x = 2.0f;
        ExpectSameBits(centres.Of(t.piece), t.piece.WorldPosition(), "the piece's own move");
    }
    // The board moves after the first batch has closed, as a batch does not promise to notice
    // moves above the piece. The next batch must include the shift of 5.
    t.board.localPosition = {5.0f, 0.0f, 0.0f};
    {
        const PieceCentres::Batch batch(centres);
        ExpectSameBits(centres.Of(t.piece), t.piece.WorldPosition(), "the next batch");
    }
    t.board.localPosition = {-5.0f, 0.0f, 0.0f};
    // With no batch open, a single question must notice by itself that the board went from 5 to
    // -5.
    ExpectSameBits(centres.Of(t.piece), t.piece.WorldPosition(), "out of a batch");
}

}  // namespace
