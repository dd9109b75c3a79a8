/*
 * Checks how an analytics enumerator turns into its name: six sampled entries tie names to
 * enumerators up to the last value, 64, and a sweep over the whole count shows that no value
 * within it has a blank name.
 */
#include <gtest/gtest.h>

#include "services/AnalyticsManager.h"

namespace {

using Type = AnalyticsManager::AnalyticsType;

TEST(AnalyticsTypeTest, NamesFollowTheEnumerationAndStopAtItsEnds) {
    const std::pair<Type, std::string_view> samples[] = {
        {Type::splash, "splash"},
        {Type::ad_initerstitial, "ad_initerstitial"},
        {Type::stage_Start, "stage_Start"},
        {Type::Stage_item_06Shuffle, "Stage_item_06Shuffle"},
        {Type::Stage_Rank_Combo_Clear, "Stage_Rank_Combo_Clear"},
        {Type::Collect_CompleteSet, "Collect_CompleteSet"},
    };
    for (const auto& [type, name] : samples) EXPECT_EQ(AnalyticsManager::AnalyticsTypeName(type), name);
    EXPECT_EQ(static_cast<int>(Type::Collect_CompleteSet), 64);
    // 65 lies just past the last enumerator and -1 just before zero, so both must give an empty
    // name.
    EXPECT_EQ(AnalyticsManager::AnalyticsTypeName(static_cast<Type>(65)), "");
    EXPECT_EQ(AnalyticsManager::AnalyticsTypeName(static_cast<Type>(-1)), "");
    for (int i = 0; i < AnalyticsManager::analyticsTypeCount; ++i) {
        EXPECT_FALSE(AnalyticsManager::AnalyticsTypeName(static_cast<Type>(i)).empty()) << i;
    }
}

}  // namespace
