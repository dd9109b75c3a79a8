#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/DataMaster.h"
#include "core/GoalTypeSet.h"
#include "platform/LargeBlocks.h"

// The stage database: every stage record of the stage table, one per stage and mission step,
// loaded once at start and read by the rest of the game through the queries below.
class DBManager {
public:
    // One stage and mission step. A plain value: a copy shares nothing with the stored record.
    // The member initializers are the default stage record (30 turns, 64 balls of all five
    // colours, no goals, no obstacles), so StageInfo{} is that record and designated
    // initializers build any other. Fields keep their declaration order: the stage table's
    // field list and its checks rely on it.
    struct StageInfo {
        static constexpr int defaultCode = 222222222;      // sector masks: every sector; drops: all small; clouds: none
        static constexpr int defaultDangleCover = 22222;   // no dangle covered
        static constexpr int defaultReaperType = 222222;   // no colours, no place
        static constexpr int defaultWallCode = 1000000;    // no walls

        DataMaster::LimitType limitType = DataMaster::LimitType::Turn;
        GoalTypeSet goalTypes{};
        int stageNum = 0;
        int limit = 30;
        int mapType = 0;
        int ballCount = 64;
        std::array<int, 5> starPers{200, 200, 200, 200, 200};
        std::array<int, 5> starGoals{};
        std::array<int, 5> starCover{};
        std::array<int, 5> starCover2{};
        std::array<int, 7> specialGoals{};
        std::array<int, 3> rockCounts{};
        std::array<int, 3> batCounts{};
        std::array<int, 3> ghostCounts{};
        int rockGoal = 0;
        int batGoal = 0;
        int ghostGoal = 0;
        std::array<int, 3> rockCoverCounts{};
        std::array<int, 3> batCoverCounts{};
        std::array<int, 3> ghostCoverCounts{};
        std::array<int, 3> rockCover2Counts{};
        std::array<int, 3> batCover2Counts{};
        std::array<int, 3> ghostCover2Counts{};
        std::array<int, 10> jellyCounts{};
        int jellyGoal = 0;
        int dropGoal = 0;
        int dropStart = 0;
        int dropType = defaultCode;
        int scoreGoal = 0;
        int bossCount = 0;
        char16_t bossType = u'0';
        int bossHp = 0;
        char16_t bossSpecialType = u'0';
        int bossSpecialHp = 0;
        int ufoWall = defaultWallCode;
        std::array<int, 10> ufoGoals{};
        std::array<int, 2> ufoHps{};
        int ufoStart = 0;
        int overCount = 0;
        int overGoal = 0;
        std::array<int, 5> clearStarGoals{};
        int comboGoal = 0;
        std::array<int, 3> frogCounts{};
        int frogGoal = 0;
        std::array<int, 3> iceCounts{};
        int snowBallCount = 0;
        int iceGoal = 0;
        std::array<int, 2> webCounts{};
        int webGoal = 0;
        std::array<int, 10> jailCounts{};
        std::array<int, 2> jailHps{};
        int jailStart = 0;
        int reaperCount = 0;
        std::array<int, 5> reaperLockCounts{};
        std::array<int, 5> reaperTypes{defaultReaperType, defaultReaperType, defaultReaperType, defaultReaperType,
                                       defaultReaperType};
        int reaperGoal = 0;
        std::array<int, 15> timeBombCounts{};
        std::array<int, 3> timeBombHps{};
        int timeBombStart = 0;
        int timeBombGoal = 0;
        int scoreMax = 0;
        std::array<int, 10> ufoCover{};
        std::array<int, 2> ufoCoverHps{};
        int ufoCoverStart = 0;
        std::array<int, 10> ufoCover2{};
        std::array<int, 2> ufoCover2Hps{};
        int ufoCover2Start = 0;
        std::array<int, 10> jailCover{};
        std::array<int, 2> jailCoverHps{};
        int jailCoverStart = 0;
        std::array<int, 10> jailCover2{};
        std::array<int, 2> jailCover2Hps{};
        int jailCover2Start = 0;
        int goldKeyGoal = 0;
        std::array<int, 5> goldKeyPos{};
        std::array<int, 5> goldKeyType{};
        std::array<int, 3> colorBoxY{};
        std::array<int, 3> colorBoxG{};
        std::array<int, 3> colorBoxB{};
        std::array<int, 3> colorBoxP{};
        std::array<int, 3> colorBoxR{};
        std::array<int, 3> colorBatY{};
        std::array<int, 3> colorBatG{};
        std::array<int, 3> colorBatB{};
        std::array<int, 3> colorBatP{};
        std::array<int, 3> colorBatR{};
        std::array<int, 3> colorGhostY{};
        std::array<int, 3> colorGhostG{};
        std::array<int, 3> colorGhostB{};
        std::array<int, 3> colorGhostP{};
        std::array<int, 3> colorGhostR{};
        int colorBoxGoalY = 0;
        int colorBoxGoalG = 0;
        int colorBoxGoalB = 0;
        int colorBoxGoalP = 0;
        int colorBoxGoalR = 0;
        std::array<int, 3> colorBoxYCover{};
        std::array<int, 3> colorBoxGCover{};
        std::array<int, 3> colorBoxBCover{};
        std::array<int, 3> colorBoxPCover{};
        std::array<int, 3> colorBoxRCover{};
        std::array<int, 3> colorBatYCover{};
        std::array<int, 3> colorBatGCover{};
        std::array<int, 3> colorBatBCover{};
        std::array<int, 3> colorBatPCover{};
        std::array<int, 3> colorBatRCover{};
        std::array<int, 3> colorGhostYCover{};
        std::array<int, 3> colorGhostGCover{};
        std::array<int, 3> colorGhostBCover{};
        std::array<int, 3> colorGhostPCover{};
        std::array<int, 3> colorGhostRCover{};
        std::array<int, 3> colorBoxYCover2{};
        std::array<int, 3> colorBoxGCover2{};
        std::array<int, 3> colorBoxBCover2{};
        std::array<int, 3> colorBoxPCover2{};
        std::array<int, 3> colorBoxRCover2{};
        std::array<int, 3> colorBatYCover2{};
        std::array<int, 3> colorBatGCover2{};
        std::array<int, 3> colorBatBCover2{};
        std::array<int, 3> colorBatPCover2{};
        std::array<int, 3> colorBatRCover2{};
        std::array<int, 3> colorGhostYCover2{};
        std::array<int, 3> colorGhostGCover2{};
        std::array<int, 3> colorGhostBCover2{};
        std::array<int, 3> colorGhostPCover2{};
        std::array<int, 3> colorGhostRCover2{};
        std::array<int, 5> breakBlockPos{};
        std::array<int, 5> breakBlockType{};
        int dropCoverGoal = 0;
        int dropCoverStart = 0;
        int dropCover2Goal = 0;
        int dropCover2Start = 0;
        int cloudPos = defaultCode;
        int cloudGoal = 0;
        int dangleKeyStart = 0;
        std::array<int, 5> dangleColor{};
        std::array<int, 5> dangleType{};
        std::array<int, 5> dangleHps{};
        int dangleCover = defaultDangleCover;
        int blockSectorJelly = defaultCode;
        int blockSectorBox = defaultCode;
        int blockSectorBat = defaultCode;
        int blockSectorGhost = defaultCode;
        int blockSectorBoss = defaultCode;
        int blockSectorUFO = defaultCode;
        int blockSectorWater1 = defaultCode;
        int blockSectorWater2 = defaultCode;
        int blockSectorWater3 = defaultCode;
        int blockSectorWeb = defaultCode;
        int blockSectorJail = defaultCode;
        int blockSectorSnow = defaultCode;
        int blockSectorIce1 = defaultCode;
        int blockSectorIce2 = defaultCode;
        int blockSectorIce3 = defaultCode;
        int blockSectorTimeBomb1 = defaultCode;
        int blockSectorTimeBomb2 = defaultCode;
        int blockSectorTimeBomb3 = defaultCode;
        int blockSectorUFOCover = defaultCode;
        int blockSectorUFOCover2 = defaultCode;
        int blockSectorJailCover = defaultCode;
        int blockSectorJailCover2 = defaultCode;
        int blockSectorColorBox = defaultCode;
        int blockSectorColorBat = defaultCode;
        int blockSectorColorGhost = defaultCode;
        int blockSectorJelly2 = defaultCode;
        int blockSectorWeb2 = defaultCode;

