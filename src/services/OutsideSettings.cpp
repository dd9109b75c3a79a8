// Reading and checking the outside-service settings: each value on its own, so one bad value
// costs only its own feature.
#include "services/OutsideSettings.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/Scene.h"

using nlohmann::json;

namespace {

constexpr std::size_t maxLinkLength = 2048;
constexpr std::size_t maxProductIdLength = 64;
constexpr std::size_t maxPriceLength = 32;

// These tests compare character ranges directly, so they do not depend on the locale. A negative
// char is simply out of range, whereas the standard isalpha family must not be given one.
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAlnum(char c) { return IsLower(c) || IsDigit(c) || (c >= 'A' && c <= 'Z'); }
bool IsHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool IsVisibleAscii(char c) { return c > ' ' && c < 127; }

// scheme ":" rest, printable ASCII without blanks: a fixed target, never a command line.
bool IsLink(const std::string& text) {
    const std::size_t colon = text.find(':');
    if (text.size() > maxLinkLength || colon == std::string::npos || colon == 0 || colon + 1 == text.size()) return false;
    if (!IsLower(text[0])) return false;
    for (std::size_t i = 1; i < colon; ++i) {
        if (!IsLower(text[i]) && !IsDigit(text[i]) && text[i] != '+' && text[i] != '.' && text[i] != '-') return false;
    }
    // Covers the part after the colon too. Bytes of non-ASCII text fail whether char is signed or
    // not, so such a link has to be written percent-encoded.
    return std::ranges::all_of(text, IsVisibleAscii);
}

// local@domain.tld with the characters a mail link can carry unescaped.
bool IsMailAddress(const std::string& text) {
    const std::size_t at = text.find('@');
    if (at == std::string::npos || at == 0 || text.find('@', at + 1) != std::string::npos) return false;
    const std::string_view local(text.data(), at);
    const std::string_view domain = std::string_view(text).substr(at + 1);
    // Leaving out '?', '&' and '%' keeps a value from adding a subject or other fields to the mail
    // link built from it.
    const bool localOk = std::ranges::all_of(local, [](char c) { return IsAlnum(c) || c == '.' || c == '_' || c == '-' || c == '+'; });
    const bool domainOk = std::ranges::all_of(domain, [](char c) { return IsAlnum(c) || c == '.' || c == '-'; });
    const std::size_t dot = domain.rfind('.');
    return localOk && domainOk && dot != std::string_view::npos && dot > 0 && dot + 1 < domain.size() &&
           text.size() <= maxLinkLength;
}

// Lower-case words joined by dots, at least two.
bool IsPackageName(const std::string& text) {
    // True while the next character has to open a word. It is still true at the end of an empty
    // text or after a trailing dot, so both fail. "org.example" counts two words and passes, "org"
    // counts one and fails.
    bool wordStart = true;
    int words = 0;
    for (const char c : text) {
        if (c == '.') {
            if (wordStart) return false;
            wordStart = true;
            continue;
        }
        if (wordStart) {
            // A digit or underscore may follow but not open a word, so "org.2d" fails.
            if (!IsLower(c)) return false;
            ++words;
            wordStart = false;
        } else if (!IsLower(c) && !IsDigit(c) && c != '_') {
            return false;
        }
    }
    return !wordStart && words >= 2;
}

// 8-4-4-4-12 hexadecimal digits.
bool IsZoneId(const std::string& text) {
    // 32 digits and 4 dashes. With the length settled, the dash positions follow from the groups:
    // 8, then steps of 5 for a dash and four digits, giving 13, 18 and 23.
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !IsHex(text[i])) return false;
    }
    return true;
}

bool IsGameServiceId(const std::string& text) {
    return text.size() == OutsideSettings::gameServiceIdLength &&
           std::ranges::all_of(text, [](char c) { return IsAlnum(c) || c == '_' || c == '-'; });
}

bool IsProductId(const std::string& text) {
    return !text.empty() && text.size() <= maxProductIdLength &&
           std::ranges::all_of(text, [](char c) { return IsLower(c) || IsDigit(c) || c == '_' || c == '.'; });
}

bool IsPrice(const std::string& text) {
    // An empty price passes, and blanks are allowed, so "0.99 EUR" is accepted. A currency sign
    // outside ASCII is not.
    return text.size() <= maxPriceLength && std::ranges::all_of(text, [](char c) { return c >= ' ' && c < 127; });
}

// Reads one part of the file, saying what was wrong with the key's full name.
class Reader {
public:
    explicit Reader(std::string_view source) : source(source) {}

    void Warn(const std::string& key, const std::string& problem) const {
        platform::LogWarning("Outside settings " + std::string(source) + ": '" + key + "' " + problem);
    }

    // The object under key; null (with a line) when it is missing or not an object.
    const json* Object(const json& parent, const std::string& name, const std::string& path) const {
        // name is the key looked up in parent, while path is its full name for the log, such as
        // "moreGames" and "links.moreGames".
        auto it = parent.find(name);
        if (it == parent.end() || !it->is_object()) {
            Warn(path, it == parent.end() ? "is missing" : "must be an object");
            return nullptr;
        }
        // The pointer leads into the parsed document, so it holds only while that document lives
        // unchanged.
        return &*it;
    }

