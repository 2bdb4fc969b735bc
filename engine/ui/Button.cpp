/*
 * A click counts only from button 0 while the widget is interactable.
 */
#include "engine/ui/Button.h"

#include "engine/ui/PointerEventData.h"

void Button::OnPointerClick(PointerEventData& data) {
    if (data.button != 0 || !IsInteractable()) return;
    onClick.Raise();
}
