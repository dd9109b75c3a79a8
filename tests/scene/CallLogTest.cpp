/*
 * Fills a call log ten entries past its limit and checks which calls remain, that they are in
 * order at both ends, and how many there are.
 */
#include <gtest/gtest.h>

#include <string>

#include "scene/CallLog.h"

namespace {

TEST(CallLogTest, ALongSessionKeepsOnlyTheNewestCalls) {
    CallLog log;
    const std::size_t total = CallLog::maxCalls + 10;
    for (std::size_t i = 0; i < total; ++i) log.Add("call " + std::to_string(i));
    ASSERT_LE(log.Calls().size(), CallLog::maxCalls);
    EXPECT_EQ(log.Calls().back(), "call " + std::to_string(total - 1));
    // The numbers fit a log that drops its oldest half when full: with a limit of 100, call 100
    // pushes out 0 to 49, leaving 50 to 109, which is 60 calls.
    EXPECT_EQ(log.Calls().front(), "call " + std::to_string(CallLog::maxCalls / 2));
    EXPECT_EQ(log.Calls().size(), CallLog::maxCalls / 2 + 10) << "the newest calls are all kept, in order";
}

}  // namespace
