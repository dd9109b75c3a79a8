#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "scene/MainScene.h"

// What the control interface needs from the program that runs the scene.
class ControlHost {
public:
    virtual ~ControlHost() = default;
    // Runs frame by frame until at least `seconds` more game time has passed.
    virtual void StepSeconds(double seconds) = 0;
    // Writes what a player would see now; false with a reason when it cannot.
    virtual bool SaveScreenshot(const std::string& path, std::string& error) = 0;
};

// The game's automation protocol: one JSON command per line in, one JSON reply per line out.
class ControlInterface {
public:
    using Section = std::function<std::optional<nlohmann::json>()>;

    ControlInterface(MainScene& mainScene, ControlHost& host);

    // Answers one line; never throws, whatever the line holds.
    std::string Handle(std::string_view line);
    bool QuitRequested() const { return quitRequested; }

    // A section of `state`, present while its function answers a value.
    void AddStateSection(std::string name, Section section);

private:
    nlohmann::json Dispatch(const nlohmann::json& command);
    nlohmann::json Step(const nlohmann::json& command);
    nlohmann::json State();
    nlohmann::json Touch(const nlohmann::json& command);
    nlohmann::json Click(const nlohmann::json& command);
    nlohmann::json Key(const nlohmann::json& command);
    nlohmann::json Screenshot(const nlohmann::json& command);
    nlohmann::json Prefs();
    nlohmann::json Text(const nlohmann::json& command);
    nlohmann::json Start(const nlohmann::json& command);
    nlohmann::json Clock(const nlohmann::json& command);
    nlohmann::json Scroll(const nlohmann::json& command);

    MainScene& mainScene;
    ControlHost& host;
    std::vector<std::pair<std::string, Section>> sections;
    bool quitRequested = false;
};
