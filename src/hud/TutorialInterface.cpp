// The slice of UIManager that shows the tutorials: the tutorial frame with a picture and its
// description or a small picture alone, the partial dimming behind it, the tapping hand, the focus
// box with its arrow and caption, and the force button lifted above the tutorial layer.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "core/LanguageTags.h"
#include "core/PlayerInfoManager.h"
#include "core/ResourceManager.h"
#include "hud/HudWidgets.h"
#include "hud/UIManager.h"

namespace {

using Code = TextMaster::TextCode;

constexpr platform::Vec2 picturePos{0.0f, 155.0f};
constexpr platform::Vec2 pictureDescPos{0.0f, -220.0f};
constexpr platform::Vec2 smallPicturePos{0.0f, 350.0f};
constexpr platform::Vec2 smallDescPos{0.0f, 100.0f};
constexpr platform::Vec2 firstBombPicturePos{0.0f, 255.0f};
constexpr platform::Vec2 firstBombDescPos{0.0f, -120.0f};
// The small list's first steps may show the large picture of the same step instead.
constexpr int firstBombSteps = 4;
// The close button's centre stands this far inside the picture's corner.
constexpr float closeInset = 12.0f;
// Counted from the start of the slide-in; the description stays hidden for this long.
constexpr float descriptionDelay = 0.5f;
constexpr float hideSeconds = 0.5f;

// The pictures that point with the hand, and where it taps on them: low on the board.
constexpr int handSteps[] = {8, 15, 16};
constexpr platform::Vec2 pictureHandAt{0.0f, -390.0f};
constexpr platform::Vec3 handBobTo{0.0f, 50.0f, 0.0f};
constexpr float handBobSeconds = 0.75f;

// Distance of the arrow from the box's centre. The bob is subtracted from the arrow's y in both
// directions, so a down arrow runs from -100 to -120 and an up arrow from 100 to 80.
constexpr float arrowOffset = 100.0f;
constexpr float arrowBob = 20.0f;
constexpr float arrowDownTurn = 180.0f;
constexpr float captionBeyondArrow = 180.0f;
constexpr float captionBeside = 110.0f;
constexpr float captionLean = 150.0f;

// Where the focus box stands for each step, which way its arrow points and the new-item popup
// beside it (the popup's place is within the box).
struct FocusRow {
    platform::Vec2 box;
    bool isArrowDown;
    bool hasPopup;
    platform::Vec2 popup;
    Code popupText;
};
// The step is the index, so rows must not be reordered. Since the popup's place is relative to the
// box, the rows with y 567.5 all put it at the same spot: -295 + 295 = 0 and -482.5 + 567.5 = 85.
// Rows without a popup never have their last two values read.
constexpr FocusRow focusRows[] = {
    {{155.0f, 680.0f}, true, false, {}, Code::NewItem},
    {{-259.0f, 650.0f}, true, false, {}, Code::NewItem},
    {{-175.0f, -482.5f}, false, false, {}, Code::NewItem},
    {{-295.0f, -482.5f}, false, true, {295.0f, 567.5f}, Code::NewItem},
    {{-175.0f, -482.5f}, false, true, {175.0f, 567.5f}, Code::NewItem},
    {{-55.0f, -482.5f}, false, true, {55.0f, 567.5f}, Code::NewItem},
    {{135.0f, -482.5f}, false, true, {-135.0f, 567.5f}, Code::NewItem},
    {{-190.0f, 655.0f}, true, true, {215.0f, -490.0f}, Code::TimeMode},
};

// The two places differ because each is used under a different parent: this one under the tutorial
// picture's layer, the next under the bottom frame.
constexpr platform::Vec2 forceFrontPos{287.5f, -575.0f};
constexpr platform::Vec2 forceDefaultPos{287.5f, -245.0f};

DataMaster::LanguageType PlayerLanguage() {
    const PlayerInfoManager* player = PlayerInfoManager::GetInstance();
    return player != nullptr ? player->LangType() : DataMaster::LanguageType::English;
}

// A step beyond the list shows its last picture.
int ClampedIndex(int step, int length) { return length > 0 && step >= length ? length - 1 : step; }

// Takes the step as it was asked for, not the index clamped to the picture list.
bool IsHandStep(int step) { return std::ranges::find(handSteps, step) != std::end(handSteps); }

}  // namespace

