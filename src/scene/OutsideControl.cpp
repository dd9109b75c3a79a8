// The `outside` state section and the `fake` command: every key of a command is checked before
// any is applied, so a bad one changes nothing.
#include "scene/OutsideControl.h"

#include <array>
#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/Scene.h"
#include "platform/outside/LocalOutsideClients.h"

using nlohmann::json;

namespace {

// Script delays are real seconds; an hour at most, like a step.
constexpr double maxScriptSeconds = 3600.0;

// A value's name in the protocol, both ways.
template <typename E, std::size_t N>
struct Names {
    // Searched from front to back, and List() names the values in this same order in error
    // messages.
    std::array<std::pair<E, const char*>, N> entries;

    std::optional<E> Find(const json& value) const {
        // The type is tested first because get_ref throws on a value that is not a string. The
        // match is exact, so "Fail" is not "fail".
        if (!value.is_string()) return std::nullopt;
        for (const auto& [e, name] : entries) {
            if (value.get_ref<const std::string&>() == name) return e;
        }
        return std::nullopt;
    }
    const char* Name(E e) const {
        for (const auto& [v, name] : entries) {
            if (v == e) return name;
        }
        // Reached only for a value with no row in the table. A new enum value needs a row here, or
        // replies show it as an empty name and no command can choose it.
        return "";
    }
    std::string List() const {
        std::string list;
        // Joins the names with commas, for example "succeed, fail, never", so an error can tell
        // the sender what is accepted.
        for (const auto& [e, name] : entries) list += (list.empty() ? "" : ", ") + std::string(name);
        return list;
    }
};

using AdLoad = platform::LocalAdClient::Behaviour::Load;
using AdShow = platform::LocalAdClient::Behaviour::Show;
using AdKind = platform::LocalAdClient::Kind;
using PurchaseAnswer = platform::LocalPurchaseClient::Answer;
using ServiceAnswer = platform::LocalGameServiceClient::Answer;
using SocialAnswer = platform::LocalSocialClient::Answer;

// The number must equal the count of rows: with a larger one the leftover pairs would hold a null
// name, which Find would then compare with a string.
constexpr Names<AdLoad, 3> adLoads{{{{AdLoad::Succeed, "succeed"}, {AdLoad::Fail, "fail"}, {AdLoad::Never, "never"}}}};
constexpr Names<AdShow, 4> adShows{
    {{{AdShow::Complete, "complete"}, {AdShow::CompleteTwice, "completeTwice"}, {AdShow::Skip, "skip"}, {AdShow::Fail, "fail"}}}};
constexpr Names<AdKind, 3> adKinds{
    {{{AdKind::Banner, "banner"}, {AdKind::Interstitial, "interstitial"}, {AdKind::RewardedVideo, "rewardedVideo"}}}};
constexpr Names<PurchaseAnswer, 5> purchaseAnswers{{{{PurchaseAnswer::Complete, "complete"},
                                                     {PurchaseAnswer::Fail, "fail"},
                                                     {PurchaseAnswer::Never, "never"},
                                                     {PurchaseAnswer::UnknownProduct, "unknownProduct"},
                                                     {PurchaseAnswer::Twice, "twice"}}}};
constexpr Names<ServiceAnswer, 3> serviceAnswers{
    {{{ServiceAnswer::Succeed, "succeed"}, {ServiceAnswer::Fail, "fail"}, {ServiceAnswer::Never, "never"}}}};
constexpr Names<SocialAnswer, 3> socialAnswers{
    {{{SocialAnswer::Succeed, "succeed"}, {SocialAnswer::Fail, "fail"}, {SocialAnswer::Never, "never"}}}};

// Reads the keys of `set`, each into the staged script, or stops at the first bad one.
class SetReader {
public:
    // Holds a reference to the set, so the command must outlive the reader. The client's name
    // serves only the message about an unknown key.
    SetReader(const json& set, std::string client) : set(set), client(std::move(client)) {}

