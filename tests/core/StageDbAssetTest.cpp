/*
 * Checks the stage table on disk against the generator, the lint rules and what the game's stages
 * need. The fixture loads the table once, and the tests read it step by step through Steps and
 * Step. Early tests compare bytes and records, the middle ones look at single lines and named
 * stages, and the last ones gather statistics with Measure to compare ranges and kinds of stages.
 * A deliberate change to the generator therefore needs the table written again before these tests
 * pass.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "StageDesign.h"
#include "core/DBManager.h"
#include "core/StageLines.h"
#include "core/StageLint.h"
#include "core/TutorialBallLists.h"

namespace {

using StageInfo = DBManager::StageInfo;
using GoalType = DataMaster::GoalType;
using LimitType = DataMaster::LimitType;

// Binary mode keeps line endings as they are, which a byte comparison needs. A file that cannot be
// opened reads as an empty string, so it shows up as a difference.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The shipped table, loaded once for every test here.
class ShippedTable : public testing::Test {
public:
    static void SetUpTestSuite() {
        db = new DBManager;
        // The text must be loaded before InitAdv turns it into records. If loading fails, the
        // ASSERT leaves this function and the report keeps its default values.
        ASSERT_TRUE(db->LoadTextAsset(DBManager::StageTablePath()));
        report = db->InitAdv();
    }
    static void TearDownTestSuite() {
        delete db;
        db = nullptr;
    }

    // GetStepCount gives the number of the last step, counted from 0, so a stage with a single
    // step answers 0 and has 1 here. This and Step are public because Measure, a free function,
    // calls them.
    static int Steps(int stage) { return db->GetStepCount(stage) + 1; }
    static StageInfo Step(int stage, int step) { return db->GetStageInfo(stage, step); }

protected:
    static DBManager* db;
    // Kept from the one load, so a test can check rejected lines and totals without parsing again.
    static DBManager::LoadReport report;
};
DBManager* ShippedTable::db = nullptr;
DBManager::LoadReport ShippedTable::report;

TEST_F(ShippedTable, IsByteForByteWhatTheGeneratorMakes) {
    const std::string made = stagedesign::BuildTable();
    if (ReadFile(DBManager::StageTablePath()) == made) return;

    // On a mismatch the generated table is written to the test output directory, where it can be
    // compared with the shipped one. The shipped file itself is left alone.
    const std::filesystem::path out = std::filesystem::path(WISPWHIRL_TEST_OUTPUT_DIR) / "StageDB.csv";
    std::filesystem::create_directories(out.parent_path());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the failure message points to it.
    std::ofstream(out, std::ios::binary) << made;
    FAIL() << DBManager::StageTablePath() << " differs from what stagegen makes (written to " << out
           << "); run stagegen assets/StageDB.csv";
}

TEST_F(ShippedTable, FilesEveryRecordTheGeneratorBuilds) {
    EXPECT_TRUE(report.rejectedLines.empty());
    std::map<int, int> steps;
    for (const StageInfo& record : stagedesign::BuildRecords()) {
        // Records of one stage get their step numbers in the order the generator lists them: the
        // first gets 0, the next 1. Stages may be interleaved, because each has its own counter.
        const int step = steps[record.stageNum]++;
        // The generator's record goes through Derived first, so it is compared in the form the
        // loaded table is expected to hold.
        ASSERT_EQ(Step(record.stageNum, step), stage_lines::Derived(record)) << "stage " << record.stageNum;
    }
    EXPECT_EQ(report.recordCount, static_cast<int>(stagedesign::BuildRecords().size()));
    // Five stages come on top of the open ones; the flow test below reads rank stages 9901 to
    // 9905.
    EXPECT_EQ(report.stageCount, DataMaster::stageOpenCount + 5);
    for (const auto& [stage, count] : steps) {
        EXPECT_GE(count, 1);
        EXPECT_LE(count, 3) << "stage " << stage;
    }
}

// Each problem becomes a failure of its own, so one run lists them all.
TEST_F(ShippedTable, PassesLint) {
    for (const stagelint::Problem& problem : stagelint::LintTable(*db)) {
        ADD_FAILURE() << "stage " << problem.stage << " step " << problem.step << ": " << problem.message;
    }
}

TEST_F(ShippedTable, EveryLineIsWellFormed) {
    for (int stage : db->StageNumbers()) {
        for (int step = 0; step < Steps(stage); ++step) {
            const StageInfo info = Step(stage, step);
            const auto where = "stage " + std::to_string(stage) + " step " + std::to_string(step);
            // With all weights at zero there would be no colour to choose by weight, so at least
            // one has to be positive.
            EXPECT_TRUE(std::ranges::any_of(info.starPers, [](int weight) { return weight > 0; })) << where;
            if (step == 0) {
                EXPECT_LE(info.ballCount, 64) << where;
            }
            for (int code : {info.blockSectorJelly, info.blockSectorBox, info.blockSectorBat, info.blockSectorGhost,
                             info.blockSectorUFO, info.blockSectorWater1, info.blockSectorWeb, info.blockSectorJail,
                             info.blockSectorIce1, info.blockSectorTimeBomb1, info.blockSectorColorBox, info.dropType,
                             info.cloudPos}) {
                // The code is printed as a decimal number and must have nine characters. A leading
                // zero would be lost, as 012345678 prints only eight, so the first digit cannot be
                // 0. The seven and five characters below follow the same rule.
                EXPECT_EQ(std::to_string(code).size(), 9u) << where << " code " << code;
            }
            EXPECT_EQ(std::to_string(info.ufoWall).size(), 7u) << where;
            EXPECT_EQ(std::to_string(info.dangleCover).size(), 5u) << where;
        }
    }
}

// The stages the game flow and its tutorials build on.
TEST_F(ShippedTable, FlowStagesHaveTheirShape) {
    // True if each step of the stage has as many balls as the tutorial list is long, and gives a
    // positive weight to exactly those colours among 0 to 4 that the list contains. A list of 0,
    // 2, 2 would need a ball count of 3 and weights for colours 0 and 2 alone.
    const auto listFits = [](int stage) {
        const std::span<const int> list = tutorialballs::ForStage(stage);
        for (int step = 0; step < Steps(stage); ++step) {
            const StageInfo info = Step(stage, step);
            if (info.ballCount != std::ssize(list)) return false;
            for (int colour = 0; colour < 5; ++colour) {
                const bool inList = std::ranges::find(list, colour) != list.end();
                if ((info.starPers[static_cast<std::size_t>(colour)] > 0) != inList) return false;
            }
        }
        return true;
    };
    const auto limit = [](int stage) { return Step(stage, 0).limitType; };
    // Each case pairs a sentence with a check that runs in the loop below. A failure prints the
    // sentence, and the cases after it still run.
    const std::vector<std::pair<std::string, std::function<bool()>>> cases = {
        {"stage 1 plays its tutorial list", [&] { return listFits(1); }},
        {"stage 2 plays its tutorial list", [&] { return listFits(2); }},
        {"stage 4 plays its tutorial list", [&] { return listFits(4); }},
        {"stage 2 has two steps", [] { return Steps(2) == 2; }},
        {"stage 5 is one turn step of the tutorial's two drops",
         [] {
             const StageInfo info = Step(5, 0);
             return Steps(5) == 1 && info.limitType == LimitType::Turn && info.goalTypes == GoalTypeSet{GoalType::Drop} &&
                    info.dropGoal == 2 && info.dropCoverGoal == 0 && info.dropCover2Goal == 0;
         }},
        {"stage 26 has a normal boss without a shield",
         [] {
             const StageInfo info = Step(26, 0);
             // Special types from A to F count as a shield here, so the stage needs a value
             // outside that range.
             return info.goalTypes.Contains(GoalType::Boss) && info.bossType != u'B' && info.bossType != u'C' &&
                    (info.bossSpecialType < u'A' || info.bossSpecialType > u'F');
         }},
        {"stage 52 has a saucer goal", [] { return Step(52, 0).goalTypes.Contains(GoalType::UFO); }},
        {"stage 16 is a turn stage", [&] { return limit(16) == LimitType::Turn; }},
        {"stage 129 is a turn stage", [&] { return limit(129) == LimitType::Turn; }},
        {"stage 125 is a 60-second time stage", [&] { return limit(125) == LimitType::Time && Step(125, 0).limit == 60; }},
        {"stage 6 has a later step", [] { return Steps(6) >= 2; }},
        {"stage 11 has a later step", [] { return Steps(11) >= 2; }},
        {"stage 72 has a later step", [] { return Steps(72) >= 2; }},
        {"stage 95 has a later step", [] { return Steps(95) >= 2; }},
        {"rank stage 9901 counts turns", [&] { return limit(9901) == LimitType::Turn; }},
        {"rank stage 9902 counts turns", [&] { return limit(9902) == LimitType::Turn; }},
        {"rank stage 9903 counts time", [&] { return limit(9903) == LimitType::Time; }},
        {"rank stage 9904 counts time", [&] { return limit(9904) == LimitType::Time; }},
        {"rank stage 9905 counts time", [&] { return limit(9905) == LimitType::Time; }},
    };
    for (const auto& [name, holds] : cases) EXPECT_TRUE(holds()) << name;

    for (const stagelint::Lesson& lesson : stagelint::Lessons()) {
        // The step number is tested first, so a lesson for a step the stage does not have fails
        // without asking the table for that step.
        EXPECT_TRUE(lesson.step < Steps(lesson.stage) && stagelint::Shows(Step(lesson.stage, lesson.step), lesson.subject))
            << "stage " << lesson.stage << " step " << lesson.step << " lacks the " << stagelint::SubjectName(lesson.subject);
    }
}

// Per kind: the first stage it is on, and on how many steps it is.
struct Use {
    int first = 0;
    int steps = 0;
};

TEST_F(ShippedTable, EveryGoalAndObstacleKindIsPlayedOftenAndNotBeforeItsTutorial) {
    std::map<std::string, Use> uses;
    for (int stage = 1; stage <= DataMaster::stageOpenCount; ++stage) {
        for (int step = 0; step < Steps(stage); ++step) {
            const StageInfo info = Step(stage, step);
            // The names of what this one step contains, gathered from goals, special bomb goals
            // and features. SubjectName gives all three the same form of key, the one the lessons
            // are looked up by further down.
            std::vector<std::string> kinds;
            for (GoalType goal : info.goalTypes) kinds.push_back(stagelint::SubjectName(goal));
            for (int bomb = 0; bomb < ToInt(DataMaster::BombType::End); ++bomb) {
                if (info.specialGoals[static_cast<std::size_t>(bomb)] > 0) {
                    kinds.push_back(stagelint::SubjectName(static_cast<DataMaster::BombType>(bomb)));
                }
            }
            for (int f = 0; f < static_cast<int>(stagelint::Feature::End); ++f) {
                const auto feature = static_cast<stagelint::Feature>(f);
                if (stagelint::Has(stagelint::FeaturesOf(info), feature)) kinds.push_back(stagelint::SubjectName(feature));
            }
            for (const std::string& kind : kinds) {
                Use& use = uses[kind];
                // Stages are visited in rising order, so the stage at the first count is the
                // lowest. The count is of steps, so a stage with three steps can add three.
                if (use.steps++ == 0) use.first = stage;
            }
        }
    }
    for (int goal = 0; goal < ToInt(GoalType::End); ++goal) {
        // A goal that was never met gets a fresh entry with 0 steps and fails, rather than being
        // left out.
        EXPECT_GE(uses[stagelint::SubjectName(static_cast<GoalType>(goal))].steps, 20)
            << stagelint::SubjectName(static_cast<GoalType>(goal));
    }
    for (int f = 0; f < static_cast<int>(stagelint::Feature::End); ++f) {
        EXPECT_GE(uses[stagelint::SubjectName(static_cast<stagelint::Feature>(f))].steps, 5)
            << stagelint::FeatureName(static_cast<stagelint::Feature>(f));
    }
    std::map<std::string, int> taughtAt;
    for (const stagelint::Lesson& lesson : stagelint::Lessons()) {
        // Keeps the earliest lesson whatever the order of the list: lessons at stages 40 and then
        // 12 leave 12.
        const auto [place, added] = taughtAt.try_emplace(stagelint::SubjectName(lesson.subject), lesson.stage);
        if (!added) place->second = std::min(place->second, lesson.stage);
    }
    // The kind may first appear on the stage that teaches it, but not earlier. A taught kind that
    // is never played has first at 0 and so fails for a lesson on stage 1 or later.
    for (const auto& [kind, stage] : taughtAt) EXPECT_GE(uses[kind].first, stage) << kind;
}

// Averages over a range of stages, step 0 unless said.
struct Band {
    double turnsPerStep = 0;
    double balls = 0;
    double weight = 0;
    double obstacles = 0;  // obstacle pieces per step
    double multiStep = 0;  // share of stages with a later step
    int timeStages = 0;
};

// Sums over the stages from `from` to `to`, both included, that `take` accepts, then turns the
// sums into averages. At least one stage must be accepted, because the sums are divided by the
// number of stages and steps.
Band Measure(int from, int to, const std::function<bool(int)>& take = [](int) { return true; }) {
    Band band;
    int stages = 0;
    int steps = 0;
    double turns = 0;
    for (int stage = from; stage <= to; ++stage) {
        if (!take(stage)) continue;
        const int count = ShippedTable::Steps(stage);
        const StageInfo first = ShippedTable::Step(stage, 0);
        ++stages;
        band.balls += first.ballCount;
        // The largest colour weight of the first step stands for the stage.
        band.weight += *std::ranges::max_element(first.starPers);
        band.multiStep += count > 1 ? 1 : 0;
        if (first.limitType == LimitType::Time) {
            ++band.timeStages;
        } else {
            // The first step's limit is shared out over the stage's steps: 30 turns on a stage of
            // 3 steps add 10.
            turns += static_cast<double>(first.limit) / count;
        }
        for (int step = 0; step < count; ++step) {
            band.obstacles += stagelint::ObstacleCount(ShippedTable::Step(stage, step));
            ++steps;
        }
    }
    // Time stages have no turns, so they are taken out of the divisor as well. The max avoids a
    // division by zero when the range has nothing but time stages.
    band.turnsPerStep = turns / std::max(1, stages - band.timeStages);
    band.balls /= stages;
    band.weight /= stages;
    // Obstacles were added for all steps, so they are divided by steps, while the other averages
    // go by stages.
    band.obstacles /= steps;
    band.multiStep /= stages;
    return band;
}

TEST_F(ShippedTable, DifficultyRisesGently) {
    std::vector<Band> bands;
    // Bands run from 1 to 200, 201 to 400 and so on. The last one also spans 200 stages, so the
    // number of open stages has to be a multiple of 200 for it to stay inside the table.
    for (int from = 1; from <= DataMaster::stageOpenCount; from += 200) bands.push_back(Measure(from, from + 199));
    for (std::size_t k = 1; k < bands.size(); ++k) {
        const Band& before = bands[k - 1];
        const Band& now = bands[k];
        EXPECT_GE(now.balls, before.balls) << "band " << k;
        EXPECT_GE(now.weight, before.weight) << "band " << k;
        EXPECT_GE(now.obstacles, before.obstacles) << "band " << k;
        EXPECT_GE(now.multiStep, before.multiStep) << "band " << k;
        // Gently: no band asks for more than a few turns more per step than the one before.
        EXPECT_NEAR(now.turnsPerStep, before.turnsPerStep, 6) << "band " << k;
    }
    EXPECT_LT(bands.front().multiStep, 0.15);
    EXPECT_GT(bands.back().multiStep, 0.3);
    // Stage 125 is the time stage checked in the flow test, so the stages before it must all count
    // turns.
    for (int stage = 1; stage < 125; ++stage) EXPECT_EQ(Step(stage, 0).limitType, LimitType::Turn) << stage;
    EXPECT_GT(Measure(126, 1200).timeStages, 100);
}

TEST_F(ShippedTable, HardStagesAreHarderAndRestStagesEasier) {
    const auto hard = [](int stage) { return stagedesign::IsHard(stage); };
    // Stages 11, 21, 31 and so on; stage 1 is left out by the first condition.
    const auto rest = [](int stage) { return stage > 10 && stage % 10 == 1; };
    // Neither hard nor rest, so the base line for both comparisons is not shifted by the stages
    // being compared with it.
    const auto plain = [&](int stage) { return !hard(stage) && !rest(stage); };
    const Band hardBand = Measure(1, 1200, hard);
    const Band restBand = Measure(1, 1200, rest);
    const Band plainBand = Measure(1, 1200, plain);
    EXPECT_GT(hardBand.obstacles, plainBand.obstacles);
    EXPECT_LT(restBand.obstacles, plainBand.obstacles);
    EXPECT_EQ(stagedesign::HardStages().size(), 95u);
}

}  // namespace
