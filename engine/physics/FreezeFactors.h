/*
 * Turns freeze flags into Bullet's linear and angular factors, so that solver impulses cannot
 * change velocity along a frozen world axis.
 */
#pragma once
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/physics/RigidBody.h"

// Bullet locks axes by per-axis factors: 0 on a frozen world axis, 1 on a free one.
inline btVector3 LinearFactor(BodyConstraints c) {
    return btVector3(HasConstraint(c, BodyConstraints::FreezePositionX) ? 0 : 1,
                     HasConstraint(c, BodyConstraints::FreezePositionY) ? 0 : 1,
                     HasConstraint(c, BodyConstraints::FreezePositionZ) ? 0 : 1);
}
inline btVector3 AngularFactor(BodyConstraints c) {
    return btVector3(HasConstraint(c, BodyConstraints::FreezeRotationX) ? 0 : 1,
                     HasConstraint(c, BodyConstraints::FreezeRotationY) ? 0 : 1,
                     HasConstraint(c, BodyConstraints::FreezeRotationZ) ? 0 : 1);
}
// Freezing position Y alone gives linear (1, 0, 1) and angular (1, 1, 1). Both are written on each
// call, so cleared flags free their axes again.
inline void ApplyFreezeFactors(btRigidBody& body, BodyConstraints c) {
    body.setLinearFactor(LinearFactor(c));
    body.setAngularFactor(AngularFactor(c));
}
