// The player-data manager's star box: boxes paid with stars, gold or a video, each drawing one
// character card, or a booster when the card is owned already.

#include <algorithm>
#include <limits>
#include <string>

#include "core/PlayerInfoManager.h"
#include "platform/Node.h"
#include "core/PreferenceKeys.h"
#include "lobby/MenuManager.h"
#include "lobby/StarBoxDraw.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Widgets.h"
#include "services/AnalyticsManager.h"

namespace {

using Event = AnalyticsManager::AnalyticsType;

void Send(Event event, int option) {
    if (AnalyticsManager* analytics = AnalyticsManager::GetInstance()) analytics->SendAnalyticsEvent(event, option, 0, 0, 0);
}

}  // namespace

static_assert(PlayerInfoManager::collectCount >= StarBoxDraw::cardCount);
static_assert(PlayerInfoManager::collectSetCount >= StarBoxDraw::setCount);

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
    if (gold < storeBoxGoldPrice) {
        ShowChargePopup();
        return;
    }
    starRewardValue = storeBoxGoldPrice;
    Send(Event::Collect_StoreBox, stageNum);
    StartSequence(PlayShowStarRewardPopup(true), "PlayShowStarRewardPopup");
}

void PlayerInfoManager::OnRewardedStarRewardAd() {
    starRewardValue = 0;
    HideStarRewardPopup();
    Send(Event::Collect_AdBox, stageNum);
    StartSequence(PlayShowStarRewardPopup(true), "PlayShowStarRewardPopup");
}

void PlayerInfoManager::OnClickedOpenStarReward() { UseStarReward(false); }

void PlayerInfoManager::OnClickedOpenStarRewardGold() {
    if (gold < starRewardValue) {
        HideStarRewardPopup();
        ShowChargePopup();
        return;
    }
    if (gold > 0 && starRewardValue > 0) ChangeGoldCount(gold - starRewardValue);
    UseStarReward(true);
}

void PlayerInfoManager::UseStarReward(bool isFree) {
    // Pay: the stars of the goal go, and the next box needs the goal of one more box opened.
    if (!isFree) {
        const int goal = GetStarRewardGoal();
        if (starRewardCount < goal) {
            HideStarRewardPopup();
            return;
        }
        if (starRewardCountNum < std::numeric_limits<int>::max()) ++starRewardCountNum;
        prefs.SetInt(PreferenceKeys::StarRewardNum.name, starRewardCountNum);
        prefs.Save();
        SetStarReward(starRewardCount - goal);
    }

    // Draw the card and the booster kind, and record what the box gave.
    const auto draw = [this](int range) { return rand.Range(0, range); };
    const int card = StarBoxDraw::ChooseCard(hasCollect, draw);
    const bool isDuplicate = hasCollect[static_cast<std::size_t>(card)];
    if (!isDuplicate) {
        hasCollect[static_cast<std::size_t>(card)] = true;
        SaveColletion();
        currentCollectNum = card + 1;
    }
    const int kind = StarBoxDraw::BoosterKindForRoll(draw(StarBoxDraw::boosterRollRange));
    boxItemIndexTemp = kind;
    if (isDuplicate) AddItemCount(StarBoxDraw::BoosterOfKind(kind), 1);
    platform::LogInfo("Star box: card " + std::to_string(card) +
                      (isDuplicate ? " again, one booster of kind " + std::to_string(kind) : " is new"));

    StartSequence(PlayOpenStarRewardPopup(card, kind, isDuplicate), "PlayOpenStarRewardPopup");
}

void PlayerInfoManager::OnRewadedCollectFailDoubleAd() { AddItemCount(StarBoxDraw::BoosterOfKind(boxItemIndexTemp), 1); }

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
        imageClearBoxGauge->fillAmount =
            std::clamp(static_cast<float>(starRewardTextGameValue) / static_cast<float>(goal), 0.0f, 1.0f);
    }
}

// The box popup opens here; the box in it and its reveal come with the star-box popups (issue 22).
platform::Sequence PlayerInfoManager::PlayShowStarRewardPopup(bool /*isBuyReward*/) {
    if (objStarRewardPopup != nullptr) objStarRewardPopup->SetActive(true);
    if (objStarRewardCloseButton != nullptr) objStarRewardCloseButton->SetActive(true);
    co_return;
}
platform::Sequence PlayerInfoManager::PlayOpenStarRewardPopup(int /*card*/, int /*kind*/, bool /*isDuplicate*/) {
    co_return;
}
