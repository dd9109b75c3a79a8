// The shop's popups filled in: the store's products, the special shop of event packages with
// their sold-out covers, the package and remove-ads offers, the booster refill and the notices.
// Every product button asks the purchase client through the wait frame.
#include <array>
#include <string>
#include <string_view>

#include "core/PlayerInfoManager.h"
#include "core/ResourceManager.h"
#include "lobby/MenuManager.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/ScrollView.h"
#include "platform/Tween.h"
#include "platform/Widgets.h"
#include "platform/outside/LocalOutsideClients.h"
#include "scene/HudBuilder.h"
#include "scene/LobbyBuilder.h"
#include "scene/LobbyParts.h"
#include "scene/OutsideSetup.h"

namespace lobbysetup {

namespace {

using Code = TextMaster::TextCode;

// The gold column sits at -150 and the package column at +150, so one constant keeps the two
// mirrored about the panel's middle.
constexpr float columnX = 150.0f;
constexpr float firstRowY = 250.0f;
// Row i stands at 250 - 112 * i. The fifth gold row lands at -198, which still clears the two
// buttons at -330.
constexpr float rowSpacing = 112.0f;
constexpr float captionAbove = 26.0f;
constexpr float buttonBelow = 24.0f;
constexpr float productButtonScale = 0.7f;
constexpr platform::Vec2 storeVideoAt{-150.0f, -330.0f};
constexpr platform::Vec2 specialShopAt{150.0f, -330.0f};
constexpr platform::Vec2 packageCellSize{290.0f, 300.0f};
// Neighbouring cells are 300 apart across and 330 down. With cells of 290 by 300 that leaves gaps
// of 10 and 30, so a larger packageCellSize needs these positions moved too.
constexpr std::array<platform::Vec2, PlayerInfoManager::packageCount> packageCells{{
    {-150.0f, 150.0f}, {150.0f, 150.0f}, {-150.0f, -180.0f}, {150.0f, -180.0f}}};
constexpr float boosterIconSide = 48.0f;
// Five boosters at this spacing take 270, which fits the 290 width of a package cell.
constexpr float boosterIconSpacing = 54.0f;
constexpr platform::Color cellColor{1.0f, 1.0f, 1.0f, 0.18f};
constexpr platform::Color soldOutColor{0.08f, 0.05f, 0.12f, 0.78f};
constexpr platform::Vec2 noticePictureAt{0.0f, 20.0f};
constexpr platform::Vec2 goldRewardAt{0.0f, 20.0f};
constexpr platform::Vec2 offerRowAt{0.0f, 40.0f};
constexpr int offerBoosterCells = 4;
constexpr float offerSpacing = 120.0f;
constexpr float offerIconSide = 72.0f;
constexpr platform::Vec2 offerBuyAt{0.0f, -110.0f};
constexpr platform::Vec2 removeAdsBuyAt{0.0f, -110.0f};
constexpr platform::Vec2 itemIconAt{-170.0f, 30.0f};
constexpr platform::Vec2 itemNameAt{60.0f, 80.0f};
constexpr platform::Vec2 itemTextAt{60.0f, 10.0f};
constexpr platform::Vec2 itemCountAt{-120.0f, -20.0f};
constexpr platform::Vec2 itemBuyAt{-120.0f, -115.0f};
constexpr platform::Vec2 itemVideoAt{130.0f, -115.0f};
// The item popup's panel is moved by this distance, from below its resting place, when it slides.
constexpr float itemAddSlide = 120.0f;
constexpr float itemAddSlideSeconds = 0.3f;

// What the store sells in its two columns, with the caption a player reads over each button.
struct StoreProduct {
    // The key the purchase client knows the product by. It is used both to look up the price and
    // to buy.
    std::string_view id;
    // Names the button node, and with "Cell" added also the group around it, as in
    // BuyGold1ButtonCell.
    std::string_view button;
    int gold;  // 0: the caption is a text of the table
    Code caption;
};
// The amounts come from DataMaster's constants, so the captions follow them. As long as an amount
// is above 0, StoreCell shows the number and leaves the caption code unread.
constexpr std::array<StoreProduct, 5> goldProducts{{
    {"gold_01", "BuyGold1Button", DataMaster::buyGold1Value, Code::Coin},
    {"gold_02", "BuyGold2Button", DataMaster::buyGold2Value, Code::Coin},
    {"gold_03", "BuyGold3Button", DataMaster::buyGold3Value, Code::Coin},
    {"gold_04", "BuyGold4Button", DataMaster::buyGold4Value, Code::Coin},
    {"gold_05", "BuyGold5Button", DataMaster::buyGold5Value, Code::Coin},
}};
// A gold of 0 makes StoreCell take the caption from the text table and leave out the coin.
// BuildStore looks for the id remove_ads in this list, so changing it here means changing it there
// and in BuildRemoveAdsOffer.
constexpr std::array<StoreProduct, 4> packageProducts{{
    {"package_01", "BuyPackage1Button", 0, Code::Package1},
    {"package_02", "BuyPackage2Button", 0, Code::Package2},
    {"package_03", "BuyPackage3Button", 0, Code::Package3},
    {"remove_ads", "BuyRemoveAdsButton", 0, Code::RemoveAds},
}};
// The index is the package's number everywhere in this file: entry i goes with packageCells[i],
// the cover at i in objPackageBlackSlots and objRecommandPackages[i]. Reordering the ids alone
// would put products under the wrong cover.
constexpr std::array<std::string_view, PlayerInfoManager::packageCount> eventProducts{
    "event_package_01", "event_package_02", "event_package_03", "event_package_04"};
// The order is that of the booster index, which r.itemIcons and the booster counts are read by as
// well. The two bombs have to stay at 3 and 4, because the package offer joins those two in one
// cell.
constexpr std::array<Code, PlayerInfoManager::itemCount> itemNames{Code::ItemHammer, Code::ItemRainbow, Code::ItemColorLight,
                                                                    Code::ItemBomb, Code::ItemBombM};
// Runs parallel to itemNames: BuildItemAdd reads both with the same index.
constexpr std::array<Code, PlayerInfoManager::itemCount> itemTexts{Code::ItemHammerText, Code::ItemRainbowText,
                                                                    Code::ItemColorLightText, Code::ItemBombText,
                                                                    Code::ItemBombMText};

// Both pointers are used unchecked, so the popup must already be built and must have a child named
// Panel before its contents are filled in.
platform::Node& PanelOf(platform::Node* popup) { return *popup->Find("Panel"); }

// The store's price text of a product, as the purchase client knows it.
std::string PriceOf(platform::Scene& scene, std::string_view id) {
    // The price is read once, while the button is being built, so the purchase client must be
    // registered by then for its price to appear.
    if (auto* clients = scene.Managers().Find<platform::LocalOutsideClients>()) {
        for (const platform::ProductDefinition& product : clients->Purchases().Products()) {
            if (product.id == id) return product.price;
        }
    }
    // Reached when no purchase client is registered or when its list lacks this id. The button
    // then still has a readable label.
    return Text(Code::Open);
}

// The box is 280 wide so that a caption stays within a package cell of 290. Callers with less room
// shrink the size afterwards, as BoosterRow does.
hudsetup::LabelLook CaptionLook(int fontSize = 24) {
    hudsetup::LabelLook look;
    look.fontSize = fontSize;
    look.size = {280.0f, 40.0f};
    return look;
}

// Shared by the store, the special shop and both offers, so that price lookup and purchase binding
// use the same id. The scale applies to the button's node, and so to its label as well.
platform::Button& BuyButton(platform::Scene& scene, platform::Node& parent, std::string_view id, std::string name,
                            platform::Vec2 at, float scale = productButtonScale) {
    // The click handler is left empty here, because BindPurchaseButton supplies it two lines on.
    platform::Button& button = LabelButton(parent, std::move(name), PriceOf(scene, id), at, {}, true);
    button.GetNode().localScale = {scale, scale, 1.0f};
    BindPurchaseButton(scene, button, std::string(id));
    return button;
}

// One product of the store: its caption, the coin before a gold amount, and its price button.
platform::Button& StoreCell(platform::Scene& scene, platform::Node& panel, const StoreProduct& product, platform::Vec2 at,
                            const ResourceManager& r) {
    // Caption, coin and button are placed relative to this group, so moving the cell moves the
    // three together.
    platform::Node& cell = hudsetup::Group(panel, std::string(product.button) + "Cell", at);
    // For a gold product the amount itself is the caption. With gold at 0, as for package_01, the
    // text comes from the table.
    const std::string caption = product.gold > 0 ? std::to_string(product.gold) : Text(product.caption);
    InPlayerLanguage(hudsetup::Label(cell, "Caption", {0.0f, captionAbove}, CaptionLook(), caption));
    if (product.gold > 0) hudsetup::Icon(cell, "Coin", r.coinIconSprite, {-100.0f, captionAbove}, 36.0f);
    // The button is returned so that BuildStore can wrap its click handler for remove_ads.
    return BuyButton(scene, cell, product.id, std::string(product.button), {0.0f, -buttonBelow});
}

// Fills the charge popup with gold on the left and packages on the right, then adds the video and
// special shop buttons below the columns.
void BuildStore(platform::Scene& scene, PlayerInfoManager& player, MenuManager& menu, const ResourceManager& r) {
    platform::Node& panel = PanelOf(player.objChargePopup);
    for (std::size_t i = 0; i < goldProducts.size(); ++i) {
        StoreCell(scene, panel, goldProducts[i], {-columnX, firstRowY - rowSpacing * static_cast<float>(i)}, r);
    }
    for (std::size_t i = 0; i < packageProducts.size(); ++i) {
        platform::Button& button =
            StoreCell(scene, panel, packageProducts[i], {columnX, firstRowY - rowSpacing * static_cast<float>(i)}, r);
        // The check goes by id and not by position, so the package rows can be reordered without
        // touching it.
        if (packageProducts[i].id != "remove_ads") continue;
        // Ads removed already: the button tells the player they own it instead of buying again.
        player.objiAPButton = button.GetNode().Parent();
        // The purchase handler is copied into the lambda before the assignment replaces it;
        // calling button.onClick from inside would make it call itself. Ownership is asked at the
        // click, so ads removed after the shop was built are taken into account. The player is
        // held by reference and must outlive the button.
        button.onClick = [&player, buy = button.onClick] {
            if (player.IsRemovedAds()) {
                player.OnClickedRemoveAdsButton();
            } else {
                buy();
            }
        };
    }
    // The button's node is kept on the player so that code outside this builder can reach it.
    player.objStoreAdButton = &LabelButton(panel, "StoreAdButton", Text(Code::RewardAdShort), storeVideoAt,
                                           [&player] { player.OnClickedRewardToGoldButton(); })
                                   .GetNode();
    LabelButton(panel, "SpecialShopButton", Text(Code::SpecialItem), specialShopAt, [&menu] { menu.ShowChargePopup(); });
}

// The five boosters of a package in a row, each with its count.
void BoosterRow(platform::Node& parent, const std::array<int, PlayerInfoManager::itemCount>& counts, const ResourceManager& r) {
    // The factor 2 centres five icons: they stand at -108, -54, 0, 54 and 108. It is half of
    // itemCount - 1, so another booster count needs another factor.
    const float firstX = -boosterIconSpacing * 2.0f;
    for (int i = 0; i < PlayerInfoManager::itemCount; ++i) {
        const float x = firstX + boosterIconSpacing * static_cast<float>(i);
        hudsetup::Icon(parent, "Booster" + std::to_string(i + 1), r.itemIcons[i], {x, 10.0f}, boosterIconSide);
        // Label returns the text it made, and its box is cut from 280 to the icon spacing of 54 so
        // that neighbouring counts do not overlap.
        hudsetup::Label(parent, "Count" + std::to_string(i + 1), {x, -30.0f}, CaptionLook(20),
                        "x" + std::to_string(counts[static_cast<std::size_t>(i)]))
            .size = {boosterIconSpacing, 30.0f};
    }
}

void BuildSpecialShop(platform::Scene& scene, PlayerInfoManager& player, const ResourceManager& r) {
    platform::Node& panel = PanelOf(player.objSpecialShopPopup);
    // The covers are found by package index, so the list has to start empty; leftovers from an
    // earlier build would shift the new ones.
    player.objPackageBlackSlots.clear();
    for (std::size_t i = 0; i < packageCells.size(); ++i) {
        const std::string number = std::to_string(i + 1);
        platform::Node& cell = hudsetup::Group(panel, "EventPackage" + number, packageCells[i]);
        platform::Image& back = cell.AddComponent<platform::Image>();
        back.SetSize(packageCellSize);
        back.color = cellColor;
        // The backing is decoration, so it is kept out of pointer hits.
        back.raycastTarget = false;
        InPlayerLanguage(hudsetup::Label(cell, "Caption", {0.0f, 110.0f}, CaptionLook(26), Text(Code::SpecialItem) + " " + number));
        platform::Node& row = hudsetup::Group(cell, "Goods", {0.0f, 30.0f});
        // GoodsOf gives null for an id it has no goods for. The row then stays empty while the
        // cell and its button are still built.
        if (const PlayerInfoManager::ProductGoods* goods = PlayerInfoManager::GoodsOf(eventProducts[i])) {
            BoosterRow(row, goods->boosters, r);
        }
        BuyButton(scene, cell, eventProducts[i], "BuyEventPackage" + number + "Button", {0.0f, -90.0f}, 0.8f);
        // The sold-out cover lies over the whole cell, button and all, so a bought package cannot be bought again.
        platform::Image& cover = ScreenLayer(cell, "SoldOut", soldOutColor, true, false);
        cover.SetSize(packageCellSize);
        InPlayerLanguage(hudsetup::Label(cover.GetNode(), "Text", {}, CaptionLook(30), Text(Code::PurchaseDone)));
        // Pushed in loop order, so the cover at index i belongs to eventProducts[i].
        player.objPackageBlackSlots.push_back(&cover.GetNode());
    }
    // Comes after the loop, when the list holds a cover for each of the packages.
    player.CheckHavePackages();
}

// One offer popup serves the four event packages: they share the booster row and its labels, while
// the buy buttons are built per package.
void BuildPackageOffer(platform::Scene& scene, PlayerInfoManager& player, MenuManager& menu, const ResourceManager& r) {
    platform::Node& panel = PanelOf(player.objPackageRecommandPopup);
    // The offer's close leads on as the back key's does.
    if (auto* close = panel.Find("PackageRecommandPopupClose")) {
        // Replaces the handler the popup frame gave its close button. The node is expected to
        // carry a Button, as the pointer is used without a check.
        close->GetComponent<platform::Button>()->onClick = [&menu] { menu.OnClickedHidePackageRecommandButton(); };
    }
    // Labels 1 to 3 count the first three boosters, label 4 the two bombs together; labels 0 and 5
    // frame the row.
    platform::Node& row = hudsetup::Group(panel, "Goods", offerRowAt);
    // The position in this list is the label's meaning, so it is emptied first and then filled
    // strictly in the order Before, four counts, After.
    player.textRecommandPackages.clear();
    player.textRecommandPackages.push_back(&hudsetup::Label(row, "Before", {0.0f, 80.0f}, CaptionLook(22)));
    // Four cells centred on the row: -180, -60, 60 and 180.
    const float firstX = -offerSpacing * 1.5f;
    for (int i = 0; i < offerBoosterCells; ++i) {
        const float x = firstX + offerSpacing * static_cast<float>(i);
        if (i + 1 < offerBoosterCells) {
            hudsetup::Icon(row, "Booster" + std::to_string(i + 1), r.itemIcons[i], {x, 10.0f}, offerIconSide);
        } else {
            // The last cell holds two smaller icons side by side. At x = 180 they stand at 158.4
            // and 201.6 with a side of 57.6, so they overlap a little and read as a pair.
            hudsetup::Icon(row, "Booster4", r.itemIcons[3], {x - offerIconSide * 0.3f, 10.0f}, offerIconSide * 0.8f);
            hudsetup::Icon(row, "Booster5", r.itemIcons[4], {x + offerIconSide * 0.3f, 10.0f}, offerIconSide * 0.8f);
        }
        player.textRecommandPackages.push_back(
            &hudsetup::Label(row, "Count" + std::to_string(i + 1), {x, -45.0f}, CaptionLook(24)));
    }
    player.textRecommandPackages.push_back(&hudsetup::Label(row, "After", {0.0f, -85.0f}, CaptionLook(22)));
    // The four buttons share offerBuyAt, so each gets a group of its own and the groups can be
    // switched one by one. Showing two at once would stack their buttons.
    for (std::size_t i = 0; i < eventProducts.size(); ++i) {
        platform::Node& package = hudsetup::Group(panel, "RecommandPackage" + std::to_string(i + 1), {}, false);
        BuyButton(scene, package, eventProducts[i], "BuyRecommandPackage" + std::to_string(i + 1) + "Button", offerBuyAt, 0.8f);
        player.objRecommandPackages[i] = &package;
    }
}

void BuildRemoveAdsOffer(platform::Scene& scene, PlayerInfoManager& player) {
    platform::Node& panel = PanelOf(player.objAdRemoveRecommandPopup);
    // The same product id as the store's button, so both ask for the same product and show the
    // same price.
    BuyButton(scene, panel, "remove_ads", "BuyRemoveAdsOfferButton", removeAdsBuyAt, 0.8f);
}

// One popup serves the five boosters. Names and texts are built once per booster and stacked on
// the same spot, while the icon, count picture and price are single widgets kept on the player to
// be changed.
void BuildItemAdd(PlayerInfoManager& player, const ResourceManager& r) {
    platform::Node& panel = PanelOf(player.objItemAddPopup);
    // The panel travels from 120 below its place to the place itself in 0.3 seconds. The tween is
    // kept on the player so that it can be run again.
    platform::TweenPosition& slide = hudsetup::Move(panel, {0.0f, -itemAddSlide}, {}, itemAddSlideSeconds);
    player.tweenPositionPopupItemAdd = &slide;
    player.imageItemIcon = &hudsetup::Picture(panel, "ItemIcon", r.itemIcons[0], itemIconAt);
    player.imageItemCost = &hudsetup::Picture(panel, "ItemCount", r.itemCountSpriteFive, itemCountAt);
    // Both lists are indexed by booster, so they are emptied before the loop refills them from 0.
    player.textItemName.clear();
    player.textItemText.clear();
    for (int i = 0; i < PlayerInfoManager::itemCount; ++i) {
        const std::string number = std::to_string(i + 1);
        platform::Text& name = PopupText(panel, "ItemName" + number, Text(itemNames[static_cast<std::size_t>(i)]), itemNameAt, 30);
        name.size = {360.0f, 50.0f};
        platform::Text& text = PopupText(panel, "ItemText" + number, Text(itemTexts[static_cast<std::size_t>(i)]), itemTextAt, 20);
        text.size = {360.0f, 90.0f};
        player.textItemName.push_back(&name);
        player.textItemText.push_back(&text);
    }
    // The label starts empty because the price depends on what the popup is opened for. It is
    // written through textUseGoldCount.
    platform::Button& buy = LabelButton(panel, "ItemAddBuyButton", {}, itemBuyAt, [&player] { player.OnClickedReChargeButton(); }, true);
    hudsetup::Icon(buy.GetNode(), "Coin", r.coinIconSprite, {-70.0f, 4.0f}, 40.0f);
    // Relies on LabelButton naming its text child Label; a different name there would make Find
    // fail here.
    player.textUseGoldCount = buy.GetNode().Find("Label")->GetComponent<platform::Text>();
    LabelButton(panel, "ItemAddAdButton", Text(Code::RewardAdShort), itemVideoAt,
                [&player] { player.OnClickedRewardToItemChargeButton(); });
}

void BuildNotices(PlayerInfoManager& player, const ResourceManager& r) {
    // The English picture is the starting one; the image is kept so that another can be put in its
    // place.
    player.imageErrorText = &hudsetup::Picture(PanelOf(player.objErrorPopup), "ErrorText", r.errorTextEN, noticePictureAt);
    platform::Node& gold = PanelOf(player.objGoldRewardPopup);
    hudsetup::Icon(gold, "Coin", r.coinIconSprite, {-90.0f, goldRewardAt.y}, 64.0f);
    // The amount starts empty, and the kept pointer is how the reward is written before the notice
    // is shown.
    player.textRewardGoldText = &PopupText(gold, "Gold", {}, {40.0f, goldRewardAt.y}, 44);
    player.textRewardGoldText->size = {220.0f, 70.0f};
}

}  // namespace

// Expects the popups held by the player to exist already, since the builders go straight to their
// panels. The builders only fill them in and register the new widgets with the player.
void BuildShopContents(platform::Scene& scene, PlayerInfoManager& player, MenuManager& menu, const ResourceManager& r) {
    BuildStore(scene, player, menu, r);
    BuildSpecialShop(scene, player, r);
    BuildPackageOffer(scene, player, menu, r);
    BuildRemoveAdsOffer(scene, player);
    BuildItemAdd(player, r);
    BuildNotices(player, r);
    // Passes the player's own ads state back through the setter now that its widgets exist. It has
    // to follow BuildStore, which sets objiAPButton.
    player.SetRemoveAds(player.IsRemovedAds());
}

}  // namespace lobbysetup
