/*
 * Generates the complete table of stage records from fixed tables and seeded draws, so the same
 * code gives the same table on each run. BuildRecords walks the stages in order and takes either a
 * hand-set tutorial board or BuildStage, then appends the rank modes. BuildStage derives a Curve
 * from the stage number, and for each step picks a theme and lets a StepBuilder write goals and
 * pieces into one StageInfo. The builder's methods share that record and a running count of used
 * board space, so the theme's pieces must be placed before blockers, dangles and walls. The last
 * theme carries over from stage to stage to prevent repeats.
 */
#include "StageDesign.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <numeric>
#include <optional>
#include <string>
#include <utility>

#include "core/GoalSlots.h"
#include "core/StageLint.h"
#include "core/TutorialBallLists.h"

namespace stagedesign {

namespace {

using StageInfo = DBManager::StageInfo;
using LimitType = DataMaster::LimitType;
using BombType = DataMaster::BombType;
using stagelint::Feature;
using Levels = std::array<int, 3>;

// Divides the climb in CurveOf, so changing it shifts the level of every stage, and with it goals,
// limits and chances throughout the table.
constexpr int lastStage = DataMaster::stageOpenCount;
constexpr int colourCount = 5;
constexpr int fullBoard = 64;
// The most of a board that jelly covers.
constexpr int maxJellyPercent = 35;

// Searched linearly by Contains, so the ascending order is for readers and not a requirement. A
// stage listed here gets higher pressure, heavier colour weights, denser obstacles and better odds
// of several steps.
constexpr int hardStages[] = {
    17,  30,  40,  50,  63,  73,  84,  90,  100, 105, 115, 121, 135, 148, 171, 188, 196, 208, 219,
    233, 244, 255, 278, 289, 305, 319, 335, 351, 366, 379, 397, 408, 426, 438, 459, 475, 492, 508,
    525, 539, 552, 569, 581, 600, 615, 628, 638, 651, 670, 693, 699, 700, 703, 709, 719, 739, 745,
    773, 789, 796, 803, 807, 816, 825, 834, 860, 884, 892, 905, 911, 917, 926, 933, 946, 950, 958,
    968, 976, 1000, 1017, 1038, 1048, 1066, 1068, 1075, 1087, 1112, 1115, 1123, 1138, 1151, 1165, 1175, 1182, 1191,
};

// One goal per mission step; a theme also brings the obstacles its goal is about.
enum class Theme : std::uint8_t {
    // A new theme needs a row in themes before PickTheme can draw it, and a case in
    // StepBuilder::Build before it sets any goal.
    Star, Score, BombS, LineBomb, BombL, Rock, Jelly, Drop, Boss, Saucer, Over, ClearAll, Combo,
    Frog, Ice, Web, Jail, Reaper, TimeBomb, Bat, Ghost, GoldKey, Cloud, ColorBox,
};

struct ThemeRow {
    Theme theme;
    int intro;   // first stage that may pick it
    int weight;  // how often it is picked among the open themes
};

// Themes that a tutorial teaches open on the tutorial's stage; the others where they fit the climb.
constexpr ThemeRow themes[] = {
    {Theme::Star, 1, 6},     {Theme::BombS, 2, 2},     {Theme::Score, 3, 2},   {Theme::LineBomb, 4, 2},
    {Theme::Drop, 6, 4},     {Theme::Jail, 6, 3},      {Theme::Rock, 7, 4},    {Theme::Jelly, 9, 4},
    {Theme::ColorBox, 23, 3}, {Theme::Boss, 26, 2},    {Theme::Web, 28, 2},    {Theme::Bat, 36, 3},
    {Theme::ClearAll, 45, 1}, {Theme::Saucer, 52, 3},  {Theme::Ice, 57, 3},    {Theme::Cloud, 66, 2},
    {Theme::TimeBomb, 68, 2}, {Theme::BombL, 71, 1},   {Theme::Reaper, 74, 2}, {Theme::Over, 93, 2},
    {Theme::Frog, 101, 2},   {Theme::Combo, 125, 8},   {Theme::GoldKey, 133, 2}, {Theme::Ghost, 143, 2},
};

// Where each kind of piece first joins the stages that are not tutorials.
struct FeatureRow {
    Feature feature;
    int intro;
};
constexpr FeatureRow featureIntros[] = {
    {Feature::Jail, 6},        {Feature::Rock, 7},         {Feature::Jelly, 9},         {Feature::BoxCover, 11},
    {Feature::BoxCover2, 21},  {Feature::ColorBox, 23},    {Feature::Boss, 26},         {Feature::Web, 28},
    {Feature::Jelly2, 30},     {Feature::BigDrop, 30},     {Feature::Dangle, 31},       {Feature::BatBox, 36},
    {Feature::BossShield, 40}, {Feature::Wall, 40},        {Feature::StarCover, 45},    {Feature::DangleCover, 49},
    {Feature::JailCover, 51},  {Feature::Saucer, 52},      {Feature::Ice, 57},          {Feature::SaucerCover, 59},
    {Feature::ColorBat, 60},   {Feature::StrongJail, 61},  {Feature::DropCover, 64},    {Feature::Cloud, 66},
    {Feature::TimeBomb, 68},   {Feature::Reaper, 74},      {Feature::Snowball, 85},     {Feature::IceBoss, 90},
    {Feature::Frog, 101},      {Feature::WaterBoss, 104},  {Feature::TimeLimit, 125},   {Feature::GoldKeyBox, 133},
    {Feature::BreakableWall, 133}, {Feature::GhostBox, 143}, {Feature::JailCover2, 160}, {Feature::ColorGhost, 210},
    {Feature::SaucerCover2, 220}, {Feature::DropCover2, 260}, {Feature::StarCover2, 300},
};

// What a tutorial stage's step must feature, beyond the rules.
struct Focus {
    int stage;
    // Counted from 0, like the step loop in BuildStage.
    int step;
    Theme theme;
    // Left empty when the goal alone is the lesson. An empty value equals no feature, so Forced
    // then answers false for all of them.
    std::optional<Feature> feature;
};
// The rows for step 1 (stages 6, 11, 72 and 95) take effect because multiStepStages gives those
// stages a second step. Adding a row for a later step means adding the stage there as well.
constexpr Focus foci[] = {
    {6, 1, Theme::Jail, Feature::Jail},       {7, 0, Theme::Rock, Feature::Rock},
    {11, 0, Theme::Rock, Feature::BoxCover},  {11, 1, Theme::Rock, Feature::BoxCover},
    {21, 0, Theme::Rock, Feature::BoxCover2}, {23, 0, Theme::ColorBox, Feature::ColorBox},
    {26, 0, Theme::Boss, Feature::Boss},      {31, 0, Theme::Star, Feature::Dangle},
    {36, 0, Theme::Bat, Feature::BatBox},     {49, 0, Theme::Jelly, Feature::DangleCover},
    {51, 0, Theme::Jail, Feature::JailCover}, {52, 0, Theme::Saucer, Feature::Saucer},
    {57, 0, Theme::Ice, Feature::Ice},        {59, 0, Theme::Saucer, Feature::SaucerCover},
    {61, 0, Theme::Jail, Feature::StrongJail}, {66, 0, Theme::Cloud, Feature::Cloud},
    {68, 0, Theme::TimeBomb, Feature::TimeBomb}, {71, 0, Theme::BombL, std::nullopt},
    {72, 0, Theme::BombL, std::nullopt},      {72, 1, Theme::BombL, std::nullopt},
    {74, 0, Theme::Reaper, Feature::Reaper},  {80, 0, Theme::Ice, Feature::Ice},
    {83, 0, Theme::Jail, Feature::Jail},      {88, 0, Theme::Reaper, Feature::Reaper},
    {93, 0, Theme::Over, std::nullopt},       {94, 0, Theme::BombS, std::nullopt},
    {95, 1, Theme::Ice, Feature::Ice},        {98, 0, Theme::Ice, Feature::Ice},
    {101, 0, Theme::Frog, Feature::Frog},     {106, 0, Theme::LineBomb, std::nullopt},
    {116, 0, Theme::Ice, Feature::Ice},       {125, 0, Theme::Combo, std::nullopt},
    {133, 0, Theme::GoldKey, Feature::GoldKeyBox}, {143, 0, Theme::Ghost, Feature::GhostBox},
    {148, 0, Theme::BombS, std::nullopt},     {149, 0, Theme::LineBomb, std::nullopt},
    {150, 0, Theme::BombL, std::nullopt},
};

// Stages whose later steps a tutorial waits for, and stages the force button tour plays on.
constexpr int multiStepStages[] = {6, 11, 72, 95};
constexpr int turnStages[] = {16, 129};
// This stage always has one step and a fixed limit of timeModeSeconds. It is also where the
// pattern of later time stages starts.
constexpr int timeModeStage = 125;
constexpr int timeModeSeconds = 60;

// Regions an obstacle kind can be held to, as sector masks (1 enables a sector).
constexpr int regions[] = {222222111, 111222222, 222111111, 121121121, 111111222, 212111212};

// The SplitMix64 step: it scatters neighbouring keys over all 64 bits, so stages 40 and 41 get
// unrelated draws. Unsigned overflow wraps by definition and is part of the mixing. Changing a
// constant reshuffles every stage.
std::uint64_t Mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EB;
    return x ^ (x >> 31);
}

// A fixed draw in [0, 1) for one question about one stage and step.
double Draw(int stage, int step, int question) {
    // Stage, step and question sit in separate bit fields, which holds while step and question
    // stay below 256. The same triple gives the same answer each time, so a draw can be repeated
    // or skipped without shifting the others, and reusing a question number ties two decisions
    // together.
    const std::uint64_t key = (static_cast<std::uint64_t>(stage) << 16) ^ (static_cast<std::uint64_t>(step) << 8) ^
                              static_cast<std::uint64_t>(question);
    // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2 to the power 53.
    // The result stays below 1, which is what lets callers scale it straight into an array index.
    return static_cast<double>(Mix(key) >> 11) / 9007199254740992.0;
}

int Round(double value) { return static_cast<int>(std::lround(value)); }
// Rounds to the nearest multiple of step but never below one step, so a goal or limit cannot come
// out as zero. With step 100, 1234 gives 1200 and 20 gives 100.
int RoundTo(double value, int step) { return std::max(step, Round(value / step) * step); }

template <typename T, std::size_t N>
bool Contains(const T (&list)[N], int value) {
    return std::ranges::find(list, value) != std::end(list);
}

// A feature without a row gets a stage past the last one, so it stays closed unless a Focus forces
// it.
int FeatureIntro(Feature feature) {
    for (const FeatureRow& row : featureIntros) {
        if (row.feature == feature) return row.intro;
    }
    return lastStage + 1;
}

// Returns a pointer into the static table, or null for a step with no lesson. BuildStage reads
// null as permission to add blockers, walls and extra goals.
const Focus* FocusOf(int stage, int step) {
    for (const Focus& focus : foci) {
        if (focus.stage == stage && focus.step == step) return &focus;
    }
    return nullptr;
}

// The curve: everything that grows with the stage number, and the small swings around it.
struct Curve {
    // Built once per stage by CurveOf and read by all its steps.
    int stage = 1;
    double level = 0;     // 0 at stage 1, 1 at the last stage
    // CurveOf keeps this above 0.3 for any valid stage, since its smallest product is 0.45 * 0.85
    // * 0.8. The turn formulas divide by it, so a value near zero would push them all to their
    // upper clamps.
    double pressure = 0;  // the share of a step's turns its goal takes from a good player
    bool rest = false;    // an easy breather at the start of every ten
    bool hard = false;
    LimitType limitType = LimitType::Turn;
    int balls = 50;
    int steps = 1;
    // One draw weight per colour number, 0 to 4. A zero takes the colour off the board, and
    // StepBuilder::Colours then leaves it out of goals and pieces.
    std::array<int, colourCount> weights{};
};

Curve CurveOf(int stage) {
    Curve c;
    c.stage = stage;
    c.level = static_cast<double>(stage - 1) / (lastStage - 1);
    // Stages 11, 21, 31 and so on. A stage can be both rest and hard: 121 is, and its pressure is
    // scaled by 0.8 * 1.2 = 0.96.
    c.rest = stage > 10 && stage % 10 == 1;
    c.hard = IsHard(stage);
    // Stretches the draw from [0, 1) to [-1, 1), so pressure swings by at most 0.05 either way
    // before the factors below.
    const double swing = Draw(stage, 0, 1) * 2 - 1;
    c.pressure = 0.5 + 0.3 * c.level + 0.05 * swing;
    if (stage < 20) c.pressure *= 0.85;
    if (c.rest) c.pressure *= 0.8;
    if (c.hard) c.pressure *= 1.2;

    // After stage 125 every eighth stage runs on time: 133, 141, 149 and so on, as each leaves 5
    // when divided by 8. Stages in turnStages stay on turns whatever this pattern says.
    const bool timeStage = stage == timeModeStage || (stage > timeModeStage && stage % 8 == 5);
    c.limitType = timeStage && !Contains(turnStages, stage) ? LimitType::Time : LimitType::Turn;

    // The inner division is on integers, so the board grows in steps of two balls: stage 71 gives
    // 497 / 500 = 0 and 50 balls, stage 72 gives 504 / 500 = 1 and 52. From stage 500 on it is the
    // full 64.
    c.balls = std::min(fullBoard, 50 + 2 * (7 * std::min(stage, 500) / 500));
    if (c.rest) c.balls = std::max(50, c.balls - 2);

    // Five colours mix the board more than four; weights above 200 draw each colour more evenly
    // against the repeats that the colour draw adds.
    const bool fiveColours = stage > 60 ? !(c.rest && stage < 300) : stage > 20 && stage % 3 == 0;
    // Runs from 170 at the first stage to 240 at the last, with 20 more on hard stages.
    const int weight = RoundTo(170 + 70 * c.level + (c.hard ? 20 : 0), 10);
    // With four colours, the one left out rotates with the stage number: stage 7 drops colour 21 %
    // 5 = 1. The value -1 matches no colour, so all five keep their weight.
    const int missing = fiveColours ? -1 : (stage * 3) % colourCount;
    for (int colour = 0; colour < colourCount; ++colour) {
        c.weights[static_cast<std::size_t>(colour)] = colour == missing ? 0 : weight;
    }
    if (c.rest) {
        // A breather leans on one colour, so long links come easily.
        int favourite = (stage / 10) % colourCount;
        // The favourite must not be the missing colour, or the bonus would bring that colour back
        // as a fifth. Stage 31 shows it: favourite 3 and missing 93 % 5 = 3, so the bonus moves to
        // colour 4.
        if (favourite == missing) favourite = (favourite + 1) % colourCount;
        c.weights[static_cast<std::size_t>(favourite)] += 60;
    }

    // One roll decides between one, two and three steps, so the triple chance is part of the multi
    // chance. At level 1 on a normal stage they are 0.25 and 0.48, which gives three steps for 25
    // %, two for 23 % and one for the rest.
    const double multi = stage < 12 ? 0 : std::min(0.55, 0.08 + 0.4 * c.level + (c.hard ? 0.25 : 0));
    const double triple = stage < 300 ? 0 : std::min(0.25, 0.25 * c.level + (c.hard ? 0.1 : 0));
    const double roll = Draw(stage, 0, 2);
    c.steps = roll < triple ? 3 : roll < multi ? 2 : 1;
    // The order of these overrides matters. Stage 11 is a rest stage and also needs two steps for
    // its tutorial, so the multi-step rule has to come after the rest rule.
    if (c.rest) c.steps = 1;
    if (Contains(multiStepStages, stage)) c.steps = std::max(c.steps, 2);
    if (stage == timeModeStage) c.steps = 1;
    return c;
}

// Builds one mission step: the theme sets the goal and its pieces and says how many turns it
// needs; modifiers and blockers add what the curve calls for.
class StepBuilder {
public:
    // Keeps references to the curve and the record, so both must outlive the builder. The record
    // needs its colour weights filled in first, because colour picks are read from them.
    StepBuilder(const Curve& curve, int step, StageInfo& record) : c(curve), step(step), r(record) {}

