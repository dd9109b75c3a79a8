/*
 * Checks the lookup of game texts by key and language, and the conversion of keys and languages to
 * names and back. Small helpers turn plain ints into enum values, so the tests can sweep the whole
 * table and also step outside it. Lookups through TextMaster are compared with the rows of
 * text_table, with literal texts, or with the fallback a language gets when it has no text of its
 * own. Other tests pin how many texts each language has and keep placeholders and line breaks
 * equal across translations. The last groups cover coupon codes, the scene's instance and the
 * names.
 */
#include "core/TextMaster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "core/DataMaster.h"
#include "core/LanguageNames.h"
#include "core/TextMasterTable.h"
#include "platform/Scene.h"

namespace {

using Code = TextMaster::TextCode;
using Lang = DataMaster::LanguageType;

constexpr int codeCount = TextMaster::textCodeCount;
constexpr int languageCount = DataMaster::languageCount;

// The casts do no range check, which lets tests pass values that have no enumerator, such as key
// 172 or language -1.
Code CodeOf(int value) { return static_cast<Code>(value); }
Lang LangOf(int value) { return static_cast<Lang>(value); }

// The TextMaster is a temporary that is gone when this returns, so the view has to refer to
// storage that outlives the instance. Tests that need a language outside the enum use this int
// overload.
std::string_view Text(Code code, int lang) { return TextMaster{}.GetText(code, LangOf(lang)); }
std::string_view Text(Code code, Lang lang) { return TextMaster{}.GetText(code, lang); }

// Indexes by the key's number without a bounds check, so the key must lie in 0 to codeCount - 1;
// -1 would turn into a huge index. Tests with outside keys must not come through here.
const text_table::Row& RowOf(Code code) { return text_table::Rows()[static_cast<std::size_t>(ToInt(code))]; }

// Reads the table directly, past TextMaster, to give lookups something independent to be compared
// with. The first non-empty cell of the language wins; without one the result is an empty view,
// not the fallback.
std::string_view CellOf(Code code, Lang lang) {
    for (const text_table::Cell& cell : RowOf(code).cells) {
        if (cell.lang == lang && !cell.text.empty()) return cell.text;
    }
    return {};
}

// Decides by the row's cover alone and does not look at the cells. CellCountsPerLanguage is what
// ties the two together, by requiring a non-empty text wherever the cover claims one. Needs a key
// inside the table, as RowOf does.
bool HasOwnText(Code code, Lang lang) { return text_table::Covers(RowOf(code).cover, lang); }

// A key whose fallback is pinned as a literal beside its English text, because the two may differ.
struct FallbackException {
    Code code;
    std::string_view english;
    std::string_view fallback;
};

// In the first four entries the fallback is not the English text; for Tutorial14 the only
// difference is a trailing space, so trimming either literal breaks the test. CouponSuccess has
// the same wording in both columns.
constexpr std::array<FallbackException, 5> fallbackExceptions{{
    {Code::NetworkError, "Cannot reload data right now.", "Not connected to the network."},
    {Code::RateNow, "Rate Now", "Write a review"},
    {Code::NowLoading, "Loading", "Now loading"},
    {Code::Tutorial14, "A bomb reduces the number by 3.", "A bomb reduces the number by 3. "},
    {Code::CouponSuccess, "Coupon Success", "Coupon Success"},
}};

// Keys listed above give their pinned fallback, so NetworkError yields "Not connected to the
// network."; any other key falls back to its English text.
std::string_view ExpectedFallback(Code code) {
    for (const FallbackException& exception : fallbackExceptions) {
        if (exception.code == code) return exception.fallback;
    }
    return Text(code, Lang::English);
}

// Own asks for the language's own cell, whatever it says; Exactly compares with the literal in the
// case, which may be a fallback.
enum class Expect { Own, Exactly };

// The language is an int so that a case can hold 16 or -1. The text is read only for Exactly,
// which is why Own cases leave it empty.
struct LookupCase {
    Code code;
    int lang;
    Expect expect;
    std::string_view text;
};

TEST(TextMasterTest, LooksUpOwnTextsAndFallbacks) {
    const LookupCase cases[] = {
        {Code::AllClear, ToInt(Lang::Hindi), Expect::Exactly, "Congratulations! You cleared all stages!"},
        {Code::AllClear, ToInt(Lang::Korean), Expect::Own, {}},
        {Code::AllClear, ToInt(Lang::Vietnamese), Expect::Own, {}},
        {Code::ItemShuffle, ToInt(Lang::German), Expect::Exactly, "shuffler"},
        {Code::ItemShuffle, ToInt(Lang::Arabic), Expect::Exactly, "shuffler"},
        {Code::ItemShuffle, ToInt(Lang::Japanese), Expect::Own, {}},
        {Code::ItemShuffle, ToInt(Lang::Korean), Expect::Own, {}},
        {Code::Tutorial36, ToInt(Lang::Korean), Expect::Exactly, "Remove obstacles with bomb!"},
        {Code::Tutorial36, ToInt(Lang::Hindi), Expect::Own, {}},
        {Code::Tutorial38, ToInt(Lang::Korean), Expect::Exactly, "Pop the same color around the key box!"},
        {Code::NowLoading, ToInt(Lang::Hindi), Expect::Exactly, "Now loading"},
        {Code::NowLoading, ToInt(Lang::English), Expect::Exactly, "Loading"},
        {Code::NowLoading, ToInt(Lang::Thai), Expect::Own, {}},
        {Code::NetworkError, ToInt(Lang::Hindi), Expect::Exactly, "Not connected to the network."},
        {Code::RateNow, ToInt(Lang::Hindi), Expect::Exactly, "Write a review"},
        {Code::Tutorial14, ToInt(Lang::Hindi), Expect::Own, {}},
        {Code::Tutorial14, 16, Expect::Exactly, "A bomb reduces the number by 3. "},
        {Code::ItemHammer, ToInt(Lang::Hindi), Expect::Own, {}},
        {Code::Tutorial26, ToInt(Lang::English), Expect::Exactly, "You can\u2019t attack until the ice is gone."},
        {Code::NewJewely, ToInt(Lang::English), Expect::Exactly, "Congratulations!\nNew Murklings Obtained"},
        {Code::NewJewelyFail, ToInt(Lang::Hindi), Expect::Own, {}},
        {Code::Language, ToInt(Lang::English), Expect::Exactly, "English"},
        {Code::Tutorial44, ToInt(Lang::French), Expect::Exactly, "Use bombs to destroy chests"},
        {Code::AllClear, 16, Expect::Exactly, "Congratulations! You cleared all stages!"},
        {Code::AllClear, -1, Expect::Exactly, "Congratulations! You cleared all stages!"},
        {Code::Thanks, ToInt(Lang::English), Expect::Exactly, ""},
        {Code::NewChapterOpen, ToInt(Lang::Korean), Expect::Exactly, ""},
        {CodeOf(172), ToInt(Lang::English), Expect::Exactly, ""},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(std::string(TextCodeName(c.code)) + " in language " + std::to_string(c.lang));
        const std::string_view text = Text(c.code, c.lang);
        if (c.expect == Expect::Exactly) {
            EXPECT_EQ(text, c.text);
        } else {
            // Stops the test if the table does not claim a text here, since the checks below would
            // then be comparing a fallback.
            ASSERT_TRUE(HasOwnText(c.code, LangOf(c.lang)));
            EXPECT_FALSE(text.empty());
            EXPECT_EQ(text, CellOf(c.code, LangOf(c.lang)));
            // Catches a lookup that quietly returns English. An Own case therefore needs a
            // translation that differs from the English text, and cannot use English itself.
            EXPECT_NE(text, Text(c.code, Lang::English));
        }
    }
}

TEST(TextMasterTest, FallbackExceptions) {
    for (const FallbackException& exception : fallbackExceptions) {
        SCOPED_TRACE(TextCodeName(exception.code));
        EXPECT_EQ(Text(exception.code, Lang::English), exception.english);
        // 16 is one past Hindi, the last language at 15, and -1 is one before English, so both
        // edges must lead to the fallback.
        EXPECT_EQ(Text(exception.code, 16), exception.fallback);
        EXPECT_EQ(Text(exception.code, -1), exception.fallback);
        for (int lang = 0; lang < languageCount; ++lang) {
            if (!HasOwnText(exception.code, LangOf(lang))) {
                EXPECT_EQ(Text(exception.code, lang), exception.fallback);
            }
        }
    }
}

// Sweeps all keys. Languages inside the range are checked only where the cover claims no text; the
// outside values skip HasOwnText and must always give the fallback, even at INT_MIN and INT_MAX.
TEST(TextMasterTest, EveryLanguageWithoutItsOwnTextGetsTheFallback) {
    const int outside[] = {16, 17, 1000, INT_MAX, -1, -16, INT_MIN};
    for (int value = 0; value < codeCount; ++value) {
        const Code code = CodeOf(value);
        SCOPED_TRACE(TextCodeName(code));
        const std::string_view fallback = ExpectedFallback(code);
        for (int lang = 0; lang < languageCount; ++lang) {
            if (!HasOwnText(code, LangOf(lang))) {
                EXPECT_EQ(Text(code, lang), fallback) << "language " << lang;
            }
        }
        for (int lang : outside) EXPECT_EQ(Text(code, lang), fallback) << "language " << lang;
    }
}

TEST(TextMasterTest, CodesOutsideTheKeysGiveTheEmptyText) {
    const int codes[] = {172, 173, 1000, INT_MAX, -1, -172, INT_MIN};
    for (int code : codes) {
        // Languages 0, 1, 4 and 15 are English, Korean, Japanese and Hindi, the four whose cell
        // counts differ from the 151 of the others; 16 and -1 add an unknown language to an
        // unknown key.
        for (int lang : {0, 1, 4, 15, 16, -1}) EXPECT_EQ(Text(CodeOf(code), lang), "") << code << " " << lang;
    }
}

TEST(TextMasterTest, KeysWithoutTextAreEmptyInEveryLanguage) {
    for (Code code : {Code::NewChapterOpen, Code::Thanks}) {
        EXPECT_EQ(RowOf(code).cover, text_table::Cover::None);
        // Runs from -1 up to and including languageCount, one step outside the range at each end.
        for (int lang = -1; lang <= languageCount; ++lang) EXPECT_EQ(Text(code, lang), "") << lang;
    }
}

// The figures agree with KeysPerCover: 170 is 60 + 89 + 19 + 2, 168 is that without the 2 K keys,
// 151 is 60 + 89 + 2, and 62 is 60 + 2. Moving a key to another cover changes both tests and the
// total, which is 170 + 168 + 170 + 62 + 12 * 151 = 2382.
TEST(TextMasterTest, CellCountsPerLanguage) {
    const std::array<int, languageCount> expected = {170, 168, 151, 151, 170, 151, 151, 151,
                                                     151, 151, 151, 151, 151, 151, 151, 62};
    int total = 0;
    for (int lang = 0; lang < languageCount; ++lang) {
        int cells = 0;
        for (int value = 0; value < codeCount; ++value) {
            if (!HasOwnText(CodeOf(value), LangOf(lang))) continue;
            ++cells;
            EXPECT_FALSE(Text(CodeOf(value), lang).empty()) << TextCodeName(CodeOf(value)) << " " << lang;
        }
        EXPECT_EQ(cells, expected[static_cast<std::size_t>(lang)]) << LanguageTypeName(LangOf(lang));
        total += cells;
    }
    EXPECT_EQ(total, 2382);
}

TEST(TextMasterTest, KeysPerCover) {
    // Indexed by the cover's number without a bounds check, so a further Cover value needs a
    // larger array.
    std::array<int, 5> perCover{};
    for (const text_table::Row& row : text_table::Rows()) ++perCover[static_cast<std::size_t>(row.cover)];
    EXPECT_EQ(perCover[static_cast<std::size_t>(text_table::Cover::None)], 2);
    EXPECT_EQ(perCover[static_cast<std::size_t>(text_table::Cover::A)], 60);
    EXPECT_EQ(perCover[static_cast<std::size_t>(text_table::Cover::H)], 89);
    EXPECT_EQ(perCover[static_cast<std::size_t>(text_table::Cover::E)], 19);
    EXPECT_EQ(perCover[static_cast<std::size_t>(text_table::Cover::K)], 2);
}

// Collects markers such as {0} as a multiset: their order may change in translation, but a dropped
// or doubled one makes the sets differ. Braces around anything but digits are ignored.
std::multiset<std::string> Placeholders(std::string_view text) {
    static const std::regex placeholder(R"(\{[0-9]+\})");
    std::multiset<std::string> found;
    // The regex iterator walks std::string iterators, so the view is copied into a string that
    // lives as long as the loop.
    const std::string s(text);
    for (auto it = std::sregex_iterator(s.begin(), s.end(), placeholder); it != std::sregex_iterator(); ++it) {
        found.insert(it->str());
    }
    return found;
}

TEST(TextMasterTest, TranslationsKeepTheEnglishPlaceholdersAndLineBreaks) {
    for (int value = 0; value < codeCount; ++value) {
        const Code code = CodeOf(value);
        const std::string_view english = Text(code, Lang::English);
        const auto lineBreaks = std::count(english.begin(), english.end(), '\n');
        // Starts at 1 because English, language 0, is the reference. Fallbacks are skipped, so
        // only real translations are compared.
        for (int lang = 1; lang < languageCount; ++lang) {
            if (!HasOwnText(code, LangOf(lang))) continue;
            const std::string_view text = Text(code, lang);
            SCOPED_TRACE(std::string(TextCodeName(code)) + " in " + std::string(LanguageTypeName(LangOf(lang))));
            EXPECT_EQ(Placeholders(text), Placeholders(english));
            EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), lineBreaks);
        }
    }
}

