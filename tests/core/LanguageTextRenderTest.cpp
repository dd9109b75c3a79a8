/*
 * Lays out two texts in every language with the game's text shaper, checks them and draws them
 * into one PNG for a person to look at. The first pass shapes and renders each text, reports
 * missing glyphs and adds up the heights; only then is the sheet's size known, and the second pass
 * pastes the pictures in below each other.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/LanguageNames.h"
#include "core/LanguageTags.h"
#include "core/TextMaster.h"
#include "platform/Display.h"
#include "platform/TextShaper.h"

namespace {

using platform::PixelImage;
using platform::Rgba8;

// Pads to at least four hex digits, so 'A' reads U+0041; longer code points keep all their digits.
std::string Hex(char32_t c) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
    return buffer;
}

// Blends the text over the given background colour, not over what the sheet holds, so it is right
// only where nothing has been drawn yet. The rows do not overlap, which keeps that true.
void Paste(PixelImage& sheet, const PixelImage& text, int left, int top, Rgba8 background) {
    for (int y = 0; y < text.Height(); ++y) {
        for (int x = 0; x < text.Width(); ++x) {
            const Rgba8 ink = text.At(x, y);
            const auto mix = [&](std::uint8_t over, std::uint8_t under) {
                // The sum is at most 255 * 255 and is worked out as int, so it narrows only after
                // the division. Alpha 0 gives the background and 255 the ink.
                return static_cast<std::uint8_t>((over * ink.a + under * (255 - ink.a)) / 255);
            };
            if (sheet.Contains(left + x, top + y)) {
                sheet.Set(left + x, top + y, {mix(ink.r, background.r), mix(ink.g, background.g), mix(ink.b, background.b), 255});
            }
        }
    }
}

// Every language's own name and first tutorial line, as the game would draw them in a 640 px box.
TEST(LanguageTextRenderTest, EveryLanguageDrawsItsTextsWithRealGlyphsIntoOnePicture) {
    platform::TextShaper shaper;
    ASSERT_TRUE(shaper.Ready());
    const TextMaster texts;
    constexpr int width = 720;
    constexpr Rgba8 background{24, 28, 52, 255};
    std::vector<std::pair<PixelImage, int>> rows;  // picture and the gap above it
    int height = 16;
    for (int i = 0; i < DataMaster::languageCount; ++i) {
        const auto lang = static_cast<DataMaster::LanguageType>(i);
        for (const auto code : {TextMaster::TextCode::Language, TextMaster::TextCode::Tutorial1}) {
            platform::TextStyle style;
            style.language = std::string(LanguageTag(lang));
            style.fontSize = code == TextMaster::TextCode::Language ? 34 : 28;
            style.bold = code == TextMaster::TextCode::Language;
            style.wrapWidth = 640;
            const std::string_view text = texts.GetText(code, lang);
            const platform::TextLayout layout = shaper.Layout(text, style);
            const std::vector<char32_t> missing = shaper.MissingGlyphs(layout);
            // Each missing character is a failure of its own, so one run lists them all.
            for (char32_t c : missing) {
                ADD_FAILURE() << LanguageTypeName(lang) << " " << TextCodeName(code) << ": no glyph for " << Hex(c);
            }
            EXPECT_FALSE(layout.lines.empty()) << LanguageTypeName(lang);
            EXPECT_LE(layout.width, style.wrapWidth) << LanguageTypeName(lang) << " " << TextCodeName(code);
            const int gap = code == TextMaster::TextCode::Language ? 14 : 2;
            PixelImage picture = shaper.Render(layout, {255, 255, 255, 255});
            // An empty picture ends the test here, before it can be added to the sheet.
            ASSERT_GT(picture.Width(), 0) << LanguageTypeName(lang);
            height += gap + picture.Height();
            rows.emplace_back(std::move(picture), gap);
        }
    }
    PixelImage sheet(width, height + 16, background);
    int top = 16;
    // Repeats the sums of the first pass: 16 px on top, then a gap and a picture per row, with 16
    // px left over at the bottom.
    for (const auto& [picture, gap] : rows) {
        top += gap;
        Paste(sheet, picture, (width - picture.Width()) / 2, top, background);
        top += picture.Height();
    }
    const std::filesystem::path directory = WISPWHIRL_TEST_OUTPUT_DIR;
    std::filesystem::create_directories(directory);
    std::string error;
    EXPECT_TRUE(platform::SavePng(sheet, (directory / "languages.png").string(), error)) << error;
}

}  // namespace
