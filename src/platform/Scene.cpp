#include "platform/Scene.h"

#include <cassert>
#include <vector>

namespace platform {

namespace {
// The one piece of process-wide state: the scenes alive, the newest of which the managers'
// GetInstance answers from. A scene that replaces another is made before the other goes, so
// they need not end in the order they began.
std::vector<Scene*>& LiveScenes() {
    static std::vector<Scene*> scenes;
    return scenes;
}
}  // namespace

Scene::Scene(std::shared_ptr<Preferences> preferences, Device device)
    : preferences(preferences ? std::move(preferences) : std::make_shared<Preferences>()),
      device(std::move(device)),
      scheduler(clock), nodeContext(scheduler),
      root(std::make_unique<Node>(nodeContext, "MainScene")) {
    this->device.RecordCallsIn(outsideCalls);
    LiveScenes().push_back(this);
}

Scene::~Scene() {
    // Managers and objects stop their sequences while the scheduler still stands.
    managers.Clear();
    root.reset();
    nodeContext.destroyed.clear();
    std::erase(LiveScenes(), this);
}

Scene& Scene::Current() {
    assert(!LiveScenes().empty() && "no scene is running");
    return *LiveScenes().back();
}

bool Scene::HasCurrent() { return !LiveScenes().empty(); }

void Scene::AdvanceFrame(Ticks realDelta) {
    clock.BeginFrame(realDelta);
    input.BeginFrame();
    while (fixedTicks + ticksPerFixedStep <= clock.GameTicks()) {
        fixedTicks += ticksPerFixedStep;
        for (auto& handler : fixedStepHandlers) handler();
        for (auto& step : physicsSteps) step();
        scheduler.RunFixedStep();
    }
    answers.Deliver();
    for (auto& handler : updateHandlers) handler();
    scheduler.RunFrame();
    nodeContext.destroyed.clear();
}

}  // namespace platform