// Requires exactly one line break with text on both sides of it. In "Congratulations!\nNew
// Murklings Obtained" the break is at index 16, and the search from 17 on must find no other.
// Languages without their own text are included, so the fallback has to meet this too.
TEST(TextMasterTest, CollectionTextsBreakIntoTwoLinesInEveryLanguage) {
    for (Code code : {Code::NewJewely, Code::NewJewelyFail}) {
        for (int lang = 0; lang < languageCount; ++lang) {
            const std::string_view text = Text(code, lang);
            const auto lineBreak = text.find('\n');
            // Must stop the test here: with npos, lineBreak + 1 below would wrap around to 0.
            ASSERT_NE(lineBreak, std::string_view::npos) << TextCodeName(code) << " " << lang;
            EXPECT_GT(lineBreak, 0u);
            EXPECT_LT(lineBreak + 1, text.size());
            EXPECT_EQ(text.find('\n', lineBreak + 1), std::string_view::npos);
        }
    }
}

TEST(TextMasterTest, EachLanguageNamesItselfDistinctly) {
    std::set<std::string_view> names;
    for (int lang = 0; lang < languageCount; ++lang) {
        const std::string_view name = Text(Code::Language, lang);
        EXPECT_FALSE(name.empty());
        // A language without its own entry would receive the fallback, "English", and fail here as
        // a duplicate.
        EXPECT_TRUE(names.insert(name).second) << name;
    }
    EXPECT_EQ(Text(Code::Language, Lang::Korean), "한국어");
    EXPECT_EQ(Text(Code::Language, Lang::Japanese), "日本語");
}

