/*
 * Edits the layer matrix symmetrically, keeping bit b of row a equal to bit a of row b.
 */
#include "engine/physics/PhysicsSettings.h"

void PhysicsSettings::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    if (ignore) {
        mMatrix[a] &= ~(1u << b);
        mMatrix[b] &= ~(1u << a);
    } else {
        mMatrix[a] |= 1u << b;
        mMatrix[b] |= 1u << a;
    }
    // Counts each accepted call, even one that leaves the matrix unchanged.
    ++mVersion;
}

bool PhysicsSettings::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return (mMatrix[a] >> b & 1u) == 0;
}
