#pragma once

#include <bitset>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/DBManager.h"
#include "core/DataMaster.h"

// Checks a stage table for stages that cannot be played as the game means them: goals the
// record cannot meet, codes the builders would misread, and the stages that the game flow and
// its tutorials build on.
namespace stagelint {

// What a mission step puts on the board (or plays with) beyond plain balls.
enum class Feature : std::uint8_t {
    Rock,
    BoxCover,   // a box over a rock, bat, ghost or colour box
    BoxCover2,  // two boxes
    ColorBox,
    BatBox,
    ColorBat,
    GhostBox,
    ColorGhost,
    Jelly,
    Jelly2,
    StarCover,
    StarCover2,
    Snowball,
    Ice,
    Frog,
    Web,
    Jail,
    StrongJail,  // a jail that needs more than three balls at once
    JailCover,
    JailCover2,
    Saucer,
    SaucerCover,
    SaucerCover2,
    TimeBomb,
    Reaper,
    Drop,
    BigDrop,
    DropCover,
    DropCover2,
    Boss,
    WaterBoss,
    IceBoss,
    BossShield,
    Cloud,
    GoldKeyBox,
    BreakableWall,
    Wall,
    Dangle,
    DangleCover,
    TimeLimit,
    End,
};

using Features = std::bitset<static_cast<std::size_t>(Feature::End)>;

std::string_view FeatureName(Feature feature);
Features FeaturesOf(const DBManager::StageInfo& info);
inline bool Has(const Features& features, Feature feature) { return features.test(static_cast<std::size_t>(feature)); }

// Obstacle pieces a step brings over its course: made of its balls, dropped in among them, or
// standing in fixed cells.
int ObstacleCount(const DBManager::StageInfo& info);

// What a tutorial teaches: something on the board, a goal kind, or a bomb to make.
using Subject = std::variant<Feature, DataMaster::GoalType, DataMaster::BombType>;
std::string SubjectName(const Subject& subject);
bool Shows(const DBManager::StageInfo& info, const Subject& subject);

// A tutorial shown on a stage's mission step, and what that step must therefore hold.
struct Lesson {
    int stage = 0;
    int step = 0;
    Subject subject;
};
std::span<const Lesson> Lessons();

struct Problem {
    int stage = 0;
    int step = 0;  // -1: the stage as a whole
    std::string message;
};

// One mission step on its own; first is the stage's step 0 (the step itself for step 0).
std::vector<Problem> LintStep(const DBManager::StageInfo& info, int step, const DBManager::StageInfo& first);

// The whole table: every stage that is played is there, every step passes LintStep, the stages
// the game flow and its tutorials build on are shaped as they need, and nothing a tutorial
// teaches comes before it.
std::vector<Problem> LintTable(const DBManager& db);

}  // namespace stagelint
