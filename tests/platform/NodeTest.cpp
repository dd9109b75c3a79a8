// Activity through the tree: an object's effective activity and the changes its components are
// told of, as hiding, showing, moving and removing children rearrange a parent's list.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/PhysicsBody.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"

namespace {

using platform::Node;

// Records every activity change it is told of, as "name:1" or "name:0".
class ActivityProbe final : public platform::Component {
public:
    // The probe keeps a reference to the caller's list, not a copy, so probes on several nodes
    // write into one list and their entries show the order across nodes.
    explicit ActivityProbe(std::vector<std::string>& log) : log(log) {}

protected:
    void OnActiveChanged(bool activeInHierarchy) override {
        log.push_back(GetNode().Name() + (activeInHierarchy ? ":1" : ":0"));
    }

private:
    std::vector<std::string>& log;
};

// These are checked at compile time, so a component type that changes sides stops the build. The
// tests below rest on ActivityProbe counting as one that reacts.
static_assert(!Node::ReactsToActivity<platform::SpriteRenderer>(), "a picture is not told of activity changes");
static_assert(!Node::ReactsToActivity<platform::Canvas>());
static_assert(Node::ReactsToActivity<ActivityProbe>());
static_assert(Node::ReactsToActivity<platform::Behaviour>());
static_assert(Node::ReactsToActivity<platform::PhysicsBody>());

class NodeTest : public ::testing::Test {
protected:
    // The node carries a component that is not told of activity beside one that is, so the tests
    // cover a list that mixes both kinds.
    Node& Probed(Node& parent, const char* name) {
        Node& node = parent.AddChild(name);
        node.AddComponent<platform::SpriteRenderer>();
        node.AddComponent<ActivityProbe>(log);
        return node;
    }

    // The exchange leaves the log empty, so the next expectation sees just the changes made since
    // this call.
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    platform::Scene scene;
    std::vector<std::string> log;
    // Built from scene, so it must stay declared after it: members are initialised in the order of
    // declaration.
    Node& parent = scene.Root().AddChild("Parent");
};

TEST_F(NodeTest, AParentChangeReachesTheShownChildrenInOrderAndPassesTheHiddenOnes) {
    Node& first = Probed(parent, "First");
    Node& hidden = Probed(parent, "Hidden");
    Node& last = Probed(parent, "Last");
    Node& grandchild = Probed(last, "Grandchild");
    hidden.SetActive(false);
    Take();

    parent.SetActive(false);
    // The order is depth first: Last comes before its own Grandchild. Hidden is absent because it
    // was inactive already, so its effective activity did not change.
    EXPECT_EQ(Take(), (std::vector<std::string>{"First:0", "Last:0", "Grandchild:0"}));
    EXPECT_FALSE(grandchild.ActiveInHierarchy());

    hidden.SetActive(true);
    EXPECT_TRUE(Take().empty()) << "shown under a hidden parent, it stays inactive";
    EXPECT_FALSE(hidden.ActiveInHierarchy());

    parent.SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"First:1", "Hidden:1", "Last:1", "Grandchild:1"}));

    first.SetActive(false);
    parent.SetActive(false);
    parent.SetActive(true);
    // First:0 comes from hiding it under a shown parent. After that it is passed over in both
    // parent changes, which leaves three entries off and three on.
    EXPECT_EQ(Take(), (std::vector<std::string>{"First:0", "Hidden:0", "Last:0", "Grandchild:0", "Hidden:1", "Last:1",
                                                "Grandchild:1"}));
    EXPECT_FALSE(first.ActiveInHierarchy());
}

// Each case rearranges the parent's children around a hidden one, then shows it and hides another
// while the parent is off, and turns the parent on: only the shown ones come on, whatever moved.
// Long lists also hide children about the 63rd, where a parent stops keeping which may be shown
// and reads the rest.
TEST_F(NodeTest, ShowingAndHidingFollowTheChildThroughMovesAndRemovals) {
    struct Case {
        const char* name;
        // A case must make the same change to the vector as to the tree, because the checks below
        // compare them index by index.
        void (*rearrange)(Node& parent, Node& other, std::vector<Node*>& children);
    };
    const Case cases[] = {
        {"nothing moves", [](Node&, Node&, std::vector<Node*>&) {}},
        {"the first is destroyed", [](Node&, Node&, std::vector<Node*>& children) {
             children.front()->Destroy();
             children.erase(children.begin());
         }},
        {"the last moves first", [](Node&, Node&, std::vector<Node*>& children) {
             children.back()->SetSiblingIndex(0);
             // Rotating through reverse iterators takes the last to the front: A B C D becomes D A
             // B C.
             std::rotate(children.rbegin(), children.rbegin() + 1, children.rend());
         }},
        {"the first leaves and comes back last", [](Node& parent, Node& other, std::vector<Node*>& children) {
             children.front()->SetParent(other);
             children.front()->SetParent(parent);
             std::rotate(children.begin(), children.begin() + 1, children.end());
         }},
    };
    for (const std::size_t count : {4, 63, 64, 70}) {
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ", children " + std::to_string(count));
        const std::string tag = std::string(c.name) + std::to_string(count);
        Node& board = scene.Root().AddChild("Board " + tag);
        Node& other = scene.Root().AddChild("Other " + tag);
        std::vector<Node*> children;
        for (std::size_t i = 0; i < count; ++i) children.push_back(&Probed(board, ("C" + std::to_string(i)).c_str()));
        // With 63 children this hides 61; with 64, 61 and 62; with 70, all four; with 4, none. The
        // last child is left shown at this point.
        for (std::size_t i : {61, 62, 63, 65}) {
            if (i + 1 < count) children[i]->SetActive(false);
        }
        // Kept as a pointer because the cases shift indices: once the first child is destroyed,
        // this one sits at index 0.
        Node* const hiddenAtFirst = children[1];
        hiddenAtFirst->SetActive(false);
        c.rearrange(board, other, children);
        Node* const hiddenLater = children.back() != hiddenAtFirst ? children.back() : children.front();

        board.SetActive(false);
        hiddenAtFirst->SetActive(true);
        hiddenLater->SetActive(false);
        // Drops what building and switching logged, so the list compared at the end holds the
        // board's turning on alone.
        Take();
        board.SetActive(true);
        EXPECT_TRUE(hiddenAtFirst->ActiveInHierarchy());
        EXPECT_FALSE(hiddenLater->ActiveInHierarchy());
        for (std::size_t i = 0; i < children.size(); ++i) {
            EXPECT_EQ(children[i]->ActiveInHierarchy(), children[i]->ActiveSelf()) << children[i]->Name();
            EXPECT_EQ(&board.Child(i), children[i]);
        }
        // Built by walking the rearranged vector, so it checks the order of the reports as well as
        // which children make them.
        std::vector<std::string> expected;
        for (std::size_t i = 0; i < children.size(); ++i) {
            if (children[i]->ActiveSelf()) expected.push_back(children[i]->Name() + ":1");
        }
        EXPECT_EQ(Take(), expected);
    }
    }
}

}  // namespace
