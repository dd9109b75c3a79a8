// The player-data manager's star box: boxes paid with stars, gold or a video, each drawing one
// character card, or a booster when the card is owned already.

#include <algorithm>
#include <limits>
#include <string>

#include "core/AudioManager.h"
#include "core/PlayerInfoManager.h"
#include "core/PreferenceKeys.h"
#include "core/ResourceManager.h"
#include "core/TextMaster.h"
#include "lobby/MenuManager.h"
#include "lobby/ShownObjects.h"
#include "platform/Node.h"
#include "platform/Tween.h"
#include "lobby/StarBoxDraw.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Widgets.h"
#include "services/AnalyticsManager.h"

namespace {

using Event = AnalyticsManager::AnalyticsType;
using lobby::IsShown;
using lobby::Show;

// The box's timing: it drops in, lands, and opens a moment after its button; a duplicate card
// stays in view before it turns into its booster.
constexpr float boxArriveSeconds = 0.6f;
constexpr float boxLandSeconds = 0.2f;
constexpr float boxOpenSeconds = 0.5f;
constexpr float duplicateShownSeconds = 1.5f;
constexpr float cardTurnSeconds = 0.8f;
constexpr float revealedCardScale = 1.5f;

void Send(Event event, int option) {
    if (AnalyticsManager* analytics = AnalyticsManager::GetInstance()) analytics->SendAnalyticsEvent(event, option, 0, 0, 0);
}

}  // namespace

// UseStarReward indexes hasCollect with the drawn card and makes no range check there, so the
// build stops if the draw knows more cards than the manager counts.
static_assert(PlayerInfoManager::collectCount >= StarBoxDraw::cardCount);
static_assert(PlayerInfoManager::collectSetCount >= StarBoxDraw::setCount);

// Opens the box paid with stars. Nothing is paid here: the goal is only compared, and
// UseStarReward takes the stars once the open button is clicked.
void PlayerInfoManager::ShowStarRewardPopup() {
    if (isGaming) {
        ShowNativeAdFrame(false);
        ShowHeartUI();
    }
    if (starRewardCount < GetStarRewardGoal()) {
        if (MenuManager* menu = MenuManager::GetInstance()) menu->ShowStarRewardFailPopup();
        return;
    }
    Send(Event::Collect_StarBox, stageNum);
    StartSequence(PlayShowStarRewardPopup(false), "PlayShowStarRewardPopup");
}

// Offers a further box for gold. The price is only stored in starRewardValue;
// OnClickedOpenStarRewardGold compares it with the gold again and takes it, so a box left unopened
// costs no gold.
void PlayerInfoManager::OnClickedStarRewardGoldButton() {
    if (gold < starBoxGoldPrice) {
        ShowChargePopup();
        return;
    }
    starRewardValue = starBoxGoldPrice;
    HideStarRewardPopup();
    Send(Event::Collect_GoldBox, stageNum);
    StartSequence(PlayShowStarRewardPopup(true), "PlayShowStarRewardPopup");
}

void PlayerInfoManager::ShowStarRewardGoldPopup() {
    HideCollectPopup();
    if (MenuManager* menu = MenuManager::GetInstance()) menu->OnClickedHideCouponResultPopupButton();
    if (isGaming) {
        ShowNativeAdFrame(false);
        ShowHeartUI();
    }
    // The store's box has its own price but opens through the same gold path. The popups above are
    // closed before this check, so they are gone even when the charge popup comes instead.
    if (gold < storeBoxGoldPrice) {
        ShowChargePopup();
        return;
    }
    starRewardValue = storeBoxGoldPrice;
    Send(Event::Collect_StoreBox, stageNum);
    StartSequence(PlayShowStarRewardPopup(true), "PlayShowStarRewardPopup");
}

void PlayerInfoManager::OnRewardedStarRewardAd() {
    // A price of 0 sends the video's box down the gold path unpaid: a gold count of 0 passes the
    // check there, and the payment is skipped for a price that is not positive.
    starRewardValue = 0;
    HideStarRewardPopup();
    Send(Event::Collect_AdBox, stageNum);
    StartSequence(PlayShowStarRewardPopup(true), "PlayShowStarRewardPopup");
}

void PlayerInfoManager::OnClickedOpenStarReward() {
    HideStarRewardOpenButtons();
    UseStarReward(false);
}

void PlayerInfoManager::OnClickedOpenStarRewardGold() {
    if (gold < starRewardValue) {
        HideStarRewardPopup();
        ShowChargePopup();
        return;
    }
    // With 500 gold and a price of 300, 200 remains. The box from a video has price 0 and leaves
    // the gold untouched.
    if (gold > 0 && starRewardValue > 0) ChangeGoldCount(gold - starRewardValue);
    HideStarRewardOpenButtons();
    UseStarReward(true);
}

// Runs before the draw, so a second click finds no open button while the box opens.
// PlayOpenStarRewardPopup brings the close button back at its end.
void PlayerInfoManager::HideStarRewardOpenButtons() {
    for (platform::Node* button : {objStarRewardOKButton, objStarRewardBuyOKButton, objStarRewardCloseButton}) Show(button, false);
}