// The order of the codes is the order of the lines in the description. Several steps can share a
// text, and a step without a case, such as 21 or 30, gives an empty list and so a blank
// description.
std::vector<TextMaster::TextCode> UIManager::GetTutorialDescCodes(int step) {
    switch (step) {
        case 0: return {Code::Tutorial34, Code::Tutorial2};
        case 1: return {Code::Tutorial3};
        case 2: case 62: return {Code::Tutorial4};
        case 3: return {Code::Tutorial5};
        case 4: case 59: return {Code::Tutorial8};
        case 5: return {Code::Tutorial15};
        case 6: case 33: case 34: case 37: return {Code::Tutorial33};
        case 7: return {Code::Tutorial11};
        case 8: return {Code::Tutorial23};
        case 9: return {Code::Tutorial24};
        case 10: case 11: case 12: return {Code::Tutorial25, Code::Tutorial26};
        case 13: return {Code::Tutorial12};
        case 14: return {Code::Tutorial30};
        case 15: case 16: return {Code::Tutorial13};
        case 17: return {Code::Tutorial14};
        case 18: case 56: case 60: return {Code::Tutorial9};
        case 19: return {Code::Tutorial10};
        case 20: return {Code::Tutorial19, Code::Tutorial20};
        case 22: return {Code::Tutorial15, Code::Tutorial16};
        case 23: return {Code::Tutorial16};
        case 24: case 25: case 26: return {Code::Tutorial17, Code::Tutorial18};
        case 27: return {Code::Tutorial22};
        case 28: return {Code::Tutorial27, Code::Tutorial28, Code::Tutorial29};
        case 29: return {Code::Tutorial21};
        case 32: return {Code::Tutorial6};
        case 36: return {Code::Tutorial31};
        case 38: return {Code::Tutorial35, Code::Tutorial2};
        case 40: return {Code::Tutorial36};
        case 41: return {Code::Tutorial39};
        case 42: return {Code::Tutorial42};
        case 44: return {Code::Tutorial40};
        case 45: case 49: case 50: case 51: return {Code::BombCoverMission};
        case 46: return {Code::Tutorial41};
        case 48: return {Code::Tutorial37};
        case 52: return {Code::CloudMission};
        case 53: case 54: return {Code::DangleMission};
        case 58: return {Code::Tutorial44};
        case 61: return {Code::TutorialFirst1};
        default: return {};
    }
}

void UIManager::ShowTutoObject(int step) { StartSequence(PlayShowTutoObject(step), "PlayShowTutoObject"); }

// Prepares picture, text, hand and dimming while the words are hidden, starts the slide, and shows
// the words after the wait.
platform::Sequence UIManager::PlayShowTutoObject(int step) {
    if (const ResourceManager* r = ResourceManager::GetInstance()) {
        // The clamped index chooses the picture and is what shownTutoStep remembers, while the
        // description and the hand below go by the original step. Without resources both the
        // picture and shownTutoStep stay as they were.
        const int index = ClampedIndex(step, r->tutotialImage.Length());
        SetTutorialPicture(r->tutotialImage[index], picturePos, pictureDescPos);
        shownTutoStep = index;
    }
    isShownTutoSmall = false;

    std::string description;
    if (const TextMaster* texts = TextMaster::GetInstance()) {
        const DataMaster::LanguageType lang = PlayerLanguage();
        for (const Code code : GetTutorialDescCodes(step)) {
            // The line break is added before a text once something has been written, so two codes
            // give two lines with no break at either end.
            if (!description.empty()) description += '\n';
            description += texts->GetText(code, lang);
        }
        if (textTutorialDesc != nullptr) textTutorialDesc->language = std::string(LanguageTag(lang));
    }
    hud::Write(textTutorialDesc, description);
    hud::Show(textTutorialDesc, false);

    if (IsHandStep(step)) {
        // The stop has to come first: it hides the hand's holder, which PlayTutorialHandClick then
        // shows again. Steps with a hand do not switch the black frame on; the others do.
        StopTutorialHandMove();
        PlayTutorialHandClick(pictureHandAt.x, pictureHandAt.y);
    } else {
        HideTutorialHand();
        SetActiveBlackFrame(true);
    }
    // This call disables and resets both slide tweens, so the slide has to be started after it.
    SetActiveTutorialFrame(true);
    if (tweenPosTutoIn != nullptr) tweenPosTutoIn->PlayForward();

    // The picture slides in first and its words follow.
    co_await platform::WaitSeconds{descriptionDelay};
    hud::Show(textTutorialDesc, true);
}

