// GameMaster's booster rules: arming the five boosters from their buttons, what each does to the
// touched piece, the shake button and the two extra-item buttons with their payout.
#include <algorithm>
#include <vector>

#include "board/Ball.h"
#include "board/GameMaster.h"
#include "core/AudioManager.h"
#include "core/PlayerInfoManager.h"
#include "core/PreferenceKeys.h"
#include "hud/UIManager.h"
#include "platform/Node.h"
#include "platform/PhysicsBody.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace {

using Kind = DataMaster::BallType;
using Item = DataMaster::ItemType;
using BombKind = DataMaster::BombType;

// Item::End plays two parts: it bounds the booster indices and, held in itemType, it means that
// nothing is armed. A new booster therefore has to be placed before End.
constexpr int boosterCount = ToInt(Item::End);

// The scripted tutorials' steps that the boosters answer to.
constexpr int tutoPressBoosterStep = 21;
// Shared by the Hammer and the Pallette: in a tutorial both refuse a touch at any other step.
constexpr int tutoHammerStep = 22;
constexpr int tutoArmRainbowStep = 31;
constexpr int tutoRainbowStep = 32;
constexpr int tutoBombBoosterStep = 62;
constexpr int tutoShakeStep = 8;
// The Rainbow's first use explains it with this picture first.
constexpr int rainbowExplanation = 39;

// Up to this stage the shake is free.
constexpr int lastFreeShakeStage = 15;
// Pieces below this height are pushed up and right, those above down and left, harder the farther.
constexpr platform::Vec2 shakeForce{0.75f, 1.5f};
// A piece exactly at this height gets no push at all.
constexpr float shakeBalanceY = 3.5f;

// A ball a booster can stand in for: a live plain colour ball, free of frog and web.
bool IsPlainBall(const Ball* ball) {
    // Hp counts the layers over a ball, so a plain one has none left.
    return ball != nullptr && !ball->IsDead() && DataMaster::IsColor(ball->BallType()) && ball->Hp() <= 0 &&
           !ball->isCoverFrog && !ball->isCoverWeb;
}

// A missing player and Item::End both count as nothing owned, so the callers need no check of
// their own.
int OwnedCount(const PlayerInfoManager* player, Item type) {
    if (player == nullptr) return 0;
    switch (type) {
        case Item::Hammer: return player->Item1Count();
        case Item::Rainbow: return player->Item2Count();
        case Item::Pallette: return player->Item3Count();
        case Item::Bomb: return player->Item4Count();
        case Item::BombM: return player->Item5Count();
        default: return 0;
    }
}

}  // namespace

