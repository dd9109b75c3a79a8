#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lobby/StageRecords.h"

namespace platform {
class Preferences;
}
class PlayerInfoManager;

// The stars won on each stage, and the progress string that carries them with the rest of the
// player's progress (the cloud saved game's payload). The lobby fills the records at start-up.
class GameProgress {
public:
    GameProgress(platform::Preferences& prefs, PlayerInfoManager& player);

    // The current scene's progress; null when the scene has none.
    static GameProgress* GetInstance();

    // Stage numbers below 2 all share record 0.
    static int RecordKey(int stageNum) { return stageNum >= 2 ? stageNum - 1 : 0; }

    // 0 for a stage without a record.
    int GetData(int stageNum) const;
    // Replaces the stage's record in place, or adds it at the end.
    void InputData(int stageNum, int stars);

    std::string ToStrings() const;
    // The progress string's ASCII codes.
    std::vector<std::uint8_t> ToBytes() const;

    struct ReadResult;
    // Reads a progress string whole. Only a text that reads whole is taken: its economy pairs are
    // applied to the preferences and the player state store, and its records come back in a new
    // object. Any other text changes nothing and comes back with the reason (also logged).
    ReadResult FromString(std::string_view text) const;
    // Takes over a saved progress: its records replace these, its economy replaces the player's.
    // False, logged, when the bytes are no progress string; then nothing changes.
    bool MergeWith(std::span<const std::uint8_t> bytes);

    StageRecords stageRecords;

private:
    platform::Preferences* prefs;
    PlayerInfoManager* player;
};

struct GameProgress::ReadResult {
    // The records read; none when the text was refused.
    std::optional<GameProgress> progress;
    std::string error;

    explicit operator bool() const { return progress.has_value(); }
};
