/*
 * Lays out UTF-8 text as lines of positioned runs and draws such a layout into a picture whose
 * alpha is the ink. Layout decodes the text, splits it at newlines, gives each character a face
 * and a script, breaks lines by measured width and builds every line in visual order. Render then
 * draws those runs with the same fonts. Fonts are opened on demand and shared by face, size and
 * weight; direction and script are settings of the shared font, so they are set again before a run
 * is measured or drawn.
 */
#include "platform/TextShaper.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fribidi.h>

#include <algorithm>
#include <optional>

#include "platform/Log.h"

namespace platform {

namespace {

constexpr const char* cjkRegular = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr const char* cjkBold = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";

struct FaceFile {
    const char* regular;
    const char* bold;
    long index;  // face within a collection
};

FaceFile FileOf(FontFace face) {
    switch (face) {
        case FontFace::Latin:
            return {"/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf", 0};
        // The order of the faces in the Noto CJK collection.
        case FontFace::Japanese: return {cjkRegular, cjkBold, 0};
        case FontFace::Korean: return {cjkRegular, cjkBold, 1};
        case FontFace::ChineseSimplified: return {cjkRegular, cjkBold, 2};
        case FontFace::ChineseTraditional: return {cjkRegular, cjkBold, 3};
        case FontFace::Thai:
            return {"/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf",
                    "/usr/share/fonts/truetype/noto/NotoSansThai-Bold.ttf", 0};
        case FontFace::Arabic:
            return {"/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf",
                    "/usr/share/fonts/truetype/noto/NotoSansArabic-Bold.ttf", 0};
        case FontFace::Devanagari:
            return {"/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf",
                    "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Bold.ttf", 0};
    }
    // A face the switch does not name gets the Latin files; the recursion ends there because Latin
    // returns from its own case.
    return FileOf(FontFace::Latin);
}

bool IsCjk(FontFace face) {
    return face == FontFace::Japanese || face == FontFace::Korean || face == FontFace::ChineseSimplified ||
           face == FontFace::ChineseTraditional;
}

// The primary subtag and the script or region after it, lower case: "zh-Hant-TW" gives "zh", "hant".
std::pair<std::string, std::string> SplitTag(std::string_view tag) {
    std::string lower;
    // Folds ASCII capitals and turns underscores into hyphens, so "zh_TW" and "zh-tw" split alike.
    for (char c : tag) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : (c == '_' ? '-' : c));
    const auto dash = lower.find('-');
    if (dash == std::string::npos) return {lower, ""};
    const auto next = lower.find('-', dash + 1);
    // The second part ends at the next hyphen or at the end of the tag. In "zh-hant-tw" the
    // hyphens are at 2 and 7, so four characters from 3 on give "hant".
    return {lower.substr(0, dash), lower.substr(dash + 1, next == std::string::npos ? std::string::npos : next - dash - 1)};
}

bool InRange(char32_t c, char32_t first, char32_t last) { return c >= first && c <= last; }

// Shown as nothing by the shaper, so neither drawn nor needing a glyph.
bool IsDefaultIgnorable(char32_t c) {
    return c == 0x00AD || InRange(c, 0x200B, 0x200F) || InRange(c, 0x202A, 0x202E) || InRange(c, 0x2060, 0x206F) ||
           c == 0xFEFF || InRange(c, 0xFE00, 0xFE0F);
}

// Attaches to the character before it: a line never breaks in front of it.
bool IsMark(char32_t c) {
    // The bidi type finds non-spacing marks, but spacing vowel signs such as U+093E count as
    // letters there. The ranges below add those signs and the two zero-width joiners.
    const FriBidiCharType type = fribidi_get_bidi_type(c);
    if (type == FRIBIDI_TYPE_NSM) return true;
    return InRange(c, 0x0900, 0x0903) || InRange(c, 0x093A, 0x094F) || InRange(c, 0x0951, 0x0957) ||
           InRange(c, 0x0962, 0x0963) || c == 0x0E31 || InRange(c, 0x0E33, 0x0E3A) || InRange(c, 0x0E47, 0x0E4E) ||
           c == 0x200C || c == 0x200D;
}

enum class Script : std::uint8_t { Common, Latin, Greek, Cyrillic, Arabic, Devanagari, Thai, Hangul, Hiragana, Katakana, Han };

// Works by code block, so what no range names, such as spaces, ASCII digits and ASCII punctuation,
// is Common. Itemize later gives those characters the script of their neighbours.
Script ScriptOf(char32_t c) {
    if (InRange(c, 'A', 'Z') || InRange(c, 'a', 'z') || (InRange(c, 0x00C0, 0x024F) && c != 0x00D7 && c != 0x00F7) ||
        InRange(c, 0x1E00, 0x1EFF)) {
        return Script::Latin;
    }
    if (InRange(c, 0x0370, 0x03FF)) return Script::Greek;
    if (InRange(c, 0x0400, 0x052F)) return Script::Cyrillic;
    if (InRange(c, 0x0600, 0x06FF) || InRange(c, 0x0750, 0x077F) || InRange(c, 0x08A0, 0x08FF) ||
        InRange(c, 0xFB50, 0xFDFF) || InRange(c, 0xFE70, 0xFEFF)) {
        return Script::Arabic;
    }
    if (InRange(c, 0x0900, 0x097F) || InRange(c, 0xA8E0, 0xA8FF)) return Script::Devanagari;
    if (InRange(c, 0x0E00, 0x0E7F)) return Script::Thai;
    if (InRange(c, 0x1100, 0x11FF) || InRange(c, 0x3130, 0x318F) || InRange(c, 0xAC00, 0xD7AF)) return Script::Hangul;
    if (InRange(c, 0x3040, 0x309F)) return Script::Hiragana;
    if (InRange(c, 0x30A0, 0x30FF) || InRange(c, 0x31F0, 0x31FF) || InRange(c, 0xFF66, 0xFF9F)) return Script::Katakana;
    if (InRange(c, 0x2E80, 0x2FDF) || InRange(c, 0x3005, 0x3007) || InRange(c, 0x3400, 0x4DBF) ||
        InRange(c, 0x4E00, 0x9FFF) || InRange(c, 0xF900, 0xFAFF) || InRange(c, 0x20000, 0x2FFFF)) {
        return Script::Han;
    }
    return Script::Common;
}

// ISO 15924 codes, the form SDL_ttf takes for a font's script. After Itemize, Common is left only
// in a paragraph that has no character of a named script.
const char* ScriptTag(Script script) {
    switch (script) {
        case Script::Common: return "Zyyy";
        case Script::Latin: return "Latn";
        case Script::Greek: return "Grek";
        case Script::Cyrillic: return "Cyrl";
        case Script::Arabic: return "Arab";
        case Script::Devanagari: return "Deva";
        case Script::Thai: return "Thai";
        case Script::Hangul: return "Hang";
        case Script::Hiragana: return "Hira";
        case Script::Katakana: return "Kana";
        case Script::Han: return "Hani";
    }
    return "Zyyy";
}

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Ideographs and kana may break between any two; these may not start a line or not end one.
bool IsCjkBreakable(char32_t c) {
    const Script script = ScriptOf(c);
    // Hangul is left out, so two Korean syllables side by side stay together and such text breaks
    // at its spaces.
    return script == Script::Han || script == Script::Hiragana || script == Script::Katakana ||
           InRange(c, 0x3000, 0x303F) || InRange(c, 0xFF00, 0xFF65);
}
bool IsNoLineStart(char32_t c) {
    static constexpr std::u32string_view closers =
        U"、。，．,.!?！？：；:;)]}）］｝」』】〉》〕ー・ゃゅょっぁぃぅぇぉャュョッァィゥェォ々%％";
    return closers.find(c) != std::u32string_view::npos;
}
bool IsNoLineEnd(char32_t c) {
    static constexpr std::u32string_view openers = U"([{（［｛「『【〈《〔";
    return openers.find(c) != std::u32string_view::npos;
}
// Thai vowels written before their consonant.
bool IsLeadingVowel(char32_t c) { return InRange(c, 0x0E40, 0x0E44); }

// A line may break between text[i - 1] and text[i].
bool CanBreakBefore(const std::u32string& text, std::size_t i) {
    if (i == 0 || i >= text.size()) return false;
    const char32_t before = text[i - 1];
    const char32_t after = text[i];
    // The refusals come before the permissions. Refusing a break in front of a space leaves one
    // break per stretch of spaces, after the last of them: "a  b" can break at 3, not at 1 or 2.
    if (IsSpace(after) || IsMark(after) || IsNoLineStart(after) || IsNoLineEnd(before)) return false;
    if (IsSpace(before)) return true;
    if ((before == U'-' || before == U'/' || before == 0x2013 || before == 0x2014) && !IsSpace(after)) return true;
    // One breakable side is enough, so a Latin word next to an ideograph can be parted from it
    // without a space.
    return IsCjkBreakable(before) || IsCjkBreakable(after);
}

// Where an over-long word may still be cut: between whole clusters.
bool CanSplitBefore(const std::u32string& text, std::size_t i) {
    if (i == 0 || i >= text.size()) return false;
    const char32_t before = text[i - 1];
    // Keeps a Thai leading vowel with its consonant and a Devanagari virama (U+094D) or a joiner
    // with what follows. In U+0915 U+094D U+0937 index 1 is a mark and index 2 follows the virama,
    // so all three stay on one line.
    return !IsMark(text[i]) && !IsLeadingVowel(before) && before != 0x094D && before != 0x200D && !IsDefaultIgnorable(text[i]);
}

}  // namespace