// Draws one box and books its content before the animation starts, which then only shows the
// outcome. isFree means free of stars: the gold path passes true after it has taken its price.
void PlayerInfoManager::UseStarReward(bool isFree) {
    // Pay: the stars of the goal go, and the next box needs the goal of one more box opened.
    if (!isFree) {
        // Read before the counter goes up, because the goal follows the number of boxes opened.
        // With 12 stars and a goal of 10, 2 stars carry over to the next box.
        const int goal = GetStarRewardGoal();
        if (starRewardCount < goal) {
            HideStarRewardPopup();
            return;
        }
        // The counter stops at the largest int instead of overflowing.
        if (starRewardCountNum < std::numeric_limits<int>::max()) ++starRewardCountNum;
        prefs.SetInt(PreferenceKeys::StarRewardNum.name, starRewardCountNum);
        prefs.Save();
        SetStarReward(starRewardCount - goal);
    }

    // Draw the card and the booster kind, and record what the box gave.
    const auto draw = [this](int range) { return rand.Range(0, range); };
    const int card = StarBoxDraw::ChooseCard(hasCollect, draw);
    // Must be read before the card is marked below, or a new card would count as a duplicate too.
    const bool isDuplicate = hasCollect[static_cast<std::size_t>(card)];
    if (!isDuplicate) {
        hasCollect[static_cast<std::size_t>(card)] = true;
        SaveColletion();
        currentCollectNum = card + 1;
    }
    // The kind is drawn for a new card as well, since the animation dresses the second card with
    // it; only a duplicate adds the booster.
    const int kind = StarBoxDraw::BoosterKindForRoll(draw(StarBoxDraw::boosterRollRange));
    boxItemIndexTemp = kind;
    if (isDuplicate) AddItemCount(StarBoxDraw::BoosterOfKind(kind), 1);
    platform::LogInfo("Star box: card " + std::to_string(card) +
                      (isDuplicate ? " again, one booster of kind " + std::to_string(kind) : " is new"));

    // isDuplicate is handed over because hasCollect is true for this card by now in both cases, so
    // the animation could not tell them apart itself.
    StartSequence(PlayOpenStarRewardPopup(card, kind, isDuplicate), "PlayOpenStarRewardPopup");
}

// Adds a second booster of the kind the duplicate gave, which makes two. The kind comes from
// boxItemIndexTemp, so this must run before the next box is drawn.
void PlayerInfoManager::OnRewadedCollectFailDoubleAd() {
    Show(objStarRewardDoubleAdButton, false);
    Show(objStarRewardDoubleText, true);
    AddItemCount(StarBoxDraw::BoosterOfKind(boxItemIndexTemp), 1);
}

