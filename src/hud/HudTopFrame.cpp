// The slice of UIManager that shows the top frame (stage label, top character, mission step
// indicator), the in-play banners and the help and fever marks.
#include <string>

#include "core/HardStageList.h"
#include "core/PlayerInfoManager.h"
#include "core/ResourceManager.h"
#include "hud/HudWidgets.h"
#include "hud/UIManager.h"

namespace {

// Stage numbers above this are the rank modes.
constexpr int rankStageFloor = 9000;
// Picture of the hard stages, and also the highest index SetTopUIChar accepts.
constexpr int hardCharacter = 5;
// In world units, added before the conversion to canvas coordinates.
constexpr float helpMarkLift = 0.9f;

}  // namespace

void UIManager::SetMissionNum(int stageNum) {
    // The floor itself is still an ordinary number: 9000 is written as it is, 9001 becomes "Rank".
    hud::Write(textMission, stageNum > rankStageFloor ? std::string("Rank") : std::to_string(stageNum));
}

void UIManager::SetTopUIChar(int index) {
    if (index < 0 || index > hardCharacter) return;
    const ResourceManager* r = ResourceManager::GetInstance();
    if (r == nullptr) return;
    const PlayerInfoManager* player = PlayerInfoManager::GetInstance();
    // A hard stage overrides the requested character. The range check comes first, so an index out
    // of range changes nothing even on a hard stage.
    const int character = player != nullptr && IsHardStage(player->StageNum()) ? hardCharacter : index;
    hud::Picture(imageTopUIChar, r->topUICharSprites[character]);
    hud::Picture(imageMissionInfoChar, r->infoUICharSprites[character]);
}

void UIManager::SetActiveTopFrameBack(bool isOn) { hud::Show(objTopFrameBack, isOn); }
void UIManager::ShowRankTopMark(bool isOn) { hud::Show(objRankTopMark, isOn); }

// Only rewinds the two frames to their tweens' start; playing them is left to the caller.
void UIManager::ResetGameUIAnim() {
    hud::Reset(tweenPositionTopFrame);
    hud::Reset(tweenPositionBotFrame);
}

void UIManager::SetActiveMainUI(bool isOn) { hud::Show(objGoalUIFrame, isOn); }
void UIManager::SetActiveMissionStepFrame(bool isOn) { hud::Show(objMissionStepFrame, isOn); }

// The step counts from 0 while totalStep is a number of steps. With step 1 of 3, places from index
// 3 on are locked, index 1 carries the mark and index 0 the clear icon.
void UIManager::SetMissionStepUI(int step, int totalStep) {
    for (std::size_t i = 0; i < objMissionStepLock.size(); ++i) {
        hud::Show(objMissionStepLock[i], static_cast<int>(i) > totalStep - 1);
    }
    // One index serves both arrays, so there must be at least as many clear icons as marks.
    for (std::size_t i = 0; i < objMissionStepMark.size(); ++i) {
        hud::Show(objMissionStepMark[i], static_cast<int>(i) == step);
        hud::Show(objMissionStepClearIcon[i], static_cast<int>(i) < step);
    }
}

void UIManager::SetActiveTimeUpText(bool isOn) { hud::Show(objTimeUpText, isOn); }
void UIManager::SetActiveLevelUpText(bool isOn) { hud::Show(objLevelUpText, isOn); }
void UIManager::SetActiveMissionFailText(bool isOn) { hud::Show(objMissionFailText, isOn); }
void UIManager::SetActiveRankGameWinText(bool isOn) { hud::Show(objRankGameWinText, isOn); }
void UIManager::SetActiveFeverTimeText(bool isOn) { hud::Show(objFeverEffect, isOn); }
void UIManager::SetActiveClearText(bool isOn) { hud::Show(objGameClearText, isOn); }

// The time-up banner has no tween of its own and comes in on the rank-win one.
void UIManager::SetTimeUpTextAnim() {
    // Rewinding before the banner is shown keeps it from appearing for a moment where the last run
    // ended.
    hud::Reset(tweenPosRankGameWinTextIn);
    SetActiveTimeUpText(true);
    if (tweenPosRankGameWinTextIn != nullptr) tweenPosRankGameWinTextIn->PlayForward();
}

void UIManager::SetLevelUpTextAnim() {
    hud::Reset(tweenPosLevelUpTextIn);
    SetActiveLevelUpText(true);
    if (tweenPosLevelUpTextIn != nullptr) tweenPosLevelUpTextIn->PlayForward();
}

void UIManager::SetRankGameWinTextAnim(bool isOn) {
    // Leaving only plays the way out; the banner object stays active until
    // SetActiveRankGameWinText(false).
    if (!isOn) {
        hud::Replay(tweenPosRankGameWinTextOut);
        return;
    }
    if (const ResourceManager* r = ResourceManager::GetInstance()) hud::Picture(imageRankGameWinText, r->rankComplete);
    SetActiveRankGameWinText(true);
    hud::Replay(tweenPosRankGameWinTextIn);
}

void UIManager::SetActiveHelpMark(bool isOn, int index) {
    hud::Show(imageUFOHelpMark, isOn);
    if (!isOn || imageUFOHelpMark == nullptr) return;
    if (const ResourceManager* r = ResourceManager::GetInstance()) {
        const std::string* marks[] = {&r->ufoStartMark, &r->ufoCompMark, &r->ufoHitMark};
        // An index other than 0, 1 or 2 keeps the picture the mark had, though the mark is still
        // shown.
        if (index >= 0 && index < 3) imageUFOHelpMark->sprite = *marks[index];
    }
    hud::NativeSize(imageUFOHelpMark);
}

bool UIManager::IsActiveHelpMark() const { return hud::IsShown(imageUFOHelpMark); }

void UIManager::SetTargetHelpMark(float pos_x, float pos_y) {
    // Also false for a mark the scene left out, which covers the direct use of the pointer below.
    // A hidden mark is not moved, so show it before placing it.
    if (!IsActiveHelpMark()) return;
    hud::Place(&imageUFOHelpMark->GetNode(), ChangeUIVector(pos_x, pos_y + helpMarkLift));
}

void UIManager::SetActiveFeverHand(bool isOn) { hud::Show(imageFeverHand, isOn); }
