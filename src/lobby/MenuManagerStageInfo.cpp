// The stage-info popup between the stage map and the board: the stage's number and cleared mark,
// the goals of one mission step laid out on a row, the step tabs and the multi-step or time
// frame, and the three pre-stage boosters switched on against gold.

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "core/DBManager.h"
#include "core/HardStageList.h"
#include "core/PlayerInfoManager.h"
#include "core/ResourceManager.h"
#include "hud/HudWidgets.h"
#include "lobby/GameProgress.h"
#include "lobby/MenuManager.h"
#include "platform/Node.h"
#include "platform/Tween.h"
#include "platform/Widgets.h"

namespace {

using hud::Show;
using Goal = DataMaster::GoalType;

// A stage number above this is a rank stage, which has popups of its own.
constexpr int lastNumberedStage = 2000;
constexpr float goalRowY = 5.0f;
constexpr float dangleCoverY = -50.0f;
// Larger combo goals are shown as 999, which keeps the number within the three digit images.
constexpr int comboShownMax = 999;
constexpr int comboDigitSlots = 3;
// Booster 0 has two pictures, for turns and for time; the others have one each, after them.
constexpr int timeVariant = 1;
// The entry in the sprite lists for each booster. Entries 0 and 1 belong to booster 0, so booster
// 1 starts at 2. The first value here is not read by ReadyItemSprite, which takes the variant for
// booster 0.
constexpr std::array<int, PlayerInfoManager::readyItemCount> readyItemSprite{0, 2, 3};
constexpr int japanese = ToInt(DataMaster::LanguageType::Japanese);

// The x of each laid-out entry by their number; six or more all stand in the middle.
constexpr std::array<std::array<float, 5>, 6> goalRowX{{
    {},
    {0.0f},
    {-75.0f, 75.0f},
    {-150.0f, 0.0f, 150.0f},
    {-180.0f, -60.0f, 60.0f, 180.0f},
    {-180.0f, -90.0f, 0.0f, 90.0f, 180.0f},
}};

const DBManager* Db() { return DBManager::GetInstance(); }

void Label(platform::Text* label, int value) { hud::Write(label, value); }

// Gives null for an index past the end. Together with the null checks in the code that uses the
// result, this lets a slot list be shorter than the goal data.
template <typename T>
T* At(const std::vector<T*>& list, std::size_t index) {
    return index < list.size() ? list[index] : nullptr;
}

}  // namespace

// n is the number of entries on the row and j the place of one of them, from 0. Four entries put j
// = 1 at -60; with n = 6, or j outside the row, the result is 0, the middle.
float MenuManager::InfoGoalEntryX(int n, int j) {
    if (n < 1 || j < 0 || j >= n || n >= static_cast<int>(goalRowX.size())) return 0.0f;
    return goalRowX[static_cast<std::size_t>(n)][static_cast<std::size_t>(j)];
}

int MenuManager::OverGoalSpriteIndex(int overCount) { return hud::OverIconIndex(overCount); }

// Opens the popup for the stage the player object already holds, so InitStageInfo has to come
// before. It starts at mission step 0. The boosters are set once here and not in
// SetMissionInfoFrameUI, because changing the step tab must leave the player's choice alone.
void MenuManager::OnClickedPopupInfoButton() {
    const PlayerInfoManager* player = PlayerInfoManager::GetInstance();
    if (player == nullptr || player->StageNum() > lastNumberedStage) return;
    SetAllBlackFrame(false);
    Show(objInfoPopup, true);
    hud::Replay(tweenPositionPopupInfo);
    SetMissionInfoButtonMark(0);
    SetMissionInfoFrameUI(0);
    ResetReadyItems();
}

void MenuManager::OnClickedMissionInfoStepButton(int index) {
    Show(objMissionStepTutoArrow, false);
    SetMissionInfoButtonMark(index);
    SetMissionInfoFrameUI(index);
}

void MenuManager::OnClickedMissionStepTutoButton() { Show(objMissionStepTutoArrow, false); }

// Redraws everything that depends on the step. The order matters: FillInfoGoalCounts switches
// slots on or off and returns the entry count, LayOutInfoGoals then collects the slots that are
// active, and the covers use the same count to stand under the same x. The Db() check here also
// serves the helpers, which use the pointer without testing it.
void MenuManager::SetMissionInfoFrameUI(int missionStep) {
    const PlayerInfoManager* player = PlayerInfoManager::GetInstance();
    if (player == nullptr || Db() == nullptr) return;
    const int stage = player->StageNum();
    FillInfoHeader(stage, missionStep);
    FillInfoSteps(stage, missionStep);
    const int entryCount = FillInfoGoalCounts(stage, missionStep);
    LayOutInfoGoals(stage, missionStep, entryCount);
    FillInfoDangleCovers(stage, missionStep, entryCount);
}

