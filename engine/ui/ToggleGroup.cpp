/*
 * Holds references to the toggles that joined and keeps their states consistent as one choice. It
 * changes a toggle only through Toggle::Set, which in turn asks this group through AnyOtherOn
 * whether switching off is possible, so the two classes call each other during one change.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

// Both setGroup and OnEnable register, so a toggle already in the list is not added twice.
void ToggleGroup::RegisterToggle(Toggle& toggle) {
    std::erase_if(mToggles, [](const Ref<Toggle>& t) { return !t; });
    if (std::none_of(mToggles.begin(), mToggles.end(),
                     [&](const Ref<Toggle>& t) { return t.Get() == &toggle; }))
        mToggles.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    std::erase_if(mToggles, [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(mToggles.begin(), mToggles.end(), [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

bool ToggleGroup::AnyOtherOn(const Toggle& toggle) const {
    return std::any_of(mToggles.begin(), mToggles.end(),
                       [&](const Ref<Toggle>& t) { return t && t.Get() != &toggle && t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const Ref<Toggle>& t : mToggles)
        if (t && t->isOn()) on.push_back(t.Get());
    return on;
}

// `toggle` must already be on and registered. With A just turned on and B on before, B's
// Set(false) finds A on and may switch off; otherwise B would refuse.
void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    // A copy: a callback may make toggles join or leave.
    const std::vector<Ref<Toggle>> toggles = mToggles;
    for (const Ref<Toggle>& t : toggles) {
        Toggle* other = t.Get();
        if (!other || other == &toggle || !other->isOn()) continue;
        other->Set(false, sendCallback);
    }
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool allowed = mAllowSwitchOff;
    // Without this the last toggle still on would refuse to switch off.
    mAllowSwitchOff = true;
    const std::vector<Ref<Toggle>> toggles = mToggles;
    for (const Ref<Toggle>& t : toggles)
        if (Toggle* toggle = t.Get()) toggle->Set(false, sendCallback);
    mAllowSwitchOff = allowed;
}

void ToggleGroup::EnsureValidState() {
    const std::vector<Toggle*> on = ActiveToggles();
    if (on.size() > 1) {
        // The toggle that joined first among those on wins.
        NotifyToggleOn(*on.front());
        return;
    }
    if (on.empty() && !mAllowSwitchOff)
        for (const Ref<Toggle>& t : mToggles)
            if (Toggle* first = t.Get()) {
                first->Set(true, true);
                // Leaves the loop at once, since the callback may have changed mToggles.
                return;
            }
}

void ToggleGroup::OnStart() {
    EnsureValidState();
}
