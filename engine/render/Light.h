#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

enum class LightType { Directional, Spot, Point };
/// Auto lets the backend choose; Important always lights per pixel.
enum class LightRenderMode { Auto, Important, NotImportant };

/// A light shining along its object's +z. Lights cast no shadows in this engine.
class Light final : public Component {
public:
    LightType lightType() const { return mType; }
    void setLightType(LightType type) { mType = type; }
    Color color() const { return mColor; }
    void setColor(Color c) { mColor = c; }
    float intensity() const { return mIntensity; }
    void setIntensity(float v) { mIntensity = v; }
    float range() const { return mRange; }  // metres (spot and point)
    void setRange(float metres) { mRange = metres; }
    float spotAngle() const { return mSpotAngle; }  // full cone, degrees
    void setSpotAngle(float degrees) { mSpotAngle = degrees; }
    float innerSpotAngle() const { return mInnerSpotAngle; }  // full cone of full brightness, degrees
    void setInnerSpotAngle(float degrees) { mInnerSpotAngle = degrees; }
    uint32_t cullingMask() const { return mCullingMask; }
    void setCullingMask(uint32_t mask) { mCullingMask = mask; }
    bool Lights(int layer) const { return layer >= 0 && layer < 32 && (mCullingMask >> layer) & 1u; }
    LightRenderMode renderMode() const { return mRenderMode; }
    void setRenderMode(LightRenderMode mode) { mRenderMode = mode; }

    void OnEnable() override;
    void OnDisable() override;

private:
    LightType mType = LightType::Directional;
    Color mColor = Color::White();
    float mIntensity = 1.0f;
    float mRange = 10.0f;
    float mSpotAngle = 30.0f;
    float mInnerSpotAngle = 21.8f;
    uint32_t mCullingMask = 0xFFFFFFFFu;
    LightRenderMode mRenderMode = LightRenderMode::Auto;
};
