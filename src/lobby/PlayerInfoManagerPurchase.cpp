// The player-data manager's purchase grants: a completed store purchase turned into gold,
// boosters, the event packages with their sold-out marks, or the removal of ads.

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "core/PlayerInfoManager.h"
#include "lobby/MenuManager.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Preferences.h"

namespace {

using Item = DataMaster::ItemType;

// Lies outside the package indexes, which start at 0, so it cannot be mistaken for the first event
// package.
constexpr int noPackage = -1;

// The goods of one product, then the event package it marks as bought.
struct Product {
    std::string_view id;
    PlayerInfoManager::ProductGoods goods;
    // Index shared by isPurchasedPackages, HasPackages and objPackageBlackSlots; the order must
    // agree in all three.
    int package = noPackage;
};

// Each row holds the gold, then the booster counts in the order of the booster types.
// "event_package_03" gives no gold, 60 of each of the first three boosters and 80 of the last two,
// and marks package 2.
constexpr std::array<Product, 12> products{{
    {"gold_01", {DataMaster::buyGold1Value, {}}},
    {"gold_02", {DataMaster::buyGold2Value, {}}},
    {"gold_03", {DataMaster::buyGold3Value, {}}},
    {"gold_04", {DataMaster::buyGold4Value, {}}},
    {"gold_05", {DataMaster::buyGold5Value, {}}},
    {"package_01", {5000, {20, 20, 20, 20, 20}}},
    {"package_02", {10000, {60, 60, 60, 60, 60}}},
    {"package_03", {30000, {100, 100, 100, 150, 150}}},
    {"event_package_01", {0, {5, 5, 5, 5, 5}}, 0},
    {"event_package_02", {0, {20, 20, 20, 20, 20}}, 1},
    {"event_package_03", {0, {60, 60, 60, 80, 80}}, 2},
    {"event_package_04", {0, {150, 150, 150, 300, 300}}, 3},
}};

// Kept out of the table because it grants no goods. GoodsOf therefore returns null for it, and
// BuyItem tests for it separately.
constexpr std::string_view removeAdsProduct = "remove_ads";
constexpr float closeAdRecommandDelay = 0.5f;
// The longest a purchase holds the screen, and how long the frame stays after the store's answer.
constexpr float buyDelaySeconds = 6.0f;
constexpr float hideBuyDelaySeconds = 0.5f;

// The newest purchases are remembered; a store delivers a purchase again soon or not at all.
constexpr std::size_t grantedPurchaseMemory = 100;
// Identities are kept one a line, so a usable one is printable and not too long.
constexpr std::size_t maxPurchaseIdLength = 200;

}  // namespace

// The pointer leads into the constant table, so it stays valid for the whole run and must not be
// freed. An id without a row gives null.
const PlayerInfoManager::ProductGoods* PlayerInfoManager::GoodsOf(std::string_view productId) {
    const auto found = std::ranges::find(products, productId, &Product::id);
    return found == products.end() ? nullptr : &found->goods;
}

namespace {

std::optional<Product> FindProduct(std::string_view id) {
    const auto found = std::ranges::find(products, id, &Product::id);
    if (found == products.end()) return std::nullopt;
    return *found;
}

// The range 0x20 to 0x7e leaves out the line break (0x0a), which would split one identity into two
// when the remembered list is read back.
bool IsUsablePurchaseId(std::string_view id) {
    return !id.empty() && id.size() <= maxPurchaseIdLength &&
           std::ranges::all_of(id, [](char c) { return c >= 0x20 && c <= 0x7e; });
}

}  // namespace

