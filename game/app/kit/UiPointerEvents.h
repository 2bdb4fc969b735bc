#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"

/// Relays an interface object's pointer events (press, drag, release and a click that
/// only counts without a drag since the press) to subscribers. Only the primary button
/// counts; touches are primary.
class UiPointerEvents : public Component,
                        public PointerDownHandler,
                        public PointerUpHandler,
                        public BeginDragHandler,
                        public DragHandler,
                        public EndDragHandler {
public:
    Event<const PointerEventData&> onBeginDrag;
    Event<const PointerEventData&> onDrag;
    Event<const PointerEventData&> onEndDrag;
    Event<const PointerEventData&> onPointerDown;
    Event<const PointerEventData&> onPointerUp;
    /// A release with no drag since the press.
    Event<const PointerEventData&> onClick;
    Event<const PointerEventData&, UiPointerEvents&> onPointerDownWithSender;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

private:
    static bool IsPrimary(const PointerEventData& data) { return data.button == 0; }

    bool mIsMoved = false;  // a drag started since the last press
};
