#include "hud/UIManager.h"

#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "board/Ball.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "scene/CallLog.h"

namespace {

constexpr float chainLabelLift = 1.275f;

template <typename T>
void Put(std::ostringstream& out, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        out << (value ? "true" : "false");
    } else if constexpr (std::is_enum_v<T>) {
        out << ToInt(value);
    } else if constexpr (std::is_same_v<T, char>) {
        out << '\'' << value << '\'';
    } else if constexpr (std::is_same_v<T, platform::Vec2>) {
        out << '(' << value.x << ", " << value.y << ')';
    } else if constexpr (std::is_convertible_v<T, std::string_view>) {
        out << '"' << value << '"';
    } else if constexpr (requires {
                             value.size();
                             value[0];
                         }) {
        out << '[';
        for (std::size_t i = 0; i < value.size(); ++i) out << (i > 0 ? ", " : "") << value[i];
        out << ']';
    } else {
        out << value;
    }
}

template <typename... Args>
void Record(const std::string& name, const Args&... args) {
    std::ostringstream out;
    out << "UIManager::" << name << '(';
    int index = 0;
    ((out << (index++ > 0 ? ", " : ""), Put(out, args)), ...);
    out << ')';
    CallLog::Record(out.str());
}

}  // namespace

UIManager* UIManager::GetInstance() { return platform::Scene::Current().Managers().Find<UIManager>(); }

void UIManager::SetLabel(platform::Text* label, const std::string& text) {
    if (label != nullptr) label->text = text;
}

void UIManager::SetActiveAllBlackFrame(bool isOn) { Record("SetActiveAllBlackFrame", isOn); }
void UIManager::SetItemCountText(DataMaster::ItemType type, int count) { Record("SetItemCountText", type, count); }

void UIManager::DrawScore(int score) {
    Record("DrawScore", score);
    shownScore = score;
    SetLabel(uiScore, std::to_string(score));
}

void UIManager::DrawScoreWithEffect(int value) { DrawScore(shownScore + value); }

void UIManager::DrawLeftTurn(int turn) {
    Record("DrawLeftTurn", turn);
    SetLabel(leftTurn, std::to_string(turn));
}

void UIManager::DrawTimeCount(int time) {
    Record("DrawTimeCount", time);
    SetLabel(timeValue, std::to_string(time));
}

void UIManager::SetGameLimitUI(DataMaster::LimitType limitType) {
    Record("SetGameLimitUI", limitType);
    if (leftTurn != nullptr) leftTurn->GetNode().SetActive(limitType == DataMaster::LimitType::Turn);
    if (timeValue != nullptr) timeValue->GetNode().SetActive(limitType == DataMaster::LimitType::Time);
}

void UIManager::ShowChainUI(int count, float posX, float posY) {
    Record("ShowChainUI", count, posX, posY);
    if (chainValue == nullptr) return;
    chainValue->text = std::to_string(count);
    const platform::Vec2 screen =
        platform::Scene::Current().MainCamera().WorldToScreenPoint({posX, posY + chainLabelLift});
    constexpr platform::Vec2 canvasCentre{platform::Input::screenWidth * 0.5f, platform::Input::screenHeight * 0.5f};
    const platform::Vec2 onCanvas = screen - canvasCentre;
    chainValue->GetNode().localPosition = {onCanvas.x, onCanvas.y, 0.0f};
    chainValue->GetNode().SetActive(true);
}

void UIManager::HideChainUI() {
    Record("HideChainUI");
    if (chainValue != nullptr) chainValue->GetNode().SetActive(false);
}

void UIManager::SetBombBornExpect(int ballCount, platform::Vec2 position) {
    Record("SetBombBornExpect", ballCount, position);
}
void UIManager::HideBornBomb() { Record("HideBornBomb"); }
void UIManager::ShowScoreUpUI(platform::Vec2 position, int score, int index) {
    Record("ShowScoreUpUI", position, score, index);
}
void UIManager::DrawScoreUpExpect(int count, platform::Vec2 position, int index) {
    Record("DrawScoreUpExpect", count, position, index);
}
void UIManager::ShowChainEffect(DataMaster::KillEffectType type) { Record("ShowChainEffect", type); }
// The interface layer fills these in.
void UIManager::SetTopUIChar(int) {}
void UIManager::SetGameGoalUI(const GoalTypeSet&) {}
void UIManager::SetRankGameGoalUI(DataMaster::RankGameType) {}
void UIManager::ShowReleaseEffect(const Ball*, platform::Vec2, platform::Vec2) {}

