// UIManager as a whole: its accessor, the reset at each stage and mission step, the stop at the
// stage's end, and the popups and dimming frames it shows or hides.
#include "hud/UIManager.h"

#include "core/LanguageTags.h"
#include "core/PlayerInfoManager.h"
#include "core/ResourceManager.h"
#include "hud/HudWidgets.h"
#include "platform/FrameAnimator.h"
#include "platform/Scene.h"

namespace {

// Korean players see the Korean pictures; these come in those two versions only.
const std::string& LanguagePicture(const std::string& english, const std::string& korean) {
    // Without a player record the English picture is the answer, so the null test has to come
    // before LangType() is asked.
    const PlayerInfoManager* player = PlayerInfoManager::GetInstance();
    const bool isKorean = player != nullptr && player->LangType() == DataMaster::LanguageType::Korean;
    return isKorean ? korean : english;
}

}  // namespace

// The lookup runs afresh on each call and follows the current scene, so a pointer kept over a
// scene change can go stale.
UIManager* UIManager::GetInstance() { return platform::Scene::Current().Managers().Find<UIManager>(); }

void UIManager::Init() {
    // Stopped first: a sequence still running from the previous stage could otherwise write over
    // the values set below.
    StopAllSequences();

    uiOverCountMax = 0;
    uiOverCount = 0;
    uiScore = 0;
    // A maximum of 1 keeps uiScore / uiScoreMax defined, as 0 / 1, until a real maximum is set.
    uiScoreMax = 1;
    targetSlotCount = 0;
    const float canvasScale = canvas != nullptr ? canvas->GetNode().localScale.x : 1.0f;
    // Undoes the canvas scale: at an x scale of 0.5 sizeFix is 2. A canvas that is absent or
    // scaled to 0 gives 1, which avoids a division by zero.
    sizeFix = canvasScale != 0.0f ? 1.0f / canvasScale : 1.0f;

    hud::Write(chainValue, "+1");
    hud::Write(scoreValue, "0");
    hud::Write(scoreUpValue, "0");

    goalCountDelay = 0.95f;
    // Hiding objGameTutorialFrame below leaves these two fields alone, so the no-picture state has
    // to be restored here by hand.
    shownTutoStep = -1;
    isShownTutoSmall = false;

    SetActiveMainUI(true);
    hud::Show(chainValue, false);
    hud::Show(scoreUpValue, false);
    hud::Show(aniWarningBlink, false);
    SetActiveForceButtonEffect(false);
    for (int i = 0; i < itemCount; ++i) SetItemButtonEffect(i, false);

    for (platform::Node* node : {objImageClear, objClearFrameButtons, objFeverEffect, objStageReadyEffect, objStageGoEffect,
                                 objRankGameWinText, objGameMissionInfoFrame, objMoreTurnFrame, objGameTutorialFrame,
                                 objScoreClearIcon, objBossClearIconBefore, objBossClearIconAfter, objJellyClearIcon,
                                 objDropClearIcon, objUFOClearIcon, objOverClearIcon, objGoldKeyClearIcon,
                                 objCloudClearIcon, obComboClearIcon, objLimitCover}) {
        hud::Show(node, false);
    }

    SetActiveMissionStepFrame(true);
    for (platform::Node* node : {objComboEffect, objTimeWarnChar, objTutoFocusHandFrame, objRankRecordEffect,
                                 objStarRewardTutoFrame}) {
        hud::Show(node, false);
    }
    // The hand's parent is hidden, not the hand itself, and reaching it means dereferencing the
    // tween, hence the null test that the plain hud::Show calls do without.
    if (tweenPosTutorialHand != nullptr) hud::Show(tweenPosTutorialHand->GetNode().Parent(), false);
    hud::Show(objStartLimitBonusButton, true);
    hud::Show(targetBossHpDamage, false);
    hud::Show(objAllClearMark, true);
    hud::Show(targetAllClearCount, false);
    hud::Show(objTutoChar, false);
    for (platform::Text* label : targetUFOHpDamages) hud::Show(label, false);

    SetActiveFeverHand(false);
    SetActiveHelpMark(false, 0);
    SetActiveTimeUpText(false);
    SetActiveMissionFailText(false);
    SetActiveLevelUpText(false);
    SetActiveWelcomePopup(false);
    SetActiveTopFrameBack(true);
    ShowRankTopMark(false);
    ResetGameUIAnim();
    OnFinishedMoveMinusEffect();

    HidePopupsOfPlayer();

    ShowExtraAdItem(false);
    HideTutoFocusObject();
    HideBornBomb();
    HideGameOverUI();
    HideGamePauseUI();
    HideGameContinueUI();
    HideStageClearUI();
    SetActiveAllBlackFrame(false);
    SetActiveRankGameClearFrame(false);
    HideItemInfoFrame();
    HideTutoMissionInfoHand();
    ClearAllReleaseEffect();
    ClearAllScoreUI();
    ClearChainEffect();
    SetActiveClearText(false);

    // Each tween is disabled before it is reset, so it does not play on from its start position.
    for (platform::TweenPosition* tween : {tweenPosInfoIn, tweenPosInfoOut, tweenPosTutoIn, tweenPosTutoOut}) {
        hud::Disable(tween);
        hud::Reset(tween);
    }
    hud::Disable(tweenAlphaNewRecordAfter);
    hud::Disable(tweenAlphaNewRecord);
    hud::Reset(tweenAlphaNewRecord);

    ResetScoreBarStar();
    SetActiveAllBlackFrame(false);

    // The language is read again here, so a change made by the player reaches pictures and
    // captions at the next Init.
    SetLanguagePictures();
    SetCaptions();
}

