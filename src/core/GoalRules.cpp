/*
 * Turns a stage record into goals in two steps: HeldBy reduces its values to one bit per rule, and
 * AddGoalsOf turns those bits into goals in table order.
 */
#include "core/GoalRules.h"

#include <bit>
#include <cstring>

namespace goalrules {

HeldRules HeldBy(const DBManager::StageInfo& info) {
    const char* const base = reinterpret_cast<const char*>(&info);
    HeldRules held = 0;
    for (std::size_t rule = 0; rule < std::size(rules); ++rule) {
        int bits = 0;
        for (std::size_t at = rules[rule].offset; at < rules[rule].offset + rules[rule].bytes; at += sizeof(int)) {
            int value = 0;
            std::memcpy(&value, base + at, sizeof value);
            bits |= value;
        }
        if (bits != 0) held |= HeldRules{1} << rule;
    }
    return held;
}

GoalTypeSet GoalsOf(HeldRules held) {
    GoalTypeSet goals;
    AddGoalsOf(held, goals);
    return goals;
}

void AddGoalsOf(HeldRules held, GoalTypeSet& goals) {
    // Clearing the lowest set bit each round visits the rules in ascending order: 0b1010 adds
    // Special, then Bat.
    for (; held != 0; held &= held - 1) goals.Add(rules[std::countr_zero(held)].goal);
}

}  // namespace goalrules
