#pragma once
#include "game/world/MapElement.h"

#include "engine/core/Ref.h"

class Rocket;

/// A ramp the motorcycle launches from; one with a "weaponRocket" child hands a rocket to
/// the rider who takes it.
class MapElementJumpingPlatform : public MapElement {
public:
    MapElementType type() const override { return MapElementType::JumpingPlatform; }
    std::string resPathPrefix() const override { return "Entities/MapElement/Accelerator/"; }
    /// The rocket added on activation; none without a "weaponRocket" child.
    Ref<Rocket> rocket;

    void OnCreate() override;
    void Enter() override;

private:
    /// Every collider on the platform's own object collides for real: convex, enabled, no trigger.
    void MakeSolid();
};
