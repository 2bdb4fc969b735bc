#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Toggle;

/// Makes its toggles one choice: turning one on turns the others off. Unless switching off
/// is allowed, the toggle that is on stays on when clicked, so one is always chosen (the
/// first is turned on at start when none is). Toggles join by naming the group; only an
/// active and enabled group links them.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff() const { return mAllowSwitchOff; }
    void setAllowSwitchOff(bool v) { mAllowSwitchOff = v; }

    bool AnyTogglesOn() const;
    /// The group's toggles that are on, in the order they joined.
    std::vector<Toggle*> ActiveToggles() const;
    /// Turns every toggle off, even when switching off is not allowed.
    void SetAllTogglesOff(bool sendCallback = true);
    /// Turns the others off because toggle came on; its own callback is the toggle's.
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
    /// At most one on; exactly one when switching off is not allowed and any toggle is in the group.
    void EnsureValidState();

    void OnStart() override;

private:
    friend class Toggle;
    friend void RegisterUiComponents(World& world);
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    /// Another live toggle of the group is on.
    bool AnyOtherOn(const Toggle& toggle) const;

    std::vector<Ref<Toggle>> mToggles;  // dead ones are skipped, then dropped on the next change
    bool mAllowSwitchOff = false;
};