    bool Open(Feature feature) const { return c.stage >= FeatureIntro(feature) || Forced(feature); }
    // True when this very step is the feature's tutorial, which then overrides both the intro
    // stage and the chance.
    bool Forced(Feature feature) const {
        const Focus* focus = FocusOf(c.stage, step);
        return focus != nullptr && focus->feature == feature;
    }
    double Roll(int question) const { return Draw(c.stage, step, question); }
    // A feature that is open appears with the chance given, or always when the tutorial needs it.
    bool Use(Feature feature, double chance, int question) const {
        // A chance of 1 or more always succeeds for an open feature and 0 never does, since a roll
        // lies in [0, 1).
        return Forced(feature) || (Open(feature) && Roll(question) < chance);
    }
    int Between(int low, int high, int question) const {
        // Both ends are included: Between(0, 4, q) gives 0 to 4, because the roll stays below 1.
        return low + static_cast<int>(Roll(question) * (high - low + 1));
    }

    // Lists the colour numbers in play in ascending order. CurveOf leaves at least four with a
    // positive weight, so the index arithmetic in Colour and ColourAt has a list to work on.
    std::vector<int> Colours() const {
        std::vector<int> colours;
        for (int colour = 0; colour < colourCount; ++colour) {
            if (r.starPers[static_cast<std::size_t>(colour)] > 0) colours.push_back(colour);
        }
        return colours;
    }
    int Colour(int question) const {
        const std::vector<int> colours = Colours();
        return colours[static_cast<std::size_t>(Roll(question) * static_cast<double>(colours.size()))];
    }
    // The k-th of count colours, spread from a drawn start.
    int ColourAt(int k, int question) const {
        const std::vector<int> colours = Colours();
        // The start depends only on the question, so calls with k = 0, 1, 2 and the same question
        // walk through different colours and wrap at the end. With colours 0, 1, 2, 4 and start 2
        // they give 2, 4, 0, and k = 3 gives 1.
        const auto start = static_cast<std::size_t>(Roll(question) * static_cast<double>(colours.size()));
        return colours[(start + static_cast<std::size_t>(k)) % colours.size()];
    }

