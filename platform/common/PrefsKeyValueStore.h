#pragma once
#include "platform/common/KeyValueStore.h"

class World;

/// The platform's keys kept in the world's preference store, beside the game's own.
class PrefsKeyValueStore final : public KeyValueStore {
public:
    explicit PrefsKeyValueStore(World& world) : mWorld(world) {}

    std::string GetString(std::string_view key, std::string_view fallback = {}) const override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void Save() override;

private:
    World& mWorld;  // the platform services die with the world, before its store
};
