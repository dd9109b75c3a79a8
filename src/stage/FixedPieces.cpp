// GameMaster's fixed-position pieces: the walls of the seven-digit wall code, the gold-key boxes,
// the breakable walls that may hide them, and the clouds, each at the cells the stage record names.

#include <algorithm>
#include <string>

#include "board/Ball.h"
#include "board/GameMaster.h"
#include "core/DBManager.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/PhysicsBody.h"
#include "stage/Wall.h"

namespace {

// Cells 1 to 9, row by row from the top left.
constexpr int firstCell = 1;
constexpr int lastCell = 9;
// Walls and key boxes share these rows but not their columns: cell 4 is (-2.5, -1.0) for a wall
// and (-1.75, -1.0) for a key box.
constexpr float cellRows[3] = {1.4f, -1.0f, -3.4f};
constexpr float wallColumns[3] = {-2.5f, 0.0f, 2.5f};
constexpr float keyBoxColumns[3] = {-1.75f, 0.0f, 1.75f};

constexpr std::size_t wallCodeLength = 7;
constexpr int wallsPerCode = 3;

// The cloud grid: six piece columns and rows (row 0 lowest), two by two to a block of the
// three-by-three cloud layout.
constexpr float cloudColumns[6] = {-1.625f, -0.975f, -0.325f, 0.325f, 0.975f, 1.625f};
constexpr float cloudRows[6] = {-2.925f, -2.275f, -1.625f, -0.975f, -0.325f, 0.325f};
constexpr float offGridCloudX = 0.0f;
constexpr float offGridCloudY = -1.3f;
constexpr std::size_t cloudBlocks = 9;
constexpr int cloudHp = 2;

// The cell must be 1 to 9, since anything else would index outside the arrays; callers check
// first. Cell 6 has index 5, so column 2 and row 1: (2.5, -1.0) for a wall.
platform::Vec2 CellPosition(int cell, const float (&columns)[3]) {
    const int index = cell - firstCell;
    return {columns[index % 3], cellRows[index / 3]};
}

bool IsCell(int cell) { return cell >= firstCell && cell <= lastCell; }

// A piece with a body is moved through it; the world then writes the object's pose.
void PlaceAt(platform::Node& node, platform::Vec2 local) {
    // The physics world works in world coordinates while the cells are local to the parent, so the
    // parent's transform is applied first. Without a parent the two are the same.
    const platform::Vec2 world = node.Parent() != nullptr ? node.Parent()->WorldTransform().Apply(local) : local;
    if (auto* body = node.GetComponent<platform::PhysicsBody>()) {
        body->World().SetPosition(body->Id(), world);
    } else {
        node.localPosition = {local.x, local.y, 0.0f};
    }
}

const DBManager* Db() {
    const DBManager* db = DBManager::GetInstance();
    if (db == nullptr) platform::LogError("GameMaster: the scene has no stage database; no fixed piece is placed");
    return db;
}

}  // namespace

// After the leading digit come three cells and then their three types. 1350120 puts type '1' in
// cell 3 and type '2' in cell 5; the third cell is 0 and stays empty.
void GameMaster::CreateWall(int index) {
    const std::string code = std::to_string(index);
    // The leading digit only keeps the code seven digits long.
    if (code.size() != wallCodeLength) return;
    // Checked after the code length, so a stage without a wall code logs no error.
    if (!objWall || ballPool == nullptr) {
        platform::LogError("GameMaster::CreateWall: the scene has no wall template or ball pool; no wall is placed");
        return;
    }
    for (int k = 1; k <= wallsPerCode; ++k) {
        const char cell = code[static_cast<std::size_t>(k)];
        if (cell < '1' || cell > '9') continue;
        platform::Node& node = objWall(ballPool->GetNode());
        // k + 3 is the type digit paired with cell digit k. It is passed on as a character, not as
        // a number.
        if (Wall* wall = node.GetComponent<Wall>()) wall->SetWallType(code[static_cast<std::size_t>(k + wallsPerCode)]);
        wallList.push_back(&node);
        PlaceAt(node, CellPosition(cell - '0', wallColumns));
    }
}

// Cells and kinds are parallel lists, and a cell of 0 is an unused entry. The boxes have to exist
// before CreateBreakWall runs, because it looks for them in ballList.
void GameMaster::CreateGoldKeyBlock() {
    const DBManager* db = Db();
    if (db == nullptr) return;
    const int stage = CurrentStageNum();
    const std::array<int, 5> cells = db->GetGoldKeyPos(stage, missionStep);
    const std::array<int, 5> kinds = db->GetGoldKeyType(stage, missionStep);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int cell = cells[i];
        if (cell == 0) continue;
        if (!IsCell(cell)) {
            platform::LogWarning("Stage " + std::to_string(stage) + ": gold-key box " + std::to_string(i + 1) +
                                 " stands in cell " + std::to_string(cell) + ", not 1 to 9; it is left out");
            continue;
        }
        // Taken only once the cell is known to be valid, so a skipped entry leaves the pool as it
        // was.
        Ball* box = PopPoolBall();
        if (box == nullptr) continue;
        box->InitColorKeyBoxBall(kinds[i]);
        ballList.push_back(box->Handle());
        rockList.push_back(box->Handle());
        box->SetLocalPosition(CellPosition(cell, keyBoxColumns));
        // The key by which CreateBreakWall finds the box behind a wall of the same cell.
        box->linkedGoldKeyNum = cell;
    }
}

