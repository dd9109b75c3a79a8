#pragma once

#include <optional>

#include <nlohmann/json.hpp>

namespace platform {
class Scene;
}

// The control interface's part for the outside services: the `outside` section of `state` (the
// newest calls the game made of its outside clients) and the `fake` command that scripts the
// local clients. Each client's keys are listed in docs/control.md.
nlohmann::json OutsideSection(platform::Scene& scene);
// The command's reply: ok with the client's script as it now stands, or an error and nothing changed.
nlohmann::json FakeOutsideClient(platform::Scene& scene, const nlohmann::json& command);