        bool operator==(const StageInfo&) const = default;
    };

    // A line of the table that was not filed because one of its cells cannot be read.
    struct RejectedLine {
        int lineNumber = 0;  // from 1
        std::string reason;  // names the cell, its field and its text
        // The stage left out with the line; none when the line's stage number cannot be read.
        std::optional<int> stage;
    };

    struct LoadReport {
        int stageCount = 0;   // stage numbers with a mission step 0
        int recordCount = 0;  // records filed, over all mission steps
        std::vector<RejectedLine> rejectedLines;
        int lineCount = 0;            // lines that hold anything (an empty line or a lone CR does not)
        int wrongCellCountLines = 0;  // of those, lines passed over for having more or fewer cells than a record
    };

    static constexpr std::string_view exportFileName = "newStageDB.csv";

    DBManager() = default;
    DBManager(const DBManager&) = delete;
    DBManager& operator=(const DBManager&) = delete;

    // The current scene's stage database; null when the scene has none.
    static DBManager* GetInstance();

    // The shipped stage table.
    static std::filesystem::path StageTablePath();

    // The largest stage table file read: far above the 1,200 stages of three steps the game ships,
    // far below what would run a machine out of memory.
    static constexpr std::uintmax_t maxTableBytes = 64u << 20;

    // The stage table the scene assigns. LoadTextAsset keeps the previous text, and logs why,
    // when the file cannot be read: also when it is no regular file or larger than maxTableBytes.
    void SetTextAsset(std::string_view text) { textAsset.assign(text.data(), text.size()); }
    bool LoadTextAsset(const std::filesystem::path& path);
    std::string_view TextAsset() const { return textAsset; }