// Runs a button press through three stages: the tutorial script, disarming what was armed, then
// arming the new booster if one is owned. Nothing is spent here; that waits until UseItem has
// applied the booster to a piece.
void GameMaster::OnClickedUseItemButton(int index) {
    UIManager* ui = UIManager::GetInstance();
    // The script decides here, not the button: index is ignored and ownership is not checked. Step
    // 21 only moves on to 22, step 31 arms the Rainbow and moves on to 32, and a press at any
    // other step does nothing.
    if (IsTutorialMission) {
        if (tutorialStep == tutoPressBoosterStep) {
            tutorialStep = tutoHammerStep;
        } else if (tutorialStep == tutoArmRainbowStep) {
            isUseItemMode = true;
            itemType = Item::Rainbow;
            if (ui != nullptr) ui->SetItemButtonEffect(ToInt(Item::Rainbow), true);
            tutorialStep = tutoRainbowStep;
        }
        return;
    }
    // This comes before the disarming below, so while the board is busy a press leaves an armed
    // booster armed.
    if (!isPlayable || !IsGameMode || !checkList.empty() || isStageClear) return;
    // The armed booster's button disarms it; another button moves the arming over.
    if (itemType != Item::End) {
        // CancelUseItem sets itemType to End, so the old value has to be copied first. Otherwise
        // the comparison would be with End, which matches no valid button, and pressing the armed
        // button would arm it again.
        const Item armed = itemType;
        CancelUseItem();
        if (ToInt(armed) == index) return;
    }
    // Checked before the cast, so only 0 to boosterCount - 1 becomes an Item. An index outside
    // that range has still disarmed the previous booster by now.
    if (index < 0 || index >= boosterCount) return;
    const auto type = static_cast<Item>(index);
    PlayerInfoManager* player = PlayerInfoManager::GetInstance();
    // With none left the popup opens instead, and nothing stays armed.
    if (OwnedCount(player, type) <= 0) {
        if (player != nullptr) player->ShowItemAddPopup(type);
        return;
    }
    // The first Rainbow ever is explained first; its frame's button arms it. A scene without the
    // frame has nothing to explain with, and the Rainbow arms at once.
    if (type == Item::Rainbow && isFirstTutoRainbow && objTutoFrameButton != nullptr) {
        // The flag and the stored count both change before the frame is shown, so the next press
        // of the Rainbow button takes the ordinary path below. This press returns without arming.
        isFirstTutoRainbow = false;
        platform::Preferences& prefs = platform::Scene::Current().Prefs();
        prefs.SetInt(PreferenceKeys::TutoRainbowCount.name, 1);
        prefs.Save();
        tutorialStep = tutoRainbowTipStep;
        if (ui != nullptr) {
            ui->SetActiveBlackFrame(true);
            ui->ShowTutoObject(rainbowExplanation);
        }
        objTutoFrameButton->SetActive(true);
        return;
    }
    // itemType and isUseItemMode are set as a pair here and cleared as a pair in CancelUseItem;
    // keep them in step.
    itemType = type;
    isUseItemMode = true;
    if (ui != nullptr) {
        ui->SetItemButtonEffect(index, true);
        ui->ShowItemInfoFrame(type);
        ui->HideTutoObject();
    }
}

// Does nothing when no booster is armed, so callers may use it without checking. It spends
// nothing.
void GameMaster::CancelUseItem() {
    if (itemType == Item::End) return;
    isUseItemMode = false;
    if (UIManager* ui = UIManager::GetInstance()) {
        ui->SetItemButtonEffect(ToInt(itemType), false);
        ui->HideItemInfoFrame();
    }
    // Reset last, because the button effect above still needs the armed booster's index.
    itemType = Item::End;
}

// Ends a use: disarms the booster and empties both touch handles, so neither goes on referring to
// the piece it was used on. The type serves only as a guard against End.
void GameMaster::OnUsedItem(DataMaster::ItemType type) {
    if (type == Item::End) return;
    CancelUseItem();
    touchBall = lastCheckBall = BallHandle();
}

// Plays no sound itself, unlike the two bomb changes below; UseItem plays it before calling.
void GameMaster::ChangeToLinkBall(Ball* ball, bool isEffectOn) {
    if (ball == nullptr) return;
    ball->ChangeBallType(Kind::Link, 0);
    if (isEffectOn) ShowBombEffect(BombKind::BombS, ball->Position());
}

void GameMaster::ChangeToItemBomb(Ball* ball) {
    if (ball == nullptr) return;
    if (AudioManager* audio = AudioManager::GetInstance()) audio->PlayLinkBallSE();
    ball->ChangeBallType(Item::Bomb);
    ShowBombEffect(BombKind::BombS, ball->Position());
}

void GameMaster::ChangeToItemBombM(Ball* ball) {
    if (ball == nullptr) return;
    if (AudioManager* audio = AudioManager::GetInstance()) audio->PlayLinkBallSE();
    ball->ChangeBallType(Item::BombM);
    ShowBombEffect(BombKind::BombS, ball->Position());
}

