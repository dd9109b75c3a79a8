// The game-service wrapper: sign-in and what it resumes, the service's screens, and the save
// and load of the one saved game.
#include "services/GPGManager.h"

#include <cstdio>
#include <utility>

#include "platform/Log.h"
#include "platform/Scene.h"

namespace {

using platform::SavedGameStatus;

}  // namespace

// The client is kept by reference and must outlive this manager. localOffset is kept as a function
// and must not be empty, because a finished save calls it without a check.
GPGManager::GPGManager(platform::GameServiceClient& client, std::string leaderboardStage,
                       std::array<std::string, achievementCount> achievements,
                       std::function<std::chrono::seconds()> localOffset)
    : client(client), leaderboardStage(std::move(leaderboardStage)), achievements(std::move(achievements)),
      localOffset(std::move(localOffset)) {}

GPGManager* GPGManager::GetInstance() { return platform::Scene::Current().Managers().Find<GPGManager>(); }

void GPGManager::LoginEventConnect(MyLoginEventHandler handler) {
    // The handlers start as lambdas that do nothing. Refusing an empty one here is what lets the
    // sign-in answer call loginSucces without a check.
    if (handler) loginSucces = std::move(handler);
}

void GPGManager::LoginGooglePlayGames(int reason) {
    if (Authenticated() || isAuthenticating) return;
    client.Configure(true);
    client.Initialize();
    client.SetDebugLog(true);
    client.Activate();
    // Set before the request, so an answer given inside the Authenticate call still ends with the
    // flag cleared.
    isAuthenticating = true;
    client.Authenticate(WhileAlive([this, reason](bool isSuccess) {
        // Cleared first, because Resume can reach NeedsSignIn, which turns every request down
        // while the flag is set.
        isAuthenticating = false;
        loginSucces(isSuccess);
        if (isSuccess) Resume(reason);
    }));
}

void GPGManager::LogoutGooglePlayGames() { client.SignOut(); }

void GPGManager::Resume(int reason) {
    switch (reason) {
        case ReasonLeaderBoard:
        case ReasonLeaderBoardStage:
        case ReasonAchievements:
        case ReasonLeaderBoardRankTurnScore:
        case ReasonLeaderBoardRankTurnLink:
        case ReasonLeaderBoardRankTimeScore:
        case ReasonLeaderBoardRankTimeLink:
        case ReasonLeaderBoardRankCombo: ShowScreen(reason); break;
        case ReasonSaveQuestion:
            if (resumeSaveQuestion) resumeSaveQuestion();
            break;
        case ReasonLoadQuestion:
            if (resumeLoadQuestion) resumeLoadQuestion();
            break;
        // Reasons 0 and 14 end here: a save or load that met a signed-out player is not repeated,
        // so the caller has to ask again.
        default: break;
    }
}

bool GPGManager::NeedsSignIn(int reason) {
    // A request made during a sign-in is dropped and does not replace its reason: with reason 1
    // pending, asking for achievements (5) still leads to the leaderboards alone.
    if (isAuthenticating) return true;
    if (Authenticated()) return false;
    LoginGooglePlayGames(reason);
    return true;
}

void GPGManager::ShowScreen(int reason) {
    if (NeedsSignIn(reason)) return;
    switch (reason) {
        case ReasonLeaderBoard: client.ShowLeaderboards(); break;
        case ReasonAchievements: client.ShowAchievements(); break;
        // Reason 2 and the rank reasons 6 to 10 all open the same single leaderboard.
        default:
            if (leaderboardStage.empty()) {
                platform::LogWarning("GPGManager: no leaderboard is configured; nothing opens");
                return;
            }
            client.ShowLeaderboard(leaderboardStage);
            break;
    }
}

void GPGManager::ShowLeaderBoard() { ShowScreen(ReasonLeaderBoard); }
void GPGManager::ShowLeaderBoardStage() { ShowScreen(ReasonLeaderBoardStage); }
void GPGManager::ShowLeaderBoardRankTurnScore() { ShowScreen(ReasonLeaderBoardRankTurnScore); }
void GPGManager::ShowLeaderBoardRankTurnLink() { ShowScreen(ReasonLeaderBoardRankTurnLink); }
void GPGManager::ShowLeaderBoardRankTimeScore() { ShowScreen(ReasonLeaderBoardRankTimeScore); }
void GPGManager::ShowLeaderBoardRankTimeLink() { ShowScreen(ReasonLeaderBoardRankTimeLink); }
void GPGManager::ShowLeaderBoardRankCombo() { ShowScreen(ReasonLeaderBoardRankCombo); }
void GPGManager::ShowAchievements() { ShowScreen(ReasonAchievements); }

