/*
 * Prepares a ramp as solid geometry with curved visuals, and gives it a rocket on activation if it
 * has the child for one.
 */
#include "game/world/MapElementJumpingPlatform.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "game/riders/Rocket.h"
#include "game/riders/Weapon1RocketVisual.h"
#include "game/world/ObstacleCurvedVisual.h"

namespace {
constexpr const char* sRocketChild = "weaponRocket";
}

void MapElementJumpingPlatform::OnCreate() {
    MakeSolid();
    ObstacleCurvedVisual::Apply(&object());
    // Only the look is applied at creation; the Rocket component itself waits for Enter.
    if (Transform* holder = transform().Find(sRocketChild)) Weapon1RocketVisual::Apply(&holder->object());
}

void MapElementJumpingPlatform::Enter() {
    isRunning = true;
    // A template or an earlier pass may have left triggers; the launch needs real contacts.
    MakeSolid();
    // Without the child the reference is cleared, so none is left from an earlier pass.
    if (Transform* holder = transform().Find(sRocketChild))
        rocket = holder->object().AddComponent<Rocket>();
    else
        rocket.Reset();
}

void MapElementJumpingPlatform::MakeSolid() {
    for (Collider* collider : object().GetComponents<Collider>()) {
        // Only mesh colliders have a convex setting; other kinds skip straight to being enabled.
        if (auto* mesh = dynamic_cast<MeshCollider*>(collider); mesh && !mesh->convex())
            mesh->setConvex(true);
        collider->setEnabled(true);
        collider->setIsTrigger(false);
    }
}
