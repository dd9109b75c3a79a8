// The local test store: purchases answered from a script, on the main thread, in a later frame.
#include "platform/outside/LocalPurchaseClient.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <utility>

#include "platform/Log.h"
#include "platform/Time.h"

namespace platform {

namespace {
constexpr const char* clientName = "purchases";
}  // namespace

LocalPurchaseClient::LocalPurchaseClient(AnswerQueue& answers, OutsideCallLog& calls,
                                         std::vector<ProductDefinition> catalogue)
    : answers(answers), calls(calls), catalogue(std::move(catalogue)) {
    // Transactions must differ from one run to the next, as a real store's do: the game may keep
    // the ones it has granted.
    std::random_device entropy;
    // Two draws printed with at least eight hex digits each make 16 characters, which with the
    // terminator fit the 20 here.
    char tag[20];
    std::snprintf(tag, sizeof tag, "%08x%08x", entropy(), entropy());
    sessionTag = tag;
}

// The request is recorded before it is checked, so a refused product still shows in the log. The
// script is read now and not when the answer is due, so a script set later leaves a pending
// purchase as it was.
void LocalPurchaseClient::Purchase(const std::string& productId) {
    calls.Record(clientName, "Purchase", productId);
    if (!Sells(productId)) {
        LogWarning("Local store: \"" + productId + "\" is not in the catalogue");
        Fail(productId, "ProductUnavailable", script.seconds);
        return;
    }
    switch (script.answer) {
        case Answer::Complete: Complete({productId, NewTransactionId()}, script.seconds); break;
        case Answer::Fail: Fail(productId, "UserCancelled", script.seconds); break;
        case Answer::Never: LogInfo("Local store: the purchase of \"" + productId + "\" is never answered"); break;
        // The receipt names the scripted product in place of the one asked for, with a transaction
        // of its own.
        case Answer::UnknownProduct: Complete({script.unknownProductId, NewTransactionId()}, script.seconds); break;
        case Answer::Twice: {
            // Both deliveries share one receipt and so one transaction id, which is how a repeat
            // can be told from a second purchase. The first call has to copy it because the second
            // moves it away. With the default script they come after 1.0 and 1.5 seconds.
            PurchaseReceipt receipt{productId, NewTransactionId()};
            Complete(receipt, script.seconds);
            Complete(std::move(receipt), script.seconds + secondDeliverySeconds);
            break;
        }
    }
}

bool LocalPurchaseClient::Sells(const std::string& productId) const {
    return std::ranges::any_of(catalogue, [&](const ProductDefinition& p) { return p.id == productId; });
}

// The counter rises before it is used, so the first id of a run ends in 1. Failed purchases use no
// number.
std::string LocalPurchaseClient::NewTransactionId() {
    return "local-" + sessionTag + "-" + std::to_string(++transactions);
}

void LocalPurchaseClient::Complete(PurchaseReceipt receipt, double seconds) {
    // The handler is looked up when the answer runs, so one bound after the purchase still hears
    // it, and an unset one is skipped.
    answers.Post(
        [this, receipt = std::move(receipt)] {
            if (onPurchaseCompleted) onPurchaseCompleted(receipt);
        },
        SecondsToTicks(seconds), token);
}

void LocalPurchaseClient::Fail(std::string productId, std::string reason, double seconds) {
    answers.Post(
        [this, productId = std::move(productId), reason = std::move(reason)] {
            if (onPurchaseFailed) onPurchaseFailed(productId, reason);
        },
        SecondsToTicks(seconds), token);
}

}  // namespace platform
