#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace platform {

using Bytes = std::vector<unsigned char>;

enum class SavedGameStatus { Success, AuthenticationError, InternalError, TimeoutError, BadInputError };

// Where an opened saved game is read from, and which copy wins when two devices wrote it.
enum class SavedGameSource { ReadCacheOrNetwork, ReadNetworkOnly };
enum class SavedGameConflict { UseLongestPlaytime, UseOriginal, UseUnmerged };

struct SavedGameMetadata {
    std::string name;
    std::string description;
    std::chrono::system_clock::time_point lastModified;  // UTC
    bool isOpen = false;
};

// The platform's game service: sign-in, its leaderboard and achievement screens, and saved games.
// Every answer comes on the main thread, in a later frame than the call; an answer nobody waits
// for is dropped.
class GameServiceClient {
public:
    virtual ~GameServiceClient() = default;

    // Configuration, initialisation and activation, before the first sign-in.
    virtual void Configure(bool enableSavedGames) = 0;
    virtual void Initialize() = 0;
    virtual void SetDebugLog(bool isOn) = 0;
    virtual void Activate() = 0;

    virtual void Authenticate(std::function<void(bool isSuccess)> done) = 0;
    virtual bool IsSignedIn() const = 0;
    virtual void SignOut() = 0;
    // Empty while signed out.
    virtual std::string PlayerId() const = 0;

    virtual void ShowLeaderboards() = 0;
    virtual void ShowLeaderboard(const std::string& leaderboardId) = 0;
    virtual void ShowAchievements() = 0;

    using OpenDone = std::function<void(SavedGameStatus, const SavedGameMetadata&)>;
    using CommitDone = std::function<void(SavedGameStatus, const SavedGameMetadata&)>;
    using ReadDone = std::function<void(SavedGameStatus, const Bytes&)>;

    // Opens the saved game of that name, made empty when there is none, resolving a conflict
    // between two copies by the strategy.
    virtual void OpenSavedGame(const std::string& name, SavedGameSource source, SavedGameConflict conflict,
                               OpenDone done) = 0;
    // Replaces the opened game's bytes; only the description of its metadata changes.
    virtual void CommitSavedGame(const SavedGameMetadata& game, const std::string& description, const Bytes& bytes,
                                 CommitDone done) = 0;
    virtual void ReadSavedGame(const SavedGameMetadata& game, ReadDone done) = 0;
};

}  // namespace platform
