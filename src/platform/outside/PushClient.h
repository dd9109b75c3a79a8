#pragma once

#include <functional>
#include <string>

namespace platform {

// The push-messaging client: it hands over the device's token and the messages that arrive, on
// the main thread.
class PushClient {
public:
    virtual ~PushClient() = default;
    // Binds the two handlers; the token follows in a later frame.
    virtual void Subscribe(std::function<void(const std::string& token)> onTokenReceived,
                           std::function<void(const std::string& from, const std::string& body)> onMessageReceived) = 0;
};

}  // namespace platform
