/*
 * Gives an object its own sequences and delayed calls, which end with it. The owner holds only
 * slot numbers; the tasks live in the scheduler, whose Finish also removes the slot from this
 * list. Sequences and calls share the list and are told apart by isCall, so stopping one kind by
 * name leaves the other alone.
 */
#include "platform/SequenceOwner.h"

#include "platform/Log.h"

namespace platform {

SequenceOwner::~SequenceOwner() {
    // Even a sequence whose frame is on the stack loses its owner here.
    while (!tasks.empty()) {
        std::uint32_t slot = tasks.back();
        auto& task = scheduler->tasks[slot];
        if (task.depth > 0) {
            task.stopRequested = true;
            // With no owner set, the later Finish does not touch this object's list, which is gone
            // by then.
            task.owner = nullptr;
            tasks.pop_back();
        } else {
            // Finish takes the slot out of `tasks`, which moves the loop on.
            scheduler->Finish(slot);
        }
    }
}

SequenceId SequenceOwner::StartSequence(Sequence sequence, std::string name) {
    if (!CanStartSequences()) {
        LogWarning("sequence '" + name + "' not started: " + std::string(OwnerName()) + " is inactive");
        // The sequence is destroyed here without having run a step, as it starts suspended.
        return {};
    }
    return scheduler->Start(*this, std::move(sequence), std::move(name));
}

template <typename Pred>
void SequenceOwner::StopWhere(Pred pred) {
    // Stopping can remove entries of `tasks`, so pick the slots first. Mostly one is picked (an
    // animation restarting its run), and a single slot needs no list.
    std::size_t picked = 0;
    std::uint32_t first = 0;
    for (std::uint32_t slot : tasks) {
        // The count rises only for matches, so `first` keeps the earliest one.
        if (pred(scheduler->tasks[slot]) && picked++ == 0) first = slot;
    }
    if (picked == 0) return;
    if (picked == 1) {
        scheduler->Stop(first);
        return;
    }
    std::vector<std::uint32_t> chosen;
    chosen.reserve(picked);
    for (std::uint32_t slot : tasks) {
        if (pred(scheduler->tasks[slot])) chosen.push_back(slot);
    }
    // Stopping one may already have ended another on the list; Stop ignores a free slot.
    for (std::uint32_t slot : chosen) scheduler->Stop(slot);
}

// A sequence asked to stop while on the stack no longer counts, though its task still exists.
bool SequenceOwner::IsRunning(std::string_view name) const {
    for (std::uint32_t slot : tasks) {
        const auto& task = scheduler->tasks[slot];
        if (!task.isCall && !task.stopRequested && task.name == name) return true;
    }
    return false;
}

void SequenceOwner::StopSequence(SequenceId id) {
    // IsRunning comes first because it also checks the slot's range before it is used as an index.
    // Another owner's id does nothing.
    if (scheduler->IsRunning(id) && scheduler->tasks[id.slot].owner == this) scheduler->Stop(id.slot);
}

bool SequenceOwner::RestartFrameWait(SequenceId id) {
    return scheduler->IsRunning(id) && scheduler->tasks[id.slot].owner == this && scheduler->RestartFrameWait(id);
}

void SequenceOwner::StopSequence(std::string_view name) {
    StopWhere([&](const Scheduler::Task& task) { return !task.isCall && task.name == name; });
}

void SequenceOwner::StopAllSequences() {
    StopWhere([](const Scheduler::Task& task) { return !task.isCall; });
}

// Unlike StartSequence, this does not ask whether the owner may start sequences. A delay of zero
// ticks or less runs the call in the next frame, not at once.
void SequenceOwner::Invoke(std::string name, float delaySeconds, std::function<void()> call) {
    scheduler->StartCall(*this, std::move(name), SecondsToTicks(delaySeconds), std::move(call));
}

void SequenceOwner::CancelInvoke(std::string_view name) {
    StopWhere([&](const Scheduler::Task& task) { return task.isCall && task.name == name; });
}

// A call still counts while it is being run, unless it has been cancelled.
bool SequenceOwner::IsInvoking(std::string_view name) const {
    for (std::uint32_t slot : tasks) {
        const auto& task = scheduler->tasks[slot];
        if (task.isCall && !task.stopRequested && task.name == name) return true;
    }
    return false;
}

}  // namespace platform
