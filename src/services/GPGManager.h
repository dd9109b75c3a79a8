#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/outside/GameServiceClient.h"
#include "platform/outside/UtcTime.h"

// The game-service wrapper: sign-in with a reason that says what to resume, sign-out, the
// service's leaderboard and achievement screens, and the one saved game "autosave" that holds the
// progress string. The game reports no score and unlocks no achievement.
class GPGManager {
public:
    using MyWaitEventHandler = std::function<void()>;
    using MySaveEventHandler = std::function<void(const std::string& day, const std::string& time, bool isSuccess, bool isAutoSave)>;
    using MyLoadEventHandler = std::function<void(const std::optional<platform::Bytes>& data, bool isSuccess)>;
    using MyLoginEventHandler = std::function<void(bool isSuccess)>;

    static constexpr const char* savedGameName = "autosave";
    static constexpr const char* savedGameDescription = "autosave";
    static constexpr std::size_t achievementCount = 16;

    // What a successful sign-in resumes.
    enum Reason : int {
        ReasonSaveOrLoad = 0,
        ReasonLeaderBoard = 1,
        ReasonLeaderBoardStage = 2,
        ReasonAchievements = 5,
        ReasonLeaderBoardRankTurnScore = 6,
        ReasonLeaderBoardRankTurnLink = 7,
        ReasonLeaderBoardRankTimeScore = 8,
        ReasonLeaderBoardRankTimeLink = 9,
        ReasonLeaderBoardRankCombo = 10,
        ReasonLoginButton = 14,
        ReasonSaveQuestion = 15,
        ReasonLoadQuestion = 16,
    };

    // localOffset: local time minus UTC now, for the day and time of a save.
    GPGManager(platform::GameServiceClient& client, std::string leaderboardStage,
               std::array<std::string, achievementCount> achievements, std::function<std::chrono::seconds()> localOffset);

    // The current scene's game-service wrapper; null when the scene has none.
    static GPGManager* GetInstance();

    // Scene start: no sign-in runs.
    void Start() { isAuthenticating = false; }

    bool Authenticated() const { return client.IsSignedIn(); }
    bool IsAuthenticating() const { return isAuthenticating; }

    // An absent handler changes nothing.
    void LoginEventConnect(MyLoginEventHandler handler);
    void LoginGooglePlayGames(int reason);
    void LogoutGooglePlayGames();

    void ShowLeaderBoard();
    void ShowLeaderBoardStage();
    void ShowLeaderBoardRankTurnScore();
    void ShowLeaderBoardRankTurnLink();
    void ShowLeaderBoardRankTimeScore();
    void ShowLeaderBoardRankTimeLink();
    void ShowLeaderBoardRankCombo();
    void ShowAchievements();

    // The game reports no score and unlocks nothing: these send nothing to the service.
    void AddScoreToLeaderBoardRankTurnScore(std::int64_t /*score*/) {}
    void AddScoreToLeaderBoardRankTurnLink(std::int64_t /*score*/) {}
    void AddScoreToLeaderBoardRankTimeScore(std::int64_t /*score*/) {}
    void AddScoreToLeaderBoardRankTimeLink(std::int64_t /*score*/) {}
    void AddScoreToLeaderBoardRankCombo(std::int64_t /*score*/) {}
    void OnUnlockAchievement(int /*number*/) {}

    // Absent handlers keep the ones connected before.
    void BackgroundSaveState(platform::Bytes bytes, MySaveEventHandler saveHandler, MyWaitEventHandler waitHandler);
    void BackgroundLoadState(MyLoadEventHandler loadHandler, MyWaitEventHandler waitHandler);

    // The day and time a save shows: its UTC timestamp moved by the local offset.
    static std::pair<std::string, std::string> SaveDayAndTime(platform::SystemTime lastModified,
                                                              std::chrono::seconds localOffset);

    // The lobby's save and load questions, which a sign-in with reason 15 or 16 resumes; the
    // scene connects them.
    std::function<void()> resumeSaveQuestion;
    std::function<void()> resumeLoadQuestion;

    const std::string& LeaderboardStage() const { return leaderboardStage; }
    const std::array<std::string, achievementCount>& Achievements() const { return achievements; }

private:
    // Starts a sign-in unless the player is signed in or one runs; true when the caller must stop.
    bool NeedsSignIn(int reason);
    void Resume(int reason);
    void ShowScreen(int reason);
    void OpenSavedGame(std::function<void(const platform::SavedGameMetadata&)> opened,
                       std::function<void()> failed);
    // A client answer that arrives after this manager has gone is dropped.
    template <typename Call>
    auto WhileAlive(Call call) {
        return [token = std::weak_ptr<int>(alive), call = std::move(call)](auto&&... args) {
            if (!token.expired()) call(std::forward<decltype(args)>(args)...);
        };
    }

    platform::GameServiceClient& client;
    std::string leaderboardStage;
    std::array<std::string, achievementCount> achievements;
    std::function<std::chrono::seconds()> localOffset;
    bool isAuthenticating = false;
    MyWaitEventHandler wait = [] {};
    MySaveEventHandler save = [](const std::string&, const std::string&, bool, bool) {};
    MyLoadEventHandler load = [](const std::optional<platform::Bytes>&, bool) {};
    MyLoginEventHandler loginSucces = [](bool) {};
    platform::Bytes saveData;
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};
