#include "StageBuild.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "board/Ball.h"
#include "board/BoardLayout.h"
#include "core/DBManager.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "scene/MainScene.h"

namespace stagebuild {

namespace {

using Kind = DataMaster::BallType;

// Construction has placed everything, and the pieces that entered have fallen in, by the time the
// start sequence opens input.
constexpr double builtAfterSeconds = 3.5;
// A piece's centre may stand this far past a wall's face while the physics still pushes it back.
constexpr float wallSlack = 0.05f;

// A piece counted by a goal: live, on the board.
bool IsLive(const Ball* piece) { return piece != nullptr && !piece->IsDead(); }

bool IsHeldByADangle(const GameMaster& m, const Ball& piece) {
    return std::ranges::any_of(m.ballDangles, [&](const BallHandle& held) { return held.Get() == &piece; });
}

// A dangle takes its piece out of play until it opens and drops it back, so a held piece still
// counts for its goal.
bool CountsForAGoal(const GameMaster& m, const Ball* piece) {
    return IsLive(piece) || (piece != nullptr && IsHeldByADangle(m, *piece));
}

template <typename Test>
int CountGoalPieces(const GameMaster& m, const std::vector<BallHandle>& list, Test test) {
    return static_cast<int>(std::ranges::count_if(list, [&](const BallHandle& handle) {
        const Ball* piece = handle.Get();
        return CountsForAGoal(m, piece) && test(*piece);
    }));
}

int CountGoalPieces(const GameMaster& m, const std::vector<BallHandle>& list) {
    return CountGoalPieces(m, list, [](const Ball&) { return true; });
}

// The board's pieces, each once: the board list, then the pieces kept apart from it.
std::vector<const Ball*> AllPieces(const GameMaster& m) {
    std::vector<const Ball*> pieces;
    const auto add = [&](const Ball* piece) {
        if (IsLive(piece) && std::ranges::find(pieces, piece) == pieces.end()) pieces.push_back(piece);
    };
    for (const std::vector<BallHandle>* list : {&m.ballList, &m.seedBallList, &m.reaperList, &m.cloudList}) {
        for (const BallHandle& handle : *list) add(handle.Get());
    }
    add(m.bossBall.Get());
    return pieces;
}

void CheckWalls(const GameMaster& m, std::vector<std::string>& problems) {
    for (const Ball* piece : AllPieces(m)) {
        if (IsHeldByADangle(m, *piece)) continue;
        const platform::Vec2 at = piece->Position();
        const bool inside = std::abs(at.x) <= BoardLayout::innerHalfWidth + wallSlack &&
                            at.y >= BoardLayout::floorTop - wallSlack && at.y <= BoardLayout::wallTop;
        if (!inside) {
            problems.push_back("piece " + std::to_string(piece->BallNum) + " of kind " +
                               std::to_string(ToInt(piece->BallType())) + " stands outside the walls at (" +
                               std::to_string(at.x) + ", " + std::to_string(at.y) + ")");
        }
    }
}

bool IsPlainRock(const Ball& b) {
    return b.BallType() == Kind::Rock && !b.isBatBox && !b.isGhostBox && !b.isSnowBall && !b.isIceBall &&
           !b.isColorBox && !b.isKeyColorBox && !b.isCoverUfo;
}

bool IsBat(const Ball& b) { return b.isBatBox; }
bool IsGhost(const Ball& b) { return b.isGhostBox; }
bool IsKeyBox(const Ball& b) { return b.isKeyColorBox; }
bool IsSaucer(const Ball& b) {
    return (b.BallType() == Kind::UFO && b.lockCount == 0 && b.timeCount == 0) || b.isCoverUfo;
}
bool IsJail(const Ball& b) { return (b.BallType() == Kind::UFO && b.lockCount > 0) || b.isCoverJail; }
bool IsColourBox(const Ball& b) {
    return b.isColorBox && !b.isKeyColorBox && !b.isCoverJail && !b.isBatBox && !b.isGhostBox;
}

// One goal the built board cannot meet: what it needs against what the board holds or will bring.
void Need(std::vector<std::string>& problems, bool isDone, std::string_view goal, int needed, int there) {
    if (isDone || needed <= there) return;
    problems.push_back("the " + std::string(goal) + " goal needs " + std::to_string(needed) + ", the board holds " +
                       std::to_string(there));
}

void CheckGoals(const GameMaster& m, std::vector<std::string>& problems) {
    const std::vector<BallHandle>& board = m.ballList;
    Need(problems, m.isClearRockGoal, "rock", m.rockGoalCount, CountGoalPieces(m, board, IsPlainRock));
    Need(problems, m.isClearBatGoal, "bat", m.batGoalCount, CountGoalPieces(m, board, IsBat));
    Need(problems, m.isClearGhostGoal, "ghost", m.ghostGoalCount,
         CountGoalPieces(m, board, IsGhost));
    Need(problems, m.isClearJellyGoal, "jelly", m.jellyGoalCount, CountGoalPieces(m, m.jellyList));
    Need(problems, m.isClearFrogGoal, "frog", m.leftFrogCount, CountGoalPieces(m, m.frogList));
    Need(problems, m.isClearIceGoal, "ice", m.leftIceCount, CountGoalPieces(m, m.iceList));
    Need(problems, m.isClearWebGoal, "spider-web", m.leftWebCount, CountGoalPieces(m, m.webList));
    Need(problems, m.isClearReaperGoal, "reaper", m.leftReaperCount, CountGoalPieces(m, m.reaperList));
    Need(problems, m.isClearCloudGoal, "cloud", m.leftCloudCount, CountGoalPieces(m, m.cloudList));
    Need(problems, m.isClearGoldKeyGoal, "gold-key", m.leftGoldKeyCount > 0 ? 1 : 0,
         CountGoalPieces(m, board, IsKeyBox));
    // Saucers, jails, time bombs, drops and bosses come in one for one as those on the board go.
    const int saucersToCome =
        static_cast<int>(m.ufoEntry.size() + m.ufoCoverEntry.size() + m.ufoCover2Entry.size());
    Need(problems, m.isClearUFOGoal, "saucer", m.leftUFO, CountGoalPieces(m, board, IsSaucer) + saucersToCome);
    Need(problems, m.isClearJailGoal, "jail", m.leftJailCount,
         CountGoalPieces(m, board, IsJail) +
             std::max(m.leftJailCountAll, 0) + std::max(m.leftJailCoverCountAll, 0) +
             std::max(m.leftJailCover2CountAll, 0));
    Need(problems, m.isClearTimeBombGoal, "time-bomb", m.leftTimeBombCount,
         CountGoalPieces(m, m.tBombList) + static_cast<int>(m.timeBombEntry.size()));
    Need(problems, m.isClearDropGoal, "drop", m.dropGoalCount,
         CountGoalPieces(m, m.seedBallList) + m.dropGoalCountAll + m.dropCoverGoalCountAll + m.dropCover2GoalCountAll);
    Need(problems, m.isClearBossGoal, "boss", 1, (CountsForAGoal(m, m.bossBall.Get()) ? 1 : 0) + m.leftBoss);
    for (int c = 0; c < GameMaster::colourCount; ++c) {
        const auto colour = static_cast<std::size_t>(c);
        const auto ofColour = [c](const Ball& b) { return IsColourBox(b) && b.colorBoxType == c; };
        Need(problems, m.isClearColorBoxGoal, "colour-box " + std::to_string(c), m.colorBoxGoalCounts[colour],
             CountGoalPieces(m, board, ofColour));
        // A wanted colour must be on the board or come with the refills.
        const bool drawn = m.ballTypePerList[colour] > 0 ||
                           CountGoalPieces(m, board, [c](const Ball& b) { return ToInt(b.BallType()) == c; }) > 0;
        Need(problems, m.isClearStarGoal, "colour " + std::to_string(c), m.starGoalCounts[colour] > 0 ? 1 : 0,
             drawn ? 1 : 0);
    }
}

// Takes off the board the pieces that count for the step's open goals, as a player meeting them
// would, so the next step is built on the board such a player carries into it. Pieces still to
// come in (saucers, jails, time bombs, drops, bosses) are left to their entries.
void MeetGoals(GameMaster& m) {
    std::vector<Ball*> met;
    const auto take = [&](bool isDone, const std::vector<BallHandle>& list, bool (*test)(const Ball&)) {
        if (isDone) return;
        for (const BallHandle& handle : list) {
            Ball* piece = handle.Get();
            if (IsLive(piece) && test(*piece) && std::ranges::find(met, piece) == met.end()) met.push_back(piece);
        }
    };
    const auto any = [](const Ball&) { return true; };
    take(m.isClearRockGoal, m.ballList, IsPlainRock);
    take(m.isClearBatGoal, m.ballList, IsBat);
    take(m.isClearGhostGoal, m.ballList, IsGhost);
    take(m.isClearColorBoxGoal, m.ballList, IsColourBox);
    take(m.isClearUFOGoal, m.ballList, IsSaucer);
    take(m.isClearJailGoal, m.ballList, IsJail);
    take(m.isClearTimeBombGoal, m.tBombList, any);
    take(m.isClearJellyGoal, m.jellyList, any);
    take(m.isClearFrogGoal, m.frogList, any);
    take(m.isClearIceGoal, m.iceList, any);
    for (Ball* piece : met) m.ReturnBall(piece);
}

}  // namespace

StageBuilder::StageBuilder(const std::filesystem::path& tablePath)
    : mainScene(std::make_unique<MainScene>(nullptr, platform::Device{}, nullptr, std::uint64_t{1})) {
    DBManager* db = DBManager::GetInstance();
    if (db == nullptr) return;
    if (!tablePath.empty()) {
        if (!db->LoadTextAsset(tablePath)) return;
        db->InitAdv();
    }
    isReady = true;
}

StageBuilder::~StageBuilder() = default;

std::vector<int> StageBuilder::Stages() const {
    const DBManager* db = DBManager::GetInstance();
    std::vector<int> stages = db != nullptr ? db->StageNumbers() : std::vector<int>{};
    std::ranges::sort(stages);
    return stages;
}

std::vector<StepReport> StageBuilder::Build(int stage) {
    std::vector<StepReport> reports;
    if (!mainScene->StartStage(stage, static_cast<std::uint64_t>(stage))) {
        StepReport report;
        report.stage = stage;
        report.problems.push_back("the stage does not start");
        reports.push_back(std::move(report));
        return reports;
    }
    GameMaster& master = *GameMaster::GetInstance();
    for (int step = 0;; ++step) {
        reports.push_back(BuildStep(stage, step));
        if (master.missionStep >= master.missionStepMax) break;
        MeetGoals(master);
        master.NextMission();
    }
    return reports;
}

StepReport StageBuilder::BuildStep(int stage, int step) {
    platform::LogCapture log;
    platform::Scene& scene = mainScene->GetScene();
    const platform::Ticks end = scene.GetClock().GameTicks() + platform::SecondsToTicks(builtAfterSeconds);
    while (scene.GetClock().GameTicks() < end) scene.AdvanceFrame(platform::ticksPerFrame);

    const GameMaster& master = *GameMaster::GetInstance();
    StepReport report;
    report.stage = stage;
    report.step = step;
    for (const GameMaster::PlacementCount& count : master.placementCounts) {
        if (count.asked > 0) report.placements.push_back(count);
    }
    CheckWalls(master, report.problems);
    CheckGoals(master, report.problems);
    for (const std::string& complaint : log.Complaints()) report.problems.push_back("the game logged: " + complaint);
    return report;
}

}  // namespace stagebuild
