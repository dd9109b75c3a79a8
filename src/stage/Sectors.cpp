// GameMaster's convertible sectors: the nine board regions each obstacle kind may be placed in,
// loaded from the stage record's masks once per mission step, and the tests the placement asks.

#include <string>

#include "board/Ball.h"
#include "board/GameMaster.h"
#include "core/DBManager.h"
#include "platform/Log.h"

namespace {

constexpr std::size_t sectorCount = 9;
// Stands for a mask with all nine sectors on. It is matched as a whole, so a 2 inside a mixed mask
// such as "122222222" does not turn its sector on.
constexpr std::string_view everySector = "222222222";

// A first-fill ball's number b (2 to 65) lies in spawn column (b - 2) mod 8 and row (b - 2) div 8,
// row 0 lowest. Sector 3r + c spans the columns of band c and the rows of band r; the bands share
// their edge column or row, so a number can lie in up to four sectors.
constexpr int firstNumber = 2;
// The 64 numbers from 2 fill eight rows of eight, so rows run 0 to 7 as rowBands expects: 65 gives
// 63, which is column 7, row 7.
constexpr int lastNumber = 65;
constexpr int spawnColumns = 8;
struct Band {
    int from;
    int to;
};
// Both ends of a band are included, so columns 2 and 5 belong to two bands each. Number 20 gives
// 18 = 2 * 8 + 2, column 2 and row 2, which lies in sectors 3, 4, 6 and 7.
constexpr Band columnBands[3] = {{0, 2}, {2, 5}, {5, 7}};
// Top, middle and bottom sector rows; the first fill's row 0 rests at the bottom.
constexpr Band rowBands[3] = {{5, 7}, {2, 5}, {0, 2}};

// Position bands of later steps; every bound belongs to both sides it touches.
constexpr float columnEdge = 1.2f;
// The row limits overlap by half a unit, while the column bands just meet at -1.2 and 1.2: y from
// -1.0 to -0.5 counts as top and middle, y from -2.5 to -2.0 as middle and bottom. Moving a limit
// past its partner would open a gap whose balls fall in no sector.
constexpr float topRowFloor = -1.0f;
constexpr float middleRowTop = -0.5f;
constexpr float middleRowFloor = -2.5f;
constexpr float bottomRowTop = -2.0f;

// At x = 1.2 bands 1 and 2 both hold. A band other than 0 or 1 is taken as the right one, so
// callers pass i % 3.
bool InColumnBand(int band, float x) {
    switch (band) {
        case 0: return x <= -columnEdge;
        case 1: return x >= -columnEdge && x <= columnEdge;
        default: return x >= columnEdge;
    }
}

// Band 0 is the top row here as in rowBands, so i / 3 means the same sector row in both tests.
bool InRowBand(int band, float y) {
    switch (band) {
        case 0: return y >= topRowFloor;
        case 1: return y >= middleRowFloor && y <= middleRowTop;
        default: return y <= bottomRowTop;
    }
}

// Reads a mask into its table. The text is an integer's, so a mask whose first sectors were off
// has lost its leading zeros: it is padded back to nine digits rather than left unread, which
// would keep a table from an earlier stage.
void LoadMask(std::string mask, GameMaster::SectorTable& table, int stage, std::string_view kind) {
    // Rewritten before the digit loop, which accepts just '1' and would read the nine 2s as all
    // off.
    if (mask == everySector) mask = "111111111";
    // The mask "11011" becomes "000011011" and turns on sectors 4, 5, 7 and 8; unpadded, its
    // digits would land on sectors 0 to 4. An empty mask becomes nine zeros and clears the table.
    if (mask.size() < sectorCount) {
        platform::LogInfo("Stage " + std::to_string(stage) + ": the " + std::string(kind) + " sector mask " + mask +
                          " has fewer than nine digits; it is read as " +
                          std::string(sectorCount - mask.size(), '0') + mask);
        // From here the mask has at least nine characters, which the indexing below needs; digits
        // past the ninth are ignored.
        mask.insert(0, sectorCount - mask.size(), '0');
    }
    for (std::size_t i = 0; i < sectorCount; ++i) table[i] = mask[i] == '1';
}

}  // namespace

