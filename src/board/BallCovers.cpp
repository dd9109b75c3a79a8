/*
 * Puts covers on a piece that is already set up and takes them off again when it is hit. A cover
 * is flags, hp and colorBoxType, and each step that changes them also picks the matching picture,
 * so state and looks must be changed together. Damage is the general way in for hits: it tries the
 * outermost layer first and reaches hp only when no box cover or key box layer took the hit.
 * Saucer, jail and drop covers have their own Remove methods. The boss part swaps faces over time
 * through a sequence that shares isDamageTime and bossDamageLevel with ChangeBossFace.
 */
#include "board/Ball.h"

#include <algorithm>

#include "core/ResourceManager.h"
#include "platform/FrameAnimator.h"
#include "platform/Node.h"
#include "platform/Widgets.h"

using Kind = DataMaster::BallType;
using BossKind = DataMaster::BossType;

namespace {
constexpr float ufoFlashSeconds = 0.1f;
constexpr float bossHitFaceSeconds = 0.5f;
// Inclusive: the warning shows from a count of 2 downwards.
constexpr int timeWarnCount = 2;
// The lowest count that is still lowered, so DamageLockCount never takes a count below 3 by
// itself.
constexpr int lockCountFloor = 4;
}  // namespace

// Layers 1 to 4 pick the cover pictures A to D; 3 layers, for example, read covers[2], the picture
// DamageToNormalCover goes back to from 4. Only 1 and 2 layers change the glow.
void Ball::AddCover(int layers) {
    // Stored before the check, so a piece of another kind, or a layer count outside 1 to 4, still
    // takes the new hp and keeps its picture.
    hp = layers;
    if (!IsColourKind() || layers < 1 || layers > 4) return;
    const ResourceManager& r = Resources();
    const RegistryArray<std::string>* covers[] = {&r.ballCoversA, &r.ballCoversB, &r.ballCoversC, &r.ballCoversD};
    SetBodySprite((*covers[layers - 1])[Colour()]);
    if (layers <= 2) SetGlowSprites(r.ballJellyGlowSprite);
    // A sequence still waiting on this node would wake later and change the looks set here, as the
    // saucer flash does when it hides the glow.
    GetNode().StopAllSequences();
    ShowFront(false);
}

// Levels above 3 are kept as 3. With isSpread the body picture is left alone, but the flag, the
// single hit point and the glow are still set, so one hit of 1 clears it in Damage.
void Ball::AddFrog(int frogLevel, bool isSpread) {
    const ResourceManager& r = Resources();
    frogType = std::min(frogLevel, 3);
    isCoverFrog = true;
    hp = 1;
    if (!isSpread && IsColourKind() && frogLevel >= 1) {
        const auto& pictures = frogLevel >= 3 ? r.ballFrogCSprites : (frogLevel == 2 ? r.ballFrogBSprites : r.ballFrogASprites);
        SetBodySprite(pictures[Colour()]);
    }
    SetGlowSprites(r.ballFrogGlowSprite);
    GetNode().StopAllSequences();
    ShowFront(false);
}

// The A and B tables hold a block of five colours per turn state. For colour 2, type 1 shows
// picture 12 with an index of 1, picture 7 with 0 and picture 2 otherwise; type 2 knows only the 0
// state, and type 3 looks the same on every turn.
void Ball::SetFrogTurn(int turnsLeftIndex) {
    if (!IsColourKind()) return;
    const ResourceManager& r = Resources();
    const int c = Colour();
    switch (frogType) {
        case 3: SetBodySprite(r.ballFrogCSprites[c]); break;
        case 2: SetBodySprite(r.ballFrogBSprites[turnsLeftIndex == 0 ? c + 5 : c]); break;
        case 1: SetBodySprite(r.ballFrogASprites[turnsLeftIndex == 1 ? c + 10 : (turnsLeftIndex == 0 ? c + 5 : c)]); break;
        default: break;
    }
}