    // Every key must be one of these.
    bool OnlyKeys(std::initializer_list<std::string_view> known) {
        // Called before the other readers, because those only look up keys they know and would
        // pass over a misspelt one in silence.
        for (const auto& [key, value] : set.items()) {
            if (std::ranges::find(known, key) == known.end()) return Fail("unknown key '" + key + "' for client '" + client + "'");
        }
        return true;
    }
    template <typename E, std::size_t N>
    bool Choice(const char* key, const Names<E, N>& names, E& out) {
        // An absent key counts as success and leaves `out` as it was. The caller fills `out` with
        // the current or default value beforehand, so a command needs to name only what it
        // changes.
        auto it = set.find(key);
        if (it == set.end()) return true;
        auto value = names.Find(*it);
        if (!value) return Fail(std::string("'") + key + "' must be one of " + names.List());
        out = *value;
        return true;
    }
    bool Seconds(const char* key, double& out) {
        auto it = set.find(key);
        if (it == set.end()) return true;
        // is_number comes first because get<double> throws on other types. The finite test is
        // needed for NaN, which passes both range comparisons. The ends count as valid: 0 and 3600
        // are accepted.
        if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0.0 ||
            it->get<double>() > maxScriptSeconds) {
            return Fail(std::string("'") + key + "' must be a number of seconds from 0 to 3600");
        }
        out = it->get<double>();
        return true;
    }
    // The optional keeps an absent key apart from an empty string: "" sets `out`, a missing key
    // does not.
    bool Text(const char* key, std::optional<std::string>& out) {
        auto it = set.find(key);
        if (it == set.end()) return true;
        if (!it->is_string()) return Fail(std::string("'") + key + "' must be a string");
        out = it->get<std::string>();
        return true;
    }
    bool Flag(const char* key, std::optional<bool>& out) {
        auto it = set.find(key);
        // Leaving `out` empty lets the caller tell a missing flag from false: "signedIn": false
        // signs the player out, while no such key leaves the sign-in alone.
        if (it == set.end()) return true;
        if (!it->is_boolean()) return Fail(std::string("'") + key + "' must be true or false");
        out = it->get<bool>();
        return true;
    }
    bool Has(const char* key) const { return set.contains(key); }
    // at() throws for a missing key, so callers ask Has first.
    const json& Get(const char* key) const { return set.at(key); }
    // Returns false so that a reader can record its error and stop in one statement. Callers chain
    // the readers with ||, so the first failure ends the chain and its message is the one kept.
    bool Fail(std::string message) {
        error = std::move(message);
        return false;
    }
    const std::string& Error() const { return error; }

private:
    const json& set;
    std::string client;
    std::string error;
};

json ErrorReply(const std::string& message) { return json{{"ok", false}, {"error", message}}; }

json Reply(const char* client, json script) { return json{{"ok", true}, {"client", client}, {"script", std::move(script)}}; }

json AdBehaviourJson(const platform::LocalAdClient::Behaviour& b) {
    return json{{"load", adLoads.Name(b.load)}, {"loadSeconds", b.loadSeconds}, {"show", adShows.Name(b.show)},
                {"videoSeconds", b.videoSeconds}};
}

