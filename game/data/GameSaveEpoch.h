#pragma once

/// The save-format epoch. A store from before the current format is wiped once, so
/// the game starts as a first install rather than read values it no longer means.
class GameSaveEpoch {
public:
    GameSaveEpoch() = delete;

    static constexpr const char* EpochKey = "game_save_epoch";
    static constexpr int RequiredEpoch = 4;

    /// Below RequiredEpoch (a missing key counts as 0): erases every key, also those
    /// written earlier in this start, then stores RequiredEpoch and saves.
    static void ApplyOnGameStart();
};
