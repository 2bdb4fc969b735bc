// The weapon shop's preview placement: the weapon stands over its podium, facing the preview
// camera, at the size its legacy model was calibrated to, with a per-model offset on top.
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/InvalidOperation.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Bounds.h"
#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SwingTrail.h"
#include "game/riders/Player1WeaponPose.h"
#include "game/riders/WeaponCalibration.h"

namespace {
// Fallback distance below the mount when no renderer counts as podium: a mount at y 1.0 then gives
// a top of 0.85.
constexpr float sDefaultPodiumDrop = 0.15f;
// Measured horizontally from the mount to the centre of a renderer's box, not to its nearest edge.
constexpr float sPodiumReach = 1.25f;
constexpr float sPodiumMinGap = 0.02f;
constexpr float sPodiumClearance = 0.06f;
// Special weapons are lifted as if their lower half were 11% taller: a half height of 0.5 counts
// as 0.555.
constexpr float sSpecialLowerHalf = 1.11f;

// Rows are keyed by bare file name, not by path. A matching row always sets the local position,
// zero components included, while angles and scale are left alone unless the row has them.
struct PreviewPose {
    std::string_view file;
    Vec3 position;
    // Tells a real zero rotation from no rotation: weapon_20 resets the local rotation to zero,
    // while a row with false keeps the one already set.
    bool hasEuler;
    Vec3 euler;
    float scale;  // 0: none
};
// Per model, as the shop's models were dressed; angles and scale only with a position.
constexpr PreviewPose sPoses[] = {
    {"weapon_01", {-0.098f, 0, -0.17f}, false, {}, 0},
    {"weapon_02", {-0.127f, 0, -0.22f}, false, {}, 0},
    {"weapon_03", {-0.089f, 0, -0.155f}, false, {}, 0},
    {"weapon_04", {-0.143f, 0, -0.248f}, false, {}, 0},
    {"weapon_05", {-0.113f, 0, -0.194f}, false, {}, 0},
    {"weapon_06", {-0.142f, 0, 0.15f}, false, {}, 0},
    {"weapon_08", {-0.152f, 0, 0.134f}, false, {}, 0},
    {"weapon_09", {-0.085f, 0.025f, -0.179f}, false, {}, 0.7f},
    {"weapon_10", {-0.103f, 0, -0.179f}, false, {}, 0},
    {"weapon_11", {0, -0.059f, -0.102f}, true, {12.725f, 1.374f, 197.651f}, 0},
    {"weapon_12", {-0.099f, 0, -0.172f}, false, {}, 0},
    {"weapon_13", {-0.142f, 0, 0.15f}, false, {}, 0},
    {"weapon_14", {-0.11f, 0, -0.191f}, false, {}, 0},
    {"weapon_15", {-0.171f, 0, -0.296f}, false, {}, 0},
    {"weapon_16", {-0.153f, 0, -0.264f}, false, {}, 0},
    {"weapon_18", {-0.119f, 0, -0.207f}, true, {0, 0, -61.046f}, 0},
    {"weapon_19", {-0.078f, 0.103f, -0.253f}, true, {0, 0, 69.047f}, 0},
    {"weapon_20", {-0.077f, 0.051f, -0.191f}, true, {0, 0, 0}, 0},
    {"weapon_21", {0.14f, -0.14f, 0.039f}, true, {40.288f, 5.638f, 9.86f}, 0},
    {"weapon_22", {-0.077f, 0.051f, -0.191f}, true, {0, 0, 0}, 0},
    {"weapon_23", {0.247f, -0.233f, 0.093f}, true, {40.288f, 5.638f, 9.86f}, 0},
    {"weapon_24", {0.226f, -0.262f, -0.002f}, true, {40.288f, 5.638f, 9.86f}, 0},
    {"weapon_25", {0.254f, -0.287f, 0.012f}, true, {40.288f, 5.638f, 9.86f}, 0},
    {"weapon_26", {0.16f, -0.178f, 0.013f}, true, {40.288f, 5.638f, 9.86f}, 0},
    {"weapon_27", {0.006f, -0.064f, -0.094f}, true, {40.288f, 5.638f, 9.86f}, 0},
    {"weapon_28", {-0.177f, 0.349f, -0.315f}, true, {12.725f, 1.374f, 197.651f}, 0},
    {"weapon_17_showcase", {-0.256f, -0.129f, -0.294f}, false, {}, 0},
    {"weapon_28_mooncake", {-0.111f, 0, -0.192f}, false, {}, 0},
    {"weapon04", {-0.103f, 0, -0.179f}, false, {}, 0},
    {"weapon05", {-0.159f, 0, -0.275f}, false, {}, 0},
    {"weapon07", {-0.092f, 0, -0.16f}, false, {}, 0},
    {"weapon08", {-0.07f, 0, -0.122f}, false, {}, 0},
    {"weapon11", {0, -0.059f, -0.102f}, false, {}, 0},
    {"weapon12", {-0.089f, -0.053f, -0.269f}, false, {}, 0},
    {"weapon13", {0, -0.044f, -0.076f}, false, {}, 0},
    {"weapon14", {0, -0.08f, -0.139f}, false, {}, 0},
    {"weapon15", {0, -0.067f, -0.116f}, false, {}, 0},
    {"weapon16", {0, -0.061f, -0.106f}, false, {}, 0},
    {"weapon18", {-0.119f, 0, -0.206f}, false, {}, 0},
    {"weapon19", {-0.118f, 0, -0.204f}, false, {}, 0},
    {"weapon20", {-0.105f, 0, -0.181f}, false, {}, 0},
    {"weapon21", {-0.15f, 0, -0.261f}, false, {}, 0},
    {"weapon22", {-0.077f, 0.051f, -0.191f}, false, {}, 0},
    {"weapon23", {-0.099f, 0, -0.172f}, false, {}, 0},
    {"weapon24", {-0.133f, -0.033f, -0.322f}, false, {}, 0},
    {"weapon25", {-0.089f, 0, -0.153f}, false, {}, 0},
    {"weapon26", {-0.093f, 0, -0.16f}, false, {}, 0},
    {"weapon27", {-0.143f, 0, -0.246f}, false, {}, 0},
    {"weapon30", {-0.111f, 0, -0.192f}, false, {}, 0},
    {"weapon32", {0, -0.049f, -0.085f}, false, {}, 0},
};
constexpr std::string_view sBobOnly[] = {"weapon_17_showcase", "weapon_20", "weapon_22", "weapon_28",
                                         "weapon_28_mooncake"};

// Exact match, so "weapon04" and "weapon_04" are different models. The pointer leads into the
// constant table and stays valid; null means the model has no row.
const PreviewPose* FindPose(std::string_view id) {
    for (const PreviewPose& pose : sPoses)
        if (pose.file == id) return &pose;
    return nullptr;
}

void ResetLocal(Transform& t) {
    t.setLocalPosition(Vec3::Zero());
    t.setLocalRotation(Quat::Identity());
    t.setLocalScale(Vec3::One());
}

// The folder test needs both slashes, so "/08/" matches anywhere in the path but "/108/" does not.
bool IsSpecial(std::string_view path) {
    return path.find("/08/") != std::string_view::npos || path.ends_with("weapon_08") ||
           Player1WeaponPose::IsPanReplacement(path);
}

// A node counts as below itself. A null ancestor gives false, because the walk ends before null is
// compared.
bool Below(const Transform& node, const Transform* ancestor) {
    for (const Transform* t = &node; t; t = t->parent())
        if (t == ancestor) return true;
    return false;
}

// Destroys the reference bat however its placement ends.
struct BatGuard {
    SceneObject* bat;
    ~BatGuard() {
        // Stack unwinding comes through here too, as the nested placement can throw for a missing
        // calibration entry. A null bat is allowed.
        if (bat && World::HasCurrent()) World::Current().DestroyImmediate(bat);
    }
};
}  // namespace

