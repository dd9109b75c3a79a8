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
    {-0x1.42f08ap+1, -0x1.cd63f8p+1}, {-0x1.2362dp+0, -0x1.cc080ep+1}, {0x1.0463bp-2, -0x1.cccfdap+1},
    {-0x1.df7976p-1, -0x1.cc81b8p+1}, {0x1.3ebb68p+0, -0x1.ccac9p+1},  {-0x1.2569a2p+0, -0x1.cd1262p+1},
    {-0x1.ee4b82p-2, -0x1.ccd348p+1}, {-0x1.41e65ep+1, -0x1.70f374p+1}, {-0x1.d25c44p+0, -0x1.cd3a5p+1},
    {0x1.cb103p-2, -0x1.6e1d82p+1},   {0x1.667f3ep-3, -0x1.cc49acp+1},  {0x1.41ecaep+1, -0x1.736dcp+0},
};
constexpr BotPlayer::Outcome recordedOutcome = {.score = 910, .leftTurn = 7, .frame = 1326, .boardHash = 0xA52D2160F5AF84F1u};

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
