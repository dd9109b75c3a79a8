#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/AudioOutput.h"
#include "platform/Device.h"
#include "platform/Preferences.h"
#include <string_view>

#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/SceneDirector.h"

// The main scene, built in code: every manager and every object they point at, by name and
// place. Title, lobby and game are object groups under the canvas that the lobby controller
// switches; no scene follows this one. The start-up scenes before it are in StartUpScenes.h.
class MainScene final : public platform::SceneDirector::Running {
public:
    // Without a store, the player's state is kept in memory only (tests).
    // Without an audio output, sounds are only recorded (tests and the headless fixture).
    // Without a board seed, the boards of this run are dealt from a seed of its own.
    explicit MainScene(std::shared_ptr<platform::Preferences> preferences = nullptr,
                       platform::Device device = platform::Device{},
                       std::shared_ptr<platform::AudioOutput> audio = nullptr,
                       std::optional<std::uint64_t> boardSeed = std::nullopt);
    MainScene(const MainScene&) = delete;
    MainScene& operator=(const MainScene&) = delete;

    platform::Scene& GetScene() override { return scene; }
    platform::Node& World() { return *world; }
    platform::Node& Canvas() { return *canvas; }

    // The group now shown: "title", "lobby" or "game".
    std::string_view CurrentView() const;

    // Shows the game and starts a stage on the board, its boards dealt from `seed` when one is
    // given; false, logged, for a stage that does not exist.
    bool StartStage(int stage, std::optional<std::uint64_t> seed = std::nullopt);
    // Why the stage cannot start, naming the stages there are; nothing when it can.
    std::optional<std::string> StageProblem(int stage) const;
    // For a stage number as it was written, of any size: there is no such stage, and which there are.
    std::string NoSuchStage(std::string_view given) const;

private:
    void BuildStageDatabase();
    void SeedBoard(std::optional<std::uint64_t> boardSeed);
    void Start();
    void BuildGameView();

    platform::Scene scene;
    platform::Node* world = nullptr;
    platform::Node* canvas = nullptr;
    platform::Node* title = nullptr;
    platform::Node* game = nullptr;
};