// The slash is part of the match, so callers must pass a path: the bare id "weapon_06" gives
// false.
bool Player1WeaponPose::IsPanReplacement(std::string_view path) {
    return !path.empty() && (path.ends_with("/weapon_06") || path.ends_with("/weapon_13"));
}

bool Player1WeaponPose::ShopPreviewBobOnly(std::string_view path) {
    if (path.empty()) return false;
    const std::string_view id = FileName(path);
    for (std::string_view name : sBobOnly)
        if (name == id) return true;
    return false;
}

bool Player1WeaponPose::ShopPreviewPosition(std::string_view id, Vec3& position) {
    const PreviewPose* pose = FindPose(id);
    // The output is written even without a row, so only the return value tells a zero offset from
    // a missing one.
    position = pose ? pose->position : Vec3::Zero();
    return pose != nullptr;
}

bool Player1WeaponPose::ShopPreviewEuler(std::string_view id, Vec3& euler) {
    const PreviewPose* pose = FindPose(id);
    // False covers both an unknown id and a row without angles; the output is zero in either case.
    const bool found = pose && pose->hasEuler;
    euler = found ? pose->euler : Vec3::Zero();
    return found;
}

bool Player1WeaponPose::ShopPreviewRootScale(std::string_view id, float& scale) {
    const PreviewPose* pose = FindPose(id);
    const bool found = pose && pose->scale > 0.0f;
    // A table scale of 0 comes out as 1 with a false result, so a caller that ignores the result
    // does not shrink the weapon to nothing.
    scale = found ? pose->scale : 1.0f;
    return found;
}

