/*
 * Keeps the key-value pairs in an ordered map, where setting a key again overwrites it and
 * deleting an absent key does nothing.
 */
#include "platform/common/MemoryKeyValueStore.h"

std::string MemoryKeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
    // The map's std::less<> allows lookup by string_view without building a std::string.
    const auto it = mValues.find(key);
    return it == mValues.end() ? std::string(fallback) : it->second;
}

void MemoryKeyValueStore::SetString(std::string_view key, std::string_view value) {
    mValues.insert_or_assign(std::string(key), std::string(value));
}

void MemoryKeyValueStore::DeleteKey(std::string_view key) {
    if (const auto it = mValues.find(key); it != mValues.end()) mValues.erase(it);
}
