/*
 * Runs the local ad client on a scene of its own and compares the callbacks it raises and the
 * placeholder nodes it puts under AdLayer with what was scripted. A test scripts an ad kind, makes
 * a video or banner, calls Load, steps the scene past the answer and then calls Show. The video's
 * callbacks append words to one shared list, so their order and number are checked together.
 * Nothing arrives unless the scene is stepped, which is why time here is counted in frames.
 */
#include "platform/outside/LocalAdClient.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"

namespace {

using platform::LocalAdClient;
using Behaviour = LocalAdClient::Behaviour;

constexpr const char* zone = "00000000-0000-4000-8000-0000000000d1";

// Show defaults to Complete, so a test about loading names only the load answer.
Behaviour With(Behaviour::Load load, Behaviour::Show show = Behaviour::Show::Complete) {
    Behaviour behaviour;
    behaviour.load = load;
    behaviour.show = show;
    return behaviour;
}

class LocalAdClientTest : public ::testing::Test {
protected:
    // Counts 60 frames to the second. Adding 0.5 before the cast rounds to the nearest frame, so a
    // product that lands just under a whole number does not lose one: 1.1 s is 66 frames.
    void StepSeconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) scene.AdvanceFrame();
    }
    // The callbacks capture the fixture, so the video must not outlive it; the tests hold it in a
    // local. With all six hooked up, an answer that was not expected shows as an extra entry in
    // the list.
    std::unique_ptr<platform::RewardedVideoAd> Video() {
        auto video = ads.MakeRewardedVideo(zone);
        video->onLoaded = [this] { events.push_back("loaded"); };
        video->onShown = [this] { events.push_back("shown"); };
        video->onFailed = [this](const std::string& reason) { events.push_back("failed: " + reason); };
        video->onCompleted = [this] { events.push_back("completed"); };
        video->onSkipped = [this] { events.push_back("skipped"); };
        video->onClosed = [this] { events.push_back("closed"); };
        return video;
    }
    // Looks the node up afresh on each call, so null means that no placeholder stands at that
    // moment.
    platform::Node* Overlay() { return scene.Root().Find("AdLayer/AdRewardedVideo"); }

    // Declared before the client, which is built on it, and so destroyed after it.
    platform::Scene scene;
    LocalAdClient ads{scene};
    std::vector<std::string> events;
};

TEST_F(LocalAdClientTest, ARewardedVideoLoadsShowsAPlaceholderAndEndsAsScripted) {
    struct Case {
        Behaviour::Show show;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {Behaviour::Show::Complete, {"loaded", "shown", "completed", "closed"}},
        {Behaviour::Show::CompleteTwice, {"loaded", "shown", "completed", "completed", "closed"}},
        {Behaviour::Show::Skip, {"loaded", "shown", "skipped", "closed"}},
        {Behaviour::Show::Fail, {"loaded", "failed: playback failed"}},
    };
    for (const Case& c : cases) {
        events.clear();
        ads.SetBehaviour(LocalAdClient::Kind::RewardedVideo, With(Behaviour::Load::Succeed, c.show));
        auto video = Video();
        video->Load();
        // Load only starts the request; the answer needs frames to pass.
        EXPECT_FALSE(video->IsLoaded());
        StepSeconds(1.1);
        ASSERT_TRUE(video->IsLoaded());
        video->Show();
        EXPECT_FALSE(video->IsLoaded()) << "a shown video is used up";
        // A failed playback never raises "shown", so there is no placeholder to look into.
        if (c.show != Behaviour::Show::Fail) {
            ASSERT_NE(Overlay(), nullptr);
            EXPECT_TRUE(Overlay()->ActiveInHierarchy());
            // After 2.5 s the countdown still has its last second to go, and the further 1.0 s
            // below runs past the end.
            StepSeconds(2.5);
            EXPECT_EQ(Overlay()->FindDescendant("Countdown")->GetComponent<platform::Text>()->text, "Reward in 1 s");
        }
        StepSeconds(1.0);
        EXPECT_EQ(events, c.events) << static_cast<int>(c.show);
        EXPECT_EQ(Overlay(), nullptr) << "the placeholder goes when the video ends";
    }
}

TEST_F(LocalAdClientTest, ThePlayersSkipButtonEndsTheVideoWithoutItsReward) {
    auto video = Video();
    video->Load();
    StepSeconds(1.1);
    video->Show();
    StepSeconds(0.5);
    ASSERT_TRUE(Overlay()->FindDescendant("AdSkipButton")->GetComponent<platform::Button>()->Click());
    // Longer than a whole video, so a completion that still came after the skip would be in the
    // list.
    StepSeconds(4.0);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "shown", "skipped", "closed"}));
}

