#pragma once

#include <filesystem>
#include <functional>
#include <vector>

#include "platform/outside/LocalAdClient.h"
#include "platform/outside/LocalAnalyticsClient.h"
#include "platform/outside/LocalAttributionClient.h"
#include "platform/outside/LocalGameServiceClient.h"
#include "platform/outside/LocalPurchaseClient.h"
#include "platform/outside/LocalPushClient.h"
#include "platform/outside/LocalSocialClient.h"

namespace platform {

class Scene;

// Every outside client of the game as it runs on a desktop, made for one scene: the scene's
// managers talk to them through their interfaces; tests and the control interface script them.
class LocalOutsideClients {
public:
    struct Options {
        // Where the saved games and the analytics log are kept; empty keeps them in memory.
        std::filesystem::path dataDirectory;
        std::vector<ProductDefinition> products;
        std::chrono::milliseconds analyticsCheckDelay{200};
        int analyticsCheckStatus = AnalyticsClient::statusAvailable;
    };
    static constexpr const char* analyticsLogName = "analytics.jsonl";

    // now: the UTC time stamped on saved games and events.
    LocalOutsideClients(Scene& scene, Options options, std::function<SystemTime()> now);

    // The current scene's clients; null when the scene has none.
    static LocalOutsideClients* GetInstance();

    LocalAdClient& Ads() { return ads; }
    LocalPurchaseClient& Purchases() { return purchases; }
    LocalGameServiceClient& GameService() { return gameService; }
    LocalAnalyticsClient& Analytics() { return analytics; }
    LocalAttributionClient& Attribution() { return attribution; }
    LocalPushClient& Push() { return push; }
    LocalSocialClient& Social() { return social; }

private:
    LocalAdClient ads;
    LocalPurchaseClient purchases;
    LocalGameServiceClient gameService;
    LocalAnalyticsClient analytics;
    LocalAttributionClient attribution;
    LocalPushClient push;
    LocalSocialClient social;
};

}  // namespace platform
