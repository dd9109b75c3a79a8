#include "scene/PiecesSection.h"

#include <array>
#include <string_view>
#include <utility>

#include "board/Ball.h"
#include "board/GameMaster.h"
#include "platform/Node.h"

namespace {

std::string_view KindName(DataMaster::BallType kind) {
    static constexpr std::array<std::string_view, 15> names = {
        "Yellow", "Green", "Blue", "Purple", "White", "End", "Bomb", "Boss",
        "Rock",   "Drop",  "Link", "UFO",    "Over",  "Cloud", "DangleKeyBubble"};
    const auto index = static_cast<std::size_t>(ToInt(kind));
    return index < names.size() ? names[index] : "End";
}

std::string_view BombName(DataMaster::BombType kind) {
    static constexpr std::array<std::string_view, 8> names = {"BombS", "BombSX", "BombMHor", "BombMVer",
                                                              "BombM", "BombL",  "BombXL",   "End"};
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
    nlohmann::json names = nlohmann::json::array();
    for (const auto& [name, set] : flags) {
        if (set) names.push_back(name);
    }
    return names;
}

}  // namespace

std::optional<nlohmann::json> PiecesSection(MainScene& mainScene) {
    const auto* master = mainScene.GetScene().Managers().Find<GameMaster>();
    if (master == nullptr) return std::nullopt;
    nlohmann::json pieces = nlohmann::json::array();
    for (const BallHandle& handle : master->ballList) {
        const Ball* ball = handle.Get();
        if (ball == nullptr) continue;
        const platform::Vec2 world = ball->GetNode().WorldPosition();
        pieces.push_back({{"id", handle.Id()},
                          {"num", ball->BallNum},
                          {"type", KindName(ball->BallType())},
                          {"bomb", BombName(ball->BombType())},
                          {"x", world.x},
                          {"y", world.y},
                          {"hp", ball->Hp()},
                          {"dead", ball->IsDead()},
                          {"flags", Flags(*ball)},
                          {"colorBoxType", ball->colorBoxType},
                          {"frogType", ball->frogType},
                          {"preBallType", KindName(ball->preBallType)},
                          {"linkedGoldKeyNum", ball->linkedGoldKeyNum},
                          {"shown", ball->GetNode().ActiveSelf()}});
    }
    return pieces;
}
