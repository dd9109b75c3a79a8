#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/BallHandle.h"
#include "platform/Math.h"
#include "support/HeadlessGame.h"

class GameMaster;

namespace testing_support {

// A player that always takes the first link it sees: the first live colour piece, in ballList
// order, with a link long enough to pop. Its game is the same on every run of the same build, so
// it can be recorded and replayed.
class BotPlayer {
public:
    // Whether releasing the link pops it, as the game counts a release: three members or more of
    // two hit points or fewer that are neither saucers nor locked, or two plain balls.
    static bool Pops(const std::vector<BallHandle>& link);

    // Where the bot touches next, or nothing when the board offers no link.
    static std::optional<platform::Vec2> NextTouch(GameMaster& master);

    // One link as a finger plays it: down on the piece, held three frames, lifted, and 1.5 s for
    // the board to fall.
    static void PlayTouch(HeadlessGame& game, platform::Vec2 touch);

    // Starts the stage, waits for input to open, then plays up to `maxLinks` links or until play
    // ends; returns the touches made.
    static std::vector<platform::Vec2> PlayStage(HeadlessGame& game, int stage, int maxLinks);

    // The same stage played from the given touches instead of the bot's own choices.
    static void ReplayStage(HeadlessGame& game, int stage, const std::vector<platform::Vec2>& touches);

    // What a game ended with, reduced to a few numbers: the score, the turns left, the game frame,
    // and a hash of every piece's kind, hit points and exact position.
    struct Outcome {
        int score = 0;
        int leftTurn = 0;
        std::int64_t frame = 0;
        std::uint64_t boardHash = 0;
        friend bool operator==(const Outcome&, const Outcome&) = default;
    };
    static Outcome OutcomeOf(HeadlessGame& game);
};

// How an outcome and touches read in a test's failure message: as source, ready to be pinned.
std::string Describe(const BotPlayer::Outcome& outcome);
std::string Describe(const std::vector<platform::Vec2>& touches);

}  // namespace testing_support
