#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Camera;
class CanvasGroup;
class Component;
class Image;
class Motorcycle;

/// The ring above the player's motorcycle that fills while the gun cools down, for HUDs without
/// their own reload ring. It runs on game time, like the cool-down itself, and goes transparent
/// at once when its motorcycle dies.
class AttackCooldownTips final : public Component {
public:
    static constexpr const char* TemplatePath = "UI/Prefabs/AttackCooldownTips";

    /// Under the root canvas, drawn below the rest of the interface; null without the template or
    /// the root canvas.
    static AttackCooldownTips* Create();

    /// Fills over `cd` seconds of game time above `target`, then fades out.
    void Show(float cd, Motorcycle* target);

    void OnCreate() override;
    void LateUpdate(float dt) override;

private:
    static constexpr float sFadeSeconds = 0.15f;
    static constexpr float sRise = 2.3f;  // metres above the motorcycle

    Ref<Motorcycle> mTarget;  // kept after the fill, so the ring still follows, transparent
    Ref<Camera> mMainCamera;
    Ref<Component> mCanvasCamera;  // the root canvas's world camera
    Ref<CanvasGroup> mGroup;
    Ref<Image> mValue;  // "value", the ring's radial fill
};
