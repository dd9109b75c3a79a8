// The mission-info popup's layout: the frame, the limit flags, one entry group per goal kind in a
// row, the dangle covers over the entries, and the more-turns frame below it.
#include <string>

#include "art/HudPictures.h"
#include "core/ResourceManager.h"
#include "hud/UIManager.h"
#include "scene/HudBuilder.h"
#include "scene/HudParts.h"

namespace hudsetup {

namespace {

namespace pic = art::hudart;

constexpr platform::Vec2 popupAt{0.0f, 90.0f};
constexpr platform::Vec2 moreAt{0.0f, -170.0f};
// Used with both signs: the popup and the more-turns frame come in from x = -720 and leave towards
// x = 720, so each crosses from left to right.
constexpr float offScreenX = 720.0f;
constexpr float entryRowY = -10.0f;
constexpr float entryIconSide = 72.0f;
// Measured from the popup's own origin, as entryRowY is, so this row lies 90 units below the
// entries (-10 down to -100).
constexpr float secondRowY = -100.0f;

// Returned by value, so a caller may alter its copy: BuildSecondRow widens one for the score and
// leaves the entries' look alone.
LabelLook CountLook() {
    LabelLook look;
    look.fontSize = 30;
    look.size = {90.0f, 40.0f};
    return look;
}

// An icon fitted to the entry size, with its count under it.
platform::Image& EntryIcon(platform::Node& parent, const std::string& name, std::string_view sprite, platform::Text** count) {
    platform::Image& icon = Icon(parent, name, sprite, {}, entryIconSide);
    // Callers pass null when the entry has no plain count under its icon: the all-colours ball and
    // the single-entry kinds make their labels themselves.
    if (count != nullptr) *count = &Label(icon.GetNode(), "Count", {0.0f, -48.0f}, CountLook());
    return icon;
}

// One line of the table in BuildEntries. The double pointers are the addresses of UIManager's own
// pointer fields, so one loop can fill three fields for each kind.
struct InfoKind {
    const char* name;
    std::string icon;
    platform::Node** group;
    platform::Image** image;
    platform::Text** count;
};

// Fills the entry row and hands each node to UIManager. Stars, specials and colour boxes get one
// group holding several entries; the kinds in the table get one group with a single entry. No
// position along the row is set here: groups and icons are all built at their parent's origin.
void BuildEntries(UIManager& ui, platform::Node& row, const ResourceManager& r) {
    platform::Node& stars = Group(row, "InfoStars", {}, false);
    ui.objInfoGoalStars = &stars;
    // Runs one step past the last colour: index colourCount is the all-colours ball.
    // imageGoalInfoStars therefore needs colourCount + 1 places, while the count texts and ball
    // sprites are read only for real colours.
    for (int c = 0; c <= UIManager::colourCount; ++c) {
        const auto i = static_cast<std::size_t>(c);
        const bool isAll = c == UIManager::colourCount;
        platform::Text** count = isAll ? nullptr : &ui.textGoalInfoStarsCount[i];
        platform::Image& icon = EntryIcon(stars, isAll ? "BallAll" : "Ball" + std::to_string(c),
                                          isAll ? pic::allColours : r.ballSprites[c], count);
        ui.imageGoalInfoStars[i] = &icon;
        if (isAll) {
            // The all-colours entry keeps its mark and count in fields of their own, while the
            // marks of the single colours go into an array by colour index.
            ui.objAllClearMarkInfo = &Picture(icon.GetNode(), "AllClearMark", pic::allClearMark, {-40.0f, 40.0f}, 1.4f).GetNode();
            ui.targetGoalInfoAllClearCount = &Label(icon.GetNode(), "Count", {0.0f, -50.0f}, CountLook(), {}, false);
        } else {
            ui.objStarAllClearMarkInfo[i] = &Picture(icon.GetNode(), "AllClearMark", pic::allClearMark, {-40.0f, 40.0f}, 1.4f, false).GetNode();
        }
    }
    platform::Node& specials = Group(row, "InfoSpecials", {}, false);
    ui.objInfoGoalSpecials = &specials;
    for (int k = 0; k < UIManager::bombKindCount; ++k) {
        const auto i = static_cast<std::size_t>(k);
        ui.imageGoalInfoSpecials[i] = &EntryIcon(specials, "Bomb" + std::to_string(k), r.bombIconSprites[k], &ui.textGoalInfoSpecialsCount[i]);
    }
    platform::Node& boxes = Group(row, "InfoColorBoxes", {}, false);
    ui.objInfoGoalColorBoxes = &boxes;
    for (int c = 0; c < UIManager::colourCount; ++c) {
        const auto i = static_cast<std::size_t>(c);
        ui.imageGoalInfoColorBoxes[i] = &EntryIcon(boxes, "ColorBox" + std::to_string(c), r.colorBoxSprites[c], &ui.textGoalInfoColorBoxesCount[i]);
    }

    // The sprite names are copied while this table is built, so the resource lists must be filled
    // by then and long enough for the fixed indexes: iceSprites[5], for one, needs six names.
    const InfoKind kinds[] = {
        {"Boss", r.goalInfoBossIconSprites[0], &ui.objInfoGoalBoss, &ui.imageGoalInfoBoss, &ui.textGoalInfoBossCount},
        {"Rock", r.rockSprites[2], &ui.objInfoGoalRock, &ui.imageGoalInfoRock, &ui.textGoalInfoRockCount},
        {"Bat", r.batSprite, &ui.objInfoGoalBat, &ui.imageGoalInfoBat, &ui.textGoalInfoBatCount},
        {"Ghost", r.ghostSprite, &ui.objInfoGoalGhost, &ui.imageGoalInfoGhost, &ui.textGoalInfoGhostCount},
        {"Jelly", r.ballCoverA, &ui.objInfoGoalJelly, &ui.imageGoalInfoJelly, &ui.textGoalInfoJellyCount},
        {"Frog", r.ballFrogIcon, &ui.objInfoGoalFrog, &ui.imageGoalInfoFrog, &ui.textGoalInfoFrogCount},
        {"Ice", r.iceSprites[5], &ui.objInfoGoalIce, &ui.imageGoalInfoIce, &ui.textGoalInfoIceCount},
        {"Web", r.webSprite, &ui.objInfoGoalWeb, &ui.imageGoalInfoWeb, &ui.textGoalInfoWebCount},
        {"Jail", r.ballLockIconSprite, &ui.objInfoGoalJail, &ui.imageGoalInfoJail, &ui.textGoalInfoJailCount},
        {"Reaper", r.reaperIconSprite, &ui.objInfoGoalReaper, &ui.imageGoalInfoReaper, &ui.textGoalInfoReaperCount},
        {"TimeBomb", r.timeBombIconSprite, &ui.objInfoGoalTimeBomb, &ui.imageGoalInfoTimeBomb, &ui.textGoalInfoTimeBombCount},
        {"Drop", r.seedBallSprites[0], &ui.objInfoGoalDrop, &ui.imageGoalInfoDrop, &ui.textGoalInfoDropCount},
        {"UFO", r.ballUFOSprites[2], &ui.objInfoGoalUFO, &ui.imageGoalInfoUFO, &ui.textGoalInfoUFOCount},
        {"Over", r.overGoalSprite[0], &ui.objInfoGoalOver, &ui.imageOverGoalInfo, &ui.textGoalInfoOverCount},
        {"GoldKey", r.keyBoxIconSprite, &ui.objInfoGoalGoldKey, &ui.imageGoalInfoGoldKey, &ui.textGoalInfoGoldKeyCount},
        {"Cloud", r.cloudSprites[0], &ui.objInfoGoalCloud, &ui.imageGoalInfoCloud, &ui.textGoalInfoCloudCount},
    };
    // Must run before the FitNative calls below, which dereference the boss and over-goal image
    // pointers that this loop sets.
    for (const InfoKind& kind : kinds) {
        platform::Node& group = Group(row, std::string("Info") + kind.name, {}, false);
        *kind.group = &group;
        *kind.image = &EntryIcon(group, "Icon", kind.icon, nullptr);
        *kind.count = &Label(group, "Count", {0.0f, -48.0f}, CountLook());
    }
    // The code shows these two at their own size.
    FitNative(*ui.imageGoalInfoBoss, entryIconSide);
    FitNative(*ui.imageOverGoalInfo, entryIconSide);
    // A badge by its entry's count: at full size it would lap over the next entry's icon.
    for (int i = 0; i < UIManager::topDangleCoverCount; ++i) {
        // The covers hang on the row itself and not on an entry, so they are not tied to one goal
        // kind.
        ui.transSlotInfoDangleCoversInfos[static_cast<std::size_t>(i)] =
            &Picture(row, "DangleCover" + std::to_string(i), pic::topDangleCover, {}, 0.55f, false).GetNode();
    }
}

// The score and combo goals are not counted among the entries: they sit on a row of their own.
void BuildSecondRow(UIManager& ui, platform::Node& popup, const ResourceManager& r) {
    // A child of the popup and not of the entry row, so secondRowY is not added to the row's own
    // offset. The combo group below is built at the same place.
    platform::Node& score = Group(popup, "InfoScore", {0.0f, secondRowY}, false);
    ui.objInfoGoalScore = &score;
    Picture(score, "Star", pic::scoreStar, {-80.0f, 0.0f});
    LabelLook look = CountLook();
    look.size = {160.0f, 40.0f};
    ui.textGoalInfoScoreCount = &Label(score, "Count", {10.0f, 0.0f}, look);

    platform::Node& combo = Group(popup, "InfoCombo", {0.0f, secondRowY}, false);
    ui.objInfoGoalCombo = &combo;
    Picture(combo, "Caption", pic::comboCaption, {-70.0f, 0.0f}, 0.7f);
    for (int i = 0; i < 3; ++i) {
        // Digits are laid out from right to left, 26 units apart: i = 0 gives x = 66, i = 1 gives
        // 40 and i = 2 gives 14, so index 0 is the rightmost digit.
        const float x = 40.0f + (1.0f - static_cast<float>(i)) * 26.0f;
        ui.imageGoalComboInfoTexts[static_cast<std::size_t>(i)] =
            &Picture(combo, "Digit" + std::to_string(i), r.comboCountSprites[0], {x, 0.0f}, 0.45f);
    }
    ui.objInfoGoalRank = &Picture(popup, "InfoRank", r.rankModeMarkBigSprites[0], {0.0f, entryRowY}, 1.0f, false).GetNode();
}

}  // namespace

// Builds the popup and the more-turns frame under the game node and stores their nodes, images and
// tweens in UIManager as bare pointers, so the nodes must live as long as UIManager uses them. The
// popup has to exist first, since the entry row and the second row are attached to it.
void BuildMissionInfo(UIManager& ui, platform::Node& game, const ResourceManager& r) {
    platform::Node& popup = Group(game, "MissionInfo", popupAt, false);
    ui.objGameMissionInfoFrame = &popup;
    // Both moves keep y at 90 and change only x: in from -720 to 0 in 0.35 seconds, out from 0 to
    // 720 in 0.3.
    ui.tweenPosInfoIn = &Move(popup, {-offScreenX, popupAt.y}, popupAt, 0.35f, platform::Ease::BackOut);
    ui.tweenPosInfoOut = &Move(popup, popupAt, {offScreenX, popupAt.y}, 0.3f, platform::Ease::In);
    ui.imageMissionInfoFrame = &Picture(popup, "Frame", r.ingameMissionSprite, {});
    ui.imageMissionInfoChar = &Picture(popup, "Character", r.infoUICharSprites[0], {-250.0f, 150.0f}, 0.8f);
    // The turn and time flags share one place on the frame, so they are alternatives and not a
    // pair.
    ui.imageInfoLimitTurn = &Picture(popup, "TurnFlag", r.missionInfoTurnFlagEn, {185.0f, -150.0f});
    ui.imageInfoLimitTime = &Picture(popup, "TimeFlag", r.missionInfoTimeFlagEn, {185.0f, -150.0f}, 1.0f, false);
    platform::Node& row = Group(popup, "Entries", {0.0f, entryRowY});
    BuildEntries(ui, row, r);
    BuildSecondRow(ui, popup, r);

    // A sibling of the popup, not its child, so its own pair of moves carries it without the
    // popup.
    platform::Node& more = Group(game, "MoreTurn", moreAt, false);
    ui.objMoreTurnFrame = &more;
    ui.tweenPosMoreTurnFrameIn = &Move(more, {-offScreenX, moreAt.y}, moreAt, 0.35f, platform::Ease::BackOut);
    ui.tweenPosMoreTurnFrameOut = &Move(more, moreAt, {offScreenX, moreAt.y}, 0.3f, platform::Ease::In);
    Picture(more, "Frame", pic::moreFrame, {});
    ui.imageAdMoreTurn = &Picture(more, "Text", r.moreTurnSprite, {}, 0.9f);
}

}  // namespace hudsetup
