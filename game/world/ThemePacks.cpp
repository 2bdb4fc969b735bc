/*
 * Loads skyboxes, skin textures and rider controllers through the world's Resources service, and
 * answers the routines that callers await before using such assets. An empty error in the shared
 * LoadResult means success. Only the weapon check looks at anything: it gathers the resource
 * paths, tries to load them in order and reports the first that fails. The level, skin, motorcycle
 * and vehicle routines just leave an empty error, and the progress callbacks are accepted but not
 * called.
 */
#include "game/world/ThemePacks.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/anim/AnimatorController.h"
#include "engine/core/World.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/TextureAsset.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Templates.h"
#include "game/data/tables/MotorcycleTemplate.h"
#include "game/data/tables/WeaponTemplate.h"
#include "game/world/WeaponResources.h"

namespace {

// Skin and skybox paths come from hand-edited tables where either separator turns up.
std::string WithSlashes(std::string_view path) {
    // Works on a copy, since a view cannot be edited: "a\b/c" becomes "a/b/c".
    std::string out(path);
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

// Called from coroutine bodies, so the exception goes to the routine's promise and not straight
// out of the call.
void RequireResult(const std::shared_ptr<ThemePacks::LoadResult>& result) {
    if (!result) throw std::invalid_argument("argument \"result\" must not be null");
}

// With packs off a pack routine has nothing to fetch: it only has to leave a clean result.
Routine Nothing(std::shared_ptr<ThemePacks::LoadResult> result) {
    // The pointer must not be null; callers that accept null put a fresh result in its place
    // first. Being a by-value parameter, it keeps the result alive as long as the coroutine.
    result->error.clear();
    co_return;
}

}  // namespace

// Answers null for every path, so callers must be ready to do without a pack template.
std::shared_ptr<ObjectTemplate> ThemePacks::LoadTemplate(std::string_view) {
    return nullptr;
}

// Null for an empty path or a failed load; ThemeEnvironment stores that null as "no skybox".
std::shared_ptr<Material> ThemePacks::LoadSkybox(std::string_view path) {
    if (path.empty()) return nullptr;
    World& world = World::Current();
    Resources& resources = world.Service<Resources>();
    // Materials find their shaders through the world, so their loader is not self-registering.
    if (!resources.HasLoader<MaterialAsset>()) MaterialAsset::RegisterLoader(resources, world);
    const auto asset = resources.Load<MaterialAsset>(WithSlashes(path));
    return asset ? asset->material() : nullptr;
}

std::shared_ptr<Texture> ThemePacks::LoadSkinTexture(std::string_view path) {
    if (path.empty()) return nullptr;
    const auto asset = World::Current().Service<Resources>().Load<TextureAsset>(WithSlashes(path));
    return asset ? asset->texture() : nullptr;
}

// Performs the real load rather than a mere lookup, so it can cost as much as LoadSkinTexture. An
// empty path counts as not ready.
bool ThemePacks::IsSkinReady(std::string_view path) {
    return LoadSkinTexture(path) != nullptr;
}

// The first path is ignored, and the animator path is used as given, without the separator
// conversion that skins and skyboxes get.
std::shared_ptr<AnimatorController> ThemePacks::LoadRiderController(std::string_view,
                                                                    std::string_view animatorPath) {
    return World::Current().Service<Resources>().Load<AnimatorController>(animatorPath);
}

bool ThemePacks::IsWeaponAssetReady(std::string_view path) {
    return Templates::Load(path) != nullptr;
}

Routine ThemePacks::EnsureWeapons(std::vector<std::shared_ptr<WeaponTemplate>> weapons, bool preview,
                                  std::shared_ptr<LoadResult> result, Progress) {
    RequireResult(result);
    // Cleared first so that a result object used before does not report its old error.
    result->error.clear();
    std::vector<std::string> paths;  // first-seen order: the player is told about the first gap
    for (const auto& weapon : weapons)
        for (std::string& path : WeaponResources::Paths(weapon, preview))
            if (std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(std::move(path));
    // Stops at the first gap, so later missing files only come up on the next check. With no paths
    // at all the check succeeds.
    for (const std::string& path : paths) {
        if (!IsWeaponAssetReady(path)) {
            result->error = "武器资源缺失：" + path;
            break;
        }
    }
    co_return;
}

// The other EnsureLevel overloads and EnsureSkinTextures end up here. A null result is allowed,
// unlike in EnsureWeapons: a throwaway one takes its place and the caller simply sees no outcome.
Routine ThemePacks::EnsureLevel(std::string, bool, std::string, Skins, std::shared_ptr<LoadResult> result,
                                Progress) {
    return Nothing(result ? std::move(result) : std::make_shared<LoadResult>());
}

// Fills in no boss, no skybox path and no skins.
Routine ThemePacks::EnsureLevel(std::string levelMapPath, std::shared_ptr<LoadResult> result,
                                Progress progress) {
    return EnsureLevel(std::move(levelMapPath), false, std::string(), Skins(), std::move(result),
                       std::move(progress));
}

Routine ThemePacks::EnsureLevel(std::string levelMapPath, bool includeBoss,
                                std::shared_ptr<LoadResult> result, Progress progress) {
    return EnsureLevel(std::move(levelMapPath), includeBoss, std::string(), Skins(), std::move(result),
                       std::move(progress));
}

Routine ThemePacks::EnsureLevel(std::string levelMapPath, bool includeBoss, std::string skyboxPath,
                                std::shared_ptr<LoadResult> result, Progress progress) {
    return EnsureLevel(std::move(levelMapPath), includeBoss, std::move(skyboxPath), Skins(),
                       std::move(result), std::move(progress));
}

// Treated as a level with an empty map path, so it shares that overload's handling of a null
// result.
Routine ThemePacks::EnsureSkinTextures(Skins skins, std::shared_ptr<LoadResult> result, Progress progress) {
    return EnsureLevel(std::string(), false, std::string(), std::move(skins), std::move(result),
                       std::move(progress));
}

Routine ThemePacks::EnsureMotorcycle(std::string, std::shared_ptr<LoadResult> result, Progress) {
    return Nothing(result ? std::move(result) : std::make_shared<LoadResult>());
}

// Stricter than EnsureMotorcycle: a null result throws here instead of being replaced.
Routine ThemePacks::EnsureVehicle(std::shared_ptr<MotorcycleTemplate>, std::shared_ptr<LoadResult> result,
                                  Progress) {
    RequireResult(result);
    result->error.clear();
    co_return;
}

void ThemePacks::Prefetch(Component*, std::string_view, bool) {}
