#include "game/riders/Weapon1RocketVisual.h"

#include "engine/core/SceneObject.h"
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