// One paragraph while it is laid out. `faces` and `scripts` run parallel to `text`, one entry per
// character; they start empty, and Itemize has to fill them before Measure, BreakLines or
// BuildLine index them.
struct TextShaper::Paragraph {
    std::u32string text;
    BidiParagraph bidi;
    std::vector<FontFace> faces;
    std::vector<Script> scripts;
};

// Looks at the first two subtags only. "zh-Hant-HK" and "zh-TW" give the traditional face, while
// "zh" and "zh-Hans-HK" give the simplified one. An unlisted language starts from Latin and
// reaches other scripts through Chain.
FontFace PrimaryFace(std::string_view language) {
    const auto [primary, second] = SplitTag(language);
    if (primary == "ja") return FontFace::Japanese;
    if (primary == "ko") return FontFace::Korean;
    if (primary == "zh") {
        return second == "hant" || second == "tw" || second == "hk" || second == "mo" ? FontFace::ChineseTraditional
                                                                                      : FontFace::ChineseSimplified;
    }
    if (primary == "th") return FontFace::Thai;
    if (primary == "ar" || primary == "fa" || primary == "ur") return FontFace::Arabic;
    if (primary == "hi" || primary == "mr" || primary == "ne") return FontFace::Devanagari;
    return FontFace::Latin;
}