void UIManager::ShowReleaseEffect(DataMaster::BallType type, platform::Vec2 position, bool isGoToLeft) {
    Record("ShowReleaseEffect", type, position, isGoToLeft);
}
// A piece is named by its number on the board.
void UIManager::ShowReleaseEffect(const Ball* ball, const Ball* targetBall, bool isGoToLeft, bool isDiffuseEffect,
                                  DataMaster::BombType bombType, const std::string& spritePick, bool isTutoEffect) {
    Record("ShowReleaseEffect", ball != nullptr ? ball->BallNum : -1, targetBall != nullptr ? targetBall->BallNum : -1,
           isGoToLeft, isDiffuseEffect, bombType, spritePick, isTutoEffect);
}
void UIManager::ShowGoalChangeEffect(const Ball* tempBall, DataMaster::BombType bombType) {
    Record("ShowGoalChangeEffect", tempBall != nullptr ? tempBall->BallNum : -1, bombType);
}
void UIManager::SetVisibleMoveMinusMark(bool isOn) { Record("SetVisibleMoveMinusMark", isOn); }
void UIManager::SetTargetRankLink(int value) { Record("SetTargetRankLink", value); }
void UIManager::SetOverLinkGauge(int count, int countMax) { Record("SetOverLinkGauge", count, countMax); }
void UIManager::ResetOverLinkGauge() { Record("ResetOverLinkGauge"); }
void UIManager::SetActiveOverLinkGauge(bool isOn) { Record("SetActiveOverLinkGauge", isOn); }
void UIManager::SetActiveForceButtonEffect(bool isOn) {
    Record("SetActiveForceButtonEffect", isOn);
    isForceButtonEffectShown = isOn;
}

void UIManager::InitBallCountSlots(const std::array<int, 5>& goalCounts, const std::array<int, 5>& clearCounts) {
    Record("InitBallCountSlots", goalCounts, clearCounts);
}
void UIManager::InitBombCountSlots(const std::array<int, 7>& goalCounts) { Record("InitBombCountSlots", goalCounts); }
void UIManager::InitColorBoxCountSlots(const std::array<int, 5>& goalCounts) {
    Record("InitColorBoxCountSlots", goalCounts);
}
void UIManager::InitBossHpSlots(int count, char picture) { Record("InitBossHpSlots", count, picture); }
void UIManager::InitOverCountSlots(int count, int countLine) { Record("InitOverCountSlots", count, countLine); }
void UIManager::InitUFOCountSlots(int count) { Record("InitUFOCountSlots", count); }
void UIManager::InitGoldKeyCountSlots(int count) { Record("InitGoldKeyCountSlots", count); }
void UIManager::InitCloudCountSlots(int count) { Record("InitCloudCountSlots", count); }
void UIManager::InitRockCountSlots(int count) { Record("InitRockCountSlots", count); }
void UIManager::InitBatCountSlots(int count) { Record("InitBatCountSlots", count); }
void UIManager::InitGhostCountSlots(int count) { Record("InitGhostCountSlots", count); }
void UIManager::InitJellyCountSlots(int count) { Record("InitJellyCountSlots", count); }
void UIManager::InitFrogCountSlots(int count) { Record("InitFrogCountSlots", count); }
void UIManager::InitIceCountSlots(int count) { Record("InitIceCountSlots", count); }
void UIManager::InitWebCountSlots(int count) { Record("InitWebCountSlots", count); }
void UIManager::InitJailCountSlots(int count) { Record("InitJailCountSlots", count); }
void UIManager::InitReaperCountSlots(int count) { Record("InitReaperCountSlots", count); }
void UIManager::InitTimeBombCountSlots(int count) { Record("InitTimeBombCountSlots", count); }
void UIManager::InitDropCountSlots(int count) { Record("InitDropCountSlots", count); }
void UIManager::SetBallCount(DataMaster::BallType colour, int count) { Record("SetBallCount", colour, count); }
void UIManager::SetTargetScore(int score) { Record("SetTargetScore", score); }
void UIManager::SetMaxScore(int score) { Record("SetMaxScore", score); }
void UIManager::SetTargetComboCount(int count) { Record("SetTargetComboCount", count); }
void UIManager::ShowScoreBarStar(bool isOn) { Record("ShowScoreBarStar", isOn); }
void UIManager::SetBosssGoalUI(int leftBoss, int bossHp) { Record("SetBosssGoalUI", leftBoss, bossHp); }

