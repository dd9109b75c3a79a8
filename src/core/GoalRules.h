#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/DBManager.h"

// Which values of a stage record call for which goal: a rule holds when any int of its run of
// the record is not zero. Written down once: DBManager::DeriveGoalTypes applies the rules to a
// record, and the table reader notes them as it reads the cells they depend on.
namespace goalrules {

struct GoalRule {
    DataMaster::GoalType goal = DataMaster::GoalType::End;
    std::uint16_t offset = 0;  // of the run's first int in a StageInfo
    std::uint16_t bytes = 0;   // of the run, a whole number of ints
};

// The members first .. last, in declaration order, all ints or arrays of ints (the table
// reader checks this against its field list).
#define GOAL_RULE(goal, first, last)                                                                          \
    GoalRule {                                                                                                \
        DataMaster::GoalType::goal, static_cast<std::uint16_t>(offsetof(DBManager::StageInfo, first)),        \
            static_cast<std::uint16_t>(offsetof(DBManager::StageInfo, last) + sizeof(DBManager::StageInfo::last) - \
                                       offsetof(DBManager::StageInfo, first))                                 \
    }

// In this order: the goal panels list the goals as they were added. A kind named twice is added
// where its first rule holds.
inline constexpr GoalRule rules[] = {
    GOAL_RULE(Star, starGoals, starGoals),
    GOAL_RULE(Special, specialGoals, specialGoals),
    GOAL_RULE(Rock, rockGoal, rockGoal),
    GOAL_RULE(Bat, batGoal, batGoal),
    GOAL_RULE(Ghost, ghostGoal, ghostGoal),
    GOAL_RULE(Jelly, jellyGoal, jellyGoal),
    GOAL_RULE(Drop, dropGoal, dropGoal),
    GOAL_RULE(Score, scoreGoal, scoreGoal),
    GOAL_RULE(Boss, bossHp, bossHp),
    GOAL_RULE(UFO, ufoHps, ufoHps),
    GOAL_RULE(Over, overGoal, overGoal),
    GOAL_RULE(ClearAllStar, clearStarGoals, clearStarGoals),
    GOAL_RULE(Combo, comboGoal, comboGoal),
    GOAL_RULE(Frog, frogGoal, frogGoal),
    GOAL_RULE(Ice, iceGoal, iceGoal),
    GOAL_RULE(SpiderWeb, webGoal, webGoal),
    GOAL_RULE(Jail, jailCounts, jailCounts),
    GOAL_RULE(Reaper, reaperGoal, reaperGoal),
    GOAL_RULE(TimeBomb, timeBombGoal, timeBombGoal),
    GOAL_RULE(UFO, ufoCoverHps, ufoCoverHps),
    GOAL_RULE(UFO, ufoCover2Hps, ufoCover2Hps),
    GOAL_RULE(Jail, jailCover, jailCover),
    GOAL_RULE(Jail, jailCover2, jailCover2),
    GOAL_RULE(GoldKey, goldKeyGoal, goldKeyGoal),
    GOAL_RULE(ColorBox, colorBoxGoalY, colorBoxGoalR),
    GOAL_RULE(Bat, colorBatY, colorBatR),
    GOAL_RULE(Bat, colorBatYCover, colorBatRCover),
    GOAL_RULE(Bat, colorBatYCover2, colorBatRCover2),
    GOAL_RULE(Ghost, colorGhostY, colorGhostR),
    GOAL_RULE(Ghost, colorGhostYCover, colorGhostRCover),
    GOAL_RULE(Ghost, colorGhostYCover2, colorGhostRCover2),
    GOAL_RULE(Drop, dropCoverGoal, dropCoverGoal),
    GOAL_RULE(Drop, dropCover2Goal, dropCover2Goal),
    GOAL_RULE(Cloud, cloudGoal, cloudGoal),
};

#undef GOAL_RULE

// Bit k of a held set: rule k holds.
using HeldRules = std::uint64_t;
static_assert(std::size(rules) <= 64);

// The rules the record's values hold.
HeldRules HeldBy(const DBManager::StageInfo& info);
// The goal set of the rules held, each kind where its first rule holds.
GoalTypeSet GoalsOf(HeldRules held);
// The same, added to goals, which must hold none of them yet.
void AddGoalsOf(HeldRules held, GoalTypeSet& goals);

}  // namespace goalrules
