// GameMaster's bomb rules: making bombs, their blast areas while held, the blast and its waits,
// fusion of touching bombs, the flip of line bombs, the tutorial bomb hand and the effects.
#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "board/Ball.h"
#include "board/BoardLayout.h"
#include "board/Bomb.h"
#include "board/GameMaster.h"
#include "core/AudioManager.h"
#include "core/PlayerInfoManager.h"
#include "hud/UIManager.h"
#include "platform/FrameAnimator.h"
#include "platform/Node.h"
#include "platform/Physics.h"
#include "platform/Scene.h"

namespace {

using Kind = DataMaster::BallType;
using BombKind = DataMaster::BombType;

// What each kind's blast is worth, by DataMaster::BombType.
struct BlastRule {
    int scoreBase;
    int comboPoints;
    int dailyMissionCode;
};
// Indexed by the number of the bomb kind, so the rows must keep the order of the enum, and
// IsKnownKind must be asked before a lookup.
constexpr std::array<BlastRule, GameMaster::bombKindCount> blastRules = {{
    {100, 3, 1},   // BombS
    {100, 9, 4},   // BombSX
    {100, 5, 2},   // BombMHor
    {100, 5, 2},   // BombMVer
    {100, 15, 5},  // BombM
    {130, 7, 3},   // BombL
    {150, 21, 6},  // BombXL
}};

// Used up to three times per bomb. The first bomb waits 0.1 s before its blast and 0.1 s after it;
// a later one waits another 0.1 s once its area is placed, 0.3 s in all.
constexpr float blastStepWait = 0.1f;
constexpr float effectSeconds = 1.0f;
// A plain ball blasted this high during the clear's bonus phase flies no icon.
constexpr float clearIconCeiling = 3.55f;
constexpr int blastScoreLabel = 5;
constexpr int comboHoldExtra = 10;
constexpr std::string_view flashState = "Bomb Event";
// The state every pooled effect object plays when it is lent out.
constexpr std::string_view effectState = "Burst";

bool IsKnownKind(BombKind kind) { return ToInt(kind) >= 0 && ToInt(kind) < GameMaster::bombKindCount; }
bool IsLine(BombKind kind) { return kind == BombKind::BombMHor || kind == BombKind::BombMVer; }

// The kind two touching bombs fuse into; End when they do not fuse.
BombKind FusedKind(BombKind walked, BombKind partner) {
    // Line bombs fuse in any mix, so a horizontal with a vertical gives BombM just as two
    // horizontals do. The results BombSX, BombM and BombXL match no rule and never fuse further.
    if (walked == BombKind::BombS && partner == BombKind::BombS) return BombKind::BombSX;
    if (IsLine(walked) && IsLine(partner)) return BombKind::BombM;
    if (walked == BombKind::BombL && partner == BombKind::BombL) return BombKind::BombXL;
    return BombKind::End;
}

// A killed bomb can still be in ballList until it is replaced, so a handle that resolves is not
// enough; the dead flag and the kind are checked too.
bool IsLiveBomb(const Ball* ball) { return ball != nullptr && !ball->IsDead() && ball->BallType() == Kind::Bomb; }

void PlayEffect(platform::Node& effect) {
    if (auto* animator = effect.GetComponent<platform::FrameAnimator>()) animator->Play(effectState);
}

}  // namespace

// Puts a pooled bomb where the target stands. The target itself is neither killed nor removed
// here; that stays with the caller.
void GameMaster::CreateBomb(Ball* targetBall, DataMaster::BombType bombType, bool isReadyItem) {
    if (targetBall == nullptr) return;
    Ball* bomb = PopPoolBall();
    if (bomb == nullptr) return;
    if (isStageClear) {
        if (AudioManager* audio = AudioManager::GetInstance()) audio->PlayClearBombSE();
    }
    bomb->InitBomb(bombType);
    bomb->SetLocalPosition(targetBall->LocalPosition());
    ballList.push_back(bomb->Handle());
    // Runs before the tutorial line below, which fills ballTutoHand only when it is still empty,
    // so a bomb remembered earlier keeps the hand.
    CheckTutoBomb(bomb, bombType, isReadyItem);
    if (IsTutorialMission && !ballTutoHand) ballTutoHand = bomb->Handle();
}

