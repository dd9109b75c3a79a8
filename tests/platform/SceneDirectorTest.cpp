/*
 * Drives a scene director by hand, one AdvanceFrame at a time, through opening a scene, loading
 * another in the background and swapping them. The fixture registers factories for two stub scenes
 * that write to one log and hold one preferences store, so the tests can read the order of
 * creation and destruction and see what carries over. A load is requested first, becomes ready on
 * a frame step, and activates on a later one once its flag allows it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Preferences.h"
#include "platform/Scene.h"
#include "platform/SceneDirector.h"

namespace {

using platform::SceneDirector;

// A scene that records when it is made and when it goes, and shares one store with the others.
class Stub final : public SceneDirector::Running {
public:
    Stub(std::string name, std::vector<std::string>& log, std::shared_ptr<platform::Preferences> prefs,
         const platform::Device& machine)
        : name(std::move(name)), log(log), scene(std::move(prefs), machine) {
        // The parameter `name` has been moved from by now, so the member has to be read through
        // `this`.
        log.push_back("made " + this->name);
    }
    ~Stub() override { log.push_back("gone " + name); }
    platform::Scene& GetScene() override { return scene; }

private:
    std::string name;
    std::vector<std::string>& log;
    platform::Scene scene;
};

class SceneDirectorTest : public ::testing::Test {
protected:
    SceneDirectorTest() : director(platform::Device{}) {
        for (const char* name : {"First", "Second"}) {
            // The factory runs when a scene is opened, not here; the captured pointer stays valid
            // because it points at a string literal.
            director.Register(name, [this, name](const platform::Device& machine) {
                return std::make_unique<Stub>(name, log, prefs, machine);
            });
        }
    }

    // Declared before `director` so that it is destroyed after it: a stub still held by the
    // director writes its "gone" line during teardown.
    std::vector<std::string> log;
    std::shared_ptr<platform::Preferences> prefs = std::make_shared<platform::Preferences>();
    SceneDirector director;
};

TEST_F(SceneDirectorTest, ALoadIsReadyAFrameLaterAndReplacesTheSceneOnlyOnceAllowed) {
    ASSERT_TRUE(director.Open("First"));
    platform::Scene& first = director.Current()->GetScene();
    EXPECT_EQ(&platform::Scene::Current(), &first);
    first.GetDevice().SetScreenSize(720, 1280);

    auto load = first.Loader()->LoadSceneAsync("Second");
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(load->Progress(), 0.0f);
    director.AdvanceFrame();
    EXPECT_EQ(load->Progress(), platform::SceneLoad::readyProgress);
    for (int frame = 0; frame < 30; ++frame) director.AdvanceFrame();
    EXPECT_EQ(director.CurrentName(), "First") << "held until activation is allowed";
    EXPECT_FALSE(load->IsDone());

    load->allowSceneActivation = true;
    director.AdvanceFrame();
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(load->Progress(), 1.0f);
    EXPECT_EQ(director.CurrentName(), "Second");
    EXPECT_EQ(log, (std::vector<std::string>{"made First", "made Second", "gone First"}))
        << "the new scene is made before the old one goes";
    // `first` refers to a destroyed scene from here on, so the current scene is fetched again.
    platform::Scene& second = director.Current()->GetScene();
    EXPECT_EQ(&platform::Scene::Current(), &second) << "the managers answer from the new scene";
    EXPECT_EQ(second.GetDevice().ScreenHeight(), 1280) << "the machine is the same";
}

TEST_F(SceneDirectorTest, TheScenesShareTheirStore) {
    director.Open("First");
    director.Current()->GetScene().Prefs().SetFloat("DisplayRatio", 2.0f);
    auto load = director.LoadSceneAsync("Second");
    load->allowSceneActivation = true;
    // One frame makes the load ready and the next activates it, even with permission given
    // beforehand.
    director.AdvanceFrame();
    director.AdvanceFrame();
    EXPECT_EQ(director.Current()->GetScene().Prefs().GetFloat("DisplayRatio"), 2.0f);
}

TEST_F(SceneDirectorTest, AnUnknownSceneIsRefusedAndASecondLoadGetsTheFirst) {
    EXPECT_FALSE(director.Open("Nowhere"));
    director.Open("First");
    EXPECT_EQ(director.LoadSceneAsync("Nowhere"), nullptr);
    auto load = director.LoadSceneAsync("Second");
    // While a load is pending, a request for a different scene returns that same load.
    EXPECT_EQ(director.LoadSceneAsync("First"), load);
}

}  // namespace
