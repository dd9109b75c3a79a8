/*
 * Holds the stage records in three maps, one for each mission step, and moves them between table
 * text, memory and an export file. Loading goes from LoadTextAsset, which only stores text,
 * through InitAdv to InputDBData, which empties the maps, reads each line into the first map that
 * lacks its stage, and finally erases stages that had an unreadable line. Queries go through
 * GetStageInfo, which returns a copy or the default record, so a caller cannot change what is
 * stored. Edits enter through InputNewDBData and reach disk through SaveDBText. Inside a map,
 * records and keys run in parallel and slots is an index over them, so a change of position in the
 * first two must be carried into the third.
 */
#include "core/DBManager.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstdint>
#include <fstream>
#include <limits>
#include <system_error>
#include <utility>

#include "core/GoalRules.h"
#include "core/StageTableFormat.h"
#include "platform/Log.h"
#include "platform/TextFile.h"

namespace {

using StageInfo = DBManager::StageInfo;

// Adds in 64 bits and clamps once at the end, so the order of the values does not matter:
// 2,000,000,000 + 2,000,000,000 - 3,000,000,000 gives 1,000,000,000, though the running total
// passes the int range on the way.
template <typename... Arrays>
int SaturatedSum(const Arrays&... arrays) {
    std::int64_t total = 0;
    const auto add = [&total](const auto& values) {
        for (int value : values) total += value;
    };
    (add(arrays), ...);
    return static_cast<int>(std::clamp<std::int64_t>(total, std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max()));
}

// Decides which records are exported. Negative weights count as none here, while the removal test
// in InputNewDBData asks for exactly 0.
bool HasWeight(const StageInfo& info) {
    return std::ranges::any_of(info.starPers, [](int weight) { return weight >= 1; });
}

}  // namespace

// Linear probing from a multiplicative hash, taken from the upper half of the product. The slot
// count must be a power of two, or the mask would leave slots out of reach; it must not be 0,
// since the mask would then wrap; and one slot must stay empty, or the search for an unknown stage
// would never end. The cast to unsigned gives negative stage numbers a defined hash too.
std::size_t DBManager::StageMap::SlotOf(int stageNum) const {
    const std::size_t mask = slots.size() - 1;
    const std::uint64_t hash = static_cast<std::uint32_t>(stageNum) * std::uint64_t{0x9E3779B97F4A7C15};
    for (std::size_t slot = (hash >> 32) & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t entry = slots[slot];
        if (entry == 0 || keys[entry - 1] == stageNum) return slot;
    }
}

// Works from keys alone, so a key must be pushed before the rebuild that is to index it. slotCount
// must be a power of two above the number of keys.
void DBManager::StageMap::Rebuild(std::size_t slotCount) {
    slots.assign(slotCount, 0);
    for (std::size_t position = 0; position < keys.size(); ++position) {
        slots[SlotOf(keys[position])] = static_cast<std::uint32_t>(position + 1);
    }
}

// The pointer leads into records, so it is good only until a record is added or erased. The check
// for no slots must come before SlotOf, which needs at least one.
const StageInfo* DBManager::StageMap::Find(int stageNum) const {
    if (slots.empty()) return nullptr;
    const std::uint32_t entry = slots[SlotOf(stageNum)];
    return entry == 0 ? nullptr : &records[entry - 1];
}

void DBManager::StageMap::Reserve(std::size_t count) {
    records.reserve(count);
    keys.reserve(count);
    // Twice the count keeps the index at most half full: 100 records ask for 200 slots and get
    // 256, while 10 ask for 20 and get the minimum of 64. A count of 0 on a new map leaves it
    // without slots.
    if (count * 2 > slots.size()) Rebuild(std::bit_ceil(std::max<std::size_t>(64, count * 2)));
}

bool DBManager::StageMap::TryAdd(int stageNum, const StageInfo& info) {
    if (Contains(stageNum)) return false;
    AppendUnfiled(info);
    FileLast(stageNum);
    return true;
}

// Until it is filed the new record has no key and no slot, so Find cannot see it although Size
// already counts it.
StageInfo& DBManager::StageMap::AppendUnfiled(const StageInfo& start) {
    assert(records.size() == keys.size() && "one unfiled record at a time");
    return records.emplace_back(start);
}

// The key goes in first because both branches read it: Rebuild indexes all keys, and later
// searches compare against it. With 64 slots the 32nd record still fits, and the 33rd (66 > 64)
// doubles the index to 128.
void DBManager::StageMap::FileLast(int stageNum) {
    assert(records.size() == keys.size() + 1 && !Contains(stageNum));
    keys.push_back(stageNum);
    if (records.size() * 2 > slots.size()) {
        Rebuild(std::max<std::size_t>(64, slots.size() * 2));
    } else {
        slots[SlotOf(stageNum)] = static_cast<std::uint32_t>(records.size());
    }
}

