/*
 * Turns the command line into an AppOptions value, or into a message that says why it was refused.
 * ParseAppOptions walks the arguments once, checking each value as it is met and stopping at the
 * first bad one. Rules that span two options wait until the walk is over, so the order of options
 * does not matter. Nothing is printed or acted on here; the caller gets either options or an error
 * text.
 */
#include "platform/AppOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace platform {

namespace {

// One day; the --after message and its limit of 86400 have to change along with this.
constexpr double maxScreenshotAfterSeconds = 86400.0;

// The whole text must be a number: "5s" stops before the end and is refused, as is an empty text.
// from_chars also reads "inf" and "nan", and NaN would slip through both range comparisons, so
// isfinite is needed.
std::optional<double> ParseSeconds(const std::string& text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end || !std::isfinite(value)) return std::nullopt;
    if (value < 0.0 || value > maxScreenshotAfterSeconds) return std::nullopt;
    return value;
}

// Checks the form only and converts nothing, so a number of any length passes without overflow.
// "-5" passes; "-" alone does not, since a digit must follow the sign.
bool IsWholeNumber(const std::string& text) {
    const std::size_t digits = text.starts_with('-') ? 1 : 0;
    return text.size() > digits && std::all_of(text.begin() + static_cast<std::ptrdiff_t>(digits), text.end(),
                                               [](char c) { return c >= '0' && c <= '9'; });
}

// An unsigned from_chars takes no minus sign, so "-1" is refused, and 18446744073709551616, one
// past the largest value, fails as out of range instead of wrapping.
std::optional<std::uint64_t> ParseSeed(const std::string& text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

}  // namespace

AppOptionsResult ParseAppOptions(const std::vector<std::string>& arguments) {
    AppOptions options;
    // Kept as text until the walk ends, because --screenshot may come after --after.
    std::optional<std::string> after;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--control") {
            options.control = true;
        } else if (argument == "--help") {
            options.help = true;
        } else if (argument == "--screenshot" || argument == "--after" || argument == "--data-dir" ||
                   argument == "--stage" || argument == "--seed") {
            // A value never starts with "--": that is the next option, and this one's value is missing.
            if (i + 1 == arguments.size() || arguments[i + 1].empty() || arguments[i + 1].starts_with("--")) {
                return {std::nullopt, argument + " needs a value"};
            }
            // Steps past the value, so the loop does not read it again as an argument of its own.
            const std::string& value = arguments[++i];
            // The last case stands for --data-dir, so an option added to the list above needs its
            // own case here and in the chain below. The plain switches may be repeated, as that
            // changes nothing.
            const bool repeated = argument == "--screenshot" ? options.screenshotPath.has_value()
                                  : argument == "--after"    ? after.has_value()
                                  : argument == "--stage"    ? options.stage.has_value()
                                  : argument == "--seed"     ? options.seed.has_value()
                                                             : options.dataDirectory.has_value();
            if (repeated) return {std::nullopt, argument + " is given twice"};
            if (argument == "--stage") {
                if (!IsWholeNumber(value)) return {std::nullopt, "--stage wants a whole stage number, not '" + value + "'"};
                options.stage = value;
            } else if (argument == "--seed") {
                options.seed = ParseSeed(value);
                if (!options.seed) {
                    return {std::nullopt, "--seed wants a whole number from 0 to 18446744073709551615, not '" + value + "'"};
                }
            } else if (argument == "--screenshot") {
                options.screenshotPath = value;
            } else if (argument == "--after") {
                after = value;
            } else {
                options.dataDirectory = value;
            }
        } else if (argument.starts_with("-")) {
            // Reached only by arguments in option position. A value with a single dash, as in
            // "--stage -5", was already taken above.
            return {std::nullopt, "unknown option '" + argument + "'"};
        } else {
            return {std::nullopt, "unexpected argument '" + argument + "'"};
        }
    }
    // Without --after the delay keeps its default of 0 seconds.
    if (after) {
        if (!options.screenshotPath) return {std::nullopt, "--after only goes with --screenshot"};
        const std::optional<double> seconds = ParseSeconds(*after);
        if (!seconds) return {std::nullopt, "--after wants a number of seconds from 0 to 86400, not '" + *after + "'"};
        options.screenshotAfterSeconds = *seconds;
    }
    if (options.screenshotPath && options.control) {
        return {std::nullopt, "--screenshot does not go with --control; send the screenshot command instead"};
    }
    // An empty error goes with filled options. --help does not cut the walk short, so a bad
    // argument beside it is still refused.
    return {options, {}};
}

// Written by hand apart from the parser, so a new option or changed limit must be entered in both.
std::string AppUsage() {
    return "usage: wispwhirl [--headless] [--control] [--screenshot FILE.png [--after SECONDS]] [--data-dir DIR] [--stage N] [--seed N]\n"
           "  --headless          no window: draw in memory (SDL's offscreen video, dummy audio)\n"
           "  --control           take JSON commands on standard input, one a line, and reply on standard output\n"
           "  --screenshot FILE   write what a player sees as a PNG file, then exit\n"
           "  --after SECONDS     game time to run before the screenshot (default 0)\n"
           "  --data-dir DIR      keep the player's files in DIR\n"
           "  --stage N           start straight into stage N\n"
           "  --seed N            deal the boards of seed N (the same every run; without it each run differs)\n"
           "  --help              show this text\n";
}

}  // namespace platform
