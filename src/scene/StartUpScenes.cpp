// The two scenes before the main one, built in code as an editor would lay them out.
#include "scene/StartUpScenes.h"

#include <string>

#include "art/LobbyPictures.h"
#include "core/ResourceManager.h"
#include "lobby/HeadScene.h"
#include "lobby/Title.h"
#include "platform/ScrollView.h"
#include "platform/Widgets.h"
#include "scene/HudBuilder.h"
#include "scene/LobbyBuilder.h"
#include "scene/ResourceSetup.h"

namespace {

namespace pic = art::lobbyart;

// The logo and loading bar have the same positions in TitleScreenSetup.cpp, so they stay put when
// the main scene's title screen takes over. Change both places together.
constexpr platform::Vec2 logoAt{0.0f, 250.0f};
constexpr platform::Vec2 loadBarAt{0.0f, -420.0f};
constexpr platform::Vec2 loadingTextAt{0.0f, -370.0f};
constexpr platform::Vec2 titleTextAt{0.0f, 60.0f};
constexpr platform::Vec2 agreementPanelAt{0.0f, 20.0f};
constexpr float agreementTextWidth = 480.0f;
constexpr float agreementViewHeight = 200.0f;
// The view shows 200 of these 520, which leaves 320 to scroll.
constexpr float agreementContentHeight = 520.0f;
// Each block reaches from its title down to 250 below it, where its scroll view ends. The first
// view ends at -80 and the second title, 44 high around -130, begins at -108, so the blocks clear
// each other by 28.
constexpr float firstAgreementY = 170.0f;
constexpr float secondAgreementY = -130.0f;
constexpr float boxX = -230.0f;

// The two agreements a Korean player ticks once: the terms of the game and the handling of the
// player's data. The game keeps its data on this device.
constexpr const char* agreementTitles[Title::agreementCount] = {"이용약관 동의", "개인정보 처리방침 동의"};
// Matched to the titles by index, so both arrays must keep the same order. An entry left out would
// be a null pointer.
constexpr const char* agreementTexts[Title::agreementCount] = {
    "Wispwhirl 이용약관\n\n1. 이 게임은 기기 안에서 실행되며, 진행 상황은 이 기기에만 저장됩니다.\n"
    "2. 게임 안의 골드와 아이템은 게임 안에서만 쓰입니다.\n3. 게임을 지우면 저장된 진행 상황도 함께 지워집니다.\n"
    "4. 약관이 바뀌면 게임 안에서 알려 드립니다.",
    "개인정보 처리방침\n\n1. 게임은 진행 상황과 설정만 이 기기에 저장합니다.\n"
    "2. 이름, 연락처 같은 개인정보는 모으지 않습니다.\n3. 저장된 내용은 게임 설정에서 언제든 지울 수 있습니다.",
};

// One agreement: its title, its text in a scroll view, and the box that ticks it.
void BuildAgreement(Title& title, platform::Node& panel, int index, float y) {
    // The heading is 420 wide around x = 30, so it begins at -180, to the right of the tick box at
    // boxX.
    hudsetup::LabelLook heading;
    heading.fontSize = 30;
    heading.size = {420.0f, 44.0f};
    // The text is Korean whatever language the game is set to, so the label is told its language
    // outright.
    hudsetup::Label(panel, "AgreementTitle" + std::to_string(index + 1), {30.0f, y}, heading, agreementTitles[index]).language =
        "ko";

    platform::Node& view = hudsetup::Group(panel, "AgreementScroll" + std::to_string(index + 1), {0.0f, y - 150.0f});
    auto& viewport = view.AddComponent<platform::Image>();
    viewport.SetSize({agreementTextWidth + 40.0f, agreementViewHeight});
    viewport.color = {1.0f, 1.0f, 1.0f, 0.7f};
    auto& scroll = view.AddComponent<platform::ScrollView>();
    platform::Node& content = hudsetup::Group(view, "Text");
    scroll.content = &content;
    scroll.viewportSize.y = agreementViewHeight;
    scroll.contentHeight = agreementContentHeight;
    hudsetup::LabelLook body;
    body.fontSize = 22;
    body.color = {0.24f, 0.15f, 0.42f, 1.0f};
    body.outlineWidth = 0.0f;
    body.align = platform::TextAlign::Left;
    body.size = {agreementTextWidth, agreementContentHeight};
    // The label is placed by its centre: 260 down puts its upper edge at the content's origin and
    // its lower edge at -520.
    hudsetup::Label(content, "Body", {0.0f, -agreementContentHeight * 0.5f}, body, agreementTexts[index]).language = "ko";
    title.scrolls[static_cast<std::size_t>(index)] = &scroll;

    // The index tells Title which agreement was pressed and is also where its mark and scroll view
    // are stored.
    platform::Button& box = lobbysetup::PictureButton(panel, "AgreementBox" + std::to_string(index + 1), pic::checkBox,
                                                      {boxX, y}, [&title, index] { title.OnClickedAgreementOKButton(index); });
    title.objAgreementMarks[static_cast<std::size_t>(index)] =
        &hudsetup::Picture(box.GetNode(), "Mark", pic::checkMark, {}, 1.0f, false).GetNode();
}

}  // namespace

