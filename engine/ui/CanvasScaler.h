#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vec2.h"

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

/// Sets its root canvas's scale factor from the screen size each layout pass.
class CanvasScaler : public Component {
public:
    ScaleMode uiScaleMode() const { return mMode; }
    void setUiScaleMode(ScaleMode m) { mMode = m; }
    /// Pixels the layout is authored for, e.g. 1080 × 1920.
    Vec2 referenceResolution() const { return mReference; }
    void setReferenceResolution(Vec2 r) { mReference = r; }
    ScreenMatchMode screenMatchMode() const { return mMatchMode; }
    void setScreenMatchMode(ScreenMatchMode m) { mMatchMode = m; }
    /// 0 follows the width, 1 the height, in between blends them logarithmically.
    float matchWidthOrHeight() const { return mMatch; }
    void setMatchWidthOrHeight(float v) { mMatch = v; }
    /// Used by ConstantPixelSize.
    float scaleFactor() const { return mConstantScale; }
    void setScaleFactor(float v) { mConstantScale = v; }

    /// The scale factor this scaler gives a canvas on a screen of this size (pixels).
    float ComputeScaleFactor(Vec2 screen) const;
    static float ScaleWithScreenSize(Vec2 screen, Vec2 reference, ScreenMatchMode mode, float match);

private:
    friend void RegisterUiComponents(World& world);
    ScaleMode mMode = ScaleMode::ScaleWithScreenSize;
    Vec2 mReference{1080.0f, 1920.0f};
    ScreenMatchMode mMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float mMatch = 0.0f;
    float mConstantScale = 1.0f;
};
