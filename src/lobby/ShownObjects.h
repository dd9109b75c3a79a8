#pragma once

#include "platform/Node.h"

// Scene objects the lobby's managers show and hide; an object the scene left unset is passed over.
namespace lobby {

inline void Show(platform::Node* node, bool isOn) {
    if (node != nullptr) node->SetActive(isOn);
}

inline bool IsShown(const platform::Node* node) { return node != nullptr && node->ActiveSelf(); }

}  // namespace lobby
