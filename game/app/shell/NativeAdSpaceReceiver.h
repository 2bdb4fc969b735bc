#pragma once

/// A popup's content that keeps screen height free below itself for a native ad, in place
/// of the popup being shrunk and lifted (the race's result view).
class NativeAdSpaceReceiver {
public:
    virtual ~NativeAdSpaceReceiver() = default;
    /// `pixels` of screen height to keep free at the bottom; 0 gives the space back.
    virtual void ReserveNativeAdSpace(float pixels) = 0;
};
