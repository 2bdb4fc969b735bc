#pragma once
#include "engine/core/Event.h"
#include "game/world/MapElement.h"

/// A floating gem the player's motorcycle collects by driving through it; rivals pass
/// through without effect. The object stays until the map retires it.
class MapElementGem : public MapElement {
public:
    MapElementType type() const override { return MapElementType::Gem; }
    std::string resPathPrefix() const override { return "Entities/MapElement/Treasure/"; }

    /// The player collected a gem; outlives any one scene, so listeners remove themselves.
    static inline Event<> onHostGetted;

    void Enter() override;
    void Serialize(const LevelMapEntry& entry) override;
    nlohmann::ordered_json ToJson() const override;
    void OnTriggerEnter(Collider& other) override;

    static constexpr const char* sCollectEffect = "Explode";
    static constexpr const char* sCollectSound = "1010";

private:
    void Collect();
    static const bool sResetRegistered;
};
