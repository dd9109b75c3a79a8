// The hard stage list: fixed data of the stage design, tested for one stage number at a time.
#include "core/HardStageList.h"

#include <algorithm>
#include <array>

namespace {

// Must stay in ascending order, since both lookups are binary searches and could miss a listed
// stage otherwise.
constexpr std::array<int, 95> hardStages = {
    17,  30,  40,  50,  63,  73,  84,  90,  100, 105, 115, 121, 135, 148, 171, 188, 196, 208, 219,
    233, 244, 255, 278, 289, 305, 319, 335, 351, 366, 379, 397, 408, 426, 438, 459, 475, 492, 508,
    525, 539, 552, 569, 581, 600, 615, 628, 638, 651, 670, 693, 699, 700, 703, 709, 719, 739, 745,
    773, 789, 796, 803, 807, 816, 825, 834, 860, 884, 892, 905, 911, 917, 926, 933, 946, 950, 958,
    968, 976, 1000, 1017, 1038, 1048, 1066, 1068, 1075, 1087, 1112, 1115, 1123, 1138, 1151, 1165, 1175, 1182, 1191,
};
constexpr std::size_t earlyHardStageCount = 37;
// Ties the count to its last stage: an entry inserted before 492 shifts the list and stops the
// build until the count is adjusted.
static_assert(hardStages[earlyHardStageCount - 1] == 492);

}  // namespace

bool IsHardStage(int stageNum) { return std::ranges::binary_search(hardStages, stageNum); }

bool IsEarlyHardStage(int stageNum) {
    // Only the first 37 entries are searched, so 492 is found and 508 is not.
    return std::binary_search(hardStages.begin(), hardStages.begin() + earlyHardStageCount, stageNum);
}
