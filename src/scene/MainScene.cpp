#include "scene/MainScene.h"

#include "core/DBManager.h"
#include "core/TextMaster.h"
#include "platform/Widgets.h"
#include "scene/AudioSetup.h"
#include "scene/BoardSetup.h"
#include "scene/PlayerInfoSetup.h"
#include "scene/ResourceSetup.h"

MainScene::MainScene(std::unique_ptr<platform::Preferences> preferences, platform::Device device,
                     std::shared_ptr<platform::AudioOutput> audio)
    : scene(std::move(preferences), std::move(device)) {
    BuildResources(scene);
    world = &scene.Root().AddChild("World");
    canvas = &scene.Root().AddChild("Canvas");
    canvas->AddComponent<platform::Canvas>();
    scene.Managers().Add(std::make_unique<TextMaster>());
    BuildStageDatabase();
    BuildTitle();
    BuildAudio(scene, std::move(audio));
    BuildPlayerInfo(scene);
    BuildBoard(scene, *world);
}

std::string_view MainScene::CurrentView() const {
    if (title->ActiveInHierarchy()) return "title";
    return "lobby";
}

void MainScene::BuildStageDatabase() {
    auto& db = scene.Managers().Add(std::make_unique<DBManager>());
    db.SetDataPath(scene.GetDevice().DataPath());
    db.LoadTextAsset(DBManager::StageTablePath());
    db.Start();
}

void MainScene::BuildTitle() {
    title = &canvas->AddChild("Title");

    auto& background = title->AddChild("Background").AddComponent<platform::Image>();
    background.size = {720.0f, 1280.0f};
    background.color = {0.13f, 0.16f, 0.33f, 1.0f};

    auto& nameNode = title->AddChild("GameName");
    nameNode.localPosition = {0.0f, 180.0f, 0.0f};
    auto& name = nameNode.AddComponent<platform::Text>();
    name.text = "Wispwhirl";
    name.fontSize = 96;
    name.size = {680.0f, 140.0f};
    name.color = {1.0f, 0.93f, 0.55f, 1.0f};

    auto& promptNode = title->AddChild("TapPrompt");
    promptNode.localPosition = {0.0f, -360.0f, 0.0f};
    auto& prompt = promptNode.AddComponent<platform::Text>();
    prompt.text = "Tap to start";
    prompt.fontSize = 44;
    prompt.size = {600.0f, 80.0f};
}
