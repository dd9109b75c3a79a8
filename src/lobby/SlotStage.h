#pragma once

#include <optional>

#include "platform/Component.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

class DBManager;

// One stage button of the lobby map: the stage number, a picture that tells locked, next,
// cleared and hard stages apart, and the icon of the stage's main goal. The map re-labels the
// same buttons as it pages.
class SlotStage : public platform::Component {
public:
    // Goal icons past these have no picture of their own.
    static constexpr int multiStepIcon = 24;
    static constexpr int coveredDangleIcon = 25;

    platform::Image* imageBackground = nullptr;
    platform::Image* imageGoalIcon = nullptr;
    platform::Text* textStageLevel = nullptr;

    bool IsUnlock() const { return isUnlock; }
    int StageNum() const { return stageNum; }
    int StarCount() const { return starCount; }

    // Shows stage `index` on the button (a stage above 2000 hides it).
    void Init(int index);
    void SetGradeStar(int grade);
    void SetReadyStage();
    void SetUnlock(bool isOn) { isUnlock = isOn; }
    void Reset();
    void OnClickedOpenPopupInfoButton();

    // The goal icon of a stage: its index in the goal-icon lists, or nothing when the stage's
    // first mission step has no goals and the icon stays as it was.
    static std::optional<int> GoalIconIndex(const DBManager& db, int stage);

private:
    void SetGoalIcon();

    int stageNum = 0;
    int starCount = 0;
    bool isUnlock = false;
};