void MenuManager::FillInfoHeader(int stage, int missionStep) {
    const ResourceManager* r = ResourceManager::GetInstance();
    if (r != nullptr) hud::Picture(imageMissionWinFrame, IsHardStage(stage) ? r->missionWinHardSprite : r->missionWinNormalSprite);
    const GameProgress* progress = GameProgress::GetInstance();
    // Entry 1 is the cleared mark. It needs stored progress above 0 for the stage, so a missing
    // GameProgress shows the stage as not cleared.
    Show(At(objScoreStar, 1), progress != nullptr && progress->GetData(stage) > 0);
    Label(textStagePopupLevelNum, stage);

    const GoalTypeSet goals = Db()->GetGoalType(stage, missionStep);
    const auto holds = [&goals](Goal kind) { return goals.Contains(kind); };
    // Both star goals share one container, so it is handled apart from the table below, where each
    // container answers to a single kind.
    Show(objInfoGoalStars, holds(Goal::Star) || holds(Goal::ClearAllStar));
    const std::pair<platform::Node*, Goal> containers[] = {
        {objInfoGoalSpecials, Goal::Special}, {objInfoGoalScore, Goal::Score},     {objInfoGoalBoss, Goal::Boss},
        {objInfoGoalRock, Goal::Rock},         {objInfoGoalBat, Goal::Bat},         {objInfoGoalGhost, Goal::Ghost},
        {objInfoGoalJelly, Goal::Jelly},       {objInfoGoalFrog, Goal::Frog},       {objInfoGoalIce, Goal::Ice},
        {objInfoGoalWeb, Goal::SpiderWeb},     {objInfoGoalJail, Goal::Jail},       {objInfoGoalReaper, Goal::Reaper},
        {objInfoGoalTimeBomb, Goal::TimeBomb}, {objInfoGoalDrop, Goal::Drop},       {objInfoGoalUFO, Goal::UFO},
        {objInfoGoalOver, Goal::Over},         {objInfoGoalGoldKey, Goal::GoldKey}, {objInfoGoalColorBoxes, Goal::ColorBox},
        {objInfoGoalCombo, Goal::Combo},       {objInfoGoalCloud, Goal::Cloud},
    };
    // Containers are also switched off here, not only on. Otherwise a goal of the step or stage
    // shown before would remain on the popup.
    for (const auto& [container, kind] : containers) Show(container, holds(kind));
}

void MenuManager::FillInfoSteps(int stage, int missionStep) {
    // Counts the steps beyond the first, held to 0 to 2. With 1, tabs 0 and 1 are shown, lock 0 is
    // off and the locks from 1 on are up, and the count image at index 1 is chosen.
    const auto further = static_cast<std::size_t>(std::clamp(Db()->GetStepCount(stage), 0, 2));
    for (std::size_t i = 0; i < objMissionInfoStepLock.size(); ++i) Show(objMissionInfoStepLock[i], i >= further);
    for (std::size_t i = 0; i < objMissionInfoStepButtons.size(); ++i) Show(objMissionInfoStepButtons[i], i <= further);
    const PlayerInfoManager* player = PlayerInfoManager::GetInstance();
    const bool isJapanese = player != nullptr && ToInt(player->LangType()) == japanese;
    // At most one image of the two lists is on: the language picks the list and the number of
    // further steps picks the entry.
    for (std::size_t i = 0; i < objMissionInfoCountImage.size(); ++i) Show(objMissionInfoCountImage[i], !isJapanese && i == further);
    for (std::size_t i = 0; i < objMissionInfoCountJpImage.size(); ++i) Show(objMissionInfoCountJpImage[i], isJapanese && i == further);

    const ResourceManager* r = ResourceManager::GetInstance();
    const bool isMultiStep = further > 0;
    const bool isTimeStep = Db()->GetLimitType(stage, missionStep) == DataMaster::LimitType::Time;
    Show(imageReadyMissionFrame, isMultiStep || isTimeStep);
    if (r != nullptr && (isMultiStep || isTimeStep)) {
        // A stage with several steps takes the multi-step picture even when the current step is
        // also limited by time. A single step against time gets the time picture, and with neither
        // the frame stays hidden.
        hud::Picture(imageReadyMissionFrame, isMultiStep ? r->readyMissionMultiSprite : r->readyMissionTimeSprite);
    }
    Show(objInfoAllClearMark, true);
    Show(textGoalScoreAllCount, false);
}

