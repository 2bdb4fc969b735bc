/*
 * Keeps values in one static JSON object shared by the setters, the getters and the text
 * conversions. Getters go through Find and check the stored kind before reading, so a wrong kind
 * yields the fallback instead of an nlohmann exception. Loading replaces the whole object and
 * merges nothing.
 */
#include "game/app/kit/QZPlayerPrefs.h"

#include <limits>

#include "engine/core/HostStatics.h"
#include "engine/core/Log.h"

nlohmann::ordered_json QZPlayerPrefs::sJsonRoot = nlohmann::ordered_json::object();
// Hands HostStatics a reset to an empty object, since a static would otherwise outlive its host in
// the same process.
const bool QZPlayerPrefs::sResetRegistered =
    HostStatics::Add([] { sJsonRoot = nlohmann::ordered_json::object(); });

void QZPlayerPrefs::SetInt(std::string_view key, int32_t value) {
    sJsonRoot[std::string(key)] = value;
}

void QZPlayerPrefs::SetFloat(std::string_view key, float value) {
    // Widening to double is exact, so GetFloat's narrowing returns the same float.
    sJsonRoot[std::string(key)] = double(value);
}

void QZPlayerPrefs::SetString(std::string_view key, std::string_view value) {
    sJsonRoot[std::string(key)] = std::string(value);
}

// The pointer looks into the store itself, so it must be used before the next change: adding a key
// can move the entries.
const nlohmann::ordered_json* QZPlayerPrefs::Find(std::string_view key) {
    const auto it = sJsonRoot.find(std::string(key));
    return it == sJsonRoot.end() || it->is_null() ? nullptr : &*it;
}

int32_t QZPlayerPrefs::GetInt(std::string_view key, int32_t fallback) {
    const nlohmann::ordered_json* v = Find(key);
    // This accepts signed and unsigned alike. SetInt stores a signed number, while parsed text
    // yields unsigned for 0 and above, so both are read below; 3000000000 exceeds 2147483647 and
    // gives the fallback.
    if (!v || !v->is_number_integer()) return fallback;
    // An integer the 32-bit reader cannot hold is not an int either.
    if (v->is_number_unsigned()) {
        const auto u = v->get<uint64_t>();
        return u <= uint64_t(std::numeric_limits<int32_t>::max()) ? int32_t(u) : fallback;
    }
    const auto i = v->get<int64_t>();
    return i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max() ? int32_t(i)
                                                                                                : fallback;
}

float QZPlayerPrefs::GetFloat(std::string_view key, float fallback) {
    const nlohmann::ordered_json* v = Find(key);
    return v && v->is_number_float() ? float(v->get<double>()) : fallback;
}

std::string QZPlayerPrefs::GetString(std::string_view key, std::string_view fallback) {
    const nlohmann::ordered_json* v = Find(key);
    return v && v->is_string() ? v->get<std::string>() : std::string(fallback);
}

void QZPlayerPrefs::DeleteKey(std::string_view key) {
    const auto it = sJsonRoot.find(std::string(key));
    if (it != sJsonRoot.end()) *it = nullptr;
}

void QZPlayerPrefs::Clear() {
    sJsonRoot = nlohmann::ordered_json::object();
}

std::string QZPlayerPrefs::ToJson() {
    return sJsonRoot.dump();
}

void QZPlayerPrefs::Serialize(std::string_view json) {
    // With exceptions off, malformed text comes back as a discarded value.
    nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(json, nullptr, false);
    if (parsed.is_discarded()) {
        Log::Warning("[QZPlayerPrefs] the saved text is not JSON; keeping what is in memory");
        return;
    }
    Serialize(parsed);
}

void QZPlayerPrefs::Serialize(const nlohmann::ordered_json& root) {
    if (!root.is_object()) {
        Log::Warning("[QZPlayerPrefs] the saved value is not a JSON object; keeping what is in memory");
        return;
    }
    sJsonRoot = root;
}
