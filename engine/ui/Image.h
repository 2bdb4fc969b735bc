#pragma once
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/Sprite.h"

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

/// Draws a sprite (or plain colour) simple, nine-sliced by the sprite's border,
/// tiled or filled.
class Image : public Graphic, public LayoutSource {
public:
    const SpriteHandle& sprite() const { return mSprite; }
    void setSprite(SpriteHandle s) { mSprite = std::move(s); }
    /// Shown instead of sprite while set.
    const SpriteHandle& overrideSprite() const { return mOverrideSprite ? mOverrideSprite : mSprite; }
    void setOverrideSprite(SpriteHandle s) { mOverrideSprite = std::move(s); }
    ImageType type() const { return mType; }
    void setType(ImageType t) { mType = t; }
    bool preserveAspect() const { return mPreserveAspect; }
    void setPreserveAspect(bool v) { mPreserveAspect = v; }
    bool fillCenter() const { return mFillCenter; }
    void setFillCenter(bool v) { mFillCenter = v; }
    FillMethod fillMethod() const { return mFillMethod; }
    void setFillMethod(FillMethod m) { mFillMethod = m; }
    /// 0..1
    float fillAmount() const { return mFillAmount; }
    void setFillAmount(float v);
    /// Horizontal: left 0, right 1. Vertical: bottom 0, top 1. Radial360: bottom 0, right 1, top 2, left 3.
    int fillOrigin() const { return mFillOrigin; }
    void setFillOrigin(int v) { mFillOrigin = v; }
    bool fillClockwise() const { return mFillClockwise; }
    void setFillClockwise(bool v) { mFillClockwise = v; }
    /// Points whose sprite alpha is below this stop taking pointers; 0 takes the whole rect.
    float alphaHitTestMinimumThreshold() const { return mAlphaThreshold; }
    void setAlphaHitTestMinimumThreshold(float v) { mAlphaThreshold = v; }

    /// Sprite size in canvas units (100 reference pixels per unit); zero without a sprite.
    Vec2 nativeSize() const;
    /// The sprite's pixels per unit over the canvas's 100 reference pixels per unit: sprite
    /// pixels per canvas unit. 1 without a sprite.
    float pixelsPerUnit() const;
    /// Sizes the rect to the sprite's native size.
    void SetNativeSize();

    void PopulateMesh(UiMesh& mesh) override;
    float preferredWidth() const override;
    float preferredHeight() const override;

protected:
    bool AcceptsLocalPoint(Vec2 localPoint) override;

private:
    friend void RegisterUiComponents(World& world);
    Rect DrawingRect() const;
    void AddSliced(UiMesh& mesh, const Rect& r, const Color& c) const;
    void AddTiled(UiMesh& mesh, const Rect& r, const Color& c) const;
    void AddFilled(UiMesh& mesh, const Rect& r, const Color& c) const;
    void AddRadial(UiMesh& mesh, const Rect& r, const Rect& uv, const Color& c) const;

    SpriteHandle mSprite;
    SpriteHandle mOverrideSprite;
    ImageType mType = ImageType::Simple;
    bool mPreserveAspect = false;
    bool mFillCenter = true;
    FillMethod mFillMethod = FillMethod::Radial360;
    float mFillAmount = 1.0f;
    int mFillOrigin = 0;
    bool mFillClockwise = true;
    float mAlphaThreshold = 0.0f;
};
