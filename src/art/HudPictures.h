/*
 * Holds the names under which the in-game interface pictures are found, so that the code that
 * draws a picture and the scene that shows it share one constant instead of repeating the text.
 * The single pictures have a constant of their own, the five clear characters share an array, and
 * a second array gathers the single ones so that code can walk through them. Everything is a
 * compile-time view of a string literal, so nothing is allocated and no order of initialisation
 * matters.
 */
#pragma once

#include <array>
#include <string_view>

// The pictures of the in-game interface that no code picks at run time: the frames, plates,
// gauges, banners and characters the scene lays out once. They are drawn in the style of the
// registry's art and found in the sprite library by these names.
namespace art::hudart {

// A new single picture needs two entries, its constant here and its place in the singles array at
// the end. The array is written by hand, so leaving the second out still compiles and a walk over
// the array just misses the picture.
inline constexpr std::string_view topFrame = "hud-top-frame";
inline constexpr std::string_view bottomFrame = "hud-bottom-frame";
inline constexpr std::string_view goalPanel = "hud-goal-panel";
inline constexpr std::string_view limitTurn = "hud-limit-turn";
inline constexpr std::string_view limitTime = "hud-limit-time";
inline constexpr std::string_view limitWarning = "hud-limit-warning";
inline constexpr std::string_view slotPlate = "hud-slot-plate";
inline constexpr std::string_view check = "hud-check";
inline constexpr std::string_view allColours = "hud-all-colours";
inline constexpr std::string_view scoreStar = "hud-score-star";
inline constexpr std::string_view allClearMark = "hud-all-clear-mark";
inline constexpr std::string_view stepBase = "hud-step-base";
inline constexpr std::string_view stepMark = "hud-step-mark";
inline constexpr std::string_view stepLock = "hud-step-lock";
inline constexpr std::string_view stageTab = "hud-stage-tab";
inline constexpr std::string_view scoreTab = "hud-score-tab";
inline constexpr std::string_view itemButton = "hud-item-button";
inline constexpr std::string_view itemLock = "hud-item-lock";
inline constexpr std::string_view itemCancel = "hud-item-cancel";
inline constexpr std::string_view itemPlus = "hud-item-plus";
// A picture name like its neighbours, not a number of items.
inline constexpr std::string_view itemCount = "hud-item-count";
inline constexpr std::string_view forceGlow = "hud-force-glow";
inline constexpr std::string_view gaugeBack = "hud-gauge-back";
inline constexpr std::string_view gaugeFill = "hud-gauge-fill";
inline constexpr std::string_view gaugeRed = "hud-gauge-red";
inline constexpr std::string_view linkGaugeBack = "hud-link-gauge-back";
inline constexpr std::string_view linkGaugeFill = "hud-link-gauge-fill";
inline constexpr std::string_view linkGaugeFull = "hud-link-gauge-full";
inline constexpr std::string_view chainBubble = "hud-chain-bubble";
// The text is shorter than the constant's name, so a search for one does not turn up the other.
// The same holds for topDangleCover below.
inline constexpr std::string_view comboCaption = "hud-combo";
inline constexpr std::string_view ready = "hud-ready";
inline constexpr std::string_view go = "hud-go";
inline constexpr std::string_view timeUp = "hud-time-up";
inline constexpr std::string_view levelUp = "hud-level-up";
// One picture of its own, separate from the five in clearCharacters.
inline constexpr std::string_view clear = "hud-clear";
inline constexpr std::string_view fever = "hud-fever";
inline constexpr std::string_view dim = "hud-dim";
inline constexpr std::string_view sparkle = "hud-sparkle";
inline constexpr std::string_view infoPanel = "hud-info-panel";
inline constexpr std::string_view moreFrame = "hud-more-frame";
inline constexpr std::string_view resumeButton = "hud-resume-button";
inline constexpr std::string_view pauseButton = "hud-pause-button";
inline constexpr std::string_view topDangleCover = "hud-dangle-cover";
inline constexpr std::string_view warnCharacter = "hud-warn-character";
// The result popups: their panel, round icon buttons and wide plates.
inline constexpr std::string_view resultPanel = "hud-result-panel";
inline constexpr std::string_view resultPanelShort = "hud-result-panel-short";
inline constexpr std::string_view resultRibbon = "hud-result-ribbon";
inline constexpr std::string_view homeButton = "hud-home-button";
inline constexpr std::string_view retryButton = "hud-retry-button";
// The lobby's pictures have a closeButton too, in their own namespace and with a different text,
// so code that uses both must qualify the name.
inline constexpr std::string_view closeButton = "hud-close-button";
inline constexpr std::string_view videoButton = "hud-video-button";
inline constexpr std::string_view goldButton = "hud-gold-button";
inline constexpr std::string_view nextButton = "hud-next-button";
inline constexpr std::string_view infoWell = "hud-info-well";
inline constexpr std::string_view happyCharacter = "hud-happy-character";
inline constexpr std::string_view newRecord = "hud-new-record";
// The tutorial's focus box with its arrow, and the new-item popup.
inline constexpr std::string_view focusBox = "hud-focus-box";
inline constexpr std::string_view focusArrow = "hud-focus-arrow";
// The last constant that also stands in singles. The clear characters that follow are left out of
// that array, so code that wants the complete set has to walk both arrays.
inline constexpr std::string_view newItemPopup = "hud-new-item-popup";
// The five clear characters, in the order of the interface's clearCharEffects.
inline constexpr std::array<std::string_view, 5> clearCharacters = {
    "hud-clear-yellow", "hud-clear-purple", "hud-clear-blue", "hud-clear-green", "hud-clear-white"};

// Every one of them, for a look at all of them together.
inline constexpr auto singles = std::to_array<std::string_view>({
    topFrame,
    bottomFrame,
    goalPanel,
    limitTurn,
    limitTime,
    limitWarning,
    slotPlate,
    check,
    allColours,
    scoreStar,
    allClearMark,
    stepBase,
    stepMark,
    stepLock,
    stageTab,
    scoreTab,
    itemButton,
    itemLock,
    itemCancel,
    itemPlus,
    itemCount,
    forceGlow,
    gaugeBack,
    gaugeFill,
    gaugeRed,
    linkGaugeBack,
    linkGaugeFill,
    linkGaugeFull,
    chainBubble,
    comboCaption,
    ready,
    go,
    timeUp,
    levelUp,
    clear,
    fever,
    dim,
    sparkle,
    infoPanel,
    moreFrame,
    resumeButton,
    pauseButton,
    topDangleCover,
    warnCharacter,
    resultPanel,
    resultPanelShort,
    resultRibbon,
    homeButton,
    retryButton,
    closeButton,
    videoButton,
    goldButton,
    nextButton,
    infoWell,
    happyCharacter,
    newRecord,
    focusBox,
    focusArrow,
    newItemPopup,
});

}  // namespace art::hudart
