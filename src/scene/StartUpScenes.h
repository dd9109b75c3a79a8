#pragma once

#include <memory>

#include "platform/Device.h"
#include "platform/Preferences.h"
#include "platform/Scene.h"
#include "platform/SceneDirector.h"

class Title;

// The first scene: an empty object with HeadScene, which loads the title scene.
class FirstScene final : public platform::SceneDirector::Running {
public:
    FirstScene(std::shared_ptr<platform::Preferences> preferences, platform::Device device);
    platform::Scene& GetScene() override { return scene; }

private:
    platform::Scene scene;
};

// The title scene: the loading screen with its bar and text, and the Korean agreement page, over
// which Title loads the main scene.
class TitleScene final : public platform::SceneDirector::Running {
public:
    TitleScene(std::shared_ptr<platform::Preferences> preferences, platform::Device device);
    platform::Scene& GetScene() override { return scene; }
    Title& GetTitle() { return *title; }

private:
    platform::Scene scene;
    Title* title = nullptr;
};

// The names the scenes are loaded by.
namespace scenes {
inline constexpr const char* first = "HeadScene";
inline constexpr const char* title = "Title";
inline constexpr const char* main = "MainScene";
}  // namespace scenes
