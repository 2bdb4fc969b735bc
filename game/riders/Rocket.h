#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Player;
class SceneObject;
class Transform;

/// The rocket waiting on a jumping platform: it spins and bobs under its glow until the race
/// scene hands it to the rider at the start of a hang time.
class Rocket : public Component {
public:
    /// Gives its node the launcher look, lights it with "RayLight" and starts the endless
    /// spin and bob (scaled time, so bullet time slows them).
    void OnCreate() override;
    /// Mounts the rocket on the rider without the shoulder pose; it flies from where it was
    /// into the mount over 0.15 s, and the glow goes. Returns itself.
    Rocket* AppendToPlayer(Player* player);
    /// The direct child "warhead"; null without one.
    SceneObject* warHead() const;

    static constexpr const char* sGlowEffect = "RayLight";
    static constexpr float sSpinSeconds = 3.0f;  // one whole turn
    static constexpr float sBobHeight = 0.3f;
    static constexpr float sBobSeconds = 1.0f;  // each way
    static constexpr float sFlyInSeconds = 0.15f;

private:
    Ref<Transform> mLastRayLightEffect;
};