// The base direction comes from the language, not from the characters, so an English phrase in an
// Arabic layout still stands in a right-to-left paragraph.
TextDirection ParagraphDirection(std::string_view language) {
    const auto primary = SplitTag(language).first;
    return primary == "ar" || primary == "fa" || primary == "ur" || primary == "he" ? TextDirection::RightToLeft
                                                                                    : TextDirection::LeftToRight;
}

// Does not fail: bytes that form no valid character become U+FFFD. As an example, E2 82 AC starts
// with 2 from the lead byte, becomes 0x82 after the second byte and 0x20AC after the third. Every
// step consumes at least one byte, so the reserved length is enough.
std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            code = lead & 0x07;
        } else {
            out += 0xFFFD;
            ++i;
            continue;
        }
        int taken = 1;
        while (taken <= extra && i + static_cast<std::size_t>(taken) < text.size() && (static_cast<unsigned char>(text[i + static_cast<std::size_t>(taken)]) & 0xC0) == 0x80) {
            code = (code << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(taken)]) & 0x3F);
            ++taken;
        }
        // The smallest code that needs each number of extra bytes. A lower result is an overlong
        // form: C0 80 decodes to 0, below 0x80, and is replaced.
        static constexpr char32_t shortest[4] = {0, 0x80, 0x800, 0x10000};
        // A cut-off sequence is one replacement, however many of its bytes came.
        if (taken <= extra || code < shortest[extra] || code > 0x10FFFF || InRange(code, 0xD800, 0xDFFF)) {
            out += 0xFFFD;
            // Skips just the bytes that belonged to the sequence. The byte that cut it off is read
            // again as a lead, so E2 82 41 gives one replacement and then "A".
            i += static_cast<std::size_t>(taken);
            continue;
        }
        out += code;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        // Surrogates and codes above U+10FFFF have no UTF-8 form, so they are replaced to keep the
        // output valid.
        if (c > 0x10FFFF || InRange(c, 0xD800, 0xDFFF)) c = 0xFFFD;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