    // How many obstacles the curve allows on this board, and how many are still free.
    double Density() const { return 0.14 + 0.2 * c.level + (c.hard ? 0.05 : 0) - (c.rest ? 0.04 : 0); }
    // A wish and not a grant: callers pass it through Take. With 50 balls at level 0.5 on a normal
    // stage the density is 0.24, so a share of 1.0 asks for 12 pieces. Small boards still ask for
    // 3.
    int ObstacleCount(double share) const { return std::max(3, Round(c.balls * Density() * share)); }
    // Pieces that replace balls may take up to 45 % of the board, 22 of 50 or 28 of 64, which
    // leaves the rest for links.
    int Room() const { return c.balls * 45 / 100 - converted; }
    int Take(int wanted) {
        // Grants what is left, possibly nothing, and books it. Room can be negative because
        // BuildJail books some pieces directly, so the upper bound is raised to 0 to keep the
        // clamp's range valid.
        const int taken = std::clamp(wanted, 0, std::max(0, Room()));
        converted += taken;
        return taken;
    }

    // Stronger pieces come in as the stages climb.
    Levels LevelSplit(int count) const {
        const double strong = std::clamp(c.level * 1.4 - 0.35, 0.0, 0.4);
        const double middle = std::clamp(c.level * 2.0, 0.0, 0.45);
        const int top = Round(count * strong);
        // Capped by what the top level left, so rounding both shares up cannot make the first
        // level negative.
        const int mid = std::min(count - top, Round(count * middle));
        return {count - top - mid, mid, top};
    }

    // count pieces of a box kind over plain, covered and double-covered, level by level.
    void BoxKind(int count, std::array<int, 3>& plain, std::array<int, 3>& cover, std::array<int, 3>& cover2,
                 int question) {
        const bool single = Use(Feature::BoxCover, 0.25 + 0.3 * c.level, question);
        const bool twice = Use(Feature::BoxCover2, 0.1 + 0.3 * c.level, question + 1);
        // Double covers come off the count first, then single covers off the remainder. For 12
        // pieces with both kinds in use and none forced: 12 / 4 = 3 doubled, 9 / 3 = 3 covered, 6
        // plain. A tutorial for a kind raises its share to half. Each kind in use gets at least
        // one piece, so count has to be 2 or more when both can appear.
        const int doubled = twice ? std::max(1, count / (Forced(Feature::BoxCover2) ? 2 : 4)) : 0;
        const int covered = single ? std::max(1, (count - doubled) / (Forced(Feature::BoxCover) ? 2 : 3)) : 0;
        const int plainCount = count - doubled - covered;
        // Adds to the arrays instead of assigning, so pieces already there are kept.
        const auto add = [this](std::array<int, 3>& levels, int n) {
            const Levels split = LevelSplit(n);
            for (std::size_t k = 0; k < 3; ++k) levels[k] += split[k];
        };
        add(plain, plainCount);
        add(cover, covered);
        add(cover2, doubled);
    }
    static int Hits(const std::array<int, 3>& plain, const std::array<int, 3>& cover, const std::array<int, 3>& cover2) {
        int hits = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            const int level = static_cast<int>(k) + 1;
            // A piece of level n takes n hits, a cover adds one and a double cover two. Plain {4,
            // 2, 0} with covered {2, 0, 0} comes to 4 + 4 + 4 = 12 hits.
            hits += plain[k] * level + cover[k] * (level + 1) + cover2[k] * (level + 2);
        }
        return hits;
    }
    // Turns a clearing goal of this many hits takes: a link hits about two pieces.
    int TurnsForHits(int hits, double perTurn = 1.8) const {
        // Higher pressure means fewer turns for the same work: 18 hits take 20 turns at pressure
        // 0.5 and 13 at 0.8. The clamp keeps tiny and huge clearing goals playable within one
        // step.
        return std::clamp(Round(hits / (perTurn * c.pressure)), 10, 40);
    }
    // Stays between 16 and 28. It uses a fixed question, so calling it again within the step gives
    // the same number.
    int BaseTurns() const { return Round(18 + 8 * c.level + 2 * (Roll(3) * 2 - 1)); }

    int SectorMask(int question) const {
        // Before stage 20 nothing is held to a region. Later the chance rises from 25 % to 50 %
        // with level, and the region itself is drawn with the next question number.
        if (c.stage < 20 || Roll(question) > 0.25 + 0.25 * c.level) return StageInfo::defaultCode;
        return regions[static_cast<std::size_t>(Roll(question + 1) * std::size(regions))];
    }

    int Build(Theme theme);
    int AddDangles();
    void AddWalls();
    int AddBlockers();
    // At most maxColours colours, so the goal panel can still show every goal of the step.
    void AddColourGoal(int turns, double share, int maxColours = 5);

    // Shared by all steps of the stage and not changed here.
    const Curve& c;
    const int step;
    StageInfo& r;
    // Board places already given to pieces in this step. It starts at 0 for each builder, so it
    // does not carry over between steps.
    int converted = 0;

private:
    int BuildStar();
    int BuildScore();
    int BuildBombs(BombType bomb);
    int BuildRock();
    int BuildJelly();
    int BuildDrop();
    int BuildBoss();
    int BuildSaucer();
    int BuildOver();
    int BuildClearAll();
    int BuildCombo();
    int BuildFrog();
    int BuildIce();
    int BuildWeb();
    int BuildJail();
    int BuildReaper();
    int BuildTimeBomb();
    int BuildBat();
    int BuildGhost();
    int BuildGoldKey();
    int BuildCloud();
    int BuildColorBox();
};

