// GameMaster's slice for the dangles and their key bubbles: the step's slots, the pieces they
// hold below the board, the key bubbles a link or a blast bursts, and a slot's opening, which
// drops its piece back onto the board a second after its last key point.

#include <string>

#include "board/Ball.h"
#include "board/BoardLayout.h"
#include "board/BoardServices.h"
#include "board/GameMaster.h"
#include "core/DBManager.h"
#include "core/ResourceManager.h"
#include "platform/PhysicsBody.h"

namespace {

using Kind = DataMaster::BallType;

// Shorter links mark no key bubble.
constexpr std::size_t markingLinkLength = 3;
constexpr float openingDelay = 1.0f;
constexpr float dropBackHeight = 2.35f;
constexpr int keyBubbleScore = 20;
// Slot colour codes: 1-5 the colours, 6 any colour.
constexpr int anyColourCode = 6;

// The mission type codes a dangle can hold a piece for.
enum MissionCode {
    // Colours and colour boxes are ranges: subtracting the first code gives the zero-based colour,
    // so 3 is colour 2 and 32 is the box of colour 2.
    colourFirst = 1,
    colourLast = 5,
    boss = 15,
    rock = 16,
    bat = 17,
    ghost = 18,
    jelly = 19,
    frog = 20,
    ice = 21,
    jail = 23,
    timeBomb = 25,
    drop = 26,
    saucer = 27,
    colourBoxFirst = 30,
    colourBoxLast = 34,
    lastCode = 35,
};

// A piece held in place (webbed balls, reapers, key boxes, breakable walls) would hang where the
// slot drops it back, so no slot takes one.
bool IsHeldInPlace(const Ball& ball) { return ball.rigid != nullptr && ball.rigid->World().Held(ball.rigid->Id()); }

bool IsColour(const Ball& ball) { return DataMaster::IsColor(ball.BallType()); }
int Colour(const Ball& ball) { return ToInt(ball.BallType()); }
int SaucerColour(const Ball& ball) { return ToInt(ball.UFOType()); }

// The ball a slot falls back on: a colour ball with no layers left and neither a web nor a frog on
// it.
bool IsPlainColourBall(const Ball& ball) {
    return IsColour(ball) && ball.Hp() <= 0 && !ball.isCoverWeb && !ball.isCoverFrog;
}

// Whether a live piece of the board list fits the slot's mission code.
bool Fits(const Ball& ball, int code) {
    const bool isSaucerKind = ball.BallType() == Kind::UFO;
    if (code >= colourFirst && code <= colourLast) return IsColour(ball) && Colour(ball) == code - colourFirst;
    if (code >= colourBoxFirst && code <= colourBoxLast) return ball.isColorBox && ball.colorBoxType == code - colourBoxFirst;
    switch (code) {
        case rock:
            // Several special pieces are told apart by flags rather than by ball type, so each
            // flag is ruled out to leave the bare rock.
            return ball.BallType() == Kind::Rock && !ball.isColorBox && !ball.isKeyColorBox && !ball.isBatBox &&
                   !ball.isGhostBox && !ball.isIceBall && !ball.isSnowBall;
        case bat: return ball.isBatBox;
        case ghost: return ball.isGhostBox;
        case jelly: return IsColour(ball) && ball.Hp() >= 1;
        case frog: return IsColour(ball) && ball.isCoverFrog;
        case ice: return ball.isIceBall;
        case drop: return ball.BallType() == Kind::Drop;
        // A saucer with closed locks counts as a jail, and the saucer code below asks for a lock
        // count of 0, so the locks decide which of the two codes it fits.
        case jail: return (isSaucerKind && ball.lockCount > 0) || ball.isCoverJail;
        case timeBomb: return isSaucerKind && ball.timeCount > 0;
        case saucer: return (isSaucerKind && ball.lockCount == 0) || ball.isCoverUfo;
        // Code 0 and the codes without a case of their own ask for a plain colour ball. The boss
        // code must not get here; SetDangleHiddenBalls handles it apart.
        default: return IsPlainColourBall(ball);
    }
}

// The picture a slot shows of the piece it holds.
const std::string& SlotPicture(const Ball& ball, int code) {
    const ResourceManager& r = Ball::Resources();
    switch (code) {
        case boss: return r.bossASprites[0];
        case jelly: return r.ballCoversA[Colour(ball)];
        case frog: return r.ballFrogASprites[Colour(ball)];
        case ice: return r.iceSprites[0];
        case jail: return r.ballLockBallSprites[SaucerColour(ball)];
        case timeBomb: return r.timeBombSprites[SaucerColour(ball)];
        case saucer: return r.ballUFOSprites[SaucerColour(ball)];
        default: break;
    }
    // These kinds show the picture the piece wears now. What remains, including code 0 of the
    // fallback, shows the plain ball of the piece's colour.
    const bool ownPicture = (code >= colourFirst && code <= colourLast) || (code >= rock && code <= ghost) ||
                            code == drop || (code >= colourBoxFirst && code <= colourBoxLast);
    return ownPicture ? ball.GetBallSprite() : r.ballSprites[Colour(ball)];
}

}  // namespace

