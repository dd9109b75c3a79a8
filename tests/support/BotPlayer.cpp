/*
 * Plays a stage through the headless game by fixed rules and reduces the end state to comparable
 * numbers. PlayStage waits for input, then alternates between NextTouch, which reads the board,
 * and PlayTouch, which steps the game on. ReplayStage makes the same waits and touches without
 * choosing, so the outcomes of both runs can be compared. The state lives in the GameMaster
 * singleton, so a stage must be started before an outcome is read.
 */
#include "support/BotPlayer.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdio>

#include "board/Ball.h"
#include "board/GameMaster.h"
#include "core/PlayerInfoManager.h"

namespace testing_support {

namespace {

constexpr double inputOpensSeconds = 3.5;
constexpr int tutorialHoldFrames = 12 * 60;
constexpr int holdFrames = 3;
constexpr double fallSeconds = 1.5;

bool StillPlaying(const GameMaster& master) { return master.isPlayable && master.leftTurn > 0 && !master.isStageClear; }

// A failed start is recorded but does not stop the helper. The second wait ends once input is
// open; after 720 frames it gives up without a failure, and StillPlaying then keeps PlayStage from
// touching.
void StartAndWait(HeadlessGame& game, int stage) {
    if (!game.Main().StartStage(stage)) ADD_FAILURE() << "stage " << stage << " did not start";
    game.StepSeconds(inputOpensSeconds);
    // A tutorial that holds input gives up on a player who does nothing within 10.5 s.
    const GameMaster* master = GameMaster::GetInstance();
    for (int frame = 0; frame < tutorialHoldFrames && master != nullptr && !master->isPlayable; ++frame) game.StepFrames(1);
}

// 64-bit FNV-1a: each byte is xored in before the multiply, low byte first, so the host's byte
// order does not matter.
class Fnv {
public:
    void Add(std::uint64_t value) {
        for (int i = 0; i < 8; ++i) {
            hash ^= (value >> (8 * i)) & 0xFFu;
            hash *= 0x100000001B3u;
        }
    }
    std::uint64_t Value() const { return hash; }

private:
    std::uint64_t hash = 0xCBF29CE484222325u;
};

}  // namespace

// Two plain balls and a locked one do not pop: the locked one is not counted but still clears
// allPlain, which a count of two needs. Handles that give no ball are skipped without either
// effect.
bool BotPlayer::Pops(const std::vector<BallHandle>& link) {
    int counted = 0;
    bool allPlain = true;
    for (const BallHandle& handle : link) {
        const Ball* member = handle.Get();
        if (member == nullptr) continue;
        if (member->BallType() == DataMaster::BallType::UFO || member->lockCount != 0 || member->Hp() > 2) {
            allPlain = false;
            continue;
        }
        ++counted;
        allPlain = allPlain && DataMaster::IsColor(member->BallType()) && member->Hp() == 0 && !member->isCoverWeb &&
                   !member->isCoverFrog;
    }
    return counted > DataMaster::matchSuccessCount || (counted == DataMaster::matchSuccessCount && allPlain);
}

std::optional<platform::Vec2> BotPlayer::NextTouch(GameMaster& master) {
    std::optional<platform::Vec2> touch;
    for (const BallHandle& handle : master.ballList) {
        Ball* ball = handle.Get();
        if (ball == nullptr || ball->IsDead() || !DataMaster::IsColor(ball->BallType())) continue;
        // The game starts no link on a ball that takes more than two hits.
        if (ball->Hp() > 2) continue;
        master.FindMatchBalls(ball, false);
        if (Pops(master.recommandList)) {
            touch = ball->Position();
            break;
        }
    }
    // The search result sits in the game's own list, so it is emptied whether or not a link was
    // found.
    master.recommandList.clear();
    return touch;
}

void BotPlayer::PlayTouch(HeadlessGame& game, platform::Vec2 touch) {
    game.TouchWorld(touch);
    game.StepFrames(holdFrames);
    game.Release();
    game.StepSeconds(fallSeconds);
}

std::vector<platform::Vec2> BotPlayer::PlayStage(HeadlessGame& game, int stage, int maxLinks) {
    StartAndWait(game, stage);
    GameMaster& master = *GameMaster::GetInstance();
    std::vector<platform::Vec2> touches;
    while (StillPlaying(master) && static_cast<int>(touches.size()) < maxLinks) {
        const std::optional<platform::Vec2> touch = NextTouch(master);
        if (!touch) break;
        touches.push_back(*touch);
        PlayTouch(game, *touch);
    }
    return touches;
}

// Plays every touch without asking whether the stage is still open, so a run that drifts from the
// recording is not cut short.
void BotPlayer::ReplayStage(HeadlessGame& game, int stage, const std::vector<platform::Vec2>& touches) {
    StartAndWait(game, stage);
    for (const platform::Vec2& touch : touches) PlayTouch(game, touch);
}

BotPlayer::Outcome BotPlayer::OutcomeOf(HeadlessGame& game) {
    const GameMaster& master = *GameMaster::GetInstance();
    // Pieces are hashed in ballList order, so the same board listed in another order gives another
    // hash. Positions go in bit for bit, with no tolerance.
    Fnv board;
    for (const BallHandle& handle : master.ballList) {
        const Ball* ball = handle.Get();
        if (ball == nullptr) continue;
        const platform::Vec2 at = ball->Position();
        board.Add(static_cast<std::uint64_t>(ball->BallType()));
        board.Add(static_cast<std::uint64_t>(ball->BombType()));
        board.Add(static_cast<std::uint64_t>(ball->Hp()));
        board.Add(std::bit_cast<std::uint32_t>(at.x));
        board.Add(std::bit_cast<std::uint32_t>(at.y));
    }
    return {PlayerInfoManager::GetInstance()->Score(), master.leftTurn, game.Frame(), board.Value()};
}

std::string Describe(const BotPlayer::Outcome& outcome) {
    char text[160];
    std::snprintf(text, sizeof text, "{.score = %d, .leftTurn = %d, .frame = %lld, .boardHash = 0x%016llXu}",
                  outcome.score, outcome.leftTurn, static_cast<long long>(outcome.frame),
                  static_cast<unsigned long long>(outcome.boardHash));
    return text;
}

std::string Describe(const std::vector<platform::Vec2>& touches) {
    std::string text = "{";
    for (const platform::Vec2& touch : touches) {
        char pair[64];
        // Hexadecimal floats are exact, so a pinned touch reads back as the very same float.
        std::snprintf(pair, sizeof pair, "{%a, %a}, ", static_cast<double>(touch.x), static_cast<double>(touch.y));
        text += pair;
    }
    return text + "}";
}

}  // namespace testing_support
