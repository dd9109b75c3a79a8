/*
 * Fills a preferences store from a test's list, choosing the setter by the type each variant holds
 * at run time.
 */
#include "support/StoredPreferences.h"

#include <type_traits>
#include <variant>

namespace testing_support {

std::unique_ptr<platform::Preferences> Holding(const Stored& stored, std::unique_ptr<platform::Preferences> prefs) {
    // A store the caller hands in is added to; without one, a new store is made.
    if (!prefs) prefs = std::make_unique<platform::Preferences>();
    for (const auto& [key, value] : stored) {
        std::visit(
            [&, &key = key](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, int>) prefs->SetInt(key, v);
                if constexpr (std::is_same_v<T, float>) prefs->SetFloat(key, v);
                if constexpr (std::is_same_v<T, std::string>) prefs->SetString(key, v);
            },
            value);
    }
    return prefs;
}

}  // namespace testing_support