// The plain variant: no clear sound and no tutorial bookkeeping, just a bomb at a position in the
// pieces' local space.
void GameMaster::CreateBomb(platform::Vec2 pos, DataMaster::BombType bombType) {
    Ball* bomb = PopPoolBall();
    if (bomb == nullptr) return;
    bomb->InitBomb(bombType);
    bomb->SetLocalPosition(pos);
    ballList.push_back(bomb->Handle());
}

::Bomb* GameMaster::GetBombModel(DataMaster::BombType bombType) const {
    platform::Node* area = nullptr;
    switch (bombType) {
        case BombKind::BombS: area = bombSAreaPrefab; break;
        case BombKind::BombSX: area = bombSXAreaPrefab; break;
        case BombKind::BombMHor: area = bombMHorAreaPrefab; break;
        case BombKind::BombMVer: area = bombMVerAreaPrefab; break;
        case BombKind::BombM: area = bombMAreaPrefab; break;
        case BombKind::BombL: area = bombLAreaPrefab; break;
        case BombKind::BombXL: area = bombXLAreaPrefab; break;
        default: break;
    }
    // Null for End and for a kind whose area was not wired; callers take null as having no area to
    // work with.
    return area != nullptr ? area->GetComponent<::Bomb>() : nullptr;
}

// selectBomb is how later steps find the placed area again, so it is set even when the kind has no
// area. The list starts empty, and a physics step must pass before a blast can find anything in
// it.
void GameMaster::SetBombArea(Ball* bomb) {
    if (bomb == nullptr) return;
    selectBomb = bomb->BombType();
    if (::Bomb* area = GetBombModel(selectBomb)) area->InitBomb(bomb);
}

// The trigger reports only after the next physics step, so this is asked every step while the
// bomb is held and does its work once the area has gathered its first piece.
void GameMaster::ShowBombArea() {
    ::Bomb* area = GetBombModel(selectBomb);
    // The flag is raised only when the list has a piece in it, so an empty area comes through here
    // again on the next step.
    if (area == nullptr || area->isShowBombArea) return;
    HideAllGlowBall();
    area->ShowBombArea();
    // The boss is listed without having to touch the trigger, so that it glows with the rest. The
    // listing brings no extra damage: BlastPiece passes a boss over, and BlastBoss deals the hit.
    if (Ball* boss = bossBall.Get(); boss != nullptr && !boss->IsDead()) area->AddBombArea(boss);
    if (Ball* bomb = area->GetSyncBall()) bomb->SetForceFocusSorting();
    if (!isSelectBlack) DimIn();
}

void GameMaster::DisableBombArea(Ball* bomb) {
    if (bomb == nullptr) return;
    bomb->SetForceDefaultSorting();
    selectBomb = BombKind::End;
    // Looked up by the bomb's own kind, since selectBomb has just been reset. A null bomb returns
    // earlier and leaves selectBomb as it was.
    if (::Bomb* area = GetBombModel(bomb->BombType())) area->ClearBallList();
}

void GameMaster::BombPlay() { StartSequence(BombPlaySequence(), "BombPlay"); }

platform::Sequence GameMaster::BombPlaySequence() {
    // Works through bombList from the back, so the bomb queued last goes first. The first bomb is
    // expected to have its area placed already; the loop places the areas of the later ones
    // itself.
    isBombPlaying = true;
    bool isFirst = true;
    // A bomb that went some other way meanwhile (fused, hammered, cleared) is passed by, and the
    // area placed for it comes off.
    const auto passBy = [this] {
        if (::Bomb* area = GetBombModel(selectBomb)) area->ClearBallList();
        selectBomb = BombKind::End;
    };
    // The list is asked again after each bomb, so one queued during a wait is still played in this
    // run.
    while (!bombList.empty()) {
        // The handle is kept across the waits rather than a pointer, because the piece may go back
        // to the pool meanwhile and be lent out as something else.
        const BallHandle handle = bombList.back();
        bombList.pop_back();
        if (!IsLiveBomb(handle.Get())) {
            // Only the first bomb comes with an area already placed; a later one that is gone by
            // now has none to take off.
            if (isFirst) passBy();
            isFirst = false;
            continue;
        }
        co_await platform::WaitSeconds{blastStepWait};
        if (!isFirst) {
            SetBombArea(handle.Get());
            // Gives the trigger time to report the pieces under the newly placed area; without it
            // the blast would read an empty list.
            co_await platform::WaitSeconds{blastStepWait};
        }
        isFirst = false;
        Ball* bomb = handle.Get();
        if (!IsLiveBomb(bomb)) {
            // By now an area has been placed for this bomb, whether it is the first or a later
            // one, so it comes off in both cases.
            passBy();
            continue;
        }
        // Read before the blast, which kills the bomb and passes it on to be replaced.
        const platform::Vec2 position = bomb->Position();
        Bomb(GetBombModel(selectBomb));
        if (aniBombDestroy != nullptr) {
            platform::Node& flash = aniBombDestroy->GetNode();
            flash.SetWorldPosition(position);
            flash.SetActive(true);
            aniBombDestroy->Play(flashState);
        }
        co_await platform::WaitSeconds{blastStepWait};
        if (aniBombDestroy != nullptr) aniBombDestroy->GetNode().SetActive(false);
        // If the blast ended this life of the bomb, the handle gives null and nothing happens;
        // Bomb has switched the area off by then. In a holding tutorial step Bomb returns early
        // with the bomb alive, and this call is what removes the area.
        DisableBombArea(handle.Get());
    }
    isBombPlaying = false;
}

