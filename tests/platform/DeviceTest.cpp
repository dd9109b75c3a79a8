#include "platform/Device.h"

#include <gtest/gtest.h>

#include "TempDirectory.h"
#include "platform/Log.h"

namespace platform {
namespace {

using Language = DataMaster::LanguageType;
using fixtures::FakeEnvironment;

struct LocaleCase {
    const char* locale;
    Language language;
};

class LocaleTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleTest, MapsToTheGameLanguage) {
    EXPECT_EQ(LanguageFromLocale(GetParam().locale), GetParam().language) << GetParam().locale;
}

INSTANTIATE_TEST_SUITE_P(
    Locales, LocaleTest,
    ::testing::Values(
        LocaleCase{"ko_KR.UTF-8", Language::Korean}, LocaleCase{"ja_JP.UTF-8", Language::Japanese},
        LocaleCase{"zh_CN.UTF-8", Language::ChineseSm}, LocaleCase{"zh_SG", Language::ChineseSm},
        LocaleCase{"zh", Language::ChineseSm}, LocaleCase{"zh_TW.UTF-8", Language::ChineseTr},
        LocaleCase{"zh_HK.Big5HKSCS", Language::ChineseTr}, LocaleCase{"zh-tw", Language::ChineseTr},
        LocaleCase{"es_ES.UTF-8", Language::Spanish}, LocaleCase{"es_MX", Language::Spanish},
        LocaleCase{"pt_BR.UTF-8", Language::Portuguese}, LocaleCase{"ru_RU.KOI8-R", Language::Russian},
        LocaleCase{"it_IT@euro", Language::Italian}, LocaleCase{"de_DE.UTF-8", Language::German},
        LocaleCase{"fr_CA.UTF-8", Language::French}, LocaleCase{"id_ID.UTF-8", Language::Indonesian},
        LocaleCase{"in_ID", Language::Indonesian}, LocaleCase{"th_TH.UTF-8", Language::Thai},
        LocaleCase{"ar_EG.UTF-8", Language::Arabic}, LocaleCase{"vi_VN", Language::Vietnamese},
        LocaleCase{"hi_IN.UTF-8", Language::Hindi}, LocaleCase{"KO_kr.utf8", Language::Korean},
        LocaleCase{"en_US.UTF-8", Language::English}, LocaleCase{"nl_NL.UTF-8", Language::English},
        LocaleCase{"C", Language::English}, LocaleCase{"POSIX", Language::English},
        LocaleCase{"C.UTF-8", Language::English}, LocaleCase{"", Language::English},
        LocaleCase{"kor", Language::English}, LocaleCase{"_KR", Language::English}));

TEST(DeviceTest, LanguageComesFromTheFirstSetLocaleVariable) {
    EXPECT_EQ(Device({}, FakeEnvironment({{"LC_ALL", "ko_KR.UTF-8"}, {"LC_MESSAGES", "ja_JP"}, {"LANG", "fr_FR"}}))
                  .SystemLanguage(),
              Language::Korean);
    EXPECT_EQ(Device({}, FakeEnvironment({{"LC_ALL", ""}, {"LC_MESSAGES", "ja_JP"}, {"LANG", "fr_FR"}}))
                  .SystemLanguage(),
              Language::Japanese);
    EXPECT_EQ(Device({}, FakeEnvironment({{"LANG", "zh_TW.UTF-8"}})).SystemLanguage(), Language::ChineseTr);
    EXPECT_EQ(Device({}, FakeEnvironment({})).SystemLanguage(), Language::English);
}

TEST(DeviceTest, UnknownDensityReadsAs160) {
    Device device({}, FakeEnvironment({}));
    EXPECT_EQ(device.Dpi(), 160.0f);
    device.SetDpi(320.0f);
    EXPECT_EQ(device.Dpi(), 320.0f);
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
    device.OpenURL("https://example.com/store?id=1&x=$(reboot)");
    device.OpenURL("mailto:support@example.com?subject=Subject");
    device.Share("Wispwhirl", "Wispwhirl", "https://example.com/store", "Share Via");

    const std::vector<std::string> urls{"https://example.com/store?id=1&x=$(reboot)",
                                        "mailto:support@example.com?subject=Subject"};
    EXPECT_EQ(device.OpenedURLs(), urls);
    const std::vector<ShareRequest> shares{{"Wispwhirl", "Wispwhirl", "https://example.com/store", "Share Via"}};
    EXPECT_EQ(device.Shares(), shares);
    EXPECT_TRUE(log.Contains("https://example.com/store?id=1&x=$(reboot)"));
    EXPECT_TRUE(log.Contains("mailto:support@example.com?subject=Subject"));
    EXPECT_TRUE(log.Contains("Share Via"));
}

}  // namespace
}  // namespace platform