// Applies the armed booster to the touched piece. Used is returned only after CompleteItemUse has
// run. The refusals in this method, whether Kept or Dropped, come before any change to the
// booster, so it remains armed and unspent.
GameMaster::ItemOutcome GameMaster::UseItem(Ball* piece) {
    if (piece == nullptr || itemType == Item::End) return ItemOutcome::Kept;
    // The Hammer branches off first because it also works on rocks, bombs and UFOs, which the
    // tests below turn away.
    if (itemType == Item::Hammer) return UseHammer(*piece);
    const Kind kind = piece->BallType();
    if (kind == Kind::Bomb) {
        piece->BlockTouchBall();
        return ItemOutcome::Dropped;
    }
    if (kind == Kind::UFO) return ItemOutcome::Kept;
    if (!DataMaster::IsColor(kind)) return ItemOutcome::Dropped;
    AudioManager* audio = AudioManager::GetInstance();
    switch (itemType) {
        case Item::Rainbow:
            if (piece->Hp() > 0) return ItemOutcome::Kept;
            // The tutorial accepts the Rainbow only at its own step and only on a white ball.
            if (IsTutorialMission && (tutorialStep != tutoRainbowStep || kind != Kind::White)) return ItemOutcome::Kept;
            if (audio != nullptr) audio->PlayLinkBallSE();
            ChangeToLinkBall(piece, true);
            break;
        case Item::Pallette:
            // Up to two layers are allowed, where the Rainbow and the bombs need a bare ball. A
            // touched ball with Hp 2 starts the Pallette; one with Hp 3 is refused, although
            // PaintOutColour still takes a layer off such balls elsewhere on the board.
            if (piece->Hp() > 2) return ItemOutcome::Kept;
            if (IsTutorialMission && (tutorialStep != tutoHammerStep || piece->Hp() != 0)) return ItemOutcome::Kept;
            PaintOutColour(kind);
            if (audio != nullptr) audio->PlayColorLightSE();
            break;
        case Item::Bomb:
        case Item::BombM:
            if (piece->Hp() > 0) return ItemOutcome::Kept;
            if (IsTutorialMission && tutorialStep != tutoBombBoosterStep) return ItemOutcome::Kept;
            if (itemType == Item::Bomb) {
                ChangeToItemBomb(piece);
            } else {
                ChangeToItemBombM(piece);
            }
            break;
        default: return ItemOutcome::Kept;
    }
    CompleteItemUse();
    return ItemOutcome::Used;
}

// Rocks and bombs spend the Hammer directly through SpendItem and return Dropped. UFOs and colour
// balls go through CompleteItemUse, which also raises the use count and sets the delay, and return
// Used.
GameMaster::ItemOutcome GameMaster::UseHammer(Ball& piece) {
    AudioManager* audio = AudioManager::GetInstance();
    const auto hammerSound = [audio] {
        if (audio != nullptr) audio->PlayHammerSE();
    };
    switch (piece.BallType()) {
        case Kind::Rock: {
            hammerSound();
            // A covered rock gives the hammer sound but takes no damage and costs nothing.
            const bool isCovered = piece.isCoverUfo || piece.isCoverUfo2 || piece.isCoverJail || piece.isCoverJail2 ||
                                   piece.isCoverBox || piece.isCoverBox2;
            if (!isCovered) {
                if (piece.isColorBox) {
                    AttackColorRock(&piece, true);
                } else {
                    AttackRock(&piece, true);
                }
                ShowBombEffect(BombKind::BombS, piece.Position());
                SpendItem(Item::Hammer);
                CheckCompleteAll();
            }
            return ItemOutcome::Dropped;
        }
        case Kind::Bomb:
            ShowBombEffect(BombKind::BombS, piece.Position());
            piece.HideBombEffect();
            KillBall(&piece);
            ReplaceBall(&piece);
            SpendItem(Item::Hammer);
            OnUsedItem(Item::Hammer);
            return ItemOutcome::Dropped;
        case Kind::UFO:
            if (IsTutorialMission) return ItemOutcome::Kept;
            ShowBombEffect(BombKind::BombS, piece.Position());
            // A UFO with a count of 4 or more is reduced here, and lockCount is read again
            // afterwards so the display gets the value left by the hit. At 3 or less PlayDamageUFO
            // takes over the whole hit.
            if (piece.lockCount > 3) {
                piece.DamageLockCount();
                ChangeUFOHpUI(&piece, piece.lockCount);
                if (UIManager* ui = UIManager::GetInstance()) ui->ShowUFODamage(&piece, 1);
            } else {
                PlayDamageUFO(&piece, 1);
            }
            hammerSound();
            CompleteItemUse();
            return ItemOutcome::Used;
        default: break;
    }
    if (!DataMaster::IsColor(piece.BallType())) return ItemOutcome::Dropped;
    if (IsTutorialMission && (tutorialStep != tutoHammerStep || piece.Hp() != 0)) return ItemOutcome::Kept;
    ShowBombEffect(BombKind::BombS, piece.Position());
    // One Hammer takes one hit's worth of layers and leaves the ball standing; only a ball with no
    // layer breaks.
    if (piece.Hp() >= 1) {
        AttackJelly(&piece, false);
    } else {
        BreakBall(&piece, true);
    }
    hammerSound();
    CompleteItemUse();
    return ItemOutcome::Used;
}