// Scripts one ad kind, or every kind when no placement is given. The new behaviours are gathered
// in `staged` and reach the client only after the last key has passed.
json FakeAds(platform::LocalAdClient& ads, const json& set) {
    SetReader reader(set, "ads");
    if (!reader.OnlyKeys({"placement", "reset", "load", "loadSeconds", "show", "videoSeconds"})) return ErrorReply(reader.Error());
    std::optional<AdKind> only;
    if (reader.Has("placement")) {
        only = adKinds.Find(reader.Get("placement"));
        if (!only) return ErrorReply("'placement' must be one of " + adKinds.List());
    }
    std::optional<bool> reset;
    if (!reader.Flag("reset", reset)) return ErrorReply(reader.Error());
    // Staged first: a bad key leaves every placement as it was.
    std::array<platform::LocalAdClient::Behaviour, platform::LocalAdClient::kindCount> staged;
    const auto inScope = [&](AdKind kind) { return !only || *only == kind; };
    // The index is cast to the kind, so the kinds must be numbered from 0 to kindCount - 1 without
    // gaps.
    for (int i = 0; i < platform::LocalAdClient::kindCount; ++i) {
        const auto kind = static_cast<AdKind>(i);
        auto& b = staged[static_cast<std::size_t>(i)];
        // Reset gives the starting point and the other keys are laid over it: placement "banner"
        // with reset true and load "fail" gives the banner the defaults with a failing load. Kinds
        // out of scope start from, and keep, their present behaviour.
        b = reset.value_or(false) && inScope(kind) ? platform::LocalAdClient::Behaviour{} : ads.GetBehaviour(kind);
        if (!inScope(kind)) continue;
        if (!reader.Choice("load", adLoads, b.load) || !reader.Seconds("loadSeconds", b.loadSeconds) ||
            !reader.Choice("show", adShows, b.show) || !reader.Seconds("videoSeconds", b.videoSeconds)) {
            return ErrorReply(reader.Error());
        }
    }
    json script = json::object();
    // Every kind is written back, those out of scope with the value just read from the client, so
    // the reply can show the scripts of all kinds even when one placement was named.
    for (int i = 0; i < platform::LocalAdClient::kindCount; ++i) {
        const auto kind = static_cast<AdKind>(i);
        ads.SetBehaviour(kind, staged[static_cast<std::size_t>(i)]);
        script[adKinds.Name(kind)] = AdBehaviourJson(ads.GetBehaviour(kind));
    }
    return Reply("ads", std::move(script));
}

json FakePurchases(platform::LocalPurchaseClient& purchases, const json& set) {
    SetReader reader(set, "purchases");
    if (!reader.OnlyKeys({"reset", "answer", "seconds", "unknownProduct"})) return ErrorReply(reader.Error());
    std::optional<bool> reset;
    std::optional<std::string> unknown;
    if (!reader.Flag("reset", reset)) return ErrorReply(reader.Error());
    // A copy, so a key that fails below leaves the client's own script untouched. With reset the
    // copy starts from the defaults instead.
    auto script = reset.value_or(false) ? platform::LocalPurchaseClient::Script{} : purchases.GetScript();
    if (!reader.Choice("answer", purchaseAnswers, script.answer) || !reader.Seconds("seconds", script.seconds) ||
        !reader.Text("unknownProduct", unknown)) {
        return ErrorReply(reader.Error());
    }
    if (unknown) script.unknownProductId = *unknown;
    purchases.SetScript(script);
    return Reply("purchases", {{"answer", purchaseAnswers.Name(script.answer)},
                               {"seconds", script.seconds},
                               {"unknownProduct", script.unknownProductId}});
}

// A saved copy from the command: its text and, optionally, when it was written (UTC).
bool ReadCopy(SetReader& reader, const char* textKey, const char* timeKey,
              std::optional<platform::LocalGameServiceClient::SavedCopy>& out) {
    // No text means no copy: `out` stays empty and the result is still success, which the caller
    // takes as nothing to store.
    if (!reader.Has(textKey)) return true;
    const json& text = reader.Get(textKey);
    if (!text.is_string()) return reader.Fail(std::string("'") + textKey + "' must be a string");
    // Without a time key the copy counts as written now, by the system's clock and not the one the
    // game reads.
    platform::SystemTime modified = std::chrono::system_clock::now();
    if (reader.Has(timeKey)) {
        const json& time = reader.Get(timeKey);
        // A time that is not a string becomes an empty result too, so a wrong type and an
        // unreadable time share one error.
        auto parsed = time.is_string() ? platform::ParseUtc(time.get_ref<const std::string&>()) : std::nullopt;
        if (!parsed) return reader.Fail(std::string("'") + timeKey + "' must be a UTC time such as 2030-01-31T12:00:00Z");
        modified = *parsed;
    }
    const std::string& bytes = text.get_ref<const std::string&>();
    // The text's bytes are taken as they are. An empty string still makes a copy, one with no
    // bytes, which differs from the null that deletes.
    out = platform::LocalGameServiceClient::SavedCopy{platform::Bytes(bytes.begin(), bytes.end()), "autosave", modified};
    return true;
}

