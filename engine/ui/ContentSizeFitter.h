#pragma once
#include "engine/core/Component.h"
#include "engine/ui/LayoutSource.h"

enum class FitMode { Unconstrained, MinSize, PreferredSize };

/// Sizes its own rect to what its layout sources ask for (a text, a layout group).
class ContentSizeFitter : public Component, public LayoutController {
public:
    FitMode horizontalFit() const { return mFit[0]; }
    void setHorizontalFit(FitMode m) { mFit[0] = m; }
    FitMode verticalFit() const { return mFit[1]; }
    void setVerticalFit(FitMode m) { mFit[1] = m; }

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    bool controlsSelf() const override { return true; }
    void OnCreate() override;

private:
    void Fit(int axis);
    FitMode mFit[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};
