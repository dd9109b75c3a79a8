/*
 * Gives the rest of the game one object to call when the in-game interface has to change. Calls
 * write straight to the widgets or start a timed sequence; the sequences belong to the
 * SequenceOwner base, so one StopAllSequences ends them together. Widgets are raw pointers that
 * stay null until the scene wires them, so wiring must come before Init, and Init runs again at
 * each stage to undo what the last one left. Goals pass through the panel's slots and counters,
 * while release flights carry a ReleaseReport from take-off to landing. Requests to other screens
 * leave through std::function members.
 */
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/BallHandle.h"
#include "core/DataMaster.h"
#include "core/GoalTypeSet.h"
#include "core/TextMaster.h"
#include "platform/Math.h"
#include "platform/Random.h"
#include "platform/Sequence.h"
#include "platform/SequenceOwner.h"

namespace platform {
// Forward declarations are enough because the class holds these types by pointer; a source file
// that looks inside one must include its own header, as UIManager.cpp does for FrameAnimator.
class Button;
class Canvas;
class CanvasScaler;
class FrameAnimator;
class Image;
class Node;
class SkeletalAnimation;
class Text;
class TweenAlpha;
class TweenPosition;
class TweenScale;
}  // namespace platform

class Ball;
class GameObjectPool;
class ReleaseEffect;

// The in-game interface: the heads-up display, the goal panel, the start banner and mission-info
// popup, and the flying release effects. Nothing of it runs on its own: every change is a call from
// the board, the stage flow or the player's store. The scene builds every object it points at and
// wires it in; an object the scene left out is skipped. Its methods are spread over the files of
// src/hud/ by the part of the interface they serve.
class UIManager final : public platform::SequenceOwner {
public:
    // These counts size the arrays below and are also loop bounds and part of parameter types, so
    // a change here reaches the scene's wiring and the callers that pass an array.
    static constexpr int colourCount = 5;
    static constexpr int bombKindCount = 7;
    // Valid item indices run from 0 to 4; Init walks this range to switch the button effects off.
    static constexpr int itemCount = 5;
    static constexpr int dangleCount = 5;
    // One less than dangleCount: index 4 is valid for the dangle slots but lies past the end of
    // the top cover arrays.
    static constexpr int topDangleCoverCount = 4;
    // Three steps need two locks, so objMissionStepLock is sized missionStepCount - 1 while marks
    // and clear icons have an entry for each step.
    static constexpr int missionStepCount = 3;

    // Construction passes the scheduler to the base and touches no widget, since none is wired
    // yet. The first visible state comes from Init.
    explicit UIManager(platform::Scheduler& scheduler) : SequenceOwner(scheduler) {}

    // The current scene's interface manager; null when the scene has none.
    static UIManager* GetInstance();

    // -- Set by code --------------------------------------------------------------------------
    int uiScore = 0;
    int uiScoreMax = 1;
    int targetSlotCount = 0;
    // The inverse of the canvas's x scale: 0.8 gives 1.25. Init takes the scale as it is at that
    // moment and does not follow a later rescale.
    float sizeFix = 1.0f;
    int uiOverCount = 0;
    int uiOverCountMax = 0;
    // The braces zero all five entries at construction. Init does not assign them itself;
    // ResetDangleColors takes the whole array.
    std::array<int, dangleCount> dangleColors{};
    // The wait before a delayed counter changes. The value stands here and again in Init, so a
    // change to one has to be made in the other or it is lost at the first reset.
    float goalCountDelay = 0.95f;
    // Separate from rangeRandom, so draws from one generator do not shift the sequence of the
    // other.
    platform::Random rand;
    // The engine's range function, for the height of a sideways flight.
    platform::Random rangeRandom;
    // Both lists hold plain pointers and own nothing; an entry has to leave its list before its
    // node goes away, or a later clearing would touch a dead node.
    std::vector<platform::Node*> scoreUpEffectList;
    // ForgetReleaseEffect takes one flight out when it is done; ClearAllReleaseEffect, which Init
    // calls, is for the ones still in the air.
    std::vector<platform::Node*> releaseEffectList;

    // What the interface asks of the screens around it, connected by the scene: the player
    // store's sixteen popups closed at a stage start, and its top bar hidden with the continue offer.
    std::function<void()> onHidePlayerPopups;
    // May stay empty; HideGameContinueUI tests it before calling. Its counterpart is
    // onShowHeartUI.
    std::function<void()> onHideHeartUI;

    // The interface's fixed words, each written from the text table in the player's language at
    // every Init.
    std::vector<std::pair<platform::Text*, TextMaster::TextCode>> captions;

    // -- Wired by the scene: HUD core -----------------------------------------------------------
    platform::Canvas* canvas = nullptr;
    platform::CanvasScaler* canvasScaler = nullptr;

    platform::Text* scoreValue = nullptr;
    platform::Text* scoreUpValue = nullptr;
    platform::TweenPosition* tweenPositionScoreUpExpect = nullptr;
    platform::TweenAlpha* tweenAlphaScoreUpExpect = nullptr;
    platform::TweenScale* tweenScaleScoreUpExpect = nullptr;
    std::array<platform::Image*, 1> imageScoreStars{};
    platform::Node* objSliderStars = nullptr;
    GameObjectPool* scoreUpEffectPool = nullptr;

    platform::Text* chainValue = nullptr;
    platform::TweenPosition* tweenPositionChainValue = nullptr;
    platform::Image* ImageBornBomb = nullptr;
    platform::Image* imageChainEffect = nullptr;
    platform::Image* imageChainCharEffect = nullptr;
    platform::TweenScale* tweenScaleChainEffect = nullptr;
    platform::TweenAlpha* tweenAlphaChainEffect = nullptr;

    platform::Node* objComboEffect = nullptr;
    // Three pictures, the same array type that ShowDigits takes: one per decimal place, enough for
    // 999.
    std::array<platform::Image*, 3> imageComboTexts{};
    platform::TweenScale* tweenScaleComboText = nullptr;

    platform::Text* timeValue = nullptr;
    platform::Text* leftTurn = nullptr;
    platform::Node* objLimitCover = nullptr;
    platform::TweenAlpha* tweenAlphaLimitCover = nullptr;
    // Hidden through its animator: hud::Show accepts nodes, texts and animators alike.
    platform::FrameAnimator* aniWarningBlink = nullptr;

    // Parallel arrays: one index names the same item in each of them, so an item's widgets have to
    // be wired at the same position throughout.
    std::array<platform::Node*, itemCount> objItemLockImage{};
    std::array<platform::Node*, itemCount> objItemUnLockImage{};
    std::array<platform::Node*, itemCount> objItemUseButton{};
    std::array<platform::Node*, itemCount> objItemCancelImage{};
    std::array<platform::Node*, itemCount> objItemChargeImage{};
    std::array<platform::Text*, itemCount> textItemCount{};
    platform::Image* imageItemText = nullptr;
    platform::Node* objTextSelectTumbit = nullptr;
    platform::Node* objTextSelectTumbitClear = nullptr;
    platform::Node* objTextSelectTumbitReplace = nullptr;
    // Its visibility is what ShownPopups reports as itemInfo; no separate flag records that the
    // popup is open.
    platform::Node* objItemInfoFrame = nullptr;
    platform::Image* imageItemInfoFrame = nullptr;
    platform::Text* textItemInfoName = nullptr;
    platform::Text* textItemInfoDesc = nullptr;

