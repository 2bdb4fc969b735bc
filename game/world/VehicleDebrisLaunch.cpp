/*
 * Sets the stored velocities on the body, when there is one, and destroys the component either
 * way.
 */
#include "game/world/VehicleDebrisLaunch.h"

#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"

void VehicleDebrisLaunch::FixedUpdate(float) {
    if (RigidBody* body = GetComponent<RigidBody>()) {
        body->setVelocity(velocity);
        body->setAngularVelocity(angularVelocity);
    }
    World::Current().Destroy(this);
}
