// Wiring of the outside services: settings, local clients and the wrappers the game calls.
#include "scene/OutsideSetup.h"

#include <chrono>
#include <memory>

#include "platform/Scene.h"
#include "platform/outside/LocalOutsideClients.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"
#include "services/GPGManager.h"
#include "services/OutsideSettings.h"

void BuildOutside(platform::Scene& scene) {
    auto& managers = scene.Managers();
    auto& settings = managers.Add(std::make_unique<OutsideSettings>(OutsideSettings::Read(OutsideSettings::DefaultPath())));

    // Added before the wrappers, so that they go after them: the wrappers hold the clients.
    platform::LocalOutsideClients::Options options;
    options.dataDirectory = scene.GetDevice().DataPath();
    options.products = settings.products;
    auto& clients = managers.Add(std::make_unique<platform::LocalOutsideClients>(
        scene, std::move(options), [] { return std::chrono::system_clock::now(); }));

    const OutsideSettings::AdZones& zones = settings.adZones;
    auto& ads = managers.Add(std::make_unique<AdManager>(
        scene.GetScheduler(), clients.Ads(), scene.Prefs(), scene.GetDevice(),
        AdManager::Zones{zones.banner, zones.interstitial, zones.interstitialTitle, zones.rewardedVideo}));
    // The placements exist from the scene's start, so that a stage's video buttons work at once.
    ads.Init();
    managers.Add(std::make_unique<AnalyticsManager>(clients.Analytics())).Start();
    managers
        .Add(std::make_unique<GPGManager>(clients.GameService(), settings.leaderboardStage, settings.achievements,
                                          [] { return platform::LocalOffsetAt(std::chrono::system_clock::now()); }))
        .Start();
}
