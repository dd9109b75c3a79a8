/*
 * Checks when coroutine sequences start, wake, stop and get destroyed, by letting them write marks
 * that carry the frame number. Recorder is the owner: its coroutines call Mark between waits, and
 * a test starts them, steps the headless game a known number of frames and compares the list of
 * marks. Starting runs a sequence up to its first wait; after that the scene's scheduler resumes
 * it as frames pass. Frames last 1/60 s, so delays translate into exact frame counts. NodeOwned
 * does the same for sequences started on scene objects, using a counter.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/SequenceOwner.h"
#include "support/HeadlessGame.h"

using platform::Sequence;
using platform::WaitFixedStep;
using platform::WaitFrame;
using platform::WaitRealSeconds;
using platform::WaitSeconds;

namespace {

// A manager-like owner whose sequences write what they did, with the frame it happened in.
class Recorder : public platform::SequenceOwner {
public:
    // The base is built before the members, so the scheduler is taken from the parameter `scene`,
    // which hides the member of that name.
    explicit Recorder(platform::Scene& scene) : SequenceOwner(scene.GetScheduler()), scene(scene) {}

    void Mark(const std::string& what) {
        events.push_back(what + "@" + std::to_string(scene.GetClock().FrameCount()));
    }

    // The label is taken by value so that the coroutine frame owns a copy; a reference to the
    // caller's temporary would dangle after the first wait.
    Sequence WaitThenMark(std::string label, float seconds) {
        Mark(label + ".start");
        co_await WaitSeconds{seconds};
        Mark(label);
    }
    Sequence RealWaitThenMark(std::string label, float seconds) {
        co_await WaitRealSeconds{seconds};
        Mark(label);
    }
    Sequence FrameThenMark(std::string label) {
        co_await WaitFrame{};
        Mark(label);
    }
    Sequence FixedThenMark(std::string label) {
        co_await WaitFixedStep{};
        Mark(label);
    }
    // Has no end of its own, so a test using it also shows that something else stopped it.
    Sequence Loop(std::string label) {
        for (;;) {
            co_await WaitFrame{};
            Mark(label);
        }
    }
    Sequence StopsEveryone(std::string label) {
        co_await WaitFrame{};
        StopAllSequences();
        Mark(label + ".after-stop");  // still runs: the stop takes effect at the next wait
        co_await WaitFrame{};
        Mark(label + ".never");
    }
    Sequence Child(std::string label) {
        Mark(label + ".child-start");
        co_await WaitSeconds{0.05f};
        Mark(label + ".child-end");
    }
    Sequence Parent(std::string label) {
        Mark(label + ".parent-start");
        // The child's waits hold the parent up too; the parent goes on in the same frame in which
        // the child ends.
        co_await Child(label);
        Mark(label + ".parent-end");
    }
    // Holds a share of a record across a wait, as a piece handle does.
    class Share {
    public:
        explicit Share(std::shared_ptr<int> record) : record(std::move(record)) {}
        std::shared_ptr<int> record;
    };
    // The argument is moved into the coroutine frame, and a moved-from shared_ptr counts for
    // nothing, so the count read after the wait includes one share for this sequence.
    Sequence HoldShare(Share share) {
        co_await WaitFrame{};
        Mark("holders " + std::to_string(share.record.use_count()));
    }
    // The argument forms a sequence may take, each built inside the co_await.
    Sequence AwaitShares(std::shared_ptr<int> record) {
        co_await HoldShare(Share(record));
        co_await HoldShare(Share{record});
        const Share kept(record);
        co_await HoldShare(kept);
    }
    Sequence StartsAnother(std::string label) {
        co_await WaitFrame{};
        // The inner sequence runs up to its own wait before this call returns, so its start mark
        // comes ahead of the outer one.
        StartSequence(WaitThenMark(label + ".inner", 0.0f));
        Mark(label + ".outer");
    }

    // Keeps a pattern of its own across a wait, in a frame of about the given size.
    template <std::size_t Count>
    Sequence HoldPattern(int seed, int* wrong) {
        // Used on both sides of the wait, so it has to live in the coroutine frame; `Count`
        // therefore sets the size of the frame to allocate.
        std::array<int, Count> pattern{};
        for (std::size_t i = 0; i < Count; ++i) pattern[i] = seed + static_cast<int>(i);
        co_await WaitFrame{};
        // Adds one for each element that changed during the wait.
        for (std::size_t i = 0; i < Count; ++i) *wrong += pattern[i] != seed + static_cast<int>(i) ? 1 : 0;
    }

    platform::Scene& scene;
    std::vector<std::string> events;
};

class SequenceTest : public ::testing::Test {
protected:
    SequenceTest() { game.HoldTitle(); }

    testing_support::HeadlessGame game;
    // Built from the game's scene and destroyed before it, which the order of these two members
    // guarantees.
    Recorder recorder{game.GetScene()};
};

TEST_F(SequenceTest, RunsAtOnceUpToItsFirstWait) {
    recorder.StartSequence(recorder.WaitThenMark("a", 1.0f));
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"a.start@0"}));
}

TEST_F(SequenceTest, WaitOfZeroLastsOneFrame) {
    // Starting from frame 2 shows that the wait is counted from the start of the sequence and not
    // from frame 0.
    game.StepFrames(2);
    recorder.StartSequence(recorder.WaitThenMark("zero", 0.0f));
    recorder.StartSequence(recorder.FrameThenMark("frame"));
    game.StepFrames(1);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"zero.start@2", "zero@3", "frame@3"}));
}

TEST_F(SequenceTest, WaitResumesOnFirstFrameWhoseTimeReachesStartPlusDelay) {
    struct Case {
        float seconds;
        int framesLater;
    };
    // 3 frames are exactly 0.05 s; 0.04 s is 2.4 frames; 1/60 s is exactly one.
    const Case cases[] = {{0.05f, 3}, {0.04f, 3}, {1.0f / 60.0f, 1}, {0.5f, 30}, {0.02f, 2}, {1.0f, 60}};
    // The game's clock runs on between cases, which begin at frames 0, 3, 6, 7, 37 and 39, so the
    // rounding is tried from several start times and the expected frame is relative to `start`.
    for (const Case& c : cases) {
        Recorder local(game.GetScene());
        const auto start = game.Frame();
        local.StartSequence(local.WaitThenMark("w", c.seconds));
        // Stops one frame short of the due frame, where only the start mark may exist. For a wait
        // of a single frame this steps none.
        game.StepFrames(c.framesLater - 1);
        EXPECT_EQ(local.events.size(), 1u) << c.seconds << " s woke early";
        game.StepFrames(1);
        ASSERT_EQ(local.events.size(), 2u) << c.seconds << " s did not wake";
        EXPECT_EQ(local.events[1], "w@" + std::to_string(start + c.framesLater)) << c.seconds;
    }
}

TEST_F(SequenceTest, SameFrameWakesResumeInTheOrderTheyBeganToWait) {
    // "late" starts waiting three frames after "early" but both are due in frame 6; a frame wait
    // that began in frame 5 wakes in frame 6 too, after them.
    recorder.StartSequence(recorder.WaitThenMark("early", 0.1f));
    game.StepFrames(3);
    recorder.StartSequence(recorder.WaitThenMark("late", 0.05f));
    game.StepFrames(2);
    recorder.StartSequence(recorder.FrameThenMark("frame"));
    // Drops the start marks, leaving only the wakes to compare.
    recorder.events.clear();
    game.StepFrames(1);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"early@6", "late@6", "frame@6"}));
}

TEST_F(SequenceTest, SameFrameOrderHoldsAcrossGameAndRealTimeWaits) {
    recorder.StartSequence(recorder.RealWaitThenMark("real", 0.05f));
    // Due in frame 3 like the real-time wait, but begun after it, so it must wake after it.
    recorder.StartSequence(recorder.WaitThenMark("game", 0.05f));
    recorder.events.clear();
    game.StepFrames(3);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"real@3", "game@3"}));
}

TEST_F(SequenceTest, FixedStepWaitResumesAfterTheNextFixedStep) {
    // Frames at 1/60 s, fixed steps at 0.02 s: the first fixed step falls in frame 2.
    recorder.StartSequence(recorder.FixedThenMark("fixed"));
    // After one frame 0.0167 s have passed, short of the 0.02 s step; after two it is 0.0333 s.
    game.StepFrames(1);
    EXPECT_EQ(recorder.events.size(), 0u);
    game.StepFrames(1);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"fixed@2"}));
}

TEST_F(SequenceTest, StopAllFromInsideEndsEveryoneAtTheirNextWait) {
    recorder.StartSequence(recorder.Loop("loop"));
    recorder.StartSequence(recorder.StopsEveryone("stopper"));
    game.StepFrames(3);
    // The loop was started first and so marks frame 1 before the stopper runs. Two more frames add
    // nothing from either.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"loop@1", "stopper.after-stop@1"}));
    EXPECT_EQ(game.GetScene().GetScheduler().LiveCount(), 0u);
}

TEST_F(SequenceTest, StartAndStopByName) {
    recorder.StartSequence(recorder.Loop("combo"), "ComboCounter");
    recorder.StartSequence(recorder.Loop("score"), "ScoreCounter");
    game.StepFrames(1);
    EXPECT_TRUE(recorder.IsRunning("ComboCounter"));
    // The name counts as not running straight away, without a frame in between.
    recorder.StopSequence("ComboCounter");
    EXPECT_FALSE(recorder.IsRunning("ComboCounter"));
    recorder.events.clear();
    game.StepFrames(1);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"score@2"}));
}

TEST_F(SequenceTest, StopByIdLeavesOthersAlone) {
    auto first = recorder.StartSequence(recorder.Loop("a"));
    auto second = recorder.StartSequence(recorder.Loop("b"));
    recorder.StopSequence(first);
    EXPECT_FALSE(recorder.IsRunning(first));
    EXPECT_TRUE(recorder.IsRunning(second));
    game.StepFrames(1);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"b@1"}));
}

TEST_F(SequenceTest, AwaitedChildRunsInsideItsParentAndStopsWithIt) {
    recorder.StartSequence(recorder.Parent("p"));
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"p.parent-start@0", "p.child-start@0"}));
    game.StepFrames(3);
    // The child's 0.05 s are three frames, and the parent's last mark falls in that same third
    // frame.
    EXPECT_EQ(recorder.events.back(), "p.parent-end@3");

    recorder.events.clear();
    recorder.StartSequence(recorder.Parent("q"));
    // Stopping reaches the child through its parent: neither writes an end mark, although five
    // frames are more than the child's wait needs.
    recorder.StopAllSequences();
    game.StepFrames(5);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"q.parent-start@3", "q.child-start@3"}));
    EXPECT_EQ(game.GetScene().GetScheduler().LiveCount(), 0u);
}

// A double destroy of an argument frees the shared record under its last holder (the sanitizer
// build reports it; here the count drops).
TEST_F(SequenceTest, ArgumentsBuiltInACoAwaitAreDestroyedOnce) {
    auto record = std::make_shared<int>(1);
    recorder.StartSequence(recorder.AwaitShares(record));
    // The three awaits take one frame each, as each new one begins in the frame in which the last
    // ended; the fourth frame is spare.
    game.StepFrames(4);
    // Each time: this test's share, the awaiting sequence's, the argument's; `kept` adds one.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"holders 3@1", "holders 3@2", "holders 4@3"}));
    // The finished sequence has given up its own share and `kept`, so only this test's is left.
    EXPECT_EQ(record.use_count(), 1);
    EXPECT_EQ(game.GetScene().GetScheduler().LiveCount(), 0u);
}

TEST_F(SequenceTest, SequenceStartedInsideAnotherRunsAtOnce) {
    recorder.StartSequence(recorder.StartsAnother("s"));
    game.StepFrames(2);
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"s.inner.start@1", "s.outer@1", "s.inner@2"}));
}

TEST_F(SequenceTest, DelayedCallByNameCanBeCancelled) {
    int calls = 0;
    recorder.Invoke("HideLabel", 0.5f, [&] { ++calls; });
    // Adds ten rather than one, so the total tells which of the calls ran.
    recorder.Invoke("Other", 0.5f, [&] { calls += 10; });
    EXPECT_TRUE(recorder.IsInvoking("HideLabel"));
    recorder.StopAllSequences();  // calls are not sequences
    recorder.CancelInvoke("Other");
    // Half a second is 30 frames, so the call must not have run after 29.
    game.StepFrames(29);
    EXPECT_EQ(calls, 0);
    game.StepFrames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(recorder.IsInvoking("HideLabel"));
}

// Frames of ended sequences are lent again: many alive at once, small and past every kept size,
// each keeps its own locals, and a second burst after the first has ended does too.
TEST_F(SequenceTest, ManySequencesAliveAtOnceKeepTheirOwnLocals) {
    int wrong = 0;
    for (int burst = 0; burst < 2; ++burst) {
        // Seeds 10 apart with six elements give ranges that never overlap (0 to 5, 10 to 15), so a
        // frame shared by two sequences would show up as wrong values. The large ones, 5000 apart
        // with 2000 elements, work the same way.
        for (int i = 0; i < 600; ++i) recorder.StartSequence(recorder.HoldPattern<6>(i * 10, &wrong));
        for (int i = 0; i < 3; ++i) recorder.StartSequence(recorder.HoldPattern<2000>(-i * 5000, &wrong));
        game.StepFrames(2);
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(game.GetScene().GetScheduler().LiveCount(), 0u);
    }
}

TEST_F(SequenceTest, DestroyingTheOwnerStopsItsSequences) {
    {
        Recorder doomed(game.GetScene());
        doomed.StartSequence(doomed.Loop("x"));
        // Due after six frames, so the ten stepped below would reach it if it were still waiting.
        doomed.Invoke("Later", 0.1f, [] { FAIL() << "call outlived its owner"; });
    }
    game.StepFrames(10);
    EXPECT_EQ(game.GetScene().GetScheduler().LiveCount(), 0u);
}

// Scene objects: sequences stop when the object, or one of its parents, is deactivated or destroyed.
class NodeOwned {
public:
    explicit NodeOwned(platform::Node& node) : node(node) {}
    // The counter is the caller's and has to outlive the sequence, which ends only by being
    // stopped.
    Sequence Tick(int* counter) {
        for (;;) {
            co_await WaitFrame{};
            ++*counter;
        }
    }
    platform::Node& node;
};

TEST_F(SequenceTest, DeactivatingAnObjectOrItsParentStopsItsSequences) {
    platform::Node& popup = game.Root().AddChild("Popup");
    platform::Node& label = popup.AddChild("Label");
    NodeOwned owned(label);
    int ticks = 0;
    label.StartSequence(owned.Tick(&ticks));
    game.StepFrames(2);
    EXPECT_EQ(ticks, 2);
    // The sequence belongs to the label, but switching off its parent is enough to stop it.
    popup.SetActive(false);
    game.StepFrames(2);
    EXPECT_EQ(ticks, 2);
    popup.SetActive(true);
    game.StepFrames(2);
    EXPECT_EQ(ticks, 2) << "reactivation does not resume a stopped sequence";

    label.StartSequence(owned.Tick(&ticks));
    // Destroyed before the new sequence's first wait is over, so it never adds a tick.
    label.Destroy();
    game.StepFrames(2);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(game.GetScene().GetScheduler().LiveCount(), 0u);
}

TEST_F(SequenceTest, InactiveObjectRefusesToStartASequence) {
    platform::Node& node = game.Root().AddChild("Hidden");
    node.SetActive(false);
    NodeOwned owned(node);
    int ticks = 0;
    // Has to exist before the start is tried, as the refusal is reported in the log under the
    // sequence's name.
    platform::LogCapture log;
    auto id = node.StartSequence(owned.Tick(&ticks), "Blink");
    // A refused start still returns an id, one that does not count as running.
    EXPECT_FALSE(node.IsRunning(id));
    EXPECT_TRUE(log.Contains("Blink"));
    game.StepFrames(2);
    EXPECT_EQ(ticks, 0);
}

}  // namespace
