/*
 * Lays out small boards and checks which pieces link, what a press, a slide and a release do to
 * the selection, and how the label, gauge and dimming follow it. FindClickMatchBalls and Touch
 * fill checkList, the selection in hand, while FindMatchBalls called with false leaves its result
 * in recommandList. Tests that touch first advance one frame after placing the pieces. Tests that
 * run several cases on one fixture clear the board, drop the selection or use pairs that do not
 * pop, so that one case leaves nothing behind for the next.
 */
#include <functional>
#include <string>
#include <vector>

#include "board/LinkFixture.h"
#include "platform/FrameAnimator.h"
#include "platform/Node.h"

namespace {

using Kind = DataMaster::BallType;

// Adds readers for the chain label to the fixture, so the tests can compare where the label is
// with where a ball's position says it belongs.
class SelectionTest : public LinkFixture {
protected:
    bool IsChainLabelShown() const { return ui->chainValue->GetNode().ActiveSelf(); }
    // Where the link-length label stands for a ball at a board position.
    platform::Vec2 ChainLabelAt(platform::Vec2 ball) const { return ui->ChangeUIVector(ball.x, ball.y + 1.275f); }
    // Drops the depth, which leaves a point that can be compared with ChainLabelAt: both are in
    // the UI's coordinates, not the board's.
    platform::Vec2 ChainLabelPosition() const { return ui->chainValue->GetNode().localPosition.XY(); }
};

// One row of the join table. The order of the two balls matters: a link ball takes a bomb in,
// while no row lets a rock pull anything.
struct JoinCase {
    std::string name;
    std::function<void(Ball&)> from;
    std::function<void(Ball&)> to;
    bool joins;
};

void Yellow(Ball& b) { b.InitBall(Kind::Yellow, 1); }
void Blue(Ball& b) { b.InitBall(Kind::Blue, 1); }

TEST_F(SelectionTest, TheJoinTableDecidesWhoLinks) {
    // Slot 0 is yellow's lock. With it set the reaper takes a yellow ball; with all five slots
    // false it does not.
    const std::array<bool, 5> lockedYellow{true, false, false, false, false};
    const std::array<bool, 5> noLocks{};
    const std::vector<JoinCase> cases = {
        {"same colour", Yellow, Yellow, true},
        {"other colour", Yellow, Blue, false},
        {"two jelly layers", Yellow,
         [](Ball& b) {
             Yellow(b);
             b.AddCover(2);
         },
         true},
        {"three layers", Yellow,
         [](Ball& b) {
             Yellow(b);
             b.AddCover(3);
         },
         false},
        {"saucer of the colour", Blue, [](Ball& b) { b.InitUFO(2, 1, 0); }, true},
        {"saucer of another colour", Yellow, [](Ball& b) { b.InitUFO(2, 1, 0); }, false},
        {"saucer links its colour", [](Ball& b) { b.InitUFO(2, 1, 0); }, Blue, true},
        {"link ball", Yellow, [](Ball& b) { b.InitLink(); }, true},
        {"link ball pulls a bomb", [](Ball& b) { b.InitLink(); },
         [](Ball& b) { b.InitBomb(DataMaster::BombType::BombS); }, true},
        {"bomb", Yellow, [](Ball& b) { b.InitBomb(DataMaster::BombType::BombS); }, false},
        {"rock", Yellow, [](Ball& b) { b.InitRock(1); }, false},
        {"rock pulls nothing", [](Ball& b) { b.InitRock(1); }, Yellow, false},
        {"reaper, yellow lock closed", Yellow,
         [&](Ball& b) {
             // The reaper is set up on top of a link ball. A plain link ball joins yellow, so the
             // row with no locks also shows that the reaper's own rule overrides the link ball's.
             b.InitLink();
             b.InitReaperBall(lockedYellow, 3, 0, 0, 0);
         },
         true},
        {"reaper, yellow lock open", Yellow,
         [&](Ball& b) {
             b.InitLink();
             b.InitReaperBall(noLocks, 3, 0, 0, 0);
         },
         false},
    };
    for (const JoinCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both balls are taken anew for the row, so covers and locks from an earlier row do not
        // carry over. No position is set, because the table is about the pair's kinds; reach is
        // tested through the searches below.
        Ball& x = Pop();
        Ball& n = Pop();
        c.from(x);
        c.to(n);
        EXPECT_EQ(master->CanJoin(x, n), c.joins);
    }
}

// The row is yellow, reaper, yellow, with a blue ball above the last one. The reaper must carry
// the link on to the second yellow without letting the blue in.
TEST_F(SelectionTest, AReaperJoinsOnlyThroughTheColourTheLinkStartedWith) {
    const std::array<bool, 5> lockedYellow{true, false, false, false, false};
    Ball& start = Place(Kind::Yellow, {-2.45f, -3.6f});
    Ball& reaper = Place(Kind::Yellow, {-1.75f, -3.6f});
    reaper.InitLink();
    reaper.InitReaperBall(lockedYellow, 3, 0, 0, 0);
    Ball& yellow = Place(Kind::Yellow, {-1.05f, -3.6f});
    Ball& blue = Place(Kind::Blue, {-1.05f, -2.9f});
    // This search has to come before the CanJoin checks, because what the reaper passes on depends
    // on the selection in hand. Without one the link ends at the reaper, as the test of the board
    // that stood still shows.
    master->FindClickMatchBalls(&start);
    EXPECT_EQ(master->checkList.size(), 3u);
    EXPECT_TRUE(master->CanJoin(reaper, yellow));
    EXPECT_FALSE(master->CanJoin(reaper, blue));
}

// The link ball stands in the middle, with two blues on its left, two greens on its right and a
// bomb above it, so both colours can meet only through it.
TEST_F(SelectionTest, ALinkBallGathersEveryNeighbourAndTheirColours) {
    Ball& link = Place(Kind::Yellow, {0.0f, 0.0f});
    link.InitLink();
    const std::vector<Ball*> blues = {&Place(Kind::Blue, {-0.7f, 0.0f}), &Place(Kind::Blue, {-1.4f, 0.0f})};
    const std::vector<Ball*> greens = {&Place(Kind::Green, {0.7f, 0.0f}), &Place(Kind::Green, {1.4f, 0.0f})};
    Ball& bomb = Place(Kind::Yellow, {0.0f, 0.7f});
    bomb.InitBomb(DataMaster::BombType::BombS);
    // This blue ball has a fitting colour but stands 2.3 above the bomb, the nearest piece, so it
    // must stay out of the count.
    Place(Kind::Blue, {0.0f, 3.0f});
    // Starting from the outer blue makes the search walk through its neighbour to the link ball
    // and out the other side.
    master->FindClickMatchBalls(blues[1]);
    // Two blues, the link ball, two greens and the bomb make six.
    EXPECT_EQ(master->checkList.size(), 6u);
}

// A search keeps each piece's neighbours until the world or the piece moves: the next search
// sees a piece moved in, a piece moved out, and a piece whose own place moved, as a fresh look would.
TEST_F(SelectionTest, TheNextSearchSeesWhatMovedSinceTheLast) {
    const std::vector<Ball*> line = Line(3, Kind::Yellow);
    Ball& other = Place(Kind::Yellow, {1.0f, 2.0f});
    // Returns the length of the link found from a piece, the piece itself included, so a ball with
    // no partner gives 1. It makes no selection by touch.
    const auto linkOf = [this](Ball& start) {
        master->FindMatchBalls(&start, false);
        return master->recommandList.size();
    };
    EXPECT_EQ(linkOf(*line[0]), 3u);
    EXPECT_EQ(linkOf(other), 1u);

    // The ball moves to the end of the row, and the link must be 4 from either end. Neighbours
    // kept from the first two searches would still give 3 and 1.
    other.SetLocalPosition({-0.35f, -3.6f});
    EXPECT_EQ(linkOf(*line[0]), 4u);
    EXPECT_EQ(linkOf(other), 4u);

    // Here the node is written directly, past the ball's own SetLocalPosition, so the search has
    // to notice the move from the node's position.
    other.GetNode().localPosition = {2.0f, 2.0f, 0.0f};
    EXPECT_EQ(linkOf(other), 1u);

    // Taking out the middle ball leaves the first and the third too far apart to join, so the link
    // falls from 3 to 1.
    line[1]->SetLocalPosition({2.5f, -3.6f});
    EXPECT_EQ(linkOf(*line[0]), 1u);
}

// A link is kept on its first piece while nothing moves; a piece that changes colour, dies, comes
// back, or a reaper whose lock opens, changes the next search's link as a fresh search would.
TEST_F(SelectionTest, TheNextSearchSeesWhatChangedOnABoardThatStoodStill) {
    const std::vector<Ball*> line = Line(3, Kind::Yellow);
    const auto linkOf = [this](Ball& start) {
        master->FindMatchBalls(&start, false);
        return master->recommandList.size();
    };
    EXPECT_EQ(linkOf(*line[0]), 3u);
    // The same search is repeated with nothing changed, so a link kept from the first call must
    // give the same answer.
    EXPECT_EQ(linkOf(*line[0]), 3u);
    // No piece moves from here on, so a check of positions alone would miss these changes. A blue
    // ball in the middle cuts the row to 1, and turning it yellow again restores 3.
    line[1]->SetBallType(Kind::Blue);
    EXPECT_EQ(linkOf(*line[0]), 1u);
    line[1]->SetBallType(Kind::Yellow);
    EXPECT_EQ(linkOf(*line[0]), 3u);
    line[2]->Dead();
    EXPECT_EQ(linkOf(*line[0]), 2u);
    line[2]->CancelDead();
    EXPECT_EQ(linkOf(*line[0]), 3u);
    // Three layers are one too many to join, as in the join table, so the middle ball now blocks
    // the row just as the blue one did.
    line[1]->AddCover(3);
    EXPECT_EQ(linkOf(*line[0]), 1u);

    const std::array<bool, 5> lockedYellow{true, false, false, false, false};
    // The second group stands at height 0, far above the first row, so the yellow balls of the two
    // groups cannot link with each other.
    Ball& start = Place(Kind::Yellow, {-2.45f, 0.0f});
    Ball& reaper = Place(Kind::Yellow, {-1.75f, 0.0f});
    reaper.InitLink();
    reaper.InitReaperBall(lockedYellow, 3, 0, 0, 0);
    Place(Kind::Yellow, {-1.05f, 0.0f});
    EXPECT_EQ(linkOf(start), 2u) << "with no selection in hand the reaper reaches no further";
    // Opening yellow's lock shuts the reaper to yellow, and the start is left alone. Note the
    // opposite senses: true in the array given to InitReaperBall means locked, true in isJailComp
    // means opened.
    reaper.isJailComp[0] = true;
    EXPECT_EQ(linkOf(start), 1u);
}

// The rows fit this rule: plain and jelly balls together must reach three, or the link must be two
// plain balls and nothing else. Two plain and a jelly count 3 and pop; two plain and a saucer
// count 2 and do not.
TEST_F(SelectionTest, TheCountRuleOnReleaseDecidesWhatPops) {
    struct Case {
        std::string name;
        int plain;
        int jelly;
        int saucers;
        bool pops;
    };
    for (const Case& c : {Case{"two plain balls", 2, 0, 0, true}, Case{"plain and jelly", 1, 1, 0, false},
                          Case{"one ball", 1, 0, 0, false}, Case{"two plain and a jelly", 2, 1, 0, true},
                          // A saucer is not counted and spoils the two-plain bonus.
                          Case{"two plain and a saucer", 2, 0, 1, false},
                          Case{"three plain and a saucer", 3, 0, 1, true}}) {
        SCOPED_TRACE(c.name);
        master->ClearAllBall();
        // The row is laid out in the order plain, jelly, saucers, and the index sums below rely on
        // it. With two plain balls and one saucer, the saucer is at index 2 + 0 + 0 = 2.
        std::vector<Ball*> balls = Line(c.plain + c.jelly + c.saucers, Kind::Purple);
        for (int j = 0; j < c.jelly; ++j) balls[static_cast<std::size_t>(c.plain + j)]->AddCover(1);
        for (int j = 0; j < c.saucers; ++j) {
            Ball& saucer = *balls[static_cast<std::size_t>(c.plain + c.jelly + j)];
            // The position is read before InitUFO and written back after it, so the saucer keeps
            // its place in the row whatever the set-up does to it.
            const platform::Vec2 at = saucer.Position();
            saucer.InitUFO(ToInt(Kind::Purple), 1, 0);
            saucer.SetLocalPosition(at);
        }
        scene.AdvanceFrame();
        const int turns = master->leftTurn;
        Touch(*balls[0]);
        // All pieces are selected, the saucer too, so a row that does not pop fails by its count
        // and not because the link was short.
        EXPECT_EQ(master->checkList.size(), balls.size());
        Release();
        EXPECT_EQ(balls[0]->IsDead(), c.pops);
        // A turn is spent only when the link pops; a refused release costs nothing.
        EXPECT_EQ(master->leftTurn, c.pops ? turns - 1 : turns);
        if (!c.pops) {
            EXPECT_EQ(master->matchCheckCount, c.plain + c.jelly);
        }
        EXPECT_TRUE(master->checkList.empty());
        // Gives the pop time to play out before the next case clears the board.
        StepSeconds(0.6f);
    }
}

// Leaving a link takes two steps. The first touch on a foreign ball only drops the old link, and
// the next one at the same place selects the new link.
TEST_F(SelectionTest, DraggingOffTheLinkDropsItAndSelectsTheNewOneNextStep) {
    const std::vector<Ball*> reds = Line(3, Kind::White);
    const std::vector<Ball*> greens = Line(3, Kind::Green, -2.2f);
    scene.AdvanceFrame();
    Touch(*reds[0]);
    EXPECT_EQ(master->checkList.size(), 3u);
    EXPECT_TRUE(master->isSelectBlack);
    // Another member of the same link is touched here, which must neither drop nor rebuild the
    // selection.
    Touch(*reds[2]);
    EXPECT_EQ(master->checkList.size(), 3u);
    Touch(*greens[1]);
    EXPECT_TRUE(master->checkList.empty());
    Touch(*greens[1]);
    ASSERT_EQ(master->checkList.size(), 3u);
    // The touched ball heads the list even though it stands in the middle of its row.
    EXPECT_EQ(master->checkList[0].Get(), greens[1]);
}

TEST_F(SelectionTest, ALinkOfThreeShowsItsLengthAtTheTouchedBall) {
    const std::vector<Ball*> balls = Line(4, Kind::Blue);
    // The fourth ball belongs to the link but has a jelly cover, so the label reads 3 and not 4.
    balls[3]->AddCover(1);
    scene.AdvanceFrame();
    Touch(*balls[0]);
    // The members are focused from the last to the first, so the looks end at the touched ball.
    EXPECT_TRUE(balls[0]->IsGlowShown());
    ASSERT_TRUE(IsChainLabelShown());
    EXPECT_EQ(ui->chainValue->text, "3");
    const platform::Vec2 expected = ChainLabelAt(balls[0]->Position());
    EXPECT_NEAR(ChainLabelPosition().x, expected.x, 10.0f);
    EXPECT_NEAR(ChainLabelPosition().y, expected.y, 10.0f);
    EXPECT_FALSE(ui->ImageBornBomb->GetNode().ActiveSelf()) << "three balls make no bomb";
    Release();
    EXPECT_FALSE(balls[0]->IsGlowShown());
    EXPECT_FALSE(IsChainLabelShown());
}

// The press itself is registered on empty space, so isTouched is set although nothing is selected.
// Later the same empty point must leave the list, the touched ball and the dimming as they were.
TEST_F(SelectionTest, APressOnEmptySpaceKeepsTheSelection) {
    const std::vector<Ball*> balls = Line(3, Kind::Green);
    const platform::Vec2 empty{0.35f, 1.0f};
    scene.AdvanceFrame();
    TouchAt(empty);
    EXPECT_TRUE(master->checkList.empty());
    EXPECT_TRUE(master->isTouched);
    // Sliding from empty space onto a ball selects it: the press runs every step.
    Touch(*balls[1]);
    ASSERT_EQ(master->checkList.size(), 3u);
    TouchAt(empty);
    ASSERT_EQ(master->checkList.size(), 3u);
    EXPECT_EQ(master->checkList[0].Get(), balls[1]);
    EXPECT_EQ(master->touchBall.Get(), balls[1]);
    EXPECT_TRUE(master->isSelectBlack);
}

// Two layers is the limit for starting a link, the same as for joining one. From three layers on,
// the touched ball selects nothing although two plain partners lie beside it.
TEST_F(SelectionTest, OnlyAThinJellyCoverLetsABallStartALink) {
    for (const int layers : {1, 2, 3, 4}) {
        SCOPED_TRACE(layers);
        master->ClearAllBall();
        const std::vector<Ball*> balls = Line(3, Kind::Green);
        balls[0]->AddCover(layers);
        ASSERT_EQ(balls[0]->Hp(), layers);
        scene.AdvanceFrame();
        Touch(*balls[0]);
        if (layers <= 2) {
            ASSERT_EQ(master->checkList.size(), 3u);
            EXPECT_EQ(master->checkList[0].Get(), balls[0]);
            EXPECT_TRUE(master->isSelectBlack);
        } else {
            EXPECT_TRUE(master->checkList.empty());
            EXPECT_FALSE(master->isSelectBlack);
        }
        Release();
        StepSeconds(0.6f);
    }
}

TEST_F(SelectionTest, ACoveredSaucerNeitherJoinsNorStartsALink) {
    for (const bool isDouble : {false, true}) {
        SCOPED_TRACE(isDouble ? "double cover" : "single cover");
        master->ClearAllBall();
        const std::vector<Ball*> blues = Line(3, Kind::Blue);
        // The saucer stands next to the middle blue and has the same colour, so without its cover
        // it would be a partner. That makes the cover the reason for both refusals below.
        Ball& saucer = Place(Kind::Blue, {-1.75f, -2.9f});
        saucer.InitUFO(ToInt(Kind::Blue), 1, 0);
        saucer.SetLocalPosition({-1.75f, -2.9f});
        saucer.AddUfoCover(isDouble);
        ASSERT_TRUE(saucer.isCoverUfo);
        EXPECT_FALSE(master->CanJoin(*blues[1], saucer));
        EXPECT_FALSE(master->CanJoin(saucer, *blues[1]));
        scene.AdvanceFrame();
        Touch(saucer);
        EXPECT_TRUE(master->checkList.empty());
        EXPECT_FALSE(master->isSelectBlack);
        Release();
        Touch(*blues[1]);
        // The three blues link without the saucer above them, and it is not taken as the target
        // either.
        EXPECT_EQ(master->checkList.size(), 3u);
        EXPECT_FALSE(master->isTargetUFO);
        // Dropped by hand so the lift does not pop the blues.
        master->UnMarkAll();
        Release();
    }
}

TEST_F(SelectionTest, TheGameFlowFlagsHoldTheTouchBack) {
    // The flag is a pointer to a member, so one loop can drive different switches. The blocking
    // field holds the value that stops touches: false for IsGameMode, true for the three waiting
    // and clear flags.
    struct Case {
        std::string name;
        bool GameMaster::*flag;
        bool blocking;
    };
    const std::vector<Case> cases = {
        {"not in game mode", &GameMaster::IsGameMode, false},
        {"waiting for game over", &GameMaster::isWaitGameOver, true},
        {"waiting for the turn", &GameMaster::isWaitTurnDelay, true},
        {"stage cleared", &GameMaster::isStageClear, true},
    };
    // A jelly partner keeps the pair from popping, so the same two balls serve every case.
    const std::vector<Ball*> balls = Line(2, Kind::White);
    balls[1]->AddCover(1);
    scene.AdvanceFrame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        master->*c.flag = c.blocking;
        Touch(*balls[0]);
        EXPECT_TRUE(master->checkList.empty());
        EXPECT_FALSE(master->isTouched);
        // The same finger selects once the flag is back.
        master->*c.flag = !c.blocking;
        Touch(*balls[0]);
        EXPECT_EQ(master->checkList.size(), 2u);
        // One plain and one jelly ball count 2 without the two-plain bonus, so the release empties
        // the selection but leaves both balls alive for the next flag.
        Release();
        EXPECT_TRUE(master->checkList.empty());
        EXPECT_FALSE(balls[0]->IsDead());
    }
}

