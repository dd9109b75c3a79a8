/*
 * Steps a scene frame by frame and checks what runs on its clock: animator states with events,
 * skeletal animations picked by name, and a behaviour's coroutine sequences. Each test adds its
 * components to the one character node, advances an exact number of frames and compares the
 * callbacks or counters with the frame on which they are due.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/FrameAnimator.h"
#include "platform/Scene.h"
#include "platform/SkeletalAnimation.h"

namespace {

class PoseAnimationTest : public ::testing::Test {
protected:
    // Sixty frames cover a length of 1.0; the frame counts in the tests follow from that.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) scene.AdvanceFrame();
    }

    platform::Scene scene;
    platform::Node& node = scene.Root().AddChild("Character");
};

TEST_F(PoseAnimationTest, AnimationEventsFireWhenTheirPointIsPassedAndAgainOnEachLoop) {
    auto& animator = node.AddComponent<platform::FrameAnimator>();
    animator.AddState("Blink", 0.5f, true, nullptr);
    animator.AddState("Fade", 0.5f, false, nullptr);
    std::vector<std::string> fired;
    animator.AddEvent("Blink", 0.5f, [&] { fired.push_back("half"); });
    animator.AddEvent("Fade", 1.0f, [&] { fired.push_back("end"); });

    animator.Play("Blink");
    // Half of a 0.5 length is 15 frames, so the event is due on the next one. Thirty more make a
    // full round and pass the point again at frame 45.
    Frames(14);
    EXPECT_TRUE(fired.empty());
    Frames(1);
    EXPECT_EQ(fired, std::vector<std::string>{"half"});
    Frames(30);
    EXPECT_EQ(fired.size(), 2u) << "once on every round";

    fired.clear();
    animator.Play("Fade");
    // Fade is over at frame 30 and then held for another 30.
    Frames(60);
    EXPECT_EQ(fired, std::vector<std::string>{"end"}) << "a held state fires its end once";
}

TEST_F(PoseAnimationTest, ASkeletalAnimationPlaysByNameFromItsStartAndReportsItsEnd) {
    auto& character = node.AddComponent<platform::SkeletalAnimation>();
    // Starts outside 0 to 1, so the 0 seen later shows that setting the name poses the character
    // at once, before any frame.
    float height = -1.0f;
    character.AddAnimation("jump", 1.0f, false, [&](platform::Node&, float t) { height = t; });
    character.AddAnimation("idle", 0.5f, true, nullptr);
    std::vector<std::string> ended;
    character.onComplete.push_back([&](const std::string& name) { ended.push_back(name); });

    character.SetAnimationName("jump");
    EXPECT_FLOAT_EQ(height, 0.0f);
    Frames(30);
    // Setting the name again after an empty one starts it over.
    character.SetAnimationName("");
    EXPECT_EQ(character.AnimationName(), "");
    character.SetAnimationName("jump");
    EXPECT_FLOAT_EQ(height, 0.0f);
    // This is frame 89 since the first start; without the restart the end would have come at 60.
    Frames(59);
    EXPECT_TRUE(ended.empty());
    Frames(1);
    EXPECT_EQ(ended, std::vector<std::string>{"jump"});

    character.SetAnimationName("idle");
    character.SetAnimationName("cartwheel");
    EXPECT_EQ(character.AnimationName(), "idle") << "an unknown name leaves the animation playing";
    // Two rounds of 30 frames add two ends to the one from jump.
    Frames(60);
    EXPECT_EQ(ended.size(), 3u) << "a loop ends each round";
}

class Counter final : public platform::Behaviour {
public:
    platform::Sequence Count() {
        while (true) {
            // Waiting before counting makes count the number of frames passed. The loop never
            // returns, so the sequence ends only by being stopped.
            co_await platform::WaitFrame{};
            ++count;
        }
    }
    int count = 0;
};

TEST_F(PoseAnimationTest, ABehavioursSequencesAreItsOwnAndEndWithItsObjectsActivity) {
    auto& counter = node.AddComponent<Counter>();
    auto& animator = node.AddComponent<platform::FrameAnimator>();
    animator.AddState("Spin", 1.0f, true, nullptr);
    animator.Play("Spin");
    counter.StartSequence(counter.Count(), "Count");
    Frames(3);
    EXPECT_EQ(counter.count, 3);

    counter.StopAllSequences();
    node.StopAllSequences();
    Frames(3);
    EXPECT_EQ(counter.count, 3);
    // Six frames out of 60 give 0.1; had the animator stopped too, it would stand at 0.05.
    EXPECT_NEAR(animator.NormalizedTime(), 0.1f, 1e-4f) << "stopping others' sequences leaves the animator running";

    // Started again so that a sequence is running when the node goes inactive.
    counter.StartSequence(counter.Count(), "Count");
    node.SetActive(false);
    EXPECT_FALSE(counter.IsRunning("Count"));
    EXPECT_FALSE(counter.StartSequence(counter.Count(), "Count").serial != 0) << "refused while inactive";
}

}  // namespace
