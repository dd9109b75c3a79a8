// The preferences store under faults that say nothing about the file itself (a read error, a
// full disk, too few file handles, no write access) and with two copies of the game starting at
// once: the player's store is never moved aside or written over for any of them.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "FaultyVfs.h"
#include "PermissionBits.h"
#include "StoreFiles.h"
#include "TempDirectory.h"
#include "platform/Log.h"
#include "platform/Preferences.h"

namespace platform {
namespace {

using fixtures::FileNames;
using fixtures::FullStoreValues;
using fixtures::ReadBytes;
using fixtures::StatusOfChild;
using fixtures::TempDirectory;

using Values = std::vector<std::pair<std::string, Preferences::Value>>;

// Exit statuses of a child that opened the store.
constexpr int openedWhole = 10;
constexpr int openedEmptyAndUnsaved = 11;
constexpr int openedOtherwise = 12;

class StoreFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fixtures::MakeFullStore(temp.Path()));
        ASSERT_EQ(FileNames(temp.Path()), std::vector<std::string>{"prefs.db"});
        original = ReadBytes(StorePath());
    }

    std::filesystem::path StorePath() const { return temp.Path() / "prefs.db"; }

    // The store is where it was, byte for byte, and the next start reads all of it, quietly.
    // SQLite may leave its empty log and index beside it; nothing else is made or moved.
    void ExpectLeftWholeAndReadWholeNextStart() const {
        EXPECT_TRUE(ReadBytes(StorePath()) == original) << "the store's bytes changed";
        for (const auto& name : FileNames(temp.Path())) {
            EXPECT_TRUE(name == "prefs.db" || name == "prefs.db-wal" || name == "prefs.db-shm") << name;
        }
        if (std::filesystem::exists(temp.Path() / "prefs.db-wal")) {
            EXPECT_EQ(std::filesystem::file_size(temp.Path() / "prefs.db-wal"), 0u);
        }
        LogCapture log;
        Preferences next(temp.Path());
        EXPECT_TRUE(next.All() == FullStoreValues()) << next.All().size() << " keys read";
        EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Lines());
    }

    TempDirectory temp;
    std::string original;
};

TEST_F(StoreFaultTest, AReadErrorAtAnyPointOfTheOpeningLeavesTheStoreAndRunsFromDefaultsUnsaved) {
    int readsOfAnOpening = 0;
    {
        fixtures::FaultyVfs vfs;
        Preferences counted(temp.Path());
        ASSERT_TRUE(counted.All() == FullStoreValues());
        readsOfAnOpening = vfs.Reads();
    }

    ASSERT_GT(readsOfAnOpening, 3);

    for (const int failing : {1, 2, readsOfAnOpening / 2, readsOfAnOpening}) {
        SCOPED_TRACE("read " + std::to_string(failing) + " of " + std::to_string(readsOfAnOpening) + " fails");
        {
            fixtures::FaultyVfs vfs;
            vfs.FailRead(failing);
            LogCapture log;
            Preferences prefs(temp.Path());
            EXPECT_EQ(prefs.All().size(), 0u);
            ASSERT_EQ(log.Lines().size(), 1u) << ::testing::PrintToString(log.Lines());
            EXPECT_TRUE(log.Contains("it is left as it is, starting from defaults")) << log.Lines()[0];
            prefs.SetInt("Gold", 5);
            EXPECT_FALSE(prefs.Save());
            EXPECT_EQ(log.Lines().size(), 1u);
        }
        ExpectLeftWholeAndReadWholeNextStart();
    }
}

// Opens the store in this (child) process and tells what it found.
int OpenAndReport(const std::filesystem::path& directory) {
    Preferences prefs(directory);
    if (prefs.All() == FullStoreValues()) return openedWhole;
    if (!prefs.All().empty()) return openedOtherwise;
    prefs.SetInt("Gold", 5);
    return prefs.Save() ? openedOtherwise : openedEmptyAndUnsaved;
}

TEST_F(StoreFaultTest, AFullDiskLeavesTheStoreAndRunsFromDefaultsUnsaved) {
    const int status = StatusOfChild([&] {
        // No file may grow, as on a full disk; the signal would end the child instead.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 0;
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 1;
        return OpenAndReport(temp.Path());
    });
    EXPECT_EQ(status, openedEmptyAndUnsaved);
    ExpectLeftWholeAndReadWholeNextStart();
}

TEST_F(StoreFaultTest, TooFewFileHandlesLeaveTheStore) {
    constexpr int standardStreams = 3;
    std::vector<int> statuses;
    for (int spare = 0; spare <= 3; ++spare) {
        SCOPED_TRACE(std::to_string(spare) + " file handles to spare");
        statuses.push_back(StatusOfChild([&] {
            close_range(standardStreams, ~0u, 0);
            rlimit limit{};
            getrlimit(RLIMIT_NOFILE, &limit);
            limit.rlim_cur = static_cast<rlim_t>(standardStreams + spare);
            if (setrlimit(RLIMIT_NOFILE, &limit) != 0) return 1;
            return OpenAndReport(temp.Path());
        }));
        EXPECT_TRUE(statuses.back() == openedWhole || statuses.back() == openedEmptyAndUnsaved) << statuses.back();
        ExpectLeftWholeAndReadWholeNextStart();
    }
    EXPECT_EQ(statuses.front(), openedEmptyAndUnsaved);
}

