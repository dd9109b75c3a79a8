/*
 * Checks the stage table for steps that could not be played or won as written, and tells what a
 * step contains. LintTable runs a TableChecker, which tests which stages exist, passes each step
 * to LintStep, and then checks stages whose tutorials depend on fixed content. LintStep shares one
 * StepChecker among its groups of checks; they append to the same list and go on after a failure,
 * so one step can report several problems. The counting helpers at the top serve both these checks
 * and FeaturesOf, through which the tutorial checks learn whether a step holds a given piece.
 */
#include "core/StageLint.h"

#include <algorithm>
#include <array>
#include <map>
#include <numeric>
#include <set>
#include <utility>

#include "core/GoalSlots.h"
#include "core/StageTableFormat.h"
#include "core/TutorialBallLists.h"

namespace stagelint {

namespace {

using StageInfo = DBManager::StageInfo;
using GoalType = DataMaster::GoalType;
using BombType = DataMaster::BombType;
using LimitType = DataMaster::LimitType;

// Colours are numbered 0 to 4, in the order of the letters Y, G, B, P, R used in ColourKinds.
constexpr int colourCount = 5;
constexpr int sectorBallCount = 64;  // balls 2 to 65 of a first fill lie in a sector
constexpr int jailFreeLock = 3;      // a jail opens at once on a link of this many

// Read by position: FeatureName uses the feature's value as the index, so the names must stand in
// the enum's order. Leaving one out still compiles; it shifts the names after it and leaves an
// empty one at the end.
constexpr std::array<std::string_view, static_cast<std::size_t>(Feature::End)> featureNames{
    "rock",          "box cover",      "double box cover", "colour box",   "bat box",      "colour bat box",
    "ghost box",     "colour ghost box", "jelly",          "double jelly", "star cover",   "double star cover",
    "snowball",      "ice",            "frog",             "spider web",   "jail",         "strong jail",
    "covered jail",  "double-covered jail", "saucer",      "covered saucer", "double-covered saucer",
    "time bomb",     "reaper",         "drop",             "big drop",     "covered drop", "double-covered drop",
    "boss",          "water boss",     "ice boss",         "boss shield",  "cloud",        "gold-key box",
    "breakable wall", "wall",          "dangle",           "covered dangle", "time limit",
};

template <std::size_t N>
int Sum(const std::array<int, N>& values) {
    return std::accumulate(values.begin(), values.end(), 0);
}

// The arrays may differ in length, but at least one must be given, since a fold over + has no
// value for an empty pack.
template <typename... Arrays>
int SumAll(const Arrays&... arrays) {
    return (Sum(arrays) + ...);
}

// Plain, covered and double-covered boxes are counted in separate arrays, so the total needs all
// three groups; the bats and ghosts below work the same way.
int ColourBoxCount(const StageInfo& i) {
    return SumAll(i.colorBoxY, i.colorBoxG, i.colorBoxB, i.colorBoxP, i.colorBoxR, i.colorBoxYCover, i.colorBoxGCover,
                  i.colorBoxBCover, i.colorBoxPCover, i.colorBoxRCover, i.colorBoxYCover2, i.colorBoxGCover2,
                  i.colorBoxBCover2, i.colorBoxPCover2, i.colorBoxRCover2);
}
int ColourBatCount(const StageInfo& i) {
    return SumAll(i.colorBatY, i.colorBatG, i.colorBatB, i.colorBatP, i.colorBatR, i.colorBatYCover, i.colorBatGCover,
                  i.colorBatBCover, i.colorBatPCover, i.colorBatRCover, i.colorBatYCover2, i.colorBatGCover2,
                  i.colorBatBCover2, i.colorBatPCover2, i.colorBatRCover2);
}
int ColourGhostCount(const StageInfo& i) {
    return SumAll(i.colorGhostY, i.colorGhostG, i.colorGhostB, i.colorGhostP, i.colorGhostR, i.colorGhostYCover,
                  i.colorGhostGCover, i.colorGhostBCover, i.colorGhostPCover, i.colorGhostRCover, i.colorGhostYCover2,
                  i.colorGhostGCover2, i.colorGhostBCover2, i.colorGhostPCover2, i.colorGhostRCover2);
}

// The colour boxes, colour bats and colour ghosts of one colour, with their covers.
std::array<const std::array<int, 3>*, 9> ColourKinds(const StageInfo& i, int colour) {
    const std::array<int, 3>* const plain[] = {&i.colorBoxY, &i.colorBoxG, &i.colorBoxB, &i.colorBoxP, &i.colorBoxR};
    const std::array<int, 3>* const cover[] = {&i.colorBoxYCover, &i.colorBoxGCover, &i.colorBoxBCover,
                                               &i.colorBoxPCover, &i.colorBoxRCover};
    const std::array<int, 3>* const cover2[] = {&i.colorBoxYCover2, &i.colorBoxGCover2, &i.colorBoxBCover2,
                                                &i.colorBoxPCover2, &i.colorBoxRCover2};
    const std::array<int, 3>* const bat[] = {&i.colorBatY, &i.colorBatG, &i.colorBatB, &i.colorBatP, &i.colorBatR};
    const std::array<int, 3>* const batCover[] = {&i.colorBatYCover, &i.colorBatGCover, &i.colorBatBCover,
                                                  &i.colorBatPCover, &i.colorBatRCover};
    const std::array<int, 3>* const batCover2[] = {&i.colorBatYCover2, &i.colorBatGCover2, &i.colorBatBCover2,
                                                   &i.colorBatPCover2, &i.colorBatRCover2};
    const std::array<int, 3>* const ghost[] = {&i.colorGhostY, &i.colorGhostG, &i.colorGhostB, &i.colorGhostP,
                                               &i.colorGhostR};
    const std::array<int, 3>* const ghostCover[] = {&i.colorGhostYCover, &i.colorGhostGCover, &i.colorGhostBCover,
                                                    &i.colorGhostPCover, &i.colorGhostRCover};
    const std::array<int, 3>* const ghostCover2[] = {&i.colorGhostYCover2, &i.colorGhostGCover2, &i.colorGhostBCover2,
                                                     &i.colorGhostPCover2, &i.colorGhostRCover2};
    // Callers rely on this order: 0 to 2 are boxes, 3 to 5 bats and 6 to 8 ghosts, each as plain,
    // covered, double-covered. The pointers lead into the StageInfo passed in, so it must outlive
    // them. The colour has to be 0 to 4, as it is used as an index unchecked.
    return {plain[colour], cover[colour], cover2[colour],      bat[colour],        batCover[colour],
            batCover2[colour], ghost[colour], ghostCover[colour], ghostCover2[colour]};
}

int ColourBoxGoal(const StageInfo& i, int colour) {
    const int goals[] = {i.colorBoxGoalY, i.colorBoxGoalG, i.colorBoxGoalB, i.colorBoxGoalP, i.colorBoxGoalR};
    return goals[colour];
}

int SingleCovers(const StageInfo& i) {
    int total = SumAll(i.rockCoverCounts, i.batCoverCounts, i.ghostCoverCounts);
    for (int c = 0; c < colourCount; ++c) {
        const auto kinds = ColourKinds(i, c);
        // Places 1, 4 and 7 are the covered box, bat and ghost of the colour; DoubleCovers takes
        // 2, 5 and 8.
        total += Sum(*kinds[1]) + Sum(*kinds[4]) + Sum(*kinds[7]);
    }
    return total;
}
int DoubleCovers(const StageInfo& i) {
    int total = SumAll(i.rockCover2Counts, i.batCover2Counts, i.ghostCover2Counts);
    for (int c = 0; c < colourCount; ++c) {
        const auto kinds = ColourKinds(i, c);
        total += Sum(*kinds[2]) + Sum(*kinds[5]) + Sum(*kinds[8]);
    }
    return total;
}

int RockCount(const StageInfo& i) { return SumAll(i.rockCounts, i.rockCoverCounts, i.rockCover2Counts); }
int BatCount(const StageInfo& i) { return SumAll(i.batCounts, i.batCoverCounts, i.batCover2Counts); }
int GhostCount(const StageInfo& i) { return SumAll(i.ghostCounts, i.ghostCoverCounts, i.ghostCover2Counts); }
// A 0 marks an unused place, so the cells 3, 0, 7, 0, 0 count as 2.
int CellCount(const std::array<int, 5>& cells) {
    return static_cast<int>(std::ranges::count_if(cells, [](int cell) { return cell != 0; }));
}

// The decimal text of a code, as the builders read it.
std::string Text(int code) { return std::to_string(code); }

// A negative code gives 0, so CodeLength rejects it for each length asked. Leading zeros do not
// survive in a number: a code starting with 0 comes out a digit short and is rejected too.
int Digits(int code) { return code < 0 ? 0 : static_cast<int>(Text(code).size()); }

int CloudBlocks(const StageInfo& i) {
    const std::string text = Text(i.cloudPos);
    // Looks at the first nine digits at most and takes each '1' as a cloud block: 211222222 gives
    // 2. The min keeps the end inside a shorter text.
    return static_cast<int>(std::count(text.begin(), text.begin() + std::min<std::ptrdiff_t>(9, std::ssize(text)), '1'));
}

// The cells (1-9) of the walls of a seven-digit wall code.
std::vector<int> WallCells(int code) {
    std::vector<int> cells;
    const std::string text = Text(code);
    // A code of another length yields no walls here; CheckCodes reports the length separately.
    if (text.size() != 7) return cells;
    // The second to fourth digits are cells, and 0 means no wall: 1350222 gives walls in cells 3
    // and 5.
    for (int k = 1; k <= 3; ++k) {
        if (text[static_cast<std::size_t>(k)] != '0') cells.push_back(text[static_cast<std::size_t>(k)] - '0');
    }
    return cells;
}

bool IsTurn(const StageInfo& i) { return i.limitType == LimitType::Turn; }
bool IsRankStage(int stage) { return stage >= DataMaster::rankStageBase && stage < DataMaster::rankStageBase + 5; }
bool IsNormalBoss(const StageInfo& i) { return i.bossType != u'B' && i.bossType != u'C'; }
// The special types A to F stand for a shield only on a normal boss; on the boss types B and C
// they are ignored.
bool HasShield(const StageInfo& i) { return IsNormalBoss(i) && i.bossSpecialType >= u'A' && i.bossSpecialType <= u'F'; }

bool HasStrongJail(const StageInfo& i) {
    // The ten counts are two tiers of five, and each tier has one hit-point value: entries 0 to 4
    // go with hps[0], 5 to 9 with hps[1].
    const auto strong = [](const std::array<int, 10>& counts, const std::array<int, 2>& hps) {
        for (int tier = 0; tier < 2; ++tier) {
            int inTier = 0;
            for (int k = 0; k < 5; ++k) inTier += counts[static_cast<std::size_t>(tier * 5 + k)];
            // The hit points of a tier without jails are ignored, so a value left in the table
            // does not make the step show strong jails. A tier with jails needs 4 or more, since a
            // lock of 3 opens at once.
            if (inTier > 0 && hps[static_cast<std::size_t>(tier)] > jailFreeLock) return true;
        }
        return false;
    };
    return strong(i.jailCounts, i.jailHps) || strong(i.jailCover, i.jailCoverHps) || strong(i.jailCover2, i.jailCover2Hps);
}

bool HasBigDrop(const StageInfo& i) {
    const int drops = i.dropGoal + i.dropCoverGoal + i.dropCover2Goal;
    const std::string text = Text(i.dropType);
    // Digit k describes drop k, so digits beyond the number of drops mean nothing. With dropType
    // 221222222 two drops give no big one, while a third drop would be big.
    for (int k = 0; k < drops && k < std::ssize(text); ++k) {
        if (text[static_cast<std::size_t>(k)] == '1') return true;
    }
    return false;
}

bool HasCoveredDangle(const StageInfo& i) {
    const std::string text = Text(i.dangleCover);
    // Digit d belongs to dangle d, and a dangle without hit points does not exist: 21222 counts
    // only when dangleHps[1] is above 0.
    for (std::size_t d = 0; d < i.dangleHps.size() && d < text.size(); ++d) {
        if (i.dangleHps[d] > 0 && text[d] == '1') return true;
    }
    return false;
}

// Gathers the problems of one step. It holds references to the step's info and to the caller's
// list, so both must outlive it.
class StepChecker {
public:
    StepChecker(const StageInfo& info, int step, std::vector<Problem>& problems)
        : info(info), step(step), problems(problems) {}

