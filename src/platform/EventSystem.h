#pragma once

namespace platform {

// How the interface tells a tap from a drag: once a touch has moved more than
// pixelDragThreshold screen pixels from where it went down, it drags the scroll view under it and
// no longer clicks the button it began on.
class EventSystem {
public:
    static constexpr int defaultPixelDragThreshold = 10;
    int pixelDragThreshold = defaultPixelDragThreshold;

    bool IsDrag(float movedPixels) const { return movedPixels > static_cast<float>(pixelDragThreshold); }
};

}  // namespace platform
