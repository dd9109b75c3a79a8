/*
 * Runs LanguageFromLocale over a table of locale names, one test per row, and compares the
 * language it picks. A failing row prints its locale, so it can be found without its index.
 */
#include "core/LanguageTags.h"

#include <gtest/gtest.h>

namespace {

using Language = DataMaster::LanguageType;

struct LocaleCase {
    const char* locale;
    Language language;
};

class LocaleTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleTest, MapsToTheGameLanguage) {
    EXPECT_EQ(LanguageFromLocale(GetParam().locale), GetParam().language) << GetParam().locale;
}

// For Chinese the region decides: TW and HK give ChineseTr, while CN, SG or no region give
// ChineseSm. Case, a dash for the underscore, and an encoding or @ suffix make no difference, and
// both "id" and "in" mean Indonesian. Whatever has no match ends as English, including "nl", the
// empty name, "kor", which must not pass for "ko", and "_KR", where a region alone is not enough.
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

}  // namespace
