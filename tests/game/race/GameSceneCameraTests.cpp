// The race camera's poses, shake, speed lines and vignette on the shipped scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Maths.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Vignette.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tweens.h"
#include "game/app/kit/QZUtils.h"
#include "game/data/tables/LevelTemplate.h"
#include "support/GameSceneTestAccess.h"
#include "support/LogCapture.h"
#include "support/RaceHost.h"

namespace {
using Access = GameSceneTestAccess;
using Impact = QZApplication::TapticImpactType;

// The tolerance applies to each axis by itself, not to the distance between the points, so a miss
// shows which axis is off. EXPECT rather than ASSERT lets the other axes and the caller's later
// checks still run.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// Writes the scale straight to the world's clock, which lets a test tell the two kinds of time
// apart: at 0 a tween on game time stands still, while one on real time still finishes.
void SetTimeScale(RaceHost& race, float scale) {
    race.host.world.clock().setTimeScale(scale);
}

/// Every particle system of the speed-line effect as authored, inactive ones included.
struct Authored {
    // AuthoredSpeedLines fills these by position. The three floats stand side by side, so swapping
    // two of them here would still compile and compare the wrong values.
    float startSize, rate, maxSize;
    int maxParticles;
};
// Reads the values from a copy of its own, because ShowSpeedLines changes the numbers on the
// instance it spawns and the originals could not be read back from there.
std::vector<Authored> AuthoredSpeedLines(RaceHost& race) {
    SceneObject* copy = QZUtils::Instantiate("Effect/ITO/suduxian", nullptr);
    std::vector<Authored> out;
    // The flag takes in inactive systems too. The tuning test lists the spawned effect with the
    // same call and flag, so index i means the same system in both lists.
    for (ParticleSystem* ps : copy->GetComponentsInChildren<ParticleSystem>(true))
        out.push_back({ps->startSize, ps->rateOverTimeMultiplier, ps->maxParticleSize, ps->maxParticles});
    // Gone at once rather than at the end of a frame, so only the scene's own effect is left when
    // the test goes on.
    race.host.world.DestroyImmediate(copy);
    return out;
}
}  // namespace

TEST(GameSceneCamera, PosesEndWhereTheyShouldOnTheirOwnClock) {
    RaceHost race;
    GameScene* scene = race.Load();
    ASSERT_NE(scene, nullptr);
    Transform& camera = *scene->ccMainCameraTransform();
    // Read before a pose is asked for: the near view is expected to be the very pose the scene
    // loads with.
    const Vec3 nearPosition = camera.localPosition(), nearEuler = camera.localEulerAngles();
    const auto normalRow = Access::level(*scene);
    ASSERT_NE(normalRow, nullptr);
    // The boss row is a copy with only its type changed, so the loaded row keeps its type and the
    // normal cases can switch back to it.
    auto bossRow = std::make_shared<LevelTemplate>(*normalRow);
    bossRow->type = LevelType::boss;

    struct Case {
        const char* name;
        void (*start)(GameScene&);
        bool boss;
        Vec3 position, euler;
        // True for the bullet-time poses, which must finish while the time scale is 0; the near
        // and far views must wait for game time.
        bool realTime;
    };
    // The far and bullet-time poses share one position and differ in pitch alone: 12 degrees less
    // for the far view on a boss level, 8 less in bullet time on either kind of level, and the
    // plain base once bullet time is off, boss or not.
    const Vec3 far = GameScene::GameplayCameraLocalPosition, base = GameScene::GameplayCameraBaseEuler;
    const Case cases[] = {
        {"near", [](GameScene& s) { s.SetCameraNearView(); }, false, nearPosition, nearEuler, false},
        {"near boss", [](GameScene& s) { s.SetCameraNearView(); }, true, nearPosition, nearEuler, false},
        {"far", [](GameScene& s) { s.SetCameraFarView(); }, false, far, base, false},
        {"far boss", [](GameScene& s) { s.SetCameraFarView(); }, true, far, base + Vec3(-12, 0, 0), false},
        {"bullet on", [](GameScene& s) { s.SetCameraBulletTime(true); }, false, far, base + Vec3(-8, 0, 0),
         true},
        {"bullet on boss", [](GameScene& s) { s.SetCameraBulletTime(true); }, true, far,
         base + Vec3(-8, 0, 0), true},
        {"bullet off", [](GameScene& s) { s.SetCameraBulletTime(false); }, false, far, base, true},
        {"bullet off boss", [](GameScene& s) { s.SetCameraBulletTime(false); }, true, far, base, true},
    };
    // A pose that matches none of the cases. Without this reset "near boss" would start where
    // "near" ended and pass without moving.
    const Vec3 elsewhere(3, 4, -5), elsewhereEuler(20, 30, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Access::setLevel(*scene, c.boss ? bossRow : normalRow);
        camera.setLocalPosition(elsewhere);
        camera.setLocalEulerAngles(elsewhereEuler);
        // Time has to stop before the pose starts, or a game-time tween could already move in the
        // first frame.
        SetTimeScale(race, 0.0f);
        c.start(*scene);
        race.Seconds(1.1);
        if (c.realTime) {
            ExpectNear(camera.localPosition(), c.position, 1e-3f, "done on real time");
        } else {
            ExpectNear(camera.localPosition(), elsewhere, 1e-5f, "stands still at time scale 0");
            // The same tween is picked up again, not restarted: 1.1 s of game time must now bring
            // it to its end.
            SetTimeScale(race, 1.0f);
            race.Seconds(1.1);
            ExpectNear(camera.localPosition(), c.position, 1e-3f, "done on game time");
        }
        // Compares rotations, not Euler angles, since one rotation has several spellings: a pitch
        // of -12 and one of 348 are the same.
        EXPECT_LT(Quat::Angle(camera.localRotation(), Quat::FromEuler(c.euler)), 0.05f) << "angles";
        SetTimeScale(race, 1.0f);
    }
}