    platform::Button* buttonForce = nullptr;
    platform::Node* objForceButtonEffect = nullptr;
    platform::Node* objForceButtonHandEffect = nullptr;
    platform::Node* objJumpCountSlot = nullptr;
    platform::Image* imageJumpButton = nullptr;
    platform::Image* imageShuffleGauge = nullptr;
    platform::Image* imageShuffleGaugeRed = nullptr;
    platform::Image* imageShuffleText = nullptr;
    platform::Node* transMoveMinusEffect = nullptr;
    platform::TweenPosition* tweenPosMoveMinusEffect = nullptr;

    platform::Text* textMission = nullptr;
    platform::Image* imageTopUIChar = nullptr;
    platform::Image* imageMissionInfoChar = nullptr;
    platform::Node* objTopFrameBack = nullptr;
    platform::Node* objRankTopMark = nullptr;
    platform::TweenPosition* tweenPositionTopFrame = nullptr;
    platform::TweenPosition* tweenPositionBotFrame = nullptr;
    platform::Node* objGoalUIFrame = nullptr;
    platform::Node* objMissionStepFrame = nullptr;
    std::array<platform::Node*, missionStepCount - 1> objMissionStepLock{};
    std::array<platform::Node*, missionStepCount> objMissionStepMark{};
    std::array<platform::Node*, missionStepCount> objMissionStepClearIcon{};

    platform::Node* objTimeUpText = nullptr;
    platform::Node* objMissionFailText = nullptr;
    platform::Node* objLevelUpText = nullptr;
    // Hidden directly in Init's list, while its neighbours for time-up, mission-fail and level-up
    // go through their own SetActive methods.
    platform::Node* objRankGameWinText = nullptr;
    platform::Image* imageRankGameWinText = nullptr;
    platform::Node* objGameClearText = nullptr;
    platform::Node* objFeverEffect = nullptr;
    platform::TweenPosition* tweenPosRankGameWinTextIn = nullptr;
    platform::TweenPosition* tweenPosRankGameWinTextOut = nullptr;
    platform::TweenPosition* tweenPosLevelUpTextIn = nullptr;
    platform::TweenPosition* tweenPosMissionFailTextIn = nullptr;
    // This and the next two pictures depend on the language. SetLanguagePictures gives them the
    // Korean sprite for Korean players and the English one for everyone else.
    platform::Image* imageMultiLangMissonFail = nullptr;
    platform::Image* imageMultiLangNoLink = nullptr;
    platform::Image* imageMultiRankChallange = nullptr;

    platform::Image* imageUFOHelpMark = nullptr;
    platform::Image* imageFeverHand = nullptr;

    // Popups and frames this Part only hides; their own Parts show them.
    platform::Node* objGameOverFrame = nullptr;
    // The frame itself is the record of the pause: IsActivedPausePopup asks whether it is shown,
    // so hiding it by another route also ends that state.
    platform::Node* objGamePauseFrame = nullptr;
    platform::TweenPosition* tweenPositionPopupPause = nullptr;
    platform::Node* objGameContinueFrame = nullptr;
    platform::Node* objRankGameContinueFrame = nullptr;
    platform::Node* objGameClearFrame = nullptr;
    platform::Node* objRankGameClearFrame = nullptr;
    // Hidden one by one with the clear popup, so that the next clear starts with none shown.
    std::array<platform::Node*, 3> objImageClearStar{};
    platform::Node* objImageClear = nullptr;
    platform::Node* objClearFrameButtons = nullptr;
    // Switching this frame, on or off, also hides objBlackFrame; switching objBlackFrame leaves
    // this one alone.
    platform::Node* objAllBlackFrame = nullptr;
    platform::Node* objBlackFrame = nullptr;
    platform::Node* objWelcomePopUp = nullptr;
    platform::Node* objStarRewardTutoFrame = nullptr;
    platform::Node* objStartLimitBonusButton = nullptr;
    platform::Node* objExtraAdItemBonus1Button = nullptr;
    platform::Node* objExtraAdItemBonus2Button = nullptr;
    // Init hides this frame, but the picture it showed is recorded apart, in shownTutoStep and
    // isShownTutoSmall, which have to be reset with it.
    platform::Node* objGameTutorialFrame = nullptr;
    platform::Node* objTutoChar = nullptr;
    platform::Node* objTutoFocusHandFrame = nullptr;
    platform::Node* objRankRecordEffect = nullptr;
    platform::Node* transTutorialFocusBox = nullptr;
    platform::Node* objTutoMissionInfoFocusHand = nullptr;
    // Init hides the parent of this tween's node, so whatever else is placed under that parent
    // disappears with the hand.
    platform::TweenPosition* tweenPosTutorialHand = nullptr;
    // This and tweenPosTutoOut, like the two info-popup tweens, are disabled and reset at each
    // Init, so a slide cut short does not leave the frame halfway.
    platform::TweenPosition* tweenPosTutoIn = nullptr;
    platform::TweenPosition* tweenPosTutoOut = nullptr;
    platform::TweenAlpha* tweenAlphaNewRecord = nullptr;
    platform::TweenAlpha* tweenAlphaNewRecordAfter = nullptr;

