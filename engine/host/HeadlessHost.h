#pragma once
#include <atomic>

#include "engine/host/Host.h"

/// No window: every frame advances by the same fixed time, so runs repeat
/// exactly. With a frame limit it runs as fast as it can; without one it paces
/// itself to real time so a person can watch the log.
class HeadlessHost final : public Host {
public:
    explicit HeadlessHost(double frameSeconds = 1.0 / 60.0) : mFrameSeconds(frameSeconds) {}

    int Run(World& world, int maxFrames) override;

    /// Safe from a signal handler: ends the loop after the current frame.
    static void RequestStop() { sStop = true; }

private:
    double mFrameSeconds;
    static inline std::atomic<bool> sStop{false};
};
