/*
 * Takes a snapshot of the running stage as one JSON object for a bot that plays through the
 * automation protocol. The entry point at the end finds the managers in the scene, and the helpers
 * above it each turn one part of their state into JSON: goals, walls, dangle slots, phase and
 * tutorial. Everything is read afresh at each call through const access, and nothing is cached
 * between calls. Null stands for "nothing there" in many fields, such as an unheld slot or a hand
 * that is not shown, so a reader must tell it apart from zero.
 */
#include "scene/GameSection.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>
#include <string_view>

#include "board/Ball.h"
#include "board/GameMaster.h"
#include "core/PlayerInfoManager.h"
#include "hud/UIManager.h"
#include "platform/Node.h"
#include "platform/Tween.h"
#include "scene/PiecesSection.h"
#include "stage/Wall.h"

namespace {

using Goal = DataMaster::GoalType;

// The table is indexed by the enum's number, so its order has to follow the enum. A value past the
// table gives "End", and so does a negative one, which becomes a huge index in the cast. The
// spellings are protocol output: correcting one changes what clients receive.
std::string_view ItemTypeName(DataMaster::ItemType type) {
    static constexpr std::array<std::string_view, 5> names = {"Hammer", "Rainbow", "Pallette", "Bomb", "BombM"};
    const auto index = static_cast<std::size_t>(ToInt(type));
    return index < names.size() ? names[index] : "End";
}

// What the goal panel shows for a goal kind: its counter, or null once the goal is met.
nlohmann::json GoalCounter(const GameMaster& m, Goal kind) {
    // The counter is a template parameter because the goals keep different types, which the JSON
    // type converts by itself. The flag alone decides on null: a counter at 0 whose goal is not
    // yet flagged as met is still reported as 0.
    const auto shown = [](bool isDone, const auto& counter) -> nlohmann::json {
        if (isDone) return nullptr;
        return counter;
    };
    // There is no default label, so a compiler that warns about unhandled enum values can point
    // out a new kind. Until it gets a case, such a kind reports null, just like a goal that is
    // met.
    switch (kind) {
        case Goal::Star: return shown(m.isClearStarGoal, m.starGoalCounts);
        case Goal::Special: return shown(m.isClearSpecialGoal, m.bombGoalCounts);
        case Goal::Score: return shown(m.isClearScoreGoal, m.scoreGoal);
        case Goal::Boss: return shown(m.isClearBossGoal, m.leftBoss);
        case Goal::Rock: return shown(m.isClearRockGoal, m.rockGoalCount);
        case Goal::Jelly: return shown(m.isClearJellyGoal, m.jellyGoalCount);
        case Goal::Drop: return shown(m.isClearDropGoal, m.dropGoalCount);
        case Goal::UFO: return shown(m.isClearUFOGoal, m.leftUFO);
        case Goal::Over: return shown(m.isClearOverGoal, m.leftOver);
        case Goal::ClearAllStar: return shown(m.isClearAllStarGoal, m.clearStarGoalCounts);
        case Goal::Combo: return shown(m.isClearComboGoal, m.comboGoalCountMax);
        case Goal::Frog: return shown(m.isClearFrogGoal, m.leftFrogCount);
        case Goal::Ice: return shown(m.isClearIceGoal, m.leftIceCount);
        case Goal::SpiderWeb: return shown(m.isClearWebGoal, m.leftWebCount);
        case Goal::Jail: return shown(m.isClearJailGoal, m.leftJailCount);
        case Goal::Reaper: return shown(m.isClearReaperGoal, m.leftReaperCount);
        case Goal::TimeBomb: return shown(m.isClearTimeBombGoal, m.leftTimeBombCount);
        case Goal::Bat: return shown(m.isClearBatGoal, m.batGoalCount);
        case Goal::Ghost: return shown(m.isClearGhostGoal, m.ghostGoalCount);
        case Goal::GoldKey: return shown(m.isClearGoldKeyGoal, m.leftGoldKeyCount);
        case Goal::Cloud: return shown(m.isClearCloudGoal, m.leftCloudCount);
        case Goal::ColorBox: return shown(m.isClearColorBoxGoal, m.colorBoxGoalCounts);
        case Goal::End: break;
    }
    return nullptr;
}

// The fixed walls of the step, where they stand and which picture each shows.
nlohmann::json Walls(const GameMaster& m) {
    // Made an array from the start, so a step without walls answers [] and not null.
    nlohmann::json walls = nlohmann::json::array();
    for (const platform::Node* node : m.wallList) {
        // The list can still hold empty or destroyed nodes. Skipping them means that an index in
        // the reply need not match the index in `wallList`.
        if (node == nullptr || node->IsDestroyed()) continue;
        const Wall* wall = node->GetComponent<Wall>();
        std::string kind = "ball";
        if (wall != nullptr && wall->objWallSkull != nullptr && wall->objWallSkull->ActiveSelf()) kind = "skull";
        // Tested after the skull, so the gear wins when both are active. A node without a Wall
        // component keeps "ball".
        if (wall != nullptr && wall->objWallGear != nullptr && wall->objWallGear->ActiveSelf()) kind = "gear";
        const platform::Vec2 world = node->WorldPosition();
        walls.push_back({{"x", world.x}, {"y", world.y}, {"kind", kind}});
    }
    return walls;
}

// The step's dangle slots: the key points still needed, the key colour code, the piece held and
// the countdown of a held time bomb.
nlohmann::json Dangles(const GameMaster& m) {
    nlohmann::json dangles = nlohmann::json::array();
    // Empty slots are reported as well, so the position in the array is the slot's number.
    for (std::size_t slot = 0; slot < GameMaster::dangleSlotCount; ++slot) {
        const BallHandle& held = m.ballDangles[slot];
        dangles.push_back({{"hp", m.dangleHps[slot]},
                           {"color", m.dangleColors[slot]},
                           {"held", held ? nlohmann::json(held.Id()) : nlohmann::json(nullptr)},
                           {"timer", m.dangleTimers[slot]}});
    }
    return dangles;
}

// Where the stage stands, as a bot needs to know it.
std::string_view Phase(const GameMaster& m) {
    // The order of the tests is the priority. A pending game over hides everything else, and a
    // running clear sequence is named before the game mode is looked at, so it is not mistaken for
    // "ended". With game mode off, only a running StartProcess separates "starting" from "ended".
    if (m.isWaitGameOver) return "waitingForGameOver";
    if (m.IsRunning("PlayStageClear")) return "clearing";
    if (!m.IsGameMode) return m.IsRunning("StartProcess") ? "starting" : "ended";
    return m.isPlayable ? "playing" : "paused";
}

// The continue popup of either kind is open: the stage is lost unless the player takes it.
bool IsContinueOffered() {
    // Without a UI manager no popup can be open, so the answer is false.
    const UIManager* ui = UIManager::GetInstance();
    return ui != nullptr && (ui->IsActivedContinuePopup() || ui->IsActivedRankContinuePopup());
}

// The canvas's middle, in the `canvas` touch space (origin at the top left).
constexpr platform::Vec2 canvasHalf{360.0f, 640.0f};
// The hand taps on a piece whose interface point lies within a ball's radius of it.
constexpr float handReach = 36.0f;

// The id of the live piece the tutorial hand taps on, or null when it points elsewhere.
nlohmann::json PieceUnderHand(const GameMaster& m, const UIManager& ui, platform::Vec2 hand) {
    nlohmann::json found = nullptr;
    // Serves as both the limit and the best distance so far. With pieces 30, 12 and 20 away, the
    // first sets it to 30, the second to 12, and the third is refused. The comparison is strict: a
    // piece exactly 36 away does not count, and of two equally near the earlier one stays.
    float nearest = handReach;
    for (const BallHandle& handle : m.ballList) {
        const Ball* ball = handle.Get();
        if (ball == nullptr || ball->IsDead()) continue;
        const platform::Vec2 at = ball->Position();
        // The piece's board position is converted to interface coordinates first, since the hand's
        // position is given in those.
        const platform::Vec2 point = ui.ChangeUIVector(at.x, at.y);
        const float distance = std::hypot(point.x - hand.x, point.y - hand.y);
        if (distance < nearest) {
            nearest = distance;
            found = handle.Id();
        }
    }
    return found;
}

// The tutorial the player sees now and what it asks of them: the picture or small tip in the
// frame, the piece the hand taps, the glowing link, and the button it waits for a tap on.
nlohmann::json Tutorial(const GameMaster& m, const UIManager* ui) {
    nlohmann::json shown = nullptr;
    nlohmann::json hand = nullptr;
    bool isFocusShown = false;
    bool isForceLifted = false;
    if (ui != nullptr) {
        if (ui->IsActivedTutorialFrame()) {
            shown = {{"kind", ui->IsShownTutoSmall() ? "small" : "picture"}, {"picture", ui->ShownTutoStep()}};
        }
        // The position is taken from the parent of the node that carries the tween, and the hand
        // counts as shown only while that parent is active along with all its ancestors.
        const platform::Node* holder = ui->tweenPosTutorialHand != nullptr ? ui->tweenPosTutorialHand->GetNode().Parent() : nullptr;
        if (holder != nullptr && holder->ActiveInHierarchy()) {
            const platform::Vec2 at = holder->localPosition.XY();
            // Turns a point measured from the middle with y up into one measured from the top left
            // with y down: (-60, 100) becomes (300, 540). The piece search gets the unconverted
            // point, because it compares in interface coordinates.
            hand = {{"x", canvasHalf.x + at.x}, {"y", canvasHalf.y - at.y}, {"piece", PieceUnderHand(m, *ui, at)}};
        }
        isFocusShown = ui->transTutorialFocusBox != nullptr && ui->transTutorialFocusBox->ActiveInHierarchy();
        isForceLifted = ui->objForceButtonHandEffect != nullptr && ui->objForceButtonHandEffect->ActiveInHierarchy();
    }
    // At most one button is named. If several are active, the tutorial frame's comes before the
    // focus box's, and the lifted button comes last.
    nlohmann::json waitsFor = nullptr;
    if (m.IsActiveTutoFrameButton()) {
        waitsFor = "TutoFrameButton";
    } else if (m.objTutoboxButton != nullptr && m.objTutoboxButton->ActiveInHierarchy()) {
        waitsFor = "TutoFocusBoxButton";
    } else if (isForceLifted) {
        waitsFor = "ForceButton";
    }
    // Stays an empty array outside a tutorial mission, even if the recommended list holds pieces.
    nlohmann::json link = nlohmann::json::array();
    if (m.IsTutorialMission) {
        for (const BallHandle& handle : m.recommandList) {
            if (handle) link.push_back(handle.Id());
        }
    }
    return {{"mode", m.IsTutorialMission}, {"step", m.tutorialStep}, {"shown", std::move(shown)},
            {"hand", std::move(hand)},     {"link", std::move(link)},  {"focus", isFocusShown},
            {"waitsFor", std::move(waitsFor)}};
}

}  // namespace