// Writes the numbers and returns how many entries the row is laid out for. A star colour, special
// or coloured box adds one when shown, and each other kind in the goal set adds one. Score and
// combo add nothing: they have containers of their own and no slot on the row.
int MenuManager::FillInfoGoalCounts(int stage, int missionStep) {
    const DBManager& db = *Db();
    const GoalTypeSet goals = db.GetGoalType(stage, missionStep);
    const ResourceManager* r = ResourceManager::GetInstance();
    int n = 0;

    if (goals.Contains(Goal::Star) || goals.Contains(Goal::ClearAllStar)) {
        const std::array<int, 5> wanted = db.GetStarGoalList(stage, missionStep);
        const std::array<int, 5> cleared = db.GetClearStarList(stage, missionStep);
        // When all five colours are to be cleared, the single colour slots are turned off and the
        // last star slot stands for them together.
        const bool isAllColours = std::all_of(cleared.begin(), cleared.end(), [](int c) { return c != 0; });
        for (std::size_t i = 0; i < textGoalStarsCount.size() && i < wanted.size(); ++i) {
            // A colour is shown for a number to collect, for being cleared entirely, or both. With
            // wanted {3,0,0,0,0} and cleared {0,1,0,0,0}, slot 0 shows 3, slot 1 shows the clear
            // mark without a number, and n grows by 2.
            const bool isShown = (wanted[i] > 0 || cleared[i] > 0) && !isAllColours;
            Show(At(transSlotGoalStars, i), isShown);
            if (!isShown) continue;
            Show(textGoalStarsCount[i], wanted[i] > 0);
            Label(textGoalStarsCount[i], wanted[i]);
            Show(At(objInfoStarAllClearMark, i), cleared[i] > 0);
            ++n;
        }
        if (!transSlotGoalStars.empty()) Show(transSlotGoalStars.back(), isAllColours);
    }
    if (goals.Contains(Goal::Special)) {
        const std::array<int, 7> specials = db.GetSpecialGoalList(stage, missionStep);
        for (std::size_t i = 0; i < specials.size(); ++i) {
            // The slot is switched before the skip, so a special left from another step is turned
            // off when its count is 0.
            Show(At(transSlotGoalSpecials, i), specials[i] > 0);
            if (specials[i] <= 0) continue;
            Label(At(textGoalSpecialsCount, i), specials[i]);
            ++n;
        }
    }
    if (goals.Contains(Goal::Score)) Label(textGoalScoreCount, db.GetGoalScore(stage, missionStep));
    if (goals.Contains(Goal::Combo)) {
        // The clamp bounds the string to three digits and keeps out a minus sign, which would
        // break the digit lookup below. For 45, image 2 gets the 4, image 1 gets the 5 and image 0
        // is hidden; 1200 is shown as 999.
        const std::string digits = std::to_string(std::clamp(db.GetComboGoalCount(stage, missionStep), 0, comboShownMax));
        // The last image holds the first digit; the digits run towards image 0.
        for (int slot = 0; slot < comboDigitSlots; ++slot) {
            platform::Image* image = imageGoalComboCountTexts[static_cast<std::size_t>(comboDigitSlots - 1 - slot)];
            const bool isUsed = slot < static_cast<int>(digits.size());
            Show(image, isUsed);
            if (isUsed && image != nullptr && r != nullptr) image->sprite = r->comboCountSprites[digits[static_cast<std::size_t>(slot)] - '0'];
            hud::NativeSize(image);
        }
    }
    if (goals.Contains(Goal::Boss)) {
        const char16_t letter = db.GetBossType(stage, missionStep);
        // Letter B takes icon 1 and C icon 2; any other letter falls back to icon 0.
        if (r != nullptr) hud::Picture(imageGoalBossIcon, r->goalInfoBossIconSprites[letter == u'B' ? 1 : letter == u'C' ? 2 : 0]);
        Label(textGoalBossCount, db.GetBossCount(stage, missionStep));
        ++n;
    }
    // Kinds with coloured or covered forms show one sum: 4 bats and 2 coloured bats read as 6 on
    // one label. The getters run for the whole table, and the loop below drops the kinds the step
    // does not have.
    const std::pair<Goal, std::pair<platform::Text*, int>> singles[] = {
        {Goal::Rock, {textGoalRockCount, db.GetRockGoalCount(stage, missionStep)}},
        {Goal::Bat, {textGoalBatCount, db.GetBatGoalCount(stage, missionStep) + db.GetColorBatGoalCount(stage, missionStep)}},
        {Goal::Ghost, {textGoalGhostCount, db.GetGhostGoalCount(stage, missionStep) + db.GetColorGhostGoalCount(stage, missionStep)}},
        {Goal::Jelly, {textGoalJellyCount, db.GetJellyGoalCount(stage, missionStep)}},
        {Goal::Frog, {textGoalFrogCount, db.GetFrogGoalCount(stage, missionStep)}},
        {Goal::Ice, {textGoalIceCount, db.GetIceGoalCount(stage, missionStep)}},
        {Goal::SpiderWeb, {textGoalWebCount, db.GetWebGoalCount(stage, missionStep)}},
        {Goal::Jail, {textGoalJailCount, db.GetJailGoalCount(stage, missionStep) + db.GetJailCoverGoalCount(stage, missionStep) +
                                             db.GetJailCover2GoalCount(stage, missionStep)}},
        {Goal::Reaper, {textGoalReaperCount, db.GetReaperGoalCount(stage, missionStep)}},
        {Goal::TimeBomb, {textGoalTimeBombCbount, db.GetTimeBombGoalCount(stage, missionStep)}},
        {Goal::Drop, {textGoalDropCount, db.GetDropGoalCount(stage, missionStep) + db.GetDropCoverGoalCount(stage, missionStep) +
                                             db.GetDropCover2GoalCount(stage, missionStep)}},
        {Goal::UFO, {textGoalUFOCount, db.GetUFOGoalCount(stage, missionStep) + db.GetUFOCoverGoalCount(stage, missionStep) +
                                           db.GetUFOCover2GoalCount(stage, missionStep)}},
    };
    for (const auto& [kind, label] : singles) {
        if (!goals.Contains(kind)) continue;
        Label(label.first, label.second);
        ++n;
    }
    if (goals.Contains(Goal::Over)) {
        Label(textGoalOverCount, db.GetOverGoal(stage, missionStep));
        if (r != nullptr) hud::Picture(imageOverGoalInfo, r->overGoalSprite[OverGoalSpriteIndex(db.GetOverCount(stage, missionStep))]);
        ++n;
    }
    if (goals.Contains(Goal::GoldKey)) {
        Label(textGoalGoldKeyCount, db.GetGoldKeyGoalCount(stage, missionStep));
        ++n;
    }
    if (goals.Contains(Goal::Cloud)) {
        Label(textGoalCloudCount, db.GetCloudGoalCount(stage, missionStep));
        ++n;
    }
    if (goals.Contains(Goal::ColorBox)) {
        // The order Y, G, B, P, R has to match the order of the slots and labels, since the index
        // alone joins a count to its box.
        const std::array<int, 5> boxes = {db.GetColorBoxYGoalCount(stage, missionStep), db.GetColorBoxGGoalCount(stage, missionStep),
                                          db.GetColorBoxBGoalCount(stage, missionStep), db.GetColorBoxPGoalCount(stage, missionStep),
                                          db.GetColorBoxRGoalCount(stage, missionStep)};
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            Show(At(transSlotGoalColorBoxes, i), boxes[i] > 0);
            if (boxes[i] <= 0) continue;
            Label(At(textGoalColorBoxesCount, i), boxes[i]);
            ++n;
        }
    }
    return n;
}

