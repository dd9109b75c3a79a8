/*
 * Keeps each sequence and delayed call in a numbered slot and resumes it when its wait is due.
 * Starting one fills a slot and lists it with its owner; a suspending coroutine then registers its
 * innermost frame as the slot's leaf in one of four wait lists. RunFixedStep and RunFrame collect
 * the due entries first and only then run them, so waits begun meanwhile are left for a later
 * call. Entries are not removed when a task stops or waits anew: the order number stored in both
 * task and entry tells whether an entry still counts.
 */
#include "platform/Scheduler.h"

#include <algorithm>
#include <cassert>

#include "platform/SequenceOwner.h"

namespace platform {

Scheduler::Scheduler(const Clock& clock) : clock(clock) {}

// Finish edits the owner's list, so an owner that still has tasks must be alive here. Destroying
// one frame may end other tasks, hence the check of each slot's state.
Scheduler::~Scheduler() {
    for (std::uint32_t slot = 0; slot < tasks.size(); ++slot) {
        if (tasks[slot].state != State::Free) Finish(slot);
    }
}

std::uint32_t Scheduler::Allocate(SequenceOwner& owner, std::string name) {
    std::uint32_t slot;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(tasks.size());
        tasks.emplace_back();
    }
    Task& task = tasks[slot];
    task.state = State::Running;
    // Slots are reused but serials are not, so an old id cannot match the slot's next task.
    task.serial = nextSerial++;
    task.owner = &owner;
    task.ownerIndex = owner.tasks.size();
    task.name = std::move(name);
    owner.tasks.push_back(slot);
    return slot;
}

SequenceId Scheduler::Start(SequenceOwner& owner, Sequence sequence, std::string name) {
    Sequence::Handle handle = sequence.Release();
    if (!handle) return {};
    std::uint32_t slot = Allocate(owner, std::move(name));
    Task& task = tasks[slot];
    task.root = handle;
    task.leaf = handle;
    handle.promise().scheduler = this;
    handle.promise().task = slot;
    // Taken before Run, which may finish the task at once and clear its serial.
    SequenceId id{slot, task.serial};
    Run(slot);
    return id;
}

SequenceId Scheduler::StartCall(SequenceOwner& owner, std::string name, Ticks delay, std::function<void()> call) {
    std::uint32_t slot = Allocate(owner, std::move(name));
    Task& task = tasks[slot];
    task.isCall = true;
    task.call = std::move(call);
    SequenceId id{slot, task.serial};
    // A call has no coroutine, so its leaf is empty; Run tells it apart by isCall.
    WaitGame(slot, {}, delay);
    return id;
}

bool Scheduler::IsRunning(SequenceId id) const {
    // Serial 0 is the empty id, since serials start at 1. If slot 3 ended with serial 10 and now
    // holds serial 11, the id {3, 10} answers false.
    if (id.serial == 0 || id.slot >= tasks.size()) return false;
    const Task& task = tasks[id.slot];
    return task.serial == id.serial && task.state != State::Free && !task.stopRequested;
}

void Scheduler::Stop(std::uint32_t slot) {
    Task& task = tasks[slot];
    if (task.state == State::Free) return;
    if (task.depth > 0) {
        // Its frame is on the stack: it ends when it next suspends.
        task.stopRequested = true;
        return;
    }
    Finish(slot);
}

// Puts a frame wait behind those begun since. Called in frame 10, even while that frame's list is
// being resumed, it makes the task wake in frame 11.
bool Scheduler::RestartFrameWait(SequenceId id) {
    if (!IsRunning(id)) return false;
    Task& task = tasks[id.slot];
    if (task.state != State::Waiting || !task.waitsFrame) return false;
    // The wait it leaves no longer matches it and is passed over when due.
    WaitNextFrame(id.slot, task.leaf);
    return true;
}

std::uint64_t Scheduler::BeginWait(std::uint32_t slot, Sequence::Handle leaf) {
    Task& task = tasks[slot];
    task.leaf = leaf;
    task.waitsFrame = false;
    task.state = State::Waiting;
    // One counter serves all four kinds of wait, which lets RunFrame merge them by the order they
    // began.
    task.waitOrder = nextOrder++;
    return task.waitOrder;
}

void Scheduler::WaitGame(std::uint32_t slot, Sequence::Handle leaf, Ticks delay) {
    // A zero wait begun before RunFrame would otherwise be due within the same frame.
    if (delay <= 0) return WaitNextFrame(slot, leaf);
    std::uint64_t order = BeginWait(slot, leaf);
    gameWaits.push({clock.GameTicks() + delay, order, slot});
}

void Scheduler::WaitReal(std::uint32_t slot, Sequence::Handle leaf, Ticks delay) {
    if (delay <= 0) return WaitNextFrame(slot, leaf);
    std::uint64_t order = BeginWait(slot, leaf);
    realWaits.push({clock.RealTicks() + delay, order, slot});
}

void Scheduler::WaitNextFrame(std::uint32_t slot, Sequence::Handle leaf) {
    std::uint64_t order = BeginWait(slot, leaf);
    tasks[slot].waitsFrame = true;
    frameWaits.push_back({order, slot, clock.FrameCount()});
}