// Both arguments are moved into the scene, so the constructor body must not read them again.
FirstScene::FirstScene(std::shared_ptr<platform::Preferences> preferences, platform::Device device)
    : scene(std::move(preferences), std::move(device)) {
    auto& head = scene.Root().AddChild("HeadScene").AddComponent<HeadScene>();
    head.Start();
}

TitleScene::TitleScene(std::shared_ptr<platform::Preferences> preferences, platform::Device device)
    : scene(std::move(preferences), std::move(device)) {
    // Has to come first: the ResourceManager found below is dereferenced without a check and must
    // already be among the scene's managers.
    BuildResources(scene);
    art::lobbyart::MakeLobbyPictures(scene.Sprites());
    const ResourceManager& r = *scene.Managers().Find<ResourceManager>();
    platform::Node& canvas = scene.Root().AddChild("Canvas");
    canvas.AddComponent<platform::Canvas>();
    auto& scaler = canvas.AddComponent<platform::CanvasScaler>();
    // Preferences and device are taken back from the scene, since the constructor's own parameters
    // have been moved from.
    title = &canvas.AddComponent<Title>(scene.Prefs(), scene.GetDevice());
    title->canvasScaler = &scaler;

    hudsetup::Picture(canvas, "Background", pic::titleBackground, {}).SetSize(lobbysetup::screenSize);
    hudsetup::Picture(canvas, "Logo", r.titleLogoSpriteEN, logoAt);
    hudsetup::LabelLook titleLook;
    titleLook.fontSize = 36;
    titleLook.size = {600.0f, 60.0f};
    title->textTitle = &hudsetup::Label(canvas, "TitleText", titleTextAt, titleLook, "Wispwhirl");
    platform::Node& bar = hudsetup::Group(canvas, "LoadingBar", loadBarAt);
    hudsetup::Picture(bar, "Back", pic::loadingBarBack, {});
    title->imageLoadingBar = &hudsetup::Picture(bar, "Fill", pic::loadingBarFill, {});
    // The bar starts empty here; the main scene's title screen starts its own bar at 0.5, as if
    // carrying on from this one.
    title->imageLoadingBar->fillAmount = 0.0f;
    hudsetup::LabelLook loading;
    loading.fontSize = 30;
    loading.size = {480.0f, 48.0f};
    title->textNowLoading = &hudsetup::Label(canvas, "NowLoading", loadingTextAt, loading);

    platform::Node& agreement = hudsetup::Group(canvas, "AgreementFrame", {}, false);
    title->objAgreementFrame = &agreement;
    lobbysetup::ScreenLayer(agreement, "Backing", {0.0f, 0.0f, 0.0f, 0.6f}, true);
    platform::Image& panel = hudsetup::Picture(agreement, "Panel", pic::panel, agreementPanelAt);
    // Makes the panel itself a touch target, so a press beside the tick boxes lands on it.
    panel.raycastTarget = true;
    // One call for each index; together they must cover all agreementCount entries of the title's
    // marks and scroll views.
    BuildAgreement(*title, panel.GetNode(), 0, firstAgreementY);
    BuildAgreement(*title, panel.GetNode(), 1, secondAgreementY);

    // Both are called by hand and last, when the bar, texts, agreement frame, marks and scroll
    // views that Title points to are all in place. Moving them up would run Title with those
    // pointers unset.
    title->Awake();
    title->Start();
}
