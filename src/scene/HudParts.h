/*
 * Declares the functions that lay out the interface part by part, so that BuildHud can call them
 * without knowing what is inside. They take the UIManager whose fields point at the built objects,
 * and the node to build under. BuildGoalPanel is the one called from another part: BuildTopFrame
 * passes its own frame, so the panel slides with it.
 */
#pragma once

namespace platform {
class Node;
}  // namespace platform

class ResourceManager;
class UIManager;

// The parts of the interface's layout, one builder each, in the order BuildHud draws them.
namespace hudsetup {

void BuildBoardLabels(UIManager& ui, platform::Node& game, const ResourceManager& r);
void BuildTopFrame(UIManager& ui, platform::Node& game, const ResourceManager& r);
void BuildGoalPanel(UIManager& ui, platform::Node& frame, const ResourceManager& r);
void BuildDangles(UIManager& ui, platform::Node& game, const ResourceManager& r);
void BuildBottomFrame(UIManager& ui, platform::Node& game, const ResourceManager& r);
void BuildBanners(UIManager& ui, platform::Node& game, const ResourceManager& r);
void BuildMissionInfo(UIManager& ui, platform::Node& game, const ResourceManager& r);
void BuildReleaseEffects(UIManager& ui, platform::Node& game, const ResourceManager& r);
void BuildPausePopup(UIManager& ui, platform::Node& game);
void BuildResultPopups(UIManager& ui, platform::Node& game, const ResourceManager& r);
void BuildTutorial(UIManager& ui, platform::Node& game, const ResourceManager& r);

}  // namespace hudsetup
