#pragma once
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

/// Sits on the tutorial cover and takes every pointer and drag event, so nothing behind
/// the cover reacts while the hint waits for its one target.
class GuideCoverInputBlock final : public Component,
                                   public PointerDownHandler,
                                   public PointerUpHandler,
                                   public PointerClickHandler,
                                   public InitializePotentialDragHandler,
                                   public BeginDragHandler,
                                   public DragHandler,
                                   public EndDragHandler {
public:
    void OnPointerDown(PointerEventData&) override {}
    void OnPointerUp(PointerEventData&) override {}
    void OnPointerClick(PointerEventData&) override {}
    void OnInitializePotentialDrag(PointerEventData&) override {}
    void OnBeginDrag(PointerEventData&) override {}
    void OnDrag(PointerEventData&) override {}
    void OnEndDrag(PointerEventData&) override {}
};
