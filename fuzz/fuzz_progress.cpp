// Any bytes as a progress string (a cloud saved game). Beyond surviving them: a text the reader
// refuses changes nothing in the player's store; a text it takes is applied faithfully, and
// whatever it took the writer writes as a string the reader takes back whole and unchanged.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "core/PlayerInfoManager.h"
#include "lobby/GameProgress.h"
#include "lobby/ProgressText.h"
#include "platform/Scene.h"
#include "scene/PlayerInfoSetup.h"

namespace {

// One scene for the whole run, as the game has one: each input is read against the state the
// inputs before it left.
struct Game {
    Game() {
        BuildPlayerInfo(scene);
        progress = std::make_unique<GameProgress>(scene.Prefs(), *scene.Managers().Find<PlayerInfoManager>());
    }
    platform::Scene scene;
    std::unique_ptr<GameProgress> progress;
};

void Check(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Game game;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ProgressText::ReadResult read = ProgressText::Read(text);

    if (!read.progress) {
        const auto before = game.scene.Prefs().All();
        Check(!game.progress->FromString(text));
        Check(game.scene.Prefs().All() == before);
        return 0;
    }

    const std::string written = ProgressText::Write(*read.progress);
    const ProgressText::ReadResult again = ProgressText::Read(written);
    Check(again.progress.has_value() && again.notes.empty());
    Check(*again.progress == *read.progress);
    Check(ProgressText::Write(*again.progress) == written);

    const GameProgress::ReadResult applied = game.progress->FromString(text);
    Check(applied.progress.has_value());
    Check(applied.progress->stageRecords == read.progress->records);
    const ProgressText::ReadResult stored = ProgressText::Read(applied.progress->ToStrings());
    Check(stored.progress.has_value());
    const auto keys = ProgressText::FixedKeys();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i].source == ProgressText::FixedSource::Nothing) continue;
        Check(stored.progress->fixed[i] == read.progress->fixed[i]);
    }
    return 0;
}
