#pragma once

namespace platform {
class SpriteLibrary;
}

class ResourceManager;

// Draws every picture the registry names into the library and wires the names into the
// registry's fields, as an editor would. A field left without a picture is logged.
void GenerateSpriteArt(platform::SpriteLibrary& library, ResourceManager& resources);
