/*
 * Fits weapon models into a rider's hand and turns a shooting rider towards the target. A path is
 * classified by its folder or file name, and that choice leads either to a measured fit, which
 * rewrites the "sm_weapon_" visual below the root, or to fixed hand poses written to the root
 * itself. Fitting and grips therefore act on different nodes and can be combined. The measured fit
 * reads mesh boxes, picks a long axis and a grip point, then scales to the legacy length. The only
 * state kept between calls is one cached mesh ratio, which is dropped when the host statics are
 * reset.
 */
#include "game/riders/Player1WeaponPose.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/HostStatics.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mat4.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SwingTrail.h"
#include "game/app/kit/QZUtils.h"
#include "game/riders/WeaponCalibration.h"

namespace {
// Keys are matched against the whole file name, so variants such as "weapon_17_showcase" need a
// row of their own. The numbers on the two sides do not correspond: weapon_03 maps to weapon01,
// and weapon_01 and weapon_09 share weapon07. The guns listed in sGunGrips have no row here, so
// NormalizeReplacement leaves them untouched.
constexpr std::pair<std::string_view, std::string_view> sLegacyModels[] = {
    {"weapon_01", "Entities/Dress/Weapon/weapon07"},
    {"weapon_02", "Entities/Dress/Weapon/weapon02"},
    {"weapon_03", "Entities/Dress/Weapon/weapon01"},
    {"weapon_04", "Entities/Dress/Weapon/weapon08"},
    {"weapon_05", "Entities/Dress/Weapon/weapon06"},
    {"weapon_06", "Entities/Dress/Weapon/weapon03"},
    {"weapon_08", "Entities/Dress/Weapon/shoes"},
    {"weapon_09", "Entities/Dress/Weapon/weapon07"},
    {"weapon_10", "Entities/Dress/Weapon/weapon04"},
    {"weapon_11", "Entities/Dress/Weapon/weapon11"},
    {"weapon_12", "Entities/Dress/Weapon/weapon23"},
    {"weapon_13", "Entities/Dress/Weapon/weapon03"},
    {"weapon_14", "Entities/Dress/Weapon/weapon05"},
    {"weapon_15", "Entities/Dress/Weapon/weapon18"},
    {"weapon_16", "Entities/Dress/Weapon/weapon19"},
    {"weapon_17", "Entities/Dress/Weapon/weapon20"},
    {"weapon_17_showcase", "Entities/Dress/Weapon/weapon20"},
    {"weapon_18", "Entities/Dress/Weapon/weapon27"},
    {"weapon_19", "Entities/Dress/Weapon/weapon25"},
    {"weapon_20", "Entities/Dress/Weapon/weapon22"},
    {"weapon_28", "Entities/Dress/Weapon/weapon08"},
    {"weapon_28_mooncake", "Entities/Dress/Weapon/weapon30"},
};

// Pairs one grip point measured in two spaces. LegacyGunGrip scales and turns the visual, then
// moves it until `delivered` coincides with `legacy`, so the two points must describe the same
// spot on the gun.
struct GunGrip {
    std::string_view file;
    Vec3 delivered;  // in the replacement visual's space
    Vec3 legacy;     // in the weapon root's space
    float scale;
};
// Being listed here is also what makes a path a replacement gun: IsReplacementGun is just a lookup
// in this table.
constexpr GunGrip sGunGrips[] = {
    {"weapon_21", {0.02f, -0.015f, 0.0f}, {0.0f, -0.06f, 0.0f}, 1.0f},
    {"weapon_23", {0.01f, -0.003f, 0.0f}, {0.0f, -0.052f, 0.0f}, 1.0f},
    {"weapon_24", {0.01f, -0.013f, 0.0f}, {0.0f, -0.08f, -0.03f}, 1.1853511f},
    {"weapon_25", {0.01f, -0.012f, 0.0f}, {0.0f, -0.056f, -0.02f}, 1.0f},
    {"weapon_26", {0.0f, -0.003f, 0.0f}, {0.0f, -0.111f, -0.03f}, 1.9402298f},
    {"weapon_27", {-0.08f, 0.003f, 0.0f}, {0.0f, -0.075f, -0.03f}, 1.8821656f},
};

// Scale is left alone, so a scale set on the weapon root survives a change of grip.
void SetLocalPose(Transform* weapon, const Vec3& position, const Quat& rotation) {
    weapon->setLocalPosition(position);
    weapon->setLocalRotation(rotation);
}
}  // namespace