// Handles the script, the stored save, a conflicting copy and the sign-in state in one command.
// All values are read into locals first; the service is changed only from StoreSavedGame on.
json FakeGameService(platform::LocalGameServiceClient& service, const json& set) {
    SetReader reader(set, "gameService");
    if (!reader.OnlyKeys({"reset", "signIn", "open", "commit", "read", "seconds", "signedIn", "savedGameName",
                          "savedGame", "savedGameModified", "conflict", "conflictModified"})) {
        return ErrorReply(reader.Error());
    }
    std::optional<bool> reset;
    std::optional<bool> signedIn;
    std::optional<std::string> name;
    if (!reader.Flag("reset", reset) || !reader.Flag("signedIn", signedIn) || !reader.Text("savedGameName", name)) {
        return ErrorReply(reader.Error());
    }
    auto script = reset.value_or(false) ? platform::LocalGameServiceClient::Script{} : service.GetScript();
    if (!reader.Choice("signIn", serviceAnswers, script.signIn) || !reader.Choice("open", serviceAnswers, script.open) ||
        !reader.Choice("commit", serviceAnswers, script.commit) || !reader.Choice("read", serviceAnswers, script.read) ||
        !reader.Seconds("seconds", script.seconds)) {
        return ErrorReply(reader.Error());
    }
    // One name serves both the saved game and the conflict. It is checked before any copy is read,
    // so a bad name stops the command with nothing stored.
    const std::string game = name.value_or("autosave");
    if (!platform::LocalGameServiceClient::IsValidName(game)) {
        return ErrorReply("'savedGameName' must be 1 to 100 letters, digits, '-' or '_'");
    }
    std::optional<platform::LocalGameServiceClient::SavedCopy> saved;
    std::optional<platform::LocalGameServiceClient::SavedCopy> conflict;
    // savedGame has three forms: absent leaves the save alone, a string replaces it, and null
    // deletes it. Null has to be caught here, since ReadCopy refuses whatever is not a string.
    const bool deleteSaved = reader.Has("savedGame") && reader.Get("savedGame").is_null();
    if ((!deleteSaved && !ReadCopy(reader, "savedGame", "savedGameModified", saved)) ||
        !ReadCopy(reader, "conflict", "conflictModified", conflict)) {
        return ErrorReply(reader.Error());
    }
    // The one change that can report failure goes first, so a failed write returns before the
    // conflict, script or sign-in is touched. For a deletion `saved` is still empty, and that
    // empty value is what is passed on.
    if ((deleteSaved || saved) && !service.StoreSavedGame(game, saved)) {
        return ErrorReply("the saved game could not be written; see the log");
    }
    if (conflict) service.SetConflict(game, std::move(*conflict));
    service.SetScript(script);
    if (signedIn) service.SetSignedIn(*signedIn);
    // The answers come from the script just set, but signedIn is asked of the service, so the
    // reply is right when the command did not mention it.
    return Reply("gameService", {{"signIn", serviceAnswers.Name(script.signIn)},
                                 {"open", serviceAnswers.Name(script.open)},
                                 {"commit", serviceAnswers.Name(script.commit)},
                                 {"read", serviceAnswers.Name(script.read)},
                                 {"seconds", script.seconds},
                                 {"signedIn", service.IsSignedIn()}});
}

json FakeAnalytics(platform::LocalAnalyticsClient& analytics, const json& set) {
    SetReader reader(set, "analytics");
    if (!reader.OnlyKeys({"transport"})) return ErrorReply(reader.Error());
    if (reader.Has("transport")) {
        const json& transport = reader.Get("transport");
        // Comparing the JSON value itself needs no type test: a number or null equals neither word
        // and gets the same error.
        if (transport != "ok" && transport != "fail") return ErrorReply("'transport' must be ok or fail");
        analytics.SetTransportFailing(transport == "fail");
    }
    return Reply("analytics", {{"transport", analytics.IsTransportFailing() ? "fail" : "ok"}});
}

