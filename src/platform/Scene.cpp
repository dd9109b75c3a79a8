#include "platform/Scene.h"

#include <cassert>

namespace platform {

namespace {
// The one piece of process-wide state: which scene the managers' GetInstance answers from.
Scene* currentScene = nullptr;
}  // namespace

Scene::Scene(std::unique_ptr<Preferences> preferences, Device device)
    : previous(currentScene),
      preferences(preferences ? std::move(preferences) : std::make_unique<Preferences>()),
      device(std::move(device)),
      scheduler(clock), nodeContext(scheduler),
      root(std::make_unique<Node>(nodeContext, "MainScene")) {
    this->device.RecordCallsIn(outsideCalls);
    currentScene = this;
}

Scene::~Scene() {
    // Managers and objects stop their sequences while the scheduler still stands.
    managers.Clear();
    root.reset();
    nodeContext.destroyed.clear();
    currentScene = previous;
}

Scene& Scene::Current() {
    assert(currentScene != nullptr && "no scene is running");
    return *currentScene;
}

bool Scene::HasCurrent() { return currentScene != nullptr; }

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