void GameMaster::Bomb(::Bomb* area) {
    if (area == nullptr) return;
    if (IsTutorialMission) {
        constexpr int holdingSteps[] = {36, 37, 38, 39, 72, 73, 93};
        constexpr int passingSteps[] = {23, 43, 44, 45, 52, 53, 54, 55, 56, 57, 63, 81};
        // A holding step cancels the whole blast: at step 36 nothing is hit and the bomb stays. A
        // passing step moves on by one and the blast goes ahead, so 23 becomes 24.
        if (std::ranges::find(holdingSteps, tutorialStep) != std::end(holdingSteps)) return;
        if (std::ranges::find(passingSteps, tutorialStep) != std::end(passingSteps)) ++tutorialStep;
    }
    Ball* bomb = area->GetSyncBall();
    if (bomb == nullptr) {
        area->ClearBallList();
        selectBomb = BombKind::End;
        return;
    }
    // Kind and position are copied now because the bomb is killed and replaced further down, while
    // the score label and sound still need them.
    const BombKind kind = bomb->BombType();
    const bool isKnown = IsKnownKind(kind);
    const platform::Vec2 position = bomb->Position();
    // Drawn once, so the icons of the blasted colour balls and of the boss hit fly to the same
    // side.
    const bool goLeft = rand.Next(0, 2) == 1;

    std::vector<std::pair<Kind, int>> killed;
    int destroyed = 0;
    // The loop walks a copy, so trigger reports that change the area's own list during the blast
    // do not disturb it. Pieces that have left the board come as null.
    for (Ball* piece : area->GetBombAreaBalls()) {
        if (piece == nullptr || piece->IsDead()) continue;
        if (BlastPiece(*piece, kind, goLeft, killed)) ++destroyed;
    }
    // Outside the loop, so the boss is hit once at most, and before the bomb is killed, since the
    // release effect starts from it.
    BlastBoss(*bomb, kind, goLeft);

    PlayerInfoManager* player = PlayerInfoManager::GetInstance();
    if (isKnown) {
        const BlastRule& rule = blastRules[static_cast<std::size_t>(ToInt(kind))];
        if (platform::Node* effect = TakeEffect(BlastPool(kind), BlastEffectList(kind))) {
            effect->SetWorldPosition(position);
            PlayBombEffect(effect, kind);
        }
        comboCount += rule.comboPoints;
        if (!isStageClear && player != nullptr) player->AddDailyCountTemp(rule.dailyMissionCode);
    }

    bomb->HideBombEffect();
    // The bomb goes after its targets and is not counted in destroyed, so it adds nothing to the
    // ball score.
    KillBall(bomb);
    ReplaceBall(bomb);
    if (AudioManager* audio = AudioManager::GetInstance()) audio->PlayBombSE(ToInt(kind));

    if (!isStageClear && isComboMode) {
        // Set above the normal maximum so a blast holds the combo longer. The running counter is
        // stopped first, or two sequences would count the same value down.
        comboTimeCounter = comboTimeMax + comboHoldExtra;
        StopSequence("ComboCounter");
        StartSequence(ComboCounter(), "ComboCounter");
    }
    if (!IsTutorialMission) {
        const int base = isKnown ? blastRules[static_cast<std::size_t>(ToInt(kind))].scoreBase : 0;
        // A BombL that pops 4 plain colour balls scores 130 plus 4 times ballScore. Covered
        // pieces, clouds and the boss add nothing here, and an unknown kind has a base of 0.
        const int score = base + DataMaster::ballScore * destroyed;
        AddScore(score);
        if (UIManager* ui = UIManager::GetInstance()) ui->DrawScoreUpExpect(score, position, blastScoreLabel);
        if (!isStageClear) rescueStarCount += destroyed;
        // There is one entry per colour, so each goal changes once by its total rather than ball
        // by ball.
        for (const auto& [colour, count] : killed) ChangeGoalCount(colour, count);
        if (!isStageClear) CheckCompleteAll();
    }
    if (isTutoBomb) HideTutorialBomb();
    // Switches the area off but leaves its list; InitBomb empties that at the next placement.
    if (::Bomb* selected = GetBombModel(selectBomb)) selected->GetNode().SetActive(false);
    selectBomb = BombKind::End;
}

