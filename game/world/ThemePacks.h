#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/time/Routine.h"

class AnimatorController;
class Component;
class Material;
class MotorcycleTemplate;
class ObjectTemplate;
class Texture;
class WeaponTemplate;

/// Where theme-dependent and equipment resources come from. Built for the resource store and
/// for downloadable theme packs; packs are switched off, so every load goes to the store and
/// the readiness routines end in their first step. Only EnsureWeapons checks anything.
class ThemePacks {
public:
    /// What a readiness routine reports: empty on success, else a message for the player.
    /// The caller makes it, passes it in and reads it when the routine has ended.
    class LoadResult {
    public:
        std::string error;
    };

    using Progress = std::function<void(float)>;  // 0..1
    using Skins = std::vector<std::string>;

    static constexpr bool RemoteEnabled = false;

    /// Always null: with packs off there is no pack template; callers use the store's.
    static std::shared_ptr<ObjectTemplate> LoadTemplate(std::string_view path);
    /// The skybox material at path (NAME.material.json). Null for an empty path (without asking
    /// the store) or a missing material; backslashes read as slashes.
    static std::shared_ptr<Material> LoadSkybox(std::string_view path);
    /// Null for an empty path (without asking the store) or a missing texture; backslashes
    /// read as slashes.
    static std::shared_ptr<Texture> LoadSkinTexture(std::string_view path);
    static bool IsSkinReady(std::string_view path);
    /// The controller at animatorPath; the skin only matters for packs.
    static std::shared_ptr<AnimatorController> LoadRiderController(std::string_view skin,
                                                                   std::string_view animatorPath);
    /// An object template loads at path.
    static bool IsWeaponAssetReady(std::string_view path);

    /// Sets result->error to "武器资源缺失：" + the first resource of weapons (in list order,
    /// each path once) that does not load; clears it when all do. Ends in its first step.
    /// result is required; a null weapon in the list fails the routine naming "weapon".
    static Routine EnsureWeapons(std::vector<std::shared_ptr<WeaponTemplate>> weapons, bool preview,
                                 std::shared_ptr<LoadResult> result, Progress progress = {});

    // The pack routines: with packs off each clears the error of its result (made when none
    // is given, except for EnsureVehicle, which requires one) and ends in its first step.
    static Routine EnsureLevel(std::string levelMapPath, bool includeBoss, std::string skyboxPath,
                               Skins skins, std::shared_ptr<LoadResult> result = nullptr,
                               Progress progress = {});
    static Routine EnsureLevel(std::string levelMapPath, std::shared_ptr<LoadResult> result = nullptr,
                               Progress progress = {});
    static Routine EnsureLevel(std::string levelMapPath, bool includeBoss,
                               std::shared_ptr<LoadResult> result = nullptr, Progress progress = {});
    static Routine EnsureLevel(std::string levelMapPath, bool includeBoss, std::string skyboxPath,
                               std::shared_ptr<LoadResult> result = nullptr, Progress progress = {});
    static Routine EnsureSkinTextures(Skins skins, std::shared_ptr<LoadResult> result = nullptr,
                                      Progress progress = {});
    static Routine EnsureMotorcycle(std::string modelPath, std::shared_ptr<LoadResult> result = nullptr,
                                    Progress progress = {});
    static Routine EnsureVehicle(std::shared_ptr<MotorcycleTemplate> motorcycle,
                                 std::shared_ptr<LoadResult> result, Progress progress = {});
    /// Nothing to fetch ahead with packs off.
    static void Prefetch(Component* runner, std::string_view levelMapPath, bool includeBoss);
};
