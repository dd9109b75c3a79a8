// The goal panel's layout: one group per goal kind with its slots, counters, clear icons and
// pulses, the over-link gauge, the rank-mode groups, and the dangle slots under the top frame.
#include <string>

#include "art/HudPictures.h"
#include "core/ResourceManager.h"
#include "hud/UIManager.h"
#include "scene/HudBuilder.h"
#include "scene/HudParts.h"

namespace hudsetup {

namespace {

namespace pic = art::hudart;

// Positions below are relative to their parent, and y grows upwards. A slot thus ends up 26 px
// above the frame's origin: groupsY is -24 and the slot itself stands at 50.
constexpr platform::Vec2 panelAt{0.0f, 552.0f};
// The slots stand at y 50 in their groups, which puts them across the middle of the panel.
constexpr float groupsY = -24.0f;
// Scales the plate alone. The icon is sized separately by iconSide, so a change of one usually
// needs a matching change of the other.
constexpr float slotScale = 0.85f;
constexpr float iconSide = 46.0f;
// Measured in the frame and not in the slots' group, so groupsY does not apply. Its two users add
// 22, which puts their rows at y -40.
constexpr float belowSlotsY = -62.0f;
// Relative to the game node given to BuildDangles, so moving the goal panel does not move the
// dangles.
constexpr float dangleY = 392.0f;
constexpr float dangleSpacing = 118.0f;

// A short-lived bundle of pointers to the parts MakeSlot has just built. Each builder copies the
// ones it needs into the interface's fields and drops the rest; the struct owns nothing.
struct Slot {
    platform::Node* node = nullptr;
    platform::Image* icon = nullptr;
    platform::Text* counter = nullptr;
    platform::Node* clearIcon = nullptr;
    platform::TweenScale* pulse = nullptr;
};

// A goal slot: a plate, the piece's icon fitted to the plate, its counter under it and the check
// that replaces the counter once the goal is met. The pulse pops it when an icon lands.
Slot MakeSlot(platform::Node& group, const std::string& name, std::string_view icon) {
    Slot slot;
    // Every slot is created at the same point, so the slots of a group with several lie on top of
    // each other as built here. Nothing in this code spreads them out.
    slot.node = &Group(group, name, {0.0f, 50.0f}, false);
    Picture(*slot.node, "Plate", pic::slotPlate, {}, slotScale);
    slot.icon = &Icon(*slot.node, "Icon", icon, {}, iconSide);
    LabelLook look;
    look.fontSize = 24;
    look.size = {70.0f, 30.0f};
    slot.counter = &Label(*slot.node, "Count", {0.0f, -30.0f}, look);
    // Keeps the picture's node, since the interface's clear icon fields point to nodes.
    slot.clearIcon = &Picture(*slot.node, "Clear", pic::check, {14.0f, -16.0f}, 0.8f, false).GetNode();
    // Acts on the slot's own node, so the plate, icon, counter and check swell to 1.35 and settle
    // back together.
    slot.pulse = &Scale(*slot.node, 1.35f, 1.0f, 0.3f);
    return slot;
}

// The common text style of the score row, the rank groups and the over-link gauge. The gauge later
// narrows two of its labels, so a change of width here does not reach those.
LabelLook SmallLook(platform::TextAlign align = platform::TextAlign::Center) {
    LabelLook look;
    look.fontSize = 22;
    look.size = {120.0f, 30.0f};
    look.align = align;
    return look;
}

void BuildStarGroup(UIManager& ui, platform::Node& groups, const ResourceManager& r) {
    platform::Node& group = Group(groups, "GoalStar", {}, false);
    ui.objGoalStar = &group;
    // Runs one past the last colour: the extra slot at index colourCount counts all colours
    // together. The slot and clear icon arrays therefore need colourCount + 1 entries, while the
    // per-colour counters, pulses and marks are written below colourCount only.
    for (int c = 0; c <= UIManager::colourCount; ++c) {
        const auto i = static_cast<std::size_t>(c);
        const bool isAll = c == UIManager::colourCount;
        // The conditional also keeps the extra index away from ballSprites, because the unchosen
        // side is not evaluated.
        Slot slot = MakeSlot(group, isAll ? "BallAll" : "Ball" + std::to_string(c), isAll ? pic::allColours : r.ballSprites[c]);
        ui.objTargetBallSlots[i] = slot.node;
        ui.objBallsClearIcon[i] = slot.clearIcon;
        // The all-colours slot has fields of its own for counter, pulse and mark. Its mark is also
        // created without the final false that the per-colour marks get.
        if (isAll) {
            ui.targetAllClearCount = slot.counter;
            ui.tweenScaleTargetStarAll = slot.pulse;
            ui.objAllClearMark = &Picture(*slot.node, "AllClearMark", pic::allClearMark, {-18.0f, 18.0f}).GetNode();
        } else {
            ui.targetBallsCount[i] = slot.counter;
            ui.targetStarScales[i] = slot.pulse;
            ui.objStarAllClearMarks[i] = &Picture(*slot.node, "AllClearMark", pic::allClearMark, {-18.0f, 18.0f}, 1.0f, false).GetNode();
        }
    }
}

void BuildBombGroup(UIManager& ui, platform::Node& groups, const ResourceManager& r) {
    platform::Node& group = Group(groups, "GoalSpecial", {}, false);
    ui.objGoalSpecial = &group;
    // The bomb kind indexes the icon and all four interface arrays, so they must keep the same
    // order and size.
    for (int k = 0; k < UIManager::bombKindCount; ++k) {
        const auto i = static_cast<std::size_t>(k);
        Slot slot = MakeSlot(group, "Bomb" + std::to_string(k), r.bombIconSprites[k]);
        ui.objTargetBombSlots[i] = slot.node;
        ui.targetBombsCount[i] = slot.counter;
        ui.objBombsClearIcon[i] = slot.clearIcon;
        ui.targetSpecialScales[i] = slot.pulse;
    }
}

void BuildColorBoxGroup(UIManager& ui, platform::Node& groups, const ResourceManager& r) {
    platform::Node& group = Group(groups, "GoalColorBox", {}, false);
    ui.objGoalColorBox = &group;
    // Like the bomb group, but the pulse made by MakeSlot is not handed to the interface, so these
    // slots have no field through which to play it.
    for (int c = 0; c < UIManager::colourCount; ++c) {
        const auto i = static_cast<std::size_t>(c);
        Slot slot = MakeSlot(group, "ColorBox" + std::to_string(c), r.colorBoxSprites[c]);
        ui.objTargetColorBoxSlots[i] = slot.node;
        ui.targetColorBoxesCount[i] = slot.counter;
        ui.objColorBoxesClearIcon[i] = slot.clearIcon;
    }
}

// A goal kind of one slot: its group, and where the slot's parts go among the interface's fields.
struct SingleKind {
    // Names the slot as it stands and the group with "Goal" in front: "Boss" gives the slot Boss
    // inside the group GoalBoss.
    const char* name;
    // A string of its own, so the view passed to MakeSlot stays valid while the table is being
    // walked.
    std::string icon;
    // This and the pointers below are addresses of interface fields, through which the loop in
    // BuildSingleGroups stores what it built. All of them must be set except the pulse and image,
    // which may be null.
    platform::Node** group;
    platform::Node** slot;
    platform::Text** counter;
    platform::Node** clearIcon;
    platform::TweenScale** pulse;
    // Set just for kinds whose icon the interface needs to reach later; the default lets the other
    // rows leave it out.
    platform::Image** image = nullptr;
};

void BuildSingleGroups(UIManager& ui, platform::Node& groups, const ResourceManager& r) {
    // Rows are filled by position: group, slot, counter, clear icon, pulse, image. Group, slot and
    // clear icon have the same type, so swapping them still compiles and would send the parts to
    // the wrong fields. A new single-slot goal needs just one more row.
    const SingleKind kinds[] = {
        {"Boss", r.goalInfoBossIconSprites[0], &ui.objGoalBoss, &ui.objTargetBossSlot, &ui.targetBossCount,
         &ui.objBossClearIconAfter, &ui.tweenScaleTargetBoss, &ui.imageGoalBossIcon},
        {"Rock", r.rockSprites[2], &ui.objGoalRock, &ui.objTargetRockSlot, &ui.targetRockCount, &ui.objRockClearIcon,
         &ui.tweenScaleTargetRock},
        {"Jelly", r.ballCoverA, &ui.objGoalJelly, &ui.objTargetJellySlot, &ui.targetJellyCount, &ui.objJellyClearIcon,
         &ui.tweenScaleTargetJelly},
        {"Drop", r.seedBallSprites[0], &ui.objGoalDrop, &ui.objTargetDropSlot, &ui.targetDropCount, &ui.objDropClearIcon,
         &ui.tweenScaleTargetDrop},
        {"UFO", r.ballUFOSprites[2], &ui.objGoalUFO, &ui.objTargetUFOSlot, &ui.targetUFOCount, &ui.objUFOClearIcon,
         &ui.tweenScaleTargetUFO},
        {"Over", r.overGoalSprite[0], &ui.objGoalOver, &ui.objTargetOverSlot, &ui.targetOverCount, &ui.objOverClearIcon,
         &ui.tweenScaleTargetOver, &ui.imageOverGoal},
        {"Frog", r.ballFrogIcon, &ui.objGoalFrog, &ui.objTargetFrogSlot, &ui.targetFrogCount, &ui.objFrogClearIcon,
         &ui.tweenScaleTargetFrog},
        {"Ice", r.iceSprites[5], &ui.objGoalIce, &ui.objTargetIceSlot, &ui.targetIceCount, &ui.objIceClearIcon,
         &ui.tweenScaleTargetIce},
        {"Web", r.webSprite, &ui.objGoalWeb, &ui.objTargetWebSlot, &ui.targetWebCount, &ui.objWebClearIcon,
         &ui.tweenScaleTargetWeb},
        {"Jail", r.ballLockIconSprite, &ui.objGoalJail, &ui.objTargetJailSlot, &ui.targetJailCount, &ui.objJailClearIcon,
         &ui.tweenScaleTargetJail},
        {"Reaper", r.reaperIconSprite, &ui.objGoalReaper, &ui.objTargetReaperSlot, &ui.targetReaperCount,
         &ui.objReaperClearIcon, &ui.tweenScaleTargetReaper},
        {"TimeBomb", r.timeBombIconSprite, &ui.objGoalTimeBomb, &ui.objTargetTimeBombSlot, &ui.targetTimeBombCount,
         &ui.objTimeBombClearIcon, &ui.tweenScaleTargetTimeBomb},
        {"Bat", r.batSprite, &ui.objGoalBat, &ui.objTargetBatSlot, &ui.targetBatCount, &ui.objBatClearIcon,
         &ui.tweenScaleTargetBat},
        {"Ghost", r.ghostSprite, &ui.objGoalGhost, &ui.objTargetGhostSlot, &ui.targetGhostCount, &ui.objGhostClearIcon,
         &ui.tweenScaleTargetGhost},
        {"GoldKey", r.keyBoxIconSprite, &ui.objGoalGoldKey, &ui.objTargetGoldKeySlot, &ui.targetGoldKeyCount,
         &ui.objGoldKeyClearIcon, nullptr},
        {"Cloud", r.cloudSprites[0], &ui.objGoalCloud, &ui.objTargetCloudSlot, &ui.targetCloudCount, &ui.objCloudClearIcon,
         nullptr},
    };
    for (const SingleKind& kind : kinds) {
        platform::Node& group = Group(groups, std::string("Goal") + kind.name, {}, false);
        *kind.group = &group;
        Slot slot = MakeSlot(group, kind.name, kind.icon);
        *kind.slot = slot.node;
        *kind.counter = slot.counter;
        *kind.clearIcon = slot.clearIcon;
        // The GoldKey and Cloud rows pass null here; without the check they would write through a
        // null pointer.
        if (kind.pulse != nullptr) *kind.pulse = slot.pulse;
        // Ends the work for all rows but Boss and Over, which alone supply an image field.
        if (kind.image == nullptr) continue;
        // The code shows these icons at their own size: the slot scales them to fit.
        FitNative(*slot.icon, iconSide);
        *kind.image = slot.icon;
    }
}

// The score and combo goals, and the rank modes' groups, sit under the slots.
void BuildRowGoals(UIManager& ui, platform::Node& frame, const ResourceManager& r) {
    // Parented to the frame beside the slots' group. The combo group below is created at the same
    // spot, so the two rows would overlap if shown together.
    platform::Node& score = Group(frame, "GoalScore", {0.0f, belowSlotsY + 22.0f}, false);
    ui.objGoalScore = &score;
    Picture(score, "Star", pic::scoreStar, {-52.0f, 0.0f}, 0.7f);
    ui.targetScoreCount = &Label(score, "Count", {10.0f, 0.0f}, SmallLook());
    ui.objScoreClearIcon = &Picture(score, "Clear", pic::check, {60.0f, 0.0f}, 0.7f, false).GetNode();

    platform::Node& combo = Group(frame, "GoalCombo", {0.0f, belowSlotsY + 22.0f}, false);
    ui.objGoalCombo = &combo;
    Picture(combo, "Caption", pic::comboCaption, {-60.0f, 0.0f}, 0.5f);
    for (int i = 0; i < 3; ++i) {
        // Digits are laid out from right to left: index 0 stands at x 38, index 1 at 20 and index
        // 2 at 2, so index 0 is the rightmost digit.
        const float x = 20.0f + (1.0f - static_cast<float>(i)) * 18.0f;
        ui.imageGoalComboTexts[static_cast<std::size_t>(i)] =
            &Picture(combo, "Digit" + std::to_string(i), r.comboCountSprites[0], {x, 0.0f}, 0.32f);
    }
    ui.obComboClearIcon = &Picture(combo, "Clear", pic::check, {76.0f, 0.0f}, 0.7f, false).GetNode();

    // Builds two stacked lines and stores each label through the address it was given. The
    // explicit reference return type matters: a deduced one would return a Node by value, and the
    // callers take the address of the result.
    const auto rankGroup = [&](const char* name, platform::Text** current, platform::Text** best) -> platform::Node& {
        platform::Node& group = Group(frame, name, {}, false);
        *current = &Label(group, "Current", {0.0f, 16.0f}, SmallLook());
        if (best != nullptr) *best = &Label(group, "Best", {0.0f, -16.0f}, SmallLook());
        return group;
    };
    ui.objGoalBestScore = &rankGroup("GoalBestScore", &ui.targetRankScoreCount, &ui.bestRankScoreCount);
    ui.objGoalBestLink = &rankGroup("GoalBestLink", &ui.targetRankLinkCount, &ui.bestRankLinkCount);
    ui.objGoalBestCombo = &rankGroup("GoalBestCombo", &ui.targetRankComboCount, &ui.bestRankComboCount);
    // Reuses the two lines differently: the upper one holds the rush level and the lower one,
    // named Best in the tree, the rush score.
    ui.objGoalSurvive = &rankGroup("GoalSurvive", &ui.targetRankRushLevelCount, &ui.targetRankRushScoreCount);
}

void BuildOverLinkGauge(UIManager& ui, platform::Node& frame, const ResourceManager& r) {
    platform::Node& gauge = Group(frame, "OverLinkGauge", {0.0f, -82.0f}, false);
    ui.objOverLinkGauge = &gauge;
    ui.objOverLinkEffect = &Picture(gauge, "Full", pic::linkGaugeFull, {}, 1.0f, false).GetNode();
    Picture(gauge, "Back", pic::linkGaugeBack, {});
    ui.imageOverGoalGauge = &Picture(gauge, "Fill", pic::linkGaugeFill, {});
    // Starts the gauge empty; the fill is then driven through this same field.
    ui.imageOverGoalGauge->fillAmount = 0.0f;
    ui.imageOverGaugeIcon = &Picture(gauge, "Icon", r.overIconSprite, {-118.0f, 0.0f}, 0.45f);
    ui.textOverLinkGauge = &Label(gauge, "Count", {-16.0f, 0.0f}, SmallLook(platform::TextAlign::Right));
    Label(gauge, "Slash", {0.0f, 0.0f}, SmallLook(), "/");
    ui.textOverLinkGaugeMax = &Label(gauge, "Max", {16.0f, 0.0f}, SmallLook(platform::TextAlign::Left));
    // Narrows both boxes from SmallLook's 120 px so that they fit on either side of the slash. The
    // x offsets set next replace the -16 and 16 given at creation, so adjust the numbers there: a
    // box 60 wide with its middle at 38 begins 8 px from the slash.
    ui.textOverLinkGauge->size = ui.textOverLinkGaugeMax->size = {60.0f, 30.0f};
    ui.textOverLinkGauge->GetNode().localPosition.x = -38.0f;
    ui.textOverLinkGaugeMax->GetNode().localPosition.x = 38.0f;
}

}  // namespace

// Creates the frame first, since everything else hangs from it. Goals with slots go under the
// shifted Goals node, while the score and combo rows, the rank groups and the gauge hang directly
// from the frame and ignore that shift.
void BuildGoalPanel(UIManager& ui, platform::Node& top, const ResourceManager& r) {
    platform::Node& frame = Group(top, "GoalPanel", panelAt);
    ui.objGoalUIFrame = &frame;
    Picture(frame, "Back", pic::goalPanel, {});
    platform::Node& groups = Group(frame, "Goals", {0.0f, groupsY});
    BuildStarGroup(ui, groups, r);
    BuildBombGroup(ui, groups, r);
    BuildSingleGroups(ui, groups, r);
    BuildColorBoxGroup(ui, groups, r);
    BuildRowGoals(ui, frame, r);
    BuildOverLinkGauge(ui, frame, r);

    // The covers of dangle-locked goals lie over the slots: y 160 in their own parent is the slots'.
    platform::Node& covers = Group(groups, "TopDangleCovers", {0.0f, 50.0f - 160.0f});
    // The covers are created at their parent's origin, y -110 among the groups, and reach the
    // slots' line at 50 once their own y is set to 160.
    for (int i = 0; i < UIManager::topDangleCoverCount; ++i) {
        ui.transSlotTopDangleCovers[static_cast<std::size_t>(i)] =
            &Picture(covers, "Cover" + std::to_string(i), pic::topDangleCover, {}, 0.9f, false).GetNode();
    }
}

void BuildDangles(UIManager& ui, platform::Node& game, const ResourceManager& r) {
    platform::Node& dangles = Group(game, "Dangles", {0.0f, dangleY});
    for (int i = 0; i < UIManager::dangleCount; ++i) {
        const auto index = static_cast<std::size_t>(i);
        // Centres the row on index 2: index 0 stands at x -236 and index 4 at 236. The 2 is
        // written out and does not follow dangleCount, so a different count would need a new
        // middle.
        const platform::Vec2 at{(static_cast<float>(i) - 2.0f) * dangleSpacing, 0.0f};
        // The ball, cover, hit point label and timer digits below are children of this picture's
        // node, so their positions are relative to it and they move along with it.
        platform::Image& dangle = Picture(dangles, "Dangle" + std::to_string(i), r.ballKeyBubbleSprites[0], at, 0.7f, false);
        ui.imageDangles[index] = &dangle;
        ui.imageDangleBalls[index] = &Picture(dangle.GetNode(), "Ball", r.seedBallSprites[0], {}, 0.55f, false);
        ui.imageDangleCovers[index] = &Picture(dangle.GetNode(), "Cover", r.ballKeyBubbleLockSprites[0], {}, 1.0f, false).GetNode();
        LabelLook hp;
        hp.fontSize = 30;
        hp.size = {80.0f, 40.0f};
        ui.textDangles[index] = &Label(dangle.GetNode(), "Hp", {0.0f, 52.0f}, hp);
        // Timer digits stand 7 px either side of the middle; the digit pictures are drawn at a third.
        for (auto [field, name, x] : {std::tuple{&ui.imageDangleTimerTens, "Tens", -7.0f},
                                      std::tuple{&ui.imageDangleTimerOnes, "Ones", 7.0f}}) {
            // One body serves both digits: the tuple carries the address of the interface array,
            // and the created picture is stored at this dangle's index in it.
            platform::Image& digit = Picture(dangle.GetNode(), name, r.countSprites[0], {x, -30.0f}, 0.33f, false);
            (*field)[index] = &digit;
        }
    }
}

}  // namespace hudsetup
