// A bot's recorded game, replayed: any change that moves a piece by a bit, takes another link or
// scores differently shows here. A change that means to alter play (a rule, the physics set-up)
// pins the new game: the failure message prints it ready to paste.
#include <gtest/gtest.h>

#include <vector>

#include "support/BotPlayer.h"
#include "support/HeadlessGame.h"

namespace {

using testing_support::BotPlayer;
using testing_support::Describe;
using testing_support::HeadlessGame;

constexpr int recordedStage = 16;
constexpr int recordedLinks = 12;

// Stage 16 opens with the force button tour, which the bot lets pass: it plays from the frame the
// tour gives up and opens input.
const std::vector<platform::Vec2> recordedTouches = {
    {-0x1.4254e2p+1, -0x1.cc830cp+1}, {-0x1.10c726p+0, -0x1.cd076cp+1}, {0x1.9713c8p-2, -0x1.cd37dep+1},
    {0x1.256e12p-1, -0x1.37a4fep+1},  {0x1.98e944p+0, -0x1.cd61ep+1},   {0x1.d9568ep+0, -0x1.5e6602p+1},
    {0x1.85828ap-1, -0x1.cc710ep+1},
};
constexpr BotPlayer::Outcome recordedOutcome = {.score = 1640, .leftTurn = 12, .frame = 861, .boardHash = 0x7494D929AFC4FF6Cu};

TEST(BotReplayTest, TheBotPlaysTheRecordedGame) {
    HeadlessGame game;
    const std::vector<platform::Vec2> touches = BotPlayer::PlayStage(game, recordedStage, recordedLinks);
    const BotPlayer::Outcome outcome = BotPlayer::OutcomeOf(game);
    EXPECT_EQ(Describe(touches), Describe(recordedTouches));
    EXPECT_EQ(Describe(outcome), Describe(recordedOutcome));
}

TEST(BotReplayTest, TheRecordedTouchesReplayToTheRecordedOutcome) {
    HeadlessGame game;
    BotPlayer::ReplayStage(game, recordedStage, recordedTouches);
    const BotPlayer::Outcome outcome = BotPlayer::OutcomeOf(game);
    EXPECT_EQ(Describe(outcome), Describe(recordedOutcome));
}

}  // namespace
