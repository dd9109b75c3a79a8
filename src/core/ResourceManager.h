/*
 * Keeps the names of the pictures the game picks at run time, as members generated from three
 * macro lists. The class expands the lists into its fields and ForEachSprite expands the same
 * lists to visit them, so one entry both declares a picture and puts it in the walk. Lists of
 * pictures sit in RegistryArray, which starts with empty entries, has its content replaced by
 * Assign when the scene wires it, and answers a wrong index with an empty entry and a log line.
 * Code that reads before the wiring gets empty names.
 */
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Log.h"
#include "platform/Math.h"

// A list of the registry. The scene fills it; an index outside it reads as an empty entry, and
// the log says which list and which index, so a wrong index shows as a missing picture, never
// as a crash.
template <typename T>
class RegistryArray {
public:
    // The list keeps only a view of the field name, so the text passed must outlive it; the macros
    // below pass string literals, which do. A length of 7 starts as seven empty strings. A length
    // of 0 starts with no entry, so any index is reported until Assign brings some.
    RegistryArray(std::string_view field, std::size_t length) : field(field), entries(length) {}

    // The reference points into the list or at the shared empty entry. Assign replaces the
    // storage, so a reference must not be kept across it; copy the name when it has to last.
    const T& operator[](int index) const {
        if (Contains(index)) return entries[static_cast<std::size_t>(index)];
        // Nothing is remembered between calls, so a wrong index read in every frame logs in every
        // frame. Index 7 of bombSprites at its default length says that there is no entry 7 and
        // that the list holds 7.
        platform::LogWarning("ResourceManager::" + std::string(field) + " has no entry " + std::to_string(index) +
                             " (it holds " + std::to_string(entries.size()) + "); nothing is shown");
        // This is a member and not a local value because the caller gets a reference, which has to
        // stay valid after the return.
        return empty;
    }
    // Returned as int to match the int indices of the loops; compared with an unsigned size, a
    // negative index would turn into a huge number.
    int Length() const { return static_cast<int>(entries.size()); }
    // Lets a caller test an index without the warning that reading it would log. With five entries
    // 0 to 4 pass, and -1 and 5 do not; with no entries nothing passes.
    bool Contains(int index) const { return index >= 0 && static_cast<std::size_t>(index) < entries.size(); }
    // What the scene wires in replaces the whole list, longer or shorter than the default.
    void Assign(std::vector<T> values) { entries = std::move(values); }
    // Gives the list without the index check of operator[], so the caller has to stay inside
    // Length, as ForEachSprite does. The vector itself stays in place when Assign runs, but
    // references to its elements and its iterators do not survive.
    const std::vector<T>& Entries() const { return entries; }
    // The member's name as the macros spell it, the same text that the warning and ForEachSprite
    // give.
    std::string_view Field() const { return field; }

private:
    // Not owned; the constructor says how long the text has to live.
    std::string_view field;
    std::vector<T> entries;
    // Handed out for a wrong index, and only as const, so one wrong read cannot change what the
    // next one sees.
    T empty{};
};

// The look of a score label: the colour its digits are drawn in.
struct ScoreFont {
    platform::Color color;
};