void DBManager::StageMap::DropLast() {
    assert(records.size() == keys.size() + 1);
    records.pop_back();
}

void DBManager::StageMap::Put(int stageNum, const StageInfo& info) {
    // When TryAdd refuses, the stage is held, so its slot is not 0 and the subtraction cannot
    // wrap. The replaced record keeps its position, and with it its place in the export.
    if (!TryAdd(stageNum, info)) records[slots[SlotOf(stageNum)] - 1] = info;
}

void DBManager::StageMap::Erase(int stageNum) {
    if (slots.empty()) return;
    const std::uint32_t entry = slots[SlotOf(stageNum)];
    if (entry == 0) return;
    const auto position = static_cast<std::ptrdiff_t>(entry - 1);
    records.erase(records.begin() + position);
    keys.erase(keys.begin() + position);
    // Every record behind the erased one has moved down by one, so its slot is out of date;
    // emptying a single slot would also cut the probe runs that pass through it. Hence the whole
    // index is made anew, at a cost that grows with the map.
    Rebuild(slots.size());
}

// Keeps the slot count and the vectors' capacity, so a reload can reuse them.
void DBManager::StageMap::Clear() {
    records.clear();
    keys.clear();
    std::fill(slots.begin(), slots.end(), 0);
}

const DBManager::StageMap& DBManager::QueryMap(int missionStep) const {
    switch (missionStep) {
        case 1: return stageInfosTwo;
        case 2: return stageInfosThree;
        default: return stageInfos;
    }
}

DBManager::StageMap* DBManager::EditMap(int actNum) {
    switch (actNum) {
        case 0: return &stageInfos;
        case 1: return &stageInfosTwo;
        case 2: return &stageInfosThree;
        default: return nullptr;
    }
}

std::filesystem::path DBManager::StageTablePath() {
    return std::filesystem::path(WISPWHIRL_ASSET_DIR) / "StageDB.csv";
}

// Replaces the text only; the records stay as they are until InitAdv runs.
bool DBManager::LoadTextAsset(const std::filesystem::path& path) {
    platform::TextFileResult file = platform::ReadTextFile(path, maxTableBytes);
    if (!file.text) {
        platform::LogError("Cannot read the stage table " + path.string() + ": " + file.error);
        return false;
    }
    textAsset = std::move(*file.text);
    return true;
}

DBManager::LoadReport DBManager::InitAdv() { return InputDBData(textAsset); }