    // Adds a problem and lets the caller go on, so code after a failed test still has to cope with
    // the bad value.
    void Fail(std::string message) { problems.push_back({info.stageNum, step, std::move(message)}); }

    // A weight of 1 or more means that the step draws the colour. The index is not checked here,
    // which is why NeedColour tests the range first.
    bool Weighted(int colour) const { return info.starPers[static_cast<std::size_t>(colour)] >= 1; }

    // Pieces tied to a colour are broken or freed by links of that colour.
    void NeedColour(int colour, std::string_view what) {
        if (colour < 0 || colour >= colourCount) {
            Fail(std::string(what) + " of colour " + std::to_string(colour) + ", which is no colour");
        } else if (!Weighted(colour)) {
            Fail(std::string(what) + " of colour " + std::to_string(colour) + ", which the step never draws");
        }
    }
    void NeedColours(const std::array<int, 10>& entries, std::string_view what) {
        for (std::size_t k = 0; k < entries.size(); ++k) {
            // Entries 0 to 4 and 5 to 9 both run through the five colours, so entry 7 needs colour
            // 2. An undrawn colour used in both halves is reported once for each.
            if (entries[k] > 0) NeedColour(static_cast<int>(k % 5), what);
        }
    }
    void NeedHitPoints(const std::array<int, 10>& entries, const std::array<int, 2>& hps, std::string_view what) {
        for (std::size_t tier = 0; tier < 2; ++tier) {
            int inTier = 0;
            for (std::size_t k = 0; k < 5; ++k) inTier += entries[tier * 5 + k];
            // Only a tier that has pieces needs hit points; an empty one may leave them at 0.
            if (inTier > 0 && hps[tier] < 1) Fail(std::string(what) + " without hit points");
        }
    }
    void NoNegatives() {
        for (const stagetable::Field& field : stagetable::Fields()) {
            if (field.kind != stagetable::FieldKind::Int && field.kind != stagetable::FieldKind::TrimmedInt) continue;
            for (int e = 0; e < field.length; ++e) {
                if (stagetable::ReadInt(info, field, e) < 0) {
                    Fail(std::string(field.name) + " is below 0");
                    // One report per field is enough, however many of its entries are negative.
                    break;
                }
            }
        }
    }
    void CodeLength(int code, int digits, std::string_view name) {
        if (Digits(code) != digits) {
            Fail(std::string(name) + " " + Text(code) + " is not a code of " + std::to_string(digits) + " digits");
        }
    }