TEST_F(LocalAdClientTest, LoadsThatFailOrNeverAnswerLeaveNothingToShow) {
    ads.SetBehaviour(LocalAdClient::Kind::RewardedVideo, With(Behaviour::Load::Fail));
    auto video = Video();
    video->Load();
    StepSeconds(1.1);
    // The same video is loaded again under a new script. This load stays silent for all of the 10
    // s, so the only other event is the one that Show causes.
    ads.SetBehaviour(LocalAdClient::Kind::RewardedVideo, With(Behaviour::Load::Never));
    video->Load();
    StepSeconds(10.0);
    video->Show();
    StepSeconds(0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"failed: no fill", "failed: nothing loaded"}));
    EXPECT_EQ(Overlay(), nullptr);
}

TEST_F(LocalAdClientTest, AVideoThrownAwayMidwayTakesItsPlaceholderAndAnswersWithIt) {
    auto video = Video();
    video->Load();
    StepSeconds(1.1);
    video->Show();
    // Thrown away before a frame has passed since Show, so not even "shown" has been delivered and
    // the list stops at "loaded".
    video.reset();
    StepSeconds(5.0);
    EXPECT_EQ(events, std::vector<std::string>{"loaded"});
    EXPECT_EQ(Overlay(), nullptr);
}

// A full-screen ad covers everything, a banner shown after it too, and takes the back key while up.
TEST_F(LocalAdClientTest, AVideoCoversABannerShownAfterItAndSaysSoWhileItShows) {
    ads.SetBehaviour(LocalAdClient::Kind::RewardedVideo, With(Behaviour::Load::Succeed));
    auto video = Video();
    auto banner = ads.MakeBanner("00000000-0000-4000-8000-0000000000b1", 1170.0f);
    video->Load();
    banner->Load();
    StepSeconds(1.1);
    EXPECT_FALSE(video->IsShowing());
    video->Show();
    EXPECT_TRUE(video->IsShowing());
    banner->Show();
    const platform::Node* strip = scene.Root().Find("AdLayer/AdBanner");
    ASSERT_NE(strip, nullptr);
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_LT(strip->SiblingIndex(), Overlay()->SiblingIndex()) << "drawn first, so under the video";
    StepSeconds(4.0);
    EXPECT_FALSE(video->IsShowing());
}

TEST_F(LocalAdClientTest, TheBannerStripSitsWhereItsPositionSaysWhateverTheDensity) {
    struct Case {
        float dpi;
        int screenHeight;
        float position;  // density-independent pixels from the top
        float centreY;   // canvas units, origin at the centre, y up
    };
    // 1170 of 1280 reference pixels from the top is the same place on every screen; a position
    // past the bottom keeps the strip on the screen.
    const Case cases[] = {
        {160.0f, 1280, 1170.0f, -580.0f}, {320.0f, 2560, 1170.0f, -580.0f}, {0.0f, 1280, 1170.0f, -580.0f},
        {480.0f, 1920, 585.0f, -580.0f},  {160.0f, 1280, 5000.0f, -590.0f}, {160.0f, 0, 1170.0f, -580.0f},
    };
    // The position is the strip's top edge. At 480 dpi, 585 units are 1755 of 1920 pixels, or 1170
    // of 1280; that is 640 - 1170 = -530 from the centre, and half of a 100-unit strip lower gives
    // -580. A strip held at the bottom has its centre at -640 + 50 = -590. A dpi or height of zero
    // is expected to give the same place as 160 dpi and 1280 pixels.
    for (const Case& c : cases) {
        scene.GetDevice().SetDpi(c.dpi);
        scene.GetDevice().SetScreenSize(c.screenHeight * 9 / 16, c.screenHeight);
        auto banner = ads.MakeBanner("00000000-0000-4000-8000-0000000000b1", c.position);
        banner->Show();
        EXPECT_EQ(scene.Root().Find("AdLayer/AdBanner"), nullptr) << "nothing to show before a load";
        banner->Load();
        StepSeconds(1.1);
        banner->Show();
        const platform::Node* strip = scene.Root().Find("AdLayer/AdBanner");
        ASSERT_NE(strip, nullptr);
        EXPECT_TRUE(strip->ActiveInHierarchy());
        EXPECT_FLOAT_EQ(strip->localPosition.y, c.centreY) << c.dpi << " dpi, " << c.position;
        // Hide keeps the node and only makes it inactive, so the pointer can still be read. After
        // Remove and a step the node is gone, and the pointer must not be used again.
        banner->Hide();
        EXPECT_FALSE(strip->ActiveInHierarchy());
        banner->Remove();
        EXPECT_FALSE(banner->IsLoaded());
        StepSeconds(0.1);
        EXPECT_EQ(scene.Root().Find("AdLayer/AdBanner"), nullptr);
    }
}

}  // namespace
