// Attribution reports, recorded and logged on a desktop.
#include "platform/outside/LocalAttributionClient.h"

#include "platform/Log.h"

namespace platform {

// Passes each attribution report on twice, to the shared call record and to the log, marking a
// restored purchase in both; it keeps no state between calls and gives no answer.
void LocalAttributionClient::TrackEvent(const std::string& name) {
    calls.Record("attribution", "TrackEvent", name);
    LogInfo("Attribution event: " + name);
}

void LocalAttributionClient::TrackPurchase(const std::string& productId, bool isRestored) {
    calls.Record("attribution", "TrackPurchase", productId + (isRestored ? " restored" : ""));
    LogInfo("Attribution purchase: " + productId + (isRestored ? " (restored)" : ""));
}

}  // namespace platform