    const StageInfo& info;
    const int step;
    std::vector<Problem>& problems;
};

// These fields are decimal numbers whose digits are read by position, so a digit too few or too
// many would change what the others mean. Each mask is paired with its field name for the message.
void CheckCodes(StepChecker& c) {
    const StageInfo& i = c.info;
    const std::pair<int, std::string_view> masks[] = {
        {i.blockSectorJelly, "blockSectorJelly"},         {i.blockSectorBox, "blockSectorBox"},
        {i.blockSectorBat, "blockSectorBat"},             {i.blockSectorGhost, "blockSectorGhost"},
        {i.blockSectorBoss, "blockSectorBoss"},           {i.blockSectorUFO, "blockSectorUFO"},
        {i.blockSectorWater1, "blockSectorWater1"},       {i.blockSectorWater2, "blockSectorWater2"},
        {i.blockSectorWater3, "blockSectorWater3"},       {i.blockSectorWeb, "blockSectorWeb"},
        {i.blockSectorJail, "blockSectorJail"},           {i.blockSectorSnow, "blockSectorSnow"},
        {i.blockSectorIce1, "blockSectorIce1"},           {i.blockSectorIce2, "blockSectorIce2"},
        {i.blockSectorIce3, "blockSectorIce3"},           {i.blockSectorTimeBomb1, "blockSectorTimeBomb1"},
        {i.blockSectorTimeBomb2, "blockSectorTimeBomb2"}, {i.blockSectorTimeBomb3, "blockSectorTimeBomb3"},
        {i.blockSectorUFOCover, "blockSectorUFOCover"},   {i.blockSectorUFOCover2, "blockSectorUFOCover2"},
        {i.blockSectorJailCover, "blockSectorJailCover"}, {i.blockSectorJailCover2, "blockSectorJailCover2"},
        {i.blockSectorColorBox, "blockSectorColorBox"},   {i.blockSectorColorBat, "blockSectorColorBat"},
        {i.blockSectorColorGhost, "blockSectorColorGhost"}, {i.blockSectorJelly2, "blockSectorJelly2"},
        {i.blockSectorWeb2, "blockSectorWeb2"},
    };
    for (const auto& [mask, name] : masks) {
        c.CodeLength(mask, 9, name);
        // A mask needs a '1' somewhere to enable a sector. The length is tested again so that a
        // mask of the wrong length is reported once, and defaultCode passes whatever its digits
        // are.
        if (Digits(mask) == 9 && mask != StageInfo::defaultCode && Text(mask).find('1') == std::string::npos) {
            c.Fail(std::string(name) + " " + Text(mask) + " enables no sector");
        }
    }
    c.CodeLength(i.dropType, 9, "dropType");
    c.CodeLength(i.cloudPos, 9, "cloudPos");
    c.CodeLength(i.ufoWall, 7, "ufoWall");
    c.CodeLength(i.dangleCover, 5, "dangleCover");
    // Each of the codes is checked, even those beyond reaperCount.
    for (int type : i.reaperTypes) c.CodeLength(type, 6, "reaperTypes");
}

void CheckFixedCells(StepChecker& c) {
    const StageInfo& i = c.info;
    // Range and repeats are tested separately: cell 12 used twice gives three problems, two for
    // the range and one for the repeat, because the second insert fails.
    const auto unique = [&c](const std::vector<int>& cells, std::string_view what) {
        std::set<int> seen;
        for (int cell : cells) {
            if (cell < 1 || cell > 9) c.Fail(std::string(what) + " in cell " + std::to_string(cell) + ", not 1 to 9");
            if (!seen.insert(cell).second) c.Fail("two " + std::string(what) + "s in cell " + std::to_string(cell));
        }
    };
    // Drops the zeros first, since several unused places would otherwise count as repeats of cell
    // 0.
    const auto placed = [](const std::array<int, 5>& cells) {
        std::vector<int> list;
        for (int cell : cells) {
            if (cell != 0) list.push_back(cell);
        }
        return list;
    };
    const std::vector<int> walls = WallCells(i.ufoWall);
    const std::vector<int> breakable = placed(i.breakBlockPos);
    unique(walls, "wall");
    unique(breakable, "breakable wall");
    unique(placed(i.goldKeyPos), "gold-key box");
    // The two kinds of wall come from different fields, so each list can be free of repeats and
    // the two can still meet: ufoWall 1350222 with a breakable wall in cell 5 is reported.
    for (int cell : breakable) {
        if (std::ranges::find(walls, cell) != walls.end()) {
            c.Fail("a breakable wall and a wall share cell " + std::to_string(cell));
        }
    }
    // Place k of breakBlockType holds the hit points of the wall at place k of breakBlockPos;
    // unused places are skipped.
    for (std::size_t k = 0; k < i.breakBlockPos.size(); ++k) {
        if (i.breakBlockPos[k] != 0 && i.breakBlockType[k] < 1) c.Fail("a breakable wall without hit points");
    }
}

// Tests whether the goals can be met with what the step brings in, and whether each coloured piece
// has a colour that the step draws. Where a goal is compared with a number of pieces, equality
// passes.
void CheckGoals(StepChecker& c) {
    const StageInfo& i = c.info;
    const GoalTypeSet& goals = i.goalTypes;
    // The five rank stages may have no goal; they are told apart by their number.
    if (goals.Empty() && !IsRankStage(i.stageNum)) c.Fail("no goal: the step would be cleared at once");
    if (const int slots = GoalSlotCount(i); slots > maxShownGoalSlots) {
        c.Fail(std::to_string(slots) + " goal slots, but the goal panel shows " + std::to_string(maxShownGoalSlots));
    }

    for (int colour = 0; colour < colourCount; ++colour) {
        if (i.starGoals[static_cast<std::size_t>(colour)] > 0) c.NeedColour(colour, "a colour goal");
        if (i.clearStarGoals[static_cast<std::size_t>(colour)] > 0) c.NeedColour(colour, "a clear-all goal");
        // Jelly has five single counts followed by five double ones, so colour 3 reads entries 3
        // and 8. Adding them gives one report per colour instead of two.
        if (i.jellyCounts[static_cast<std::size_t>(colour)] + i.jellyCounts[static_cast<std::size_t>(colour + 5)] > 0) {
            c.NeedColour(colour, "jelly");
        }
        if (i.starCover[static_cast<std::size_t>(colour)] + i.starCover2[static_cast<std::size_t>(colour)] > 0) {
            c.NeedColour(colour, "a star cover");
        }
        // All nine kinds are added, so bats and ghosts of an undrawn colour are reported in the
        // same words as boxes.
        int colourPieces = 0;
        for (const std::array<int, 3>* kind : ColourKinds(i, colour)) colourPieces += Sum(*kind);
        if (colourPieces > 0) c.NeedColour(colour, "a colour box");
        // The goal is met by boxes alone, so only places 0 to 2 count. A goal of 4 with 2 plain
        // boxes, 1 covered box and 5 bats of the colour fails, as there are 3 boxes.
        int boxes = 0;
        for (std::size_t k = 0; k < 3; ++k) boxes += Sum(*ColourKinds(i, colour)[k]);
        if (ColourBoxGoal(i, colour) > boxes) {
            c.Fail("colour box goal " + std::to_string(ColourBoxGoal(i, colour)) + " of colour " +
                   std::to_string(colour) + " but " + std::to_string(boxes) + " boxes of that colour");
        }
        // Three groups of five: colour 3 of group 1 is entry 8. An undrawn colour is reported once
        // for each group that uses it.
        for (std::size_t t = 0; t < 3; ++t) {
            if (i.timeBombCounts[t * 5 + static_cast<std::size_t>(colour)] > 0) c.NeedColour(colour, "a time bomb");
        }
    }

    // Breakable walls count towards the rock goal: 4 rocks and 1 breakable wall allow a goal of 5,
    // while 6 is reported.
    if (i.rockGoal > RockCount(i) + CellCount(i.breakBlockPos)) {
        c.Fail("rock goal " + std::to_string(i.rockGoal) + " but " + std::to_string(RockCount(i) + CellCount(i.breakBlockPos)) +
               " rocks and breakable walls");
    }
    if (i.batGoal > BatCount(i)) c.Fail("bat goal " + std::to_string(i.batGoal) + " but " + std::to_string(BatCount(i)) + " bat boxes");
    if (i.ghostGoal > GhostCount(i)) {
        c.Fail("ghost goal " + std::to_string(i.ghostGoal) + " but " + std::to_string(GhostCount(i)) + " ghost boxes");
    }
    if (i.jellyGoal > Sum(i.jellyCounts)) {
        c.Fail("jelly goal " + std::to_string(i.jellyGoal) + " but " + std::to_string(Sum(i.jellyCounts)) + " jelly");
    }
    if (i.webGoal > Sum(i.webCounts)) c.Fail("web goal " + std::to_string(i.webGoal) + " but " + std::to_string(Sum(i.webCounts)) + " webs");
    // Frogs and ice only have to be present: a goal above their count is accepted, unlike the web
    // goal before them and the cloud goal after.
    if (i.frogGoal > 0 && Sum(i.frogCounts) < 1) c.Fail("a frog goal without frogs");
    if (i.iceGoal > 0 && Sum(i.iceCounts) < 1) c.Fail("an ice goal without ice");
    // A cloud block is worth four pieces, so two blocks allow a goal of up to 8.
    if (i.cloudGoal > 4 * CloudBlocks(i)) {
        c.Fail("cloud goal " + std::to_string(i.cloudGoal) + " but " + std::to_string(4 * CloudBlocks(i)) + " cloud pieces");
    }
    if (i.goldKeyGoal > 0 && CellCount(i.goldKeyPos) < 1) c.Fail("a gold-key goal without gold-key boxes");
    if (i.timeBombGoal > Sum(i.timeBombCounts)) {
        c.Fail("time bomb goal " + std::to_string(i.timeBombGoal) + " but " + std::to_string(Sum(i.timeBombCounts)) + " time bombs");
    }
    // The five counts of a group share one countdown in timeBombHps, and a group without bombs may
    // leave it at 0.
    for (std::size_t group = 0; group < 3; ++group) {
        int inGroup = 0;
        for (std::size_t k = 0; k < 5; ++k) inGroup += i.timeBombCounts[group * 5 + k];
        if (inGroup > 0 && i.timeBombHps[group] < 1) c.Fail("time bombs without a countdown");
    }

    // Hit points above 0 are what marks a boss goal here, so hit points and count have to be set
    // together; either one alone is reported.
    if (i.bossHp > 0 && i.bossCount < 1) c.Fail("a boss goal without a boss to come");
    if (i.bossCount > 0 && i.bossHp < 1) c.Fail("bosses without hit points");

    // The three kinds are added only to see whether there is any saucer; hit points are checked
    // kind by kind, since each kind has its own pair of values.
    const int saucers = Sum(i.ufoGoals) + Sum(i.ufoCover) + Sum(i.ufoCover2);
    if (goals.Contains(GoalType::UFO) && saucers < 1) c.Fail("a saucer goal without saucers");
    c.NeedHitPoints(i.ufoGoals, i.ufoHps, "saucers");
    c.NeedHitPoints(i.ufoCover, i.ufoCoverHps, "covered saucers");
    c.NeedHitPoints(i.ufoCover2, i.ufoCover2Hps, "double-covered saucers");
    c.NeedColours(i.ufoGoals, "a saucer");
    c.NeedColours(i.ufoCover, "a saucer");
    c.NeedColours(i.ufoCover2, "a saucer");

    // Jails come one for one, so at least one must be on the board when the step starts.
    const int jails = Sum(i.jailCounts) + Sum(i.jailCover) + Sum(i.jailCover2);
    if (jails > 0 && i.jailStart + i.jailCoverStart + i.jailCover2Start < 1) c.Fail("jails but none placed at the start");
    // Compared kind by kind, so that spare plain jails cannot hide too many covered ones: starting
    // 3 of 5 plain and 2 of 1 covered is reported, though 5 of 6 would pass as a total.
    if (i.jailStart > Sum(i.jailCounts) || i.jailCoverStart > Sum(i.jailCover) || i.jailCover2Start > Sum(i.jailCover2)) {
        c.Fail("more jails placed at the start than the step has");
    }
    c.NeedColours(i.jailCounts, "a jail");
    c.NeedColours(i.jailCover, "a jail");
    c.NeedColours(i.jailCover2, "a jail");

    const int drops = i.dropGoal + i.dropCoverGoal + i.dropCover2Goal;
    if (goals.Contains(GoalType::Drop) && drops < 1) c.Fail("a drop goal without drops");
    // The drops at the start are part of the number the step brings in and not extra, so a start
    // of 2 with a goal of 2 passes.
    if (i.dropStart > i.dropGoal || i.dropCoverStart > i.dropCoverGoal || i.dropCover2Start > i.dropCover2Goal) {
        c.Fail("more drops at the start than the drop goal brings in");
    }

    if (i.reaperCount > 5) c.Fail("more than five reapers");
    if (i.reaperGoal > i.reaperCount) {
        c.Fail("reaper goal " + std::to_string(i.reaperGoal) + " but " + std::to_string(i.reaperCount) + " reapers");
    }
    // A count above five has just been reported but is still in use; the min keeps the index
    // within the five codes.
    for (int r = 0; r < std::min(i.reaperCount, 5); ++r) {
        const std::string code = Text(i.reaperTypes[static_cast<std::size_t>(r)]);
        // The first five digits stand for the colours and a '1' puts a lock on: 212222 needs
        // colour 1. The sixth digit is not a colour and is not looked at here. The size test
        // covers a code that is too short.
        for (int colour = 0; colour < colourCount && colour < std::ssize(code); ++colour) {
            if (code[static_cast<std::size_t>(colour)] == '1') c.NeedColour(colour, "a reaper lock");
        }
    }

    for (std::size_t d = 0; d < i.dangleHps.size(); ++d) {
        // A dangle without hit points does not exist, so its colour code may hold anything.
        if (i.dangleHps[d] < 1) continue;
        const int code = i.dangleColor[d];
        // Codes 1 to 5 are the colours 0 to 4 moved up by one, so code 3 needs colour 2. Code 6 is
        // valid but belongs to none of the five, so no weight is asked for.
        if (code < 1 || code > 6) {
            c.Fail("a dangle with key colour " + std::to_string(code) + ", not 1 to 6");
        } else if (code <= colourCount) {
            c.NeedColour(code - 1, "a dangle key");
        }
    }

    // The number matters only when the goal is set; without it a value outside 3 to 20 is not
    // reported.
    if (goals.Contains(GoalType::Over) && (i.overCount < 3 || i.overCount > 20)) {
        c.Fail("a long-link goal of " + std::to_string(i.overCount) + " balls, not 3 to 20");
    }
    if (goals.Contains(GoalType::Combo) && IsTurn(i)) c.Fail("a combo goal on a turn stage, where combos do not run");
    if (i.specialGoals[static_cast<std::size_t>(BombType::BombMVer)] > 0) {
        c.Fail("a goal of vertical line bombs, which count in the horizontal line-bomb goal");
    }
    // A goal equal to the maximum passes, as it sits at the very end of the bar.
    if (i.scoreGoal > 0 && i.scoreGoal > i.scoreMax) {
        c.Fail("score goal " + std::to_string(i.scoreGoal) + " above the score bar's " + std::to_string(i.scoreMax));
    }
}

// Obstacles made in place each take a plain ball.
int ConvertedCount(const StageInfo& i) {
    // Jails count only as far as they start on the board, because the others come in later; the
    // remaining kinds count in full.
    return RockCount(i) + BatCount(i) + GhostCount(i) + ColourBoxCount(i) + ColourBatCount(i) + ColourGhostCount(i) +
           Sum(i.jellyCounts) + Sum(i.frogCounts) + Sum(i.iceCounts) + Sum(i.webCounts) + Sum(i.starCover) +
           Sum(i.starCover2) + i.jailStart + i.jailCoverStart + i.jailCover2Start;
}

// These pieces come on top of ballCount, while the converted ones are part of it: 50 balls with 10
// jellies and 4 snowballs make 54 pieces.
int InsertedCount(const StageInfo& i) {
    return i.snowBallCount + Sum(i.timeBombCounts) + i.reaperCount + i.dangleKeyStart + Sum(i.ufoGoals) +
           Sum(i.ufoCover) + Sum(i.ufoCover2);
}

// Pieces that stand in chosen cells. CheckBoard adds them to what the ball pool has to hold; the
// walls of ufoWall are not part of the count.
int FixedCount(const StageInfo& i) { return CellCount(i.goldKeyPos) + CellCount(i.breakBlockPos); }

void CheckBoard(StepChecker& c) {
    const StageInfo& i = c.info;
    // Exactly 64 passes, and later steps are not held to this limit.
    if (c.step == 0 && i.ballCount > sectorBallCount) {
        c.Fail("ball count " + std::to_string(i.ballCount) + " on step 0: only 64 balls lie in a sector");
    }
    if (i.ballCount < 1) c.Fail("no balls");
    // A board needs half its balls free to link.
    const int converted = ConvertedCount(i);
    // Doubling the obstacles avoids rounding half of an odd count: of 51 balls 25 may be
    // converted, while 26 is reported because 52 is above 51.
    if (2 * converted > i.ballCount) {
        c.Fail(std::to_string(converted) + " obstacles made of " + std::to_string(i.ballCount) +
               " balls: fewer than half are left to link");
    }
    const int inserted = InsertedCount(i);
    const int fixedPieces = FixedCount(i);
    // Converted pieces are left out of this sum because they are already among the balls.
    if (i.ballCount + inserted + fixedPieces > DataMaster::ballPoolCount) {
        c.Fail(std::to_string(i.ballCount + inserted + fixedPieces) + " pieces, more than the ball pool holds");
    }
}

}  // namespace

// Adds to the pieces CheckBoard counts those it leaves out: four for each cloud block, the bosses
// if they have hit points, and the drops of all three kinds. A step with 10 jellies, 4 snowballs,
// 1 cloud block and 2 drops gives 20.
int ObstacleCount(const StageInfo& info) {
    return ConvertedCount(info) + InsertedCount(info) + FixedCount(info) + 4 * CloudBlocks(info) +
           (info.bossHp > 0 ? info.bossCount : 0) + info.dropGoal + info.dropCoverGoal + info.dropCover2Goal;
}

std::string_view FeatureName(Feature feature) {
    const auto index = static_cast<std::size_t>(feature);
    // Feature::End and values past it read as "none" instead of running off the table.
    return index < featureNames.size() ? featureNames[index] : "none";
}

// Sets one bit per feature from the same counts the checks use. One piece can set several: a
// covered jail sets Jail and JailCover, and StrongJail as well if its tier has more than 3 hit
// points.
Features FeaturesOf(const StageInfo& i) {
    Features f;
    const auto set = [&f](Feature feature, bool on) { f.set(static_cast<std::size_t>(feature), on); };
    set(Feature::Rock, RockCount(i) > 0);
    set(Feature::BoxCover, SingleCovers(i) > 0);
    set(Feature::BoxCover2, DoubleCovers(i) > 0);
    set(Feature::ColorBox, ColourBoxCount(i) > 0);
    set(Feature::BatBox, BatCount(i) > 0);
    set(Feature::ColorBat, ColourBatCount(i) > 0);
    set(Feature::GhostBox, GhostCount(i) > 0);
    set(Feature::ColorGhost, ColourGhostCount(i) > 0);
    set(Feature::Jelly, i.jellyCounts[0] + i.jellyCounts[1] + i.jellyCounts[2] + i.jellyCounts[3] + i.jellyCounts[4] > 0);
    set(Feature::Jelly2, i.jellyCounts[5] + i.jellyCounts[6] + i.jellyCounts[7] + i.jellyCounts[8] + i.jellyCounts[9] > 0);
    set(Feature::StarCover, Sum(i.starCover) > 0);
    set(Feature::StarCover2, Sum(i.starCover2) > 0);
    set(Feature::Snowball, i.snowBallCount > 0);
    set(Feature::Ice, Sum(i.iceCounts) > 0);
    set(Feature::Frog, Sum(i.frogCounts) > 0);
    set(Feature::Web, Sum(i.webCounts) > 0);
    set(Feature::Jail, Sum(i.jailCounts) + Sum(i.jailCover) + Sum(i.jailCover2) > 0);
    set(Feature::StrongJail, HasStrongJail(i));
    set(Feature::JailCover, Sum(i.jailCover) > 0);
    set(Feature::JailCover2, Sum(i.jailCover2) > 0);
    set(Feature::Saucer, Sum(i.ufoGoals) + Sum(i.ufoCover) + Sum(i.ufoCover2) > 0);
    set(Feature::SaucerCover, Sum(i.ufoCover) > 0);
    set(Feature::SaucerCover2, Sum(i.ufoCover2) > 0);
    set(Feature::TimeBomb, Sum(i.timeBombCounts) > 0);
    set(Feature::Reaper, i.reaperCount > 0);
    set(Feature::Drop, i.dropGoal + i.dropCoverGoal + i.dropCover2Goal > 0);
    set(Feature::BigDrop, HasBigDrop(i));
    set(Feature::DropCover, i.dropCoverGoal > 0);
    set(Feature::DropCover2, i.dropCover2Goal > 0);
    // Hit points or a count alone bring no boss, so the four boss features all depend on both.
    const bool boss = i.bossHp > 0 && i.bossCount > 0;
    set(Feature::Boss, boss);
    set(Feature::WaterBoss, boss && i.bossType == u'B');
    set(Feature::IceBoss, boss && i.bossType == u'C');
    set(Feature::BossShield, boss && HasShield(i));
    set(Feature::Cloud, CloudBlocks(i) > 0);
    set(Feature::GoldKeyBox, CellCount(i.goldKeyPos) > 0);
    set(Feature::BreakableWall, CellCount(i.breakBlockPos) > 0);
    set(Feature::Wall, !WallCells(i.ufoWall).empty());
    set(Feature::Dangle, std::ranges::any_of(i.dangleHps, [](int hp) { return hp > 0; }));
    set(Feature::DangleCover, HasCoveredDangle(i));
    set(Feature::TimeLimit, i.limitType == LimitType::Time);
    return f;
}

// The text is used in messages and is also the key by which CheckLessons groups, so two subjects
// must not share a name. The ending "goal" keeps a goal apart from a feature.
std::string SubjectName(const Subject& subject) {
    if (const Feature* feature = std::get_if<Feature>(&subject)) return std::string(FeatureName(*feature));
    if (const GoalType* goal = std::get_if<GoalType>(&subject)) return std::string(GoalTypeName(*goal)) + " goal";
    // Indexed by BombType's value, so the names must keep the enum's order; a value past the last
    // name reads as End.
    static constexpr std::string_view bombNames[] = {"BombS", "BombSX", "BombMHor", "BombMVer", "BombM", "BombL", "BombXL"};
    const auto bomb = static_cast<std::size_t>(ToInt(std::get<BombType>(subject)));
    return std::string(bomb < std::size(bombNames) ? bombNames[bomb] : "End") + " goal";
}

// A subject holds one of three kinds, tried in turn. The last get throws if it holds something
// else, so a new kind needs its own branch before it, here and in SubjectName.
bool Shows(const StageInfo& info, const Subject& subject) {
    if (const Feature* feature = std::get_if<Feature>(&subject)) return Has(FeaturesOf(info), *feature);
    if (const GoalType* goal = std::get_if<GoalType>(&subject)) return info.goalTypes.Contains(*goal);
    const auto bomb = static_cast<std::size_t>(ToInt(std::get<BombType>(subject)));
    // The bound is tested first, so a bomb type without an entry in specialGoals answers no and is
    // not read.
    return bomb < info.specialGoals.size() && info.specialGoals[bomb] > 0;
}

// An entry gives the stage, the step counted from 0 and what is taught there. The array is static,
// so the span stays valid after the return. A subject may appear more than once, as Ice does;
// CheckLessons goes by its lowest stage, so the order of the entries does not matter.
std::span<const Lesson> Lessons() {
    using F = Feature;
    static const Lesson lessons[] = {
        {2, 0, BombType::BombS},    {4, 0, BombType::BombMHor}, {5, 0, F::Drop},          {6, 1, F::Jail},
        {7, 0, F::Rock},            {11, 0, F::BoxCover},       {11, 1, F::BoxCover},      {21, 0, F::BoxCover2},
        {23, 0, F::ColorBox},       {26, 0, F::Boss},           {31, 0, F::Dangle},        {36, 0, F::BatBox},
        {49, 0, F::DangleCover},    {51, 0, F::JailCover},      {52, 0, F::Saucer},        {57, 0, F::Ice},
        {59, 0, F::SaucerCover},    {61, 0, F::StrongJail},     {66, 0, F::Cloud},         {68, 0, F::TimeBomb},
        {71, 0, BombType::BombL},   {72, 0, BombType::BombL},   {72, 1, BombType::BombL},  {74, 0, F::Reaper},
        {80, 0, F::Ice},            {83, 0, F::Jail},           {88, 0, F::Reaper},        {93, 0, GoalType::Over},
        {94, 0, BombType::BombS},   {95, 1, F::Ice},            {98, 0, F::Ice},           {101, 0, F::Frog},
        {106, 0, BombType::BombMHor}, {116, 0, F::Ice},         {125, 0, GoalType::Combo}, {125, 0, F::TimeLimit},
        {133, 0, F::GoldKeyBox},    {143, 0, F::GhostBox},      {148, 0, BombType::BombS}, {149, 0, BombType::BombMHor},
        {150, 0, BombType::BombL},
    };
    return lessons;
}

// The parameter first is step 0 of the same stage and serves only to compare the limit kind.
// Problems come back in the order of the checks.
std::vector<Problem> LintStep(const StageInfo& info, int step, const StageInfo& first) {
    std::vector<Problem> problems;
    StepChecker c(info, step, problems);
    if (std::ranges::none_of(info.starPers, [](int weight) { return weight >= 1; })) c.Fail("no colour weight above 0");
    c.NoNegatives();
    if (info.limit < 1) c.Fail("a limit below 1");
    if (step > 0 && info.limitType != first.limitType) c.Fail("a limit kind other than step 0's");
    CheckCodes(c);
    CheckFixedCells(c);
    CheckGoals(c);
    CheckBoard(c);
    return problems;
}

namespace {

// Checks the table as a whole: which stages it holds, and what tutorials and rank modes need from
// some of them. A step of -1 in a problem stands for the whole stage.
class TableChecker {
public:
    explicit TableChecker(const DBManager& db) : db(db) {}

