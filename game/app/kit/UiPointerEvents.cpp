/*
 * Passes primary-button pointer callbacks on as events, with mIsMoved carrying from press through
 * drag to release whether a click may follow.
 */
#include "game/app/kit/UiPointerEvents.h"

void UiPointerEvents::OnPointerDown(PointerEventData& data) {
    if (!IsPrimary(data)) return;
    // Cleared before the events go out, so a drag from the previous press cannot suppress this
    // press's click.
    mIsMoved = false;
    onPointerDown.Raise(data);
    onPointerDownWithSender.Raise(data, *this);
}

void UiPointerEvents::OnPointerUp(PointerEventData& data) {
    if (!IsPrimary(data)) return;
    onPointerUp.Raise(data);
    // The event system ends a drag after the release, so the press's drag flag decides.
    if (!mIsMoved) onClick.Raise(data);
}

void UiPointerEvents::OnBeginDrag(PointerEventData& data) {
    if (!IsPrimary(data)) return;
    mIsMoved = true;
    onBeginDrag.Raise(data);
}

void UiPointerEvents::OnDrag(PointerEventData& data) {
    if (!IsPrimary(data)) return;
    onDrag.Raise(data);
}

void UiPointerEvents::OnEndDrag(PointerEventData& data) {
    if (!IsPrimary(data)) return;
    onEndDrag.Raise(data);
}
