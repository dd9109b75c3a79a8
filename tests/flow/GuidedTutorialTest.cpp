// The guided tutorials in frames on the shipped stages: the glowing links of stages 1, 2 and 4,
// the force button tour of stage 16 and the focus box of stage 125, each step with the action or
// the wait that moves it on.
#include <algorithm>
#include <string>

#include "flow/TutorialFixture.h"

namespace {

class GuidedTutorialTest : public TutorialFixture {
protected:
    // Handles whose ball is gone are skipped, and the numbers are sorted so that a test can
    // compare them without knowing the order in which the link was found.
    std::vector<int> GlowingNums() {
        std::vector<int> nums;
        for (const BallHandle& handle : Master().recommandList) {
            if (const Ball* ball = handle.Get()) nums.push_back(ball->BallNum);
        }
        std::ranges::sort(nums);
        return nums;
    }
    // The ball's board position is first turned into UI coordinates, because the hand lives there.
    // Both axes must agree to within one unit, which leaves room for rounding but not for a
    // neighbouring ball.
    bool HandOn(const Ball& ball) {
        const platform::Vec2 at = Ui().ChangeUIVector(ball.Position().x, ball.Position().y);
        const platform::Vec2 hand = HandAt();
        return std::abs(hand.x - at.x) < 1.0f && std::abs(hand.y - at.y) < 1.0f;
    }
    bool GoShown() { return Ui().objStageGoEffect->ActiveSelf(); }
};

TEST_F(GuidedTutorialTest, StageOneGlowsThreeYellowBallsTapsOnTheMiddleOneAndAnyLinkMovesOn) {
    Start(1);
    EXPECT_TRUE(Master().IsTutorialMission);
    EXPECT_EQ(FramesUntil([this] { return HandShown(); }), 3 * fps);
    EXPECT_EQ(Master().tutorialStep, 91);
    EXPECT_TRUE(Ui().IsShownTutoSmall());
    EXPECT_EQ(Ui().ShownTutoStep(), 0);
    Ball* middle = PieceNumbered(4);
    ASSERT_NE(middle, nullptr);
    EXPECT_EQ(middle->BallType(), DataMaster::BallType::Yellow);
    EXPECT_TRUE(HandOn(*middle));
    EXPECT_FALSE(Playable());
    // Input opens half a second after the hand has appeared, so for that time the link is pointed
    // out but cannot be popped yet.
    EXPECT_EQ(FramesUntil([this] { return Playable(); }), fps / 2);
    EXPECT_EQ(GlowingNums(), (std::vector<int>{3, 4, 5}));
    EXPECT_TRUE(Master().isSelectBlack) << "the board is dimmed around the link";

    // Any link that pops moves on, not only the glowing one.
    Ball* other = LinkStart(2, [](const std::vector<BallHandle>& link) {
        // A link is refused as soon as one of its balls is numbered 3 to 5. A link of 5 and 9
        // would not do, so the one popped here shares nothing with the glowing one.
        return std::ranges::none_of(link, [](const BallHandle& h) { return h.Get()->BallNum >= 3 && h.Get()->BallNum <= 5; });
    });
    ASSERT_NE(other, nullptr);
    PopAt(*other);
    EXPECT_EQ(Master().tutorialStep, 92) << "the board's gate moves the step";
    const int ended = FramesUntil([this] { return !Master().IsTutorialMission; });
    // The lower bound is needed too, since a negative count would slip through the upper one.
    EXPECT_GE(ended, 0);
    EXPECT_LE(ended, fps / 2);
    EXPECT_FALSE(HandShown());
    EXPECT_FALSE(Master().isSelectBlack);
    const int go = FramesUntil([this] { return GoShown(); });
    EXPECT_GE(go, fps);
    EXPECT_LE(go, fps + 2);
}

TEST_F(GuidedTutorialTest, StageOneLeftAloneGlowsTwentyOneWaitsAndThenPlayGoesOn) {
    Start(1);
    // The same timeline as in the test above: three seconds to the hand, then half a second to
    // input.
    ASSERT_EQ(FramesUntil([this] { return Playable(); }), 3 * fps + fps / 2);
    const int waited = FramesUntil([this] { return !Master().IsTutorialMission; });
    // The wait may already have begun before input opened, so counted from here it can be up to
    // half a second short.
    EXPECT_GE(waited, stepWaitFrames - fps / 2);
    EXPECT_LE(waited, stepWaitFrames);
    // Giving up ends on the same step as a popped link does, so what follows need not tell the two
    // apart.
    EXPECT_EQ(Master().tutorialStep, 92);
    EXPECT_TRUE(Playable());
    EXPECT_FALSE(HandShown());
}

TEST_F(GuidedTutorialTest, StagesTwoAndFourOpenWithAPictureThenGlowTheirBombLink) {
    // `picture` is the step shown first, `smallPicture` the one of the link phase, and `first` to
    // `last` are the numbers of the balls that must glow, both ends included.
    struct Case {
        int stage;
        int picture;
        int smallPicture;
        int first, last;
        DataMaster::BallType colour;
    };
    const Case cases[] = {{2, 61, 47, 11, 16, DataMaster::BallType::Green}, {4, 62, 48, 10, 17, DataMaster::BallType::White}};
    for (const Case& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage));
        // Each case gets a game of its own, so the second stage starts without anything left over
        // from the first. Frames must therefore be stepped through `fresh` and not through the
        // fixture's game.
        testing_support::HeadlessGame fresh;
        ASSERT_TRUE(fresh.Main().StartStage(c.stage));
        // One frame beyond the three seconds, so that the picture is already up when it is
        // checked.
        fresh.StepSeconds(3.0 + 1.0 / fps);
        EXPECT_EQ(Master().tutorialStep, 90);
        EXPECT_EQ(Ui().ShownTutoStep(), c.picture);
        EXPECT_FALSE(Ui().IsShownTutoSmall());
        EXPECT_FALSE(Master().IsActiveTutoFrameButton());
        fresh.StepSeconds(2.0);
        ASSERT_TRUE(Master().IsActiveTutoFrameButton()) << "the picture waits for a tap from 5 s";
        ASSERT_TRUE(Tap(Master().objTutoFrameButton));
        EXPECT_EQ(Master().tutorialStep, 91);
        // The tap is seen on the next beat, the picture goes in 0.5 s, the link phase follows and
        // opens input half a second later.
        fresh.StepSeconds(1.0);
        EXPECT_TRUE(Ui().IsShownTutoSmall()) << "the link phase begins within a second of the tap";
        fresh.StepSeconds(0.5);
        EXPECT_TRUE(Ui().IsShownTutoSmall());
        EXPECT_EQ(Ui().ShownTutoStep(), c.smallPicture);
        EXPECT_FALSE(Ui().imageTutorialText->GetNode().ActiveSelf()) << "the link phase hides the small picture";
        EXPECT_TRUE(Master().isPlayable);
        std::vector<int> want;
        for (int n = c.first; n <= c.last; ++n) want.push_back(n);
        EXPECT_EQ(GlowingNums(), want);
        for (int n = c.first; n <= c.last; ++n) {
            const Ball* ball = PieceNumbered(n);
            ASSERT_NE(ball, nullptr);
            EXPECT_EQ(ball->BallType(), c.colour);
        }
        // Ball 13 lies in both ranges, 11 to 16 and 10 to 17, so one number serves both stages.
        Ball* hand = PieceNumbered(13);
        ASSERT_NE(hand, nullptr);
        EXPECT_TRUE(HandOn(*hand));

