// GameMaster's guided tutorials, which steer a stage that its start sequence builds: the guided
// links of stages 1, 2 and 4, which have the player pop a glowing group of balls before play goes
// on, the force button tour and the focus box with the time-mode note.
#include <algorithm>
#include <vector>

#include "board/Ball.h"
#include "board/GameMaster.h"
#include "flow/FlowServices.h"
#include "platform/Node.h"

namespace {

using flow::Ui;

// The guided links' steps: the opening picture, the link phase, the link popped.
constexpr int guidedPictureStep = 90;
constexpr int guidedLinkStep = 91;
constexpr int guidedLinkDone = 92;
// The start sequence fills the board meanwhile.
constexpr float guidedLead = 3.0f;
constexpr float pictureTapDelay = 2.0f;
constexpr float pictureEndDelay = 0.5f;
constexpr float linkOpenDelay = 0.5f;
constexpr float bannerDelay = 1.0f;

constexpr int forceTourStep = 7;
constexpr int forceShownStep = 8;
constexpr int forcePressed = 9;
constexpr float forceLead = 1.0f;
constexpr float forceShowDelay = 2.5f;
constexpr int forcePicture = 35;
constexpr float forceEndDelay = 0.5f;

constexpr int focusStep = 11;
constexpr int focusTapped = 12;
constexpr float focusLead = 2.5f;
constexpr int timeModeFocus = 7;
constexpr float focusTapDelay = 2.0f;
constexpr int comboPicture = 14;

constexpr float timeStartBanner = 1.0f;
constexpr float turnStartBanner = 0.0f;

}  // namespace

// How the guided links of the first stages differ: the picture that opens them, the small picture
// slid in for the link phase, the balls of the link by creation number and the one the hand taps.
struct GameMaster::GuidedLink {
    int picture = -1;
    int smallPicture = 0;
    bool isSmallPictureShown = true;
    int firstNum = 0;
    int lastNum = 0;
    int handNum = 0;
};

platform::Sequence GameMaster::PlayTutorialFirst() {
    return PlayGuidedLink({.picture = -1, .smallPicture = 0, .isSmallPictureShown = true, .firstNum = 3, .lastNum = 5, .handNum = 4});
}

platform::Sequence GameMaster::PlayTutorial2() {
    return PlayGuidedLink({.picture = 61, .smallPicture = 47, .isSmallPictureShown = false, .firstNum = 11, .lastNum = 16, .handNum = 13});
}

platform::Sequence GameMaster::PlayTutorial3() {
    return PlayGuidedLink({.picture = 62, .smallPicture = 48, .isSmallPictureShown = false, .firstNum = 10, .lastNum = 17, .handNum = 13});
}

platform::Sequence GameMaster::PlayGuidedLink(GuidedLink link) {
    IsTutorialMission = true;
    co_await platform::WaitSeconds{guidedLead};

    if (link.picture >= 0) {
        tutorialStep = guidedPictureStep;
        Ui([&link](UIManager& ui) {
            ui.SetActiveBlackFrame(true);
            ui.ShowTutoObject(link.picture);
        });
        co_await platform::WaitSeconds{pictureTapDelay};
        ShowTutoFrameButton(true);
        co_await WaitTutorialStep(guidedLinkStep, true, TutorialWatch::Nothing);
        Ui([](UIManager& ui) { ui.HideTutoObject(); });
        co_await platform::WaitSeconds{pictureEndDelay};
        Ui([](UIManager& ui) { ui.SetActiveBlackFrame(false); });
    } else {
        tutorialStep = guidedLinkStep;
    }
    Ui([&link](UIManager& ui) {
        ui.ShowTutoSmallObject(link.smallPicture, false);
        if (!link.isSmallPictureShown) ui.HideTutoImageText();
        ui.HideTutorialDesc();
    });
    if (!isSelectBlack) DimIn();

    // The fixed colour lists put the same balls at these numbers on every play; without them the
    // link cannot be pointed at, and play goes on without it.
    const auto slots = static_cast<std::size_t>(link.lastNum - link.firstNum + 1);
    std::vector<BallHandle>& members = tutorialLink;
    members.assign(slots, BallHandle());
    for (const BallHandle& handle : ballList) {
        const Ball* ball = handle.Get();
        if (ball == nullptr || !DataMaster::IsColor(ball->BallType())) continue;
        if (ball->BallNum >= link.firstNum && ball->BallNum <= link.lastNum) {
            members[static_cast<std::size_t>(ball->BallNum - link.firstNum)] = handle;
        }
    }
    if (std::ranges::all_of(members, [](const BallHandle& member) { return static_cast<bool>(member); })) {
        const platform::Vec2 at = members[static_cast<std::size_t>(link.handNum - link.firstNum)].Get()->Position();
        Ui([at](UIManager& ui) {
            const platform::Vec2 point = ui.ChangeUIVector(at.x, at.y);
            ui.PlayTutorialHandClick(point.x, point.y);
        });
        recommandList.clear();
    } else {
        DimOut();
        tutorialStep = guidedLinkDone;
    }

    co_await platform::WaitSeconds{linkOpenDelay};
    SetGamePlayable(true);
    IsGameMode = true;
    // Any link of two or more counted balls moves the step on (the board's gate), not only this one.
    co_await WaitTutorialStep(guidedLinkDone, false, TutorialWatch::GuidedLink);

    IsTutorialMission = false;
    // Nothing of the tutorial stays over the play that follows: neither the frame, nor the hand
    // over the place where the link was, nor the dimming when the player let the link be.
    Ui([](UIManager& ui) {
        ui.HideTutoObject();
        ui.HideTutorialHand();
        ui.SetActiveForceButton(true);
    });
    if (isSelectBlack && checkList.empty()) DimOut();
    ResetFindMatchWaitTime(false);
    ScoreCounter();
    TimeCounter();
    co_await platform::WaitSeconds{bannerDelay};
    Ui([](UIManager& ui) { ui.ShowStartUI(turnStartBanner); });
}

