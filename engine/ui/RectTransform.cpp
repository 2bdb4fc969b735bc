/*
 * Turns anchors, pivot, size and anchored position into the local position of the base Transform,
 * and back. Setters first adopt any move made through the plain transform, then change a field and
 * call RectChanged, which repositions the subtree and marks the layout dirty. The last written
 * local x and y tell such outside moves from our own writes. Rects are computed on demand up the
 * parent chain.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/ComponentCast.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/UiService.h"

namespace {
Vec2 Lerp2(Vec2 a, Vec2 b, Vec2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}
}  // namespace

RectTransform* RectTransform::parentRectTransform() const {
    return ComponentCast<RectTransform>(parent());
}

Rect RectTransform::parentRect() const {
    const RectTransform* p = parentRectTransform();
    return p ? p->rect() : Rect();
}

// With a parent 400 wide, anchors 0 to 1 and a size delta of -20, the width is 380; pivot 0.5 then
// puts xMin at -190.
Rect RectTransform::rect() const {
    const Rect pr = parentRect();
    const Vec2 size = pr.Size() * (mAnchorMax - mAnchorMin) + mSizeDelta;
    return Rect(-mPivot * size, size);
}

Vec2 RectTransform::AnchorReference(const Rect& parent) const {
    const Vec2 anchor = Lerp2(mAnchorMin, mAnchorMax, mPivot);
    return parent.Min() + parent.Size() * anchor;
}

void RectTransform::SyncFromLocalPosition() const {
    const Vec2 local(localPosition().x, localPosition().y);
    // Exact comparison works because Reapply records the position as read back after writing.
    if (mWritten && local == mWrittenLocal) return;
    // Moved through the plain transform (a tween, a template): adopt that place.
    mAnchoredPosition = local - AnchorReference(parentRect());
    mWrittenLocal = local;
    mWritten = true;
}

Vec2 RectTransform::anchoredPosition() const {
    SyncFromLocalPosition();
    return mAnchoredPosition;
}

void RectTransform::setAnchoredPosition(Vec2 v) {
    SyncFromLocalPosition();
    if (v == mAnchoredPosition) return;
    mAnchoredPosition = v;
    RectChanged();
}

void RectTransform::setAnchorMin(Vec2 v) {
    SyncFromLocalPosition();
    // The sync above must come before the change: an outside move has to be converted with the old
    // anchors. The anchored position is then kept, so the rect moves with its anchors.
    if (v == mAnchorMin) return;
    mAnchorMin = v;
    RectChanged();
}

void RectTransform::setAnchorMax(Vec2 v) {
    SyncFromLocalPosition();
    if (v == mAnchorMax) return;
    mAnchorMax = v;
    RectChanged();
}

void RectTransform::setPivot(Vec2 v) {
    SyncFromLocalPosition();
    if (v == mPivot) return;
    mPivot = v;
    RectChanged();
}

void RectTransform::setSizeDelta(Vec2 v) {
    SyncFromLocalPosition();
    if (v == mSizeDelta) return;
    mSizeDelta = v;
    RectChanged();
}

Vec2 RectTransform::offsetMin() const {
    return anchoredPosition() - mSizeDelta * mPivot;
}

Vec2 RectTransform::offsetMax() const {
    return anchoredPosition() + mSizeDelta * (Vec2::One() - mPivot);
}

void RectTransform::setOffsetMin(Vec2 v) {
    const Vec2 offset = v - offsetMin();
    SyncFromLocalPosition();
    // Moves one corner and leaves the other in place. An offset of 10 with pivot 0.5 shrinks the
    // size by 10 and shifts the position by 5, so offsetMax changes by 5 - 5 = 0.
    mSizeDelta -= offset;
    mAnchoredPosition += offset * (Vec2::One() - mPivot);
    RectChanged();
}

void RectTransform::setOffsetMax(Vec2 v) {
    const Vec2 offset = v - offsetMax();
    SyncFromLocalPosition();
    mSizeDelta += offset;
    mAnchoredPosition += offset * mPivot;
    RectChanged();
}

void RectTransform::Stretch() {
    SyncFromLocalPosition();
    mAnchorMin = Vec2::Zero();
    mAnchorMax = Vec2::One();
    mSizeDelta = Vec2::Zero();
    mAnchoredPosition = Vec2::Zero();
    RectChanged();
}

void RectTransform::GetLocalCorners(Vec3 corners[4]) const {
    const Rect r = rect();
    corners[0] = Vec3(r.xMin(), r.yMin(), 0.0f);
    corners[1] = Vec3(r.xMin(), r.yMax(), 0.0f);
    corners[2] = Vec3(r.xMax(), r.yMax(), 0.0f);
    corners[3] = Vec3(r.xMax(), r.yMin(), 0.0f);
}

void RectTransform::GetWorldCorners(Vec3 corners[4]) const {
    GetLocalCorners(corners);
    const Mat4& m = localToWorldMatrix();
    for (int i = 0; i < 4; ++i)
        corners[i] = m.MultiplyPoint3x4(corners[i]);
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const int a = int(axis);
    const Rect pr = parentRect();
    Vec2 delta = mSizeDelta;
    // The anchors' span is taken off, as rect() adds it back: size 300 in a parent of 400 with
    // anchors 0 to 1 stores -100.
    delta[a] = size - pr.Size()[a] * (mAnchorMax[a] - mAnchorMin[a]);
    setSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    const int axis = (edge == RectEdge::Top || edge == RectEdge::Bottom) ? 1 : 0;
    const bool fromEnd = edge == RectEdge::Top || edge == RectEdge::Right;
    SyncFromLocalPosition();
    const float anchor = fromEnd ? 1.0f : 0.0f;
    mAnchorMin[axis] = anchor;
    mAnchorMax[axis] = anchor;
    mSizeDelta[axis] = size;
    // Positions refer to the pivot and y runs up, so insets from the top or right are negative.
    // Inset 10, size 50, pivot 0.5 gives -10 - 25 = -35 from the top and 10 + 25 = 35 from the
    // left. The other axis is untouched.
    mAnchoredPosition[axis] = fromEnd ? -inset - size * (1.0f - mPivot[axis]) : inset + size * mPivot[axis];
    RectChanged();
}

void RectTransform::Reapply() {
    SyncFromLocalPosition();
    const Vec2 local = AnchorReference(parentRect()) + mAnchoredPosition;
    const Vec3 current = localPosition();
    // Only x and y belong to the layout; z is carried over.
    if (!(Vec2(current.x, current.y) == local)) setLocalPosition(Vec3(local.x, local.y, current.z));
    mWrittenLocal = Vec2(localPosition().x, localPosition().y);
    mWritten = true;
    // Children are anchored in this rect, so they are placed after it, down the whole subtree.
    for (size_t i = 0; i < childCount(); ++i)
        if (auto* child = ComponentCast<RectTransform>(GetChild(i))) child->Reapply();
}

void RectTransform::RectChanged() {
    Reapply();
    // A world without a UiService is allowed; the rect is then repositioned without a layout
    // request.
    if (UiService* ui = world().FindService<UiService>()) ui->MarkLayoutDirty();
}

void RectTransform::OnParentChanged(const Transform* oldParent, bool worldPositionStays) {
    if (worldPositionStays) {
        OnHierarchyChanged();
        return;
    }
    // Local values kept: anchors, pivot, size and the anchored position as it stood in the old
    // parent's rect, now laid out in the new one.
    const Vec2 local(localPosition().x, localPosition().y);
    // A position never synced, or changed from outside, still refers to the old parent. It is
    // converted here because parentRect() would already give the new one.
    if (!mWritten || !(local == mWrittenLocal)) {
        const RectTransform* old = ComponentCast<RectTransform>(oldParent);
        mAnchoredPosition = local - AnchorReference(old ? old->rect() : Rect());
    }
    // Marks the local position as known, so the sync inside RectChanged does not convert it again
    // against the new parent.
    mWrittenLocal = local;
    mWritten = true;
    RectChanged();
}

void RectTransform::OnHierarchyChanged() {
    // Same parent, or a kept world pose: the local position stands, read against the parent's rect.
    mWritten = false;
    mWrittenLocal = Vec2();
    RectChanged();
}
