// The stage records and the progress string: gathering the player's economy into it, and
// applying a string that was read whole.

#include "lobby/GameProgress.h"

#include "core/PlayerInfoManager.h"
#include "lobby/ProgressText.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Scene.h"

namespace {

using ProgressText::FixedSource;

// The five booster kinds map to the player's item counters 1 to 5 in this order. End marks no
// booster and yields 0, as does a value outside the enum. With no default case, a compiler that
// warns about unhandled enumerators can point out a newly added kind.
int BoosterCount(const PlayerInfoManager& player, DataMaster::ItemType type) {
    switch (type) {
        case DataMaster::ItemType::Hammer: return player.Item1Count();
        case DataMaster::ItemType::Rainbow: return player.Item2Count();
        case DataMaster::ItemType::Pallette: return player.Item3Count();
        case DataMaster::ItemType::Bomb: return player.Item4Count();
        case DataMaster::ItemType::BombM: return player.Item5Count();
        case DataMaster::ItemType::End: break;
    }
    return 0;
}

}  // namespace

// Only the addresses are kept, so both objects must outlive this one, its copies and the object
// that FromString returns.
GameProgress::GameProgress(platform::Preferences& prefs, PlayerInfoManager& player) : prefs(&prefs), player(&player) {}

GameProgress* GameProgress::GetInstance() { return platform::Scene::Current().Managers().Find<GameProgress>(); }

// A stage without a record and a stage recorded with 0 stars look the same to the caller. Stage 5
// is looked up under key 4, while stages 1, 0 and -3 all use key 0.
int GameProgress::GetData(int stageNum) const { return stageRecords.Get(RecordKey(stageNum)).value_or(0); }

void GameProgress::InputData(int stageNum, int stars) { stageRecords.Set(RecordKey(stageNum), stars); }

std::string GameProgress::ToStrings() const {
    ProgressText::Progress progress{.records = stageRecords};
    const auto keys = ProgressText::FixedKeys();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const ProgressText::FixedKey& key = keys[i];
        // Slot i of the values belongs to key i of FixedKeys. FromString relies on the same
        // pairing, so the index alone ties a value to its key.
        ProgressText::FixedValue& value = progress.fixed[i];
        switch (key.source) {
            // A preference that was never stored goes into the string as 0. Gold and boosters are
            // taken from the player object instead, although FromString writes them to preferences
            // as well.
            case FixedSource::IntPreference: value.number = prefs->GetInt(key.preference->name, 0); break;
            case FixedSource::TextPreference: value.text = ReadText(*prefs, *key.preference); break;
            case FixedSource::Gold: value.number = player->Gold(); break;
            case FixedSource::Booster: value.number = BoosterCount(*player, key.booster); break;
            case FixedSource::Nothing: value.number = 0; break;
        }
    }
    return ProgressText::Write(progress);
}

std::vector<std::uint8_t> GameProgress::ToBytes() const {
    const std::string text = ToStrings();
    return {text.begin(), text.end()};
}

// The method is const because this object's records stay as they are, yet a successful read still
// changes the preferences and the player through the two pointers. A caller that wants the records
// too has to take them from the result, as MergeWith does.
GameProgress::ReadResult GameProgress::FromString(std::string_view text) const {
    ProgressText::ReadResult read = ProgressText::Read(text);
    for (const std::string& note : read.notes) platform::LogWarning("Progress string: " + note);
    if (!read.progress) {
        platform::LogWarning("Progress string refused, nothing changed: " + read.error);
        // The reason is moved out only here, after the log line above has used it.
        return {.progress = std::nullopt, .error = std::move(read.error)};
    }

    // Every value goes into its preference first, so the store's first save below takes the whole
    // economy in one go; then the player state store takes up gold and boosters at once.
    const auto keys = ProgressText::FixedKeys();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const ProgressText::FixedKey& key = keys[i];
        const ProgressText::FixedValue& value = read.progress->fixed[i];
        // Texts are stored as strings, while plain numbers, gold and boosters are stored as
        // integers. A pair whose source is Nothing is dropped, since it has no place in the
        // player's state.
        if (key.source == FixedSource::TextPreference) {
            prefs->SetString(key.preference->name, value.text);
        } else if (key.source != FixedSource::Nothing) {
            prefs->SetInt(key.preference->name, value.number);
        }
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const int number = read.progress->fixed[i].number;
        if (keys[i].source == FixedSource::Gold) player->ChangeGold(number);
        if (keys[i].source == FixedSource::Booster) player->SetItemCount(keys[i].booster, number);
    }
    prefs->Save();

    // The result shares this object's preferences and player and differs only in its records.
    GameProgress parsed(*prefs, *player);
    parsed.stageRecords = std::move(read.progress->records);
    return {.progress = std::move(parsed), .error = {}};
}

// Despite the name, nothing is combined. If stage 5 has 3 stars here and no record in the bytes,
// GetData(5) returns 0 afterwards. FromString has already applied the economy when it returns, so
// only the records are left to take over.
bool GameProgress::MergeWith(std::span<const std::uint8_t> bytes) {
    const std::string text(bytes.begin(), bytes.end());
    ReadResult read = FromString(text);
    if (!read) return false;
    stageRecords = std::move(read.progress->stageRecords);
    return true;
}