// Sets up the display of each slot that has key points. The cover text is read by slot, '1'
// meaning covered; a text shorter than the slot count leaves the remaining slots uncovered.
void GameMaster::CreateDangleBlock() {
    const DBManager* db = DBManager::GetInstance();
    const std::string cover = db != nullptr ? db->GetDangleCover(CurrentStageNum(), missionStep) : std::string();
    const ResourceManager& r = Ball::Resources();
    for (int slot = 0; slot < dangleSlotCount; ++slot) {
        const auto s = static_cast<std::size_t>(slot);
        if (dangleHps[s] <= 0) continue;
        const bool isCovered = s < cover.size() && cover[s] == '1';
        const int code = dangleColors[s];
        // A colour code without a lock picture of its own uses picture 0.
        const std::string& lock = r.ballKeyBubbleLockSprites[r.ballKeyBubbleLockSprites.Contains(code) ? code : 0];
        board::Ui([&](UIManager& ui) {
            ui.InitDangleSlots(slot, lock, isCovered);
            ui.SetDangleHpText(slot, std::to_string(dangleHps[s]));
        });
    }
}

// Gives each slot that has key points one live piece of the board to hold. The slot's type points
// into the step's mission codes, the code picks the piece, and a plain ball stands in when none
// fits. If there is no plain ball either, the slot stays empty.
void GameMaster::SetDangleHiddenBalls() {
    for (int slot = 0; slot < dangleSlotCount; ++slot) {
        const auto s = static_cast<std::size_t>(slot);
        const int type = dangleBallType[s];
        // The type is a one-based position, so a value equal to the array's size is still valid.
        if (dangleHps[s] <= 0 || type < 0 || type > static_cast<int>(missionArrayTemp.size())) continue;
        // Types 0 and 1 both read the first mission code; type 3 reads the entry at index 2.
        const int code = missionArrayTemp[static_cast<std::size_t>(type == 0 ? 0 : type - 1)];
        if (code < 0 || code > lastCode) continue;

        // A piece a slot already holds is out of play, so no second slot takes it.
        const auto takeable = [](const Ball* ball) {
            return ball != nullptr && !ball->IsDead() && !IsHeldInPlace(*ball);
        };
        const auto search = [&](const std::vector<BallHandle>& list, int fit) -> Ball* {
            for (const BallHandle& handle : list) {
                Ball* ball = handle.Get();
                if (takeable(ball) && Fits(*ball, fit)) return ball;
            }
            return nullptr;
        };
        Ball* piece = nullptr;
        int shown = code;
        if (code == boss) {
            if (Ball* current = bossBall.Get(); takeable(current)) piece = current;
        } else {
            // Drops are searched for in their own list, every other kind but the boss in the board
            // list.
            piece = search(code == drop ? seedBallList : ballList, code);
        }
        if (piece == nullptr) {
            // Setting the shown code to 0 as well makes the search, the picture and the timer test
            // below all treat the piece as a plain ball.
            shown = 0;
            piece = search(ballList, shown);
        }
        if (piece == nullptr) continue;

        const std::string& picture = SlotPicture(*piece, shown);
        SelectDangleHiddenBall(piece, slot);
        board::Ui([&](UIManager& ui) { ui.InitDangleBalls(slot, picture); });
        // Tests the shown code, not the mission's, so a plain ball standing in for a time bomb
        // starts no timer.
        if (shown == timeBomb) {
            dangleTimers[s] = piece->timeCount;
            board::Ui([&](UIManager& ui) { ui.SetDangleTimerText(slot, piece->timeCount); });
        }
    }
}

// Killing the piece takes it out of play without destroying it: the slot keeps its handle and the
// piece waits at the hiding place until DropBackHeldPiece revives it. The dead state also stops
// the next slot's search from choosing it again.
void GameMaster::SelectDangleHiddenBall(Ball* piece, int slot) {
    if (slot < 0 || slot >= dangleSlotCount || piece == nullptr || piece->IsDead()) return;
    KillBall(piece);
    ballDangles[static_cast<std::size_t>(slot)] = piece->Handle();
    piece->SetLocalPosition(BoardLayout::hidingPlace);
}