TextShaper::TextShaper() {
    // TTF_Init returns 0 on success. When it fails, Font gives null and Layout returns no lines,
    // so nothing else here reaches SDL_ttf for a font.
    ready = TTF_Init() == 0;
    if (!ready) LogError(std::string("text cannot be drawn: SDL_ttf did not start: ") + TTF_GetError());
}

TextShaper::~TextShaper() {
    // The fonts must be closed before TTF_Quit shuts the library down. Null entries stand for
    // files that could not be opened.
    for (auto& [key, font] : fonts) {
        if (font != nullptr) TTF_CloseFont(font);
    }
    if (ready) TTF_Quit();
}

// Returns a font the shaper owns and closes in its destructor, or null. Direction and script may
// still be set from the last run that used it.
TTF_Font* TextShaper::Font(FontFace face, int size, bool bold) {
    if (!ready) return nullptr;
    const auto key = std::make_tuple(face, size, bold);
    if (auto found = fonts.find(key); found != fonts.end()) return found->second;
    const FaceFile file = FileOf(face);
    const char* path = bold ? file.bold : file.regular;
    TTF_Font* font = TTF_OpenFontIndex(path, size, file.index);
    // Logged once per file, although each size asked for is a separate attempt.
    if (font == nullptr && reported.insert(path).second) {
        LogError(std::string("cannot open the font ") + path + ": " + TTF_GetError());
    }
    // A failed open is stored as null too, so the same face, size and weight do not go back to the
    // disk for every character.
    fonts.emplace(key, font);
    return font;
}

// The order in which faces are tried for a character, without repeats and with a single CJK face.
// Korean gives Korean, Latin, Arabic, Thai, Devanagari; Thai gives Thai, Latin, Japanese, Arabic,
// Devanagari.
std::vector<FontFace> TextShaper::Chain(FontFace primary) {
    std::vector<FontFace> chain{primary};
    const FontFace cjk = IsCjk(primary) ? primary : FontFace::Japanese;
    for (FontFace face : {FontFace::Latin, cjk, FontFace::Arabic, FontFace::Thai, FontFace::Devanagari}) {
        if (std::find(chain.begin(), chain.end(), face) == chain.end()) chain.push_back(face);
    }
    return chain;
}

