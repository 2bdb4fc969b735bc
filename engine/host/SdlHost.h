#pragma once
#include <atomic>
#include <string>

#include "engine/host/Host.h"
#include "engine/host/SafeAreaInsets.h"

struct SDL_Window;

/// A window: SDL2 with an OpenGL 3.3 core context. Runs the same frame loop as the
/// headless host on the real clock, feeds the mouse (the finger), wheel, text and Esc (the
/// back key) to Input, and turns window focus and minimising into focus and pause
/// callbacks. Quits on window close or when the game asks.
class SdlHost final : public Host {
public:
    struct Options {
        int width = 540;   // pixels; portrait 9:16
        int height = 960;  // pixels
        std::string title = "motobrawl";
        /// Written as PNG from the last frame when Run ends after maxFrames.
        std::string screenshotPath;
        /// Open the sound device (falls back to silent tracking when none opens).
        bool audio = true;
        /// Re-applied whenever the window's size changes.
        SafeAreaInsets safeArea;
    };

    SdlHost() = default;
    explicit SdlHost(Options options) : mOptions(std::move(options)) {}

    /// 0 on a clean quit; 1 when no window can be opened (no display, no OpenGL 3.3) or the
    /// screenshot cannot be written, with the reason logged.
    int Run(World& world, int maxFrames) override;

    /// Safe from a signal handler: ends the loop after the current frame.
    static void RequestStop() { sStop = true; }

private:
    /// The window and its GL context; false, with the reason logged, when either fails.
    bool Open();
    /// Hands the world the GL backend, the screen size and the sound device.
    void Attach(World& world);
    /// Sizes the world's screen to the window's drawable pixels.
    void ApplyDrawableSize(World& world);
    /// One frame of the world shown; false when the screenshot asked for could not be written.
    bool Frame(World& world, double seconds, bool lastFrame);
    /// Lets go of the backend and the sound device first, then the context and the window.
    void Close(World& world);

    Options mOptions;
    SDL_Window* mWindow = nullptr;
    void* mContext = nullptr;  // SDL_GLContext
    static inline std::atomic<bool> sStop{false};
};