void Ball::AddWeb(int hitPoints) {
    const ResourceManager& r = Resources();
    isCoverWeb = true;
    hp = hitPoints;
    if (IsColourKind()) SetBodySprite((hitPoints == 1 ? r.ballWebASprites : r.ballWebBSprites)[Colour()]);
    GetNode().StopAllSequences();
    ShowFront(false);
    // The web holds the piece in place until Damage brings hp below 1 and unlocks it.
    SetLockPosition(true);
}

void Ball::AddUfoCover(bool isDouble) {
    if (ballType != Kind::UFO) return;
    const ResourceManager& r = Resources();
    isCoverUfo = true;
    // While covered the piece counts as a rock, so a second call stops at the kind check. Its
    // colour survives in ufoType, from which RemoveUfoCover finds the picture to restore.
    ballType = Kind::Rock;
    isCoverUfo2 = isDouble;
    isColorBox = true;
    colorBoxType = 5;
    SetBodySprite((isDouble ? r.bottleLock2Sprites : r.bottleLockSprites)[static_cast<int>(ufoType)]);
}

void Ball::AddJailCover(bool isDouble) {
    // Here lockCount, not the kind, tells whether the piece can take the cover. RemoveJailCover
    // asks for it too, and then returns the piece to the UFO kind with its lock ball picture.
    if (lockCount <= 0) return;
    const ResourceManager& r = Resources();
    isCoverJail = true;
    ballType = Kind::Rock;
    isCoverJail2 = isDouble;
    isColorBox = true;
    colorBoxType = 5;
    SetBodySprite((isDouble ? r.keyiconLock2Sprites : r.keyiconLockSprites)[static_cast<int>(ufoType)]);
}

// Unlike the saucer and jail covers, this one leaves the kind as it is. A dropTypeIndex outside 1
// to 3 uses picture 0, and RemoveDropCover repeats that rule so the same drop reappears.
void Ball::AddDropCover(bool isDouble) {
    if (ballType != Kind::Drop) return;
    const ResourceManager& r = Resources();
    isCoverDrop2 = isDouble;
    isCoverDrop = true;
    const auto& pictures = isDouble ? (isBig ? r.seedBallBigLock2Sprites : r.seedBallLock2Sprites)
                                    : (isBig ? r.seedBallBigLockSprites : r.seedBallLockSprites);
    SetBodySprite(pictures[dropTypeIndex >= 1 && dropTypeIndex <= 3 ? dropTypeIndex : 0]);
}

void Ball::AddRockCover(bool isDouble) {
    if (ballType != Kind::Rock) return;
    const ResourceManager& r = Resources();
    isCoverBox2 = isDouble;
    // Set for single and double covers alike; isCoverBox2 marks the extra outer layer. A double
    // cover therefore takes two calls of Damage, and only the third reaches hp.
    isCoverBox = true;
    SetBodySprite(isDouble ? r.rockCover2Sprite : r.rockCoverSprite);
}

void Ball::AddBatBoxCover(bool isDouble) {
    if (ballType != Kind::Rock || (!isBatBox && !isGhostBox)) return;
    const ResourceManager& r = Resources();
    isCoverBox2 = isDouble;
    isCoverBox = true;
    // The bat box is asked first, so it wins if both flags are set, and it shares its cover
    // pictures with the plain rock.
    if (isBatBox) {
        SetBodySprite(isDouble ? r.rockCover2Sprite : r.rockCoverSprite);
    } else {
        SetBodySprite(isDouble ? r.rock2Cover2Sprite : r.rock2CoverSprite);
    }
}

void Ball::AddColorBoxCover(bool isDouble) {
    if (ballType != Kind::Rock || !isColorBox) return;
    const ResourceManager& r = Resources();
    isCoverBox2 = isDouble;
    isCoverBox = true;
    SetBodySprite((isDouble ? r.colorBoxCover2Sprites : r.colorBoxCoverSprites)[colorBoxType]);
}

