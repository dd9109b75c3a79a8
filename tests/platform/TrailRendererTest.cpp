/*
 * Moves a node frame by frame and looks at the points its TrailRenderer keeps. Points are gathered
 * while the trail emits, disappear once they are older than its time, and are not shown for a
 * hidden node.
 */
#include <gtest/gtest.h>

#include "platform/Scene.h"
#include "platform/TrailRenderer.h"

namespace {

TEST(TrailRendererTest, ATrailKeepsThePathWhileOnAndFadesOutWhenOff) {
    platform::Scene scene;
    platform::Node& icon = scene.Root().AddChild("Icon");
    auto& trail = icon.AddComponent<platform::TrailRenderer>();
    // At 60 frames a second, 0.25 s is 15 frames.
    trail.time = 0.25f;

    for (int i = 0; i < 5; ++i) scene.AdvanceFrame();
    EXPECT_TRUE(trail.Points().empty()) << "off, it keeps nothing";

    trail.SetEmitting(true);
    for (int i = 1; i <= 10; ++i) {
        icon.localPosition = {static_cast<float>(i) * 10.0f, 0.0f, 0.0f};
        scene.AdvanceFrame();
    }
    // Points live 15 frames; all ten moves and the start are still young.
    ASSERT_EQ(trail.Points().size(), 11u);
    EXPECT_EQ(trail.Points().back().world, (platform::Vec2{100.0f, 0.0f}));
    // New points go to the back, so the front is the oldest and the first to run out.
    EXPECT_LT(trail.Age(trail.Points().back()), trail.Age(trail.Points().front()));

    trail.SetEmitting(false);
    // After 5 frames the newest points are still younger than 15 frames. After 15 more, even the
    // last one is past its time.
    for (int i = 0; i < 5; ++i) scene.AdvanceFrame();
    EXPECT_FALSE(trail.Points().empty());
    for (int i = 0; i < 15; ++i) scene.AdvanceFrame();
    EXPECT_TRUE(trail.Points().empty()) << "the rest fades away";

    trail.SetEmitting(true);
    // No frame runs between hiding the node and the check, and the trail is still set to emit, so
    // hiding alone must be enough.
    icon.SetActive(false);
    EXPECT_TRUE(trail.Points().empty()) << "a hidden object shows no trail";
}

}  // namespace
