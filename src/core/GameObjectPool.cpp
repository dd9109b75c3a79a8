/*
 * Lends nodes from a stock built once. Start fills stackPool, Pop takes from its back and Push
 * returns nodes there, while copies remembers each node built, so that Push can tell a lent node
 * from a foreign one.
 */
#include "core/GameObjectPool.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "platform/Log.h"

void GameObjectPool::Start() {
    if (started) {
        platform::LogWarning("Object pool " + GetNode().Path() + " is already filled; it is not filled again");
        return;
    }
    // Set before the checks below, so a start with no count or no builder also uses up the one
    // fill.
    started = true;
    stackPool.clear();
    if (count <= 0) return;
    stackPool.reserve(static_cast<std::size_t>(count));
    if (!obj) {
        platform::LogError("Object pool " + GetNode().Path() + " has nothing to copy; it stays empty");
        return;
    }
    for (int i = 0; i < count; ++i) {
        platform::Node& copy = obj(GetNode());
        if (isResizable) copy.localScale = {1.0f, 1.0f, 1.0f};
        copy.SetActive(false);
        stackPool.push_back(&copy);
        copies.insert(&copy);
    }
}

platform::Node* GameObjectPool::Pop() {
    if (stackPool.empty()) return nullptr;
    platform::Node* top = stackPool.back();
    stackPool.pop_back();
    top->SetActive(true);
    return top;
}

void GameObjectPool::ReadyNext(std::size_t wanted) {
    // Capped at the stock, because last(n) must not exceed the span: with 3 copies left, a request
    // for 5 reads 3.
    const std::size_t n = std::min(wanted, stackPool.size());
    platform::Node::PrefetchShowing(std::span<platform::Node* const>(stackPool).last(n), readyScratch);
}

void GameObjectPool::Push(platform::Node* tempObj) {
    if (tempObj == nullptr) {
        platform::LogWarning("Object pool " + GetNode().Path() + ": nothing was given back");
        return;
    }
    if (!copies.contains(tempObj)) {
        platform::LogWarning("Object pool " + GetNode().Path() + ": " + tempObj->Path() +
                             " is not one of its copies and is not taken");
        return;
    }
    // A second entry for the same node would let Pop lend it to two callers. Where asserts are
    // compiled out, the return below keeps the pool unchanged.
    if (std::ranges::find(stackPool, tempObj) != stackPool.end()) {
        platform::LogWarning("Object pool " + GetNode().Path() + ": " + tempObj->Path() +
                             " is given back twice; the second time is ignored");
        assert(!"an object was given back to its pool twice");
        return;
    }
    tempObj->SetActive(false);
    stackPool.push_back(tempObj);
}
