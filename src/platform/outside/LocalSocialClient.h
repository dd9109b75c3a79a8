#pragma once

#include <functional>

#include "platform/outside/AnswerQueue.h"
#include "platform/outside/OutsideCallLog.h"
#include "platform/outside/SocialClient.h"

namespace platform {

// The social network on a desktop: it starts after a delay, or fails to, or never answers, as
// scripted; its activations are recorded and go nowhere.
class LocalSocialClient final : public SocialClient {
public:
    enum class Answer { Succeed, Fail, Never };
    struct Script {
        Answer init = Answer::Succeed;
        double seconds = 0.5;  // until the start answers, in real time
    };

    LocalSocialClient(AnswerQueue& answers, OutsideCallLog& calls) : answers(answers), calls(calls) {}

    bool IsInitialized() const override { return initialized; }
    void Init(std::function<void()> onInitComplete, std::function<void(bool isShown)> onVisibilityChanged) override;
    void ActivateApp() override;

    // A start already asked for waits the delay it was asked with, then answers by the script
    // that holds when its answer is due.
    void SetScript(Script value) { script = value; }
    const Script& GetScript() const { return script; }

private:
    AnswerQueue& answers;
    OutsideCallLog& calls;
    Script script;
    bool initialized = false;
    AnswerToken token = std::make_shared<int>(0);
};

}  // namespace platform
