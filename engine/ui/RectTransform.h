#pragma once
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

enum class RectAxis { Horizontal = 0, Vertical = 1 };
enum class RectEdge { Left, Right, Top, Bottom };

/// Transform of an interface node: a rectangle placed by anchors in its parent's
/// rectangle. The anchored position is the pivot's offset from the anchor point;
/// the size is the anchors' span plus sizeDelta. Units are the canvas's units
/// (reference pixels under a scaler). Switch an object to it with
/// object.UseTransform<RectTransform>().
class RectTransform : public Transform {
public:
    Vec2 anchorMin() const { return mAnchorMin; }
    void setAnchorMin(Vec2 v);
    Vec2 anchorMax() const { return mAnchorMax; }
    void setAnchorMax(Vec2 v);
    /// Normalised point of the rect that the position and rotation refer to.
    Vec2 pivot() const { return mPivot; }
    void setPivot(Vec2 v);
    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 v);
    Vec2 sizeDelta() const { return mSizeDelta; }
    void setSizeDelta(Vec2 v);
    /// Lower-left corner's offset from the lower-left anchor.
    Vec2 offsetMin() const;
    void setOffsetMin(Vec2 v);
    /// Upper-right corner's offset from the upper-right anchor.
    Vec2 offsetMax() const;
    void setOffsetMax(Vec2 v);
    /// Anchors (0, 0)-(1, 1) with both offsets zero.
    void Stretch();

    /// The rectangle in local space (the pivot is at the origin).
    Rect rect() const;
    /// Corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vec3 corners[4]) const;
    void GetLocalCorners(Vec3 corners[4]) const;
    /// Keeps the anchors and the pivot's place; changes sizeDelta.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    /// Anchors to one edge of the parent, inset from it by `inset` units, with the given size.
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

    /// The parent's rect, or an empty rect at the origin when the parent is not a rect.
    Rect parentRect() const;
    RectTransform* parentRectTransform() const;

    /// Re-applies the anchored position to the local position; runs for the whole
    /// subtree when this rect's size or place changes.
    void Reapply();

protected:
    void OnHierarchyChanged() override;
    void OnParentChanged(const Transform* oldParent, bool worldPositionStays) override;

private:
    void RectChanged();
    void SyncFromLocalPosition() const;
    Vec2 AnchorReference(const Rect& parent) const;

    Vec2 mAnchorMin{0.5f, 0.5f};
    Vec2 mAnchorMax{0.5f, 0.5f};
    Vec2 mPivot{0.5f, 0.5f};
    Vec2 mSizeDelta{100.0f, 100.0f};
    mutable Vec2 mAnchoredPosition;
    mutable Vec2 mWrittenLocal;  // the local x, y we last wrote; another value means someone moved us
    mutable bool mWritten = false;
};
