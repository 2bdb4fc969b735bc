#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vec3.h"

/// Puts a debris piece's launch on its body again at the first physics step after the shatter,
/// once the body has joined the simulation; then removes itself.
class VehicleDebrisLaunch final : public Component {
public:
    Vec3 velocity;         // metres per second
    Vec3 angularVelocity;  // radians per second

    void FixedUpdate(float step) override;
};
