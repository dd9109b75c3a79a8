/*
 * Checks a registry of picture names against the sprite library it points into. The first tests
 * make registries of their own and look at default lengths, lookup of the current instance and
 * reads out of range. The fixture's tests share one scene filled by BuildResources: they walk the
 * names with ForEachSprite, look each up in the scene's sprites, and judge whether the pictures
 * exist, differ from each other and have the size promised. The last test also lays the pictures
 * out on a PNG sheet. The shared pointers hold only between the suite's set-up and tear-down.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/ResourceManager.h"
#include "art/HudPictures.h"
#include "art/LobbyPictures.h"
#include "art/Painter.h"
#include "platform/Display.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/TextShaper.h"
#include "scene/ResourceSetup.h"

namespace {

using platform::PixelImage;

// The art is drawn once for the whole suite: it is the same every time.
class ResourceManagerTest : public ::testing::Test {
protected:
    // The scene exists before the capture begins, so the captured lines come from BuildResources
    // alone. They are copied to the heap because the capture ends with this function, while the
    // tests read them later.
    static void SetUpTestSuite() {
        scene = new platform::Scene();
        platform::LogCapture log;
        BuildResources(*scene);
        buildLog = new std::vector<std::string>(log.Lines());
    }
    // The pointers go back to null after the delete, so a repeated set-up starts from the same
    // state as the first.
    static void TearDownTestSuite() {
        delete scene;
        scene = nullptr;
        delete buildLog;
        buildLog = nullptr;
    }

    // The result of Find is dereferenced unchecked, so BuildResources must have added a
    // ResourceManager to the scene.
    static const ResourceManager& Resources() { return *scene->Managers().Find<ResourceManager>(); }
    // An unknown name gives a shared empty picture instead of null. Callers can then measure the
    // result directly, and the contact sheet test recognises a missing picture by its zero width.
    // The empty picture is static because a reference to it is returned.
    static const PixelImage& Picture(const std::string& name) {
        const platform::Sprite* sprite = scene->Sprites().Find(name);
        static const PixelImage none;
        return sprite != nullptr ? sprite->image : none;
    }

    // Static, since googletest makes a new fixture object for each test and the drawn art has to
    // outlive them.
    static platform::Scene* scene;
    static std::vector<std::string>* buildLog;
};

platform::Scene* ResourceManagerTest::scene = nullptr;
std::vector<std::string>* ResourceManagerTest::buildLog = nullptr;

// The share of a picture that looks different in the other, both drawn at the same small size
// over a grey ground: pixels whose colour moved by more than a small step.
float Difference(const PixelImage& a, const PixelImage& b) {
    constexpr int side = 64;
    auto normalised = [](const PixelImage& image) {
        PixelImage out(side, side, {128, 128, 128, 255});
        // The longer side decides the scale, so proportions are kept. A picture of 128 by 64 is
        // scaled by 0.5 to 64 by 32 at the top left, and the rest of the square stays grey. Two
        // pictures of different shape therefore differ in the uncovered part too.
        const float scale = static_cast<float>(side) / static_cast<float>(std::max(image.Width(), image.Height()));
        art::Blit(out, image, 0.0f, 0.0f, scale);
        return out;
    };
    const PixelImage x = normalised(a);
    const PixelImage y = normalised(b);
    int changed = 0;
    for (int j = 0; j < side; ++j) {
        for (int i = 0; i < side; ++i) {
            const auto p = x.At(i, j);
            const auto q = y.At(i, j);
            // The three channel differences are added before the test. A shift of 20 in each
            // channel gives 60 and does not count, while 21 in each gives 63 and does. Alpha is
            // left out, because both pictures already lie over an opaque ground.
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60) ++changed;
        }
    }
    // The square has 4096 pixels, so the limit of 0.02 used by the tests below asks for at least
    // 82 changed ones.
    return static_cast<float>(changed) / static_cast<float>(side * side);
}

// Pins the lengths a registry has before a scene fills it. Lists expected at length 0 here get
// their entries from the scene's set-up, so a changed default shows up in this test first.
TEST(ResourceManagerDefaultsTest, AFreshRegistryHasTheDefaultLengthsAndLeavesTheRestToTheScene) {
    const ResourceManager resources;
    EXPECT_EQ(resources.bombSprites.Length(), 7);
    EXPECT_EQ(resources.ballSprites.Length(), 5);
    EXPECT_EQ(resources.ballFrogASprites.Length(), 15);
    EXPECT_EQ(resources.ballFrogBSprites.Length(), 10);
    EXPECT_EQ(resources.iceSprites.Length(), 7);
    EXPECT_EQ(resources.overGoalSprite.Length(), 12);
    EXPECT_EQ(resources.clearTypeTimeSprites.Length(), 20);
    EXPECT_EQ(resources.stageUnlockSprites.Length(), 2);
    EXPECT_EQ(resources.collectSprites.Length(), 50);
    EXPECT_EQ(resources.ballUFOSprites.Length(), 0);
    EXPECT_EQ(resources.tutotialImage.Length(), 0);
    EXPECT_EQ(resources.scoreFonts.Length(), 0);
    // A list is visited once per entry, but the set keeps its field name once. The total is
    // therefore a count of fields, not of pictures named.
    std::set<std::string> named;
    resources.ForEachSprite([&](std::string_view field, int, const std::string&) { named.insert(std::string(field)); });
    // 234 pictures, 60 lists made with entries, and the empty lists are not visited.
    EXPECT_EQ(named.size(), 234u + 60u);
}

// The first scene has no registry and must answer null. The second is made while the first is
// still alive, so the answer has to follow the newer scene.
TEST(ResourceManagerDefaultsTest, GetInstanceAnswersTheCurrentScenesRegistryOrNothing) {
    platform::Scene empty;
    EXPECT_EQ(ResourceManager::GetInstance(), nullptr);
    platform::Scene scene;
    auto& added = scene.Managers().Add(std::make_unique<ResourceManager>());
    EXPECT_EQ(ResourceManager::GetInstance(), &added);
}

TEST(ResourceManagerDefaultsTest, AnIndexOutsideAListGivesAnEmptyNameAndALogLine) {
    ResourceManager resources;
    resources.bombSprites.Assign({"a", "b"});
    resources.scoreFonts.Assign({{{1.0f, 0.0f, 0.0f, 1.0f}}});
    // The capture starts after the lists are assigned, so the lines counted below come from the
    // reads.
    platform::LogCapture log;
    EXPECT_EQ(resources.bombSprites[1], "b");
    EXPECT_EQ(resources.bombSprites[-1], "");
    EXPECT_EQ(resources.bombSprites[2], "");
    EXPECT_EQ(resources.tutotialImage[0], "");
    // A list of something other than names falls back to a default-made element, here one whose
    // colour equals a default Color.
    EXPECT_EQ(resources.scoreFonts[6].color, platform::Color{});
    EXPECT_FALSE(resources.bombSprites.Contains(2));
    // Four reads are out of range: -1 and 2 in a list of two, 0 in an empty list, and 6 in a list
    // of one. The valid read and the Contains question must add no line. This is an ASSERT because
    // the checks below index into the lines and rely on their order.
    ASSERT_EQ(log.Lines().size(), 4u);
    EXPECT_NE(log.Lines()[0].find("bombSprites"), std::string::npos);
    EXPECT_NE(log.Lines()[0].find("-1"), std::string::npos);
    EXPECT_NE(log.Lines()[1].find("entry 2"), std::string::npos);
    EXPECT_NE(log.Lines()[2].find("tutotialImage"), std::string::npos);
    EXPECT_NE(log.Lines()[3].find("scoreFonts"), std::string::npos);
}

TEST_F(ResourceManagerTest, EveryFieldNamesAPictureOfTheScenesLibrary) {
    EXPECT_EQ(ResourceManager::GetInstance(), &Resources());
    // Whatever was logged while the scene was built fails this test, one failure per line, so the
    // whole list is seen in one run.
    for (const std::string& line : *buildLog) ADD_FAILURE() << line;
    std::size_t names = 0;
    Resources().ForEachSprite([&](std::string_view field, int index, const std::string& sprite) {
        ++names;
        EXPECT_TRUE(scene->Sprites().Contains(sprite)) << field << "[" << index << "] names '" << sprite << "'";
    });
    // Without a lower bound, a walk that visited nothing would pass, since the checks sit inside
    // the callback.
    EXPECT_GT(names, 700u);
    EXPECT_EQ(Resources().scoreFonts.Length(), 6);
}

TEST_F(ResourceManagerTest, ListsCoverTheIndexesTheGameReads) {
    const ResourceManager& r = Resources();
    // The smallest length accepted for each list, by field name. Longer lists pass, so adding
    // entries needs no change here.
    const std::map<std::string, int> least = {
        {"overGoalSprite", 15}, {"clearTypeTimeSprites", 26}, {"clearTypeTurnSprites", 26}, {"tutotialImage", 63},
        {"tutotialImageSmall", 49}, {"topUICharSprites", 6}, {"infoUICharSprites", 6}, {"goalInfoBossIconSprites", 3},
        {"tipSprites", 9}, {"tutoInfoSprites", 5}, {"rankModeTitleENSprites", 5}, {"rankModeTitleKRSprites", 5},
        {"rankModeTitleJPSprites", 5}, {"rankModeMarkBigSprites", 10}, {"rankModeMarkSmallSprites", 10},
        {"rankModePerSprites", 10}, {"readyItemsBuyOn", 4}, {"readyItemsBuyOff", 4}, {"starRewardCardSprites", 4},
        {"mainBGSprites", 4}, {"ballUFOSprites", 5}, {"reaperBallKeySprites", 5}, {"bottleLockSprites", 5},
        {"keyiconLockSprites", 5}, {"colorBoxSprites", 5}, {"colorKeyBoxCover2Sprites", 5}, {"ballParticleMaterials", 6},
        {"ballParticle2Materials", 6}, {"collectSprites", 50}, {"chainEffectSprites", 4}, {"itemEffectTexts", 5}};
    std::map<std::string, int> lengths;
    r.ForEachSprite([&](std::string_view field, int index, const std::string&) {
        // A list's length is worked out as its highest visited index plus one: a last index of 14
        // gives 15, just enough for overGoalSprite. Visits with a negative index say nothing about
        // a length and are passed over.
        if (index >= 0) lengths[std::string(field)] = std::max(lengths[std::string(field)], index + 1);
    });
    // Indexing the map gives 0 for a field that was never visited, so an empty list or a name that
    // matches no field fails here as well.
    for (const auto& [field, length] : least) EXPECT_GE(lengths[field], length) << field;
}

TEST_F(ResourceManagerTest, EachKindAndLevelHasAPictureOfItsOwn) {
    const ResourceManager& r = Resources();
    // Only lists whose entries must be told apart by eye belong here. Each is compared within
    // itself, not with the other lists.
    const std::vector<const RegistryArray<std::string>*> lists = {
        &r.ballSprites, &r.ballFrontSprites, &r.bombSprites, &r.rockSprites, &r.rock2Sprites,
        &r.iceSprites, &r.snowSprites, &r.cloudSprites, &r.bossASprites, &r.bossBSprites, &r.bossCSprites,
        &r.bossShieldSprites, &r.ballKeyBubbleSprites, &r.seedBallSprites, &r.timeBombSprites, &r.ballUFOSprites,
        &r.countSprites, &r.comboCountSprites, &r.ballFrogASprites, &r.chainEffectSprites, &r.rankModeTitleJPSprites,
        &r.getCoinSprites, &r.heartCountSprites, &r.clearTypeTurnSprites, &r.rankModeMarkBigSprites};
    for (const auto* list : lists) {
        for (int i = 0; i < list->Length(); ++i) {
            // Starting at i + 1 compares each pair once and never a picture with itself. A list of
            // 15 entries makes 105 comparisons.
            for (int j = i + 1; j < list->Length(); ++j) {
                EXPECT_GT(Difference(Picture((*list)[i]), Picture((*list)[j])), 0.02f)
                    << list->Field() << " " << i << " and " << j << " look alike";
            }
        }
    }
    // Covers and levels of one colour differ from the plain ball and from each other.
    const std::vector<std::string> yellow = {r.ballSprites[0], r.ballCoversA[0], r.ballCoversB[0], r.ballCoversC[0], r.ballCoversD[0],
                                             r.ballWebASprites[0], r.ballWebBSprites[0], r.ballLockBallSprites[0], r.keyiconLockSprites[0],
                                             r.keyiconLock2Sprites[0], r.iceSprites[0]};
    // The eleven pictures make 55 pairs, compared in the same way as the lists above.
    for (std::size_t i = 0; i < yellow.size(); ++i) {
        for (std::size_t j = i + 1; j < yellow.size(); ++j) {
            EXPECT_GT(Difference(Picture(yellow[i]), Picture(yellow[j])), 0.02f) << yellow[i] << " and " << yellow[j] << " look alike";
        }
    }
}

// A layout asks for some pictures' sizes before they show; the size named ahead is the size drawn.
TEST_F(ResourceManagerTest, EveryPictureNamedWithItsSizeIsDrawnAtThatSize) {
    // A scene of its own, so that sizes can be asked for before this test has looked up a single
    // picture in it. The names come from the shared scene's registry, which the same
    // BuildResources filled.
    platform::Scene fresh;
    BuildResources(fresh);
    art::lobbyart::MakeLobbyPictures(fresh.Sprites());
    std::vector<std::string> names;
    Resources().ForEachSprite([&](std::string_view, int, const std::string& sprite) { names.push_back(sprite); });
    for (std::string_view name : art::hudart::singles) names.emplace_back(name);
    for (std::string_view name : {art::lobbyart::topBar, art::lobbyart::plusButton, art::lobbyart::bottomBar}) {
        names.emplace_back(name);
    }
    std::map<std::string, platform::PixelSize> ahead;
    for (const std::string& name : names) {
        // Names with no size known ahead are skipped, and a name listed twice is kept once. This
        // loop must finish before the Find calls below, or the sizes could come from pictures
        // already drawn.
        if (const std::optional<platform::SpriteSize> size = fresh.Sprites().SizeOf(name)) ahead.emplace(name, size->pixels);
    }
    for (const auto& [name, size] : ahead) {
        const platform::Sprite* drawn = fresh.Sprites().Find(name);
        // Stops here on a missing picture, because the next line reads its image.
        ASSERT_NE(drawn, nullptr) << name;
        EXPECT_EQ(size, (platform::PixelSize{drawn->image.Width(), drawn->image.Height()})) << name;
    }
}

// Every picture of the library drawn, with its name, into one sheet for a look by eye.
TEST_F(ResourceManagerTest, EveryPictureIsDrawnWithoutAComplaintIntoAContactSheet) {
    platform::TextShaper shaper;
    {
        // Among the complaints: a word of a picture text that no font has a glyph for.
        platform::LogCapture log;
        Resources().ForEachSprite([&](std::string_view field, int index, const std::string& sprite) {
            EXPECT_NE(scene->Sprites().Find(sprite), nullptr) << field << "[" << index << "] '" << sprite << "' draws nothing";
        });
        for (const std::string& line : log.Lines()) ADD_FAILURE() << line;
    }
    constexpr int columns = 20;
    constexpr int cell = 124;
    constexpr int label = 16;
    std::vector<std::string> names;
    std::set<std::string> seen;
    Resources().ForEachSprite([&](std::string_view, int, const std::string& sprite) {
        // Several fields may name the same picture. Each is kept once, in the order first met,
        // which the comparison with the library's size below depends on.
        if (seen.insert(sprite).second) names.push_back(sprite);
    });
    // The interface's own pictures, which the scene lays out by name.
    for (std::string_view name : art::hudart::singles) names.emplace_back(name);
    for (std::string_view name : art::hudart::clearCharacters) names.emplace_back(name);
    // Starts at the first of the interface names just appended. The registry's names were already
    // looked up at the top of the test.
    for (std::size_t i = names.size() - art::hudart::singles.size() - art::hudart::clearCharacters.size(); i < names.size(); ++i) {
        const platform::PixelImage& picture = Picture(names[i]);
        EXPECT_GT(picture.Width(), 0) << names[i] << " draws nothing";
    }
    // Equal sizes mean the library holds no picture beyond those collected here. A picture added
    // to the library but named by neither the registry nor the two interface lists fails this
    // check.
    ASSERT_EQ(names.size(), scene->Sprites().Size());
    // Rounds up so that a partly filled last row gets its space: 41 names give 60 / 20, which is 3
    // rows.
    const int rows = static_cast<int>((names.size() + columns - 1) / columns);
    PixelImage sheet(columns * cell, rows * (cell + label), {54, 58, 72, 255});
    platform::TextStyle style;
    style.fontSize = 11;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const int x = static_cast<int>(i % columns) * cell;
        const int y = static_cast<int>(i / columns) * (cell + label);
        const PixelImage& picture = Picture(names[i]);
        // A checker shows what is transparent.
        for (int v = 4; v < cell - 4; ++v) {
            for (int u = 4; u < cell - 4; ++u) {
                // Squares of 8 pixels alternate by the parity of column plus row. The loops leave
                // a 4-pixel border, which keeps neighbouring cells apart.
                const bool dark = ((u / 8) + (v / 8)) % 2 == 0;
                sheet.Set(x + u, y + v, dark ? platform::Rgba8{84, 88, 104, 255} : platform::Rgba8{98, 102, 118, 255});
            }
        }
        // Large pictures shrink until their longer side is 114 pixels, and small ones keep their
        // size. A picture of 228 by 100 gets scale 0.5, becomes 114 by 50, and is centred by
        // offsets of 5 and 37 within its cell.
        const float scale = std::min(1.0f, static_cast<float>(cell - 10) / static_cast<float>(std::max(picture.Width(), picture.Height())));
        art::Blit(sheet, picture, static_cast<float>(x) + (static_cast<float>(cell) - static_cast<float>(picture.Width()) * scale) * 0.5f,
                  static_cast<float>(y) + (static_cast<float>(cell) - static_cast<float>(picture.Height()) * scale) * 0.5f, scale);
        const PixelImage text = shaper.Render(names[i], style, {255, 255, 255, 255});
        // The name is centred in the strip below the picture. One wider than the cell starts at
        // the left edge and shrinks to the cell's width, so it cannot run into the next column.
        // The inner max keeps a zero-width text from dividing by zero.
        art::Blit(sheet, text, static_cast<float>(x) + std::max(0.0f, (static_cast<float>(cell) - static_cast<float>(text.Width())) * 0.5f),
                  static_cast<float>(y + cell), std::min(1.0f, static_cast<float>(cell) / static_cast<float>(std::max(1, text.Width()))));
    }
    const std::filesystem::path directory = WISPWHIRL_TEST_OUTPUT_DIR;
    std::filesystem::create_directories(directory);
    std::string error;
    EXPECT_TRUE(platform::SavePng(sheet, (directory / "sprites.png").string(), error)) << error;
}

}  // namespace
