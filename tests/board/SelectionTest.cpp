#include <functional>
#include <string>
#include <vector>

#include "board/LinkFixture.h"
#include "platform/FrameAnimator.h"
#include "platform/Node.h"

namespace {

using Kind = DataMaster::BallType;

class SelectionTest : public LinkFixture {};

struct JoinCase {
    std::string name;
    std::function<void(Ball&)> from;
    std::function<void(Ball&)> to;
    bool joins;
};

void Yellow(Ball& b) { b.InitBall(Kind::Yellow, 1); }
void Blue(Ball& b) { b.InitBall(Kind::Blue, 1); }

TEST_F(SelectionTest, TheJoinTableDecidesWhoLinks) {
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
        Ball& x = Pop();
        Ball& n = Pop();
        c.from(x);
        c.to(n);
        EXPECT_EQ(master->CanJoin(x, n), c.joins);
    }
}

TEST_F(SelectionTest, AReaperJoinsOnlyThroughTheColourTheLinkStartedWith) {
    const std::array<bool, 5> lockedYellow{true, false, false, false, false};
    Ball& start = Place(Kind::Yellow, {-2.45f, -3.6f});
    Ball& reaper = Place(Kind::Yellow, {-1.75f, -3.6f});
    reaper.InitLink();
    reaper.InitReaperBall(lockedYellow, 3, 0, 0, 0);
    Ball& yellow = Place(Kind::Yellow, {-1.05f, -3.6f});
    Ball& blue = Place(Kind::Blue, {-1.05f, -2.9f});
    master->FindClickMatchBalls(&start);
    EXPECT_EQ(master->checkList.size(), 3u);
    EXPECT_TRUE(master->CanJoin(reaper, yellow));
    EXPECT_FALSE(master->CanJoin(reaper, blue));
}

TEST_F(SelectionTest, ALinkBallGathersEveryNeighbourAndTheirColours) {
    Ball& link = Place(Kind::Yellow, {0.0f, 0.0f});
    link.InitLink();
    const std::vector<Ball*> blues = {&Place(Kind::Blue, {-0.7f, 0.0f}), &Place(Kind::Blue, {-1.4f, 0.0f})};
    const std::vector<Ball*> greens = {&Place(Kind::Green, {0.7f, 0.0f}), &Place(Kind::Green, {1.4f, 0.0f})};
    Ball& bomb = Place(Kind::Yellow, {0.0f, 0.7f});
    bomb.InitBomb(DataMaster::BombType::BombS);
    Place(Kind::Blue, {0.0f, 3.0f});
    master->FindClickMatchBalls(blues[1]);
    EXPECT_EQ(master->checkList.size(), 6u);
}

TEST_F(SelectionTest, TheCountRuleOnReleaseDecidesWhatPops) {
    struct Case {
        std::string name;
        int plain;
        int jelly;
        bool pops;
    };
    for (const Case& c : {Case{"two plain balls", 2, 0, true}, Case{"plain and jelly", 1, 1, false},
                          Case{"one ball", 1, 0, false}, Case{"two plain and a jelly", 2, 1, true}}) {
        SCOPED_TRACE(c.name);
        master->ClearAllBall();
        std::vector<Ball*> balls = Line(c.plain + c.jelly, Kind::Purple);
        for (int j = 0; j < c.jelly; ++j) balls[static_cast<std::size_t>(c.plain + j)]->AddCover(1);
        scene.AdvanceFrame();
        const int turns = master->leftTurn;
        Touch(*balls[0]);
        EXPECT_EQ(master->checkList.size(), balls.size());
        Release();
        EXPECT_EQ(balls[0]->IsDead(), c.pops);
        EXPECT_EQ(master->leftTurn, c.pops ? turns - 1 : turns);
        EXPECT_TRUE(master->checkList.empty());
        StepSeconds(0.6f);
    }
}

TEST_F(SelectionTest, DraggingOffTheLinkDropsItAndSelectsTheNewOneNextStep) {
    const std::vector<Ball*> reds = Line(3, Kind::White);
    const std::vector<Ball*> greens = Line(3, Kind::Green, -2.2f);
    scene.AdvanceFrame();
    Touch(*reds[0]);
    EXPECT_EQ(master->checkList.size(), 3u);
    EXPECT_TRUE(master->isSelectBlack);
    Touch(*reds[2]);
    EXPECT_EQ(master->checkList.size(), 3u);
    Touch(*greens[1]);
    EXPECT_TRUE(master->checkList.empty());
    Touch(*greens[1]);
    ASSERT_EQ(master->checkList.size(), 3u);
    EXPECT_EQ(master->checkList[0].Get(), greens[1]);
}

TEST_F(SelectionTest, ALinkOfThreeShowsItsLengthAtTheTouchedBall) {
    const std::vector<Ball*> balls = Line(4, Kind::Blue);
    balls[3]->AddCover(1);
    scene.AdvanceFrame();
    Calls().Clear();
    Touch(*balls[0]);
    const std::string label = Calls().Calls().back();
    // The members are focused from the last to the first, so the looks end at the touched ball.
    EXPECT_EQ(label.rfind("UIManager::SetBombBornExpect(3, (-2.45", 0), 0u) << label;
    EXPECT_TRUE(balls[0]->IsGlowShown());
    bool shownAtTouch = false;
    for (const std::string& call : Calls().Calls()) {
        if (call.rfind("UIManager::ShowChainUI(3, ", 0) == 0) shownAtTouch = true;
    }
    EXPECT_TRUE(shownAtTouch);
    Release();
    EXPECT_FALSE(balls[0]->IsGlowShown());
}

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

TEST_F(DimOverlayTest, ATurnHalfWayStartsFromWhereTheOtherStateStood) {
    const std::vector<Ball*> balls = Line(3, Kind::Green);
    scene.AdvanceFrame();
    Touch(*balls[0]);
    StepSeconds(0.05f);
    const float t = master->aniSelectBlack->NormalizedTime();
    ASSERT_GT(t, 0.0f);
    ASSERT_LT(t, 1.0f);
    Release();
    EXPECT_EQ(master->aniStateInfo.name, "SelectBlack");
    EXPECT_FLOAT_EQ(master->aniSelectBlack->NormalizedTime(), 1.0f - t);
}

}  // namespace