    void Fail(int stage, int step, std::string message) { problems.push_back({stage, step, std::move(message)}); }
    StageInfo Step(int stage, int step) const { return db.GetStageInfo(stage, step); }
    // GetStepCount is taken as the number of the last step, counted from 0, so a result of 2 means
    // three steps.
    int Steps(int stage) const { return db.GetStepCount(stage) + 1; }

    // Looks at step 0 alone, because LintStep reports later steps whose limit kind differs from
    // it.
    void NeedLimit(int stage, LimitType kind) {
        if (Step(stage, 0).limitType != kind) Fail(stage, 0, kind == LimitType::Turn ? "must be a turn stage" : "must be a time stage");
    }
    // Both ends are allowed. For 2 and 3 a stage of four steps reads "4 mission steps, not 2 to
    // 3"; with equal ends the second number is left out.
    void NeedSteps(int stage, int atLeast, int atMost) {
        const int steps = Steps(stage);
        if (steps < atLeast || steps > atMost) {
            Fail(stage, -1, std::to_string(steps) + " mission steps, not " + std::to_string(atLeast) +
                                (atLeast == atMost ? "" : " to " + std::to_string(atMost)));
        }
    }

    // The guided links point at balls by number, and refills must bring the same colours.
    void NeedTutorialList(int stage) {
        const std::span<const int> list = tutorialballs::ForStage(stage);
        std::array<bool, colourCount> inList{};
        // Marks the colours the list uses. Its entries are used as indices unchecked, so they have
        // to be 0 to 4.
        for (int colour : list) inList[static_cast<std::size_t>(colour)] = true;
        for (int step = 0; step < Steps(stage); ++step) {
            const StageInfo info = Step(stage, step);
            if (info.ballCount != std::ssize(list)) {
                Fail(stage, step, "ball count " + std::to_string(info.ballCount) + " but the tutorial list holds " +
                                      std::to_string(list.size()) + " balls");
            }
            for (std::size_t colour = 0; colour < colourCount; ++colour) {
                // The two must agree both ways: a list with colours 0, 1 and 3 needs weights of 1
                // or more for those and below 1 for 2 and 4.
                if ((info.starPers[colour] >= 1) != inList[colour]) {
                    Fail(stage, step, "colour " + std::to_string(colour) + (inList[colour] ? " is in the tutorial list but never drawn"
                                                                                           : " is drawn but not in the tutorial list"));
                }
            }
        }
    }

