/*
 * Tests the lint by spoiling something good: a case takes a playable step, or the generated table,
 * changes a few fields and looks for the expected words among the reported problems. Goal types
 * follow from other fields, so they are derived again after a change, by LintOne for a single step
 * and by a reload through the table text in LintChanged. The goal slot count, which limits what
 * the panel can show, is tested by itself and then on the generated records.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "StageDesign.h"
#include "core/DBManager.h"
#include "core/GoalSlots.h"
#include "core/StageLint.h"

namespace {

using StageInfo = DBManager::StageInfo;
using GoalType = DataMaster::GoalType;
using LimitType = DataMaster::LimitType;

// A plain, playable step: pop 20 yellow balls in 25 turns.
StageInfo Playable() {
    // The first star goal is the yellow one. The scoreMax of 5000 is the bar that the "score above
    // the bar" case exceeds with its 6000. Goal types can be derived only after the other fields
    // are filled in.
    StageInfo info{.stageNum = 300, .limit = 25, .starGoals = {20, 0, 0, 0, 0}, .scoreMax = 5000};
    info.goalTypes = DBManager::DeriveGoalTypes(info);
    return info;
}

// Joins the problems into one text, so that a test can search for part of a message and an empty
// string means that nothing was found. The "stage N step M: " prefix is part of what the table
// cases below match.
std::string Messages(const std::vector<stagelint::Problem>& problems) {
    std::string text;
    for (const stagelint::Problem& problem : problems) {
        text += "stage " + std::to_string(problem.stage) + " step " + std::to_string(problem.step) + ": " +
                problem.message + '\n';
    }
    return text;
}

// Works on its own copy and derives the goal types itself, so a caller may change fields without
// keeping them in step.
std::vector<stagelint::Problem> LintOne(StageInfo info, int step = 0) {
    info.goalTypes = DBManager::DeriveGoalTypes(info);
    // The last argument is step 0 of the same stage, against which a later step is compared. Step
    // 0 is its own reference; for a later step Playable() stands in.
    return stagelint::LintStep(info, step, step == 0 ? info : Playable());
}

// The base of the cases below: were the unchanged step to report problems, their messages could
// come from it and not from the change.
TEST(StageLintTest, APlayableStepPasses) { EXPECT_EQ(Messages(LintOne(Playable())), ""); }

TEST(StageLintTest, NamesWhatAStepCannotMeet) {
    struct Case {
        std::string name;
        std::function<void(StageInfo&)> change;
        std::string expected;
    };
    // The expected text is a part of one message, and a change may raise others as well. Codes are
    // held as integers and judged by their number of digits: 22222222 has 8 where a sector mask
    // needs 9, and 140220 has 6 where ufoWall needs 7. A mask can also have the right length and
    // still fail, as 222222220 does by enabling no sector.
    const std::vector<Case> cases = {
        {"rock goal above the rocks", [](StageInfo& i) { i.rockCounts = {3, 0, 0}; i.rockGoal = 5; },
         "rock goal 5 but 3 rocks"},
        {"saucers without hit points", [](StageInfo& i) { i.ufoGoals[0] = 2; }, "saucers without hit points"},
        {"saucer goal without saucers", [](StageInfo& i) { i.ufoHps = {4, 0}; }, "a saucer goal without saucers"},
        {"boss goal without a boss", [](StageInfo& i) { i.bossHp = 20; }, "a boss goal without a boss to come"},
        {"drops that never come in", [](StageInfo& i) { i.dropGoal = 1; i.dropStart = 2; }, "more drops at the start"},
        {"drop goal of covered drops with a plain start", [](StageInfo& i) { i.dropCoverGoal = 1; i.dropStart = 1; },
         "more drops at the start"},
        {"jails none of which is placed", [](StageInfo& i) { i.jailCounts[1] = 3; i.jailHps = {3, 0}; },
         "jails but none placed at the start"},
        {"colour goal of a colour never drawn", [](StageInfo& i) { i.starPers[0] = 0; }, "which the step never draws"},
        {"colour box goal above the boxes", [](StageInfo& i) { i.colorBoxG = {2, 0, 0}; i.colorBoxGoalG = 3; },
         "colour box goal 3 of colour 1 but 2 boxes"},
        {"cloud goal above the cloud pieces", [](StageInfo& i) { i.cloudPos = 122222222; i.cloudGoal = 5; },
         "cloud goal 5 but 4 cloud pieces"},
        {"gold-key goal without boxes", [](StageInfo& i) { i.goldKeyGoal = 3; }, "a gold-key goal without gold-key boxes"},
        {"combo goal on a turn stage", [](StageInfo& i) { i.comboGoal = 8; }, "a combo goal on a turn stage"},
        {"vertical line bombs", [](StageInfo& i) { i.specialGoals[3] = 1; }, "vertical line bombs"},
        {"score above the bar", [](StageInfo& i) { i.scoreGoal = 6000; }, "above the score bar's 5000"},
        {"time bombs without a countdown", [](StageInfo& i) { i.timeBombCounts[0] = 2; i.timeBombGoal = 2; },
         "time bombs without a countdown"},
        {"reaper locked on a colour never drawn",
         [](StageInfo& i) { i.reaperCount = 1; i.reaperGoal = 1; i.reaperTypes[0] = 222216; i.starPers[4] = 0; },
         "a reaper lock of colour 4"},
        {"long-link goal of no length", [](StageInfo& i) { i.overGoal = 3; }, "a long-link goal of 0 balls"},
        {"too many obstacles", [](StageInfo& i) { i.rockCounts = {33, 0, 0}; }, "fewer than half are left to link"},
        {"more than 64 balls on step 0", [](StageInfo& i) { i.ballCount = 65; }, "only 64 balls lie in a sector"},
        {"no colour weight", [](StageInfo& i) { i.starPers = {}; i.starGoals = {}; i.scoreGoal = 100; },
         "no colour weight above 0"},
        {"a negative count", [](StageInfo& i) { i.webCounts = {-1, 0}; }, "webCounts is below 0"},
        {"an eight-digit mask", [](StageInfo& i) { i.blockSectorBox = 22222222; }, "blockSectorBox 22222222 is not a code of 9 digits"},
        {"a mask that enables nothing", [](StageInfo& i) { i.blockSectorJail = 222222220; }, "enables no sector"},
        {"a six-digit wall code", [](StageInfo& i) { i.ufoWall = 140220; }, "ufoWall 140220 is not a code of 7 digits"},
        {"a short reaper code", [](StageInfo& i) { i.reaperTypes[2] = 12; }, "reaperTypes 12 is not a code of 6 digits"},
        {"a breakable wall on a wall", [](StageInfo& i) { i.ufoWall = 1400220; i.breakBlockPos[0] = 4; i.breakBlockType[0] = 2; },
         "a breakable wall and a wall share cell 4"},
        {"no goal", [](StageInfo& i) { i.starGoals = {}; }, "no goal"},
        {"more goals than the panel shows",
         [](StageInfo& i) {
             // Three colours to collect and three colours of boxes make 3 + 3 = 6 slots, one more
             // than the panel's 5.
             i.starGoals = {5, 5, 5, 0, 0};
             // Assignment runs from right to left, so the braces fill colorBoxR and the other two
             // copy it. Two boxes for each goal of 2 keep the box goal rule satisfied.
             i.colorBoxG = i.colorBoxB = i.colorBoxR = {2, 0, 0};
             i.colorBoxGoalG = i.colorBoxGoalB = i.colorBoxGoalR = 2;
         },
         "6 goal slots, but the goal panel shows 5"},
    };
    for (const Case& test : cases) {
        // Starts from a new step each time, so that changes do not add up from case to case.
        StageInfo info = Playable();
        test.change(info);
        const std::string messages = Messages(LintOne(info));
        EXPECT_NE(messages.find(test.expected), std::string::npos) << test.name << ":\n" << messages;
    }
}

TEST(StageLintTest, GoalSlotsCountWhatThePanelShows) {
    struct Case {
        std::string name;
        std::function<void(StageInfo&)> change;
        int slots;
    };
    // The yellow goal of Playable() already takes one slot. Two colours to clear make it 3, and
    // three non-zero bomb kinds make it 4, whatever their amounts. With all five colours to clear
    // the count falls to 0, the yellow slot included.
    const std::vector<Case> cases = {
        {"one colour", [](StageInfo&) {}, 1},
        {"colours to collect and to clear", [](StageInfo& i) { i.clearStarGoals = {0, 1, 1, 0, 0}; }, 3},
        {"every colour to clear stands in one slot apart", [](StageInfo& i) { i.clearStarGoals = {1, 1, 1, 1, 1}; }, 0},
        {"bomb kinds each", [](StageInfo& i) { i.specialGoals = {1, 0, 2, 0, 0, 0, 1}; }, 4},
        {"score and combo have no slot", [](StageInfo& i) { i.scoreGoal = 900; i.comboGoal = 5; }, 1},
        {"single kinds one each", [](StageInfo& i) { i.rockGoal = 2; i.jellyGoal = 4; i.bossCount = 1; i.bossHp = 9; }, 4},
    };
    for (const Case& c : cases) {
        StageInfo info = Playable();
        c.change(info);
        // Has to follow the change, or the goal types would still be those of the plain step.
        info.goalTypes = DBManager::DeriveGoalTypes(info);
        EXPECT_EQ(GoalSlotCount(info), c.slots) << c.name;
    }
    // Holds the generated stages to the same panel limit, so a design with too many goals fails
    // here under its stage number.
    for (const StageInfo& record : stagedesign::BuildRecords()) {
        EXPECT_LE(GoalSlotCount(record), maxShownGoalSlots) << "stage " << record.stageNum << " asks for more than the panel shows";
    }
}

TEST(StageLintTest, ALaterStepMayHoldMoreBallsButKeepsTheLimitKind) {
    StageInfo later = Playable();
    // 70 is over the 64 balls allowed on step 0, yet passes because this record is linted as step
    // 1.
    later.ballCount = 70;
    EXPECT_EQ(Messages(LintOne(later, 1)), "");
    later.limitType = LimitType::Time;
    EXPECT_NE(Messages(LintOne(later, 1)).find("a limit kind other than step 0's"), std::string::npos);
}

// The generated table with one change, as the game would load it.
std::vector<stagelint::Problem> LintChanged(const std::function<void(std::vector<StageInfo>&)>& change) {
    std::vector<StageInfo> records = stagedesign::BuildRecords();
    change(records);
    DBManager db;
    std::map<int, int> steps;
    // The map starts a new stage at 0, so records get steps 0, 1, 2 in their order in the list.
    // After an erased step the later ones move down and leave no gap.
    for (const StageInfo& record : records) db.InputNewDBData(record.stageNum, steps[record.stageNum]++, record);
    // Writing the table out and loading it again sends the changed records through the reader,
    // which derives their goal types.
    db.InputDBData(*db.GetExportText());
    return stagelint::LintTable(db);
}

// The reference points into the caller's vector and is valid until records are added or removed.
StageInfo& Find(std::vector<StageInfo>& records, int stage, int step = 0) {
    for (StageInfo& record : records) {
        // The step counts down on records of the wanted stage alone, because && skips the right
        // side for others. For step 1 the first match compares 1 with 0 and goes on, the second
        // compares 0 with 0 and is returned.
        if (record.stageNum == stage && step-- == 0) return record;
    }
    throw std::out_of_range("no such stage");
}

TEST(StageLintTest, HoldsTheTableToWhatTheGameFlowNeeds) {
    struct Case {
        std::string name;
        std::function<void(std::vector<StageInfo>&)> change;
        std::string expected;
    };
    // Removes one step of a stage. The steps behind it move up, which is why the first case erases
    // step 0 three times to empty stage 700.
    const auto erase = [](std::vector<StageInfo>& records, int stage, int step) {
        int seen = 0;
        // The counter is captured by reference, so the count holds even if the algorithm copies
        // the predicate.
        std::erase_if(records, [&](const StageInfo& r) { return r.stageNum == stage && seen++ == step; });
    };
    // Step -1 marks a problem of the stage as a whole, such as a missing stage or a wrong number
    // of steps. The case of stage 7 sets a star goal of 20 when it takes the rocks away, so that
    // the step still has a goal and the tutorial's need is what fails.
    const std::vector<Case> cases = {
        {"a missing stage", [&](auto& r) { erase(r, 700, 0); erase(r, 700, 0); erase(r, 700, 0); }, "stage 700 step -1: missing"},
        {"a stage beyond the playable range", [](auto& r) { r.push_back(StageInfo{.stageNum = 1300, .limit = 20, .scoreGoal = 100, .scoreMax = 500}); },
         "stage 1300 step -1: never played"},
        {"stage 2 with one step", [&](auto& r) { erase(r, 2, 1); }, "stage 2 step -1: 1 mission steps, not 2"},
        {"stage 125 of 45 seconds", [](auto& r) { Find(r, 125).limit = 45; }, "stage 125 step 0: the time-mode tutorial announces 60 seconds"},
        {"stage 16 on the clock", [](auto& r) { Find(r, 16).limitType = LimitType::Time; }, "stage 16 step 0: must be a turn stage"},
        {"stage 1 with a colour off its list", [](auto& r) { Find(r, 1).starPers[3] = 0; }, "stage 1 step 0: colour 3 is in the tutorial list but never drawn"},
        {"stage 26 with a shield", [](auto& r) { Find(r, 26).bossSpecialType = u'A'; }, "stage 26 step 0: the boss tutorial needs"},
        {"stage 5 with a third drop", [](auto& r) { Find(r, 5).dropGoal = 3; }, "stage 5 step 0: the drop tutorial's board"},
        {"stage 7 without rocks",
         [](auto& r) { StageInfo& s = Find(r, 7); s.rockCounts = {}; s.rockGoal = 0; s.starGoals[0] = 20; },
         "stage 7 step 0: its tutorial teaches the rock, which the step lacks"},
        {"rocks before their tutorial", [](auto& r) { Find(r, 3).rockCounts = {2, 0, 0}; },
         "stage 3 step 0: the rock comes before its tutorial on stage 7"},
        {"a line bomb goal before its tutorial", [](auto& r) { Find(r, 3).specialGoals[2] = 1; },
         "stage 3 step 0: the BombMHor goal comes before its tutorial on stage 4"},
        {"rank stage 9904 counting turns", [](auto& r) { Find(r, 9904).limitType = LimitType::Turn; }, "stage 9904 step 0: must be a time stage"},
    };
    for (const Case& test : cases) {
        // The table is generated anew for each case, so one change never meets another.
        const std::string messages = Messages(LintChanged(test.change));
        EXPECT_NE(messages.find(test.expected), std::string::npos) << test.name << ":\n" << messages;
    }
}

}  // namespace
