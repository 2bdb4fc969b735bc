#pragma once
#include <string>
#include <string_view>

/// The slice of the preference store the platform services keep their own
/// state in (device id, the desktop's local account). The application hands
/// in an adapter over the engine's store; tests use MemoryKeyValueStore.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    virtual std::string GetString(std::string_view key, std::string_view fallback = {}) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    /// Makes every set so far durable.
    virtual void Save() = 0;
};
