/*
 * Checks how a frame animator advances its named states and hands each one's position to a pose
 * function. The fixture registers a looping state and a non-looping one whose poses just store the
 * position, then steps the scene frame by frame. Tests compare the stored pose with the animator's
 * normalized time, which for a looping state goes on past 1 while the pose wraps. The expected
 * values rest on 60 frames to the second.
 */
#include <gtest/gtest.h>

#include "platform/FrameAnimator.h"
#include "platform/Scene.h"
#include "platform/SequenceOwner.h"

namespace {

class FrameAnimatorTest : public ::testing::Test {
protected:
    FrameAnimatorTest() {
        animator.AddState("Pulse", 0.5f, true, [this](platform::Node&, float t) { lastPose = t; });
        animator.AddState("Once", 0.25f, false, [this](platform::Node&, float t) { lastPose = t; });
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) scene.AdvanceFrame();
    }

    platform::Scene scene;
    platform::Node& node = scene.Root().AddChild("Animated");
    platform::FrameAnimator& animator = node.AddComponent<platform::FrameAnimator>();
    // No pose produces a negative position, so -1 shows that no pose function has run yet.
    float lastPose = -1.0f;
};

TEST_F(FrameAnimatorTest, AStatePlaysFromItsStartAndLoopsOrHolds) {
    animator.Play("Pulse");
    EXPECT_EQ(animator.CurrentStateName(), "Pulse");
    EXPECT_FLOAT_EQ(lastPose, 0.0f);
    // 45 frames are 0.75 seconds, or 1.5 lengths of the 0.5-second state; the pose wraps to 0.5.
    Frames(45);
    EXPECT_NEAR(animator.NormalizedTime(), 1.5f, 1e-3f);
    EXPECT_NEAR(lastPose, 0.5f, 1e-3f);

    // Starts halfway through 0.25 seconds; the 30 frames that follow are 0.5 seconds, well past
    // the end, so the pose holds at 1.
    animator.Play("Once", 0, 0.5f);
    Frames(30);
    EXPECT_EQ(animator.CurrentStateName(), "Once");
    EXPECT_FLOAT_EQ(lastPose, 1.0f);
}

// Plays an animator's state again some frames after it starts, ahead of the animator's own run
// in each frame.
class Replayer final : public platform::SequenceOwner {
public:
    Replayer(platform::Scheduler& scheduler, platform::FrameAnimator& animator)
        : SequenceOwner(scheduler), animator(animator) {}
    void ReplayAfter(int frames) { StartSequence(Replay(frames), "replay"); }

private:
    platform::Sequence Replay(int frames) {
        // Each wait gives up one frame, so the replay happens within the frame numbered by the
        // count.
        for (int i = 0; i < frames; ++i) co_await platform::WaitFrame{};
        animator.Replay("Pulse");
    }
    platform::FrameAnimator& animator;
};

TEST_F(FrameAnimatorTest, AStateReplayedWhileItPlaysGoesOnAsAFreshStartWould) {
    Replayer replayer(scene.GetScheduler(), animator);
    replayer.ReplayAfter(3);
    animator.Play("Pulse");
    Frames(3);
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.0f) << "its run, still to come in that frame, waits for the next";
    EXPECT_FLOAT_EQ(lastPose, 0.0f);
    // 15 frames are 0.25 seconds, half of the state, just as after a first Play.
    Frames(15);
    EXPECT_NEAR(animator.NormalizedTime(), 0.5f, 1e-3f);
    EXPECT_NEAR(lastPose, 0.5f, 1e-3f);

    animator.SetEnabled(false);
    animator.Replay("Once");
    EXPECT_TRUE(animator.IsEnabled()) << "a disabled animator plays the state afresh";
    EXPECT_EQ(animator.CurrentStateName(), "Once");
}

TEST_F(FrameAnimatorTest, ADisabledOrInactiveAnimatorDoesNotAdvance) {
    animator.SetEnabled(false);
    animator.Play("Pulse");
    Frames(10);
    EXPECT_EQ(animator.CurrentStateName(), "Pulse");
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.0f);
    // Play on a disabled animator sets the current state but does not pose it.
    EXPECT_FLOAT_EQ(lastPose, -1.0f);

    animator.SetEnabled(true);
    Frames(15);
    EXPECT_NEAR(animator.NormalizedTime(), 0.5f, 1e-3f);
    node.SetActive(false);
    Frames(15);
    EXPECT_NEAR(animator.NormalizedTime(), 0.5f, 1e-3f);
    node.SetActive(true);
    Frames(15);
    // Time spent inactive is not made up: the state goes on from 0.5 and adds another half.
    EXPECT_NEAR(animator.NormalizedTime(), 1.0f, 1e-3f);
}

TEST_F(FrameAnimatorTest, AnUnknownStateIsRefused) {
    animator.Play("Pulse");
    animator.Play("Missing");
    // The state exists, so it is the second argument of 1, not the name, that gets this refused.
    animator.Play("Once", 1);
    EXPECT_EQ(animator.CurrentStateName(), "Pulse");
    EXPECT_FLOAT_EQ(animator.StateLength("Once"), 0.25f);
    EXPECT_FLOAT_EQ(animator.StateLength("Missing"), 0.0f);
}

}  // namespace
