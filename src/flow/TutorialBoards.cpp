// GameMaster's tutorial boards, which take the place of the start sequence: stage 5's drop board,
// which the stage is then played on, and the boss and saucer boards of stages 26 and 52, which end
// by starting the stage proper. Each resets the stage itself and builds fixed pieces at fixed
// places; positions are the board's local ones, y = 6 above the board where new pieces enter.
#include <array>

#include "board/Ball.h"
#include "board/GameMaster.h"
#include "flow/FlowServices.h"
#include "platform/FrameAnimator.h"

namespace {

using flow::Ui;
using Kind = DataMaster::BallType;
using BombKind = DataMaster::BombType;

constexpr float boardStepSeconds = 0.5f;
constexpr float enterHeight = 6.0f;
constexpr float rowSpacing = 0.7f;

// The drop board: three rows of six with a gap in the middle, two rescue balls above the gap.
constexpr int dropFirstStep = 51;
constexpr int dropTapped = 52;
constexpr std::array<Kind, 3> dropRowColours = {Kind::White, Kind::Green, Kind::Blue};
constexpr std::array<float, 3> dropRowHeights = {-3.5f, -2.75f, -2.0f};
constexpr std::array<float, 6> dropRowXs = {-2.45f, -1.75f, -1.05f, 1.05f, 1.75f, 2.45f};
constexpr std::array<platform::Vec2, 2> rescueBallPlaces = {platform::Vec2{-1.7f, 4.0f}, platform::Vec2{1.7f, 4.0f}};
constexpr int plainDrop = 0;
constexpr float rescueDelay = 1.5f;
constexpr int dropPicture = 13;
constexpr float pictureTapDelay = 2.0f;

// The boss board: a row of yellow balls, the boss, then three bombs to set off one by one.
constexpr int bossFirstStep = 51;
constexpr int bossLinkDone = 52;
constexpr std::array<int, 3> bossBombSteps = {53, 54, 55};
constexpr int bossRowCount = 9;
constexpr int tutorialBossHp = 16;
constexpr float bossDelay = 1.5f;
constexpr int bossLinkPicture = 8;
constexpr int bossBombPicture = 9;
constexpr std::array<BombKind, 3> bossBombs = {BombKind::BombS, BombKind::BombMHor, BombKind::BombL};
constexpr float bombsDelay = 1.5f;
constexpr float bombWaitGap = 0.5f;
constexpr int bombsBonus = 3000;
constexpr float finishDelay = 0.5f;
constexpr float properStartDelay = 1.0f;
constexpr int bossSmallTip = 6;

// The saucer board: a row of yellow balls around a saucer, a stronger saucer, three bombs.
constexpr int ufoFirstStep = 41;
constexpr int ufoLinkDone = 42;
constexpr std::array<int, 3> ufoBombSteps = {44, 45, 46};
constexpr int ufoGoal = 5;
constexpr int ufoRowCount = 7;
// The row's saucer comes in at this place of the row.
constexpr int rowSaucerPlace = 4;
constexpr int rowSaucerHp = 4;
constexpr int strongSaucerHp = 9;
constexpr int yellowSaucer = 0;
constexpr float ufoRowDelay = 1.5f;
constexpr int ufoLinkPicture = 15;
constexpr int ufoBombPicture = 17;
constexpr float strongSaucerDelay = 1.5f;
constexpr std::array<BombKind, 3> ufoBombs = {BombKind::BombS, BombKind::BombL, BombKind::BombMHor};
constexpr int finishingBlow = 99;
constexpr float smallTipAfterStart = 5.0f;
constexpr int ufoSmallTip = 18;

bool IsLive(const Ball* ball) { return ball != nullptr && !ball->IsDead(); }

}  // namespace

void GameMaster::ResetTutorialStage() {
    Ui([](UIManager& ui) {
        ui.Init();
        ui.SetActiveAllMissionClearMark(false);
    });
    Init();
    // The panel is laid out once the step's goal slots are set.
    Ui([this](UIManager& ui) { ui.SetPosCountSlots(missionStep); });
    isEnableRebornBall = false;
    if (aniMainCam != nullptr) aniMainCam->Play("Main_Cam0", 0, 0.0f);
    if (aniMainBg != nullptr) aniMainBg->Play("Main_Bg0", 0, 0.0f);
    HideMapTypeDummy();
    Ui([](UIManager& ui) {
        ui.SetActiveForceButton(false);
        for (int slot = 0; slot < UIManager::itemCount; ++slot) ui.SetItemButton(slot, false);
        ui.HideExtraAdItem();
    });
    IsTutorialMission = true;
}

// Input and game mode open for the tutorial board; the game clock stays off.
void GameMaster::OpenTutorialBoard() {
    SetGamePlayable(true);
    IsGameMode = true;
    ScoreCounter();
}