// Nothing is freed: the widgets are plain pointers into the scene, and the sequences are what
// could still act on them.
void UIManager::DestroyManager() { StopAllSequences(); }

void UIManager::HidePopupsOfPlayer() {
    // Calling an empty std::function throws, so an unconnected callback is skipped.
    if (onHidePlayerPopups) onHidePlayerPopups();
}

void UIManager::SetLanguagePictures() {
    const ResourceManager* r = ResourceManager::GetInstance();
    if (r == nullptr) return;
    hud::Picture(imageMultiLangMissonFail, LanguagePicture(r->levelFailTextEN, r->levelFailTextKR));
    hud::Picture(imageMultiLangNoLink, LanguagePicture(r->noLinkTumbitTextEN, r->noLinkTumbitTextKR));
    hud::Picture(imageMultiRankChallange, LanguagePicture(r->challengeTextEN, r->challengeTextKR));
}

void UIManager::SetCaptions() {
    const TextMaster* texts = TextMaster::GetInstance();
    if (texts == nullptr) return;
    const PlayerInfoManager* player = PlayerInfoManager::GetInstance();
    const DataMaster::LanguageType lang = player != nullptr ? player->LangType() : DataMaster::LanguageType::English;
    for (const auto& [label, code] : captions) {
        if (label == nullptr) continue;
        // The text is written together with its language tag, so the label does not keep the tag
        // of an earlier language.
        label->text = std::string(texts->GetText(code, lang));
        label->language = std::string(LanguageTag(lang));
    }
}

void UIManager::SetActiveAllBlackFrame(bool isOn) {
    // The two dimming frames exclude each other here: switching this one either way first hides
    // the other. To have objBlackFrame on, call SetActiveBlackFrame(true) afterwards.
    SetActiveBlackFrame(false);
    hud::Show(objAllBlackFrame, isOn);
}

void UIManager::SetActiveBlackFrame(bool isOn) { hud::Show(objBlackFrame, isOn); }

void UIManager::ShowGamePauseUI() {
    SetActiveAllBlackFrame(true);
    hud::Show(objGamePauseFrame, true);
    hud::Replay(tweenPositionPopupPause);
}

void UIManager::HideGamePauseUI() {
    SetActiveAllBlackFrame(false);
    hud::Show(objGamePauseFrame, false);
}

void UIManager::HideGameOverUI() {
    // The dimming goes whichever popup switched it on, so hiding this frame while another popup is
    // open also takes that popup's dimming away.
    SetActiveAllBlackFrame(false);
    hud::Show(objGameOverFrame, false);
}

// Leaves the dimming frames as they are, unlike the hiding of the pause, game-over and clear
// popups. Init calls it too, so onHideHeartUI also runs at each stage start.
void UIManager::HideGameContinueUI() {
    hud::Show(objGameContinueFrame, false);
    hud::Show(objRankGameContinueFrame, false);
    if (onHideHeartUI) onHideHeartUI();
}

void UIManager::HideStageClearUI() {
    SetActiveAllBlackFrame(false);
    SetActiveGameClearFrame(false);
    for (platform::Node* star : objImageClearStar) hud::Show(star, false);
}

void UIManager::SetActiveGameClearFrame(bool isOn) { hud::Show(objGameClearFrame, isOn); }
void UIManager::SetActiveRankGameClearFrame(bool isOn) { hud::Show(objRankGameClearFrame, isOn); }
void UIManager::SetActiveWelcomePopup(bool isOn) { hud::Show(objWelcomePopUp, isOn); }
void UIManager::SetActiveStarRewardTutoFrame(bool isOn) { hud::Show(objStarRewardTutoFrame, isOn); }
void UIManager::HideTutoFocusObject() { hud::Show(transTutorialFocusBox, false); }
void UIManager::HideTutoMissionInfoHand() { hud::Show(objTutoMissionInfoFocusHand, false); }
bool UIManager::IsActivedPausePopup() const { return hud::IsShown(objGamePauseFrame); }

std::vector<std::string> UIManager::ShownPopups() const {
    // The table's order is the order of the result: with pause and welcome open the answer is
    // pause, then welcome.
    const std::pair<const platform::Node*, const char*> popups[] = {
        {objGameMissionInfoFrame, "missionInfo"}, {objItemInfoFrame, "itemInfo"},
        {objGamePauseFrame, "pause"},             {objGameContinueFrame, "continue"},
        {objRankGameContinueFrame, "rankContinue"}, {objGameOverFrame, "gameOver"},
        {objGameClearFrame, "clear"},             {objRankGameClearFrame, "rankClear"},
        {objWelcomePopUp, "welcome"},             {objGameTutorialFrame, "tutorial"},
    };
    std::vector<std::string> shown;
    for (const auto& [node, name] : popups) {
        // ActiveInHierarchy also counts the parents: a popup that is on under a hidden parent is
        // left out. An unwired popup is skipped.
        if (node != nullptr && node->ActiveInHierarchy()) shown.emplace_back(name);
    }
    return shown;
}
