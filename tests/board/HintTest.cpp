#include <algorithm>
#include <set>
#include <vector>

#include "board/LinkFixture.h"
#include "platform/FrameAnimator.h"
#include "platform/Node.h"
#include "platform/Widgets.h"

namespace {

using Goal = DataMaster::GoalType;
using BombKind = DataMaster::BombType;

class HintTest : public LinkFixture {
protected:
    // The board as laid out, held in place while the searches look at it frame by frame.
    void Hold() {
        for (const BallHandle& handle : master->ballList) handle.Get()->SetLockPosition(true);
        scene.AdvanceFrame();
    }

    // Steps until the world answers its queries as before over a whole second, so that the
    // searches take the links they kept; false if it never does within a minute.
    bool SettleToRest() {
        for (int second = 0; second < 60; ++second) {
            const std::uint64_t before = physics->QueryRevision();
            StepSeconds(1.0f);
            if (physics->QueryRevision() == before) return true;
        }
        return false;
    }

    // A step whose goal set is `goals`, every other goal met.
    void Goals(std::initializer_list<Goal> goals) { master->SetGoalFlags(GoalTypeSet(goals)); }

    // Runs one hint search as the clock starts it (the countdown just went from 3 to 2) to its end.
    std::set<Ball*> Hint() {
        master->autoFindTime = 2;
        master->PlayAutoFindMatchBall();
        RunOut("PlayAutoFindMatchBall");
        return Shown();
    }
    void NoMoveSearch() {
        master->autoFindTime = 4;
        master->PlayFindNotAbleConnect();
        RunOut("PlayFindNotAbleConnect");
    }
    void RunOut(std::string_view search) {
        for (int frame = 0; frame < 2000 && master->IsRunning(search); ++frame) scene.AdvanceFrame();
        ASSERT_FALSE(master->IsRunning(search));
    }
    std::set<Ball*> Shown() const {
        std::set<Ball*> shown;
        for (const BallHandle& handle : master->ShownHint()) shown.insert(handle.Get());
        return shown;
    }
    static std::set<Ball*> Set(const std::vector<Ball*>& balls) { return {balls.begin(), balls.end()}; }
    bool ShakeLit() const { return ui->IsActivedForceButtonEffect(); }

