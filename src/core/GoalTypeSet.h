#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "core/DataMaster.h"

// The goals of one mission step. Each kind is held at most once, in the order it was first
// added: the reader adds them rule by rule, and the goal panels list them in that order.
class GoalTypeSet {
public:
    using GoalType = DataMaster::GoalType;

    GoalTypeSet() = default;
    GoalTypeSet(std::initializer_list<GoalType> kinds) {
        for (GoalType kind : kinds) Add(kind);
    }

    // False when the kind is already held, or is no goal kind at all (End, or outside the enumeration).
    bool Add(GoalType kind);
    bool Contains(GoalType kind) const;
    int Count() const { return count; }
    bool Empty() const { return count == 0; }

    const GoalType* begin() const { return order.data(); }
    const GoalType* end() const { return order.data() + count; }

    // Set equality: the same kinds, whatever order they came in.
    friend bool operator==(const GoalTypeSet& a, const GoalTypeSet& b) { return a.mask == b.mask; }

private:
    static constexpr bool IsGoalKind(GoalType kind) {
        return ToInt(kind) >= 0 && ToInt(kind) < ToInt(GoalType::End);
    }

    std::uint32_t mask = 0;
    std::array<GoalType, ToInt(GoalType::End)> order{};
    std::uint8_t count = 0;
};

// The enumerator's own name ("Star", "ColorBox", ...); "End" for End and for values outside the enumeration.
std::string_view GoalTypeName(DataMaster::GoalType kind);
