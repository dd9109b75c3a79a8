/*
 * Checks the text form of a saved game: the tag "GPv3", then pairs of the form "?key!value", first
 * one for each stage record and then 24 for the economy. ToStrings writes it from the records, the
 * store and the player. FromString examines the whole text before it changes anything, then
 * applies the economy and returns the records in a new progress. MergeWith does the same from
 * bytes and puts the records in place of the current ones, and the lobby's CommitLocalData writes
 * those to the store.
 */
#include "lobby/GameProgress.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/PreferenceKeys.h"
#include "lobby/LobbyFixture.h"
#include "lobby/ProgressText.h"
#include "platform/Log.h"
#include "platform/TempDirectory.h"

namespace {

using Item = DataMaster::ItemType;
using testing_support::Stored;

// Listed in the order ToStrings writes them, because the tests compare whole texts. 9978 to 9980
// and 9993 are not used. Stage keys end at 1999, so the two kinds of key do not meet.
const std::vector<int> fixedKeys = {9971, 9972, 9973, 9974, 9975, 9976, 9977, 9981, 9982, 9983, 9984, 9985,
                                    9986, 9987, 9988, 9989, 9990, 9991, 9992, 9994, 9995, 9996, 9997, 9998};

// The 24 economy pairs of a fresh player, with some values replaced.
std::string FixedPairs(const std::map<int, std::string>& values = {}) {
    std::string text;
    for (const int key : fixedKeys) {
        // The two collections are strings with one character per entry, 150 and 50 of them, and
        // '2' fills the entries that are not set. The other keys default to "0". A replacement for
        // a key outside fixedKeys is silently ignored.
        std::string value = key == 9976 ? std::string(150, '2') : key == 9977 ? std::string(50, '2') : "0";
        if (const auto found = values.find(key); found != values.end()) value = found->second;
        text += "?" + std::to_string(key) + "!" + value;
    }
    return text;
}

class GameProgressTest : public testing_support::LobbyFixture {
protected:
    // Each test starts with a fresh player. Tests that need stored values call Build again, which
    // replaces this one.
    void SetUp() override { Build(); }

