/*
 * Keeps an on/off state, its check graphic and its group in step. Clicks and both setters go
 * through Set, which refuses to switch off the last choice of a live group that forbids it, then
 * stores the state, updates the check mark, has the group switch the others off and raises the
 * event last.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ToggleGroup.h"

void Toggle::setGraphic(Graphic* g) {
    mGraphic = g;
    ShowCheck();
}

void Toggle::ShowCheck() {
    if (Graphic* g = mGraphic.Get()) g->setEnabled(mIsOn);
}

ToggleGroup* Toggle::LinkedGroup() const {
    ToggleGroup* group = mGroup.Get();
    return group && group->isActiveAndEnabled() && isActiveAndEnabled() ? group : nullptr;
}

void Toggle::Set(bool v, bool notify) {
    if (v == mIsOn) {
        if (!notify) ShowCheck();  // re-shows a check mark someone else switched
        return;
    }
    ToggleGroup* group = LinkedGroup();
    // The group's one choice stays made until another toggle takes it.
    if (!v && group && !group->allowSwitchOff() && !group->AnyOtherOn(*this)) return;
    // Stored before the group is told: the others are switched off through their own Set, which
    // lets them go only because AnyOtherOn already finds this toggle on.
    mIsOn = v;
    ShowCheck();
    if (v && group) group->NotifyToggleOn(*this, notify);
    if (notify) onValueChanged.Raise(mIsOn);
}

void Toggle::setGroup(ToggleGroup* group) {
    if (group == mGroup.Get()) return;
    if (ToggleGroup* old = mGroup.Get()) old->UnregisterToggle(*this);
    mGroup = group;
    // A toggle that is not live joins later, in OnEnable.
    if (!group || !isActiveAndEnabled()) return;
    group->RegisterToggle(*this);
    if (mIsOn && LinkedGroup()) group->NotifyToggleOn(*this);
}

void Toggle::OnPointerClick(PointerEventData& data) {
    if (data.button != 0 || !IsInteractable()) return;
    setIsOn(!mIsOn);
}

void Toggle::OnCreate() {
    Selectable::OnCreate();
    ShowCheck();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ToggleGroup* group = mGroup.Get();
    if (!group) return;
    group->RegisterToggle(*this);
    if (mIsOn && LinkedGroup()) group->NotifyToggleOn(*this);
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* group = mGroup.Get()) group->UnregisterToggle(*this);
}
