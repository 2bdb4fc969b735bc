/*
 * Turns a motorcycle row into a model standing under a given parent and sets it idling. The chosen
 * path decides between two routes: a showcase model hangs below an extra entrance object and
 * starts through PlayIdle, while any other model carries the component itself and goes through
 * Setup, which strips its physics first. Some idles then live on as a routine that drives the
 * animator by hand.
 */
#include "game/shop/PreviewMotorcycle.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/time/Clock.h"
#include "game/app/kit/QZUtils.h"
#include "game/data/tables/MotorcycleTemplate.h"
#include "game/shop/MotorcycleShowcaseIdle.h"

namespace {
constexpr std::array<std::string_view, 4> sRepeatingIdleKeys = {"1002", "1003", "1008", "1013"};
}

std::string PreviewMotorcycle::ResourcePath(const std::shared_ptr<MotorcycleTemplate>& row) {
    if (!row || row->prefabPath.empty()) throw std::invalid_argument("A motorcycle prefab path is required.");
    // With the folder prefix, "Entities/Motocycle_1/a" becomes "Entities/Motocycle_1/a_showcase";
    // a path outside that folder comes back unchanged.
    if (std::string_view(row->prefabPath).starts_with(sShowcaseFolder))
        return row->prefabPath + sShowcaseSuffix;
    return row->prefabPath;
}

PreviewMotorcycle* PreviewMotorcycle::Create(const std::shared_ptr<MotorcycleTemplate>& row,
                                             Transform* parent) {
    const std::string path = ResourcePath(row);
    SceneObject* model = QZUtils::Instantiate(path, parent);
    // ResourcePath changes the path only by adding the suffix, so any difference means a showcase
    // model.
    const bool showcase = path != row->prefabPath;
    SceneObject* root = model;
    if (showcase) {
        root = QZUtils::AddChild(World::Current().CreateObject(sEntranceName), parent);
        model->transform().SetParent(&root->transform(), false);
    }
    PreviewMotorcycle* preview = root->AddComponent<PreviewMotorcycle>();
    if (showcase)
        preview->PlayIdle(row);
    else
        preview->Setup(row);
    return preview;
}

void PreviewMotorcycle::Setup(const std::shared_ptr<MotorcycleTemplate>& row) {
    World& w = world();
    for (Collider* collider : object().GetComponentsInChildren<Collider>(false))
        w.DestroyImmediate(collider);
    if (RigidBody* body = object().GetComponent<RigidBody>()) w.DestroyImmediate(body);
    MotorcycleShowcaseIdle::Apply(&object(), row);
}

void PreviewMotorcycle::PlayIdle(const std::shared_ptr<MotorcycleTemplate>& row) {
    Animator* animator = object().GetComponentInChildren<Animator>(true);
    if (!animator || !animator->controller()) return;
    animator->Update(0.0f);
    int state = 0;
    // "idle" wins over "stand"; a controller with neither keeps its own settings.
    if (animator->HasState(0, MotorcycleShowcaseIdle::IdleState()))
        state = MotorcycleShowcaseIdle::IdleState();
    else if (animator->HasState(0, MotorcycleShowcaseIdle::StandState()))
        state = MotorcycleShowcaseIdle::StandState();
    else
        return;
    animator->setEnabled(true);
    animator->setSpeed(1.0f);
    animator->setApplyRootMotion(false);
    animator->setUpdateMode(AnimatorUpdateMode::UnscaledTime);
    animator->setCullingMode(AnimatorCullingMode::AlwaysAnimate);
    // A listed bike that fell back to "stand" plays normally, since only the idle state repeats.
    const bool repeating =
        state == MotorcycleShowcaseIdle::IdleState() &&
        std::find(sRepeatingIdleKeys.begin(), sRepeatingIdleKeys.end(), row->key) != sRepeatingIdleKeys.end();
    if (repeating) {
        StartRoutine(RepeatIdleWithInterval(animator, state));
        return;
    }
    animator->Play(state, 0, 0.0f);
    animator->Update(0.0f);
}

Routine PreviewMotorcycle::RepeatIdleWithInterval(Ref<Animator> animator, int idleState) {
    if (!animator) co_return;
    animator->setSpeed(1.0f);
    animator->setEnabled(false);  // from here on only this routine advances it
    while (true) {
        if (!animator) co_return;
        animator->Play(idleState, 0, 0.0f);
        animator->Update(0.0f);
        const float duration = animator->GetCurrentAnimatorStateInfo(0).length;
        // The negated test also catches NaN. A zero length would leave nothing to step through and
        // an infinite one would never finish, so the animator goes back to updating itself.
        if (!(duration > 0.0f) || !std::isfinite(duration)) {
            animator->setEnabled(true);
            co_return;
        }
        float elapsed = 0.0f;
        while (elapsed < duration) {
            co_await NextFrame();
            // The model can be destroyed during any wait, so the reference is tested again before
            // each use.
            if (!animator) co_return;
            // The last step is cut to what remains: a 1.0 s clip at 0.3 s a frame advances 0.3,
            // 0.3, 0.3, 0.1 and does not run past its end.
            const float step = std::min(world().clock().unscaledDeltaTime(), duration - elapsed);
            animator->Update(step);
            elapsed += step;
        }
        co_await WaitRealSeconds(sIdleHoldSeconds);
    }
}
