#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"

void Toggle::setGraphic(Graphic* g) {
    mGraphic = g;
    if (g) g->setEnabled(mIsOn);
}

void Toggle::SetIsOnWithoutNotify(bool v) {
    mIsOn = v;
    if (Graphic* g = mGraphic.Get()) g->setEnabled(v);
}

void Toggle::setIsOn(bool v) {
    if (v == mIsOn) return;
    SetIsOnWithoutNotify(v);
    onValueChanged.Raise(mIsOn);
}

void Toggle::OnPointerClick(PointerEventData& data) {
    if (data.button != 0 || !IsInteractable()) return;
    setIsOn(!mIsOn);
}

void Toggle::OnCreate() {
    Selectable::OnCreate();
    SetIsOnWithoutNotify(mIsOn);
}
