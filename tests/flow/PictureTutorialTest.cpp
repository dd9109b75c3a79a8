// The tutorial triggers, the picture tutorials and the small tips, in frames on the shipped stage
// table: which stage starts what, when a picture comes up and waits, what a tap or no tap does,
// and how play opens after it.
#include <string>

#include "core/PlayerInfoManager.h"
#include "core/PreferenceKeys.h"
#include "flow/TutorialFixture.h"
#include "lobby/MenuManager.h"
#include "platform/Scene.h"
#include "platform/Tween.h"

namespace {

class PictureTutorialTest : public TutorialFixture {
protected:
    // True from the moment the frame starts to leave. The frame itself still counts as shown until
    // the slide is over, so the tests can time the two apart.
    bool SlidingOut() { return Ui().tweenPosTutoOut->IsEnabled(); }
    bool GoShown() { return Ui().objStageGoEffect->ActiveSelf(); }
    bool ReadyShown() { return Ui().objStageReadyEffect->ActiveSelf(); }
    std::string Description() { return Ui().textTutorialDesc->text; }
    bool DescriptionShown() { return Ui().textTutorialDesc->GetNode().ActiveSelf(); }
};

TEST_F(PictureTutorialTest, APictureComesUpThreeSecondsInWaitsForATapAndThenOpensPlay) {
    Start(7);
    EXPECT_TRUE(Master().IsTutorialMission);
    EXPECT_EQ(Master().tutorialStep, 1);
    EXPECT_TRUE(Ui().objBlackFrame->ActiveSelf());

    EXPECT_EQ(FramesUntil([this] { return FrameShown(); }), 3 * fps);
    EXPECT_EQ(Ui().ShownTutoStep(), 59);
    EXPECT_FALSE(Ui().IsShownTutoSmall());
    EXPECT_FALSE(DescriptionShown()) << "the words follow the picture";
    EXPECT_EQ(FramesUntil([this] { return DescriptionShown(); }), fps / 2);
    EXPECT_EQ(Description(), "Pop the beads around to clear the obstacles!");
    EXPECT_FALSE(Playable());

    // Three seconds to the picture, half a second to the words and one and a half to the button
    // make five seconds in all, the figure the next test starts from.
    EXPECT_EQ(FramesUntil([this] { return FrameButtonShown(); }), 3 * fps / 2);
    ASSERT_TRUE(TapFrame());
    EXPECT_FALSE(FrameButtonShown());
    EXPECT_FALSE(TapFrame()) << "a hidden button takes no tap";
    // The tap moves the step at once, but the picture stays until the wait looks at the step
    // again, which is why the slide is timed separately below.
    EXPECT_EQ(Master().tutorialStep, 2);
    const int slide = FramesUntil([this] { return SlidingOut(); });
    EXPECT_GE(slide, 1);
    EXPECT_LE(slide, fps / 2) << "the tap is noticed on the wait's next half-second beat";
    // On a turn stage input opens as the frame goes, with the start banner (whose Go shows a
    // frame later).
    EXPECT_EQ(FramesUntil([this] { return !FrameShown(); }), fps / 2);
    EXPECT_TRUE(Playable());
    EXPECT_FALSE(Master().IsTutorialMission);
    EXPECT_EQ(FramesUntil([this] { return GoShown(); }), 1);
    EXPECT_FALSE(FrameShown()) << "picture 59 has no small tip after it";
}

TEST_F(PictureTutorialTest, WithoutATapThePictureGoesTenAndAHalfSecondsAfterItsButtonCame) {
    Start(7);
    ASSERT_EQ(FramesUntil([this] { return FrameButtonShown(); }), 5 * fps);
    // Counted from the frame on which the button came, not from the picture, which was up two
    // seconds earlier.
    EXPECT_EQ(FramesUntil([this] { return SlidingOut(); }), stepWaitFrames);
    EXPECT_FALSE(FrameButtonShown()) << "the wait that gives up takes its button away";
    EXPECT_EQ(Master().tutorialStep, 2);
    // The half-second slide is the same as after a tap, and input opens at its end.
    EXPECT_EQ(FramesUntil([this] { return Playable(); }), fps / 2);
}

TEST_F(PictureTutorialTest, OnATimeStageInputOpensASecondAfterTheReadyBanner) {
    Start(133);
    ASSERT_EQ(Master().limitType, DataMaster::LimitType::Time);
    ASSERT_GT(FramesUntil([this] { return FrameButtonShown(); }), 0);
    ASSERT_TRUE(TapFrame());
    ASSERT_GT(FramesUntil([this] { return ReadyShown(); }), 0);
    // Taken while the banner is up and compared once input has opened a second later; a clock
    // started with the banner would have lost a second by then.
    const int secondsLeft = Master().leftTime;
    EXPECT_FALSE(Playable());
    EXPECT_EQ(FramesUntil([this] { return Playable(); }), fps);
    EXPECT_EQ(Master().leftTime, secondsLeft) << "the clock waits for input";
}

TEST_F(PictureTutorialTest, ThePictureAfterPictureTutorialsShowTheirSmallTip) {
    struct Case {
        int stage;
        int picture;
        int tip;  // -1: none
    };
    const Case cases[] = {{21, 58, 46}, {23, 41, -1}, {57, 20, 11}, {74, 28, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage));
        testing_support::HeadlessGame fresh;
        ASSERT_TRUE(fresh.Main().StartStage(c.stage));
        // Five seconds is when the button of a first-step picture comes, so the tap below has
        // something to hit.
        fresh.StepSeconds(5.0);
        ASSERT_EQ(Ui().ShownTutoStep(), c.picture);
        ASSERT_TRUE(Tap(Master().objTutoFrameButton));
        // Enough for the beat of up to half a second on which the tap is seen and for the
        // half-second slide, with time left for the tip to appear.
        fresh.StepSeconds(1.6);
        EXPECT_TRUE(Master().isPlayable);
        // With no tip, as on stage 23, the frame must be gone altogether; with one, the same frame
        // is up again showing the tip's step.
        EXPECT_EQ(Ui().IsActivedTutorialFrame(), c.tip >= 0);
        if (c.tip >= 0) {
            EXPECT_TRUE(Ui().IsShownTutoSmall());
            EXPECT_EQ(Ui().ShownTutoStep(), c.tip);
            EXPECT_FALSE(Ui().objBlackFrame->ActiveSelf()) << "play goes on under a small tip";
        }
    }
}

