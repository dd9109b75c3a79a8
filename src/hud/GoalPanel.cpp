// The slice of UIManager that sets the goal panel up for a mission step: which goal groups show,
// the slots of each kind, and where the shown slots stand.
#include <algorithm>
#include <span>
#include <string>
#include <utility>

#include "core/DBManager.h"
#include "core/PlayerInfoManager.h"
#include "core/ResourceManager.h"
#include "hud/HudWidgets.h"
#include "hud/UIManager.h"

namespace {

using Goal = DataMaster::GoalType;

// The shown slots share this y, so only their x changes with how many there are.
constexpr float slotY = 50.0f;
// A cover takes the x of its slot but this higher y: 160 against the slots' 50.
constexpr float topCoverY = 160.0f;
// The all-clear tutorial counts its goal down from here.
constexpr int tutorialAllClearCount = 25;

// The x of each of n shown slots; every slot stands in the middle when there are more than the
// panel lays out.
std::vector<float> SlotXs(int n) {
    // Neighbours stand 60 apart and the row is centred on 0, so slot i of n stands at (i - (n - 1)
    // / 2) * 60: with four slots the first is at -1.5 * 60 = -90. A new case should keep both
    // properties, because the covers use the same positions.
    switch (n) {
        case 1: return {0.0f};
        case 2: return {-30.0f, 30.0f};
        case 3: return {-60.0f, 0.0f, 60.0f};
        case 4: return {-90.0f, -30.0f, 30.0f, 90.0f};
        case 5: return {-120.0f, -60.0f, 0.0f, 60.0f, 120.0f};
        // The clamp to 0 matters because a negative n cast to size_t would ask for an enormous
        // vector. Zero gives an empty vector, and SetPosCountSlots then places nothing.
        default: return std::vector<float>(static_cast<std::size_t>(std::max(n, 0)), 0.0f);
    }
}

// The goal slot a dangle's cover stands over: its type less one, or the type itself when that is 0
// or less; -1 for a negative type, which stands over no slot.
int CoveredSlot(int dangleType) {
    // Types 1 and 0 both give slot 0, type 3 gives slot 2, and -1 stays negative and comes back as
    // -1.
    const int slot = dangleType > 0 ? dangleType - 1 : dangleType;
    return slot >= 0 ? slot : -1;
}

}  // namespace

// Maps a goal kind to its widgets, in the order group, slot, counter, clear icon, scale tween. The
// loops and single-slot methods here go through it, so a new single-counter kind needs a case here
// and an entry in each kind list below that should handle it. GoldKey and Cloud have no tween, so
// whoever uses that field must expect null.
UIManager::SingleGoal UIManager::Single(Goal kind) const {
    switch (kind) {
        case Goal::Boss: return {objGoalBoss, objTargetBossSlot, targetBossCount, objBossClearIconAfter, tweenScaleTargetBoss};
        case Goal::Rock: return {objGoalRock, objTargetRockSlot, targetRockCount, objRockClearIcon, tweenScaleTargetRock};
        case Goal::Jelly: return {objGoalJelly, objTargetJellySlot, targetJellyCount, objJellyClearIcon, tweenScaleTargetJelly};
        case Goal::Drop: return {objGoalDrop, objTargetDropSlot, targetDropCount, objDropClearIcon, tweenScaleTargetDrop};
        case Goal::UFO: return {objGoalUFO, objTargetUFOSlot, targetUFOCount, objUFOClearIcon, tweenScaleTargetUFO};
        case Goal::Over: return {objGoalOver, objTargetOverSlot, targetOverCount, objOverClearIcon, tweenScaleTargetOver};
        case Goal::Frog: return {objGoalFrog, objTargetFrogSlot, targetFrogCount, objFrogClearIcon, tweenScaleTargetFrog};
        case Goal::Ice: return {objGoalIce, objTargetIceSlot, targetIceCount, objIceClearIcon, tweenScaleTargetIce};
        case Goal::SpiderWeb: return {objGoalWeb, objTargetWebSlot, targetWebCount, objWebClearIcon, tweenScaleTargetWeb};
        case Goal::Jail: return {objGoalJail, objTargetJailSlot, targetJailCount, objJailClearIcon, tweenScaleTargetJail};
        case Goal::Reaper:
            return {objGoalReaper, objTargetReaperSlot, targetReaperCount, objReaperClearIcon, tweenScaleTargetReaper};
        case Goal::TimeBomb:
            return {objGoalTimeBomb, objTargetTimeBombSlot, targetTimeBombCount, objTimeBombClearIcon, tweenScaleTargetTimeBomb};
        case Goal::Bat: return {objGoalBat, objTargetBatSlot, targetBatCount, objBatClearIcon, tweenScaleTargetBat};
        case Goal::Ghost: return {objGoalGhost, objTargetGhostSlot, targetGhostCount, objGhostClearIcon, tweenScaleTargetGhost};
        case Goal::GoldKey: return {objGoalGoldKey, objTargetGoldKeySlot, targetGoldKeyCount, objGoldKeyClearIcon, nullptr};
        case Goal::Cloud: return {objGoalCloud, objTargetCloudSlot, targetCloudCount, objCloudClearIcon, nullptr};
        // Kinds with several slots, such as Star or Special, and kinds such as Score or Combo end
        // up here and get an empty record.
        default: return {};
    }
}

