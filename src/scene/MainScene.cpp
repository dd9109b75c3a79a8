/*
 * Assembles the whole game scene in one constructor and then answers for it: which view is shown,
 * whether a stage can be played, and starting one. The constructor fills the scene with managers
 * and nodes step by step, and later steps look up what earlier ones added, so their order matters.
 * Once everything stands, the lobby controller is started. StartStage relies on StageProblem for
 * all its checks, and both draw on the stage table loaded during construction. Board randomness
 * comes from the game master's generator, seeded once at construction and again whenever a stage
 * start brings its own seed.
 */
#include "scene/MainScene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "art/LobbyPictures.h"
#include "board/GameMaster.h"
#include "core/DBManager.h"
#include "core/PlayerInfoManager.h"
#include "core/TextMaster.h"
#include "lobby/MenuManager.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Widgets.h"
#include "scene/AudioSetup.h"
#include "scene/BoardSetup.h"
#include "scene/HudSetup.h"
#include "scene/LobbySetup.h"
#include "scene/PlayerInfoSetup.h"
#include "scene/ResourceSetup.h"

MainScene::MainScene(std::shared_ptr<platform::Preferences> preferences, platform::Device device,
                     std::shared_ptr<platform::AudioOutput> audio, std::optional<std::uint64_t> boardSeed)
    : scene(std::move(preferences), std::move(device)) {
    // The sprite registry comes first because BuildLobbyScreens refuses to work without it.
    BuildResources(scene);
    art::lobbyart::MakeLobbyPictures(scene.Sprites());
    world = &scene.Root().AddChild("World");
    canvas = &scene.Root().AddChild("Canvas");
    canvas->AddComponent<platform::Canvas>();
    canvas->AddComponent<platform::CanvasScaler>();
    // The views in drawing order: the lobby, the board's interface, then the title over both.
    platform::Node& lobby = canvas->AddChild("Lobby");
    game = &canvas->AddChild("Game");
    title = &canvas->AddChild("Title");
    // Has to precede the lobby's screens, whose captions are looked up while they are built and
    // would otherwise be empty.
    scene.Managers().Add(std::make_unique<TextMaster>());
    BuildStageDatabase();
    BuildAudio(scene, std::move(audio));
    BuildPlayerInfo(scene);
    // Follows BuildPlayerInfo, as it gives up when there is no player data.
    BuildLobby(scene);
    BuildBoard(scene, *world);
    // Needs the game master; called before the board is built, it would return without seeding or
    // logging anything.
    SeedBoard(boardSeed);
    BuildGameView();
    // Comes after BuildBoard so that the lookup of "Board" can find the node, and after
    // BuildLobby, whose controller it wires.
    BuildLobbyScreens(scene, {*canvas, lobby, *game, *title, world->Find("Board")});
    Start();
}

void MainScene::Start() {
    // Every object stands now; the lobby controller's start runs the title.
    if (MenuManager* menu = MenuManager::GetInstance()) menu->Start();
}

void MainScene::SeedBoard(std::optional<std::uint64_t> boardSeed) {
    GameMaster* master = GameMaster::GetInstance();
    if (master == nullptr) return;
    // Tests whether a seed was given, not its value, so an explicit seed of 0 is used as it is.
    const std::uint64_t seed = boardSeed ? *boardSeed : platform::Random::FreshSeed();
    master->rand.Seed(seed);
    // Said for every run, so that any run's boards can be dealt again.
    platform::LogInfo("The boards of this run come from seed " + std::to_string(seed) + " (--seed " +
                      std::to_string(seed) + " deals them again)");
}

// The title is asked first because it is drawn over the other two and so wins when several are
// active. "lobby" is what remains; the lobby's own node is not checked.
std::string_view MainScene::CurrentView() const {
    if (title->ActiveInHierarchy()) return "title";
    if (game->ActiveInHierarchy()) return "game";
    return "lobby";
}