// Two different counts are at work. Two plain balls and a jelly reach the threshold with three
// members, yet the label shows 2.
TEST_F(SelectionTest, OnlyALinkOfThreeGetsTheChainLabel) {
    struct Case {
        std::string name;
        int plain;
        int jelly;
        int label;  // 0: no label
    };
    for (const Case& c : {Case{"one ball", 1, 0, 0}, Case{"two balls", 2, 0, 0}, Case{"three balls", 3, 0, 3},
                          // The label counts plain balls, the threshold counts members.
                          Case{"two plain and a jelly", 2, 1, 2}}) {
        SCOPED_TRACE(c.name);
        master->ClearAllBall();
        std::vector<Ball*> balls = Line(c.plain + c.jelly, Kind::Yellow);
        for (int j = 0; j < c.jelly; ++j) balls[static_cast<std::size_t>(c.plain + j)]->AddCover(1);
        scene.AdvanceFrame();
        // Hides whatever the last case left on screen, so a label seen after the touch comes from
        // this touch.
        ui->HideChainUI();
        Touch(*balls[0]);
        ASSERT_EQ(master->checkList.size(), balls.size());
        if (c.label == 0) {
            EXPECT_FALSE(IsChainLabelShown());
            EXPECT_FALSE(balls[0]->IsGlowShown());
        } else {
            ASSERT_TRUE(IsChainLabelShown());
            EXPECT_EQ(ui->chainValue->text, std::to_string(c.label));
            // The balls settle a little while the finger is down; neighbours stand 70 px apart.
            const platform::Vec2 expected = ChainLabelAt(balls[0]->Position());
            EXPECT_NEAR(ChainLabelPosition().x, expected.x, 10.0f);
            EXPECT_NEAR(ChainLabelPosition().y, expected.y, 10.0f);
        }
        Release();
        StepSeconds(0.6f);
    }
}

