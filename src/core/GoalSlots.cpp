// The goal panel's slot count of a stage record, which the stage design keeps within the panel.
#include "core/GoalSlots.h"

#include <algorithm>
#include <array>

namespace {

using Goal = DataMaster::GoalType;

template <std::size_t N>
int Positive(const std::array<int, N>& counts) {
    return static_cast<int>(std::ranges::count_if(counts, [](int count) { return count > 0; }));
}

}  // namespace

// The kinds come from step.goalTypes, which must be filled beforehand: with an empty set the
// result is 0 whatever amounts the record holds.
int GoalSlotCount(const DBManager::StageInfo& step) {
    const GoalTypeSet& goals = step.goalTypes;
    int slots = 0;
    if (goals.Contains(Goal::Star) || goals.Contains(Goal::ClearAllStar)) {
        const bool everyColourGoes = std::ranges::all_of(step.clearStarGoals, [](int clear) { return clear != 0; });
        for (std::size_t k = 0; k < step.starGoals.size() && !everyColourGoes; ++k) {
            // A colour both collected and cleared still takes one slot: collecting colour 0 while
            // clearing colours 0 and 1 gives 2.
            if (step.starGoals[k] > 0 || step.clearStarGoals[k] > 0) ++slots;
        }
    }
    if (goals.Contains(Goal::Special)) slots += Positive(step.specialGoals);
    if (goals.Contains(Goal::ColorBox)) {
        // The five colours are separate members, gathered here so that Positive can count them.
        slots += Positive(std::array<int, 5>{step.colorBoxGoalY, step.colorBoxGoalG, step.colorBoxGoalB,
                                             step.colorBoxGoalP, step.colorBoxGoalR});
    }
    // One slot per kind, however many amounts the record holds for it.
    for (const Goal kind : {Goal::Boss, Goal::Rock, Goal::Jelly, Goal::Drop, Goal::UFO, Goal::Over, Goal::Frog, Goal::Ice,
                            Goal::SpiderWeb, Goal::Jail, Goal::Reaper, Goal::TimeBomb, Goal::Bat, Goal::Ghost,
                            Goal::GoldKey, Goal::Cloud}) {
        if (goals.Contains(kind)) ++slots;
    }
    return slots;
}