        // Popping the glowing group makes the first bomb.
        const int bombsBefore = static_cast<int>(PiecesOf(DataMaster::BallType::Bomb).size());
        // The touch is held for three frames and then let go, with two more frames for the pop, so
        // the link goes through the real input path.
        fresh.TouchWorld(hand->Position());
        fresh.StepFrames(3);
        fresh.Release();
        fresh.StepFrames(2);
        EXPECT_EQ(Master().tutorialStep, 92);
        fresh.StepSeconds(1.0);
        EXPECT_FALSE(Master().IsTutorialMission);
        // Comparing with the count taken before the touch keeps the check right whatever number of
        // bombs the stage opens with.
        EXPECT_EQ(static_cast<int>(PiecesOf(DataMaster::BallType::Bomb).size()), bombsBefore + 1);
    }
}

TEST_F(GuidedTutorialTest, StageTwoWithoutATapBeginsTheLinkPhaseElevenSecondsAfterTheButton) {
    Start(2);
    ASSERT_EQ(FramesUntil([this] { return FrameButtonShown(); }), 5 * fps);
    const int linkPhase = FramesUntil([this] { return HandShown(); });
    // The wait for a tap runs out first, then the picture needs half a second to leave before the
    // hand can come.
    EXPECT_EQ(linkPhase, stepWaitFrames + fps / 2);
    EXPECT_FALSE(FrameButtonShown());
}

