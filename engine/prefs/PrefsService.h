#pragma once
#include <filesystem>
#include <optional>

#include "engine/core/WorldService.h"
#include "engine/prefs/PrefsStore.h"

class World;

/// The world's preference store, kept as "prefs.db" in the data folder. The file is opened on
/// first use, so the host sets the folder (--data-dir) before anything reads a preference.
class PrefsService final : public WorldService {
public:
    static constexpr const char* sFileName = "prefs.db";

    explicit PrefsService(World& world);

    /// Takes effect at the next use; a store already open is saved and closed first.
    void SetDataFolder(std::filesystem::path folder);
    const std::filesystem::path& dataFolder() const { return mDataFolder; }

    /// The store, opened on first use.
    PrefsStore& store();

    /// The user's data directory: $XDG_DATA_HOME/motobrawl, else ~/.local/share/motobrawl.
    static std::filesystem::path DefaultDataFolder();

private:
    std::filesystem::path mDataFolder;
    std::optional<PrefsStore> mStore;  // empty until first use
};
