// GameMaster's slice for the pieces made one at a time during a mission step: saucers, covered
// saucers, jails, time bombs, snowballs, key bubbles, the boss, drops, reapers and link balls.
// Those that enter on their own drop in from y = 6 at a few fixed columns; the others go back to
// the caller, which places them. An empty pool makes nothing and changes no counter.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "board/Ball.h"
#include "board/GameMaster.h"
#include "core/DBManager.h"
#include "platform/Log.h"

namespace {

using Kind = DataMaster::BallType;
using BombKind = DataMaster::BombType;
using BossKind = DataMaster::BossType;

constexpr float dropInHeight = 6.0f;
constexpr float leftColumn = -1.75f;
constexpr float columnStep = 1.75f;
// Half of columnStep, which gives drops five columns from -1.75 to 1.75 instead of three.
constexpr float dropColumnStep = 0.875f;
// Shifts each drop a little further right by its number, so two drops drawn for the same column do
// not enter at exactly the same x.
constexpr float dropStagger = 0.02f;
constexpr int keyBubbleColumns[] = {0, -1, 1, -2, 2};
constexpr int dropKindCount = 4;
// Stage 14 shows its drops in the order of the ones still to come.
constexpr int countedDropsStage = 14;

// Callers must accept null: they test the result and go on with their own defaults.
const DBManager* Db() {
    const DBManager* db = DBManager::GetInstance();
    if (db == nullptr) platform::LogError("GameMaster: the scene has no stage database; pieces take the default record");
    return db;
}

// Saucers and jails come in at x = -1.75 or 0.
platform::Vec2 SaucerColumn(platform::Random& random) {
    return {static_cast<float>(random.Next(0, 2)) * columnStep + leftColumn, dropInHeight};
}

// The list's first entry, taken off it; none when it is empty.
std::optional<int> TakeFirst(std::vector<int>& entries) {
    // front() on an empty vector is undefined, so this test has to stay ahead of it.
    if (entries.empty()) return std::nullopt;
    const int entry = entries.front();
    entries.erase(entries.begin());
    return entry;
}

// Entries 0-4 are of the first hit-point class, 5-9 of the second.
int HpClass(int entry) { return entry > 4 ? 1 : 0; }

// A saucer with no hit points could never leave the board.
int SaucerHp(int hp, const char* kind) {
    if (hp >= 1) return hp;
    platform::LogWarning(std::string("The stage gives ") + kind + " saucers " + std::to_string(hp) +
                         " hit points; they take 1");
    return 1;
}

// Any letter other than B or C, including a missing one, makes a normal boss.
BossKind BossKindOf(char16_t letter) {
    if (letter == u'B') return BossKind::Water;
    if (letter == u'C') return BossKind::Ice;
    return BossKind::Normal;
}

// End stands for no shield, and CreateBossBall relies on that to decide whether the hit-point
// number is shown at once.
BombKind ShieldOf(char16_t letter) {
    switch (letter) {
        case u'A': return BombKind::BombS;
        case u'B': return BombKind::BombMHor;
        case u'C': return BombKind::BombL;
        case u'D': return BombKind::BombSX;
        case u'E': return BombKind::BombM;
        case u'F': return BombKind::BombXL;
        default: return BombKind::End;
    }
}

}  // namespace

// typeIndex packs colour and hit-point class into one number: with five colours, 7 is colour 2 of
// the second class.
Ball* GameMaster::CreateUFOBall(int typeIndex) {
    Ball* ball = PopPoolBall();
    if (ball == nullptr) return nullptr;
    // GetUfoIndex finds an inactive marker but does not reserve it. SetUFOHpTarget below activates
    // it, so no other piece may ask for an index in between.
    ball->InitUFO(typeIndex % colourCount, SaucerHp(ufoHpMaxs[HpClass(typeIndex)], "plain"), GetUfoIndex());
    ball->SetLocalPosition(SaucerColumn(rand));
    ballList.push_back(ball->Handle());
    // The marker has to be attached first, since ChangeUFOHpUI returns without drawing when the
    // marker's parent is not this ball.
    SetUFOHpTarget(ball);
    ChangeUFOHpUI(ball);
    --leftUFOCountAll;
    return ball;
}