    // Where the export goes.
    void SetDataPath(std::filesystem::path path) { dataPath = std::move(path); }

    // Scene start: the table is read once.
    void Start() { InitAdv(); }
    LoadReport InitAdv();

    // Replaces every record with those of text. A line with a cell that cannot be read is left
    // out, logged with its number, and so is every other line of its stage: a stage is played
    // whole or not at all. Every other line is read as usual.
    LoadReport InputDBData(std::string_view text);

    // One table line for the record, without a line terminator.
    static std::string GetDBText(const StageInfo& stageInfo);

    // Every stored record that has a colour weight of 1 or more, as table lines: the step-0
    // records, then step 1, then step 2. Nothing, and the reason logged, when a record holds a
    // letter that no table line can carry.
    std::optional<std::string> GetExportText() const;

    // Writes the export text to the data path's newStageDB.csv through a temporary file, so a failed
    // export leaves any earlier file whole; then reloads the records from the text asset. On
    // failure the records stay as they were and false is returned.
    bool SaveDBText();

    // Authoring: stores info, with its stageNum set to stageNum, as mission step actNum.
    void SetTestMissionInfo(int stageNum, int actNum, StageInfo info);
    // Stores info under index as mission step actNum (0 to 2): replaces a stored record, or
    // removes it when all five colour weights of info are 0; adds it when none is stored.
    void InputNewDBData(int index, int actNum, const StageInfo& info);

    static StageInfo CreateDefaultStageInfo() { return StageInfo{}; }
    // The goal set a stage line's values call for.
    static GoalTypeSet DeriveGoalTypes(const StageInfo& info);