void UIManager::ChangeRockGoalCount(int count, bool isDelay) { Record("ChangeRockGoalCount", count, isDelay); }
void UIManager::ChangeBatGoalCount(int count, bool isDelay) { Record("ChangeBatGoalCount", count, isDelay); }
void UIManager::ChangeGhostGoalCount(int count, bool isDelay) { Record("ChangeGhostGoalCount", count, isDelay); }
void UIManager::ChangeJellyGoalCount(int count, bool isDelay) { Record("ChangeJellyGoalCount", count, isDelay); }
void UIManager::ChangeFrogGoalCount(int count, bool isDelay) { Record("ChangeFrogGoalCount", count, isDelay); }
void UIManager::ChangeIceGoalCount(int count, bool isDelay) { Record("ChangeIceGoalCount", count, isDelay); }
void UIManager::ChangeWebGoalCount(int count, bool isDelay) { Record("ChangeWebGoalCount", count, isDelay); }
void UIManager::ChangeGoldKeyGoalCount(int count, bool isDelay) { Record("ChangeGoldKeyGoalCount", count, isDelay); }
void UIManager::ChangeCloudGoalCount(int count, bool isDelay) { Record("ChangeCloudGoalCount", count, isDelay); }
void UIManager::ChangeUFOGoalCount(int count, bool isDelay) { Record("ChangeUFOGoalCount", count, isDelay); }
void UIManager::ChangeJailGoalCount(int count, bool isDelay) { Record("ChangeJailGoalCount", count, isDelay); }
void UIManager::ChangeReaperGoalCount(int count, bool isDelay) { Record("ChangeReaperGoalCount", count, isDelay); }
void UIManager::ChangeTimeBombGoalCount(int count, bool isDelay) { Record("ChangeTimeBombGoalCount", count, isDelay); }
void UIManager::ChangeDropGoalCount(int count, bool isDelay) { Record("ChangeDropGoalCount", count, isDelay); }
void UIManager::ChangeOverGoalCount(int count, bool isDelay) { Record("ChangeOverGoalCount", count, isDelay); }
void UIManager::ChangeStarGoalCount(DataMaster::BallType colour, int count, bool isDelay) {
    Record("ChangeStarGoalCount", colour, count, isDelay);
}
void UIManager::ChangeColorBoxGoalCount(DataMaster::BallType colour, int count, bool isDelay) {
    Record("ChangeColorBoxGoalCount", colour, count, isDelay);
}
void UIManager::ChangeAllStarGoalCount(int count, bool isDelay) { Record("ChangeAllStarGoalCount", count, isDelay); }
void UIManager::ChangeBombCount(DataMaster::BombType bombType, int count) {
    Record("ChangeBombCount", bombType, count);
}
void UIManager::SetClearScoreGoalUI() { Record("SetClearScoreGoalUI"); }
void UIManager::ChangeComboGoalClear() { Record("ChangeComboGoalClear"); }
void UIManager::ChangeAllClearGoalCount(DataMaster::BallType colour, bool isClear) {
    Record("ChangeAllClearGoalCount", colour, isClear);
}

void UIManager::ResetDangleSlots() { Record("ResetDangleSlots"); }
void UIManager::ResetDangleColors(const std::array<int, 5>& colors) { Record("ResetDangleColors", colors); }
void UIManager::SetDangleTimerText(int slot, int time) { Record("SetDangleTimerText", slot, time); }
bool UIManager::IsActiveDangleSlot(int slot) {
    Record("IsActiveDangleSlot", slot);
    return false;
}
platform::Vec2 UIManager::GetDangleTimerPos(int slot) {
    Record("GetDangleTimerPos", slot);
    return {};
}
void UIManager::HideDangleBall(int slot) { Record("HideDangleBall", slot); }
void UIManager::ShowWarning(DataMaster::LimitType limitType) { Record("ShowWarning", limitType); }
void UIManager::HideWarning() { Record("HideWarning"); }
void UIManager::ShowTimeWarnCharEffect() { Record("ShowTimeWarnCharEffect"); }
