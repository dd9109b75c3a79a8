/*
 * Runs the drawing steps one after another with a shared kit, then checks that the sprite names
 * held by the registry exist in the library. The check comes last because it tests what the steps
 * have left behind.
 */
#include "art/SpriteArt.h"

#include <memory>

#include "core/ResourceManager.h"
#include "art/ArtKit.h"
#include "platform/Log.h"
#include "platform/SpriteLibrary.h"
#include "platform/TextShaper.h"

void GenerateSpriteArt(platform::SpriteLibrary& library, ResourceManager& resources) {
    // The shaper stays as long as a picture is left to draw.
    const art::Kit kit{library, std::make_shared<platform::TextShaper>()};
    art::MakeBalls(kit, resources);
    art::MakeBombsAndBosses(kit, resources);
    art::MakeObstacles(kit, resources);
    art::MakeInterface(kit, resources);
    art::MakePictureTexts(kit, resources);
    art::MakeTutorialPictures(kit, resources);
    art::MakeHud(kit);

    // The index is negative for a field that isn't a list, so the log says field[2] for a list
    // entry and just field otherwise.
    resources.ForEachSprite([&](std::string_view field, int index, const std::string& sprite) {
        if (library.Contains(sprite)) return;
        const std::string where = std::string(field) + (index >= 0 ? "[" + std::to_string(index) + "]" : "");
        platform::LogWarning("ResourceManager::" + where + " names no picture ('" + sprite + "'); it shows nothing");
    });
}
