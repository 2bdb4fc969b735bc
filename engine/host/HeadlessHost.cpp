/*
 * Prepares a world and its screen, then steps it by a fixed time until the frame limit, a quit
 * request or a stop.
 */
#include "engine/host/HeadlessHost.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/host/FramePacer.h"
#include "engine/host/HostWorld.h"

int HeadlessHost::Run(World& world, int maxFrames) {
    // The flag is static: left set by an earlier run, it would end this one before its first
    // frame.
    sStop = false;
    PrepareHostWorld(world);
    ApplyHostScreen(world, mOptions.width, mOptions.height, mOptions.safeArea);
    const bool paced = maxFrames <= 0;
    FramePacer pacer;
    int frames = 0;
    for (; (maxFrames <= 0 || frames < maxFrames) && !world.quitRequested() && !sStop; ++frames) {
        world.RunFrame(mOptions.frameSeconds);
        if (paced) pacer.Wait(mOptions.frameSeconds);
    }
    // A scripted run reads here whether the game ended it or the frame limit did.
    if (world.quitRequested()) Log::Info("[Host] the game quit after {} frames", frames);
    world.BroadcastQuit();
    return 0;
}
