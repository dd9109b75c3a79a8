/*
 * Finds the current scene's popup list and names the popups that are active in the hierarchy, so
 * one under a hidden parent is left out.
 */
#include "scene/PopupList.h"

#include "platform/Node.h"
#include "platform/Scene.h"

PopupList* PopupList::GetInstance() { return platform::Scene::Current().Managers().Find<PopupList>(); }

std::vector<std::string> PopupList::Shown() const {
    std::vector<std::string> names;
    for (const auto& [popup, name] : popups) {
        if (popup->ActiveInHierarchy()) names.push_back(name);
    }
    return names;
}