    // The stages are given by number, so moving a tutorial to another stage or changing what it
    // shows means changing these lines as well.
    void CheckFlowStages() {
        for (int stage : {1, 2, 4}) NeedTutorialList(stage);
        NeedSteps(2, 2, 2);

        // The drop tutorial builds 18 balls and two drops itself, refills nothing and plays one step.
        NeedSteps(5, 1, 1);
        NeedLimit(5, LimitType::Turn);
        const StageInfo drop = Step(5, 0);
        // The goal set is compared as a whole, so a second goal beside Drop is reported just like
        // a set without Drop.
        if (drop.goalTypes != GoalTypeSet{GoalType::Drop} || drop.dropGoal != 2 || drop.dropCoverGoal != 0 ||
            drop.dropCover2Goal != 0) {
            Fail(5, 0, "the drop tutorial's board can meet a goal of its two plain drops and nothing else");
        }

        const StageInfo boss = Step(26, 0);
        if (!boss.goalTypes.Contains(GoalType::Boss) || !IsNormalBoss(boss) || HasShield(boss)) {
            Fail(26, 0, "the boss tutorial needs a boss goal with a normal boss and no shield");
        }
        if (!Step(52, 0).goalTypes.Contains(GoalType::UFO)) Fail(52, 0, "the saucer tutorial needs a saucer goal");
        NeedLimit(16, LimitType::Turn);
        NeedLimit(129, LimitType::Turn);
        NeedLimit(125, LimitType::Time);
        if (Step(125, 0).limit != 60) Fail(125, 0, "the time-mode tutorial announces 60 seconds");
        for (int stage : {6, 11, 72, 95}) NeedSteps(stage, 2, 3);
        NeedLimit(DataMaster::rankStageBase, LimitType::Turn);
        NeedLimit(DataMaster::rankStageBase + 1, LimitType::Turn);
        for (int mode = 2; mode < 5; ++mode) NeedLimit(DataMaster::rankStageBase + mode, LimitType::Time);
    }