// Even the text shown for success is refused as a code, as is an empty one.
TEST(TextMasterTest, NoCouponCodeIsAccepted) {
    for (std::string_view code : {"", "WISPWHIRL", "0000-0000", "Coupon Success"}) {
        EXPECT_FALSE(TextMaster::IsSucceesCouponCheck(code)) << code;
    }
}

// A scene without the table yields null. Add takes ownership and returns a reference to the stored
// object, and GetInstance must then give that same object, not a copy.
TEST(TextMasterTest, InstanceIsTheCurrentScenesTable) {
    platform::Scene scene;
    EXPECT_EQ(TextMaster::GetInstance(), nullptr);
    TextMaster& table = scene.Managers().Add(std::make_unique<TextMaster>());
    EXPECT_EQ(TextMaster::GetInstance(), &table);
}

// Names have to be unique, since two keys sharing one could not both be found again by name.
TEST(TextMasterNamesTest, EveryKeyNameRoundTrips) {
    std::set<std::string_view> names;
    for (int value = 0; value < codeCount; ++value) {
        const Code code = CodeOf(value);
        const std::string_view name = TextCodeName(code);
        EXPECT_TRUE(names.insert(name).second) << name;
        EXPECT_EQ(TextCodeFromName(name), code) << name;
    }
}

