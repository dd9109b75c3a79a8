/*
 * Checks the device object that holds facts about the machine and requests made by the game. The
 * locale comes from an environment handed to the constructor, here a fake one; screen size,
 * density and frame rate are set and read back. Opened links, shares and the quit request are kept
 * on the object, where a test can read them.
 */
#include "platform/Device.h"

#include <gtest/gtest.h>

#include "TempDirectory.h"
#include "platform/Log.h"

namespace platform {
namespace {

using fixtures::FakeEnvironment;

TEST(DeviceTest, TheLocaleComesFromTheFirstSetLocaleVariable) {
    // LC_ALL comes before LC_MESSAGES, which comes before LANG, and the value is returned whole,
    // encoding suffix included.
    EXPECT_EQ(Device({}, FakeEnvironment({{"LC_ALL", "ko_KR.UTF-8"}, {"LC_MESSAGES", "ja_JP"}, {"LANG", "fr_FR"}}))
                  .SystemLocale(),
              "ko_KR.UTF-8");
    // A variable set to an empty string is passed over like one that is not set.
    EXPECT_EQ(Device({}, FakeEnvironment({{"LC_ALL", ""}, {"LC_MESSAGES", "ja_JP"}, {"LANG", "fr_FR"}}))
                  .SystemLocale(),
              "ja_JP");
    EXPECT_EQ(Device({}, FakeEnvironment({{"LANG", "zh_TW.UTF-8"}})).SystemLocale(), "zh_TW.UTF-8");
    EXPECT_EQ(Device({}, FakeEnvironment({})).SystemLocale(), "");
}

TEST(DeviceTest, UnknownDensityReadsAs160) {
    Device device({}, FakeEnvironment({}));
    EXPECT_EQ(device.Dpi(), 160.0f);
    device.SetDpi(320.0f);
    EXPECT_EQ(device.Dpi(), 320.0f);
    // Zero and negative densities mean unknown, so they bring back 160 rather than keeping the 320
    // set before.
    device.SetDpi(0.0f);
    EXPECT_EQ(device.Dpi(), 160.0f);
    device.SetDpi(-5.0f);
    EXPECT_EQ(device.Dpi(), 160.0f);
}

TEST(DeviceTest, HoldsWhatTheFrontEndAndTheGameSet) {
    Device device("/data/wispwhirl", FakeEnvironment({}));
    EXPECT_EQ(device.DataPath(), "/data/wispwhirl");
    EXPECT_EQ(device.AppVersion(), WISPWHIRL_VERSION);
    device.SetScreenSize(720, 1280);
    EXPECT_EQ(device.ScreenWidth(), 720);
    EXPECT_EQ(device.ScreenHeight(), 1280);
    // The frame rate is 60 until something sets it.
    EXPECT_EQ(device.TargetFrameRate(), 60);
    device.SetTargetFrameRate(30);
    EXPECT_EQ(device.TargetFrameRate(), 30);
    EXPECT_FALSE(device.IsQuitRequested());
    device.Quit();
    EXPECT_TRUE(device.IsQuitRequested());
}

TEST(DeviceTest, LinksAndSharesAreRecordedAndLogged) {
    LogCapture log;
    Device device({}, FakeEnvironment({}));
    // The ampersand, dollar sign and brackets must come through unchanged, as plain text, both in
    // the record and in the log.
    device.OpenURL("https://example.com/store?id=1&x=$(reboot)");
    device.OpenURL("mailto:support@example.com?subject=Subject");
    device.Share("Wispwhirl", "Wispwhirl", "https://example.com/store", "Share Via");

    const std::vector<std::string> urls{"https://example.com/store?id=1&x=$(reboot)",
                                        "mailto:support@example.com?subject=Subject"};
    // Comparing the whole list checks order and number too: nothing is merged or dropped.
    EXPECT_EQ(device.OpenedURLs(), urls);
    const std::vector<ShareRequest> shares{{"Wispwhirl", "Wispwhirl", "https://example.com/store", "Share Via"}};
    EXPECT_EQ(device.Shares(), shares);
    EXPECT_TRUE(log.Contains("https://example.com/store?id=1&x=$(reboot)"));
    EXPECT_TRUE(log.Contains("mailto:support@example.com?subject=Subject"));
    EXPECT_TRUE(log.Contains("Share Via"));
}

}  // namespace
}  // namespace platform
