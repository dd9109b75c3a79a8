#pragma once

#include <string>
#include <utility>
#include <vector>

namespace platform {
class Node;
}

// Every popup of the scene, as the scene built them: the control interface tells which are shown.
class PopupList {
public:
    // The current scene's list; null when the scene has none.
    static PopupList* GetInstance();

    void Add(platform::Node& popup, std::string name) { popups.emplace_back(&popup, std::move(name)); }
    // The names of the popups shown now, in the order they were added.
    std::vector<std::string> Shown() const;

private:
    std::vector<std::pair<platform::Node*, std::string>> popups;
};
