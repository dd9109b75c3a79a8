// The tutorial layer's layout: the tutorial frame with its picture, description, close button and
// tap target, the focus box with its arrow, caption and new-item popup, the tapping hand, and the
// star-reward frame. It is drawn over the partial dimming frame and the banners.
#include <cmath>
#include <numbers>

#include "art/HudPictures.h"
#include "board/GameMaster.h"
#include "core/ResourceManager.h"
#include "hud/UIManager.h"
#include "platform/Widgets.h"
#include "scene/HudBuilder.h"
#include "scene/HudParts.h"

namespace hudsetup {

namespace {

namespace pic = art::hudart;

constexpr platform::Vec2 canvasSize{720.0f, 1280.0f};
// The frame rises into place and leaves to the right.
constexpr platform::Vec2 frameRiseFrom{0.0f, -200.0f};
constexpr float frameInSeconds = 0.35f;
constexpr platform::Vec2 frameLeaveTo{720.0f, 0.0f};
constexpr float frameOutSeconds = 0.4f;
constexpr platform::Vec2 descriptionSize{640.0f, 170.0f};
constexpr int descriptionFontSize = 34;

// The focus box's places are given for a top frame whose limit badge stood at the time-mode
// step's box; this holder moves them onto this layout's badge.
constexpr platform::Vec2 timeModeBox{-190.0f, 655.0f};
constexpr platform::Vec2 limitBadge{-275.0f, 562.0f};
constexpr float arrowBobSeconds = 0.45f;

// The hand points down at its target with its finger; the finger's tip stands this far below the
// hand holder, whose place is lifted by the same amount from the point it taps.
constexpr float handLift = 50.0f;
constexpr float handTurnDegrees = 200.0f;
// The fingertip in the unturned hand picture, from its centre (y up): the pointing finger's top.
constexpr platform::Vec2 handTip{-25.0f, 60.0f};
constexpr float handBobSeconds = 0.75f;

platform::Node& TapTarget(platform::Node& parent, const char* name) {
    platform::Node& node = Group(parent, name, {}, false);
    auto& area = node.AddComponent<platform::Image>();
    area.SetSize(canvasSize);
    area.color = {1.0f, 1.0f, 1.0f, 0.0f};
    area.raycastTarget = true;
    return node;
}

void BuildFrame(UIManager& ui, platform::Node& game, const ResourceManager& r, GameMaster* master) {
    platform::Node& frame = Group(game, "TutorialFrame", {}, false);
    ui.objGameTutorialFrame = &frame;
    ui.tweenPosTutoIn = &Move(frame, frameRiseFrom, {}, frameInSeconds, platform::Ease::BackOut);
    ui.tweenPosTutoOut = &Move(frame, {}, frameLeaveTo, frameOutSeconds, platform::Ease::In);

    ui.imageTutorialText = &Picture(frame, "Picture", r.tutotialImage[0], {});
    platform::Image& close = Picture(ui.imageTutorialText->GetNode(), "TutoCloseButton", pic::closeButton, {}, 0.6f);
    close.raycastTarget = true;
    close.GetNode().AddComponent<platform::Button>().onClick = [] {
        if (GameMaster* board = GameMaster::GetInstance()) board->OnClickCloseTutorialButton();
    };
    ui.objTutoCloseButton = &close.GetNode();

    LabelLook words;
    words.fontSize = descriptionFontSize;
    words.size = descriptionSize;
    words.outline = {0.16f, 0.07f, 0.3f, 1.0f};
    words.outlineWidth = 4.0f;
    ui.textTutorialDesc = &Label(frame, "Description", {}, words, {}, false);

    // Over everything else of the frame, so that a tap anywhere on it moves the tutorial on.
    platform::Node& tap = TapTarget(frame, "TutoFrameButton");
    tap.AddComponent<platform::Button>().onClick = [] {
        if (GameMaster* board = GameMaster::GetInstance()) board->OnClickedTutoFrameButton();
    };
    if (master != nullptr) master->objTutoFrameButton = &tap;
}

void BuildFocusBox(UIManager& ui, platform::Node& game, GameMaster* master) {
    platform::Node& place = Group(game, "TutorialFocus", limitBadge - timeModeBox);
    platform::Node& box = Group(place, "FocusBox", {}, false);
    ui.transTutorialFocusBox = &box;
    Picture(box, "Frame", pic::focusBox, {});
    LabelLook caption;
    caption.fontSize = 30;
    caption.size = {420.0f, 44.0f};
    caption.color = {1.0f, 0.9f, 0.45f, 1.0f};
    ui.textTutorialFocusBox = &Label(box, "Caption", {}, caption);

    platform::Image& arrow = Picture(box, "Arrow", pic::focusArrow, {});
    ui.objFocusArrow = &arrow.GetNode();
    ui.tweenPositionFocusArrow = &Move(arrow.GetNode(), {}, {}, arrowBobSeconds, platform::Ease::InOut);
    ui.tweenPositionFocusArrow->style = platform::TweenStyle::PingPong;

    platform::Image& popup = Picture(box, "NewItemPopup", pic::newItemPopup, {}, 1.0f, false);
    ui.imageNewItemPopup = &popup;
    LabelLook text;
    text.fontSize = 32;
    text.size = {330.0f, 100.0f};
    text.color = {0.24f, 0.15f, 0.42f, 1.0f};
    text.outlineWidth = 0.0f;
    ui.textNewItemText = &Label(popup.GetNode(), "Text", {0.0f, 4.0f}, text);

    platform::Node& tap = TapTarget(game, "TutoFocusBoxButton");
    tap.AddComponent<platform::Button>().onClick = [] {
        if (GameMaster* board = GameMaster::GetInstance()) board->OnClickedFocusBoxButton();
    };
    if (master != nullptr) master->objTutoboxButton = &tap;
}

void BuildHand(UIManager& ui, platform::Node& game, const ResourceManager& r) {
    platform::Node& holder = Group(game, "TutorialHand", {}, false);
    platform::Node& hand = Group(holder, "Hand");
    ui.tweenPosTutorialHand = &Move(hand, {}, {0.0f, handLift}, handBobSeconds, platform::Ease::InOut);
    ui.tweenPosTutorialHand->style = platform::TweenStyle::PingPong;

    // Turned, the picture is placed so that its fingertip lands on the point below the holder.
    const float turn = handTurnDegrees * std::numbers::pi_v<float> / 180.0f;
    const platform::Vec2 tip{handTip.x * std::cos(turn) - handTip.y * std::sin(turn),
                             handTip.x * std::sin(turn) + handTip.y * std::cos(turn)};
    platform::Image& picture = Picture(hand, "Picture", r.handClickBigSprite, platform::Vec2{0.0f, -handLift} - tip);
    picture.GetNode().localRotation = handTurnDegrees;

    ui.objTutoFocusHandFrame = &Picture(game, "TutoFocusHand", r.handClickBigSprite, {}, 1.0f, false).GetNode();
}

void BuildStarRewardFrame(UIManager& ui, platform::Node& game, const ResourceManager& r) {
    platform::Node& frame = Group(game, "StarRewardTutoFrame", {0.0f, -120.0f}, false);
    ui.objStarRewardTutoFrame = &frame;
    Picture(frame, "Panel", pic::moreFrame, {});
    platform::Image& button = Icon(frame, "StarRewardTutoButton", r.dailyStarSprite, {}, 96.0f);
    button.raycastTarget = true;
    button.GetNode().AddComponent<platform::Button>().onClick = [] {
        if (GameMaster* board = GameMaster::GetInstance()) board->OnClickedStarRewardTutoButton();
    };
}

}  // namespace

void BuildTutorial(UIManager& ui, platform::Node& game, const ResourceManager& r) {
    GameMaster* master = GameMaster::GetInstance();
    BuildFrame(ui, game, r, master);
    BuildFocusBox(ui, game, master);
    BuildHand(ui, game, r);
    BuildStarRewardFrame(ui, game, r);
}

}  // namespace hudsetup
