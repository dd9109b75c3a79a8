#pragma once

// The lobby controller. Only what the stage flow asks of it exists so far: the editor's debug
// switch (off in play) and the refresh of the sound switches shown in the pause popup.
class MenuManager {
public:
    // The current scene's lobby controller; null when the scene has none.
    static MenuManager* GetInstance();

    // Starts every stage with the start sequence alone, skipping its tutorials.
    bool debugMode = false;

    // The pause popup's music and effect switches show the current settings; the switches come
    // with the lobby's options.
    void SetOptionMusicButtonSprite() {}
    void SetOptionSEButtonSprite() {}
};
