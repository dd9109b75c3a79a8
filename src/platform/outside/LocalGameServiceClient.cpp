// The local game service: sign-in, recorded screens and saved games in files, answered in a later frame.
#include "platform/outside/LocalGameServiceClient.h"

#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/Time.h"

namespace platform {

namespace {

// Plays a game service for one player, recording each request and answering it through the answer
// queue after the scripted delay. Sign-in works only after Configure and then Activate. A saved
// game must be opened before it is read or committed: OpenSavedGame puts its name in openGames,
// reads leave it there, and a successful commit takes it out. The work on the stored copy is done
// during the call itself, and only its outcome is delivered later. Load and StoreSavedGame hide
// whether the copies live in memory or in JSON files.
constexpr const char* clientName = "gameService";
constexpr std::size_t maxNameLength = 100;
constexpr const char* base64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Packs three bytes into 24 bits and cuts them into four 6-bit indexes; '=' fills the places that
// have no byte behind them. The single byte 0x4D gives v = 0x4D0000, indexes 19 and 16, and so
// "TQ==".
std::string Base64(const Bytes& bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes take (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        const unsigned v = (unsigned{bytes[i]} << 16) | (left > 1 ? unsigned{bytes[i + 1]} << 8 : 0u) |
                           (left > 2 ? unsigned{bytes[i + 2]} : 0u);
        out += base64Alphabet[(v >> 18) & 63];
        out += base64Alphabet[(v >> 12) & 63];
        out += left > 1 ? base64Alphabet[(v >> 6) & 63] : '=';
        out += left > 2 ? base64Alphabet[v & 63] : '=';
    }
    return out;
}

// The strict reverse of Base64: a length that is no multiple of four, a foreign character or a
// misplaced '=' gives nothing at all instead of a partial result. Whitespace counts as foreign.
std::optional<Bytes> FromBase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    const auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    Bytes out;
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        // Padding is looked for in the last group only; an '=' anywhere earlier reaches value()
        // and is refused as foreign.
        const int padding = last ? (text[i + 3] == '=') + (text[i + 2] == '=') : 0;
        // One '=' must be the very last character, so "AB=C" is refused here.
        if (padding == 1 && text[i + 2] == '=') return std::nullopt;
        unsigned v = 0;
        for (int k = 0; k < 4; ++k) {
            // Padded places count as zero bits. For "TQ==" the digits 19, 16, 0, 0 rebuild
            // 0x4D0000, and with a padding of 2 only the top byte is kept.
            const int d = k >= 4 - padding ? 0 : value(text[i + static_cast<std::size_t>(k)]);
            if (d < 0) return std::nullopt;
            v = (v << 6) | static_cast<unsigned>(d);
        }
        out.push_back(static_cast<unsigned char>(v >> 16));
        if (padding < 2) out.push_back(static_cast<unsigned char>((v >> 8) & 255));
        if (padding < 1) out.push_back(static_cast<unsigned char>(v & 255));
    }
    return out;
}

const char* StatusName(SavedGameStatus status) {
    switch (status) {
        case SavedGameStatus::Success: return "Success";
        case SavedGameStatus::AuthenticationError: return "AuthenticationError";
        case SavedGameStatus::InternalError: return "InternalError";
        case SavedGameStatus::TimeoutError: return "TimeoutError";
        case SavedGameStatus::BadInputError: return "BadInputError";
    }
    return "InternalError";
}

}  // namespace

LocalGameServiceClient::LocalGameServiceClient(AnswerQueue& answers, OutsideCallLog& calls,
                                               std::filesystem::path directory, std::function<SystemTime()> now)
    : answers(answers), calls(calls), directory(std::move(directory)), now(std::move(now)) {}

void LocalGameServiceClient::Configure(bool enableSavedGames) {
    calls.Record(clientName, "Configure", enableSavedGames ? "savedGames" : "");
    // Takes effect at the next Activate. The saved-games switch is recorded but changes nothing
    // else here.
    configured = true;
}

void LocalGameServiceClient::Initialize() { calls.Record(clientName, "Initialize"); }

