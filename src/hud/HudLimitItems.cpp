// The slice of UIManager that shows the limit and its warnings, the booster buttons, the force
// button and the shuffle gauge.
#include <iomanip>
#include <sstream>

#include "core/PlayerInfoManager.h"
#include "core/LanguageTags.h"
#include "core/ResourceManager.h"
#include "core/TextMaster.h"
#include "hud/HudWidgets.h"
#include "hud/UIManager.h"
#include "platform/FrameAnimator.h"

namespace {

using Item = DataMaster::ItemType;
using Code = TextMaster::TextCode;

// Scale of the move-minus mark at rest. DrawShuffleGauge and OnFinishedMoveMinusEffect both set
// it, while ShowMoveMinusEffect raises the mark to full size for its run.
constexpr float moveMinusRestScale = 0.4f;

// Must pass before an index is cast to std::size_t: a negative one would wrap to a huge value and
// read far outside the per-booster arrays.
bool IsBooster(int index) { return index >= 0 && index < UIManager::itemCount; }

// What the info frame says of each booster, and the frame picture it stands on.
struct ItemInfo {
    Code name;
    Code description;
    // Index into ResourceManager's itemInfoFrames. Boosters may share a frame, as the first two do
    // with 0.
    int frame;
};
// Looked up by ToInt(type), so the rows have to stand in the order of the DataMaster::ItemType
// values.
constexpr std::array<ItemInfo, UIManager::itemCount> itemInfos{{
    {Code::ItemHammer, Code::ItemHammerText, 0},
    {Code::ItemRainbow, Code::ItemRainbowText, 0},
    {Code::ItemColorLight, Code::ItemColorLightText, 1},
    {Code::ItemBomb, Code::ItemBombText, 2},
    {Code::ItemBombM, Code::ItemBombMText, 3},
}};

// A number as a number is shown by default: whole seconds without decimals.
std::string DefaultFormat(double value) {
    std::ostringstream out;
    // Without std::fixed the stream drops trailing zeros, so 12.0 gives "12" and 12.5 gives
    // "12.5". Fifteen significant digits hide binary rounding noise: 0.1 stays "0.1".
    out << std::setprecision(15) << value;
    return out.str();
}

}  // namespace

void UIManager::DrawLeftTurn(int value) { hud::Write(leftTurn, value); }

void UIManager::DrawTimeCount(double second) { hud::Write(timeValue, DefaultFormat(second)); }

// Each limit type has its own warning, a blink animation for time and a fading cover for turns.
// Any other type shows nothing.
void UIManager::ShowWarning(DataMaster::LimitType limitType) {
    if (limitType == DataMaster::LimitType::Time) {
        hud::Show(aniWarningBlink, true);
        if (aniWarningBlink != nullptr) aniWarningBlink->Play("BlinkAni");
    } else if (limitType == DataMaster::LimitType::Turn) {
        hud::Show(objLimitCover, true);
        hud::Replay(tweenAlphaLimitCover);
    }
}

// Hides both warnings, so the caller need not know which limit type raised one.
void UIManager::HideWarning() {
    hud::Show(objLimitCover, false);
    hud::Show(aniWarningBlink, false);
}

// Switches between two pairs: unlocked image and use button when on, lock and cancel images when
// off. SetItemButtonEffect writes the cancel and unlocked images too, so whichever of the two ran
// last decides what is seen.
void UIManager::SetItemButton(int index, bool isOn) {
    if (!IsBooster(index)) return;
    const auto i = static_cast<std::size_t>(index);
    hud::Show(objItemUnLockImage[i], isOn);
    hud::Show(objItemUseButton[i], isOn);
    hud::Show(objItemLockImage[i], !isOn);
    hud::Show(objItemCancelImage[i], !isOn);
}

void UIManager::SetItemButtonEffect(int index, bool isOn) {
    if (!IsBooster(index)) return;
    const auto i = static_cast<std::size_t>(index);
    const auto item = static_cast<Item>(index);
    hud::Show(imageItemText, isOn);
    if (isOn) {
        if (const ResourceManager* r = ResourceManager::GetInstance()) hud::Picture(imageItemText, r->itemEffectTexts[index]);
    }
    hud::Show(objTextSelectTumbit, false);
    hud::Show(objTextSelectTumbitClear, item == Item::Hammer || item == Item::Pallette);
    hud::Show(objTextSelectTumbitReplace, item == Item::Rainbow || item == Item::Bomb || item == Item::BombM);
    // While the booster is selected its cancel image takes the place of the unlocked one;
    // switching off swaps them back.
    hud::Show(objItemCancelImage[i], isOn);
    hud::Show(objItemUnLockImage[i], !isOn);
}

void UIManager::SetItemCountText(DataMaster::ItemType type, int count) {
    const int index = ToInt(type);
    if (!IsBooster(index)) return;
    const auto i = static_cast<std::size_t>(index);
    hud::Write(textItemCount[i], count);
    // At zero or below the charge image appears as well; the number is still written to the label.
    hud::Show(objItemChargeImage[i], count <= 0);
}

