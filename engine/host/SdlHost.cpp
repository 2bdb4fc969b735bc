/*
 * Opens an SDL window with an OpenGL context, runs the world's frames in it and takes it all down
 * again. Run calls Open, then Attach, then loops over event pumping, resizing, Frame and pacing,
 * and ends with BroadcastQuit and Close. The window and context made by Open must exist for
 * everything between Attach and Close. The stop flag is static, so a request reaches whichever
 * host is running.
 */
#include "engine/host/SdlHost.h"

#include <cstdlib>

#include <SDL.h>

#include "engine/audio/Audio.h"
#include "engine/audio/SdlMixerDevice.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/host/FramePacer.h"
#include "engine/host/HostWorld.h"
#include "engine/host/SdlEventPump.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"

namespace {

// A variable that is set but empty counts as not set.
bool HasDisplay() {
    // An explicitly chosen video driver (offscreen, kmsdrm) needs no display server.
    if (const char* driver = std::getenv("SDL_VIDEODRIVER"); driver && *driver) return true;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

}  // namespace

int SdlHost::Run(World& world, int maxFrames) {
    // Without this, a stop request that ended an earlier run would end this one before its first
    // frame.
    sStop = false;
    if (!Open()) return 1;
    Attach(world);

    int status = 0;
    SdlEventPump pump(world, mWindow);
    FramePacer pacer;
    // Zero or a negative maxFrames means no limit. With maxFrames 3 the loop runs frames 0, 1 and
    // 2, and frame 2 is the last because 2 + 1 == 3.
    for (int frame = 0; (maxFrames <= 0 || frame < maxFrames) && !world.quitRequested() && !sStop; ++frame) {
        // Leaving here skips the frame, so a window closed early writes no screenshot.
        if (!pump.Pump()) break;
        // Done before the frame, so that the frame is already laid out for the new size.
        if (pump.TakeResized()) ApplyDrawableSize(world);
        if (!Frame(world, pacer.Elapsed(), maxFrames > 0 && frame + 1 == maxFrames)) status = 1;
        const int fps = world.Service<Graphics>().targetFrameRate();
        // A target of 60 asks for about 0.0167 seconds a frame; a target of zero or less passes 0.
        pacer.Wait(fps > 0 ? 1.0 / fps : 0.0);
    }
    // Quit callbacks run while the backend and the sound device are still attached.
    world.BroadcastQuit();
    Close(world);
    return status;
}

// Run returns without calling Close when this fails, so each failure below must undo the steps
// that had succeeded.
bool SdlHost::Open() {
    // The application installs its own SIGINT/SIGTERM handlers.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (!HasDisplay()) {
        Log::Error("[Host] no display to open a window on (DISPLAY is not set); run with --headless, or "
                   "under xvfb-run");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error("[Host] cannot start the window system: {}; run with --headless", SDL_GetError());
        return false;
    }
    // SDL reads these attributes when it creates the window and context, so they must be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // interface masks
    mWindow = SDL_CreateWindow(mOptions.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               mOptions.width, mOptions.height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!mWindow) {
        Log::Error("[Host] cannot open a window: {}", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    mContext = SDL_GL_CreateContext(mWindow);
    if (!mContext) {
        Log::Error("[Host] no OpenGL 3.3 core context: {}", SDL_GetError());
        SDL_DestroyWindow(mWindow);
        mWindow = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    SDL_GL_SetSwapInterval(0);  // the frame pacer paces us, vsync or not
    return true;
}

void SdlHost::Attach(World& world) {
    // SDL_GL_CreateContext left the new context current on this thread, which GL calls rely on.
    world.Service<Graphics>().SetBackend(std::make_unique<GlBackend>());
    PrepareHostWorld(world);
    ApplyDrawableSize(world);
    if (mOptions.audio) {
        std::string why;
        // A missing sound device is logged but does not fail the run.
        if (auto device = SdlMixerDevice::TryOpen(why))
            world.Service<Audio>().SetDevice(std::move(device));
        else
            Log::Info("[Host] no sound device ({}); sounds are tracked silently", why);
    }
}

void SdlHost::ApplyDrawableSize(World& world) {
    int width = 0, height = 0;
    // With high-DPI allowed, this can be larger than the window size in mOptions.
    SDL_GL_GetDrawableSize(mWindow, &width, &height);
    ApplyHostScreen(world, width, height, mOptions.safeArea);
}

bool SdlHost::Frame(World& world, double seconds, bool lastFrame) {
    world.RunFrame(seconds);
    bool written = true;
    if (lastFrame && !mOptions.screenshotPath.empty()) {
        // Captured before the swap, after which the back buffer's contents are undefined. A null
        // capture counts as a failed write.
        auto shot = world.Service<Graphics>().backend().CaptureScreen();
        written = shot && shot->WritePng(mOptions.screenshotPath);
        if (written) Log::Info("[Host] screenshot written to {}", mOptions.screenshotPath);
    }
    SDL_GL_SwapWindow(mWindow);
    return written;
}

void SdlHost::Close(World& world) {
    // GL objects go while the context still exists; the sound device before SDL stops.
    world.Service<Graphics>().SetBackend(nullptr);
    world.Service<Audio>().SetDevice(nullptr);
    SDL_GL_DeleteContext(mContext);
    SDL_DestroyWindow(mWindow);
    mContext = nullptr;
    mWindow = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}