// What a store in a read-only place must show: its values loaded, one message, no save, and no
// file made beside it.
void ExpectReadButNotSaved(const std::filesystem::path& directory, const Values& expected) {
    const std::vector<std::string> files = FileNames(directory);
    LogCapture log;
    {
        Preferences prefs(directory);
        EXPECT_TRUE(prefs.All() == expected) << prefs.All().size() << " keys read";
        ASSERT_EQ(log.Lines().size(), 1u) << ::testing::PrintToString(log.Lines());
        EXPECT_TRUE(log.Contains("cannot be written")) << log.Lines()[0];
        EXPECT_TRUE(log.Contains("the player's state is read from it, but changes will not be saved")) << log.Lines()[0];
        prefs.SetInt("Gold", 5);
        EXPECT_FALSE(prefs.Save());
        EXPECT_FALSE(prefs.Save());
    }
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(FileNames(directory), files);
}

TEST_F(StoreFaultTest, AReadOnlyFolderIsStillRead) {
    {
        fixtures::PermissionsFor readOnly(temp.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        fixtures::PermissionBitsApply asAPlayer;
        ExpectReadButNotSaved(temp.Path(), FullStoreValues());
    }
    ExpectLeftWholeAndReadWholeNextStart();
}

TEST_F(StoreFaultTest, AReadOnlyStoreIsReadWithoutLeavingFilesBesideIt) {
    {
        fixtures::PermissionsFor readOnly(StorePath(), std::filesystem::perms::owner_read);
        fixtures::PermissionBitsApply asAPlayer;
        ExpectReadButNotSaved(temp.Path(), FullStoreValues());
    }
    ExpectLeftWholeAndReadWholeNextStart();
}

TEST_F(StoreFaultTest, AReadOnlyStoreWithALogToReplayIsReadWithIt) {
    // A save that a killed copy of the game left in the log, not yet in prefs.db.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(StorePath().c_str(), &db), SQLITE_OK);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO prefs VALUES ('Gold', 700)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    ASSERT_TRUE(std::filesystem::exists(temp.Path() / "prefs.db-wal"));

    Values expected = FullStoreValues();
    expected.insert(expected.begin(), {"Gold", 700});
    fixtures::PermissionsFor readOnly(StorePath(), std::filesystem::perms::owner_read);
    fixtures::PermissionBitsApply asAPlayer;
    ExpectReadButNotSaved(temp.Path(), expected);
}

TEST(PreferencesStartTest, AStoreInAReadOnlyFolderThatDoesNotExistYetIsSaidOnce) {
    TempDirectory temp;
    fixtures::PermissionsFor readOnly(temp.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    fixtures::PermissionBitsApply asAPlayer;
    LogCapture log;
    Preferences prefs(temp.Path());
    EXPECT_TRUE(prefs.All().empty());
    prefs.SetInt("Gold", 5);
    EXPECT_FALSE(prefs.Save());
    EXPECT_EQ(log.Lines().size(), 1u) << ::testing::PrintToString(log.Lines());
    EXPECT_TRUE(FileNames(temp.Path()).empty());
}

// Two copies of the game started at the same moment on a folder with no store yet: both open
// the one store either of them makes, and each one's save is there afterwards.
TEST(PreferencesStartTest, TwoCopiesStartingAtOnceOnAnEmptyFolderBothOpenTheStore) {
    constexpr int rounds = 16;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TempDirectory temp;
        int startGun[2];
        ASSERT_EQ(pipe(startGun), 0);
        std::array<pid_t, 2> copies{};
        for (std::size_t copy = 0; copy < copies.size(); ++copy) {
            copies[copy] = fork();
            ASSERT_GE(copies[copy], 0);
            if (copies[copy] == 0) {
                close(startGun[1]);
                char ignored = 0;
                // Both block here until the parent closes its end.
                if (read(startGun[0], &ignored, 1) != 0) _exit(3);
                LogCapture log;
                Preferences prefs(temp.Path());
                prefs.SetInt("Copy" + std::to_string(copy), 1);
                _exit(prefs.Save() && log.Lines().empty() ? 0 : 1);
            }
        }
        close(startGun[0]);
        close(startGun[1]);
        for (const pid_t copy : copies) {
            int status = 0;
            ASSERT_EQ(waitpid(copy, &status, 0), copy);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        }
        LogCapture log;
        Preferences after(temp.Path());
        EXPECT_EQ(after.All(), (Values{{"Copy0", 1}, {"Copy1", 1}}));
        EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Lines());
    }
}

}  // namespace
}  // namespace platform
