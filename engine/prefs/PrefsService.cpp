#include "engine/prefs/PrefsService.h"

#include <cstdlib>
#include <system_error>
#include <utility>

PrefsService::PrefsService(World&) : mDataFolder(DefaultDataFolder()) {}

void PrefsService::SetDataFolder(std::filesystem::path folder) {
    mStore.reset();
    mDataFolder = std::move(folder);
}

PrefsStore& PrefsService::store() {
    if (!mStore) {
        mStore.emplace();
        mStore->Open(mDataFolder / sFileName);  // warns and keeps values in memory when it cannot
    }
    return *mStore;
}

std::filesystem::path PrefsService::DefaultDataFolder() {
    // XDG base directories: a relative XDG_DATA_HOME is to be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::filesystem::path(xdg) / "motobrawl";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return std::filesystem::path(home) / ".local" / "share" / "motobrawl";
    std::error_code ignored;  // no home at all: beside the working folder
    return std::filesystem::current_path(ignored) / "motobrawl";
}