// The gold-key cells are read again here to learn which walls hide a box.
void GameMaster::CreateBreakWall() {
    const DBManager* db = Db();
    if (db == nullptr) return;
    const int stage = CurrentStageNum();
    const std::array<int, 5> cells = db->GetBreakWallPos(stage, missionStep);
    const std::array<int, 5> hitPoints = db->GetBreakWallType(stage, missionStep);
    const std::array<int, 5> keyCells = db->GetGoldKeyPos(stage, missionStep);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int cell = cells[i];
        if (cell == 0) continue;
        if (!IsCell(cell)) {
            platform::LogWarning("Stage " + std::to_string(stage) + ": breakable wall " + std::to_string(i + 1) +
                                 " stands in cell " + std::to_string(cell) + ", not 1 to 9; it is left out");
            continue;
        }
        Ball* wall = PopPoolBall();
        if (wall == nullptr) continue;
        wall->InitBreakableWallBall(hitPoints[i], GetUfoIndex());
        // Attaching comes before drawing, since ChangeUFOHpUI ignores a marker that is not on this
        // ball. The number is read back from the wall after its setup.
        SetUFOHpTarget(wall);
        ChangeUFOHpUI(wall, wall->Hp());
        ballList.push_back(wall->Handle());
        rockList.push_back(wall->Handle());
        wall->SetLocalPosition(CellPosition(cell, wallColumns));
        // A wall with no key in its cell is finished at this point and gets no link.
        if (std::ranges::find(keyCells, cell) == keyCells.end()) continue;
        // The key box of the same cell waits behind the wall until it breaks.
        for (const BallHandle& handle : ballList) {
            Ball* box = handle.Get();
            if (box == nullptr || box->IsDead() || !box->isKeyColorBox || box->linkedGoldKeyNum != cell) continue;
            // Only the object is switched off: the box keeps its entries in ballList and rockList
            // and can still be found there.
            box->GetNode().SetActive(false);
            break;
        }
        // Follows the record, so it is set even when the search met no living box, for instance
        // because the pool was empty.
        wall->linkedGoldKeyNum = cell;
    }
}

// Each '1' among the first nine characters covers a block with four clouds; further characters are
// ignored.
void GameMaster::CreateCloud() {
    const DBManager* db = Db();
    if (db == nullptr) return;
    const std::string code = db->GetCloudPos(CurrentStageNum(), missionStep);
    for (std::size_t i = 0; i < code.size() && i < cloudBlocks; ++i) {
        if (code[i] != '1') continue;
        const int left = 2 * static_cast<int>(i % 3);
        // Blocks are read from the top while grid rows count from the bottom, hence the flip.
        // Block 5 gives left 4 and lower 2, so its clouds fill columns 4 and 5 in rows 2 and 3.
        const int lower = 2 * (2 - static_cast<int>(i / 3));
        CreateCloudBall(left, lower);
        CreateCloudBall(left + 1, lower);
        CreateCloudBall(left, lower + 1);
        CreateCloudBall(left + 1, lower + 1);
    }
}

// Clouds are made from their own template rather than taken from the pool, and they enter
// cloudList, not ballList.
void GameMaster::CreateCloudBall(int xNum, int yNum) {
    if (!objCloud || ballPool == nullptr) {
        platform::LogError("GameMaster::CreateCloudBall: the scene has no cloud template or ball pool; no cloud is placed");
        return;
    }
    platform::Node& node = objCloud(ballPool->GetNode());
    Ball* cloud = node.GetComponent<Ball>();
    if (cloud == nullptr) {
        platform::LogError("The cloud template gave an object without a ball; it is dropped");
        // Without this the useless object would stay in the scene under the pool's node.
        node.Destroy();
        return;
    }
    cloud->InitCloud(cloudHp);
    cloudList.push_back(cloud->Handle());
    // Each axis falls back on its own, to the middle of the grid: -1.3 is halfway between -2.925
    // and 0.325.
    const float x = xNum >= 0 && xNum < 6 ? cloudColumns[xNum] : offGridCloudX;
    const float y = yNum >= 0 && yNum < 6 ? cloudRows[yNum] : offGridCloudY;
    cloud->SetLocalPosition({x, y});
}
