/*
 * Tests the life of a pool's copies: built once by Start, lent by Pop, and taken back by Push. The
 * fixture's MakePool sets up a pool on a new node of the scene and starts it, and the tests then
 * follow the copies through the pool's own stackPool and the nodes' active state. The build
 * counter shows whether any copy was made beyond the pool's count.
 */
#include "core/GameObjectPool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scene.h"

namespace {

class GameObjectPoolTest : public ::testing::Test {
protected:
    // A started pool of `count` copies named "Copy0", "Copy1"... in the order they were built.
    GameObjectPool& MakePool(int count, bool isResizable = false, float builtScale = 1.0f) {
        // Numbering the nodes gives each pool in a test its own name.
        auto& pool = scene.Root().AddChild("Pool" + std::to_string(++pools)).AddComponent<GameObjectPool>();
        // The count is narrowed to 16 bits, so tests must stay within -32768 to 32767.
        pool.count = static_cast<std::int16_t>(count);
        pool.isResizable = isResizable;
        // The pool keeps this function after MakePool has returned, so the scale is captured by
        // value; a reference to the parameter would dangle.
        pool.obj = [this, builtScale](platform::Node& parent) -> platform::Node& {
            platform::Node& copy = parent.AddChild("Copy" + std::to_string(built++));
            copy.localScale = {builtScale, builtScale, 1.0f};
            return copy;
        };
        // Start does the filling, so count, isResizable and obj must be set before it.
        pool.Start();
        return pool;
    }

    platform::Scene scene;
    // Shared by all pools of one test, so a second pool's names continue the numbering; each test
    // begins again at 0.
    int built = 0;
    int pools = 0;
};

TEST_F(GameObjectPoolTest, FillsWithInactiveChildCopiesOfItsOwnObject) {
    GameObjectPool& pool = MakePool(5);

    ASSERT_EQ(pool.stackPool.size(), 5u);
    ASSERT_EQ(pool.GetNode().ChildCount(), 5u);
    for (const platform::Node* copy : pool.stackPool) {
        EXPECT_EQ(copy->Parent(), &pool.GetNode());
        EXPECT_FALSE(copy->ActiveSelf()) << copy->Name();
    }
}

TEST_F(GameObjectPoolTest, NoCountGivesAPoolThatIsEmptyFromTheStart) {
    for (int count : {0, -1, -300}) {
        GameObjectPool& pool = MakePool(count);
        EXPECT_EQ(pool.Pop(), nullptr) << count;
        EXPECT_EQ(pool.GetNode().ChildCount(), 0u) << count;
    }
    // The factory was never called, so negative counts did not wrap into large ones.
    EXPECT_EQ(built, 0);
}

TEST_F(GameObjectPoolTest, LendsLastInFirstOutAndActivatesWhatItLends) {
    GameObjectPool& pool = MakePool(3);

    std::vector<std::string> order;
    std::vector<platform::Node*> lent;
    while (platform::Node* copy = pool.Pop()) {
        EXPECT_TRUE(copy->ActiveSelf()) << copy->Name();
        order.push_back(copy->Name());
        lent.push_back(copy);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Copy2", "Copy1", "Copy0"}));

    // Copy0 goes back first and Copy2 second, so Copy2 must come out first.
    pool.Push(lent[2]);
    pool.Push(lent[0]);
    EXPECT_FALSE(lent[0]->ActiveSelf());
    EXPECT_EQ(pool.Pop(), lent[0]);
    EXPECT_EQ(pool.Pop(), lent[2]);
    EXPECT_EQ(pool.Pop(), nullptr);
}

TEST_F(GameObjectPoolTest, NeverGrowsPastItsCount) {
    GameObjectPool& pool = MakePool(2);
    platform::Node* first = pool.Pop();
    ASSERT_NE(pool.Pop(), nullptr);
    EXPECT_EQ(pool.Pop(), nullptr);

    pool.Push(first);
    EXPECT_EQ(pool.Pop(), first);
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_EQ(pool.Pop(), nullptr);

    // Both copies are out and the stack is empty, yet a second Start must not refill it.
    pool.Start();
    EXPECT_EQ(pool.Pop(), nullptr);
    EXPECT_EQ(built, 2);
}

TEST_F(GameObjectPoolTest, AGivenBackObjectCountsOnceEvenWhenGivenBackTwice) {
    GameObjectPool& pool = MakePool(2);
    platform::Node* copy = pool.Pop();
    pool.Push(copy);

    // In a debug build the second Push runs in a child process that must die with this message. In
    // a release build it runs here and must be ignored, so the checks below hold for both.
    EXPECT_DEBUG_DEATH(pool.Push(copy), "given back to its pool twice");

    EXPECT_EQ(pool.stackPool.size(), 2u);
    EXPECT_EQ(pool.Pop(), copy);
    // Getting the same copy again would mean two borrowers share one object.
    EXPECT_NE(pool.Pop(), copy);
    EXPECT_EQ(pool.Pop(), nullptr);
}

TEST_F(GameObjectPoolTest, RefusesNothingAndObjectsItDidNotMake) {
    GameObjectPool& pool = MakePool(1);
    GameObjectPool& other = MakePool(1);
    platform::Node& stranger = scene.Root().AddChild("Stranger");
    platform::Node* otherCopy = other.Pop();

    platform::LogCapture log;
    pool.Push(nullptr);
    pool.Push(&stranger);
    pool.Push(otherCopy);

    // One line for each refusal: null, a foreign node and another pool's copy. The refused nodes
    // stay active, which shows that Push left them alone.
    EXPECT_EQ(log.Lines().size(), 3u);
    EXPECT_TRUE(log.Contains("MainScene/Stranger is not one of its copies"));
    EXPECT_TRUE(stranger.ActiveSelf());
    EXPECT_TRUE(otherCopy->ActiveSelf());
    EXPECT_EQ(pool.stackPool.size(), 1u);
}

TEST_F(GameObjectPoolTest, ResizableCopiesGetScaleOneWhateverTheyWereBuiltWith) {
    struct Case {
        bool isResizable;
        float builtScale;
        float expected;
    };
    // Scales above and below 1 are both reset for resizable pools, while 2.5 stays as built
    // otherwise. No Pop is made, so the reset belongs to the filling.
    for (const Case& c : {Case{true, 2.5f, 1.0f}, Case{true, 0.5f, 1.0f}, Case{false, 2.5f, 2.5f}}) {
        GameObjectPool& pool = MakePool(2, c.isResizable, c.builtScale);
        for (const platform::Node* copy : pool.stackPool) {
            EXPECT_FLOAT_EQ(copy->localScale.x, c.expected) << c.isResizable << " " << c.builtScale;
            EXPECT_FLOAT_EQ(copy->localScale.y, c.expected) << c.isResizable << " " << c.builtScale;
        }
    }
}

}  // namespace