TEST_F(PictureTutorialTest, StageSixGetsItsJailPictureOnTheSecondStepWithoutAStartBanner) {
    Start(6);
    ASSERT_GT(FramesUntil([this] { return Playable(); }), 0);
    EXPECT_FALSE(Master().IsTutorialMission) << "nothing on its first step";
    // The stage is moved on directly, without meeting its first goal.
    Master().NextMission();
    EXPECT_TRUE(Master().IsTutorialMission);
    EXPECT_EQ(FramesUntil([this] { return FrameShown(); }), fps) << "a later step's picture comes after a second";
    EXPECT_EQ(Ui().ShownTutoStep(), 7);
    ASSERT_GT(FramesUntil([this] { return FrameButtonShown(); }), 0);
    TapFrame();
    int banners = 0;
    ASSERT_GT(FramesUntil([&] {
                  // Looked at on each frame while stepping, because a banner could come and go
                  // before input opens. The count is of frames with a banner, so only zero tells
                  // something.
                  if (GoShown() || ReadyShown()) ++banners;
                  return Playable();
              }),
              0);
    EXPECT_EQ(banners, 0);
    EXPECT_TRUE(Ui().IsShownTutoSmall());
    EXPECT_EQ(Ui().ShownTutoStep(), 5);
}

TEST_F(PictureTutorialTest, ASmallTipSlidesInFourSecondsAfterItsStartOverAPlayableStage) {
    Start(72);
    EXPECT_FALSE(Master().IsTutorialMission);
    EXPECT_EQ(FramesUntil([this] { return FrameShown(); }), 4 * fps);
    EXPECT_TRUE(Ui().IsShownTutoSmall());
    EXPECT_EQ(Ui().ShownTutoStep(), 3);
    EXPECT_FALSE(DescriptionShown());
    EXPECT_FALSE(Ui().objBlackFrame->ActiveSelf());
    EXPECT_TRUE(Playable()) << "input opened at 3 s as on any stage";
    EXPECT_FALSE(FrameButtonShown());

    ASSERT_TRUE(Tap(Ui().objTutoCloseButton));
    // Closing takes the same half-second slide as a large picture does.
    EXPECT_EQ(FramesUntil([this] { return !FrameShown(); }), fps / 2);

    // Stage 72 shows the tip again on its second step.
    Master().NextMission();
    // The four seconds are counted anew from the change of step, and having closed the tip earlier
    // does not hold it back.
    EXPECT_EQ(FramesUntil([this] { return FrameShown(); }), 4 * fps);
    EXPECT_EQ(Ui().ShownTutoStep(), 3);
}

