#pragma once
#include "engine/core/Component.h"
#include "game/app/shell/NativeAdSpaceReceiver.h"

/// The race result and revive popups' view. The native-ad slot finds it among the popup's
/// descendants and tells it how much screen height to keep free for the ad below the content.
class SettlementView final : public Component, public NativeAdSpaceReceiver {
public:
    /// Keeps pixels (at least 0) free below the content; refits the layout at once when there
    /// is one.
    void ReserveNativeAdSpace(float pixels) override;
    float nativeAdSpace() const { return mNativeAdSpace; }

private:
    void RefitLayout();

    float mNativeAdSpace = 0.0f;  // pixels
    bool mInitialised = false;    // the result and revive layouts exist
};