// Unlike PlayShowTutoObject this needs no waiting: there are no words to bring in later, the hand
// is stopped, and the dimming is switched off.
void UIManager::ShowTutoSmallObject(int step, bool isFirstBomb) {
    if (const ResourceManager* r = ResourceManager::GetInstance()) {
        const int index = ClampedIndex(step, r->tutotialImageSmall.Length());
        // With isFirstBomb, steps 0 to 3 use the large picture at its own position; from step 4 on
        // the small picture is used either way.
        if (isFirstBomb && step < firstBombSteps) {
            SetTutorialPicture(r->tutotialImage[index], firstBombPicturePos, firstBombDescPos);
        } else {
            SetTutorialPicture(r->tutotialImageSmall[index], smallPicturePos, smallDescPos);
        }
        shownTutoStep = index;
    }
    // Repeats the condition that chose the picture, so that the flag tells which of the two lists
    // shownTutoStep refers to. The two conditions have to change together.
    isShownTutoSmall = !(isFirstBomb && step < firstBombSteps);
    // A small tip shows its picture alone.
    hud::Show(textTutorialDesc, false);

    StopTutorialHandClick();
    StopTutorialHandMove();
    SetActiveBlackFrame(false);
    SetActiveTutorialFrame(true);
    if (tweenPosTutoIn != nullptr) tweenPosTutoIn->PlayForward();
}

// Shared by the large and the small form. It shows the image again, which undoes an earlier
// HideTutoImageText, but leaves the visibility of the description to the caller.
void UIManager::SetTutorialPicture(const std::string& sprite, platform::Vec2 picturePosition, platform::Vec2 descPosition) {
    hud::Picture(imageTutorialText, sprite);
    hud::Show(imageTutorialText, true);
    if (imageTutorialText != nullptr) {
        hud::Place(&imageTutorialText->GetNode(), picturePosition);
        // Measured after the sprite is set, so that the button follows the picture now shown. An
        // image of 600 by 400 has halves of 300 and 200, which puts the button at 288, 188.
        const platform::Vec2 half = imageTutorialText->Size() * 0.5f;
        hud::Place(objTutoCloseButton, {half.x - closeInset, half.y - closeInset});
    }
    if (textTutorialDesc != nullptr) hud::Place(&textTutorialDesc->GetNode(), descPosition);
}

void UIManager::HideTutoObject() { StartSequence(PlayHideTutoObject(), "PlayHideTutoObject"); }

// The words go at once and the picture slides out. The frame and the dimming last until the wait
// is over, because hiding the frame earlier would cut the slide short.
platform::Sequence UIManager::PlayHideTutoObject() {
    hud::Disable(tweenPosTutoIn);
    hud::Replay(tweenPosTutoOut);
    hud::Show(textTutorialDesc, false);
    co_await platform::WaitSeconds{hideSeconds};
    SetActiveTutorialFrame(false);
    SetActiveBlackFrame(false);
}

// Leaves both tweens stopped at their start, whether the frame is being shown or hidden, so
// neither slide carries over into the next tutorial. Anyone who wants a slide starts it after this
// call.
void UIManager::SetActiveTutorialFrame(bool isOn) {
    hud::Disable(tweenPosTutoIn);
    hud::Disable(tweenPosTutoOut);
    hud::Reset(tweenPosTutoIn);
    hud::Reset(tweenPosTutoOut);
    hud::Show(objGameTutorialFrame, isOn);
}

void UIManager::HideTutoImageText() { hud::Show(imageTutorialText, false); }

// Empties the text but does not hide its node, so a later Show of the description brings up
// nothing until new words are written.
void UIManager::HideTutorialDesc() { hud::Write(textTutorialDesc, ""); }

// Shows the hand tapping at a point. The holder is placed there and the tween moves the hand
// inside it, so position and bobbing stay independent of each other.
void UIManager::PlayTutorialHandClick(float x, float y) {
    hud::Show(objTutoFocusHandFrame, false);
    if (tweenPosTutorialHand == nullptr) return;
    platform::Node* holder = tweenPosTutorialHand->GetNode().Parent();
    hud::Show(holder, true);
    hud::Place(holder, {x, y});
    // The settings are written before Replay so that the run starts with them. The hand goes from
    // the holder's origin to 50 above it in 0.75 seconds and, being ping-pong, back again.
    tweenPosTutorialHand->style = platform::TweenStyle::PingPong;
    tweenPosTutorialHand->from = {};
    tweenPosTutorialHand->to = handBobTo;
    tweenPosTutorialHand->duration = handBobSeconds;
    hud::Replay(tweenPosTutorialHand);
}

// Moves the holder alone: a running tap goes on at the new place, and a hidden hand stays hidden.
void UIManager::SetPositionTutorialHandClick(float x, float y) {
    if (tweenPosTutorialHand != nullptr) hud::Place(tweenPosTutorialHand->GetNode().Parent(), {x, y});
}

// Hides the holder, the same node that PlayTutorialHandClick shows, so the next tap makes the hand
// visible again.
void UIManager::StopTutorialHandClick() {
    if (tweenPosTutorialHand == nullptr) return;
    hud::Disable(tweenPosTutorialHand);
    hud::Show(tweenPosTutorialHand->GetNode().Parent(), false);
}