// Every live ball of the colour, walked from the end of the board list: a star cover loses a
// layer and stays; any other ball loses every layer it has, one jelly hit at a time, and breaks.
void GameMaster::PaintOutColour(DataMaster::BallType colour) {
    // The matches are gathered before anything is hit, so a hit that changes ballList cannot upset
    // the loop over it. Handles are kept instead of pointers so that each ball can be looked up
    // afresh.
    std::vector<BallHandle> same;
    for (const BallHandle& handle : ballList) {
        const Ball* ball = handle.Get();
        if (ball != nullptr && !ball->IsDead() && ball->BallType() == colour) same.push_back(handle);
    }
    for (auto it = same.rbegin(); it != same.rend(); ++it) {
        Ball* ball = it->Get();
        // An earlier hit in this walk may already have removed or killed this ball.
        if (ball == nullptr || ball->IsDead()) continue;
        if (ball->Hp() >= 3) {
            AttackJelly(ball, false);
            continue;
        }
        // The number of hits is fixed by Hp at the start: Hp 2 gives two hits and then the break,
        // Hp 0 goes straight to the break.
        for (int layer = ball->Hp(); layer > 0; --layer) AttackJelly(ball, false);
        BreakBall(ball, true);
    }
}

// The count is read again after UseItem, so the label shows what is left. Without a player neither
// the count nor the label changes.
void GameMaster::SpendItem(DataMaster::ItemType type) {
    PlayerInfoManager* player = PlayerInfoManager::GetInstance();
    if (player == nullptr) return;
    player->UseItem(type);
    if (UIManager* ui = UIManager::GetInstance()) ui->SetItemCountText(type, OwnedCount(player, type));
}

// Closes a successful use. In a tutorial the booster is free: it is disarmed, the step advances,
// for example from 22 to 23, and no count or delay is touched.
void GameMaster::CompleteItemUse() {
    // Copied because OnUsedItem resets itemType on the way.
    const Item used = itemType;
    if (IsTutorialMission) {
        OnUsedItem(used);
        ++tutorialStep;
        return;
    }
    SpendItem(used);
    switch (used) {
        case Item::Hammer: ++item1UseCount; break;
        case Item::Rainbow: ++item2UseCount; break;
        case Item::Pallette: ++item3UseCount; break;
        case Item::Bomb: ++item4UseCount; break;
        case Item::BombM: ++item5UseCount; break;
        default: break;
    }
    // These two hit or break pieces and so can complete a goal; the other three only turn a piece
    // into something else.
    if (used == Item::Hammer || used == Item::Pallette) CheckCompleteAll();
    OnUsedItem(used);
    isUsedItemDelay = true;
}

void GameMaster::ResetItemCountText() {
    UIManager* ui = UIManager::GetInstance();
    const PlayerInfoManager* player = PlayerInfoManager::GetInstance();
    if (ui == nullptr || player == nullptr) return;
    for (int i = 0; i < boosterCount; ++i) {
        const auto type = static_cast<Item>(i);
        ui->SetItemCountText(type, OwnedCount(player, type));
    }
}