// Collects the active slots from left to right in the order of the code: stars, specials, the
// single kinds, then the coloured boxes. The list is a member, so it is emptied first and holds
// the entries of the step shown last.
void MenuManager::LayOutInfoGoals(int stage, int missionStep, int entryCount) {
    const GoalTypeSet goals = Db()->GetGoalType(stage, missionStep);
    infoGoalEntries.clear();
    const auto meet = [this](Goal kind, platform::Node* slot) {
        // The active flag is what FillInfoGoalCounts left on the star, special and box slots, so
        // running this before it would place the slots of the previous step.
        if (slot != nullptr && slot->ActiveSelf()) infoGoalEntries.push_back({kind, slot});
    };
    if (goals.Contains(Goal::Star) || goals.Contains(Goal::ClearAllStar)) {
        for (platform::Node* slot : transSlotGoalStars) meet(Goal::Star, slot);
    }
    if (goals.Contains(Goal::Special)) {
        for (platform::Node* slot : transSlotGoalSpecials) meet(Goal::Special, slot);
    }
    const std::pair<Goal, platform::Node*> singles[] = {
        {Goal::Boss, transSlotGoalBoss},         {Goal::Rock, transSlotGoalRock},     {Goal::Bat, transSlotGoalBat},
        {Goal::Ghost, transSlotGoalGhost},       {Goal::Jelly, transSlotGoalJelly},   {Goal::Frog, transSlotGoalFrog},
        {Goal::Ice, transSlotGoalIce},           {Goal::SpiderWeb, transSlotGoalWeb}, {Goal::Jail, transSlotGoalJail},
        {Goal::Reaper, transSlotGoalReaper},     {Goal::TimeBomb, transSlotGoalTimeBomb}, {Goal::Drop, transSlotGoalDrop},
        {Goal::UFO, transSlotGoalUFO},           {Goal::Over, transSlotGoalOver},     {Goal::GoldKey, transSlotGoalGoldKey},
        {Goal::Cloud, transSlotGoalCloud},
    };
    for (const auto& [kind, slot] : singles) {
        if (goals.Contains(kind)) meet(kind, slot);
    }
    if (goals.Contains(Goal::ColorBox)) {
        for (platform::Node* slot : transSlotGoalColorBoxes) meet(Goal::ColorBox, slot);
    }
    // Bounded by both numbers, because the list and the count are made separately. The x comes
    // from the count: three entries stand at -150, 0 and 150, all at y 5.
    for (std::size_t j = 0; j < infoGoalEntries.size() && static_cast<int>(j) < entryCount; ++j) {
        infoGoalEntries[j].slot->localPosition = {InfoGoalEntryX(entryCount, static_cast<int>(j)), goalRowY, 0.0f};
    }
}

