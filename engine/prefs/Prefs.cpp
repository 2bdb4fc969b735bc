/*
 * Forwards static calls to the PrefsStore owned by the current world's PrefsService, adding no
 * caching, checks or conversion of its own. The first call, even a read, is what makes the service
 * open the file.
 */
#include "engine/prefs/Prefs.h"

#include "engine/core/World.h"
#include "engine/prefs/PrefsService.h"

namespace {
PrefsStore& Store() {
    // Looked up again on each call, since SetDataFolder destroys the store and would leave a kept
    // reference dangling.
    return World::Current().Service<PrefsService>().store();
}
}  // namespace

int32_t Prefs::GetInt(std::string_view key, int32_t defaultValue) {
    return Store().GetInt(key, defaultValue);
}
float Prefs::GetFloat(std::string_view key, float defaultValue) {
    return Store().GetFloat(key, defaultValue);
}
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}
void Prefs::SetInt(std::string_view key, int32_t value) {
    Store().SetInt(key, value);
}
void Prefs::SetFloat(std::string_view key, float value) {
    Store().SetFloat(key, value);
}
void Prefs::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}
bool Prefs::HasKey(std::string_view key) {
    return Store().HasKey(key);
}
void Prefs::DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
}
void Prefs::DeleteAll() {
    Store().DeleteAll();
}
bool Prefs::Save() {
    return Store().Save();
}
