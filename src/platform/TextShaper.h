#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/PixelImage.h"
#include "platform/TextBidi.h"
#include "platform/Widgets.h"

typedef struct _TTF_Font TTF_Font;

namespace platform {

// The font files a text can be set in. The CJK faces are one collection with a regional face each.
enum class FontFace : std::uint8_t {
    Latin, Japanese, Korean, ChineseSimplified, ChineseTraditional, Thai, Arabic, Devanagari,
};

struct TextStyle {
    std::string language;  // BCP-47 tag ("en", "ko", "zh-Hant", "ar" ...); empty is English
    int fontSize = 32;     // pixels
    bool bold = false;
    int wrapWidth = 0;     // lines wrap at this many pixels; 0 keeps each paragraph on one line
    TextAlign align = TextAlign::Center;
};

// A piece of one line drawn with one font in one direction: the text in logical order and where
// the shaped result stands.
struct ShapedRun {
    std::u32string text;
    FontFace face = FontFace::Latin;
    TextDirection direction = TextDirection::LeftToRight;
    std::string script;  // ISO 15924 tag handed to the shaper
    int x = 0;
    int width = 0;
};

struct TextLine {
    std::vector<ShapedRun> runs;  // left to right as drawn
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int ascent = 0;  // baseline below the line's top
};

struct TextLayout {
    std::vector<TextLine> lines;
    int width = 0;
    int height = 0;
    int fontSize = 0;
    bool bold = false;
};

// The face a language's texts are set in, and the direction its paragraphs run.
FontFace PrimaryFace(std::string_view language);
TextDirection ParagraphDirection(std::string_view language);

std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

// Lays out and rasterises texts with SDL_ttf and HarfBuzz: paragraphs are split into direction
// runs (FriBidi), every character takes the first font of the language's chain that has its glyph,
// lines break at the wrap width, and each run is shaped on its own. Fonts open on first use.
class TextShaper {
public:
    TextShaper();
    ~TextShaper();
    TextShaper(const TextShaper&) = delete;
    TextShaper& operator=(const TextShaper&) = delete;

    bool Ready() const { return ready; }

    TextLayout Layout(std::string_view utf8, const TextStyle& style);
    // The colour in every pixel and the ink in alpha; an empty picture when nothing can be drawn.
    PixelImage Render(const TextLayout& layout, Rgba8 colour);
    PixelImage Render(std::string_view utf8, const TextStyle& style, Rgba8 colour);
    // Characters of the layout that its fonts have no glyph for: they would come out as boxes.
    std::vector<char32_t> MissingGlyphs(const TextLayout& layout);

private:
    struct Paragraph;

    TTF_Font* Font(FontFace face, int size, bool bold);
    std::vector<FontFace> Chain(FontFace primary);
    void Itemize(Paragraph& paragraph, FontFace primary, int size, bool bold);
    int Measure(const Paragraph& paragraph, std::size_t start, std::size_t end, int size, bool bold);
    std::vector<std::pair<std::size_t, std::size_t>> BreakLines(const Paragraph& paragraph, int wrapWidth, int size,
                                                                bool bold);
    TextLine BuildLine(const Paragraph& paragraph, std::size_t start, std::size_t end, FontFace primary, int size,
                       bool bold);
    int SizeRun(const ShapedRun& run, int size, bool bold);

    bool ready = false;
    std::map<std::tuple<FontFace, int, bool>, TTF_Font*> fonts;
    std::set<std::string> reported;
};

}  // namespace platform