// Refills the tables for the current stage and missionStep. The tests further down read
// missionStep afresh but use whatever was loaded last, so this has to run after the step changes
// and before balls are tested.
void GameMaster::SetConvertibleSector() {
    const DBManager* db = DBManager::GetInstance();
    if (db == nullptr) {
        platform::LogError("GameMaster::SetConvertibleSector: the scene has no stage database; the sectors stay as they were");
        return;
    }
    const int s = CurrentStageNum();
    const int m = missionStep;
    struct Load {
        std::string_view kind;
        std::string (DBManager::*query)(int, int) const;
        SectorTable* table;
    };
    // Query and table names differ for some kinds: Box fills the BatBox table, Water1 to Water3
    // the Frog tables, Web and Web2 the SpiderWeb ones, Snow the SnowBall one. A table without a
    // row here would keep its old contents when the step changes.
    const Load loads[] = {
        {"Box", &DBManager::GetBlockSectorBox, &convertibleSectorBatBox},
        {"Bat", &DBManager::GetBlockSectorBat, &convertibleSectorBat},
        {"Ghost", &DBManager::GetBlockSectorGhost, &convertibleSectorGhost},
        {"Jelly", &DBManager::GetBlockSectorJelly, &convertibleSectorJelly},
        {"Jelly2", &DBManager::GetBlockSectorJelly2, &convertibleSectorJelly2},
        {"Boss", &DBManager::GetBlockSectorBoss, &convertibleSectorBoss},
        {"UFO", &DBManager::GetBlockSectorUFO, &convertibleSectorUFO},
        {"Water1", &DBManager::GetBlockSectorWater1, &convertibleSectorFrog1},
        {"Water2", &DBManager::GetBlockSectorWater2, &convertibleSectorFrog2},
        {"Water3", &DBManager::GetBlockSectorWater3, &convertibleSectorFrog3},
        {"Ice1", &DBManager::GetBlockSectorIce1, &convertibleSectorIce1},
        {"Ice2", &DBManager::GetBlockSectorIce2, &convertibleSectorIce2},
        {"Ice3", &DBManager::GetBlockSectorIce3, &convertibleSectorIce3},
        {"Web", &DBManager::GetBlockSectorWeb, &convertibleSectorSpiderWeb},
        {"Web2", &DBManager::GetBlockSectorWeb2, &convertibleSectorSpiderWeb2},
        {"Jail", &DBManager::GetBlockSectorJail, &convertibleSectorJail},
        {"TimeBomb1", &DBManager::GetBlockSectorTimeBomb1, &convertibleSectorTimeBomb1},
        {"TimeBomb2", &DBManager::GetBlockSectorTimeBomb2, &convertibleSectorTimeBomb2},
        {"TimeBomb3", &DBManager::GetBlockSectorTimeBomb3, &convertibleSectorTimeBomb3},
        {"Snow", &DBManager::GetBlockSectorSnow, &convertibleSectorSnowBall},
        {"UFOCover", &DBManager::GetBlockSectorUFOCover, &convertibleSectorUFOCover},
        {"UFOCover2", &DBManager::GetBlockSectorUFOCover2, &convertibleSectorUFOCover2},
        {"JailCover", &DBManager::GetBlockSectorJailCover, &convertibleSectorJailCover},
        {"JailCover2", &DBManager::GetBlockSectorJailCover2, &convertibleSectorJailCover2},
        {"ColorBox", &DBManager::GetBlockSectorColorBox, &convertibleSectorColorBox},
        {"ColorBat", &DBManager::GetBlockSectorColorBat, &convertibleSectorColorBat},
        {"ColorGhost", &DBManager::GetBlockSectorColorGhost, &convertibleSectorColorGhost},
    };
    // The parentheses around db->*load.query are required, because a call binds tighter than ->*.
    for (const Load& load : loads) LoadMask((db->*load.query)(s, m), *load.table, s, load.kind);
}

// Works out the ball's cell from its number alone, then looks for a switched-on sector whose two
// bands both hold it. Number 2 is column 0, row 0, which lies in sector 6 alone. One match is
// enough, so a number on a shared edge passes if either neighbour is on.
bool GameMaster::IsInConvertibleSector(int ballNum, const SectorTable& sector) {
    if (ballNum < firstNumber || ballNum > lastNumber) return false;
    const int column = (ballNum - firstNumber) % spawnColumns;
    const int row = (ballNum - firstNumber) / spawnColumns;
    for (std::size_t i = 0; i < sectorCount; ++i) {
        if (!sector[i]) continue;
        const Band& columns = columnBands[i % 3];
        const Band& rows = rowBands[i / 3];
        if (column >= columns.from && column <= columns.to && row >= rows.from && row <= rows.to) return true;
    }
    return false;
}

// Makes the same search from where the ball stands now, in its parent's coordinates. A ball at (0,
// -0.75) is in sectors 1 and 4, the top and middle rows of the centre column.
bool GameMaster::IsInConvertibleSector(const Ball* ball, const SectorTable& sector) {
    if (ball == nullptr) return false;
    const platform::Vec2 p = ball->LocalPosition();
    for (std::size_t i = 0; i < sectorCount; ++i) {
        if (sector[i] && InColumnBand(static_cast<int>(i % 3), p.x) && InRowBand(static_cast<int>(i / 3), p.y)) return true;
    }
    return false;
}

// Step 0 goes by number and later steps by position. The null check comes first because BallNum is
// read here, ahead of the position test's own check.
bool GameMaster::IsInSectorOfStep(const Ball* ball, const SectorTable& sector) const {
    if (ball == nullptr) return false;
    return missionStep == 0 ? IsInConvertibleSector(ball->BallNum, sector) : IsInConvertibleSector(ball, sector);
}

