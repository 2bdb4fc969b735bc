#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Bounds.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

class Camera;
class Mat4;
class Transform;

/// Fits a replacement weapon model into the rider's hand the way the legacy model it replaces
/// sat there: measures its visual, turns its long axis forward, puts its grip on the mount and
/// scales it to the legacy model's calibrated length. Also holds the fixed hand grips, the
/// shooting rider's chest-and-gun aim and the animator binding of weapon models. Nodes are
/// transforms and may be null, which does nothing.
class Player1WeaponPose {
public:
    Player1WeaponPose() = delete;

    static constexpr std::string_view sReplacementPrefix = "Entities/Dress/Weapon_1/";

    static inline const Quat LegacyGunVisualRotation = Quat::FromEuler(0.0f, -90.0f, 0.0f);
    static constexpr Vec3 ChainsawLeftPosition{0.041f, 0.037f, 0.01f};
    static constexpr Vec3 ChainsawLeftEuler{0.711f, 129.792f, -79.69f};
    static constexpr Vec3 ReplacementGunLeftPosition{-0.08999f, 0.036989f, -1.50837e-05f};
    static constexpr Vec3 ReplacementGunLeftEuler{163.544f, -90.6929f, 4.018005f};
    static constexpr Vec3 ReplacementGunAttackRightPosition{-0.093f, 0.041f, -0.092f};
    static constexpr Vec3 ReplacementGunAttackRightEuler{0.289f, -284.289f, -267.815f};

    static bool IsReplacement(std::string_view path);
    /// The legacy model a replacement stands in for, by exact file name; none otherwise.
    static std::optional<std::string> LegacyPath(std::string_view path);
    static bool IsChainsaw(std::string_view path);
    static bool IsCrowbar(std::string_view path);
    static bool IsReplacementGun(std::string_view path);
    /// The six replacement guns hold the legacy gun pose when a custom rule asks for it.
    static bool UsesLegacyGunPose(std::string_view path) { return IsReplacementGun(path); }
    static bool UsesLegacyRootGrip(std::string_view path);

    /// The bounds of every mesh below root in root's space; meshes carrying a swing trail are
    /// skipped, skinned meshes never. False when nothing was found.
    static bool MeshBounds(const Transform* root, Bounds& bounds);
    /// The first direct child named "sm_weapon_...".
    static Transform* FindSmWeapon(const Transform* root);
    /// Calibrates an instantiated replacement model in place; false when nothing was done.
    static bool NormalizeReplacement(Transform* root, std::string_view path, bool preview);
    static float PanGameplayVisualScale(float scale) { return scale * Pan13To06MeshRatio(); }
    static float PanShopVisualScale(float scale) { return scale * Pan13To06MeshRatio(); }
    static float Pan13To06MeshRatio();
    /// Every animator below the weapon: no root motion, animating also off screen.
    static void BindAnimatorLikePlayer(Transform* weapon);

    // Grips: the local pose of a weapon root under its hand mount.
    static void ChainsawGrip(Transform* weapon, bool right);
    static void CrowbarGrip(Transform* weapon, bool right) { StickLegacyRootGrip(weapon, right); }
    static void StickLegacyRootGrip(Transform* weapon, bool right);
    static void ReplacementGunGrip(Transform* weapon, bool right);
    static void ReplacementGunAttackGrip(Transform* weapon, bool right);
    static void LegacyGrip(Transform* weapon, bool gun, bool singleHand, bool right, bool attackForward,
                           std::string_view prefabPath);
    static void LegacyGunGrip(Transform* weapon, Transform* visual, std::string_view path, bool singleHand,
                              bool right, bool attackForward);
    static void BatGrip(Transform* weapon, const Transform* grip, bool right);
    static void MirrorWeaponGripLikeGun(Transform* weapon, bool right, const Vec3& leftPosition,
                                        const Vec3& leftEuler);
    static void ApplyRightAuthoredGunGrip(Transform* weapon, bool right, const Vec3& rightPosition,
                                          const Vec3& rightEuler);
    static Quat MirrorGunHandRotation(const Quat& rotation) {
        return Quat(-rotation.z, rotation.w, -rotation.x, rotation.y);
    }
    static bool LegacyGunGripPoints(std::string_view path, Vec3& delivered, Vec3& legacy, float& scale);

    /// Turns the chest toward the target (at most 100° either way) and points the gun at it.
    // The weapon shop's preview (Player1WeaponPoseShop.cpp).
    /// Fits a stick model for the shop: reset, still, calibrated size, upright special models
    /// facing the camera, clear of the podium, then its own offset. Calibration errors pass on.
    static void PlaceShopPreview(Transform* weapon, Transform* mount, std::string_view path,
                                 const Camera* previewCamera);
    /// The model's own preview position, angles and scale, for names that have a position.
    static void ApplyShopPreviewOffset(Transform* weapon, std::string_view path);
    /// Models the shop bobs but never spins.
    static bool ShopPreviewBobOnly(std::string_view path);
    static void DisableShopTrails(Transform* weapon);
    static bool IsPanReplacement(std::string_view path);
    static bool PreviewWorldBounds(const Transform* root, Bounds& bounds);
    /// The highest renderer top under the mount's parent near the mount, else 0.15 below it.
    static float ShopPodiumTop(const Transform* mount, const Transform* weapon);
    static bool ShopPreviewPosition(std::string_view id, Vec3& position);
    static bool ShopPreviewEuler(std::string_view id, Vec3& euler);
    static bool ShopPreviewRootScale(std::string_view id, float& scale);

    static void Aim(Transform* spine, Transform* weapon, const Transform* ridingFrame, const Vec3& target,
                    std::string_view prefabPath, bool rightHand);

private:
    // Shared by the riding and the shop halves.
    static std::string_view FileName(std::string_view path);
    /// The index (0 x, 1 y, 2 z) of a size's longest or thinnest side; a tie goes to the earlier.
    static int LongAxis(const Vec3& size);
    static int ThinAxis(const Vec3& size);
    static Vec3 Axis(int index);
    static float Longest(const Vec3& size);
    /// Encloses the eight corners of a local box carried by `toRoot`; `found` is whether
    /// `bounds` holds a point yet.
    static void Encapsulate(const Bounds& local, const Mat4& toRoot, Bounds& bounds, bool& found);
    /// Along the long side of `bounds`, from the end nearer the origin: the direction, and the
    /// grip 8 % in from that end.
    static void LongAxisGrip(const Bounds& bounds, Vec3& direction, Vec3& grip);
    /// The rotation that lays `direction` along +z and the thinnest side of `size` along +y.
    static Quat LayAlongZ(const Vec3& direction, const Vec3& size);

    static inline std::optional<float> sPan13To06MeshRatio;
    static const bool sResetRegistered;  // back to the start with every host
};
