/*
 * Passes each call on to the store of the world's PrefsService, looked up afresh every time, so
 * nothing is cached here. SetString and DeleteKey do not call Save; that is left to the caller.
 */
#include "platform/common/PrefsKeyValueStore.h"

#include "engine/core/World.h"
#include "engine/prefs/PrefsService.h"

std::string PrefsKeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
    return mWorld.Service<PrefsService>().store().GetString(key, fallback);
}

void PrefsKeyValueStore::SetString(std::string_view key, std::string_view value) {
    mWorld.Service<PrefsService>().store().SetString(key, value);
}

void PrefsKeyValueStore::DeleteKey(std::string_view key) {
    mWorld.Service<PrefsService>().store().DeleteKey(key);
}

void PrefsKeyValueStore::Save() {
    mWorld.Service<PrefsService>().store().Save();
}
