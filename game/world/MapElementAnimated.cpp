/*
 * Places an animated piece from a level entry, starts its path and writes the piece back out.
 * Serialize comes first, because it finds the child that Launch later shows and plays. Enter then
 * launches at once, polls until the camera has passed, or does nothing, depending on launchMode.
 */
#include "game/world/MapElementAnimated.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/SceneObject.h"
#include "engine/math/Maths.h"
#include "engine/render/Camera.h"
#include "engine/tween/PathTween.h"
#include "engine/tween/TweenAnimation.h"
#include "game/world/LevelMapEntry.h"

namespace {
constexpr const char* sMultiplierKey = "bodySpinMultiplier";
}

void MapElementAnimated::Serialize(const LevelMapEntry& entry) {
    // Every value is read and the child looked up before anything is changed, so the throw below
    // leaves the transform as it was.
    const float px = entry.Real("px");
    const float py = entry.Real("py");
    const float pz = entry.Real("pz");
    const int32_t rx = entry.Integer("rx");
    const int32_t ry = entry.Integer("ry");
    const int32_t rz = entry.Integer("rz");
    const float multiplier = entry.RealOr(sMultiplierKey, 1.0f);
    Transform* root = transform().GetChild(0);
    if (!root)
        throw std::invalid_argument(entry.DescribeEntry("an animated element needs a child to animate"));

    transform().setLocalPosition(Vec3(px, py, pz));
    transform().setLocalEulerAngles(Vec3(float(rx), float(ry), float(rz)));
    mRootNode = root;
    mBodySpinMultiplier = multiplier;
    // Only the z of the end value is scaled: an end z of 360 with a multiplier of 2 becomes 720.
    // The factor applies to the tween's present end value, so reading the same object twice
    // compounds it.
    if (!Maths::Approximately(multiplier, 1.0f))
        if (Transform* body = root->Find("body"))
            if (auto* spin = body->object().GetComponent<TweenAnimation>()) {
                Vec3 end = spin->endValue;
                end.z *= multiplier;
                spin->setEndValue(end);
            }
    root->object().SetActive(initialVisible);
}

nlohmann::ordered_json MapElementAnimated::ToJson() const {
    nlohmann::ordered_json out = PathJson();
    const Vec3& p = transform().localPosition();
    out["px"] = LevelMapEntry::WritableReal(p.x);
    out["py"] = LevelMapEntry::WritableReal(p.y);
    out["pz"] = LevelMapEntry::WritableReal(p.z);
    const Vec3 angles = transform().localEulerAngles();
    // Halves go to the even neighbour, as the file's other writers round.
    out["rx"] = int32_t(std::nearbyint(angles.x));
    out["ry"] = int32_t(std::nearbyint(angles.y));
    out["rz"] = int32_t(std::nearbyint(angles.z));
    // Left out when it is about 1, the default Serialize falls back on.
    if (!Maths::Approximately(mBodySpinMultiplier, 1.0f))
        out[sMultiplierKey] = LevelMapEntry::WritableReal(mBodySpinMultiplier);
    return out;
}

void MapElementAnimated::Enter() {
    isRunning = true;
    switch (launchMode) {
    case LaunchMode::immediate:
        Launch();
        break;
    case LaunchMode::offscreen:
        if (Camera* camera = Camera::Main(world())) mCameraTrans = &camera->transform();
        ScheduleRepeating(sLaunchTestName, sLaunchTestInterval, sLaunchTestInterval,
                          [this] { OnLaunchTest(); });
        break;
    case LaunchMode::none:
        break;
    }
}

void MapElementAnimated::OnLaunchTest() {
    // Without a camera there is nothing to be offscreen from: the piece waits.
    if (!mCameraTrans) return;
    // World z decides: with the piece at 50, a camera at 50 still waits and one at 51 launches it.
    // The timer is cancelled before launching, so the path is started once.
    if (mCameraTrans->position().z <= transform().position().z) return;
    Cancel(sLaunchTestName);
    Launch();
}

void MapElementAnimated::Launch() {
    mLaunched = true;
    if (!mRootNode) return;
    // The body may still be hidden from Serialize; it is activated before its path plays.
    if (!mRootNode->object().activeSelf()) mRootNode->object().SetActive(true);
    if (auto* path = mRootNode->object().GetComponentInChildren<PathTween>(true)) path->Play();
}