// The wrappers from here on pair a kind with its table; those taking a ball change their test with
// missionStep, those taking a number do not.
bool GameMaster::IsInConvertibleSectorBatBox(const Ball* ball) const { return IsInSectorOfStep(ball, convertibleSectorBatBox); }
bool GameMaster::IsInConvertibleSectorBat(const Ball* ball) const { return IsInSectorOfStep(ball, convertibleSectorBat); }
bool GameMaster::IsInConvertibleSectorGhost(const Ball* ball) const { return IsInSectorOfStep(ball, convertibleSectorGhost); }
bool GameMaster::IsInConvertibleSectorJelly(const Ball* ball) const { return IsInSectorOfStep(ball, convertibleSectorJelly); }
// Goes by the first-fill number whatever missionStep is, so a number outside 2 to 65 gives false.
bool GameMaster::IsInConvertibleSectorJelly(int ballNum) const { return IsInConvertibleSector(ballNum, convertibleSectorJelly); }
bool GameMaster::IsInConvertibleSectorJelly2(const Ball* ball) const { return IsInSectorOfStep(ball, convertibleSectorJelly2); }
bool GameMaster::IsInConvertibleSectorUFO(const Ball* ball) const { return IsInSectorOfStep(ball, convertibleSectorUFO); }
bool GameMaster::IsInConvertibleSectorFrog1(const Ball* ball) const { return IsInSectorOfStep(ball, convertibleSectorFrog1); }
bool GameMaster::IsInConvertibleSectorFrog2(const Ball* ball) const { return IsInSectorOfStep(ball, convertibleSectorFrog2); }
bool GameMaster::IsInConvertibleSectorFrog3(const Ball* ball) const { return IsInSectorOfStep(ball, convertibleSectorFrog3); }
bool GameMaster::IsInConvertibleSectorIce1(const Ball* ball) const { return IsInSectorOfStep(ball, convertibleSectorIce1); }
bool GameMaster::IsInConvertibleSectorIce2(const Ball* ball) const { return IsInSectorOfStep(ball, convertibleSectorIce2); }
bool GameMaster::IsInConvertibleSectorIce3(const Ball* ball) const { return IsInSectorOfStep(ball, convertibleSectorIce3); }
bool GameMaster::IsInConvertibleSectorSpiderWeb(const Ball* ball) const { return IsInSectorOfStep(ball, convertibleSectorSpiderWeb); }
bool GameMaster::IsInConvertibleSectorSpiderWeb2(const Ball* ball) const { return IsInSectorOfStep(ball, convertibleSectorSpiderWeb2); }
bool GameMaster::IsInConvertibleSectorJail(const Ball* ball) const { return IsInSectorOfStep(ball, convertibleSectorJail); }
bool GameMaster::IsInConvertibleSectorTimeBomb1(const Ball* ball) const { return IsInSectorOfStep(ball, convertibleSectorTimeBomb1); }
bool GameMaster::IsInConvertibleSectorTimeBomb2(const Ball* ball) const { return IsInSectorOfStep(ball, convertibleSectorTimeBomb2); }
bool GameMaster::IsInConvertibleSectorTimeBomb3(const Ball* ball) const { return IsInSectorOfStep(ball, convertibleSectorTimeBomb3); }
bool GameMaster::IsInConvertibleSectorSnowBall(const Ball* ball) const { return IsInSectorOfStep(ball, convertibleSectorSnowBall); }
bool GameMaster::IsInConvertibleSectorSnowBall(int ballNum) const { return IsInConvertibleSector(ballNum, convertibleSectorSnowBall); }
bool GameMaster::IsInConvertibleSectorUFOCover(const Ball* ball) const { return IsInSectorOfStep(ball, convertibleSectorUFOCover); }
bool GameMaster::IsInConvertibleSectorUFOCover2(const Ball* ball) const { return IsInSectorOfStep(ball, convertibleSectorUFOCover2); }
bool GameMaster::IsInConvertibleSectorJailCover(const Ball* ball) const { return IsInSectorOfStep(ball, convertibleSectorJailCover); }
bool GameMaster::IsInConvertibleSectorJailCover2(const Ball* ball) const { return IsInSectorOfStep(ball, convertibleSectorJailCover2); }
bool GameMaster::IsInConvertibleSectorColorBox(const Ball* ball) const { return IsInSectorOfStep(ball, convertibleSectorColorBox); }
bool GameMaster::IsInConvertibleSectorColorBat(const Ball* ball) const { return IsInSectorOfStep(ball, convertibleSectorColorBat); }
bool GameMaster::IsInConvertibleSectorColorGhost(const Ball* ball) const { return IsInSectorOfStep(ball, convertibleSectorColorGhost); }
