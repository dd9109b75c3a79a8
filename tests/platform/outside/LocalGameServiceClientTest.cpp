/*
 * Plays the local game service client through sign-in and the open, read and commit of saved
 * games, with each answer scripted to succeed, fail or never come. The fixture's helpers turn the
 * callback interface into plain calls: each sends one request, steps the scene for a second and
 * returns what arrived. A game has to be opened after signing in, and the metadata from that open
 * is what reads and commits take. Games live in memory or, when a folder is given, in a JSON file
 * that a later client can read.
 */
#include "platform/outside/LocalGameServiceClient.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/TempDirectory.h"

namespace {

using platform::Bytes;
using platform::LocalGameServiceClient;
using platform::SavedGameConflict;
using platform::SavedGameMetadata;
using platform::SavedGameSource;
using platform::SavedGameStatus;
using Answer = LocalGameServiceClient::Answer;

Bytes BytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

// Sign-in has no default, so it must be named even when a test is about a later step. The order is
// sign-in, open, commit, read.
LocalGameServiceClient::Script Script(Answer signIn, Answer open = Answer::Succeed, Answer commit = Answer::Succeed,
                                      Answer read = Answer::Succeed) {
    LocalGameServiceClient::Script script;
    script.signIn = signIn;
    script.open = open;
    script.commit = commit;
    script.read = read;
    return script;
}

class LocalGameServiceClientTest : public ::testing::Test {
protected:
    // A client keeping its games in `directory` (memory when empty), stamping writes with `now`.
    LocalGameServiceClient& Make(std::filesystem::path directory = {}) {
        // Replacing the client destroys the one before it, along with its script, sign-in and
        // anything it held in memory. The clock reads the fixture's member at each call, so a
        // changed `now` counts from the next write.
        client.emplace(scene.Answers(), scene.OutsideCalls(), std::move(directory), [this] { return now; });
        return *client;
    }
    // Rounds to whole frames at 60 to the second, so the 1.0 used by the helpers is 60 frames.
    void StepSeconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) scene.AdvanceFrame();
    }
    // The service is configured, initialised and activated before it is asked to authenticate. A
    // refusal and no answer at all both return false; a test that must tell them apart calls
    // Authenticate itself.
    bool SignIn() {
        client->Configure(true);
        client->Initialize();
        client->Activate();
        std::optional<bool> result;
        client->Authenticate([&](bool ok) { result = ok; });
        StepSeconds(1.0);
        return result.value_or(false);
    }
    // Open, then the given step, all answered.
    std::optional<SavedGameMetadata> Open(const std::string& name = "autosave",
                                          SavedGameConflict conflict = SavedGameConflict::UseUnmerged) {
        // Stays empty unless the open succeeds. The callback writes to this local, so the answer
        // has to come within the second stepped below.
        std::optional<SavedGameMetadata> opened;
        client->OpenSavedGame(name, SavedGameSource::ReadCacheOrNetwork, conflict,
                              [&](SavedGameStatus status, const SavedGameMetadata& game) {
                                  lastStatus = status;
                                  if (status == SavedGameStatus::Success) opened = game;
                              });
        StepSeconds(1.0);
        return opened;
    }
    // Returns the metadata after the write, with its new time, or nothing if the commit failed;
    // `lastStatus` then holds the reason.
    std::optional<SavedGameMetadata> Commit(const SavedGameMetadata& game, std::string_view text) {
        std::optional<SavedGameMetadata> written;
        client->CommitSavedGame(game, "autosave", BytesOf(text), [&](SavedGameStatus status, const SavedGameMetadata& m) {
            lastStatus = status;
            if (status == SavedGameStatus::Success) written = m;
        });
        StepSeconds(1.0);
        return written;
    }
    std::optional<Bytes> Read(const SavedGameMetadata& game) {
        // An empty optional means the read failed, while an optional holding no bytes is a
        // successful read of an empty game.
        std::optional<Bytes> bytes;
        client->ReadSavedGame(game, [&](SavedGameStatus status, const Bytes& b) {
            lastStatus = status;
            if (status == SavedGameStatus::Success) bytes = b;
        });
        StepSeconds(1.0);
        return bytes;
    }

    // Declared before the client, as is `now`, so the client is destroyed while the answers and
    // the clock it uses still exist.
    platform::Scene scene;
    platform::SystemTime now = std::chrono::sys_days{std::chrono::year{2030} / 5 / 1};
    std::optional<LocalGameServiceClient> client;
    SavedGameStatus lastStatus = SavedGameStatus::Success;
};

TEST_F(LocalGameServiceClientTest, SignInAnswersAsScriptedAndNeedsTheServiceActivated) {
    Make();
    std::optional<bool> early;
    // Here the optional matters: the expected value is an answer of false, not silence.
    client->Authenticate([&](bool ok) { early = ok; });
    StepSeconds(1.0);
    EXPECT_EQ(early, false) << "a sign-in before activation fails";

    client->SetScript(Script(Answer::Fail));
    EXPECT_FALSE(SignIn());
    EXPECT_FALSE(client->IsSignedIn());
    client->SetScript(Script(Answer::Never));
    // SignIn above has already activated the service, so this request gets as far as the script,
    // and the script leaves it unanswered.
    std::optional<bool> never;
    client->Authenticate([&](bool ok) { never = ok; });
    StepSeconds(5.0);
    EXPECT_FALSE(never.has_value());
    // An empty script is the default one, under which sign-in succeeds.
    client->SetScript({});
    EXPECT_TRUE(SignIn());
    EXPECT_EQ(client->PlayerId(), "local-player");
    client->SignOut();
    EXPECT_EQ(client->PlayerId(), "");
}

