#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vec3.h"
#include "engine/render/ParticleSystem.h"

class Canvas;

/// Pulls the live particles of the particle system on its object towards `Target`, harder the
/// older they are: each frame a particle moves the share Speed × age^SpeedSmoothness (clamped
/// to 0..1, age in seconds) of the way there, so with the defaults one a second old arrives.
class ParticleSystemTarget : public Component {
public:
    float Speed = 1.0f;
    float SpeedSmoothness = 1.0f;
    Ref<Transform> Target;

    ParticleSystem* currentParticleSystem() const { return mParticleSystem.Get(); }

    /// The interface transform's position in the local space of the canvas's root canvas,
    /// z 0; zero when either is missing.
    static Vec3 UiToCanvas(const Transform* uiTransform, const Canvas* canvas);

    void OnCreate() override;
    void Update(float dt) override;

private:
    Ref<ParticleSystem> mParticleSystem;  // on this object, found at creation
};
