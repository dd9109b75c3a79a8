#pragma once

#include <array>
#include <string>

#include "core/DataMaster.h"
#include "core/GoalTypeSet.h"
#include "platform/Math.h"

namespace platform {
class Text;
}

class Ball;

// The in-game interface manager. Every call is recorded in the scene's CallLog, so that tests see
// what the board asked of the interface; the score, the limit and the link-length label are also
// drawn on the labels the scene wires in. The goal panel and the effects come with the interface.
class UIManager {
public:
    // The current scene's interface manager; null when the scene has none.
    static UIManager* GetInstance();

    // Labels under the canvas; null in a scene without the game view.
    platform::Text* uiScore = nullptr;
    platform::Text* leftTurn = nullptr;
    platform::Text* timeValue = nullptr;
    platform::Text* chainValue = nullptr;

    void SetActiveAllBlackFrame(bool isOn);
    void SetItemCountText(DataMaster::ItemType type, int count);

    // Score, limit, link looks.
    void DrawScore(int score);
    void DrawLeftTurn(int turn);
    void DrawTimeCount(int time);
    void SetGameLimitUI(DataMaster::LimitType limitType);
    // The top frame's and mission popup's character picture; indexes outside 0 to 5 change nothing.
    void SetTopUIChar(int index);
    // Shows the goal group of every kind in the set and hides the others.
    void SetGameGoalUI(const GoalTypeSet& goalTypes);
    // The rank mode's best-score, best-link or best-combo panel; none for End.
    void SetRankGameGoalUI(DataMaster::RankGameType type);
    void ShowChainUI(int count, float posX, float posY);
    void HideChainUI();
    void SetBombBornExpect(int ballCount, platform::Vec2 position);
    void HideBornBomb();
    void ShowScoreUpUI(platform::Vec2 position, int score, int index);
    void DrawScoreUpExpect(int count, platform::Vec2 position, int index);
    void ShowChainEffect(DataMaster::KillEffectType type);
    void ShowReleaseEffect(DataMaster::BallType type, platform::Vec2 position, bool isGoToLeft);
    void ShowReleaseEffect(const Ball* ball, const Ball* targetBall, bool isGoToLeft, bool isDiffuseEffect,
                           DataMaster::BombType bombType, const std::string& spritePick, bool isTutoEffect);
    // An icon of the piece flies between two world positions (a ghost box's jump).
    void ShowReleaseEffect(const Ball* ball, platform::Vec2 from, platform::Vec2 to);
    void ShowGoalChangeEffect(const Ball* tempBall, DataMaster::BombType bombType);
    void SetVisibleMoveMinusMark(bool isOn);
    void SetTargetRankLink(int value);
    void SetOverLinkGauge(int count, int countMax);
    void ResetOverLinkGauge();
    void SetActiveOverLinkGauge(bool isOn);
    void SetActiveForceButtonEffect(bool isOn);
    bool IsActivedForceButtonEffect() const { return isForceButtonEffectShown; }

    // Goal panel set-up.
    void InitBallCountSlots(const std::array<int, 5>& goalCounts, const std::array<int, 5>& clearCounts);
    void InitBombCountSlots(const std::array<int, 7>& goalCounts);
    void InitColorBoxCountSlots(const std::array<int, 5>& goalCounts);
    void InitBossHpSlots(int count, char picture);
    void InitOverCountSlots(int count, int countLine);
    void InitUFOCountSlots(int count);
    void InitGoldKeyCountSlots(int count);
    void InitCloudCountSlots(int count);
    void InitRockCountSlots(int count);
    void InitBatCountSlots(int count);
    void InitGhostCountSlots(int count);
    void InitJellyCountSlots(int count);
    void InitFrogCountSlots(int count);
    void InitIceCountSlots(int count);
    void InitWebCountSlots(int count);
    void InitJailCountSlots(int count);
    void InitReaperCountSlots(int count);
    void InitTimeBombCountSlots(int count);
    void InitDropCountSlots(int count);
    void SetBallCount(DataMaster::BallType colour, int count);
    void SetTargetScore(int score);
    void SetMaxScore(int score);
    void SetTargetComboCount(int count);
    void ShowScoreBarStar(bool isOn);
    void SetBosssGoalUI(int leftBoss, int bossHp);

