#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace platform {

// The scene's managers, found by type: each manager's GetInstance asks the current scene for it.
class ManagerRegistry {
public:
    ManagerRegistry() = default;
    ManagerRegistry(const ManagerRegistry&) = delete;
    ManagerRegistry& operator=(const ManagerRegistry&) = delete;
    ~ManagerRegistry() { Clear(); }

    template <typename T>
    T& Add(std::unique_ptr<T> manager) {
        T& ref = *manager;
        byType[std::type_index(typeid(T))] = manager.get();
        owned.push_back(std::shared_ptr<void>(std::move(manager)));
        return ref;
    }

    template <typename T>
    T* Find() const {
        auto it = byType.find(std::type_index(typeid(T)));
        return it == byType.end() ? nullptr : static_cast<T*>(it->second);
    }

    // Managers go in reverse order of their addition, so later ones may still use earlier ones.
    void Clear() {
        byType.clear();
        while (!owned.empty()) owned.pop_back();
    }

private:
    std::unordered_map<std::type_index, void*> byType;
    std::vector<std::shared_ptr<void>> owned;
};

}  // namespace platform