// At most one of the two callbacks runs. Neither does when, by the time the answer comes, the
// manager is gone, the player has signed out or another sign-in runs, so a caller cannot count on
// hearing back.
void GPGManager::OpenSavedGame(std::function<void(const platform::SavedGameMetadata&)> opened,
                               std::function<void()> failed) {
    client.OpenSavedGame(savedGameName, platform::SavedGameSource::ReadCacheOrNetwork,
                         platform::SavedGameConflict::UseUnmerged,
                         WhileAlive([this, opened = std::move(opened), failed = std::move(failed)](
                                        SavedGameStatus status, const platform::SavedGameMetadata& game) {
                             // A sign-out or a new sign-in since the request voids it.
                             if (!Authenticated() || isAuthenticating) return;
                             if (status == SavedGameStatus::Success) {
                                 opened(game);
                             } else {
                                 failed();
                             }
                         }));
}

void GPGManager::BackgroundSaveState(platform::Bytes bytes, MySaveEventHandler saveHandler,
                                     MyWaitEventHandler waitHandler) {
    // Stops before anything is stored: the bytes and both handlers are dropped, and neither wait
    // nor save is called.
    if (NeedsSignIn(ReasonSaveOrLoad)) return;
    if (saveHandler) save = std::move(saveHandler);
    if (waitHandler) wait = std::move(waitHandler);
    // Held in a member because the bytes are needed only once the saved game is open. The commit
    // uses whatever is here at that moment, so a newer save supplies its bytes to an older request
    // still waiting.
    saveData = std::move(bytes);
    OpenSavedGame(
        [this](const platform::SavedGameMetadata& game) {
            client.CommitSavedGame(game, savedGameDescription, saveData,
                                   WhileAlive([this](SavedGameStatus status, const platform::SavedGameMetadata& written) {
                                       if (status != SavedGameStatus::Success) {
                                           save("", "", false, false);
                                           return;
                                       }
                                       // The day and time come from the timestamp of the written
                                       // game, not from a clock read here, and the offset is asked
                                       // for anew after each successful save.
                                       const auto [day, time] = SaveDayAndTime(written.lastModified, localOffset());
                                       save(day, time, true, false);
                                   }));
        },
        [this] { save("", "", false, false); });
    // Runs once the open request has been handed over; it does not mean that the save is finished.
    wait();
}

void GPGManager::BackgroundLoadState(MyLoadEventHandler loadHandler, MyWaitEventHandler waitHandler) {
    if (NeedsSignIn(ReasonSaveOrLoad)) return;
    if (waitHandler) wait = std::move(waitHandler);
    if (loadHandler) load = std::move(loadHandler);
    OpenSavedGame(
        [this](const platform::SavedGameMetadata& game) {
            client.ReadSavedGame(game, WhileAlive([this](SavedGameStatus status, const platform::Bytes& bytes) {
                                     if (status == SavedGameStatus::Success) {
                                         load(bytes, true);
                                     } else {
                                         // No value marks a failure, which keeps it apart from a
                                         // saved game that was read and holds zero bytes.
                                         load(std::nullopt, false);
                                     }
                                 }));
        },
        [this] { load(std::nullopt, false); });
    wait();
}

std::pair<std::string, std::string> GPGManager::SaveDayAndTime(platform::SystemTime lastModified,
                                                              std::chrono::seconds localOffset) {
    using namespace std::chrono;
    // The offset is added before the split into day and clock, so it can change the date: 23:30
    // UTC plus 3600 seconds gives 00:30 on the next day.
    const auto local = floor<seconds>(lastModified) + localOffset;
    // floor goes to the earlier day even before 1970, so local - day stays between 0 and just
    // under 24 hours.
    const auto day = floor<days>(local);
    const year_month_day date{day};
    const hh_mm_ss clock{local - day};
    char dayText[16];
    char timeText[8];
    std::snprintf(dayText, sizeof dayText, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    std::snprintf(timeText, sizeof timeText, "%02d:%02d", static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()));
    return {dayText, timeText};
}
