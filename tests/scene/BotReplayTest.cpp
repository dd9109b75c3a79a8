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
    {-0x1.41fd14p+1, -0x1.cc3ca8p+1}, {-0x1.2478ccp+0, -0x1.cc08bp+1},  {0x1.fb0dfep-3, -0x1.ccbe22p+1},
    {-0x1.e32726p-1, -0x1.cc4b02p+1}, {0x1.35822cp+0, -0x1.cc925cp+1},  {-0x1.41fd86p+1, -0x1.cbf562p+1},
    {-0x1.db39bp-2, -0x1.cc460cp+1},  {0x1.5757c6p-2, -0x1.730c44p+1},  {0x1.41eb8ap+1, -0x1.734834p+0},
    {-0x1.12b5dp+0, -0x1.7133e6p+1},  {-0x1.2230dcp+0, -0x1.cd386cp+1}, {-0x1.ba4ea6p-2, -0x1.cc60aap+1},
};
constexpr BotPlayer::Outcome recordedOutcome = {.score = 1030, .leftTurn = 7, .frame = 1326, .boardHash = 0xE5F9DE11180E1694u};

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