    // -- Wired by the scene: result popups ------------------------------------------------------
    // The clear popup: its slide-in, bonus buttons, score, stage and gold; the clear picture and
    // the star (entry 1 of three), the coin that flies to the star box, the daily mission counter.
    static constexpr int clearStarCount = 3;
    platform::TweenPosition* tweenPositionPopupClear = nullptr;
    platform::Node* objClearGoldBonusButton = nullptr;
    platform::Node* objClearGoldBonusSmallButton = nullptr;
    platform::Text* gameClearScore = nullptr;
    platform::Text* playLevelValue = nullptr;
    platform::Text* textGetFeverCoin = nullptr;
    platform::TweenScale* tweenScaleImageClear = nullptr;
    platform::TweenAlpha* tweenAlphaImageClear = nullptr;
    // Star indices run from 0 to 2 and are shared by the arrays down to
    // tweenPositionGetStarReward; entries the scene does not wire stay null and have to be
    // skipped.
    std::array<platform::TweenScale*, clearStarCount> tweenScaleClearStars{};
    std::array<platform::TweenAlpha*, clearStarCount> tweenAlphaClearStars{};
    std::array<platform::Image*, clearStarCount> imageGetFeverCoin{};
    std::array<platform::TweenPosition*, clearStarCount> tweenPositionGetClearCoin{};
    std::array<platform::TweenPosition*, clearStarCount> tweenPositionGetStarReward{};
    platform::FrameAnimator* aniGetCoinEffect = nullptr;
    platform::Text* textClearDailyCount = nullptr;
    platform::Image* imageDailyButtonImage = nullptr;
    // The rank result popup.
    platform::TweenPosition* tweenPositionPopupRankClear = nullptr;
    platform::Text* textRankModeClearScore = nullptr;
    platform::Text* textRankModeClearBestScore = nullptr;
    platform::Node* objRankModeClearNew = nullptr;
    platform::Node* objRankModeClearEffect = nullptr;
    platform::TweenScale* tweenScaleNewRecord = nullptr;
    platform::TweenAlpha* tweenAlphaNewRecordGrade = nullptr;
    platform::TweenScale* tweenScaleNewRecordGrade = nullptr;
    platform::TweenScale* tweenScaleNewRecordEffect = nullptr;
    platform::Image* imageRankModeClearTitle = nullptr;
    platform::Image* imageRankModeClearMark = nullptr;
    platform::Image* imageRankModeClearPer = nullptr;
    // The game-over popup and the two continue offers.
    platform::Node* objFailGoldBonusButton = nullptr;
    platform::TweenPosition* tweenPositionPopupGameOver = nullptr;
    platform::TweenPosition* tweenPositionPopupContinue = nullptr;
    platform::Image* imageContinueMoreTurn = nullptr;
    platform::Image* imageContinueAdText = nullptr;
    platform::TweenPosition* tweenPositionPopupRankContinue = nullptr;
    platform::Image* imageRankModeContinueMark = nullptr;
    platform::Image* imageContinueRankMoreTurn = nullptr;
    platform::Image* imageRankContinueAdText = nullptr;
    platform::Text* textRankModeContinueBestScore = nullptr;
    platform::Text* textRankModeContinueScore = nullptr;
    platform::Text* textRankModeContinueDesc = nullptr;

    // What the result popups read of the player's store and ask of it, connected by the scene:
    // the daily mission as the clear popup shows it, the star-box counter on the popup, the top
    // bar with the continue offer, and a rank result's grade (0-9, -1 for none).
    struct DailyMissionView {
        int count = 0;
        int countDone = 0;
        int missionType = 0;
        // True by default, so an untouched view describes a full mission rather than an open one
        // at 0 of 0.
        bool isFull = true;
        bool isCountedToday = false;
    };
    // Returns a copy of the state at that moment; a later change in the store needs another call
    // to show up.
    std::function<DailyMissionView()> dailyMission;
    // Empty until the scene connects it, as are its neighbours; calling an empty std::function
    // throws std::bad_function_call, so a call needs a test first.
    std::function<void(int value)> onChangeStarRewardText;
    std::function<void()> onResetStarRewardText;
    std::function<void()> onShowHeartUI;
    // The answer -1 means no grade, so it must be tested before the number is used as an index.
    std::function<int(DataMaster::RankGameType type, int score)> rankGrade;

    // -- Wired by the scene: goal panel ---------------------------------------------------------
    platform::Node* objGoalStar = nullptr;
    // The group nodes from objGoalStar to objGoalColorBox stand for one goal kind each; slots,
    // counters and clear icons further down are separate pointers, so showing a group does not by
    // itself fill its counter.
    platform::Node* objGoalSpecial = nullptr;
    platform::Node* objGoalScore = nullptr;
    platform::Node* objGoalBoss = nullptr;
    platform::Node* objGoalRock = nullptr;
    platform::Node* objGoalJelly = nullptr;
    platform::Node* objGoalDrop = nullptr;
    platform::Node* objGoalUFO = nullptr;
    platform::Node* objGoalOver = nullptr;
    platform::Node* objGoalCombo = nullptr;
    platform::Node* objGoalFrog = nullptr;
    platform::Node* objGoalIce = nullptr;
    platform::Node* objGoalWeb = nullptr;
    platform::Node* objGoalJail = nullptr;
    platform::Node* objGoalReaper = nullptr;
    platform::Node* objGoalTimeBomb = nullptr;
    platform::Node* objGoalBat = nullptr;
    platform::Node* objGoalGhost = nullptr;
    platform::Node* objGoalGoldKey = nullptr;
    platform::Node* objGoalCloud = nullptr;
    platform::Node* objGoalColorBox = nullptr;

    // Colour slots 0-4, then the all-colours slot.
    std::array<platform::Node*, colourCount + 1> objTargetBallSlots{};
    // Six entries, index 5 being all colours. targetBallsCount has five, so a loop over the icons
    // must not index the counters with the same bound.
    std::array<platform::Node*, colourCount + 1> objBallsClearIcon{};
    std::array<platform::Text*, colourCount> targetBallsCount{};
    platform::Text* targetAllClearCount = nullptr;
    std::array<platform::Node*, colourCount> objStarAllClearMarks{};
    // Init shows the mark and hides targetAllClearCount, so a stage starts with the mark in place
    // of the number.
    platform::Node* objAllClearMark = nullptr;
    // Bomb slots are numbered 0 to 6, and the counters and clear icons beside them use the same
    // index.
    std::array<platform::Node*, bombKindCount> objTargetBombSlots{};
    std::array<platform::Text*, bombKindCount> targetBombsCount{};
    std::array<platform::Node*, bombKindCount> objBombsClearIcon{};
    platform::Text* targetScoreCount = nullptr;
    platform::Node* objScoreClearIcon = nullptr;
    // From here on a single-counter goal comes as slot, counter and clear icon; SingleGoal gathers
    // such a set so that shared code can treat the kinds alike.
    platform::Node* objTargetBossSlot = nullptr;
    platform::Text* targetBossCount = nullptr;
    // The boss goal has two clear icons where the other single goals have one. Init hides both.
    platform::Node* objBossClearIconBefore = nullptr;
    platform::Node* objBossClearIconAfter = nullptr;
    platform::Image* imageGoalBossIcon = nullptr;
    platform::Node* objTargetRockSlot = nullptr;
    platform::Text* targetRockCount = nullptr;
    platform::Node* objRockClearIcon = nullptr;
    platform::Node* objTargetJellySlot = nullptr;
    platform::Text* targetJellyCount = nullptr;
    platform::Node* objJellyClearIcon = nullptr;
    platform::Node* objTargetDropSlot = nullptr;
    platform::Text* targetDropCount = nullptr;
    platform::Node* objDropClearIcon = nullptr;
    platform::Node* objTargetUFOSlot = nullptr;
    platform::Text* targetUFOCount = nullptr;
    platform::Node* objUFOClearIcon = nullptr;
    platform::Node* objTargetOverSlot = nullptr;
    platform::Image* imageOverGoal = nullptr;
    platform::Text* targetOverCount = nullptr;
    platform::Node* objOverClearIcon = nullptr;
    // Digit places again, in the shape ShowDigits takes, so the combo goal has no text counter.
    std::array<platform::Image*, 3> imageGoalComboTexts{};
    platform::Node* obComboClearIcon = nullptr;
    platform::Node* objTargetFrogSlot = nullptr;
    platform::Text* targetFrogCount = nullptr;
    platform::Node* objFrogClearIcon = nullptr;
    platform::Node* objTargetIceSlot = nullptr;
    platform::Text* targetIceCount = nullptr;
    platform::Node* objIceClearIcon = nullptr;
    platform::Node* objTargetWebSlot = nullptr;
    platform::Text* targetWebCount = nullptr;
    platform::Node* objWebClearIcon = nullptr;
    platform::Node* objTargetJailSlot = nullptr;
    platform::Text* targetJailCount = nullptr;
    platform::Node* objJailClearIcon = nullptr;
    platform::Node* objTargetReaperSlot = nullptr;
    platform::Text* targetReaperCount = nullptr;
    platform::Node* objReaperClearIcon = nullptr;
    platform::Node* objTargetTimeBombSlot = nullptr;
    platform::Text* targetTimeBombCount = nullptr;
    platform::Node* objTimeBombClearIcon = nullptr;
    platform::Node* objTargetBatSlot = nullptr;
    platform::Text* targetBatCount = nullptr;
    platform::Node* objBatClearIcon = nullptr;
    platform::Node* objTargetGhostSlot = nullptr;
    platform::Text* targetGhostCount = nullptr;
    platform::Node* objGhostClearIcon = nullptr;
    platform::Node* objTargetGoldKeySlot = nullptr;
    platform::Text* targetGoldKeyCount = nullptr;
    platform::Node* objGoldKeyClearIcon = nullptr;
    platform::Node* objTargetCloudSlot = nullptr;
    platform::Text* targetCloudCount = nullptr;
    platform::Node* objCloudClearIcon = nullptr;
    // One slot, counter and clear icon per colour, so this goal needs a colour index and does not
    // fit the one-slot shape of SingleGoal.
    std::array<platform::Node*, colourCount> objTargetColorBoxSlots{};
    std::array<platform::Text*, colourCount> targetColorBoxesCount{};
    std::array<platform::Node*, colourCount> objColorBoxesClearIcon{};