// Unmarks and dims the bubbles of the previous link shape first, then marks afresh, so the glow
// matches the current link.
void GameMaster::CheckAllAttackDangleKeyBubble() {
    CancelAttackDangleKeyBubble();
    if (checkList.size() < markingLinkLength) return;
    const std::vector<BallHandle> members = checkList;
    for (const BallHandle& handle : members) CheckAttackDangleKeyBubble(handle.Get());
}

void GameMaster::CheckAttackDangleKeyBubble(Ball* member) {
    if (member == nullptr || dangleKeyBubbleList.empty()) return;
    for (Ball* piece : NeighboursOf(*member)) {
        if (piece->BallType() != Kind::DangleKeyBubble || piece->IsDead()) continue;
        // A bubble answers to links of its own colour; one whose colour is End answers to any.
        if (piece->preBallType != member->BallType() && piece->preBallType != Kind::End) continue;
        if (Contains(dangleKeyBubbleCheckList, piece)) continue;
        dangleKeyBubbleCheckList.push_back(piece->Handle());
        piece->ShowGlowEffect(false);
    }
}

void GameMaster::CancelAttackDangleKeyBubble() {
    for (const BallHandle& handle : dangleKeyBubbleCheckList) HideGlowBall(handle.Get());
    dangleKeyBubbleCheckList.clear();
}

// Bursts one bubble. Its colour must reach DamageToDangle before the piece is reborn or destroyed,
// since the piece may then be reused. The next waiting bubble is brought in after that, and the
// goals are checked last.
void GameMaster::AttackDangleKeyBubble(Ball* bubble, bool /*isBomb*/) {
    if (bubble == nullptr) return;
    std::erase(dangleKeyBubbleList, bubble->Handle());
    AddScore(keyBubbleScore);
    board::Ui([&](UIManager& ui) { ui.ShowScoreUpUI(bubble->Position(), keyBubbleScore, 0); });
    KillBall(bubble);
    if (!isStageClear) {
        board::Ui([&](UIManager& ui) { ui.ShowReleaseEffect(bubble, nullptr, true, false, DataMaster::BombType::End, "", false); });
    }
    DamageToDangle(1, bubble->preBallType);
    if (isEnableRebornBall) {
        RebornBall(bubble);
    } else {
        DestroyBall(bubble);
    }
    if (leftDangleKeyBubbleCountAll > 0) CreateDangleKeyBubbleBall();
    CheckCompleteAll();
}

// Takes key points from the first slot that still has some and whose code matches exactly. Colour
// 2 becomes code 3, and End is capped at 6, so a coloured bubble does not open an any-colour slot.
// Damage beyond the slot's last point is not passed on to another slot.
void GameMaster::DamageToDangle(int damage, DataMaster::BallType ballType) {
    const int code = std::min(ToInt(ballType) + 1, anyColourCode);
    for (int slot = 0; slot < dangleSlotCount; ++slot) {
        const auto s = static_cast<std::size_t>(slot);
        if (dangleColors[s] != code || dangleHps[s] <= 0) continue;
        dangleHps[s] -= damage;
        if (dangleHps[s] <= 0) {
            // Held at 0, so the text shows no negative number and the test above skips the slot
            // from now on, which keeps its opening from being started twice.
            dangleHps[s] = 0;
            PlayBreakDangle(slot);
        }
        board::Ui([&](UIManager& ui) { ui.ChangeDangleHpText(slot, std::to_string(dangleHps[s])); });
        return;
    }
}

void GameMaster::PlayBreakDangle(int slot) {
    // The slot number in the name gives slots that open at the same time separate sequences.
    StartSequence(BreakDangleSequence(slot), "PlayBreakDangle" + std::to_string(slot));
}

platform::Sequence GameMaster::BreakDangleSequence(int slot) {
    co_await platform::WaitSeconds{openingDelay};
    BreakDangle(slot);
}

void GameMaster::BreakDangle(int slot) {
    // The range test also covers DropBackHeldPiece, which indexes the slot array without one.
    if (slot < 0 || slot >= dangleSlotCount) return;
    board::Ui([&](UIManager& ui) {
        ui.HideDangleSlots(slot);
        ui.HideTopDangleCover(slot, missionStep);
    });
    DropBackHeldPiece(slot);
}

// Undoes SelectDangleHiddenBall. Slots 0 to 4 drop at x -2 to 2, one unit apart.
void GameMaster::DropBackHeldPiece(int slot) {
    BallHandle& held = ballDangles[static_cast<std::size_t>(slot)];
    if (Ball* piece = held.Get()) {
        piece->SetLocalPosition({static_cast<float>(slot - 2), dropBackHeight});
        // Moved first and revived second, so the piece does not come alive at the hiding place.
        piece->CancelDead();
    }
    // Emptied even when the piece is gone, so a second call for the slot drops nothing.
    held = BallHandle();
}
