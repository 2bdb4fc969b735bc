#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// A value between min and max set by pressing or dragging along the slider; the
/// fill rect grows to the value and the handle sits on it.
class Slider : public Selectable, public InitializePotentialDragHandler, public DragHandler {
public:
    RectTransform* fillRect() const { return mFill.Get(); }
    void setFillRect(RectTransform* r);
    RectTransform* handleRect() const { return mHandle.Get(); }
    void setHandleRect(RectTransform* r);
    SliderDirection direction() const { return mDirection; }
    void setDirection(SliderDirection d);
    float minValue() const { return mMin; }
    void setMinValue(float v);
    float maxValue() const { return mMax; }
    void setMaxValue(float v);
    bool wholeNumbers() const { return mWholeNumbers; }
    void setWholeNumbers(bool v);
    /// The value snaps to min + n × step, pressed, dragged or set; 0 (the default) is smooth.
    float step() const { return mStep; }
    void setStep(float v);
    float value() const { return mValue; }
    void setValue(float v);
    void SetValueWithoutNotify(float v);
    /// 0..1 between min and max.
    float normalizedValue() const;
    void setNormalizedValue(float v);

    Event<float> onValueChanged;

    void OnPointerDown(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    /// Clamps and shows the value a template or clone gave it.
    void OnCreate() override;

private:
    friend void RegisterUiComponents(World& world);
    float Clamp(float v) const;
    void UpdateVisuals();
    void UpdateFromPointer(const PointerEventData& data);
    int axis() const;
    bool reversed() const;

    Ref<RectTransform> mFill;
    Ref<RectTransform> mHandle;
    SliderDirection mDirection = SliderDirection::LeftToRight;
    float mMin = 0.0f;
    float mMax = 1.0f;
    bool mWholeNumbers = false;
    float mStep = 0.0f;  // in value units; 0 or less: no steps
    float mValue = 0.0f;
};