TEST(GameSceneCamera, APoseChangeLeavesTheFieldOfViewKickRunning) {
    RaceHost race;
    GameScene* scene = race.Load();
    ASSERT_NE(scene, nullptr);
    Camera& camera = *scene->GameplayCamera();
    const float base = camera.fieldOfView();
    scene->ShowSpeedLines();
    // Started while the kick is still running. Ending the camera's tweens wholesale here would
    // leave the field of view short of its boost.
    scene->SetCameraFarView();
    race.Seconds(0.3);
    EXPECT_NEAR(camera.fieldOfView(), base + GameScene::AccFovBoost, 1e-3f);
}

TEST(GameSceneCamera, ShakesLastTheirTimeAndAlwaysEndAtRest) {
    RaceHost race;
    GameScene* scene = race.Load();
    ASSERT_NE(scene, nullptr);
    Transform& node = *scene->ccShakeCameraTransform();
    // The resting position is taken before the first shake, as the later checks measure against
    // it.
    const Vec3 rest = node.localPosition();

    scene->ShakeCamera(Impact::Light);
    EXPECT_FALSE(Tweens::IsTweeningTarget(node)) << "a light impact is the haptic alone";

    for (auto [type, seconds] : {std::pair{Impact::Medium, 0.3}, std::pair{Impact::Heavy, 0.6}}) {
        SCOPED_TRACE(seconds);
        scene->ShakeCamera(type);
        // Looks 0.05 s before and 0.05 s after the stated end: 0.25 s and 0.35 s for a medium
        // impact, 0.55 s and 0.65 s for a heavy one.
        race.Seconds(seconds - 0.05);
        EXPECT_TRUE(Tweens::IsTweeningTarget(node));
        EXPECT_NE(node.localPosition(), rest);
        race.Seconds(0.1);
        EXPECT_FALSE(Tweens::IsTweeningTarget(node));
        EXPECT_EQ(node.localPosition(), rest);
    }

    // A shake on top of a running one starts from rest, so the rig never drifts.
    scene->ShakeCamera(Impact::Heavy);
    // Both heavy shakes are cut off 0.2 s into their 0.6 s, while the node is likely displaced.
    // Taking that spot as the new rest would show up as an offset at the end.
    race.Seconds(0.2);
    scene->ShakeCamera(Impact::Heavy);
    race.Seconds(0.2);
    scene->ShakeCamera(Impact::Medium);
    // Long enough for the 0.3 s medium shake that came last.
    race.Seconds(0.4);
    EXPECT_EQ(node.localPosition(), rest);
}