// The tutorial's shake step skips the board checks and moves on from 8 to 9. Any other press, in a
// tutorial or not, has to pass them.
void GameMaster::OnClickedAddForceButton() {
    const bool isTutorialShake = IsTutorialMission && tutorialStep == tutoShakeStep;
    if (isTutorialShake) {
        ++tutorialStep;
    } else if (!isPlayable || !IsGameMode || !checkList.empty() || isWaitGameOver || isStageClear) {
        return;
    }
    UIManager* ui = UIManager::GetInstance();
    // Lit, the button offers the shake for free: the board has no move left. A time stage has no
    // turn to take.
    const bool isLit = ui != nullptr && ui->IsActivedForceButtonEffect();
    // On a turn-limited stage, an unlit shake costs nothing at stage 15 and a turn at stage 16; a
    // lit one is free on both. Without a UIManager the button counts as unlit.
    if (!isLit && CurrentStageNum() > lastFreeShakeStage && limitType == DataMaster::LimitType::Turn) {
        ChangeBombMType();
        if (ui != nullptr) ui->ShowMoveMinusEffect(true);
        FinishTurn();
    }
    // Raises autoFindTime to at least autoFindTimeMax and never lowers a value already beyond it.
    autoFindTime = std::max(autoFindTime, autoFindTimeMax);
    HideAllGlowBall();
    if (ui != nullptr) ui->SetActiveForceButtonEffect(false);
    ShakeBoard();
}

// Pushes each piece that has a body towards the balance height. At y 1.5 the push is 2 and the
// force (1.5, 3); at y 5.5 the push is -2 and the force (-1.5, -3).
void GameMaster::ShakeBoard() {
    // The length of the fixed time step is used as the angle, so every body turns by the same
    // small amount, even one at the balance height.
    const float turn = platform::fixedDeltaTime;
    for (const BallHandle& handle : ballList) {
        Ball* ball = handle.Get();
        if (ball == nullptr || ball->rigid == nullptr) continue;
        platform::PhysicsWorld& world = ball->rigid->World();
        const platform::BodyId body = ball->rigid->Id();
        const float push = -(ball->LocalPosition().y - shakeBalanceY);
        world.AddForce(body, {shakeForce.x * push, shakeForce.y * push});
        world.SetRotation(body, world.Rotation(body) - turn);
    }
}

void GameMaster::OnClickedExtraAdItem1Button() { AskForExtraItem(); }

void GameMaster::OnClickedExtraAdItem2Button() { AskForExtraItem(); }

// Both buttons ask for the same video.
void GameMaster::AskForExtraItem() {
    // The board conditions for arming a booster apply here too, and tutorials are shut out
    // altogether. This only makes the request; AddExtraAdItem places the bomb.
    if (IsTutorialMission || !isPlayable || !IsGameMode || !checkList.empty() || isStageClear) return;
    if (PlayerInfoManager* player = PlayerInfoManager::GetInstance()) player->OnClickedRewardToExtraAd1ItemButton();
}

// Pays out the extra item by turning one plain ball into a bomb. With an empty board or no plain
// ball it returns without changing anything.
void GameMaster::AddExtraAdItem() {
    const int n = static_cast<int>(ballList.size());
    if (n == 0) return;
    // The last piece is never where the walk starts.
    const int start = rand.Next(0, n - 1);
    // Returns the first plain ball at or after the given index, or null if the rest of the list
    // has none.
    const auto firstPlain = [this, n](int from) -> Ball* {
        for (int i = from; i < n; ++i) {
            if (Ball* ball = ballList[static_cast<std::size_t>(i)].Get(); IsPlainBall(ball)) return ball;
        }
        return nullptr;
    };
    Ball* chosen = firstPlain(start);
    // Remembered because it also affects the bomb chosen below. With ten pieces, a start at 6 and
    // plain balls only at 2 and 4, the first walk finds nothing and the second, from 0, picks 2.
    const bool wrapped = chosen == nullptr;
    if (wrapped) chosen = firstPlain(0);
    if (chosen == nullptr) return;
    // The upper bound is exclusive, so r runs from 1 to 100: 1 to 55 gives BombSX, 56 to 85 gives
    // BombM, or BombMHor after a wrapped walk, and 86 to 100 leaves BombXL.
    const int r = rand.Next(1, 101);
    BombKind kind = BombKind::BombXL;
    if (r <= 55) {
        kind = BombKind::BombSX;
    } else if (r <= 85) {
        kind = wrapped ? BombKind::BombMHor : BombKind::BombM;
    }
    chosen->InitBomb(kind);
    ShowBombEffect(BombKind::BombS, chosen->Position());
}