    // The first pass checks that each lesson's step shows what it teaches and notes the lowest
    // stage of each subject; the second looks for the subject before that stage. The passes cannot
    // be merged, since a later entry may still lower the stage.
    void CheckLessons() {
        std::map<std::string, std::pair<int, Subject>> taughtAt;
        for (const Lesson& lesson : Lessons()) {
            // The step count is tested first, so a step that the stage lacks is reported without
            // being read.
            if (lesson.step >= Steps(lesson.stage) || !Shows(Step(lesson.stage, lesson.step), lesson.subject)) {
                Fail(lesson.stage, lesson.step, "its tutorial teaches the " + SubjectName(lesson.subject) + ", which the step lacks");
            }
            const auto [place, added] = taughtAt.try_emplace(SubjectName(lesson.subject), lesson.stage, lesson.subject);
            // An existing entry is left alone by try_emplace, so a repeat has to lower the stage
            // here: Ice, listed for 57, 80, 95, 98 and 116, stays at 57.
            if (!added) place->second.first = std::min(place->second.first, lesson.stage);
        }
        for (const auto& [name, taught] : taughtAt) {
            const auto& [intro, subject] = taught;
            // Stops before the stage of the lesson: Jail, taught on step 1 of stage 6, is looked
            // for on stages 1 to 5, and step 0 of stage 6 is not looked at.
            for (int stage = 1; stage < intro; ++stage) {
                for (int step = 0; step < Steps(stage); ++step) {
                    if (Shows(Step(stage, step), subject)) {
                        Fail(stage, step, "the " + name + " comes before its tutorial on stage " + std::to_string(intro));
                    }
                }
            }
        }
    }