    // A copy of the stored record, or the default record (with the asked stage number) for
    // stage 9999 and for a stage or mission step the table lacks. Steps other than 1 and 2 read step 0.
    StageInfo GetStageInfo(int stage, int missionStep) const;
    // The highest mission step the stage has: 2, 1, or 0 (also for a stage the table lacks).
    int GetStepCount(int stageNum) const;
    // Whether the table holds the stage's mission step 0.
    bool HasStage(int stageNum) const;
    // The stage numbers that have a mission step 0, in the order they were first filed.
    std::vector<int> StageNumbers() const;

private:
    // The query forms: the field itself (arrays as copies), or its value as decimal text.
    template <auto Field>
    auto Read(int stage, int missionStep) const {
        return GetStageInfo(stage, missionStep).*Field;
    }
    template <auto Field>
    std::string Text(int stage, int missionStep) const {
        return std::to_string(Read<Field>(stage, missionStep));
    }

public:
    DataMaster::LimitType GetLimitType(int stage, int missionStep) const { return Read<&StageInfo::limitType>(stage, missionStep); }
    int GetLimitValue(int stage, int missionStep) const { return Read<&StageInfo::limit>(stage, missionStep); }
    GoalTypeSet GetGoalType(int stage, int missionStep) const { return Read<&StageInfo::goalTypes>(stage, missionStep); }
    int GetMapType(int stage, int missionStep) const { return Read<&StageInfo::mapType>(stage, missionStep); }
    int GetBallCount(int stage, int missionStep) const { return Read<&StageInfo::ballCount>(stage, missionStep); }
    int GetGoalScore(int stage, int missionStep) const { return Read<&StageInfo::scoreGoal>(stage, missionStep); }
    int GetMaxScore(int stage, int missionStep) const { return Read<&StageInfo::scoreMax>(stage, missionStep); }
    int GetJellyGoalCount(int stage, int missionStep) const { return Read<&StageInfo::jellyGoal>(stage, missionStep); }
    int GetBossHp(int stage, int missionStep) const { return Read<&StageInfo::bossHp>(stage, missionStep); }
    int GetBossCount(int stage, int missionStep) const { return Read<&StageInfo::bossCount>(stage, missionStep); }
    int GetUFOStart(int stage, int missionStep) const { return Read<&StageInfo::ufoStart>(stage, missionStep); }
    int GetOverGoal(int stage, int missionStep) const { return Read<&StageInfo::overGoal>(stage, missionStep); }
    int GetOverCount(int stage, int missionStep) const { return Read<&StageInfo::overCount>(stage, missionStep); }
    int GetRockGoalCount(int stage, int missionStep) const { return Read<&StageInfo::rockGoal>(stage, missionStep); }
    int GetBatGoalCount(int stage, int missionStep) const { return Read<&StageInfo::batGoal>(stage, missionStep); }
    int GetGhostGoalCount(int stage, int missionStep) const { return Read<&StageInfo::ghostGoal>(stage, missionStep); }
    int GetWallCount(int stage, int missionStep) const { return Read<&StageInfo::ufoWall>(stage, missionStep); }
    int GetGoldKeyGoalCount(int stage, int missionStep) const { return Read<&StageInfo::goldKeyGoal>(stage, missionStep); }
    int GetDropGoalCount(int stage, int missionStep) const { return Read<&StageInfo::dropGoal>(stage, missionStep); }
    int GetDropCoverGoalCount(int stage, int missionStep) const { return Read<&StageInfo::dropCoverGoal>(stage, missionStep); }
    int GetDropCover2GoalCount(int stage, int missionStep) const { return Read<&StageInfo::dropCover2Goal>(stage, missionStep); }
    int GetDropStartCount(int stage, int missionStep) const { return Read<&StageInfo::dropStart>(stage, missionStep); }
    int GetDropCoverStartCount(int stage, int missionStep) const { return Read<&StageInfo::dropCoverStart>(stage, missionStep); }
    int GetDropCover2StartCount(int stage, int missionStep) const { return Read<&StageInfo::dropCover2Start>(stage, missionStep); }
    int GetCloudGoalCount(int stage, int missionStep) const { return Read<&StageInfo::cloudGoal>(stage, missionStep); }
    int GetDangleKeyStart(int stage, int missionStep) const { return Read<&StageInfo::dangleKeyStart>(stage, missionStep); }
    int GetComboGoalCount(int stage, int missionStep) const { return Read<&StageInfo::comboGoal>(stage, missionStep); }
    int GetSnowBallCount(int stage, int missionStep) const { return Read<&StageInfo::snowBallCount>(stage, missionStep); }
    int GetWebGoalCount(int stage, int missionStep) const { return Read<&StageInfo::webGoal>(stage, missionStep); }
    int GetJailStartCount(int stage, int missionStep) const { return Read<&StageInfo::jailStart>(stage, missionStep); }
    int GetReaperCount(int stage, int missionStep) const { return Read<&StageInfo::reaperCount>(stage, missionStep); }
    int GetReaperGoalCount(int stage, int missionStep) const { return Read<&StageInfo::reaperGoal>(stage, missionStep); }
    int GetTimeBombGoalCount(int stage, int missionStep) const { return Read<&StageInfo::timeBombGoal>(stage, missionStep); }
    int GetTimeBombStartCount(int stage, int missionStep) const { return Read<&StageInfo::timeBombStart>(stage, missionStep); }
    int GetUFOCoverStartCount(int stage, int missionStep) const { return Read<&StageInfo::ufoCoverStart>(stage, missionStep); }
    int GetUFOCover2StartCount(int stage, int missionStep) const { return Read<&StageInfo::ufoCover2Start>(stage, missionStep); }
    int GetJailCoverStartCount(int stage, int missionStep) const { return Read<&StageInfo::jailCoverStart>(stage, missionStep); }
    int GetJailCover2StartCount(int stage, int missionStep) const { return Read<&StageInfo::jailCover2Start>(stage, missionStep); }
    int GetColorBoxYGoalCount(int stage, int missionStep) const { return Read<&StageInfo::colorBoxGoalY>(stage, missionStep); }
    int GetColorBoxGGoalCount(int stage, int missionStep) const { return Read<&StageInfo::colorBoxGoalG>(stage, missionStep); }
    int GetColorBoxBGoalCount(int stage, int missionStep) const { return Read<&StageInfo::colorBoxGoalB>(stage, missionStep); }
    int GetColorBoxPGoalCount(int stage, int missionStep) const { return Read<&StageInfo::colorBoxGoalP>(stage, missionStep); }
    int GetColorBoxRGoalCount(int stage, int missionStep) const { return Read<&StageInfo::colorBoxGoalR>(stage, missionStep); }

    char16_t GetBossType(int stage, int missionStep) const { return Read<&StageInfo::bossType>(stage, missionStep); }
    char16_t GetSpecialBossType(int stage, int missionStep) const { return Read<&StageInfo::bossSpecialType>(stage, missionStep); }

