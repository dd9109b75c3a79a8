// GameMaster's stage setup: how a mission step's board is dressed before any piece is made (its
// limit kind, its goal set, the background, the map frame and the ground).

#include "board/GameMaster.h"
#include "core/DBManager.h"
#include "core/ResourceManager.h"
#include "hud/UIManager.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Widgets.h"

namespace {

// Up to this stage every board has the first background; later ones change every five stages and
// repeat every twenty.
constexpr int firstBackgroundStages = 30;
constexpr int stagesPerBackground = 5;
constexpr int backgroundCycle = 20;
constexpr int lastFramedMapType = 46;
constexpr int lastDummyFramedMapType = 36;
constexpr int topCharacterCount = 5;

const DBManager* Db() {
    const DBManager* db = DBManager::GetInstance();
    if (db == nullptr) platform::LogError("GameMaster: the scene has no stage database; the board keeps its dressing");
    return db;
}

// Shows only the frame of a map type (entry t - 1), or none when t is outside 1 to lastType.
void ShowOnlyFrame(const std::vector<platform::Node*>& frames, int mapType, int lastType) {
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const bool shown = mapType >= 1 && mapType <= lastType && static_cast<int>(i) == mapType - 1;
        if (frames[i] != nullptr) frames[i]->SetActive(shown);
    }
}

}  // namespace

void GameMaster::SetGameLimitType() {
    const DBManager* db = Db();
    const int stage = CurrentStageNum();
    limitType = db != nullptr ? db->GetLimitType(stage, missionStep) : DataMaster::LimitType::Turn;
    UIManager* ui = UIManager::GetInstance();
    if (ui != nullptr) ui->SetGameLimitUI(limitType);
    // Shaking costs a turn, so the gauge only means something on turn stages.
    if (objShuffleGauge != nullptr) objShuffleGauge->SetActive(limitType == DataMaster::LimitType::Turn);
    if (ui != nullptr) ui->SetTopUIChar(stage % topCharacterCount);
}

void GameMaster::SetGameGoalTypeMode() {
    const DBManager* db = Db();
    goalTypes = db != nullptr ? db->GetGoalType(CurrentStageNum(), missionStep) : GoalTypeSet{};
    if (UIManager* ui = UIManager::GetInstance()) {
        ui->SetGameGoalUI(goalTypes);
        ui->SetRankGameGoalUI(rankGameType);
    }
}

void GameMaster::SetMapType() {
    const int stage = CurrentStageNum();
    const ResourceManager* resources = ResourceManager::GetInstance();
    if (spriteBG != nullptr && resources != nullptr) {
        const int picture = stage <= firstBackgroundStages ? 0 : ((stage - 1) % backgroundCycle) / stagesPerBackground;
        spriteBG->sprite = resources->mainBGSprites[picture];
    }
    const DBManager* db = Db();
    ShowOnlyFrame(objBGFrames, db != nullptr ? db->GetMapType(stage, missionStep) : 0, lastFramedMapType);
}

void GameMaster::SetMapTypeDummy() {
    const DBManager* db = Db();
    ShowOnlyFrame(objBGDummyFrames, db != nullptr ? db->GetMapType(CurrentStageNum(), missionStep) : 0,
                  lastDummyFramedMapType);
}

void GameMaster::HideMapTypeDummy() { ShowOnlyFrame(objBGDummyFrames, 0, lastDummyFramedMapType); }

void GameMaster::SetGroundType(bool isEndMission) {
    if (const ResourceManager* resources = ResourceManager::GetInstance(); resources != nullptr && spriteGround != nullptr)
        spriteGround->sprite = isEndMission ? resources->groundSprite : resources->groundBreakableSprite;
    if (objGroundLong != nullptr) objGroundLong->SetActive(isEndMission);
}