void LocalGameServiceClient::SetDebugLog(bool isOn) { calls.Record(clientName, "SetDebugLog", isOn ? "on" : "off"); }

void LocalGameServiceClient::Activate() {
    calls.Record(clientName, "Activate");
    // Copies the state of this moment: an Activate that comes before Configure leaves sign-in
    // failing until Activate is called again.
    activated = configured;
}

void LocalGameServiceClient::Authenticate(std::function<void(bool)> done) {
    calls.Record(clientName, "Authenticate");
    if (!activated) {
        LogWarning("Local game service: a sign-in before the service was configured and activated fails");
        Reply([done = std::move(done)] { done(false); });
        return;
    }
    switch (script.signIn) {
        case Answer::Succeed:
            Reply([this, done = std::move(done)] {
                // Set inside the answer, so IsSignedIn stays false while the request is pending
                // and is already true when done runs.
                signedIn = true;
                done(true);
            });
            break;
        case Answer::Fail: Reply([done = std::move(done)] { done(false); }); break;
        case Answer::Never: LogInfo("Local game service: the sign-in is never answered"); break;
    }
}

void LocalGameServiceClient::SignOut() {
    calls.Record(clientName, "SignOut");
    signedIn = false;
    // Metadata handed out before the sign-out stops working, even after a new sign-in: the game
    // has to be opened again. SetSignedIn(false) leaves openGames as it is.
    openGames.clear();
}

void LocalGameServiceClient::ShowLeaderboards() {
    calls.Record(clientName, "ShowLeaderboards");
    LogInfo("Local game service: the list of leaderboards would show here");
}

void LocalGameServiceClient::ShowLeaderboard(const std::string& leaderboardId) {
    calls.Record(clientName, "ShowLeaderboard", leaderboardId);
    LogInfo("Local game service: leaderboard " + leaderboardId + " would show here");
}

void LocalGameServiceClient::ShowAchievements() {
    calls.Record(clientName, "ShowAchievements");
    LogInfo("Local game service: the achievements would show here");
}

void LocalGameServiceClient::OpenSavedGame(const std::string& name, SavedGameSource /*source*/,
                                           SavedGameConflict conflict, OpenDone done) {
    calls.Record(clientName, "OpenSavedGame", name);
    // Moves done into the answer, so it may run once per call; every use returns straight away.
    const auto fail = [&](SavedGameStatus status) {
        LogWarning("Local game service: opening saved game \"" + name + "\" failed: " + StatusName(status));
        Reply([done = std::move(done), status, metadata = SavedGameMetadata{name, {}, {}, false}] {
            done(status, metadata);
        });
    };
    // Checked before anything touches storage, because the name becomes part of a file name.
    if (!IsValidName(name)) return fail(SavedGameStatus::BadInputError);
    if (!signedIn) return fail(SavedGameStatus::AuthenticationError);
    if (script.open == Answer::Never) {
        LogInfo("Local game service: opening saved game \"" + name + "\" is never answered");
        return;
    }
    if (script.open == Answer::Fail) return fail(SavedGameStatus::TimeoutError);
    std::optional<SavedCopy> copy;
    // A game never written is no failure: copy stays empty and the open succeeds with an empty
    // description and a default time.
    if (!Load(name, copy)) return fail(SavedGameStatus::InternalError);

    if (auto other = conflicts.find(name); other != conflicts.end()) {
        // Automatic resolution: the strategy picks one copy and the other is dropped.
        const bool takeOther = conflict == SavedGameConflict::UseUnmerged ||
                               (conflict == SavedGameConflict::UseLongestPlaytime &&
                                (!copy || other->second.lastModified > copy->lastModified));
        LogInfo("Local game service: saved game \"" + name + "\" had a conflict; kept the " +
                (takeOther ? "other device's" : "original") + " copy");
        if (takeOther) {
            // Stored before the conflict is erased, so after a failed write the next open meets
            // the same conflict again.
            if (!StoreSavedGame(name, other->second)) return fail(SavedGameStatus::InternalError);
            copy = other->second;
        }
        conflicts.erase(other);
    }
    // A set holds the name once however often it is opened, so a single commit closes it for every
    // holder of its metadata.
    openGames.insert(name);
    Reply([done = std::move(done), metadata = MetadataOf(name, copy, true)] { done(SavedGameStatus::Success, metadata); });
}

