/*
 * Declares a scrollbar whose value and size together place a handle rect along its parent, in one
 * of four directions. Dragging or pressing sets the value, and code can set it with or without
 * raising the change event.
 */
#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

enum class ScrollbarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// A handle that slides along a track; value 0..1, size is the handle's share of the track.
class Scrollbar : public Selectable,
                  public InitializePotentialDragHandler,
                  public BeginDragHandler,
                  public DragHandler {
public:
    RectTransform* handleRect() const { return mHandle.Get(); }
    void setHandleRect(RectTransform* r);
    ScrollbarDirection direction() const { return mDirection; }
    void setDirection(ScrollbarDirection d);
    float value() const { return mValue; }
    void setValue(float v);
    // For code that mirrors a position into the bar: listeners are not called, so two objects that
    // follow each other do not loop.
    void SetValueWithoutNotify(float v);
    float size() const { return mSize; }
    void setSize(float v);

    Event<float> onValueChanged;

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnPointerDown(PointerEventData& data) override;
    /// Clamps and shows the value a template or clone gave it.
    void OnCreate() override;

private:
    friend void RegisterUiComponents(World& world);
    // Index into a Vec2: 0 for the horizontal directions, 1 for the vertical ones.
    int axis() const;
    bool reversed() const;
    void UpdateVisuals();
    void UpdateFromPointer(const PointerEventData& data);

    Ref<RectTransform> mHandle;
    ScrollbarDirection mDirection = ScrollbarDirection::LeftToRight;
    float mValue = 0.0f;
    float mSize = 0.2f;
};
