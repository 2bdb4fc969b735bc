/*
 * Scrolls a content rect behind a viewport by changing its anchored position, in answer to drags,
 * the wheel, scrollbars or code. Bounds are measured in the viewport's space, and CalculateOffset
 * tells how far a move would leave a gap at an edge. OnDrag works only after OnBeginDrag has
 * stored the start points and set mDragging. LateUpdate runs the spring and inertia, samples the
 * velocity during a drag, and raises onValueChanged when the normalized position has changed.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Maths.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Scrollbar.h"

void ScrollRect::OnCreate() {
    object().UseTransform<RectTransform>();
    // Scrollbars a template or clone gave us are not listened to yet.
    if (mHorizontalBar && mHorizontalToken == 0) setHorizontalScrollbar(mHorizontalBar.Get());
    if (mVerticalBar && mVerticalToken == 0) setVerticalScrollbar(mVerticalBar.Get());
}

void ScrollRect::OnDisable() {
    mDragging = false;
    mVelocity = Vec2::Zero();
}

RectTransform& ScrollRect::viewRect() const {
    if (RectTransform* v = mViewport.Get()) return *v;
    return object().UseTransform<RectTransform>();
}

// Stops listening to the old bar first, so it can no longer move this content. The listener's 0 is
// the x axis; the vertical one passes 1.
void ScrollRect::setHorizontalScrollbar(Scrollbar* bar) {
    if (Scrollbar* old = mHorizontalBar.Get()) old->onValueChanged.Remove(mHorizontalToken);
    mHorizontalBar = bar;
    if (bar) mHorizontalToken = bar->onValueChanged.Add([this](float v) { SetNormalizedPosition(v, 0); });
}

void ScrollRect::setVerticalScrollbar(Scrollbar* bar) {
    if (Scrollbar* old = mVerticalBar.Get()) old->onValueChanged.Remove(mVerticalToken);
    mVerticalBar = bar;
    if (bar) mVerticalToken = bar->onValueChanged.Add([this](float v) { SetNormalizedPosition(v, 1); });
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    const Rect r = viewRect().rect();
    return {r.Min(), r.Max()};
}

// Fits an upright box around the content's four corners, so rotated content is covered too.
// Without content it equals the view, which leaves nothing to scroll.
ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* content = mContent.Get();
    if (!content) return ViewBounds();
    Vec3 corners[4];
    content->GetWorldCorners(corners);
    const RectTransform& view = viewRect();
    // Starts inside out, so the first corner sets both min and max.
    Bounds b{Vec2(1e30f, 1e30f), Vec2(-1e30f, -1e30f)};
    for (const Vec3& w : corners) {
        const Vec3 p = view.InverseTransformPoint(w);
        b.min = Vec2::Min(b.min, Vec2(p.x, p.y));
        b.max = Vec2::Max(b.max, Vec2(p.x, p.y));
    }
    // Content smaller than the view behaves as if it filled the view around its pivot,
    // so a short list rests at its top instead of floating.
    const Bounds view2 = ViewBounds();
    const Vec2 pivot = content->pivot();
    for (int a = 0; a < 2; ++a) {
        // With a view 100 high, content 40 high and pivot y 1, diff is 60: min drops by 60 and max
        // stays, so the content counts as hanging from its top.
        const float diff = view2.size()[a] - b.size()[a];
        if (diff > 0.0f) {
            b.min[a] -= diff * pivot[a];
            b.max[a] += diff * (1.0f - pivot[a]);
        }
    }
    return b;
}

// Returns the correction to add after moving the content by delta. With the view at 0..100 and
// content at -50..150, a delta of 70 gives 20..220, so offset.x is -20.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (mMovementType == MovementType::Unrestricted) return offset;
    const Bounds view = ViewBounds();
    Bounds content = ContentBounds();
    if (mHorizontal) {
        content.min.x += delta.x;
        content.max.x += delta.x;
        if (content.min.x > view.min.x)
            offset.x = view.min.x - content.min.x;
        else if (content.max.x < view.max.x)
            offset.x = view.max.x - content.max.x;
    }
    if (mVertical) {
        content.min.y += delta.y;
        content.max.y += delta.y;
        // One else-if is enough, because ContentBounds widens small content to the view's size and
        // so a gap can open at only one end.
        if (content.max.y < view.max.y)
            offset.y = view.max.y - content.max.y;
        else if (content.min.y > view.min.y)
            offset.y = view.min.y - content.min.y;
    }
    return offset;
}

float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    // Grows ever more slowly and stays below viewSize: with a view of 100, a stretch of 100 gives
    // about 35 and one of 200 about 52.
    const float k = 1.0f - 1.0f / ((std::fabs(overStretching) * 0.55f / viewSize) + 1.0f);
    return k * viewSize * (overStretching < 0.0f ? -1.0f : 1.0f);
}

void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
    RectTransform* content = mContent.Get();
    if (!content) return;
    const Vec2 current = content->anchoredPosition();
    if (!mHorizontal) position.x = current.x;
    if (!mVertical) position.y = current.y;
    // A locked axis has been put back to its current value above, so moves along it count as no
    // change.
    if (!(position == current)) content->setAnchoredPosition(position);
    UpdateScrollbars();
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& data) {
    // Pressing stops a content that is still gliding, even if no drag follows.
    if (data.button == 0) mVelocity = Vec2::Zero();
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (data.button != 0 || !isActiveAndEnabled() || !mContent) return;
    Vec2 local;
    // From the press point, so the content stays under the finger across the drag threshold.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), data.pressPosition,
                                                                  data.pressEventCamera, local))
        return;
    mPointerStart = local;
    mContentStart = mContent->anchoredPosition();
    mDragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!mDragging || data.button != 0 || !isActiveAndEnabled() || !mContent) return;
    Vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), data.position,
                                                                  data.pressEventCamera, local))
        return;
    // Measured from the start of the drag, not added up per event, so corrections from earlier
    // events do not accumulate.
    Vec2 position = mContentStart + (local - mPointerStart);
    // The bounds reflect where the content is now, so the delta must be relative to that and not
    // to mContentStart.
    const Vec2 offset = CalculateOffset(position - mContent->anchoredPosition());
    position += offset;
    if (mMovementType == MovementType::Elastic) {
        const Vec2 viewSize = ViewBounds().size();
        // The offset has already brought the content back to the edge; subtracting the damped part
        // lets it through again. An offset of -100 in a view of 100 leaves it about 35 past.
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, viewSize.x);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, viewSize.y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    if (data.button == 0) mDragging = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!isActiveAndEnabled() || !mContent) return;
    Vec2 delta = data.scrollDelta;
    delta.y *= -1.0f;  // a wheel step up moves the content down, showing what is above
    // A one-axis scroller uses whichever wheel direction is stronger, so either one can scroll it.
    if (mVertical && !mHorizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (mHorizontal && !mVertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    Vec2 position = mContent->anchoredPosition() + delta * mScrollSensitivity;
    // Elastic content may overshoot here; LateUpdate then springs it back.
    if (mMovementType == MovementType::Clamped)
        position += CalculateOffset(position - mContent->anchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate(float) {
    RectTransform* content = mContent.Get();
    if (!content) return;
    // Scrolling keeps its pace while the game is paused.
    const float dt = float(world().clock().unscaledDeltaTime());
    const Vec2 offset = CalculateOffset(Vec2::Zero());
    if (!mDragging && (!(offset == Vec2::Zero()) || !(mVelocity == Vec2::Zero())) && dt > 0.0f) {
        Vec2 position = content->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            if (mMovementType == MovementType::Elastic && offset[a] != 0.0f) {
                float speed = mVelocity[a];
                float smooth = mElasticity;
                position[a] =
                    Maths::SmoothDamp(position[a], position[a] + offset[a], speed, smooth, 1e30f, dt);
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
                mVelocity[a] = speed;
            } else if (mInertia) {
                // The rate is the share of speed left after one second, whatever the frame rate:
                // 0.25 leaves half after 0.5 seconds.
                mVelocity[a] *= std::pow(mDecelerationRate, dt);
                if (std::fabs(mVelocity[a]) < 1.0f) mVelocity[a] = 0.0f;
                position[a] += mVelocity[a] * dt;
            } else {
                mVelocity[a] = 0.0f;
            }
        }
        if (mMovementType == MovementType::Clamped)
            position += CalculateOffset(position - content->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (mDragging && mInertia && dt > 0.0f) {
        const Vec2 fresh = (content->anchoredPosition() - mPrevPosition) / dt;
        // Blends the samples to smooth out jitter: a 0.02 second frame counts for 20 percent, and
        // from 0.1 seconds on the new sample replaces the old.
        mVelocity = Vec2::LerpUnclamped(mVelocity, fresh, std::min(1.0f, dt * 10.0f));
    }
    // Stored on every frame with content, dragging or not, so the first sample of a drag covers
    // just one frame's movement.
    mPrevPosition = content->anchoredPosition();
    UpdateScrollbars();
    const Vec2 normalized = normalizedPosition();
    if (!(normalized == mLastNormalized)) {
        mLastNormalized = normalized;
        onValueChanged.Raise(normalized);
    }
}

float ScrollRect::horizontalNormalizedPosition() const {
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    const float hidden = content.size().x - view.size().x;
    // Nothing is hidden, so this avoids dividing by zero and reports one end or the other.
    if (hidden <= 0.0f) return view.min.x > content.min.x ? 1.0f : 0.0f;
    return (view.min.x - content.min.x) / hidden;
}

float ScrollRect::verticalNormalizedPosition() const {
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    const float hidden = content.size().y - view.size().y;
    if (hidden <= 0.0f) return view.min.y > content.min.y ? 1.0f : 0.0f;
    // 0 is the bottom and 1 the top. With the view at 0..100 and content at -150..150, 200 is
    // hidden and the result is 0.75.
    return (view.min.y - content.min.y) / hidden;
}

void ScrollRect::setNormalizedPosition(Vec2 v) {
    SetNormalizedPosition(v.x, 0);
    SetNormalizedPosition(v.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* content = mContent.Get();
    if (!content) return;
    const Bounds view = ViewBounds();
    const Bounds bounds = ContentBounds();
    const float hidden = bounds.size()[axis] - view.size()[axis];
    // Reverses the normalized getters: 0.75 with 200 hidden and view.min 0 puts the content's min
    // at -150.
    const float targetMin = view.min[axis] - std::clamp(value, 0.0f, 1.0f) * hidden;
    Vec2 position = content->anchoredPosition();
    // Content bounds are in the viewport's space; assume the content is unscaled against it.
    position[axis] += targetMin - bounds.min[axis];
    // Ignoring tiny differences keeps a rounding error from stopping the inertia.
    if (std::fabs(position[axis] - content->anchoredPosition()[axis]) > 0.01f) {
        content->setAnchoredPosition(position);
        mVelocity[axis] = 0.0f;
    }
    UpdateScrollbars();
}

void ScrollRect::UpdateScrollbars() {
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    auto update = [&](Scrollbar* bar, int axis, ScrollbarVisibility visibility) {
        if (!bar) return;
        const float contentSize = content.size()[axis];
        // The handle shows the visible share: a view of 100 over content of 400 gives 0.25.
        const float size =
            contentSize > 0.0f ? std::clamp(view.size()[axis] / contentSize, 0.0f, 1.0f) : 1.0f;
        bar->setSize(size);
        // A notifying set would call SetNormalizedPosition through the bar's listener, and that
        // ends in UpdateScrollbars again.
        bar->SetValueWithoutNotify(axis == 0 ? horizontalNormalizedPosition() : verticalNormalizedPosition());
        if (visibility == ScrollbarVisibility::AutoHide) {
            // The margin keeps rounding from switching the bar on and off when the content just
            // fits.
            const bool needed = contentSize > view.size()[axis] + 0.01f;
            if (bar->object().activeSelf() != needed) bar->object().SetActive(needed);
        }
    };
    update(mHorizontalBar.Get(), 0, mHorizontalVisibility);
    update(mVerticalBar.Get(), 1, mVerticalVisibility);
}