    // n balls of a colour in a row from x, 0.7 apart, so that they touch.
    std::vector<Ball*> Row(int n, Kind colour, float x, float y) {
        std::vector<Ball*> balls;
        for (int i = 0; i < n; ++i) balls.push_back(&Place(colour, {x + 0.7f * static_cast<float>(i), y}));
        return balls;
    }
};

TEST_F(HintTest, AFingerOnTheScreenStartsNoSearch) {
    Goals({Goal::Score});
    Row(4, Kind::Blue, -2.45f, -3.6f);
    Hold();
    scene.GetInput().ReportTouch(true, {10.0f, 10.0f});
    scene.AdvanceFrame();
    EXPECT_TRUE(Hint().empty());
}

TEST_F(HintTest, ALargeBombGoalHintsTheFirstLinkOfTenEvenWithALargerOneLater) {
    Goals({Goal::Special});
    master->bombGoalCounts[ToInt(BombKind::BombL)] = 1;
    const std::vector<Ball*> eleven = Line(11, Kind::Green, -3.6f);
    Line(14, Kind::Purple, -1.5f);
    Hold();
    EXPECT_EQ(Hint(), Set(eleven));
}

TEST_F(HintTest, ALineBombGoalWithoutALinkOfEightOrNineHintsTheLastCandidatesLink) {
    Goals({Goal::Special});
    master->bombGoalCounts[ToInt(BombKind::BombMHor)] = 1;
    Row(5, Kind::Yellow, -2.45f, -3.6f);
    const std::vector<Ball*> last = Row(3, Kind::Blue, -2.45f, -1.5f);
    Hold();
    EXPECT_EQ(Hint(), Set(last));
}

TEST_F(HintTest, AWantedColourBeatsALargerLinkAndOnlyALargerWantedLinkReplacesIt) {
    // Yellow is done and Blue still wanted.
    for (const bool largerBlueLater : {false, true}) {
        SCOPED_TRACE(largerBlueLater ? "a Blue 5 later" : "no other Blue link");
        while (!master->ballList.empty()) master->ReturnBall(master->ballList.back().Get());
        Goals({Goal::Star});
        master->starGoalCounts = {0, 0, 10, 0, 0};
        Row(8, Kind::Yellow, -2.45f, -3.6f);
        Place(Kind::Yellow, {-2.45f, -2.9f});
        const std::vector<Ball*> blueThree = Row(3, Kind::Blue, -2.45f, -1.5f);
        Row(4, Kind::Yellow, 0.5f, -1.5f);
        const std::vector<Ball*> blueFive = largerBlueLater ? Row(5, Kind::Blue, -2.45f, 0.2f) : std::vector<Ball*>{};
        Hold();
        EXPECT_EQ(Hint(), Set(largerBlueLater ? blueFive : blueThree));
    }
}

TEST_F(HintTest, AnOpenJellyGoalPrefersALinkWithAJellyBallOverALargerPlainOne) {
    Goals({Goal::Jelly});
    Row(8, Kind::Yellow, -2.45f, -3.6f);
    std::vector<Ball*> jellyLink = Row(3, Kind::Blue, -2.45f, -1.5f);
    jellyLink[1]->AddCover(1);
    Hold();
    EXPECT_EQ(Hint(), Set(jellyLink));
}

TEST_F(HintTest, SaucersAddNothingToALinksSize) {
    Goals({Goal::Score});
    Row(2, Kind::Green, -2.45f, -3.6f);
    for (Ball* saucer : Row(2, Kind::Yellow, -1.05f, -3.6f)) saucer->InitUFO(ToInt(Kind::Green), 3, 0);
    Hold();
    EXPECT_TRUE(Hint().empty()) << "two balls and two saucers make no move";
    Place(Kind::Green, {0.35f, -3.6f});
    Hold();
    EXPECT_EQ(Hint().size(), 5u) << "with a third ball they do";
}

// What the hint read of a link is kept with it while the board stands still: a saucer's lock or
// countdown changed meanwhile is seen by the next search.
TEST_F(HintTest, ALockOrCountdownChangedOnABoardAtRestChangesTheNextHint) {
    for (const bool byLock : {true, false}) {
        SCOPED_TRACE(byLock ? "a jail's lock" : "a time bomb's countdown");
        while (!master->ballList.empty()) master->ReturnBall(master->ballList.back().Get());
        Goals({byLock ? Goal::Jail : Goal::TimeBomb});
        const std::vector<Ball*> larger = Row(6, Kind::Yellow, -2.45f, -3.6f);
        const std::vector<Ball*> withSaucer = Row(4, Kind::Green, -2.45f, -1.5f);
        Ball& saucer = *withSaucer.back();
        saucer.InitUFO(ToInt(Kind::Green), 0, 0);
        Hold();
        ASSERT_TRUE(SettleToRest());
        LinkInput<int>& field = byLock ? saucer.lockCount : saucer.timeCount;
        EXPECT_EQ(Hint(), Set(larger)) << "a plain saucer marks nothing";
        field = 2;
        EXPECT_EQ(Hint(), Set(withSaucer)) << "a counted one is preferred";
        field = 0;
        EXPECT_EQ(Hint(), Set(larger));
    }
}

// The rings of a hint shown again, over the same link or one grown by a piece, play from their
// start frame by frame as those of the first showing did.
TEST_F(HintTest, AHintShownAgainPlaysItsRingsAsAFirstShowingDoes) {
    Goals({Goal::Score});
    std::vector<Ball*> link = Row(4, Kind::Blue, -2.45f, -3.6f);
    Hold();
    ASSERT_TRUE(SettleToRest());
    // Each frame after the showing: every ring's scale and alpha, and its piece's sorting.
    const auto ringsFrameByFrame = [&] {
        std::vector<std::vector<float>> frames;
        for (int frame = 0; frame < 12; ++frame) {
            std::vector<float> looks;
            for (const Ball* piece : link) {
                looks.push_back(piece->aniFocusBall->GetNode().localScale.x);
                looks.push_back(piece->spriteGlowFocus->color.a);
                looks.push_back(static_cast<float>(piece->CurrentSorting()));
            }
            frames.push_back(looks);
            scene.AdvanceFrame();
        }
        return frames;
    };
    ASSERT_EQ(Hint(), Set(link));
    const std::vector<std::vector<float>> first = ringsFrameByFrame();
    ASSERT_NE(first.front(), first.back()) << "the rings play";

    ASSERT_EQ(Hint(), Set(link));
    EXPECT_EQ(ringsFrameByFrame(), first) << "the same link";

    link.push_back(&Place(Kind::Blue, {0.35f, -3.6f}));
    Hold();
    ASSERT_TRUE(SettleToRest());
    ASSERT_EQ(Hint(), Set(link));
    const std::vector<std::vector<float>> grown = ringsFrameByFrame();
    for (std::size_t frame = 0; frame < grown.size(); ++frame) {
        for (std::size_t look = 0; look < grown[frame].size(); ++look)
            EXPECT_EQ(grown[frame][look], first[frame][look % 3]) << "a link grown by a piece, frame " << frame;
    }
}

TEST_F(HintTest, NoMoveLeftLightsTheShakeButtonAndTheShakeIsThenFree) {
    PlayStage(30, {.limit = 20});
    Goals({Goal::Score});
    master->leftTurn = 20;
    Row(4, Kind::Yellow, -2.45f, -3.6f)[1]->InitBall(Kind::Blue, 0);
    Place(Kind::Green, {0.7f, -2.0f});
    Hold();
    NoMoveSearch();
    ASSERT_TRUE(ShakeLit());
    master->OnClickedAddForceButton();
    EXPECT_EQ(master->leftTurn, 20) << "a lit shake costs no turn";
    EXPECT_FALSE(ShakeLit());
}

TEST_F(HintTest, ABombOnABoardWithoutAMoveKeepsTheShakeButtonDark) {
    Goals({Goal::Score});
    Place(Kind::Yellow, {-2.45f, -3.6f});
    Place(Kind::Blue, {-1.75f, -3.6f});
    Place(Kind::Yellow, {0.0f, -3.6f}).InitBomb(BombKind::BombS);
    Hold();
    NoMoveSearch();
    EXPECT_FALSE(ShakeLit());
    EXPECT_TRUE(Hint().empty());
    EXPECT_FALSE(ShakeLit());
}

TEST_F(HintTest, AClearAllBoardThatCanNoLongerBeClearedEndsTheStageWithNoContinue) {
    PlayStage(45, {.clearStarGoals = {0, 0, 1, 0, 0}});
    Goals({Goal::ClearAllStar});
    master->clearStarGoalCounts = {0, 0, 1, 0, 0};
    Place(Kind::Blue, {-2.45f, -3.6f});
    Place(Kind::Blue, {1.75f, -3.6f});
    Row(2, Kind::Yellow, -1.05f, -3.6f);
    Hold();
    Hint();
    EXPECT_EQ(master->retryCount, -1);
    EXPECT_FALSE(master->IsGameMode);
    EXPECT_FALSE(master->isPlayable);
}

TEST_F(HintTest, AClearAllBoardWithALinkLeftGoesOn) {
    PlayStage(45, {.clearStarGoals = {0, 0, 1, 0, 0}});
    Goals({Goal::ClearAllStar});
    master->clearStarGoalCounts = {0, 0, 1, 0, 0};
    const std::vector<Ball*> blue = Row(3, Kind::Blue, -2.45f, -3.6f);
    Hold();
    EXPECT_EQ(Hint(), Set(blue));
    EXPECT_TRUE(master->IsGameMode);
    EXPECT_EQ(master->retryCount, 0);
}

TEST_F(HintTest, ATouchStopsEverySearchEvenInItsLastWalk) {
    // Twenty pieces of no move: the hint's goal-aware walk and its last walk over every piece take
    // a frame a piece; the no-move search takes a frame a piece too.
    Goals({Goal::Score});
    // Five colours over rows of eight: no two neighbours share one.
    const Kind colours[] = {Kind::Yellow, Kind::Green, Kind::Blue, Kind::Purple, Kind::White};
    for (int i = 0; i < 20; ++i) {
        Place(colours[i % 5], {-2.45f + 0.7f * static_cast<float>(i % 8), -3.6f + 0.7f * static_cast<float>(i / 8)});
    }
    Hold();
    const struct {
        const char* search;
        int framesBeforeTouch;
    } rows[] = {{"PlayAutoFindMatchBall", 30}, {"PlayFindNotAbleConnect", 10}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.search);
        if (std::string_view(row.search) == "PlayAutoFindMatchBall") {
            master->autoFindTime = 2;
            master->PlayAutoFindMatchBall();
        } else {
            master->autoFindTime = 4;
            master->PlayFindNotAbleConnect();
        }
        for (int frame = 0; frame < row.framesBeforeTouch; ++frame) scene.AdvanceFrame();
        ASSERT_TRUE(master->IsRunning(row.search));
        master->autoFindTime = master->autoFindTimeMax = 7;
        scene.AdvanceFrame();
        scene.AdvanceFrame();
        EXPECT_FALSE(master->IsRunning(row.search));
        RunOut(row.search);
        EXPECT_FALSE(ShakeLit()) << "a stopped search lights nothing";
    }
}

