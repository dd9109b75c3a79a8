/*
 * Checks platform::ReadTextFile, which takes a path and a limit in bytes and gives back either the
 * text or an error. The fixture makes a folder for each test, fills it through Write and removes
 * it afterwards. One test reads files that are exactly as large as their limit, the other goes
 * through paths that are refused and the reason given for each.
 */
#include "platform/TextFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace {

class TextFileTest : public testing::Test {
protected:
    void SetUp() override {
        // The name of the running test is part of the folder name, so two tests of one run do not
        // share files.
        folder = std::filesystem::temp_directory_path() /
                 ("wispwhirl-textfile-" + std::to_string(testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that broke off before TearDown can leave a folder of the same name, and its old
        // files must not reach this test.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path Write(const std::string& name, const std::string& text) const {
        const std::filesystem::path path = folder / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    std::filesystem::path folder;
};

TEST_F(TextFileTest, AFileIsReadWholeEmptyOrLargerThanOneBufferAndUpToItsLimit) {
    const std::string large(200000, 'x');
    for (const std::string& text : {std::string(), std::string("1,M,20\n"), large + "\nend"}) {
        // The limit is the size of the text itself: 0 bytes for the empty file and 200004 for the
        // last one. A limit that shut out its own value would fail all three.
        const platform::TextFileResult read = platform::ReadTextFile(Write("table.csv", text), text.size());
        ASSERT_TRUE(read.text) << read.error;
        EXPECT_EQ(std::string_view(*read.text), text);
    }
}

TEST_F(TextFileTest, WhatIsNotAnOrdinaryFileOfASaneSizeIsRefusedWithAReason) {
    struct Case {
        std::filesystem::path path;
        const char* reason;
    };
    // Both calls of Write and the paths are evaluated before the first round. /dev/zero yields
    // bytes without end, so it has to be refused for its kind and not after reading it.
    for (const Case& c : {Case{folder, "it is a directory"}, Case{"/dev/zero", "it is not a regular file"},
                          Case{Write("big.csv", "123456"), "it is 6 bytes, over the limit of 5 bytes"},
                          Case{folder / "missing.csv", "No such file"}}) {
        const platform::TextFileResult read = platform::ReadTextFile(c.path, 5);
        EXPECT_FALSE(read.text) << c.path;
        // Only a part of the message is looked for, so the error may say more around the reason.
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << read.error;
    }
}

}  // namespace
