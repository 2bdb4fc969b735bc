/*
 * Builds the player's vehicle and turns its physics contacts into race events. Creation takes
 * either the shared motorcycle factory or, without a row, a bare body, then sets the tyre and
 * stamp options and registers with the map last, so a failed registration can still destroy the
 * finished object. From then on the collision callback sorts a contact in a fixed order: deadly
 * obstacle, obstacle layer, then a fast enough hit on a rival. The ram changes both bodies'
 * velocities and this vehicle's targetX before its event is raised.
 */
#include "game/riders/MotorcycleHost.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "game/app/kit/QZUtils.h"
#include "game/data/GameManager.h"
#include "game/data/tables/MotorcycleTemplate.h"
#include "game/riders/MotorcycleAI.h"
#include "game/world/GameWorldMap.h"
#include "game/world/GameWorldUtils.h"
#include "game/world/MapElementDeadlyObstacle.h"

MotorcycleHost* MotorcycleHost::Create(const std::shared_ptr<MotorcycleTemplate>& row, int upgradeLevel,
                                       GameWorldMap* map, const std::string& defaultTyreEffect,
                                       bool enableStamp, const Vec3& worldPosition) {
    MotorcycleHost* host = nullptr;
    if (!row) {
        // The map's own tests ride a bare body: no model, no wheels, no state machine.
        SceneObject* object = CreateBody("MotorcycleHost", std::string(), worldPosition);
        host = object->AddComponent<MotorcycleHost>();
        host->TakeBody();
    } else {
        host = Motorcycle::Create<MotorcycleHost>(row, upgradeLevel, map, worldPosition);
        const bool horse = row->type == VehicleType::horse;
        if (!row->tireTrace.empty()) {
            host->enableEffectZone = true;
            // Ground stamps and tyre traces exclude each other, and a horse leaves no trace even
            // when its row names one.
            host->enableTireTrace = !enableStamp && !horse;
        } else {
            host->enableEffectZone = horse;
            host->enableTireTrace = false;
        }
    }
    host->mUpgradeLevel = upgradeLevel;
    host->mGroundStamps = enableStamp;
    host->defaultTireEffectName = defaultTyreEffect;
    Register(host, map);
    return host;
}

void MotorcycleHost::Register(MotorcycleHost* host, GameWorldMap* map) {
    if (!map) return;
    host->gameWorldMap = map;
    try {
        map->AddPlayer(host);
    } catch (...) {
        // Never registered, so its removal must not touch the map's register.
        host->gameWorldMap.Reset();
        World::Current().DestroyImmediate(&host->object());
        throw;
    }
}

void MotorcycleHost::Play() {
    Motorcycle::Play();
    mcf_horizontal_sensitivity = GameManager::sensitivityValue();
}

void MotorcycleHost::Stop() {
    Motorcycle::Stop();
    drive = false;
    if (RigidBody* rb = body()) rb->setDrag(sStoppedDrag);
    // With drive off, RideTorques puts this torque on the front wheel, so the doubled value acts
    // from the next running step.
    mcf_max_brakeTorque *= 2.0f;
}

void MotorcycleHost::OnCollisionEnter(const Collision& collision) {
    const Collider* other = collision.collider();
    // Tested before the layer, so a deadly obstacle that also lies on the obstacle layer raises
    // the deadly event alone.
    if (other && other->GetComponentInParent<MapElementDeadlyObstacle>(true)) {
        if (onHitDeadlyObstacle.HasListeners()) onHitDeadlyObstacle.Raise();
        return;
    }
    if (collision.layer() == GameWorldUtils::Layer_Obstacle) {
        if (onHitObstacle.HasListeners()) onHitObstacle.Raise();
        return;
    }
    SceneObject* object = collision.object();
    MotorcycleAI* rival = object ? object->GetComponent<MotorcycleAI>() : nullptr;
    const Vec3 relative = collision.relativeVelocity();
    if (!rival || relative.SqrMagnitude() <= sRamSpeedSqr) return;

    // 1. The crash flash where they met, facing back along the push.
    if (QZUtils::LoadTemplate(GameManager::ITOEffectPath("pengzhuang01"))) {
        Transform* effect = GameManager::PlayITOEffect("pengzhuang01", &object->transform(), 2.0f);
        const ContactPoint& contact = collision.GetContact(0);
        effect->setPosition(contact.point);
        if (contact.normal.SqrMagnitude() > 0.0f) effect->setRotation(Quat::LookRotation(-contact.normal));
    }
    // 2-3. Half the closing speed knocks the rival away and slows this vehicle.
    if (LiteFSM* fsm = rival->mainFSM()) fsm->setNextState("outControl");
    // With a relative velocity of (30, 0, -10), h becomes (12, 0, -5): the rival's velocity
    // changes by (-12, 0, +5) and this vehicle loses 5 m/s of forward speed.
    Vec3 h = relative * 0.5f;
    h.x = std::clamp(h.x, -sRamMaxSideKnock, sRamMaxSideKnock);
    if (RigidBody* rb = rival->body()) rb->setVelocity(rb->velocity() - h);
    if (RigidBody* rb = body()) {
        Vec3 v = rb->velocity();
        v.z += h.z;
        rb->setVelocity(v);
    }
    // The steering target shifts along with the knock. The cap is reached at a side knock of 5
    // m/s, since 0.3 * 5 = 1.5.
    targetX += std::clamp(0.3f * h.x, -sRamMaxSteer, sRamMaxSteer);
    // 4.
    if (onStrikeAI.HasListeners()) onStrikeAI.Raise(h.SqrMagnitude());
}

void MotorcycleHost::OnTriggerEnter(Collider& other) {
    if (other.object().layer() != GameWorldUtils::Layer_Rocket) return;
    // Disabled first, so the pickup counts once.
    other.setEnabled(false);
    if (onGetRocket.HasListeners()) onGetRocket.Raise(&other);
}
