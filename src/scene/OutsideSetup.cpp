// Wiring of the outside services: settings, local clients and the wrappers the game calls.
#include "scene/OutsideSetup.h"

#include <chrono>
#include <memory>

#include "core/PlayerInfoManager.h"
#include "lobby/MenuManager.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "platform/outside/LocalOutsideClients.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"
#include "services/GPGManager.h"
#include "services/OutsideSettings.h"

namespace {

// The wall clock the game reads (the system's, or the one tests and the control interface set)
// as UTC, by the machine's current offset: saves and events are stamped with it.
platform::SystemTime WallClockUtc(const platform::Device& device) {
    using namespace std::chrono;
    const platform::LocalDateTime local = device.GetWallClock().Now();
    const sys_seconds asIfUtc = sys_days{year{local.year} / month{static_cast<unsigned>(local.month)} /
                                         day{static_cast<unsigned>(local.day)}} +
                                hours{local.hour} + minutes{local.minute} + seconds{local.second};
    return asIfUtc - platform::LocalOffsetAt(system_clock::now());
}

// A store's answer reaches the player's goods; a purchase granted is reported for attribution.
void ConnectPurchases(platform::Scene& scene, platform::PurchaseClient& purchases,
                      platform::AttributionClient& attribution) {
    purchases.onPurchaseCompleted = [&scene, &attribution](const platform::PurchaseReceipt& receipt) {
        PlayerInfoManager* player = scene.Managers().Find<PlayerInfoManager>();
        if (player == nullptr) return;
        if (player->BuyItem(receipt.productId, receipt.transactionId) == PlayerInfoManager::BuyResult::Granted) {
            attribution.TrackPurchase(receipt.productId, false);
        }
    };
    purchases.onPurchaseFailed = [&scene](const std::string& productId, const std::string& reason) {
        platform::LogInfo("The purchase of \"" + productId + "\" failed: " + reason);
        if (PlayerInfoManager* player = scene.Managers().Find<PlayerInfoManager>()) player->BuyItemFailed();
    };
}

}  // namespace

void BindPurchaseButton(platform::Scene& scene, platform::Button& button, std::string productId) {
    button.onClick = [&scene, productId = std::move(productId)] {
        auto* clients = scene.Managers().Find<platform::LocalOutsideClients>();
        if (clients == nullptr) return;
        if (PlayerInfoManager* player = scene.Managers().Find<PlayerInfoManager>()) player->ShowBuyDelay();
        clients->Purchases().Purchase(productId);
    };
}

void BuildOutside(platform::Scene& scene) {
    auto& managers = scene.Managers();
    auto& settings = managers.Add(std::make_unique<OutsideSettings>(OutsideSettings::Read(OutsideSettings::DefaultPath())));

    // Added before the wrappers, so that they go after them: the wrappers hold the clients.
    platform::LocalOutsideClients::Options options;
    options.dataDirectory = scene.GetDevice().DataPath();
    options.products = settings.products;
    const platform::Device& device = scene.GetDevice();
    auto& clients = managers.Add(std::make_unique<platform::LocalOutsideClients>(
        scene, std::move(options), [&device] { return WallClockUtc(device); }));
    ConnectPurchases(scene, clients.Purchases(), clients.Attribution());

    const OutsideSettings::AdZones& zones = settings.adZones;
    auto& ads = managers.Add(std::make_unique<AdManager>(
        scene.GetScheduler(), clients.Ads(), scene.Prefs(), scene.GetDevice(),
        AdManager::Zones{zones.banner, zones.interstitial, zones.interstitialTitle, zones.rewardedVideo}));
    // A video asked for darkens the screen and takes the touches until it shows or its wait ends.
    ads.onWaitFrame = [&scene](bool isOn) {
        if (MenuManager* menu = scene.Managers().Find<MenuManager>()) menu->SetWaitFrameBlack(isOn);
    };
    // The placements exist from the scene's start, so that a stage's video buttons work at once.
    ads.Init();
    scene.AddApplicationPauseHandler([&ads](bool isPaused) { ads.OnApplicationPause(isPaused); });
    managers.Add(std::make_unique<AnalyticsManager>(clients.Analytics())).Start();
    auto& gpg = managers.Add(std::make_unique<GPGManager>(clients.GameService(), settings.leaderboardStage, settings.achievements,
                                                          [] { return platform::LocalOffsetAt(std::chrono::system_clock::now()); }));
    gpg.Start();
    // A sign-in that the save or load question asked for opens that question once it succeeds.
    gpg.resumeSaveQuestion = [&scene] {
        if (MenuManager* menu = scene.Managers().Find<MenuManager>()) menu->ShowSaveQuestionPopup();
    };
    gpg.resumeLoadQuestion = [&scene] {
        if (MenuManager* menu = scene.Managers().Find<MenuManager>()) menu->ShowLoadQuestionPopup();
    };
}