// Literal names are pinned because the round trip above would also pass with wrong names, as long
// as they were distinct.
TEST(TextMasterNamesTest, KeyNamesAreTheEnumerators) {
    const std::pair<Code, std::string_view> cases[] = {
        {Code::AllClear, "AllClear"}, {Code::NewChapterOpen, "NewChapterOpen"}, {Code::OK, "OK"},
        {Code::Thanks, "Thanks"},     {Code::CouponSuccess, "CouponSuccess"},   {Code::Tutorial44, "Tutorial44"},
    };
    for (const auto& [code, name] : cases) {
        EXPECT_EQ(TextCodeName(code), name);
        EXPECT_EQ(TextCodeFromName(name), code);
    }
    EXPECT_EQ(TextCodeName(CodeOf(172)), "");
    EXPECT_EQ(TextCodeName(CodeOf(-1)), "");
    // Matching is exact: a different case, a trailing space or a number past the last tutorial
    // gives nullopt rather than a near match.
    for (std::string_view unknown : {"", "allclear", "AllClear ", "Tutorial45", "End"}) {
        EXPECT_EQ(TextCodeFromName(unknown), std::nullopt) << unknown;
    }
}

TEST(TextMasterNamesTest, LanguageNamesRoundTrip) {
    // The position in this list is the language's number, so it pins the enum order as well as the
    // names. If languageCount grows, the missing entries become empty views and the checks below
    // fail until the list is extended.
    const std::array<std::string_view, languageCount> expected = {
        "English", "Korean", "ChineseSm", "ChineseTr", "Japanese", "Spanish", "Portuguese", "Russian",
        "Italian", "German", "French", "Indonesian", "Thai", "Arabic", "Vietnamese", "Hindi",
    };
    for (int lang = 0; lang < languageCount; ++lang) {
        const std::string_view name = expected[static_cast<std::size_t>(lang)];
        EXPECT_EQ(LanguageTypeName(LangOf(lang)), name);
        EXPECT_EQ(LanguageTypeFromName(name), LangOf(lang));
    }
    EXPECT_EQ(LanguageTypeName(LangOf(16)), "");
    EXPECT_EQ(LanguageTypeName(LangOf(-1)), "");
    for (std::string_view unknown : {"", "english", "Chinese", "Hindi "}) {
        EXPECT_EQ(LanguageTypeFromName(unknown), std::nullopt) << unknown;
    }
}

}  // namespace
