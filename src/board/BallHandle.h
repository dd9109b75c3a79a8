#pragma once

#include <cstdint>
#include <memory>

class Ball;

// What a list keeps of a board piece. A piece's life on the board ends when it goes back to the
// ball pool or its object is destroyed (clouds); either bumps the piece's generation, and a handle
// taken before that gives null from then on, even after the pooled piece is lent out again. So a
// list may keep a handle as long as it likes: it can never reach a piece that has left it.
class BallHandle {
public:
    // The shared record of one piece: where it is, and which life it is in.
    struct Life {
        Ball* ball = nullptr;
        std::uint32_t generation = 1;
        std::uint32_t serial = 0;
    };

    BallHandle() = default;
    explicit BallHandle(const std::shared_ptr<Life>& life) : life(life), generation(life->generation) {}

    // The piece while this life of it lasts; null afterwards, and for the default handle. The
    // handle shares the record, so asking costs two compares, not a lock.
    Ball* Get() const { return life && life->generation == generation ? life->ball : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }

    // Unique for each life of each piece; 0 for the default handle.
    std::uint64_t Id() const { return life ? (static_cast<std::uint64_t>(life->serial) << 32) | generation : 0; }

    // Two handles to the same life of the same piece.
    friend bool operator==(const BallHandle& a, const BallHandle& b) {
        return a.life == b.life && a.generation == b.generation;
    }

private:
    std::shared_ptr<Life> life;
    std::uint32_t generation = 0;
};
