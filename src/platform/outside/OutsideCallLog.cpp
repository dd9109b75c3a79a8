// The bounded record of what the game asked of its outside clients.
#include "platform/outside/OutsideCallLog.h"

#include <utility>

namespace platform {

void OutsideCallLog::Record(std::string client, std::string call, std::string detail) {
    if (calls.size() >= maxCalls) calls.pop_front();
    calls.push_back({std::move(client), std::move(call), std::move(detail)});
}

}  // namespace platform