json FakePush(platform::LocalPushClient& push, const json& set) {
    SetReader reader(set, "push");
    if (!reader.OnlyKeys({"token", "message"})) return ErrorReply(reader.Error());
    std::optional<std::string> token;
    std::optional<std::string> message;
    if (!reader.Text("token", token) || !reader.Text("message", message)) return ErrorReply(reader.Error());
    // Both texts have been checked by now, so a bad message cannot leave a token already sent.
    // When both are given, the token goes out before the message.
    if (token) push.SendToken(*token);
    if (message) push.SendMessage("local", *message);
    // Token and message are events, sent once and not kept as a script, so the reply's script is
    // an empty object.
    return Reply("push", json::object());
}

json FakeSocial(platform::LocalSocialClient& social, const json& set) {
    SetReader reader(set, "social");
    if (!reader.OnlyKeys({"reset", "init", "seconds"})) return ErrorReply(reader.Error());
    std::optional<bool> reset;
    if (!reader.Flag("reset", reset)) return ErrorReply(reader.Error());
    auto script = reset.value_or(false) ? platform::LocalSocialClient::Script{} : social.GetScript();
    if (!reader.Choice("init", socialAnswers, script.init) || !reader.Seconds("seconds", script.seconds)) {
        return ErrorReply(reader.Error());
    }
    // Replaces the script as a whole, with the keys the command left out carried over from the
    // copy. The reply adds `initialized`, which is read from the client and cannot be set through
    // this command.
    social.SetScript(script);
    return Reply("social", {{"init", socialAnswers.Name(script.init)},
                            {"seconds", script.seconds},
                            {"initialized", social.IsInitialized()}});
}

}  // namespace

// Copies the recorded calls into a JSON array in the order the scene holds them; with no calls the
// result is an empty array, not null.
json OutsideSection(platform::Scene& scene) {
    json calls = json::array();
    for (const platform::OutsideCall& call : scene.OutsideCalls().Calls()) {
        calls.push_back({{"client", call.client}, {"call", call.call}, {"detail", call.detail}});
    }
    return calls;
}

json FakeOutsideClient(platform::Scene& scene, const json& command) {
    // find on JSON that is not an object returns end(), so a command of the wrong shape ends in
    // the same error as a missing client.
    auto clientArg = command.find("client");
    if (clientArg == command.end() || !clientArg->is_string()) return ErrorReply("argument 'client' must be a string");
    auto setArg = command.find("set");
    // The handlers look keys up in `set`, so it must be an object. An empty one is valid: for ads
    // or purchases it puts the same script back and so serves to read it.
    if (setArg == command.end() || !setArg->is_object()) return ErrorReply("argument 'set' must be an object");
    // Null when the scene has no local clients among its managers; scripting works on those alone,
    // so the command then ends with an error.
    auto* clients = scene.Managers().Find<platform::LocalOutsideClients>();
    if (clients == nullptr) return ErrorReply("this game runs without local outside clients");
    const std::string& client = clientArg->get_ref<const std::string&>();
    if (client == "ads") return FakeAds(clients->Ads(), *setArg);
    if (client == "purchases") return FakePurchases(clients->Purchases(), *setArg);
    if (client == "gameService") return FakeGameService(clients->GameService(), *setArg);
    if (client == "analytics") return FakeAnalytics(clients->Analytics(), *setArg);
    if (client == "push") return FakePush(clients->Push(), *setArg);
    if (client == "social") return FakeSocial(clients->Social(), *setArg);
    // These two are real clients without a script, so they get their own message and not the one
    // for an unknown name. A new client needs a branch above and its name in the list below.
    if (client == "attribution" || client == "device") return ErrorReply("client '" + client + "' has nothing to script");
    return ErrorReply("unknown client '" + client +
                      "'; the clients are ads, purchases, gameService, analytics, push, social, attribution and device");
}
