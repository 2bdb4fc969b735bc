#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

class ToggleGroup;

/// Flips isOn on each click; its check graphic shows while on. In a group, turning on turns
/// the group's others off (see ToggleGroup).
class Toggle : public Selectable, public PointerClickHandler {
public:
    bool isOn() const { return mIsOn; }
    void setIsOn(bool v) { Set(v, true); }
    void SetIsOnWithoutNotify(bool v) { Set(v, false); }
    /// The check mark; enabled exactly while on.
    Graphic* graphic() const { return mGraphic.Get(); }
    void setGraphic(Graphic* g);
    /// Null when the toggle stands alone.
    ToggleGroup* group() const { return mGroup.Get(); }
    /// Joins group (leaving any other); a toggle that is on turns the group's others off.
    void setGroup(ToggleGroup* group);

    Event<bool> onValueChanged;
    void OnPointerClick(PointerEventData& data) override;
    /// Shows or hides the check mark for the state a template or clone gave it.
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    friend void RegisterUiComponents(World& world);
    void Set(bool v, bool notify);
    void ShowCheck();
    /// The group while both are live; an inactive group links nobody.
    ToggleGroup* LinkedGroup() const;

    Ref<Graphic> mGraphic;
    Ref<ToggleGroup> mGroup;
    bool mIsOn = true;
};