// While the goal is open the gauge's maximum is overCountLine, whatever the rank mode. Once it is
// closed, the link rankings aim one above the record, so 5 gives 6, or at 3 when there is no
// record. The other modes leave the gauge alone.
TEST_F(SelectionTest, TheOverLinkGaugeFollowsTheGoalAndTheRankMode) {
    using Rank = DataMaster::RankGameType;
    struct Case {
        std::string name;
        bool goalClosed;
        Rank rank;
        int maxLink;
        int gaugeMax;  // 0: the gauge is not fed
    };
    const std::vector<Case> cases = {
        {"goal open", false, Rank::End, 0, 7},
        {"goal open in a rank mode", false, Rank::TurnLink, 4, 7},
        {"link ranking, no record yet", true, Rank::TurnLink, 0, 3},
        {"link ranking with a record", true, Rank::TurnLink, 5, 6},
        {"timed link ranking", true, Rank::TimeLink, 5, 6},
        {"score ranking", true, Rank::TurnScore, 5, 0},
        {"normal stage", true, Rank::End, 5, 0},
    };
    // Three plain balls and a jelly one: the gauge counts only the plain ones.
    const std::vector<Ball*> balls = Line(4, Kind::Green);
    balls[3]->AddCover(1);
    scene.AdvanceFrame();
    master->overCountLine = 7;
    ui->SetActiveOverLinkGauge(true);
    // No count can be -1, so finding it again after the focus proves that the gauge was not
    // written.
    constexpr int untouched = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        master->isClearOverGoal = c.goalClosed;
        master->rankGameType = c.rank;
        master->maxLinkCount = c.maxLink;
        master->FindClickMatchBalls(balls[0]);
        ASSERT_EQ(master->checkList.size(), 4u);
        // Reset after the search and right before FocusBall, so any new value must come from the
        // focus itself.
        ui->uiOverCount = ui->uiOverCountMax = untouched;
        master->FocusBall(balls[0]);
        if (c.gaugeMax == 0) {
            EXPECT_EQ(ui->uiOverCount, untouched);
            EXPECT_EQ(ui->uiOverCountMax, untouched);
        } else {
            EXPECT_EQ(ui->uiOverCount, 3);
            EXPECT_EQ(ui->uiOverCountMax, c.gaugeMax);
            EXPECT_EQ(ui->textOverLinkGauge->text, "3");
            EXPECT_EQ(ui->textOverLinkGaugeMax->text, std::to_string(c.gaugeMax));
        }
        // The selection is dropped by hand and never released, so the four balls stay on the board
        // for all the rows.
        master->UnMarkAll();
    }
}