// Fills in the face and script of every character. Faces are settled in one pass; scripts need a
// forward and a backward one.
void TextShaper::Itemize(Paragraph& paragraph, FontFace primary, int size, bool bold) {
    const std::u32string& text = paragraph.text;
    const std::vector<FontFace> chain = Chain(primary);
    paragraph.faces.assign(text.size(), primary);
    paragraph.scripts.assign(text.size(), Script::Common);

    auto provides = [&](FontFace face, char32_t c) {
        TTF_Font* font = Font(face, size, bold);
        return font != nullptr && TTF_GlyphIsProvided32(font, c) != 0;
    };
    std::optional<FontFace> current;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        const bool letter = FRIBIDI_IS_LETTER(fribidi_get_bidi_type(c)) && !IsMark(c);
        // Spaces, digits, punctuation and marks stay in the run they are in while its font has them.
        if (current && (!letter || IsDefaultIgnorable(c)) && (IsDefaultIgnorable(c) || provides(*current, c))) {
            paragraph.faces[i] = *current;
            continue;
        }
        // A character that no face in the chain provides stays with the primary face, and
        // MissingGlyphs can report it from there.
        FontFace chosen = primary;
        for (FontFace face : chain) {
            if (provides(face, c)) {
                chosen = face;
                break;
            }
        }
        paragraph.faces[i] = chosen;
        current = chosen;
    }

    // Common characters take the script of the text before them, or after them at the start.
    Script last = Script::Common;
    // In "(abc" this pass leaves the bracket Common and the backward pass then makes it Latin. A
    // space between a Latin and a Han word is already Latin after this pass.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Script own = ScriptOf(text[i]);
        if (own != Script::Common) last = own;
        paragraph.scripts[i] = last;
    }
    Script next = Script::Common;
    for (std::size_t i = text.size(); i-- > 0;) {
        if (ScriptOf(text[i]) != Script::Common) next = ScriptOf(text[i]);
        if (paragraph.scripts[i] == Script::Common) paragraph.scripts[i] = next;
    }
}

// The advance width of one run in pixels; 0 when the font is missing, the run is empty or SDL_ttf
// cannot measure it, so such a run takes no room on its line.
int TextShaper::SizeRun(const ShapedRun& run, int size, bool bold) {
    TTF_Font* font = Font(run.face, size, bold);
    if (font == nullptr || run.text.empty()) return 0;
    TTF_SetFontDirection(font, run.direction == TextDirection::RightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font, run.script.c_str());
    int width = 0;
    int height = 0;
    if (TTF_SizeUTF8(font, EncodeUtf8(run.text).c_str(), &width, &height) != 0) return 0;
    return width;
}

// Measures the characters [start, end) by cutting them wherever face, script or direction changes,
// because each piece is shaped on its own. Widths are added in logical order, as visual order
// would not change the sum. An empty range measures 0.
int TextShaper::Measure(const Paragraph& paragraph, std::size_t start, std::size_t end, int size, bool bold) {
    int width = 0;
    std::size_t pieceStart = start;
    for (std::size_t i = start; i < end; ++i) {
        const bool last = i + 1 == end;
        if (!last && paragraph.faces[i + 1] == paragraph.faces[pieceStart] &&
            paragraph.scripts[i + 1] == paragraph.scripts[pieceStart] &&
            paragraph.bidi.DirectionAt(i + 1) == paragraph.bidi.DirectionAt(pieceStart)) {
            continue;
        }
        ShapedRun piece;
        piece.text = paragraph.text.substr(pieceStart, i + 1 - pieceStart);
        piece.face = paragraph.faces[pieceStart];
        piece.direction = paragraph.bidi.DirectionAt(pieceStart);
        piece.script = ScriptTag(paragraph.scripts[pieceStart]);
        width += SizeRun(piece, size, bold);
        pieceStart = i + 1;
    }
    return width;
}

