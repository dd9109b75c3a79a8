// The set of local outside clients one scene runs with.
#include "platform/outside/LocalOutsideClients.h"

#include <utility>

#include "platform/Scene.h"

namespace platform {

namespace {

// Builds the local clients of one scene, handing them its shared answer queue and call record as
// they need them, and finds the set again through the current scene. The event log gets a path
// only when there is a data directory; otherwise the path stays empty and events are merely
// recorded.
LocalAnalyticsClient::Options AnalyticsOptions(const LocalOutsideClients::Options& options) {
    LocalAnalyticsClient::Options analytics;
    analytics.checkStatus = options.analyticsCheckStatus;
    analytics.checkDelay = options.analyticsCheckDelay;
    if (!options.dataDirectory.empty()) analytics.logFile = options.dataDirectory / LocalOutsideClients::analyticsLogName;
    return analytics;
}

}  // namespace

LocalOutsideClients::LocalOutsideClients(Scene& scene, Options options, std::function<SystemTime()> now)
    : ads(scene),
      purchases(scene.Answers(), scene.OutsideCalls(), std::move(options.products)),
      gameService(scene.Answers(), scene.OutsideCalls(), options.dataDirectory, now),
      analytics(scene.OutsideCalls(), AnalyticsOptions(options), now),
      attribution(scene.OutsideCalls()),
      push(scene.Answers(), scene.OutsideCalls()),
      social(scene.Answers(), scene.OutsideCalls()) {}

LocalOutsideClients* LocalOutsideClients::GetInstance() {
    return Scene::Current().Managers().Find<LocalOutsideClients>();
}

}  // namespace platform
