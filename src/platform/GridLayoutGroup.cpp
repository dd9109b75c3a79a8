// The grid layout of interface children.
#include "platform/GridLayoutGroup.h"

#include <algorithm>

#include "platform/Node.h"

namespace platform {

namespace {
// Begin starts, looks up and stops the sequence by this one key, so all three uses must agree.
constexpr std::string_view runName = "GridLayout";
}  // namespace

void GridLayoutGroup::SetEnabled(bool value) {
    enabled = value;
    // Layout is called directly because Begin declines to start the sequence while the node is
    // inactive in the hierarchy.
    if (enabled) {
        Layout();
        Begin();
    } else {
        StopSequence(runName);
    }
}

void GridLayoutGroup::Layout() {
    // Zero or negative columns count as one, which keeps the division and remainder below defined.
    const int perRow = std::max(1, columns);
    const float stepX = cellSize.x + spacing.x;
    const float stepY = cellSize.y + spacing.y;
    // Centres a full row on x 0: three columns at a step of 110 start at -110. A shorter last row
    // keeps this left edge.
    const float firstX = -0.5f * static_cast<float>(perRow - 1) * stepX;
    int cell = 0;
    Node& node = GetNode();
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        Node& child = node.Child(i);
        if (!child.ActiveSelf()) continue;
        if (const auto* element = child.GetComponent<LayoutElement>(); element != nullptr && element->ignoreLayout) continue;
        // Counts only the children laid out, so with three columns cell 4 goes to row 1, column 1.
        const int row = cell / perRow;
        const int column = cell % perRow;
        child.localPosition.x = firstX + static_cast<float>(column) * stepX;
        child.localPosition.y = -static_cast<float>(row) * stepY - cellSize.y * 0.5f;
        ++cell;
    }
}

void GridLayoutGroup::OnAttached() { Begin(); }

void GridLayoutGroup::OnActiveChanged(bool activeInHierarchy) {
    Behaviour::OnActiveChanged(activeInHierarchy);
    if (activeInHierarchy) Begin();
}

void GridLayoutGroup::Begin() {
    // Attaching, activation and enabling all lead here; the running check prevents a second loop.
    if (!enabled || !GetNode().ActiveInHierarchy() || IsRunning(runName)) return;
    StartSequence(Run(), std::string(runName));
}

Sequence GridLayoutGroup::Run() {
    while (enabled) {
        Layout();
        co_await WaitFrame{};
    }
}

}  // namespace platform