    platform::Node* objGoalBestScore = nullptr;
    platform::Node* objGoalBestLink = nullptr;
    platform::Node* objGoalSurvive = nullptr;
    platform::Node* objGoalBestCombo = nullptr;
    platform::Text* targetRankScoreCount = nullptr;
    platform::Text* targetRankLinkCount = nullptr;
    platform::Text* targetRankComboCount = nullptr;
    platform::Text* bestRankScoreCount = nullptr;
    platform::Text* bestRankLinkCount = nullptr;
    platform::Text* bestRankComboCount = nullptr;
    platform::Text* targetRankRushLevelCount = nullptr;
    platform::Text* targetRankRushScoreCount = nullptr;

    platform::Node* objOverLinkGauge = nullptr;
    platform::Image* imageOverGoalGauge = nullptr;
    platform::Image* imageOverGaugeIcon = nullptr;
    platform::Node* objOverLinkEffect = nullptr;
    platform::Text* textOverLinkGauge = nullptr;
    // The gauge prints count and maximum in two texts; SetOverLinkGauge takes both numbers
    // together, so they stay a pair.
    platform::Text* textOverLinkGaugeMax = nullptr;

    // The dangle arrays share one slot index from 0 to 4. Picture, ball, text, timer and cover are
    // separate pointers, and hiding a slot and hiding its ball are separate calls.
    std::array<platform::Image*, dangleCount> imageDangles{};
    std::array<platform::Image*, dangleCount> imageDangleBalls{};
    std::array<platform::Text*, dangleCount> textDangles{};
    // One picture for the tens and one for the ones, as 3 and 7 for 37, so the timer has room for
    // values up to 99.
    std::array<platform::Image*, dangleCount> imageDangleTimerTens{};
    std::array<platform::Image*, dangleCount> imageDangleTimerOnes{};
    std::array<platform::Node*, dangleCount> imageDangleCovers{};
    // Four entries against the five of imageDangleCovers, so the two cover arrays cannot share a
    // loop bound.
    std::array<platform::Node*, topDangleCoverCount> transSlotTopDangleCovers{};

    // A single label, so a second hit reuses the one that may still be moving; targetUFOHpDamages
    // is a vector and lets several damage numbers show at once.
    platform::Text* targetBossHpDamage = nullptr;
    platform::TweenPosition* tweenPosHitBoss = nullptr;
    platform::TweenAlpha* tweenAlphaHitBoss = nullptr;
    // Each label carries its own position and alpha tween.
    std::vector<platform::Text*> targetUFOHpDamages;

