#include "engine/host/SdlHost.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include <SDL.h>

#include "engine/audio/Audio.h"
#include "engine/audio/SdlMixerDevice.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "engine/ui/Screen.h"
#include "engine/uibridge/InstallUiBridge.h"

namespace {

// Window coordinates are top-left points; the engine wants bottom-left drawable pixels.
Vec2 ToScreen(SDL_Window* window, int x, int y) {
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    const float sx = float(dw) / float(ww), sy = float(dh) / float(wh);
    return {float(x) * sx, float(dh) - float(y) * sy};
}

bool HasDisplay() {
    // An explicitly chosen video driver (offscreen, kmsdrm) needs no display server.
    if (const char* driver = std::getenv("SDL_VIDEODRIVER"); driver && *driver) return true;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

}  // namespace

int SdlHost::Run(World& world, int maxFrames) {
    sStop = false;
    // The application installs its own SIGINT/SIGTERM handlers.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (!HasDisplay()) {
        Log::Error("[Host] no display to open a window on (DISPLAY is not set); run with --headless, or "
                   "under xvfb-run");
        return 1;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error("[Host] cannot start the window system: {}; run with --headless", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // interface masks
    SDL_Window* window = SDL_CreateWindow(
        mOptions.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, mOptions.width,
        mOptions.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        Log::Error("[Host] cannot open a window: {}", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return 1;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        Log::Error("[Host] no OpenGL 3.3 core context: {}", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return 1;
    }
    SDL_GL_SetSwapInterval(0);  // the frame cap below paces us, vsync or not

    Graphics& graphics = world.Service<Graphics>();
    Input& input = world.Service<Input>();
    Audio& audio = world.Service<Audio>();
    graphics.SetBackend(std::make_unique<GlBackend>());
    InstallUiBridge(world);
    Screen& screen = world.Service<Screen>();
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    graphics.SetScreenSize(dw, dh);
    screen.SetSize(dw, dh);
    if (mOptions.audio) {
        std::string why;
        if (auto device = SdlMixerDevice::TryOpen(why))
            audio.SetDevice(std::move(device));
        else
            Log::Info("[Host] no sound device ({}); sounds are tracked silently", why);
    }

    int status = 0;
    bool quit = false;
    bool minimised = false;
    auto last = std::chrono::steady_clock::now();
    auto next = last;
    for (int frame = 0; !quit && (maxFrames <= 0 || frame < maxFrames) && !world.quitRequested() && !sStop;
         ++frame) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
            case SDL_QUIT:
                quit = true;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    quit = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    world.BroadcastFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    world.BroadcastFocus(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    if (!minimised) world.BroadcastPause(true);
                    minimised = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    if (minimised) world.BroadcastPause(false);
                    minimised = false;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    SDL_GL_GetDrawableSize(window, &dw, &dh);
                    graphics.SetScreenSize(dw, dh);
                    screen.SetSize(dw, dh);
                    break;
                default:
                    break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT)
                    input.Push(
                        {InputEventType::PointerDown, ToScreen(window, e.button.x, e.button.y), {}, {}});
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT)
                    input.Push({InputEventType::PointerUp, ToScreen(window, e.button.x, e.button.y), {}, {}});
                break;
            case SDL_MOUSEMOTION:
                input.Push({InputEventType::PointerMove, ToScreen(window, e.motion.x, e.motion.y), {}, {}});
                break;
            case SDL_MOUSEWHEEL:
                input.Push({InputEventType::Scroll, {}, {float(e.wheel.x), float(e.wheel.y)}, {}});
                break;
            case SDL_TEXTINPUT:
                input.Push({InputEventType::Text, {}, {}, e.text.text});
                break;
            case SDL_KEYDOWN:
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_ESCAPE) input.Push({InputEventType::BackDown, {}, {}, {}});
                if (e.key.keysym.sym == SDLK_BACKSPACE) input.Push({InputEventType::Backspace, {}, {}, {}});
                if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)
                    input.Push({InputEventType::Enter, {}, {}, {}});
                break;
            case SDL_KEYUP:
                if (e.key.keysym.sym == SDLK_ESCAPE) input.Push({InputEventType::BackUp, {}, {}, {}});
                break;
            default:
                break;
            }
        }
        if (quit) break;

        const auto now = std::chrono::steady_clock::now();
        const double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        world.RunFrame(dt);

        const bool lastFrame = maxFrames > 0 && frame + 1 == maxFrames;
        if (lastFrame && !mOptions.screenshotPath.empty()) {
            auto shot = graphics.backend().CaptureScreen();
            if (shot && shot->WritePng(mOptions.screenshotPath))
                Log::Info("[Host] screenshot written to {}", mOptions.screenshotPath);
            else
                status = 1;
        }
        SDL_GL_SwapWindow(window);

        const int fps = graphics.targetFrameRate();
        if (fps > 0) {
            next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(1.0 / fps));
            const auto after = std::chrono::steady_clock::now();
            if (next > after)
                std::this_thread::sleep_until(next);
            else
                next = after;  // running late: don't sprint to catch up
        }
    }
    world.BroadcastQuit();

    // GL objects go while the context still exists; the sound device before SDL stops.
    graphics.SetBackend(nullptr);
    audio.SetDevice(nullptr);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return status;
}
