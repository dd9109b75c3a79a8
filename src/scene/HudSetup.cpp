// The in-game interface's layout: the frames, the labels over the board, the banners and the
// dimming frames, and the order they are drawn in.
#include "scene/HudSetup.h"

#include <array>
#include <string>

#include "art/HudPictures.h"
#include "board/GameMaster.h"
#include "core/ResourceManager.h"
#include "hud/UIManager.h"
#include "lobby/MenuManager.h"
#include "platform/FrameAnimator.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "scene/HudBuilder.h"
#include "scene/HudParts.h"

namespace hudsetup {

namespace {

namespace pic = art::hudart;
using Code = TextMaster::TextCode;

constexpr platform::Vec2 canvasSize{720.0f, 1280.0f};
constexpr float partialDimAlpha = 0.45f;
constexpr float fullDimAlpha = 0.65f;
constexpr platform::Vec2 limitAt{-275.0f, 562.0f};
constexpr platform::Vec2 scoreAt{275.0f, 565.0f};
constexpr platform::Vec2 stageAt{-275.0f, 466.0f};
constexpr float stepY = 476.0f;
// The distance between neighbouring mission steps, centre to centre.
constexpr float stepSpacing = 38.0f;
constexpr float itemY = -588.0f;
constexpr float itemSpacing = 92.0f;
// The first booster's centre; the others follow to the right by itemSpacing, so the fifth stands
// at -298 + 4 * 92 = 70, left of the extra item at 172.
constexpr float firstItemX = -298.0f;
constexpr platform::Vec2 forceAt{278.0f, -578.0f};
constexpr platform::Vec2 extraItemAt{172.0f, -588.0f};
// Children of the force button inherit this scale, so the hand's offsets and size are divided by
// it.
constexpr float forceScale = 0.85f;
// Where the force button stands in its holder, the bottom frame's own place for it.
constexpr platform::Vec2 forceHolderPlace{287.5f, -245.0f};
// Beside the board, under the top frame's left end, where no ball falls.
constexpr platform::Vec2 pauseAt{-322.0f, 402.0f};

// Sets the font size and box; the colours, outline and alignment stay at LabelLook's defaults
// until the caller changes them.
LabelLook Look(int fontSize, platform::Vec2 size = {160.0f, 48.0f}) {
    LabelLook look;
    look.fontSize = fontSize;
    look.size = size;
    return look;
}

// Built hidden. What it dims is decided by when it is called: it covers the nodes added to game
// before it and stays under those added after it.
platform::Node& DimFrame(platform::Node& game, const char* name, float alpha) {
    platform::Image& dim = Picture(game, name, pic::dim, {}, 1.0f, false);
    // Stretches the picture over the whole canvas in place of the native size Picture gave it.
    dim.SetSize(canvasSize);
    dim.color = {1.0f, 1.0f, 1.0f, alpha};
    // It keeps the fingers off what it dims.
    dim.raycastTarget = true;
    return dim.GetNode();
}

// The turn and time limits share one place, so one of the two groups should be active at a time;
// the turns are shown at first. The warnings are added last to lie over either badge, and hang
// beside the groups so that switching the limit does not hide them.
void BuildLimit(UIManager& ui, platform::Node& top) {
    LabelLook number = Look(54, {120.0f, 70.0f});
    number.color = {0.24f, 0.15f, 0.42f, 1.0f};
    number.outline = {1.0f, 1.0f, 1.0f, 1.0f};
    number.outlineWidth = 2.0f;

    platform::Node& turn = Group(top, "LimitTurn", limitAt);
    Picture(turn, "Badge", pic::limitTurn, {});
    ui.leftTurn = &Label(turn, "LeftTurn", {0.0f, 4.0f}, number);
    ui.objLimitTurn = &turn;

    platform::Node& time = Group(top, "LimitTime", limitAt, false);
    Picture(time, "Badge", pic::limitTime, {});
    ui.timeValue = &Label(time, "TimeValue", {0.0f, 4.0f}, number);
    ui.objLimitTime = &time;

    // The turn warning pulses over the badge; the time warning blinks.
    platform::Image& cover = Picture(top, "LimitCover", pic::limitWarning, limitAt, 1.0f, false);
    ui.objLimitCover = &cover.GetNode();
    ui.tweenAlphaLimitCover = &Fade(cover.GetNode(), 1.0f, 0.25f, 0.45f);
    // Runs back and forth between alpha 1 and 0.25, so one full pulse takes twice the 0.45
    // seconds.
    ui.tweenAlphaLimitCover->style = platform::TweenStyle::PingPong;

    platform::Image& blink = Picture(top, "WarningBlink", pic::limitWarning, limitAt, 1.0f, false);
    auto& animator = blink.GetNode().AddComponent<platform::FrameAnimator>();
    // A hard switch with no blend: full alpha while t is below 0.5, nearly clear from there on.
    animator.AddState("BlinkAni", 0.5f, true, [](platform::Node& node, float t) { node.alpha = t < 0.5f ? 1.0f : 0.15f; });
    ui.aniWarningBlink = &animator;
}

void BuildScore(UIManager& ui, platform::Node& top) {
    LabelLook caption = Look(22);
    caption.color = {1.0f, 0.86f, 0.4f, 1.0f};
    // The label is built empty. Its pairing with a text code in captions is what ties it to its
    // wording, so a fixed text added without an entry there has no code to be filled from.
    ui.captions.emplace_back(&Label(top, "ScoreCaption", scoreAt + platform::Vec2{0.0f, 36.0f}, caption), Code::Score);
    ui.scoreValue = &Label(top, "Score", scoreAt, Look(40, {180.0f, 56.0f}), "0");
    // Both this group and the star inside it are built hidden, so showing the star takes
    // activating the two of them.
    ui.objSliderStars = &Group(top, "SliderStars", scoreAt + platform::Vec2{0.0f, -40.0f}, false);
    ui.imageScoreStars[0] = &Picture(*ui.objSliderStars, "Star", pic::scoreStar, {}, 1.0f, false);
}

// The tab is added first, so that the caption and the number lie on it. Both are offset from
// stageAt: the caption's centre comes to x -305 and the number's to -231.
void BuildStageLabel(UIManager& ui, platform::Node& top, const ResourceManager& r) {
    Picture(top, "StageTab", pic::stageTab, stageAt);
    LabelLook caption = Look(18, {96.0f, 30.0f});
    caption.color = {1.0f, 0.93f, 0.7f, 1.0f};
    ui.captions.emplace_back(&Label(top, "StageCaption", stageAt + platform::Vec2{-30.0f, 0.0f}, caption), Code::Stage);
    ui.textMission = &Label(top, "StageNumber", stageAt + platform::Vec2{44.0f, 0.0f}, Look(26, {80.0f, 36.0f}));
    // Index 0 is just the picture to start with; the pointer is kept so that the sprite can be
    // changed later.
    ui.imageTopUIChar = &Picture(top, "TopCharacter", r.topUICharSprites[0], {-150.0f, 470.0f}, 0.5f);
    ui.objRankTopMark = &Picture(top, "RankTopMark", r.rankModeMarkSmallSprites[0], stageAt + platform::Vec2{0.0f, 44.0f}, 0.6f,
                                 false).GetNode();
}

// The frame stands under the score, at the score's x. In each step the base is added first, then
// the mark, the clear icon and the lock, so a lock covers the rest.
void BuildMissionSteps(UIManager& ui, platform::Node& top) {
    platform::Node& frame = Group(top, "MissionSteps", {scoreAt.x, stepY});
    ui.objMissionStepFrame = &frame;
    for (int i = 0; i < UIManager::missionStepCount; ++i) {
        // Subtracting 1 centres three steps on the frame: steps 0, 1 and 2 stand at x -38, 0 and
        // 38.
        const platform::Vec2 at{(static_cast<float>(i) - 1.0f) * stepSpacing, 0.0f};
        const auto index = static_cast<std::size_t>(i);
        Picture(frame, "Step" + std::to_string(i), pic::stepBase, at);
        ui.objMissionStepMark[index] = &Picture(frame, "Mark" + std::to_string(i), pic::stepMark, at).GetNode();
        ui.objMissionStepClearIcon[index] = &Picture(frame, "Clear" + std::to_string(i), pic::check, at, 0.6f, false).GetNode();
        // The first step has no lock, so the array is shifted by one: the lock of step 1 is in
        // slot 0, that of step 2 in slot 1.
        if (i > 0) ui.objMissionStepLock[index - 1] = &Picture(frame, "Lock" + std::to_string(i), pic::stepLock, at).GetNode();
    }
}

}  // namespace

// The frame's node stands at the origin and its children carry canvas positions, so moving this
// one node slides the whole top part, goal panel and pause button included.
void BuildTopFrame(UIManager& ui, platform::Node& game, const ResourceManager& r) {
    platform::Node& top = Group(game, "TopFrame");
    // The way out: 260 up takes even the low pause button from y 402 to 662, its centre past the
    // canvas edge at 640.
    ui.tweenPositionTopFrame = &Move(top, {0.0f, 0.0f}, {0.0f, 260.0f}, 0.4f, platform::Ease::In);
    ui.objTopFrameBack = &Picture(top, "Back", pic::topFrame, {0.0f, 540.0f}).GetNode();
    BuildLimit(ui, top);
    BuildScore(ui, top);
    BuildStageLabel(ui, top, r);
    BuildMissionSteps(ui, top);
    BuildGoalPanel(ui, top, r);

    platform::Image& pause = Picture(top, "PauseButton", pic::pauseButton, pauseAt, 0.5f);
    // Picture turns touches off, so without this the button would never be pressed.
    pause.raycastTarget = true;
    // GameMaster is looked up at the press and not kept from build time; while there is none, the
    // press does nothing.
    pause.GetNode().AddComponent<platform::Button>().onClick = [] {
        if (GameMaster* master = GameMaster::GetInstance()) master->OnClickedPauseButton();
    };
}

// Built like the top frame, on a node at the origin, so one tween carries the lot. Moving down by
// 200 takes the boosters' centres from y -588 to -788, past the lower edge at -640.
void BuildBottomFrame(UIManager& ui, platform::Node& game, const ResourceManager& r) {
    platform::Node& bottom = Group(game, "BottomFrame");
    ui.tweenPositionBotFrame = &Move(bottom, {0.0f, 0.0f}, {0.0f, -200.0f}, 0.4f, platform::Ease::In);
    Picture(bottom, "Back", pic::bottomFrame, {0.0f, -584.0f});

    // Each booster's button has a name of its own, for `click` to press it by.
    constexpr std::array<const char*, UIManager::itemCount> itemButtonNames = {"HammerButton", "RainbowButton",
                                                                               "PalletteButton", "BombButton",
                                                                               "BombMButton"};
    // The same index picks the button's name, the icon, the slots in UIManager and the argument of
    // OnClickedUseItemButton, so the order of boosters has to agree in all of them.
    for (int i = 0; i < UIManager::itemCount; ++i) {
        const auto index = static_cast<std::size_t>(i);
        platform::Node& item = Group(bottom, "Item" + std::to_string(i), {firstItemX + itemSpacing * static_cast<float>(i), itemY});
        item.localScale = {0.9f, 0.9f, 1.0f};
        // The plate is the part that takes touches. The icon, lock and count lie over it as
        // siblings that are not hit targets, or are plain labels beside them in the same group.
        platform::Image& plate = Picture(item, itemButtonNames[index], pic::itemButton, {});
        plate.raycastTarget = true;
        // The index is captured by value, as the handler is called long after the loop has ended.
        plate.GetNode().AddComponent<platform::Button>().onClick = [i] {
            if (GameMaster* master = GameMaster::GetInstance()) master->OnClickedUseItemButton(i);
        };
        ui.objItemUseButton[index] = &plate.GetNode();
        // The icon starts shown, while the cancel, lock and buy pictures start hidden; switching
        // between these states is done through the pointers kept here.
        ui.objItemUnLockImage[index] = &Picture(item, "Icon", r.itemIcons[i], {0.0f, 2.0f}, 0.78f).GetNode();
        ui.objItemCancelImage[index] = &Picture(item, "Cancel", pic::itemCancel, {0.0f, 2.0f}, 0.85f, false).GetNode();
        ui.objItemLockImage[index] = &Picture(item, "Lock", pic::itemLock, {}, 1.0f, false).GetNode();
        Picture(item, "CountBack", pic::itemCount, {28.0f, -32.0f});
        ui.textItemCount[index] = &Label(item, "Count", {28.0f, -31.0f}, Look(22, {44.0f, 30.0f}), "0");
        ui.objItemChargeImage[index] = &Picture(item, "Buy", pic::itemPlus, {32.0f, 32.0f}, 1.0f, false).GetNode();
    }

    // The extra-item video's button, between the boosters and the shake; the second one waits hidden.
    const auto extraButton = [&bottom, &r](const char* name, bool active, void (GameMaster::*press)()) -> platform::Node& {
        platform::Image& box = Picture(bottom, name, r.itemBoxIconSprite, extraItemAt, 0.9f, active);
        box.raycastTarget = true;
        // Only the member pointer is captured, by value, because the handler outlives this
        // function and its locals.
        box.GetNode().AddComponent<platform::Button>().onClick = [press] {
            if (GameMaster* master = GameMaster::GetInstance()) (master->*press)();
        };
        return box.GetNode();
    };
    // The two buttons stand at the same place with the same picture and differ in the method they
    // call, so showing both would put the second over the first.
    ui.objExtraAdItemBonus1Button = &extraButton("ExtraAdItemBonus1Button", true, &GameMaster::OnClickedExtraAdItem1Button);
    ui.objExtraAdItemBonus2Button = &extraButton("ExtraAdItemBonus2Button", false, &GameMaster::OnClickedExtraAdItem2Button);

    // Added before the button to glow from behind it. It hangs in the bottom frame and not in the
    // holder, so it stays when the button is moved to another parent.
    ui.objForceButtonEffect = &Picture(bottom, "ForceGlow", pic::forceGlow, forceAt, 1.0f, false).GetNode();
    // The force button leaves this holder for the tutorial layer and comes back to it, its hand
    // effect with it.
    ui.objBotFrame = &Group(bottom, "ForceHolder", forceAt - forceHolderPlace);
    platform::Image& jump = Picture(*ui.objBotFrame, "ForceButton", r.buttonJumpSpriteYellow, forceHolderPlace, forceScale);
    jump.raycastTarget = true;
    ui.buttonForce = &jump.GetNode().AddComponent<platform::Button>();
    ui.buttonForce->onClick = [] {
        if (GameMaster* master = GameMaster::GetInstance()) master->OnClickedAddForceButton();
    };
    ui.imageJumpButton = &jump;
    // The hand is a child of the button, so the division undoes the button's scale: 18 / 0.85 is
    // about 21.2 in the button's space and 18 again on the canvas. The hand's own scale of 1 /
    // 0.85 brings it back to native size in the same way.
    constexpr platform::Vec2 handFrom{18.0f / forceScale, -30.0f / forceScale};
    constexpr platform::Vec2 handTo{10.0f / forceScale, -12.0f / forceScale};
    platform::Image& hand = Picture(jump.GetNode(), "ForceHand", r.handClickSmallSprite, handFrom, 1.0f / forceScale, false);
    platform::TweenPosition& tap = Move(hand.GetNode(), handFrom, handTo, 0.4f, platform::Ease::InOut);
    tap.style = platform::TweenStyle::PingPong;
    // Starts the tapping afresh whenever the hand is shown, not from where it was last hidden.
    tap.restartWhenShown = true;
    ui.objForceButtonHandEffect = &hand.GetNode();

    const platform::Vec2 gaugeAt = forceAt + platform::Vec2{0.0f, -50.0f};
    // The group's scale shrinks the three pictures together, so they stay aligned whatever their
    // size.
    platform::Node& gauge = Group(bottom, "ShuffleGauge", gaugeAt);
    gauge.localScale = {0.72f, 0.72f, 1.0f};
    Picture(gauge, "Back", pic::gaugeBack, {});
    // The red part shows from under the main part as the main part empties.
    ui.imageShuffleGaugeRed = &Picture(gauge, "Red", pic::gaugeRed, {});
    ui.imageShuffleGauge = &Picture(gauge, "Fill", pic::gaugeFill, {});
    // The gauge is the one node here handed to GameMaster and not to UIManager. GameMaster has to
    // exist before the interface is built, or its field is left as it was.
    if (GameMaster* master = GameMaster::GetInstance()) master->objShuffleGauge = &gauge;

    platform::Node& minus = Group(bottom, "MoveMinus", forceAt, false);
    ui.transMoveMinusEffect = &minus;
    ui.imageShuffleText = &Picture(minus, "Text", r.shuffleMinisSprite, {});
    // The ends are positions in the bottom frame and not offsets from the node, hence forceAt in
    // both: the text rises from y -548 to -428.
    ui.tweenPosMoveMinusEffect = &Move(minus, forceAt + platform::Vec2{0.0f, 30.0f}, forceAt + platform::Vec2{0.0f, 150.0f}, 0.8f);
    // The handler holds the manager by reference, so the manager has to live as long as the tween
    // can finish.
    ui.tweenPosMoveMinusEffect->onFinished.push_back([&ui] { ui.OnFinishedMoveMinusEffect(); });

    // The chosen booster's banner over the lower board, with the hint of what to touch under it.
    ui.imageItemText = &Picture(game, "ItemText", r.itemEffectTexts[0], {0.0f, -400.0f}, 0.85f, false);
    LabelLook hint = Look(32, {600.0f, 50.0f});
    // The three hints share one place under the banner and are built hidden, as is the banner
    // itself: a hint is seen only when both it and the banner are active.
    for (auto [field, name, code] : {std::tuple{&ui.objTextSelectTumbit, "SelectHint", Code::SelectItem},
                                     std::tuple{&ui.objTextSelectTumbitClear, "SelectClearHint", Code::SelectBreakBall},
                                     std::tuple{&ui.objTextSelectTumbitReplace, "SelectReplaceHint", Code::SelectReplaceBall}}) {
        // The offset is in the banner's space: -96 times its scale of 0.85 puts the hint about 82
        // pixels below the banner's centre.
        platform::Text& label = Label(ui.imageItemText->GetNode(), name, {0.0f, -96.0f}, hint, {}, false);
        ui.captions.emplace_back(&label, code);
        *field = &label.GetNode();
    }
}

// These labels belong to places on the board that are not known yet, so they are built hidden at
// the origin. Their moves have both ends at zero and go nowhere until the ends are set.
void BuildBoardLabels(UIManager& ui, platform::Node& game, const ResourceManager& r) {
    platform::Node& labels = Group(game, "BoardLabels");

    platform::Image& bubble = Picture(labels, "ChainValue", pic::chainBubble, {}, 0.8f, false);
    LabelLook chain = Look(46, {90.0f, 60.0f});
    chain.color = {0.35f, 0.2f, 0.62f, 1.0f};
    chain.outline = {1.0f, 1.0f, 1.0f, 1.0f};
    chain.outlineWidth = 2.0f;
    // The text sits on the bubble's own node, where Label would make a child, so the look is
    // copied by hand. In this way one tween moves both, and hiding the node hides both.
    auto& chainText = bubble.GetNode().AddComponent<platform::Text>();
    chainText.fontSize = chain.fontSize;
    chainText.color = chain.color;
    chainText.outlineColor = chain.outline;
    chainText.outlineWidth = chain.outlineWidth;
    chainText.size = chain.size;
    ui.chainValue = &chainText;
    ui.tweenPositionChainValue = &Move(bubble.GetNode(), {}, {}, 0.1f);

    ui.ImageBornBomb = &Picture(labels, "BornBomb", r.iconBombBornSprite[0], {}, 0.9f, false);

    LabelLook expect = Look(40, {200.0f, 56.0f});
    // Three tweens share this node. Started together, the label shrinks from 1.5 to its own size
    // in 0.3 seconds, arrives at 0.35, begins to fade at 0.7 and is gone at 1.0.
    platform::Text& score = Label(labels, "ScoreUpExpect", {}, expect, "0", false);
    ui.scoreUpValue = &score;
    ui.tweenPositionScoreUpExpect = &Move(score.GetNode(), {}, {}, 0.35f);
    ui.tweenAlphaScoreUpExpect = &Fade(score.GetNode(), 1.0f, 0.0f, 0.3f, 0.7f);
    ui.tweenScaleScoreUpExpect = &Scale(score.GetNode(), 1.5f, 1.0f, 0.3f);
    // The ends of the move and of the fade are reported separately, so the manager can act on the
    // arrival while the label is still visible.
    ui.tweenPositionScoreUpExpect->onFinished.push_back([&ui] { ui.OnFinishedScoreUpExpectTweenPos(); });
    ui.tweenAlphaScoreUpExpect->onFinished.push_back([&ui] { ui.OnFinishedScoreUpExpectTweenAlpha(); });

    // One look for damage to the boss and to the UFOs, so a change here shows in both.
    LabelLook damage = Look(40, {140.0f, 56.0f});
    damage.color = {1.0f, 0.35f, 0.3f, 1.0f};
    damage.outline = {0.3f, 0.02f, 0.05f, 1.0f};
    platform::Text& boss = Label(labels, "BossDamage", {}, damage, {}, false);
    ui.targetBossHpDamage = &boss;
    ui.tweenPosHitBoss = &Move(boss.GetNode(), {}, {}, 0.6f);
    // The fade starts at 0.5, just before the 0.6 second move ends, and is over at 0.9.
    ui.tweenAlphaHitBoss = &Fade(boss.GetNode(), 1.0f, 0.0f, 0.4f, 0.5f);
    // A fixed pool, so that up to six damage numbers can be on screen at once.
    constexpr int ufoDamageLabels = 6;
    for (int i = 0; i < ufoDamageLabels; ++i) {
        platform::Text& label = Label(labels, "UFODamage" + std::to_string(i), {}, damage, {}, false);
        // No field keeps this move or the fade below; they are reached through the label's node.
        Move(label.GetNode(), {}, {}, 0.6f);
        Fade(label.GetNode(), 1.0f, 0.0f, 0.4f, 0.5f);
        // Appends to the list, so building the interface twice on one manager would leave twelve
        // entries.
        ui.targetUFOHpDamages.push_back(&label);
    }
    ui.imageUFOHelpMark = &Picture(labels, "HelpMark", r.ufoStartMark, {}, 1.0f, false);
}

// Besides the chain group, which is active but clear, the banners start hidden. Where the pictures
// need swapping or moving together they sit in a group, and the tween acts on the group.
void BuildBanners(UIManager& ui, platform::Node& game, const ResourceManager& r) {
    platform::Node& banners = Group(game, "Banners");

    platform::Node& chain = Group(banners, "ChainEffect", {30.0f, 230.0f});
    // Hidden by alpha and not by the active flag, so the node stays active between chains. Code
    // that asks whether the chain effect is shown has to look at the character picture instead.
    chain.alpha = 0.0f;
    ui.imageChainEffect = &Picture(chain, "Text", r.chainEffectSprites[0], {40.0f, 0.0f});
    ui.imageChainCharEffect = &Picture(chain, "Character", r.chainEffectCharSprites[2], {-190.0f, 10.0f}, 1.0f, false);
    ui.tweenScaleChainEffect = &Scale(chain, 0.5f, 1.0f, 0.3f);
    // The 0.8 second delay holds the effect in view after its 0.3 second growth; the fade is over
    // at 1.1.
    ui.tweenAlphaChainEffect = &Fade(chain, 1.0f, 0.0f, 0.3f, 0.8f);

    platform::Node& combo = Group(banners, "Combo", {200.0f, 330.0f}, false);
    ui.objComboEffect = &combo;
    Picture(combo, "Caption", pic::comboCaption, {0.0f, 44.0f}, 0.8f);
    // The digits have a group of their own so that the scale tween swells the number and leaves
    // the caption still.
    platform::Node& digits = Group(combo, "Digits");
    for (int i = 0; i < 3; ++i) {
        // Place 2 holds the leading digit, on the left.
        const float x = (1.0f - static_cast<float>(i)) * 30.0f;
        ui.imageComboTexts[static_cast<std::size_t>(i)] = &Picture(digits, "Digit" + std::to_string(i), r.comboCountSprites[0], {x, 0.0f}, 0.6f);
    }
    ui.tweenScaleComboText = &Scale(digits, 1.6f, 1.0f, 0.25f);

    const auto banner = [&](const char* name, std::string_view sprite, platform::Vec2 at) -> platform::Node& {
        platform::Image& image = Picture(banners, name, sprite, at, 1.0f, false);
        // Replays the growth from 0.4 each time the banner is activated, so showing the node is
        // enough to start it.
        Scale(image.GetNode(), 0.4f, 1.0f, 0.3f).restartWhenShown = true;
        return image.GetNode();
    };
    ui.objStageReadyEffect = &banner("Ready", pic::ready, {0.0f, 80.0f});
    ui.objStageGoEffect = &banner("Go", pic::go, {0.0f, 80.0f});
    ui.objGameClearText = &banner("ClearText", pic::clear, {0.0f, 120.0f});
    ui.objFeverEffect = &banner("Fever", pic::fever, {0.0f, 300.0f});

    // Makes a hidden picture at its resting place; the caller adds the move, as the banners come
    // in from different sides.
    const auto slideIn = [&](const char* name, std::string_view sprite) -> platform::Node& {
        platform::Image& image = Picture(banners, name, sprite, {0.0f, 120.0f}, 1.0f, false);
        return image.GetNode();
    };
    ui.objTimeUpText = &slideIn("TimeUp", pic::timeUp);
    // Despite the field's name this moves the time-up banner, dropping it from y 800, above the
    // canvas, to its resting place. The rank win banner itself has only a way out, further down.
    ui.tweenPosRankGameWinTextIn = &Move(*ui.objTimeUpText, {0.0f, 800.0f}, {0.0f, 120.0f}, 0.4f, platform::Ease::BackOut);
    ui.objLevelUpText = &slideIn("LevelUp", pic::levelUp);
    // Comes in from the left, starting one canvas width away.
    ui.tweenPosLevelUpTextIn = &Move(*ui.objLevelUpText, {-720.0f, 120.0f}, {0.0f, 120.0f}, 0.4f, platform::Ease::BackOut);
    platform::Node& fail = Group(banners, "MissionFail", {0.0f, 120.0f}, false);
    ui.objMissionFailText = &fail;
    // The English picture is what it starts with; the pointer lets another language's sprite take
    // its place while the group keeps the position and the tween.
    ui.imageMultiLangMissonFail = &Picture(fail, "Text", r.levelFailTextEN, {});
    ui.tweenPosMissionFailTextIn = &Move(fail, {0.0f, 800.0f}, {0.0f, 120.0f}, 0.4f, platform::Ease::BackOut);
    platform::Node& rankWin = Group(banners, "RankWin", {0.0f, 120.0f}, false);
    ui.objRankGameWinText = &rankWin;
    ui.imageRankGameWinText = &Picture(rankWin, "Text", r.rankComplete, {});
    // The banner appears in place at y 120 and leaves upwards, past the canvas edge at 640.
    ui.tweenPosRankGameWinTextOut = &Move(rankWin, {0.0f, 120.0f}, {0.0f, 900.0f}, 0.4f, platform::Ease::In);
    ui.imageMultiLangNoLink = &Picture(banners, "NoLinkText", r.noLinkTumbitTextEN, {0.0f, -300.0f}, 1.0f, false);
    ui.imageMultiRankChallange = &Picture(banners, "ChallengeText", r.challengeTextEN, {0.0f, 300.0f}, 1.0f, false);
    ui.imageFeverHand = &Picture(banners, "FeverHand", r.handClickBigSprite, {0.0f, -200.0f}, 1.0f, false);

    // Starts with its centre at x 470, beyond the right edge at 360.
    platform::Node& warn = Group(banners, "TimeWarnCharacter", {470.0f, -330.0f}, false);
    Picture(warn, "Character", pic::warnCharacter, {});
    ui.objTimeWarnChar = &warn;
    ui.tweenPosTimeWarnCharIn = &Move(warn, {470.0f, -330.0f}, {250.0f, -330.0f}, 0.35f, platform::Ease::BackOut);
    // The way out starts at x 250, exactly where the way in ends, so the character does not jump.
    // Both tweens write the same node's position, so a change to one end needs the same change in
    // the other.
    ui.tweenPosTimeWarnCharOut = &Move(warn, {250.0f, -330.0f}, {470.0f, -330.0f}, 0.3f, platform::Ease::In);
}

// The pause popup as far as the interface shows it: its frame and the way back to the stage.
void BuildPausePopup(UIManager& ui, platform::Node& game) {
    // The group's own place matches the end of the move below, so the popup rests at y 60 whether
    // or not the tween has run.
    platform::Node& pause = Group(game, "GamePause", {0.0f, 60.0f}, false);
    ui.objGamePauseFrame = &pause;
    ui.tweenPositionPopupPause = &Move(pause, {0.0f, 900.0f}, {0.0f, 60.0f}, 0.35f, platform::Ease::BackOut);
    Picture(pause, "Frame", pic::infoPanel, {});
    platform::Image& resume = Picture(pause, "ResumeButton", pic::resumeButton, {0.0f, 0.0f});
    resume.raycastTarget = true;
    resume.GetNode().AddComponent<platform::Button>().onClick = [] {
        if (GameMaster* master = GameMaster::GetInstance()) master->OnClickedResumeButton();
    };
    LabelLook caption = Look(36, {260.0f, 60.0f});
    // A child of the button, so the caption moves with it.
    ui.captions.emplace_back(&Label(resume.GetNode(), "Caption", {0.0f, 4.0f}, caption), Code::Resume);

    // The way out of a stage, and the way to start it again, as the result popups have them.
    platform::Image& lobby = Picture(pause, "PauseLobbyButton", pic::homeButton, {-235.0f, 0.0f}, 0.8f);
    lobby.raycastTarget = true;
    lobby.GetNode().AddComponent<platform::Button>().onClick = [] {
        // Leaving the stage goes through MenuManager, while resuming and starting again go through
        // GameMaster.
        if (MenuManager* menu = MenuManager::GetInstance()) menu->OnClickStageEndButton();
    };
    platform::Image& retry = Picture(pause, "PauseRetryButton", pic::retryButton, {235.0f, 0.0f}, 0.8f);
    retry.raycastTarget = true;
    retry.GetNode().AddComponent<platform::Button>().onClick = [] {
        if (GameMaster* master = GameMaster::GetInstance()) master->OnClickedRetryButton();
    };
}

}  // namespace hudsetup