void Ball::AddColorBatBoxCover(bool isDouble) {
    if (ballType != Kind::Rock || !isColorBox || (!isBatBox && !isGhostBox)) return;
    const ResourceManager& r = Resources();
    isCoverBox2 = isDouble;
    isCoverBox = true;
    if (isBatBox) {
        SetBodySprite((isDouble ? r.colorBoxCover2Sprites : r.colorBoxCoverSprites)[colorBoxType]);
    } else {
        SetBodySprite((isDouble ? r.rock2ColorBoxCover2Sprites : r.rock2ColorBoxCoverSprites)[colorBoxType]);
    }
}

// One call takes one layer: a double cover first becomes a single one and the piece stays a rock,
// and the next call gives the UFO kind back. The hp is not touched.
void Ball::RemoveUfoCover() {
    if (ballType != Kind::Rock || !isCoverUfo) return;
    const ResourceManager& r = Resources();
    const int t = static_cast<int>(ufoType);
    if (isCoverUfo2) {
        isCoverUfo2 = false;
        SetBodySprite(r.bottleLockSprites[t]);
    } else {
        isCoverUfo = false;
        ballType = Kind::UFO;
        SetBodySprite(r.ballUFOSprites[t]);
    }
}

void Ball::RemoveJailCover() {
    if (ballType != Kind::Rock || lockCount <= 0 || !isCoverJail) return;
    const ResourceManager& r = Resources();
    const int t = static_cast<int>(ufoType);
    if (isCoverJail2) {
        isCoverJail2 = false;
        SetBodySprite(r.keyiconLockSprites[t]);
    } else {
        isCoverJail = false;
        ballType = Kind::UFO;
        SetBodySprite(r.ballLockBallSprites[t]);
    }
}

void Ball::RemoveDropCover() {
    if (!isCoverDrop) return;
    const ResourceManager& r = Resources();
    const int picture = dropTypeIndex >= 1 && dropTypeIndex <= 3 ? dropTypeIndex : 0;
    if (isCoverDrop2) {
        isCoverDrop2 = false;
        SetBodySprite((isBig ? r.seedBallBigLockSprites : r.seedBallLockSprites)[picture]);
    } else {
        isCoverDrop = false;
        SetBodySprite((isBig ? r.seedBallBigSprites : r.seedBallSprites)[picture]);
    }
}

// Works only on the outer covers: hp of 4 or more becomes 3, hp of 3 drops straight to 0 and the
// plain ball, and 1 or 2 is left to Damage.
void Ball::DamageToNormalCover() {
    if (!IsColourKind() || hp < 3) return;
    const ResourceManager& r = Resources();
    if (hp >= 4) {
        hp = 3;
        SetBodySprite(r.ballCoversC[Colour()]);
    } else {
        hp = 0;
        SetBodySprite(r.ballSprites[Colour()]);
    }
}

// An hp outside 0 to 2 keeps the present picture, which also protects the tables when a strong hit
// takes hp below zero. The order of the checks matters, since a coloured bat box has both flags
// and must be drawn from the coloured tables.
void Ball::ShowRockPicture(int hitPoints, bool coverColumnsOnly) {
    if (hitPoints < 0 || hitPoints > 2) return;
    const ResourceManager& r = Resources();
    const int t = colorBoxType;
    if (isColorBox) {
        if (isBatBox) {
            SetBodySprite((hitPoints == 0 ? r.colorBoxTrueSprites : (hitPoints == 1 ? r.colorBox2Sprites : r.colorBox3Sprites))[t]);
        } else if (isGhostBox) {
            SetBodySprite((hitPoints == 0 ? r.rock2ColorBoxSprites : (hitPoints == 1 ? r.rock2ColorBox2Sprites : r.rock2ColorBox3Sprites))[t]);
        } else {
            SetBodySprite((hitPoints == 0 ? r.colorBoxSprites : (hitPoints == 1 ? r.colorBox2Sprites : r.colorBox3Sprites))[t]);
        }
        return;
    }
    if (!coverColumnsOnly && isSnowBall) {
        SetBodySprite(r.snowSprites[hitPoints]);
        return;
    }
    if (!coverColumnsOnly && isIceBall) {
        if (hitPoints > 0) {
            // With no hit points left, the ice picture follows preBallType, and stays unchanged if
            // the table has no entry for it.
            SetBodySprite(r.iceSprites[hitPoints == 1 ? 5 : 6]);
        } else if (r.iceSprites.Contains(static_cast<int>(preBallType))) {
            SetBodySprite(r.iceSprites[static_cast<int>(preBallType)]);
        }
        return;
    }
    if (isBatBox) {
        // The bat and ghost boxes keep their bare picture at index 3, because index 0 belongs to
        // the plain rock.
        SetBodySprite(r.rockSprites[hitPoints == 0 ? 3 : hitPoints]);
        return;
    }
    if (isGhostBox) {
        SetBodySprite(r.rock2Sprites[hitPoints == 0 ? 3 : hitPoints]);
        return;
    }
    if (!coverColumnsOnly && isBreakableWall) return;
    SetBodySprite(r.rockSprites[hitPoints]);
}