    std::array<int, 5> GetStarPerList(int stage, int missionStep) const { return Read<&StageInfo::starPers>(stage, missionStep); }
    std::array<int, 5> GetStarGoalList(int stage, int missionStep) const { return Read<&StageInfo::starGoals>(stage, missionStep); }
    std::array<int, 5> GetStarCoverCount(int stage, int missionStep) const { return Read<&StageInfo::starCover>(stage, missionStep); }
    std::array<int, 5> GetStarCover2Count(int stage, int missionStep) const { return Read<&StageInfo::starCover2>(stage, missionStep); }
    std::array<int, 7> GetSpecialGoalList(int stage, int missionStep) const { return Read<&StageInfo::specialGoals>(stage, missionStep); }
    std::array<int, 10> GetJellyStarList(int stage, int missionStep) const { return Read<&StageInfo::jellyCounts>(stage, missionStep); }
    std::array<int, 3> GetRockCounts(int stage, int missionStep) const { return Read<&StageInfo::rockCounts>(stage, missionStep); }
    std::array<int, 3> GetRockCoverCounts(int stage, int missionStep) const { return Read<&StageInfo::rockCoverCounts>(stage, missionStep); }
    std::array<int, 3> GetRockCover2Counts(int stage, int missionStep) const { return Read<&StageInfo::rockCover2Counts>(stage, missionStep); }
    std::array<int, 3> GetBatCounts(int stage, int missionStep) const { return Read<&StageInfo::batCounts>(stage, missionStep); }
    std::array<int, 3> GetBatCoverCounts(int stage, int missionStep) const { return Read<&StageInfo::batCoverCounts>(stage, missionStep); }
    std::array<int, 3> GetBatCover2Counts(int stage, int missionStep) const { return Read<&StageInfo::batCover2Counts>(stage, missionStep); }
    std::array<int, 3> GetGhostCounts(int stage, int missionStep) const { return Read<&StageInfo::ghostCounts>(stage, missionStep); }
    std::array<int, 3> GetGhostCoverCounts(int stage, int missionStep) const { return Read<&StageInfo::ghostCoverCounts>(stage, missionStep); }
    std::array<int, 3> GetGhostCover2Counts(int stage, int missionStep) const { return Read<&StageInfo::ghostCover2Counts>(stage, missionStep); }
    std::array<int, 10> GetUFOGoalList(int stage, int missionStep) const { return Read<&StageInfo::ufoGoals>(stage, missionStep); }
    std::array<int, 2> GetUFOHps(int stage, int missionStep) const { return Read<&StageInfo::ufoHps>(stage, missionStep); }
    std::array<int, 10> GetUFOCoverCounts(int stage, int missionStep) const { return Read<&StageInfo::ufoCover>(stage, missionStep); }
    std::array<int, 2> GetUFOCoverHps(int stage, int missionStep) const { return Read<&StageInfo::ufoCoverHps>(stage, missionStep); }
    std::array<int, 10> GetUFOCover2Counts(int stage, int missionStep) const { return Read<&StageInfo::ufoCover2>(stage, missionStep); }
    std::array<int, 2> GetUFOCover2Hps(int stage, int missionStep) const { return Read<&StageInfo::ufoCover2Hps>(stage, missionStep); }
    std::array<int, 10> GetJailCounts(int stage, int missionStep) const { return Read<&StageInfo::jailCounts>(stage, missionStep); }
    std::array<int, 2> GetJailHpCounts(int stage, int missionStep) const { return Read<&StageInfo::jailHps>(stage, missionStep); }
    std::array<int, 10> GetJailCoverCounts(int stage, int missionStep) const { return Read<&StageInfo::jailCover>(stage, missionStep); }
    std::array<int, 2> GetJailCoverHps(int stage, int missionStep) const { return Read<&StageInfo::jailCoverHps>(stage, missionStep); }
    std::array<int, 10> GetJailCover2Counts(int stage, int missionStep) const { return Read<&StageInfo::jailCover2>(stage, missionStep); }
    std::array<int, 2> GetJailCover2Hps(int stage, int missionStep) const { return Read<&StageInfo::jailCover2Hps>(stage, missionStep); }
    std::array<int, 5> GetClearStarList(int stage, int missionStep) const { return Read<&StageInfo::clearStarGoals>(stage, missionStep); }
    std::array<int, 3> GetFrogCount(int stage, int missionStep) const { return Read<&StageInfo::frogCounts>(stage, missionStep); }
    std::array<int, 3> GetIceCount(int stage, int missionStep) const { return Read<&StageInfo::iceCounts>(stage, missionStep); }
    std::array<int, 2> GetWebCounts(int stage, int missionStep) const { return Read<&StageInfo::webCounts>(stage, missionStep); }
    std::array<int, 5> GetReaperLockCounts(int stage, int missionStep) const { return Read<&StageInfo::reaperLockCounts>(stage, missionStep); }
    std::array<int, 5> GetReaperTypes(int stage, int missionStep) const { return Read<&StageInfo::reaperTypes>(stage, missionStep); }
    std::array<int, 15> GetTimeBombCounts(int stage, int missionStep) const { return Read<&StageInfo::timeBombCounts>(stage, missionStep); }
    std::array<int, 3> GetTimeBombHpCounts(int stage, int missionStep) const { return Read<&StageInfo::timeBombHps>(stage, missionStep); }
    std::array<int, 5> GetGoldKeyPos(int stage, int missionStep) const { return Read<&StageInfo::goldKeyPos>(stage, missionStep); }
    std::array<int, 5> GetGoldKeyType(int stage, int missionStep) const { return Read<&StageInfo::goldKeyType>(stage, missionStep); }
    std::array<int, 5> GetBreakWallPos(int stage, int missionStep) const { return Read<&StageInfo::breakBlockPos>(stage, missionStep); }
    std::array<int, 5> GetBreakWallType(int stage, int missionStep) const { return Read<&StageInfo::breakBlockType>(stage, missionStep); }
    std::array<int, 5> GetDangleColor(int stage, int missionStep) const { return Read<&StageInfo::dangleColor>(stage, missionStep); }
    std::array<int, 5> GetDangleType(int stage, int missionStep) const { return Read<&StageInfo::dangleType>(stage, missionStep); }
    std::array<int, 5> GetDangleHps(int stage, int missionStep) const { return Read<&StageInfo::dangleHps>(stage, missionStep); }
    std::array<int, 3> GetColorBoxYCounts(int stage, int missionStep) const { return Read<&StageInfo::colorBoxY>(stage, missionStep); }
    std::array<int, 3> GetColorBoxGCounts(int stage, int missionStep) const { return Read<&StageInfo::colorBoxG>(stage, missionStep); }
    std::array<int, 3> GetColorBoxBCounts(int stage, int missionStep) const { return Read<&StageInfo::colorBoxB>(stage, missionStep); }
    std::array<int, 3> GetColorBoxPCounts(int stage, int missionStep) const { return Read<&StageInfo::colorBoxP>(stage, missionStep); }
    std::array<int, 3> GetColorBoxRCounts(int stage, int missionStep) const { return Read<&StageInfo::colorBoxR>(stage, missionStep); }
    std::array<int, 3> GetColorBatYCounts(int stage, int missionStep) const { return Read<&StageInfo::colorBatY>(stage, missionStep); }
    std::array<int, 3> GetColorBatGCounts(int stage, int missionStep) const { return Read<&StageInfo::colorBatG>(stage, missionStep); }
    std::array<int, 3> GetColorBatBCounts(int stage, int missionStep) const { return Read<&StageInfo::colorBatB>(stage, missionStep); }
    std::array<int, 3> GetColorBatPCounts(int stage, int missionStep) const { return Read<&StageInfo::colorBatP>(stage, missionStep); }
    std::array<int, 3> GetColorBatRCounts(int stage, int missionStep) const { return Read<&StageInfo::colorBatR>(stage, missionStep); }
    std::array<int, 3> GetColorGhostYCounts(int stage, int missionStep) const { return Read<&StageInfo::colorGhostY>(stage, missionStep); }
    std::array<int, 3> GetColorGhostGCounts(int stage, int missionStep) const { return Read<&StageInfo::colorGhostG>(stage, missionStep); }
    std::array<int, 3> GetColorGhostBCounts(int stage, int missionStep) const { return Read<&StageInfo::colorGhostB>(stage, missionStep); }
    std::array<int, 3> GetColorGhostPCounts(int stage, int missionStep) const { return Read<&StageInfo::colorGhostP>(stage, missionStep); }
    std::array<int, 3> GetColorGhostRCounts(int stage, int missionStep) const { return Read<&StageInfo::colorGhostR>(stage, missionStep); }
    std::array<int, 3> GetColorBoxYCoverCounts(int stage, int missionStep) const { return Read<&StageInfo::colorBoxYCover>(stage, missionStep); }
    std::array<int, 3> GetColorBoxGCoverCounts(int stage, int missionStep) const { return Read<&StageInfo::colorBoxGCover>(stage, missionStep); }
    std::array<int, 3> GetColorBoxBCoverCounts(int stage, int missionStep) const { return Read<&StageInfo::colorBoxBCover>(stage, missionStep); }
    std::array<int, 3> GetColorBoxPCoverCounts(int stage, int missionStep) const { return Read<&StageInfo::colorBoxPCover>(stage, missionStep); }
    std::array<int, 3> GetColorBoxRCoverCounts(int stage, int missionStep) const { return Read<&StageInfo::colorBoxRCover>(stage, missionStep); }
    std::array<int, 3> GetColorBatYCoverCounts(int stage, int missionStep) const { return Read<&StageInfo::colorBatYCover>(stage, missionStep); }
    std::array<int, 3> GetColorBatGCoverCounts(int stage, int missionStep) const { return Read<&StageInfo::colorBatGCover>(stage, missionStep); }
    std::array<int, 3> GetColorBatBCoverCounts(int stage, int missionStep) const { return Read<&StageInfo::colorBatBCover>(stage, missionStep); }
    std::array<int, 3> GetColorBatPCoverCounts(int stage, int missionStep) const { return Read<&StageInfo::colorBatPCover>(stage, missionStep); }
    std::array<int, 3> GetColorBatRCoverCounts(int stage, int missionStep) const { return Read<&StageInfo::colorBatRCover>(stage, missionStep); }
    std::array<int, 3> GetColorGhostYCoverCounts(int stage, int missionStep) const { return Read<&StageInfo::colorGhostYCover>(stage, missionStep); }
    std::array<int, 3> GetColorGhostGCoverCounts(int stage, int missionStep) const { return Read<&StageInfo::colorGhostGCover>(stage, missionStep); }
    std::array<int, 3> GetColorGhostBCoverCounts(int stage, int missionStep) const { return Read<&StageInfo::colorGhostBCover>(stage, missionStep); }
    std::array<int, 3> GetColorGhostPCoverCounts(int stage, int missionStep) const { return Read<&StageInfo::colorGhostPCover>(stage, missionStep); }
    std::array<int, 3> GetColorGhostRCoverCounts(int stage, int missionStep) const { return Read<&StageInfo::colorGhostRCover>(stage, missionStep); }
    std::array<int, 3> GetColorBoxYCover2Counts(int stage, int missionStep) const { return Read<&StageInfo::colorBoxYCover2>(stage, missionStep); }
    std::array<int, 3> GetColorBoxGCover2Counts(int stage, int missionStep) const { return Read<&StageInfo::colorBoxGCover2>(stage, missionStep); }
    std::array<int, 3> GetColorBoxBCover2Counts(int stage, int missionStep) const { return Read<&StageInfo::colorBoxBCover2>(stage, missionStep); }
    std::array<int, 3> GetColorBoxPCover2Counts(int stage, int missionStep) const { return Read<&StageInfo::colorBoxPCover2>(stage, missionStep); }
    std::array<int, 3> GetColorBoxRCover2Counts(int stage, int missionStep) const { return Read<&StageInfo::colorBoxRCover2>(stage, missionStep); }
    std::array<int, 3> GetColorBatYCover2Counts(int stage, int missionStep) const { return Read<&StageInfo::colorBatYCover2>(stage, missionStep); }
    std::array<int, 3> GetColorBatGCover2Counts(int stage, int missionStep) const { return Read<&StageInfo::colorBatGCover2>(stage, missionStep); }
    std::array<int, 3> GetColorBatBCover2Counts(int stage, int missionStep) const { return Read<&StageInfo::colorBatBCover2>(stage, missionStep); }
    std::array<int, 3> GetColorBatPCover2Counts(int stage, int missionStep) const { return Read<&StageInfo::colorBatPCover2>(stage, missionStep); }
    std::array<int, 3> GetColorBatRCover2Counts(int stage, int missionStep) const { return Read<&StageInfo::colorBatRCover2>(stage, missionStep); }
    std::array<int, 3> GetColorGhostYCover2Counts(int stage, int missionStep) const { return Read<&StageInfo::colorGhostYCover2>(stage, missionStep); }
    std::array<int, 3> GetColorGhostGCover2Counts(int stage, int missionStep) const { return Read<&StageInfo::colorGhostGCover2>(stage, missionStep); }
    std::array<int, 3> GetColorGhostBCover2Counts(int stage, int missionStep) const { return Read<&StageInfo::colorGhostBCover2>(stage, missionStep); }
    std::array<int, 3> GetColorGhostPCover2Counts(int stage, int missionStep) const { return Read<&StageInfo::colorGhostPCover2>(stage, missionStep); }
    std::array<int, 3> GetColorGhostRCover2Counts(int stage, int missionStep) const { return Read<&StageInfo::colorGhostRCover2>(stage, missionStep); }

