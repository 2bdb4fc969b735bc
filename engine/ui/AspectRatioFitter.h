#pragma once
#include "engine/core/Component.h"
#include "engine/ui/LayoutSource.h"

enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

/// Keeps its rect at a width-to-height ratio, inside or covering its parent when asked.
class AspectRatioFitter : public Component, public LayoutController {
public:
    AspectMode aspectMode() const { return mMode; }
    void setAspectMode(AspectMode m) { mMode = m; }
    /// Width divided by height.
    float aspectRatio() const { return mRatio; }
    void setAspectRatio(float r) { mRatio = r > 0.001f ? r : 0.001f; }

    void SetLayoutHorizontal() override { UpdateRect(); }
    void SetLayoutVertical() override { UpdateRect(); }
    bool controlsSelf() const override { return true; }
    void OnCreate() override;

private:
    friend void RegisterUiComponents(World& world);
    void UpdateRect();
    AspectMode mMode = AspectMode::None;
    float mRatio = 1.0f;
};