    // Goal panel counters: after the panel's short delay when isDelay is set.
    void ChangeRockGoalCount(int count, bool isDelay);
    void ChangeBatGoalCount(int count, bool isDelay);
    void ChangeGhostGoalCount(int count, bool isDelay);
    void ChangeJellyGoalCount(int count, bool isDelay);
    void ChangeFrogGoalCount(int count, bool isDelay);
    void ChangeIceGoalCount(int count, bool isDelay);
    void ChangeWebGoalCount(int count, bool isDelay);
    void ChangeGoldKeyGoalCount(int count, bool isDelay);
    void ChangeCloudGoalCount(int count, bool isDelay);
    void ChangeUFOGoalCount(int count, bool isDelay);
    void ChangeJailGoalCount(int count, bool isDelay);
    void ChangeReaperGoalCount(int count, bool isDelay);
    void ChangeTimeBombGoalCount(int count, bool isDelay);
    void ChangeDropGoalCount(int count, bool isDelay);
    void ChangeOverGoalCount(int count, bool isDelay);
    void ChangeStarGoalCount(DataMaster::BallType colour, int count, bool isDelay);
    void ChangeColorBoxGoalCount(DataMaster::BallType colour, int count, bool isDelay);
    void ChangeAllStarGoalCount(int count, bool isDelay);
    void ChangeBombCount(DataMaster::BombType bombType, int count);
    void SetClearScoreGoalUI();
    void ChangeComboGoalClear();
    void ChangeAllClearGoalCount(DataMaster::BallType colour, bool isClear);

    // Dangle slots.
    void ResetDangleSlots();
    void ResetDangleColors(const std::array<int, 5>& colors);
    void SetDangleTimerText(int slot, int time);
    // No slot is shown until the dangles are drawn.
    bool IsActiveDangleSlot(int slot);
    platform::Vec2 GetDangleTimerPos(int slot);
    void HideDangleBall(int slot);
    // The slots' looks come with the interface; until then the board's calls change nothing.
    void InitDangleSlots(int, const std::string&, bool) {}
    void SetDangleHpText(int, int) {}
    void InitDangleBalls(int, const std::string&) {}
    void ChangeDangleHpText(int, int) {}
    void HideDangleSlots(int) {}
    void HideTopDangleCover(int, int) {}

    // The obstacles' labels and marks: the damage labels over saucers and the boss, the boss goal
    // counter and the help mark over a leaving reaper. They come with the interface.
    void ShowUFODamage(const Ball*, int) {}
    void ShowBossDamage(const Ball*, int) {}
    void SetTargetBossCount(int) {}
    bool IsActiveHelpMark() const { return false; }
    void SetActiveHelpMark(bool, int) {}
    void SetTargetHelpMark(platform::Vec2) {}

    // Low-limit warning.
    void ShowWarning(DataMaster::LimitType limitType);
    void HideWarning();
    void ShowTimeWarnCharEffect();

    // The stage flow's calls: the stage and step set-up, the start banner, pause, the clear and
    // the teardown. The interface's looks come with the interface; until then they change nothing.
    void Init() {}
    void DestroyManager() {}
    void SetActiveAllMissionClearMark(bool) {}
    void SetPosCountSlots(int) {}
    void SetItemButton(int, bool) {}
    void SetActiveForceButton(bool) {}
    void SetMissionStepUI(int, int) {}
    void ShowRankTopMark(bool) {}
    void SetJumpButtonUI(bool) {}
    void SetActiveBlackFrame(bool) {}
    void ShowMissionPlayInfo(int, bool) {}
    void ShowStartUI(float) {}
    void MoveDefaultDepthForceButton() {}
    void SetMissionNum(int) {}
    void ClearAllScoreUI() {}
    void ClearAllReleaseEffect() {}
    void SetActiveTutorialFrame(bool) {}
    void ClearChainEffect() {}
    void SetActiveLevelUpText(bool) {}
    void SetComboEffect(bool, int) {}
    void SetTargetRankCombo(int) {}
    void DrawShuffleGauge(float) {}
    // The boosters' and the shake's looks: the armed booster's highlight and info frame, the
    // shake's penalty mark, the first-Rainbow explanation and the extra-item buttons.
    void SetItemButtonEffect(int, bool) {}
    void ShowItemInfoFrame(DataMaster::ItemType) {}
    void HideItemInfoFrame() {}
    void ShowMoveMinusEffect(bool) {}
    void ShowTutoObject(int) {}
    void HideTutoObject() {}
    void OnClickedExtraAdItemButton() {}
    // The pause popup: shown while the stage is paused.
    void ShowGamePauseUI() { isGamePauseShown = true; }
    void HideGamePauseUI() { isGamePauseShown = false; }
    bool IsActivedPausePopup() const { return isGamePauseShown; }
    // The score shown, which the score display moves toward the stage score.
    int UiScore() const { return shownScore; }
    void DrawScoreWithEffect(int value);

    // The mission type codes of the step's goals in goal-panel order (1-5 colours, 6-12 bombs,
    // 13-29 single goals, 30-34 colour boxes, 35 clouds), at most four, the rest 0.
    static std::array<int, 4> GetMissionTypeArray(int stageNum, int missionStep);

private:
    static void SetLabel(platform::Text* label, const std::string& text);

    int shownScore = 0;
    bool isGamePauseShown = false;
    // The shake button is lit: no move is left and the shake is free.
    bool isForceButtonEffectShown = false;
};