    std::string GetDropType(int stage, int missionStep) const { return Text<&StageInfo::dropType>(stage, missionStep); }
    std::string GetCloudPos(int stage, int missionStep) const { return Text<&StageInfo::cloudPos>(stage, missionStep); }
    std::string GetDangleCover(int stage, int missionStep) const { return Text<&StageInfo::dangleCover>(stage, missionStep); }
    std::string GetBlockSectorJelly(int stage, int missionStep) const { return Text<&StageInfo::blockSectorJelly>(stage, missionStep); }
    std::string GetBlockSectorJelly2(int stage, int missionStep) const { return Text<&StageInfo::blockSectorJelly2>(stage, missionStep); }
    std::string GetBlockSectorBox(int stage, int missionStep) const { return Text<&StageInfo::blockSectorBox>(stage, missionStep); }
    std::string GetBlockSectorBat(int stage, int missionStep) const { return Text<&StageInfo::blockSectorBat>(stage, missionStep); }
    std::string GetBlockSectorGhost(int stage, int missionStep) const { return Text<&StageInfo::blockSectorGhost>(stage, missionStep); }
    std::string GetBlockSectorBoss(int stage, int missionStep) const { return Text<&StageInfo::blockSectorBoss>(stage, missionStep); }
    std::string GetBlockSectorUFO(int stage, int missionStep) const { return Text<&StageInfo::blockSectorUFO>(stage, missionStep); }
    std::string GetBlockSectorWater1(int stage, int missionStep) const { return Text<&StageInfo::blockSectorWater1>(stage, missionStep); }
    std::string GetBlockSectorWater2(int stage, int missionStep) const { return Text<&StageInfo::blockSectorWater2>(stage, missionStep); }
    std::string GetBlockSectorWater3(int stage, int missionStep) const { return Text<&StageInfo::blockSectorWater3>(stage, missionStep); }
    std::string GetBlockSectorWeb(int stage, int missionStep) const { return Text<&StageInfo::blockSectorWeb>(stage, missionStep); }
    std::string GetBlockSectorWeb2(int stage, int missionStep) const { return Text<&StageInfo::blockSectorWeb2>(stage, missionStep); }
    std::string GetBlockSectorJail(int stage, int missionStep) const { return Text<&StageInfo::blockSectorJail>(stage, missionStep); }
    std::string GetBlockSectorSnow(int stage, int missionStep) const { return Text<&StageInfo::blockSectorSnow>(stage, missionStep); }
    std::string GetBlockSectorIce1(int stage, int missionStep) const { return Text<&StageInfo::blockSectorIce1>(stage, missionStep); }
    std::string GetBlockSectorIce2(int stage, int missionStep) const { return Text<&StageInfo::blockSectorIce2>(stage, missionStep); }
    std::string GetBlockSectorIce3(int stage, int missionStep) const { return Text<&StageInfo::blockSectorIce3>(stage, missionStep); }
    std::string GetBlockSectorTimeBomb1(int stage, int missionStep) const { return Text<&StageInfo::blockSectorTimeBomb1>(stage, missionStep); }
    std::string GetBlockSectorTimeBomb2(int stage, int missionStep) const { return Text<&StageInfo::blockSectorTimeBomb2>(stage, missionStep); }
    std::string GetBlockSectorTimeBomb3(int stage, int missionStep) const { return Text<&StageInfo::blockSectorTimeBomb3>(stage, missionStep); }
    std::string GetBlockSectorUFOCover(int stage, int missionStep) const { return Text<&StageInfo::blockSectorUFOCover>(stage, missionStep); }
    std::string GetBlockSectorUFOCover2(int stage, int missionStep) const { return Text<&StageInfo::blockSectorUFOCover2>(stage, missionStep); }
    std::string GetBlockSectorJailCover(int stage, int missionStep) const { return Text<&StageInfo::blockSectorJailCover>(stage, missionStep); }
    std::string GetBlockSectorJailCover2(int stage, int missionStep) const { return Text<&StageInfo::blockSectorJailCover2>(stage, missionStep); }
    std::string GetBlockSectorColorBox(int stage, int missionStep) const { return Text<&StageInfo::blockSectorColorBox>(stage, missionStep); }
    std::string GetBlockSectorColorBat(int stage, int missionStep) const { return Text<&StageInfo::blockSectorColorBat>(stage, missionStep); }
    std::string GetBlockSectorColorGhost(int stage, int missionStep) const { return Text<&StageInfo::blockSectorColorGhost>(stage, missionStep); }