// Every single picture of the registry.
#define WISPWHIRL_REGISTRY_SPRITES(X) \
    X(bombGlowSprite) X(timeBombGlowSprite) X(ballUFOGlowSprite) X(ballUFOCompSprite) X(ballCoverA) X(ballCoverB) \
    X(ballFrogIcon) X(ballLockIconSprite) X(timeBombIconSprite) X(rockCoverSprite) X(rockCover2Sprite) \
    X(rock2CoverSprite) X(rock2Cover2Sprite) X(webSprite) X(batSprite) X(ghostSprite) X(rockGlowSprite) \
    X(rock2GlowSprite) X(iceGlowSprite) X(iceDiffuseSprite) X(ballSnowGlowSprite) X(seedBallIcon) \
    X(seedGroundSprite) X(groundSprite) X(groundBreakableSprite) X(ballJailGlowSprite) X(ballJellyGlowSprite) \
    X(ballFrogGlowSprite) X(reaperBallSprite) X(reaperIconSprite) X(ballReaperGlowSprite) X(itemBombSprite) \
    X(bossGlowSprite) X(keyBubbleIconSprite) X(block5Sprite) X(brokenBlockSprite) X(itemBoxIconSprite) \
    X(itemBoxOutlineSprite) X(keyiconLockSprite) X(keyBoxSprite) X(keyBoxCoverSprite) X(keyBoxCover2Sprite) \
    X(keyBoxIconSprite) X(keyBoxGlowSprite) X(BreakableWallSprite) X(bgmOnSprite) X(bgmOffSprite) X(SEOnSprite) \
    X(SEOffSprite) X(bgm2OnSprite) X(bgm2OffSprite) X(SE2OnSprite) X(SE2OffSprite) X(LoginSprite) X(LogoutSprite) \
    X(itemCountSpriteThree) X(itemCountSpriteFive) X(overIconSprite) X(ufoStartMark) X(ufoCompMark) X(ufoHitMark) \
    X(buttonSpriteBlue) X(buttonSpriteYellow) X(buttonJumpSpriteYellow) X(buttonJumpSpriteOrange) \
    X(handClickSmallSprite) X(handClickBigSprite) X(coinIconSprite) X(shuffleMinisTurnSprite) X(shuffleMinisSprite) \
    X(giftOffSprite) X(giftOnSprite) X(giftEndSprite) X(dailyStarSprite) X(stageLockSprite) \
    X(stageUnLockHardSprite) X(stageUnLockCharSprite) X(stageLockHardSprite) X(ingameMissionSprite) \
    X(ingameMissionTimeSprite) X(ingameMissionMultiSprite) X(ingameMissionTimeSpriteJp) \
    X(ingameMissionMultiSpriteJp) X(ingameMissionHardSprite) X(ingameMissionTimeHardSprite) \
    X(ingameMissionMultiHardSprite) X(ingameMissionTimeHardSpriteJp) X(ingameMissionMultiHardSpriteJp) \
    X(missionWinNormalSprite) X(missionWinHardSprite) X(buttonNextSprite) X(buttonPlaySprite) \
    X(starRewardBoxOpenSprite) X(starRewardBoxCloseSprite) X(RewardContinueTimeSprite) X(RewardContinueTurnSprite) \
    X(rankComplete) X(rankSuccess) X(readyMissionTimeSprite) X(readyMissionMultiSprite) X(collectGetButtonOnSprite) \
    X(collectGetButtonOffSprite) X(moreTurnSprite) X(moreTimeSprite) X(moreTurnSpriteJp) X(moreTimeSpriteJp) \
    X(moreTurnRankSprite) X(moreTimeRankSprite) X(titleLogoSpriteEN) X(titleLogoSpriteJP) X(titleLogoTextEN) \
    X(titleLogoTextKR) X(titleLogoTextJP) X(playButtonTextEN) X(playButtonTextKR) X(playButtonTextJP) \
    X(collectRewardMarkEn) X(collectRewardMarkJp) X(collectRewardMarkKr) X(specialShopEn) X(specialShopJp) \
    X(retryButtonTextEN) X(retryButtonTextKR) X(retryButtonTextJP) X(resumeButtonTextEN) X(resumeButtonTextKR) \
    X(resumeButtonTextJP) X(startGameButtonTextEN) X(startGameButtonTextKR) X(startGameButtonTextJP) \
    X(nextButtonTextEN) X(nextButtonTextKR) X(nextButtonTextJP) X(rankButtonTextEN) X(rankButtonTextKR) \
    X(rankButtonTextJP) X(rankButtonOpenTextEN) X(rankButtonOpenTextKR) X(rankButtonOpenTextJP) \
    X(rankSelectTitleTextEN) X(rankSelectTitleTextKR) X(rankSelectTitleTextJP) X(rankSelectMoveScoreTextEN) \
    X(rankSelectMoveScoreTextKR) X(rankSelectMoveScoreTextJP) X(rankSelectMoveLinkTextEN) \
    X(rankSelectMoveLinkTextKR) X(rankSelectMoveLinkTextJP) X(rankSelectTimeScoreTextEN) \
    X(rankSelectTimeScoreTextKR) X(rankSelectTimeScoreTextJP) X(rankSelectTimeLinkTextEN) \
    X(rankSelectTimeLinkTextKR) X(rankSelectTimeLinkTextJP) X(rankSelectComboTextEN) X(rankSelectComboTextKR) \
    X(rankSelectComboTextJP) X(rankTargetScoreTextEN) X(rankTargetScoreTextKR) X(rankTargetScoreTextJP) \
    X(rankTargetLinkTextEN) X(rankTargetLinkTextKR) X(rankTargetLinkTextJP) X(rankTargetComboTextEN) \
    X(rankTargetComboTextKR) X(rankTargetComboTextJP) X(adButtonTextEN) X(adButtonTextKR) X(adButtonTextJP) \
    X(rankContinueAdTurnEN) X(rankContinueAdTurnKR) X(rankContinueAdTurnJP) X(rankContinueAdTimeEN) \
    X(rankContinueAdTimeKR) X(rankContinueAdTimeJP) X(dailyTextEN) X(laterTextEN) X(levelFailTextEN) \
    X(missionOutTextEN) X(challengeTextEN) X(newRankModeOpenTextEN) X(newRankModeTextEN) X(newStarTextEN) \
    X(noLinkTumbitTextEN) X(QuitGameTextEN) X(rateTextEN) X(reviewTextEN) X(optionLangEN) X(loadQuestionEN) \
    X(loadSuccessEN) X(saveSuccessEN) X(errorTextEN) X(removeAdsTextEN) X(ownedTextEN) X(restoreTextEN) \
    X(dailyTextKR) X(laterTextKR) X(levelFailTextKR) X(missionOutTextKR) X(challengeTextKR) \
    X(newRankModeOpenTextKR) X(newRankModeTextKR) X(newStarTextKR) X(noLinkTumbitTextKR) X(QuitGameTextKR) \
    X(rateTextKR) X(reviewTextKR) X(optionLangKR) X(errorTextKR) X(removeAdsTextKR) X(ownedTextKR) X(restoreTextKR) \
    X(missionInfoTimeFlagEn) X(missionInfoTimeFlagJp) X(missionInfoTimeFlagKr) X(missionInfoTurnFlagEn) \
    X(missionInfoTurnFlagJp) X(missionInfoTurnFlagKr) X(collectionButtonSpriteEn) X(collectionButtonSpriteJp) \
    X(collectionButtonSpriteKr) X(continueAdButtonSpriteEn) X(continueAdButtonSpriteJp) X(shopRemoveAdsButtonEn) \
    X(shopRemoveAdsButtonJp) X(menuRemoveAdsButtonEn) X(menuRemoveAdsButtonJp) X(gameRemoveAdsButtonEn) \
    X(gameRemoveAdsButtonJp) X(shopRewardAdButtonEn) X(shopRewardAdButtonJp) X(gameRewardAdButtonEn) \
    X(specialShopTitleEn) X(specialShopTitleJp)