// Gives no value outside the game view or when the game master or the player manager is missing. A
// missing UI manager is tolerated: the tutorial part then reports nothing shown.
std::optional<nlohmann::json> GameSection(MainScene& mainScene) {
    if (mainScene.CurrentView() != "game") return std::nullopt;
    const auto* master = mainScene.GetScene().Managers().Find<GameMaster>();
    const auto* player = mainScene.GetScene().Managers().Find<PlayerInfoManager>();
    const auto* ui = mainScene.GetScene().Managers().Find<UIManager>();
    if (master == nullptr || player == nullptr) return std::nullopt;

    nlohmann::json goals = nlohmann::json::object();
    // A goal that is met keeps its key with a null value, so a client can still see that the step
    // asked for it. Kinds that share a name would share one key, the last one written winning.
    for (const Goal kind : master->goalTypes) goals[std::string(GoalTypeName(kind))] = GoalCounter(*master, kind);
    // Keeps the list's order but drops handles that no longer lead to a piece, so the result can
    // be shorter than the list.
    const auto ids = [](const std::vector<BallHandle>& list) {
        nlohmann::json found = nlohmann::json::array();
        for (const BallHandle& handle : list) {
            if (handle) found.push_back(handle.Id());
        }
        return found;
    };
    // The JSON library sorts object keys by default, so the order written here is not the order in
    // the reply. The item type is reported only while item mode is on; otherwise it is "End",
    // whatever type the master still holds. Any limit other than Time is reported as "Turn".
    return nlohmann::json{{"stage", player->StageNum()},
                          {"phase", std::string(Phase(*master))},
                          {"missionStep", master->missionStep},
                          {"missionStepMax", master->missionStepMax},
                          {"limitType", master->limitType == DataMaster::LimitType::Time ? "Time" : "Turn"},
                          {"leftTurn", master->leftTurn},
                          {"leftTime", master->leftTime},
                          {"score", player->Score()},
                          {"isPlayable", master->isPlayable},
                          {"isGameMode", master->IsGameMode},
                          {"isStageClear", master->isStageClear},
                          {"comboCount", master->comboCount},
                          {"retryCount", master->retryCount},
                          {"continueOffered", IsContinueOffered()},
                          {"continuePrice", master->ContinuePrice()},
                          {"maxLinkCount", master->maxLinkCount},
                          {"goals", std::move(goals)},
                          {"selected", ids(master->checkList)},
                          {"hint", ids(master->ShownHint())},
                          {"itemType", std::string(ItemTypeName(master->isUseItemMode ? master->itemType
                                                                                      : DataMaster::ItemType::End))},
                          {"selectBomb", std::string(BombTypeName(master->selectBomb))},
                          {"isBombPlaying", master->isBombPlaying},
                          {"walls", Walls(*master)},
                          {"bossHp", master->bossHp},
                          {"leftBoss", master->leftBoss},
                          {"dangles", Dangles(*master)},
                          {"tutorial", Tutorial(*master, ui)}};
}
