#include "engine/host/HeadlessHost.h"

#include <chrono>
#include <thread>

#include "engine/core/World.h"

int HeadlessHost::Run(World& world, int maxFrames) {
    sStop = false;
    const bool paced = maxFrames <= 0;
    auto next = std::chrono::steady_clock::now();
    const auto frame = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(mFrameSeconds));
    for (int n = 0; (maxFrames <= 0 || n < maxFrames) && !world.quitRequested() && !sStop; ++n) {
        world.RunFrame(mFrameSeconds);
        if (paced) {
            next += frame;
            std::this_thread::sleep_until(next);
        }
    }
    world.BroadcastQuit();
    return 0;
}
