#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/outside/PurchaseClient.h"

// What the outside services need from the maker's accounts: link targets, the store package, the
// advertising zones, the game-service identifiers and the product catalogue. Read once at start
// from assets/OutsideSettings.json. A value that is missing or malformed is logged and left empty,
// and an empty value switches its feature off: no link opens, no ad of that zone is made, the
// store sells nothing it does not list.
struct OutsideSettings {
    // The six games of the more-games list, in this order.
    static constexpr std::size_t moreGameCount = 6;
    static constexpr std::array<std::string_view, moreGameCount> moreGameNames = {
        "brackle", "glintfall", "pebbleray", "orchardy", "knotwhisker", "tumbitwhirl"};
    static constexpr std::size_t achievementCount = 16;
    static constexpr std::size_t gameServiceIdLength = 18;

    struct Links {
        std::string storeApp;       // the game's store page, in the store app's own scheme
        std::string storeWeb;       // the same page on the web
        std::string developerPage;  // the maker's page in the store
        std::string tutorialVideo;
        std::string supportAddress;  // an e-mail address; the mail link is built from it
        std::array<std::string, moreGameCount> moreGames;
    };
    struct AdZones {
        std::string banner;
        std::string interstitial;
        std::string interstitialTitle;
        std::string rewardedVideo;
    };

    std::string storePackage;
    Links links;
    AdZones adZones;
    std::string leaderboardStage;
    std::array<std::string, achievementCount> achievements;
    std::vector<platform::ProductDefinition> products;

    // The current scene's settings; null when the scene has none.
    static const OutsideSettings* GetInstance();

    static std::filesystem::path DefaultPath();
    // Every problem is logged, naming the file and the key; the rest of the file is still read.
    static OutsideSettings Read(const std::filesystem::path& file);
    static OutsideSettings Parse(std::string_view text, std::string_view source);
};