void GameMaster::CreateUFOBall() {
    if (const std::optional<int> entry = TakeFirst(ufoEntry)) CreateUFOBall(*entry);
}

// isDoubleCover picks the hit-point table, the counter and the cover together. Unlike the plain
// saucer, this method does not itself attach a hit-point marker.
Ball* GameMaster::CreateUFOCoverBall(int typeIndex, bool isDoubleCover) {
    Ball* ball = PopPoolBall();
    if (ball == nullptr) return nullptr;
    const auto& hps = isDoubleCover ? ufoCover2HpMaxs : ufoCoverHpMaxs;
    ball->InitUFO(typeIndex % colourCount, SaucerHp(hps[HpClass(typeIndex)], "covered"), GetUfoIndex());
    ball->SetLocalPosition(SaucerColumn(rand));
    ballList.push_back(ball->Handle());
    --(isDoubleCover ? leftUFOCover2CountAll : leftUFOCoverCountAll);
    ball->AddUfoCover(isDoubleCover);
    // Covered, it is a rock-kind piece: links mark and hit it through the rock list.
    rockList.push_back(ball->Handle());
    return ball;
}

void GameMaster::CreateUFOBallCover() {
    if (const std::optional<int> entry = TakeFirst(ufoCoverEntry)) CreateUFOCoverBall(*entry, false);
}

void GameMaster::CreateUFOBallCover2() {
    if (const std::optional<int> entry = TakeFirst(ufoCover2Entry)) CreateUFOCoverBall(*entry, true);
}

// The three kinds run the same steps on separate data: a total still to come, goal counts per
// entry and two hit-point classes. left and counts point at the members themselves, so the
// decrements at the end change the game state.
void GameMaster::CreateJailBall(int coverType) {
    const int s = CurrentStageNum();
    const DBManager* db = Db();
    int* left = &leftJailCountAll;
    std::array<int, 10>* counts = &jailGoalCounts;
    std::array<int, 2> hps{};
    if (coverType == 2) {
        left = &leftJailCover2CountAll;
        counts = &jailCover2GoalCounts;
        if (db != nullptr) hps = db->GetJailCover2Hps(s, missionStep);
    } else if (coverType == 1) {
        left = &leftJailCoverCountAll;
        counts = &jailCoverGoalCounts;
        if (db != nullptr) hps = db->GetJailCoverHps(s, missionStep);
    } else if (db != nullptr) {
        hps = db->GetJailHpCounts(s, missionStep);
    }
    // Tested before the pool is touched, so a finished kind takes no ball out of it.
    if (*left <= 0) return;
    Ball* ball = PopPoolBall();
    if (ball == nullptr) return;

    // Entries are used up in order. With counts 0, 0, 2, 0, 0, 0, 1 the first two jails are entry
    // 2 (colour 2, first class), the next is entry 6, which with five colours is colour 1 of the
    // second class.
    const auto first = std::ranges::find_if(*counts, [](int count) { return count > 0; });
    const int entry = first == counts->end() ? 0 : static_cast<int>(first - counts->begin());
    // The piece is set up as a saucer with 1 hit point and then turned into a jail; the number
    // shown later is its lockCount, not those hit points.
    ball->InitUFO(entry % colourCount, 1, GetUfoIndex());
    ball->InitJailBall(hps[HpClass(entry)]);
    // A covered jail goes into rockList and gets no number here, while a bare one takes its marker
    // at once.
    if (coverType == 2 || coverType == 1) {
        ball->AddJailCover(coverType == 2);
        rockList.push_back(ball->Handle());
    } else {
        SetUFOHpTarget(ball);
        ChangeUFOHpUI(ball, ball->lockCount);
    }
    ball->SetLocalPosition(SaucerColumn(rand));
    ballList.push_back(ball->Handle());
    // The total and the entry's own count describe the same jails, so they have to fall together.
    --*left;
    --(*counts)[static_cast<std::size_t>(entry)];
}

