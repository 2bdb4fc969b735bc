#pragma once
#include <filesystem>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Vec3.h"
#include "engine/registry/RegisterEngineComponents.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/resources/Resources.h"
#include "game/riders/RegisterRidersTypes.h"
#include "game/world/GameWorldUtils.h"
#include "game/world/RegisterWorldTypes.h"

/// What every photographed world starts from: the shipped assets, the engine's, the world's and
/// the riders' component types, the layer names and one sun from above and to the left, as the
/// levels light the road.
inline void PrepareWindowWorld(World& world) {
    world.Service<Resources>().setAssetRoot(std::filesystem::path(MOTOBRAWL_SOURCE_DIR) / "assets");
    RegisterEngineComponents(world);
    RegisterWorldTypes(world);
    RegisterRidersTypes(world);
    GameWorldUtils::RegisterLayerNames();
    SceneObject* sun = world.CreateObject("Sun");
    sun->transform().setEulerAngles({50, -30, 0});
    sun->AddComponent<Light>()->setIntensity(1.0f);
}

/// The main camera at a local pose under `parent` (the world when none), seeing 200 m ahead.
inline SceneObject* AddWindowCamera(World& world, const Vec3& localPosition, const Vec3& localEuler,
                                    Transform* parent = nullptr) {
    SceneObject* camera = world.CreateObject("MainCamera", parent);
    camera->setTag(Camera::sMainTag);
    camera->transform().setLocalPosition(localPosition);
    camera->transform().setLocalEulerAngles(localEuler);
    camera->AddComponent<Camera>()->setFarClipPlane(200);
    return camera;
}