TEST_F(LocalGameServiceClientTest, ASavedGameRoundTripsThroughItsFileWithItsWriteTime) {
    platform::fixtures::TempDirectory directory;
    Make(directory.Path());
    ASSERT_TRUE(SignIn());
    auto game = Open();
    ASSERT_TRUE(game.has_value());
    EXPECT_EQ(Read(*game), Bytes{}) << "a game never written is new and empty";

    // The text holds a control character and a byte that is not valid UTF-8, so the round trip
    // shows that a save survives as raw bytes although its file is JSON.
    auto written = Commit(*game, "progress \x01\xff text");
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(written->lastModified, now);
    EXPECT_EQ(written->description, "autosave");

    // A new client on the same folder is the next run of the game.
    Make(directory.Path());
    ASSERT_TRUE(SignIn());
    game = Open();
    ASSERT_TRUE(game.has_value());
    EXPECT_EQ(game->lastModified, now);
    EXPECT_EQ(Read(*game), BytesOf("progress \x01\xff text"));
}

TEST_F(LocalGameServiceClientTest, RequestsThatCannotSucceedFailWithTheirStatus) {
    Make();
    Open();
    EXPECT_EQ(lastStatus, SavedGameStatus::AuthenticationError) << "signed out";
    ASSERT_TRUE(SignIn());
    // A name becomes part of a file name, so path steps, slashes, an empty name and a space are
    // refused as bad input.
    for (const char* name : {"../prefs", "a/b", "", "auto save"}) {
        EXPECT_FALSE(Open(name).has_value()) << name;
        EXPECT_EQ(lastStatus, SavedGameStatus::BadInputError) << name;
    }
    // This metadata is built by hand and did not come from an open, so the commit is refused
    // although the name itself is valid.
    EXPECT_FALSE(Commit(SavedGameMetadata{"autosave", {}, {}, false}, "x").has_value()) << "a game not opened";
    EXPECT_EQ(lastStatus, SavedGameStatus::BadInputError);

    client->SetScript(Script(Answer::Succeed, Answer::Fail));
    EXPECT_FALSE(Open().has_value());
    EXPECT_EQ(lastStatus, SavedGameStatus::TimeoutError);
    // Open succeeds while both commit and read fail, so each of the two can be tried on a properly
    // opened game.
    client->SetScript(Script(Answer::Succeed, Answer::Succeed, Answer::Fail, Answer::Fail));
    auto game = Open();
    ASSERT_TRUE(game.has_value());
    EXPECT_FALSE(Read(*game).has_value());
    EXPECT_FALSE(Commit(*game, "x").has_value());
    EXPECT_FALSE(client->SavedGame("autosave").has_value()) << "a failed write writes nothing";
}

TEST_F(LocalGameServiceClientTest, AConflictIsResolvedByTheStrategyAtTheNextOpen) {
    using namespace std::chrono;
    struct Case {
        SavedGameConflict strategy;
        const char* kept;
    };
    const Case cases[] = {
        {SavedGameConflict::UseUnmerged, "other device"},
        {SavedGameConflict::UseOriginal, "this device"},
        {SavedGameConflict::UseLongestPlaytime, "other device"},
    };
    for (const Case& c : cases) {
        // A fresh client in memory for each case, so the copy kept by the last strategy cannot
        // leak into the next.
        Make();
        ASSERT_TRUE(SignIn());
        client->StoreSavedGame("autosave", LocalGameServiceClient::SavedCopy{BytesOf("this device"), "autosave", now});
        // The other copy is an hour newer than the stored one. UseOriginal still keeps the stored
        // one, so a later time alone does not win.
        client->SetConflict("autosave", {BytesOf("other device"), "autosave", now + hours{1}});
        auto game = Open("autosave", c.strategy);
        ASSERT_TRUE(game.has_value());
        EXPECT_EQ(Read(*game), BytesOf(c.kept));
        // The second open finds a single copy, and it must be the one the first open chose.
        game = Open("autosave", c.strategy);
        EXPECT_EQ(Read(*game), BytesOf(c.kept)) << "the conflict is gone once resolved";
    }
}

TEST_F(LocalGameServiceClientTest, AFileThisClientDidNotWriteFailsTheOpenAndIsLeftAlone) {
    platform::fixtures::TempDirectory directory;
    std::filesystem::create_directories(directory.Path() / "savedgames");
    const auto file = directory.Path() / "savedgames" / "autosave.json";
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // client looks at it. The text is valid JSON, but its data is a number.
    std::ofstream(file) << "{\"data\": 7}";
    Make(directory.Path());
    ASSERT_TRUE(SignIn());
    platform::LogCapture log;
    EXPECT_FALSE(Open().has_value());
    EXPECT_EQ(lastStatus, SavedGameStatus::InternalError);
    EXPECT_TRUE(log.Contains("autosave.json"));
    std::ifstream in(file);
    // Compares the whole file, so even a rewrite with equal meaning but other spacing would fail.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "{\"data\": 7}");
}

}  // namespace
