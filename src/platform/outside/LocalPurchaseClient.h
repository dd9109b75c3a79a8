#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/outside/AnswerQueue.h"
#include "platform/outside/OutsideCallLog.h"
#include "platform/outside/PurchaseClient.h"

namespace platform {

// The store on a desktop: a local test store that sells the catalogue's products for nothing and
// answers the way it is scripted, as a real store can.
class LocalPurchaseClient final : public PurchaseClient {
public:
    enum class Answer {
        Complete,        // the purchase goes through
        Fail,            // the store reports a failure (a cancelled payment)
        Never,           // the store never answers
        UnknownProduct,  // the store completes a product the game does not sell
        Twice,           // the store delivers the same purchase twice
    };
    struct Script {
        Answer answer = Answer::Complete;
        double seconds = 1.0;  // until the answer, in real time
        std::string unknownProductId = "unknown_product";
    };
    // The second delivery of a purchase delivered twice follows the first this much later.
    static constexpr double secondDeliverySeconds = 0.5;

    LocalPurchaseClient(AnswerQueue& answers, OutsideCallLog& calls, std::vector<ProductDefinition> catalogue);

    const std::vector<ProductDefinition>& Products() const override { return catalogue; }
    // A product outside the catalogue fails as unavailable, whatever the script says.
    void Purchase(const std::string& productId) override;

    void SetScript(Script value) { script = std::move(value); }
    const Script& GetScript() const { return script; }

private:
    bool Sells(const std::string& productId) const;
    std::string NewTransactionId();
    void Complete(PurchaseReceipt receipt, double seconds);
    void Fail(std::string productId, std::string reason, double seconds);

    AnswerQueue& answers;
    OutsideCallLog& calls;
    std::vector<ProductDefinition> catalogue;
    Script script;
    std::string sessionTag;
    std::uint64_t transactions = 0;
    AnswerToken token = std::make_shared<int>(0);
};

}  // namespace platform
