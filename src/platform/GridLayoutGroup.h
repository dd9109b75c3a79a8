#pragma once

#include "platform/Behaviour.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Sequence.h"

namespace platform {

// Marks a child that a layout group leaves where it is.
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
};

// Lays its active children out in rows of `columns` cells, left to right and downwards, every
// frame while it is enabled: an inactive child leaves no gap. Its own origin is the middle of the
// top edge of the first row. Switched off, it leaves every child where it last put it.
class GridLayoutGroup : public Behaviour {
public:
    Vec2 cellSize{100.0f, 100.0f};
    Vec2 spacing;
    int columns = 1;

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    // Lays the children out now.
    void Layout();

protected:
    void OnAttached() override;
    void OnActiveChanged(bool activeInHierarchy) override;

private:
    void Begin();
    Sequence Run();

    bool enabled = true;
};

}  // namespace platform
