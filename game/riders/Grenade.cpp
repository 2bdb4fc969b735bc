/*
 * Gives a grenade its collider and layer, and decides how it ends. Touching a vehicle hurts that
 * vehicle and removes the grenade; the first other contact only brings it to rest, and losing its
 * boss makes it burst.
 */
#include "game/riders/Grenade.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicMaterialAsset.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/resources/Resources.h"
#include "game/data/GameManager.h"
#include "game/riders/Boss.h"
#include "game/riders/Motorcycle.h"
#include "game/world/GameWorldUtils.h"

void Grenade::OnCreate() {
    SphereCollider* sphere = object().AddComponent<SphereCollider>();
    sphere->setSharedMaterial(world().Service<Resources>().Load<PhysicMaterialAsset>(sPhysicMaterial));
    object().setLayer(GameWorldUtils::Layer_Grenade);
}

void Grenade::Update(float) {
    // An unset reference counts as a lost boss, so it has to be filled in before the first Update.
    if (boss) return;
    // Played without a parent, because the grenade is destroyed right after.
    if (Transform* burst = GameManager::PlayITOEffect(sBurstEffect, nullptr, 5.0f))
        burst->setPosition(transform().position());
    world().Destroy(&object());
}

void Grenade::OnCollisionEnter(const Collision& collision) {
    SceneObject* other = collision.object();
    Motorcycle* vehicle = other ? other->GetComponentInParent<Motorcycle>() : nullptr;
    if (vehicle) {
        if (Transform* burst = GameManager::PlayITOEffect(sBurstEffect, &vehicle->transform(), 5.0f))
            if (collision.contactCount() > 0) burst->setPosition(collision.GetContact(0).point);
        vehicle->BeAttacked(ATK);
        world().Destroy(&object());
        return;
    }
    if (mHitGround) return;
    mHitGround = true;
    // It stops rising and stops travelling on, so it lies where it landed.
    if (RigidBody* body = object().GetComponent<RigidBody>()) {
        const Vec3 v = body->velocity();
        // A velocity of (2, -5, 12) becomes (2, 0, 0), while a z of -4 would be kept.
        body->setVelocity(Vec3(v.x, 0.0f, std::min(v.z, 0.0f)));
    }
}
