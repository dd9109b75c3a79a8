// UIManager's popups that close a stage: the clear popup with its score count-up, star, gold and
// the coin that flies to the star box, the game-over popup, the continue offers, the countdown of
// the limit while the bonus bombs fall, and the queries the back key asks.
#include <algorithm>
#include <charconv>
#include <iterator>
#include <optional>
#include <string>

#include "core/AudioManager.h"
#include "core/PlayerInfoManager.h"
#include "core/ResourceManager.h"
#include "core/TextMaster.h"
#include "hud/HudWidgets.h"
#include "hud/UIManager.h"
#include "platform/FrameAnimator.h"
#include "platform/Log.h"

namespace {

using Language = DataMaster::LanguageType;
using Rank = DataMaster::RankGameType;

// Only the middle star of three is used.
constexpr int clearStarIndex = 1;
// The pause between two steps of the count-up, so the score changes at most 25 times a second.
constexpr float scoreUpSeconds = 0.04f;
constexpr float starShowSeconds = 0.5f;
constexpr float starPopSeconds = 0.5f;
constexpr float coinBurstSeconds = 0.33f;
constexpr float afterBurstSeconds = 0.5f;
constexpr float starBoxSettleSeconds = 1.0f;
constexpr std::string_view coinBurstState = "DestroyCoinBall Event";
// The daily mission counts from stage 3 on.
constexpr int firstDailyStage = 3;
// 29 frames of 0.02 seconds make a coin flight of at least 0.58 seconds. PlayClearStars waits at
// least 1.0 second between starting the flight and resetting it, so a longer flight needs those
// waits checked.
constexpr int coinFlightFrames = 29;
constexpr float coinFrameSeconds = 0.02f;
constexpr int videoGoldBonus = 300;
constexpr int smallGoldBonus = 5;
constexpr float limitCountdownDelay = 1.0f;
constexpr int limitCountdownStep = 2;

// The count-up's steps: a gap above each bound closes by its step.
struct ScoreUpRow {
    // The bound itself is excluded: a gap of 32 does not match the row for 32 and takes the next
    // one, with step 4.
    int gapAbove;
    int step;
};
// Rows must run from the largest bound to the smallest, as the first match wins. Each step is no
// larger than the gap that selects it, so the count cannot pass its goal. A gap of 3000 closes by
// 1024, one of 200 by 64, one of 3 by 1.
constexpr ScoreUpRow scoreUpSteps[] = {{2048, 1024}, {1024, 512}, {512, 256}, {128, 64},
                                       {32, 16},     {8, 4},      {4, 2},     {0, 1}};

// The bomb picture of each daily mission type 1-6; any other type shows the star.
constexpr DataMaster::BombType dailyMissionBombs[] = {
    DataMaster::BombType::BombS,  DataMaster::BombType::BombMHor, DataMaster::BombType::BombL,
    DataMaster::BombType::BombSX, DataMaster::BombType::BombM,    DataMaster::BombType::BombXL};

// May be null, which the two readers below answer with a default.
const PlayerInfoManager* Player() { return PlayerInfoManager::GetInstance(); }

Language PlayerLanguage() {
    const PlayerInfoManager* player = Player();
    return player != nullptr ? player->LangType() : Language::English;
}

int StageNumber() {
    const PlayerInfoManager* player = Player();
    // The fallback of 0 lies below the first daily stage, so without a player the daily coin burst
    // stays off.
    return player != nullptr ? player->StageNum() : 0;
}

// Japanese takes the JP picture, Korean the KR one, every other language the EN one.
const std::string& ByLanguage(const std::string& en, const std::string& kr, const std::string& jp) {
    const Language lang = PlayerLanguage();
    if (lang == Language::Japanese) return jp;
    if (lang == Language::Korean) return kr;
    return en;
}

// The number a gold text shows, its leading "+" accepted; nothing for any other text.
std::optional<int> ShownNumber(const std::string& text) {
    std::string_view digits = text;
    // from_chars accepts a minus sign but no plus, so the plus that PlusText writes has to be
    // removed before parsing.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text must be used up, so "12 / 20" is no number although it starts with one. A
    // value too large for int comes back as an error and also gives nothing.
    if (error != std::errc{} || end != digits.data() + digits.size() || digits.empty()) return std::nullopt;
    return value;
}

// Takes a long long so that a sum of two ints can be passed without overflowing.
std::string PlusText(long long value) { return "+" + std::to_string(value); }

}  // namespace