    // Problems come out in this order: absent stages, then the steps of each stage in the table,
    // then the tutorial and rank rules.
    void Run() {
        const std::vector<int> stages = db.StageNumbers();
        const std::set<int> present(stages.begin(), stages.end());
        for (int stage = 1; stage <= DataMaster::stageOpenCount; ++stage) {
            // The numbers in these messages are written out as text while the tests use the
            // constants, so a change of stageOpenCount or rankStageBase needs new texts too.
            if (!present.contains(stage)) Fail(stage, -1, "missing: every stage up to 1200 is played");
        }
        for (int stage = DataMaster::rankStageBase; stage < DataMaster::rankStageBase + 5; ++stage) {
            if (!present.contains(stage)) Fail(stage, -1, "missing: the rank modes play it");
        }
        for (int stage : stages) {
            // Such a stage is reported and its steps are still checked below.
            if ((stage < 1 || stage > DataMaster::stageOpenCount) && !IsRankStage(stage)) {
                Fail(stage, -1, "never played: only stages 1 to 1200 and 9901 to 9905 are");
            }
            const StageInfo first = Step(stage, 0);
            for (int step = 0; step < Steps(stage); ++step) {
                for (Problem& problem : LintStep(Step(stage, step), step, first)) problems.push_back(std::move(problem));
            }
        }
        CheckFlowStages();
        CheckLessons();
    }

    const DBManager& db;
    std::vector<Problem> problems;
};

}  // namespace

std::vector<Problem> LintTable(const DBManager& db) {
    TableChecker checker(db);
    checker.Run();
    // A plain return would copy the list, since it is a member of the local checker and not the
    // local itself; the move hands it over.
    return std::move(checker.problems);
}

}  // namespace stagelint
