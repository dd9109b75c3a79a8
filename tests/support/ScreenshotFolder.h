// Pictures the tests write under the build folder for a person to look at: one folder a topic,
// each file written again on every run.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Display.h"
#include "platform/OffscreenCanvas.h"
#include "platform/Scene.h"

namespace testing_support {

class ScreenshotFolder {
public:
    explicit ScreenshotFolder(std::string_view topic)
        : folder(std::filesystem::path(WISPWHIRL_TEST_OUTPUT_DIR) / topic), display(platform::OffscreenCanvas::Create()) {}

    // Whether this machine can draw at all; a test checks it before its first picture.
    bool CanDraw() const { return display != nullptr; }

    // Draws the scene as a player sees it now and writes it as `name`.
    void Save(platform::Scene& scene, const std::string& name) {
        std::filesystem::create_directories(folder);
        const std::filesystem::path file = folder / name;
        std::filesystem::remove(file);
        std::string error;
        ASSERT_TRUE(platform::SaveScreenshot(*display, scene, file.string(), error)) << error;
        EXPECT_GT(std::filesystem::file_size(file), 1000u) << name;
    }

private:
    std::filesystem::path folder;
    std::unique_ptr<platform::OffscreenCanvas> display;
};

}  // namespace testing_support