// Returns 0 for a gap of zero or less. PlayScoreUpEffect asks only while a gap remains, so its
// loop gets at least 1 and always moves on.
int UIManager::ScoreUpStep(int gap) {
    for (const ScoreUpRow& row : scoreUpSteps) {
        if (gap > row.gapAbove) return row.step;
    }
    return 0;
}

// -- Stage clear popup --------------------------------------------------------------------------

void UIManager::ShowStageClearUI(int score, int getCoin, int preStarNum) {
    hud::Show(chainValue, false);
    hud::Show(scoreUpValue, false);
    hud::Show(objStageReadyEffect, false);
    hud::Show(objStageGoEffect, false);
    hud::Show(aniGetCoinEffect, false);

    SetActiveGameClearFrame(true);
    hud::Show(objClearFrameButtons, false);
    // The coin and its flights are put back to their start before the star sequence begins, as
    // that sequence may send the coin off again.
    ResetGetFeverCoinEffect();
    hud::Replay(tweenPositionPopupClear);

    hud::Write(scoreValue, uiScore);
    SetStageInfoUI(StageNumber());

    // The two sequences run side by side: the stars and buttons follow their own waits and do not
    // depend on how long the score takes to count up.
    StartSequence(PlayClearStars(1, preStarNum), "PlayClearStars");
    StartSequence(PlayScoreUpEffect(gameClearScore, 0, score), "PlayScoreUpEffect");
    hud::Write(textGetFeverCoin, PlusText(getCoin));
}

void UIManager::SetStageInfoUI(int level) { hud::Write(playLevelValue, level); }

void UIManager::ResetGetFeverCoinEffect() {
    const ResourceManager* r = ResourceManager::GetInstance();
    for (std::size_t i = 0; i < imageGetFeverCoin.size(); ++i) {
        platform::Image* coin = imageGetFeverCoin[i];
        hud::Show(coin, false);
        // The coin starts on its first picture, the one the flight's picture cycle also begins
        // with.
        if (coin != nullptr && r != nullptr) coin->sprite = r->getCoinSprites[0];
        for (platform::TweenPosition* flight : {tweenPositionGetClearCoin[i], tweenPositionGetStarReward[i]}) {
            hud::Reset(flight);
            // The flight nodes are shown again because the coin flight hides them at its end. The
            // coin stays invisible meanwhile through its own hidden state.
            hud::Show(flight, true);
        }
    }
}

platform::Sequence UIManager::PlayClearStars(int starCount, int preStarCount) {
    // A clear is worth at least one star here, so a count of 0 or less still lets a first clear
    // show its star.
    if (starCount < 1) starCount = 1;
    hud::Reset(tweenScaleImageClear);
    hud::Reset(tweenAlphaImageClear);
    platform::Node* star = objImageClearStar[clearStarIndex];
    // A star earned earlier is visible from the start; otherwise it stays hidden until it pops in
    // below.
    hud::Show(star, preStarCount > 0);
    co_await platform::WaitSeconds{starShowSeconds};

    if (preStarCount < starCount) {
        // A first clear: the star pops in and its coin flies to the star box.
        hud::Show(star, true);
        hud::Replay(tweenScaleClearStars[clearStarIndex]);
        hud::Replay(tweenAlphaClearStars[clearStarIndex]);
        StartGetFeverCoinEffect(clearStarIndex);
    }
    hud::Show(objImageClear, true);
    hud::Replay(tweenScaleImageClear);
    hud::Replay(tweenAlphaImageClear);
    co_await platform::WaitSeconds{starPopSeconds};

    hud::Show(objClearFrameButtons, true);
    hud::Show(objClearGoldBonusButton, true);
    // The small gold button is offered on a first clear only, while the large one comes back at
    // every clear.
    hud::Show(objClearGoldBonusSmallButton, preStarCount == 0);

    // Without a daily mission source a default view is used, so the test below needs no further
    // check.
    const DailyMissionView daily = dailyMission ? dailyMission() : DailyMissionView{};
    // The burst plays from stage 3 on, while the daily mission is not full and is counted today.
    // It adds 0.33 seconds before the common wait.
    if (StageNumber() >= firstDailyStage && !daily.isFull && daily.isCountedToday) {
        hud::Show(aniGetCoinEffect, true);
        if (aniGetCoinEffect != nullptr) aniGetCoinEffect->Play(coinBurstState);
        co_await platform::WaitSeconds{coinBurstSeconds};
        hud::Show(aniGetCoinEffect, false);
    } else {
        hud::Show(aniGetCoinEffect, false);
    }
    co_await platform::WaitSeconds{afterBurstSeconds};

    // Runs only after the waits above, which leave the coin flight time to finish; resetting
    // earlier would snatch the coin back in mid-air.
    ResetGetFeverCoinEffect();
    // The callback runs twice, once as the coin is reset and once a second later when the star box
    // has had time to settle.
    if (onResetStarRewardText) onResetStarRewardText();
    co_await platform::WaitSeconds{starBoxSettleSeconds};
    if (onResetStarRewardText) onResetStarRewardText();
}