// colorBoxType carries both colour and layers: 12 to 16 have two covers, 6 to 10 one, and 17 and
// 11 are the same steps without a colour. Type 14 shows cover picture 2 and becomes 8; the next
// hit shows box picture 2, becomes 2 and sets hp to 1, after which further calls do nothing.
void Ball::PeelKeyBoxCover() {
    if (hp < 2) return;
    const ResourceManager& r = Resources();
    const int t = colorBoxType;
    if (isColorBox && t >= 12 && t <= 16) {
        SetBodySprite(r.colorKeyBoxCoverSprites[t - 12]);
        colorBoxType = t - 6;
    } else if (isColorBox && t >= 6 && t <= 10) {
        SetBodySprite(r.colorKeyBoxSprites[t - 6]);
        hp = 1;
        colorBoxType = t - 6;
    } else if (!isColorBox && t == 17) {
        SetBodySprite(r.keyBoxCoverSprite);
        colorBoxType = 11;
    } else if (!isColorBox && t == 11) {
        SetBodySprite(r.keyBoxSprite);
        hp = 1;
        colorBoxType = 5;
    }
}

void Ball::Damage(int damage) {
    const ResourceManager& r = Resources();
    // A cover layer absorbs the whole hit, whatever its damage, and leaves hp alone. The outer
    // layer must be tested first, as isCoverBox is set under it as well.
    if (ballType == Kind::Rock && isCoverBox2) {
        isCoverBox2 = false;
        if (isColorBox) {
            SetBodySprite((isGhostBox ? r.rock2ColorBoxCoverSprites : r.colorBoxCoverSprites)[colorBoxType]);
        } else {
            SetBodySprite(isGhostBox ? r.rock2CoverSprite : r.rockCoverSprite);
        }
        return;
    }
    if (ballType == Kind::Rock && isCoverBox) {
        isCoverBox = false;
        // hp still holds the value from before the cover, so this uncovers the box in the state it
        // was in.
        ShowRockPicture(hp, true);
        return;
    }
    if (isKeyColorBox) {
        PeelKeyBoxCover();
        return;
    }
    if (IsColourKind()) {
        // A colour ball has no layers below none: a hit on a plain one leaves it plain.
        hp = std::max(hp - damage, 0);
        // The last layer is gone: the cover flags are cleared, the kind is selected again and a
        // piece held by a web is released.
        if (hp < 1) {
            isCoverWeb = false;
            isCoverFrog = false;
            SelectBallType(ballType);
            ShowFront(false);
            SetLockPosition(false);
        } else {
            SetBodySprite((isCoverWeb ? r.ballWebASprites : r.ballCoversA)[Colour()]);
        }
        return;
    }
    // Not held at zero, unlike for colour balls, so hp can go negative here.
    hp -= damage;
    switch (ballType) {
        case Kind::Boss:
            ShowFront(false);
            SetFrontSprite(r.bossASprites[1]);
            break;
        case Kind::Rock: ShowRockPicture(hp, false); break;
        case Kind::UFO:
            PlayHitAnimation();
            GetNode().StartSequence(UfoFlashSequence(), "UfoFlash");
            break;
        case Kind::Cloud: SetBodySprite(r.cloudSprites[hp == 1 ? 1 : 2]); break;
        default: break;
    }
}

