/*
 * Drives presses, moves and releases through a scene and checks which button gets the click and
 * what touch the scene's input reports. The fixture puts a canvas under the scene root; tests hang
 * images and buttons on it or on a second canvas, tap at screen points and read a counter raised
 * by the button's handler. Clicks are checked straight after a tap, while touch state is read once
 * the scene has advanced a frame.
 */
#include <gtest/gtest.h>

#include "platform/DrawList.h"
#include "platform/Pointer.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"

namespace {

using platform::Node;
using platform::Vec2;

// Screen positions have their origin at the bottom left; the canvas's centre is (360, 640).
constexpr Vec2 centre{360.0f, 640.0f};
// 440 below the centre, well clear of a button there that reaches only 50 down.
constexpr Vec2 aside{360.0f, 200.0f};

class PointerTest : public ::testing::Test {
protected:
    PointerTest() { canvas.AddComponent<platform::Canvas>(); }

    // The handler keeps a reference to clicks, so the counter must outlive every tap on the
    // button.
    Node& AddButton(Node& parent, const char* name, Vec2 position, Vec2 size, int& clicks) {
        Node& node = AddImage(parent, name, position, size);
        node.AddComponent<platform::Button>().onClick = [&clicks] { ++clicks; };
        return node;
    }

    Node& AddImage(Node& parent, const char* name, Vec2 position, Vec2 size) {
        Node& node = parent.AddChild(name);
        node.localPosition = {position.x, position.y, 0.0f};
        node.AddComponent<platform::Image>().SetSize(size);
        return node;
    }

    void Tap(Vec2 down, Vec2 up) {
        pointer.Press(scene, down);
        pointer.Release(scene, up);
    }

    // Must be declared before canvas, whose initialiser calls scene.Root(): members are built in
    // declaration order.
    platform::Scene scene;
    Node& canvas = scene.Root().AddChild("Canvas");
    platform::Pointer pointer;
};

TEST_F(PointerTest, PressAndReleaseOverAButtonClicksIt) {
    int clicks = 0;
    AddButton(canvas, "Play", {0.0f, 0.0f}, {200.0f, 100.0f}, clicks);

    // The button reaches 100 sideways and 50 up and down, so (90, -40) is still on it: the release
    // may land on another point of the same button.
    Tap(centre, centre + Vec2{90.0f, -40.0f});
    EXPECT_EQ(clicks, 1);
    Tap(centre, aside);  // slid off before letting go
    Tap(aside, centre);  // slid on from elsewhere
    pointer.Press(scene, centre);
    pointer.Release(scene, std::nullopt);  // let go outside the canvas
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, TheMouseIsTheFirstTouch) {
    pointer.Press(scene, aside);
    scene.AdvanceFrame();
    EXPECT_EQ(scene.GetInput().TouchCount(), 1);
    EXPECT_EQ(scene.GetInput().FirstTouchPhase(), platform::TouchPhase::Began);
    pointer.Move(scene, centre);
    scene.AdvanceFrame();
    EXPECT_EQ(scene.GetInput().FirstTouchPhase(), platform::TouchPhase::Moved);
    EXPECT_EQ(scene.GetInput().FirstTouchPosition(), centre);
    // A release without a position still has to end the touch, or a finger lifted outside the
    // canvas would stay down.
    pointer.Release(scene, std::nullopt);
    scene.AdvanceFrame();
    EXPECT_EQ(scene.GetInput().TouchCount(), 0);
    EXPECT_TRUE(scene.GetInput().TouchReleasedThisFrame());

    pointer.Move(scene, aside);  // hovering is not touching
    scene.AdvanceFrame();
    EXPECT_EQ(scene.GetInput().TouchCount(), 0);
}

TEST_F(PointerTest, TheTopmostImageTakesTheHit) {
    int below = 0;
    int above = 0;
    AddButton(canvas, "Below", {0.0f, 0.0f}, {200.0f, 200.0f}, below);
    Node& popups = scene.Root().AddChild("Popups");
    popups.AddComponent<platform::Canvas>().sortingOrder = 1;
    Node& dim = AddImage(popups, "Dim", {0.0f, 0.0f}, {720.0f, 1280.0f});
    // Added after Dim, so it lies over it. It spans 70 to 130 below the centre, clear of the first
    // tap.
    Node& ok = AddButton(popups, "Ok", {0.0f, -100.0f}, {100.0f, 60.0f}, above);

    Tap(centre, centre);  // the popup's backdrop blocks the button below it
    Tap(centre + Vec2{0.0f, -100.0f}, centre + Vec2{0.0f, -100.0f});
    EXPECT_EQ(below, 0);
    EXPECT_EQ(above, 1);

    // Ok never reached the centre, so this tap depends on raycastTarget: Dim stays active but lets
    // the hit through.
    dim.GetComponent<platform::Image>()->raycastTarget = false;
    ok.SetActive(false);
    Tap(centre, centre);
    EXPECT_EQ(below, 1);
}

TEST_F(PointerTest, AnImageOnAButtonPassesTheClickUpAndScaleMovesTheHitArea) {
    int clicks = 0;
    Node& group = canvas.AddChild("Group");
    group.localScale = {2.0f, 2.0f, 1.0f};
    Node& button = AddButton(group, "Shop", {50.0f, 0.0f}, {40.0f, 40.0f}, clicks);
    AddImage(button, "Icon", {0.0f, 0.0f}, {20.0f, 20.0f});

    // Drawn 80 wide around canvas x 100: 60..140.
    EXPECT_EQ(platform::ButtonAt(scene.Root(), centre + Vec2{135.0f, 0.0f}), button.GetComponent<platform::Button>());
    EXPECT_EQ(platform::ButtonAt(scene.Root(), centre + Vec2{145.0f, 0.0f}), nullptr);
    // The icon covers 80 to 120 after scaling and has no Button of its own, so the click must go
    // to its parent's.
    Tap(centre + Vec2{100.0f, 0.0f}, centre + Vec2{100.0f, 0.0f});  // on the icon
    EXPECT_EQ(clicks, 1);

    // The button's offset shrinks along with its size, so the probe is aimed at the very point it
    // collapses to.
    group.localScale = {0.0f, 0.0f, 1.0f};  // shrunk away
    EXPECT_EQ(platform::ButtonAt(scene.Root(), centre), nullptr);
}

TEST_F(PointerTest, AButtonThatCannotBePressedIsNotClicked) {
    int clicks = 0;
    Node& node = AddButton(canvas, "Locked", {0.0f, 0.0f}, {200.0f, 100.0f}, clicks);
    node.GetComponent<platform::Button>()->interactable = false;
    Tap(centre, centre);
    EXPECT_EQ(clicks, 0);

    // A handler that hides its own button mid-click is fine.
    node.GetComponent<platform::Button>()->interactable = true;
    node.GetComponent<platform::Button>()->onClick = [&node, &clicks] {
        ++clicks;
        node.SetActive(false);
    };
    Tap(centre, centre);
    // The node is inactive by now, so this tap adds nothing.
    Tap(centre, centre);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
