/*
 * Feeds argument lists to the command line parser and checks either the options it fills in or the
 * message it refuses them with. A result carries options only when the whole line was accepted, so
 * the tests look at that before reading a value. The cases are tables of an argument list and its
 * expected outcome, and a new flag needs rows for its good and bad forms as well as a place in the
 * usage list at the end.
 */
#include <gtest/gtest.h>

#include "platform/AppOptions.h"

namespace {

using platform::AppOptions;
using platform::ParseAppOptions;

// An empty optional means the flag was not given. An after of 0.0 covers both a missing --after
// and an explicit 0.
struct GoodCase {
    std::vector<std::string> arguments;
    bool headless;
    bool control;
    bool help;
    std::optional<std::string> screenshot;
    double after;
    std::optional<std::string> dataDirectory;
};

TEST(AppOptionsTest, AcceptsEveryFlagAndTheirCombinations) {
    // Order is free: --after may stand before the --screenshot it belongs to, so that pairing can
    // only be judged once the whole line is read.
    const GoodCase cases[] = {
        {{}, false, false, false, std::nullopt, 0.0, std::nullopt},
        {{"--headless"}, true, false, false, std::nullopt, 0.0, std::nullopt},
        {{"--headless", "--control"}, true, true, false, std::nullopt, 0.0, std::nullopt},
        {{"--control"}, false, true, false, std::nullopt, 0.0, std::nullopt},
        {{"--help"}, false, false, true, std::nullopt, 0.0, std::nullopt},
        {{"--headless", "--screenshot", "out.png", "--after", "1"}, true, false, false, "out.png", 1.0, std::nullopt},
        {{"--after", "2.5", "--screenshot", "a b.png"}, false, false, false, "a b.png", 2.5, std::nullopt},
        {{"--screenshot", "now.png"}, false, false, false, "now.png", 0.0, std::nullopt},
        {{"--screenshot", "x.png", "--after", "0"}, false, false, false, "x.png", 0.0, std::nullopt},
        {{"--data-dir", "/tmp/save", "--headless", "--control"}, true, true, false, std::nullopt, 0.0, "/tmp/save"},
    };
    for (const GoodCase& good : cases) {
        const auto result = ParseAppOptions(good.arguments);
        // Stops the test at the first refused row, because the lines below read the options and
        // would have none to read.
        ASSERT_TRUE(result.options.has_value()) << result.error;
        const AppOptions& options = *result.options;
        EXPECT_EQ(options.headless, good.headless);
        EXPECT_EQ(options.control, good.control);
        EXPECT_EQ(options.help, good.help);
        EXPECT_EQ(options.screenshotPath, good.screenshot);
        EXPECT_DOUBLE_EQ(options.screenshotAfterSeconds, good.after);
        // Turns the expected text into a path so that both sides have the same type, while an
        // absent directory stays absent.
        EXPECT_EQ(options.dataDirectory, good.dataDirectory ? std::optional<std::filesystem::path>(*good.dataDirectory)
                                                            : std::nullopt);
    }
}

struct BadCase {
    std::vector<std::string> arguments;
    std::string reason;  // a part of the message
};

TEST(AppOptionsTest, RefusesBadCommandLinesWithTheReason) {
    // A following flag or an empty text does not count as a value, so "--screenshot --after 1"
    // lacks one. A single dash does not have that effect: "--after -1" gets as far as the number
    // check. That check wants the whole text to be a finite number of at least zero, which rules
    // out "1s", "nan" and "inf". Values are not joined with an equals sign, so "--headless=1" is
    // an unknown option as a whole.
    const BadCase cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-h"}, "unknown option '-h'"},
        {{"--headless=1"}, "unknown option"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"--screenshot"}, "--screenshot needs a value"},
        {{"--screenshot", "--after", "1"}, "--screenshot needs a value"},
        {{"--screenshot", ""}, "--screenshot needs a value"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--screenshot", "a.png", "--after"}, "--after needs a value"},
        {{"--screenshot", "a.png", "--after", "soon"}, "--after wants a number"},
        {{"--screenshot", "a.png", "--after", "1s"}, "--after wants a number"},
        {{"--screenshot", "a.png", "--after", "nan"}, "--after wants a number"},
        {{"--screenshot", "a.png", "--after", "inf"}, "--after wants a number"},
        {{"--screenshot", "a.png", "--after", "-1"}, "--after wants a number"},
        {{"--after", "1"}, "--after only goes with --screenshot"},
        {{"--screenshot", "a.png", "--screenshot", "b.png"}, "--screenshot is given twice"},
        {{"--control", "--screenshot", "a.png"}, "does not go with --control"},
    };
    for (const BadCase& bad : cases) {
        const auto result = ParseAppOptions(bad.arguments);
        // Does not stop the test, since the message can be read either way and the remaining rows
        // are still tried.
        EXPECT_FALSE(result.options.has_value()) << bad.reason;
        EXPECT_NE(result.error.find(bad.reason), std::string::npos) << "got: " << result.error;
    }
}

