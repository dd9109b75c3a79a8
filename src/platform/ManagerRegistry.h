#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

namespace platform {

// The scene's managers, found by type: each manager's GetInstance asks the current scene for it.
// Each type has a slot number of its own, given at its first use, so a lookup is an index, not a
// hash of the type's name.
class ManagerRegistry {
public:
    ManagerRegistry() = default;
    ManagerRegistry(const ManagerRegistry&) = delete;
    ManagerRegistry& operator=(const ManagerRegistry&) = delete;
    ~ManagerRegistry() { Clear(); }

    template <typename T>
    T& Add(std::unique_ptr<T> manager) {
        T& ref = *manager;
        const std::size_t slot = SlotOf<T>();
        if (slot >= byType.size()) byType.resize(slot + 1, nullptr);
        byType[slot] = manager.get();
        owned.push_back(std::shared_ptr<void>(std::move(manager)));
        return ref;
    }

    template <typename T>
    T* Find() const {
        const std::size_t slot = SlotOf<T>();
        return slot < byType.size() ? static_cast<T*>(byType[slot]) : nullptr;
    }

    // Managers go in reverse order of their addition, so later ones may still use earlier ones.
    void Clear() {
        byType.clear();
        while (!owned.empty()) owned.pop_back();
    }

private:
    static std::size_t NextSlot() {
        static std::atomic<std::size_t> next{0};
        return next.fetch_add(1);
    }
    template <typename T>
    static std::size_t SlotOf() {
        static const std::size_t slot = NextSlot();
        return slot;
    }

    std::vector<void*> byType;
    std::vector<std::shared_ptr<void>> owned;
};

}  // namespace platform