void StepBuilder::AddColourGoal(int turns, double share, int maxColours) {
    // Never more than the colours in play, so ColourAt does not visit a colour twice and overwrite
    // its goal.
    const int goalColours =
        std::min({static_cast<int>(Colours().size()), 1 + Round(c.level * 2 + Roll(10)), maxColours});
    // Reckons with five balls per turn, scaled by pressure. With 20 turns at pressure 0.6 and a
    // full share that is 60 balls, or 30 each for two colours. The floor of 5 below can lift the
    // sum above this total when many colours share a small goal.
    const int total = Round(turns * 5 * c.pressure * share);
    for (int k = 0; k < goalColours; ++k) {
        r.starGoals[static_cast<std::size_t>(ColourAt(k, 11))] = std::max(5, RoundTo(total / goalColours, 1));
    }
}

int StepBuilder::BuildStar() {
    const int turns = BaseTurns();
    AddColourGoal(turns, 1.0);
    return turns;
}

int StepBuilder::BuildScore() {
    const int turns = BaseTurns();
    // A turn is worth 170 points at the first stage and 290 at the last, before pressure. At level
    // 0, 20 turns at pressure 0.5 ask for 1700.
    r.scoreGoal = RoundTo(turns * (170 + 120 * c.level) * c.pressure, 100);
    return turns;
}

int StepBuilder::BuildBombs(BombType bomb) {
    const int turns = BaseTurns();
    // Expected bombs per turn: the harder a bomb is to make, the lower the rate. 20 turns at
    // pressure 0.5 ask for 2 of BombS but 1 of either other kind.
    const double perTurn = bomb == BombType::BombS ? 0.22 : bomb == BombType::BombMHor ? 0.12 : 0.07;
    r.specialGoals[static_cast<std::size_t>(ToInt(bomb))] = std::max(1, Round(turns * perTurn * c.pressure));
    if (c.level > 0.3 && Roll(12) < 0.4) AddColourGoal(turns, 0.4);
    return turns;
}

int StepBuilder::BuildRock() {
    BoxKind(Take(ObstacleCount(1.0)), r.rockCounts, r.rockCoverCounts, r.rockCover2Counts, 20);
    // The goal counts pieces, while the turns below count hits, so covers and levels lengthen the
    // step without changing the number the player sees.
    r.rockGoal = std::accumulate(r.rockCounts.begin(), r.rockCounts.end(), 0) +
                 std::accumulate(r.rockCoverCounts.begin(), r.rockCoverCounts.end(), 0) +
                 std::accumulate(r.rockCover2Counts.begin(), r.rockCover2Counts.end(), 0);
    r.blockSectorBox = SectorMask(21);
    return TurnsForHits(Hits(r.rockCounts, r.rockCoverCounts, r.rockCover2Counts));
}

int StepBuilder::BuildBat() {
    const int count = Take(ObstacleCount(0.9));
    const int coloured = Open(Feature::ColorBat) && Roll(30) < 0.4 ? count / 3 : 0;
    BoxKind(count - coloured, r.batCounts, r.batCoverCounts, r.batCover2Counts, 31);
    if (coloured > 0) {
        // The array's order ties the colour numbers 0 to 4 to the fields, so it has to match the
        // numbering used in starPers.
        std::array<int, 3>* bats[] = {&r.colorBatY, &r.colorBatG, &r.colorBatB, &r.colorBatP, &r.colorBatR};
        const Levels split = LevelSplit(coloured);
        std::array<int, 3>& target = *bats[static_cast<std::size_t>(Colour(33))];
        for (std::size_t k = 0; k < 3; ++k) target[k] += split[k];
    }
    r.batGoal = std::accumulate(r.batCounts.begin(), r.batCounts.end(), 0) +
                std::accumulate(r.batCoverCounts.begin(), r.batCoverCounts.end(), 0) +
                std::accumulate(r.batCover2Counts.begin(), r.batCover2Counts.end(), 0);
    r.blockSectorBat = SectorMask(34);
    // Each coloured bat is reckoned as two hits whatever its level.
    return TurnsForHits(Hits(r.batCounts, r.batCoverCounts, r.batCover2Counts) + 2 * coloured);
}

int StepBuilder::BuildGhost() {
    const int count = Take(ObstacleCount(0.8));
    // A third of the pieces already granted by Take, not extra ones, so the board space stays as
    // booked.
    const int coloured = Open(Feature::ColorGhost) && Roll(40) < 0.4 ? count / 3 : 0;
    BoxKind(count - coloured, r.ghostCounts, r.ghostCoverCounts, r.ghostCover2Counts, 41);
    if (coloured > 0) {
        std::array<int, 3>* ghosts[] = {&r.colorGhostY, &r.colorGhostG, &r.colorGhostB, &r.colorGhostP, &r.colorGhostR};
        const Levels split = LevelSplit(coloured);
        std::array<int, 3>& target = *ghosts[static_cast<std::size_t>(Colour(43))];
        for (std::size_t k = 0; k < 3; ++k) target[k] += split[k];
    }
    r.ghostGoal = std::accumulate(r.ghostCounts.begin(), r.ghostCounts.end(), 0) +
                  std::accumulate(r.ghostCoverCounts.begin(), r.ghostCoverCounts.end(), 0) +
                  std::accumulate(r.ghostCover2Counts.begin(), r.ghostCover2Counts.end(), 0);
    r.blockSectorGhost = SectorMask(44);
    // A hit ghost jumps away, so it takes longer to corner.
    return TurnsForHits(Hits(r.ghostCounts, r.ghostCoverCounts, r.ghostCover2Counts) + 2 * coloured, 1.4);
}

int StepBuilder::BuildColorBox() {
    std::array<int, 3>* plain[] = {&r.colorBoxY, &r.colorBoxG, &r.colorBoxB, &r.colorBoxP, &r.colorBoxR};
    std::array<int, 3>* cover[] = {&r.colorBoxYCover, &r.colorBoxGCover, &r.colorBoxBCover, &r.colorBoxPCover,
                                   &r.colorBoxRCover};
    std::array<int, 3>* cover2[] = {&r.colorBoxYCover2, &r.colorBoxGCover2, &r.colorBoxBCover2, &r.colorBoxPCover2,
                                    &r.colorBoxRCover2};
    int* goals[] = {&r.colorBoxGoalY, &r.colorBoxGoalG, &r.colorBoxGoalB, &r.colorBoxGoalP, &r.colorBoxGoalR};
    // One colour at the start, up to four at the last stage, where 2.5 rounds to 3.
    const int colours = std::min<int>(static_cast<int>(Colours().size()), 1 + Round(c.level * 2.5));
    const int count = Take(ObstacleCount(0.9));
    int hits = 0;
    for (int k = 0; k < colours; ++k) {
        const auto colour = static_cast<std::size_t>(ColourAt(k, 50));
        // Spreads the remainder over the first colours: 13 boxes in 3 colours become 5, 4 and 4.
        const int share = count / colours + (k < count % colours ? 1 : 0);
        // BoxKind reads two questions, so stepping by 2 gives each colour its own draws for
        // covers.
        BoxKind(share, *plain[colour], *cover[colour], *cover2[colour], 51 + 2 * k);
        *goals[colour] = std::accumulate(plain[colour]->begin(), plain[colour]->end(), 0) +
                         std::accumulate(cover[colour]->begin(), cover[colour]->end(), 0) +
                         std::accumulate(cover2[colour]->begin(), cover2[colour]->end(), 0);
        hits += Hits(*plain[colour], *cover[colour], *cover2[colour]);
    }
    r.blockSectorColorBox = SectorMask(60);
    // Only links of the box's own colour count.
    return TurnsForHits(hits, 1.3);
}

