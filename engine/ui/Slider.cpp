/*
 * Keeps a value within its limits and step, shows it through the anchors of a fill and a handle
 * rect, and sets it from pointer positions. A new value passes through Clamp() and then
 * UpdateVisuals(); setValue() adds the event, while SetValueWithoutNotify() and creation stay
 * silent. The pointer path works in 0..1 along the axis and is converted to value units on the
 * way.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransformUtility.h"

int Slider::axis() const {
    return mDirection == SliderDirection::LeftToRight || mDirection == SliderDirection::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const {
    return mDirection == SliderDirection::RightToLeft || mDirection == SliderDirection::TopToBottom;
}

float Slider::Clamp(float v) const {
    // min may be larger than max, and std::clamp needs its bounds in order.
    const float low = std::min(mMin, mMax), high = std::max(mMin, mMax);
    // With min 0, max 8 and step 3, a value of 7.6 is 2.53 steps, rounds to 3 and gives 9, which
    // the second clamp brings back to 8.
    float c = std::clamp(v, low, high);
    // Counted from min, so the first step is min itself; a step past the end stops at it.
    if (mStep > 0.0f && std::isfinite(mStep))
        c = std::clamp(mMin + std::round((c - mMin) / mStep) * mStep, low, high);
    if (mWholeNumbers) c = std::round(c);
    return c;
}

void Slider::setFillRect(RectTransform* r) {
    mFill = r;
    UpdateVisuals();
}

void Slider::setHandleRect(RectTransform* r) {
    mHandle = r;
    UpdateVisuals();
}

void Slider::setDirection(SliderDirection d) {
    mDirection = d;
    UpdateVisuals();
}

void Slider::setMinValue(float v) {
    mMin = v;
    // Fits the old value to the new limits and may raise the event. Moving from 0..1 to 10..20 by
    // min first takes a value of 0.5 to 1 and then, with the new max, to 10.
    setValue(mValue);
}

void Slider::setMaxValue(float v) {
    mMax = v;
    setValue(mValue);
}

void Slider::setWholeNumbers(bool v) {
    mWholeNumbers = v;
    setValue(mValue);
}

void Slider::setStep(float v) {
    mStep = v;
    setValue(mValue);
}

void Slider::SetValueWithoutNotify(float v) {
    mValue = Clamp(v);
    UpdateVisuals();
}

void Slider::setValue(float v) {
    const float old = mValue;
    SetValueWithoutNotify(v);
    if (old != mValue) onValueChanged.Raise(mValue);
}

float Slider::normalizedValue() const {
    if (mMax == mMin) return 0.0f;
    return std::clamp((mValue - mMin) / (mMax - mMin), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float v) {
    setValue(mMin + (mMax - mMin) * std::clamp(v, 0.0f, 1.0f));
}

void Slider::UpdateVisuals() {
    const int a = axis();
    const float n = normalizedValue();
    if (RectTransform* fill = mFill.Get()) {
        Vec2 min = Vec2::Zero();
        Vec2 max = Vec2::One();
        // The fill starts at the far end when reversed: 0.3 spans 0.7 to 1 instead of 0 to 0.3.
        if (reversed())
            min[a] = 1.0f - n;
        else
            max[a] = n;
        fill->setAnchorMin(min);
        fill->setAnchorMax(max);
    }
    if (RectTransform* handle = mHandle.Get()) {
        Vec2 min = Vec2::Zero();
        Vec2 max = Vec2::One();
        min[a] = max[a] = reversed() ? 1.0f - n : n;
        handle->setAnchorMin(min);
        handle->setAnchorMax(max);
    }
}

void Slider::UpdateFromPointer(const PointerEventData& data) {
    // The handle's parent comes first, as the handle's anchors are fractions of it; the fill's
    // parent serves a slider without a handle.
    RectTransform* area =
        mHandle ? mHandle->parentRectTransform() : (mFill ? mFill->parentRectTransform() : nullptr);
    if (!area) return;
    Vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, data.position, data.pressEventCamera,
                                                                  local))
        return;
    const int a = axis();
    const Rect r = area->rect();
    if (r.Size()[a] <= 0.0f) return;
    float t = std::clamp((local[a] - r.Min()[a]) / r.Size()[a], 0.0f, 1.0f);
    if (reversed()) t = 1.0f - t;
    setNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable() && data.button == 0) UpdateFromPointer(data);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) {
    data.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& data) {
    if (IsInteractable() && data.button == 0) UpdateFromPointer(data);
}

void Slider::OnCreate() {
    Selectable::OnCreate();
    SetValueWithoutNotify(mValue);
}