    // A string that passes the check, else empty with a line.
    std::string Text(const json* parent, const std::string& name, const std::string& path,
                     const std::function<bool(const std::string&)>& isValid, const char* expected) const {
        // Object has already logged the missing part, so its keys do not add a line each.
        if (parent == nullptr) return {};
        auto it = parent->find(name);
        if (it == parent->end()) {
            Warn(path, "is missing; it stays empty");
            return {};
        }
        // The type test must come first, because get_ref throws on a value that is not a string.
        if (!it->is_string() || !isValid(it->get_ref<const std::string&>())) {
            Warn(path, std::string("must be ") + expected + "; it stays empty");
            return {};
        }
        return it->get<std::string>();
    }

    // Keys the file has that nobody reads: most likely a misspelt name.
    void UnknownKeys(const json* object, const std::string& path, const std::vector<std::string_view>& known) const {
        if (object == nullptr) return;
        for (const auto& [key, value] : object->items()) {
            if (std::ranges::find(known, key) == known.end()) Warn(path + key, "is not a setting; it is ignored");
        }
    }

    std::string_view Source() const { return source; }

private:
    // A view, not a copy: the text behind it must outlive the reader.
    std::string_view source;
};

void ReadLinks(const Reader& reader, const json& root, OutsideSettings::Links& links) {
    const json* object = reader.Object(root, "links", "links");
    const char* link = "a link (scheme:target, no blanks)";
    links.storeApp = reader.Text(object, "storeApp", "links.storeApp", IsLink, link);
    links.storeWeb = reader.Text(object, "storeWeb", "links.storeWeb", IsLink, link);
    links.developerPage = reader.Text(object, "developerPage", "links.developerPage", IsLink, link);
    links.tutorialVideo = reader.Text(object, "tutorialVideo", "links.tutorialVideo", IsLink, link);
    links.supportAddress = reader.Text(object, "supportAddress", "links.supportAddress", IsMailAddress, "an e-mail address");
    // When links itself is missing, null is passed on without a second line, and Text then leaves
    // the six entries empty in silence.
    const json* games = object != nullptr ? reader.Object(*object, "moreGames", "links.moreGames") : nullptr;
    for (std::size_t i = 0; i < OutsideSettings::moreGameCount; ++i) {
        // Slot i is filled by its name in moreGameNames, so the order of the keys in the file does
        // not matter, but the order of that array does.
        const std::string name(OutsideSettings::moreGameNames[i]);
        links.moreGames[i] = reader.Text(games, name, "links.moreGames." + name, IsLink, link);
    }
    reader.UnknownKeys(object, "links.",
                       {"storeApp", "storeWeb", "developerPage", "tutorialVideo", "supportAddress", "moreGames"});
    if (games != nullptr) {
        reader.UnknownKeys(games, "links.moreGames.",
                           {OutsideSettings::moreGameNames.begin(), OutsideSettings::moreGameNames.end()});
    }
}

// A zone id is checked for its form alone, and each zone stands by itself: a malformed banner id
// leaves the other three as they were read.
void ReadAdZones(const Reader& reader, const json& root, OutsideSettings::AdZones& zones) {
    const json* object = reader.Object(root, "adZones", "adZones");
    const char* zone = "a zone id of the form 8-4-4-4-12 hexadecimal digits";
    zones.banner = reader.Text(object, "banner", "adZones.banner", IsZoneId, zone);
    zones.interstitial = reader.Text(object, "interstitial", "adZones.interstitial", IsZoneId, zone);
    zones.interstitialTitle = reader.Text(object, "interstitialTitle", "adZones.interstitialTitle", IsZoneId, zone);
    zones.rewardedVideo = reader.Text(object, "rewardedVideo", "adZones.rewardedVideo", IsZoneId, zone);
    reader.UnknownKeys(object, "adZones.", {"banner", "interstitial", "interstitialTitle", "rewardedVideo"});
}

void ReadGameService(const Reader& reader, const json& root, OutsideSettings& settings) {
    const json* object = reader.Object(root, "gameService", "gameService");
    // The 18 here and the 16 in the list message below are plain text; they have to be changed
    // together with gameServiceIdLength and achievementCount.
    const char* id = "an identifier of 18 letters, digits, '-' or '_'";
    settings.leaderboardStage = reader.Text(object, "leaderboardStage", "gameService.leaderboardStage", IsGameServiceId, id);
    // Runs before the list is checked, so a misspelt "achievement" is reported as well as the list
    // that is then missing.
    reader.UnknownKeys(object, "gameService.", {"leaderboardStage", "achievements"});
    if (object == nullptr) return;
    auto list = object->find("achievements");
    // The position in the list becomes the index in the array. A list of 15 is refused whole,
    // since nothing tells which entry is absent, while a bad entry in a full list costs only its
    // own slot.
    if (list == object->end() || !list->is_array() || list->size() != OutsideSettings::achievementCount) {
        reader.Warn("gameService.achievements", "must be a list of 16 identifiers; they stay empty");
        return;
    }
    for (std::size_t i = 0; i < OutsideSettings::achievementCount; ++i) {
        const json& entry = (*list)[i];
        if (entry.is_string() && IsGameServiceId(entry.get_ref<const std::string&>())) {
            settings.achievements[i] = entry.get<std::string>();
        } else {
            reader.Warn("gameService.achievements[" + std::to_string(i) + "]", std::string("must be ") + id + "; it stays empty");
        }
    }
}

