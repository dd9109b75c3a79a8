// GameMaster's tutorial machinery: which tutorial a stage or its first later step starts, the
// picture tutorial and the small tip, the wait for the player's action that every tutorial shares,
// and the tutorial buttons' handlers.
#include "board/GameMaster.h"
#include "core/PlayerInfoManager.h"
#include "flow/FlowServices.h"
#include "flow/TutorialTables.h"
#include "platform/Node.h"
#include "services/AnalyticsManager.h"

namespace {

using flow::Ui;
using tutorials::Starter;

// A step wait tests every half second: 21 waits, then the tutorial moves on by itself.
constexpr int stepWaitCount = 20;
constexpr float stepWaitSeconds = 0.5f;

// The picture tutorial's steps: the first picture, and the second of a two-picture tutorial.
constexpr int pictureStep = 1;
constexpr int pictureTapped = 2;
constexpr int secondPictureTapped = 3;
constexpr float pictureLead = 1.0f;
// On a stage's first step the picture waits for the board to fill.
constexpr float firstStepPictureLead = 2.0f;
constexpr float pictureTapDelay = 2.0f;
constexpr float secondPictureDelay = 0.5f;
constexpr float pictureEndDelay = 0.5f;
constexpr float timeStageOpenDelay = 1.0f;
constexpr float smallTipDelay = 4.0f;
// The combo picture comes at once and the time-mode note after it; the saucer picture is followed
// by the saucer bomb picture. Neither of the saucer pictures points with the hand here.
constexpr int comboPicture = 14;
constexpr int comboSecondPicture = 36;
constexpr int saucerPicture = 15;
constexpr int saucerLinkPicture = 16;
constexpr int saucerSecondPicture = 17;
// Stage 6 reaches its jail picture on its second step, which shows no start banner.
constexpr int noBannerStage = 6;
constexpr float timeStartBanner = 1.0f;
constexpr float turnStartBanner = 0.0f;

void SendStageStart(int stage) {
    if (AnalyticsManager* analytics = AnalyticsManager::GetInstance()) {
        analytics->SendAnalyticsEvent(AnalyticsManager::AnalyticsType::stage_Start, stage, 0, 0, 0);
    }
}

}  // namespace

bool GameMaster::StartStageTutorial() {
    const int stage = CurrentStageNum();
    const tutorials::Start start = tutorials::ForStage(stage);
    if (tutorials::SendsStageStart(start.starter)) SendStageStart(stage);
    switch (start.starter) {
        case Starter::None: break;
        case Starter::First: StartSequence(PlayTutorialFirst(), "PlayTutorialFirst"); break;
        case Starter::Second: StartSequence(PlayTutorial2(), "PlayTutorial2"); break;
        case Starter::Third: StartSequence(PlayTutorial3(), "PlayTutorial3"); break;
        case Starter::ForceButton: StartSequence(PlayTutorialForceButton(), "PlayTutorialForceButton"); break;
        case Starter::Focus: StartSequence(PlayTutorialFocus(), "PlayTutorialFocus"); break;
        case Starter::Drop:
            // The drop board is the stage's board: the pre-stage boosters have no board to go on.
            DropReadyItems();
            StartSequence(PlayTutorialDrop(), "PlayTutorialDrop");
            break;
        case Starter::Boss: StartSequence(PlayTutorialBoss(), "PlayTutorialBoss"); break;
        case Starter::UFO: StartSequence(PlayTutorialUFO(), "PlayTutorialUFO"); break;
        case Starter::Picture: StartSequence(PlayTutorial(start.index), "PlayTutorial"); break;
        case Starter::Small: StartSequence(PlayTutorialSmall(start.index), "PlayTutorialSmall"); break;
    }
    return !tutorials::BuildsBoard(start.starter);
}

void GameMaster::StartStepOneTutorial() {
    const tutorials::Start start = tutorials::ForStepOne(CurrentStageNum());
    if (start.starter == Starter::Picture) StartSequence(PlayTutorial(start.index), "PlayTutorial");
    if (start.starter == Starter::Small) StartSequence(PlayTutorialSmall(start.index), "PlayTutorialSmall");
}

