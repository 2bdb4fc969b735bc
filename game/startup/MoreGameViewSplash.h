#pragma once
#include <functional>

#include "engine/core/Ref.h"
#include "game/startup/MoreGameViewGenericity.h"

class Button;
class VideoPlayer;

/// A creative over the whole screen, kept across scene loads: a tap on the video opens the store
/// page; "Close" shows once the campaign's delay has passed in real time (it counts while the
/// game is paused) and the video has a picture, 40 units inside the picture's top-right corner.
class MoreGameViewSplash final : public MoreGameViewGenericity<MoreGameViewSplash> {
public:
    static constexpr float sCloseInset = 40.0f;  // canvas units inside the picture's corner

    /// The caller's close callback of the live splash.
    static std::function<void()> onClosed;

    void Display(MoreGameGroup& group) override;
    void Display(MoreGameGroup& group, std::function<void()> closed);

    void OnCreate() override;
    void Update(float dt) override;

    float remainingShowCloseTime() const { return mRemainingShowCloseTime; }  // seconds

private:
    void OnClickClose();
    void ShowClose();

    static const bool sResetRegistered;

    float mRemainingShowCloseTime = 0.0f;
    Ref<VideoPlayer> mVideoPlayer;
    Ref<Button> mCloseBtn;
    bool mCloseShown = false;
};
