/*
 * Connects the animation types to two services of a world: file loaders go to the resource store,
 * and component names with their serialised fields go to the component registry.
 */
#include "engine/anim/RegisterAnimComponents.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Ragdoll.h"
#include "engine/anim/Skeleton2DData.h"
#include "engine/anim/SkeletonAnimation2D.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"

void RegisterAnimComponents(World& world) {
    // Registered up front (not on first load) so "any" loads and the asset checker know the files.
    Resources& resources = world.Service<Resources>();
    // A loader already present for a type is kept, so one registered earlier wins over the default
    // here.
    if (!resources.HasLoader<AnimatorController>()) AnimatorController::RegisterLoader(resources);
    if (!resources.HasLoader<AnimationClip>()) AnimationClip::RegisterLoader(resources);
    if (!resources.HasLoader<Skeleton2DData>()) Skeleton2DData::RegisterLoader(resources);

    ComponentRegistry& registry = world.Service<ComponentRegistry>();
    // The strings are the names data uses, separate from the C++ members. Renaming a member is
    // harmless to existing data; changing a string is not.
    registry.Register<Animator>("Animator")
        .Field("controller", &Animator::mController)
        .Field("speed", &Animator::mSpeed)
        .Field("applyRootMotion", &Animator::mApplyRootMotion)
        .Enum("cullingMode", &Animator::mCullingMode,
              {{"AlwaysAnimate", AnimatorCullingMode::AlwaysAnimate},
               {"CullUpdateTransforms", AnimatorCullingMode::CullUpdateTransforms},
               {"CullCompletely", AnimatorCullingMode::CullCompletely}})
        .Enum("updateMode", &Animator::mUpdateMode,
              {{"Normal", AnimatorUpdateMode::Normal}, {"UnscaledTime", AnimatorUpdateMode::UnscaledTime}})
        .Field("humanoid", &Animator::mHumanoid);
    // Has no fields: its active flag and animator are set at run time by the hand-over.
    registry.Register<Ragdoll>("Ragdoll");
    // Only the setup is registered. Tracks, parts and the current skin are rebuilt from it by
    // Initialize.
    registry.Register<SkeletonAnimation2D>("SkeletonAnimation2D")
        .Field("data", &SkeletonAnimation2D::mData)
        .Field("startingAnimation", &SkeletonAnimation2D::mStartingAnimation)
        .Field("startingLoop", &SkeletonAnimation2D::mStartingLoop)
        .Field("unscaledTime", &SkeletonAnimation2D::mUnscaledTime);
}
