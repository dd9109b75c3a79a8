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
    {-0x1.41eb8ap+1, -0x1.cc26fap+1}, {-0x1.0e4ae8p+0, -0x1.ccd212p+1}, {0x1.5ea9dcp-2, -0x1.ccc82ep+1},
    {0x1.842c9cp-4, -0x1.b09804p+1}, {-0x1.0697ccp-1, -0x1.cd0d4p+1}, {0x1.33fc94p+0, -0x1.493fd8p+1},
    {0x1.cb1592p+0, -0x1.73d4cep+1}, {0x1.1b97d4p+0, -0x1.cc3cep+1}, {0x1.41c476p+1, -0x1.708d6cp+0},
    {-0x1.c4fa32p-2, -0x1.71abaep+1}, {0x1.cd6c32p+0, -0x1.164378p+1}, {-0x1.42204p+1, -0x1.8cae2p-1},
};
constexpr BotPlayer::Outcome recordedOutcome = {.score = 840, .leftTurn = 7, .frame = 1956, .boardHash = 0x60E81AAB512AF2ADu};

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
