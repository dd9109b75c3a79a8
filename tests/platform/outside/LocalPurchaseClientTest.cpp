/*
 * Exercises the local purchase client: a purchase is asked for, the scene is stepped past the
 * store's delay, and the completed or failed callback is compared with the script. The fixture
 * keeps readable event lines for order and count, and whole receipts for comparing transactions.
 * Answers wait in a queue that belongs to the scene, so several stores can share it and it can
 * outlive a store.
 */
#include "platform/outside/LocalPurchaseClient.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Scene.h"

namespace {

using platform::LocalPurchaseClient;
using Answer = LocalPurchaseClient::Answer;

// The store's events, in the order they came, with the frame they came in.
class LocalPurchaseClientTest : public ::testing::Test {
protected:
    // Both callbacks write to the same event list, so a purchase that completed and also failed
    // would show as two lines.
    LocalPurchaseClientTest() {
        store.onPurchaseCompleted = [this](const platform::PurchaseReceipt& receipt) {
            completed.push_back(receipt);
            events.push_back("completed " + receipt.productId);
        };
        store.onPurchaseFailed = [this](const std::string& productId, const std::string& reason) {
            events.push_back("failed " + productId + " " + reason);
        };
    }

    void StepSeconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) scene.AdvanceFrame();
    }

    platform::Scene scene;
    // Built from parts of the scene, which is therefore declared first. The catalogue holds two
    // products; any other id counts as unavailable.
    LocalPurchaseClient store{scene.Answers(),
                              scene.OutsideCalls(),
                              {{"gold_01", platform::ProductKind::Consumable, "$0.99"},
                               {"remove_ads", platform::ProductKind::NonConsumable, "$2.99"}}};
    std::vector<std::string> events;
    std::vector<platform::PurchaseReceipt> completed;
};

TEST_F(LocalPurchaseClientTest, EachScriptedAnswerArrivesAfterItsDelay) {
    struct Case {
        Answer answer;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {Answer::Complete, {"completed gold_01"}},
        {Answer::Fail, {"failed gold_01 UserCancelled"}},
        {Answer::Never, {}},
        {Answer::UnknownProduct, {"completed unknown_product"}},
        {Answer::Twice, {"completed gold_01", "completed gold_01"}},
    };
    for (const Case& c : cases) {
        events.clear();
        completed.clear();
        // The last field is the product id that the UnknownProduct answer reports in place of the
        // one bought.
        store.SetScript({c.answer, 1.0, "unknown_product"});
        store.Purchase("gold_01");
        // 0.9 s is 54 frames, short of the 1.0 s delay. The next step reaches 1.9 s, which leaves
        // room for the second delivery of Twice.
        StepSeconds(0.9);
        EXPECT_TRUE(events.empty()) << "nothing before the store's delay";
        StepSeconds(1.0);
        EXPECT_EQ(events, c.events) << static_cast<int>(c.answer);
    }
    // The list is cleared for each case, so it holds the receipts of the last one, Twice.
    ASSERT_EQ(completed.size(), 2u);
    EXPECT_EQ(completed[0], completed[1]) << "a second delivery carries the same transaction";
}

TEST_F(LocalPurchaseClientTest, EveryPurchaseIsItsOwnTransactionAndRunsDiffer) {
    store.Purchase("gold_01");
    store.Purchase("gold_01");
    // A second client with the same catalogue plays the part of another run. Its callback keeps
    // only receipts, which arrive after the two of the first store.
    LocalPurchaseClient other{scene.Answers(), scene.OutsideCalls(), store.Products()};
    other.onPurchaseCompleted = [this](const platform::PurchaseReceipt& receipt) { completed.push_back(receipt); };
    other.Purchase("gold_01");
    StepSeconds(1.1);
    ASSERT_EQ(completed.size(), 3u);
    EXPECT_NE(completed[0].transactionId, completed[1].transactionId);
    EXPECT_NE(completed[0].transactionId, completed[2].transactionId) << "another run starts other transactions";
}

TEST_F(LocalPurchaseClientTest, AProductOutsideTheCatalogueFailsAndIsRecorded) {
    platform::LogCapture log;
    store.Purchase("gold_99");
    StepSeconds(1.1);
    EXPECT_EQ(events, std::vector<std::string>{"failed gold_99 ProductUnavailable"});
    EXPECT_TRUE(log.Contains("gold_99"));
    // The request is recorded once even though the store turned it down.
    ASSERT_EQ(scene.OutsideCalls().Calls().size(), 1u);
    EXPECT_EQ(scene.OutsideCalls().Calls().back(), (platform::OutsideCall{"purchases", "Purchase", "gold_99"}));
}

TEST_F(LocalPurchaseClientTest, AnAnswerDueAfterTheStoreIsGoneIsDropped) {
    {
        // The store dies at the end of this scope with its answer still queued in the scene. The
        // step afterwards passes the moment when it would have been due.
        LocalPurchaseClient shortLived{scene.Answers(), scene.OutsideCalls(), store.Products()};
        shortLived.onPurchaseCompleted = [this](const platform::PurchaseReceipt&) { events.push_back("late"); };
        shortLived.Purchase("gold_01");
    }
    StepSeconds(1.1);
    EXPECT_TRUE(events.empty());
}

}  // namespace