// Returns half-open ranges of character indexes, one per line. It takes the breaks greedily, and a
// line wrapped at a space leaves out the spaces around the break.
std::vector<std::pair<std::size_t, std::size_t>> TextShaper::BreakLines(const Paragraph& paragraph, int wrapWidth,
                                                                        int size, bool bold) {
    const std::u32string& text = paragraph.text;
    std::vector<std::pair<std::size_t, std::size_t>> lines;
    auto trimmedEnd = [&](std::size_t start, std::size_t end) {
        while (end > start && IsSpace(text[end - 1])) --end;
        return end;
    };
    auto skipSpaces = [&](std::size_t at) {
        while (at < text.size() && IsSpace(text[at])) ++at;
        return at;
    };
    auto fits = [&](std::size_t start, std::size_t end) {
        // Spaces at the end are not measured, so a word that just fits is not pushed to the next
        // line by the space after it.
        return Measure(paragraph, start, trimmedEnd(start, end), size, bold) <= wrapWidth;
    };
    // No wrapping was asked for: the paragraph is one line and keeps its trailing spaces.
    if (wrapWidth <= 0) return {{0, text.size()}};

    std::vector<std::size_t> breaks;
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (CanBreakBefore(text, i)) breaks.push_back(i);
    }
    // The end of the text counts as a break, so the last word is tested like the others.
    breaks.push_back(text.size());

    std::size_t lineStart = 0;
    std::size_t lastFit = 0;  // end of the longest run of whole words that fits, 0 for none yet
    // For "aa bb cc" the breaks are 3, 6 and 8. If only "aa bb" fits, 3 and 6 are accepted and 8
    // is not, so the line [0, 5) is stored and the next starts at 6. `b` stays where it is when a
    // line is stored, so 8 is tried again from there and fits.
    for (std::size_t b = 0; b < breaks.size();) {
        const std::size_t candidate = breaks[b];
        if (candidate <= lineStart) {
            ++b;
            continue;
        }
        if (fits(lineStart, candidate)) {
            lastFit = candidate;
            ++b;
            continue;
        }
        if (lastFit > lineStart) {
            lines.emplace_back(lineStart, trimmedEnd(lineStart, lastFit));
            lineStart = skipSpaces(lastFit);
            lastFit = 0;
            continue;
        }
        // One word wider than the line: cut it between clusters, at least one cluster a line.
        std::size_t cut = lineStart + 1;
        // Moves the cut to the last cluster edge that still fits. If not even the first cluster
        // fits, the cut stays one character in and the loop below pushes it to the end of that
        // cluster. The start therefore advances each time, and the rest of the word is tried again
        // against the same break.
        for (std::size_t i = lineStart + 1; i < candidate; ++i) {
            if (!CanSplitBefore(text, i)) continue;
            if (!fits(lineStart, i)) break;
            cut = i;
        }
        while (cut < candidate && !CanSplitBefore(text, cut)) ++cut;
        lines.emplace_back(lineStart, cut);
        lineStart = cut;
        lastFit = 0;
    }
    // Stores what is left after the last wrap. An empty paragraph gets the line [0, 0), which is
    // what gives a blank line its height.
    if (lineStart < text.size() || lines.empty()) lines.emplace_back(lineStart, trimmedEnd(lineStart, text.size()));
    return lines;
}

