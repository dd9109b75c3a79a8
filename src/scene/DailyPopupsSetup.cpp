// The daily popups filled in: the daily mission's normal, locked and paid views with the picture
// of each mission, the progress on the lobby's daily button, the daily button of the stage, and
// the login reward's present with the video that repeats it.
#include <array>
#include <string>

#include "art/LobbyPictures.h"
#include "core/PlayerInfoManager.h"
#include "core/ResourceManager.h"
#include "lobby/MenuManager.h"
#include "platform/Node.h"
#include "platform/Widgets.h"
#include "scene/HudBuilder.h"
#include "scene/LobbyBuilder.h"
#include "scene/LobbyParts.h"

namespace lobbysetup {

namespace {

using Code = TextMaster::TextCode;

// Offsets inside a mission's group add to this one, y pointing up. The target label at -110
// therefore lands at 130 - 110 = 20 in the frame, and with its height of 50 it ends at -5, clear
// of the day's count, which is centred on -60 and 70 high.
constexpr platform::Vec2 missionAt{0.0f, 130.0f};
constexpr float missionSide = 150.0f;
// Under the mission's picture.
constexpr platform::Vec2 targetBelow{0.0f, -110.0f};
constexpr platform::Vec2 countAt{0.0f, -60.0f};
constexpr platform::Vec2 prizeAt{0.0f, -150.0f};
constexpr platform::Vec2 tipAt{0.0f, -290.0f};
constexpr platform::Vec2 lockAt{0.0f, 110.0f};
constexpr platform::Vec2 lockTextAt{0.0f, -30.0f};
constexpr platform::Vec2 doneTitleAt{0.0f, 170.0f};
// A shallow arch: the middle coin sits 30 higher than its neighbours. The index of an entry is
// also its slot in the player's `objDailyRewardCoins`, so a longer list needs room there too.
constexpr std::array<platform::Vec2, 3> coinsAt{{{-130.0f, 20.0f}, {0.0f, 50.0f}, {130.0f, 20.0f}}};
constexpr float coinSide = 110.0f;
constexpr platform::Vec2 donePrizeAt{0.0f, -120.0f};
constexpr platform::Vec2 menuProgressAt{0.0f, -4.0f};
constexpr platform::Vec2 menuPictureAt{34.0f, 32.0f};
constexpr float menuPictureSide = 40.0f;
constexpr platform::Vec2 gameButtonAt{300.0f, 390.0f};
constexpr float gameButtonScale = 0.7f;
constexpr platform::Vec2 rewardPictureAt{-80.0f, 10.0f};
constexpr platform::Vec2 rewardTextAt{70.0f, 10.0f};
constexpr platform::Vec2 rewardAdAt{0.0f, -110.0f};

// Both pointers are dereferenced at once, so the popup and its child named "Panel" must exist
// before the contents are built.
platform::Node& PanelOf(platform::Node* popup) { return *popup->Find("Panel"); }

hudsetup::LabelLook Look(int fontSize, platform::Vec2 size) {
    hudsetup::LabelLook look;
    look.fontSize = fontSize;
    look.size = size;
    return look;
}

// The prize of the day's mission: a coin and its gold.
void Prize(platform::Node& parent, platform::Vec2 at, const ResourceManager& r) {
    // The coin and the amount are placed around the group's own origin, so `at` moves the pair
    // together in the normal and the paid view.
    platform::Node& prize = hudsetup::Group(parent, "Prize", at);
    hudsetup::Icon(prize, "Coin", r.coinIconSprite, {-50.0f, 0.0f}, 48.0f);
    hudsetup::Label(prize, "Gold", {30.0f, 0.0f}, Look(36, {120.0f, 50.0f}),
                    "+" + std::to_string(PlayerInfoManager::dailyMissionGold));
}

// Hangs the three views side by side on one panel and stores each frame in the player manager.
// Nothing here decides which one the day calls for.
void BuildMissionViews(PlayerInfoManager& player, const ResourceManager& r) {
    platform::Node& panel = PanelOf(player.objDailyPopup);

    platform::Node& normal = hudsetup::Group(panel, "DailyFrame");
    player.objDailyFrame = &normal;
    for (int type = 0; type < PlayerInfoManager::dailyMissionTypeCount; ++type) {
        platform::Node& mission = hudsetup::Group(normal, "Mission" + std::to_string(type), missionAt, false);
        hudsetup::Icon(mission, "Picture", PlayerInfoManager::DailyMissionPicture(r, type), {}, missionSide);
        // Only type 0 puts a word before the number. With a target of 3 it reads the Clear text
        // followed by " x3", while the other types read just " x3" beside their picture.
        const std::string goal = type == 0 ? Text(Code::Clear) : std::string();
        InPlayerLanguage(hudsetup::Label(mission, "Target", targetBelow, Look(34, {400.0f, 50.0f}),
                                         goal + " x" + std::to_string(PlayerInfoManager::DailyMissionTarget(type))));
        player.objDailyMissions[static_cast<std::size_t>(type)] = &mission;
    }
    // Created empty, because the count is not known here; the stored pointer is how it gets its
    // text later.
    player.textDailyCount = &PopupText(normal, "DailyCount", {}, countAt, 48);
    player.textDailyCount->size = {300.0f, 70.0f};
    Prize(normal, prizeAt, r);
    // The click handler keeps a reference to `player`, so the manager has to outlive the button.
    player.objDailyTipButton = &LabelButton(normal, "DailyTipButton", Text(Code::Tip), tipAt, [&player] { player.ShowTipPopup(); })
                                    .GetNode();

    platform::Node& locked = hudsetup::Group(panel, "DailyLockFrame", {}, false);
    player.objDailyLockFrame = &locked;
    hudsetup::Icon(locked, "Lock", r.stageLockSprite, lockAt, missionSide);
    // The 2 is a literal: the text does not follow a change to the stage that opens the daily
    // mission.
    PopupText(locked, "Text", Text(Code::Clear) + " " + Text(Code::Stage) + " 2", lockTextAt, 36);

    platform::Node& done = hudsetup::Group(panel, "DailyDoneFrame", {}, false);
    player.objDailyDoneFrame = &done;
    InPlayerLanguage(hudsetup::Label(done, "Clear", doneTitleAt, Look(56, {400.0f, 80.0f}), Text(Code::Clear)));
    for (std::size_t i = 0; i < coinsAt.size(); ++i) {
        player.objDailyRewardCoins[i] = &hudsetup::Icon(done, "Coin" + std::to_string(i + 1), r.coinIconSprite, coinsAt[i], coinSide).GetNode();
        // Each coin starts hidden, so the paid view opens without them until they are switched on
        // through the stored pointers.
        player.objDailyRewardCoins[i]->SetActive(false);
    }
    Prize(done, donePrizeAt, r);
}

// The daily buttons: the lobby's shows the mission's picture and progress; the stage's opens the
// same popup over the board.
void BuildDailyButtons(PlayerInfoManager& player, MenuManager& menu, const ResourceManager& r) {
    // Either button may be absent: its block is then skipped and the pointers it would have set
    // stay as they were.
    if (player.objDailyMenuButton != nullptr) {
        menu.textDailyMenuButton = &hudsetup::Label(*player.objDailyMenuButton, "Progress", menuProgressAt, Look(20, {110.0f, 30.0f}));
        menu.imageDailyButtonImage = &hudsetup::Icon(*player.objDailyMenuButton, "Mission", r.dailyStarSprite, menuPictureAt, menuPictureSide);
    }
    if (menu.objMainGameUI != nullptr) {
        platform::Button& button = PictureButton(*menu.objMainGameUI, "DailyGameButton", art::lobbyart::dailyIcon, gameButtonAt,
                                                 [&player] { player.ShowDailyMission(); });
        button.GetNode().localScale = {gameButtonScale, gameButtonScale, 1.0f};
        // Under everything else of the stage's view: its popups and dimming cover it.
        button.GetNode().SetSiblingIndex(0);
        player.objDailyGameButton = &button.GetNode();
    }
    // Comes last so that the pointers set above are in place for the refresh. It runs even when
    // both blocks were skipped.
    player.RefreshDailyButtons();
}

// The coin picture and the empty amount are only starting values; both widgets are stored in the
// menu manager so that the actual reward can be put in.
void BuildLoginReward(MenuManager& menu, const ResourceManager& r) {
    platform::Node& panel = PanelOf(menu.objDailyRewardResultPopup);
    menu.imageDailyReward = &hudsetup::Picture(panel, "Present", r.coinIconSprite, rewardPictureAt);
    menu.textDailyReward = &PopupText(panel, "Amount", {}, rewardTextAt, 48);
    menu.textDailyReward->size = {200.0f, 70.0f};
    menu.objDailyBonusAdButton = &LabelButton(panel, "DailyBonusAdButton", "x2  " + Text(Code::RewardAdShort), rewardAdAt, [] {
                                      // The manager is looked up at the click, not captured, so a
                                      // click with no player manager alive does nothing.
                                      if (PlayerInfoManager* player = PlayerInfoManager::GetInstance()) {
                                          player->OnClickedRewardToDailyBonusDoubleButton();
                                      }
                                  }).GetNode();
}

}  // namespace

// Needs the daily popup and the login reward popup already built with their panels, while the two
// daily buttons are optional. The mission views go first because building the buttons ends in a
// refresh of the player manager's state.
void BuildDailyContents(PlayerInfoManager& player, MenuManager& menu, const ResourceManager& r) {
    BuildMissionViews(player, r);
    BuildDailyButtons(player, menu, r);
    BuildLoginReward(menu, r);
}

}  // namespace lobbysetup
