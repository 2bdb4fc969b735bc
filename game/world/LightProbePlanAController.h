#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

/// Sets the scene's ambient light from scene data when the scene is created. The probe-grid
/// settings describe a light-probe layout for the art tools; nothing in the game reads them.
class LightProbePlanAController final : public Component {
public:
    // Ambient modes as scene data writes them.
    static constexpr int32_t sTrilightMode = 1;
    static constexpr int32_t sFlatMode = 3;

    bool effectEnabled() const { return mEffectEnabled; }
    void setEffectEnabled(bool on) { mEffectEnabled = on; }
    int32_t ambientMode() const { return mAmbientMode; }
    void setAmbientMode(int32_t mode) { mAmbientMode = mode; }
    float ambientIntensity() const { return mAmbientIntensity; }
    void setAmbientIntensity(float intensity) { mAmbientIntensity = intensity; }
    void setColors(const Color& sky, const Color& equator, const Color& ground);

    /// Applies the ambient light, and passes on the probe requests, when the effect is enabled.
    void Apply();
    /// The colour's red, green and blue times the ambient intensity, alpha 1.
    Color ScaleAmbientColor(const Color& color) const;

    // Our renderers have no light-probe or environment-lighting settings: these requests are
    // counted for whoever asks, and otherwise change nothing.
    int lightProbeRequests() const { return mLightProbeRequests; }
    int environmentUpdateRequests() const { return mEnvironmentUpdateRequests; }

    void OnCreate() override;

private:
    friend void RegisterWorldTypes(World& world);

    void ApplyAmbient();

    bool mEffectEnabled = true;
    bool mApplyOnAwake = true;
    bool mUpdateEnvironmentProbe = false;
    bool mEnsureChildRenderersUseLightProbes = false;
    int32_t mAmbientMode = sTrilightMode;
    Color mSkyColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color mEquatorColor{1.0f, 0.80152136f, 0.7205882f, 1.0f};
    Color mGroundColor{0.44485295f, 0.47033468f, 0.5f, 1.0f};
    float mAmbientIntensity = 1.0f;
    float mProbeWidth = 12.0f;
    float mProbeStartZ = -20.0f;
    float mProbeLength = 240.0f;
    float mProbeSpacingZ = 20.0f;
    float mProbeMinY = 0.5f;
    float mProbeMaxY = 6.0f;
    int32_t mProbeXCount = 5;
    int32_t mProbeYCount = 3;

    int mLightProbeRequests = 0;  // renderers asked to blend light probes
    int mEnvironmentUpdateRequests = 0;
};