// Places the runs of one line from left to right, with x counted from the left edge of the line,
// and works out the height of the line. The caller sets y and the alignment.
TextLine TextShaper::BuildLine(const Paragraph& paragraph, std::size_t start, std::size_t end, FontFace primary,
                               int size, bool bold) {
    TextLine line;
    TTF_Font* primaryFont = Font(primary, size, bold);
    if (primaryFont == nullptr) primaryFont = Font(FontFace::Latin, size, bold);
    // The primary font sets the least height, so an empty line, or one written wholly in another
    // face, is no lower than its neighbours. With no font at all the point size stands in for it.
    int ascent = primaryFont != nullptr ? TTF_FontAscent(primaryFont) : size;
    // SDL_ttf reports the descent as a negative number below the baseline; here it is kept
    // positive.
    int descent = primaryFont != nullptr ? -TTF_FontDescent(primaryFont) : 0;
    int lineSkip = primaryFont != nullptr ? TTF_FontLineSkip(primaryFont) : size;

    for (const DirectionRun& run : paragraph.bidi.VisualRuns(start, end)) {
        std::vector<ShapedRun> pieces;
        std::size_t pieceStart = run.start;
        const std::size_t runEnd = run.start + run.length;
        // Cuts the run where face or script changes. Direction need not be compared as in Measure,
        // since a run from VisualRuns has just one.
        for (std::size_t i = run.start; i < runEnd; ++i) {
            if (i + 1 < runEnd && paragraph.faces[i + 1] == paragraph.faces[pieceStart] &&
                paragraph.scripts[i + 1] == paragraph.scripts[pieceStart]) {
                continue;
            }
            ShapedRun piece;
            piece.text = paragraph.text.substr(pieceStart, i + 1 - pieceStart);
            piece.face = paragraph.faces[pieceStart];
            piece.direction = run.direction;
            piece.script = ScriptTag(paragraph.scripts[pieceStart]);
            pieces.push_back(std::move(piece));
            pieceStart = i + 1;
        }
        // The pieces of a right-to-left run stand from its logical end on the left.
        if (run.direction == TextDirection::RightToLeft) std::reverse(pieces.begin(), pieces.end());
        for (ShapedRun& piece : pieces) {
            piece.x = line.width;
            piece.width = SizeRun(piece, size, bold);
            line.width += piece.width;
            if (TTF_Font* font = Font(piece.face, size, bold)) {
                ascent = std::max(ascent, TTF_FontAscent(font));
                descent = std::max(descent, -TTF_FontDescent(font));
                lineSkip = std::max(lineSkip, TTF_FontLineSkip(font));
            }
            line.runs.push_back(std::move(piece));
        }
    }
    line.ascent = ascent;
    // The largest ascent and descent may come from different fonts, so their sum can exceed every
    // line skip: 30 and 12 need 42 pixels even if the largest skip is 40.
    line.height = std::max(lineSkip, ascent + descent);
    return line;
}

TextLayout TextShaper::Layout(std::string_view utf8, const TextStyle& style) {
    TextLayout layout;
    layout.fontSize = style.fontSize;
    layout.bold = style.bold;
    // The empty layout still carries the size and weight asked for.
    if (!ready || style.fontSize < 1) return layout;
    const FontFace primary = PrimaryFace(style.language);
    const TextDirection direction = ParagraphDirection(style.language);
    const std::u32string all = DecodeUtf8(utf8);

    std::size_t paragraphStart = 0;
    // The comparison includes the end, so empty text has one empty paragraph and "a\n" has two,
    // the second starting at index 2.
    while (paragraphStart <= all.size()) {
        std::size_t paragraphEnd = all.find(U'\n', paragraphStart);
        if (paragraphEnd == std::u32string::npos) paragraphEnd = all.size();
        std::u32string text = all.substr(paragraphStart, paragraphEnd - paragraphStart);
        // Drops the carriage return of a CRLF line end, which would otherwise be laid out as a
        // character.
        if (!text.empty() && text.back() == U'\r') text.pop_back();
        for (char32_t& c : text) {
            if (c == U'\t') c = U' ';
        }
        // The levels are resolved for the whole paragraph before it is broken, because the
        // direction of a character can depend on text that ends up on another line.
        Paragraph paragraph{text, BidiParagraph(text, direction), {}, {}};
        Itemize(paragraph, primary, style.fontSize, style.bold);
        for (const auto& [start, end] : BreakLines(paragraph, style.wrapWidth, style.fontSize, style.bold)) {
            TextLine line = BuildLine(paragraph, start, end, primary, style.fontSize, style.bold);
            line.y = layout.height;
            layout.height += line.height;
            layout.width = std::max(layout.width, line.width);
            layout.lines.push_back(std::move(line));
        }
        paragraphStart = paragraphEnd + 1;
    }
    // Alignment waits for the widest line to be known. It works within that width, not the wrap
    // width: in a layout 100 wide, a line of 60 starts at 20 when centred and at 40 when set
    // right.
    for (TextLine& line : layout.lines) {
        if (style.align == TextAlign::Center) line.x = (layout.width - line.width) / 2;
        if (style.align == TextAlign::Right) line.x = layout.width - line.width;
    }
    return layout;
}

