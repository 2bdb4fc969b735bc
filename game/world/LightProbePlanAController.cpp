/*
 * Copies the component's ambient mode, intensity and colours into the world's shared render
 * settings. This happens on creation when both flags allow it, and again whenever Apply is called;
 * the setters only store, so a later change needs another Apply.
 */
#include "game/world/LightProbePlanAController.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"

void LightProbePlanAController::setColors(const Color& sky, const Color& equator, const Color& ground) {
    mSkyColor = sky;
    mEquatorColor = equator;
    mGroundColor = ground;
}

void LightProbePlanAController::OnCreate() {
    if (mEffectEnabled && mApplyOnAwake) Apply();
}

void LightProbePlanAController::Apply() {
    if (!mEffectEnabled) return;
    ApplyAmbient();
    // The count adds up over calls: four renderers and two calls of Apply give 8.
    if (mEnsureChildRenderersUseLightProbes) {
        // Every renderer counts as one not using probes yet: ours have no such setting.
        mLightProbeRequests += int(object().GetComponentsInChildren<Renderer>(true).size());
    }
    if (mUpdateEnvironmentProbe) ++mEnvironmentUpdateRequests;
}

// Nothing is clamped: red 0.8 at intensity 2 gives 1.6. The colour's own alpha is ignored.
Color LightProbePlanAController::ScaleAmbientColor(const Color& color) const {
    return {color.r * mAmbientIntensity, color.g * mAmbientIntensity, color.b * mAmbientIntensity, 1.0f};
}

void LightProbePlanAController::ApplyAmbient() {
    RenderSettings& settings = world().Service<Graphics>().settings();
    settings.ambientIntensity = mAmbientIntensity;
    // Flat light takes the equator colour; the sky and ground colours are left unused.
    if (mAmbientMode == sFlatMode) {
        settings.ambientMode = AmbientMode::Flat;
        settings.ambientLight = ScaleAmbientColor(mEquatorColor);
    } else if (mAmbientMode == sTrilightMode) {
        settings.ambientMode = AmbientMode::Trilight;
        settings.ambientSkyColor = ScaleAmbientColor(mSkyColor);
        settings.ambientEquatorColor = ScaleAmbientColor(mEquatorColor);
        settings.ambientGroundColor = ScaleAmbientColor(mGroundColor);
    }
    // Any other mode is one our renderer does not have: only the intensity applies.
}
