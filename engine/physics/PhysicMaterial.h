#pragma once

/// Surface response of a collider. Two touching colliders use the average of
/// their frictions and of their bouncinesses.
struct PhysicMaterial {
    float friction = 0.6f;    // Coulomb coefficient, 0 = ice
    float bounciness = 0.0f;  // 0..1, share of the approach speed given back
};