void Player1WeaponPose::ApplyShopPreviewOffset(Transform* weapon, std::string_view path) {
    if (!weapon || path.empty()) return;
    const std::string_view id = FileName(path);
    Vec3 position;
    if (!ShopPreviewPosition(id, position)) return;
    // These are absolute local values, not additions: they replace what was there, and a second
    // call gives the same pose. A model without a row has already returned untouched.
    weapon->setLocalPosition(position);
    Vec3 euler;
    if (ShopPreviewEuler(id, euler)) weapon->setLocalEulerAngles(euler);
    float scale = 1.0f;
    if (ShopPreviewRootScale(id, scale)) weapon->setLocalScale(Vec3(scale, scale, scale));
}

void Player1WeaponPose::DisableShopTrails(Transform* weapon) {
    if (!weapon) return;
    for (SwingTrail* trail : weapon->object().GetComponentsInChildren<SwingTrail>(true)) {
        trail->setEmit(false);
        trail->setEnabled(false);
    }
}

bool Player1WeaponPose::PreviewWorldBounds(const Transform* root, Bounds& bounds) {
    Bounds local;
    // On failure the caller's bounds are not written, so they may be read only after a true
    // result.
    if (!root || !MeshBounds(root, local)) return false;
    bool found = false;
    Encapsulate(local, root->localToWorldMatrix(), bounds, found);
    return true;
}

// Takes the highest suitable box top among the renderers under the mount's parent. With the mount
// at y 1.0 and box tops at 0.4, 0.8 and 1.3, the result is 0.8, since 1.3 is not below the mount.
float Player1WeaponPose::ShopPodiumTop(const Transform* mount, const Transform* weapon) {
    const float y = mount ? mount->position().y : 0.0f;
    const float fallback = y - sDefaultPodiumDrop;
    if (!mount || !mount->parent()) return fallback;
    const Vec3 at = mount->position();
    float best = -std::numeric_limits<float>::infinity();
    for (Renderer* renderer : mount->parent()->object().GetComponentsInChildren<Renderer>(true)) {
        if (!renderer || !renderer->enabled()) continue;
        const Transform& node = renderer->transform();
        // Without this the previewed weapon, or anything else hung on the mount, could be taken
        // for its own podium.
        if ((weapon && Below(node, weapon)) || Below(node, mount)) continue;
        if (renderer->object().GetComponent<SwingTrail>()) continue;
        const Bounds box = renderer->bounds();
        const float dx = box.center.x - at.x;
        const float dz = box.center.z - at.z;
        // A wide floor whose centre lies further away is ignored, even where it reaches under the
        // mount.
        if (std::sqrt(dx * dx + dz * dz) > sPodiumReach) continue;
        const float top = box.center.y + box.extents.y;
        if (top >= y - sPodiumMinGap) continue;
        best = std::fmax(best, top);
    }
    // Best is still minus infinity when no renderer passed the tests.
    return std::isfinite(best) ? best : fallback;
}

