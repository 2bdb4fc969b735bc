#include "game/data/GameManagerEffects.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tweens.h"
#include "game/app/kit/QZUtils.h"

// Effects are authored assets: a missing one is a broken build, reported (by QZUtils'
// throw) where the calling callback ends rather than skipped here.

Transform* GameManagerEffects::PlayEffect(const std::string& name, Transform* parent) {
    return &QZUtils::Instantiate("Effect/" + name + "/" + name, parent)->transform();
}

Transform* GameManagerEffects::PlayITOEffect(const std::string& name, Transform* parent, float delay) {
    SceneObject* effect = QZUtils::Instantiate(ITOEffectPath(name), parent);
    // Scaled time on purpose: with the game paused the effect stays on screen.
    if (delay > 0.0f) World::Current().Destroy(effect, delay);
    return &effect->transform();
}

Transform* GameManagerEffects::PlayFlash(Transform* parent) {
    SceneObject* flash = QZUtils::Instantiate(FlashPath(), parent);
    MeshRenderer* surface = parent ? parent->object().GetComponent<MeshRenderer>() : nullptr;
    if (ParticleSystem* particles = flash->GetComponent<ParticleSystem>()) {
        particles->shape = ParticleShape::MeshRenderer;
        particles->shapeMeshRenderer = surface;
    }
    return &flash->transform();
}

void GameManagerEffects::TranslateEffectSimulationWorldToCustom(SceneObject& node, Transform* space) {
    for (ParticleSystem* particles : node.GetComponentsInChildren<ParticleSystem>(false)) {
        if (particles->simulationSpace != ParticleSimulationSpace::World) continue;
        particles->simulationSpace = ParticleSimulationSpace::Custom;
        particles->customSimulationSpace = space;
    }
}

void GameManagerEffects::SetTimeScale(float target, float duration, float delay) {
    KillTimeScale();
    // Real time: the tween must run while the scale it drives is 0.
    Tweens::TimeScale(target, duration)
        .SetDelay(delay)
        .SetEase(Ease::Linear)
        .SetUnscaledTime()
        .SetId(sTimeScaleTweenId);
}

void GameManagerEffects::KillTimeScale() {
    Tweens::Kill(sTimeScaleTweenId);
}
