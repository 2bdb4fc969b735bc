// Effects, the global time scale and the tutorial finger hint of the game hub.
#include "game/data/GameManager.h"

#include <stdexcept>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Templates.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "game/app/kit/GuideCoverInputBlock.h"

namespace {
constexpr int sElevatedSortingOrder = 100;  // above every panel of the interface
constexpr const char* sGuideHandPath = "UI/Prefabs_1/Game/GuideHand";
constexpr const char* sFlashPath = "Effect/flash/flash";

/// Effects are authored assets: a missing one is a broken build, reported where the
/// calling callback ends rather than skipped here.
SceneObject* Make(const std::string& path, Transform* parent) {
    SceneObject* made = Templates::Instantiate(path, parent);
    if (!made) throw std::invalid_argument("no object template to instantiate at \"" + path + "\"");
    return made;
}
}  // namespace

Transform* GameManager::PlayEffect(const std::string& name, Transform* parent) {
    return &Make("Effect/" + name + "/" + name, parent)->transform();
}

Transform* GameManager::PlayITOEffect(const std::string& name, Transform* parent, float delay) {
    SceneObject* effect = Make("Effect/ITO/" + name, parent);
    // Scaled time on purpose: with the game paused the effect stays on screen.
    if (delay > 0.0f) World::Current().Destroy(effect, delay);
    return &effect->transform();
}

Transform* GameManager::PlayFlash(Transform* parent) {
    SceneObject* flash = Make(sFlashPath, parent);
    MeshRenderer* surface = parent ? parent->object().GetComponent<MeshRenderer>() : nullptr;
    if (ParticleSystem* particles = flash->GetComponent<ParticleSystem>()) {
        particles->shape = ParticleShape::MeshRenderer;
        particles->shapeMeshRenderer = surface;
    }
    return &flash->transform();
}

void GameManager::TranslateEffectSimulationWorldToCustom(SceneObject& node, Transform* space) {
    for (ParticleSystem* particles : node.GetComponentsInChildren<ParticleSystem>(false)) {
        if (particles->simulationSpace != ParticleSimulationSpace::World) continue;
        particles->simulationSpace = ParticleSimulationSpace::Custom;
        particles->customSimulationSpace = space;
    }
}

void GameManager::SetTimeScale(float target, float duration, float delay) {
    KillTimeScale();
    // Real time: the tween must run while the scale it drives is 0.
    Tweens::TimeScale(target, duration)
        .SetDelay(delay)
        .SetEase(Ease::Linear)
        .SetUnscaledTime()
        .SetId(sTimeScaleTweenId);
}

void GameManager::KillTimeScale() {
    Tweens::Kill(sTimeScaleTweenId);
}

SceneObject* GameManager::ShowFingerHint(SceneObject* parent) {
    if (!parent) return nullptr;
    Canvas* canvas = parent->GetComponent<Canvas>();
    if (!canvas) canvas = parent->AddComponent<Canvas>();
    if (!canvas) return nullptr;
    canvas->setOverrideSorting(true);
    canvas->setSortingOrder(sElevatedSortingOrder);
    // Its own canvas takes the target out of the parent canvas's raycaster.
    if (!parent->GetComponent<GraphicRaycaster>()) parent->AddComponent<GraphicRaycaster>();

    SceneObject* hand = Make(sGuideHandPath, &parent->transform());
    if (Transform* coverTransform = hand->transform().Find("cover")) {
        SceneObject& cover = coverTransform->object();
        if (Image* image = cover.GetComponent<Image>()) image->setRaycastTarget(true);
        if (!cover.GetComponent<GraphicRaycaster>()) cover.AddComponent<GraphicRaycaster>();
        if (!cover.GetComponent<GuideCoverInputBlock>()) cover.AddComponent<GuideCoverInputBlock>();
    }
    return hand;
}

void GameManager::HideFingerHint(SceneObject* hand) {
    if (hand) World::Current().Destroy(hand);
}

void GameManager::RemoveGuideElevatedCanvas(SceneObject* target) {
    if (!target) return;
    if (GraphicRaycaster* raycaster = target->GetComponent<GraphicRaycaster>())
        World::Current().Destroy(raycaster);
    Canvas* canvas = target->GetComponent<Canvas>();
    if (canvas && canvas->overrideSorting()) World::Current().Destroy(canvas);
}