// Both managers have to be in the scene before this is called. It is meant for one call per scene:
// a second would add the nodes again and append to the captions and damage lists once more.
void BuildHud(platform::Scene& scene, platform::Node& canvas, platform::Node& game) {
    UIManager* manager = scene.Managers().Find<UIManager>();
    const ResourceManager* resources = scene.Managers().Find<ResourceManager>();
    // Tested before anything is built, so a failure leaves the game node without a half-made
    // interface.
    if (manager == nullptr || resources == nullptr) {
        platform::LogError("BuildHud: the scene has no interface manager or no sprite registry; the game view has no interface");
        return;
    }
    UIManager& ui = *manager;
    const ResourceManager& r = *resources;
    ui.canvas = canvas.GetComponent<platform::Canvas>();
    ui.canvasScaler = canvas.GetComponent<platform::CanvasScaler>();
    // The canvas may come without a scaler; one is added then, so that the field is set in either
    // case.
    if (ui.canvasScaler == nullptr) ui.canvasScaler = &canvas.AddComponent<platform::CanvasScaler>();

    // Drawn in this order: what follows the board, the frames, the dimmer, the banners, the
    // popup, the flying icons, the booster info, the tutorial layer, the full dimmer, and over it
    // the pause and result popups.
    hudsetup::BuildBoardLabels(ui, game, r);
    hudsetup::BuildDangles(ui, game, r);
    hudsetup::BuildTopFrame(ui, game, r);
    hudsetup::BuildBottomFrame(ui, game, r);
    // At this point the board labels and both frames exist and are dimmed, while the banners and
    // what follows stay bright.
    ui.objBlackFrame = &hudsetup::DimFrame(game, "BlackFrame", hudsetup::partialDimAlpha);
    hudsetup::BuildBanners(ui, game, r);
    hudsetup::BuildMissionInfo(ui, game, r);
    hudsetup::BuildReleaseEffects(ui, game, r);

    // The booster's picture stands on the left of the panel at x -160, and its name and
    // description on the right at 150.
    platform::Node& info = hudsetup::Group(game, "ItemInfo", {0.0f, -420.0f}, false);
    ui.objItemInfoFrame = &info;
    hudsetup::Picture(info, "Panel", art::hudart::infoPanel, {});
    ui.imageItemInfoFrame = &hudsetup::Picture(info, "Frame", r.itemInfoFrames[0], {-160.0f, 0.0f});
    hudsetup::LabelLook name = hudsetup::Look(32, {300.0f, 44.0f});
    name.color = {1.0f, 0.86f, 0.4f, 1.0f};
    ui.textItemInfoName = &hudsetup::Label(info, "Name", {150.0f, 40.0f}, name);
    hudsetup::LabelLook description = hudsetup::Look(22, {300.0f, 90.0f});
    description.color = {0.24f, 0.15f, 0.42f, 1.0f};
    // Dark text on the panel, so the outline is turned off.
    description.outlineWidth = 0.0f;
    ui.textItemInfoDesc = &hudsetup::Label(info, "Description", {150.0f, -22.0f}, description);

    hudsetup::BuildTutorial(ui, game, r);

    // Takes touches as well as dimming, so while it is active the pause button and the boosters
    // cannot be pressed; the popups added after it still can.
    ui.objAllBlackFrame = &hudsetup::DimFrame(game, "AllBlackFrame", hudsetup::fullDimAlpha);
    hudsetup::BuildPausePopup(ui, game);
    hudsetup::BuildResultPopups(ui, game, r);
}