// Goes by the slot's visibility and the counter's text, not by whether the counter itself is
// visible. Hiding a counter, as SetActiveAllMissionClearMark does, therefore doesn't change the
// answer by itself.
bool UIManager::IsOpen(const platform::Node* slot, const platform::Text* counter) {
    return hud::IsShown(slot) && counter != nullptr && !counter->text.empty();
}

// A kind that Single doesn't know has a null counter and so counts as not open.
bool UIManager::IsSingleGoalOpen(Goal kind) const {
    const SingleGoal goal = Single(kind);
    return IsOpen(goal.slot, goal.counter);
}

// Sets each listed group on or off from the set, so groups left over from an earlier step are
// hidden as well. It handles groups only; the slots inside them are shown and counted by the Init
// methods.
void UIManager::SetGameGoalUI(const GoalTypeSet& goals) {
    // Star and ClearAllStar share one group, because the all-clear slot is one more entry in the
    // ball slots.
    const std::pair<platform::Node*, bool> groups[] = {
        {objGoalStar, goals.Contains(Goal::Star) || goals.Contains(Goal::ClearAllStar)},
        {objGoalSpecial, goals.Contains(Goal::Special)},
        {objGoalScore, goals.Contains(Goal::Score)},
        {objGoalCombo, goals.Contains(Goal::Combo)},
        {objGoalColorBox, goals.Contains(Goal::ColorBox)},
    };
    for (const auto& [group, isOn] : groups) hud::Show(group, isOn);
    for (const Goal kind : {Goal::Boss, Goal::Rock, Goal::Jelly, Goal::Drop, Goal::UFO, Goal::Over, Goal::Frog, Goal::Ice,
                            Goal::SpiderWeb, Goal::Jail, Goal::Reaper, Goal::TimeBomb, Goal::Bat, Goal::Ghost,
                            Goal::GoldKey, Goal::Cloud}) {
        hud::Show(Single(kind).group, goals.Contains(kind));
    }
}

// At most one group is left showing: the turn and time variants of a score or link mode share a
// label, and a type not named here hides all four.
void UIManager::SetRankGameGoalUI(DataMaster::RankGameType type) {
    using Rank = DataMaster::RankGameType;
    hud::Show(objGoalBestScore, type == Rank::TurnScore || type == Rank::TimeScore);
    hud::Show(objGoalBestLink, type == Rank::TurnLink || type == Rank::TimeLink);
    hud::Show(objGoalSurvive, false);
    hud::Show(objGoalBestCombo, type == Rank::Combo);
}