int StepBuilder::BuildJelly() {
    // A jelly covers only a plain ball of its own colour, and a colour holds about a fifth of the
    // board, some of it under the pieces an earlier step left, so jelly keeps to a share of it.
    const int count = Take(std::min(ObstacleCount(1.3), c.balls * maxJellyPercent / 100));
    const double doubled = Open(Feature::Jelly2) ? std::min(0.5, 0.15 + 0.5 * c.level) : 0;
    const int colours = static_cast<int>(Colours().size());
    int layers = 0;
    for (int k = 0; k < count; ++k) {
        const int colour = ColourAt(k, 70);
        // The first jellies in the loop get two layers, stored five slots further on for the same
        // colour. With 12 jellies and a doubled share of 0.3, Round(3.6) = 4 are double, which
        // makes 16 layers to clear.
        const bool twice = k < Round(count * doubled);
        r.jellyCounts[static_cast<std::size_t>(colour + (twice ? 5 : 0))] += 1;
        layers += twice ? 2 : 1;
    }
    r.jellyGoal = count;
    r.blockSectorJelly = SectorMask(71);
    // More colours in play raise the expected clearing rate, from 2.4 layers per turn with four
    // colours to 3.0 with five.
    return TurnsForHits(layers, 0.6 * colours);
}

int StepBuilder::BuildDrop() {
    r.dropGoal = 2 + Round(4 * c.level + Roll(80));
    // Capped at the goal, so the board does not open with more drops than the step asks for.
    r.dropStart = std::min(r.dropGoal, 1 + (c.level > 0.4 ? 1 : 0));
    int covered = 0;
    if (Use(Feature::DropCover, 0.3 + 0.3 * c.level, 81)) {
        r.dropCoverGoal = 1 + Round(Roll(82) * 2);
        r.dropCoverStart = 1;
        covered += r.dropCoverGoal;
    }
    if (Use(Feature::DropCover2, 0.25, 83)) {
        r.dropCover2Goal = 1;
        r.dropCover2Start = 1;
        // A double cover weighs as two in the turn estimate.
        covered += 2;
    }
    if (Use(Feature::BigDrop, 0.4, 84)) {
        // Every third drop is big: its wider body wedges in the pile.
        std::string code = "222222222";
        // Sets positions 2, 5 and 8, giving 212212212. Nine digits starting with 2 still fit an
        // int, so stoi does not throw.
        for (std::size_t k = 1; k < code.size(); k += 3) code[k] = '1';
        r.dropType = std::stoi(code);
    }
    // For 3 plain drops and 1 covered one at pressure 0.6 this is 4.5 * 4 + 3 = 21 turns, as the
    // factor 0.6 cancels the pressure there.
    return std::clamp(Round((4.5 * (r.dropGoal + r.dropCoverGoal + r.dropCover2Goal) + 3 * covered) / c.pressure * 0.6), 12, 45);
}

int StepBuilder::BuildBoss() {
    r.bossCount = c.level > 0.3 && Roll(90) < 0.3 ? 2 : 1;
    // Always even. At level 0.5 and pressure 0.6 the sum is 19.2, which becomes 20, and one such
    // boss takes 21 turns without a shield.
    r.bossHp = RoundTo(12 + 24 * c.level * c.pressure, 2);
    // The boss kinds exclude each other and water is asked first, so ice gets its chance only when
    // water was not chosen. Shields go to the plain kind alone.
    const bool water = Use(Feature::WaterBoss, 0.3, 91);
    const bool ice = !water && Use(Feature::IceBoss, 0.3, 92);
    r.bossType = water ? u'B' : ice ? u'C' : u'A';
    r.bossSpecialType = u'0';
    if (!water && !ice && Use(Feature::BossShield, 0.5, 93)) {
        // Shields of the bombs that links make: small from the start, line and large as those are taught.
        const char16_t shields[] = {u'A', u'B', u'C'};
        // Limits the draw to the front of the list: one shield kind before stage 60, two before
        // 110, then all three.
        const int open = c.stage >= 110 ? 3 : c.stage >= 60 ? 2 : 1;
        r.bossSpecialType = shields[static_cast<std::size_t>(Roll(94) * open)];
    }
    const int shieldTurns = r.bossSpecialType == u'0' ? 0 : 5;
    return std::clamp(Round(r.bossCount * r.bossHp / (1.6 * c.pressure)) + shieldTurns, 12, 45);
}

int StepBuilder::BuildSaucer() {
    const int saucers = 3 + Round(4 * c.level + Roll(100) * 2);
    const int hp = 3 + Round(4 * c.level);
    // Covered and double-covered saucers are taken out of the total. With 7 saucers, 2 covered and
    // 1 doubled, 4 plain ones remain.
    const int covered = Use(Feature::SaucerCover, 0.3 + 0.2 * c.level, 101) ? std::max(1, saucers / 3) : 0;
    const int doubled = Use(Feature::SaucerCover2, 0.25, 102) ? 1 : 0;
    const int plain = std::max(0, saucers - covered - doubled);
    const bool secondTier = c.level > 0.3;
    for (int k = 0; k < plain; ++k) {
        // From the second tier on, every third plain saucer is a strong one. It goes into the
        // upper five slots and uses the second entry of ufoHps, two points higher.
        const bool strong = secondTier && k % 3 == 2;
        r.ufoGoals[static_cast<std::size_t>(ColourAt(k, 103) + (strong ? 5 : 0))] += 1;
    }
    for (int k = 0; k < covered; ++k) r.ufoCover[static_cast<std::size_t>(ColourAt(k, 104))] += 1;
    for (int k = 0; k < doubled; ++k) r.ufoCover2[static_cast<std::size_t>(ColourAt(k, 105))] += 1;
    r.ufoHps = {hp, secondTier ? hp + 2 : 0};
    if (covered > 0) r.ufoCoverHps = {hp, 0};
    if (doubled > 0) r.ufoCover2Hps = {hp, 0};
    // Start counts are capped by how many saucers of that kind exist.
    r.ufoStart = std::min(plain, 2 + (c.level > 0.5 ? 1 : 0));
    r.ufoCoverStart = std::min(covered, 1);
    r.ufoCover2Start = doubled;
    r.blockSectorUFO = SectorMask(106);
    return std::clamp(Round(saucers * (hp / 3.5 + 1.5) / c.pressure * 0.7) + 3 * (covered + doubled), 12, 45);
}

int StepBuilder::BuildOver() {
    const int turns = BaseTurns();
    r.overCount = std::min(10, 5 + Round(4 * c.level + Roll(110)));
    // The longer the link asked for, the rarer it is: 0.55 per turn for overCount 5 down to 0.2
    // for 10. With 20 turns at pressure 0.6 that is a goal of 7 or 2.
    const double perTurn = 0.9 - 0.07 * r.overCount;
    r.overGoal = std::max(2, Round(turns * perTurn * c.pressure));
    return turns;
}

int StepBuilder::BuildClearAll() {
    const int colours = c.level > 0.4 && Roll(120) < 0.4 ? 2 : 1;
    // Colour count is at most 2 and at least four are in play, so the two goals land on different
    // colours.
    for (int k = 0; k < colours; ++k) r.clearStarGoals[static_cast<std::size_t>(ColourAt(k, 121))] = 1;
    return Round(10 + 8 * c.level) + 3 * colours;
}

int StepBuilder::BuildCombo() {
    const int turns = BaseTurns();
    // Comes up on time stages: PickTheme filters it out on turn stages, and its tutorial stage
    // runs on time too.
    r.comboGoal = 6 + Round(14 * c.level * c.pressure + Roll(130) * 3);
    return turns;
}

int StepBuilder::BuildFrog() {
    const int count = Take(ObstacleCount(0.7));
    const int kinds = c.stage >= 180 ? 3 : c.stage >= 120 ? 2 : 1;
    // Deals the frogs round-robin over the open kinds, so their counts differ by at most one.
    for (int k = 0; k < count; ++k) r.frogCounts[static_cast<std::size_t>(k % kinds)] += 1;
    r.frogGoal = count;
    const int masks[] = {SectorMask(140), SectorMask(141), SectorMask(142)};
    r.blockSectorWater1 = masks[0];
    r.blockSectorWater2 = masks[1];
    r.blockSectorWater3 = masks[2];
    // Frogs jump onto their neighbours, so they must be caught early.
    return TurnsForHits(count * 2, 1.6);
}

