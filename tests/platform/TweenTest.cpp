/*
 * Checks the tweens that move, fade, scale and colour a node over time. A typical test fills in
 * the fields of a tween component, calls ResetToBeginning and then PlayForward, advances the scene
 * by a number of frames at 60 a second and compares the node with the point the tween should have
 * reached. The tests also follow what stops, holds or restarts a tween: its end, its finish
 * handlers, its enabled state and whether its node is active.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Scene.h"
#include "platform/Tween.h"
#include "platform/Widgets.h"

namespace {

using platform::TweenStyle;

class TweenTest : public ::testing::Test {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i) scene.AdvanceFrame();
    }

    // The scene must be declared before node, whose initializer already calls into it.
    platform::Scene scene;
    platform::Node& node = scene.Root().AddChild("Moving");
};

TEST_F(TweenTest, APositionTweenEndsOnTheFrameAWaitOfItsDurationWouldEnd) {
    auto& tween = node.AddComponent<platform::TweenPosition>();
    tween.from = {0.0f, 0.0f, 0.0f};
    tween.to = {90.0f, -54.0f, 0.0f};
    tween.duration = 0.9f;
    int finished = 0;
    tween.onFinished.push_back([&] { ++finished; });

    tween.ResetToBeginning();
    EXPECT_EQ(node.localPosition, (platform::Vec3{0.0f, 0.0f, 0.0f})) << "a reset puts it at its start at once";
    tween.PlayForward();
    // 27 of 54 frames is halfway: x is 90 / 2 = 45 and y is -54 / 2 = -27.
    Frames(27);
    EXPECT_NEAR(node.localPosition.x, 45.0f, 1e-3f);
    EXPECT_NEAR(node.localPosition.y, -27.0f, 1e-3f);
    // This reaches frame 53, one short of the end. 0.9 has no exact float value, so an end moved
    // by rounding would show up here or one frame later.
    Frames(26);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(tween.IsEnabled());
    Frames(1);
    EXPECT_EQ(finished, 1) << "0.9 s is exactly 54 frames";
    EXPECT_FALSE(tween.IsEnabled()) << "a finished tween disables itself";
    EXPECT_EQ(node.localPosition, (platform::Vec3{90.0f, -54.0f, 0.0f}));
    // Further frames must not call the handler a second time.
    Frames(10);
    EXPECT_EQ(finished, 1);
}

TEST_F(TweenTest, TheDelayHoldsTheStartValueAndTheCurveShapesTheWay) {
    auto& tween = node.AddComponent<platform::TweenAlpha>();
    tween.from = 0.0f;
    tween.to = 1.0f;
    tween.delay = 0.5f;
    tween.duration = 1.0f;
    tween.curve = platform::Ease::In;
    tween.ResetToBeginning();
    tween.PlayForward();
    // 30 frames use up the delay of 0.5 s exactly, so the alpha has not left its start value yet.
    Frames(30);
    EXPECT_FLOAT_EQ(node.alpha, 0.0f);
    Frames(30);
    EXPECT_NEAR(node.alpha, 0.25f, 1e-4f) << "half the time is a quarter of the way on an ease-in";
    // 90 frames in all are the delay of 30 plus the duration of 60.
    Frames(30);
    EXPECT_FLOAT_EQ(node.alpha, 1.0f);
    EXPECT_FALSE(tween.IsEnabled());
}

TEST_F(TweenTest, LoopAndPingPongRepeatWithoutFinishing) {
    struct Case {
        TweenStyle style;
        int frames;
        float scale;
    };
    // The scale goes from 1 to 3 in 60 frames. A loop jumps back to its start, so 15 and 75 frames
    // both stand a quarter of the way along: 1 + 0.25 * 2 = 1.5. Ping-pong turns round at 60
    // frames with 3, is a quarter of the way back at 75 with 3 - 0.5 = 2.5, and is at its start
    // again at 120.
    const std::vector<Case> cases = {
        {TweenStyle::Loop, 15, 1.5f},     {TweenStyle::Loop, 75, 1.5f},     {TweenStyle::PingPong, 60, 3.0f},
        {TweenStyle::PingPong, 75, 2.5f}, {TweenStyle::PingPong, 120, 1.0f},
    };
    for (const Case& c : cases) {
        platform::Node& object = scene.Root().AddChild("Pulse");
        auto& tween = object.AddComponent<platform::TweenScale>();
        tween.from = {1.0f, 1.0f, 1.0f};
        tween.to = {3.0f, 3.0f, 1.0f};
        tween.duration = 1.0f;
        tween.style = c.style;
        bool finished = false;
        tween.onFinished.push_back([&] { finished = true; });
        tween.ResetToBeginning();
        tween.PlayForward();
        Frames(c.frames);
        EXPECT_NEAR(object.localScale.x, c.scale, 1e-3f) << c.frames;
        EXPECT_FALSE(finished);
        EXPECT_TRUE(tween.IsEnabled());
        // These tweens do not end by themselves and the scene is shared by all cases. The handler
        // also refers to this round's finished variable, which is gone in the next round.
        object.Destroy();
    }
}

TEST_F(TweenTest, AFinishedHandlerMayRestartItsOwnTweenFromANewStart) {
    auto& tween = node.AddComponent<platform::TweenPosition>();
    tween.from = {0.0f, 0.0f, 0.0f};
    tween.to = {0.0f, 50.0f, 0.0f};
    tween.duration = 0.5f;
    int rounds = 0;
    tween.onFinished.push_back([&] {
        // Only the first finish starts another round. Without this return the tween would restart
        // at every end and never be disabled.
        if (++rounds > 1) return;
        tween.from = tween.to;
        tween.to = {310.0f, 545.0f, 0.0f};
        // The restart happens inside the tween's own finish, so the disabling that belongs to that
        // finish must not undo it. IsEnabled is checked for this below.
        tween.ResetToBeginning();
        tween.PlayForward();
    });
    tween.ResetToBeginning();
    tween.PlayForward();
    Frames(30);
    EXPECT_EQ(rounds, 1);
    EXPECT_TRUE(tween.IsEnabled());
    EXPECT_EQ(node.localPosition, (platform::Vec3{0.0f, 50.0f, 0.0f}));
    // 15 of 30 frames is halfway from (0, 50) to (310, 545): x is 155 and y is 50 + 495 / 2 =
    // 297.5.
    Frames(15);
    EXPECT_NEAR(node.localPosition.x, 155.0f, 1e-3f);
    EXPECT_NEAR(node.localPosition.y, 297.5f, 1e-3f);
    Frames(15);
    EXPECT_EQ(rounds, 2);
    EXPECT_FALSE(tween.IsEnabled());
    EXPECT_EQ(node.localPosition, (platform::Vec3{310.0f, 545.0f, 0.0f}));
}

TEST_F(TweenTest, DisablingStopsItWhereItIsAndAnInactiveObjectHoldsItsTween) {
    auto& tween = node.AddComponent<platform::TweenAlpha>();
    tween.from = 1.0f;
    tween.to = 0.0f;
    tween.duration = 1.0f;
    tween.ResetToBeginning();
    tween.PlayForward();
    Frames(15);
    tween.SetEnabled(false);
    Frames(15);
    EXPECT_NEAR(node.alpha, 0.75f, 1e-4f);

    // Without a reset, PlayForward goes on from the 15 frames already played. With 15 more after
    // the node is shown, 30 of 60 frames bring the alpha from 1 to 0.5.
    tween.PlayForward();
    node.SetActive(false);
    Frames(30);
    EXPECT_NEAR(node.alpha, 0.75f, 1e-4f) << "an inactive object's tween does not run";
    node.SetActive(true);
    Frames(15);
    EXPECT_NEAR(node.alpha, 0.5f, 1e-4f) << "and goes on from where it stood";

    // Played forward while hidden, it starts once its object shows.
    platform::Node& hidden = scene.Root().AddChild("Hidden");
    hidden.SetActive(false);
    auto& later = hidden.AddComponent<platform::TweenAlpha>();
    later.from = 0.0f;
    later.to = 1.0f;
    // The duration keeps its default. Being halfway after 30 frames means that default is one
    // second.
    later.ResetToBeginning();
    later.PlayForward();
    Frames(30);
    EXPECT_FLOAT_EQ(hidden.alpha, 0.0f);
    hidden.SetActive(true);
    Frames(30);
    EXPECT_NEAR(hidden.alpha, 0.5f, 1e-4f);
}

TEST_F(TweenTest, ATweenToldToRestartWhenShownPlaysFromItsStartOnEveryShow) {
    auto& pop = node.AddComponent<platform::TweenScale>();
    pop.from = {0.0f, 0.0f, 1.0f};
    pop.to = {1.0f, 1.0f, 1.0f};
    pop.duration = 0.5f;
    pop.restartWhenShown = true;
    // Nothing calls ResetToBeginning or PlayForward here: showing the node has to do both, and the
    // start scale must be in place before any frame runs.
    node.SetActive(false);
    node.SetActive(true);
    EXPECT_FLOAT_EQ(node.localScale.x, 0.0f);
    Frames(30);
    EXPECT_FLOAT_EQ(node.localScale.x, 1.0f);
    EXPECT_FALSE(pop.IsEnabled());
    node.SetActive(false);
    node.SetActive(true);
    // The tween had finished and disabled itself, yet the second show starts it over: 15 of 30
    // frames give 0.5.
    Frames(15);
    EXPECT_NEAR(node.localScale.x, 0.5f, 1e-4f);
}

TEST_F(TweenTest, AColourTweenColoursThePictureOrTheTextOfItsObject) {
    auto& image = node.AddComponent<platform::Image>();
    auto& tween = node.AddComponent<platform::TweenColor>();
    tween.from = {1.0f, 0.0f, 0.0f, 1.0f};
    tween.to = {0.0f, 0.0f, 1.0f, 0.0f};
    tween.duration = 0.5f;
    // The tween is given no target and finds the Image on its own node; for the label below it is
    // the Text.
    tween.ResetToBeginning();
    tween.PlayForward();
    Frames(15);
    EXPECT_NEAR(image.color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(image.color.b, 0.5f, 1e-4f);
    EXPECT_NEAR(image.color.a, 0.5f, 1e-4f);

    platform::Node& label = scene.Root().AddChild("Label");
    auto& text = label.AddComponent<platform::Text>();
    auto& fade = label.AddComponent<platform::TweenColor>();
    fade.to = {1.0f, 1.0f, 1.0f, 0.0f};
    // With a duration of 0, elapsed time divided by duration has no usable value, so the end
    // colour must be reached without that division. The start colour keeps its default.
    fade.duration = 0.0f;
    fade.PlayForward();
    Frames(1);
    EXPECT_FLOAT_EQ(text.color.a, 0.0f) << "a tween of no duration lands on the next frame";
}

}  // namespace