// Any whole number passes, however large: whether there is such a stage is the table's to say.
TEST(AppOptionsTest, StageTakesAWholeNumber) {
    struct Case {
        std::vector<std::string> arguments;
        // Empty marks a line that must be refused, not a line without a stage.
        std::optional<std::string> stage;
    };
    // The stage is kept as text, so twenty digits pass unchanged although they do not fit in 64
    // bits. A sign needs digits after it, which is why "-4" passes and "-" does not.
    const Case cases[] = {
        {{"--stage", "12"}, "12"},
        {{"--headless", "--control", "--stage", "1"}, "1"},
        {{"--stage", "0"}, "0"},
        {{"--stage", "-4"}, "-4"},
        {{"--stage", "99999999999999999999"}, "99999999999999999999"},
        {{"--stage", "3x"}, std::nullopt},
        {{"--stage", "-"}, std::nullopt},
        {{"--stage", "1.5"}, std::nullopt},
        {{"--stage"}, std::nullopt},
        {{"--stage", "2", "--stage", "3"}, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto result = ParseAppOptions(c.arguments);
        // After this check, options are present whenever the row expects a stage, so the read
        // below is valid.
        ASSERT_EQ(result.options.has_value(), c.stage.has_value()) << c.arguments.size() << " " << result.error;
        if (c.stage) {
            EXPECT_EQ(result.options->stage, c.stage);
        }
    }
}

TEST(AppOptionsTest, SeedTakesAnyWholeNumberOfSixtyFourBits) {
    struct Case {
        std::vector<std::string> arguments;
        std::optional<std::uint64_t> seed;
    };
    // 18446744073709551615 is 2^64 - 1, the largest seed. One more must be refused and not wrap to
    // 0, and -1 must not wrap to the largest. Since 0 is a valid seed, a missing seed is an empty
    // optional and not a zero.
    const Case cases[] = {
        {{"--seed", "0"}, 0},
        {{"--seed", "42", "--stage", "3"}, 42},
        {{"--seed", "18446744073709551615"}, 18446744073709551615ull},
        {{"--seed", "18446744073709551616"}, std::nullopt},
        {{"--seed", "-1"}, std::nullopt},
        {{"--seed", "4.2"}, std::nullopt},
        {{"--seed"}, std::nullopt},
        {{"--seed", "1", "--seed", "2"}, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto result = ParseAppOptions(c.arguments);
        ASSERT_EQ(result.options.has_value(), c.seed.has_value()) << c.arguments.back() << " " << result.error;
        if (c.seed) {
            EXPECT_EQ(result.options->seed, c.seed);
        }
    }
    EXPECT_FALSE(ParseAppOptions({}).options->seed) << "no seed: each run deals its own boards";
}

TEST(AppOptionsTest, UsageNamesEveryFlag) {
    const std::string usage = platform::AppUsage();
    // The list is written by hand and not taken from the parser, so a new flag is only checked
    // once it is added here.
    for (const char* flag :
         {"--headless", "--control", "--screenshot", "--after", "--data-dir", "--stage", "--seed", "--help"}) {
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
    }
}

}  // namespace
