#pragma once

#include <functional>

namespace platform {

// The social network's client: started once, told whenever the application comes to the front.
// Its answers arrive on the main thread, in a later frame.
class SocialClient {
public:
    virtual ~SocialClient() = default;
    virtual bool IsInitialized() const = 0;
    // Starts the client; onInitComplete hears whether it started, onVisibilityChanged whether the
    // game is shown while the network's own screens come and go.
    virtual void Init(std::function<void()> onInitComplete, std::function<void(bool isShown)> onVisibilityChanged) = 0;
    virtual void ActivateApp() = 0;
};

}  // namespace platform