void LocalGameServiceClient::CommitSavedGame(const SavedGameMetadata& game, const std::string& description,
                                             const Bytes& bytes, CommitDone done) {
    calls.Record(clientName, "CommitSavedGame",
                 game.name + " \"" + description + "\" " + std::to_string(bytes.size()) + " bytes");
    const auto fail = [&](SavedGameStatus status) {
        LogWarning("Local game service: writing saved game \"" + game.name + "\" failed: " + StatusName(status));
        Reply([done = std::move(done), status, metadata = SavedGameMetadata{game.name, {}, {}, false}] {
            done(status, metadata);
        });
    };
    // The isOpen flag is the caller's own copy and may be out of date; openGames decides. Metadata
    // used again after a successful commit still says open but ends here with BadInputError.
    if (!game.isOpen || !openGames.contains(game.name)) return fail(SavedGameStatus::BadInputError);
    if (!signedIn) return fail(SavedGameStatus::AuthenticationError);
    if (script.commit == Answer::Never) {
        LogInfo("Local game service: writing saved game \"" + game.name + "\" is never answered");
        return;
    }
    if (script.commit == Answer::Fail) return fail(SavedGameStatus::TimeoutError);
    // Stamped when the commit is asked for, not when its answer arrives.
    SavedCopy copy{bytes, description, now()};
    if (!StoreSavedGame(game.name, copy)) return fail(SavedGameStatus::InternalError);
    // Reached only after a successful write, so a failed commit leaves the game open and can be
    // tried again with the same metadata.
    openGames.erase(game.name);
    Reply([done = std::move(done), metadata = MetadataOf(game.name, copy, false)] {
        done(SavedGameStatus::Success, metadata);
    });
}

void LocalGameServiceClient::ReadSavedGame(const SavedGameMetadata& game, ReadDone done) {
    calls.Record(clientName, "ReadSavedGame", game.name);
    const auto fail = [&](SavedGameStatus status) {
        LogWarning("Local game service: reading saved game \"" + game.name + "\" failed: " + StatusName(status));
        Reply([done = std::move(done), status] { done(status, Bytes{}); });
    };
    if (!game.isOpen || !openGames.contains(game.name)) return fail(SavedGameStatus::BadInputError);
    if (!signedIn) return fail(SavedGameStatus::AuthenticationError);
    if (script.read == Answer::Never) {
        LogInfo("Local game service: reading saved game \"" + game.name + "\" is never answered");
        return;
    }
    if (script.read == Answer::Fail) return fail(SavedGameStatus::TimeoutError);
    std::optional<SavedCopy> copy;
    if (!Load(game.name, copy)) return fail(SavedGameStatus::InternalError);
    // The bytes are captured now, so a commit made before the answer arrives does not change them.
    // A game never written reads as Success with no bytes. The game stays open for a commit.
    Reply([done = std::move(done), bytes = copy ? copy->bytes : Bytes{}] { done(SavedGameStatus::Success, bytes); });
}

