/*
 * Finds the current scene's registry and walks its pictures by expanding the header's name lists
 * once more, so a name added there is visited without a change here.
 */
#include "core/ResourceManager.h"

#include "platform/Scene.h"

ResourceManager* ResourceManager::GetInstance() { return platform::Scene::Current().Managers().Find<ResourceManager>(); }

void ResourceManager::ForEachSprite(
    const std::function<void(std::string_view field, int index, const std::string& sprite)>& visit) const {
#define WISPWHIRL_VISIT_SPRITE(name) visit(#name, -1, name);
// The variadic tail takes the length a picture list carries and its absence in a material list.
#define WISPWHIRL_VISIT_ARRAY(name, ...)                                                  \
    for (int i = 0; i < name.Length(); ++i) visit(#name, i, name.Entries()[static_cast<std::size_t>(i)]);
    WISPWHIRL_REGISTRY_SPRITES(WISPWHIRL_VISIT_SPRITE)
    WISPWHIRL_REGISTRY_SPRITE_ARRAYS(WISPWHIRL_VISIT_ARRAY)
    WISPWHIRL_REGISTRY_MATERIAL_ARRAYS(WISPWHIRL_VISIT_ARRAY)
#undef WISPWHIRL_VISIT_SPRITE
#undef WISPWHIRL_VISIT_ARRAY
}
