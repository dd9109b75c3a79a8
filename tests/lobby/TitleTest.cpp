/*
 * Runs the title scene under a scene director, over a chosen store, locale and screen size, and
 * checks the loading text, the stored ratio, the agreement and the frame at which the main scene
 * takes over. Open has to come first in a fixture test, since the store, the director and the
 * title pointer are empty until then, and each further Open replaces all three. FramesToMain then
 * drives the director. Tests read the title before that call, because the pointer leads into the
 * scene that the main scene replaces.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "lobby/Title.h"
#include "platform/Preferences.h"
#include "platform/Scene.h"
#include "platform/SceneDirector.h"
#include "platform/ScrollView.h"
#include "platform/Widgets.h"
#include "scene/StartUpScenes.h"
#include "support/StoredPreferences.h"

namespace {

using testing_support::Stored;

// The scene the title loads, as far as the title can tell.
class LoadedScene final : public platform::SceneDirector::Running {
public:
    // Takes a share of the same store the title wrote to.
    LoadedScene(std::shared_ptr<platform::Preferences> prefs, const platform::Device& machine)
        : scene(std::move(prefs), machine) {}
    platform::Scene& GetScene() override { return scene; }

private:
    platform::Scene scene;
};

// The title scene on a machine of a given locale and screen, over a store holding `stored`,
// loading a stand-in main scene.
class TitleTest : public ::testing::Test {
protected:
    void Open(const Stored& stored, const char* locale = "en_US.UTF-8", int width = 720, int height = 1280) {
        prefs = testing_support::Holding(stored);
        // Answers only LANG and reports other names as unset, so the locale comes from the test
        // and not from the host. The lambda keeps the bare pointer, so the locale text must
        // outlive its use; the callers pass literals.
        platform::Device machine({}, [locale](std::string_view name) -> std::optional<std::string> {
            if (name == "LANG") return std::string(locale);
            return std::nullopt;
        });
        // The size must be set before the title opens, because the title works out and stores its
        // ratio as it starts.
        machine.SetScreenSize(width, height);
        director = std::make_unique<platform::SceneDirector>(machine);
        // The factories read prefs when the director calls them, not when they are registered, so
        // prefs must be filled before Open.
        director->Register(scenes::title, [this](const platform::Device& on) { return std::make_unique<TitleScene>(prefs, on); });
        director->Register(scenes::main, [this](const platform::Device& on) { return std::make_unique<LoadedScene>(prefs, on); });
        director->Open(scenes::title);
        // The unchecked cast holds because the factory registered for this name makes a
        // TitleScene.
        title = &static_cast<TitleScene*>(director->Current())->GetTitle();
    }

    // Frames until the main scene is in; how many, or -1.
    int FramesToMain(int limit = 600) {
        // The name is checked before each step, so the result is the number of steps already made.
        // A limit of 120 finds the main scene at counts 0 to 119.
        for (int frame = 0; frame < limit; ++frame) {
            if (director->CurrentName() == scenes::main) return frame;
            director->AdvanceFrame();
        }
        return -1;
    }

    std::shared_ptr<platform::Preferences> prefs;
    std::unique_ptr<platform::SceneDirector> director;
    // Not owned: it points into the scene the director is running.
    Title* title = nullptr;
};

TEST(TitleTexts, TheLoadingTextIsThePlayersLanguageOrNowLoading) {
    // -1 and 0 share the plain text, 14 is the last number with a language of its own, and 15 and
    // -7 show that numbers on either side fall back to "Now loading".
    const std::pair<int, const char*> cases[] = {
        {-1, "Loading"}, {0, "Loading"},     {1, "로딩 중"},        {2, "载入中"},     {3, "載入中"},
        {4, "ロード中"}, {5, "Cargando"},    {6, "A carregar"},     {7, "Загрузка"},   {8, "Caricamento"},
        {9, "Wird geladen"}, {10, "Chargement"}, {11, "Memuat"},   {12, "กำลังโหลด"}, {13, "جار التحميل"},
        {14, "Đang tải"}, {15, "Now loading"}, {16, "Now loading"}, {-7, "Now loading"},
    };
    for (const auto& [stored, text] : cases) EXPECT_EQ(Title::LoadingText(stored), text) << "stored " << stored;
}

TEST(TitleTexts, AScreenWithoutWidthReadsAsTheReferenceRatio) {
    // Without a positive width there is nothing to divide by, so the constant comes back exactly.
    // Otherwise the ratio is height over width: 2400 / 1080 is about 2.22.
    EXPECT_EQ(Title::DisplayRatio(0, 1280), 1.78f);
    EXPECT_EQ(Title::DisplayRatio(-5, 1280), 1.78f);
    EXPECT_FLOAT_EQ(Title::DisplayRatio(720, 1280), 1280.0f / 720.0f);
    EXPECT_FLOAT_EQ(Title::DisplayRatio(1080, 2400), 2400.0f / 1080.0f);
}

TEST_F(TitleTest, TheTitleStoresTheRatioFitsItsCanvasAndLoadsTheMainSceneBehindTheBar) {
    Open({}, "en_US.UTF-8", 720, 1280);
    EXPECT_FLOAT_EQ(prefs->GetFloat("DisplayRatio"), 1280.0f / 720.0f);
    EXPECT_EQ(title->canvasScaler->matchWidthOrHeight, 1.0f) << "1.7778 is not above 1.78: the height is matched";
    EXPECT_EQ(title->textNowLoading->text, "Loading");
    EXPECT_TRUE(title->textTitle->text.empty());
    EXPECT_FALSE(title->objAgreementFrame->ActiveSelf());
    EXPECT_EQ(director->Current()->GetScene().GetDevice().TargetFrameRate(), Title::targetFrameRate);

    // The load starts 0.5 s in (frame 30) and is ready after that frame; the title holds it 0.5 s
    // from frame 31 and lets it in at frame 61.
    EXPECT_EQ(FramesToMain(), 61);
}

TEST_F(TitleTest, ATallScreenMatchesTheWidthAndAScreenWithoutWidthIsStoredAsTheReference) {
    Open({}, "en_US.UTF-8", 1080, 2400);
    EXPECT_EQ(title->canvasScaler->matchWidthOrHeight, 0.0f);
    // The stored 1.78 is not above 1.78, so the title still matches the height. The main scene
    // draws its line at 1.77 and matches the width for the same stored value.
    Open({}, "en_US.UTF-8", 0, 1280);
    EXPECT_EQ(prefs->GetFloat("DisplayRatio"), 1.78f);
    EXPECT_EQ(title->canvasScaler->matchWidthOrHeight, 1.0f);
}

TEST_F(TitleTest, WhoIsAskedToAgree) {
    struct Case {
        Stored stored;
        const char* locale;
        bool asked;
        const char* text;
    };
    // Only Korean players who have not agreed are asked. A stored language outranks the locale: 1
    // asks even under en_GB, while 0 and 4 do not ask under ko_KR. The locale decides only when no
    // language is stored, and a German one then still reads "Loading", although a stored 9 would
    // read "Wird geladen".
    const Case cases[] = {
        {{}, "ko_KR.UTF-8", true, "로딩 중"},
        {{{"Language", 1}}, "en_GB.UTF-8", true, "로딩 중"},
        {{{"Language", 0}}, "ko_KR.UTF-8", false, "Loading"},
        {{{"Language", 4}}, "ko_KR.UTF-8", false, "ロード中"},
        {{{"Language", 1}, {"Agreement", 1}}, "ko_KR.UTF-8", false, "로딩 중"},
        {{}, "de_DE.UTF-8", false, "Loading"},
    };
    for (const Case& c : cases) {
        Open(c.stored, c.locale);
        EXPECT_EQ(title->isRequireAgreement, c.asked) << c.locale;
        EXPECT_EQ(title->objAgreementFrame->ActiveSelf(), c.asked) << c.locale;
        EXPECT_EQ(title->textNowLoading->text, c.text) << c.locale;
        // 120 frames are about twice the 61 an unhindered load takes, so -1 here means the title
        // is waiting and not merely slow.
        EXPECT_EQ(FramesToMain(120) >= 0, !c.asked) << c.locale << ": the main scene waits for the agreement";
    }
}

TEST_F(TitleTest, BothBoxesTickedOnceAgreeForGood) {
    Open({{"Language", 1}});
    for (platform::ScrollView* scroll : title->scrolls) EXPECT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
    title->OnClickedAgreementOKButton(0);
    title->OnClickedAgreementOKButton(0);
    EXPECT_FALSE(title->objAgreementMarks[0]->ActiveSelf()) << "a second tap unticks";
    // There are only boxes 0 and 1, so 2 and -1 must change nothing.
    title->OnClickedAgreementOKButton(2);
    title->OnClickedAgreementOKButton(-1);
    // Box 0 was unticked again, so this leaves one tick, which neither closes the frame nor stores
    // anything.
    title->OnClickedAgreementOKButton(1);
    EXPECT_TRUE(title->objAgreementFrame->ActiveSelf());
    EXPECT_EQ(prefs->GetInt("Agreement"), 0);
    // The second tick completes the agreement by itself: the frame closes and the choice is stored
    // in the same call.
    title->OnClickedAgreementOKButton(0);
    EXPECT_FALSE(title->objAgreementFrame->ActiveSelf());
    EXPECT_EQ(prefs->GetInt("Agreement"), 1);
    EXPECT_GE(FramesToMain(), 0);

    // Open builds a new store, so the agreement has to be given here again to stand for a later
    // start.
    Open({{"Language", 1}, {"Agreement", 1}});
    EXPECT_FALSE(title->objAgreementFrame->ActiveSelf()) << "never asked again";
}

}  // namespace