platform::Sequence GameMaster::PlayTutorialDrop() {
    ResetTutorialStage();
    tutorialStep = dropFirstStep;
    co_await platform::WaitSeconds{boardStepSeconds};

    for (std::size_t row = 0; row < dropRowColours.size(); ++row) {
        for (const float x : dropRowXs) {
            if (Ball* ball = CreateTypeBall(dropRowColours[row])) {
                ball->SetLocalPosition({x, dropRowHeights[row]});
                ballList.push_back(ball->Handle());
            }
        }
    }
    PlayGameMusic();
    co_await platform::WaitSeconds{boardStepSeconds};

    for (const platform::Vec2 place : rescueBallPlaces) {
        if (Ball* drop = CreateDropBall(plainDrop)) drop->SetLocalPosition(place);
    }
    co_await platform::WaitSeconds{rescueDelay};

    Ui([](UIManager& ui) {
        ui.SetActiveBlackFrame(true);
        ui.ShowTutoObject(dropPicture);
    });
    co_await platform::WaitSeconds{pictureTapDelay};
    ShowTutoFrameButton(true);
    co_await WaitTutorialStep(dropTapped, true, TutorialWatch::Nothing);

    // The stage goes on on this board, in tutorial mode to its end: nothing is refilled and no
    // clock runs.
    Ui([](UIManager& ui) {
        ui.HideTutoObject();
        ui.SetActiveBlackFrame(false);
    });
    OpenTutorialBoard();
}

platform::Sequence GameMaster::PlayTutorialBoss() {
    ResetTutorialStage();
    tutorialStep = bossFirstStep;
    co_await platform::WaitSeconds{boardStepSeconds};

    StartSequence(CreateTutorialBalls(bossRowCount), "CreateTutorialBalls");
    PlayGameMusic();
    co_await platform::WaitSeconds{boardStepSeconds};

    CreateBossBall();
    bossHp = tutorialBossHp;
    ChangeBossHpUI(tutorialBossHp);
    OpenTutorialBoard();
    co_await platform::WaitSeconds{bossDelay};

    Ui([](UIManager& ui) {
        ui.ShowTutoObject(bossLinkPicture);
        ui.SetActiveBlackFrame(false);
    });
    // Only a link of three or more pops now, and the first one moves the step on.
    co_await WaitTutorialStep(bossLinkDone, false, TutorialWatch::Nothing);

    Ui([](UIManager& ui) { ui.HideTutoObject(); });
    DropTutorialBombs(bossBombs);
    co_await platform::WaitSeconds{bombsDelay};

    Ui([](UIManager& ui) {
        ui.ShowTutoObject(bossBombPicture);
        ui.SetActiveBlackFrame(false);
    });
    for (std::size_t i = 0; i < bossBombSteps.size(); ++i) {
        if (i > 0) co_await platform::WaitSeconds{bombWaitGap};
        co_await WaitBombBlast(bossBombSteps[i], true, true);
    }

    tutorialStep = bossBombSteps.back();
    AddScore(bombsBonus);
    Ui([](UIManager& ui) {
        ui.StopTutorialHandClick();
        ui.HideTutoObject();
    });
    co_await platform::WaitSeconds{finishDelay};
    Ui([](UIManager& ui) { ui.SetActiveBlackFrame(true); });
    co_await platform::WaitSeconds{properStartDelay};

    IsTutorialMission = false;
    Ui([](UIManager& ui) { ui.Init(); });
    StartProcess();
    StartSequence(PlayTutorialSmall(bossSmallTip), "PlayTutorialSmall");
}

platform::Sequence GameMaster::PlayTutorialUFO() {
    ResetTutorialStage();
    leftUFO = leftUFOMax = leftUFOCountAll = ufoGoal;
    tutorialStep = ufoFirstStep;
    Ui([](UIManager& ui) {
        ui.InitUFOCountSlots(ufoGoal);
        ui.ChangeUFOGoalCount(ufoGoal, false);
    });
    co_await platform::WaitSeconds{boardStepSeconds};

    StartSequence(CreateTutorialUFONBalls(ufoRowCount), "CreateTutorialUFONBalls");
    OpenTutorialBoard();
    ChangeUFOGoalCount(0);
    PlayGameMusic();
    co_await platform::WaitSeconds{ufoRowDelay};

    Ui([](UIManager& ui) {
        ui.ShowTutoObject(ufoLinkPicture);
        ui.SetActiveBlackFrame(false);
    });
    // Only a link of three or more with the saucer in it pops now.
    co_await WaitTutorialStep(ufoLinkDone, false, TutorialWatch::Nothing);

    Ui([](UIManager& ui) { ui.HideTutoObject(); });
    co_await platform::WaitSeconds{strongSaucerDelay};
    AddTutorialStep();
    ufoHpMaxs[0] = strongSaucerHp;
    if (Ball* saucer = CreateUFOBall(yellowSaucer)) saucer->SetLocalPosition({0.0f, enterHeight});
    co_await platform::WaitSeconds{boardStepSeconds};

    DropTutorialBombs(ufoBombs);
    co_await platform::WaitSeconds{bombsDelay};

    Ui([](UIManager& ui) {
        ui.ShowTutoObject(ufoBombPicture);
        ui.SetActiveBlackFrame(false);
    });
    // The hand starts tapping here, on the first bomb, and only follows the later ones.
    tutorialBomb = BallHandle();
    if (Ball* bomb = FirstLiveBomb()) {
        tutorialBomb = bomb->Handle();
        PointHandAt(*bomb, true);
    }
    for (std::size_t i = 0; i < ufoBombSteps.size(); ++i) {
        if (i > 0) co_await platform::WaitSeconds{bombWaitGap};
        co_await WaitBombBlast(ufoBombSteps[i], i > 0, false);
    }

    tutorialStep = ufoBombSteps.back();
    AddScore(bombsBonus);
    Ui([](UIManager& ui) { ui.HideTutoObject(); });
    co_await platform::WaitSeconds{finishDelay};
    co_await FinishTutorialUFO();

    IsTutorialMission = false;
    Ui([](UIManager& ui) { ui.Init(); });
    StartProcess();
    co_await platform::WaitSeconds{smallTipAfterStart};
    Ui([](UIManager& ui) { ui.ShowTutoSmallObject(ufoSmallTip, false); });
}

