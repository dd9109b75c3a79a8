// Push messaging on a desktop: a fixed token and scripted messages, delivered in a later frame.
#include "platform/outside/LocalPushClient.h"

#include <utility>

namespace platform {

void LocalPushClient::Subscribe(std::function<void(const std::string&)> onTokenReceived,
                                std::function<void(const std::string&, const std::string&)> onMessageReceived) {
    calls.Record("push", "Subscribe");
    // The handlers are kept in members and read when an answer runs, so subscribing again also
    // redirects answers already posted.
    tokenHandler = std::move(onTokenReceived);
    messageHandler = std::move(onMessageReceived);
    SendToken(localToken);
}

void LocalPushClient::SendToken(std::string value) {
    answers.Post(
        [this, value = std::move(value)] {
            if (tokenHandler) tokenHandler(value);
        },
        0, token);
}

// The text moves into the posted answer, which outlives this call. If no message handler is set
// when it runs, the message is dropped and not kept for a later subscriber.
void LocalPushClient::SendMessage(std::string from, std::string body) {
    answers.Post(
        [this, from = std::move(from), body = std::move(body)] {
            if (messageHandler) messageHandler(from, body);
        },
        0, token);
}

}  // namespace platform