// Shows the glow, gives control back for the wait, and hides it when resumed.
platform::Sequence Ball::UfoFlashSequence() {
    ShowGlowEffect(false);
    co_await platform::WaitSeconds{ufoFlashSeconds};
    HideGlowEffect(false);
}

// A count of 5 goes to 4, then 3, and stays there. hp is then cut down to the count, so it can't
// exceed the locks left.
void Ball::DamageLockCount() {
    if (lockCount >= lockCountFloor) --lockCount;
    if (hp > lockCount) hp = lockCount;
}

// A count already at 0 stays there, so a piece without a countdown never shows the warning.
void Ball::BombTimeDiscount() {
    if (timeCount < 1) return;
    --timeCount;
    if (timeCount <= timeWarnCount) ShowOverlay(Overlay::TimeWarn, true);
}

// True in isJailComp means open; a colour outside the array is ignored.
void Ball::RemoveReaperLock(int colour) {
    if (colour >= 0 && colour < static_cast<int>(isJailComp.size())) isJailComp[static_cast<std::size_t>(colour)] = true;
}

bool Ball::IsAllCompJail() const {
    return std::all_of(isJailComp.begin(), isJailComp.end(), [](bool open) { return open; });
}

void Ball::ChangeBossFace(bool isReadyToAttack, BossKind kind) {
    if (kind != BossKind::Water && kind != BossKind::Ice) return;
    // Recorded even while the hit face is showing, so the sequence can end on the newest state
    // instead of the one it started with.
    bossDamageLevel = isReadyToAttack ? 1 : 0;
    if (isDamageTime) return;
    const ResourceManager& r = Resources();
    const auto& set = kind == BossKind::Water ? r.bossBSprites : r.bossCSprites;
    SetBodySprite(set[isReadyToAttack ? 3 : 0]);
    SetFrontSprite(set[isReadyToAttack ? 3 : 1]);
}

void Ball::ShowBossDamageEffect() {
    if (!GetNode().ActiveInHierarchy()) return;
    GetNode().StartSequence(BossDamageSequence(), "BossDamage");
}

platform::Sequence Ball::BossDamageSequence() {
    PlayHitAnimation();
    const ResourceManager& r = Resources();
    if (bossType == BossKind::Normal) {
        SetBodySprite(r.bossASprites[2]);
        SetFrontSprite(r.bossASprites[2]);
        co_await platform::WaitSeconds{bossHitFaceSeconds};
        SetBodySprite(r.bossASprites[0]);
        SetFrontSprite(r.bossASprites[1]);
    } else if (bossType == BossKind::Water || bossType == BossKind::Ice) {
        const auto& set = bossType == BossKind::Water ? r.bossBSprites : r.bossCSprites;
        isDamageTime = true;
        SetBodySprite(set[bossDamageLevel == 1 ? 4 : 2]);
        SetFrontSprite(set[bossDamageLevel == 1 ? 4 : 2]);
        co_await platform::WaitSeconds{bossHitFaceSeconds};
        // Must be cleared before the call below, which would otherwise return without changing the
        // face and leave the hit picture on.
        isDamageTime = false;
        ChangeBossFace(bossDamageLevel == 1, bossType);
    }
}

void Ball::PlayHitAnimation() {
    // The animator may be absent or inactive, and the hit then goes without animation.
    if (aniHitBall != nullptr && aniHitBall->GetNode().ActiveInHierarchy()) aniHitBall->Play("AniBallAni", 0, 0.0f);
}
