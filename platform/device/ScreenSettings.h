#pragma once

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

/// The phone's screen settings the game writes. A desktop window keeps them for
/// whoever asks and does nothing with them.
class ScreenSettings {
public:
    ScreenOrientation orientation() const { return mOrientation; }
    void setOrientation(ScreenOrientation o) { mOrientation = o; }
    bool autoRotate() const { return mAutoRotate; }
    void setAutoRotate(bool on) { mAutoRotate = on; }
    int qualityLevel() const { return mQualityLevel; }
    void setQualityLevel(int level) { mQualityLevel = level; }

private:
    ScreenOrientation mOrientation = ScreenOrientation::Portrait;
    bool mAutoRotate = false;
    int mQualityLevel = 0;
};