void Scheduler::WaitNextFixedStep(std::uint32_t slot, Sequence::Handle leaf) {
    std::uint64_t order = BeginWait(slot, leaf);
    // A wait begun while the count is 5 resumes in the RunFixedStep call that raises it to 6.
    fixedWaits.push_back({order, slot, fixedStepCount});
}

void Scheduler::Run(std::uint32_t slot) {
    Task& task = tasks[slot];  // deque: stays put while nested runs add tasks
    task.state = State::Running;
    task.waitOrder = 0;
    // While depth is above zero, Stop only sets a flag, so the frame being executed is not
    // destroyed under itself.
    ++task.depth;
    if (task.isCall) {
        auto call = std::move(task.call);
        call();
        task.state = State::Done;
    } else {
        task.leaf.resume();
        // The leaf may be an awaited child; its end passes control to its caller, so only the
        // root's end finishes the task.
        if (task.root.done()) task.state = State::Done;
    }
    --task.depth;
    if (task.depth == 0 && (task.state == State::Done || task.stopRequested)) Finish(slot);
}

void Scheduler::Finish(std::uint32_t slot) {
    Task& task = tasks[slot];
    if (task.owner != nullptr) {
        auto& owned = task.owner->tasks;
        std::size_t index = task.ownerIndex;
        assert(index < owned.size() && owned[index] == slot);
        // The last entry fills the gap, which makes removal quick but does not keep the owner's
        // list in starting order. The moved task must learn its new index.
        owned[index] = owned.back();
        tasks[owned[index]].ownerIndex = index;
        owned.pop_back();
    }
    Sequence::Handle root = task.root;
    task = Task{};
    freeSlots.push_back(slot);
    // Destroyed last: a frame's locals may own other sequences, whose ends come back here.
    if (root) root.destroy();
}

// A task resumed earlier in the list may stop a later one, and its slot may already hold a new
// task; that one has another order number and is skipped.
void Scheduler::ResumeInOrder(std::vector<Wake>& due) {
    for (const Wake& wake : due) {
        Task& task = tasks[wake.slot];
        // A stopped or re-waited task no longer matches the wait it registered.
        if (task.state != State::Waiting || task.waitOrder != wake.order) continue;
        Run(wake.slot);
    }
}

// Moves the waits begun before `now` to `due` and keeps the rest, both in their old order. Nothing
// is resumed here, so the shared scratch list cannot be entered twice.
void Scheduler::TakeDue(std::vector<Pending>& waits, std::int64_t now, std::vector<Wake>& due) {
    pendingScratch.clear();
    pendingScratch.swap(waits);
    for (const Pending& pending : pendingScratch) {
        if (pending.since < now) {
            due.push_back({0, pending.order, pending.slot});
        } else {
            waits.push_back(pending);
        }
    }
}

void Scheduler::RunFixedStep() {
    ++fixedStepCount;
    std::vector<Wake> due;
    due.swap(dueScratch);
    due.clear();
    TakeDue(fixedWaits, fixedStepCount, due);
    ResumeInOrder(due);
    due.clear();
    dueScratch.swap(due);
}

void Scheduler::RunFrame() {
    std::vector<Wake> due;
    due.swap(dueScratch);
    due.clear();
    TakeDue(frameWaits, clock.FrameCount(), due);
    // Frame waits come out in the order they began; timed ones are sorted apart and merged in.
    const auto framePart = static_cast<std::ptrdiff_t>(due.size());
    while (!gameWaits.empty() && gameWaits.top().due <= clock.GameTicks()) {
        due.push_back(gameWaits.top());
        gameWaits.pop();
    }
    while (!realWaits.empty() && realWaits.top().due <= clock.RealTicks()) {
        due.push_back(realWaits.top());
        realWaits.pop();
    }
    auto byOrder = [](const Wake& a, const Wake& b) { return a.order < b.order; };
    // The heaps give entries by due time, not by order. With frame waits 4, 9 and timed waits 7,
    // 2, sorting gives 2, 7 and merging gives 2, 4, 7, 9.
    std::sort(due.begin() + framePart, due.end(), byOrder);
    std::inplace_merge(due.begin(), due.begin() + framePart, due.end(), byOrder);
    ResumeInOrder(due);
    due.clear();
    dueScratch.swap(due);
}

void WaitSeconds::await_suspend(Sequence::Handle waiting) const {
    auto& promise = waiting.promise();
    // The promise got its scheduler and task from Start, or from its parent when awaited, so a
    // child's wait becomes the wait of the whole task.
    promise.scheduler->WaitGame(promise.task, waiting, SecondsToTicks(seconds));
}

void WaitRealSeconds::await_suspend(Sequence::Handle waiting) const {
    auto& promise = waiting.promise();
    promise.scheduler->WaitReal(promise.task, waiting, SecondsToTicks(seconds));
}

void WaitFrame::await_suspend(Sequence::Handle waiting) const {
    auto& promise = waiting.promise();
    promise.scheduler->WaitNextFrame(promise.task, waiting);
}

void WaitFixedStep::await_suspend(Sequence::Handle waiting) const {
    auto& promise = waiting.promise();
    promise.scheduler->WaitNextFixedStep(promise.task, waiting);
}

}  // namespace platform