bool LocalGameServiceClient::IsValidName(const std::string& name) {
    if (name.empty() || name.size() > maxNameLength) return false;
    for (const char c : name) {
        // Plain ASCII ranges, so the result does not depend on the locale. Dots and slashes are
        // refused, which rules out ".." and subfolders.
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

std::filesystem::path LocalGameServiceClient::FileOf(const std::string& name) const {
    return directory / "savedgames" / (name + ".json");
}

void LocalGameServiceClient::Reply(std::function<void()> answer) {
    // The delay is read at each call, so a new script affects later answers and not those already
    // posted.
    answers.Post(std::move(answer), SecondsToTicks(script.seconds), token);
}

// Has three outcomes: true with a copy, true with an empty copy for a game never written, and
// false when something is there that cannot be used. Callers must keep the last two apart, or a
// damaged file would pass for a new game.
bool LocalGameServiceClient::Load(const std::string& name, std::optional<SavedCopy>& copy) const {
    copy.reset();
    if (directory.empty()) {
        if (auto it = memory.find(name); it != memory.end()) copy = it->second;
        return true;
    }
    const std::filesystem::path file = FileOf(name);
    std::error_code error;
    // The call returns false both for a missing file and for a failed lookup; only the error code
    // tells them apart.
    if (!std::filesystem::exists(file, error)) return !error;
    std::ifstream in(file, std::ios::binary);
    // With exceptions off, malformed or unreadable input gives a discarded value. That is no
    // object, so each lookup below returns null and the file is rejected.
    const nlohmann::json stored = nlohmann::json::parse(in, nullptr, false);
    const auto text = [&](const char* key) -> const std::string* {
        if (!stored.is_object()) return nullptr;
        auto it = stored.find(key);
        return it != stored.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
    };
    // These point into stored and are valid only as long as it lives.
    const std::string* description = text("description");
    const std::string* modified = text("lastModified");
    const std::string* data = text("data");
    std::optional<SystemTime> time = modified ? ParseUtc(*modified) : std::nullopt;
    std::optional<Bytes> bytes = data ? FromBase64(*data) : std::nullopt;
    if (!description || !time || !bytes) {
        LogWarning("Local game service: " + file.string() + " is not a saved game this client wrote; it is left alone");
        return false;
    }
    copy = SavedCopy{std::move(*bytes), *description, *time};
    return true;
}

bool LocalGameServiceClient::StoreSavedGame(const std::string& name, std::optional<SavedCopy> copy) {
    // Checked here as well, since callers can reach this method without going through
    // OpenSavedGame.
    if (!IsValidName(name)) {
        LogWarning("Local game service: \"" + name + "\" is not a saved-game name");
        return false;
    }
    if (directory.empty()) {
        if (copy) {
            memory[name] = std::move(*copy);
        } else {
            memory.erase(name);
        }
        return true;
    }
    const std::filesystem::path file = FileOf(name);
    std::error_code error;
    if (!copy) {
        // Removing a file that does not exist sets no error, so deleting a game never written
        // succeeds.
        std::filesystem::remove(file, error);
        if (error) LogWarning("Local game service: cannot remove " + file.string() + ": " + error.message());
        return !error;
    }
    // A failure here is not reported on its own; it shows when the temporary file cannot be
    // written.
    std::filesystem::create_directories(file.parent_path(), error);
    // Written beside and renamed over, so a crash leaves the old game or the new one, never half.
    const std::filesystem::path temporary = file.string() + ".tmp";
    // The bytes can hold any value while JSON strings must be valid UTF-8, hence the Base64 text.
    const nlohmann::json stored = {
        {"description", copy->description}, {"lastModified", FormatUtc(copy->lastModified)}, {"data", Base64(copy->bytes)}};
    {
        // The block closes the stream before the rename, which Windows can refuse for a file still
        // open. The flush comes before the check so that errors in buffered output are seen.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << stored.dump();
        out.flush();
        if (!out) {
            LogWarning("Local game service: cannot write " + temporary.string());
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    std::filesystem::rename(temporary, file, error);
    if (error) {
        LogWarning("Local game service: cannot replace " + file.string() + ": " + error.message());
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

// Gives nothing alike for a bad name, a missing game and an unusable file. It needs no sign-in and
// does not look at a waiting conflict.
std::optional<LocalGameServiceClient::SavedCopy> LocalGameServiceClient::SavedGame(const std::string& name) const {
    std::optional<SavedCopy> copy;
    if (!IsValidName(name) || !Load(name, copy)) return std::nullopt;
    return copy;
}

SavedGameMetadata LocalGameServiceClient::MetadataOf(const std::string& name, const std::optional<SavedCopy>& copy,
                                                     bool isOpen) const {
    if (!copy) return {name, {}, {}, isOpen};
    return {name, copy->description, copy->lastModified, isOpen};
}

}  // namespace platform
