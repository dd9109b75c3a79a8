// The star box's and the collection's popups filled in: the box with its glow, shadow, cards and
// buttons; the collection's list of card and set slots with the store's box button; the card
// view; and the set reward's gold with its video.
#include <string>

#include "art/LobbyPictures.h"
#include "core/PlayerInfoManager.h"
#include "core/ResourceManager.h"
#include "lobby/SlotCollect.h"
#include "lobby/StarBoxDraw.h"
#include "platform/Node.h"
#include "platform/ScrollView.h"
#include "platform/Tween.h"
#include "platform/Widgets.h"
#include "scene/HudBuilder.h"
#include "scene/LobbyBuilder.h"
#include "scene/LobbyParts.h"

namespace lobbysetup {

namespace {

using Code = TextMaster::TextCode;

// The star box, in the big panel's pixels.
constexpr platform::Vec2 boxAt{0.0f, 0.0f};
constexpr platform::Vec2 shadowAt{0.0f, -72.0f};
constexpr float glowScale = 1.6f;
constexpr float glowAlpha = 0.7f;
constexpr platform::Vec2 cardsAt{0.0f, 176.0f};
constexpr platform::Vec2 collectGetAt{0.0f, -140.0f};
// Four buttons share this spot: the two open buttons and the two collection buttons. At most one
// of them should be active at a time.
constexpr platform::Vec2 openAt{0.0f, -240.0f};
constexpr platform::Vec2 goldBoxAt{-150.0f, -340.0f};
constexpr platform::Vec2 videoBoxAt{150.0f, -340.0f};
// Midway between the gold and video buttons and on their row; the doubling button and the x2 text
// both use it.
constexpr platform::Vec2 doubleAt{0.0f, -340.0f};
constexpr float tweenSeconds = 0.4f;

// The collection: rows of a set's three cards and its reward slot, in a list that scrolls.
constexpr platform::Vec2 listAt{0.0f, 10.0f};
constexpr platform::Vec2 listSize{600.0f, 600.0f};
// The list is 600 high, so four rows fit in view at once.
constexpr float rowHeight = 150.0f;
constexpr float cardScale = 0.85f;
// Indexed by a card's place in its set, so it needs an entry for each of cardsPerSet; the columns
// are 120 apart.
constexpr float cardX[] = {-215.0f, -95.0f, 25.0f};
constexpr float setX = 180.0f;
// Measured inside the card's node, which is scaled by cardScale: 34 across becomes 28.9 in the
// list.
constexpr platform::Vec2 newMarkAt{34.0f, 48.0f};
constexpr platform::Vec2 rewardTextAt{0.0f, 60.0f};
constexpr platform::Vec2 giftAt{0.0f, 16.0f};
constexpr float giftScale = 0.55f;
constexpr platform::Vec2 goldTextAt{0.0f, -28.0f};
constexpr platform::Vec2 getButtonAt{0.0f, -58.0f};
constexpr float getButtonScale = 0.4f;
constexpr platform::Vec2 rewardMarkAt{44.0f, 34.0f};
constexpr platform::Vec2 doneMarkAt{30.0f, -10.0f};
constexpr float slotPulse = 1.08f;
constexpr platform::Vec2 storeBoxAt{0.0f, -352.0f};
constexpr platform::Vec2 cardViewAt{0.0f, -10.0f};
constexpr platform::Vec2 cardTitleAt{0.0f, -160.0f};
constexpr platform::Vec2 rewardGoldAt{0.0f, 30.0f};
constexpr platform::Vec2 rewardDoubleAt{0.0f, -110.0f};
constexpr platform::Color newMarkColor{1.0f, 0.3f, 0.35f, 1.0f};

// The popup must already exist and have a child named Panel, since the result of Find is used
// directly.
platform::Node& PanelOf(platform::Node* popup) { return *popup->Find("Panel"); }

// Sets only font size and box size; the rest of the look keeps its defaults.
hudsetup::LabelLook Look(int fontSize, platform::Vec2 size) {
    hudsetup::LabelLook look;
    look.fontSize = fontSize;
    look.size = size;
    return look;
}

// Switches a newly made button off and passes its node on, so that building, hiding and storing
// fit in one assignment.
platform::Node& Hidden(platform::Button& button) {
    button.GetNode().SetActive(false);
    return button.GetNode();
}

// Fills the star box panel and stores each piece in the player. Nothing is played here: the tweens
// are only created, and the buttons are left inactive for the popup's own flow to show.
void BuildStarBox(PlayerInfoManager& player, const ResourceManager& r) {
    platform::Node& panel = PanelOf(player.objStarRewardPopup);
    // Built at scale 0, the value its tween starts from, so the glow stays unseen until that tween
    // runs.
    platform::Image& glow = hudsetup::Picture(panel, "BoxEffect", r.dailyStarSprite, boxAt, 0.0f);
    glow.GetNode().alpha = glowAlpha;
    player.tweenScaleStarRewardBoxEffect = &hudsetup::Scale(glow.GetNode(), 0.0f, glowScale, tweenSeconds);
    platform::Node& shadow = hudsetup::Picture(panel, "BoxShadow", art::lobbyart::boxShadow, shadowAt).GetNode();
    player.tweenScaleStarRewardBoxShadow = &hudsetup::Scale(shadow, 0.0f, 1.0f, tweenSeconds);
    // The picture was made at full size, so it is brought down by hand to the tween's starting
    // scale.
    shadow.localScale = {0.0f, 0.0f, 1.0f};
    player.imageStarRewardBox = &hudsetup::Picture(panel, "Box", r.starRewardBoxCloseSprite, boxAt);
    // Card and tween share an index: 0 is the character card, anything after it a booster card.
    // All lie at the same place with no sprite yet, at scale 0.
    for (std::size_t i = 0; i < player.imageStarRewardCards.size(); ++i) {
        platform::Image& card = hudsetup::Picture(panel, i == 0 ? "CharacterCard" : "BoosterCard", {}, cardsAt, 0.0f, false);
        player.imageStarRewardCards[i] = &card;
        player.tweenScaleStarRewardCards[i] = &hudsetup::Scale(card.GetNode(), 0.0f, 1.0f, tweenSeconds);
    }
    player.textCollectGet = &PopupText(panel, "CollectGet", {}, collectGetAt, 30);
    player.textCollectGet->size = {560.0f, 100.0f};

    using P = PlayerInfoManager;
    // Turns a member function into a click callback. The handler is captured by value because the
    // parameter is gone once press returns; the player is captured by reference and must outlive
    // the buttons.
    auto press = [&player](void (P::*handler)()) { return [&player, handler] { (player.*handler)(); }; };
    player.objStarRewardOKButton = &Hidden(LabelButton(panel, "StarRewardOKButton", Text(Code::Open), openAt,
                                                       press(&P::OnClickedOpenStarReward), true));
    // Same label and place as the button above, but it opens the box through the gold handler.
    player.objStarRewardBuyOKButton = &Hidden(LabelButton(panel, "StarRewardBuyOKButton", Text(Code::Open), openAt,
                                                          press(&P::OnClickedOpenStarRewardGold), true));
    // Either new-card button leads to the collection, where the new card waits marked.
    auto toCollection = [&player] {
        // The star box popup closes before the collection opens, so the two are not left open
        // together.
        player.HideStarRewardPopup();
        player.ShowCollectPopup();
    };
    player.objNewCollectionButton = &Hidden(LabelButton(panel, "NewCollectionButton", Text(Code::Collection), openAt, toCollection));
    player.objNewCollectionSetButton =
        &Hidden(LabelButton(panel, "NewCollectionSetButton", Text(Code::Collection), openAt, toCollection, true));
    // The label is the price as a number, read from the constant once, when the button is built.
    platform::Button& gold = LabelButton(panel, "StarRewardGoldButton", std::to_string(P::starBoxGoldPrice), goldBoxAt,
                                         press(&P::OnClickedStarRewardGoldButton), true);
    hudsetup::Icon(gold.GetNode(), "Coin", r.coinIconSprite, {-70.0f, 4.0f}, 40.0f);
    player.objStarRewardGoldButton = &Hidden(gold);
    player.objStarRewardAdButton = &Hidden(LabelButton(panel, "StarRewardAdButton", Text(Code::RewardAdShort), videoBoxAt,
                                                       press(&P::OnClickedStarRewardAdButton)));
    player.objStarRewardDoubleAdButton = &Hidden(LabelButton(panel, "StarRewardDoubleAdButton", "x2  " + Text(Code::RewardAdShort),
                                                             doubleAt, press(&P::OnClickedRewardToCollectFailDoubleButton)));
    // Lies exactly where the doubling button is, so it should be shown in that button's place and
    // not beside it.
    player.objStarRewardDoubleText = &hudsetup::Label(panel, "StarRewardDoubleText", doubleAt, Look(40, {200.0f, 60.0f}), "x2", false).GetNode();
}

// Places a card by its number, counted from 0. With three cards to a set, card 4 gives row 1 and
// column 1: x is -95 and y is -150 * 1.5 = -225, the middle of the second row.
SlotCollect& CardSlot(platform::Node& content, int card, const ResourceManager& r) {
    const int row = card / StarBoxDraw::cardsPerSet;
    platform::Node& node = hudsetup::Group(content, "CollectCard" + std::to_string(card),
                                           {cardX[card % StarBoxDraw::cardsPerSet], -rowHeight * (static_cast<float>(row) + 0.5f)});
    auto& slot = node.AddComponent<SlotCollect>();
    slot.collectNum = card;
    platform::Image& picture = node.AddComponent<platform::Image>();
    // A card without a picture of its own borrows entry 0, which therefore has to exist.
    picture.sprite = r.collectSprites[r.collectSprites.Contains(card) ? card : 0];
    // The size comes from the sprite, so the sprite must be assigned first.
    picture.SetNativeSize();
    node.localScale = {cardScale, cardScale, 1.0f};
    node.AddComponent<platform::Button>().onClick = [&slot] { slot.OnClickedCollectButton(); };
    slot.imageCollect = &picture;
    // On a card this field is the NEW label; on a set slot the same field holds the check mark.
    slot.objNewMark = &hudsetup::Label(node, "New", newMarkAt, Look(24, {80.0f, 30.0f}), "NEW", false).GetNode();
    slot.objNewMark->GetComponent<platform::Text>()->color = newMarkColor;
    return slot;
}

// Places a set's reward slot to the right of its cards, using the same half-row offset, so set 1
// also lands at y = -225 beside cards 3 to 5.
SlotCollect& SetSlot(platform::Node& content, int set, const ResourceManager& r) {
    platform::Node& node = hudsetup::Group(content, "SetSlot" + std::to_string(set),
                                           {setX, -rowHeight * (static_cast<float>(set) + 0.5f)});
    auto& slot = node.AddComponent<SlotCollect>();
    // Set slots are numbered from firstSetSlot on, which lets the click handler they share with
    // the cards tell the two apart.
    slot.collectNum = PlayerInfoManager::firstSetSlot + set;
    slot.textReward = &hudsetup::Label(node, "Reward", rewardTextAt, Look(20, {140.0f, 30.0f}));
    slot.imageCollect = &hudsetup::Picture(node, "Gift", r.giftOffSprite, giftAt, giftScale);
    // Only the gift picture pulses, from 0.55 to 0.594, so the texts and the button around it stay
    // still.
    slot.tweenScaleSlot = &hudsetup::Scale(slot.imageCollect->GetNode(), giftScale, giftScale * slotPulse, tweenSeconds);
    slot.tweenScaleSlot->style = platform::TweenStyle::PingPong;
    slot.textCollect = &hudsetup::Label(node, "Gold", goldTextAt, Look(20, {140.0f, 26.0f}), std::to_string(StarBoxDraw::SetReward(set)));
    platform::Image& get = hudsetup::Picture(node, "CollectSet" + std::to_string(set), r.collectGetButtonOffSprite, getButtonAt,
                                             getButtonScale);
    // Lets the picture receive the touch for the button added to it; the rest of the slot has no
    // click action.
    get.raycastTarget = true;
    get.GetNode().AddComponent<platform::Button>().onClick = [&slot] { slot.OnClickedCollectButton(); };
    slot.imageGetButton = &get;
    slot.imageRewardMark = &hudsetup::Picture(node, "RewardMark", r.collectRewardMarkEn, rewardMarkAt, 0.35f, false);
    slot.objNewMark = &hudsetup::Picture(node, "Done", art::lobbyart::checkMark, doneMarkAt, 0.6f, false).GetNode();
    return slot;
}

// Fills three popups: the collection list, the single card view and the set reward. Their panels
// must all exist beforehand.
void BuildCollection(PlayerInfoManager& player, const ResourceManager& r) {
    platform::Node& panel = PanelOf(player.objCollectPopup);
    platform::Node& view = hudsetup::Group(panel, "CollectList", listAt);
    auto& viewport = view.AddComponent<platform::Image>();
    viewport.SetSize(listSize);
    viewport.color = {1.0f, 1.0f, 1.0f, 0.0f};
    auto& scroll = view.AddComponent<platform::ScrollView>();
    // The content's origin is lifted 300, from the centre of the view to its top edge, because the
    // slots are placed downwards from 0. The first row's centre then falls 75 below that edge.
    platform::Node& content = hudsetup::Group(view, "CollectContent", {0.0f, listSize.y * 0.5f});
    scroll.content = &content;
    scroll.viewportSize = listSize;
    scroll.contentHeight = rowHeight * StarBoxDraw::setCount;
    player.scrollRectCollect = &scroll;

    // Empties the lists so that pointers from an earlier build do not stay in front of the new
    // ones.
    player.slotCollects.clear();
    player.slotCollectSets.clear();
    // Cards are added in number order, so a card's index in the list is its number.
    for (int card = 0; card < StarBoxDraw::cardCount; ++card) player.slotCollects.push_back(&CardSlot(content, card, r));
    // The index here is the plain set number, without the firstSetSlot offset that the slot's
    // collectNum carries.
    for (int set = 0; set < StarBoxDraw::setCount; ++set) player.slotCollectSets.push_back(&SetSlot(content, set, r));
    // Starts at the top, set once the content and its height are known.
    scroll.SetVerticalNormalizedPosition(1.0f);

    // Uses storeBoxGoldPrice, a separate constant from the price on the star box's own gold
    // button.
    platform::Button& box = LabelButton(panel, "CollectGoldBoxButton", std::to_string(PlayerInfoManager::storeBoxGoldPrice), storeBoxAt,
                                        [&player] { player.OnClickedBuyStarReward(); }, true);
    hudsetup::Icon(box.GetNode(), "Box", r.starRewardBoxCloseSprite, {-76.0f, 4.0f}, 56.0f);
    player.objCollectGoldBoxButton = &box.GetNode();

    platform::Node& cardView = PanelOf(player.objCollectInfoPopup);
    // Entry 0 is only a starting picture, until a card is chosen.
    player.imageCollectBig = &hudsetup::Picture(cardView, "CollectBig", r.collectSprites[0], cardViewAt);
    player.textCollectTitle = &PopupText(cardView, "CollectTitle", {}, cardTitleAt, 26);
    player.textCollectTitle->size = {400.0f, 40.0f};

    platform::Node& reward = PanelOf(player.objCollectRewardPopup);
    // Coin and amount share one height and sit on either side of the centre, at -90 and 40.
    hudsetup::Icon(reward, "Coin", r.coinIconSprite, {-90.0f, rewardGoldAt.y}, 64.0f);
    player.textCollectRewardText = &PopupText(reward, "Gold", {}, {40.0f, rewardGoldAt.y}, 44);
    player.textCollectRewardText->size = {220.0f, 70.0f};
    player.objStarCollectRewardDoubleAdButton = &LabelButton(reward, "CollectRewardDoubleAdButton", "x2  " + Text(Code::RewardAdShort),
                                                             rewardDoubleAt, [&player] { player.OnClickedRewardToCollectCompDoubleButton(); })
                                                     .GetNode();
}

}  // namespace

// The two halves set different fields of the player and do not depend on each other's order.
void BuildStarBoxContents(PlayerInfoManager& player, const ResourceManager& r) {
    BuildStarBox(player, r);
    BuildCollection(player, r);
}

}  // namespace lobbysetup
