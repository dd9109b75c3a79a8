/*
 * Checks the way from text to drawn lines. SplitDirectionRuns and BidiParagraph cut text into runs
 * of one direction, listed from left to right, and TextShaper chooses a font face for the runs,
 * breaks lines at a width and reports characters it has no glyph for. The bidi tests compare
 * positions in a std::u32string, while the shaper tests pass UTF-8 through the fixture's Layout.
 * The last test sends broken UTF-8 through decoding and drawing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/TextBidi.h"
#include "platform/TextShaper.h"

namespace {

using platform::DirectionRun;
using platform::FontFace;
using platform::TextDirection;

constexpr auto LTR = TextDirection::LeftToRight;
constexpr auto RTL = TextDirection::RightToLeft;

TEST(TextBidiTest, DigitsInsideArabicStayInReadingOrderBetweenTheWords) {
    // "اجمع 120 كرة": collect 120 balls. 0-3 the first word, 5-7 the number, 9-11 the last word.
    const std::u32string text = U"\u0627\u062C\u0645\u0639 120 \u0643\u0631\u0629";
    const std::vector<DirectionRun> runs = platform::SplitDirectionRuns(text, RTL);
    // From the left: the last word (with the space before it), the number, the first word.
    const std::vector<DirectionRun> expected{{8, 4, RTL}, {5, 3, LTR}, {0, 5, RTL}};
    EXPECT_EQ(runs, expected);
    // The runs are put in visual order, but start and length stay positions in the original text,
    // so the middle run still cuts out the digits as they are read.
    EXPECT_EQ(text.substr(runs[1].start, runs[1].length), U"120");
}

TEST(TextBidiTest, AnArabicWordInAnEnglishLineIsOneRightToLeftRun) {
    const std::u32string text = U"Play \u0645\u0631\u062D\u0628\u0627 now";
    // In a left-to-right line the spaces on both sides of the Arabic word belong to the Latin
    // runs: "Play " is 0 to 4, the word 5 to 9 and " now" 10 to 13.
    const std::vector<DirectionRun> expected{{0, 5, LTR}, {5, 5, RTL}, {10, 4, LTR}};
    EXPECT_EQ(platform::SplitDirectionRuns(text, LTR), expected);
}

TEST(TextBidiTest, ALineOfAParagraphIsReorderedOnItsOwn) {
    // Two Arabic words and a Latin one; the second line holds the Latin word and the last Arabic one.
    const std::u32string text = U"\u0628\u0628 \u062A\u062A ab \u062B\u062B";
    const platform::BidiParagraph paragraph(text, RTL);
    const std::vector<DirectionRun> first{{0, 5, RTL}};
    // The arguments are a start and an end that is not included. This line covers 0 to 4 and the
    // next one 6 to 10, so the space at 5, where the line breaks, is in neither.
    EXPECT_EQ(paragraph.VisualRuns(0, 5), first);
    // The paragraph runs from the right, so the Latin word that is read first stands rightmost and
    // its run comes last. The space at 8 goes with the Arabic word after it.
    const std::vector<DirectionRun> second{{8, 3, RTL}, {6, 2, LTR}};
    EXPECT_EQ(paragraph.VisualRuns(6, 11), second);
}

class TextShaperTest : public ::testing::Test {
protected:
    // The font size is fixed, so layouts differ only by text, language and width. Tests that
    // expect no wrapping leave the width at 0.
    platform::TextLayout Layout(const std::string& text, const std::string& language, int wrapWidth = 0) {
        platform::TextStyle style;
        style.language = language;
        style.fontSize = 28;
        style.wrapWidth = wrapWidth;
        return shaper.Layout(text, style);
    }

    // Joins the runs as they stand from left to right. For right-to-left text the result can
    // therefore differ from reading order.
    static std::u32string LineText(const platform::TextLine& line) {
        std::u32string all;
        for (const auto& run : line.runs) all += run.text;
        return all;
    }

    platform::TextShaper shaper;
};

TEST_F(TextShaperTest, LatinAndDigitsInArabicAndThaiTextFallBackToTheLatinFont) {
    const platform::TextLayout arabic = Layout("\u0645\u0631\u062D\u0628\u0627 Wispwhirl 2024", "ar");
    ASSERT_EQ(arabic.lines.size(), 1u);
    // The checks inside the loop run only for a run that holds the whole word. Without this flag
    // the test would also pass if the word were missing or split over runs.
    bool latinWord = false;
    for (const auto& run : arabic.lines[0].runs) {
        if (run.text.find(U"Wispwhirl") != std::u32string::npos) {
            latinWord = true;
            EXPECT_EQ(run.face, FontFace::Latin);
            EXPECT_EQ(run.direction, LTR);
        }
        if (run.text.find(U'\u0645') != std::u32string::npos) {
            EXPECT_EQ(run.face, FontFace::Arabic);
        }
    }
    EXPECT_TRUE(latinWord);
    EXPECT_TRUE(shaper.MissingGlyphs(arabic).empty());
    // The Arabic word reads from the right: it is the rightmost run.
    EXPECT_NE(arabic.lines[0].runs.back().text.find(U'\u0645'), std::u32string::npos);

    // The first Thai syllable carries a vowel sign and a tone mark (U+0E35 and U+0E48), so the
    // check for missing glyphs covers combining marks as well as letters.
    const platform::TextLayout thai = Layout("\u0E19\u0E35\u0E48 60 \u0E27\u0E34!", "th");
    ASSERT_EQ(thai.lines.size(), 1u);
    bool digits = false;
    for (const auto& run : thai.lines[0].runs) {
        if (run.text.find(U"60") != std::u32string::npos) {
            digits = true;
            EXPECT_EQ(run.face, FontFace::Latin);
        }
    }
    EXPECT_TRUE(digits);
    EXPECT_TRUE(shaper.MissingGlyphs(thai).empty());
}

TEST_F(TextShaperTest, TheLanguagePicksTheRegionalFaceOfTheCjkCollection) {
    // Han characters share one code point across regions although their drawn shapes differ. The
    // text is the same in these three lines, so only the language can decide the face.
    EXPECT_EQ(Layout("\u9AA8", "ja").lines[0].runs[0].face, FontFace::Japanese);
    EXPECT_EQ(Layout("\u9AA8", "zh-Hans").lines[0].runs[0].face, FontFace::ChineseSimplified);
    EXPECT_EQ(Layout("\u9AA8", "zh-Hant").lines[0].runs[0].face, FontFace::ChineseTraditional);
    EXPECT_EQ(Layout("\uD55C\uAE00", "ko").lines[0].runs[0].face, FontFace::Korean);
    // Han in an English text still finds a font.
    const platform::TextLayout mixed = Layout("Level \u9AA8", "en");
    EXPECT_TRUE(shaper.MissingGlyphs(mixed).empty());
}

TEST_F(TextShaperTest, LinesWrapAtTheBoxWidthInEveryScript) {
    // The English text has spaces to break at. The Japanese and Thai texts have none, so their
    // break points must be found in another way.
    const struct {
        const char* text;
        const char* language;
    } cases[] = {
        {"Pop the beads of the same color. Pop them more to get higher scores!", "en"},
        {"\u540C\u3058\u8272\u306E\u7389\u3092\u3064\u306A\u3052\u3066\u6D88\u305D\u3046\u3002\u3082\u3063\u3068\u305F\u304F\u3055\u3093"
         "\u6D88\u3059\u3068\u9AD8\u5F97\u70B9\uFF01",
         "ja"},
        {"\u0E40\u0E01\u0E47\u0E1A\u0E25\u0E39\u0E01\u0E41\u0E01\u0E49\u0E27\u0E43\u0E2B\u0E49\u0E04\u0E23\u0E1A\u0E15\u0E32\u0E21"
         "\u0E08\u0E33\u0E19\u0E27\u0E19\u0E17\u0E35\u0E48\u0E41\u0E2A\u0E14\u0E07",
         "th"},
    };
    for (const auto& [text, language] : cases) {
        const platform::TextLayout layout = Layout(text, language, 180);
        EXPECT_GE(layout.lines.size(), 2u) << text;
        std::u32string joined;
        for (const auto& line : layout.lines) {
            EXPECT_LE(line.width, 180) << text;
            const std::u32string lineText = LineText(line);
            // An empty line would pass the width check above while showing nothing.
            ASSERT_FALSE(lineText.empty()) << text;
            joined += lineText;
        }
        // Nothing is lost but the spaces at the breaks.
        std::u32string original = platform::DecodeUtf8(text);
        std::erase(original, U' ');
        std::erase(joined, U' ');
        // LineText gives visual order, so the comparison leaves order out. Sorting both sides
        // still shows a character that was lost or doubled at a break.
        std::sort(original.begin(), original.end());
        std::sort(joined.begin(), joined.end());
        EXPECT_EQ(joined, original) << text;
    }
}

TEST_F(TextShaperTest, ABrokenUtf8SequenceIsDrawnAsAReplacementNotACrash) {
    // E2 82 is a three-byte sequence without its last byte, FF cannot occur in UTF-8, and the
    // final E2 is cut off by the end of the string. Each of the three becomes one U+FFFD, so E2 82
    // gives a single replacement and not one for each byte.
    const std::string broken = std::string("ok ") + "\xE2\x82" + " \xFF end \xE2";
    const std::u32string decoded = platform::DecodeUtf8(broken);
    EXPECT_EQ(decoded, U"ok \uFFFD \uFFFD end \uFFFD");
    EXPECT_GT(shaper.Render(broken, {}, {255, 255, 255, 255}).Width(), 0);
}

}  // namespace
