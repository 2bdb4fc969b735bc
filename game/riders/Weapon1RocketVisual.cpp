#include "game/riders/Weapon1RocketVisual.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "game/app/kit/QZUtils.h"
#include "game/world/CurvedWorldVisual.h"

void Weapon1RocketVisual::Apply(SceneObject* holder) {
    if (!holder) return;
    if (!QZUtils::FindObjectByName(holder, sModelName) && QZUtils::LoadTemplate(sModelPath)) {
        for (Renderer* renderer : holder->GetComponentsInChildren<Renderer>(true))
            renderer->setEnabled(false);
        // The launcher points along the holder's forward axis, at the holder's origin.
        QZUtils::Instantiate(sModelPath, &holder->transform(), Vec3(), Quat::Identity(), Vec3::One());
    }
    CurvedWorldVisual::Apply(holder);
}

void Weapon1RocketVisual::PlaceOnShoulder(Transform* rocket, const Transform* shoulder,
                                          const Transform* rider, const Transform* target) {
    if (!rocket || !shoulder || !rider) return;
    const Vec3 anchor = shoulder->position() + rider->TransformVector(Vec3(-0.025f, 0.035f, 0.0f));
    Vec3 d = target ? target->position() - anchor : rider->forward();
    if (d.SqrMagnitude() < 0.0001f) d = rider->forward();
    for (int i = 0; i < 4; ++i) {
        rocket->setRotation(Quat::LookRotation(d, rider->up()));
        // This point of the rocket rests on the shoulder.
        rocket->setPosition(anchor - rocket->TransformVector(Vec3(0.0f, 0.24049999f, -0.25f)));
        if (target)
            d = target->position() - rocket->TransformPoint(Vec3(0.0f, 0.367094f, -0.25f + 0.9504859f));
    }
}
