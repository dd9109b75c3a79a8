/*
 * Checks the number markers shown on saucers, time bombs, jails, reapers and the boss. A piece is
 * tied to its marker by ufoIndex, which picks the same slot in several parallel arrays; reapers
 * have a second marker picked by jailIndex. The tests follow a marker from being handed out,
 * through changes of number, to being parked when its piece leaves.
 */
#include <string>

#include "board/PieceFixture.h"
#include "platform/Log.h"

namespace {

using Kind = DataMaster::BallType;

class HpMarkersTest : public PieceFixture {
protected:
    // Runs for each test, as a new fixture object is built every time, so all start from an empty
    // record.
    HpMarkersTest() { Play({}); }

    // Needs a piece that really has a marker: ufoIndex is used unchecked, and a piece left without
    // one holds an index just past the end.
    const platform::SpriteRenderer& Ones(const Ball& ball) const {
        return *master->spriteUFOHPOnes[static_cast<std::size_t>(ball.ufoIndex)];
    }
    const platform::SpriteRenderer& Tens(const Ball& ball) const {
        return *master->spriteUFOHPTens[static_cast<std::size_t>(ball.ufoIndex)];
    }
};

TEST_F(HpMarkersTest, NumbersShowTheirDigitsAtTheirPlaces) {
    struct Case {
        int hp;
        std::string shown;
        float onesX;
    };
    Ball& saucer = Saucer(Kind::Blue, 1, {0.0f, 0.0f});
    // A lone digit sits in the middle; with two, the ones digit moves right by 0.07. For 105 the
    // tens digit is held at 9 while the ones digit stays 5, hence 95. All rows reuse one saucer,
    // so going from 105 to 0 also shows that the tens digit disappears again.
    for (const Case& c : {Case{7, "7", 0.0f}, Case{12, "12", 0.07f}, Case{105, "95", 0.07f}, Case{0, "0", 0.0f},
                         Case{-3, "0", 0.0f}, Case{10, "10", 0.07f}}) {
        SCOPED_TRACE(c.hp);
        master->ChangeUFOHpUI(&saucer, c.hp);
        EXPECT_EQ(Number(saucer), c.shown);
        EXPECT_FLOAT_EQ(Ones(saucer).GetNode().localPosition.x, c.onesX);
        EXPECT_FLOAT_EQ(Ones(saucer).GetNode().localPosition.y, -0.16f);
    }
}

TEST_F(HpMarkersTest, ColourTellsTimeBombsSaucersAndLockedPieces) {
    constexpr platform::Color red{1, 0, 0, 1}, black{0, 0, 0, 1}, green{0, 1, 0, 1};
    const Ball& bomb = TimeBomb(Kind::Green, 3, {-1.0f, 0.0f});
    const Ball& saucer = Saucer(Kind::Blue, 12, {0.0f, 0.0f});
    const Ball& jail = Jail(Kind::Purple, 5, {1.0f, 0.0f});
    const Ball& reaper = Reaper({true, false, false, false, false}, 2, {2.0f, 0.0f});
    EXPECT_EQ(Number(bomb), "3");
    EXPECT_EQ(Ones(bomb).color, black);
    EXPECT_EQ(Number(saucer), "12");
    EXPECT_EQ(Ones(saucer).color, green);
    EXPECT_EQ(Tens(saucer).color, green);
    EXPECT_EQ(Number(jail), "5");
    EXPECT_EQ(Ones(jail).color, red);
    EXPECT_EQ(Number(reaper), "2");
    EXPECT_EQ(Ones(reaper).color, red);
}

TEST_F(HpMarkersTest, AMarkerRidesOnItsPieceAndIsParkedWhenThePieceGoesBack) {
    Ball& saucer = Saucer(Kind::Yellow, 4, {-1.0f, 1.0f});
    // Taken before the piece goes back, so the later checks do not depend on the index of a
    // returned piece.
    platform::Node& marker = *master->objImageUFOHps[static_cast<std::size_t>(saucer.ufoIndex)];
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(marker.WorldPosition().x, saucer.Position().x);
    EXPECT_FLOAT_EQ(marker.WorldPosition().y, saucer.Position().y);
    master->ReturnBall(&saucer);
    EXPECT_FALSE(marker.ActiveSelf());
    // The marker must leave the piece's node, or it would stay attached to a pooled piece.
    EXPECT_EQ(marker.Parent(), master->objectsParent);
}

// Sharing the first marker would put one piece's number on another: the newest piece goes
// without a number and keeps every rule.
TEST_F(HpMarkersTest, WhenTheMarkersRunOutTheNewPieceGoesWithoutANumber) {
    const int count = static_cast<int>(master->objImageUFOHps.size());
    ASSERT_EQ(count, 20);
    for (int i = 0; i < count; ++i) Saucer(Kind::Green, 3, {-2.0f + 0.2f * static_cast<float>(i % 20), 0.0f});
    platform::LogCapture log;
    Ball& extra = Saucer(Kind::Green, 7, {0.0f, 2.0f});
    EXPECT_TRUE(log.Contains("hit-point marker"));
    // An index equal to the number of markers means having none. Later changes of number must then
    // touch nothing, which the last two lines check against the first saucer.
    EXPECT_EQ(extra.ufoIndex, count);
    EXPECT_EQ(Number(extra), "");
    EXPECT_EQ(extra.Hp(), 7);
    const Ball* first = master->ballList.front().Get();
    EXPECT_EQ(Number(*first), "3");
    master->ChangeUFOHpUI(&extra, 1);
    EXPECT_EQ(Number(*first), "3");
}

TEST_F(HpMarkersTest, TheNextMissionStepKeepsTheMarkersOfPiecesThatStay) {
    Ball& saucer = Saucer(Kind::Blue, 4, {-1.0f, 0.0f});
    Ball& gone = Saucer(Kind::Blue, 4, {0.0f, 0.0f});
    Ball& reaper = Reaper({true, true, false, false, false}, 1, {1.0f, 0.0f});
    // The dead piece is still on the board when the check runs. The check takes away its marker
    // alone, while the reset further down clears the markers of living pieces too.
    gone.Dead();
    master->CheckAllUFOHpUI();
    master->CheckAllJailBallUI();
    EXPECT_EQ(Number(saucer), "4");
    EXPECT_EQ(Number(gone), "");
    EXPECT_EQ(Number(reaper), "1");
    EXPECT_TRUE(master->objImageJailBalls[static_cast<std::size_t>(reaper.jailIndex)]->ActiveSelf());
    master->ResetAllUFOHpUI();
    master->ResetAllJailBallUI();
    EXPECT_EQ(Number(saucer), "");
    EXPECT_FALSE(master->objImageJailBalls[static_cast<std::size_t>(reaper.jailIndex)]->ActiveSelf());
}

TEST_F(HpMarkersTest, AReaperMarkerShowsTheLockedColours) {
    const Ball& reaper = Reaper({true, false, true, false, true}, 2, {0.0f, 0.0f});
    const std::size_t i = static_cast<std::size_t>(reaper.jailIndex);
    // Renderers A to E follow the order of the five flags passed in, so the locked colours 0, 2
    // and 4 light A, C and E.
    const bool shown[] = {master->spriteJailBallA[i]->GetNode().ActiveSelf(), master->spriteJailBallB[i]->GetNode().ActiveSelf(),
                          master->spriteJailBallC[i]->GetNode().ActiveSelf(), master->spriteJailBallD[i]->GetNode().ActiveSelf(),
                          master->spriteJailBallE[i]->GetNode().ActiveSelf()};
    EXPECT_TRUE(shown[0]);
    EXPECT_FALSE(shown[1]);
    EXPECT_TRUE(shown[2]);
    EXPECT_FALSE(shown[3]);
    EXPECT_TRUE(shown[4]);
    EXPECT_EQ(master->objImageJailBalls[i]->Parent(), &reaper.GetNode());
}

// Two digits are all the boss's label holds: higher numbers show 99, lower ones 0.
TEST_F(HpMarkersTest, TheBossNumberIsClampedToWhatItsLabelShows) {
    struct Case {
        int hp;
        std::string shown;
        float onesX;
    };
    // Unlike a saucer's number, the whole value is clamped here, so 105 reads 99 and not 95.
    for (const Case& c : {Case{5, "5", 0.0f}, Case{42, "42", 0.1f}, Case{105, "99", 0.1f}, Case{-4, "0", 0.0f}}) {
        SCOPED_TRACE(c.hp);
        master->ChangeBossHpUI(c.hp);
        EXPECT_EQ(Digits(*master->spriteBossHPTen) + Digits(*master->spriteBossHPOne), c.shown);
        EXPECT_FLOAT_EQ(master->spriteBossHPOne->GetNode().localPosition.x, c.onesX);
        EXPECT_FLOAT_EQ(master->spriteBossHPOne->GetNode().localPosition.y, 0.25f);
    }
    // Checked after a row with a single digit: the tens place stays at -0.1 and only the ones
    // digit moves.
    EXPECT_FLOAT_EQ(master->spriteBossHPTen->GetNode().localPosition.x, -0.1f);
}

}  // namespace