// Works in stages: reset, find the scale, orient, lift clear of the podium, then apply the table's
// offset. A special weapon calls this method again for a reference bat and borrows its position. A
// weapon without mesh bounds stops after the reset.
void Player1WeaponPose::PlaceShopPreview(Transform* weapon, Transform* mount, std::string_view pathIn,
                                         const Camera* previewCamera) {
    if (!weapon) return;
    // Clears any earlier placement; the centring below subtracts from the current local position
    // and counts on starting from zero.
    ResetLocal(*weapon);
    for (Animator* animator : weapon->object().GetComponentsInChildren<Animator>(true)) {
        // An animator left running could overwrite the transforms set below.
        animator->setApplyRootMotion(false);
        animator->setController(nullptr);
        animator->setEnabled(false);
    }
    Transform* root = FindSmWeapon(weapon);
    if (!root) root = weapon;
    ResetLocal(*root);
    DisableShopTrails(weapon);
    Bounds b;
    if (!MeshBounds(root, b)) return;

    std::string path(pathIn);
    // Rebuilds the path from the object's name: "weapon_28" yields the prefix followed by
    // "28/weapon_28".
    if (path.empty()) {
        std::string number = weapon->name();
        if (const size_t at = number.find("weapon_"); at != std::string::npos) number.erase(at, 7);
        path = std::string(sReplacementPrefix) + number + "/" + weapon->name();
    }
    const Vec3 s = b.Size();
    const float longest = Longest(s);
    // Starting from the model's own length means a scale of 1 when there is no legacy path or its
    // calibrated box is practically empty.
    float target = longest;
    if (const std::optional<std::string> legacy = LegacyPath(path)) {
        // A legacy model without calibration ends the placement; the caller hears of it.
        Bounds calibrated;
        if (!WeaponCalibration::TryLegacyBounds(*legacy, calibrated))
            throw InvalidOperation("Weapon calibration entry missing: " + *legacy);
        if (Longest(calibrated.Size()) > 1e-4f) target = Longest(calibrated.Size());
    }
    // A model 2.0 long with a calibrated length of 1.2 gets 0.6. The test avoids dividing by a
    // length near zero.
    float k = longest > 1e-4f ? target / longest : 1.0f;
    if (path.ends_with("/weapon_13")) k = PanShopVisualScale(k);

    const bool special = IsSpecial(path);
    if (special) {
        const int m = LongAxis(s);
        const int n = ThinAxis(s);
        const Vec3 f = Axis(m);
        // If the long and thin axes coincide, another direction must serve as up, because a look
        // rotation needs two that are not parallel.
        const Vec3 u = m != n ? Axis(n) : (m == 1 ? Vec3::Forward() : Vec3::Up());
        // The inverse turns the long axis onto local forward and the thin axis onto local up. The
        // weapon's own rotation below then points forward at the sky and up at the viewer, so the
        // weapon stands upright with its thin side to the camera.
        root->setLocalRotation(Quat::LookRotation(f, u).Inverse());
        root->setLocalScale(Vec3(k, k, k));
        Vec3 v = previewCamera ? previewCamera->transform().position() - weapon->position() : weapon->up();
        v.y = 0.0f;
        // A camera straight above or below leaves no horizontal direction to face, so a fixed one
        // is used.
        if (v.SqrMagnitude() < 1e-4f) v = Vec3::Forward();
        v = v.Magnitude() > 1e-5f ? v / v.Magnitude() : Vec3::Zero();
        weapon->setRotation(Quat::LookRotation(Vec3::Up(), v));
        Bounds whole;
        // Must follow the rotation and scale, since both move the centre that is brought to the
        // weapon's origin here.
        if (MeshBounds(weapon, whole)) root->setLocalPosition(root->localPosition() - whole.center);
        if (mount) {
            BatGuard guard{WeaponCalibration::CreateBatReference(mount)};
            if (guard.bat) {
                // The bat goes through the whole placement with the same mount and camera; only
                // the centre of its final world box is used.
                PlaceShopPreview(&guard.bat->transform(), mount, WeaponCalibration::sBatReferencePath,
                                 previewCamera);
                Bounds bat;
                if (PreviewWorldBounds(&guard.bat->transform(), bat)) weapon->setPosition(bat.center);
            }
        }
    } else {
        Vec3 d;
        Vec3 g;
        LongAxisGrip(b, d, g);
        const Transform* base = root->Find("trail/base");
        const Transform* tip = root->Find("trail/tip");
        if (base && tip) {
            const Mat4 rootFromWorld = root->worldToLocalMatrix();
            const Vec3 from = rootFromWorld.MultiplyPoint3x4(base->position());
            const Vec3 t = rootFromWorld.MultiplyPoint3x4(tip->position()) - from;
            const float length = t.Magnitude();
            // The trail markers replace the axis guessed from the mesh only if they are plausible.
            // For a weapon 1.0 long, markers 0.8 apart pass and markers 0.4 apart do not.
            if (length > 1e-4f && length > 0.5f * longest && length < 1.5f * longest) {
                const Vec3 unit = t / length;
                // Allows about 26 degrees of deviation. The absolute value also accepts the
                // opposite direction, so the markers decide which end is the grip.
                if (std::fabs(Vec3::Dot(unit, d)) > 0.9f) {
                    d = unit;
                    g = from;
                }
            }
        }
        const Quat r = LayAlongZ(d, s);
        root->setLocalRotation(r);
        root->setLocalScale(Vec3(k, k, k));
        // Cancels where rotation and scale carry the grip, leaving it on the weapon's origin. With
        // no rotation, a grip at z 0.2 and a scale of 0.5 give a shift of -0.1.
        root->setLocalPosition(-(r * (g * k)));
    }

    const float top = ShopPodiumTop(mount, weapon);
    Bounds world;
    if (PreviewWorldBounds(weapon, world)) {
        const float half = world.extents.y * (special ? sSpecialLowerHalf : 1.0f);
        // With the podium top at 0.8 and the weapon's lowest point at 0.7, the lift is 0.8 + 0.06
        // - 0.7 = 0.16. A negative result means it is already clear, and it is not lowered.
        const float lift = top + sPodiumClearance - (world.center.y - half);
        if (lift > 0.0f) weapon->setPosition(weapon->position() + Vec3(0.0f, lift, 0.0f));
    }
    // Has to come last, because the steps above would overwrite the table's local values.
    ApplyShopPreviewOffset(weapon, path);
}
