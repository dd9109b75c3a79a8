/*
 * Checks a typed key-value store, first as a plain in-memory object and then backed by the SQLite
 * file prefs.db in a directory handed to its constructor. The file tests mostly follow one path:
 * change values, save, let the object go out of scope, then open a second object on the same
 * directory and see what the file kept. Helpers with SQLite connections of their own read the
 * stored rows, build damaged stores or hold the write lock, so the store is also judged from
 * outside. Log lines count as behaviour, so a LogCapture is made before the step that should speak
 * or stay silent.
 */
#include "platform/Preferences.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "StoreFiles.h"
#include "TempDirectory.h"
#include "platform/Log.h"

namespace platform {
namespace {

using fixtures::FileNames;
using fixtures::MakeFullStore;
using fixtures::ReadBytes;
using fixtures::TempDirectory;
using fixtures::WriteBytes;

// Runs SQL on a store directly, as a tool other than the game would.
void RunSql(const std::filesystem::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT leaves this helper and not the calling test, which runs on with the failure
    // recorded.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // sqlite3_exec allocates the message, so it goes back through sqlite3_free, which accepts the
    // null left by a success.
    sqlite3_free(error);
    sqlite3_close(db);
}

// Returns the first column of the first row as text, whatever its stored type: an integer 1 comes
// back as "1". A failed open, a bad statement and a result without rows all give an empty string,
// so callers compare with a text that is not empty.
std::string QueryText(const std::filesystem::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string result;
    if (sqlite3_open(path.c_str(), &db) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            // The characters belong to the statement and die with sqlite3_finalize, so they are
            // copied into the result first.
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
    }
    // sqlite3_open hands out a connection even when it fails, so the close stands outside the
    // check.
    sqlite3_close(db);
    return result;
}

// Another program holding the store's write lock, as a second copy of the game in the middle of
// its save would, until it goes out of scope and gives the lock up unused.
class StoreWriteLock {
public:
    // BEGIN IMMEDIATE takes the write lock at once. A plain BEGIN would wait for the first write,
    // and the lock would not be held when the test tries to save.
    explicit StoreWriteLock(const std::filesystem::path& path) {
        held = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
               sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~StoreWriteLock() {
        // Rolls back only a transaction that did begin; the connection itself is closed in either
        // case.
        if (held) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    // A copy would roll back and close the same connection a second time.
    StoreWriteLock(const StoreWriteLock&) = delete;
    StoreWriteLock& operator=(const StoreWriteLock&) = delete;
    // GoogleTest's ASSERT macros cannot be used in a constructor, so the outcome is kept here and
    // each test asserts it before relying on the lock.
    bool Held() const { return held; }

private:
    sqlite3* db = nullptr;
    bool held = false;
};

// An object made without a directory has no file behind it, and its Save still reports success.
TEST(PreferencesTest, KeepsEachTypeAndListsAllByKey) {
    Preferences prefs;
    prefs.SetString("HasCollection", "222");
    prefs.SetInt("Gold", 1200);
    prefs.SetFloat("DisplayRatio", 1.78f);

    EXPECT_EQ(prefs.GetInt("Gold"), 1200);
    EXPECT_EQ(prefs.GetFloat("DisplayRatio"), 1.78f);
    EXPECT_EQ(prefs.GetString("HasCollection"), "222");
    EXPECT_TRUE(prefs.Save());
    // The keys went in as HasCollection, Gold, DisplayRatio and are expected back sorted, so the
    // listing does not depend on the order of the calls.
    const std::vector<std::pair<std::string, Preferences::Value>> expected{
        {"DisplayRatio", 1.78f}, {"Gold", 1200}, {"HasCollection", std::string("222")}};
    EXPECT_EQ(prefs.All(), expected);
}

// A getter never converts: the integer 5 read as a float gives the caller's default 2.5, and the
// text "12" read as an integer gives 3, not 12. Setting a key again with another type replaces the
// old value, so one key never holds two types at once.
TEST(PreferencesTest, MissingOrOtherTypeReadsTheDefault) {
    Preferences prefs;
    prefs.SetInt("Int", 5);
    prefs.SetFloat("Float", 1.5f);
    prefs.SetString("String", "12");

    EXPECT_EQ(prefs.GetInt("Missing"), 0);
    EXPECT_EQ(prefs.GetFloat("Missing"), 0.0f);
    EXPECT_EQ(prefs.GetString("Missing"), "");
    EXPECT_EQ(prefs.GetInt("Missing", 9), 9);
    EXPECT_EQ(prefs.GetFloat("Int", 2.5f), 2.5f);
    EXPECT_EQ(prefs.GetString("Int", "x"), "x");
    EXPECT_EQ(prefs.GetInt("Float", 7), 7);
    EXPECT_EQ(prefs.GetString("Float"), "");
    EXPECT_EQ(prefs.GetInt("String", 3), 3);
    EXPECT_EQ(prefs.GetFloat("String", -1.0f), -1.0f);

    prefs.SetString("Int", "now text");
    EXPECT_EQ(prefs.GetInt("Int", -1), -1);
    EXPECT_EQ(prefs.GetString("Int"), "now text");
}

TEST(PreferencesTest, DeleteKeyAndDeleteAll) {
    Preferences prefs;
    prefs.SetInt("A", 1);
    prefs.SetInt("B", 2);
    EXPECT_TRUE(prefs.HasKey("A"));
    EXPECT_FALSE(prefs.HasKey("C"));

    prefs.DeleteKey("A");
    // Deleting a key that was never set is allowed and leaves the others alone.
    prefs.DeleteKey("C");
    EXPECT_FALSE(prefs.HasKey("A"));
    EXPECT_EQ(prefs.GetInt("A", -1), -1);
    EXPECT_TRUE(prefs.HasKey("B"));

    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("B"));
    EXPECT_TRUE(prefs.All().empty());
}

// SQLite stores a NaN as NULL, and a store with a NULL value is treated as damaged when opened, so
// one accepted NaN could cost the player the whole store. The refusal happens in the setter, is
// logged with the key, and leaves 1.78 in place.
TEST(PreferencesTest, NaNIsRefusedAndTheOldValueKept) {
    LogCapture log;
    Preferences prefs;
    prefs.SetFloat("DisplayRatio", 1.78f);
    prefs.SetFloat("DisplayRatio", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(prefs.GetFloat("DisplayRatio"), 1.78f);
    EXPECT_TRUE(log.Contains("\"DisplayRatio\" not set"));
}

// GoogleTest builds a new fixture object for each test, so each starts with its own temporary
// directory and no store in it. StorePath names the file that Preferences makes when given
// Directory().
class PreferencesFileTest : public ::testing::Test {
protected:
    std::filesystem::path Directory() const { return temp.Path(); }
    std::filesystem::path StorePath() const { return temp.Path() / "prefs.db"; }

    TempDirectory temp;
};

TEST_F(PreferencesFileTest, EachTypeRoundTripsThroughTheFile) {
    const std::string longText(100000, 'x');
    // The length is given because a string built from the bare literal would stop at the NUL and
    // hold just "a".
    const std::string withNul("a\0b", 3);
    {
        // The inner scope destroys this object before the second one is opened, so the values read
        // below can have come only from the file.
        Preferences prefs(Directory());
        prefs.SetInt("Gold", 2000000000);
        prefs.SetInt("Min", INT_MIN);
        prefs.SetInt("Max", INT_MAX);
        prefs.SetFloat("DisplayRatio", 1.78f);
        // The smallest subnormal float. SQLite keeps reals as 8-byte doubles, which hold each
        // float exactly, so this and the other floats are compared for equality without a
        // tolerance.
        prefs.SetFloat("Tiny", FLT_TRUE_MIN);
        prefs.SetFloat("Huge", -FLT_MAX);
        prefs.SetFloat("Infinite", std::numeric_limits<float>::infinity());
        prefs.SetString("Empty", "");
        prefs.SetString("Long", longText);
        prefs.SetString("Nul", withNul);
        prefs.SetString("Korean", "한국어");
        // Pasted into a statement, this key would close the quoted text and drop the table, and
        // the quotes in the value would break the syntax. Both come back unchanged only when they
        // travel as data and not as part of the SQL.
        prefs.SetString("x'); DROP TABLE prefs; --", "it's \"quoted\"");
        // The empty string is a key like the others, not a sign for "no key".
        prefs.SetInt("", 7);
        ASSERT_TRUE(prefs.Save());
    }
    Preferences reopened(Directory());
    EXPECT_EQ(reopened.GetInt("Gold"), 2000000000);
    EXPECT_EQ(reopened.GetInt("Min"), INT_MIN);
    EXPECT_EQ(reopened.GetInt("Max"), INT_MAX);
    EXPECT_EQ(reopened.GetFloat("DisplayRatio"), 1.78f);
    EXPECT_EQ(reopened.GetFloat("Tiny"), FLT_TRUE_MIN);
    EXPECT_EQ(reopened.GetFloat("Huge"), -FLT_MAX);
    EXPECT_EQ(reopened.GetFloat("Infinite"), std::numeric_limits<float>::infinity());
    // An empty text must stay different from a missing key, so its presence is checked and the
    // read is given a default that would show.
    EXPECT_TRUE(reopened.HasKey("Empty"));
    EXPECT_EQ(reopened.GetString("Empty", "default"), "");
    EXPECT_EQ(reopened.GetString("Long"), longText);
    EXPECT_EQ(reopened.GetString("Nul"), withNul);
    EXPECT_EQ(reopened.GetString("Korean"), "한국어");
    EXPECT_EQ(reopened.GetString("x'); DROP TABLE prefs; --"), "it's \"quoted\"");
    EXPECT_EQ(reopened.GetInt(""), 7);
    // The thirteen keys set above and nothing more, so no key was lost, split or merged on the
    // way.
    EXPECT_EQ(reopened.All().size(), 13u);
}

// The value column has no declared type, so SQLite keeps each value in the type it was given. With
// a numeric column the whole number 2.0 would turn into an integer, and with a text column the
// integer 5 into "5"; after a reopen the getters would then find the wrong type and return
// defaults.
TEST_F(PreferencesFileTest, ValuesAreStoredByTypeInAWalStore) {
    {
        Preferences prefs(Directory());
        prefs.SetInt("Gold", 5);
        prefs.SetFloat("DisplayRatio", 2.0f);
        prefs.SetString("Count", "5");
        ASSERT_TRUE(prefs.Save());
    }
    // The key is pasted between quotes, so this works for plain names without a quote in them.
    const auto typeOf = [&](const std::string& key) {
        return QueryText(StorePath(), "SELECT typeof(value) FROM prefs WHERE key = '" + key + "'");
    };
    EXPECT_EQ(typeOf("Gold"), "integer");
    EXPECT_EQ(typeOf("DisplayRatio"), "real");
    EXPECT_EQ(typeOf("Count"), "text");
    // The journal mode is recorded in the database file, so a separate connection sees what the
    // store's own connection chose.
    EXPECT_EQ(QueryText(StorePath(), "PRAGMA journal_mode"), "wal");
}

TEST_F(PreferencesFileTest, OnlySavedChangesSurviveAReopen) {
    {
        Preferences prefs(Directory());
        prefs.SetInt("Gold", 100);
        ASSERT_TRUE(prefs.Save());
        // Changed after the save and never saved again: leaving the scope must not write it, so
        // the reopened store reads 100.
        prefs.SetInt("Gold", 200);
        prefs.SetString("Unsaved", "lost");
    }
    Preferences reopened(Directory());
    EXPECT_EQ(reopened.GetInt("Gold"), 100);
    EXPECT_FALSE(reopened.HasKey("Unsaved"));
}

TEST_F(PreferencesFileTest, DeletionsReachTheFileOnSave) {
    {
        Preferences prefs(Directory());
        prefs.SetInt("A", 1);
        prefs.SetInt("B", 2);
        prefs.SetInt("C", 3);
        ASSERT_TRUE(prefs.Save());
        // A is already in the file from the save before, so this save has to remove a row and not
        // merely leave one out.
        prefs.DeleteKey("A");
        ASSERT_TRUE(prefs.Save());
    }
    {
        Preferences prefs(Directory());
        EXPECT_FALSE(prefs.HasKey("A"));
        EXPECT_EQ(prefs.GetInt("B"), 2);
        // B and C are known to this object only from loading the file. DeleteAll has to cover
        // them, while D, set after it and before the same save, must survive: the save keeps the
        // order of the calls.
        prefs.DeleteAll();
        prefs.SetInt("D", 4);
        ASSERT_TRUE(prefs.Save());
    }
    Preferences reopened(Directory());
    const std::vector<std::pair<std::string, Preferences::Value>> expected{{"D", 4}};
    EXPECT_EQ(reopened.All(), expected);
}

TEST_F(PreferencesFileTest, WithoutAStoreValuesStayInMemoryAndSaveFailsSayingSoOnce) {
    LogCapture log;
    // SQLite creates a missing file but not a missing directory, so this store cannot be opened.
    Preferences prefs(Directory() / "missing");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("cannot open"));
    EXPECT_TRUE(log.Contains("changes will not be saved"));
    // Memory follows each change although each save fails. The failed saves add no lines, so a
    // game that saves often does not flood the log with what the constructor already said.
    for (int gold = 1; gold <= 3; ++gold) {
        prefs.SetInt("Gold", gold);
        EXPECT_EQ(prefs.GetInt("Gold"), gold);
        EXPECT_FALSE(prefs.Save());
    }
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(Directory() / "missing"));
}

// Joining an empty path with "prefs.db" gives a relative name, which would put a store wherever
// the program was started. An empty directory therefore counts as no store at all.
TEST_F(PreferencesFileTest, AnEmptyDirectoryIsNotTheWorkingDirectory) {
    LogCapture log;
    // The braces matter: with round brackets this line would declare a function instead of an
    // object.
    Preferences prefs{std::filesystem::path()};
    EXPECT_TRUE(log.Contains("no data directory"));
    prefs.SetInt("Gold", 10);
    EXPECT_FALSE(prefs.Save());
    EXPECT_FALSE(std::filesystem::exists("prefs.db"));
}

// The changes are made and the save attempted while another connection holds the write lock. The
// save must fail as a whole, and the same changes must go through once the lock is free.
TEST_F(PreferencesFileTest, AFailedSaveWritesNothingAndKeepsItsChangesForTheNextSave) {
    Preferences prefs(Directory());
    prefs.SetInt("Gold", 1);
    ASSERT_TRUE(prefs.Save());

    {
        const StoreWriteLock lock(StorePath());
        ASSERT_TRUE(lock.Held());
        prefs.SetInt("Gold", 2);
        prefs.SetInt("Item1", 3);
        // Gold is set to 2 and then deleted, so what waits to be saved is its removal together
        // with Item1 = 3.
        prefs.DeleteKey("Gold");
        LogCapture log;
        EXPECT_FALSE(prefs.Save());
        EXPECT_TRUE(log.Contains("cannot save"));
    }
    // Still the value of the first save, and still one row: neither the removal of Gold nor the
    // new Item1 got through alone.
    EXPECT_EQ(QueryText(StorePath(), "SELECT value FROM prefs WHERE key = 'Gold'"), "1");
    EXPECT_EQ(QueryText(StorePath(), "SELECT count(*) FROM prefs"), "1");

    // Nothing was set again since the failure, so this save can write the right rows only if the
    // object kept its pending changes.
    EXPECT_TRUE(prefs.Save());
    Preferences reopened(Directory());
    const std::vector<std::pair<std::string, Preferences::Value>> expected{{"Item1", 3}};
    EXPECT_EQ(reopened.All(), expected);
}

// Setting what a key holds already leaves nothing to write: a save then succeeds even while
// another program holds the store's write lock. Another value, another type or another sign of
// zero is a change, and reaches the store.
TEST_F(PreferencesFileTest, SettingTheValueAKeyHoldsIsNoChangeToSave) {
    Preferences prefs(Directory());
    prefs.SetInt("Language", 2);
    prefs.SetFloat("Volume", 0.0f);
    prefs.SetString("Name", "Wisp");
    ASSERT_TRUE(prefs.Save());

    {
        // With the lock held any attempt to write would fail, so a successful save shows that no
        // write was tried.
        const StoreWriteLock lock(StorePath());
        ASSERT_TRUE(lock.Held());
        prefs.SetInt("Language", 2);
        prefs.SetFloat("Volume", 0.0f);
        prefs.SetString("Name", "Wisp");
        EXPECT_TRUE(prefs.Save());
    }

    prefs.SetInt("Language", 3);
    // Minus zero equals zero under ==, so a plain comparison would take this for no change and
    // drop it.
    prefs.SetFloat("Volume", -0.0f);
    prefs.SetString("Name", "Whirl");
    // Language already holds the integer 3, the same number. The type alone makes this a change,
    // and the float read below would return -1 had the integer been stored.
    prefs.SetFloat("Language", 3.0f);
    ASSERT_TRUE(prefs.Save());
    Preferences reopened(Directory());
    EXPECT_EQ(reopened.GetFloat("Language", -1.0f), 3.0f);
    // An equality check could not tell the two zeros apart. The default of 1 has no sign bit, so a
    // missing key fails here as well.
    EXPECT_TRUE(std::signbit(reopened.GetFloat("Volume", 1.0f)));
    EXPECT_EQ(reopened.GetString("Name"), "Whirl");
}

// Everything one save of round n writes: several keys and a text spanning several pages, so
// that a torn write would show.
void SetRound(Preferences& prefs, int round) {
    prefs.SetInt("Round", round);
    for (int k = 0; k < 8; ++k) prefs.SetInt("Key" + std::to_string(k), round);
    prefs.SetFloat("Half", static_cast<float>(round) / 2.0f);
    // Round 1 writes "1" and 20000 letters b, round 2 writes "2" and 20000 letters c. A page left
    // over from the round before would therefore show in the text.
    prefs.SetString("Text", std::to_string(round) + std::string(20000, static_cast<char>('a' + round % 26)));
}

// Round n is in the store whole, or the store is not that of any whole round.
bool HoldsOneWholeRound(const Preferences& prefs) {
    // Takes the round the store claims, builds the same round in memory and compares the full
    // listings, so one stale, missing or extra key is enough to fail. Without a Round key the
    // number is -1, and as SetRound still fills in its keys, an empty store is not taken for a
    // whole one.
    const int round = prefs.GetInt("Round", -1);
    Preferences expected;
    SetRound(expected, round);
    return prefs.All() == expected.All();
}

// The game is killed again and again while it saves, each time at another moment, and started
// again on what it left: every start finds the store whole, quietly, with the last save that
// was reported done or a later one.
TEST_F(PreferencesFileTest, KillsDuringSavesEachLeaveOneWholeSave) {
    constexpr int kills = 50;
    int lastReported = 0;
    for (int attempt = 1; attempt <= kills; ++attempt) {
        SCOPED_TRACE("kill " + std::to_string(attempt));
        // The child reports each finished save through this pipe, which tells the parent what must
        // have survived.
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        // The child opens its store after the fork, since an SQLite connection must not be carried
        // across one. The parent's own store from the previous turn is out of scope by now.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            Preferences prefs(Directory());
            // Goes on from the round the last kill left behind, so the numbers grow over all the
            // kills; the first child finds no Round and starts at 1.
            for (int round = prefs.GetInt("Round", 0) + 1; round < INT_MAX; ++round) {
                SetRound(prefs, round);
                // _exit skips destructors and exit handlers, so a failing child neither tears down
                // the parent's fixture nor runs on into the test framework. The codes 2 and 3 tell
                // a failed save from a failed report.
                if (!prefs.Save()) _exit(2);
                // Sent only after Save has returned true, so a number in the pipe stands for a
                // save that must outlive the kill.
                if (write(pipeEnds[1], &round, sizeof round) != sizeof round) _exit(3);
            }
            _exit(0);
        }
        // While the parent kept its own write end open, a read after the child's death would wait
        // forever instead of reporting the end of the pipe.
        close(pipeEnds[1]);
        // A few saves in, then a wait of up to about two saves, so the kill lands anywhere in one.
        const int savesBeforeKill = 1 + attempt % 4;
        int reports = 0;
        int round = 0;
        // Stops early when the child dies and the pipe runs dry; the check of the count below then
        // fails.
        while (reports < savesBeforeKill && read(pipeEnds[0], &round, sizeof round) == sizeof round) {
            lastReported = round;
            ++reports;
        }
        // Microseconds that differ from turn to turn: attempt 5 waits 1985 after two saves,
        // attempt 8 waits 3176 % 3000 = 176 after one.
        usleep(static_cast<useconds_t>(attempt * 397 % 3000));
        // SIGKILL cannot be caught, so the child gets no chance to finish or clean up. The system
        // itself lives on, so this covers a dying program and not a loss of power.
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, and its file locks with it, before the store is
        // opened again.
        waitpid(child, &status, 0);
        close(pipeEnds[0]);
        // A child that left through _exit was not killed in the middle of its work, so the attempt
        // would prove nothing.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with status " << status;
        ASSERT_EQ(reports, savesBeforeKill);

        LogCapture log;
        Preferences reopened(Directory());
        EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Lines());
        // The child may have finished further saves between its last report read here and the
        // kill, so a later round is as good as the reported one.
        EXPECT_GE(reopened.GetInt("Round", -1), lastReported);
        EXPECT_TRUE(HoldsOneWholeRound(reopened)) << "round " << reopened.GetInt("Round", -1) << " is not whole";
    }
    // No start along the way may have moved a store aside as damaged, even if later saves hid the
    // loss.
    for (const auto& name : FileNames(Directory())) EXPECT_EQ(name.find("corrupt"), std::string::npos) << name;
}

