#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/data/GameManager.h"
#include "support/WindowShot.h"
#include "support/WindowWorld.h"

namespace {

struct Shown {
    const char* effect;  // under Effect/ITO/
    Vec3 position;
};

/// Pixels visibly unlike the corner one within `half` pixels of a viewport point.
int PixelsUnlikeTheCornerNear(const Texture& shot, Vec3 viewport, int half) {
    const Color corner = shot.GetPixel(0, 0);
    const int cx = int(viewport.x * float(shot.width()));
    const int cy = int(viewport.y * float(shot.height()));  // both count rows from the bottom
    int n = 0;
    for (int y = std::max(0, cy - half); y < std::min(shot.height(), cy + half); ++y)
        for (int x = std::max(0, cx - half); x < std::min(shot.width(), cx + half); ++x)
            n += VisiblyDifferent(shot.GetPixel(x, y), corner);
    return n;
}

}  // namespace

// The shipped effects, each played where the camera looks, show on screen over a plain background:
// the glowing ones (hit flash, boost, slash, victory, invincibility) and the dark smoke.
TEST(EffectWindow, ShippedEffectsShowOnScreen) {
    World world;
    PrepareWindowWorld(world);
    const std::vector<Shown> shown = {
        {"hit", {-0.9f, 1.6f, 0}}, {"FS_penqi_01", {0.9f, 1.6f, 0}}, {"DJ_daoguan", {-0.9f, 0, 0}},
        {"victory", {0.9f, 0, 0}}, {"wudi", {-0.9f, -1.6f, 0}},      {"SmokeDarkSoftTrail", {0.9f, -1.6f, 0}},
    };
    for (const Shown& s : shown) {
        Transform* effect = GameManager::PlayITOEffect(s.effect, nullptr, 0.0f);
        effect->setPosition(s.position);
        // Looping or not, woken by the game or not, every system emits until the frame is taken.
        for (ParticleSystem* particles : effect->object().GetComponentsInChildren<ParticleSystem>(true)) {
            particles->looping = true;
            particles->playOnAwake = true;
            particles->Seed(7);
        }
    }
    SceneObject* camera = AddWindowCamera(world, {0, 0, -7}, {0, 0, 0});

    const auto shot = WindowShot(world, 30);
    ASSERT_TRUE(shot);
    const Camera& view = *camera->GetComponent<Camera>();
    for (const Shown& s : shown)
        EXPECT_GT(PixelsUnlikeTheCornerNear(*shot, view.WorldToViewportPoint(s.position), 60), 400)
            << s.effect << " draws nothing where it plays";
}
