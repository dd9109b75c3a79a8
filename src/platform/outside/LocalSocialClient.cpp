// The social network on a desktop: a scripted start that answers late, and recorded activations.
#include "platform/outside/LocalSocialClient.h"

#include <utility>

#include "platform/Time.h"

namespace platform {

void LocalSocialClient::Init(std::function<void()> onInitComplete, std::function<void(bool isShown)> /*onVisibilityChanged*/) {
    calls.Record("social", "Init");
    answers.Post(
        [this, done = std::move(onInitComplete)] {
            if (script.init == Answer::Never) return;
            initialized = initialized || script.init == Answer::Succeed;
            if (done) done();
        },
        SecondsToTicks(script.seconds), token);
}

void LocalSocialClient::ActivateApp() { calls.Record("social", "ActivateApp"); }

}  // namespace platform
