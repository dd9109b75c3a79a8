// A stage button of the lobby map: its picture by the stage's state, its goal icon by the
// stage's goals, and its tap.
#include "lobby/SlotStage.h"

#include <string>

#include "core/DBManager.h"
#include "core/DataMaster.h"
#include "core/HardStageList.h"
#include "core/ResourceManager.h"
#include "lobby/GameProgress.h"
#include "lobby/MenuManager.h"
#include "platform/Node.h"
#include "platform/Widgets.h"

namespace {

using Goal = DataMaster::GoalType;

// HasCoveredDangle looks through steps 0 to 2 of a stage, while the other goal lookups here ask
// about step 0 alone.
constexpr int missionStepCount = 3;
// Pictures of the goal icon lists, by index: a plain score goal, a rock for colour boxes.
constexpr int scoreIcon = 2;
constexpr int rockIcon = 4;
constexpr int bossIcon = 3;
constexpr int waterBossIcon = 22;
constexpr int iceBossIcon = 23;
// The stage number modulo this picks the picture of a cleared normal stage: stage 7 takes picture
// 2, stage 10 takes picture 0.
constexpr int clearedPictures = 5;

// Both signs must appear in the same step: a dangle with at least 1 hp and a '1' in that step's
// cover text. A cover in one step and a dangle in another do not count.
bool HasCoveredDangle(const DBManager& db, int stage) {
    for (int step = 0; step < missionStepCount; ++step) {
        bool hasDangle = false;
        for (const int hp : db.GetDangleHps(stage, step)) hasDangle = hasDangle || hp >= 1;
        if (hasDangle && db.GetDangleCover(stage, step).find('1') != std::string::npos) return true;
    }
    return false;
}

}  // namespace

// The order of the checks is the order of precedence: a covered dangle in any step beats
// everything, even an empty goal set; then come several steps, then the main goal of step 0, with
// the boss icon split by boss type.
std::optional<int> SlotStage::GoalIconIndex(const DBManager& db, int stage) {
    if (HasCoveredDangle(db, stage)) return coveredDangleIcon;
    const GoalTypeSet goals = db.GetGoalType(stage, 0);
    if (goals.Empty()) return std::nullopt;
    // The lowest kind wins; colour boxes only when nothing else is asked, under the rock icon.
    int main = goals.Contains(Goal::ColorBox) ? rockIcon : scoreIcon;
    // Goal kinds from Star up to, but not including, ColorBox double as icon indexes, so the
    // enum's order sets both the priority and the picture. Reordering it would change the icons.
    for (int kind = ToInt(Goal::Star); kind < ToInt(Goal::ColorBox); ++kind) {
        if (goals.Contains(static_cast<Goal>(kind))) {
            main = kind;
            break;
        }
    }
    // This overrides the kind found above, so a boss stage with a step count of 1 or more shows
    // the multi-step icon.
    if (db.GetStepCount(stage) >= 1) return multiStepIcon;
    if (main != ToInt(Goal::Boss)) return main;
    switch (db.GetBossType(stage, 0)) {
        case u'B': return waterBossIcon;
        case u'C': return iceBossIcon;
        default: return bossIcon;
    }
}

// Buttons are reused for other stages, so each path has to undo what an earlier stage left behind,
// such as a hidden node or icon.
void SlotStage::Init(int index) {
    if (index > DataMaster::stageCount) {
        GetNode().SetActive(false);
        return;
    }
    GetNode().SetActive(true);
    // The button goes by the stage it shows.
    GetNode().SetName("Stage" + std::to_string(index));
    stageNum = index;
    // Cleared before the early return below, so a stage past stageOpenCount cannot inherit the
    // unlocked state of the stage shown before.
    isUnlock = false;
    const ResourceManager* r = ResourceManager::GetInstance();
    if (index > DataMaster::stageOpenCount) {
        if (imageBackground != nullptr && r != nullptr) {
            imageBackground->sprite = r->stageLockSprite;
            imageBackground->SetNativeSize();
        }
        if (textStageLevel != nullptr) textStageLevel->text.clear();
        if (imageGoalIcon != nullptr) imageGoalIcon->GetNode().SetActive(false);
        return;
    }
    if (imageGoalIcon != nullptr) imageGoalIcon->GetNode().SetActive(true);
    const GameProgress* progress = GameProgress::GetInstance();
    starCount = progress != nullptr ? progress->GetData(stageNum) : 0;
    if (imageGoalIcon != nullptr) {
        SetGoalIcon();
        if (textStageLevel != nullptr) textStageLevel->text = std::to_string(stageNum);
    }
    SetGradeStar(starCount);
    // Stars alone unlock here. A stage without stars stays locked until SetReadyStage or SetUnlock
    // is called, and those calls must follow Init, which overwrites the flag.
    isUnlock = starCount > 0;
}

void SlotStage::SetGoalIcon() {
    const DBManager* db = DBManager::GetInstance();
    const ResourceManager* r = ResourceManager::GetInstance();
    if (db == nullptr || r == nullptr) return;
    const std::optional<int> index = GoalIconIndex(*db, stageNum);
    if (!index) return;
    const bool isTime = db->GetLimitType(stageNum, 0) == DataMaster::LimitType::Time;
    const RegistryArray<std::string>& icons = isTime ? r->clearTypeTimeSprites : r->clearTypeTurnSprites;
    // A list too short for the icon leaves the picture as it was.
    if (r->clearTypeTimeSprites.Contains(*index) && r->clearTypeTurnSprites.Contains(*index)) {
        imageGoalIcon->sprite = icons[*index];
    }
    imageGoalIcon->SetNativeSize();
}

// Only zero or not matters: one star and three stars give the same picture. stageNum must already
// be set, since it decides between hard and normal pictures.
void SlotStage::SetGradeStar(int grade) {
    const ResourceManager* r = ResourceManager::GetInstance();
    if (imageBackground == nullptr || r == nullptr) return;
    const bool isHard = IsHardStage(stageNum);
    if (grade == 0) {
        imageBackground->sprite = isHard ? r->stageLockHardSprite : r->stageUnlockSprites[0];
    } else {
        imageBackground->sprite = isHard ? r->stageUnLockCharSprite : r->stageUnlockCharSprites[stageNum % clearedPictures];
    }
    imageBackground->SetNativeSize();
}

// Marks the stage as open to play though it has no stars yet. The flag is set even when the
// picture cannot be changed.
void SlotStage::SetReadyStage() {
    const ResourceManager* r = ResourceManager::GetInstance();
    if (imageBackground != nullptr && r != nullptr) {
        imageBackground->sprite = IsHardStage(stageNum) ? r->stageUnLockHardSprite : r->stageUnlockSprites[1];
        imageBackground->SetNativeSize();
    }
    isUnlock = true;
}

// Returns the button to its locked look but keeps stageNum and starCount.
void SlotStage::Reset() {
    SetGradeStar(0);
    isUnlock = false;
}

void SlotStage::OnClickedOpenPopupInfoButton() {
    // The number is tested as well as the flag, because SetReadyStage and SetUnlock set the flag
    // without looking at stageOpenCount.
    if (stageNum > DataMaster::stageOpenCount || !isUnlock) return;
    if (MenuManager* menu = MenuManager::GetInstance()) menu->OnClickedPopupItemButton(stageNum);
}
