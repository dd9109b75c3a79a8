// GameMaster's result popup buttons: continue for gold, give up, retry, the next stage with its
// ads and offers, and the welcome gift's close.

#include <string>

#include "board/GameMaster.h"
#include "core/PlayerInfoManager.h"
#include "flow/FlowServices.h"
#include "lobby/MenuManager.h"
#include "platform/Node.h"
#include "services/AdManager.h"

namespace {

using flow::Ui;

constexpr int rankContinuePriceFactor = 2;
// Retries from here on may show an interstitial.
constexpr int firstRetryAdStage = 7;
constexpr int firstNextStageAdStage = 7;
// The next stage of these offers the ad removal instead of the review and the interstitial.
constexpr int adRemoveOfferStages[] = {25, 50};
constexpr float nextStageSeconds = 0.5f;
constexpr float interstitialSeconds = 0.5f;

bool IsAdRemoveOfferStage(int stage) {
    for (const int offer : adRemoveOfferStages) {
        if (stage == offer) return true;
    }
    return false;
}

}  // namespace

int GameMaster::ContinuePrice() const {
    return rankGameType == DataMaster::RankGameType::End ? DataMaster::continueValue
                                                          : DataMaster::continueValue * rankContinuePriceFactor;
}

void GameMaster::OnClickedContinueButton() {
    PlayerInfoManager* player = PlayerInfoManager::GetInstance();
    if (player == nullptr || IsRunning("PlayContinue")) return;
    const int price = ContinuePrice();
    if (player->Gold() < price) {
        player->ShowChargePopup();
        return;
    }
    player->UseGold(price);
    Continue(false);
}

void GameMaster::OnClickedGiveUpButton() {
    Ui([](UIManager& ui) { ui.HideGameContinueUI(); });
    if (rankGameType == DataMaster::RankGameType::End) {
        retryCount = -1;
        StartSequence(PlayGameOver(), "PlayGameOver");
        return;
    }
    Ui([](UIManager& ui) { ui.SetActiveAllBlackFrame(false); });
    ClearAllBombPlay();
}

void GameMaster::OnClickedRetryButton() {
    if (CurrentStageNum() >= firstRetryAdStage) {
        if (AdManager* ads = AdManager::GetInstance()) ads->LoadInterstitialRankAD();
    }
    Retry();
}

void GameMaster::OnClickedNextStageButton() {
    if (CurrentStageNum() < DataMaster::stageOpenCount) {
        StartSequence(PlayOpenNextStageInfo(), "PlayOpenNextStageInfo");
        return;
    }
    // Past the last stage that opens there is no next one: the lobby.
    if (MenuManager* menu = MenuManager::GetInstance()) menu->OnClickStageEndButton();
}

platform::Sequence GameMaster::PlayOpenNextStageInfo() {
    MenuManager* menu = MenuManager::GetInstance();
    PlayerInfoManager* player = PlayerInfoManager::GetInstance();
    if (menu != nullptr) menu->StartFadeIn();
    Ui([](UIManager& ui) { ui.SetActiveGameClearFrame(false); });
    // One advance per clear popup, however often it is asked for.
    if (!isOpenNextStage && player != nullptr) {
        isOpenNextStage = true;
        player->SetNextStageInit();
    }
    if (objMissionStepTutoArrow != nullptr) objMissionStepTutoArrow->SetActive(false);

    const int stage = CurrentStageNum();
    const bool isAdsOn = player != nullptr && !player->IsRemovedAds();
    float wait = nextStageSeconds;
    if (isAdsOn && stage >= firstNextStageAdStage && !IsAdRemoveOfferStage(stage)) {
        if (AdManager* ads = AdManager::GetInstance()) {
            ads->LoadInterstitialAD();
            if (ads->GetAdCount() == 0) wait += interstitialSeconds;
        }
    }
    co_await platform::WaitSeconds{wait};

    if (menu != nullptr) menu->StartFadeOut();
    if (player != nullptr) player->ShowHeartUI();
    if (!IsAdRemoveOfferStage(stage) || !isAdsOn) {
        if (menu != nullptr) menu->ShowReviewPopup();
    } else {
        if (player != nullptr) player->ShowAdRemoveRecommandPopup();
        if (menu != nullptr) menu->AddReviewCounter();
    }
}

void GameMaster::OnClickedCloseWelcome() {
    if (PlayerInfoManager* player = PlayerInfoManager::GetInstance()) player->ShowNativeAdFrame(true);
    Ui([](UIManager& ui) { ui.SetActiveWelcomePopup(false); });
}