void UIManager::ShowItemInfoFrame(DataMaster::ItemType type) {
    const int index = ToInt(type);
    if (!IsBooster(index)) return;
    const ItemInfo& info = itemInfos[static_cast<std::size_t>(index)];
    hud::Show(objItemInfoFrame, true);
    const PlayerInfoManager* player = PlayerInfoManager::GetInstance();
    // Without a player manager the texts fall back to English.
    const DataMaster::LanguageType lang = player != nullptr ? player->LangType() : DataMaster::LanguageType::English;
    if (const TextMaster* texts = TextMaster::GetInstance()) {
        // Runs the same two steps for the name and the description. Text and language tag are set
        // together, so a label never keeps the tag of an earlier language.
        for (auto [label, code] : {std::pair{textItemInfoName, info.name}, std::pair{textItemInfoDesc, info.description}}) {
            hud::Write(label, std::string(texts->GetText(code, lang)));
            if (label != nullptr) label->language = std::string(LanguageTag(lang));
        }
    }
    if (const ResourceManager* r = ResourceManager::GetInstance()) hud::Picture(imageItemInfoFrame, r->itemInfoFrames[info.frame]);
}

void UIManager::HideItemInfoFrame() { hud::Show(objItemInfoFrame, false); }

// The flag is ignored: the first bonus button is shown and the second hidden either way.
void UIManager::ShowExtraAdItem(bool /*isFixedItem*/) {
    hud::Show(objExtraAdItemBonus1Button, true);
    hud::Show(objExtraAdItemBonus2Button, false);
}

void UIManager::HideExtraAdItem() {
    hud::Show(objExtraAdItemBonus1Button, false);
    hud::Show(objExtraAdItemBonus2Button, false);
}

void UIManager::SetActiveForceButton(bool isOn) {
    // Clearing the effect first makes the button appear in its plain state, with the yellow
    // picture. Switching the button off leaves the effect objects and the picture as they were.
    if (isOn) SetActiveForceButtonEffect(false);
    hud::Show(buttonForce, isOn);
}

// Moves both effect objects and the button picture together. The jump count slot is hidden whether
// the effect goes on or off.
void UIManager::SetActiveForceButtonEffect(bool isOn) {
    hud::Show(objForceButtonEffect, isOn);
    hud::Show(objForceButtonHandEffect, isOn);
    hud::Show(objJumpCountSlot, false);
    SetJumpButtonUI(isOn);
}

// The scene object itself holds the state, there is no separate flag; an effect left out of the
// scene reads as off.
bool UIManager::IsActivedForceButtonEffect() const { return hud::IsShown(objForceButtonEffect); }

void UIManager::SetJumpButtonUI(bool isOn) {
    const ResourceManager* r = ResourceManager::GetInstance();
    if (r != nullptr) hud::Picture(imageJumpButton, isOn ? r->buttonJumpSpriteOrange : r->buttonJumpSpriteYellow);
}

void UIManager::DrawShuffleGauge(float value) {
    // The red part covers the stretch from 1 to 2. Fill clamps it, so 1.4 fills about 0.4 of the
    // red image and 0.5 fills none; from 2 on it is full and the mark is left alone.
    const float red = value - 1.0f;
    hud::Fill(imageShuffleGaugeRed, red);
    if (red >= 1.0f) {
        hud::Fill(imageShuffleGauge, 1.0f);
        return;
    }
    hud::Fill(imageShuffleGauge, 0.0f);
    hud::Show(transMoveMinusEffect, true);
    // Stops a run still under way, so the tween does not go on moving the mark while it is put at
    // rest scale and at the tween's start.
    hud::Disable(tweenPosMoveMinusEffect);
    if (transMoveMinusEffect != nullptr) transMoveMinusEffect->localScale = {moveMinusRestScale, moveMinusRestScale, 1.0f};
    hud::Reset(tweenPosMoveMinusEffect);
}

void UIManager::ShowMoveMinusEffect(bool isMinusTurn) {
    if (const ResourceManager* r = ResourceManager::GetInstance()) {
        hud::Picture(imageShuffleText, isMinusTurn ? r->shuffleMinisTurnSprite : r->shuffleMinisSprite);
    }
    hud::Show(transMoveMinusEffect, true);
    // Undoes the rest scale left by the gauge or by the last run before the tween plays.
    if (transMoveMinusEffect != nullptr) transMoveMinusEffect->localScale = {1.0f, 1.0f, 1.0f};
    hud::Replay(tweenPosMoveMinusEffect);
}

void UIManager::SetVisibleMoveMinusMark(bool isOn) { hud::Show(transMoveMinusEffect, isOn); }

// Hides the mark and puts scale and tween back to their rest state, so a later
// SetVisibleMoveMinusMark(true), which touches neither, shows it small and at the start.
void UIManager::OnFinishedMoveMinusEffect() {
    hud::Show(transMoveMinusEffect, false);
    if (transMoveMinusEffect != nullptr) transMoveMinusEffect->localScale = {moveMinusRestScale, moveMinusRestScale, 1.0f};
    hud::Reset(tweenPosMoveMinusEffect);
}
