#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Clock.h"
#include "platform/Device.h"
#include "platform/EventSystem.h"
#include "platform/Input.h"
#include "platform/ManagerRegistry.h"
#include "platform/Node.h"
#include "platform/Preferences.h"
#include "platform/Scheduler.h"
#include "platform/SpriteLibrary.h"
#include "platform/outside/AnswerQueue.h"
#include "platform/outside/OutsideCallLog.h"

namespace platform {

class SceneLoader;

// One running scene: its clock, its sequences, its object tree, its managers and input. While it
// lives it is the current scene, which every manager's GetInstance asks.
class Scene {
public:
    // Without a store, preferences are kept in memory only (tests).
    // Scenes that follow one another share one store, as the machine has one.
    explicit Scene(std::shared_ptr<Preferences> preferences = nullptr, Device device = Device{});
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    static Scene& Current();
    static bool HasCurrent();

    Clock& GetClock() { return clock; }
    Scheduler& GetScheduler() { return scheduler; }
    Node& Root() { return *root; }
    ManagerRegistry& Managers() { return managers; }
    Input& GetInput() { return input; }
    Camera& MainCamera() { return camera; }
    Preferences& Prefs() { return *preferences; }
    Device& GetDevice() { return device; }
    SpriteLibrary& Sprites() { return sprites; }
    EventSystem& GetEventSystem() { return eventSystem; }
    // What runs the chain of scenes, when one does; null for a scene on its own (tests).
    SceneLoader* Loader() const { return loader; }
    void SetLoader(SceneLoader* value) { loader = value; }
    // What the game asked of its outside clients, and their answers waiting for a later frame.
    OutsideCallLog& OutsideCalls() { return outsideCalls; }
    AnswerQueue& Answers() { return answers; }

    // Called in every fixed physics step, before the physics; and once in every frame, after the
    // fixed steps and before the sequences wake. In the order of registration.
    void AddFixedStepHandler(std::function<void()> handler) { fixedStepHandlers.push_back(std::move(handler)); }
    void AddPhysicsStep(std::function<void()> step) { physicsSteps.push_back(std::move(step)); }
    void AddUpdateHandler(std::function<void()> handler) { updateHandlers.push_back(std::move(handler)); }
    // Called when the application goes to the background (true) or comes back (false), at once.
    void AddApplicationPauseHandler(std::function<void(bool)> handler) {
        applicationPauseHandlers.push_back(std::move(handler));
    }
    void ReportApplicationPause(bool paused) {
        for (auto& handler : applicationPauseHandlers) handler(paused);
    }

    // One frame: input, every fixed step now due (handlers, physics, fixed-step waits), the outside
    // clients' answers now due, the frame handlers, the sequences that wake, then the objects
    // destroyed in the frame are freed.
    void AdvanceFrame(Ticks realDelta = ticksPerFrame);

    // A number no other object of this scene has had; objects that must be told apart by
    // outside tools take one.
    std::uint32_t NewObjectSerial() { return ++objectSerials; }
    Ticks FixedTicks() const { return fixedTicks; }

private:
    std::shared_ptr<Preferences> preferences;
    Device device;
    SpriteLibrary sprites;
    Clock clock;
    OutsideCallLog outsideCalls;
    AnswerQueue answers{clock};
    Scheduler scheduler;
    NodeContext nodeContext;
    Input input;
    Camera camera;
    EventSystem eventSystem;
    SceneLoader* loader = nullptr;
    std::unique_ptr<Node> root;
    ManagerRegistry managers;
    std::vector<std::function<void()>> fixedStepHandlers;
    std::vector<std::function<void()>> physicsSteps;
    std::vector<std::function<void()>> updateHandlers;
    std::vector<std::function<void(bool)>> applicationPauseHandlers;
    Ticks fixedTicks = 0;
    std::uint32_t objectSerials = 0;
};

}  // namespace platform