// Applies one blast to one piece and returns true only for a bare colour ball that popped, which
// is what the caller scores. The other kinds follow their own damage rules and return false.
// Popped balls are added to killed by colour.
bool GameMaster::BlastPiece(Ball& piece, DataMaster::BombType bombKind, bool goLeft,
                            std::vector<std::pair<DataMaster::BallType, int>>& killed) {
    AudioManager* audio = AudioManager::GetInstance();
    UIManager* ui = UIManager::GetInstance();
    const auto missionItemSound = [audio] {
        if (audio != nullptr) audio->PlayItemGetMissionSE();
    };
    // A saucer or jail freed of its last cover becomes a counted piece with its marker again.
    const auto freeFromCover = [this, &piece] {
        piece.ufoIndex = GetUfoIndex();
        SetUFOHpTarget(&piece);
        ChangeUFOHpUI(&piece);
        std::erase(rockList, piece.Handle());
    };
    switch (piece.BallType()) {
        case Kind::Bomb:
        case Kind::Boss: return false;
        case Kind::Rock:
            // At most one branch runs per blast, with the second cover asked about before the
            // first. A piece with isCoverUfo2 set therefore loses that cover now and needs a
            // further blast before freeFromCover can make it count again.
            if (piece.isCoverUfo2) {
                missionItemSound();
                piece.RemoveUfoCover();
            } else if (piece.isCoverUfo) {
                missionItemSound();
                piece.RemoveUfoCover();
                freeFromCover();
            } else if (piece.isCoverJail2) {
                missionItemSound();
                piece.RemoveJailCover();
            } else if (piece.isCoverJail) {
                missionItemSound();
                piece.RemoveJailCover();
                freeFromCover();
            } else if (piece.isColorBox) {
                AttackColorRock(&piece, true);
            } else {
                AttackRock(&piece, true);
            }
            return false;
        case Kind::Drop:
            if (piece.isCoverDrop2) {
                missionItemSound();
                piece.RemoveDropCover();
            } else if (piece.isCoverDrop) {
                missionItemSound();
                piece.RemoveDropCover();
                // The handle also compares the life, so an entry left from an earlier use of the
                // same pooled piece does not match.
                if (std::ranges::find(seedDropList, piece.Handle()) != seedDropList.end()) OnColEnterDropBall(&piece);
            }
            return false;
        case Kind::Link:
            if (!piece.isReaperBall) return false;
            // Above 3 the count just goes down, from 5 to 4 for example. At 3 or lower the hit
            // goes to PlayDamageToReaper instead.
            if (piece.reaperLockCount > 3) {
                --piece.reaperLockCount;
                ChangeUFOHpUI(&piece, piece.reaperLockCount);
                if (ui != nullptr) ui->ShowUFODamage(&piece, 1);
            } else {
                PlayDamageToReaper(&piece, Kind::End);
            }
            return false;
        case Kind::UFO:
            // Same threshold as the reaper: a count of 4 or more loses a lock, and from 3 down
            // PlayDamageUFO takes over, though only for a known bomb kind.
            if (piece.lockCount > 3) {
                piece.DamageLockCount();
                ChangeUFOHpUI(&piece, piece.lockCount);
                if (ui != nullptr) ui->ShowUFODamage(&piece, 1);
            } else if (IsKnownKind(bombKind)) {
                PlayDamageUFO(&piece, 3);
            }
            return false;
        case Kind::Cloud:
            DamageToCloud(&piece);
            // A cloud at exactly 0 still stands; it breaks once its hp falls below that.
            if (piece.Hp() < 0) RemoveBrokenCloud(piece);
            return false;
        case Kind::DangleKeyBubble: AttackDangleKeyBubble(&piece, false); return false;
        default: break;
    }
    if (!DataMaster::IsColor(piece.BallType())) return false;
    // A colour ball with hp left is still covered, so the blast goes to the cover and the ball
    // stays, uncounted.
    if (piece.Hp() > 0) {
        AttackJelly(&piece, true);
        return false;
    }
    const Kind colour = piece.BallType();
    KillBall(&piece);
    // Blue, Green, Blue ends up as Blue 2 and Green 1, in order of first pop.
    auto entry = std::ranges::find(killed, colour, &std::pair<Kind, int>::first);
    if (entry == killed.end()) {
        killed.emplace_back(colour, 1);
    } else {
        ++entry->second;
    }
    if (!IsTutorialMission && (!isStageClear || piece.LocalPosition().y < clearIconCeiling) && ui != nullptr)
        ui->ShowReleaseEffect(&piece, nullptr, goLeft, false, BombKind::End, "", false);
    ShowSparkEffect(piece.Position(), colour);
    // Comes last, because the release effect and the spark above still need the piece where it was
    // hit.
    ReplaceBall(&piece);
    return true;
}