// With the board closed even the press is not registered, unlike a press on empty space, which
// sets isTouched.
TEST_F(SelectionTest, NothingIsTouchedWhileTheBoardIsClosed) {
    const std::vector<Ball*> balls = Line(3, Kind::Yellow);
    scene.AdvanceFrame();
    master->isPlayable = false;
    Touch(*balls[0]);
    EXPECT_TRUE(master->checkList.empty());
    EXPECT_FALSE(master->isTouched);
}

}  // namespace

namespace {

class DimOverlayTest : public LinkFixture {};

// Selecting plays the dimming state and releasing plays its reverse. Half a second is enough for
// either to finish, so the alpha is read at rest: above zero while selected, exactly zero after.
TEST_F(DimOverlayTest, SelectingDimsTheBoardAndReleasingBrightensIt) {
    const std::vector<Ball*> balls = Line(3, Kind::Yellow);
    scene.AdvanceFrame();
    platform::FrameAnimator& overlay = *master->aniSelectBlack;
    Touch(*balls[0]);
    EXPECT_EQ(overlay.CurrentStateName(), "SelectBlack");
    StepSeconds(0.5f);
    const float dimmed = overlay.GetNode().alpha;
    EXPECT_GT(dimmed, 0.0f);
    Release();
    EXPECT_EQ(overlay.CurrentStateName(), "SelectBlack_Re");
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(overlay.GetNode().alpha, 0.0f);
}

// Releases while the board is still getting darker. The reverse must start at the mirrored point
// and not from full darkness.
TEST_F(DimOverlayTest, ATurnHalfWayStartsFromWhereTheOtherStateStood) {
    const std::vector<Ball*> balls = Line(3, Kind::Green);
    scene.AdvanceFrame();
    Touch(*balls[0]);
    StepSeconds(0.05f);
    const float t = master->aniSelectBlack->NormalizedTime();
    // The overlay has to be part way through here, since at 0 or 1 a mirrored start could not be
    // told from a plain one.
    ASSERT_GT(t, 0.0f);
    ASSERT_LT(t, 1.0f);
    Release();
    // The turn is read in the release step; the reverse then plays on for what is left of the frames.
    const GameMaster::AnimatorStateInfo turn = master->aniStateInfo;
    EXPECT_EQ(turn.name, "SelectBlack");
    // The release step may advance the animation before the state is read, so the recorded time
    // can lie a little after t but not before it.
    EXPECT_GE(turn.normalizedTime, t);
    EXPECT_LT(turn.normalizedTime, t + 0.2f);
    // A turn at 0.3 puts the reverse at 1 - 0.3 = 0.7. The small term absorbs float rounding, and
    // the 0.2 above allows for frames already played in the release step.
    EXPECT_GE(master->aniSelectBlack->NormalizedTime(), 1.0f - turn.normalizedTime - 1e-5f);
    EXPECT_LT(master->aniSelectBlack->NormalizedTime(), 1.0f - turn.normalizedTime + 0.2f);
}

}  // namespace
