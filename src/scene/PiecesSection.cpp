/*
 * Describes the pieces on the board as a JSON array, one object per piece, without changing the
 * board. PiecesSection finds the GameMaster, BoardPieces merges its lists into one run of handles,
 * and each handle that still resolves becomes an object filled in by the small helpers. Enum
 * values become words through tables indexed by the enumerator's number, so a table has to keep
 * the order of its DataMaster enum. A piece without flags, closed locks or a marker still has
 * those keys, with an empty array or string.
 */
#include "scene/PiecesSection.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/Ball.h"
#include "board/GameMaster.h"
#include "core/ResourceManager.h"
#include "platform/Node.h"
#include "platform/Widgets.h"

namespace {

std::string_view KindName(DataMaster::BallType kind) {
    // Each entry stands at its BallType number. "End" holds place 5, between "White" and "Bomb",
    // and is also the answer for a number outside the table.
    static constexpr std::array<std::string_view, 15> names = {
        "Yellow", "Green", "Blue", "Purple", "White", "End", "Bomb", "Boss",
        "Rock",   "Drop",  "Link", "UFO",    "Over",  "Cloud", "DangleKeyBubble"};
    // A negative number becomes a huge size_t here, so the single comparison below rejects both
    // ends: -1 and 15 both give "End".
    const auto index = static_cast<std::size_t>(ToInt(kind));
    return index < names.size() ? names[index] : "End";
}

nlohmann::json Flags(const Ball& ball) {
    const std::pair<std::string_view, bool> flags[] = {
        {"IsMarked", ball.IsMarked()},         {"IsItemBomb", ball.IsItemBomb()},   {"isSnowBall", ball.isSnowBall},
        {"isIceBall", ball.isIceBall},         {"isBatBox", ball.isBatBox},         {"isGhostBox", ball.isGhostBox},
        {"isCoverWeb", ball.isCoverWeb},       {"isCoverFrog", ball.isCoverFrog},   {"isCoverUfo", ball.isCoverUfo},
        {"isCoverUfo2", ball.isCoverUfo2},     {"isCoverJail", ball.isCoverJail},   {"isCoverJail2", ball.isCoverJail2},
        {"isCoverDrop", ball.isCoverDrop},     {"isCoverDrop2", ball.isCoverDrop2}, {"isCoverBox", ball.isCoverBox},
        {"isCoverBox2", ball.isCoverBox2},     {"isBig", ball.isBig},               {"isReaperBall", ball.isReaperBall},
        {"isDamageTime", ball.isDamageTime},   {"isEnableSE", ball.isEnableSE},     {"isColorBox", ball.isColorBox},
        {"isKeyColorBox", ball.isKeyColorBox}, {"isBreakableWall", ball.isBreakableWall},
    };
    // Starting from an explicit array keeps a piece with no flag set as [] in the output; a
    // default json value would be null.
    nlohmann::json names = nlohmann::json::array();
    for (const auto& [name, set] : flags) {
        if (set) names.push_back(name);
    }
    return names;
}

std::string_view BossName(DataMaster::BossType kind) {
    static constexpr std::array<std::string_view, 4> names = {"Normal", "Water", "Ice", "End"};
    const auto index = static_cast<std::size_t>(ToInt(kind));
    return index < names.size() ? names[index] : "End";
}

// The colours whose lock on a reaper is still closed.
nlohmann::json LockedColours(const Ball& ball) {
    nlohmann::json colours = nlohmann::json::array();
    if (!ball.isReaperBall) return colours;
    // The place in isJailComp is read as a BallType, so a false at place 1 is reported as "Green".
    for (std::size_t c = 0; c < ball.isJailComp.size(); ++c) {
        if (!ball.isJailComp[c]) colours.push_back(KindName(static_cast<DataMaster::BallType>(c)));
    }
    return colours;
}

// Reads a digit back from its picture: the place of the matching sprite in countSprites is the
// digit. A null renderer, a switched-off node or a sprite outside the list gives an empty string.
std::string ShownDigit(const platform::SpriteRenderer* digit, const ResourceManager& r) {
    if (digit == nullptr || !digit->GetNode().ActiveSelf()) return "";
    for (int d = 0; d < r.countSprites.Length(); ++d) {
        if (digit->sprite == r.countSprites[d]) return std::to_string(d);
    }
    return "";
}

// The number the piece's hit-point marker shows; empty when none rides on it.
std::string MarkerNumber(const GameMaster& master, const Ball& ball) {
    // ufoIndex picks one slot in GameMaster's parallel marker arrays. Its range is checked while
    // it is still signed, before the cast.
    const int i = ball.ufoIndex;
    if (i < 0 || i >= GameMaster::ufoMarkerCount) return "";
    const auto index = static_cast<std::size_t>(i);
    const platform::Node* marker = master.objImageUFOHps[index];
    // The slot number alone is not enough: the marker must also be a child of this piece's node,
    // or the piece would report a number riding on another one.
    if (marker == nullptr || !marker->ActiveSelf() || marker->Parent() != &ball.GetNode()) return "";
    const ResourceManager& r = Ball::Resources();
    // The digits are joined as text, not added: pictures 1 and 2 give "12", and a 7 with the tens
    // digit hidden gives "7".
    return ShownDigit(master.spriteUFOHPTens[index], r) + ShownDigit(master.spriteUFOHPOnes[index], r);
}

// Every piece on the board once: the board list, then the pieces kept apart from it.
std::vector<BallHandle> BoardPieces(const GameMaster& master) {
    // A copy, so the additions below leave the master's own list as it was.
    std::vector<BallHandle> pieces = master.ballList;
    const auto add = [&pieces](const BallHandle& handle) {
        // An empty handle is dropped, and a piece already gathered, for instance a boss that is
        // also in ballList, is not added twice.
        if (handle && std::ranges::find(pieces, handle) == pieces.end()) pieces.push_back(handle);
    };
    add(master.bossBall);
    for (const std::vector<BallHandle>* list : {&master.seedBallList, &master.reaperList, &master.cloudList}) {
        for (const BallHandle& handle : *list) add(handle);
    }
    return pieces;
}

}  // namespace

