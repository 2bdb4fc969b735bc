/*
 * Computes where the native ad goes at the bottom of the safe area and makes the popup leave that
 * space free. The ad layer attaches the slot, reads ScreenRect after UpdateLayout(), and switches
 * the reservation through SetReserved() or Dismiss(). While space is held, LateUpdate() repeats
 * the layout; on disable or destroy the space is returned and the ad layer told.
 */
#include "game/app/shell/ZelvadNativeSlot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentCast.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/app/shell/NativeAdSpaceReceiver.h"
#include "game/app/shell/ZelvadDisplayAds.h"

ZelvadNativeSlot* ZelvadNativeSlot::Attach(Transform* owner) {
    if (!owner) return nullptr;
    SceneObject& o = owner->object();
    if (ZelvadNativeSlot* slot = o.GetComponent<ZelvadNativeSlot>()) return slot;
    return o.AddComponent<ZelvadNativeSlot>();
}

void ZelvadNativeSlot::OnCreate() {
    if (NativeAdSpaceReceiver* receiver = object().GetComponentInChildren<NativeAdSpaceReceiver>(true))
        settlement = dynamic_cast<Component*>(receiver);
    mOwnerRect = dynamic_cast<RectTransform*>(&transform());
    if (Transform* parent = transform().parent())
        mCanvas = parent->object().GetComponentInParent<Canvas>(true);
    // Taken before any shrinking. Later layouts start from these home values, so repeated ones do
    // not add up.
    mHomeScale = transform().localScale();
    if (mOwnerRect) mHomePosition = mOwnerRect->anchoredPosition();
}

bool ZelvadNativeSlot::Ready() const {
    return !Dismissed && enabled() && object().activeInHierarchy() && ScreenRect.width > 1.0f &&
           ScreenRect.height > 1.0f;
}

void ZelvadNativeSlot::UpdateLayout() {
    const Screen& screen = world().Service<Screen>();
    const Rect safe = screen.safeArea();
    const float k = ZelvadDisplayAds::DisplayScale(screen.dpi());
    const float width = safe.width * 0.92f;
    // With a safe area of 1000 by 2000 and a scale of 2, the width is 920 and the band min(960,
    // 517.5 + 256) = 773.5. The ad then gets 757.5 of height, and 805.5 is reserved.
    const float band = std::min(safe.height * 0.48f, width * 9.0f / 16.0f + 128.0f * k);
    ScreenRect = Rect(safe.x + safe.width * 0.04f, safe.y + 8.0f * k, width, std::max(1.0f, band - 8.0f * k));

    const float reservation = mReserved && !Dismissed ? band + 16.0f * k : 0.0f;
    // ScreenRect is already up to date here; only the popup's own change is skipped. A last value
    // of -1 differs from any reservation by at least 1, so it gets past this test.
    if (std::abs(reservation - mLastReservation) < 0.5f) return;
    mLastReservation = reservation;
    if (Component* view = settlement.Get()) {
        if (NativeAdSpaceReceiver* receiver = ComponentCast<NativeAdSpaceReceiver>(view)) {
            receiver->ReserveNativeAdSpace(reservation);
            return;
        }
    }
    Canvas* canvas = mCanvas.Get();
    if (!mOwnerRect || !canvas) return;
    if (reservation == 0.0f) {
        mOwnerRect->setLocalScale(mHomeScale);
        mOwnerRect->setAnchoredPosition(mHomePosition);
        return;
    }
    const float f = std::max(0.01f, canvas->scaleFactor());
    const Rect own = mOwnerRect->rect();
    const float fitHeight = (safe.height - reservation) / std::max(1.0f, mHomeScale.y * f * own.height);
    const float fitWidth = safe.width / std::max(1.0f, mHomeScale.x * f * own.width);
    // Never enlarges the popup, and stops at a tenth of its home size.
    const float s = std::clamp(std::min(fitHeight, fitWidth), 0.1f, 1.0f);
    mOwnerRect->setLocalScale(mHomeScale * s);
    // Lifting by half the reservation centres the popup in what is left; dividing by the canvas
    // scale turns screen pixels into canvas units.
    mOwnerRect->setAnchoredPosition(mHomePosition + Vec2(0.0f, reservation * 0.5f / f));
}

void ZelvadNativeSlot::SetReserved(bool reserved) {
    if (mReserved == reserved) return;
    mReserved = reserved;
    mLastReservation = -1.0f;
    UpdateLayout();
}

void ZelvadNativeSlot::Dismiss() {
    // Nothing here resets the flag, and Attach() returns an existing slot, so a dismissed popup
    // stays without an ad.
    Dismissed = true;
    mReserved = false;
    mLastReservation = -1.0f;
    UpdateLayout();
}

void ZelvadNativeSlot::LateUpdate(float) {
    // Follows changes of the safe area or the screen while the space is held.
    if (mReserved && !Dismissed) UpdateLayout();
}

void ZelvadNativeSlot::GiveSpaceBack() {
    if (mReserved) {
        // Cleared before the ad layer is told, so its SetReserved(false) on this slot returns at
        // once.
        mReserved = false;
        mLastReservation = -1.0f;
        UpdateLayout();
    }
    ZelvadDisplayAds::NativeOwnerDisabled(&transform());
}

void ZelvadNativeSlot::OnDisable() {
    GiveSpaceBack();
}

void ZelvadNativeSlot::OnDestroy() {
    GiveSpaceBack();
}