    // -- Wired by the scene: start banner and mission-info popup --------------------------------
    platform::Node* objStageReadyEffect = nullptr;
    platform::Node* objStageGoEffect = nullptr;
    platform::Node* objLimitTime = nullptr;
    platform::Node* objLimitTurn = nullptr;
    platform::Node* objGameMissionInfoFrame = nullptr;
    platform::Node* objMoreTurnFrame = nullptr;
    platform::TweenPosition* tweenPosInfoIn = nullptr;
    platform::TweenPosition* tweenPosInfoOut = nullptr;
    platform::TweenPosition* tweenPosMoreTurnFrameIn = nullptr;
    platform::TweenPosition* tweenPosMoreTurnFrameOut = nullptr;
    platform::Image* imageMissionInfoFrame = nullptr;
    platform::Image* imageInfoLimitTime = nullptr;
    platform::Image* imageInfoLimitTurn = nullptr;
    platform::Image* imageAdMoreTurn = nullptr;
    platform::Node* objInfoGoalStars = nullptr;
    // The popup has its own set of groups, pictures and counts beside those of the panel, so a new
    // goal kind needs widgets wired in both places.
    platform::Node* objInfoGoalSpecials = nullptr;
    platform::Node* objInfoGoalScore = nullptr;
    platform::Node* objInfoGoalBoss = nullptr;
    platform::Node* objInfoGoalRock = nullptr;
    platform::Node* objInfoGoalBat = nullptr;
    platform::Node* objInfoGoalGhost = nullptr;
    platform::Node* objInfoGoalJelly = nullptr;
    platform::Node* objInfoGoalFrog = nullptr;
    platform::Node* objInfoGoalIce = nullptr;
    platform::Node* objInfoGoalWeb = nullptr;
    platform::Node* objInfoGoalJail = nullptr;
    platform::Node* objInfoGoalReaper = nullptr;
    platform::Node* objInfoGoalTimeBomb = nullptr;
    platform::Node* objInfoGoalDrop = nullptr;
    platform::Node* objInfoGoalUFO = nullptr;
    platform::Node* objInfoGoalOver = nullptr;
    platform::Node* objInfoGoalGoldKey = nullptr;
    platform::Node* objInfoGoalCloud = nullptr;
    platform::Node* objInfoGoalColorBoxes = nullptr;
    platform::Node* objInfoGoalCombo = nullptr;
    platform::Node* objInfoGoalRank = nullptr;
    // Five colours, then the all-colours entry.
    std::array<platform::Image*, colourCount + 1> imageGoalInfoStars{};
    // One entry shorter than imageGoalInfoStars: the all-colours picture at index 5 has no counter
    // here, its number being targetGoalInfoAllClearCount.
    std::array<platform::Text*, colourCount> textGoalInfoStarsCount{};
    std::array<platform::Node*, colourCount> objStarAllClearMarkInfo{};
    std::array<platform::Image*, bombKindCount> imageGoalInfoSpecials{};
    std::array<platform::Text*, bombKindCount> textGoalInfoSpecialsCount{};
    std::array<platform::Image*, colourCount> imageGoalInfoColorBoxes{};
    std::array<platform::Text*, colourCount> textGoalInfoColorBoxesCount{};
    platform::Image* imageGoalInfoBoss = nullptr;
    platform::Image* imageGoalInfoRock = nullptr;
    platform::Image* imageGoalInfoBat = nullptr;
    platform::Image* imageGoalInfoGhost = nullptr;
    platform::Image* imageGoalInfoJelly = nullptr;
    platform::Image* imageGoalInfoFrog = nullptr;
    platform::Image* imageGoalInfoIce = nullptr;
    platform::Image* imageGoalInfoWeb = nullptr;
    platform::Image* imageGoalInfoJail = nullptr;
    platform::Image* imageGoalInfoReaper = nullptr;
    platform::Image* imageGoalInfoTimeBomb = nullptr;
    platform::Image* imageGoalInfoDrop = nullptr;
    platform::Image* imageGoalInfoUFO = nullptr;
    platform::Image* imageGoalInfoGoldKey = nullptr;
    platform::Image* imageGoalInfoCloud = nullptr;
    platform::Text* textGoalInfoScoreCount = nullptr;
    platform::Text* textGoalInfoBossCount = nullptr;
    platform::Text* textGoalInfoRockCount = nullptr;
    platform::Text* textGoalInfoBatCount = nullptr;
    platform::Text* textGoalInfoGhostCount = nullptr;
    platform::Text* textGoalInfoJellyCount = nullptr;
    platform::Text* textGoalInfoFrogCount = nullptr;
    platform::Text* textGoalInfoIceCount = nullptr;
    platform::Text* textGoalInfoWebCount = nullptr;
    platform::Text* textGoalInfoJailCount = nullptr;
    platform::Text* textGoalInfoReaperCount = nullptr;
    platform::Text* textGoalInfoTimeBombCount = nullptr;
    platform::Text* textGoalInfoDropCount = nullptr;
    platform::Text* textGoalInfoUFOCount = nullptr;
    platform::Text* textGoalInfoOverCount = nullptr;
    platform::Text* textGoalInfoGoldKeyCount = nullptr;
    platform::Text* textGoalInfoCloudCount = nullptr;
    platform::Image* imageOverGoalInfo = nullptr;
    std::array<platform::Image*, 3> imageGoalComboInfoTexts{};
    platform::Node* objAllClearMarkInfo = nullptr;
    platform::Text* targetGoalInfoAllClearCount = nullptr;
    std::array<platform::Node*, topDangleCoverCount> transSlotInfoDangleCoversInfos{};

    // -- Wired by the scene: tutorial interface ---------------------------------------------------
    // The tutorial frame's picture and description; both are placed inside the frame.
    platform::Image* imageTutorialText = nullptr;
    platform::Text* textTutorialDesc = nullptr;
    // The frame's close button, on the top right corner of whichever picture the frame shows.
    platform::Node* objTutoCloseButton = nullptr;
    platform::Text* textTutorialFocusBox = nullptr;
    platform::Node* objFocusArrow = nullptr;
    platform::TweenPosition* tweenPositionFocusArrow = nullptr;
    platform::Image* imageNewItemPopup = nullptr;
    platform::Text* textNewItemText = nullptr;
    // The bottom frame's holder of the force button, where it returns from the tutorial layer.
    platform::Node* objBotFrame = nullptr;

    // -- Wired by the scene: release effects and characters --------------------------------------
    GameObjectPool* starPool = nullptr;
    // Pulses by colour and, next, by bomb kind, each with the index of its slot. The all-colours
    // slot at index 5 has no entry here and uses tweenScaleTargetStarAll.
    std::array<platform::TweenScale*, colourCount> targetStarScales{};
    std::array<platform::TweenScale*, bombKindCount> targetSpecialScales{};
    platform::TweenScale* tweenScaleTargetStarAll = nullptr;
    // From here on there is one pulse per single goal kind, but gold key and cloud have none, so
    // code that plays SingleGoal::pulse has to accept null.
    platform::TweenScale* tweenScaleTargetOver = nullptr;
    platform::TweenScale* tweenScaleTargetDrop = nullptr;
    platform::TweenScale* tweenScaleTargetBat = nullptr;
    platform::TweenScale* tweenScaleTargetGhost = nullptr;
    platform::TweenScale* tweenScaleTargetIce = nullptr;
    platform::TweenScale* tweenScaleTargetRock = nullptr;
    platform::TweenScale* tweenScaleTargetFrog = nullptr;
    platform::TweenScale* tweenScaleTargetWeb = nullptr;
    platform::TweenScale* tweenScaleTargetJelly = nullptr;
    platform::TweenScale* tweenScaleTargetUFO = nullptr;
    platform::TweenScale* tweenScaleTargetJail = nullptr;
    platform::TweenScale* tweenScaleTargetTimeBomb = nullptr;
    platform::TweenScale* tweenScaleTargetReaper = nullptr;
    platform::TweenScale* tweenScaleTargetBoss = nullptr;
    // Five skeletons with indices 0 to 4; an index derived from a mission number has to be brought
    // into that range first.
    std::array<platform::SkeletalAnimation*, 5> clearCharEffects{};
    platform::Node* objTimeWarnChar = nullptr;
    platform::TweenPosition* tweenPosTimeWarnCharIn = nullptr;
    platform::TweenPosition* tweenPosTimeWarnCharOut = nullptr;

    // -- Lifecycle ------------------------------------------------------------------------------
    void Init();
    // Ends the running sequences and leaves widgets and counters as they are; Init has to run
    // before the object shows a stage again.
    void DestroyManager();

    // -- Score ----------------------------------------------------------------------------------
    void DrawScore(int value);
    void DrawScoreWithEffect(int value);
    int UiScore() const { return uiScore; }
    void SetMaxScore(int value);
    void ShowScoreBarStar(bool isOn);
    void ResetScoreBarStar();
    // A request for a per-piece score label; the game shows none.
    void ShowScoreUpUI(platform::Vec2 position, int score, int index);
    void ClearAllScoreUI();
    void DrawScoreUpExpect(int count, platform::Vec2 position, int index);
    void OnFinishedScoreUpExpectTweenPos();
    void OnFinishedScoreUpExpectTweenAlpha();