TEST(GameSceneCamera, SpeedLinesSpawnOnceTunedAndTheKickAimsAtTheFirstBase) {
    RaceHost race;
    GameScene* scene = race.Load();
    ASSERT_NE(scene, nullptr);
    Camera& camera = *scene->GameplayCamera();
    const float base = camera.fieldOfView();
    // Taken before the effect is spawned, so the comparison below has untuned values.
    const std::vector<Authored> authored = AuthoredSpeedLines(race);
    ASSERT_GE(authored.size(), 3u);

    scene->ShowSpeedLines();
    ParticleSystem* lines = Access::accEffect(*scene);
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->transform().parent(), &camera.transform());
    EXPECT_TRUE(lines->isPlaying());
    const std::vector<ParticleSystem*> systems =
        lines->object().GetComponentsInChildren<ParticleSystem>(true);
    ASSERT_EQ(systems.size(), authored.size());
    bool cappedCount = false, cappedSize = false;
    for (size_t i = 0; i < systems.size(); ++i) {
        SCOPED_TRACE(systems[i]->object().name());
        EXPECT_EQ(systems[i]->scalingMode, ParticleScalingMode::Shape);
        EXPECT_FLOAT_EQ(systems[i]->simulationSpeed, 1.25f);
        EXPECT_FLOAT_EQ(systems[i]->startSize, authored[i].startSize * 2.2f);
        EXPECT_FLOAT_EQ(systems[i]->rateOverTimeMultiplier, authored[i].rate * 3.0f);
        EXPECT_EQ(systems[i]->maxParticles, std::min(authored[i].maxParticles, 200));
        EXPECT_FLOAT_EQ(systems[i]->maxParticleSize, std::min(authored[i].maxSize, 0.75f));
        // Notes whether the shipped effect exceeds a cap at all; if it did not, the two min()
        // checks above would pass without the caps doing anything.
        cappedCount |= authored[i].maxParticles > 200;
        cappedSize |= authored[i].maxSize > 0.75f;
    }
    EXPECT_TRUE(cappedCount && cappedSize) << "the effect gives both caps something to do";

    // A second kick mid-tween: same effect, tuned once, and still base + 8.
    race.Seconds(0.1);
    // At 0.1 s the view is only partly widened. Were the base read again here, 60 already widened
    // to 63 would aim at 71 instead of 68. The size check likewise catches a second tuning, which
    // would multiply by 2.2 twice, giving 4.84.
    scene->ShowSpeedLines();
    EXPECT_EQ(Access::accEffect(*scene), lines);
    EXPECT_FLOAT_EQ(lines->startSize, authored[0].startSize * 2.2f);
    EXPECT_FLOAT_EQ(Access::accFovBase(*scene), base);
    race.Seconds(0.3);
    EXPECT_NEAR(camera.fieldOfView(), base + 8.0f, 1e-3f);
    // The lines follow the widened view in the frame it changes.
    const float k = std::tan(camera.fieldOfView() * 0.5f * Maths::Deg2Rad) * 4.47f * 0.62f / 1.03f;
    EXPECT_NEAR(lines->transform().localScale().y, k, 1e-4f);

    // Counts direct children of the camera that carry a particle system themselves, so the
    // effect's nested systems don't add to the number.
    int spawned = 0;
    for (size_t i = 0; i < camera.transform().childCount(); ++i)
        spawned += camera.transform().GetChild(i)->object().GetComponent<ParticleSystem>() != nullptr;
    EXPECT_EQ(spawned, 1);

    scene->HideSpeedLines();
    // Hiding stops the emission, while the field of view takes a moment to return to the base.
    EXPECT_FALSE(lines->isEmitting());
    race.Seconds(0.45);
    EXPECT_NEAR(camera.fieldOfView(), base, 1e-3f);
}

