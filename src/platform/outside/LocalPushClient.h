#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/outside/AnswerQueue.h"
#include "platform/outside/OutsideCallLog.h"
#include "platform/outside/PushClient.h"

namespace platform {

// Push messaging on a desktop: a fixed token, and the messages the control interface or a test sends.
class LocalPushClient final : public PushClient {
public:
    static constexpr const char* localToken = "local-push-token";

    LocalPushClient(AnswerQueue& answers, OutsideCallLog& calls) : answers(answers), calls(calls) {}

    void Subscribe(std::function<void(const std::string& token)> onTokenReceived,
                   std::function<void(const std::string& from, const std::string& body)> onMessageReceived) override;

    // Each arrives in the next frame, to the subscribed handlers.
    void SendToken(std::string token);
    void SendMessage(std::string from, std::string body);

private:
    AnswerQueue& answers;
    OutsideCallLog& calls;
    std::function<void(const std::string&)> tokenHandler;
    std::function<void(const std::string&, const std::string&)> messageHandler;
    AnswerToken token = std::make_shared<int>(0);
};

}  // namespace platform