// Every blast reaches the live boss wherever it stands; a shield lets only its own kind through,
// and a line shield either line.
void GameMaster::BlastBoss(Ball& bomb, DataMaster::BombType bombKind, bool goLeft) {
    Ball* boss = bossBall.Get();
    if (boss == nullptr || bossHp < 1 || boss->IsDead()) return;
    UIManager* ui = UIManager::GetInstance();
    // Hp below 1 means no shield is up, so any bomb kind gets through. An item bomb reports End in
    // place of its kind to both the effect and the hit.
    if (boss->Hp() < 1) {
        const BombKind shown = bomb.IsItemBomb() ? BombKind::End : bombKind;
        if (ui != nullptr) ui->ShowReleaseEffect(&bomb, boss, goLeft, false, shown, "", false);
        PlayHitBossBomb(ToInt(shown));
        return;
    }
    const BombKind shield = boss->BombType();
    // A line shield is matched as BombMHor: a horizontal blast equals it and a vertical one passes
    // by the second test. Any other mismatch leaves the boss untouched.
    if (bombKind != shield && !(bombKind == BombKind::BombMVer && shield == BombKind::BombMHor)) return;
    if (ui != nullptr) ui->ShowReleaseEffect(&bomb, boss, goLeft, false, bombKind, "", false);
    PlayHitBossBomb(ToInt(bombKind));
}

void GameMaster::RemoveBrokenCloud(Ball& cloud) {
    KillBall(&cloud);
    if (!isStageClear) {
        if (UIManager* ui = UIManager::GetInstance())
            ui->ShowReleaseEffect(&cloud, nullptr, true, false, BombKind::End, "", false);
    }
    // Must come before EndHandles: that call ends this life of the piece, and a handle taken
    // afterwards would no longer equal the one in the list.
    std::erase(cloudList, cloud.Handle());
    // Handles held elsewhere turn null before the object is destroyed, so none of them can lead to
    // a piece that is gone.
    cloud.EndHandles();
    cloud.GetNode().Destroy();
    ChangeCloudGoalCount(1);
}

void GameMaster::ReplaceBall(Ball* ball) {
    if (isEnableRebornBall) {
        RebornBall(ball);
    } else {
        DestroyBall(ball);
    }
}

// A bomb is in play while it is queued for a blast, held by the player, or has the placed area on
// it. Fusing it then would change or kill it in the middle of its turn.
bool GameMaster::IsBombInPlay(const Ball& bomb) const {
    if (Contains(bombList, &bomb) || (isTouched && touchBall.Get() == &bomb)) return true;
    const ::Bomb* area = GetBombModel(selectBomb);
    return area != nullptr && area->GetSyncBall() == &bomb;
}