    // -- Link feedback, chain rating banner, combo ------------------------------------------------
    platform::Vec2 ChangeUIVector(float pos_x, float pos_y) const;
    void ShowChainUI(int count, float pos_x, float pos_y);
    void HideChainUI();
    void SetBombBornExpect(int ballCount, platform::Vec2 position);
    void HideBornBomb();
    void ShowChainEffect(DataMaster::KillEffectType type);
    // Stopping the banner's sequence does not hide what it had already shown, which is why Init
    // calls this as well.
    void ClearChainEffect();
    void SetComboEffect(bool isOn, int count);

    // -- Limit ----------------------------------------------------------------------------------
    void DrawLeftTurn(int value);
    void DrawTimeCount(double second);
    void ShowWarning(DataMaster::LimitType limitType);
    void HideWarning();

    // -- Items, force button, shuffle gauge --------------------------------------------------------
    void SetItemButton(int index, bool isOn);
    // The index is an item slot, 0 to itemCount - 1, while SetItemCountText and ShowItemInfoFrame
    // take the ItemType instead; the two must not be mixed.
    void SetItemButtonEffect(int index, bool isOn);
    void SetItemCountText(DataMaster::ItemType type, int count);
    void ShowItemInfoFrame(DataMaster::ItemType type);
    void HideItemInfoFrame();
    void ShowExtraAdItem(bool isFixedItem);
    void HideExtraAdItem();
    // The rewarded extra booster is paid: its button goes.
    void OnClickedExtraAdItemButton() { HideExtraAdItem(); }
    void SetActiveForceButton(bool isOn);
    void SetActiveForceButtonEffect(bool isOn);
    bool IsActivedForceButtonEffect() const;
    void SetJumpButtonUI(bool isOn);
    void DrawShuffleGauge(float value);
    void ShowMoveMinusEffect(bool isMinusTurn);
    void SetVisibleMoveMinusMark(bool isOn);
    // Init also calls it, with no animation finished, so it has to work from whatever state the
    // effect is in.
    void OnFinishedMoveMinusEffect();

    // -- Top frame, mission steps, banners, marks ----------------------------------------------------
    void SetMissionNum(int stageNum);
    void SetTopUIChar(int index);
    void SetActiveTopFrameBack(bool isOn);
    void ShowRankTopMark(bool isOn);
    void ResetGameUIAnim();
    void SetActiveMainUI(bool isOn);
    void SetActiveMissionStepFrame(bool isOn);
    void SetMissionStepUI(int step, int totalStep);
    void SetActiveTimeUpText(bool isOn);
    void SetActiveLevelUpText(bool isOn);
    void SetActiveMissionFailText(bool isOn);
    void SetActiveRankGameWinText(bool isOn);
    void SetActiveFeverTimeText(bool isOn);
    void SetActiveClearText(bool isOn);
    void SetTimeUpTextAnim();
    void SetLevelUpTextAnim();
    void SetRankGameWinTextAnim(bool isOn);
    // An index is passed even to switch the mark off, where Init gives 0; IsActiveHelpMark reports
    // the outcome.
    void SetActiveHelpMark(bool isOn, int index);
    bool IsActiveHelpMark() const;
    void SetTargetHelpMark(float pos_x, float pos_y);
    void SetActiveFeverHand(bool isOn);

    // -- Popups and dimming ----------------------------------------------------------------------
    void SetActiveAllBlackFrame(bool isOn);
    // Called while objAllBlackFrame is on, it leaves that one shown too, so both frames are then
    // on.
    void SetActiveBlackFrame(bool isOn);
    void ShowGamePauseUI();
    void HideGamePauseUI();
    void HideGameOverUI();
    void HideGameContinueUI();
    void HideStageClearUI();
    void SetActiveGameClearFrame(bool isOn);
    void SetActiveRankGameClearFrame(bool isOn);
    void SetActiveWelcomePopup(bool isOn);
    void SetActiveStarRewardTutoFrame(bool isOn);
    void HideTutoFocusObject();
    void HideTutoMissionInfoHand();
    bool IsActivedPausePopup() const;
    void SetActiveTutorialFrame(bool isOn);
    // The names of the popups shown now, in a fixed order.
    std::vector<std::string> ShownPopups() const;

    // -- Result popups: clear, rank result, game over, continue, the limit countdown -------------
    void ShowStageClearUI(int score, int getCoin, int preStarNum);
    void SetStageInfoUI(int level);
    void ResetGetFeverCoinEffect();
    void StartGetFeverCoinEffect(int starIndex);
    void SetClearDailyText(bool isLock);
    void SetClearDailyImage();
    void ShowRankStageClearUI(DataMaster::RankGameType type, bool isNewRecord, int score, int scoreMax);
    void ShowRankRecordEffect();
    void StartTweenAlphaRankNewMark();
    void ShowGameOverUI();
    void ShowGameContinueUI(DataMaster::LimitType type, DataMaster::RankGameType rankType, int rankBestScore,
                            int rankGameScore);
    void ShowLimitDiscount();
    // A completed video's gold: the clear popup's coin text grows and the button that asked goes.
    void OnClickedClearGoldButton();
    void OnClickedClearGoldSmallButton();
    void OnClickedFailGoldButton();
    void OnClickedMoreTurnButton();
    void HideGameUIAnim();
    bool IsActivedClearPopup() const;
    bool IsActivedGameOverPopup() const;
    bool IsActivedContinuePopup() const;
    bool IsActivedRankClearPopup() const;
    bool IsActivedRankContinuePopup() const;
    bool IsActivedTutorialFrame() const;
    bool IsActivedWelcomePopup() const { return false; }
    // A second name for the same question, so the two cannot disagree; the rank offer has a query
    // of its own.
    bool IsOpenContinuePopup() const { return IsActivedContinuePopup(); }
    // The step by which a count-up closes a gap of `gap` points.
    static int ScoreUpStep(int gap);

    // -- Goal panel: groups and slots --------------------------------------------------------------
    void SetGameGoalUI(const GoalTypeSet& goals);
    void SetRankGameGoalUI(DataMaster::RankGameType type);
    void SetTutoAllClear();
    void SetActiveAllMissionClearMark(bool isOn);
    // The array sizes are part of the types, so a caller with the wrong number of colours fails to
    // compile.
    void InitBallCountSlots(const std::array<int, colourCount>& goalCounts, const std::array<int, colourCount>& clearCounts);
    void InitBombCountSlots(const std::array<int, bombKindCount>& goalCount);
    void InitColorBoxCountSlots(const std::array<int, colourCount>& goalCount);
    void InitBossHpSlots(int leftBoss, char bossType);
    void InitOverCountSlots(int count, int overCountLine);
    // InitSingleSlot has the same shape with the goal kind as a parameter, so this and the
    // single-count methods after it need no slot code of their own.
    void InitRockCountSlots(int count);
    void InitBatCountSlots(int count);
    void InitGhostCountSlots(int count);
    void InitJellyCountSlots(int count);
    void InitFrogCountSlots(int count);
    void InitIceCountSlots(int count);
    void InitWebCountSlots(int count);
    void InitJailCountSlots(int count);
    void InitReaperCountSlots(int count);
    void InitTimeBombCountSlots(int count);
    void InitDropCountSlots(int count);
    void InitUFOCountSlots(int count);
    void InitGoldKeyCountSlots(int count);
    void InitCloudCountSlots(int count);
    // Placement works on the slots that show, so it belongs after the calls that set the slots up;
    // a slot shown later would not have been given a place.
    void SetPosCountSlots(int missionStep);