void ReadProducts(const Reader& reader, const json& root, std::vector<platform::ProductDefinition>& products) {
    auto list = root.find("products");
    // An empty list is accepted without a line; it just leaves products empty.
    if (list == root.end() || !list->is_array()) {
        reader.Warn("products", "must be a list of products; the store sells nothing");
        return;
    }
    std::set<std::string> seen;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& entry = (*list)[i];
        const std::string path = "products[" + std::to_string(i) + "]";
        if (!entry.is_object()) {
            reader.Warn(path, "must be an object; it is left out");
            continue;
        }
        // One line for a product that cannot be sold, naming its first bad field.
        const auto field = [&](const char* key, const auto& isValid) -> std::optional<std::string> {
            // A missing value, a wrong type and a failed check all give nullopt, because the
            // message names the field and what it must be, not which of the three happened.
            auto it = entry.find(key);
            if (it == entry.end() || !it->is_string() || !isValid(it->template get_ref<const std::string&>())) return std::nullopt;
            return it->template get<std::string>();
        };
        const auto productId = field("id", IsProductId);
        const auto kind = field("kind", [](const std::string& k) { return k == "consumable" || k == "nonConsumable"; });
        const auto price = field("price", IsPrice);
        // Comes before the product can be left out, so a misspelt "prise" is logged beside the
        // price that is missing because of it.
        reader.UnknownKeys(&entry, path + ".", {"id", "kind", "price"});
        if (!productId || !kind || !price) {
            // Each text first completes the quoted name: path "products[2]" with a bad price gives
            // 'products[2].price' must be a short price text. Warn closes the quote itself, so it
            // cannot be used here.
            const char* problem = !productId ? ".id' must be lower-case letters, digits, '_' or '.'"
                                  : !kind    ? ".kind' must be consumable or nonConsumable"
                                             : ".price' must be a short price text";
            platform::LogWarning("Outside settings " + std::string(reader.Source()) + ": '" + path + problem +
                                 "; the product is left out of the store");
            continue;
        }
        // Only a product that passed the checks claims its id, so a broken entry does not block a
        // later good one with the same id.
        if (!seen.insert(*productId).second) {
            reader.Warn(path, "repeats product \"" + *productId + "\"; the first one stands");
            continue;
        }
        // kind has been limited to two texts above, so whatever is not "consumable" is
        // "nonConsumable".
        products.push_back({*productId,
                            *kind == "consumable" ? platform::ProductKind::Consumable : platform::ProductKind::NonConsumable,
                            *price});
    }
}

}  // namespace

const OutsideSettings* OutsideSettings::GetInstance() {
    return platform::Scene::Current().Managers().Find<OutsideSettings>();
}

std::filesystem::path OutsideSettings::DefaultPath() {
    return std::filesystem::path(WISPWHIRL_ASSET_DIR) / "OutsideSettings.json";
}

OutsideSettings OutsideSettings::Read(const std::filesystem::path& file) {
    // Binary mode hands the bytes to the parser without translating line ends.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        platform::LogWarning("Outside settings: cannot read " + file.string() +
                             "; the game runs without links, ads, game-service ids or products");
        // Default settings have empty strings and no products, the same state that bad values
        // leave, so callers need no separate failure case.
        return {};
    }
    // The extra parentheses around the first iterator keep this line from being read as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The temporary from file.string() lives until Parse returns, which is as long as the reader's
    // view of it is used.
    return Parse(text, file.string());
}

OutsideSettings OutsideSettings::Parse(std::string_view text, std::string_view source) {
    OutsideSettings settings;
    // The last argument turns exceptions off, so a syntax error comes back as a discarded value.
    // Unlike a bad value, it costs the whole file.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        platform::LogWarning("Outside settings " + std::string(source) +
                             ": not a JSON object; the game runs without links, ads, game-service ids or products");
        return settings;
    }
    const Reader reader(source);
    // The parts do not depend on one another; their order shapes only the order of the log lines.
    // Strings are copied out of root, so the settings stay valid after it is destroyed.
    settings.storePackage = reader.Text(&root, "storePackage", "storePackage", IsPackageName,
                                        "a package name such as org.example.game");
    ReadLinks(reader, root, settings.links);
    ReadAdZones(reader, root, settings.adZones);
    ReadGameService(reader, root, settings);
    ReadProducts(reader, root, settings.products);
    reader.UnknownKeys(&root, "", {"storePackage", "links", "adZones", "gameService", "products"});
    return settings;
}
