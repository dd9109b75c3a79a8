#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Device.h"
#include "platform/Time.h"

namespace platform {

class Scene;

// One background load of a scene that will replace the current one. Its progress reaches 0.9
// once the scene is ready, and waits there until activation is allowed; the scene then replaces
// the current one between two frames, and the load is done.
class SceneLoad {
public:
    static constexpr float readyProgress = 0.9f;

    float Progress() const { return progress; }
    bool IsDone() const { return done; }
    bool allowSceneActivation = false;

private:
    friend class SceneDirector;
    std::string name;
    float progress = 0.0f;
    bool done = false;
};

// What a scene can ask of the program that runs the chain of scenes.
class SceneLoader {
public:
    virtual ~SceneLoader() = default;
    // Starts loading the scene of that name; nothing, logged, for a name no scene has.
    virtual std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name) = 0;
};

// Runs the game's scenes one after another, each built by name: the current one runs frame by
// frame, and a load that is allowed to activate builds its scene and puts it in place of the
// current one, which then goes. Scenes are built when they are activated, so a load is ready one
// frame after it starts. One load runs at a time; a second request while one runs gets that one.
class SceneDirector final : public SceneLoader {
public:
    // Whatever owns one running scene.
    class Running {
    public:
        virtual ~Running() = default;
        virtual Scene& GetScene() = 0;
    };
    // Builds a scene on the machine the scene before it ran on.
    using Factory = std::function<std::unique_ptr<Running>(const Device& machine)>;

    explicit SceneDirector(Device machine) : machine(std::move(machine)) {}
    ~SceneDirector() override;

    void Register(std::string name, Factory factory);
    // Builds the first scene at once; false, logged, for an unknown name.
    bool Open(std::string_view name);
    std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name) override;

    // Null before the first scene is open.
    Running* Current() { return current.get(); }
    const std::string& CurrentName() const { return currentName; }

    // One frame of the current scene, then the step of the load in progress.
    void AdvanceFrame(Ticks realDelta = ticksPerFrame);

private:
    void StepLoad();
    std::unique_ptr<Running> Build(const std::string& name);

    Device machine;
    std::map<std::string, Factory, std::less<>> factories;
    std::unique_ptr<Running> current;
    std::string currentName;
    std::shared_ptr<SceneLoad> loading;
};

}  // namespace platform