platform::Sequence UIManager::PlayScoreUpEffect(platform::Text* text, int from, int to) {
    int shown = from;
    while (shown < to) {
        // The step is worked out anew from the remaining gap, so the count runs fast at first and
        // slows near the end. From 0 to 1000 it shows 256, then 512, then climbs by 64.
        shown += ScoreUpStep(to - shown);
        hud::Write(text, shown < to ? shown : to);
        co_await platform::WaitSeconds{scoreUpSeconds};
    }
    // Needed when the loop does not run at all: a score of 0 would otherwise leave the old text
    // standing.
    hud::Write(text, to);
}

void UIManager::StartGetFeverCoinEffect(int starIndex) {
    StartSequence(PlayGetFeverCoinEffect(starIndex), "PlayGetFeverCoinEffect");
}

platform::Sequence UIManager::PlayGetFeverCoinEffect(int starIndex) {
    // Checked while the index is still signed, since a negative one would turn into a huge value
    // once cast to size_t.
    if (starIndex < 0 || starIndex >= static_cast<int>(imageGetFeverCoin.size())) co_return;
    const auto i = static_cast<std::size_t>(starIndex);
    platform::TweenPosition* flights[] = {tweenPositionGetClearCoin[i], tweenPositionGetStarReward[i]};
    for (platform::TweenPosition* flight : flights) {
        hud::Show(flight, true);
        hud::Replay(flight);
    }
    // The coin rides on the flight; it shows while it flies.
    platform::Image* coin = imageGetFeverCoin[i];
    hud::Show(coin, true);
    const ResourceManager* r = ResourceManager::GetInstance();
    for (int frame = 0; frame < coinFlightFrames; ++frame) {
        // The length test also guards the remainder in the next line, which must not divide by
        // zero.
        if (coin != nullptr && r != nullptr && r->getCoinSprites.Length() > 0) {
            // The pictures repeat for as long as the flight lasts. With 8 of them, frame 10 shows
            // picture 2.
            coin->sprite = r->getCoinSprites[frame % r->getCoinSprites.Length()];
        }
        co_await platform::WaitSeconds{coinFrameSeconds};
    }

    if (AudioManager* audio = AudioManager::GetInstance()) audio->PlayGiftStarInSE();
    // The star box gains its star when the coin arrives, not when it sets off.
    if (onChangeStarRewardText) onChangeStarRewardText(1);
    // The flights are switched off, set back and hidden in that order, one frame apart, so a tween
    // that is still running cannot move the node after its reset.
    for (platform::TweenPosition* flight : flights) hud::Disable(flight);
    co_await platform::WaitFrame{};
    for (platform::TweenPosition* flight : flights) hud::Reset(flight);
    co_await platform::WaitFrame{};
    for (platform::TweenPosition* flight : flights) hud::Show(flight, false);
    co_await platform::WaitFrame{};
}

void UIManager::SetClearDailyText(bool isLock) {
    // A locked mission leaves the text as it was.
    if (isLock) return;
    const DailyMissionView daily = dailyMission ? dailyMission() : DailyMissionView{};
    // With 2 of 5 done this reads "2 / 5".
    hud::Write(textClearDailyCount, std::to_string(daily.count) + " / " + std::to_string(daily.countDone));
}