void GameMaster::CheckBombFusion() {
    auto* world = platform::Scene::Current().Managers().Find<platform::PhysicsWorld>();
    if (world == nullptr) return;
    std::vector<platform::ColliderInfo> found;
    // By index: a partner's refill is appended while the walk goes on.
    for (std::size_t i = 0; i < ballList.size(); ++i) {
        Ball* bomb = ballList[i].Get();
        if (!IsLiveBomb(bomb) || IsBombInPlay(*bomb)) continue;
        const BombKind kind = bomb->BombType();
        // These kinds are results of fusion and match no rule, so the physics query is spared.
        if (kind == BombKind::BombSX || kind == BombKind::BombM || kind == BombKind::BombXL) continue;
        world->OverlapCircle(bomb->Position(), DataMaster::connectDistance, BoardLayout::ballLayerMask, found);
        for (const platform::ColliderInfo& info : found) {
            Ball* partner = static_cast<Ball*>(info.user);
            // The circle is centred on the bomb, so it finds the bomb itself as well. A collider
            // without a piece gives null, which IsLiveBomb turns away.
            if (partner == bomb || !IsLiveBomb(partner) || IsBombInPlay(*partner)) continue;
            const BombKind fused = FusedKind(kind, partner->BombType());
            if (fused == BombKind::End) continue;
            FuseBombs(*bomb, *partner, fused);
            // One partner per bomb: of three touching BombS, the first two become a BombSX and the
            // third stays as it is.
            break;
        }
    }
}

void GameMaster::FuseBombs(Ball& bomb, Ball& partner, DataMaster::BombType fused) {
    // The walked bomb survives in place with its new kind, and the partner is the one killed and
    // replaced.
    bomb.InitBomb(fused);
    CheckTutoBomb(&bomb, fused, false);
    if (platform::Node* effect = TakeEffect(FusionPool(fused), FusionEffectList(fused))) {
        effect->SetWorldPosition(bomb.Position());
        PlayBombFusionEffect(effect, fused);
    }
    partner.HideBombEffect();
    KillBall(&partner);
    ReplaceBall(&partner);
    bomb.PlayHitAnimation();
    if (AudioManager* audio = AudioManager::GetInstance()) audio->PlayBombFusionSE(fused);
    // Remembered before the count changes, so the fusion that completes the goal still shows its
    // effect and those after it do not.
    const bool wasMet = isClearSpecialGoal;
    ChangeBombGoalCount(fused, 1);
    CheckCompleteBombGoal();
    if (!wasMet) {
        if (UIManager* ui = UIManager::GetInstance()) ui->ShowGoalChangeEffect(&bomb, fused);
    }
}

// A blasted bomb waits dead for its removal, and a fresh set-up would bring it back to life; the
// bomb whose area is placed keeps the kind its area was made for.
void GameMaster::ChangeBombMType() {
    // Skips the walk over the board when there is no line bomb to flip.
    if (!Ball::AnyLineBomb()) return;
    const ::Bomb* area = GetBombModel(selectBomb);
    const Ball* placed = area != nullptr ? area->GetSyncBall() : nullptr;
    for (const BallHandle& handle : ballList) {
        Ball* bomb = handle.Get();
        if (!IsLiveBomb(bomb) || bomb == placed) continue;
        if (bomb->BombType() == BombKind::BombMHor) {
            // The second test is an else, so a bomb just turned vertical is not turned back in the
            // same pass.
            bomb->InitBomb(BombKind::BombMVer);
        } else if (bomb->BombType() == BombKind::BombMVer) {
            bomb->InitBomb(BombKind::BombMHor);
        }
    }
}

void GameMaster::CheckTutoBomb(Ball* ball, DataMaster::BombType bombType, bool isReadyItem) {
    static_cast<void>(bombType);
    if (!isTutoBomb || isStageClear || leftTurn < 2 || isReadyItem || ball == nullptr) return;
    // The first bomb that qualifies is only remembered. The hand appears when another one
    // qualifies, and it points at the first, provided that piece is still a bomb.
    if (tutoBombCount <= 0) {
        tutoBombCount = 1;
        ballTutoHand = ball->Handle();
        return;
    }
    if (Ball* first = ballTutoHand.Get(); first != nullptr && first->BallType() == Kind::Bomb) ShowTutorialBomb(first);
}

void GameMaster::ShowTutorialBomb(Ball* ball) {
    if (ball == nullptr || objBombHand == nullptr) return;
    // As a child of the piece, the hand moves along with it as the bomb rolls or falls.
    objBombHand->SetParent(ball->GetNode());
    objBombHand->localPosition = {};
    objBombHand->SetActive(true);
}