void Truncate(const std::filesystem::path& store, std::uintmax_t size) { std::filesystem::resize_file(store, size); }

// One way to spoil a store. The name becomes part of the test's name and so must be unique and
// made of letters and digits; make leaves a bad prefs.db in the directory; reason is a piece of
// text the log has to contain.
struct Damage {
    const char* name;
    std::function<void(const std::filesystem::path& directory)> make;
    const char* reason;
};

// GoogleTest finds this by argument lookup in the namespace of Damage and prints the name, where
// it would otherwise dump the bytes of the struct.
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

class DamagedStoreTest : public PreferencesFileTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedStoreTest, IsMovedAsideKeptAndReplacedByAFreshStore) {
    GetParam().make(Directory());
    // A write-ahead log left behind could hold part of the store, and prefs.db alone would then
    // not be the whole original that is compared below.
    ASSERT_FALSE(std::filesystem::exists(Directory() / "prefs.db-wal"));
    // Read before the store is opened, so the comparison shows that the copy set aside was not
    // altered by the attempt to open it.
    const std::string original = ReadBytes(StorePath());

    {
        LogCapture log;
        Preferences prefs(Directory());
        EXPECT_TRUE(prefs.All().empty());
        EXPECT_EQ(prefs.GetInt("Stage_1_Star", -1), -1);
        EXPECT_TRUE(log.Contains("moved aside to prefs.db.corrupt-1")) << ::testing::PrintToString(log.Lines());
        EXPECT_TRUE(log.Contains(GetParam().reason)) << ::testing::PrintToString(log.Lines());
        EXPECT_EQ(ReadBytes(Directory() / "prefs.db.corrupt-1"), original);

        prefs.SetInt("Gold", 5);
        EXPECT_TRUE(prefs.Save());
    }
    // The second start must be silent: the damage was dealt with once, and the replacement is an
    // ordinary store.
    LogCapture log;
    Preferences reopened(Directory());
    EXPECT_EQ(reopened.GetInt("Gold"), 5);
    EXPECT_TRUE(log.Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedStoreTest,
    ::testing::Values(
        Damage{"Garbage",
               [](const std::filesystem::path& directory) {
                   std::string bytes;
                   // Fixed arithmetic instead of random bytes, so each run sees the same file. It
                   // begins with the bytes 13 and 151, not with the text that opens an SQLite
                   // file.
                   for (int i = 0; i < 8192; ++i) bytes.push_back(static_cast<char>((i * 7919 + 13) % 251));
                   WriteBytes(directory / "prefs.db", bytes);
               },
               "file is not a database"},
        Damage{"TruncatedToHalf",
               [](const std::filesystem::path& directory) {
                   ASSERT_TRUE(MakeFullStore(directory));
                   Truncate(directory / "prefs.db", std::filesystem::file_size(directory / "prefs.db") / 2);
               },
               "malformed"},
        Damage{"TruncatedInsideThePage",
               [](const std::filesystem::path& directory) {
                   ASSERT_TRUE(MakeFullStore(directory));
                   // Takes off less than the last page, and the damage is expected to be reported
                   // by the integrity check.
                   Truncate(directory / "prefs.db", std::filesystem::file_size(directory / "prefs.db") - 1000);
               },
               "integrity check"},
        Damage{"TruncatedInsideTheHeader",
               [](const std::filesystem::path& directory) {
                   ASSERT_TRUE(MakeFullStore(directory));
                   // Shorter than the 100-byte header that starts each SQLite file.
                   Truncate(directory / "prefs.db", 50);
               },
               "malformed"},
        Damage{"WrongColumns",
               [](const std::filesystem::path& directory) {
                   RunSql(directory / "prefs.db", "CREATE TABLE prefs (name TEXT PRIMARY KEY, value)");
               },
               "is not (key TEXT PRIMARY KEY, value)"},
        Damage{"ValueWithAffinity",
               [](const std::filesystem::path& directory) {
                   // The column names are right, but a TEXT column would turn the integer 5 into
                   // "5" and lose the type.
                   RunSql(directory / "prefs.db", "CREATE TABLE prefs (key TEXT PRIMARY KEY, value TEXT)");
               },
               "is not (key TEXT PRIMARY KEY, value)"},
        Damage{"AnotherTable",
               [](const std::filesystem::path& directory) {
                   RunSql(directory / "prefs.db", "CREATE TABLE scores (x INTEGER)");
               },
               "unexpected table \"scores\""},
        Damage{"BlobValue",
               [](const std::filesystem::path& directory) {
                   // The first row is sound, yet the test expects an empty store afterwards: one
                   // bad row condemns the whole file, and nothing is loaded in part.
                   RunSql(directory / "prefs.db",
                          "CREATE TABLE prefs (key TEXT PRIMARY KEY, value);"
                          "INSERT INTO prefs VALUES ('Gold', 1), ('Item1', x'00ff')");
               },
               "neither integer, real nor text"},
        Damage{"NullValue",
               [](const std::filesystem::path& directory) {
                   RunSql(directory / "prefs.db",
                          "CREATE TABLE prefs (key TEXT PRIMARY KEY, value);"
                          "INSERT INTO prefs VALUES ('Gold', NULL)");
               },
               "neither integer, real nor text"},
        Damage{"IntegerOutOfRange",
               [](const std::filesystem::path& directory) {
                   // Above INT_MAX, which is 2147483647. Cut down to 32 bits it would read as
                   // 705032704, a plausible but wrong amount.
                   RunSql(directory / "prefs.db",
                          "CREATE TABLE prefs (key TEXT PRIMARY KEY, value);"
                          "INSERT INTO prefs VALUES ('Gold', 5000000000)");
               },
               "integer out of range"},
        Damage{"RealOutOfRange",
               [](const std::filesystem::path& directory) {
                   // A finite real beyond the largest float, about 3.4e38. A stored infinity, in
                   // contrast, is a legal value and round-trips.
                   RunSql(directory / "prefs.db",
                          "CREATE TABLE prefs (key TEXT PRIMARY KEY, value);"
                          "INSERT INTO prefs VALUES ('DisplayRatio', 1e300)");
               },
               "real out of range"},
        Damage{"NumberKey",
               [](const std::filesystem::path& directory) {
                   // A number would not do here: the TEXT key column turns it into text on the way
                   // in, while a blob is stored as it is.
                   RunSql(directory / "prefs.db",
                          "CREATE TABLE prefs (key TEXT PRIMARY KEY, value);"
                          "INSERT INTO prefs VALUES (CAST(x'01' AS BLOB), 1)");
               },
               "a key that is not text"}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

TEST_F(PreferencesFileTest, SideFilesMoveWithTheStoreAndEarlierCopiesStay) {
    // Number 1 is taken, so the damaged store has to go to number 2 and leave this file alone.
    WriteBytes(Directory() / "prefs.db.corrupt-1", "an earlier copy");
    WriteBytes(StorePath(), std::string(4096, '\x5a'));
    const std::string wal = std::string(32, '\x01') + "not a real log";
    // Left in place, these side files would lie beside a fresh prefs.db that they do not belong
    // to.
    WriteBytes(Directory() / "prefs.db-wal", wal);
    WriteBytes(Directory() / "prefs.db-shm", std::string(64, '\0'));

    LogCapture log;
    Preferences prefs(Directory());
    EXPECT_TRUE(log.Contains("moved aside to prefs.db.corrupt-2"));
    EXPECT_EQ(ReadBytes(Directory() / "prefs.db.corrupt-1"), "an earlier copy");
    EXPECT_EQ(ReadBytes(Directory() / "prefs.db.corrupt-2"), std::string(4096, '\x5a'));
    // The suffix follows the number, so the moved files still pair up by SQLite's naming: the
    // store's name plus "-wal".
    EXPECT_EQ(ReadBytes(Directory() / "prefs.db.corrupt-2-wal"), wal);
    // Only its presence is checked, as SQLite may rewrite this index of the log when it opens a
    // store.
    EXPECT_TRUE(std::filesystem::exists(Directory() / "prefs.db.corrupt-2-shm"));
    prefs.SetInt("Gold", 1);
    EXPECT_TRUE(prefs.Save());
}

}  // namespace
}  // namespace platform
