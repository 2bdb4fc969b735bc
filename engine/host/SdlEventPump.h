#pragma once

struct SDL_Window;
class World;

/// Drains SDL's event queue once a frame into the world: the mouse (the finger), wheel,
/// typed text and keys go to Input; focus and minimising become focus and pause callbacks.
/// Knows nothing of how the window was opened, so any SDL host can pump through it.
class SdlEventPump {
public:
    /// window converts pointer coordinates into drawable pixels; it must outlive the pump.
    SdlEventPump(World& world, SDL_Window* window) : mWorld(world), mWindow(window) {}

    /// Handles every queued event. False once the player closed the window or the system
    /// asked the program to quit.
    bool Pump();
    /// True once after a Pump in which the drawable size changed.
    bool TakeResized();

private:
    void HandleWindowEvent(int event);

    World& mWorld;
    SDL_Window* mWindow;
    bool mQuit = false;
    bool mMinimised = false;
    bool mResized = false;
};