int StepBuilder::BuildIce() {
    const int count = Take(ObstacleCount(0.8));
    // Ice of the stronger levels follows the second ice tutorial.
    const Levels split = c.stage >= 80 ? LevelSplit(count) : Levels{count, 0, 0};
    r.iceCounts = split;
    r.iceGoal = count;
    // Snowballs are extra: they are not part of iceGoal and take no room, but each adds three hits
    // to the turn estimate.
    if (Use(Feature::Snowball, 0.4, 151)) r.snowBallCount = 1 + Round(Roll(152) * (1 + 2 * c.level));
    r.blockSectorIce1 = SectorMask(153);
    r.blockSectorSnow = SectorMask(154);
    // Ice spreads each turn it is left alone.
    return TurnsForHits(split[0] + 2 * split[1] + 3 * split[2] + 3 * r.snowBallCount, 1.5);
}

int StepBuilder::BuildWeb() {
    const int count = Take(ObstacleCount(1.1));
    // Two-layer webs join at stage 60 and stay at or below 60 % of the webs. Each needs a second
    // hit, hence count + twice below.
    const int twice = c.stage >= 60 ? Round(count * std::min(0.6, 0.2 + 0.5 * c.level)) : 0;
    r.webCounts = {count - twice, twice};
    r.webGoal = count;
    r.blockSectorWeb = SectorMask(160);
    return TurnsForHits(count + twice, 0.5 * static_cast<double>(Colours().size()));
}

int StepBuilder::BuildJail() {
    const int jails = 3 + Round(4 * c.level + Roll(170) * 2);
    const bool strong = Use(Feature::StrongJail, 0.4 + 0.2 * c.level, 171);
    const int covered = Use(Feature::JailCover, 0.3, 172) ? std::max(1, jails / 3) : 0;
    const int doubled = Use(Feature::JailCover2, 0.2, 173) ? 1 : 0;
    const int plain = std::max(1, jails - covered - doubled);
    // The lock is 3 on ordinary jails and 4 to 7 on strong ones, rising with level.
    const int lock = strong ? std::min(8, 4 + Round(3 * c.level)) : 3;
    for (int k = 0; k < plain; ++k) r.jailCounts[static_cast<std::size_t>(ColourAt(k, 174))] += 1;
    for (int k = 0; k < covered; ++k) r.jailCover[static_cast<std::size_t>(ColourAt(k, 175))] += 1;
    for (int k = 0; k < doubled; ++k) r.jailCover2[static_cast<std::size_t>(ColourAt(k, 176))] += 1;
    r.jailHps = {lock, 0};
    if (covered > 0) r.jailCoverHps = {3, 0};
    if (doubled > 0) r.jailCover2Hps = {3, 0};
    // Only jails present from the start take board room, not the full number. At least one must
    // stand even when Take grants none, or the goal would have nothing to begin with.
    r.jailStart = std::max(1, Take(std::min(plain, 2 + (c.level > 0.4 ? 1 : 0))));
    r.jailCoverStart = std::min(covered, 1);
    r.jailCover2Start = doubled;
    // Covered jails are booked without asking for room. Take copes with the overdraft by granting
    // nothing more.
    converted += r.jailCoverStart + r.jailCover2Start;
    r.blockSectorJail = SectorMask(177);
    return std::clamp(Round(jails * (lock / 2.5 + 1.5) / c.pressure * 0.7) + 3 * (covered + doubled), 12, 45);
}

int StepBuilder::BuildReaper() {
    r.reaperCount = 1 + Round(2 * c.level + Roll(180) * 0.8);
    r.reaperGoal = r.reaperCount;
    const std::vector<int> colours = Colours();
    int turns = 8;
    for (int k = 0; k < r.reaperCount; ++k) {
        const auto slot = static_cast<std::size_t>(k);
        r.reaperLockCounts[slot] = 3 + Round(3 * c.level);
        // Locked colours are marked 1, open ones 2; the last digit is the reaper's place.
        std::string code = "222222";
        const int locks = std::min<int>(static_cast<int>(colours.size()), 2 + Round(2 * c.level));
        // Adding k shifts the starting colour, so successive reapers lock different runs of
        // colours. Colour numbers end at 4, so the place digit at index 5 is left alone.
        for (int l = 0; l < locks; ++l) code[static_cast<std::size_t>(ColourAt(l + k, 181))] = '1';
        // All reapers share one drawn offset and move on by three places each. An offset of 2 puts
        // the first three at places 3, 6 and 9.
        code[5] = static_cast<char>('1' + (k * 3 + Between(0, 4, 182)) % 9);
        r.reaperTypes[slot] = std::stoi(code);
        turns += locks * 3;
    }
    return std::clamp(Round(turns / c.pressure * 0.7), 12, 45);
}

int StepBuilder::BuildTimeBomb() {
    const int bombs = 2 + Round(4 * c.level + Roll(190));
    // A second group needs at least four bombs, so that each group gets two or more.
    const int groups = c.stage >= 150 && bombs >= 4 ? 2 : 1;
    for (int k = 0; k < bombs; ++k) {
        // Bombs alternate between the groups, and each group has its own block of five colour
        // slots.
        r.timeBombCounts[static_cast<std::size_t>((k % groups) * 5 + ColourAt(k, 191))] += 1;
    }
    // The countdown tightens as the stages climb; on time stages it runs in seconds.
    const int turns = std::max(8, Round(16 - 6 * c.level * c.pressure));
    // One turn counts as 2.5 seconds, the same rate BuildStage uses for the limit, so 14 turns
    // become 35 seconds. The second group gets 2 more than the first.
    const int countdown = c.limitType == LimitType::Time ? Round(turns * 2.5) : turns;
    for (int g = 0; g < groups; ++g) r.timeBombHps[static_cast<std::size_t>(g)] = countdown + 2 * g;
    r.timeBombStart = std::min(bombs, 2);
    r.timeBombGoal = bombs;
    r.blockSectorTimeBomb1 = SectorMask(192);
    r.blockSectorTimeBomb2 = SectorMask(193);
    return std::clamp(Round(bombs * 3 / c.pressure * 0.7), 12, 40);
}

int StepBuilder::BuildGoldKey() {
    // Key boxes stand in the middle column; breakable walls guard some of them.
    const int boxes = std::min(3, 1 + Round(2 * c.level + Roll(200) * 0.8));
    const int cells[] = {5, 2, 8};
    const bool covers = c.level > 0.25;
    int hits = 0;
    for (int k = 0; k < boxes; ++k) {
        const auto slot = static_cast<std::size_t>(k);
        r.goldKeyPos[slot] = cells[slot];
        // From level 0.25 on the first box is the covered kind, reckoned as two hits instead of
        // one.
        r.goldKeyType[slot] = covers && k == 0 ? 12 : 6;
        hits += r.goldKeyType[slot] == 12 ? 2 : 1;
    }
    // Never more walls than boxes, and both loops read cells in the same order, so each wall
    // shares its cell with a box.
    const int walls = Use(Feature::BreakableWall, 0.5 + 0.3 * c.level, 201) ? std::min(boxes, 1 + Round(c.level)) : 0;
    for (int k = 0; k < walls; ++k) {
        const auto slot = static_cast<std::size_t>(k);
        r.breakBlockPos[slot] = cells[slot];
        r.breakBlockType[slot] = 2 + Round(3 * c.level);
        hits += r.breakBlockType[slot];
    }
    // Each box accounts for 2 to 4 keys. Two boxes at level 0.5 make a goal of 6, and with 3 hits
    // for the boxes and no walls the estimate rests on 9.
    r.goldKeyGoal = boxes * (2 + Round(2 * c.level));
    return TurnsForHits(hits + r.goldKeyGoal, 1.2);
}