    // Totals saturate at the int range: the table's values are not checked, and a sum of large
    // ones must not wrap into a small or negative goal.
    int GetUFOGoalCount(int stage, int missionStep) const;
    int GetUFOCoverGoalCount(int stage, int missionStep) const;
    int GetUFOCover2GoalCount(int stage, int missionStep) const;
    int GetJailGoalCount(int stage, int missionStep) const;
    int GetJailCoverGoalCount(int stage, int missionStep) const;
    int GetJailCover2GoalCount(int stage, int missionStep) const;
    int GetFrogGoalCount(int stage, int missionStep) const;   // 0 unless frogGoal is above 0
    int GetIceGoalCount(int stage, int missionStep) const;    // 0 unless iceGoal is above 0
    int GetColorBatGoalCount(int stage, int missionStep) const;    // plain, covered and double-covered
    int GetColorGhostGoalCount(int stage, int missionStep) const;  // plain, covered and double-covered

private:
    // Records of one mission step by stage number, enumerated in the order they were added
    // (the export writes them in that order).
    class StageMap {
    public:
        // Megabytes filled once at start: huge pages where the system has them.
        using Records = std::vector<StageInfo, platform::LargeBlockAllocator<StageInfo>>;

        const StageInfo* Find(int stageNum) const;
        bool Contains(int stageNum) const { return Find(stageNum) != nullptr; }
        // False, and nothing changed, when the stage is already held.
        bool TryAdd(int stageNum, const StageInfo& info);
        // A load builds a record where it is kept: appended unfiled, then filed under a stage
        // the map does not hold yet, or dropped. Until then no other change may come.
        StageInfo& AppendUnfiled(const StageInfo& start);
        void FileLast(int stageNum);
        void DropLast();
        // Room for count records, so that adding them copies none of those held.
        void Reserve(std::size_t count);
        void Put(int stageNum, const StageInfo& info);
        void Erase(int stageNum);
        void Clear();
        std::size_t Size() const { return records.size(); }
        Records::const_iterator begin() const { return records.begin(); }
        Records::const_iterator end() const { return records.end(); }
        const std::vector<int>& Keys() const { return keys; }

    private:
        // The slot that holds stageNum, or the empty slot where it would go.
        std::size_t SlotOf(int stageNum) const;
        void Rebuild(std::size_t slotCount);

        Records records;
        std::vector<int> keys;  // the stage number each record is filed under
        // Open addressing, at most half full, so a load allocates nothing per record: each slot
        // holds a record's position + 1, or 0 when empty.
        std::vector<std::uint32_t> slots;
    };

    // Queries read step 0 for any step other than 1 and 2; edits touch no map for them.
    const StageMap& QueryMap(int missionStep) const;
    StageMap* EditMap(int actNum);

    StageMap stageInfos;
    StageMap stageInfosTwo;
    StageMap stageInfosThree;
    platform::FileText textAsset;
    std::filesystem::path dataPath;
};