    // -- Goal panel: counters (after goalCountDelay when isDelay, so the flying icon lands first) --
    void ChangeRockGoalCount(int count, bool isDelay);
    // With isDelay false the counter changes at once; with true it waits goalCountDelay, which is
    // 0.95 after Init.
    void ChangeBatGoalCount(int count, bool isDelay);
    void ChangeGhostGoalCount(int count, bool isDelay);
    void ChangeJellyGoalCount(int count, bool isDelay);
    void ChangeFrogGoalCount(int count, bool isDelay);
    void ChangeIceGoalCount(int count, bool isDelay);
    void ChangeWebGoalCount(int count, bool isDelay);
    void ChangeJailGoalCount(int count, bool isDelay);
    void ChangeReaperGoalCount(int count, bool isDelay);
    void ChangeTimeBombGoalCount(int count, bool isDelay);
    void ChangeDropGoalCount(int count, bool isDelay);
    void ChangeUFOGoalCount(int count, bool isDelay);
    void ChangeOverGoalCount(int count, bool isDelay);
    void ChangeGoldKeyGoalCount(int count, bool isDelay);
    void ChangeCloudGoalCount(int count, bool isDelay);
    // Colour goals need the colour beside the count, since there are several counters of this
    // kind; typeIndex carries it in StartGoalCount.
    void ChangeStarGoalCount(DataMaster::BallType type, int count, bool isDelay);
    void ChangeColorBoxGoalCount(DataMaster::BallType type, int count, bool isDelay);
    // Has no isDelay, unlike the counters around it, so a caller cannot ask for the wait.
    void ChangeBombCount(DataMaster::BombType type, int count);
    void ChangeAllStarGoalCount(int count, bool isDelay);
    void SetBallCount(DataMaster::BallType ballType, int value);
    void ChangeAllClearGoalCount(DataMaster::BallType colour, bool isClear);
    void SetTargetScore(int score);
    void SetClearScoreGoalUI();
    void SetTargetBossCount(int count);
    void SetBosssGoalUI(int leftBoss, int bossHp);
    void SetTargetComboCount(int count);
    void ChangeComboGoalClear();
    void SetTargetRankScore(int value);
    void SetTargetRankLink(int value);
    void SetTargetRankCombo(int value);
    void SetBestRankScore(int value);
    void SetBestRankLink(int value);
    void SetBestRankCombo(int value);
    void SetTargetRankRush(int level, int score);

    // -- Goal panel: over-link gauge -------------------------------------------------------------
    void SetActiveOverLinkGauge(bool isOn);
    void SetOverLinkGauge(int count, int countMax);
    void ResetOverLinkGauge();
    void SetOverLinkGaugeIcon();
    void SetOverLinkGaugeIconRank();

    // -- Goal panel: dangles (slots 0-4) ---------------------------------------------------------
    void ResetDangleSlots();
    // Whether the slot has a cover is settled at set-up. The hiding methods after it act on one
    // slot, so clearing the whole row goes through ResetDangleSlots.
    void InitDangleSlots(int index, const std::string& dangleSprite, bool isCover);
    void HideDangleSlots(int index);
    void HideDangleBall(int index);
    void InitDangleBalls(int index, const std::string& ballSprite);
    bool IsActiveDangleSlot(int index) const;
    void SetDangleHpText(int index, const std::string& hpString);
    // The Change form has a sequence behind it, PlayChangeDangleHpText; the Set form has none.
    void ChangeDangleHpText(int index, const std::string& hpString);
    void SetDangleTimerText(int index, int time);
    platform::Vec2 GetDangleTimerPos(int index) const;
    void ResetDangleColors(const std::array<int, dangleCount>& dangleColorsTemp);
    void HideTopDangleCover(int dangleNum, int missionStep);

    // -- Goal panel: damage labels ---------------------------------------------------------------
    void ShowBossDamage(const Ball* ball, int damage);
    void ShowUFODamage(const Ball* ball, int damage);

    // -- Start banner and mission-info popup -------------------------------------------------------
    void ShowStartUI(float delayTime);
    // The Ready and Go sequence for ShowStartUI to start.
    platform::Sequence ShowStageStartEffect(float delayTime);
    void SetGameLimitUI(DataMaster::LimitType limitType);
    void ShowMissionPlayInfo(int missionStep, bool isTutorial);
    // Closing is a sequence of its own, PlayHideMissionInfoPopup, so the popup may still be shown
    // when this returns.
    void HideMissionInfoPopup();
    // The mission type codes of the step's goals in goal-panel order (1-5 colours, 6-12 bombs,
    // 13-29 single goals, 30-34 colour boxes, 35 clouds), at most four, the rest 0.
    static std::array<int, 4> GetMissionTypeArray(int stageNum, int missionStep);

    // -- Tutorial interface ------------------------------------------------------------------------
    // A picture with its description slides in (step: the picture index), or a small picture alone.
    void ShowTutoObject(int step);
    // The step here indexes the small pictures, a different list from the one ShowTutoObject uses,
    // so the same number stands for another picture.
    void ShowTutoSmallObject(int step, bool isFirstBomb);
    void HideTutoObject();
    void HideTutoImageText();
    void HideTutorialDesc();
    // The hand bobs over an interface point until it is stopped.
    void PlayTutorialHandClick(float x, float y);
    void SetPositionTutorialHandClick(float x, float y);
    void StopTutorialHandClick();
    void StopTutorialHandMove();
    void HideTutorialHand();
    void ShowTutoFocusObject(int step);
    void SetFocusArrowPos(bool isDownPos);
    // The force button above the tutorial layer, and back into the bottom frame.
    void MoveFrontDepthForceButton();
    // Undoes MoveFrontDepthForceButton; left out, the force button would stay on the tutorial
    // layer.
    void MoveDefaultDepthForceButton();
    // The description of a tutorial picture: its text codes, joined by line breaks when shown.
    static std::vector<TextMaster::TextCode> GetTutorialDescCodes(int step);
    // What the tutorial frame shows, for those who read the interface: the picture index and
    // whether it came from the small list; -1 while the frame shows no picture.
    int ShownTutoStep() const { return shownTutoStep; }
    // Meaningful while ShownTutoStep() is 0 or more: step 2 with true is picture 2 of the small
    // list, with false picture 2 of the other list.
    bool IsShownTutoSmall() const { return isShownTutoSmall; }