// A saucer that survived the bombs is finished off before the stage proper starts. The blow takes
// a hit point every 0.125 s, so it is seen through to its end: one still landing after the start
// sequence's reset would hit the stage proper.
platform::Sequence GameMaster::FinishTutorialUFO() {
    for (const BallHandle& handle : ballList) {
        Ball* piece = handle.Get();
        if (IsLive(piece) && piece->BallType() == Kind::UFO) {
            DamageToUFO(piece, finishingBlow);
            break;
        }
    }
    co_await platform::WaitSeconds{properStartDelay};
    while (IsRunning("PlayDamageUFO")) co_await platform::WaitFrame{};
}

void GameMaster::DropTutorialBombs(const std::array<DataMaster::BombType, 3>& kinds) {
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const float x = (static_cast<float>(i) - 1.0f) * rowSpacing;
        CreateBomb(platform::Vec2{x, enterHeight}, kinds[i]);
    }
}

Ball* GameMaster::FirstLiveBomb() const {
    for (const BallHandle& handle : ballList) {
        Ball* piece = handle.Get();
        if (IsLive(piece) && piece->BallType() == Kind::Bomb) return piece;
    }
    return nullptr;
}

void GameMaster::PointHandAt(const Ball& ball, bool isRestartingHand) {
    const platform::Vec2 at = ball.Position();
    Ui([at, isRestartingHand](UIManager& ui) {
        const platform::Vec2 point = ui.ChangeUIVector(at.x, at.y);
        if (isRestartingHand) {
            ui.PlayTutorialHandClick(point.x, point.y);
        } else {
            ui.SetPositionTutorialHandClick(point.x, point.y);
        }
    });
}

// One bomb to set off. The hand follows the bomb while it lasts; a wait that looks for its bomb
// and finds none moves the tutorial on at once, so a bomb used early never stalls it.
platform::Sequence GameMaster::WaitBombBlast(int target, bool isLookingForBomb, bool isRestartingHand) {
    if (isLookingForBomb) {
        const Ball* found = FirstLiveBomb();
        if (found == nullptr) {
            tutorialStep = target;
            co_return;
        }
        tutorialBomb = found->Handle();
        if (isRestartingHand) PointHandAt(*found, true);
    }
    co_await WaitTutorialStep(target, false, TutorialWatch::Bomb);
    tutorialStep = target;
}

void GameMaster::FollowTutorialBomb() {
    if (const Ball* now = tutorialBomb.Get(); IsLive(now)) PointHandAt(*now, false);
}

platform::Sequence GameMaster::CreateTutorialBalls(int count) {
    if (count >= 1) --count;
    const float x0 = -rowSpacing * static_cast<float>(count / 2) + rowSpacing * 0.5f;
    for (int i = 0; i < count; ++i) {
        if (Ball* ball = CreateTypeBall(Kind::Yellow)) {
            ball->SetLocalPosition({x0 + rowSpacing * static_cast<float>(i), enterHeight});
            ballList.push_back(ball->Handle());
        }
        co_await platform::WaitFrame{};
    }
}

platform::Sequence GameMaster::CreateTutorialUFONBalls(int count) {
    if (count <= -1) ++count;
    float x = -rowSpacing * static_cast<float>(count / 2);
    x += x < 0.0f ? -rowSpacing * 0.5f : rowSpacing * 0.5f;
    for (int i = 0; i < count; ++i) {
        if (i == rowSaucerPlace) {
            ufoHpMaxs[0] = rowSaucerHp;
            if (Ball* saucer = CreateUFOBall(yellowSaucer)) saucer->SetLocalPosition({x, enterHeight});
            x += rowSpacing;
        }
        if (Ball* ball = CreateTypeBall(Kind::Yellow)) {
            ball->SetLocalPosition({x, enterHeight});
            ballList.push_back(ball->Handle());
        }
        x += rowSpacing;
        co_await platform::WaitFrame{};
    }
}
