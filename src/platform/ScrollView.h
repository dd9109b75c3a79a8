#pragma once

#include "platform/Component.h"

namespace platform {

// A scrolling interface area. The vertical position runs from 0 (scrolled to the bottom) to 1
// (scrolled to the top).
class ScrollView : public Component {
public:
    float verticalNormalizedPosition = 1.0f;
};

}  // namespace platform
