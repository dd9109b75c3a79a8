// The chain of scenes: building each by name and replacing the running one between frames.
#include "platform/SceneDirector.h"

#include "platform/Log.h"
#include "platform/Scene.h"

namespace platform {

SceneDirector::~SceneDirector() = default;

// Registering a name again replaces its factory.
void SceneDirector::Register(std::string name, Factory factory) { factories[std::move(name)] = std::move(factory); }

std::unique_ptr<SceneDirector::Running> SceneDirector::Build(const std::string& name) {
    // The running scene's device is handed on to the next one; machine serves only while there is
    // none. The reference leads into the current scene, which therefore has to stand until the
    // factory returns.
    const Device& on = current ? current->GetScene().GetDevice() : machine;
    std::unique_ptr<Running> built = factories.at(name)(on);
    built->GetScene().SetLoader(this);
    return built;
}

bool SceneDirector::Open(std::string_view name) {
    const auto found = factories.find(name);
    if (found == factories.end()) {
        LogError("There is no scene named '" + std::string(name) + "' to open");
        return false;
    }
    std::unique_ptr<Running> opened = Build(found->first);
    current = std::move(opened);
    currentName = found->first;
    return true;
}

std::shared_ptr<SceneLoad> SceneDirector::LoadSceneAsync(std::string_view name) {
    // One load at a time: a request made while another waits gets the waiting one back, whatever
    // name it gives.
    if (loading) return loading;
    const auto found = factories.find(name);
    if (found == factories.end()) {
        LogError("There is no scene named '" + std::string(name) + "' to load");
        return nullptr;
    }
    loading = std::make_shared<SceneLoad>();
    loading->name = found->first;
    return loading;
}

void SceneDirector::AdvanceFrame(Ticks realDelta) {
    if (current) current->GetScene().AdvanceFrame(realDelta);
    // Comes after the scene's own frame, so no handler of the old scene is still running when it
    // is destroyed.
    StepLoad();
}

void SceneDirector::StepLoad() {
    if (!loading) return;
    if (loading->progress < SceneLoad::readyProgress) {
        loading->progress = SceneLoad::readyProgress;
        return;
    }
    if (!loading->allowSceneActivation) return;
    // The new scene is made while the old one still stands, then the old one goes.
    std::shared_ptr<SceneLoad> done = std::move(loading);
    // loading is empty by now, so a LoadSceneAsync call made while the new scene is being built
    // starts a load of its own.
    std::unique_ptr<Running> next = Build(done->name);
    current = std::move(next);
    currentName = done->name;
    // Reported last, so that whoever sees done finds the new scene already current.
    done->progress = 1.0f;
    done->done = true;
}

}  // namespace platform