    // -- Release effects and characters ------------------------------------------------------------
    void ShowReleaseEffect(DataMaster::BallType type, platform::Vec2 ballPos, bool isGoToLeft);
    // The overloads differ by what the caller has at hand: a colour and a point, two balls, or a
    // ball with both end points given.
    void ShowReleaseEffect(const Ball* ball, const Ball* targetBall, bool isGoToLeft, bool isDiffuseEffect,
                           DataMaster::BombType bombType, const std::string& spritePick, bool isTutoEffect);
    void ShowReleaseEffect(const Ball* ball, platform::Vec2 posFrom, platform::Vec2 posTo);
    void ShowGoalChangeEffect(const Ball* tempBall, DataMaster::BombType bombType);
    // What a landing reports, recorded at take-off.
    struct ReleaseReport {
        // Left at End unless take-off fills it in, so a landing should not use the type as an
        // index before testing it.
        DataMaster::BallType ballType = DataMaster::BallType::End;
        int ballHp = 0;
        // The flags are copies made at take-off, because by the landing the ball may have lost its
        // cover or left the board.
        bool isCoverFrog = false;
        bool isCoverWeb = false;
        bool isBatBox = false;
        bool isGhostBall = false;
        bool isIceBall = false;
        bool isSnowBall = false;
        bool isLockBall = false;
        bool isTimeBomb = false;
        bool isDiffuseEffect = false;
        BallHandle targetBall;
    };
    // Works from the report and not from the ball that took off; the overload taking a BombType
    // carries that one value instead.
    void OnFinishedReleaseEffect(const ReleaseReport& report);
    void OnFinishedReleaseEffect(DataMaster::BombType bombType);
    void ClearAllReleaseEffect();
    // The flight is done with its object: it leaves the stack of flights in the air.
    void ForgetReleaseEffect(platform::Node* effect);
    void ShowClearCharEffect(int missionNum);
    void ShowTimeWarnCharEffect();

private:
    // Opens every private member below to ReleaseEffect, so changes to them have to be checked
    // against that class too.
    friend class ReleaseEffect;

    // One single-counter goal kind of the panel: its group, slot, counter, clear icon and pulse.
    struct SingleGoal {
        // Null in a field means the kind has no such widget or the scene left it out; users of the
        // struct must test before following a pointer.
        platform::Node* group = nullptr;
        platform::Node* slot = nullptr;
        platform::Text* counter = nullptr;
        platform::Node* clearIcon = nullptr;
        platform::TweenScale* pulse = nullptr;
    };
    // Maps a goal kind to its widgets and returns copies of the pointers. Set-up, the open test
    // and the counters can then share one body instead of one per kind.
    SingleGoal Single(DataMaster::GoalType kind) const;
    // A goal is open while its slot shows and its counter is not empty.
    static bool IsOpen(const platform::Node* slot, const platform::Text* counter);
    // Applies the IsOpen rule to the widgets of Single(kind): a shown slot reading 3 is open, and
    // so is one reading 0, while an empty text or a hidden slot is closed.
    bool IsSingleGoalOpen(DataMaster::GoalType kind) const;
    void InitSingleSlot(DataMaster::GoalType kind, int count);
    // The typeIndex picks the entry among several counters of one goal, such as a colour; the
    // single kinds have just one counter and do not need it.
    void StartGoalCount(DataMaster::GoalType goalType, int count, bool isDelay, int typeIndex);
    // Where each shown slot is laid out, in the panel's visiting order.
    std::vector<platform::Node*> SlotsInLayoutOrder() const;

    void HidePopupsOfPlayer();
    void SetLanguagePictures();
    void SetCaptions();
    // Spreads count over three pictures, so 125 needs 1, 2 and 5, and 1000 has no place for its
    // first digit.
    void ShowDigits(const std::array<platform::Image*, 3>& places, int count);

    // The Play functions hand back a sequence instead of acting as plain calls; the public Show
    // and Change methods are where they get started, so that StopAllSequences can reach them.
    platform::Sequence PlayChainEffect();
    platform::Sequence PlayChangeGoalCount(DataMaster::GoalType goalType, int count, bool isDelay, int typeIndex);
    platform::Sequence PlayChangeAllStarGoalCount(int count, bool isDelay);
    // The string comes by value, though ChangeDangleHpText takes a reference: the sequence can
    // outlive the call, and the caller's string may be gone by then.
    platform::Sequence PlayChangeDangleHpText(int index, std::string hpString);
    platform::Sequence PlayBossDamage();
    // Receives its label, so several of them can run side by side, one for each hit;
    // PlayBossDamage needs no parameter as there is one boss label.
    platform::Sequence PlayUFODamage(platform::Text* label);
    platform::Sequence PlayMissionInfoUI(int missionStep, bool isTutorial);
    platform::Sequence PlayHideMissionInfoPopup();
    platform::Sequence PlayClearCharEffect(int missionNum);
    platform::Sequence PlayClearStars(int starCount, int preStarCount);
    // Walks the text from one number to the other; ScoreUpStep gives the stride from the size of
    // the gap.
    platform::Sequence PlayScoreUpEffect(platform::Text* text, int from, int to);
    platform::Sequence PlayGetFeverCoinEffect(int starIndex);
    platform::Sequence PlayLimitDiscount();
    // The gold text's number grown by `gold`, and `button` hidden; nothing once the text is empty.
    void AddShownClearGold(int gold, platform::Node* button);
    void ShowContinueAdText(DataMaster::LimitType type, platform::Image* image);
    platform::Sequence PlayTimeWarnCharEffect();
    platform::Sequence PlayShowTutoObject(int step);
    platform::Sequence PlayHideTutoObject();
    // The picture of a list at a step, the last one for a step beyond it.
    void SetTutorialPicture(const std::string& sprite, platform::Vec2 picturePos, platform::Vec2 descPos);
    // Index of the picture in its list, -1 for none; 0 is a real picture, so tests have to compare
    // with -1 and not with zero.
    int shownTutoStep = -1;
    // Says which list shownTutoStep indexes, so the two are written together.
    bool isShownTutoSmall = false;

    // Mission-info popup phases.
    void ShowInfoLimit(int stage, int missionStep);
    void SetInfoFramePicture(int stage, int missionStep);
    // Returns the nodes it filled so that they can be lined up afterwards; their x positions are
    // what PlaceInfoDangleCovers takes as xs.
    std::vector<platform::Node*> FillInfoEntries(int stage, int missionStep);
    // Comes after the entries are placed, because the covers sit at the x positions found there.
    // The popup has topDangleCoverCount covers, so four at most.
    void PlaceInfoDangleCovers(int stage, int missionStep, const std::vector<float>& xs);

    // Release flights: the interface point of a world position, and of a goal slot.
    platform::Vec2 StartPoint(platform::Vec2 world) const;
    // Gives the flight's far end in the same interface coordinates as StartPoint, so the two can
    // be joined by one path.
    platform::Vec2 SlotPoint(const platform::Node* slot) const;
    ReleaseEffect* TakeEffect();
};