TEST(GameSceneCamera, FitSpeedLinesSpansTheView) {
    RaceHost race;
    GameScene* scene = race.Load();
    ASSERT_NE(scene, nullptr);
    scene->ShowSpeedLines();
    ParticleSystem* lines = Access::accEffect(*scene);
    ASSERT_NE(lines, nullptr);
    // A separate camera lets the test choose field of view and aspect freely, without the scene's
    // own camera tweens interfering.
    SceneObject* probe = race.host.world.CreateObject("Probe");
    Camera* camera = probe->AddComponent<Camera>();
    struct Case {
        float fov;
        int width, height;  // pixels: the aspect
        Vec3 scale;
    };
    // The height is tan(fov / 2) * 4.47 * 0.62 / 1.03 and the width is that times the aspect. For
    // 60 degrees at 1080 x 1920: 0.57735 * 2.6907 = 1.5535, and 1.5535 * 0.5625 = 0.8738.
    const Case cases[] = {
        {60, 1080, 1920, {0.8738f, 1.5535f, 1}},
        {68, 500, 1000, {0.9074f, 1.8149f, 1}},
        {60, 1, 1000, {0.015535f, 1.5535f, 1}},  // narrower than 0.01 counts as 0.01
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fov);
        camera->setFieldOfView(c.fov);
        camera->setTargetTexture(std::make_shared<RenderTexture>(c.width, c.height));
        // Put out of place on purpose, so the zero position and identity rotation below must come
        // from FitSpeedLines.
        lines->transform().setLocalPosition({1, 2, 3});
        lines->transform().setLocalEulerAngles({10, 20, 30});
        scene->FitSpeedLines(*camera);
        ExpectNear(lines->transform().localScale(), c.scale, 1e-4f, "scale");
        EXPECT_EQ(lines->transform().localPosition(), Vec3::Zero());
        EXPECT_EQ(lines->transform().localRotation(), Quat::Identity());
    }
}

TEST(GameSceneCamera, VignetteFadesInOnRealTimeAndAReEnableCancelsTheSwitchOff) {
    RaceHost race;
    GameScene* scene = race.Load();
    ASSERT_NE(scene, nullptr);
    Vignette* vignette = scene->ccMainCamera_Vignette();
    ASSERT_NE(vignette, nullptr);
    EXPECT_FALSE(vignette->enabled()) << "the scene starts without it";
    const auto values = [vignette] {
        return std::vector<float>{vignette->intensity, vignette->blur, vignette->blurSpread,
                                  vignette->chromaticAberration};
    };
    // At this scale 0.35 real seconds are only 0.0525 game seconds, so a 0.3 s fade on game time
    // would have barely begun at the check.
    SetTimeScale(race, 0.15f);
    scene->SetVignettingEnabled(true, 0.3f);
    EXPECT_TRUE(vignette->enabled());
    // Blur stands at its full 0.35 from the first moment; the other three start at 0 and fade in.
    EXPECT_EQ(values(), (std::vector<float>{0, 0.35f, 0, 0}));
    race.Seconds(0.35);
    EXPECT_EQ(values(), (std::vector<float>{1.5f, 0.35f, 1, 2}));

    scene->SetVignettingEnabled(false, 0.3f);
    race.Seconds(0.15);
    EXPECT_TRUE(vignette->enabled());
    scene->SetVignettingEnabled(true, 0.3f);
    // The cancelled switch-off was due 0.15 s into this wait, so 0.5 s leaves it ample time to
    // fire if it were still pending.
    race.Seconds(0.5);
    EXPECT_TRUE(vignette->enabled()) << "the earlier switch-off never fires";
    EXPECT_EQ(values(), (std::vector<float>{1.5f, 0.35f, 1, 2}));

    scene->SetVignettingEnabled(false, 0.3f);
    race.Seconds(0.35);
    EXPECT_FALSE(vignette->enabled());
    EXPECT_EQ(values(), (std::vector<float>{0, 0.35f, 0, 0}));
}

TEST(GameSceneCamera, WithoutTheVignetteOrTheCameraTheEffectsStepAside) {
    // Declared before the race, so it already listens while the scene loads and outlives the race
    // at the end of the test.
    LogCapture log;
    RaceHost race;
    GameScene* scene = race.Load();
    ASSERT_NE(scene, nullptr);
    race.host.world.DestroyImmediate(scene->ccMainCamera_Vignette());
    // Two calls without the component, one on and one off, must give a single warning between
    // them.
    scene->SetVignettingEnabled(true, 0.3f);
    scene->SetVignettingEnabled(false, 0.3f);
    size_t warnings = 0;
    for (const LogCapture::Line& line : log.lines())
        warnings += line.text.find("has no Vignette") != std::string::npos;
    EXPECT_EQ(warnings, 1u) << "warned once a scene";

    race.host.world.DestroyImmediate(scene->ccMainCamera());
    ASSERT_EQ(scene->GameplayCamera(), nullptr);
    scene->ShowSpeedLines();
    scene->HideSpeedLines();
    EXPECT_EQ(Access::accEffect(*scene), nullptr);
    // A negative base means no field of view was recorded, as a real one is positive.
    EXPECT_LT(Access::accFovBase(*scene), 0.0f);
}
