#pragma once

#include <string>

namespace platform {

// The attribution client: it reports what the player did to the maker's install-attribution service.
class AttributionClient {
public:
    virtual ~AttributionClient() = default;
    virtual void TrackEvent(const std::string& name) = 0;
    virtual void TrackPurchase(const std::string& productId, bool isRestored) = 0;
};

}  // namespace platform
