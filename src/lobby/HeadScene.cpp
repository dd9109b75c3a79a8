// The first scene's load of the title scene.
#include "lobby/HeadScene.h"

#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/SceneDirector.h"

namespace {

constexpr float activationDelaySeconds = 0.5f;

}  // namespace

void HeadScene::Start() {
    GetNode().Invoke("NextScene", 0.0f, [this] { NextScene(); });
}

void HeadScene::NextScene() { StartSequence(PlayNextScene(), "PlayNextScene"); }

platform::Sequence HeadScene::PlayNextScene() {
    co_await platform::WaitFrame{};
    platform::SceneLoader* loader = platform::Scene::Current().Loader();
    // A missing loader and a loader that returns no load both end up as a null pointer, so one
    // check handles both. The shared pointer then keeps the load alive across the waits below.
    std::shared_ptr<platform::SceneLoad> load = loader != nullptr ? loader->LoadSceneAsync("Title") : nullptr;
    if (!load) {
        platform::LogError("HeadScene: nothing loads the title scene");
        co_return;
    }
    while (!load->IsDone()) {
        if (load->Progress() >= platform::SceneLoad::readyProgress) {
            co_await platform::WaitSeconds{activationDelaySeconds};
            // The loop ends only on IsDone, not on this flag. If the load is still unfinished a
            // frame later, the next pass waits another half second and sets the flag again, which
            // changes nothing.
            load->allowSceneActivation = true;
        }
        co_await platform::WaitFrame{};
    }
}
