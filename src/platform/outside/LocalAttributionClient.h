#pragma once

#include "platform/outside/AttributionClient.h"
#include "platform/outside/OutsideCallLog.h"

namespace platform {

// Attribution on a desktop: each report is recorded and logged, and goes nowhere.
class LocalAttributionClient final : public AttributionClient {
public:
    explicit LocalAttributionClient(OutsideCallLog& calls) : calls(calls) {}
    void TrackEvent(const std::string& name) override;
    void TrackPurchase(const std::string& productId, bool isRestored) override;

private:
    OutsideCallLog& calls;
};

}  // namespace platform
