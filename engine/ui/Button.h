#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

/// Raises onClick when a press is released on it while interactable.
class Button : public Selectable, public PointerClickHandler {
public:
    Event<> onClick;
    void OnPointerClick(PointerEventData& data) override;
};
