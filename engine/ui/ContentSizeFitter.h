#pragma once
#include "engine/core/Component.h"
#include "engine/ui/LayoutSource.h"

enum class FitMode { Unconstrained, MinSize, PreferredSize };

/// Sizes its own rect to what its layout sources ask for (a text, a layout group).
class ContentSizeFitter : public Component, public LayoutController {
public:
    FitMode horizontalFit() const { return mHorizontalFit; }
    void setHorizontalFit(FitMode m) { mHorizontalFit = m; }
    FitMode verticalFit() const { return mVerticalFit; }
    void setVerticalFit(FitMode m) { mVerticalFit = m; }

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    bool controlsSelf() const override { return true; }
    void OnCreate() override;

private:
    friend void RegisterUiComponents(World& world);
    void Fit(int axis);
    // One member per axis, so templates can name each of them.
    FitMode mHorizontalFit = FitMode::Unconstrained;
    FitMode mVerticalFit = FitMode::Unconstrained;
};
