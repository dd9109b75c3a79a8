// The stage-info popup's layout and the two rank-mode popups: the stage number and cleared mark,
// the step tabs, one slot group per goal kind on a row, the score and combo line under it, the
// three boosters with their prices and the start button; the five modes with their grades, and
// one mode's description, record and grade.
#include <string>

#include "art/HudPictures.h"
#include "art/LobbyPictures.h"
#include "core/PlayerInfoManager.h"
#include "core/ResourceManager.h"
#include "lobby/MenuManager.h"
#include "scene/HudBuilder.h"
#include "scene/LobbyBuilder.h"
#include "scene/LobbyParts.h"
#include "scene/PopupList.h"

namespace lobbysetup {

namespace {

namespace hudpic = art::hudart;
using Code = TextMaster::TextCode;
using hudsetup::Group;
using hudsetup::Icon;
using hudsetup::Label;
using hudsetup::LabelLook;
using hudsetup::Picture;

// Also the index of the extra slot for all colours together, which comes right after the single
// colours.
constexpr int colourCount = 5;
constexpr int bombKindCount = 7;
// The most steps the popup has tabs for; a stage with fewer shows locks in the free places.
constexpr int stepCount = 3;
constexpr int dangleCoverCount = 5;

constexpr platform::Vec2 levelAt{0.0f, 296.0f};
constexpr platform::Vec2 clearedAt{150.0f, 296.0f};
constexpr platform::Vec2 frameAt{0.0f, 216.0f};
constexpr platform::Vec2 flagAt{-200.0f, 300.0f};
constexpr float tabsY = 140.0f;
// Three tabs centred on the panel: -90, 0 and 90.
constexpr float tabSpacing = 90.0f;
constexpr float stepCountY = 96.0f;
constexpr platform::Vec2 goalRowAt{0.0f, 10.0f};
constexpr float entryIconSide = 72.0f;
constexpr float countY = -50.0f;
constexpr float secondRowY = -80.0f;
constexpr float boostersY = -200.0f;
// Three boosters centred on the panel: -170, 0 and 170.
constexpr float boosterSpacing = 170.0f;
constexpr float boosterScale = 0.9f;
// Measured inside the button, whose scale of 0.9 brings the price to 68.4 below the button's
// centre.
constexpr float priceY = -76.0f;
constexpr platform::Vec2 startAt{0.0f, -330.0f};

// The look of the goal counts and, with other sizes, of the step captions, prices and the stage
// number. Callers that need a wider box change the copy they get back.
LabelLook CountLook(int fontSize = 28) {
    LabelLook look;
    look.fontSize = fontSize;
    look.size = {120.0f, 40.0f};
    return look;
}

// A goal slot: its icon fitted to the entry size, with its count under it.
platform::Node& Slot(platform::Node& container, const std::string& name, std::string_view icon, platform::Text** count,
                     platform::Image** image = nullptr) {
    // The slot starts at the middle of its container. Icon and count hang from it, so setting the
    // slot's position along the row carries both.
    platform::Node& slot = Group(container, name, {0.0f, 5.0f});
    platform::Image& picture = Icon(slot, "Icon", icon, {}, entryIconSide);
    if (image != nullptr) {
        // The code shows these at their own size; the slot keeps them to the entry's.
        hudsetup::FitNative(picture, entryIconSide);
        *image = &picture;
    }
    // A null count pointer means no label is made here, as for the slot of all colours, whose
    // label is built separately.
    if (count != nullptr) *count = &Label(slot, "Count", {0.0f, countY}, CountLook());
    return slot;
}

// One line of the table for goal kinds that have a single slot. The double pointers are addresses
// of MenuManager's fields, which lets one loop create the nodes and store them in the right
// fields.
struct SingleKind {
    const char* name;
    std::string icon;
    // Where the group around the slot is stored, so that the kind can be switched as a whole.
    platform::Node** container;
    platform::Node** slot;
    platform::Text** count;
    // Given only for the icons the menu changes later, the boss and the over goal. Slot then also
    // fits the picture to the entry size.
    platform::Image** image = nullptr;
};

// Makes a slot for the goal kinds a stage may have and stores them in the menu, which picks and
// places those the stage uses. The lists are appended to without being cleared, so the row is to
// be built once per menu.
void BuildGoalRow(MenuManager& menu, platform::Node& row, const ResourceManager& r) {
    platform::Node& stars = Group(row, "Stars", {}, false);
    menu.objInfoGoalStars = &stars;
    // Runs one past the colours on purpose: 0 to 4 are the single colours and 5 is the slot for
    // all of them.
    for (int c = 0; c <= colourCount; ++c) {
        const bool isAll = c == colourCount;
        platform::Text* count = nullptr;
        // The test for the last slot also guards the sprite list, which is read by colour and so
        // is not asked for index 5.
        platform::Node& slot = Slot(stars, isAll ? "BallAll" : "Ball" + std::to_string(c), isAll ? hudpic::allColours : r.ballSprites[c],
                                    isAll ? nullptr : &count);
        menu.transSlotGoalStars.push_back(&slot);
        // The slot list thus gets six entries, but the counts and clear marks get five, one per
        // colour. Code that walks the slots must not use their last index on the other two lists.
        if (isAll) continue;
        menu.textGoalStarsCount.push_back(count);
        menu.objInfoStarAllClearMark.push_back(&Picture(slot, "AllClearMark", hudpic::allClearMark, {-30.0f, 30.0f}, 1.2f, false).GetNode());
    }
    // back() is the slot for all colours, because the loop pushed it last. Its mark and count are
    // added here, apart from the per-colour lists.
    menu.objInfoAllClearMark = &Picture(*menu.transSlotGoalStars.back(), "AllClearMark", hudpic::allClearMark, {-30.0f, 30.0f}, 1.2f).GetNode();
    // Carries the same node name as the other counts, so the stage-info section finds it too and
    // reports null while it is hidden.
    menu.textGoalScoreAllCount = &Label(*menu.transSlotGoalStars.back(), "Count", {0.0f, countY}, CountLook(), {}, false);

    platform::Node& specials = Group(row, "Specials", {}, false);
    menu.objInfoGoalSpecials = &specials;
    // Slot and count are pushed together, so index k means the same bomb kind in both lists and in
    // the icon sprites.
    for (int k = 0; k < bombKindCount; ++k) {
        platform::Text* count = nullptr;
        menu.transSlotGoalSpecials.push_back(&Slot(specials, "Bomb" + std::to_string(k), r.bombIconSprites[k], &count));
        menu.textGoalSpecialsCount.push_back(count);
    }

    // A new kind with one slot needs a line here and its fields in MenuManager. The first field
    // names the container node, while the slot inside is called Slot for each kind.
    const SingleKind kinds[] = {
        {"Boss", r.goalInfoBossIconSprites[0], &menu.objInfoGoalBoss, &menu.transSlotGoalBoss, &menu.textGoalBossCount, &menu.imageGoalBossIcon},
        {"Rock", r.rockSprites[2], &menu.objInfoGoalRock, &menu.transSlotGoalRock, &menu.textGoalRockCount},
        {"Bat", r.batSprite, &menu.objInfoGoalBat, &menu.transSlotGoalBat, &menu.textGoalBatCount},
        {"Ghost", r.ghostSprite, &menu.objInfoGoalGhost, &menu.transSlotGoalGhost, &menu.textGoalGhostCount},
        {"Jelly", r.ballCoverA, &menu.objInfoGoalJelly, &menu.transSlotGoalJelly, &menu.textGoalJellyCount},
        {"Frog", r.ballFrogIcon, &menu.objInfoGoalFrog, &menu.transSlotGoalFrog, &menu.textGoalFrogCount},
        {"Ice", r.iceSprites[5], &menu.objInfoGoalIce, &menu.transSlotGoalIce, &menu.textGoalIceCount},
        {"Web", r.webSprite, &menu.objInfoGoalWeb, &menu.transSlotGoalWeb, &menu.textGoalWebCount},
        {"Jail", r.ballLockIconSprite, &menu.objInfoGoalJail, &menu.transSlotGoalJail, &menu.textGoalJailCount},
        {"Reaper", r.reaperIconSprite, &menu.objInfoGoalReaper, &menu.transSlotGoalReaper, &menu.textGoalReaperCount},
        {"TimeBomb", r.timeBombIconSprite, &menu.objInfoGoalTimeBomb, &menu.transSlotGoalTimeBomb, &menu.textGoalTimeBombCbount},
        {"Drop", r.seedBallSprites[0], &menu.objInfoGoalDrop, &menu.transSlotGoalDrop, &menu.textGoalDropCount},
        {"UFO", r.ballUFOSprites[2], &menu.objInfoGoalUFO, &menu.transSlotGoalUFO, &menu.textGoalUFOCount},
        {"Over", r.overGoalSprite[0], &menu.objInfoGoalOver, &menu.transSlotGoalOver, &menu.textGoalOverCount, &menu.imageOverGoalInfo},
        {"GoldKey", r.keyBoxIconSprite, &menu.objInfoGoalGoldKey, &menu.transSlotGoalGoldKey, &menu.textGoalGoldKeyCount},
        {"Cloud", r.cloudSprites[0], &menu.objInfoGoalCloud, &menu.transSlotGoalCloud, &menu.textGoalCloudCount},
    };
    // The entries are const, but that protects the addresses and not the menu fields they point
    // to, so the loop may write through them.
    for (const SingleKind& kind : kinds) {
        platform::Node& container = Group(row, kind.name, {}, false);
        *kind.container = &container;
        *kind.slot = &Slot(container, "Slot", kind.icon, kind.count, kind.image);
    }

    platform::Node& boxes = Group(row, "ColorBoxes", {}, false);
    menu.objInfoGoalColorBoxes = &boxes;
    // The index is the colour, the same for slot, count and sprite.
    for (int c = 0; c < colourCount; ++c) {
        platform::Text* count = nullptr;
        menu.transSlotGoalColorBoxes.push_back(&Slot(boxes, "ColorBox" + std::to_string(c), r.colorBoxSprites[c], &count));
        menu.textGoalColorBoxesCount.push_back(count);
    }
    // The covers hang from the row itself and not from a slot, so they do not follow a slot when
    // it is moved; they need positions of their own.
    for (int d = 0; d < dangleCoverCount; ++d) {
        menu.transSlotDangleCovers.push_back(&Picture(row, "DangleCover" + std::to_string(d), hudpic::topDangleCover, {}, 1.0f, false).GetNode());
    }
}

// The score and combo goals count as no entry: they sit on a line of their own.
void BuildSecondRow(MenuManager& menu, platform::Node& panel, const ResourceManager& r) {
    platform::Node& score = Group(panel, "Score", {0.0f, secondRowY}, false);
    menu.objInfoGoalScore = &score;
    Picture(score, "Star", hudpic::scoreStar, {-90.0f, 0.0f}, 1.2f);
    // The score can run to more digits than a goal count, so its box is widened from 120 to 180.
    LabelLook look = CountLook(30);
    look.size = {180.0f, 40.0f};
    menu.textGoalScoreCount = &Label(score, "Count", {20.0f, 0.0f}, look);

    platform::Node& combo = Group(panel, "Combo", {0.0f, secondRowY}, false);
    menu.objInfoGoalCombo = &combo;
    Picture(combo, "Caption", hudpic::comboCaption, {-70.0f, 0.0f}, 0.7f);
    // Digit 0 is the rightmost: three digits would stand at 66, 40 and 14. A number is therefore
    // filled in from its units upwards. The sprite given here just holds the place.
    for (std::size_t i = 0; i < menu.imageGoalComboCountTexts.size(); ++i) {
        const float x = 40.0f + (1.0f - static_cast<float>(i)) * 26.0f;
        menu.imageGoalComboCountTexts[i] = &Picture(combo, "Digit" + std::to_string(i), r.comboCountSprites[0], {x, 0.0f}, 0.45f);
    }
}

// Builds the tabs with their marks and locks, then the captions that tell how many steps the stage
// has. Clicks go to the menu with the step counted from 0, while names and numbers on screen count
// from 1.
void BuildStepTabs(MenuManager& menu, platform::Node& panel) {
    for (int i = 0; i < stepCount; ++i) {
        const platform::Vec2 at{(static_cast<float>(i) - 1.0f) * tabSpacing, tabsY};
        // The index is captured by value, because the loop variable is gone by the time the tab is
        // clicked.
        platform::Button& tab = PictureButton(panel, "MissionStep" + std::to_string(i + 1) + "Button", hudpic::stepBase, at,
                                              [&menu, i] { menu.OnClickedMissionInfoStepButton(i); });
        // The tab's children are doubled with it, which is why the number uses a font of 12 and
        // reads like 24, and the mark's 0.9 comes out as 1.8.
        tab.GetNode().localScale = {2.0f, 2.0f, 1.0f};
        menu.objMissionInfoStepMark[static_cast<std::size_t>(i)] = &Picture(tab.GetNode(), "Mark", hudpic::stepMark, {}, 0.9f, false).GetNode();
        Label(tab.GetNode(), "Number", {0.0f, 1.0f}, CountLook(12), std::to_string(i + 1));
        // There are three buttons but two locks, as the first step has none. The lock at index 0
        // belongs to the second tab, so a lock's index is its step less one.
        menu.objMissionInfoStepButtons.push_back(&tab.GetNode());
        // The lock stands where a tab the stage does not have would be.
        if (i > 0) menu.objMissionInfoStepLock.push_back(&Picture(panel, "StepLock" + std::to_string(i + 1), hudpic::stepLock, at, 1.5f).GetNode());
    }
    const std::string mission = Text(Code::Mission);
    // One caption is built per possible step count, so the caption for n steps stands at index n -
    // 1 in both lists.
    for (int steps = 1; steps <= stepCount; ++steps) {
        const std::string caption = std::to_string(steps) + " " + mission;
        platform::Text& en = Label(panel, "StepCount" + std::to_string(steps), {0.0f, stepCountY}, CountLook(24), caption, false);
        InPlayerLanguage(en);
        menu.objMissionInfoCountImage.push_back(&en.GetNode());
        platform::Text& jp = Label(panel, "StepCountJp" + std::to_string(steps), {0.0f, stepCountY}, CountLook(24), caption, false);
        // The Japanese caption shares its place with the one above, so the two are kept in
        // separate lists and one of them is to be shown at a time.
        jp.language = "ja";
        menu.objMissionInfoCountJpImage.push_back(&jp.GetNode());
    }
    menu.objMissionStepTutoArrow = &Picture(panel, "StepArrow", hudpic::stepMark, {tabSpacing, tabsY + 44.0f}, 1.2f, false).GetNode();
}

void BuildBoosters(MenuManager& menu, platform::Node& panel, const ResourceManager& r) {
    // The ready boosters are not numbered like their sprites: the second booster takes sprite 2
    // and the third takes sprite 3, while sprite 1 is passed over.
    static constexpr int spriteOf[PlayerInfoManager::readyItemCount] = {0, 2, 3};
    for (int i = 0; i < PlayerInfoManager::readyItemCount; ++i) {
        const platform::Vec2 at{(static_cast<float>(i) - 1.0f) * boosterSpacing, boostersY};
        platform::Button& button = PictureButton(panel, "ReadyItem" + std::to_string(i + 1) + "Button", r.readyItemsBuyOff[spriteOf[i]], at,
                                                 [&menu, i] { menu.OnClickedBuyReadyItemButton(i); });
        button.GetNode().localScale = {boosterScale, boosterScale, 1.0f};
        // The button's own image is kept so that its sprite can be changed when the booster is
        // switched on or off.
        menu.imageReadyItems[static_cast<std::size_t>(i)] = button.GetNode().GetComponent<platform::Image>();
        platform::Node& price = Group(button.GetNode(), "Price", {0.0f, priceY});
        Icon(price, "Coin", r.coinIconSprite, {-34.0f, 0.0f}, 30.0f);
        // Read from the same price table the stage-info section reports, so the label and the
        // reported price agree.
        Label(price, "Gold", {16.0f, 0.0f}, CountLook(26), std::to_string(PlayerInfoManager::readyItemPrices[static_cast<std::size_t>(i)]));
    }
}

}  // namespace

// Builds the frame, hands the widgets to the menu and leaves the stage's values to be filled in
// when the popup opens.
void BuildStageInfoPopup(MenuManager& menu, platform::Node& layer, PopupList& list, const ResourceManager& r) {
    // The player is looked up at the click and checked for null, so the popup can be built without
    // a player at hand and a click without one does nothing.
    Popup popup = PopupFrame(layer, "InfoPopup", Text(Code::Stage), [] {
        if (PlayerInfoManager* player = PlayerInfoManager::GetInstance()) player->OnClickedCloseReadyInfoButton();
    });
    list.Add(popup.root, "stageInfo");
    menu.objInfoPopup = &popup.root;
    // The panel grows from 0.8 to full size in a quarter of a second. The tween is kept so that
    // the menu can replay it on opening.
    menu.tweenPositionPopupInfo = &hudsetup::Scale(popup.panel, 0.8f, 1.0f, 0.25f);
    platform::Node& panel = popup.panel;

    LabelLook number = CountLook(60);
    number.size = {240.0f, 72.0f};
    menu.textStagePopupLevelNum = &Label(panel, "LevelNum", levelAt, number);
    // Two stars share one place. Index 0 of objScoreStar is this dimmed one and index 1 the bright
    // one for a cleared stage, so the order of the two pushes matters.
    platform::Image& unclearedStar = Picture(panel, "ClearedBack", hudpic::scoreStar, clearedAt, 1.6f);
    unclearedStar.color = {0.3f, 0.3f, 0.35f, 0.6f};
    menu.objScoreStar.push_back(&unclearedStar.GetNode());
    menu.objScoreStar.push_back(&Picture(panel, "Cleared", hudpic::scoreStar, clearedAt, 1.6f, false).GetNode());
    menu.imageMissionWinFrame = &Picture(panel, "MissionFrame", r.missionWinNormalSprite, frameAt, 0.8f);
    // The stage-info section compares this picture's sprite with the multi one to name the frame,
    // so it reads as time until the sprite is changed.
    menu.imageReadyMissionFrame = &Picture(panel, "LimitFlag", r.readyMissionTimeSprite, flagAt, 0.8f, false);

    BuildStepTabs(menu, panel);
    BuildGoalRow(menu, Group(panel, "Goals", goalRowAt), r);
    BuildSecondRow(menu, panel, r);
    BuildBoosters(menu, panel, r);
    LabelButton(panel, "StageStartButton", Text(Code::Play), startAt, [] {
        if (PlayerInfoManager* player = PlayerInfoManager::GetInstance()) player->OnClickedStageStartButton();
    }, true);
}

namespace {

// Sets the number of rows, and with it how many entries of the title sprites and of the menu's
// grade arrays are used.
constexpr int rankModeCount = 5;
constexpr float rankRowTop = 250.0f;
// Five rows from 250 down in steps of 120 put the last one at -230.
constexpr float rankRowSpacing = 120.0f;
constexpr float rankTitleX = -70.0f;
constexpr float rankMarkX = 200.0f;
constexpr float rankShareX = 200.0f;
// The share hangs 36 below the row's line and the grade 12 above it, at the same x, so the two
// stay apart by 48.
constexpr float rankShareY = -36.0f;
constexpr platform::Vec2 modeTitleAt{0.0f, 270.0f};
constexpr platform::Vec2 descAt{0.0f, 140.0f};
constexpr platform::Vec2 bestCaptionAt{0.0f, 30.0f};
constexpr platform::Vec2 bestAt{0.0f, -20.0f};
constexpr platform::Vec2 readyMarkAt{-110.0f, -150.0f};
constexpr platform::Vec2 readyShareAt{110.0f, -150.0f};
constexpr platform::Vec2 rankStartAt{0.0f, -320.0f};

}  // namespace

// Builds the list of modes and the popup for one mode. A row's click passes its mode to the menu,
// and the second popup is a single set of widgets reused for whichever mode was picked.
void BuildRankPopups(MenuManager& menu, platform::Node& layer, PopupList& list, const ResourceManager& r) {
    // The information opens over the selection.
    Popup select = PopupFrame(layer, "RankSelectPopup", Text(Code::RankMode), [&menu] { menu.OnClickedHideRankGameSelectButton(); });
    menu.objRankSelectPopup = &select.root;
    for (int mode = 0; mode < rankModeCount; ++mode) {
        const float y = rankRowTop - rankRowSpacing * static_cast<float>(mode);
        // The node name counts from 1, but the menu is given the mode from 0, the same index its
        // grade arrays use.
        PictureButton(select.panel, "RankMode" + std::to_string(mode + 1) + "Button", r.rankModeTitleENSprites[mode], {rankTitleX, y},
                      [&menu, mode] { menu.OnClickedInfoRankButton(mode); });
        const auto i = static_cast<std::size_t>(mode);
        // Sprite 0 just holds the place here and in the share below. Both images are kept by mode
        // so that the earned grade can be put in.
        menu.imageRankSelectMarks[i] = &Picture(select.panel, "Grade" + std::to_string(mode + 1), r.rankModeMarkSmallSprites[0], {rankMarkX, y + 12.0f}, 1.0f, false);
        menu.imageRankSelectPers[i] =
            &Picture(select.panel, "GradeShare" + std::to_string(mode + 1), r.rankModePerSprites[0], {rankShareX, y + rankShareY}, 0.6f, false);
    }
    // Closing goes through the player, unlike the selection's close, which goes to the menu.
    Popup info = PopupFrame(layer, "InfoRankPopup", Text(Code::RankMode), [] {
        if (PlayerInfoManager* player = PlayerInfoManager::GetInstance()) player->OnClickedCloseReadyInfoRankButton();
    });
    menu.objInfoRankPopup = &info.root;
    menu.imageRankModeTitle = &Picture(info.panel, "ModeTitle", r.rankModeTitleENSprites[0], modeTitleAt);
    // Starts empty, since the text depends on the mode picked.
    menu.textRankModeInfoDesc = &PopupText(info.panel, "Description", {}, descAt, 24);
    PopupText(info.panel, "BestCaption", Text(Code::Score), bestCaptionAt, 26);
    menu.textRankModeScore = &PopupText(info.panel, "BestScore", "0", bestAt, 44);
    menu.imageRankModeReadyMark = &Picture(info.panel, "Grade", r.rankModeMarkBigSprites[0], readyMarkAt, 1.0f, false);
    menu.imageRankModeReadyPer = &Picture(info.panel, "GradeShare", r.rankModePerSprites[0], readyShareAt, 1.0f, false);
    // The same handler as the stage popup's start button, so the player has to know by itself
    // whether a stage or a rank mode is to start.
    LabelButton(info.panel, "RankStartButton", Text(Code::Play), rankStartAt, [] {
        if (PlayerInfoManager* player = PlayerInfoManager::GetInstance()) player->OnClickedStageStartButton();
    }, true);

    // Registered in the reverse of the building order, with the popup that opens on top coming
    // first.
    list.Add(info.root, "rankInfo");
    list.Add(select.root, "rankSelect");
}

}  // namespace lobbysetup
