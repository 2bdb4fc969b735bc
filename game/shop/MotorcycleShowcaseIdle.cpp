/*
 * Brings a showcase model to life: finds its animator, gives it the idle controller stored beside
 * the prefab path if there is one, and starts an idle or stand state from its beginning.
 */
#include "game/shop/MotorcycleShowcaseIdle.h"

#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "game/data/tables/MotorcycleTemplate.h"

namespace {
constexpr std::string_view sBikeAnimatorPrefix = "sm_motorcycle_";
constexpr std::string_view sBikeAnimatorSuffix = "_skin";
constexpr const char* sIdleControllerSuffix = "_idle";

// Searches depth first, a node before its children. A name such as sm_motorcycle_07_skin matches,
// but a matching node without an Animator does not end the search.
Animator* FindNamedAnimator(Transform& node) {
    const std::string_view name = node.name();
    if (name.starts_with(sBikeAnimatorPrefix) && name.ends_with(sBikeAnimatorSuffix))
        if (Animator* animator = node.object().GetComponent<Animator>()) return animator;
    for (size_t i = 0; i < node.childCount(); ++i)
        if (Animator* found = FindNamedAnimator(*node.GetChild(i))) return found;
    return nullptr;
}
}  // namespace

int MotorcycleShowcaseIdle::IdleState() {
    return Animator::StringToHash(IdleStateName);
}

int MotorcycleShowcaseIdle::StandState() {
    return Animator::StringToHash(StandStateName);
}

Animator* MotorcycleShowcaseIdle::FindBikeAnimator(SceneObject& root) {
    if (Animator* named = FindNamedAnimator(root.transform())) return named;
    // No node matched by name, so the first animator found serves, inactive ones included.
    return root.GetComponentInChildren<Animator>(true);
}

void MotorcycleShowcaseIdle::Apply(SceneObject* root, const std::shared_ptr<MotorcycleTemplate>& row) {
    if (!root || !row || row->prefabPath.empty()) return;
    Animator* animator = FindBikeAnimator(*root);
    if (!animator) return;
    const auto idle = World::Current().Service<Resources>().Load<AnimatorController>(row->prefabPath +
                                                                                     sIdleControllerSuffix);
    // A missing idle controller leaves the animator's own in use; with neither, the animator is
    // not touched at all.
    if (idle)
        animator->setController(idle);
    else if (!animator->controller())
        return;
    animator->setEnabled(true);
    // Root motion would let the clip move the model away from where the scene placed it.
    animator->setApplyRootMotion(false);
    animator->setCullingMode(AnimatorCullingMode::AlwaysAnimate);
    // A step of zero time evaluates the animator with its controller before its states are
    // queried.
    animator->Update(0.0f);
    // Only a horse without its own idle controller prefers the stand state.
    PlayShowcaseState(*animator, idle != nullptr || row->type != VehicleType::horse);
}

// The preference decides only when both states exist; with one, that one plays, and with neither
// nothing is started.
void MotorcycleShowcaseIdle::PlayShowcaseState(Animator& animator, bool preferIdle) {
    const bool hasIdle = animator.HasState(0, IdleState());
    const bool hasStand = animator.HasState(0, StandState());
    if (preferIdle && hasIdle)
        animator.Play(IdleState(), 0, 0.0f);
    else if (hasStand)
        animator.Play(StandState(), 0, 0.0f);
    else if (hasIdle)
        animator.Play(IdleState(), 0, 0.0f);
}
