#pragma once

/// The orientation the game asks the phone for (not the window's shape, which the UI's Screen reports).
enum class RequestedOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

/// The phone's screen settings the game writes. A desktop window keeps them for
/// whoever asks and does nothing with them.
class ScreenSettings {
public:
    RequestedOrientation orientation() const { return mOrientation; }
    void setOrientation(RequestedOrientation o) { mOrientation = o; }
    bool autoRotate() const { return mAutoRotate; }
    void setAutoRotate(bool on) { mAutoRotate = on; }
    int qualityLevel() const { return mQualityLevel; }
    void setQualityLevel(int level) { mQualityLevel = level; }

private:
    RequestedOrientation mOrientation = RequestedOrientation::Portrait;
    bool mAutoRotate = false;
    int mQualityLevel = 0;
};