void MenuManager::FillInfoDangleCovers(int stage, int missionStep, int entryCount) {
    // All covers go off first. This clears the previous step and also lets the active flag below
    // tell whether a cover was already placed in this pass.
    for (platform::Node* cover : transSlotDangleCovers) Show(cover, false);
    const std::array<int, 5> hps = Db()->GetDangleHps(stage, missionStep);
    const std::array<int, 5> types = Db()->GetDangleType(stage, missionStep);
    const std::string codes = Db()->GetDangleCover(stage, missionStep);
    // The three lists are read side by side, and a cover code shorter than five characters ends
    // the loop early. A dangle needs hit points above 0 and the character '1' at its place.
    for (std::size_t d = 0; d < hps.size() && d < types.size() && d < codes.size(); ++d) {
        if (hps[d] <= 0 || codes[d] != '1') continue;
        // Positive types count from 1 and are moved down to a row index, while 0 stays 0. Type 2
        // gives index 1, which in a row of three entries stands at x 0, y -50.
        const int t = types[d] > 0 ? types[d] - 1 : types[d];
        if (t < 0 || t >= static_cast<int>(transSlotDangleCovers.size()) || t >= entryCount) continue;
        platform::Node* cover = transSlotDangleCovers[static_cast<std::size_t>(t)];
        // Two dangles can lead to the same index; the first one places the cover and later ones
        // are passed over.
        if (cover == nullptr || cover->ActiveSelf()) continue;
        cover->SetActive(true);
        cover->localPosition = {InfoGoalEntryX(entryCount, t), dangleCoverY, 0.0f};
    }
}

namespace {

// The picture entry of booster `index`, booster 0 in the variant `variant`.
int ReadyItemSprite(int index, int variant) { return index == 0 ? variant : readyItemSprite[static_cast<std::size_t>(index)]; }

// Reads a booster's state from its picture: it is on when the image shows one of the sprites of
// the switched-on list. SetReadyItemButton sums its prices this way.
bool IsOnSprite(const platform::Image* image, const ResourceManager& r) {
    if (image == nullptr) return false;
    const auto& on = r.readyItemsBuyOn.Entries();
    return std::find(on.begin(), on.end(), image->sprite) != on.end();
}

// Booster 0 keeps the variant its image shows now.
int ShownVariant(const platform::Image* image, const ResourceManager& r) {
    if (image == nullptr) return 0;
    return image->sprite == r.readyItemsBuyOn[timeVariant] || image->sprite == r.readyItemsBuyOff[timeVariant] ? timeVariant : 0;
}

}  // namespace

