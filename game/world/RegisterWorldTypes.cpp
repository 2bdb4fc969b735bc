#include "game/world/RegisterWorldTypes.h"

#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/ComponentTypeBuilder.h"
#include "game/world/FollowCamera.h"
#include "game/world/LightProbePlanAController.h"
#include "game/world/Theme30RoadBoundary.h"

void RegisterWorldTypes(World& world) {
    ComponentRegistry& registry = world.Service<ComponentRegistry>();
    registry.Register<Theme30RoadBoundary>("Theme30RoadBoundary");
    registry.Register<FollowCamera>("FollowCamera")
        .Property("horizontalFactor", &FollowCamera::horizontalFactor, &FollowCamera::setHorizontalFactor)
        .Property("smoothness", &FollowCamera::smoothness, &FollowCamera::setSmoothness)
        .Property("Target", &FollowCamera::target, &FollowCamera::setTarget)
        .Property("followTravelHeading", &FollowCamera::followTravelHeading,
                  &FollowCamera::setFollowTravelHeading);
    registry.Register<LightProbePlanAController>("LightProbePlanAController")
        .Field("effectEnabled", &LightProbePlanAController::mEffectEnabled)
        .Field("applyOnAwake", &LightProbePlanAController::mApplyOnAwake)
        .Field("updateEnvironmentProbe", &LightProbePlanAController::mUpdateEnvironmentProbe)
        .Field("ensureChildRenderersUseLightProbes",
               &LightProbePlanAController::mEnsureChildRenderersUseLightProbes)
        .Field("ambientMode", &LightProbePlanAController::mAmbientMode)
        .Field("skyColor", &LightProbePlanAController::mSkyColor)
        .Field("equatorColor", &LightProbePlanAController::mEquatorColor)
        .Field("groundColor", &LightProbePlanAController::mGroundColor)
        .Field("ambientIntensity", &LightProbePlanAController::mAmbientIntensity)
        .Field("probeWidth", &LightProbePlanAController::mProbeWidth)
        .Field("probeStartZ", &LightProbePlanAController::mProbeStartZ)
        .Field("probeLength", &LightProbePlanAController::mProbeLength)
        .Field("probeSpacingZ", &LightProbePlanAController::mProbeSpacingZ)
        .Field("probeMinY", &LightProbePlanAController::mProbeMinY)
        .Field("probeMaxY", &LightProbePlanAController::mProbeMaxY)
        .Field("probeXCount", &LightProbePlanAController::mProbeXCount)
        .Field("probeYCount", &LightProbePlanAController::mProbeYCount);
}