// Builds the all-clear look directly, without the mission data: the star group stays, the colour
// slots are hidden and the combined slot at index colourCount shows the starting count. It leaves
// targetSlotCount alone and places nothing.
void UIManager::SetTutoAllClear() {
    hud::Show(objGoalStar, true);
    for (platform::Node* group : {objGoalSpecial, objGoalScore, objGoalColorBox, objGoalCombo}) hud::Show(group, false);
    for (const Goal kind : {Goal::Boss, Goal::Rock, Goal::Bat, Goal::Ghost, Goal::Jelly, Goal::Frog, Goal::Ice,
                            Goal::SpiderWeb, Goal::Jail, Goal::Reaper, Goal::TimeBomb, Goal::UFO, Goal::Over,
                            Goal::GoldKey, Goal::Cloud}) {
        hud::Show(Single(kind).group, false);
    }
    // Stops before colourCount, as that entry is the combined slot switched on next.
    for (int i = 0; i < colourCount; ++i) hud::Show(objTargetBallSlots[static_cast<std::size_t>(i)], false);
    hud::Show(objTargetBallSlots[colourCount], true);
    hud::Show(objBallsClearIcon[colourCount], false);
    hud::Show(objAllClearMark, false);
    hud::Show(targetAllClearCount, true);
    hud::Write(targetAllClearCount, tutorialAllClearCount);
}

// Swaps counters for clear icons across the panel, or back again when isOn is false. The counters
// are only hidden and keep their text, so switching back needs no rewriting. Boss isn't in the
// list; SetBosssGoalUI handles its icon and counter.
void UIManager::SetActiveAllMissionClearMark(bool isOn) {
    for (platform::Node* icon : objBallsClearIcon) hud::Show(icon, isOn);
    for (platform::Text* counter : targetBallsCount) hud::Show(counter, !isOn);
    for (std::size_t i = 0; i < colourCount; ++i) {
        hud::Show(objColorBoxesClearIcon[i], isOn);
        hud::Show(targetColorBoxesCount[i], !isOn);
    }
    for (std::size_t i = 0; i < bombKindCount; ++i) {
        hud::Show(objBombsClearIcon[i], isOn);
        hud::Show(targetBombsCount[i], !isOn);
    }
    for (const Goal kind : {Goal::Bat, Goal::Ghost, Goal::Drop, Goal::Frog, Goal::Ice, Goal::Jail, Goal::Jelly, Goal::Over,
                            Goal::GoldKey, Goal::Cloud, Goal::Reaper, Goal::Rock, Goal::SpiderWeb, Goal::TimeBomb,
                            Goal::UFO}) {
        const SingleGoal goal = Single(kind);
        hud::Show(goal.clearIcon, isOn);
        hud::Show(goal.counter, !isOn);
    }
}

// A colour can have a count to collect, a clear mark, or both, and each shown colour adds one to
// targetSlotCount. With goal counts 10, 0 and clear counts 0, 1 for the first two colours, the
// first shows its counter and the second its mark.
void UIManager::InitBallCountSlots(const std::array<int, colourCount>& goalCounts,
                                   const std::array<int, colourCount>& clearCounts) {
    // When every colour has a nonzero clear count, the separate colour slots give way to the one
    // combined slot at index colourCount. A single zero among them keeps the separate slots.
    const bool allClear = std::ranges::all_of(clearCounts, [](int clear) { return clear != 0; });
    for (std::size_t i = 0; i < colourCount; ++i) {
        const bool counts = goalCounts[i] > 0;
        const bool clears = clearCounts[i] > 0;
        const bool shown = (counts || clears) && !allClear;
        hud::Show(objTargetBallSlots[i], shown);
        // A hidden slot keeps its old icon, mark and counter state; these are set afresh when the
        // slot is next shown.
        if (!shown) continue;
        hud::Show(objBallsClearIcon[i], false);
        ++targetSlotCount;
        hud::Show(objStarAllClearMarks[i], clears);
        hud::Show(targetBallsCount[i], counts);
    }
    hud::Show(objBallsClearIcon[colourCount], false);
    hud::Show(objTargetBallSlots[colourCount], allClear);
}

// Shows a slot for each bomb kind with a goal of at least 1 and adds it to targetSlotCount. The
// numbers themselves are not written here.
void UIManager::InitBombCountSlots(const std::array<int, bombKindCount>& goalCount) {
    for (std::size_t k = 0; k < bombKindCount; ++k) {
        const bool shown = goalCount[k] >= 1;
        hud::Show(objTargetBombSlots[k], shown);
        if (!shown) continue;
        hud::Show(objBombsClearIcon[k], false);
        ++targetSlotCount;
    }
}

