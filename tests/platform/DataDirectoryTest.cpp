/*
 * Checks which directory is chosen for user data and that it exists afterwards. The environment is
 * passed in as a fake, so the machine's own variables play no part, and paths that get created lie
 * under a temporary directory. The choice falls to an explicit override first, then XDG_DATA_HOME,
 * then HOME; when none works the result is an empty path and a log line.
 */
#include "platform/DataDirectory.h"

#include <gtest/gtest.h>

#include <fstream>

#include "TempDirectory.h"
#include "platform/Log.h"

namespace platform {
namespace {

using fixtures::FakeEnvironment;
using fixtures::TempDirectory;

TEST(DataDirectoryTest, FollowsXdgThenHomeAndCreatesTheDirectory) {
    TempDirectory temp;
    const std::string xdg = (temp.Path() / "xdg").string();
    const std::string home = (temp.Path() / "home").string();

    EXPECT_EQ(UserDataDirectory(std::nullopt, FakeEnvironment({{"XDG_DATA_HOME", xdg}, {"HOME", home}})),
              temp.Path() / "xdg" / "wispwhirl");
    EXPECT_TRUE(std::filesystem::is_directory(temp.Path() / "xdg" / "wispwhirl"));

    const auto homeData = temp.Path() / "home" / ".local" / "share" / "wispwhirl";
    EXPECT_EQ(UserDataDirectory(std::nullopt, FakeEnvironment({{"HOME", home}})), homeData);
    EXPECT_TRUE(std::filesystem::is_directory(homeData));
    // An empty or relative XDG_DATA_HOME counts as not set, so the choice falls through to HOME.
    EXPECT_EQ(UserDataDirectory(std::nullopt, FakeEnvironment({{"XDG_DATA_HOME", ""}, {"HOME", home}})), homeData);
    EXPECT_EQ(UserDataDirectory(std::nullopt, FakeEnvironment({{"XDG_DATA_HOME", "relative/dir"}, {"HOME", home}})),
              homeData);
}

TEST(DataDirectoryTest, AnOverrideWinsAndIsCreated) {
    TempDirectory temp;
    const auto chosen = temp.Path() / "a" / "b";
    EXPECT_EQ(UserDataDirectory(chosen, FakeEnvironment({{"XDG_DATA_HOME", (temp.Path() / "xdg").string()}})),
              chosen);
    EXPECT_TRUE(std::filesystem::is_directory(chosen));
    // The override ends the search: the XDG directory is not even created on the side.
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "xdg"));
}

TEST(DataDirectoryTest, NoUsableDirectoryGivesEmptyAndALog) {
    TempDirectory temp;
    LogCapture log;
    EXPECT_TRUE(UserDataDirectory(std::nullopt, FakeEnvironment({})).empty());
    EXPECT_TRUE(log.Contains("neither XDG_DATA_HOME nor HOME"));

    // The temporary stream closes at the end of the statement, leaving a regular file where the
    // directory would have to go, so creation fails.
    std::ofstream(temp.Path() / "file") << "not a directory";
    EXPECT_TRUE(UserDataDirectory(temp.Path() / "file", FakeEnvironment({})).empty());
    EXPECT_TRUE(log.Contains("cannot create"));
}

}  // namespace
}  // namespace platform
