/*
 * Keeps the held kinds in two forms, a bit mask for membership and equality and an array for the
 * order of adding; Add updates both together.
 */
#include "core/GoalTypeSet.h"

namespace {
// Indexed by the enumerator's value, so the names must follow the enumeration's order.
constexpr std::array<std::string_view, ToInt(DataMaster::GoalType::End)> goalTypeNames{
    "Star", "Special", "Score", "Boss", "Rock", "Jelly", "Drop", "UFO", "Over", "ClearAllStar", "Combo",
    "Frog", "Ice", "SpiderWeb", "Jail", "Reaper", "TimeBomb", "Bat", "Ghost", "GoldKey", "Cloud", "ColorBox",
};
}  // namespace

bool GoalTypeSet::Add(GoalType kind) {
    if (!IsGoalKind(kind) || Contains(kind)) return false;
    mask |= std::uint32_t{1} << ToInt(kind);
    // Duplicates were refused above, so count cannot outgrow the array.
    order[count++] = kind;
    return true;
}

bool GoalTypeSet::Contains(GoalType kind) const {
    return IsGoalKind(kind) && (mask & (std::uint32_t{1} << ToInt(kind))) != 0;
}

std::string_view GoalTypeName(DataMaster::GoalType kind) {
    const auto index = ToInt(kind);
    if (index < 0 || index >= ToInt(DataMaster::GoalType::End)) return "End";
    return goalTypeNames[static_cast<std::size_t>(index)];
}
