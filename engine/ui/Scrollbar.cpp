/*
 * Turns a value and a handle size, both held to 0..1, into anchors for the handle, and turns
 * pointer positions on the track back into a value. Each setter runs UpdateVisuals(), so the
 * handle follows the fields at once. Pointer input goes through setValue(), which raises the event
 * on a change, while creation takes the silent path.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransformUtility.h"

int Scrollbar::axis() const {
    return mDirection == ScrollbarDirection::LeftToRight || mDirection == ScrollbarDirection::RightToLeft ? 0
                                                                                                          : 1;
}

bool Scrollbar::reversed() const {
    return mDirection == ScrollbarDirection::RightToLeft || mDirection == ScrollbarDirection::TopToBottom;
}

void Scrollbar::setHandleRect(RectTransform* r) {
    mHandle = r;
    UpdateVisuals();
}

void Scrollbar::setDirection(ScrollbarDirection d) {
    mDirection = d;
    UpdateVisuals();
}

void Scrollbar::setSize(float v) {
    mSize = std::clamp(v, 0.0f, 1.0f);
    UpdateVisuals();
}

void Scrollbar::SetValueWithoutNotify(float v) {
    mValue = std::clamp(v, 0.0f, 1.0f);
    UpdateVisuals();
}

void Scrollbar::setValue(float v) {
    const float old = mValue;
    SetValueWithoutNotify(v);
    // Compared after clamping, so pushing further past an end raises nothing.
    if (old != mValue) onValueChanged.Raise(mValue);
}

void Scrollbar::UpdateVisuals() {
    RectTransform* h = mHandle.Get();
    if (!h) return;
    const int a = axis();
    Vec2 min = Vec2::Zero();
    Vec2 max = Vec2::One();
    // The handle can only travel the part of the track it does not cover: value 0.5 with size 0.2
    // gives 0.4, so the anchors are 0.4 and 0.6.
    const float movement = mValue * (1.0f - mSize);
    if (reversed()) {
        min[a] = 1.0f - movement - mSize;
        max[a] = 1.0f - movement;
    } else {
        min[a] = movement;
        max[a] = movement + mSize;
    }
    h->setAnchorMin(min);
    h->setAnchorMax(max);
}

void Scrollbar::UpdateFromPointer(const PointerEventData& data) {
    RectTransform* h = mHandle.Get();
    RectTransform* track = h ? h->parentRectTransform() : nullptr;
    if (!track) return;
    Vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, data.position,
                                                                  data.pressEventCamera, local))
        return;
    const int a = axis();
    const Rect r = track->rect();
    const float travel = r.Size()[a] * (1.0f - mSize);
    // A handle of size 1 fills the track and has nowhere to go; this also avoids a division by
    // zero.
    if (travel <= 0.0f) return;
    // Half the handle is taken off so that its centre lands under the pointer: on a 200 unit track
    // with size 0.2, travel is 160 and a pointer 100 from the start gives (100 - 20) / 160 = 0.5.
    float t = (local[a] - r.Min()[a] - r.Size()[a] * mSize * 0.5f) / travel;
    if (reversed()) t = 1.0f - t;
    setValue(t);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& data) {
    data.useDragThreshold = false;
}

void Scrollbar::OnBeginDrag(PointerEventData&) {}

void Scrollbar::OnDrag(PointerEventData& data) {
    if (IsInteractable()) UpdateFromPointer(data);
}

void Scrollbar::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable()) UpdateFromPointer(data);
}

void Scrollbar::OnCreate() {
    Selectable::OnCreate();
    mSize = std::clamp(mSize, 0.0f, 1.0f);
    SetValueWithoutNotify(mValue);
}
