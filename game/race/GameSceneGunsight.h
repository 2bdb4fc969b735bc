#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Camera;
class CanvasGroup;
class Transform;
class Treasure;

/// The marker over the treasure box's swinging sight during a treasure shot, for HUDs that
/// cannot show their own aim button. It follows the sight's unbent position, and does nothing
/// while the main camera or the root canvas's camera is missing.
class GameSceneGunsight final : public Component {
public:
    static constexpr const char* TemplatePath = "UI/Prefabs/GameScene/GameSceneGunsight";

    /// Under the root canvas, hidden; null without the template or the root canvas.
    static GameSceneGunsight* Create();

    /// Drawn over the rest of the interface, fading in on real time.
    void Show();
    /// Forgets the target and hides at once.
    void Hide();

    void OnCreate() override;
    void Update(float dt) override;

    Ref<Treasure> target;

private:
    static constexpr float sFadeSeconds = 0.3f;

    Ref<Camera> mMainCamera;
    Ref<Component> mCanvasCamera;  // the root canvas's world camera
    Ref<CanvasGroup> mGroup;
    Ref<Transform> mMarker;  // "gunsight"
};