void GameMaster::HideTutorialBomb() {
    ballTutoHand = BallHandle();
    if (objBombHand == nullptr) return;
    objBombHand->SetActive(false);
    // Moved back to the common parent, so the hand does not stay attached to a piece that is
    // pooled or destroyed.
    if (objectsParent != nullptr) objBombHand->SetParent(*objectsParent);
    objBombHand->localPosition = {};
}

GameObjectPool* GameMaster::BlastPool(DataMaster::BombType bombType) const {
    switch (bombType) {
        case BombKind::BombS: return bombSPool;
        case BombKind::BombSX: return bombSXPool;
        case BombKind::BombMHor: return bombMHorPool;
        case BombKind::BombMVer: return bombMVerPool;
        case BombKind::BombM: return bombMPool;
        case BombKind::BombL: return bombLPool;
        case BombKind::BombXL: return bombXLPool;
        default: return nullptr;
    }
}

std::vector<platform::Node*>* GameMaster::BlastEffectList(DataMaster::BombType bombType) {
    switch (bombType) {
        case BombKind::BombS: return &bombSEffectList;
        case BombKind::BombSX: return &bombSXEffectList;
        case BombKind::BombMHor: return &bombMHorEffectList;
        case BombKind::BombMVer: return &bombMVerEffectList;
        case BombKind::BombM: return &bombMEffectList;
        case BombKind::BombL: return &bombLEffectList;
        case BombKind::BombXL: return &bombXLEffectList;
        default: return nullptr;
    }
}

GameObjectPool* GameMaster::FusionPool(DataMaster::BombType bombType) const {
    switch (bombType) {
        case BombKind::BombSX: return fusionSXPool;
        case BombKind::BombM: return fusionMPool;
        // Only the three results of FusedKind have a pool; other kinds give null, which TakeEffect
        // accepts.
        case BombKind::BombXL: return fusionXLPool;
        default: return nullptr;
    }
}

std::vector<platform::Node*>* GameMaster::FusionEffectList(DataMaster::BombType bombType) {
    switch (bombType) {
        case BombKind::BombSX: return &fusionSXEffectList;
        case BombKind::BombM: return &fusionMEffectList;
        case BombKind::BombXL: return &fusionXLEffectList;
        default: return nullptr;
    }
}

platform::Node* GameMaster::TakeEffect(GameObjectPool* pool, std::vector<platform::Node*>* lent) {
    // Both are checked before Pop, so an object is never lent without being recorded. The timed
    // return does not strike it off, so a listed node may already be back in its pool.
    if (pool == nullptr || lent == nullptr) return nullptr;
    platform::Node* effect = pool->Pop();
    if (effect != nullptr) lent->push_back(effect);
    return effect;
}

void GameMaster::ShowBombEffect(DataMaster::BombType bombType, platform::Vec2 position) {
    platform::Node* effect = TakeEffect(BlastPool(bombType), BlastEffectList(bombType));
    if (effect == nullptr) return;
    effect->SetWorldPosition(position);
    PlayBombEffect(effect, bombType);
}

void GameMaster::PlayBombEffect(platform::Node* effect, DataMaster::BombType bombType) {
    if (effect == nullptr) return;
    PlayEffect(*effect);
    // The return goes to the pool of this kind, so the effect must have been taken from the same
    // one.
    StartSequence(EffectReturnSequence(effect, BlastPool(bombType)));
}

void GameMaster::PlayBombFusionEffect(platform::Node* effect, DataMaster::BombType bombType) {
    if (effect == nullptr) return;
    PlayEffect(*effect);
    // Returns to the fusion pool, not the blast pool, which is why fusion effects need their own
    // method.
    StartSequence(EffectReturnSequence(effect, FusionPool(bombType)));
}

platform::Sequence GameMaster::EffectReturnSequence(platform::Node* effect, GameObjectPool* pool) {
    co_await platform::WaitSeconds{effectSeconds};
    // The stage-end cleanup may have taken it back already.
    if (!effect->ActiveSelf()) co_return;
    // Without a pool to take it back, the node is just hidden.
    if (pool != nullptr) {
        pool->Push(effect);
    } else {
        effect->SetActive(false);
    }
}