DBManager::LoadReport DBManager::InputDBData(std::string_view text) {
    stageInfos.Clear();
    stageInfosTwo.Clear();
    stageInfosThree.Clear();

    // Editors like to save a byte-order mark; it is no part of the first stage number.
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(byteOrderMark)) text.remove_prefix(byteOrderMark.size());

    // Room for every record the text can hold is made at once, so the records are never copied
    // as they grow. A stage's second line follows its first, its third both.
    const std::size_t mostRecords = (text.size() + 1) / (stagetable::ShortestRecordLine() + 1);
    // The + 1 on both sides counts the line break, and lends one to a last line without it: if the
    // shortest record took 9 characters, 29 characters would give 30 / 10 = 3 records.
    stageInfos.Reserve(mostRecords);
    stageInfosTwo.Reserve(mostRecords / 2);
    stageInfosThree.Reserve(mostRecords / 3);

    LoadReport report;
    const StageInfo& zeroLine = stagetable::ZeroLine();
    StageInfo unkept;
    std::string reason;
    int lineNumber = 0;
    std::size_t lineStart = 0;
    for (bool more = true; more;) {
        // Blank lines are numbered too, so the logged numbers match the text. A text that ends in
        // a line break yields one last empty line.
        ++lineNumber;
        std::size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) {
            lineEnd = text.size();
            more = false;
        }
        const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        const bool blank = line.empty() || line == "\r";
        if (!blank) ++report.lineCount;
        // The line is read where it will be kept, so a record is written once. The first line of
        // a stage is its step 0, the second step 1, the third step 2; a fourth is not kept.
        StageMap* step = nullptr;
        if (const std::optional<int> stage = stagetable::StageNumber(line)) {
            for (StageMap* map : {&stageInfos, &stageInfosTwo, &stageInfosThree}) {
                if (!map->Contains(*stage)) {
                    step = map;
                    break;
                }
            }
        }
        // A line with no map to go to is still read, into a scratch record, so that its errors are
        // reported. Both targets start from the zero line, so nothing of an earlier line remains.
        StageInfo& record = step != nullptr ? step->AppendUnfiled(zeroLine) : (unkept = zeroLine);
        const stagetable::LineOutcome outcome = stagetable::ReadLine(line, record, reason);
        switch (outcome) {
            case stagetable::LineOutcome::Read:
                // The map was chosen by the number StageNumber found; filing under a different one
                // could enter a stage twice.
                assert(stagetable::StageNumber(line) == record.stageNum);
                if (step != nullptr) step->FileLast(record.stageNum);
                break;
            case stagetable::LineOutcome::Rejected:
                platform::LogError("Stage table line " + std::to_string(lineNumber) + " left out: " + reason +
                                   "; stage " + std::to_string(record.stageNum) + " is left out whole");
                report.rejectedLines.push_back({lineNumber, std::move(reason), record.stageNum});
                // The string was moved from, so its content is unspecified until cleared.
                reason.clear();
                break;
            case stagetable::LineOutcome::RejectedNoStage:
                platform::LogError("Stage table line " + std::to_string(lineNumber) + " left out: " + reason);
                report.rejectedLines.push_back({lineNumber, std::move(reason), std::nullopt});
                reason.clear();
                break;
            case stagetable::LineOutcome::WrongCellCount:
                if (!blank) ++report.wrongCellCountLines;
                break;
            case stagetable::LineOutcome::Skipped: break;
        }
        // Comes after the switch because the rejected case still reads record, which lies in the
        // map. Each appended record is thus either filed or dropped before the next line.
        if (outcome != stagetable::LineOutcome::Read && step != nullptr) step->DropLast();
    }
    // Its other lines would otherwise play on as the wrong steps, or without the step they follow.
    for (const RejectedLine& line : report.rejectedLines) {
        // Erasing waits until all lines are read: done earlier, a later line of the same stage
        // would find no step 0 and be filed as one. A stage rejected twice is simply not found the
        // second time.
        if (!line.stage) continue;
        stageInfos.Erase(*line.stage);
        stageInfosTwo.Erase(*line.stage);
        stageInfosThree.Erase(*line.stage);
    }
    report.stageCount = static_cast<int>(stageInfos.Size());
    report.recordCount = static_cast<int>(stageInfos.Size() + stageInfosTwo.Size() + stageInfosThree.Size());
    return report;
}

std::string DBManager::GetDBText(const StageInfo& stageInfo) {
    std::string line;
    stagetable::AppendLine(stageInfo, line);
    return line;
}

// Records without weight are passed over before the letter check, so they cannot stop an export.
// With nothing to write the result is an empty text, which is not the same as nullopt.
std::optional<std::string> DBManager::GetExportText() const {
    std::string text;
    const StageMap* const steps[] = {&stageInfos, &stageInfosTwo, &stageInfosThree};
    for (std::size_t step = 0; step < std::size(steps); ++step) {
        for (const StageInfo& info : *steps[step]) {
            if (!HasWeight(info)) continue;
            if (!stagetable::CanWriteLetter(info.bossType) || !stagetable::CanWriteLetter(info.bossSpecialType)) {
                platform::LogError("Cannot export stage " + std::to_string(info.stageNum) + " mission step " +
                                   std::to_string(step) + ": a boss letter cannot stand in a table cell");
                return std::nullopt;
            }
            stagetable::AppendLine(info, text);
            text += '\n';
        }
    }
    return text;
}

