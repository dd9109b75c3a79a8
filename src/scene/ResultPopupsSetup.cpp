// The result popups' layout: the clear popup with its star, score, gold, star box and daily
// counter; the game-over popup; the continue offers of normal and rank stages; the rank result;
// stage 1's welcome gift. Each button is bound to the handler the popup's Part names.
#include <functional>
#include <string>

#include "art/HudPictures.h"
#include "art/LobbyPictures.h"
#include "board/GameMaster.h"
#include "core/PlayerInfoManager.h"
#include "core/ResourceManager.h"
#include "hud/UIManager.h"
#include "lobby/MenuManager.h"
#include "platform/FrameAnimator.h"
#include "scene/HudBuilder.h"
#include "scene/HudParts.h"

namespace hudsetup {

namespace {

namespace pic = art::hudart;
using Code = TextMaster::TextCode;

// Each popup's group rests here, so positions inside a popup count from this point and not from
// the screen's centre.
constexpr platform::Vec2 popupAt{0.0f, 20.0f};
constexpr platform::Vec2 screenSize{720.0f, 1280.0f};
// A popup opened over another dims it a little more.
constexpr float overPopupDimAlpha = 0.5f;
// The popups slide in from above the screen.
constexpr float slideFromY = 1100.0f;
constexpr float slideSeconds = 0.45f;

// The two panels: the clear and rank results on the tall one, the rest on the short one. The
// ribbon sits on the top edge, the close button in the top right corner, the buttons at the foot.
struct PanelShape {
    std::string_view sprite;
    // The ribbon, button row and close button are all derived from this, so it has to agree with
    // the panel picture. The tall panel's 410 puts the ribbon at 398, the button row at -335 and
    // the close button at (268, 378); the short panel's 320 gives 308, -245 and (268, 288).
    float halfHeight;
    float RibbonY() const { return halfHeight - 12.0f; }
    float ButtonRowY() const { return -halfHeight + 75.0f; }
    platform::Vec2 CloseAt() const { return {268.0f, halfHeight - 32.0f}; }
};
constexpr PanelShape tallPanel{art::hudart::resultPanel, 410.0f};
constexpr PanelShape shortPanel{art::hudart::resultPanelShort, 320.0f};

// The UIManager keeps its clear stars, coins and their tweens in arrays. This layout fills slot 1
// alone, so code that walks those arrays must not count on the other slots being set here.
constexpr int clearStar = 1;
// Shared by the glow, the star and the start of the coin's flight, so moving it keeps the three
// together.
constexpr platform::Vec2 clearStarAt{0.0f, 165.0f};
constexpr float clearStarScale = 1.6f;
// The box's icon, its count, its gauge and the end of the coin's flight are all placed from this
// point.
constexpr platform::Vec2 starBoxAt{-205.0f, -245.0f};
constexpr platform::Vec2 dailyAt{75.0f, -245.0f};
// A counter's words start this far right of its icon's centre.
constexpr float counterGap = 45.0f;
constexpr platform::Vec2 counterSize{150.0f, 40.0f};
// The coin's 29 frames of 0.02 s take two frames each at 60 a second.
constexpr float coinFlightSeconds = 0.95f;
constexpr float coinHopSeconds = 0.2f;
constexpr float coinBurstSeconds = 0.33f;

constexpr platform::Color plum{0.24f, 0.15f, 0.42f, 1.0f};

LabelLook Look(int fontSize, platform::Vec2 size, platform::Color color = {1.0f, 1.0f, 1.0f, 1.0f}) {
    LabelLook look;
    look.fontSize = fontSize;
    look.size = size;
    look.color = color;
    return look;
}

// Dark words on the panel.
LabelLook PanelLook(int fontSize, platform::Vec2 size) {
    LabelLook look = Look(fontSize, size, plum);
    // Plum letters are dark enough to read on the panel by themselves, so the outline is turned
    // off.
    look.outlineWidth = 0.0f;
    return look;
}

// The button handlers call these when pressed and keep no pointer from build time. Each handler
// tests the result, so a press while the manager is absent does nothing.
GameMaster* Master() { return GameMaster::GetInstance(); }
PlayerInfoManager* Player() { return PlayerInfoManager::GetInstance(); }

// A picture that takes a press and calls `onClick`.
platform::Node& PressPicture(platform::Node& parent, std::string name, std::string_view sprite, platform::Vec2 at,
                             std::function<void()> onClick, float scale = 1.0f) {
    // The node is returned so that callers can hang labels and icons on the button. Those children
    // are placed relative to the plate and take on its scale: at 0.62, a label offset of 30 lands
    // 18.6 from the plate's centre.
    platform::Image& plate = Picture(parent, std::move(name), sprite, at, scale);
    plate.raycastTarget = true;
    plate.GetNode().AddComponent<platform::Button>().onClick = std::move(onClick);
    return plate.GetNode();
}

// The popup's group with its panel and its slide-in from above; a popup that opens over another
// brings a dimmer of its own.
platform::Node& Popup(platform::Node& game, std::string name, const PanelShape& panel, platform::TweenPosition** slideIn,
                      bool isOverPopup = false) {
    platform::Node& popup = Group(game, std::move(name), popupAt, false);
    // The group itself is moved, so the panel and all that is later added to it travel together,
    // 1080 units down. BackOut carries the popup slightly past its resting place before it
    // settles.
    platform::TweenPosition& slide = Move(popup, {popupAt.x, slideFromY}, popupAt, slideSeconds, platform::Ease::BackOut);
    // A caller that passes null still gets the slide on the popup; it just keeps no pointer to it.
    if (slideIn != nullptr) *slideIn = &slide;
    if (isOverPopup) {
        // The dimmer is a child of the popup, so the popup's own offset is taken off again: (0,
        // -20) inside a group at (0, 20) is the screen's centre once the slide has ended. It goes
        // in before the panel so that it lies behind it.
        platform::Image& dim = Picture(popup, "Dim", pic::dim, {-popupAt.x, -popupAt.y});
        dim.SetSize(screenSize);
        dim.color = {1.0f, 1.0f, 1.0f, overPopupDimAlpha};
        // Presses beside the panel land on the dimmer and don't reach the popup underneath.
        dim.raycastTarget = true;
    }
    Picture(popup, "Panel", panel.sprite, {});
    return popup;
}

// The ribbon over the panel's top edge, with the popup's title in the player's language.
platform::Node& Ribbon(UIManager& ui, platform::Node& popup, const PanelShape& panel, Code title) {
    platform::Node& ribbon = Picture(popup, "Ribbon", pic::resultRibbon, {0.0f, panel.RibbonY()}).GetNode();
    // The label is made without words. Pairing it with a text code in ui.captions is what ties it
    // to its translation, so a new translated label needs an entry there too.
    ui.captions.emplace_back(&Label(ribbon, "Title", {0.0f, 8.0f}, Look(44, {420.0f, 64.0f})), title);
    return ribbon;
}

// An icon with a count written to its right.
platform::Text& Counter(platform::Node& popup, const std::string& name, platform::Vec2 at) {
    LabelLook count = PanelLook(30, counterSize);
    count.align = platform::TextAlign::Left;
    // Labels are placed by their centre, so half the width is added to make the left-aligned words
    // begin at the gap. For the daily counter at x 75 the centre is 75 + 45 + 75 = 195, and the
    // words start at 120.
    return Label(popup, name, at + platform::Vec2{counterGap + counterSize.x * 0.5f, 0.0f}, count);
}

void BuildClearHeader(UIManager& ui, platform::Node& popup, const ResourceManager& r) {
    // The clear popup can't use Ribbon() because its title is two labels: a translated word and a
    // number that changes with the stage. The word is aligned right and ends at -70 + 90 = 20; the
    // number is aligned left and starts at 104 - 70 = 34. They keep a gap of 14 however long
    // either one is.
    platform::Node& ribbon = Picture(popup, "Ribbon", pic::resultRibbon, {0.0f, tallPanel.RibbonY()}).GetNode();
    LabelLook stage = Look(40, {180.0f, 60.0f});
    stage.align = platform::TextAlign::Right;
    ui.captions.emplace_back(&Label(ribbon, "StageCaption", {-70.0f, 8.0f}, stage), Code::Stage);
    LabelLook number = Look(48, {140.0f, 64.0f});
    number.align = platform::TextAlign::Left;
    ui.playLevelValue = &Label(ribbon, "StageNumber", {104.0f, 8.0f}, number);

    platform::Image& clear = Picture(popup, "ClearPicture", pic::clear, {0.0f, 300.0f}, 1.0f, false);
    ui.objImageClear = &clear.GetNode();
    // The picture shrinks onto its place while it fades in. The end scale of 1.0 is the scale it
    // was built with, so the tween leaves it at its laid-out size.
    ui.tweenScaleImageClear = &Scale(clear.GetNode(), 1.7f, 1.0f, 0.35f);
    ui.tweenAlphaImageClear = &Fade(clear.GetNode(), 0.0f, 1.0f, 0.25f);

    Picture(popup, "StarGlow", pic::sparkle, clearStarAt, 2.2f);
    platform::Image& star = Picture(popup, "Star", r.dailyStarSprite, clearStarAt, clearStarScale, false);
    ui.objImageClearStar[clearStar] = &star.GetNode();
    // The star drops from 3.2 to its resting 1.6. Both ends come from clearStarScale, so a new
    // size needs changing only there.
    ui.tweenScaleClearStars[clearStar] = &Scale(star.GetNode(), clearStarScale * 2.0f, clearStarScale, 0.4f);
    ui.tweenAlphaClearStars[clearStar] = &Fade(star.GetNode(), 0.0f, 1.0f, 0.25f);
}

void BuildClearScoreAndGold(UIManager& ui, platform::Node& popup, const ResourceManager& r) {
    ui.captions.emplace_back(&Label(popup, "ScoreCaption", {0.0f, 62.0f}, PanelLook(30, {300.0f, 44.0f})), Code::Score);
    LabelLook score = Look(64, {420.0f, 80.0f}, {1.0f, 0.82f, 0.25f, 1.0f});
    score.outline = {0.42f, 0.2f, 0.04f, 1.0f};
    score.outlineWidth = 4.0f;
    ui.gameClearScore = &Label(popup, "Score", {0.0f, 8.0f}, score, "0");

    Picture(popup, "GoldWell", pic::infoWell, {0.0f, -80.0f});
    Icon(popup, "GoldCoin", r.coinIconSprite, {-150.0f, -80.0f}, 60.0f);
    LabelLook gold = Look(46, {220.0f, 60.0f}, {1.0f, 0.86f, 0.3f, 1.0f});
    // Aligned left in a box 220 wide around x -10, so the amount starts at -120, beside the coin
    // at -150, and grows to the right as digits are added.
    gold.align = platform::TextAlign::Left;
    ui.textGetFeverCoin = &Label(popup, "Gold", {-10.0f, -80.0f}, gold, "+0");

    // The small bonus is paid at once; the video's comes with the video.
    ui.objClearGoldBonusSmallButton =
        &PressPicture(popup, "ClearGoldBonusSmallButton", pic::goldButton, {-150.0f, -170.0f}, [] {
            // The player's handler runs before the UI's, so the UI reacts after the bonus has been
            // asked for. The two tests are separate: one manager missing does not stop the other's
            // call.
            if (PlayerInfoManager* player = Player()) player->OnClickedRewardToBonusGoldSmallButton();
            if (UIManager* shown = UIManager::GetInstance()) shown->OnClickedClearGoldSmallButton();
        }, 0.62f);
    // The amount is plain text and the handler is given no number, so changing this label does not
    // change what is paid. The same holds for the video button's label.
    Label(*ui.objClearGoldBonusSmallButton, "Label", {30.0f, 0.0f}, Look(46, {200.0f, 64.0f}), "+5");
    // Both bonus buttons are built switched off, and nothing in this layout turns them on; the
    // pointers kept in the UIManager are there for that.
    ui.objClearGoldBonusSmallButton->SetActive(false);
    ui.objClearGoldBonusButton = &PressPicture(popup, "ClearGoldBonusButton", pic::videoButton, {120.0f, -170.0f}, [] {
        if (PlayerInfoManager* player = Player()) player->OnClickedRewardToBonusGoldButton();
    }, 0.62f);
    Label(*ui.objClearGoldBonusButton, "Label", {34.0f, 0.0f}, Look(46, {200.0f, 64.0f}), "+300");
    ui.objClearGoldBonusButton->SetActive(false);
}

void BuildClearStarBoxAndDaily(UIManager& ui, platform::Node& popup, const ResourceManager& r) {
    Icon(popup, "StarBox", r.starRewardBoxCloseSprite, starBoxAt, 72.0f);
    // The count and the gauge belong to PlayerInfoManager, not to the UIManager. If it does not
    // exist yet when the popup is built, they are left out and its pointers are not set, so it has
    // to be created before this layout runs.
    if (PlayerInfoManager* player = Player()) {
        player->textstarRewardGame = &Counter(popup, "StarBoxCount", starBoxAt + platform::Vec2{0.0f, 14.0f});
        // The gauge sits under the count: from the box at (-205, -245) it comes to (-94, -267),
        // while the count is at y -231. Back and fill share the point, and the fill is added
        // second so that it lies on top.
        const platform::Vec2 gaugeAt = starBoxAt + platform::Vec2{counterGap + 66.0f, -22.0f};
        Picture(popup, "StarBoxGaugeBack", pic::gaugeBack, gaugeAt);
        platform::Image& gauge = Picture(popup, "StarBoxGauge", pic::gaugeFill, gaugeAt);
        player->imageClearBoxGauge = &gauge;
    }

    ui.imageDailyButtonImage = &Icon(popup, "DailyIcon", r.dailyStarSprite, dailyAt, 60.0f);
    ui.textClearDailyCount = &Counter(popup, "DailyCount", dailyAt);
    platform::Image& burst = Picture(popup, "DailyCoinBurst", pic::sparkle, dailyAt, 1.0f, false);
    auto& animator = burst.GetNode().AddComponent<platform::FrameAnimator>();
    // The state is only registered here; whoever plays it must use exactly this name. Over its run
    // the burst grows from 0.6 to 1.8 while fading from 1 to 0, so halfway it stands at scale 1.2
    // and alpha 0.5.
    animator.AddState("DestroyCoinBall Event", coinBurstSeconds, false, [](platform::Node& node, float t) {
        const float s = 0.6f + 1.2f * t;
        node.localScale = {s, s, 1.0f};
        node.alpha = 1.0f - t;
    });
    ui.aniGetCoinEffect = &animator;
}

// The coin that flies from the star to the star box: the flight carries a hop, the hop the coin.
void BuildCoinFlight(UIManager& ui, platform::Node& popup, const ResourceManager& r) {
    // Two nested groups let two tweens move one coin without overwriting each other's position.
    // The outer one travels from the star to the box, the inner one rises by 60 from its own zero,
    // and the coin shows the sum of both.
    platform::Node& flight = Group(popup, "CoinFlight", clearStarAt);
    ui.tweenPositionGetStarReward[clearStar] = &Move(flight, clearStarAt, starBoxAt, coinFlightSeconds, platform::Ease::In);
    platform::Node& hop = Group(flight, "Hop");
    ui.tweenPositionGetClearCoin[clearStar] = &Move(hop, {}, {0.0f, 60.0f}, coinHopSeconds);
    ui.imageGetFeverCoin[clearStar] = &Picture(hop, "Coin", r.getCoinSprites[0], {}, 1.0f, false);
}

void BuildClearButtons(UIManager& ui, platform::Node& popup) {
    // The three buttons share a group so that they can be shown or hidden together through
    // objClearFrameButtons. Their own y is 0; the row's height is -335 - 10 = -345.
    platform::Node& row = Group(popup, "Buttons", {0.0f, tallPanel.ButtonRowY() - 10.0f}, false);
    ui.objClearFrameButtons = &row;
    PressPicture(row, "ClearLobbyButton", pic::homeButton, {-205.0f, 0.0f}, [] {
        if (MenuManager* menu = MenuManager::GetInstance()) menu->OnClickStageEndButton();
    }, 0.9f);
    PressPicture(row, "ClearRetryButton", pic::retryButton, {-90.0f, 0.0f}, [] {
        if (GameMaster* master = Master()) master->OnClickedRetryButton();
    }, 0.9f);
    platform::Node& next = PressPicture(row, "ClearNextButton", pic::nextButton, {125.0f, 0.0f}, [] {
        if (GameMaster* master = Master()) master->OnClickedNextStageButton();
    });
    ui.captions.emplace_back(&Label(next, "Caption", {-14.0f, 2.0f}, Look(40, {200.0f, 60.0f})), Code::Next);
}

void BuildClearPopup(UIManager& ui, platform::Node& game, const ResourceManager& r) {
    platform::Node& popup = Popup(game, "GameClear", tallPanel, &ui.tweenPositionPopupClear);
    // The frame is the root of the whole popup, and the parts below are built as its children. The
    // coin flight comes after the star and the box so that the coin passes over them.
    ui.objGameClearFrame = &popup;
    BuildClearHeader(ui, popup, r);
    BuildClearScoreAndGold(ui, popup, r);
    BuildClearStarBoxAndDaily(ui, popup, r);
    BuildCoinFlight(ui, popup, r);
    BuildClearButtons(ui, popup);
}

void BuildGameOverPopup(UIManager& ui, platform::Node& game, const ResourceManager& r) {
    platform::Node& popup = Popup(game, "GameOver", shortPanel, &ui.tweenPositionPopupGameOver);
    ui.objGameOverFrame = &popup;
    Ribbon(ui, popup, shortPanel, Code::MissionFailed);
    Picture(popup, "Character", pic::warnCharacter, {0.0f, 120.0f}, 1.2f);
    // Unlike the clear popup's bonus buttons, this one is not switched off after it is built.
    ui.objFailGoldBonusButton = &PressPicture(popup, "FailGoldBonusButton", pic::videoButton, {0.0f, -90.0f}, [] {
        if (PlayerInfoManager* player = Player()) player->OnClickedRewardToGoldButton();
    });
    Icon(*ui.objFailGoldBonusButton, "Coin", r.coinIconSprite, {-22.0f, 0.0f}, 46.0f);
    Label(*ui.objFailGoldBonusButton, "Label", {64.0f, 0.0f}, Look(44, {150.0f, 64.0f}), "+300");
    PressPicture(popup, "GameOverLobbyButton", pic::homeButton, {-110.0f, shortPanel.ButtonRowY()}, [] {
        if (MenuManager* menu = MenuManager::GetInstance()) menu->OnClickStageEndButton();
    });
    PressPicture(popup, "GameOverRetryButton", pic::retryButton, {110.0f, shortPanel.ButtonRowY()}, [] {
        if (GameMaster* master = Master()) master->OnClickedRetryButton();
    });
}

struct ContinueParts {
    // Goes in front of the button names to tell the two offers apart, as in
    // "RankContinueGoldButton".
    const char* prefix;
    // This is only the number written on the gold button. The handler receives no price, so what
    // is charged has to be kept equal to it.
    int price;
    // Height of the gold button; the video text hangs 92 below it and the video button 178 below.
    // The normal offer's -10 gives -102 and -188, the rank offer's -60 gives -152 and -238.
    float buttonsY;
    // Held by reference, which is sound because the two panel shapes are constants that last as
    // long as the program. Don't pass a temporary that has to outlive the call.
    const PanelShape& panel;
};

// The two ways on from a continue offer, the gold and the video, and the way out.
void BuildContinueButtons(UIManager& ui, platform::Node& popup, const ResourceManager& r, const ContinueParts& parts,
                          platform::Image** adText) {
    const std::string prefix = parts.prefix;
    platform::Node& gold = PressPicture(popup, prefix + "ContinueGoldButton", pic::goldButton, {0.0f, parts.buttonsY}, [] {
        if (GameMaster* master = Master()) master->OnClickedContinueButton();
    });
    Label(gold, "Price", {30.0f, 2.0f}, Look(44, {200.0f, 64.0f}), std::to_string(parts.price));
    *adText = &Picture(popup, "VideoText", r.rankContinueAdTurnEN, {0.0f, parts.buttonsY - 92.0f});
    // Both offers share the same handlers, for gold, for video and for giving up. None of them is
    // told which popup was pressed.
    platform::Node& video = PressPicture(popup, prefix + "ContinueVideoButton", pic::videoButton, {0.0f, parts.buttonsY - 178.0f}, [] {
        if (PlayerInfoManager* player = Player()) player->OnClickedRewardToContinueButton();
    });
    ui.captions.emplace_back(&Label(video, "Caption", {34.0f, 2.0f}, Look(34, {220.0f, 56.0f})), Code::RewardAdShort);
    PressPicture(popup, prefix + "GiveUpButton", pic::closeButton, parts.panel.CloseAt(), [] {
        if (GameMaster* master = Master()) master->OnClickedGiveUpButton();
    });
}

void BuildContinuePopup(UIManager& ui, platform::Node& game, const ResourceManager& r) {
    platform::Node& popup = Popup(game, "GameContinue", shortPanel, &ui.tweenPositionPopupContinue);
    ui.objGameContinueFrame = &popup;
    // This popup has no ribbon; the picture of the extra turns takes the ribbon's place on the
    // panel's edge.
    ui.imageContinueMoreTurn = &Picture(popup, "MoreLimit", r.moreTurnSprite, {0.0f, shortPanel.RibbonY()});
    Picture(popup, "Character", pic::warnCharacter, {0.0f, 165.0f});
    // adText is written without a null test, so it must point at a real field, unlike the slideIn
    // of Popup().
    BuildContinueButtons(ui, popup, r, {"", DataMaster::continueValue, -10.0f, shortPanel}, &ui.imageContinueAdText);
}

void BuildRankContinuePopup(UIManager& ui, platform::Node& game, const ResourceManager& r) {
    platform::Node& popup = Popup(game, "RankGameContinue", tallPanel, &ui.tweenPositionPopupRankContinue);
    ui.objRankGameContinueFrame = &popup;
    ui.imageContinueRankMoreTurn = &Picture(popup, "MoreLimit", r.moreTurnRankSprite, {0.0f, tallPanel.RibbonY()});
    ui.imageRankModeContinueMark = &Picture(popup, "RankMark", r.rankModeMarkBigSprites[0], {0.0f, 280.0f}, 1.0f, false);
    ui.textRankModeContinueDesc = &Label(popup, "Description", {0.0f, 250.0f}, PanelLook(32, {520.0f, 80.0f}));
    Picture(popup, "BestStar", pic::scoreStar, {-150.0f, 150.0f});
    ui.textRankModeContinueBestScore = &Label(popup, "BestScore", {20.0f, 150.0f}, PanelLook(40, {280.0f, 56.0f}));
    ui.captions.emplace_back(&Label(popup, "ScoreCaption", {-150.0f, 75.0f}, PanelLook(28, {160.0f, 40.0f})), Code::Score);
    ui.textRankModeContinueScore = &Label(popup, "Score", {20.0f, 75.0f}, PanelLook(40, {280.0f, 56.0f}));
    // Going on in a rank stage is priced at twice the normal value. The taller panel also moves
    // the close button up from y 288 to 378.
    BuildContinueButtons(ui, popup, r, {"Rank", DataMaster::continueValue * 2, -60.0f, tallPanel}, &ui.imageRankContinueAdText);
}

void BuildRankClearPopup(UIManager& ui, platform::Node& game, const ResourceManager& r) {
    platform::Node& popup = Popup(game, "RankGameClear", tallPanel, &ui.tweenPositionPopupRankClear);
    ui.objRankGameClearFrame = &popup;
    ui.imageRankModeClearTitle = &Picture(popup, "ModeTitle", r.rankModeTitleENSprites[0], {0.0f, tallPanel.RibbonY()});

    platform::Image& glow = Picture(popup, "ScoreGlow", pic::sparkle, {0.0f, 230.0f}, 2.4f, false);
    ui.objRankModeClearEffect = &glow.GetNode();
    ui.tweenScaleNewRecordEffect = &Scale(glow.GetNode(), 1.0f, 2.4f, 0.5f);
    ui.captions.emplace_back(&Label(popup, "ScoreCaption", {0.0f, 290.0f}, PanelLook(30, {300.0f, 44.0f})), Code::Score);
    LabelLook score = Look(64, {420.0f, 80.0f}, {1.0f, 0.82f, 0.25f, 1.0f});
    score.outline = {0.42f, 0.2f, 0.04f, 1.0f};
    score.outlineWidth = 4.0f;
    ui.textRankModeClearScore = &Label(popup, "Score", {0.0f, 230.0f}, score, "0");

    platform::Image& isNew = Picture(popup, "NewRecord", pic::newRecord, {170.0f, 290.0f}, 0.7f, false);
    ui.objRankModeClearNew = &isNew.GetNode();
    ui.tweenAlphaNewRecord = &Fade(isNew.GetNode(), 0.0f, 1.0f, 0.3f);
    ui.tweenScaleNewRecord = &Scale(isNew.GetNode(), 1.6f, 0.7f, 0.3f);
    // A second fade on the same node, for the pulse after the mark has appeared. It starts from
    // alpha 1.0, where the first fade ends, so there is no jump, and PingPong swings it between
    // 1.0 and 0.4. The two must not run at once, since both write the node's alpha.
    ui.tweenAlphaNewRecordAfter = &Fade(isNew.GetNode(), 1.0f, 0.4f, 0.6f);
    ui.tweenAlphaNewRecordAfter->style = platform::TweenStyle::PingPong;
    // The end of the first fade hands over to the UIManager. The callback holds a reference to it,
    // so the UIManager has to outlive these tweens.
    ui.tweenAlphaNewRecord->onFinished.push_back([&ui] { ui.StartTweenAlphaRankNewMark(); });

    Picture(popup, "BestStar", pic::scoreStar, {-120.0f, 140.0f});
    ui.textRankModeClearBestScore = &Label(popup, "BestScore", {40.0f, 140.0f}, PanelLook(40, {280.0f, 56.0f}));

    platform::Image& mark = Picture(popup, "GradeMark", r.rankModeMarkBigSprites[0], {0.0f, -10.0f}, 1.0f, false);
    ui.imageRankModeClearMark = &mark;
    ui.tweenAlphaNewRecordGrade = &Fade(mark.GetNode(), 0.0f, 1.0f, 0.3f);
    ui.tweenScaleNewRecordGrade = &Scale(mark.GetNode(), 2.0f, 1.0f, 0.4f);
    // Hooked to the scale because it is the longer of the mark's two tweens, 0.4 s against 0.3 s.
    // Started together, the grade is fully opaque and at its final size before the record effect
    // is called for.
    ui.tweenScaleNewRecordGrade->onFinished.push_back([&ui] { ui.ShowRankRecordEffect(); });
    ui.objRankRecordEffect = &Picture(popup, "GradeSparkle", pic::sparkle, {0.0f, -10.0f}, 1.8f, false).GetNode();
    ui.imageRankModeClearPer = &Picture(popup, "GradeShare", r.rankModePerSprites[0], {0.0f, -120.0f}, 1.0f, false);

    PressPicture(popup, "RankClearLobbyButton", pic::homeButton, {-110.0f, tallPanel.ButtonRowY()}, [] {
        if (MenuManager* menu = MenuManager::GetInstance()) menu->OnClickStageEndButton();
    });
    PressPicture(popup, "RankClearRetryButton", pic::retryButton, {110.0f, tallPanel.ButtonRowY()}, [] {
        if (GameMaster* master = Master()) master->OnClickedRetryButton();
    });
    // Raised 120 above the button row, to y -215, and centred between the two buttons below it.
    PressPicture(popup, "RankClearMyRankButton", art::lobbyart::rankIcon, {0.0f, tallPanel.ButtonRowY() + 120.0f}, [] {
        if (GameMaster* master = Master()) master->OnClickedShowMyRankButton();
    });
}

void BuildWelcomePopup(UIManager& ui, platform::Node& game, const ResourceManager& r) {
    // Null for the slide means the UIManager keeps no pointer to it, and the last argument adds
    // the dimmer for a popup lying over another.
    platform::Node& popup = Popup(game, "WelcomePopup", shortPanel, nullptr, true);
    ui.objWelcomePopUp = &popup;
    Ribbon(ui, popup, shortPanel, Code::Welcome);
    Picture(popup, "Character", pic::happyCharacter, {0.0f, 160.0f}, 0.9f);
    ui.captions.emplace_back(&Label(popup, "Caption", {0.0f, 40.0f}, PanelLook(36, {520.0f, 56.0f})), Code::WelcomeBonus);
    // What stage 1's first clear gives, by booster kind.
    const std::pair<DataMaster::ItemType, const char*> gifts[] = {
        {DataMaster::ItemType::Hammer, "x1"}, {DataMaster::ItemType::Pallette, "x2"}, {DataMaster::ItemType::BombM, "x2"}};
    // Three gifts at a step of 170 stand at -170, 0 and 170, centred on the panel. Adding a gift
    // needs a new start or step to keep the row centred.
    float x = -170.0f;
    for (const auto& [type, count] : gifts) {
        // The item type's number names the nodes and also picks the icon, so each type here needs
        // an entry in itemIcons. The counts are only text; changing them does not alter what is
        // given.
        const std::string name = "Gift" + std::to_string(ToInt(type));
        Icon(popup, name, r.itemIcons[ToInt(type)], {x, -70.0f}, 100.0f);
        Label(popup, name + "Count", {x + 34.0f, -130.0f}, PanelLook(34, {100.0f, 48.0f}), count);
        x += 170.0f;
    }
    platform::Node& close = PressPicture(popup, "WelcomeCloseButton", pic::resumeButton, {0.0f, shortPanel.ButtonRowY()}, [] {
        if (GameMaster* master = Master()) master->OnClickedCloseWelcome();
    });
    ui.captions.emplace_back(&Label(close, "Caption", {0.0f, 4.0f}, Look(36, {260.0f, 60.0f})), Code::OK);
}

}  // namespace

// Meant to run once for a UIManager: a second run would append the captions again and point the
// fields at a second set of popups. The welcome popup is built last so that it lies over the other
// five.
void BuildResultPopups(UIManager& ui, platform::Node& game, const ResourceManager& r) {
    BuildClearPopup(ui, game, r);
    BuildGameOverPopup(ui, game, r);
    BuildContinuePopup(ui, game, r);
    BuildRankContinuePopup(ui, game, r);
    BuildRankClearPopup(ui, game, r);
    BuildWelcomePopup(ui, game, r);
}

}  // namespace hudsetup