// Every picture list, with the length it is made with (0: left to the scene).
#define WISPWHIRL_REGISTRY_SPRITE_ARRAYS(X) \
    X(bombSprites, 7) X(bombFrontSprites, 7) X(bombIconSprites, 7) X(iconBombBornSprite, 7) X(ufoHitBallSprites, 7) \
    X(ballSprites, 5) X(ballFrontSprites, 5) X(ballGlowSprites, 5) X(ballReleaseSprites, 5) X(ballCoversA, 5) \
    X(ballCoversB, 5) X(ballCoversC, 5) X(ballCoversD, 5) X(ballWebASprites, 5) X(ballWebBSprites, 5) \
    X(ballLockBallSprites, 5) X(ballFrogASprites, 15) X(ballFrogBSprites, 10) X(ballFrogCSprites, 5) \
    X(timeBombSprites, 5) X(timeBombFrontSprites, 5) X(rockSprites, 4) X(rock2Sprites, 4) \
    X(rock2ColorBoxSprites, 5) X(rock2ColorBox2Sprites, 5) X(rock2ColorBox3Sprites, 5) \
    X(rock2ColorBoxCoverSprites, 5) X(rock2ColorBoxCover2Sprites, 5) X(iceSprites, 7) X(snowSprites, 3) \
    X(seedBallSprites, 4) X(seedBallBigSprites, 4) X(seedBallLockSprites, 4) X(seedBallLock2Sprites, 4) \
    X(seedBallBigLockSprites, 4) X(seedBallBigLock2Sprites, 4) X(bossASprites, 3) X(bossBSprites, 5) \
    X(bossCSprites, 5) X(bossShieldSprites, 6) X(ballKeyBubbleSprites, 6) X(ballKeyBubbleLockSprites, 6) \
    X(cloudSprites, 3) X(chainEffectSprites, 4) X(chainEffectCharSprites, 5) X(heartCountSprites, 3) \
    X(countSprites, 10) X(comboCountSprites, 10) X(clearTypeTimeSprites, 20) X(clearTypeTurnSprites, 20) \
    X(itemInfoFrames, 5) X(itemNames, 5) X(itemIcons, 5) X(itemTexts, 5) X(itemEffectTexts, 5) X(getCoinSprites, 7) \
    X(overGoalSprite, 12) X(stageUnlockSprites, 2) X(stageUnlockCharSprites, 5) X(collectSprites, 50) \
    X(ballUFOSprites, 0) X(reaperBallKeySprites, 0) X(tutotialImage, 0) X(tutotialImageSmall, 0) \
    X(tutotialImageFirst, 0) X(goalInfoBossIconSprites, 0) X(tipSprites, 0) X(tutoInfoSprites, 0) \
    X(starRewardCardSprites, 0) X(rankModeTitleENSprites, 0) X(rankModeTitleKRSprites, 0) \
    X(rankModeTitleJPSprites, 0) X(rankModeMarkBigSprites, 0) X(rankModeMarkSmallSprites, 0) \
    X(rankModePerSprites, 0) X(readyItemsBuyOn, 0) X(readyItemsBuyOff, 0) X(bottleLockSprites, 0) \
    X(bottleLock2Sprites, 0) X(itemBoxSprites, 0) X(keyiconLockSprites, 0) X(keyiconLock2Sprites, 0) \
    X(colorBoxSprites, 0) X(colorKeyBoxSprites, 0) X(colorKeyBoxCoverSprites, 0) X(colorKeyBoxCover2Sprites, 0) \
    X(colorBoxTrueSprites, 0) X(colorBox2Sprites, 0) X(colorBox3Sprites, 0) X(colorBoxCoverSprites, 0) \
    X(colorBoxCover2Sprites, 0) X(mainBGSprites, 0) X(topUICharSprites, 0) X(infoUICharSprites, 0)

