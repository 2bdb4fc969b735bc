/*
 * Ties the names used in data to C++ component types and their members. Each Register call binds
 * one string to a type, and the calls chained to it bind more strings: Field to a data member,
 * Property to a getter and setter pair, Enum to a member whose values have names of their own. The
 * registry is fetched as a service of the world passed in, so the entries go to that world's
 * registry.
 */
#include "game/world/RegisterWorldTypes.h"

#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/ComponentTypeBuilder.h"
#include "game/world/EditorScene.h"
#include "game/world/FollowCamera.h"
#include "game/world/GameWorldMap.h"
#include "game/world/LightProbePlanAController.h"
#include "game/world/MapElementAccelerator.h"
#include "game/world/MapElementAirBlock.h"
#include "game/world/MapElementAnimated.h"
#include "game/world/MapElementDeadlyObstacle.h"
#include "game/world/MapElementGem.h"
#include "game/world/MapElementJumpingPlatform.h"
#include "game/world/MapElementObstacle.h"
#include "game/world/MapElementSlowZone.h"
#include "game/world/MapElementTerminal.h"
#include "game/world/MapElementVehicle.h"
#include "game/world/MapElementWalker.h"
#include "game/world/StampMapRenderer.h"
#include "game/world/Theme30RoadBoundary.h"
#include "game/world/VehicleDebrisLaunch.h"

// The strings are the contract with the data, the member pointers the contract with the code.
// Renaming a member stops the build here until its pointer is changed, and the data is not
// affected if the string stays. A changed string still compiles, but data written with the old
// name no longer matches.
void RegisterWorldTypes(World& world) {
    ComponentRegistry& registry = world.Service<ComponentRegistry>();
    // The type has no members, so its name is all there is to register; the presence of the
    // component is the information.
    registry.Register<Theme30RoadBoundary>("Theme30RoadBoundary");
    // These values go through accessors, so a value set by name runs the same setter code as a
    // call from C++. "Target" is spelled with a capital, unlike its neighbours.
    registry.Register<FollowCamera>("FollowCamera")
        .Property("horizontalFactor", &FollowCamera::horizontalFactor, &FollowCamera::setHorizontalFactor)
        .Property("smoothness", &FollowCamera::smoothness, &FollowCamera::setSmoothness)
        .Property("Target", &FollowCamera::target, &FollowCamera::setTarget)
        .Property("followTravelHeading", &FollowCamera::followTravelHeading,
                  &FollowCamera::setFollowTravelHeading);
    // The registered names leave out the member prefix: mProbeStartZ is "probeStartZ". The
    // pointers are formed in this function, so the members must stay accessible to it.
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
    registry.Register<EditorScene>("EditorScene");
    // The names repeat the members' own spelling, capitals included, so "ActivateRange" stands
    // beside "aiGenerateWidth".
    registry.Register<GameWorldMap>("GameWorldMap")
        .Field("ActivateRange", &GameWorldMap::ActivateRange)
        .Field("DestroyRange", &GameWorldMap::DestroyRange)
        .Field("aiGenerateWidthSegments", &GameWorldMap::aiGenerateWidthSegments)
        .Field("aiGenerateWidth", &GameWorldMap::aiGenerateWidth)
        .Field("aiGenerateGridHeight", &GameWorldMap::aiGenerateGridHeight)
        .Field("aiGenerateOffsetZ", &GameWorldMap::aiGenerateOffsetZ)
        .Field("cycleMapViewDistance", &GameWorldMap::cycleMapViewDistance);
    // A type with no chained calls can be named in data, but none of its members can be set
    // through this table.
    registry.Register<MapElementAccelerator>("MapElementAccelerator");
    registry.Register<MapElementJumpingPlatform>("MapElementJumpingPlatform");
    registry.Register<MapElementTerminal>("MapElementTerminal")
        .Field("needLocalize", &MapElementTerminal::needLocalize);
    registry.Register<MapElementAirBlock>("MapElementAirBlock");
    registry.Register<MapElementVehicle>("MapElementVehicle")
        .Field("MaxVelocity", &MapElementVehicle::MaxVelocity);
    registry.Register<MapElementWalker>("MapElementWalker")
        .Field("hasWarning", &MapElementWalker::hasWarning)
        .Field("groundLift", &MapElementWalker::groundLift);
    registry.Register<VehicleDebrisLaunch>("VehicleDebrisLaunch")
        .Field("velocity", &VehicleDebrisLaunch::velocity)
        .Field("angularVelocity", &VehicleDebrisLaunch::angularVelocity);
    registry.Register<MapElementGem>("MapElementGem");
    registry.Register<MapElementObstacle>("MapElementObstacle");
    registry.Register<MapElementSlowZone>("MapElementSlowZone")
        .Field("drag", &MapElementSlowZone::drag)
        .Field("ITOEffectName", &MapElementSlowZone::ITOEffectName)
        .Field("TriggerSoundKey", &MapElementSlowZone::TriggerSoundKey);
    // Launch modes are matched by text, not by number, so reordering the enumerators leaves
    // existing data with the same meaning. A new enumerator needs a pair here before data can name
    // it.
    registry.Register<MapElementAnimated>("MapElementAnimated")
        .Enum("launchMode", &MapElementAnimated::launchMode,
              {{"immediate", LaunchMode::immediate},
               {"offscreen", LaunchMode::offscreen},
               {"none", LaunchMode::none}})
        .Field("initialVisible", &MapElementAnimated::initialVisible);
    // This enum has its own list of names, separate from the launch modes above: its empty choice
    // is "None" with a capital, theirs is "none". The ratios and the margin are plain fields and
    // are stored without passing through a setter.
    registry.Register<MapElementDeadlyObstacle>("MapElementDeadlyObstacle")
        .Enum("cutMode", &MapElementDeadlyObstacle::cutMode,
              {{"None", CutMode::None},
               {"KeepPositiveX", CutMode::KeepPositiveX},
               {"KeepNegativeX", CutMode::KeepNegativeX},
               {"Random", CutMode::Random}})
        .Field("cutRatio", &MapElementDeadlyObstacle::cutRatio)
        .Field("clampRatio", &MapElementDeadlyObstacle::clampRatio)
        .Field("shiftMinRatio", &MapElementDeadlyObstacle::shiftMinRatio)
        .Field("shiftRatio", &MapElementDeadlyObstacle::shiftRatio)
        .Field("dangerMargin", &MapElementDeadlyObstacle::dangerMargin);
    // Registered by name alone: its texture width, window size and scroll interval are
    // compile-time constants, so they cannot be tuned from data.
    registry.Register<StampMapRenderer>("StampMapRenderer");
}
