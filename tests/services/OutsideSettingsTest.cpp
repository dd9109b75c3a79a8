/*
 * Checks how the settings file is read and what happens when it is wrong. The shipped file has to
 * load without a single log line; the other tests feed in damaged copies or broken text and look
 * at both the log and the resulting settings. The rule throughout is that a problem is logged and
 * leaves its own setting empty, or its product out, while reading goes on. Even a file that cannot
 * be used at all gives a settings object with nothing in it.
 */
#include "services/OutsideSettings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Log.h"

namespace {

using nlohmann::json;

// Parses the file afresh at each call, so a row can damage its copy without touching the next one.
json ShippedSettings() {
    std::ifstream in(OutsideSettings::DefaultPath());
    return json::parse(in);
}

TEST(OutsideSettingsTest, TheShippedFileIsReadWithoutAComplaint) {
    platform::LogCapture log;
    const OutsideSettings settings = OutsideSettings::Read(OutsideSettings::DefaultPath());
    // The message after the check is evaluated only when the check fails, so front() is not called
    // on an empty list of lines.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
    EXPECT_EQ(settings.storePackage, "org.wispwhirl.game");
    EXPECT_FALSE(settings.links.storeApp.empty());
    EXPECT_FALSE(settings.links.supportAddress.empty());
    for (const std::string& game : settings.links.moreGames) EXPECT_FALSE(game.empty());
    for (const std::string* zone : {&settings.adZones.banner, &settings.adZones.interstitial,
                                    &settings.adZones.interstitialTitle, &settings.adZones.rewardedVideo}) {
        EXPECT_EQ(zone->size(), 36u);
    }
    EXPECT_EQ(settings.leaderboardStage.size(), 18u);
    for (const std::string& achievement : settings.achievements) EXPECT_EQ(achievement.size(), 18u);
    // The thirteen products the game grants are all on sale.
    std::vector<std::string> ids;
    for (const auto& product : settings.products) ids.push_back(product.id);
    const std::vector<std::string> expected = {"gold_01",          "gold_02",          "gold_03",          "gold_04",
                                               "gold_05",          "package_01",       "package_02",       "package_03",
                                               "event_package_01", "event_package_02", "event_package_03", "event_package_04",
                                               "remove_ads"};
    // Compares order as well as content, so moving a product within the file also fails here.
    EXPECT_EQ(ids, expected);
}

// Each bad value is named in the log and left empty; everything else in the file still counts.
TEST(OutsideSettingsTest, ABadValueCostsOnlyItsOwnSetting) {
    // The pointer says where the bad value goes, logged is text the complaint must contain, and
    // emptied looks at the setting that should be lost. Several values are wrong in just one
    // respect: the banner zone has 35 characters instead of 36, the rewarded video zone has 36 but
    // lacks its first dash, and the achievement has the right 18 but ends in an exclamation mark.
    // A bad or repeated product is dropped from the list, which leaves 12 of 13.
    struct Case {
        const char* pointer;
        json value;
        const char* logged;
        std::function<bool(const OutsideSettings&)> emptied;
    };
    const Case cases[] = {
        {"/links/storeWeb", "https://store.example.org/a b", "links.storeWeb", [](const auto& s) { return s.links.storeWeb.empty(); }},
        {"/links/storeApp", "rm -rf /; echo", "links.storeApp", [](const auto& s) { return s.links.storeApp.empty(); }},
        {"/links/developerPage", 42, "links.developerPage", [](const auto& s) { return s.links.developerPage.empty(); }},
        {"/links/supportAddress", "support@example.org?cc=all@example.org", "links.supportAddress",
         [](const auto& s) { return s.links.supportAddress.empty(); }},
        {"/links/moreGames/orchardy", "", "links.moreGames.orchardy", [](const auto& s) { return s.links.moreGames[3].empty(); }},
        {"/storePackage", "Org.Wispwhirl", "storePackage", [](const auto& s) { return s.storePackage.empty(); }},
        {"/adZones/banner", "00000000-0000-4000-8000-00000000000", "adZones.banner", [](const auto& s) { return s.adZones.banner.empty(); }},
        {"/adZones/rewardedVideo", "0000000000000-4000-8000-0000000000d1", "adZones.rewardedVideo",
         [](const auto& s) { return s.adZones.rewardedVideo.empty(); }},
        {"/gameService/leaderboardStage", "short", "gameService.leaderboardStage",
         [](const auto& s) { return s.leaderboardStage.empty(); }},
        {"/gameService/achievements/4", "WispAchievement00!", "gameService.achievements[4]",
         [](const auto& s) { return s.achievements[4].empty() && !s.achievements[5].empty(); }},
        {"/products/1/id", "Gold 02", "products[1].id", [](const auto& s) { return s.products.size() == 12; }},
        {"/products/2/kind", "forever", "products[2].kind", [](const auto& s) { return s.products.size() == 12; }},
        {"/products/3/id", "gold_01", "repeats product \"gold_01\"", [](const auto& s) { return s.products.size() == 12; }},
        {"/adZones/bannner", "00000000-0000-4000-8000-0000000000b1", "adZones.bannner' is not a setting",
         [](const auto& s) { return !s.adZones.banner.empty(); }},
    };
    for (const Case& c : cases) {
        json file = ShippedSettings();
        // Indexing by pointer replaces an existing value and creates a missing key, which is how
        // the misspelt bannner gets in beside the real banner.
        file[json::json_pointer(c.pointer)] = c.value;
        platform::LogCapture log;
        const OutsideSettings settings = OutsideSettings::Parse(file.dump(), "test.json");
        EXPECT_TRUE(log.Contains(c.logged)) << c.pointer;
        // An exact count shows that a rejected value is not reported a second time, for example as
        // missing.
        EXPECT_EQ(log.Lines().size(), 1u) << c.pointer << ": one line per problem";
        EXPECT_TRUE(c.emptied(settings)) << c.pointer;
        // The stage leaderboard stands for the rest of the file: it may be empty only in the row
        // that damages it.
        EXPECT_EQ(settings.leaderboardStage.empty(), std::string(c.pointer) == "/gameService/leaderboardStage")
            << c.pointer << ": the rest is still read";
    }
}

TEST(OutsideSettingsTest, AMissingOrUnreadableFileRunsTheGameWithNothingConfigured) {
    // The first two texts are not valid JSON; the last two are, but their top level is not an
    // object. All four must end the same way, with the file name in the log.
    for (const char* text : {"", "{\"links\": ", "[1, 2]", "null"}) {
        platform::LogCapture log;
        const OutsideSettings settings = OutsideSettings::Parse(text, "broken.json");
        EXPECT_TRUE(log.Contains("broken.json")) << text;
        EXPECT_TRUE(settings.products.empty() && settings.adZones.banner.empty() && settings.links.storeWeb.empty());
    }
    platform::LogCapture log;
    const OutsideSettings settings = OutsideSettings::Read("/nonexistent/OutsideSettings.json");
    EXPECT_TRUE(log.Contains("cannot read /nonexistent/OutsideSettings.json"));
    EXPECT_TRUE(settings.products.empty());
}

TEST(OutsideSettingsTest, MissingSectionsAreEachNamed) {
    platform::LogCapture log;
    const OutsideSettings settings = OutsideSettings::Parse("{}", "empty.json");
    // The quotes are part of the search, so a section counts as named only when its key stands
    // alone in the message.
    for (const char* key : {"'storePackage'", "'links'", "'adZones'", "'gameService'", "'products'"}) {
        EXPECT_TRUE(log.Contains(key)) << key;
    }
    EXPECT_TRUE(settings.storePackage.empty());
}

}  // namespace
