// What the control interface reports of the in-game interface.
#include "scene/HudSection.h"

#include <charconv>
#include <utility>
#include <vector>

#include "core/GoalTypeSet.h"
#include "hud/UIManager.h"
#include "platform/FrameAnimator.h"
#include "platform/Node.h"
#include "platform/Widgets.h"

namespace {

using json = nlohmann::json;
using Goal = DataMaster::GoalType;

// Null counts as not shown, so fields of UIManager that were never filled can be passed as they
// are. A node under an inactive parent is not shown either.
bool IsShown(const platform::Node* node) { return node != nullptr && node->ActiveInHierarchy(); }

// Keeps one entry per label: a hidden one gives null in its place, so an index in the result still
// matches the index in the array.
template <std::size_t N>
json Labels(const std::array<platform::Text*, N>& labels) {
    json values = json::array();
    for (const platform::Text* label : labels) values.push_back(LabelValue(label));
    return values;
}

// The goal panel's counters, for each goal group shown.
json GoalCounters(const UIManager& ui) {
    const std::vector<std::pair<Goal, const platform::Text*>> singles = {
        {Goal::Score, ui.targetScoreCount}, {Goal::Boss, ui.targetBossCount},       {Goal::Rock, ui.targetRockCount},
        {Goal::Jelly, ui.targetJellyCount}, {Goal::Drop, ui.targetDropCount},       {Goal::UFO, ui.targetUFOCount},
        {Goal::Over, ui.targetOverCount},   {Goal::Frog, ui.targetFrogCount},       {Goal::Ice, ui.targetIceCount},
        {Goal::SpiderWeb, ui.targetWebCount}, {Goal::Jail, ui.targetJailCount},     {Goal::Reaper, ui.targetReaperCount},
        {Goal::TimeBomb, ui.targetTimeBombCount}, {Goal::Bat, ui.targetBatCount},   {Goal::Ghost, ui.targetGhostCount},
        {Goal::GoldKey, ui.targetGoldKeyCount}, {Goal::Cloud, ui.targetCloudCount},
    };
    // Made an object at once, so that no shown goal gives {} and not null.
    json goals = json::object();
    for (const auto& [kind, counter] : singles) {
        // The parent decides whether the goal is listed, as the counter hangs in its goal's group.
        // A hidden counter in a shown group is still listed, with null as its value.
        if (counter != nullptr && IsShown(counter->GetNode().Parent())) goals[std::string(GoalTypeName(kind))] = LabelValue(counter);
    }
    if (IsShown(ui.objGoalStar)) {
        goals[std::string(GoalTypeName(Goal::Star))] = Labels(ui.targetBallsCount);
        // The slot after the last colour, at index colourCount, belongs to the goal of clearing
        // all; it is looked at only while the star group is shown.
        if (IsShown(ui.objTargetBallSlots[UIManager::colourCount])) {
            goals[std::string(GoalTypeName(Goal::ClearAllStar))] = LabelValue(ui.targetAllClearCount);
        }
    }
    if (IsShown(ui.objGoalSpecial)) goals[std::string(GoalTypeName(Goal::Special))] = Labels(ui.targetBombsCount);
    if (IsShown(ui.objGoalColorBox)) goals[std::string(GoalTypeName(Goal::ColorBox))] = Labels(ui.targetColorBoxesCount);
    return goals;
}

json Banners(const UIManager& ui) {
    const std::pair<const platform::Node*, const char*> banners[] = {
        {ui.objStageReadyEffect, "ready"}, {ui.objStageGoEffect, "go"},          {ui.objTimeUpText, "timeUp"},
        {ui.objLevelUpText, "levelUp"},    {ui.objMissionFailText, "missionFail"}, {ui.objGameClearText, "clear"},
        {ui.objRankGameWinText, "rankWin"}, {ui.objFeverEffect, "fever"},        {ui.objTimeWarnChar, "warningCharacter"},
    };
    // The names come in the order of the table above, not in the order the banners appeared.
    json shown = json::array();
    for (const auto& [node, name] : banners) {
        if (IsShown(node)) shown.push_back(name);
    }
    // The chain group is built active with alpha 0, so its own state tells nothing; its character
    // picture is built hidden and is tested instead.
    if (ui.imageChainCharEffect != nullptr && IsShown(&ui.imageChainCharEffect->GetNode())) shown.push_back("chain");
    return shown;
}

}  // namespace

// "12" gives the number 12, while "12/30" stays text because parsing stops at the slash. "+5"
// stays text too, as from_chars takes no plus sign, and so does a number too large for an int.
json LabelValue(const platform::Text* label) {
    if (label == nullptr || !label->GetNode().ActiveInHierarchy()) return nullptr;
    const std::string& text = label->text;
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error == std::errc() && end == text.data() + text.size() && !text.empty()) return number;
    return text;
}

// Gives no section in two cases: another view is current, or the scene has no UIManager.
std::optional<json> HudSection(MainScene& mainScene) {
    if (mainScene.CurrentView() != "game") return std::nullopt;
    const UIManager* found = mainScene.GetScene().Managers().Find<UIManager>();
    if (found == nullptr) return std::nullopt;
    const UIManager& ui = *found;
    // One limit is reported: the time while its group is shown, otherwise the turns left.
    const bool isTime = IsShown(ui.objLimitTime);
    return json{{"score", ui.UiScore()},
                {"limit", LabelValue(isTime ? ui.timeValue : ui.leftTurn)},
                {"limitWarning", IsShown(ui.objLimitCover) || IsShown(ui.aniWarningBlink != nullptr ? &ui.aniWarningBlink->GetNode() : nullptr)},
                {"chainLabel", LabelValue(ui.chainValue)},
                {"banners", Banners(ui)},
                {"goals", GoalCounters(ui)},
                {"flights", ui.releaseEffectList.size()}};
}