// Tapping and moving share one hand, so stopping the move is the same stop and also ends a tap.
void UIManager::StopTutorialHandMove() { StopTutorialHandClick(); }

void UIManager::HideTutorialHand() {
    StopTutorialHandClick();
    StopTutorialHandMove();
}

// Shows the box with its caption, then uses the step's row to place the box, the arrow and the
// optional popup. The caption's text is the same for all steps; the popup's text comes from the
// row.
void UIManager::ShowTutoFocusObject(int step) {
    hud::Show(transTutorialFocusBox, true);
    if (const TextMaster* texts = TextMaster::GetInstance(); texts != nullptr && textTutorialFocusBox != nullptr) {
        textTutorialFocusBox->text = std::string(texts->GetText(Code::NewItem, PlayerLanguage()));
        textTutorialFocusBox->language = std::string(LanguageTag(PlayerLanguage()));
    }
    // A step outside the table still shows the box, where it last stood, with the caption 110
    // below its centre and neither arrow nor popup.
    if (step < 0 || step >= static_cast<int>(std::size(focusRows))) {
        hud::Show(objFocusArrow, false);
        hud::Show(imageNewItemPopup, false);
        if (textTutorialFocusBox != nullptr) hud::Place(&textTutorialFocusBox->GetNode(), {0.0f, -captionBeside});
        return;
    }
    const FocusRow& row = focusRows[step];
    hud::Show(objFocusArrow, true);
    SetFocusArrowPos(row.isArrowDown);
    // The caption reads beyond the arrow's tail, away from what the box frames, and leans toward
    // the middle of the screen so that it stays on it.
    if (textTutorialFocusBox != nullptr) {
        // For the box at x -259 with a down arrow the caption goes to 150, -180 from the box's
        // centre: to the right, toward the middle, and beyond the arrow. A box at x 0 would lean
        // left.
        const float towardMiddle = row.box.x < 0.0f ? captionLean : -captionLean;
        hud::Place(&textTutorialFocusBox->GetNode(), {towardMiddle, row.isArrowDown ? -captionBeyondArrow : captionBeyondArrow});
    }
    hud::Place(transTutorialFocusBox, row.box);
    hud::Show(imageNewItemPopup, row.hasPopup);
    // The popup has just been hidden for such a row, so its text and place need no update.
    if (!row.hasPopup) return;
    if (const TextMaster* texts = TextMaster::GetInstance(); texts != nullptr && textNewItemText != nullptr) {
        textNewItemText->text = std::string(texts->GetText(row.popupText, PlayerLanguage()));
        textNewItemText->language = std::string(LanguageTag(PlayerLanguage()));
    }
    if (imageNewItemPopup != nullptr) hud::Place(&imageNewItemPopup->GetNode(), row.popup);
}

// Turns the arrow and puts it on the matching side of the box: below it when isDownPos is set,
// above it otherwise.
void UIManager::SetFocusArrowPos(bool isDownPos) {
    if (objFocusArrow == nullptr) return;
    objFocusArrow->localRotation = isDownPos ? arrowDownTurn : 0.0f;
    const float y = isDownPos ? -arrowOffset : arrowOffset;
    hud::Place(objFocusArrow, {0.0f, y});
    if (tweenPositionFocusArrow == nullptr) return;
    // The tween starts at the y where the arrow was just placed, so the arrow does not jump when
    // it begins. Without a tween the arrow simply stands still there.
    tweenPositionFocusArrow->from = {0.0f, y, 0.0f};
    tweenPositionFocusArrow->to = {0.0f, y - arrowBob, 0.0f};
    hud::Replay(tweenPositionFocusArrow);
}

// Hangs the button into the layer that holds the tutorial picture and turns its hand effect on.
// MoveDefaultDepthForceButton is the counterpart that takes it back.
void UIManager::MoveFrontDepthForceButton() {
    if (buttonForce == nullptr || imageTutorialText == nullptr) return;
    platform::Node* layer = imageTutorialText->GetNode().Parent();
    if (layer == nullptr) return;
    // The parent changes before the position is set, because forceFrontPos is meant for the new
    // layer.
    buttonForce->GetNode().SetParent(*layer);
    hud::Place(&buttonForce->GetNode(), forceFrontPos);
    hud::Show(objForceButtonHandEffect, true);
}

// Returns the button to the bottom frame at its usual place and turns the hand effect off. If the
// button or the frame is not set, nothing changes, the effect included.
void UIManager::MoveDefaultDepthForceButton() {
    if (buttonForce == nullptr || objBotFrame == nullptr) return;
    buttonForce->GetNode().SetParent(*objBotFrame);
    hud::Place(&buttonForce->GetNode(), forceDefaultPos);
    hud::Show(objForceButtonHandEffect, false);
}
