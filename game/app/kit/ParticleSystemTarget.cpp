/*
 * Draws a particle effect towards a target, and separately converts interface positions to canvas
 * coordinates. Update takes the particles into a local list, moves them there and hands the list
 * back through SetParticles, without which the moves would be lost. OnCreate has to find the
 * particle system first; until then Update returns early.
 */
#include "game/app/kit/ParticleSystemTarget.h"

#include <cmath>
#include <optional>

#include "engine/core/SceneObject.h"
#include "engine/math/Maths.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

void ParticleSystemTarget::OnCreate() {
    mParticleSystem = GetComponent<ParticleSystem>();
}

void ParticleSystemTarget::Update(float) {
    const Transform* target = Target.Get();
    ParticleSystem* system = mParticleSystem.Get();
    if (!target || !system || !system->IsAlive()) return;

    std::vector<Particle> particles = system->particles();
    const Transform& own = system->transform();
    Vec3 point = system->simulationSpace == ParticleSimulationSpace::Local
                     ? own.InverseTransformPoint(target->position())
                     : target->position();
    // In every space, as the effects were tuned.
    const Vec3 scale = own.lossyScale();
    point = Vec3(point.x * scale.x, point.y * scale.y, point.z * scale.z);

    for (Particle& p : particles) {
        const float age = std::max(0.0f, p.startLifetime - p.remainingLifetime);
        // The share is per call, not scaled by frame time. With the defaults, a particle aged 0.25
        // s gets t = 0.25: at x = 0 with the point at x = 8 it moves to 2.
        const float t = Maths::Clamp01(Speed * std::pow(age, SpeedSmoothness));
        p.position = p.position + (point - p.position) * t;
    }
    system->SetParticles(std::move(particles));
}

Vec3 ParticleSystemTarget::UiToCanvas(const Transform* uiTransform, const Canvas* canvas) {
    if (!uiTransform || !canvas) return Vec3::Zero();
    const Canvas* root = canvas->rootCanvas();
    if (!root) root = canvas;
    const std::optional<CameraView> camera = root->eventCamera();
    // The same camera serves both conversions, to the screen and back into the root's rectangle.
    const Vec2 screen = RectTransformUtility::WorldToScreenPoint(camera, uiTransform->position());
    Vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(root->rectTransform(), screen, camera,
                                                                  local))
        return Vec3::Zero();
    return Vec3(local.x, local.y, 0.0f);
}