    // What the reader must leave alone when it refuses a text.
    struct Snapshot {
        // Covers the places a read can reach: the store, the live player and the stage records.
        // The defaulted comparison then finds a change in any of them.
        std::vector<std::pair<std::string, platform::PreferenceValue>> prefs;
        int gold;
        int hammers;
        StageRecords records;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot Take() { return {Prefs().All(), Player().Gold(), Player().Item1Count(), Progress().stageRecords}; }
};

TEST_F(GameProgressTest, StageNumbersBelowTwoShareRecordZeroAndAMissingRecordReadsZero) {
    GameProgress empty(Prefs(), Player());
    EXPECT_EQ(empty.GetData(7), 0);
    // Stage n is kept in record n - 1, and anything below 2 goes to record 0. One write therefore
    // answers for stages 1, 0 and -5.
    empty.InputData(1, 1);
    EXPECT_EQ(empty.GetData(0), 1);
    EXPECT_EQ(empty.GetData(-5), 1);
    // Reading stage 7 earlier has not created a record. Stage 2 looks for record 1, which does not
    // exist either, and reads 0.
    EXPECT_EQ(empty.stageRecords.Size(), 1u);
    EXPECT_EQ(empty.GetData(2), 0);
}

TEST_F(GameProgressTest, TheLobbyLoadsARecordForEveryStageInOrder) {
    Build({{"Stage_1_Star", 1}, {"Stage_2_Star", 1}, {"Stage_2000_Star", 1}});
    const auto& entries = Progress().stageRecords.Entries();
    // Stages without a stored star get a record too, so stages 1 to 2000 fill records 0 to 1999
    // without a gap.
    ASSERT_EQ(entries.size(), 2000u);
    for (int i = 0; i < 2000; ++i) EXPECT_EQ(entries[static_cast<std::size_t>(i)].first, i);
    EXPECT_EQ(Progress().GetData(2), 1);
    EXPECT_EQ(Progress().GetData(3), 0);
    EXPECT_EQ(Progress().GetData(2000), 1);
}

TEST_F(GameProgressTest, AnOverwrittenRecordKeepsItsPlace) {
    GameProgress progress(Prefs(), Player());
    progress.InputData(5, 0);
    progress.InputData(3, 1);
    progress.InputData(5, 1);
    // Stage 5 is record 4 and stays in front after its second write. The order matters because the
    // text is written in the order of the records.
    const std::vector<StageRecords::Entry> expected = {{4, 1}, {2, 1}};
    EXPECT_EQ(progress.stageRecords.Entries(), expected);
}

TEST_F(GameProgressTest, AnEmptyMapWritesTheTagAndTheEconomyPairs) {
    GameProgress empty(Prefs(), Player());
    EXPECT_EQ(empty.ToStrings(), "GPv3" + FixedPairs());
    const std::string text = empty.ToStrings();
    EXPECT_EQ(empty.ToBytes(), std::vector<std::uint8_t>(text.begin(), text.end()));
}

TEST_F(GameProgressTest, TheEconomyIsWrittenFromTheStoreAndThePlayerState) {
    Build({{"RemoveAds", 1}, {"HasPackage3", 1}, {"HasCollection", std::string("1121")}, {"Gold", 4321},
           {"Item2", 7}, {"Item5", 9}, {"DailyDatetime", 20240309}, {"DailyRewardNum", 12}, {"StarReward", 3},
           {"StarRewardNum", 2}, {"MovieShareCount", 1}, {"RankRecordTurnScore", 15000}, {"RankRecordCombo", 31}});
    // A progress of its own, so that the text holds just the two records set here and not the
    // lobby's 2000.
    GameProgress progress(Prefs(), Player());
    progress.InputData(1, 1);
    progress.InputData(2, 0);
    EXPECT_EQ(progress.ToStrings(),
              "GPv3?0!1?1!0" + FixedPairs({{9971, "1"}, {9974, "1"}, {9976, "1121" + std::string(146, '2')},
                                            {9981, "4321"}, {9983, "7"}, {9986, "9"}, {9988, "20240309"},
                                            {9989, "12"}, {9990, "3"}, {9991, "2"}, {9992, "1"}, {9994, "15000"},
                                            {9998, "31"}}));
}

TEST_F(GameProgressTest, AWrittenStringReadsBackToTheSameRecordsAndEconomy) {
    Build({{"RemoveAds", 1}, {"HasPackage1", 1}, {"HasPackage4", 1}, {"HasCollection", "12" + std::string(148, '1')},
           {"HasCollectionSet", "1" + std::string(49, '2')}, {"Gold", 2000000000}, {"Item1", 3}, {"Item4", 250},
           {"DailyDatetime", 20240310}, {"DailyRewardNum", 40}, {"StarReward", 17}, {"StarRewardNum", 5},
           {"MovieShareCount", 1}, {"RankRecordTurnLink", 22}, {"RankRecordTimeScore", 98765},
           {"RankRecordTimeLink", 19}, {"Stage_1_Star", 1}, {"Stage_2_Star", 1}, {"Stage_77_Star", 1}});
    const std::string written = Progress().ToStrings();

    // The text is read into a fresh player, so whatever matches afterwards can only have come from
    // the text.
    Build();
    const auto read = Progress().FromString(written);
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(read.progress->stageRecords.Size(), 2000u);
    EXPECT_EQ(read.progress->GetData(77), 1);
    EXPECT_EQ(read.progress->GetData(78), 0);
    EXPECT_EQ(Player().Gold(), 2000000000);
    EXPECT_EQ(Player().Item4Count(), 250);
    EXPECT_EQ(Prefs().GetInt("RankRecordTimeScore"), 98765);
    EXPECT_EQ(Prefs().GetString("HasCollectionSet"), "1" + std::string(49, '2'));
    // This covers the star counter too: FromString puts 17 into the store but not into the live
    // player, so ToStrings must take it from the store.
    EXPECT_EQ(read.progress->ToStrings(), written) << "the same records in the same order, the same economy";
}

TEST_F(GameProgressTest, ThePairsTheFormatToleratesAreReadAsTheFormatHasThem) {
    struct Case {
        const char* what;
        std::string stagePairs;
        std::vector<StageRecords::Entry> records;
    };
    // The records on the right are record numbers, one below the stage number. Pairs the reader
    // skips do not make the text fail, and the good pairs next to them still count.
    const Case cases[] = {
        {"pieces after the value are ignored", "?12!1!9", {{12, 1}}},
        {"a five-character stage key is skipped", "?10000!1?3!1", {{3, 1}}},
        {"a key below 0 files under record 0", "?-3!1", {{0, 1}}},
        {"a later pair for a key overwrites it in place", "?4!1?2!0?4!0", {{4, 0}, {2, 0}}},
        {"a part without \"!\" is skipped", "?7?8!1", {{8, 1}}},
        {"only economy pairs give no records", "", {}},
    };
    for (const Case& c : cases) {
        // The economy pairs close each text, since a text without them is refused as cut short.
        const auto read = Progress().FromString("GPv3" + c.stagePairs + FixedPairs());
        ASSERT_TRUE(read) << c.what << ": " << read.error;
        EXPECT_EQ(read.progress->stageRecords.Entries(), c.records) << c.what;
    }
    EXPECT_TRUE(Progress().FromString("GPv3 and more?1!1" + FixedPairs())) << "anything may follow the tag";

    // The second 9981 follows the complete set and still wins, so repeated economy pairs behave
    // like repeated stage pairs.
    ASSERT_TRUE(Progress().FromString("GPv3" + FixedPairs({{9981, "5"}}) + "?9981!70"));
    EXPECT_EQ(Player().Gold(), 70) << "an economy pair given twice takes its last value";
}

TEST_F(GameProgressTest, TheEconomyPairsAreAppliedAndSaved) {
    platform::fixtures::TempDirectory directory;
    // These preferences live in a directory, so a second object opened on it later shows what was
    // really saved and not just what is in memory.
    Build({}, firstDay, std::make_unique<platform::Preferences>(directory.Path()));
    const auto read = Progress().FromString(
        "GPv3" + FixedPairs({{9972, "1"}, {9976, "1"}, {9977, std::string(80, '1')}, {9981, "777"}, {9985, "12"},
                             {9987, "55"}, {9989, "3"}, {9997, "8"}}));
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(Player().Gold(), 777);
    EXPECT_EQ(Player().Item4Count(), 12);

    // Nothing is left unsaved: the store as a new start finds it.
    scene.reset();
    platform::Preferences reopened(directory.Path());
    EXPECT_EQ(reopened.GetInt("HasPackage1"), 1);
    EXPECT_EQ(reopened.GetString("HasCollection"), "1") << "stored unchanged; the next load pads it";
    // 80 characters are more than the 50 of this collection, and they are stored without being
    // cut.
    EXPECT_EQ(reopened.GetString("HasCollectionSet"), std::string(80, '1'));
    EXPECT_EQ(reopened.GetInt("Gold"), 777);
    EXPECT_EQ(reopened.GetInt("Item4"), 12);
    EXPECT_EQ(reopened.GetInt("DailyRewardNum"), 3);
    EXPECT_EQ(reopened.GetInt("RankRecordTimeLink"), 8);
    EXPECT_FALSE(reopened.HasKey("9987")) << "9987 carries nothing";
}

TEST_F(GameProgressTest, ANumberOutOfItsRangeIsClampedWithALogLine) {
    struct Case {
        int key;
        std::string value;
        const char* pref;
        int expected;
    };
    // Each value has its own range: gold ends at 2000000000, flags at 1, other counters at
    // 2147483647, the largest int, and nothing goes below 0. A number with 23 digits is clamped as
    // well instead of wrapping round or being refused.
    const Case cases[] = {
        {9981, "2000000001", "Gold", 2000000000},
        {9981, "99999999999999999999999", "Gold", 2000000000},
        {9982, "-5", "Item1", 0},
        {9971, "2", "RemoveAds", 1},
        {9988, "-20240101", "DailyDatetime", 0},
        {9990, "3000000000", "StarReward", 2147483647},
    };
    for (const Case& c : cases) {
        Build();
        // A new capture for each case, so the log line must come from this value and not from an
        // earlier one.
        platform::LogCapture log;
        const auto read = Progress().FromString("GPv3" + FixedPairs({{c.key, c.value}}));
        ASSERT_TRUE(read) << c.key << " " << c.value << ": " << read.error;
        EXPECT_EQ(Prefs().GetInt(c.pref, -1), c.expected) << c.key << " " << c.value;
        EXPECT_TRUE(log.Contains(std::to_string(c.key))) << c.key << " " << c.value;
    }
    EXPECT_EQ(Player().StarRewardCount(), 0) << "the store takes the star counter up at its next load only";

    platform::LogCapture log;
    const auto read = Progress().FromString("GPv3?4!7" + FixedPairs());
    ASSERT_TRUE(read) << read.error;
    // Key 4 is the record of stage 5, and its value of 7 is brought down to 1.
    EXPECT_EQ(read.progress->GetData(5), 1) << "a stage holds one star at most";
    EXPECT_TRUE(log.Contains("stage key 4"));
}

TEST_F(GameProgressTest, ADamagedStringChangesNothingAndSaysWhy) {
    Build({{"Gold", 50}, {"Item1", 2}, {"Stage_3_Star", 1}, {"HasPackage2", 1}});
    // A complete text with 2000 stage pairs. Half of its length therefore still lies among the
    // stage pairs, before the economy begins.
    const std::string whole = Progress().ToStrings();
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    // Each case damages one thing and names a part of the expected reason. For the cut value, the
    // text ends in "?9998!0"; without its last two characters and with "!" added it ends in
    // "?9998!", a key with an empty value. A minus sign is read as a number, but a plus sign is
    // not.
    const Case cases[] = {
        {"empty", "", "empty"},
        {"another tag", "GPv2" + whole.substr(4), "GPv3"},
        {"no tag at all", whole.substr(4), "GPv3"},
        {"only the tag", "GPv3", "nothing after"},
        {"cut short in the stage pairs", whole.substr(0, whole.size() / 2), "cut short"},
        {"cut short after the last stage pair", "GPv3?0!0?1!0", "cut short"},
        {"cut short in a value", whole.substr(0, whole.size() - 2) + "!", "not a decimal number"},
        {"a stage value that is no number", "GPv3?0!x" + FixedPairs(), "not a decimal number"},
        {"a key that is no number", "GPv3?a!1" + FixedPairs(), "key is not a decimal number"},
        {"an empty economy value", "GPv3" + FixedPairs({{9981, ""}}), "9981"},
        {"an economy number with letters", "GPv3" + FixedPairs({{9983, "12a"}}), "9983"},
        {"a plus sign", "GPv3" + FixedPairs({{9981, "+5"}}), "9981"},
        {"a byte that is not ASCII", "GPv3?0!1\xc3\xa9" + FixedPairs(), "not printable ASCII"},
        {"a line break", whole + "\n", "not printable ASCII"},
    };
    for (const Case& c : cases) {
        // Taken anew for each case, so a change is blamed on the text that caused it.
        const Snapshot before = Take();
        platform::LogCapture log;
        const auto read = Progress().FromString(c.text);
        EXPECT_FALSE(read) << c.what;
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << c.what << ": " << read.error;
        EXPECT_TRUE(log.Contains(read.error)) << c.what;
        EXPECT_EQ(Take(), before) << c.what;

        // The same text goes through MergeWith as bytes, since that path replaces the live records
        // and must refuse before it does so.
        const std::vector<std::uint8_t> bytes(c.text.begin(), c.text.end());
        EXPECT_FALSE(Progress().MergeWith(bytes)) << c.what;
        EXPECT_EQ(Take(), before) << c.what << ": a refused merge keeps every record";
    }
}

TEST_F(GameProgressTest, AMergeReplacesEveryRecordAndTheEconomy) {
    Build({{"Stage_1_Star", 1}, {"Stage_2_Star", 1}, {"Gold", 10}});
    const std::string saved = "GPv3?0!1?5!1" + FixedPairs({{9981, "900"}});
    ASSERT_TRUE(Progress().MergeWith(std::vector<std::uint8_t>(saved.begin(), saved.end())));
    // The lobby had 2000 records before. They are not combined with the two from the text, so even
    // the star of stage 2 is gone.
    const std::vector<StageRecords::Entry> expected = {{0, 1}, {5, 1}};
    EXPECT_EQ(Progress().stageRecords.Entries(), expected) << "records the string lacks are gone";
    EXPECT_EQ(Player().Gold(), 900);

    const std::string economyOnly = "GPv3" + FixedPairs();
    ASSERT_TRUE(Progress().MergeWith(std::vector<std::uint8_t>(economyOnly.begin(), economyOnly.end())));
    // A text without stage pairs is valid and leaves no records at all, and its gold of 0 replaces
    // the 900.
    EXPECT_TRUE(Progress().stageRecords.Empty());
    EXPECT_EQ(Player().Gold(), 0);
}

TEST_F(GameProgressTest, TheLobbyCommitsEveryRecordToTheStoreInOneSave) {
    Build({{"Stage_4_Star", 1}});
    // Takes away a star that is already stored, to show that the commit also writes zeros over
    // older values.
    Progress().InputData(4, 0);
    Progress().InputData(9, 1);
    Menu().CommitLocalData();
    EXPECT_EQ(Prefs().GetInt("Stage_4_Star", -1), 0);
    EXPECT_EQ(Prefs().GetInt("Stage_9_Star", -1), 1);
    // The default of -1 shows that a 0 was really written, even for a stage this test never
    // touched.
    EXPECT_EQ(Prefs().GetInt("Stage_2000_Star", -1), 0);
}

}  // namespace
