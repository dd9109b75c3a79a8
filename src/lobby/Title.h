#pragma once

#include <array>
#include <string_view>

#include "platform/Behaviour.h"
#include "platform/Sequence.h"

namespace platform {
class CanvasScaler;
class Device;
class Image;
class Node;
class Preferences;
class ScrollView;
class Text;
}  // namespace platform

// The title scene's one component: it fixes the frame rate, measures the display, shows the
// loading text in the player's language, asks a Korean player once to tick two agreement boxes,
// and loads the main scene behind the loading bar.
class Title : public platform::Behaviour {
public:
    static constexpr int targetFrameRate = 60;
    // The ratio stored when the screen reports no width.
    static constexpr float defaultDisplayRatio = 1.78f;
    static constexpr int agreementCount = 2;

    Title(platform::Preferences& prefs, platform::Device& device) : prefs(prefs), device(device) {}

    // Before the scene starts: the frame rate.
    void Awake();
    void Start();
    // Ticks or unticks one agreement box; both ticked store the agreement and load on.
    void OnClickedAgreementOKButton(int index);
    platform::Sequence NextScene();

    // The loading text for a stored language value (-1: none stored, on a device that is not
    // Korean).
    static std::string_view LoadingText(int storedLanguage);
    // Screen height over width; the default for a screen without width.
    static float DisplayRatio(int screenWidth, int screenHeight);

    platform::CanvasScaler* canvasScaler = nullptr;
    platform::Image* imageLoadingBar = nullptr;
    platform::Text* textNowLoading = nullptr;
    platform::Text* textTitle = nullptr;
    platform::Node* objAgreementFrame = nullptr;
    std::array<platform::Node*, agreementCount> objAgreementMarks{};
    std::array<platform::ScrollView*, agreementCount> scrolls{};
    bool isRequireAgreement = false;

private:
    platform::Preferences& prefs;
    platform::Device& device;
};
