/*
 * Turns the goals of one mission step into at most four number codes. The goal set from DBManager
 * says which groups apply, and the star, special and colour box groups are then narrowed by their
 * own counts. Codes are collected in a fixed order: stars 1 to 5, specials 6 to 12, single goals
 * 13 to 29, colour boxes 30 to 34, cloud 35. That order is also the priority, since a fifth code
 * is dropped. Unused places stay 0, which is no goal's code.
 */
#include <algorithm>
#include <array>
#include <utility>

#include "core/DBManager.h"
#include "hud/UIManager.h"

namespace {

// Writes codes in order into four places and ignores the rest.
class CodeWriter {
public:
    void Put(int code) {
        if (count < codes.size()) codes[count++] = code;
    }
    std::array<int, 4> codes{};

private:
    std::size_t count = 0;
};

}  // namespace

std::array<int, 4> UIManager::GetMissionTypeArray(int stageNum, int missionStep) {
    using GoalType = DataMaster::GoalType;
    const DBManager* db = DBManager::GetInstance();
    // Without a database all four places are 0, the same as a step without goals.
    if (db == nullptr) return {};
    const GoalTypeSet goals = db->GetGoalType(stageNum, missionStep);
    CodeWriter writer;

    if (goals.Contains(GoalType::Star) || goals.Contains(GoalType::ClearAllStar)) {
        const std::array<int, 5> stars = db->GetStarGoalList(stageNum, missionStep);
        const std::array<int, 5> clears = db->GetClearStarList(stageNum, missionStep);
        // Star codes need at least one clear count of 0; if all five are set, the whole group is
        // left out.
        if (std::ranges::any_of(clears, [](int clear) { return clear == 0; })) {
            for (std::size_t k = 0; k < stars.size(); ++k) {
                if (stars[k] > 0 || clears[k] > 0) writer.Put(static_cast<int>(k) + 1);
            }
        }
    }
    if (goals.Contains(GoalType::Special)) {
        const std::array<int, 7> bombs = db->GetSpecialGoalList(stageNum, missionStep);
        for (std::size_t k = 0; k < bombs.size(); ++k) {
            if (bombs[k] > 0) writer.Put(6 + static_cast<int>(k));
        }
    }
    constexpr std::pair<GoalType, int> singleGoals[] = {
        {GoalType::Score, 13},    {GoalType::Combo, 14},    {GoalType::Boss, 15},  {GoalType::Rock, 16},
        {GoalType::Bat, 17},      {GoalType::Ghost, 18},    {GoalType::Jelly, 19}, {GoalType::Frog, 20},
        {GoalType::Ice, 21},      {GoalType::SpiderWeb, 22}, {GoalType::Jail, 23}, {GoalType::Reaper, 24},
        {GoalType::TimeBomb, 25}, {GoalType::Drop, 26},     {GoalType::UFO, 27},   {GoalType::Over, 28},
        {GoalType::GoldKey, 29},
    };
    for (const auto& [kind, code] : singleGoals) {
        if (goals.Contains(kind)) writer.Put(code);
    }
    if (goals.Contains(GoalType::ColorBox)) {
        // The order fixes the codes: if only the B count is above 0, it sits at index 2 and gives
        // 32.
        const int boxes[] = {
            db->GetColorBoxYGoalCount(stageNum, missionStep), db->GetColorBoxGGoalCount(stageNum, missionStep),
            db->GetColorBoxBGoalCount(stageNum, missionStep), db->GetColorBoxPGoalCount(stageNum, missionStep),
            db->GetColorBoxRGoalCount(stageNum, missionStep),
        };
        for (int k = 0; k < 5; ++k) {
            if (boxes[k] > 0) writer.Put(30 + k);
        }
    }
    if (goals.Contains(GoalType::Cloud)) writer.Put(35);
    return writer.codes;
}
