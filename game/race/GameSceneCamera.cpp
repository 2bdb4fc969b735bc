// The race camera's look: the near, far and bullet-time poses, the shake with its haptic, the
// speed lines with their field-of-view kick, and the bullet-time vignette.
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Maths.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Vignette.h"
#include "engine/tween/Tweens.h"
#include "game/app/shell/QZApplication.h"
#include "game/data/GameManager.h"
#include "game/data/tables/LevelTemplate.h"
#include "game/race/GameScene.h"

namespace {
constexpr float sNearViewSeconds = 0.6f;        // game time
constexpr float sFarViewSeconds = 1.0f;         // game time
constexpr float sBulletTimeViewSeconds = 0.6f;  // real time
constexpr Vec3 sBossViewTilt{-12.0f, 0.0f, 0.0f};
constexpr Vec3 sBulletTimeTilt{-8.0f, 0.0f, 0.0f};
constexpr float sMediumShakeSeconds = 0.3f;
constexpr float sHeavyShakeSeconds = 0.6f;
constexpr int sShakeVibrato = 32;
constexpr float sShakeRandomness = 90.0f;
constexpr const char* sSpeedLinesEffect = "suduxian";
constexpr float sAccFovInSeconds = 0.25f;
constexpr float sAccFovOutSeconds = 0.4f;
constexpr float sSpeedLineScreenShare = 0.62f;  // of the view's half height
constexpr float sMinSpeedLineAspect = 0.01f;
// The boost triples the lines; the caps keep that from flooding the screen or the frame time.
constexpr float sSpeedLineSimulationSpeed = 1.25f;
constexpr float sSpeedLineSizeFactor = 2.2f;
constexpr int sSpeedLineMaxParticles = 200;
constexpr float sSpeedLineRateFactor = 3.0f;
constexpr float sSpeedLineMaxParticleSize = 0.75f;  // of the view height

// Kills the pose tweens of the camera's transform only: the field-of-view and vignette tweens
// on its components run on through a change of view.
void TweenPose(Transform& camera, Vec3 position, Vec3 euler, float seconds, bool unscaled) {
    Tweens::KillTarget(camera);
    Tweens::LocalMove(camera, position, seconds).SetEase(Ease::InOutSine).SetUnscaledTime(unscaled);
    Tweens::LocalRotate(camera, euler, seconds).SetEase(Ease::InOutSine).SetUnscaledTime(unscaled);
}

TweenHandle TweenFov(Camera& camera, float fov, float seconds, Ease ease) {
    Tweens::Kill(GameScene::AccFovTweenId);
    return Tweens::Property(camera, &Camera::fieldOfView, &Camera::setFieldOfView, fov, seconds)
        .SetEase(ease)
        .SetId(GameScene::AccFovTweenId);
}

TweenHandle TweenVignette(Vignette& vignette, float Vignette::*value, float end, float seconds) {
    Ref<Vignette> target = &vignette;
    return Tweens::To<float>([target, value] { return target ? target.Get()->*value : 0.0f; },
                             [target, value](float v) {
                                 if (target) target.Get()->*value = v;
                             },
                             end, seconds)
        .SetTarget(&vignette)
        .SetEase(Ease::Linear)
        .SetUnscaledTime();
}
}  // namespace

void GameScene::SetCameraNearView() {
    HideSpeedLines();
    if (!ccMainCamera()) return;
    TweenPose(*ccMainCameraTransform(), mInitCameraLocalPosition, mInitCameraLocalRotation, sNearViewSeconds,
              false);
}

void GameScene::SetCameraFarView() {
    if (!ccMainCamera()) return;
    const bool boss = mCurrentLevel && mCurrentLevel->type == LevelType::boss;
    TweenPose(*ccMainCameraTransform(), GameplayCameraLocalPosition,
              GameplayCameraBaseEuler + (boss ? sBossViewTilt : Vec3::Zero()), sFarViewSeconds, false);
}

void GameScene::SetCameraBulletTime(bool enabled) {
    if (!ccMainCamera()) return;
    // Real time, so the swing keeps its pace in the slowed world; no boss tilt on either way.
    TweenPose(*ccMainCameraTransform(), GameplayCameraLocalPosition,
              GameplayCameraBaseEuler + (enabled ? sBulletTimeTilt : Vec3::Zero()), sBulletTimeViewSeconds,
              true);
}

void GameScene::ShakeCamera(QZApplication::TapticImpactType type) {
    if (QZApplication* app = QZApplication::Current()) app->TapticImpact(type);
    float seconds = 0.0f;
    if (type == QZApplication::TapticImpactType::Medium) seconds = sMediumShakeSeconds;
    if (type == QZApplication::TapticImpactType::Heavy) seconds = sHeavyShakeSeconds;
    if (seconds <= 0.0f || !ccShakeCamera()) return;
    Transform& node = *ccShakeCameraTransform();
    // Completing the old shake puts the node back at rest first, so shakes never drift the rig.
    Tweens::KillTarget(node, true);
    ShakeTween::Settings settings;
    settings.strength = Vec3(seconds);
    settings.vibrato = sShakeVibrato;
    settings.randomness = sShakeRandomness;
    settings.snapping = false;
    settings.fadeOut = true;
    Tweens::ShakePosition(node, seconds, settings).SetEase(Ease::OutElastic);
}

