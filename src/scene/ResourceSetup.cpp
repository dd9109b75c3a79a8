/*
 * Gives the scene ownership of a new ResourceManager, then passes that stored object to the art
 * generator.
 */
#include "scene/ResourceSetup.h"

#include <memory>

#include "core/ResourceManager.h"
#include "art/SpriteArt.h"
#include "platform/Scene.h"

void BuildResources(platform::Scene& scene) {
    auto& resources = scene.Managers().Add(std::make_unique<ResourceManager>());
    GenerateSpriteArt(scene.Sprites(), resources);
}
