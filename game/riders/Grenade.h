#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Boss;

/// A boss's grenade: it hurts the first vehicle it touches, and lies where it first lands so
/// that the riders run into it. It bursts when its boss has died.
class Grenade : public Component {
public:
    /// A sphere collider fitted to the effect's mesh, frictionless, on the grenade layer.
    void OnCreate() override;
    void Update(float dt) override;
    void OnCollisionEnter(const Collision& collision) override;

    Ref<Boss> boss;
    int32_t ATK = 0;

    static constexpr const char* sBurstEffect = "baozha02";
    static constexpr const char* sPhysicMaterial = "Physic Material/slippy";

private:
    bool mHitGround = false;
};