// A path without a slash is returned whole. The result is a view into the argument and lives no
// longer than it does.
std::string_view Player1WeaponPose::FileName(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

int Player1WeaponPose::LongAxis(const Vec3& s) {
    if (s.x >= s.y && s.x >= s.z) return 0;
    return s.y >= s.z ? 1 : 2;
}

int Player1WeaponPose::ThinAxis(const Vec3& s) {
    if (s.x <= s.y && s.x <= s.z) return 0;
    return s.y <= s.z ? 1 : 2;
}

Vec3 Player1WeaponPose::Axis(int k) {
    return k == 0 ? Vec3::Right() : k == 1 ? Vec3::Up() : Vec3::Forward();
}

float Player1WeaponPose::Longest(const Vec3& s) {
    return std::max({s.x, s.y, s.z});
}

void Player1WeaponPose::Encapsulate(const Bounds& local, const Mat4& toRoot, Bounds& bounds, bool& found) {
    for (int i = 0; i < 8; ++i) {
        // The low three bits of i choose the sign on each axis; i = 5, for example, gives +x, -y,
        // +z. All eight corners are needed because a rotated box can have its extremes at any of
        // them.
        const Vec3 corner = local.center + Vec3(i & 1 ? local.extents.x : -local.extents.x,
                                                i & 2 ? local.extents.y : -local.extents.y,
                                                i & 4 ? local.extents.z : -local.extents.z);
        const Vec3 p = toRoot.MultiplyPoint3x4(corner);
        if (!found) {
            // The first point starts a box of zero size. Growing a default box instead would
            // wrongly take in its centre as well.
            bounds = Bounds(p, Vec3());
            found = true;
        } else {
            bounds.Encapsulate(p);
        }
    }
}

void Player1WeaponPose::LongAxisGrip(const Bounds& bounds, Vec3& direction, Vec3& grip) {
    const Vec3 s = bounds.Size();
    const int k = LongAxis(s);
    const float lo = bounds.Min()[k];
    const float hi = bounds.Max()[k];
    // The end closer to the origin counts as the handle. With lo = -0.2 and hi = 0.8 the direction
    // is positive and the grip lies at -0.2 + 0.08 = -0.12; with lo = -0.9 and hi = 0.1 the
    // direction is negative and the grip lies at 0.1 - 0.08 = 0.02. On the other two axes the grip
    // stays at the centre of the box.
    const bool positive = std::fabs(lo) <= std::fabs(hi);
    direction = Axis(k) * (positive ? 1.0f : -1.0f);
    grip = bounds.center;
    grip[k] = positive ? lo + 0.08f * s[k] : hi - 0.08f * s[k];
}

Quat Player1WeaponPose::LayAlongZ(const Vec3& direction, const Vec3& size) {
    Vec3 h = Axis(ThinAxis(size));
    // A look rotation needs an up vector that is not parallel to the direction. The two coincide
    // for a cube, where the ties make x both the longest and the thinnest side, so another axis is
    // substituted.
    if (Vec3::Cross(direction, h).SqrMagnitude() < 0.001f)
        h = std::fabs(direction.y) < 0.9f ? Vec3::Up() : Vec3::Right();
    // LookRotation carries +z onto the direction; the inverse carries the direction onto +z. For a
    // size of (1, 0.1, 0.3) lying along +x, x ends up on z and y stays on y.
    return Quat::LookRotation(direction, h).Inverse();
}

bool Player1WeaponPose::IsReplacement(std::string_view path) {
    return !path.empty() && path.starts_with(sReplacementPrefix);
}

std::optional<std::string> Player1WeaponPose::LegacyPath(std::string_view path) {
    if (!IsReplacement(path)) return std::nullopt;
    const std::string_view file = FileName(path);
    for (const auto& [name, legacy] : sLegacyModels)
        if (name == file) return std::string(legacy);
    return std::nullopt;
}

bool Player1WeaponPose::IsChainsaw(std::string_view path) {
    // The leading slash makes the file name match exactly, so a bare "weapon_22" without a folder
    // is not recognised.
    return !path.empty() && path.ends_with("/weapon_22");
}

bool Player1WeaponPose::IsCrowbar(std::string_view path) {
    return !path.empty() && (path.ends_with("/weapon_11") || path.ends_with("/weapon_17") ||
                             path.ends_with("/weapon_28_mooncake"));
}

// Only the file name counts; the folder is not checked, unlike in LegacyPath.
bool Player1WeaponPose::IsReplacementGun(std::string_view path) {
    Vec3 delivered, legacy;
    float scale = 1.0f;
    return LegacyGunGripPoints(path, delivered, legacy, scale);
}

// True for models with a legacy counterpart except the three IsCrowbar names. Guns and the
// chainsaw have no counterpart, so they give false too.
bool Player1WeaponPose::UsesLegacyRootGrip(std::string_view path) {
    if (!LegacyPath(path)) return false;
    const std::string_view file = FileName(path);
    return file != "weapon_11" && file != "weapon_17" && file != "weapon_28_mooncake";
}

bool Player1WeaponPose::MeshBounds(const Transform* root, Bounds& bounds) {
    bounds = Bounds();
    if (!root) return false;
    bool found = false;
    // Going through world space and back cancels the root's own position, rotation and scale, so
    // the box does not depend on where the weapon hangs or how it was scaled before.
    const Mat4 rootFromWorld = root->worldToLocalMatrix();
    for (MeshFilter* filter : root->object().GetComponentsInChildren<MeshFilter>(true)) {
        // A swing trail's mesh is not part of the weapon's body and would stretch the box, which
        // would spoil both the long axis and the scale.
        if (!filter->sharedMesh() || filter->GetComponent<SwingTrail>()) continue;
        Encapsulate(filter->sharedMesh()->bounds(), rootFromWorld * filter->transform().localToWorldMatrix(),
                    bounds, found);
    }
    for (SkinnedMeshRenderer* skinned : root->object().GetComponentsInChildren<SkinnedMeshRenderer>(true)) {
        if (!skinned->sharedMesh()) continue;
        Encapsulate(skinned->sharedMesh()->bounds(),
                    rootFromWorld * skinned->transform().localToWorldMatrix(), bounds, found);
    }
    return found;
}

Transform* Player1WeaponPose::FindSmWeapon(const Transform* root) {
    if (!root) return nullptr;
    for (size_t i = 0; i < root->childCount(); ++i) {
        Transform* child = root->GetChild(i);
        if (child->object().name().starts_with("sm_weapon_")) return child;
    }
    return nullptr;
}

// Every early return comes before the first write, so a false result leaves the model as it was.
// The visual is measured in its own space, and its pose and scale are then set outright rather
// than adjusted, so an earlier fit does not add up with a later one.
bool Player1WeaponPose::NormalizeReplacement(Transform* root, std::string_view path, bool preview) {
    // 1-3. The legacy model, the visual and both measurements, before anything changes.
    const std::optional<std::string> legacy = LegacyPath(path);
    if (!legacy) return false;
    Transform* visual = FindSmWeapon(root);
    if (!visual) return false;
    Bounds m;
    if (!MeshBounds(visual, m)) return false;
    Bounds legacyBounds;
    WeaponCalibration::TryLegacyBounds(*legacy, legacyBounds);

    // 4. Long axis from the end nearer the visual's origin, grip 8 % in from that end.
    const Vec3 s = m.Size();
    Vec3 d;
    Vec3 g;
    LongAxisGrip(m, d, g);

    // 5. Authored trail markers may give the axis and grip, and the length.
    const Transform* base = visual->Find("trail/base");
    const Transform* tip = visual->Find("trail/tip");
    bool hasTrail = false;
    Vec3 t;
    if (base && tip) {
        const Mat4 visualFromWorld = visual->worldToLocalMatrix();
        const Vec3 b = visualFromWorld.MultiplyPoint3x4(base->position());
        t = visualFromWorld.MultiplyPoint3x4(tip->position()) - b;
        // Markers no more than 0.001 units apart give no usable direction and are ignored, which
        // also keeps the division below away from zero.
        hasTrail = t.SqrMagnitude() > 1e-6f;
        if (hasTrail) {
            const Vec3 u = t / t.Magnitude();
            // The marker line replaces the measured axis only if it is within about 26° of it. The
            // absolute value also accepts the opposite direction, so markers can swap which end is
            // the handle.
            if (std::fabs(Vec3::Dot(u, d)) > 0.9f) {
                d = u;
                g = b;
            }
        }
    }

    // 6-7. The rotation that lays the long axis along +z and the thin axis along +y.
    const Quat r = LayAlongZ(d, s);

    // 8-10. Scale to the legacy model's calibrated length.
    const float length = hasTrail ? t.Magnitude() : Longest(m.Size());
    float c = 1.0f;
    // A visual 2.0 long standing in for a legacy model 1.2 long gets 1.2 / 2.0 = 0.6. A length
    // near zero keeps the scale at 1 instead of dividing by it.
    if (length > 1e-4f) c = Longest(legacyBounds.Size()) / length;
    if (!preview && path.ends_with("/weapon_13")) c = PanGameplayVisualScale(c);

    // 11. The grip lands on the root's origin; the root's own (reach) scale multiplies on top.
    visual->setLocalRotation(r);
    visual->setLocalScale(Vec3(c, c, c));
    // A point p of the visual lands at r * (p * c) plus this position, so the grip g comes out at
    // exactly zero. Rotation and scale must be settled first, as both enter the offset.
    visual->setLocalPosition(-(r * (g * c)));

    // 12. The shop preview lays flat models up and centres the whole.
    if (preview) {
        // The quarter turn about x stands the length, laid along z above, upright. It moves the
        // grip off the origin, which is harmless here because the preview is centred afterwards.
        if (path.ends_with("/weapon_06") || path.ends_with("/weapon_08") || path.ends_with("/weapon_13"))
            visual->setLocalRotation(Quat::FromEuler(90.0f, 0.0f, 0.0f) * visual->localRotation());
        Bounds whole;
        // The visual is a direct child of the root, so its local position and this centre are in
        // the same space and can be subtracted.
        if (MeshBounds(root, whole)) visual->setLocalPosition(visual->localPosition() - whole.center);
    }
    return true;
}

// Longest side of the 06 visual divided by that of the 13 visual; 0.9 against 1.2 gives 0.75. The
// first call loads and measures both models, later calls return the stored value.
float Player1WeaponPose::Pan13To06MeshRatio() {
    if (sPan13To06MeshRatio) return *sPan13To06MeshRatio;
    float ratio = 1.0f;
    auto measure = [](const char* path, float& longest) {
        if (!QZUtils::LoadTemplate(path)) return false;
        // Measured on a short-lived copy that never becomes active.
        World& world = World::Current();
        SceneObject* holder = world.CreateObject("PanMeasure");
        // The holder is switched off before the model is created below it, so the copy is inactive
        // from the start.
        holder->SetActive(false);
        SceneObject* model = QZUtils::Instantiate(path, &holder->transform());
        Bounds b;
        const Transform* visual = FindSmWeapon(&model->transform());
        const bool ok = visual && MeshBounds(visual, b);
        // Destroying the holder takes the copy with it, whether or not the measurement worked. The
        // bounds are held by value and stay usable.
        world.DestroyImmediate(holder);
        if (ok) longest = Longest(b.Size());
        return ok;
    };
    float first = 0.0f, second = 0.0f;
    if (measure("Entities/Dress/Weapon_1/06/weapon_06", first) &&
        measure("Entities/Dress/Weapon_1/13/weapon_13", second) && second > 1e-4f)
        ratio = first / second;
    // The fallback of 1 is stored as well, so a failed measurement is not tried again until the
    // cache is reset.
    sPan13To06MeshRatio = ratio;
    return ratio;
}

void Player1WeaponPose::BindAnimatorLikePlayer(Transform* weapon) {
    if (!weapon) return;
    for (Animator* animator : weapon->object().GetComponentsInChildren<Animator>(true)) {
        // Root motion would let a clip move the animator's own transform, and with it the model
        // out of its grip.
        animator->setApplyRootMotion(false);
        animator->setCullingMode(AnimatorCullingMode::AlwaysAnimate);
    }
}

// ---- grips -------------------------------------------------------------------------------------

void Player1WeaponPose::MirrorWeaponGripLikeGun(Transform* weapon, bool right, const Vec3& p, const Vec3& e) {
    if (!weapon) return;
    const Quat q = Quat::FromEuler(e);
    if (right)
        SetLocalPose(weapon, Vec3(p.x, p.y, -p.z), MirrorGunHandRotation(q));
    else
        SetLocalPose(weapon, p, q);
}

// The reverse of MirrorWeaponGripLikeGun: here the pose is authored for the right hand and the
// left one is derived, so a z of -0.092 on the right becomes 0.092 on the left.
void Player1WeaponPose::ApplyRightAuthoredGunGrip(Transform* weapon, bool right, const Vec3& p,
                                                  const Vec3& e) {
    if (!weapon) return;
    const Quat q = Quat::FromEuler(e);
    if (right)
        SetLocalPose(weapon, p, q);
    else
        SetLocalPose(weapon, Vec3(p.x, p.y, -p.z), MirrorGunHandRotation(q));
}

void Player1WeaponPose::ChainsawGrip(Transform* weapon, bool right) {
    MirrorWeaponGripLikeGun(weapon, right, ChainsawLeftPosition, ChainsawLeftEuler);
}

// Both hands have their own stored pose, because neither is the mirror image of the other: x is
// about -0.104 on the right and -0.100 on the left.
void Player1WeaponPose::StickLegacyRootGrip(Transform* weapon, bool right) {
    if (!weapon) return;
    if (right)
        SetLocalPose(weapon, Vec3(-0.10399566f, 0.03198964f, -3.0104082e-05f),
                     Quat(1.1950726e-05f, -0.08721717f, 9.796112e-06f, 0.9961893f));
    else
        SetLocalPose(weapon, Vec3(-0.099997975f, 0.024988938f, 1.6048552e-05f),
                     Quat(0.9961909f, 8.560714e-06f, -0.08719975f, 8.645465e-06f));
}

void Player1WeaponPose::ReplacementGunGrip(Transform* weapon, bool right) {
    MirrorWeaponGripLikeGun(weapon, right, ReplacementGunLeftPosition, ReplacementGunLeftEuler);
}

void Player1WeaponPose::ReplacementGunAttackGrip(Transform* weapon, bool right) {
    ApplyRightAuthoredGunGrip(weapon, right, ReplacementGunAttackRightPosition,
                              ReplacementGunAttackRightEuler);
}

// Sticks ignore the path and the other flags except the hand. Replacement guns look only at the
// hand and attackForward; singleHand matters just for the remaining guns.
void Player1WeaponPose::LegacyGrip(Transform* weapon, bool gun, bool singleHand, bool right,
                                   bool attackForward, std::string_view prefabPath) {
    if (!weapon) return;
    if (!gun) {
        StickLegacyRootGrip(weapon, right);
        return;
    }
    if (IsReplacementGun(prefabPath)) {
        if (attackForward)
            ReplacementGunAttackGrip(weapon, right);
        else
            ReplacementGunGrip(weapon, right);
        return;
    }
    // Serves the resting pose of both hands, mirrored for the right, and the left attack pose. The
    // right attack pose has its own position further down and is not a mirror of this one.
    const Vec3 twoHandLeft(-0.08999757f, 0.036989015f, 1.5083702e-05f);
    if (!attackForward) {
        MirrorWeaponGripLikeGun(weapon, right, singleHand ? Vec3(-0.109f, 0.052f, -0.025f) : twoHandLeft,
                                Vec3(39.14f, -83.132f, 101.758f));
        return;
    }
    Vec3 position;
    if (singleHand)
        position = right ? Vec3(-0.109f, 0.052f, 0.025f) : Vec3(-0.109f, 0.052f, -0.025f);
    else
        position = right ? Vec3(-0.07399848f, 0.024989322f, 0.03097358f) : twoHandLeft;
    SetLocalPose(weapon, position,
                 right ? Quat(0.5000419f, -0.5000192f, -0.49996966f, 0.49996936f)
                       : Quat(0.49997705f, 0.49997827f, -0.5000312f, -0.5000135f));
}

void Player1WeaponPose::LegacyGunGrip(Transform* weapon, Transform* visual, std::string_view path,
                                      bool singleHand, bool right, bool attackForward) {
    // The empty path keeps LegacyGrip from recognising a replacement gun, so the root takes the
    // legacy gun pose. The visual is then fitted to that root below.
    LegacyGrip(weapon, true, singleHand, right, attackForward, {});
    Vec3 delivered, legacy;
    float s = 1.0f;
    if (!visual || !LegacyGunGripPoints(path, delivered, legacy, s)) return;
    visual->setLocalRotation(LegacyGunVisualRotation);
    visual->setLocalScale(Vec3(s, s, s));
    // Solves for the position that puts the delivered grip on the legacy one after turning and
    // scaling. For weapon_21 the turn about y leaves heights alone, so y = -0.06 - (-0.015 * 1) =
    // -0.045.
    visual->setLocalPosition(legacy - LegacyGunVisualRotation * (delivered * s));
}

bool Player1WeaponPose::LegacyGunGripPoints(std::string_view path, Vec3& delivered, Vec3& legacy,
                                            float& scale) {
    // The outputs are reset first, so a path that is not found still leaves defined values: zero
    // points and a scale of 1.
    delivered = legacy = Vec3();
    scale = 1.0f;
    if (path.empty()) return false;
    const std::string_view file = FileName(path);
    for (const GunGrip& grip : sGunGrips) {
        if (grip.file != file) continue;
        delivered = grip.delivered;
        legacy = grip.legacy;
        scale = grip.scale;
        return true;
    }
    return false;
}

void Player1WeaponPose::BatGrip(Transform* weapon, const Transform* grip, bool right) {
    if (!weapon || !weapon->parent() || !grip) return;
    const Vec3 palm = weapon->parent()->TransformPoint(right ? Vec3(-0.109f, 0.052f, 0.025f)
                                                             : Vec3(-0.109f, 0.052f, -0.025f));
    // Shifts the whole weapon by the gap between palm and grip, so a grip node below the weapon
    // lands on the palm. Rotation and scale must be set beforehand, since changing them later
    // would move the grip away again.
    weapon->setPosition(weapon->position() + (palm - grip->position()));
}

// ---- aim ---------------------------------------------------------------------------------------

void Player1WeaponPose::Aim(Transform* spine, Transform* weapon, const Transform* ridingFrame,
                            const Vec3& target, std::string_view prefabPath, bool rightHand) {
    if (!spine || !weapon || !ridingFrame) return;
    const Vec3 up = Vec3::Up();
    const Vec3 a = Vec3::ProjectOnPlane(target - spine->position(), up);
    const Vec3 f = Vec3::ProjectOnPlane(ridingFrame->forward(), up);
    // With the target straight above or below the spine, or the riding frame pointing straight up
    // or down, there is no horizontal heading to compare, and both the chest and the gun keep
    // their pose.
    if (a.SqrMagnitude() < 1e-4f || f.SqrMagnitude() < 1e-4f) return;
    float theta = f.Magnitude() * a.Magnitude() < 1e-15f ? 0.0f : Vec3::Angle(f, a);
    // Angle has no sign, so the vertical part of the cross product supplies the side. A target
    // 170° round is then limited to 100° on that same side.
    if (Vec3::Dot(up, Vec3::Cross(f, a)) < 0.0f) theta = -theta;
    theta = std::clamp(theta, -100.0f, 100.0f);
    // The angle is measured from the riding frame, not from the chest's current heading, and is
    // added to whatever rotation the spine has. The spine must be back in its animated pose before
    // each call, or the turns add up.
    spine->setRotation(Quat::AngleAxis(theta, up) * spine->rotation());
    // These guns take their fixed attack grip and follow the chest's turn; they are not pointed at
    // the target individually, so its height has no effect on them.
    if (IsReplacementGun(prefabPath)) {
        ReplacementGunAttackGrip(weapon, rightHand);
        return;
    }
    // Read after the chest has turned, because a weapon carried below the spine has moved with it.
    const Vec3 toTarget = target - weapon->position();
    if (toTarget.SqrMagnitude() > 1e-4f) weapon->setRotation(Quat::LookRotation(toTarget, up));
}

// The bool exists so that its initialiser registers the reset at program start.
const bool Player1WeaponPose::sResetRegistered = HostStatics::Add([] { sPan13To06MeshRatio.reset(); });