PixelImage TextShaper::Render(const TextLayout& layout, Rgba8 colour) {
    if (layout.width <= 0 || layout.height <= 0) return {};
    // Every pixel starts as the text colour with no alpha and only the alpha changes later, so
    // soft edges do not mix in another colour. The alpha of `colour` itself is not used.
    PixelImage image(layout.width, layout.height, {colour.r, colour.g, colour.b, 0});
    const SDL_Color white{255, 255, 255, 255};
    for (const TextLine& line : layout.lines) {
        for (const ShapedRun& run : line.runs) {
            TTF_Font* font = Font(run.face, layout.fontSize, layout.bold);
            const bool visible = std::any_of(run.text.begin(), run.text.end(),
                                             [](char32_t c) { return !IsSpace(c) && !IsDefaultIgnorable(c); });
            if (font == nullptr || !visible) continue;
            TTF_SetFontDirection(font, run.direction == TextDirection::RightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
            TTF_SetFontScriptName(font, run.script.c_str());
            SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, EncodeUtf8(run.text).c_str(), white);
            if (rendered == nullptr) {
                // Shares the set that remembers unopened font files, so this warning appears once
                // per shaper, not once per run.
                if (reported.insert("render").second) LogWarning(std::string("a run of text cannot be drawn: ") + TTF_GetError());
                continue;
            }
            // The conversion guarantees 32-bit pixels with alpha in the top byte, which the shift
            // by 24 below relies on.
            SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(rendered);
            if (surface == nullptr) continue;
            const int left = line.x + run.x;
            // Puts all runs on one baseline. The top of the rendered surface lies one font ascent
            // above it, so a font with ascent 22 on a line with ascent 30 starts 8 pixels lower.
            const int top = line.y + line.ascent - TTF_FontAscent(font);
            SDL_LockSurface(surface);
            for (int y = 0; y < surface->h; ++y) {
                // The pitch counts bytes and may include padding, so the row address is found in
                // bytes before the cast.
                const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                                         static_cast<std::ptrdiff_t>(y) * surface->pitch);
                for (int x = 0; x < surface->w; ++x) {
                    const std::uint32_t ink = row[x] >> 24;
                    // Ink that hangs over the edge of the picture is clipped, because the layout
                    // is sized by measured widths and not by the ink.
                    if (ink == 0 || !image.Contains(left + x, top + y)) continue;
                    // Ink of 128 over an alpha of 128 gives 128 + 128 * 127 / 255 = 191, and the
                    // sum does not pass 255.
                    Rgba8 pixel = image.At(left + x, top + y);
                    // Pieces may overlap by an overhang; their coverage adds up like paint.
                    pixel.a = static_cast<std::uint8_t>(ink + pixel.a * (255 - ink) / 255);
                    image.Set(left + x, top + y, pixel);
                }
            }
            SDL_UnlockSurface(surface);
            SDL_FreeSurface(surface);
        }
    }
    return image;
}

PixelImage TextShaper::Render(std::string_view utf8, const TextStyle& style, Rgba8 colour) {
    return Render(Layout(utf8, style), colour);
}

// Lists the visible characters that the font of their run lacks, once per occurrence, line by line
// and run by run from the left. If the font could not be opened, every such character of the run
// counts as missing.
std::vector<char32_t> TextShaper::MissingGlyphs(const TextLayout& layout) {
    std::vector<char32_t> missing;
    for (const TextLine& line : layout.lines) {
        for (const ShapedRun& run : line.runs) {
            TTF_Font* font = Font(run.face, layout.fontSize, layout.bold);
            for (char32_t c : run.text) {
                if (c < 0x20 || IsDefaultIgnorable(c)) continue;
                if (font == nullptr || TTF_GlyphIsProvided32(font, c) == 0) missing.push_back(c);
            }
        }
    }
    return missing;
}

}  // namespace platform
