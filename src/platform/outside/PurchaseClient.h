#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

enum class ProductKind { Consumable, NonConsumable };

// One product of the store's catalogue, as the game knows it.
struct ProductDefinition {
    std::string id;
    ProductKind kind = ProductKind::Consumable;
    std::string price;  // the store's price text, shown as it stands

    bool operator==(const ProductDefinition&) const = default;
};

// A completed purchase. The transaction identifies this one purchase: a store may deliver the same
// purchase again (a retry, a restore), always with the same transaction.
struct PurchaseReceipt {
    std::string productId;
    std::string transactionId;

    bool operator==(const PurchaseReceipt&) const = default;
};

// The in-app purchase client. A purchase ends in one of the two events, on the main thread in a
// later frame, or in none at all when the store never answers.
class PurchaseClient {
public:
    virtual ~PurchaseClient() = default;
    virtual const std::vector<ProductDefinition>& Products() const = 0;
    virtual void Purchase(const std::string& productId) = 0;

    std::function<void(const PurchaseReceipt&)> onPurchaseCompleted;
    std::function<void(const std::string& productId, const std::string& reason)> onPurchaseFailed;
};

}  // namespace platform