// The clock ticks once a second; after a touch stage 10 looks for a move at its second tick and
// hints at its fourth, later stages at their third and fifth.
TEST_F(HintTest, TheIdleTimesFollowTheStage) {
    const struct {
        int stage;
        int noMoveTick;
        int hintTick;
    } rows[] = {{10, 2, 4}, {11, 3, 5}};
    for (const auto& row : rows) {
        for (const bool withMove : {true, false}) {
            SCOPED_TRACE(testing::Message() << "stage " << row.stage << (withMove ? " with a move" : " without"));
            while (!master->ballList.empty()) master->ReturnBall(master->ballList.back().Get());
            master->StopAllSequences();
            master->HideAllGlowBall();
            ui->SetActiveForceButtonEffect(false);
            player->SetStageNum(row.stage);
            master->InitVariable();
            master->SetGoalFlags(GoalTypeSet{Goal::Score});
            master->isPlayable = master->IsGameMode = true;
            if (withMove) {
                Row(3, Kind::White, -2.45f, -3.6f);
            } else {
                Row(2, Kind::White, -2.45f, -3.6f);
                Place(Kind::Green, {0.7f, -3.6f});
            }
            Hold();
            const float start = scene.GetClock().RealtimeSinceStartup();
            master->TimeCounter();
            float litAfter = 0.0f;
            for (int frame = 0; frame < 7 * 60 && litAfter == 0.0f; ++frame) {
                scene.AdvanceFrame();
                if (withMove ? !Shown().empty() : ShakeLit()) litAfter = scene.GetClock().RealtimeSinceStartup() - start;
            }
            // The search that lights it runs a few frames into the second of its tick.
            EXPECT_EQ(static_cast<int>(litAfter), withMove ? row.hintTick : row.noMoveTick);
        }
    }
}

}  // namespace
