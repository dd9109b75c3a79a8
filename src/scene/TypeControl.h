#pragma once

#include <nlohmann/json.hpp>

namespace platform {
class Scene;
}

// The control interface's `type` command: text typed into the text field now open (the coupon
// field), as a keyboard would type it; the field keeps what it takes of it.
nlohmann::json TypeText(platform::Scene& scene, const nlohmann::json& command);