// The caller sets the position. The saucer gets 1 hit point, and its marker shows timeCount
// instead.
Ball* GameMaster::CreateTBombBall(int typeIndex, int timeCount) {
    Ball* ball = PopPoolBall();
    if (ball == nullptr) return nullptr;
    const int colour = typeIndex % colourCount;
    ball->InitUFO(colour, 1, GetUfoIndex());
    // Has to precede ChangeUFOHpUI, which reads the ball's timeCount to choose black for a running
    // bomb.
    ball->InitTimeBombBall(colour, timeCount);
    ballList.push_back(ball->Handle());
    SetUFOHpTarget(ball);
    ChangeUFOHpUI(ball, timeCount);
    --leftTimeBombCountAll;
    return ball;
}

// Joins both lists: ballList as a piece of the board and rockList as a rock-kind piece. No counter
// falls here, and the caller sets the position.
Ball* GameMaster::CreateSnowBall() {
    Ball* ball = PopPoolBall();
    if (ball == nullptr) return nullptr;
    ball->InitSnowBall();
    rockList.push_back(ball->Handle());
    ballList.push_back(ball->Handle());
    return ball;
}

Ball* GameMaster::CreateRockBall(int hp) {
    Ball* ball = PopPoolBall();
    if (ball == nullptr) return nullptr;
    ball->InitRock(hp);
    rockList.push_back(ball->Handle());
    ballList.push_back(ball->Handle());
    return ball;
}

Ball* GameMaster::CreateDangleKeyBubbleBall(int typeIndex) {
    // Refused before the pool is touched, so a bad code costs neither a ball nor a count.
    if (typeIndex < 0) {
        platform::LogWarning("A key bubble of colour code " + std::to_string(typeIndex) + " is passed over");
        return nullptr;
    }
    Ball* ball = PopPoolBall();
    if (ball == nullptr) return nullptr;
    ball->InitDangleKeyBubble(typeIndex);
    ballList.push_back(ball->Handle());
    dangleKeyBubbleList.push_back(ball->Handle());
    --leftDangleKeyBubbleCountAll;
    return ball;
}

// The position is set here because the overload with a colour code leaves it to its caller. The
// five columns from -2 to 2 are equally likely.
void GameMaster::CreateDangleKeyBubbleBall() {
    const std::optional<int> entry = TakeFirst(dangleKeyBubbleEntry);
    if (!entry) return;
    Ball* ball = CreateDangleKeyBubbleBall(*entry);
    if (ball == nullptr) return;
    const int column = keyBubbleColumns[rand.Next(0, static_cast<int>(std::size(keyBubbleColumns)))];
    ball->SetLocalPosition({static_cast<float>(column), dropInHeight});
}

Ball* GameMaster::CreateBossBall() {
    Ball* ball = PopPoolBall();
    if (ball == nullptr) return nullptr;
    const DBManager* db = Db();
    const int s = CurrentStageNum();
    // Only a normal boss can carry a shield, so the special type is not even read for water and
    // ice. Without a database the boss is normal and unshielded.
    const BossKind kind = db != nullptr ? BossKindOf(db->GetBossType(s, missionStep)) : BossKind::Normal;
    const BombKind shield =
        kind == BossKind::Normal && db != nullptr ? ShieldOf(db->GetSpecialBossType(s, missionStep)) : BombKind::End;
    // The tutorial boss enters in the middle; others draw one of -1.75, 0 and 1.75.
    const float x = IsTutorialMission ? 0.0f : static_cast<float>(rand.Next(0, 3)) * columnStep + leftColumn;
    ball->SetLocalPosition({x, dropInHeight});
    ball->InitBoss(kind, shield);
    // A shielded boss enters without a number, and parking the marker also clears one left on an
    // earlier boss.
    if (shield == BombKind::End) {
        SetBossHpTarget(ball);
    } else {
        ResetBossHpUI();
    }
    // The boss is tracked through this handle and is not added to ballList here.
    bossBall = ball->Handle();
    --leftBoss;
    return ball;
}