void UIManager::SetClearDailyImage() {
    const ResourceManager* r = ResourceManager::GetInstance();
    if (r == nullptr) return;
    // Without a source the type is 0, which lies outside the bomb range and so gives the star
    // picture.
    const int type = dailyMission ? dailyMission().missionType : 0;
    const bool isBomb = type >= 1 && type <= static_cast<int>(std::size(dailyMissionBombs));
    // Types count from 1 and the table from 0, so type 1 takes the first entry, BombS. isBomb must
    // be tested before the index is used.
    hud::Picture(imageDailyButtonImage, isBomb ? r->bombSprites[ToInt(dailyMissionBombs[type - 1])] : r->dailyStarSprite);
}

// -- Gold bonus buttons -------------------------------------------------------------------------

void UIManager::AddShownClearGold(int gold, platform::Node* button) {
    // With no label or no text there is nothing to add to, and the button stays visible.
    if (textGetFeverCoin == nullptr || textGetFeverCoin->text.empty()) return;
    const std::optional<int> shown = ShownNumber(textGetFeverCoin->text);
    if (!shown) {
        platform::LogWarning("UIManager: the clear popup's gold reads '" + textGetFeverCoin->text +
                             "', no number; the bonus is not added to it");
        return;
    }
    // The shown text itself holds the sum: "+120" and a bonus of 300 become "+420". Widening
    // before the addition keeps a large value from overflowing int.
    textGetFeverCoin->text = PlusText(static_cast<long long>(*shown) + gold);
    // Hidden only once the bonus has been added, so it cannot be added again until PlayClearStars
    // brings the button back.
    hud::Show(button, false);
}

void UIManager::OnClickedClearGoldButton() { AddShownClearGold(videoGoldBonus, objClearGoldBonusButton); }
void UIManager::OnClickedClearGoldSmallButton() { AddShownClearGold(smallGoldBonus, objClearGoldBonusSmallButton); }
void UIManager::OnClickedFailGoldButton() { hud::Show(objFailGoldBonusButton, false); }
void UIManager::OnClickedMoreTurnButton() { hud::Show(objStartLimitBonusButton, false); }

void UIManager::HideGameUIAnim() {
    // The frames are reset first so that both slide out from their starting position, even if an
    // earlier move was left unfinished.
    ResetGameUIAnim();
    if (tweenPositionTopFrame != nullptr) tweenPositionTopFrame->PlayForward();
    if (tweenPositionBotFrame != nullptr) tweenPositionBotFrame->PlayForward();
}

// -- Game over and continue ----------------------------------------------------------------------

void UIManager::ShowGameOverUI() {
    SetActiveAllBlackFrame(true);
    hud::Show(chainValue, false);
    hud::Show(scoreUpValue, false);
    hud::Show(objStageReadyEffect, false);
    hud::Show(objStageGoEffect, false);
    hud::Show(objGameOverFrame, true);
    // The button is shown each time because a click on it hides it, and the popup may open again
    // later.
    hud::Show(objFailGoldBonusButton, true);
    hud::Replay(tweenPositionPopupGameOver);
}

void UIManager::ShowGameContinueUI(DataMaster::LimitType type, DataMaster::RankGameType rankType, int rankBestScore,
                                   int rankGameScore) {
    SetActiveAllBlackFrame(true);
    hud::Show(chainValue, false);
    hud::Show(scoreUpValue, false);
    hud::Show(objStageReadyEffect, false);
    hud::Show(objStageGoEffect, false);

    const ResourceManager* r = ResourceManager::GetInstance();
    const bool isTime = type == DataMaster::LimitType::Time;
    const bool isJapanese = PlayerLanguage() == Language::Japanese;
    // End means that no ranking mode is played, so the plain continue popup opens; any other value
    // opens the ranking one.
    if (rankType == Rank::End) {
        hud::Show(objGameContinueFrame, true);
        hud::Replay(tweenPositionPopupContinue);
        if (r != nullptr) {
            const std::string& more = isTime ? (isJapanese ? r->moreTimeSpriteJp : r->moreTimeSprite)
                                             : (isJapanese ? r->moreTurnSpriteJp : r->moreTurnSprite);
            hud::Picture(imageContinueMoreTurn, more);
        }
        ShowContinueAdText(type, imageContinueAdText);
    } else {
        hud::Show(imageRankModeContinueMark, false);
        hud::Show(objRankGameContinueFrame, true);
        hud::Replay(tweenPositionPopupRankContinue);
        if (r != nullptr) hud::Picture(imageContinueRankMoreTurn, isTime ? r->moreTimeRankSprite : r->moreTurnRankSprite);
        hud::Write(textRankModeContinueBestScore, rankBestScore);
        hud::Write(textRankModeContinueScore, rankGameScore);
        // The texts and the label are both needed. If either is absent the description stays as it
        // is and the rest of the popup still opens.
        if (const TextMaster* texts = TextMaster::GetInstance(); texts != nullptr && textRankModeContinueDesc != nullptr) {
            // The mode's number is used as the index, so the order of this table must follow the
            // order of the ranking modes.
            constexpr TextMaster::TextCode descriptions[] = {
                TextMaster::TextCode::RankModeDesc1, TextMaster::TextCode::RankModeDesc2, TextMaster::TextCode::RankModeDesc3,
                TextMaster::TextCode::RankModeDesc4, TextMaster::TextCode::RankModeDesc5};
            const int mode = ToInt(rankType);
            if (mode >= 0 && mode < static_cast<int>(std::size(descriptions))) {
                textRankModeContinueDesc->text = std::string(texts->GetText(descriptions[mode], PlayerLanguage()));
            }
        }
        ShowContinueAdText(type, imageRankContinueAdText);
    }
    if (onShowHeartUI) onShowHeartUI();
}