TEST_F(PictureTutorialTest, TheTableHasNoMemoryAndTheDebugSwitchSkipsIt) {
    Start(1);
    // Just past the three seconds at which the link phase starts, and still before the moment at
    // which input opens.
    game.StepSeconds(3.2);
    EXPECT_EQ(Master().tutorialStep, 91);
    Master().Retry();
    EXPECT_TRUE(Master().IsTutorialMission) << "a retry runs the guided link again";
    game.StepSeconds(3.2);
    EXPECT_EQ(Master().tutorialStep, 91);
    EXPECT_TRUE(HandShown());

    // Set before the start, because the check for a tutorial has to find the switch already on.
    MenuManager::GetInstance()->debugMode = true;
    Master().StartGame();
    EXPECT_FALSE(Master().IsTutorialMission);
    // One frame for the scenery, the start sequence's 3 s, one frame after the banner.
    EXPECT_EQ(FramesUntil([this] { return Playable(); }), 3 * fps + 2);
    EXPECT_FALSE(FrameShown());
}

TEST_F(PictureTutorialTest, TheFirstRainbowIsExplainedAndTheTapOnThePictureArmsIt) {
    Start(9);
    ASSERT_GT(FramesUntil([this] { return Playable(); }), 0);
    PlayerInfoManager::GetInstance()->SetItemCount(DataMaster::ItemType::Rainbow, 1);
    Master().OnClickedUseItemButton(ToInt(DataMaster::ItemType::Rainbow));
    // The first use does not arm the item. It shows the explanation and stores that it has been
    // shown, so item mode is still off here.
    EXPECT_EQ(Master().tutorialStep, GameMaster::tutoRainbowTipStep);
    EXPECT_EQ(platform::Scene::Current().Prefs().GetInt(PreferenceKeys::TutoRainbowCount.name, 0), 1);
    EXPECT_FALSE(Master().isUseItemMode);
    game.StepFrames(fps);
    EXPECT_EQ(Ui().ShownTutoStep(), 39);
    EXPECT_EQ(Ui().textTutorialDesc->text, "") << "the rainbow picture speaks for itself";
    // Far longer than the ten and a half seconds after which the stage pictures leave by
    // themselves.
    game.StepSeconds(20.0);
    EXPECT_TRUE(FrameButtonShown()) << "no wait gives up on it";

    ASSERT_TRUE(TapFrame());
    // The tap finishes what the click on the item began, so the player need not choose the rainbow
    // a second time.
    EXPECT_TRUE(Master().isUseItemMode);
    EXPECT_EQ(Master().itemType, DataMaster::ItemType::Rainbow);
    EXPECT_EQ(Master().tutorialStep, GameMaster::tutoRainbowTipStep + 1);
    EXPECT_TRUE(Ui().objItemInfoFrame->ActiveSelf());
    EXPECT_EQ(FramesUntil([this] { return !FrameShown(); }), fps / 2);
}

TEST_F(PictureTutorialTest, PausingAGuidedLinkHidesItsFrameAndResumingShowsItAgain) {
    Start(1);
    ASSERT_GT(FramesUntil([this] { return Playable(); }), 0);
    // Without this check a frame that never came up would pass for one hidden by the pause.
    ASSERT_TRUE(FrameShown());
    Master().OnClickedPauseButton();
    EXPECT_FALSE(FrameShown());
    Master().OnClickedResumeButton();
    EXPECT_TRUE(FrameShown());
}

}  // namespace
