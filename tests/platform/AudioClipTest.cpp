/*
 * Checks that a clip given a function for its samples calls it on the first request, once even
 * when several threads ask together, and not at all when the format cannot be played.
 */
#include "platform/AudioClip.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "platform/Log.h"

namespace {

TEST(AudioClipTest, AClipMadeOnFirstUseIsMadeOnceWhicheverThreadsAskAtOnce) {
    std::atomic<int> makes{0};
    // 500 frames of 2 channels make the 1000 samples, and 500 frames at 1000 Hz last 0.5 s.
    const auto clip = std::make_shared<const platform::AudioClip>("ramp", 1000, 2, 500, [&makes] {
        ++makes;
        std::vector<std::int16_t> samples(1000);
        for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>(i);
        return samples;
    });
    EXPECT_EQ(clip->FrameCount(), 500u);
    EXPECT_DOUBLE_EQ(clip->Length(), 0.5);
    EXPECT_EQ(makes, 0) << "knowing its length makes nothing";

    std::vector<const std::vector<std::int16_t>*> seen(4);
    {
        // The threads join when this block ends, so every entry of seen is written before the
        // checks read it.
        std::vector<std::jthread> askers;
        for (auto& each : seen) askers.emplace_back([&each, &clip] { each = &clip->Samples(); });
    }
    EXPECT_EQ(makes, 1);
    for (const auto* samples : seen) {
        ASSERT_EQ(samples, &clip->Samples());
        EXPECT_EQ(samples->size(), 1000u);
        EXPECT_EQ((*samples)[999], 999);
    }
}

TEST(AudioClipTest, AClipMadeOnFirstUseInAnUnplayableFormatIsEmptyAndNeverMade) {
    // Must exist before the clip, to catch what its construction logs.
    platform::LogCapture log;
    bool made = false;
    const platform::AudioClip clip("odd", 0, 3, 100, [&made] {
        made = true;
        return std::vector<std::int16_t>(300);
    });
    EXPECT_EQ(clip.FrameCount(), 0u);
    EXPECT_TRUE(clip.Samples().empty());
    EXPECT_FALSE(made);
    EXPECT_TRUE(log.Contains("\"odd\" has 0 Hz and 3 channels"));
}

}  // namespace
