#pragma once
#include <string>

class SceneObject;
class Transform;

/// The hub's effects and the global time scale. A path with no template raises
/// std::invalid_argument naming it. Static only; reached as GameManager::PlayEffect.
class GameManagerEffects {
public:
    GameManagerEffects() = delete;

    /// Instantiates "Effect/<name>/<name>" under `parent`.
    static Transform* PlayEffect(const std::string& name, Transform* parent);
    /// Instantiates "Effect/ITO/<name>" under `parent`; destroyed after `delay` scaled seconds when above 0.
    static Transform* PlayITOEffect(const std::string& name, Transform* parent, float delay);
    /// A flash whose particles start on the surface of the parent's mesh renderer.
    static Transform* PlayFlash(Transform* parent);
    /// The template paths of an ITO effect and of the flash; the asset checker keeps them
    /// pointing at real templates.
    static std::string ITOEffectPath(const std::string& name) { return "Effect/ITO/" + name; }
    static const char* FlashPath() { return "Effect/flash/flash"; }
    /// Active particle systems under `node` that simulate in world space simulate relative to `space`
    /// instead.
    static void TranslateEffectSimulationWorldToCustom(SceneObject& node, Transform* space);

    /// Tweens the global time scale to `target` over `duration` after `delay` (real seconds),
    /// starting from the scale it has then; stops the running one first.
    static void SetTimeScale(float target, float duration, float delay);
    /// Stops the time-scale tween; the scale stays where it is.
    static void KillTimeScale();
    static constexpr const char* sTimeScaleTweenId = "SetTimeScale";
};
