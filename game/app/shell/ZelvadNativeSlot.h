#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

class Canvas;
class RectTransform;
class Transform;

/// Sits on the popup that hosts the native ad: works out the ad's screen rectangle and,
/// once the ad has loaded, makes room for it, either through the popup's result view
/// (a NativeAdSpaceReceiver among its descendants) or by shrinking and lifting the popup.
class ZelvadNativeSlot : public Component {
public:
    /// The slot on the owner's object, added when there is none.
    static ZelvadNativeSlot* Attach(Transform* owner);

    /// Not dismissed, enabled and active, and the rectangle is wider and higher than 1 pixel.
    bool Ready() const;
    /// Works out ScreenRect and applies the reserved height when it changed by half a pixel or more.
    void UpdateLayout();
    /// The native ad loaded (true) or its surface went (false); lays out again on a change.
    void SetReserved(bool reserved);
    bool reserved() const { return mReserved; }
    /// Gives up the native ad for this popup for good.
    void Dismiss();
    void Reserve(bool reserved) { SetReserved(reserved); }
    void MeasureScreen() { UpdateLayout(); }

    bool Dismissed = false;
    Rect ScreenRect;            // screen pixels, origin bottom left
    Ref<Component> settlement;  // the result view that keeps the space free; none for other popups

    void OnCreate() override;
    void LateUpdate(float dt) override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void GiveSpaceBack();

    RectTransform* mOwnerRect = nullptr;  // this object's own transform, so it lives as long as we do
    Ref<Canvas> mCanvas;
    Vec3 mHomeScale;
    Vec2 mHomePosition;
    bool mReserved = false;
    float mLastReservation = -1.0f;  // screen pixels; -1 forces the next layout to apply
};