std::string_view BombTypeName(DataMaster::BombType kind) {
    static constexpr std::array<std::string_view, 8> names = {"BombS", "BombSX", "BombMHor", "BombMVer",
                                                              "BombM", "BombL",  "BombXL",   "End"};
    const auto index = static_cast<std::size_t>(ToInt(kind));
    return index < names.size() ? names[index] : "End";
}

std::optional<nlohmann::json> PiecesSection(MainScene& mainScene) {
    const auto* master = mainScene.GetScene().Managers().Find<GameMaster>();
    // Without a GameMaster the section is absent, while a board with no pieces gives an empty
    // array; a caller can tell the two apart.
    if (master == nullptr) return std::nullopt;
    nlohmann::json pieces = nlohmann::json::array();
    for (const BallHandle& handle : BoardPieces(*master)) {
        const Ball* ball = handle.Get();
        // A handle whose ball no longer resolves is skipped, so the array can be shorter than the
        // gathered list. Dead or hidden pieces that do resolve stay in, told apart by "dead" and
        // "shown".
        if (ball == nullptr) continue;
        const platform::Vec2 world = ball->GetNode().WorldPosition();
        pieces.push_back({{"id", handle.Id()},
                          {"num", ball->BallNum},
                          {"type", KindName(ball->BallType())},
                          {"bomb", BombTypeName(ball->BombType())},
                          {"x", world.x},
                          {"y", world.y},
                          {"hp", ball->Hp()},
                          {"dead", ball->IsDead()},
                          {"flags", Flags(*ball)},
                          {"colorBoxType", ball->colorBoxType},
                          {"frogType", ball->frogType},
                          {"preBallType", KindName(ball->preBallType)},
                          {"linkedGoldKeyNum", ball->linkedGoldKeyNum},
                          {"shown", ball->GetNode().ActiveSelf()},
                          {"ufoType", KindName(ball->UFOType())},
                          {"lockCount", static_cast<int>(ball->lockCount)},
                          {"timeCount", static_cast<int>(ball->timeCount)},
                          {"reaperLockCount", ball->reaperLockCount},
                          {"locked", LockedColours(*ball)},
                          {"bossType", BossName(ball->bossType)},
                          {"dropType", ball->DropTypeIndex()},
                          {"marker", MarkerNumber(*master, *ball)}});
    }
    return pieces;
}
