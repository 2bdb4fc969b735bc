/*
 * Gives a rocket holder the launcher model and keeps its warhead node ready to fire. Apply is the
 * common step: AttachToPlayer and PrepareLaunch both run it, and it finds an earlier model by
 * name, so a repeated call only seats that model again. PlaceOnShoulder works apart from this, on
 * transforms alone. The results live in the scene and in the player's rocket fields, not in this
 * class.
 */
#include "game/riders/Weapon1RocketVisual.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/render/SwingTrail.h"
#include "game/app/kit/QZUtils.h"
#include "game/riders/Player.h"
#include "game/riders/Player1WeaponPose.h"
#include "game/world/CurvedWorldVisual.h"

void Weapon1RocketVisual::Apply(SceneObject* holder) {
    if (!holder) return;
    SceneObject* model = HasNewVisual(holder);
    if (!model) {
        // Checked before the old renderers are hidden, since hiding them first would leave a
        // holder with no look at all when the model is missing.
        const auto objectTemplate = QZUtils::LoadTemplate(PrefabPath);
        if (!objectTemplate) return;
        HideOldRenderers(holder);
        model = QZUtils::Instantiate(PrefabPath, &holder->transform());
    }
    Orient(holder, model);
    CurvedWorldVisual::Apply(holder);
}

void Weapon1RocketVisual::AttachToPlayer(SceneObject* holder, Player* player,
                                         bool useProceduralShoulderPose) {
    if (!holder || !player) return;
    SceneObject* mount = player->rockectMountPoint();
    Transform& t = holder->transform();
    t.SetParent(mount ? &mount->transform() : &player->transform(), false);
    t.setLocalPosition(Vec3());
    t.setLocalScale(Vec3::One());
    // The custom riders' shoulder placement expects the tube lying on its side.
    const bool shoulder = useProceduralShoulderPose && player->UsesCustomRocketPose();
    t.setLocalRotation(shoulder ? Quat::FromEuler(Vec3(0.0f, 0.0f, -90.0f)) : Quat::Identity());
    Apply(holder);
    // Without the shoulder pose this also clears a rocket mounted earlier. The previous aim target
    // is dropped in both cases.
    player->mountedRocket = useProceduralShoulderPose ? holder : nullptr;
    player->rocketAimTarget = nullptr;
}

SceneObject* Weapon1RocketVisual::PrepareLaunch(SceneObject* holder) {
    if (!holder) return nullptr;
    Apply(holder);
    SceneObject* warhead = FindNamed(holder, "warhead");
    if (!warhead) return nullptr;
    // Must follow Apply, which hides the warhead's renderers when it first adds the model.
    for (Renderer* renderer : warhead->GetComponentsInChildren<Renderer>(true))
        renderer->setEnabled(true);
    return warhead;
}

void Weapon1RocketVisual::PlaceOnShoulder(Transform* rocket, const Transform* shoulder,
                                          const Transform* rider, const Transform* target) {
    if (!rocket || !shoulder || !rider) return;
    const Vec3 anchor = shoulder->position() + rider->TransformVector(Vec3(-0.025f, 0.035f, 0.0f));
    Vec3 d = target ? target->position() - anchor : rider->forward();
    // The limit is a squared length: a target within 0.01 units of the anchor gives no usable
    // direction, so the rider's forward stands in.
    if (d.SqrMagnitude() < 0.0001f) d = rider->forward();
    for (int i = 0; i < 4; ++i) {
        // The rotation is set before the position, because the rest point's offset is turned by
        // it. The direction is then measured again from a point farther along the rocket, so each
        // pass corrects the shift the last one caused. Without a target every pass gives the same
        // pose.
        rocket->setRotation(Quat::LookRotation(d, rider->up()));
        // This point of the rocket rests on the shoulder.
        rocket->setPosition(anchor - rocket->TransformVector(Vec3(0.0f, 0.24049999f, -0.25f)));
        if (target)
            d = target->position() - rocket->TransformPoint(Vec3(0.0f, 0.367094f, -0.25f + 0.9504859f));
    }
}

SceneObject* Weapon1RocketVisual::HasNewVisual(SceneObject* holder) {
    return QZUtils::FindObjectByNameInAllChildren(holder, sModelName);
}

void Weapon1RocketVisual::HideOldRenderers(SceneObject* holder) {
    Transform& t = holder->transform();
    for (size_t i = 0; i < t.childCount(); ++i) {
        SceneObject& child = t.GetChild(i)->object();
        if (child.name() != "rocket" && child.name() != "warhead") continue;
        for (Renderer* renderer : child.GetComponentsInChildren<Renderer>(true))
            renderer->setEnabled(false);
    }
}

void Weapon1RocketVisual::Orient(SceneObject* holder, SceneObject* model) {
    if (!holder || !model) return;
    // The next Apply finds the model by this name, whatever instantiation called it.
    model->setName(sModelName);
    Transform& m = model->transform();
    m.SetParent(&holder->transform(), false);
    m.setLocalRotation(Quat::Identity());
    m.setLocalScale(Vec3(VisualScale));
    m.setLocalPosition(Vec3());

    Player1WeaponPose::BindAnimatorLikePlayer(&m);
    // Done before the nodes are posed, so that no animator goes on to overwrite the pose.
    DisableAnimatorsAndTrails(model);

    SceneObject* mesh = FindNamed(model, "sm_weapon_07");
    if (!mesh && m.childCount() > 0) mesh = &m.GetChild(0)->object();
    if (mesh) {
        Transform& mt = mesh->transform();
        mt.setLocalPosition(Vec3());
        mt.setLocalRotation(Quat::FromEuler(Vec3(0.0f, -90.0f, 0.0f)));
        mt.setLocalScale(Vec3::One());
    }
    // Measured after the mesh node's reset, so "base" lands on the holder's origin.
    if (SceneObject* base = QZUtils::FindObjectByNameInAllChildren(model, "base"))
        m.setLocalPosition(m.localPosition() -
                           holder->transform().InverseTransformPoint(base->transform().position()));
    // Only z is replaced; x and y keep the alignment with "base". A position of (0.1, -0.2, 0.3)
    // becomes (0.1, -0.2, -0.25).
    Vec3 p = m.localPosition();
    p.z = VisualLocalOffset.z;
    m.setLocalPosition(p);

    // Comes last because the muzzle is read through the mesh's world pose, which the steps above
    // still change. The warhead is looked up under the holder, not under the model.
    if (SceneObject* warhead = FindNamed(holder, "warhead")) {
        Transform& w = warhead->transform();
        if (mesh)
            w.setPosition(mesh->transform().TransformPoint(sMuzzlePoint));
        else
            w.setLocalPosition(sBareWarheadPosition);
        w.setLocalRotation(Quat::Identity());
    }
}

void Weapon1RocketVisual::DisableAnimatorsAndTrails(SceneObject* model) {
    for (Animator* animator : model->GetComponentsInChildren<Animator>(true)) {
        animator->setApplyRootMotion(false);
        animator->setController(nullptr);
        animator->setEnabled(false);
    }
    for (SwingTrail* trail : model->GetComponentsInChildren<SwingTrail>(true))
        trail->setEmit(false);
}

SceneObject* Weapon1RocketVisual::FindNamed(SceneObject* parent, const char* name) {
    return QZUtils::FindObjectByName(parent, name);
}