void GameMaster::PointAtGuidedLink() {
    if (!isSelectBlack) DimIn();
    if (checkList.empty()) {
        if (recommandList.empty()) {
            for (const BallHandle& member : tutorialLink) {
                if (member) recommandList.push_back(member);
            }
        }
        if (!recommandList.empty()) {
            HideAllGlowBall();
            for (const BallHandle& handle : recommandList) {
                if (Ball* ball = handle.Get()) ball->ShowGlowEffect(false);
            }
        }
    }
    // The idle hint would point elsewhere.
    autoFindTime = autoFindTimeMax;
}

platform::Sequence GameMaster::PlayTutorialForceButton() {
    IsTutorialMission = true;
    Ui([](UIManager& ui) {
        ui.SetActiveForceButton(false);
        ui.SetActiveBlackFrame(true);
    });
    tutorialStep = forceTourStep;
    co_await platform::WaitSeconds{forceLead};
    co_await platform::WaitSeconds{forceShowDelay};

    Ui([](UIManager& ui) {
        ui.SetActiveForceButton(true);
        ui.MoveFrontDepthForceButton();
        ui.ShowTutoObject(forcePicture);
    });
    tutorialStep = forceShownStep;
    // A press of the force button moves the step on, and shakes the board as every press does.
    co_await WaitTutorialStep(forcePressed, false, TutorialWatch::Nothing);

    Ui([](UIManager& ui) {
        ui.MoveDefaultDepthForceButton();
        ui.HideTutoObject();
        ui.SetActiveBlackFrame(false);
    });
    IsTutorialMission = false;
    SetGamePlayable(true);
    co_await platform::WaitSeconds{forceEndDelay};
    const bool isTime = limitType == DataMaster::LimitType::Time;
    Ui([isTime](UIManager& ui) {
        ui.SetActiveBlackFrame(false);
        ui.ShowStartUI(isTime ? timeStartBanner : turnStartBanner);
    });
}

platform::Sequence GameMaster::PlayTutorialFocus() {
    tutorialStep = focusStep;
    IsTutorialMission = true;
    co_await platform::WaitSeconds{focusLead};
    Ui([](UIManager& ui) { ui.ShowTutoFocusObject(timeModeFocus); });
    co_await platform::WaitSeconds{focusTapDelay};

    if (objTutoboxButton != nullptr) objTutoboxButton->SetActive(true);
    co_await WaitTutorialStep(focusTapped, false, TutorialWatch::Nothing);
    if (objTutoboxButton != nullptr) objTutoboxButton->SetActive(false);

    Ui([](UIManager& ui) {
        ui.HideTutoFocusObject();
        ui.SetActiveBlackFrame(false);
    });
    IsTutorialMission = false;
    SetGamePlayable(true);
    // The combo picture takes tutorial mode and input back at once.
    StartSequence(PlayTutorial(comboPicture), "PlayTutorial");
}
