// The grade of a rank-mode result: the lobby's rank popups and the in-game rank result show it.
#include <array>
#include <cstddef>

#include "core/PlayerInfoManager.h"

namespace {

constexpr int gradeCount = 10;
constexpr int lowestGrade = gradeCount - 1;
// Asks for the grade of the stored record rather than of a result.
constexpr int storedRecord = -1;
constexpr int noGrade = -1;

// A result reaching column g, and none to its left, has grade g; below every column, the lowest.
constexpr std::array<std::array<int, lowestGrade>, 5> gradeBounds{{
    {30000, 21000, 15000, 10000, 8000, 6000, 5000, 4000, 3500},  // TurnScore
    {41, 35, 30, 26, 22, 19, 17, 15, 11},                        // TurnLink
    {15000, 11000, 8000, 6500, 5500, 4500, 3500, 2500, 1500},    // TimeScore
    {41, 35, 30, 26, 22, 19, 17, 15, 11},                        // TimeLink
    {115, 95, 80, 65, 50, 40, 35, 30, 25},                       // Combo
}};

}  // namespace

int PlayerInfoManager::GetRankGrade(int type, int scoreRank) const {
    if (type < 0 || type >= static_cast<int>(gradeBounds.size())) return lowestGrade;
    int result = scoreRank;
    if (scoreRank == storedRecord) {
        result = RankRecord(static_cast<DataMaster::RankGameType>(type));
        if (result == 0) return noGrade;
    }
    const auto& bounds = gradeBounds[static_cast<std::size_t>(type)];
    for (std::size_t grade = 0; grade < bounds.size(); ++grade) {
        if (result >= bounds[grade]) return static_cast<int>(grade);
    }
    return lowestGrade;
}