// Follows the same rule as the bomb slots, one slot per colour. There is no combined entry here,
// so the loop covers colours only.
void UIManager::InitColorBoxCountSlots(const std::array<int, colourCount>& goalCount) {
    for (std::size_t k = 0; k < colourCount; ++k) {
        const bool shown = goalCount[k] >= 1;
        hud::Show(objTargetColorBoxSlots[k], shown);
        if (!shown) continue;
        hud::Show(objColorBoxesClearIcon[k], false);
        ++targetSlotCount;
    }
}

// Unlike InitSingleSlot, this also writes the starting number and picks the icon.
void UIManager::InitBossHpSlots(int leftBoss, char bossType) {
    if (leftBoss <= 0) {
        hud::Show(objTargetBossSlot, false);
        return;
    }
    hud::Show(objTargetBossSlot, true);
    ++targetSlotCount;
    hud::Show(objBossClearIconAfter, false);
    hud::Write(targetBossCount, leftBoss);
    // bossType is a character, not a number: '1' picks icon 1, '2' picks icon 2, and anything else
    // falls back to icon 0.
    const int icon = bossType == '1' ? 1 : bossType == '2' ? 2 : 0;
    if (const ResourceManager* r = ResourceManager::GetInstance()) hud::Picture(imageGoalBossIcon, r->goalInfoBossIconSprites[icon]);
}

// Like InitSingleSlot, but the picture depends on the link length passed in overCountLine.
void UIManager::InitOverCountSlots(int count, int overCountLine) {
    if (count <= 0) {
        hud::Show(objTargetOverSlot, false);
        return;
    }
    if (const ResourceManager* r = ResourceManager::GetInstance()) {
        hud::Picture(imageOverGoal, r->overGoalSprite[hud::OverIconIndex(overCountLine)]);
    }
    hud::Show(objTargetOverSlot, true);
    hud::Show(objOverClearIcon, false);
    // Has to come after the goal picture is set above, because it copies that picture's sprite
    // onto the gauge.
    SetOverLinkGaugeIcon();
    ++targetSlotCount;
}

// Shared set-up for kinds with one counter. A positive count shows the slot, clears the last
// step's icon and adds one to targetSlotCount; zero or less hides the slot and adds nothing.
// SetPosCountSlots relies on that total, so it must start at zero for a step and each kind must be
// set up once.
void UIManager::InitSingleSlot(Goal kind, int count) {
    const SingleGoal goal = Single(kind);
    if (count <= 0) {
        hud::Show(goal.slot, false);
        return;
    }
    hud::Show(goal.slot, true);
    hud::Show(goal.clearIcon, false);
    ++targetSlotCount;
}

// These wrappers only fix the kind; the count decides whether the slot shows and isn't written to
// the counter.
void UIManager::InitRockCountSlots(int count) { InitSingleSlot(Goal::Rock, count); }
void UIManager::InitBatCountSlots(int count) { InitSingleSlot(Goal::Bat, count); }
void UIManager::InitGhostCountSlots(int count) { InitSingleSlot(Goal::Ghost, count); }
void UIManager::InitJellyCountSlots(int count) { InitSingleSlot(Goal::Jelly, count); }
void UIManager::InitFrogCountSlots(int count) { InitSingleSlot(Goal::Frog, count); }
void UIManager::InitIceCountSlots(int count) { InitSingleSlot(Goal::Ice, count); }
void UIManager::InitWebCountSlots(int count) { InitSingleSlot(Goal::SpiderWeb, count); }
void UIManager::InitJailCountSlots(int count) { InitSingleSlot(Goal::Jail, count); }
void UIManager::InitReaperCountSlots(int count) { InitSingleSlot(Goal::Reaper, count); }
void UIManager::InitTimeBombCountSlots(int count) { InitSingleSlot(Goal::TimeBomb, count); }
void UIManager::InitDropCountSlots(int count) { InitSingleSlot(Goal::Drop, count); }
void UIManager::InitUFOCountSlots(int count) { InitSingleSlot(Goal::UFO, count); }
void UIManager::InitGoldKeyCountSlots(int count) { InitSingleSlot(Goal::GoldKey, count); }
void UIManager::InitCloudCountSlots(int count) { InitSingleSlot(Goal::Cloud, count); }

