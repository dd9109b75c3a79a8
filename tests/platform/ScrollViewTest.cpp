/*
 * Plays touches and wheel turns into a small scene and checks how far a scroll view moves its
 * content, whom it tells, and which buttons can still be hit. The fixture nests canvas, view,
 * content and button; the pointer feeds positions to the scene, and stepping frames lets the view
 * respond. Normalized position 1 is the top and 0 the bottom. The content's local y is 300 + (1 -
 * position) * 2000, where 300 is half the view's height and 2000 the content height less the view
 * height.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/DrawList.h"
#include "platform/Pointer.h"
#include "platform/Scene.h"
#include "platform/ScrollView.h"
#include "platform/Widgets.h"

namespace {

using platform::Node;
using platform::Vec2;

// Screen positions have their origin at the bottom left; the canvas's centre is (360, 640).
constexpr Vec2 centre{360.0f, 640.0f};
constexpr float viewHeight = 600.0f;
constexpr float contentHeight = 2600.0f;

// A view 600 high in the middle of the screen over 2000 pixels of scroll, with a button at the
// top of its content.
class ScrollViewTest : public ::testing::Test {
protected:
    ScrollViewTest() {
        canvas.AddComponent<platform::Canvas>();
        view.AddComponent<platform::Image>().SetSize({720.0f, viewHeight});
        scroll = &view.AddComponent<platform::ScrollView>();
        scroll->viewportSize = {720.0f, viewHeight};
        scroll->contentHeight = contentHeight;
        scroll->content = &content;
        // Set after the sizes, from which the content's y is worked out, and before the listener
        // is added, so `told` starts empty.
        scroll->SetVerticalNormalizedPosition(1.0f);
        scroll->onValueChanged.push_back([this](Vec2 position) { told.push_back(position.y); });
        // At the top of the scroll the content's y is 300, so the button's centre is 200 above the
        // screen's centre and a press at `centre` misses it.
        button.localPosition = {0.0f, -100.0f, 0.0f};
        button.AddComponent<platform::Image>().SetSize({200.0f, 100.0f});
        button.AddComponent<platform::Button>().onClick = [this] { ++clicks; };
        scene.GetEventSystem().pixelDragThreshold = 10;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) scene.AdvanceFrame();
    }
    // A finger dragged from `from` by `by` over `frames` frames, then held still for a frame.
    void Drag(Vec2 from, Vec2 by, int frames) {
        pointer.Press(scene, from);
        Frames(1);
        for (int i = 1; i <= frames; ++i) {
            pointer.Move(scene, from + by * (static_cast<float>(i) / static_cast<float>(frames)));
            Frames(1);
        }
    }

    // The references below are each made from the one before, so this order of declaration must
    // stay.
    platform::Scene scene;
    Node& canvas = scene.Root().AddChild("Canvas");
    Node& view = canvas.AddChild("View");
    Node& content = view.AddChild("Content");
    Node& button = content.AddChild("Button");
    platform::ScrollView* scroll = nullptr;
    platform::Pointer pointer;
    std::vector<float> told;
    int clicks = 0;
};

TEST_F(ScrollViewTest, PositionsRunFromTheTopToTheBottomAndAreTold) {
    EXPECT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
    EXPECT_EQ(content.localPosition.y, viewHeight * 0.5f) << "the content's top at the view's top";
    scroll->SetVerticalNormalizedPosition(0.25f);
    // Three quarters of the way down 2000 pixels is 1500.
    EXPECT_FLOAT_EQ(content.localPosition.y, viewHeight * 0.5f + 1500.0f);
    // Asking for the position already held is not a move, so of these three calls only the first
    // and the last are told.
    scroll->SetVerticalNormalizedPosition(0.25f);
    scroll->SetVerticalNormalizedPosition(-3.0f);
    EXPECT_EQ(scroll->VerticalNormalizedPosition(), 0.0f) << "kept within its ends";
    ASSERT_EQ(told.size(), 2u) << "only a move is told";
    EXPECT_FLOAT_EQ(told[0], 0.25f);
    EXPECT_EQ(told[1], 0.0f);
}

TEST_F(ScrollViewTest, ATouchDragsOnlyPastTheThresholdAndThenClicksNothing) {
    Drag(centre, {0.0f, 8.0f}, 4);
    EXPECT_EQ(scroll->VerticalNormalizedPosition(), 1.0f) << "a small wobble is still a tap";
    pointer.Release(scene, centre + Vec2{0.0f, 8.0f});
    Frames(1);
    EXPECT_EQ(clicks, 0) << "released off the button";

    // Half way down, the button sits in the middle of the view.
    scroll->SetVerticalNormalizedPosition(0.5f);
    // At the half-way point the content's y is 300 + 1000 = 1300, so -1300 puts the button exactly
    // at the view's centre.
    button.localPosition.y = -1300.0f;
    // Each frame moves 15 pixels, so the first step already passes the threshold of 10.
    Drag(centre, {0.0f, -150.0f}, 10);
    EXPECT_TRUE(scroll->IsDragging());
    const float moved = content.localPosition.y - viewHeight * 0.5f - 1000.0f;
    EXPECT_LT(moved, -100.0f) << "a finger moving down shows what lies above";
    EXPECT_GT(moved, -150.0f) << "the content follows from where the drag began";
    // The content moved with the finger, so the button is under it again at the release.
    const Vec2 onButton = centre + Vec2{0.0f, moved};
    pointer.Release(scene, onButton);
    Frames(1);
    EXPECT_EQ(clicks, 0) << "a drag is no tap";

    scroll->SetVerticalNormalizedPosition(scroll->VerticalNormalizedPosition());
    pointer.Press(scene, onButton);
    pointer.Release(scene, onButton);
    // No frame is stepped after the release: the click is delivered during the pointer calls
    // themselves.
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViewTest, AReleasedDragGlidesOnSlowerAndSlowerAndStopsAtTheEnd) {
    Drag(centre, {0.0f, 300.0f}, 5);
    pointer.Release(scene, centre + Vec2{0.0f, 300.0f});
    Frames(1);
    const float released = scroll->VerticalNormalizedPosition();
    Frames(10);
    const float afterTen = scroll->VerticalNormalizedPosition();
    Frames(10);
    const float afterTwenty = scroll->VerticalNormalizedPosition();
    EXPECT_LT(afterTen, released);
    EXPECT_LT(afterTwenty, afterTen);
    // Both stretches last ten frames, so comparing the distances compares the average speeds.
    EXPECT_LT(afterTen - afterTwenty, released - afterTen) << "slower and slower";
    // Ten drags of 400 ask for 4000 pixels where the whole scroll is 2000, which leaves room for
    // what the threshold swallows.
    for (int flick = 0; flick < 10; ++flick) {
        Drag(centre, {0.0f, 400.0f}, 2);
        pointer.Release(scene, centre);
        Frames(30);
    }
    EXPECT_EQ(scroll->VerticalNormalizedPosition(), 0.0f);
    Frames(60);
    EXPECT_EQ(scroll->VerticalNormalizedPosition(), 0.0f) << "it rests at the bottom";
}

TEST_F(ScrollViewTest, NothingMovesItThroughAPopupOrWhileItIsDisabled) {
    Node& popups = scene.Root().AddChild("Popups");
    // The higher sorting order puts this canvas, with its screen-sized image, in front of the
    // view, so the touch lands on the image.
    popups.AddComponent<platform::Canvas>().sortingOrder = 1;
    Node& dim = popups.AddChild("Dim");
    dim.AddComponent<platform::Image>().SetSize({720.0f, 1280.0f});
    Drag(centre, {0.0f, 200.0f}, 5);
    pointer.Release(scene, centre);
    Frames(5);
    EXPECT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);

    dim.SetActive(false);
    scroll->enabled = false;
    Drag(centre, {0.0f, 200.0f}, 5);
    pointer.Release(scene, centre);
    // This turn must be dropped, not saved up: were it kept until the view is enabled again, the
    // offset checked at the end would be four wheel steps instead of two.
    scene.GetInput().ReportWheel(centre, -2.0f);
    Frames(5);
    EXPECT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);

    scroll->enabled = true;
    scene.GetInput().ReportWheel(centre, -2.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(content.localPosition.y - viewHeight * 0.5f, 2.0f * platform::ScrollView::wheelStepPixels)
        << "the wheel turned towards the player moves down the content";
}

TEST_F(ScrollViewTest, WhatLiesPastTheViewCannotBeSeenOrTouched) {
    EXPECT_TRUE(platform::IsInView(button));
    // The content moves up by 1000, taking the button's centre to 1200 above the view's centre,
    // far past the edge at 300.
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FALSE(platform::IsInView(button)) << "scrolled out of the top";
    button.localPosition.y = -1300.0f;
    EXPECT_TRUE(platform::IsInView(button));
    EXPECT_EQ(platform::ButtonAt(scene.Root(), centre), button.GetComponent<platform::Button>());

    // A button drawn past the view's bottom edge is not hit there.
    button.localPosition.y = -1300.0f - 320.0f;
    EXPECT_EQ(platform::ButtonAt(scene.Root(), centre + Vec2{0.0f, -320.0f}), nullptr);
}

}  // namespace
