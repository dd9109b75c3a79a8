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

const std::vector<platform::Vec2> recordedTouches = {
    {-0x1.42900ap+1, -0x1.ccee1p+1}, {-0x1.0a48c6p+0, -0x1.cd4178p+1}, {0x1.74fb9ep-2, -0x1.ccf4d8p+1},
    {0x1.48e9d2p-3, -0x1.abebecp+1}, {-0x1.1826aep-1, -0x1.cd3614p+1}, {0x1.4e17dp+0, -0x1.2f81a6p+1},
    {0x1.4154ecp+1, -0x1.14f398p+1}, {0x1.c23d78p+0, -0x1.18083cp+1}, {0x1.cb6962p+0, -0x1.74afp+1},
    {0x1.41ea0ap+1, -0x1.7099e8p+1}, {-0x1.da5372p+0, -0x1.71b442p+1}, {-0x1.4227e4p+1, -0x1.f3674ap+0},
};
constexpr BotPlayer::Outcome recordedOutcome = {.score = 910, .leftTurn = 7, .frame = 1326, .boardHash = 0xE96AE71FED902D9Au};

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
