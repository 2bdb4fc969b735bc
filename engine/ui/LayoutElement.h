/*
 * Stores size overrides through plain setters and returns them unchanged through the LayoutSource
 * getters, where LayoutUtility reads them. The setters neither clamp nor notify, so a new value
 * counts from the next time the sizes are read.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/ui/LayoutSource.h"

/// Overrides the sizes its object reports to layout groups; -1 leaves a size to the others.
class LayoutElement : public Component, public LayoutSource {
public:
    bool ignoreLayout() const { return mIgnoreLayout; }
    void setIgnoreLayout(bool v) { mIgnoreLayout = v; }
    void setMinWidth(float v) { mMinWidth = v; }
    void setMinHeight(float v) { mMinHeight = v; }
    void setPreferredWidth(float v) { mPreferredWidth = v; }
    void setPreferredHeight(float v) { mPreferredHeight = v; }
    void setFlexibleWidth(float v) { mFlexibleWidth = v; }
    void setFlexibleHeight(float v) { mFlexibleHeight = v; }
    void setLayoutPriority(int v) { mPriority = v; }

    float minWidth() const override { return mMinWidth; }
    float minHeight() const override { return mMinHeight; }
    float preferredWidth() const override { return mPreferredWidth; }
    float preferredHeight() const override { return mPreferredHeight; }
    float flexibleWidth() const override { return mFlexibleWidth; }
    float flexibleHeight() const override { return mFlexibleHeight; }
    int layoutPriority() const override { return mPriority; }

private:
    friend void RegisterUiComponents(World& world);
    // Takes effect in LayoutUtility::IgnoresLayout only while this component is active and
    // enabled.
    bool mIgnoreLayout = false;
    float mMinWidth = -1.0f;
    float mMinHeight = -1.0f;
    float mPreferredWidth = -1.0f;
    float mPreferredHeight = -1.0f;
    float mFlexibleWidth = -1.0f;
    float mFlexibleHeight = -1.0f;
    // Beats the LayoutSource default of 0: a preferred width of 50 here wins over 200 from a
    // priority 0 source, though it is smaller.
    int mPriority = 1;
};