// Particle materials of the pop effect, given as the sprite of the particles: Yellow to White, then Rock.
#define WISPWHIRL_REGISTRY_MATERIAL_ARRAYS(X) X(ballParticleMaterials) X(ballParticle2Materials)

// The sprite registry: every picture the code picks at run time, by name in the scene's sprite
// library. The scene wires the names in when it is built; the code only reads them.
class ResourceManager {
public:
    // Searches the scene that is current at the time of the call and caches nothing, so the result
    // follows a change of scene.
    static ResourceManager* GetInstance();

// A single picture is a bare string: it starts empty, and reading it unwired gives no warning,
// unlike a wrong index in a list.
#define WISPWHIRL_DECLARE_SPRITE(name) std::string name;
// The # turns the member's name into its field text, so renaming an entry of the macro list also
// renames it in the log and for the visitors of ForEachSprite. X(iceSprites, 7) becomes a list
// named iceSprites with the field text "iceSprites" and seven entries.
#define WISPWHIRL_DECLARE_SPRITE_ARRAY(name, length) RegistryArray<std::string> name{#name, length};
// Material lists carry no length in their macro, so they hold nothing until the scene assigns
// them.
#define WISPWHIRL_DECLARE_MATERIAL_ARRAY(name) RegistryArray<std::string> name{#name, 0};
    // These three expansions set the declaration order and ForEachSprite repeats them in the same
    // order, so a change of order here needs the same change there. The helper macros are
    // undefined right afterwards to keep them out of the including files, while the list macros
    // stay defined because ForEachSprite expands them again.
    WISPWHIRL_REGISTRY_SPRITES(WISPWHIRL_DECLARE_SPRITE)
    WISPWHIRL_REGISTRY_SPRITE_ARRAYS(WISPWHIRL_DECLARE_SPRITE_ARRAY)
    WISPWHIRL_REGISTRY_MATERIAL_ARRAYS(WISPWHIRL_DECLARE_MATERIAL_ARRAY)
#undef WISPWHIRL_DECLARE_SPRITE
#undef WISPWHIRL_DECLARE_SPRITE_ARRAY
#undef WISPWHIRL_DECLARE_MATERIAL_ARRAY
    // One per colour, the last for bombs.
    RegistryArray<ScoreFont> scoreFonts{"scoreFonts", 0};

    // Every sprite name the registry holds, with its field and its index in a list (-1 for a
    // single picture), in declaration order.
    void ForEachSprite(const std::function<void(std::string_view field, int index, const std::string& sprite)>& visit) const;
};