int StepBuilder::BuildCloud() {
    const int blocks = std::min(4, 1 + Round(3 * c.level + Roll(210)));
    // Blocks fill the layout from the bottom up, alternating sides.
    const int order[] = {7, 6, 8, 4};
    std::string code = "222222222";
    // Order holds string indexes from 0, so two blocks give 222222112.
    for (int k = 0; k < blocks; ++k) code[static_cast<std::size_t>(order[k])] = '1';
    r.cloudPos = std::stoi(code);
    // Four per block, and each is taken as three hits in the estimate below.
    r.cloudGoal = 4 * blocks;
    return TurnsForHits(3 * r.cloudGoal, 2.2);
}

int StepBuilder::Build(Theme theme) {
    // Each theme has its case. The return after the switch covers a value outside the enumerators.
    switch (theme) {
        case Theme::Star: return BuildStar();
        case Theme::Score: return BuildScore();
        case Theme::BombS: return BuildBombs(BombType::BombS);
        case Theme::LineBomb: return BuildBombs(BombType::BombMHor);
        case Theme::BombL: return BuildBombs(BombType::BombL);
        case Theme::Rock: return BuildRock();
        case Theme::Jelly: return BuildJelly();
        case Theme::Drop: return BuildDrop();
        case Theme::Boss: return BuildBoss();
        case Theme::Saucer: return BuildSaucer();
        case Theme::Over: return BuildOver();
        case Theme::ClearAll: return BuildClearAll();
        case Theme::Combo: return BuildCombo();
        case Theme::Frog: return BuildFrog();
        case Theme::Ice: return BuildIce();
        case Theme::Web: return BuildWeb();
        case Theme::Jail: return BuildJail();
        case Theme::Reaper: return BuildReaper();
        case Theme::TimeBomb: return BuildTimeBomb();
        case Theme::Bat: return BuildBat();
        case Theme::Ghost: return BuildGhost();
        case Theme::GoldKey: return BuildGoldKey();
        case Theme::Cloud: return BuildCloud();
        case Theme::ColorBox: return BuildColorBox();
    }
    return BaseTurns();
}

// A dangle hides a piece of the step's first goal until its key bubbles are burst; returns the
// turns the keys take.
int StepBuilder::AddDangles() {
    // A lesson on covered dangles needs a dangle too, so forcing either feature is enough.
    const bool wanted = Use(Feature::Dangle, 0.12 + 0.15 * c.level, 220) || Forced(Feature::DangleCover);
    // Reads goalTypes, so DeriveGoalTypes must have run on the record first. Steps that ask for a
    // whole colour to be cleared get no dangle.
    if (!wanted || r.goalTypes.Contains(DataMaster::GoalType::ClearAllStar)) return 0;
    const int dangles = c.level > 0.5 && Roll(221) < 0.4 ? 2 : 1;
    std::string cover = "22222";
    for (int d = 0; d < dangles; ++d) {
        const auto slot = static_cast<std::size_t>(d);
        r.dangleHps[slot] = std::max(2, Round(3 + 3 * c.level * c.pressure));
        // Stored from 1 upwards, one more than the colour number.
        r.dangleColor[slot] = ColourAt(d, 222) + 1;
        r.dangleType[slot] = 1;
        // Only the first dangle can be covered. The others keep the digit 2.
        if (d == 0 && Use(Feature::DangleCover, 0.4, 223)) cover[slot] = '1';
    }
    r.dangleCover = std::stoi(cover);
    r.dangleKeyStart = std::min(3, r.dangleHps[0]);
    // Only the first dangle is charged: with 4 points it costs 2 + 2 = 4 turns.
    return 2 + r.dangleHps[0] / 2;
}

void StepBuilder::AddWalls() {
    // Clouds and key boxes have fixed cells that a wall could run into. The check reads what Build
    // has written, so walls must come after it.
    const bool fixedPieces = r.cloudPos != StageInfo::defaultCode ||
                             std::ranges::any_of(r.goldKeyPos, [](int cell) { return cell != 0; });
    if (fixedPieces || !Use(Feature::Wall, 0.15 + 0.15 * c.level, 230)) return;
    // Walls stand on the side cells and narrow the board where balls settle.
    const int pairs[][2] = {{4, 6}, {7, 9}, {1, 3}, {4, 9}};
    const auto& pair = pairs[static_cast<std::size_t>(Roll(231) * std::size(pairs))];
    const int kind = 1 + static_cast<int>(Roll(232) * 3);
    // Packs the wall into seven digits: a leading 1, the two cells, a zero, the kind for each side
    // and a closing zero. Cells 4 and 6 with kind 2 give 1460220.
    r.ufoWall = 1000000 + pair[0] * 100000 + pair[1] * 10000 + kind * 100 + kind * 10;
}

// Obstacles without a goal of their own thicken the board as the stages climb; returns the turns
// they cost.
int StepBuilder::AddBlockers() {
    // Later steps keep the board of the step before, blockers included.
    if (c.stage < 15 || c.rest || step > 0) return 0;
    // Takes from the room the theme left over. With 60 balls at level 0.5 that is 60 * 0.07, so 4
    // pieces on a normal stage and 6 on a hard one.
    const int count = Take(Round(c.balls * (0.02 + 0.1 * c.level) * (c.hard ? 1.5 : 1.0)));
    if (count < 1) return 0;
    const double pick = Roll(240);
    // One roll chooses the kind, and a kind that is closed or unsuitable falls through to the
    // next.
    if (Open(Feature::StarCover) && pick < 0.35) {
        const int twice = Open(Feature::StarCover2) ? count / 3 : 0;
        for (int k = 0; k < count - twice; ++k) r.starCover[static_cast<std::size_t>(ColourAt(k, 241))] += 1;
        for (int k = 0; k < twice; ++k) r.starCover2[static_cast<std::size_t>(ColourAt(k, 242))] += 1;
        return count / 3;
    }
    // Webs and rocks are skipped when they are the step's goal, since extra ones would make the
    // board hold more than the goal counts.
    if (Open(Feature::Web) && pick < 0.6 && r.webGoal == 0) {
        r.webCounts[0] += count;
        return count / 3;
    }
    if (r.rockGoal == 0) {
        const Levels split = LevelSplit(count);
        for (std::size_t k = 0; k < 3; ++k) r.rockCounts[k] += split[k];
        return 2 * count / 3;
    }
    // Nothing was placed, so the room booked by Take is given back.
    converted -= count;
    return 0;
}

Theme PickTheme(const Curve& c, int step, std::optional<Theme> avoid) {
    // A tutorial's theme wins even when it repeats the previous one, so avoid is not looked at
    // here.
    if (const Focus* focus = FocusOf(c.stage, step)) return focus->theme;
    std::vector<ThemeRow> open;
    for (const ThemeRow& row : themes) {
        if (row.intro > c.stage || row.theme == avoid) continue;
        // A combo goal needs a time limit. Filtering it here also stops it from counting as the
        // newest theme on turn stages.
        if (row.theme == Theme::Combo && c.limitType != LimitType::Time) continue;
        open.push_back(row);
    }
    // A theme just taught comes back every third stage for a while.
    const ThemeRow& newest = *std::ranges::max_element(open, {}, &ThemeRow::intro);
    // For example, stage 39 with step 0 returns Bat, open since 36, unless the step before already
    // had it and it was filtered out above.
    if (c.stage - newest.intro < 12 && (c.stage + step) % 3 == 0) return newest.theme;
    const int total = std::accumulate(open.begin(), open.end(), 0, [](int sum, const ThemeRow& row) { return sum + row.weight; });
    int ticket = static_cast<int>(Draw(c.stage, step, 4) * total);
    for (const ThemeRow& row : open) {
        // Each theme owns a stretch of tickets as wide as its weight. With weights 6, 2 and 2 a
        // draw of 0.65 gives ticket 6: the first theme owns 0 to 5, so the second one is returned.
        ticket -= row.weight;
        if (ticket < 0) return row.theme;
    }
    return open.back().theme;
}

