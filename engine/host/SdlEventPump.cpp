/*
 * Translates SDL events into Input events, focus and pause broadcasts, and two flags the host loop
 * reads. Pump drains the queue and hands window events to HandleWindowEvent, and mouse positions
 * pass through ToScreen before they are pushed. Close requests and size changes only set mQuit and
 * mResized, so the caller acts on them once Pump has returned.
 */
#include "engine/host/SdlEventPump.h"

#include <SDL.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace {

// Window coordinates are top-left points; the engine wants bottom-left drawable pixels.
Vec2 ToScreen(SDL_Window* window, int x, int y) {
    // On a high-density display, a 540x960 window may have 1080x1920 drawable pixels. Both scales
    // are then 2, and a click at (100, 200) becomes (200, 1920 - 400) = (200, 1520).
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    const float sx = float(dw) / float(ww), sy = float(dh) / float(wh);
    return {float(x) * sx, float(dh) - float(y) * sy};
}

}  // namespace

bool SdlEventPump::Pump() {
    Input& input = mWorld.Service<Input>();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            // The remaining events are still handled; the flag is never cleared here, so later
            // calls return false too.
            mQuit = true;
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(e.window.event);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT)
                input.Push({InputEventType::PointerDown, ToScreen(mWindow, e.button.x, e.button.y), {}, {}});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT)
                input.Push({InputEventType::PointerUp, ToScreen(mWindow, e.button.x, e.button.y), {}, {}});
            break;
        case SDL_MOUSEMOTION:
            input.Push({InputEventType::PointerMove, ToScreen(mWindow, e.motion.x, e.motion.y), {}, {}});
            break;
        case SDL_MOUSEWHEEL:
            input.Push({InputEventType::Scroll, {}, {float(e.wheel.x), float(e.wheel.y)}, {}});
            break;
        case SDL_TEXTINPUT:
            input.Push({InputEventType::Text, {}, {}, e.text.text});
            break;
        case SDL_KEYDOWN:
            // A key held down gives one event, not a stream from the system's auto-repeat.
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
    return !mQuit;
}

void SdlEventPump::HandleWindowEvent(int event) {
    switch (event) {
    case SDL_WINDOWEVENT_CLOSE:
        mQuit = true;
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        mWorld.BroadcastFocus(true);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        mWorld.BroadcastFocus(false);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        // SDL also reports a restore after a maximise, so mMinimised keeps pause broadcasts
        // paired.
        if (!mMinimised) mWorld.BroadcastPause(true);
        mMinimised = true;
        break;
    case SDL_WINDOWEVENT_RESTORED:
        if (mMinimised) mWorld.BroadcastPause(false);
        mMinimised = false;
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        mResized = true;
        break;
    default:
        break;
    }
}

bool SdlEventPump::TakeResized() {
    // Reading clears the flag, so several size changes in one Pump lead to one resize.
    const bool resized = mResized;
    mResized = false;
    return resized;
}