// Grants one completed purchase. All refusals come before the first change, so a refused purchase
// leaves gold, boosters and the remembered list untouched. Granted or refused, the wait on the
// screen is ended through HideBuyDelay.
PlayerInfoManager::BuyResult PlayerInfoManager::BuyItem(std::string_view productId, std::string_view purchaseId) {
    const bool removesAds = productId == removeAdsProduct;
    const std::optional<Product> product = FindProduct(productId);
    const auto refuse = [this](BuyResult result, const std::string& reason) {
        platform::LogWarning("Purchase not granted: " + reason);
        HideBuyDelay();
        return result;
    };
    if (!product && !removesAds) {
        return refuse(BuyResult::UnknownProduct, "no product has the id \"" + std::string(productId) + "\"");
    }
    if (!IsUsablePurchaseId(purchaseId)) {
        return refuse(BuyResult::NoPurchaseId, "the purchase of \"" + std::string(productId) +
                                                   "\" came without a usable identity");
    }
    std::vector<std::string> granted = GrantedPurchases();
    // The same delivery arriving twice stops here. This recognises only identities still in the
    // remembered list.
    if (std::ranges::find(granted, purchaseId) != granted.end()) {
        return refuse(BuyResult::AlreadyGranted,
                      "purchase \"" + std::string(purchaseId) + "\" of \"" + std::string(productId) +
                          "\" was granted before");
    }

    // The purchase is remembered with its goods in the same save, so no restart can grant it twice.
    granted.emplace_back(purchaseId);
    // With 100 remembered, the new one makes 101; 100 are kept, so the loop starts at index 1 and
    // the oldest drops out. Writing oldest first keeps the newest at the end for the next
    // purchase.
    const std::size_t kept = std::min(granted.size(), grantedPurchaseMemory);
    std::string memory;
    for (auto it = granted.end() - static_cast<std::ptrdiff_t>(kept); it != granted.end(); ++it) {
        memory += *it + "\n";
    }
    // Set before the goods are stored, so a save made on the way already carries the identity.
    prefs.SetString(PreferenceKeys::GrantedPurchases.name, std::move(memory));

    if (removesAds) {
        SetRemoveAds(true);
        // Cleared so that the check below opens no buy result popup for the removal of ads.
        isRequestBuy = false;
        if (objAdRemoveRecommandPopup != nullptr && objAdRemoveRecommandPopup->ActiveInHierarchy()) {
            StartSequence(PlayCloseAdRecommandPopup(), "PlayCloseAdRecommandPopup");
        }
    } else {
        const ProductGoods& goods = product->goods;
        // Widened before adding, so a large balance plus the bought gold cannot overflow an int on
        // its way to StoreGold. The boosters below are added the same way.
        StoreGold(std::int64_t{gold} + goods.gold);
        for (std::size_t i = 0; i < goods.boosters.size(); ++i) {
            const auto type = static_cast<Item>(i);
            // The plain gold products list no boosters, so their zero counts are skipped and
            // nothing is written for them.
            if (goods.boosters[i] > 0) StoreItemCount(type, std::int64_t{itemCounts[i]} + goods.boosters[i]);
        }
        if (product->package != noPackage) {
            const auto package = static_cast<std::size_t>(product->package);
            // The flag serves this run, the preference lets CheckHavePackages restore it later,
            // and the black slot shows the package as sold out.
            isPurchasedPackages[package] = true;
            prefs.SetInt(PreferenceKeys::HasPackages[package].name, 1);
            if (package < objPackageBlackSlots.size() && objPackageBlackSlots[package] != nullptr) {
                objPackageBlackSlots[package]->SetActive(true);
            }
        }
        prefs.Save();
        isRequestBuy = true;
    }
    platform::LogInfo("Purchase \"" + std::string(purchaseId) + "\" of \"" + std::string(productId) + "\" granted");

    if (isRequestBuy) {
        isRequestBuy = false;
        if (MenuManager* menu = MenuManager::GetInstance()) menu->ShowBuyResultPopup();
    }
    HideBuyDelay();
    return BuyResult::Granted;
}

std::vector<std::string> PlayerInfoManager::GrantedPurchases() const {
    std::vector<std::string> ids;
    const std::string memory = ReadText(prefs, PreferenceKeys::GrantedPurchases);
    std::size_t start = 0;
    while (start < memory.size()) {
        // A last line without a line break ends at the end of the text, so it is still read.
        // "a\nb\n" gives "a" and "b"; empty lines are skipped.
        const std::size_t end = std::min(memory.find('\n', start), memory.size());
        if (end > start) ids.push_back(memory.substr(start, end - start));
        start = end + 1;
    }
    return ids;
}

platform::Sequence PlayerInfoManager::PlayCloseAdRecommandPopup() {
    co_await platform::WaitSeconds{closeAdRecommandDelay};
    // The menu is looked up after the wait, so one that went away during the half second is not
    // used.
    if (MenuManager* menu = MenuManager::GetInstance()) menu->OnClickedHideAdRemoveRecommandButton();
}

void PlayerInfoManager::BuyItemFailed() { HideBuyDelay(); }

void PlayerInfoManager::ShowBuyDelay() { StartSequence(PlayBuyDelay(), "PlayBuyDelay"); }

// The waiting sequence must be stopped first: left running, it would reach its time limit and show
// the error popup after the store had answered. The names must match those given at the start.
void PlayerInfoManager::HideBuyDelay() {
    StopSequence("PlayBuyDelay");
    StartSequence(PlayHideBuyDelay(), "PlayHideBuyDelay");
}

platform::Sequence PlayerInfoManager::PlayBuyDelay() {
    MenuManager* menu = MenuManager::GetInstance();
    if (menu != nullptr) menu->SetWaitFrameBlack(true);
    // The lines after this wait run only if HideBuyDelay has not stopped the sequence within the 6
    // seconds.
    co_await platform::WaitRealSeconds{buyDelaySeconds};
    if (menu != nullptr) menu->SetWaitFrameBlack(false);
    // The store never answered: the player is told rather than left guessing.
    platform::LogWarning("Purchase: the store gave no answer in " + std::to_string(static_cast<int>(buyDelaySeconds)) +
                         " s; the wait ends");
    ShowErrorPopup();
}

platform::Sequence PlayerInfoManager::PlayHideBuyDelay() {
    co_await platform::WaitRealSeconds{hideBuyDelaySeconds};
    // A stopped PlayBuyDelay never reaches its own removal of the black frame, so it is removed
    // here.
    if (MenuManager* menu = MenuManager::GetInstance()) menu->SetWaitFrameBlack(false);
}

// Answers only the case where ads are already removed; otherwise this handler does nothing.
void PlayerInfoManager::OnClickedRemoveAdsButton() {
    if (isRemovedAds) ShowOwnedProductPopup();
}

void PlayerInfoManager::CheckHavePackages() {
    for (std::size_t i = 0; i < isPurchasedPackages.size(); ++i) {
        // A package counts as bought only when the stored value is exactly 1, the value BuyItem
        // writes; a missing entry reads as 0.
        isPurchasedPackages[i] = prefs.GetInt(PreferenceKeys::HasPackages[i].name, 0) == 1;
        if (i < objPackageBlackSlots.size() && objPackageBlackSlots[i] != nullptr) {
            // Set in both directions, so a slot left dark for a package that is not bought is
            // cleared as well.
            objPackageBlackSlots[i]->SetActive(isPurchasedPackages[i]);
        }
    }
}
