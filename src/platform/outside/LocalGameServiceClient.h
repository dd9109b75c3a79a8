#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/outside/AnswerQueue.h"
#include "platform/outside/GameServiceClient.h"
#include "platform/outside/OutsideCallLog.h"
#include "platform/outside/UtcTime.h"

namespace platform {

// The game service on a desktop: one local player, screens that are only recorded, and saved
// games kept as files in the data directory (in memory without one). It answers as scripted.
class LocalGameServiceClient final : public GameServiceClient {
public:
    enum class Answer { Succeed, Fail, Never };
    struct Script {
        Answer signIn = Answer::Succeed;
        Answer open = Answer::Succeed;
        Answer commit = Answer::Succeed;
        Answer read = Answer::Succeed;
        double seconds = 0.5;  // until each answer, in real time
    };
    // One stored copy of a saved game.
    struct SavedCopy {
        Bytes bytes;
        std::string description;
        SystemTime lastModified;
        bool operator==(const SavedCopy&) const = default;
    };
    static constexpr const char* localPlayerId = "local-player";

    // directory: where the saved games are kept; empty keeps them in memory. now: the UTC time
    // that a write stamps.
    LocalGameServiceClient(AnswerQueue& answers, OutsideCallLog& calls, std::filesystem::path directory,
                           std::function<SystemTime()> now);

    void Configure(bool enableSavedGames) override;
    void Initialize() override;
    void SetDebugLog(bool isOn) override;
    void Activate() override;

    void Authenticate(std::function<void(bool)> done) override;
    bool IsSignedIn() const override { return signedIn; }
    void SignOut() override;
    std::string PlayerId() const override { return signedIn ? localPlayerId : ""; }

    void ShowLeaderboards() override;
    void ShowLeaderboard(const std::string& leaderboardId) override;
    void ShowAchievements() override;

    void OpenSavedGame(const std::string& name, SavedGameSource source, SavedGameConflict conflict,
                       OpenDone done) override;
    void CommitSavedGame(const SavedGameMetadata& game, const std::string& description, const Bytes& bytes,
                         CommitDone done) override;
    void ReadSavedGame(const SavedGameMetadata& game, ReadDone done) override;

    void SetScript(Script value) { script = value; }
    const Script& GetScript() const { return script; }
    // The service ends the session (or starts one) on its own, as a real one may.
    void SetSignedIn(bool value) { signedIn = value; }
    // Replaces the stored copy; no copy deletes it, so that the next open finds a new game. False,
    // logged, when it cannot be written.
    bool StoreSavedGame(const std::string& name, std::optional<SavedCopy> copy);
    std::optional<SavedCopy> SavedGame(const std::string& name) const;
    // Another device's copy, not merged yet: the next open of that game meets the conflict.
    void SetConflict(const std::string& name, SavedCopy copy) { conflicts[name] = std::move(copy); }

    // Letters, digits, '-' and '_', at most 100: a name never reaches outside the saved-game folder.
    static bool IsValidName(const std::string& name);

private:
    std::filesystem::path FileOf(const std::string& name) const;
    void Reply(std::function<void()> answer);
    // Nothing for a game never written; a file that cannot be read is reported and answered as a failure.
    bool Load(const std::string& name, std::optional<SavedCopy>& copy) const;
    SavedGameMetadata MetadataOf(const std::string& name, const std::optional<SavedCopy>& copy, bool isOpen) const;

    AnswerQueue& answers;
    OutsideCallLog& calls;
    std::filesystem::path directory;
    std::function<SystemTime()> now;
    Script script;
    bool configured = false;
    bool activated = false;
    bool signedIn = false;
    std::map<std::string, SavedCopy> memory;
    std::map<std::string, SavedCopy> conflicts;
    std::set<std::string> openGames;
    AnswerToken token = std::make_shared<int>(0);
};

}  // namespace platform