// Moves the star number shown in the game without touching starRewardCount. The sum is made in 64
// bits and clamped, so adding 1 to the largest int leaves it as it is.
void PlayerInfoManager::ChangeStarRewardTextGame(int value) {
    starRewardTextGameValue = static_cast<int>(std::clamp<std::int64_t>(
        std::int64_t{starRewardTextGameValue} + value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    DrawStarRewardTextGame();
}

void PlayerInfoManager::ResetStarRewardTextGame() {
    starRewardTextGameValue = starRewardCount;
    DrawStarRewardTextGame();
}

void PlayerInfoManager::DrawStarRewardTextGame() {
    const int goal = GetStarRewardGoal();
    if (textstarRewardGame != nullptr) {
        textstarRewardGame->text = std::to_string(starRewardTextGameValue) + " /" + std::to_string(goal);
    }
    if (imageClearBoxGauge != nullptr) {
        // Only the gauge is clamped: 15 stars of a goal of 12 fill it fully while the text still
        // shows 15, and 3 of 12 fill a quarter.
        imageClearBoxGauge->fillAmount =
            std::clamp(static_cast<float>(starRewardTextGameValue) / static_cast<float>(goal), 0.0f, 1.0f);
    }
}

platform::Sequence PlayerInfoManager::PlayShowStarRewardPopup(bool isBuyReward) {
    // The box stands closed, with the buttons of its kind to come.
    Show(objStarRewardPopup, true);
    for (platform::Node* node : {objStarRewardOKButton, objStarRewardBuyOKButton, objStarRewardCloseButton,
                                 objNewCollectionButton, objNewCollectionSetButton, objStarRewardGoldButton,
                                 objStarRewardDoubleAdButton, objStarRewardDoubleText}) {
        Show(node, false);
    }
    // This button's state also serves as memory: the opening steps leave it alone, and
    // PlayOpenStarRewardPopup reads it to learn whether the box was paid with stars.
    Show(objStarRewardAdButton, !isBuyReward);
    const ResourceManager* r = ResourceManager::GetInstance();
    if (imageStarRewardBox != nullptr && r != nullptr) {
        imageStarRewardBox->sprite = r->starRewardBoxCloseSprite;
        imageStarRewardBox->SetNativeSize();
    }
    if (tweenScaleStarRewardBoxEffect != nullptr) {
        tweenScaleStarRewardBoxEffect->ResetToBeginning();
        tweenScaleStarRewardBoxEffect->SetEnabled(false);
    }
    if (textCollectGet != nullptr) textCollectGet->text.clear();
    if (tweenScaleStarRewardBoxShadow != nullptr) tweenScaleStarRewardBoxShadow->ResetToBeginning();
    for (platform::Image* card : imageStarRewardCards) {
        if (card != nullptr) card->GetNode().SetActive(false);
    }
    co_await platform::WaitSeconds{boxArriveSeconds};

    if (tweenScaleStarRewardBoxShadow != nullptr) tweenScaleStarRewardBoxShadow->PlayForward();
    if (AudioManager* audio = AudioManager::GetInstance()) audio->PlayGiftBoxInSE();
    co_await platform::WaitSeconds{boxLandSeconds};

    Show(isBuyReward ? objStarRewardBuyOKButton : objStarRewardOKButton, true);
}

// Plays the outcome UseStarReward has booked and gives nothing itself. The closing buttons come
// after 0.5 + 0.8 = 1.3 seconds for a new card and 0.5 + 1.5 + 0.8 = 2.8 for a duplicate.
platform::Sequence PlayerInfoManager::PlayOpenStarRewardPopup(int card, int kind, bool isDuplicate) {
    co_await platform::WaitSeconds{boxOpenSeconds};

    // The box opens on the character card; the booster card waits behind it, folded.
    if (AudioManager* audio = AudioManager::GetInstance()) audio->PlayGiftBoxOpenSE();
    const ResourceManager* r = ResourceManager::GetInstance();
    if (imageStarRewardBox != nullptr && r != nullptr) {
        imageStarRewardBox->sprite = r->starRewardBoxOpenSprite;
        imageStarRewardBox->SetNativeSize();
    }
    if (tweenScaleStarRewardBoxEffect != nullptr) tweenScaleStarRewardBoxEffect->ResetToBeginning();
    if (platform::Image* character = imageStarRewardCards[0]) {
        // A card without a picture of its own falls back to picture 0.
        if (r != nullptr) character->sprite = r->collectSprites[r->collectSprites.Contains(card) ? card : 0];
        character->SetNativeSize();
        character->GetNode().SetActive(true);
    }
    if (platform::TweenScale* grow = tweenScaleStarRewardCards[0]) {
        grow->from = {0.0f, 0.0f, 1.0f};
        grow->to = {revealedCardScale, revealedCardScale, 1.0f};
        grow->ResetToBeginning();
        grow->PlayForward();
    }
    if (platform::Image* booster = imageStarRewardCards[1]) {
        if (r != nullptr) booster->sprite = r->starRewardCardSprites[kind];
        booster->GetNode().SetActive(true);
        booster->SetNativeSize();
    }
    if (tweenScaleStarRewardCards[1] != nullptr) tweenScaleStarRewardCards[1]->ResetToBeginning();
    boxItemIndexTemp = kind;
    if (isDuplicate) {
        SetCollectGetText(TextMaster::TextCode::NewJewelyFail);
        co_await platform::WaitSeconds{duplicateShownSeconds};

        // A card owned already turns into its booster.
        if (platform::TweenScale* shrink = tweenScaleStarRewardCards[0]) {
            shrink->from = {revealedCardScale, revealedCardScale, 1.0f};
            shrink->to = {0.0f, 0.0f, 1.0f};
            shrink->ResetToBeginning();
            shrink->PlayForward();
        }
        if (tweenScaleStarRewardCards[1] != nullptr) tweenScaleStarRewardCards[1]->PlayForward();
        co_await platform::WaitSeconds{cardTurnSeconds};
    } else {
        SetCollectGetText(TextMaster::TextCode::NewJewely);
        if (tweenScaleStarRewardBoxEffect != nullptr) tweenScaleStarRewardBoxEffect->PlayForward();
        co_await platform::WaitSeconds{cardTurnSeconds};
    }

    // What comes next: the collection, another box, or the video that doubles the booster.
    Show(objStarRewardCloseButton, true);
    if (!isDuplicate) {
        // hasCollect already holds the new card, so its set can be complete here. Integer division
        // finds the set: the first cardsPerSet cards give 0, the next ones 1.
        const bool completesSet = StarBoxDraw::IsSetComplete(hasCollect, card / StarBoxDraw::cardsPerSet);
        Show(completesSet ? objNewCollectionSetButton : objNewCollectionButton, true);
    }
    // A box paid with stars offers another for gold. One from gold or a video offers the doubling
    // video instead, but just for a duplicate, since a new card gave no booster.
    const bool offersAnother = IsShown(objStarRewardAdButton);
    Show(objStarRewardGoldButton, offersAnother);
    Show(objStarRewardDoubleAdButton, isDuplicate && !offersAnother);
}

void PlayerInfoManager::SetCollectGetText(TextMaster::TextCode code) {
    const TextMaster* texts = TextMaster::GetInstance();
    if (textCollectGet != nullptr && texts != nullptr) textCollectGet->text = texts->GetText(code, langType);
}