Camera* GameScene::GameplayCamera() {
    if (ccMainCamera())
        if (Camera* camera = ccMainCamera_Camera()) return camera;
    return Camera::Main(world());
}

void GameScene::ShowSpeedLines() {
    Camera* camera = GameplayCamera();
    if (!camera) return;
    Transform& parent = camera->transform();
    if (ParticleSystem* effect = mAccEffect.Get()) {
        if (effect->transform().parent() != &parent) effect->transform().SetParent(&parent, false);
    } else if (Transform* spawned = GameManager::PlayITOEffect(sSpeedLinesEffect, &parent, 0.0f)) {
        // Spawned once per scene and reused, so the tuning below happens once.
        if (ParticleSystem* root = spawned->object().GetComponent<ParticleSystem>()) {
            mAccEffect = root;
            IntensifySpeedLines(*root);
        } else {
            Log::Warning("[GameScene] speed lines \"{}\" carry no particle system on their root",
                         sSpeedLinesEffect);
        }
    }
    // The base is read once, before any kick has moved it, so kicks never compound.
    if (mAccFovBase < 0.0f) mAccFovBase = camera->fieldOfView();
    TweenFov(*camera, mAccFovBase + AccFovBoost, sAccFovInSeconds, Ease::OutCubic);
    if (ParticleSystem* effect = mAccEffect.Get()) {
        FitSpeedLines(*camera);
        effect->Play(true);
    }
}

void GameScene::HideSpeedLines() {
    if (ParticleSystem* effect = mAccEffect.Get()) effect->Stop(true, ParticleStopBehavior::StopEmitting);
    Camera* camera = GameplayCamera();
    if (!camera || mAccFovBase <= 0.0f) return;
    TweenFov(*camera, mAccFovBase, sAccFovOutSeconds, Ease::OutSine);
}

void GameScene::IntensifySpeedLines(ParticleSystem& root) {
    for (ParticleSystem* system : root.object().GetComponentsInChildren<ParticleSystem>(true)) {
        system->scalingMode = ParticleScalingMode::Shape;
        system->simulationSpeed = sSpeedLineSimulationSpeed;
        system->startSize *= sSpeedLineSizeFactor;
        system->maxParticles = std::min(system->maxParticles, sSpeedLineMaxParticles);
        system->rateOverTimeMultiplier *= sSpeedLineRateFactor;
        system->maxParticleSize = std::min(system->maxParticleSize, sSpeedLineMaxParticleSize);
    }
}

void GameScene::FitSpeedLines(Camera& camera) {
    ParticleSystem* effect = mAccEffect.Get();
    if (!effect) return;
    // The lines' ring spans the view at their distance, whatever the field of view and aspect.
    const float k = std::tan(camera.fieldOfView() * 0.5f * Maths::Deg2Rad) * SpeedLineDistance;
    const float height = k * sSpeedLineScreenShare / SpeedLineRadius;
    Transform& lines = effect->transform();
    lines.setLocalPosition(Vec3::Zero());
    lines.setLocalRotation(Quat::Identity());
    lines.setLocalScale(Vec3(height * std::max(camera.aspect(), sMinSpeedLineAspect), height, 1.0f));
}

void GameScene::LateUpdate(float dt) {
    (void)dt;
    // After the frame's tweens, so the lines follow a field-of-view kick in the same frame.
    ParticleSystem* effect = mAccEffect.Get();
    if (!effect || !effect->isPlaying()) return;
    if (Camera* camera = GameplayCamera()) FitSpeedLines(*camera);
}

void GameScene::SetVignettingEnabled(bool enabled, float duration) {
    Vignette* vignette = ccMainCamera() ? ccMainCamera_Vignette() : nullptr;
    if (!vignette) {
        // Bullet time must go on without it; once per scene is enough to notice.
        if (!mVignetteWarned)
            Log::Warning("[GameScene] \"MainCamera\" has no Vignette; bullet time goes without it");
        mVignetteWarned = true;
        return;
    }
    vignette->setEnabled(true);
    // Not completed: a pending switch-off must never fire after this.
    Tweens::KillTarget(*vignette);
    if (enabled) {
        vignette->intensity = 0.0f;
        vignette->blur = HangVignetteBlur;
        vignette->blurSpread = 0.0f;
        vignette->chromaticAberration = 0.0f;
        TweenVignette(*vignette, &Vignette::intensity, HangVignetteIntensity, duration);
        TweenVignette(*vignette, &Vignette::blurSpread, HangVignetteBlurSpread, duration);
        TweenVignette(*vignette, &Vignette::chromaticAberration, HangChromaticAberration, duration);
        return;
    }
    TweenVignette(*vignette, &Vignette::intensity, 0.0f, duration);
    TweenVignette(*vignette, &Vignette::blurSpread, 0.0f, duration);
    Ref<Vignette> target = vignette;
    TweenVignette(*vignette, &Vignette::chromaticAberration, 0.0f, duration).OnComplete([target] {
        if (target) target->setEnabled(false);
    });
}
