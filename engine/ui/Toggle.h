#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

/// Flips isOn on each click; its check graphic shows while on.
class Toggle : public Selectable, public PointerClickHandler {
public:
    bool isOn() const { return mIsOn; }
    void setIsOn(bool v);
    void SetIsOnWithoutNotify(bool v);
    /// The check mark; enabled exactly while on.
    Graphic* graphic() const { return mGraphic.Get(); }
    void setGraphic(Graphic* g);

    Event<bool> onValueChanged;
    void OnPointerClick(PointerEventData& data) override;
    /// Shows or hides the check mark for the state a template or clone gave it.
    void OnCreate() override;

private:
    friend void RegisterUiComponents(World& world);
    Ref<Graphic> mGraphic;
    bool mIsOn = true;
};