void UIManager::ShowContinueAdText(DataMaster::LimitType type, platform::Image* image) {
    const ResourceManager* r = ResourceManager::GetInstance();
    if (r == nullptr) return;
    const bool isTime = type == DataMaster::LimitType::Time;
    // Both continue popups use these pictures, the plain one as well, despite their names. The
    // limit type picks the set and the language picks one of its three.
    hud::Picture(image, isTime ? ByLanguage(r->rankContinueAdTimeEN, r->rankContinueAdTimeKR, r->rankContinueAdTimeJP)
                               : ByLanguage(r->rankContinueAdTurnEN, r->rankContinueAdTurnKR, r->rankContinueAdTurnJP));
}

// -- The limit's countdown while the bonus bombs fall ------------------------------------------------

void UIManager::ShowLimitDiscount() { StartSequence(PlayLimitDiscount(), "PlayLimitDiscount"); }

platform::Sequence UIManager::PlayLimitDiscount() {
    // The label is read after this wait, so the countdown starts from whatever number it shows by
    // then.
    co_await platform::WaitSeconds{limitCountdownDelay};
    // Only one of the two limits is counted down: the turns if their object is shown, otherwise
    // the time.
    platform::Text* label = hud::IsShown(objLimitTurn) ? leftTurn : timeValue;
    const std::optional<int> start = label != nullptr ? ShownNumber(label->text) : std::nullopt;
    // A start of 0 must stop here, as the pause below divides by it. Text that is no plain number
    // ends the sequence too.
    if (!start || *start <= 0) co_return;
    // Down to 0 in steps of two, in about half a second; the stage's limit itself stays.
    const int first = *start;
    int shown = first;
    // One step more than half the start makes odd numbers reach 0 as well. From 7 there are four
    // steps, 5, 3, 1 and 0, each 1/7 second long; from 8 there are five, and the last writes 0
    // again.
    for (int i = 0; i < first / limitCountdownStep + 1; ++i) {
        // Without the lower bound an odd start would end on -1.
        shown = std::max(shown - limitCountdownStep, 0);
        hud::Write(label, shown);
        co_await platform::WaitSeconds{1.0f / static_cast<float>(first)};
    }
}

// -- Queries ----------------------------------------------------------------------------------------

bool UIManager::IsActivedClearPopup() const { return hud::IsShown(objGameClearFrame); }
// The queries keep no flag of their own: a popup counts as open exactly while its frame is shown,
// so code that opens or closes one only has to show or hide the frame.
bool UIManager::IsActivedGameOverPopup() const { return hud::IsShown(objGameOverFrame); }
bool UIManager::IsActivedContinuePopup() const { return hud::IsShown(objGameContinueFrame); }
bool UIManager::IsActivedRankClearPopup() const { return hud::IsShown(objRankGameClearFrame); }
bool UIManager::IsActivedRankContinuePopup() const { return hud::IsShown(objRankGameContinueFrame); }
bool UIManager::IsActivedTutorialFrame() const { return hud::IsShown(objGameTutorialFrame); }
