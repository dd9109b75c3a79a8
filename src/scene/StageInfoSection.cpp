// The control interface's view of the stage-info popup.
#include "scene/StageInfoSection.h"

#include <cstddef>
#include <string>

#include "core/DBManager.h"
#include "core/GoalTypeSet.h"
#include "core/HardStageList.h"
#include "core/PlayerInfoManager.h"
#include "core/ResourceManager.h"
#include "lobby/GameProgress.h"
#include "lobby/MenuManager.h"
#include "platform/Node.h"
#include "platform/Widgets.h"

namespace {

using nlohmann::json;

// A null node counts as hidden, and so does an active node under an inactive parent.
bool IsShown(const platform::Node* node) { return node != nullptr && node->ActiveInHierarchy(); }

// A label as a player reads it: its number when it holds one, null while it is hidden.
json Reading(const platform::Text* label) {
    if (label == nullptr || !label->GetNode().ActiveInHierarchy()) return nullptr;
    // stoi throws on text without a leading number and on a number too large for an int. Both
    // cases, and the empty label, fall through to returning the text.
    try {
        std::size_t used = 0;
        const int value = std::stoi(label->text, &used);
        // stoi stops at the first character that is no digit, so the whole label must have been
        // used. "12" gives 12, while "12/30" uses two of five characters and stays text.
        if (used == label->text.size()) return value;
    } catch (const std::exception&) {
    }
    return label->text;
}

// Null while the flag is hidden or the resources are missing. Any sprite other than the multi one
// is reported as time.
json Frame(const MenuManager& menu, const ResourceManager* r) {
    if (!IsShown(menu.imageReadyMissionFrame ? &menu.imageReadyMissionFrame->GetNode() : nullptr) || r == nullptr) return nullptr;
    return menu.imageReadyMissionFrame->sprite == r->readyMissionMultiSprite ? "multi" : "time";
}

// Reads the step from the tab marks themselves, counted from 0. With no mark shown it answers 0,
// the first step.
int MarkedStep(const MenuManager& menu) {
    for (std::size_t i = 0; i < menu.objMissionInfoStepMark.size(); ++i) {
        if (IsShown(menu.objMissionInfoStepMark[i])) return static_cast<int>(i);
    }
    return 0;
}

}  // namespace

std::optional<json> StageInfoSection(MainScene& mainScene) {
    const auto& managers = mainScene.GetScene().Managers();
    const MenuManager* menu = managers.Find<MenuManager>();
    const PlayerInfoManager* player = managers.Find<PlayerInfoManager>();
    // A closed popup gives no section at all, which differs from a section with null fields.
    if (menu == nullptr || player == nullptr || !IsShown(menu->objInfoPopup)) return std::nullopt;
    const ResourceManager* r = managers.Find<ResourceManager>();
    const int stage = player->StageNum();

    json goals = json::array();
    for (const MenuManager::InfoGoalEntry& entry : menu->InfoGoalEntries()) {
        // The count label is looked up by the name the popup's builder gives it. A slot without
        // one, or with a hidden one, reports null.
        const platform::Node* count = entry.slot->Find("Count");
        goals.push_back({{"kind", std::string(GoalTypeName(entry.kind))},
                         {"slot", entry.slot->Name()},
                         {"count", Reading(count != nullptr ? count->GetComponent<platform::Text>() : nullptr)},
                         {"x", entry.slot->localPosition.x}});
    }
    json boosters = json::array();
    for (int i = 0; i < PlayerInfoManager::readyItemCount; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        // The button name repeats the one BuildBoosters gives its node, counted from 1, while the
        // arrays are read from 0.
        boosters.push_back({{"button", "ReadyItem" + std::to_string(i + 1) + "Button"},
                            {"on", player->IsReadyItems()[slot]},
                            {"price", PlayerInfoManager::readyItemPrices[slot]}});
    }
    const GameProgress* progress = managers.Find<GameProgress>();
    const DBManager* db = managers.Find<DBManager>();
    // missionStep counts from 0 but steps is a total: a GetStepCount of 2 gives 3 steps, the last
    // being step 2. Without the database steps is 1. The combo goal comes from the database
    // because the popup draws it as digit pictures, with no text to read.
    return json{{"stage", stage},
                {"missionStep", MarkedStep(*menu)},
                {"steps", db != nullptr ? db->GetStepCount(stage) + 1 : 1},
                {"cleared", progress != nullptr && progress->GetData(stage) > 0},
                {"hard", IsHardStage(stage)},
                {"frame", Frame(*menu, r)},
                {"goals", std::move(goals)},
                {"score", IsShown(menu->objInfoGoalScore) ? Reading(menu->textGoalScoreCount) : json(nullptr)},
                {"combo", IsShown(menu->objInfoGoalCombo) && db != nullptr ? json(db->GetComboGoalCount(stage, MarkedStep(*menu))) : json(nullptr)},
                {"boosters", std::move(boosters)}};
}
