/*
 * Sets up an obstacle's visuals and retirement distance, and lets its bodies move and collide once
 * activated.
 */
#include "game/world/MapElementObstacle.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/world/LevelMapEntry.h"
#include "game/world/ObstacleCurvedVisual.h"

void MapElementObstacle::OnCreate() {
    ObstacleCurvedVisual::Apply(&object());
}

void MapElementObstacle::Serialize(const LevelMapEntry& entry) {
    MapElement::Serialize(entry);
    // Follows the base call, which reads the entry: a local z of 200 gives a retirement z of 350.
    mRefz = transform().localPosition().z + sRetireAhead;
}

void MapElementObstacle::Enter() {
    isRunning = true;
    for (RigidBody* body : object().GetComponentsInChildren<RigidBody>(false))
        body->setIsKinematic(false);
    for (Collider* collider : object().GetComponentsInChildren<Collider>(false))
        collider->setIsTrigger(false);
}