TEST_F(GuidedTutorialTest, TheForceButtonTourLiftsTheButtonAndAPressShakesTheBoardForATurn) {
    Start(16);
    EXPECT_TRUE(Master().IsTutorialMission);
    // The tour counts 7 before the button is lifted, 8 while it waits for the press and 9 once it
    // is done, whether by a press or by waiting.
    EXPECT_EQ(Master().tutorialStep, 7);
    ASSERT_EQ(FramesUntil([this] { return Master().tutorialStep == 8; }), 3 * fps + fps / 2);
    EXPECT_EQ(Ui().ShownTutoStep(), 35);
    EXPECT_EQ(Ui().textTutorialDesc->text, "");
    EXPECT_EQ(Ui().buttonForce->GetNode().Parent(), Ui().imageTutorialText->GetNode().Parent()) << "lifted over the layer";
    EXPECT_TRUE(Ui().objForceButtonHandEffect->ActiveSelf());

    // Read before the tap, because the press itself takes a turn.
    const int turns = Master().leftTurn;
    ASSERT_TRUE(Tap(&Ui().buttonForce->GetNode()));
    EXPECT_EQ(Master().tutorialStep, 9);
    EXPECT_EQ(Master().leftTurn, turns - 1) << "a press takes a turn here";
    ASSERT_LE(FramesUntil([this] { return !Master().IsTutorialMission; }), fps / 2);
    // The lift moved the button to another parent, so the tour has to put it back, or it would
    // stay in the tutorial's part of the tree after the tour.
    EXPECT_EQ(Ui().buttonForce->GetNode().Parent(), Ui().objBotFrame) << "back into the bottom frame";
    EXPECT_FALSE(Ui().objForceButtonHandEffect->ActiveSelf());
    EXPECT_TRUE(Playable());
}

TEST_F(GuidedTutorialTest, TheForceButtonTourLeftAloneEndsWithoutAShake) {
    Start(16);
    ASSERT_GT(FramesUntil([this] { return Master().tutorialStep == 8; }), 0);
    const int turns = Master().leftTurn;
    const int waited = FramesUntil([this] { return !Master().IsTutorialMission; });
    EXPECT_GE(waited, stepWaitFrames - fps / 2);
    EXPECT_LE(waited, stepWaitFrames);
    EXPECT_EQ(Master().tutorialStep, 9);
    // A press would have cost a turn, so an unchanged count shows that nothing pressed the button
    // on the player's behalf.
    EXPECT_EQ(Master().leftTurn, turns);
    EXPECT_TRUE(Playable());
}

TEST_F(GuidedTutorialTest, TheFocusBoxFramesTheTimeLimitAndItsTapLeadsToTheComboPictures) {
    Start(125);
    EXPECT_EQ(Master().tutorialStep, 11);
    // The box comes at two and a half seconds and its button two seconds later, so a tap is
    // possible from four and a half seconds on.
    ASSERT_EQ(FramesUntil([this] { return Ui().transTutorialFocusBox->ActiveInHierarchy(); }), 5 * fps / 2);
    EXPECT_TRUE(Ui().imageNewItemPopup->GetNode().ActiveSelf());
    EXPECT_EQ(Ui().textNewItemText->text, "This is 60 Second Time Mode.");
    EXPECT_EQ(Ui().textTutorialFocusBox->text, "New item now available");
    EXPECT_EQ(Ui().objFocusArrow->localRotation, 180.0f) << "the arrow points down at the limit";
    ASSERT_EQ(FramesUntil([this] { return Master().objTutoboxButton->ActiveSelf(); }), 2 * fps);
    ASSERT_TRUE(Tap(Master().objTutoboxButton));
    EXPECT_EQ(Master().tutorialStep, 12);
    EXPECT_FALSE(Master().objTutoboxButton->ActiveSelf());
    const int picture = FramesUntil([this] { return FrameShown(); });
    // The new picture needs at least a second, and up to half a second more passes depending on
    // when the tap is noticed.
    EXPECT_GE(picture, fps);
    EXPECT_LE(picture, fps + fps / 2);
    EXPECT_EQ(Ui().ShownTutoStep(), 14);
    EXPECT_FALSE(Ui().transTutorialFocusBox->ActiveInHierarchy());
    ASSERT_GT(FramesUntil([this] { return FrameButtonShown(); }), 0);
    ASSERT_TRUE(TapFrame());
    // The button has to be awaited again for the second picture, since the first tap hid it.
    ASSERT_GT(FramesUntil([this] { return FrameButtonShown(); }), 0);
    EXPECT_EQ(Ui().ShownTutoStep(), 36) << "the combo's second picture";
    ASSERT_TRUE(TapFrame());
    EXPECT_GT(FramesUntil([this] { return Playable(); }), 0);
}

}  // namespace
