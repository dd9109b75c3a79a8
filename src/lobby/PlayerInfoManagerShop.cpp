// The player-data manager's shop popups: the special shop of event packages, the package offer
// between stages, and the notices of an owned product, an error and gold given.
#include <array>
#include <string>
#include <string_view>

#include "core/PlayerInfoManager.h"
#include "core/ResourceManager.h"
#include "lobby/ShownObjects.h"
#include "platform/Node.h"
#include "platform/Widgets.h"

namespace {

using lobby::Show;

// The package offer's six labels for each event package: the boosters of the first three kinds,
// then those of the bombs; labels 0 and 5 stay empty.
constexpr std::size_t offerLabelCount = 6;
constexpr std::array<std::array<std::string_view, offerLabelCount>, PlayerInfoManager::packageCount> offerLabels{{
    {"", "x5", "x5", "x5", "x5", ""},
    {"", "x20", "x20", "x20", "x20", ""},
    {"", "x60", "x60", "x60", "x80", ""},
    {"", "x150", "x150", "x150", "x250", ""},
}};

}  // namespace

void PlayerInfoManager::ShowSpecialShopPopup() {
    CheckHavePackages();
    Show(objSpecialShopPopup, true);
}

void PlayerInfoManager::ShowPackageRecommandPopup() {
    std::size_t package = 0;
    while (package < isPurchasedPackages.size() && isPurchasedPackages[package]) ++package;
    // Every package is bought: there is nothing left to offer.
    if (package == isPurchasedPackages.size()) return;

    Show(objPackageRecommandPopup, true);
    for (std::size_t i = 0; i < textRecommandPackages.size() && i < offerLabelCount; ++i) {
        if (textRecommandPackages[i] != nullptr) textRecommandPackages[i]->text = offerLabels[package][i];
    }
    for (std::size_t i = 0; i < objRecommandPackages.size(); ++i) Show(objRecommandPackages[i], i == package);
}

void PlayerInfoManager::ShowOwnedProductPopup() { ShowNotice(true); }

void PlayerInfoManager::ShowErrorPopup() { ShowNotice(false); }

void PlayerInfoManager::ShowNotice(bool isOwned) {
    Show(objErrorPopup, true);
    const ResourceManager* r = ResourceManager::GetInstance();
    if (r == nullptr || imageErrorText == nullptr) return;
    // Korean players read the Korean picture; everyone else the English one.
    const bool isKorean = langType == DataMaster::LanguageType::Korean;
    if (isOwned) {
        imageErrorText->sprite = isKorean ? r->ownedTextKR : r->ownedTextEN;
    } else {
        imageErrorText->sprite = isKorean ? r->errorTextKR : r->errorTextEN;
    }
    imageErrorText->SetNativeSize();
}

void PlayerInfoManager::ShowGoldRewardPopup(int value) {
    Show(objGoldRewardPopup, true);
    if (textRewardGoldText != nullptr) textRewardGoldText->text = std::to_string(value);
}

void PlayerInfoManager::ShowRewardStepPopup() { Show(objRewardStepPopup, true); }
