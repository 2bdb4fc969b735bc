/*
 * Declares a component that scrolls a content rect inside a viewport rect, fed by drag and wheel
 * handlers, up to two scrollbars and direct calls. The inline setters for content, viewport,
 * movement type and inertia only store a value; they move nothing and raise no event. The
 * normalised position setters for a single axis both go through one private method that takes the
 * axis as an index. State that has to outlive a single call, such as the velocity, the drag start
 * points and the last normalised position, sits in the private fields.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"

class Scrollbar;

enum class MovementType { Unrestricted, Elastic, Clamped };
enum class ScrollbarVisibility { Permanent, AutoHide };

/// Moves its content inside a viewport by drags and the wheel, with inertia after a
/// release and an elastic or clamped stop at the ends. Runs on unscaled time.
class ScrollRect : public Component,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
public:
    RectTransform* content() const { return mContent.Get(); }
    // Swaps the reference only. The velocity and the stored drag positions stay as they were for
    // the old content, so call StopMovement() as well if the new content should start at rest.
    void setContent(RectTransform* c) { mContent = c; }
    /// The viewport; its own rect when unset.
    RectTransform& viewRect() const;
    void setViewport(RectTransform* v) { mViewport = v; }
    bool horizontal() const { return mHorizontal; }
    // Does not touch the velocity already stored for this axis.
    void setHorizontal(bool v) { mHorizontal = v; }
    bool vertical() const { return mVertical; }
    void setVertical(bool v) { mVertical = v; }
    MovementType movementType() const { return mMovementType; }
    void setMovementType(MovementType m) { mMovementType = m; }
    /// Seconds-ish time constant of the elastic return.
    float elasticity() const { return mElasticity; }
    void setElasticity(float v) { mElasticity = v; }
    bool inertia() const { return mInertia; }
    // Switching inertia off leaves mVelocity as it is; StopMovement() is what clears it.
    void setInertia(bool v) { mInertia = v; }
    /// Share of the velocity kept after one second.
    float decelerationRate() const { return mDecelerationRate; }
    void setDecelerationRate(float v) { mDecelerationRate = v; }
    /// Units moved per wheel step.
    float scrollSensitivity() const { return mScrollSensitivity; }
    void setScrollSensitivity(float v) { mScrollSensitivity = v; }
    /// Units per second.
    Vec2 velocity() const { return mVelocity; }
    void setVelocity(Vec2 v) { mVelocity = v; }

    Scrollbar* horizontalScrollbar() const { return mHorizontalBar.Get(); }
    void setHorizontalScrollbar(Scrollbar* bar);
    Scrollbar* verticalScrollbar() const { return mVerticalBar.Get(); }
    void setVerticalScrollbar(Scrollbar* bar);
    ScrollbarVisibility verticalScrollbarVisibility() const { return mVerticalVisibility; }
    void setVerticalScrollbarVisibility(ScrollbarVisibility v) { mVerticalVisibility = v; }
    ScrollbarVisibility horizontalScrollbarVisibility() const { return mHorizontalVisibility; }
    void setHorizontalScrollbarVisibility(ScrollbarVisibility v) { mHorizontalVisibility = v; }

    /// 0 shows the content's left (bottom) end, 1 its right (top) end.
    float horizontalNormalizedPosition() const;
    // Axis 0 is x and axis 1 is y, for this setter and the vertical one.
    void setHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    float verticalNormalizedPosition() const;
    void setVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }
    Vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void setNormalizedPosition(Vec2 v);
    // Clears the velocity on both axes but leaves the position and mDragging alone, so it does not
    // end a drag.
    void StopMovement() { mVelocity = Vec2::Zero(); }

    /// Normalised position after a change.
    Event<Vec2> onValueChanged;

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;
    void OnCreate() override;
    void OnDisable() override;
    void LateUpdate(float dt) override;

private:
    friend void RegisterUiComponents(World& world);
    // Two opposite corners; size() comes out negative on an axis where max is below min.
    struct Bounds {
        Vec2 min;
        Vec2 max;
        Vec2 size() const { return max - min; }
    };
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentAnchoredPosition(Vec2 position);
    void SetNormalizedPosition(float value, int axis);
    void UpdateScrollbars();
    static float RubberDelta(float overStretching, float viewSize);

    Ref<RectTransform> mContent;
    Ref<RectTransform> mViewport;
    Ref<Scrollbar> mHorizontalBar;
    Ref<Scrollbar> mVerticalBar;
    EventToken mHorizontalToken = 0;
    EventToken mVerticalToken = 0;
    bool mHorizontal = true;
    bool mVertical = true;
    MovementType mMovementType = MovementType::Elastic;
    float mElasticity = 0.1f;
    bool mInertia = true;
    // With 0.135, a velocity of 100 units per second is down to 13.5 after one second and to about
    // 1.8 after two.
    float mDecelerationRate = 0.135f;
    float mScrollSensitivity = 1.0f;
    ScrollbarVisibility mHorizontalVisibility = ScrollbarVisibility::Permanent;
    ScrollbarVisibility mVerticalVisibility = ScrollbarVisibility::Permanent;
    Vec2 mVelocity;
    Vec2 mPointerStart;
    Vec2 mContentStart;
    Vec2 mPrevPosition;
    // Starts below 0, outside the span between the two ends, so it equals no position within that
    // span.
    Vec2 mLastNormalized{-1.0f, -1.0f};
    bool mDragging = false;
};