// This order is the left-to-right order of the shown slots: balls, bombs, the single kinds, then
// colour boxes. Moving an entry moves its slot on screen, and can also change which slot a dangle
// cover stands over, since covers go by position.
std::vector<platform::Node*> UIManager::SlotsInLayoutOrder() const {
    std::vector<platform::Node*> slots(objTargetBallSlots.begin(), objTargetBallSlots.end());
    slots.insert(slots.end(), objTargetBombSlots.begin(), objTargetBombSlots.end());
    for (const Goal kind : {Goal::Boss, Goal::Rock, Goal::Bat, Goal::Ghost, Goal::Jelly, Goal::Frog, Goal::Ice,
                            Goal::SpiderWeb, Goal::Jail, Goal::Reaper, Goal::TimeBomb, Goal::UFO, Goal::Over,
                            Goal::GoldKey, Goal::Cloud, Goal::Drop}) {
        slots.push_back(Single(kind).slot);
    }
    slots.insert(slots.end(), objTargetColorBoxSlots.begin(), objTargetColorBoxSlots.end());
    return slots;
}

// Run this after the step's Init methods, since it needs both their visibility changes and the
// final targetSlotCount. It spreads the shown slots over the row, then puts a cover above each
// slot that a covered dangle points to.
void UIManager::SetPosCountSlots(int missionStep) {
    const std::vector<float> xs = SlotXs(targetSlotCount);
    std::size_t placed = 0;
    for (platform::Node* slot : SlotsInLayoutOrder()) {
        // Hidden slots use up no position, so shown ones close up. The size test stops the placing
        // once each computed x has been used.
        if (!hud::IsShown(slot) || placed >= xs.size()) continue;
        hud::Place(slot, {xs[placed++], slotY});
    }

    // The covers are cleared before the early return below, so none is left from the previous step
    // even when the player or database is unavailable.
    for (platform::Node* cover : transSlotTopDangleCovers) hud::Show(cover, false);
    const PlayerInfoManager* player = PlayerInfoManager::GetInstance();
    const DBManager* db = DBManager::GetInstance();
    if (player == nullptr || db == nullptr) return;
    const int stage = player->StageNum();
    const std::array<int, dangleCount> hps = db->GetDangleHps(stage, missionStep);
    const std::array<int, dangleCount> types = db->GetDangleType(stage, missionStep);
    const std::string covers = db->GetDangleCover(stage, missionStep);
    for (std::size_t i = 0; i < hps.size(); ++i) {
        // A dangle needs hit points left and a '1' at its own place in the cover string. The
        // string may be shorter than the dangle list, and the dangles past its end then have no
        // cover.
        if (hps[i] <= 0 || i >= covers.size() || covers[i] != '1') continue;
        const int k = CoveredSlot(types[i]);
        // The last test also protects xs, which has exactly targetSlotCount entries when that
        // count is positive: with three slots, k = 3 is skipped.
        if (k < 0 || k >= topDangleCoverCount || k >= targetSlotCount) continue;
        platform::Node* cover = transSlotTopDangleCovers[static_cast<std::size_t>(k)];
        // Two dangles may point at the same slot; the cover is then placed once.
        if (hud::IsShown(cover)) continue;
        hud::Show(cover, true);
        hud::Place(cover, {xs[static_cast<std::size_t>(k)], topCoverY});
    }
}

// Finds the cover again from the dangle's type, so missionStep must be the step the covers were
// set for. Dangles that share a slot share its cover, and hiding it for one hides it for both.
void UIManager::HideTopDangleCover(int dangleNum, int missionStep) {
    const PlayerInfoManager* player = PlayerInfoManager::GetInstance();
    const DBManager* db = DBManager::GetInstance();
    if (player == nullptr || db == nullptr || dangleNum < 0 || dangleNum >= dangleCount) return;
    const std::array<int, dangleCount> types = db->GetDangleType(player->StageNum(), missionStep);
    const int k = CoveredSlot(types[static_cast<std::size_t>(dangleNum)]);
    if (k < 0 || k >= topDangleCoverCount) return;
    platform::Node* cover = transSlotTopDangleCovers[static_cast<std::size_t>(k)];
    if (hud::IsShown(cover)) hud::Show(cover, false);
}