// Brings pictures and flags together when the popup opens, which the price sum in
// SetReadyItemButton relies on. The limit is taken from step 0, and without a database booster 0
// shows the turns picture.
void MenuManager::ResetReadyItems() {
    // The images show what the flags hold, so that a booster chosen before and still on is seen,
    // and booster 0 shows the limit the stage has: turns or time.
    const ResourceManager* r = ResourceManager::GetInstance();
    const PlayerInfoManager* player = PlayerInfoManager::GetInstance();
    if (r == nullptr || player == nullptr) return;
    const DBManager* db = Db();
    const bool isTime = db != nullptr && db->GetLimitType(player->StageNum(), 0) == DataMaster::LimitType::Time;
    for (std::size_t i = 0; i < imageReadyItems.size(); ++i) {
        const int entry = ReadyItemSprite(static_cast<int>(i), isTime ? timeVariant : 0);
        const bool isOn = player->IsReadyItems()[i];
        hud::Picture(imageReadyItems[i], isOn ? r->readyItemsBuyOn[entry] : r->readyItemsBuyOff[entry]);
    }
}

void MenuManager::OnClickedBuyReadyItemButton(int index) {
    const PlayerInfoManager* player = PlayerInfoManager::GetInstance();
    if (player == nullptr || index < 0 || index >= PlayerInfoManager::readyItemCount) return;
    // Passes on the opposite of the present flag, so one button both chooses and drops a booster.
    SetReadyItemButton(index, !player->IsReadyItems()[static_cast<std::size_t>(index)]);
}

void MenuManager::SetReadyItemButton(int index, bool isOn) {
    const ResourceManager* r = ResourceManager::GetInstance();
    PlayerInfoManager* player = PlayerInfoManager::GetInstance();
    if (r == nullptr || player == nullptr) return;
    if (index < 0 || index >= static_cast<int>(imageReadyItems.size()) || index >= r->readyItemsBuyOn.Length() ||
        index >= r->readyItemsBuyOff.Length()) {
        return;
    }
    // The boosters already chosen have to be paid for as well, so their prices count towards the
    // new one. If those on cost 100 and 200 and the next costs 300, 600 gold is enough and 599
    // opens the charge popup.
    int total = 0;
    for (std::size_t i = 0; i < imageReadyItems.size(); ++i) {
        if (IsOnSprite(imageReadyItems[i], *r)) total += PlayerInfoManager::readyItemPrices[i];
    }
    const auto slot = static_cast<std::size_t>(index);
    // Switching off is not tested against the gold, and on the free stage the price does not
    // matter. On refusal neither the picture nor the flag has changed yet.
    if (isOn && player->Gold() < total + PlayerInfoManager::readyItemPrices[slot] && player->StageNum() != PlayerInfoManager::freeReadyItemStage) {
        ShowChargePopup();
        return;
    }
    platform::Image* image = imageReadyItems[slot];
    // The variant has to be read while the old picture is still there: booster 0 showing the time
    // picture, entry 1, changes to entry 1 of the other list and keeps its time form.
    const int entry = ReadyItemSprite(index, ShownVariant(image, *r));
    hud::Picture(image, isOn ? r->readyItemsBuyOn[entry] : r->readyItemsBuyOff[entry]);
    player->SetReadyItem(index, isOn);
}

// The way a booster is switched on by a watched ad: it skips the gold test of SetReadyItemButton
// but sets both picture and flag as that method does, so the two stay in step.
void MenuManager::OnRewardedAdRewardReadyItem(int index) {
    const ResourceManager* r = ResourceManager::GetInstance();
    PlayerInfoManager* player = PlayerInfoManager::GetInstance();
    if (r == nullptr || player == nullptr) return;
    if (index < 0 || index >= static_cast<int>(imageReadyItems.size()) || index >= r->readyItemsBuyOn.Length() ||
        index >= r->readyItemsBuyOff.Length()) {
        return;
    }
    platform::Image* image = imageReadyItems[static_cast<std::size_t>(index)];
    hud::Picture(image, r->readyItemsBuyOn[ReadyItemSprite(index, ShownVariant(image, *r))]);
    player->SetReadyItem(index, true);
}
