#pragma once
#include "engine/core/World.h"

/// Short forms for game code: the current world's clock.
class Time {
public:
    static float time() { return World::Current().clock().time(); }
    static float deltaTime() { return World::Current().clock().deltaTime(); }
    static float unscaledTime() { return World::Current().clock().unscaledTime(); }
    static float unscaledDeltaTime() { return World::Current().clock().unscaledDeltaTime(); }
    static double realtimeSinceStartup() { return World::Current().clock().realtimeSinceStartup(); }
    /// Seconds of real time read now, not at the frame start: it moves within a frame.
    static double realtimeNow() { return World::Current().monotonicClock().NowSeconds(); }
    static float fixedDeltaTime() { return World::Current().clock().fixedDeltaTime(); }
    static int frameCount() { return World::Current().clock().frameCount(); }
    static float timeScale() { return World::Current().clock().timeScale(); }
    static void setTimeScale(float scale) { World::Current().clock().setTimeScale(scale); }
};
