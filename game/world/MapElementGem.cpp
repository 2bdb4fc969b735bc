/*
 * Places a gem, keeps it spinning and bobbing once activated, and lets the player's motorcycle
 * collect it once. Serialize makes the collider a trigger, Enter starts the endless tweens and
 * sets isRunning, and the first fitting contact clears that flag in Collect.
 */
#include "game/world/MapElementGem.h"

#include "engine/core/HostStatics.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/tween/Tweens.h"
#include "game/app/kit/SampleSound2D.h"
#include "game/data/GameManager.h"
#include "game/riders/MotorcycleHost.h"
#include "game/world/GameWorldUtils.h"
#include "game/world/LevelMapEntry.h"

// A fresh host starts without the listeners of an earlier one's scenes.
const bool MapElementGem::sResetRegistered =
    HostStatics::Add([] { MapElementGem::onHostGetted.RemoveAll(); });

void MapElementGem::Serialize(const LevelMapEntry& entry) {
    const float px = entry.Real("px");
    const float py = entry.Real("py");
    const float pz = entry.Real("pz");
    transform().setLocalPosition(Vec3(px, py, pz));
    object().setLayer(GameWorldUtils::Layer_Gem);
    if (Collider* collider = GetComponent<Collider>()) collider->setIsTrigger(true);
}

nlohmann::ordered_json MapElementGem::ToJson() const {
    nlohmann::ordered_json out = PathJson();
    const Vec3& p = transform().localPosition();
    out["px"] = LevelMapEntry::WritableReal(p.x);
    out["py"] = LevelMapEntry::WritableReal(p.y);
    out["pz"] = LevelMapEntry::WritableReal(p.z);
    return out;
}

void MapElementGem::Enter() {
    (void)sResetRegistered;
    isRunning = true;
    // Scaled time: the gems stop with the race's pause.
    Tweens::LocalRotate(transform(), Vec3(0, 360, 0), 1.0f, RotateMode::Beyond360)
        .SetRelative()
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
    // Half a second up by 0.3 and half a second back, so one full bob takes a second.
    Tweens::LocalMoveY(transform(), 0.3f, 0.5f)
        .SetRelative()
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo);
}

void MapElementGem::OnTriggerEnter(Collider& other) {
    if (!isRunning) return;
    RigidBody* body = other.attachedRigidBody();
    // Contacts without a rigid body, or whose body's object has no MotorcycleHost, are ignored.
    if (!body || !body->object().GetComponent<MotorcycleHost>()) return;
    Collect();
}

void MapElementGem::Collect() {
    // Cleared first, so a further contact, or one caused by the listeners below, cannot collect
    // the gem again.
    isRunning = false;
    // Started at the gem, then handed to its parent, so it neither follows the rise below nor goes
    // away with the gem.
    if (Transform* effect = GameManager::PlayEffect(sCollectEffect, &transform()))
        effect->SetParent(transform().parent());
    onHostGetted.Raise();
    if (Collider* collider = GetComponent<Collider>()) collider->setEnabled(false);
    // The endless bob drives the same local y as the final rise, so it has to end first; killing
    // after the new tween began would stop that as well.
    Tweens::KillTarget(transform());
    Tweens::LocalMoveY(transform(), 1.0f, 0.3f).SetRelative().SetEase(Ease::OutBack);
    SampleSound2D::PlayEffect(sCollectSound);
}