// Clearing goals leave the score bar to show how well the step went.
int ScoreMax(const StageInfo& r, int turns) { return RoundTo(std::max(r.scoreGoal * 1.5, turns * 260.0), 500); }

// Reads and updates lastTheme, so neighbouring steps and stages differ in theme. The stages must
// therefore be built in ascending order to get the same table.
std::vector<StageInfo> BuildStage(int stage, std::optional<Theme>& lastTheme) {
    const Curve c = CurveOf(stage);
    std::vector<StageInfo> steps;
    int totalTurns = 0;
    for (int step = 0; step < c.steps; ++step) {
        StageInfo r{.limitType = c.limitType, .stageNum = stage, .ballCount = c.balls, .starPers = c.weights};
        // The builder writes straight into r, which is why everything below assigns to r and never
        // swaps it for another object.
        StepBuilder builder(c, step, r);
        const Theme theme = PickTheme(c, step, lastTheme);
        lastTheme = theme;
        int turns = builder.Build(theme);
        // A tutorial's step shows what it teaches on a board kept clear of everything else.
        const Focus* focus = FocusOf(stage, step);
        if (focus == nullptr) turns += builder.AddBlockers();
        // Themes that rest on links, points or single-colour clears get no extra colour goal,
        // which would ask for the same thing twice or compete with it.
        const bool clearing = theme != Theme::Star && theme != Theme::Score && theme != Theme::Combo &&
                              theme != Theme::ClearAll && theme != Theme::Over;
        if (focus == nullptr && clearing && stage >= 15 && builder.Roll(250) < 0.2 + 0.3 * c.level) {
            // A colour goal comes on top with no more colours than the goal panel has room for.
            const StageInfo before = r;
            // Tries the most colours first and starts each attempt from the saved record, so goals
            // from a wider attempt do not linger. GoalSlotCount is asked only after goalTypes has
            // been derived again.
            for (int colours = colourCount; colours >= 1; --colours) {
                r = before;
                builder.AddColourGoal(turns, 0.35, colours);
                r.goalTypes = DBManager::DeriveGoalTypes(r);
                if (GoalSlotCount(r) <= maxShownGoalSlots) break;
            }
            if (GoalSlotCount(r) <= maxShownGoalSlots) {
                turns += 3;
            } else {
                // Even one colour did not fit, so the step keeps its original goals and gets no
                // extra turns.
                r = before;
            }
        }
        // Needed on all paths, since AddDangles reads the goal types next and a record without a
        // colour goal has none derived yet.
        r.goalTypes = DBManager::DeriveGoalTypes(r);
        if (focus == nullptr || focus->feature == Feature::Dangle || focus->feature == Feature::DangleCover) {
            turns += builder.AddDangles();
        }
        if (focus == nullptr) builder.AddWalls();
        r.scoreMax = ScoreMax(r, turns);
        totalTurns += turns;
        steps.push_back(r);
    }
    // The limit is the stage's, counted from step 0 through every later step.
    const int turns = std::clamp(totalTurns, 12, 80);
    // Time stages turn the estimate into seconds at 2.5 per turn: 30 turns give 75 seconds. The
    // time tutorial ignores the estimate.
    const int limit = c.limitType == LimitType::Turn ? turns
                      : stage == timeModeStage        ? timeModeSeconds
                                                      : std::clamp(RoundTo(turns * 2.5, 5), 45, 180);
    // Set after the loop because the total is known only then. Each step's record carries the same
    // stage-wide limit.
    for (StageInfo& r : steps) r.limit = limit;
    return steps;
}

// Takes the ball count from the list's length and gives an equal weight to each colour that occurs
// in it. Goals and scoreMax are left to the caller.
StageInfo TutorialListStep(int stage, int limit) {
    StageInfo r{.stageNum = stage, .limit = limit};
    const std::span<const int> list = tutorialballs::ForStage(stage);
    r.ballCount = static_cast<int>(list.size());
    // Clears the weights first, so a colour missing from the list does not stay in play.
    r.starPers = {};
    for (int colour : list) r.starPers[static_cast<std::size_t>(colour)] = 200;
    return r;
}

// Stages 1, 2 and 4 play their fixed colour lists; stage 5 is played on the drop tutorial's board.
std::vector<StageInfo> TutorialStage(int stage) {
    switch (stage) {
        case 1: {
            StageInfo r = TutorialListStep(1, 20);
            r.starGoals = {10, 0, 0, 0, 10};
            r.scoreMax = 3000;
            return {r};
        }
        case 2: {
            // Two steps with the same limit of 25, since the limit belongs to the stage and not to
            // the step.
            StageInfo bombs = TutorialListStep(2, 25);
            bombs.specialGoals[static_cast<std::size_t>(ToInt(BombType::BombS))] = 2;
            bombs.scoreMax = 4000;
            StageInfo colours = TutorialListStep(2, 25);
            colours.starGoals = {12, 0, 12, 0, 0};
            colours.scoreMax = 4000;
            return {bombs, colours};
        }
        case 4: {
            StageInfo r = TutorialListStep(4, 25);
            r.specialGoals[static_cast<std::size_t>(ToInt(BombType::BombMHor))] = 1;
            r.starGoals = {0, 0, 0, 12, 0};
            r.scoreMax = 5000;
            return {r};
        }
        case 5: {
            StageInfo r{.stageNum = 5, .limit = 10, .ballCount = 18, .starPers = {0, 200, 200, 0, 200}};
            r.dropGoal = 2;
            r.dropStart = 2;
            r.scoreMax = 2000;
            return {r};
        }
        // An empty result tells BuildRecords to generate the stage instead.
        default: return {};
    }
}

// The rank modes: full boards of all colours and no goals; the limit is the whole challenge.
std::vector<StageInfo> RankStages() {
    const std::pair<LimitType, int> limits[] = {
        {LimitType::Turn, 30}, {LimitType::Turn, 30}, {LimitType::Time, 90}, {LimitType::Time, 60}, {LimitType::Time, 60}};
    std::vector<StageInfo> records;
    for (int mode = 0; mode < 5; ++mode) {
        const auto [kind, limit] = limits[static_cast<std::size_t>(mode)];
        // The modes are numbered on from rankStageBase in the order of the limits table, so
        // reordering that table changes which mode gets which limit.
        records.push_back({.limitType = kind, .stageNum = DataMaster::rankStageBase + mode, .limit = limit,
                           .ballCount = fullBoard, .scoreMax = 30000});
    }
    return records;
}

}  // namespace

// The span points at a static array, so it stays valid for the whole run.
std::span<const int> HardStages() { return hardStages; }

bool IsHard(int stage) { return Contains(hardStages, stage); }

// Returns the records by stage, then by step, with the rank modes last. BuildTable relies on the
// steps of a stage coming in order.
std::vector<StageInfo> BuildRecords() {
    std::vector<StageInfo> records;
    std::optional<Theme> lastTheme;
    for (int stage = 1; stage <= lastStage; ++stage) {
        std::vector<StageInfo> steps = TutorialStage(stage);
        // Tutorial boards leave lastTheme alone, so stage 6 avoids the last theme of stage 3, the
        // generated stage before it.
        if (steps.empty()) steps = BuildStage(stage, lastTheme);
        records.insert(records.end(), steps.begin(), steps.end());
    }
    for (const StageInfo& rank : RankStages()) records.push_back(rank);
    // Tutorial and rank records have no goal types until this pass, so it covers all records.
    for (StageInfo& record : records) record.goalTypes = DBManager::DeriveGoalTypes(record);
    return records;
}

std::string BuildTable() {
    DBManager db;
    std::map<int, int> steps;
    // A stage seen for the first time starts at 0 in the map, and each further record raises the
    // number, so the steps are numbered 0, 1, 2 within their stage.
    for (const StageInfo& record : BuildRecords()) db.InputNewDBData(record.stageNum, steps[record.stageNum]++, record);
    // A failed export comes back as an empty string, so callers have to check for that.
    return db.GetExportText().value_or(std::string());
}

}  // namespace stagedesign