bool DBManager::SaveDBText() {
    if (dataPath.empty()) {
        platform::LogError("Cannot export the stage table: no data path is set");
        return false;
    }
    const std::optional<std::string> text = GetExportText();
    if (!text) return false;

    const std::filesystem::path target = dataPath / exportFileName;
    std::filesystem::path temporary = target;
    temporary += ".tmp";
    std::error_code error;
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(text->data(), static_cast<std::streamsize>(text->size()));
        // Closing before the check brings out errors that appear only when the buffer is flushed;
        // the destructor would hide them.
        file.close();
        if (!file) {
            platform::LogError("Cannot write the stage table export " + temporary.string());
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    std::filesystem::rename(temporary, target, error);
    if (error) {
        // Logged before the removal, which overwrites error.
        platform::LogError("Cannot replace " + target.string() + ": " + error.message());
        std::filesystem::remove(temporary, error);
        return false;
    }
    // Reads textAsset, not the file just written, so edited records return to what that text says.
    InitAdv();
    return true;
}

void DBManager::SetTestMissionInfo(int stageNum, int actNum, StageInfo info) {
    info.stageNum = stageNum;
    InputNewDBData(stageNum, actNum, info);
}

// Files info under index without adjusting info.stageNum; SetTestMissionInfo sets it beforehand.
void DBManager::InputNewDBData(int index, int actNum, const StageInfo& info) {
    StageMap* map = EditMap(actNum);
    if (map == nullptr) {
        platform::LogWarning("Stage " + std::to_string(index) + " left unchanged: there is no mission step " +
                             std::to_string(actNum));
        return;
    }
    const bool noWeights = std::ranges::all_of(info.starPers, [](int weight) { return weight == 0; });
    if (noWeights && map->Contains(index)) {
        map->Erase(index);
    } else {
        map->Put(index, info);
    }
}

GoalTypeSet DBManager::DeriveGoalTypes(const StageInfo& info) {
    return goalrules::GoalsOf(goalrules::HeldBy(info));
}

// Stage 9999 skips the lookup, so it gives the default even if a record is stored under it. Each
// call copies a whole record, so code that needs several fields does better with one copy, as
// GetFrogGoalCount does.
StageInfo DBManager::GetStageInfo(int stage, int missionStep) const {
    if (stage != DataMaster::defaultStageNum) {
        if (const StageInfo* stored = QueryMap(missionStep).Find(stage)) return *stored;
    }
    StageInfo info = CreateDefaultStageInfo();
    info.stageNum = stage;
    return info;
}

int DBManager::GetStepCount(int stageNum) const {
    if (stageInfosThree.Contains(stageNum)) return 2;
    if (stageInfosTwo.Contains(stageNum)) return 1;
    return 0;
}

bool DBManager::HasStage(int stageNum) const { return stageInfos.Contains(stageNum); }

std::vector<int> DBManager::StageNumbers() const { return stageInfos.Keys(); }

int DBManager::GetUFOGoalCount(int stage, int missionStep) const {
    return SaturatedSum(GetStageInfo(stage, missionStep).ufoGoals);
}

int DBManager::GetUFOCoverGoalCount(int stage, int missionStep) const {
    return SaturatedSum(GetStageInfo(stage, missionStep).ufoCover);
}

int DBManager::GetUFOCover2GoalCount(int stage, int missionStep) const {
    return SaturatedSum(GetStageInfo(stage, missionStep).ufoCover2);
}

int DBManager::GetJailGoalCount(int stage, int missionStep) const {
    return SaturatedSum(GetStageInfo(stage, missionStep).jailCounts);
}

int DBManager::GetJailCoverGoalCount(int stage, int missionStep) const {
    return SaturatedSum(GetStageInfo(stage, missionStep).jailCover);
}

int DBManager::GetJailCover2GoalCount(int stage, int missionStep) const {
    return SaturatedSum(GetStageInfo(stage, missionStep).jailCover2);
}

// The goal field acts only as a switch: counts of 2, 3 and 1 give 6 with a frogGoal of 1 or of 50,
// and 0 with a frogGoal of 0.
int DBManager::GetFrogGoalCount(int stage, int missionStep) const {
    const StageInfo info = GetStageInfo(stage, missionStep);
    return info.frogGoal > 0 ? SaturatedSum(info.frogCounts) : 0;
}

int DBManager::GetIceGoalCount(int stage, int missionStep) const {
    const StageInfo info = GetStageInfo(stage, missionStep);
    return info.iceGoal > 0 ? SaturatedSum(info.iceCounts) : 0;
}

int DBManager::GetColorBatGoalCount(int stage, int missionStep) const {
    const StageInfo s = GetStageInfo(stage, missionStep);
    return SaturatedSum(s.colorBatY, s.colorBatG, s.colorBatB, s.colorBatP, s.colorBatR, s.colorBatYCover,
                        s.colorBatGCover, s.colorBatBCover, s.colorBatPCover, s.colorBatRCover, s.colorBatYCover2,
                        s.colorBatGCover2, s.colorBatBCover2, s.colorBatPCover2, s.colorBatRCover2);
}

// All fifteen arrays go into one call, so the clamp applies once, to the full total, and not to
// partial sums.
int DBManager::GetColorGhostGoalCount(int stage, int missionStep) const {
    const StageInfo s = GetStageInfo(stage, missionStep);
    return SaturatedSum(s.colorGhostY, s.colorGhostG, s.colorGhostB, s.colorGhostP, s.colorGhostR,
                        s.colorGhostYCover, s.colorGhostGCover, s.colorGhostBCover, s.colorGhostPCover,
                        s.colorGhostRCover, s.colorGhostYCover2, s.colorGhostGCover2, s.colorGhostBCover2,
                        s.colorGhostPCover2, s.colorGhostRCover2);
}
