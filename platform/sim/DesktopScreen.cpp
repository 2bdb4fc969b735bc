/*
 * Keeps the state of the simulated ads and routes the player's input back to whoever put them up.
 * Show, move and hide calls edit mState and then go through Changed, which hands the whole state
 * to the presenter if one is attached. Presses and taps travel the other way, into the callbacks
 * stored at show time. A render-stage hook counts a full-screen placeholder down against the
 * real-time clock.
 */
#include "platform/sim/DesktopScreen.h"

#include <cmath>

#include "engine/core/World.h"

DesktopScreen::DesktopScreen(World& world) : mWorld(world) {
    // Render stage: after the frame's game work, with unscaled time; ads run while the game is paused.
    mHook = world.loop().AddHook(FrameStage::Render, [this](float) { Tick(); });
}

DesktopScreen::~DesktopScreen() {
    mWorld.loop().RemoveHook(mHook);
}

void DesktopScreen::SetPresenter(SimulationPresenter* presenter) {
    mPresenter = presenter;
    Changed();
}

void DesktopScreen::Tick() {
    // Once secondsLeft is 0 the tick does nothing more, so the frame that reaches 0 is the last
    // one the countdown presents, and the one that enables finish.
    if (!mState.fullscreen || mState.fullscreen->secondsLeft <= 0) return;
    // Measured from a fixed end time, so uneven frames add no drift: shown at 100 s with a 15 s
    // countdown, a tick at 112 s leaves 3.
    const double left = std::max(0.0, mCountdownEnd - mWorld.clock().realtimeSinceStartup());
    mState.fullscreen->secondsLeft = left;
    mState.fullscreen->finishEnabled = mState.fullscreen->kind == PlaceholderKind::Rewarded && left <= 0;
    Changed();
}

void DesktopScreen::Changed() {
    if (mPresenter) mPresenter->Present(mState);
}

bool DesktopScreen::Press(PlaceholderButton button) {
    if (!mState.fullscreen) return false;
    const bool rewarded = mState.fullscreen->kind == PlaceholderKind::Rewarded;
    const bool applies =
        button == PlaceholderButton::Body || (rewarded && button == PlaceholderButton::CloseEarly) ||
        (rewarded && button == PlaceholderButton::Finish && mState.fullscreen->finishEnabled) ||
        (!rewarded && button == PlaceholderButton::Close);
    if (!applies) return false;
    // The handler usually hides the placeholder, which drops it: call a copy.
    PressHandler handler = mOnPress;
    if (handler) handler(button);
    return true;
}

bool DesktopScreen::TapSurface(int64_t token, bool isNative) {
    for (size_t i = 0; i < mState.surfaces.size(); ++i)
        if (mState.surfaces[i].token == token && mState.surfaces[i].isNative == isNative) {
            // A copy, because the callback may hide its own surface, which erases this entry while
            // it is still running.
            auto tap = mSurfaceTaps[i];
            if (tap) tap();
            return true;
        }
    return false;
}

int DesktopScreen::ShowFullscreen(PlaceholderKind kind, double countdownSeconds, PressHandler onPress) {
    // A new id per showing turns a late hide of a replaced placeholder into a no-op: with 1
    // replaced by 2, HideFullscreen(1) leaves 2 up.
    mFullscreenId = mNextId++;
    mCountdownEnd = mWorld.clock().realtimeSinceStartup() + countdownSeconds;
    FullscreenPlaceholder view;
    view.kind = kind;
    view.secondsLeft = std::max(0.0, countdownSeconds);
    view.finishEnabled = kind == PlaceholderKind::Rewarded && view.secondsLeft <= 0;
    mState.fullscreen = view;
    mOnPress = std::move(onPress);
    Changed();
    return mFullscreenId;
}

void DesktopScreen::HideFullscreen(int id) {
    if (id != mFullscreenId || !mState.fullscreen) return;
    mState.fullscreen.reset();
    mOnPress = nullptr;
    Changed();
}

void DesktopScreen::ShowSurface(int64_t token, bool isNative, const BridgeRect& rect,
                                std::function<void()> onTap) {
    // Token and isNative together identify a surface, so showing a pair again replaces its
    // rectangle and tap callback and moves it to the end of the list.
    HideSurface(token, isNative);
    mState.surfaces.push_back({token, isNative, rect});
    mSurfaceTaps.push_back(std::move(onTap));
    Changed();
}

void DesktopScreen::MoveSurface(int64_t token, bool isNative, const BridgeRect& rect) {
    for (auto& s : mState.surfaces)
        if (s.token == token && s.isNative == isNative && !(s.rect == rect)) {
            s.rect = rect;
            Changed();
        }
}

void DesktopScreen::HideSurface(int64_t token, bool isNative) {
    for (size_t i = 0; i < mState.surfaces.size(); ++i)
        if (mState.surfaces[i].token == token && mState.surfaces[i].isNative == isNative) {
            mState.surfaces.erase(mState.surfaces.begin() + long(i));
            mSurfaceTaps.erase(mSurfaceTaps.begin() + long(i));
            Changed();
            return;
        }
}

void DesktopScreen::Clear() {
    // The id counter is not reset, so an id handed out before the clear cannot match a later
    // placeholder.
    mState = {};
    mSurfaceTaps.clear();
    mOnPress = nullptr;
    Changed();
}