platform::Sequence GameMaster::WaitTutorialStep(int target, bool isTapWait, TutorialWatch watch) {
    for (int waits = stepWaitCount; tutorialStep < target; --waits) {
        if (waits < 0) {
            // The player did nothing: the tutorial goes on without them.
            ++tutorialStep;
            if (isTapWait) ShowTutoFrameButton(false);
            co_return;
        }
        if (watch == TutorialWatch::GuidedLink) PointAtGuidedLink();
        if (watch == TutorialWatch::Bomb) FollowTutorialBomb();
        co_await platform::WaitSeconds{stepWaitSeconds};
    }
}

void GameMaster::ShowTutoFrameButton(bool isOn) {
    if (objTutoFrameButton != nullptr) objTutoFrameButton->SetActive(isOn);
}

platform::Sequence GameMaster::PlayTutorial(int index) {
    if (index < 0) co_return;
    IsTutorialMission = true;
    SetGamePlayable(false);
    Ui([](UIManager& ui) {
        ui.SetActiveForceButton(false);
        ui.SetActiveBlackFrame(true);
    });
    tutorialStep = pictureStep;
    co_await platform::WaitSeconds{pictureLead};
    if (missionStep == 0 && index != comboPicture) co_await platform::WaitSeconds{firstStepPictureLead};

    Ui([index](UIManager& ui) {
        ui.ShowTutoObject(index);
        if (index == saucerPicture || index == saucerLinkPicture) ui.HideTutorialHand();
    });
    co_await platform::WaitSeconds{pictureTapDelay};
    ShowTutoFrameButton(true);
    co_await WaitTutorialStep(pictureTapped, true, TutorialWatch::Nothing);
    Ui([](UIManager& ui) { ui.HideTutoObject(); });

    if (index == comboPicture || index == saucerPicture) {
        // The hide started now ends before the second picture shows.
        co_await platform::WaitSeconds{secondPictureDelay};
        Ui([index](UIManager& ui) { ui.ShowTutoObject(index == comboPicture ? comboSecondPicture : saucerSecondPicture); });
        co_await platform::WaitSeconds{pictureTapDelay};
        ShowTutoFrameButton(true);
        co_await WaitTutorialStep(secondPictureTapped, true, TutorialWatch::Nothing);
    }

    Ui([](UIManager& ui) {
        ui.HideTutoObject();
        ui.SetActiveBlackFrame(false);
    });
    IsTutorialMission = false;
    co_await platform::WaitSeconds{pictureEndDelay};

    const int tip = tutorials::SmallTipAfter(index);
    const bool isTime = limitType == DataMaster::LimitType::Time;
    const bool isBanner = CurrentStageNum() != noBannerStage;
    Ui([tip, isTime, isBanner](UIManager& ui) {
        if (tip >= 0) ui.ShowTutoSmallObject(tip, false);
        ui.SetActiveBlackFrame(false);
        if (isBanner) ui.ShowStartUI(isTime ? timeStartBanner : turnStartBanner);
    });
    if (isTime) co_await platform::WaitSeconds{timeStageOpenDelay};
    SetGamePlayable(true);
}

platform::Sequence GameMaster::PlayTutorialSmall(int index) {
    co_await platform::WaitSeconds{smallTipDelay};
    Ui([index](UIManager& ui) { ui.ShowTutoSmallObject(index, false); });
}

void GameMaster::OnClickedTutoFrameButton() {
    if (!IsActiveTutoFrameButton()) return;
    if (tutorialStep == tutoRainbowTipStep) {
        // The rainbow's explanation was its first selection: the tap finishes selecting it.
        isUseItemMode = true;
        itemType = DataMaster::ItemType::Rainbow;
        Ui([](UIManager& ui) {
            ui.SetItemButtonEffect(ToInt(DataMaster::ItemType::Rainbow), true);
            ui.ShowItemInfoFrame(DataMaster::ItemType::Rainbow);
            ui.HideTutoObject();
            ui.SetActiveBlackFrame(false);
        });
    }
    ++tutorialStep;
    ShowTutoFrameButton(false);
}

void GameMaster::OnClickedFocusBoxButton() {
    ++tutorialStep;
    if (objTutoboxButton != nullptr) objTutoboxButton->SetActive(false);
}

void GameMaster::OnClickCloseTutorialButton() {
    Ui([](UIManager& ui) { ui.HideTutoObject(); });
}

void GameMaster::OnClickedStarRewardTutoButton() {
    Ui([](UIManager& ui) { ui.SetActiveStarRewardTutoFrame(false); });
    if (PlayerInfoManager* player = PlayerInfoManager::GetInstance()) player->OnClickedGetStarReward();
}