Ball* GameMaster::CreateDropBall(int coverIndex) {
    Ball* ball = PopPoolBall();
    if (ball == nullptr) return nullptr;
    // The number of drops already made, found from what is left in all three cover classes. With a
    // maximum of 6 and 2, 1 and 1 left, k is 2, the third drop. It must be read before the
    // counters below change.
    const int k = dropGoalCountMax - dropGoalCountAll - dropCoverGoalCountAll - dropCover2GoalCountAll;
    // Character k of dropEntry marks a big drop with '1'; past the end of the text the drop is
    // small.
    const bool big = k >= 0 && k < static_cast<int>(dropEntry.size()) && dropEntry[static_cast<std::size_t>(k)] == '1';
    // For k = 2 and a draw of 3 this is 0.04 + 2.625 - 1.75 = 0.915.
    const float x = static_cast<float>(k) * dropStagger +
                    (static_cast<float>(rand.Next(0, 5)) * dropColumnStep + leftColumn);
    ball->SetLocalPosition({x, dropInHeight});

    // Without the shifts below, the kinds simply cycle 0, 1, 2, 3.
    const int q = k % dropKindCount;
    int kind = q;
    const int stage = CurrentStageNum();
    if (stage == countedDropsStage) {
        // Only uncovered drops count here: with 3, 2 and 1 left the kinds are 3, 2 and 1, and any
        // other count gives 0.
        kind = dropGoalCountAll >= 1 && dropGoalCountAll <= 3 ? dropGoalCountAll : 0;
    } else {
        const DBManager* db = Db();
        int startCount = 0;
        if (db != nullptr && coverIndex >= 0 && coverIndex <= 2) {
            startCount = coverIndex == 0   ? db->GetDropStartCount(stage, missionStep)
                         : coverIndex == 1 ? db->GetDropCoverStartCount(stage, missionStep)
                                           : db->GetDropCover2StartCount(stage, missionStep);
        }
        const bool coverKnown = coverIndex >= 0 && coverIndex <= 2;
        // Four drops at the start take the plain cycle, so the first four all differ.
        if (coverKnown && startCount == 4) {
            kind = q;
        } else if (coverKnown && startCount == 3) {
            // Only the first drop varies, to kind 3 or 0. The next two are 1 and 2, so the opening
            // three always differ.
            if (k == 0) kind = (rand.Next(3, 5) + q) % dropKindCount;
        } else if (k % 2 == 0) {
            // Even drops shift by 2, 3 or 4 and odd ones keep q. Drop 0 can be 2, 3 or 0 but never
            // 1, the kind of drop 1, so an even drop never matches the odd one right after it.
            kind = (rand.Next(2, 5) + q) % dropKindCount;
        }
    }

    ball->InitDrop(kind, big);
    // Drops are kept in seedBallList and are not added to ballList here.
    seedBallList.push_back(ball->Handle());
    if (coverIndex == 2) {
        ball->AddDropCover(true);
        --dropCover2GoalCountAll;
    } else if (coverIndex == 1) {
        ball->AddDropCover(false);
        --dropCoverGoalCountAll;
    } else {
        // Also reached for a coverIndex outside 0 to 2, which is counted as uncovered.
        --dropGoalCountAll;
    }
    return ball;
}

Ball* GameMaster::CreateReaperBall(const std::array<bool, colourCount>& isMarked, int reaperLockCount,
                                   int reaperTypeNum) {
    Ball* ball = PopPoolBall();
    if (ball == nullptr) return nullptr;
    ChangeToLinkBall(ball, false);
    // Two separate markers are looked up, one for the colour marks and one for the number. The
    // next calls attach them, which is what takes them out of the free ones.
    ball->InitReaperBall(isMarked, reaperLockCount, GetReaperIndex(), GetUfoIndex(), reaperTypeNum);
    SetJailBallTarget(ball, isMarked);
    SetUFOHpTarget(ball);
    ChangeUFOHpUI(ball, reaperLockCount);
    // Neither the position nor reaperList is handled here; PlaceReapers does both.
    return ball;
}

// Enters no list and lowers no counter, so the caller has to keep track of the returned ball.
Ball* GameMaster::CreateLinkBall() {
    Ball* ball = PopPoolBall();
    if (ball == nullptr) return nullptr;
    ball->InitLink();
    ball->SetLocalPosition({0.0f, dropInHeight});
    return ball;
}