namespace {

// Accepts two separate ranges. The ordinary one includes both ends; the rank one includes its base
// but stops just before base plus End.
bool IsPlayableNumber(int stage) {
    const bool isRank =
        stage >= DataMaster::rankStageBase && stage < DataMaster::rankStageBase + ToInt(DataMaster::RankGameType::End);
    return (stage >= 1 && stage <= DataMaster::stageCount) || isRank;
}

// The playable stages the table holds, as runs: "1 to 1200 and 9901 to 9905".
std::string StageRanges(const DBManager* db) {
    std::vector<int> stages;
    if (db != nullptr) {
        for (const int stage : db->StageNumbers()) {
            if (IsPlayableNumber(stage)) stages.push_back(stage);
        }
    }
    // Also protects the call to runs.front() below, which needs at least one run.
    if (stages.empty()) return "no stages";
    // The runs are found by comparing neighbours, which works only on sorted numbers.
    std::sort(stages.begin(), stages.end());
    std::vector<std::string> runs;
    // Each pass takes one run of consecutive numbers and continues after it. Stages 1, 2, 3, 7,
    // 9901, 9902 give the runs "1 to 3", "7" and "9901 to 9902".
    for (std::size_t first = 0; first < stages.size();) {
        std::size_t last = first;
        while (last + 1 < stages.size() && stages[last + 1] == stages[last] + 1) ++last;
        runs.push_back(first == last ? std::to_string(stages[first])
                                     : std::to_string(stages[first]) + " to " + std::to_string(stages[last]));
        first = last + 1;
    }
    std::string text = runs.front();
    // A comma goes before each middle run and "and" before the last, so those three read "1 to 3,
    // 7 and 9901 to 9902".
    for (std::size_t i = 1; i < runs.size(); ++i) text += (i + 1 == runs.size() ? " and " : ", ") + runs[i];
    return text;
}

}  // namespace

// Takes the stage as text, so a caller can also quote input that is not a number.
std::string MainScene::NoSuchStage(std::string_view given) const {
    return "there is no stage " + std::string(given) + "; the stage table holds stages " +
           StageRanges(DBManager::GetInstance());
}

// An empty result means the stage can start. It then also guarantees a player-data manager and a
// game master, which StartStage uses without testing them again.
std::optional<std::string> MainScene::StageProblem(int stage) const {
    const DBManager* db = DBManager::GetInstance();
    if (!IsPlayableNumber(stage) || db == nullptr || !db->HasStage(stage)) return NoSuchStage(std::to_string(stage));
    if (PlayerInfoManager::GetInstance() == nullptr || GameMaster::GetInstance() == nullptr) {
        return "stage " + std::to_string(stage) + " cannot start: the scene has no board";
    }
    return std::nullopt;
}

// A refused stage is logged and leaves the generator and the player's stage data untouched.
bool MainScene::StartStage(int stage, std::optional<std::uint64_t> seed) {
    if (const std::optional<std::string> problem = StageProblem(stage)) {
        platform::LogError(*problem);
        return false;
    }
    auto* player = PlayerInfoManager::GetInstance();
    auto* master = GameMaster::GetInstance();
    // Without a seed the generator carries on from where it stands, so the boards then depend on
    // what was dealt before.
    if (seed) master->rand.Seed(*seed);
    player->InitStageInfo(stage);
    // The stage data is set before either path begins play. With a lobby controller the start goes
    // through it; otherwise the board is started directly.
    if (MenuManager* menu = MenuManager::GetInstance()) {
        menu->StartStageNow();
    } else {
        master->StartGame();
    }
    return true;
}

void MainScene::BuildGameView() { BuildHud(scene, *canvas, *game); }

// The data path is set before the table is loaded, and the table is loaded before Start.
void MainScene::BuildStageDatabase() {
    auto& db = scene.Managers().Add(std::make_unique<DBManager>());
    db.SetDataPath(scene.GetDevice().DataPath());
    db.LoadTextAsset(DBManager::StageTablePath());
    db.Start();
}

