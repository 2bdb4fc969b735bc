#pragma once
#include <atomic>

#include "engine/host/Host.h"
#include "engine/host/SafeAreaInsets.h"

/// No window: every frame advances by the same fixed time, so runs repeat exactly. With a
/// frame limit it runs as fast as it can; without one it paces itself to real time so a
/// person can watch the log. The screen it reports is the window's, so a scripted tap lands
/// on the same button headless and windowed.
class HeadlessHost final : public Host {
public:
    struct Options {
        double frameSeconds = 1.0 / 60.0;
        int width = 540;   // pixels; the window's default
        int height = 960;  // pixels
        SafeAreaInsets safeArea;
    };

    HeadlessHost() = default;
    explicit HeadlessHost(Options options) : mOptions(options) {}

    int Run(World& world, int maxFrames) override;

    /// Safe from a signal handler: ends the loop after the current frame.
    static void RequestStop() { sStop = true; }

private:
    Options mOptions;
    static inline std::atomic<bool> sStop{false};
};
