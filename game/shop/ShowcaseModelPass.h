#pragma once
#include "engine/core/Component.h"
#include "engine/math/Quat.h"

class Camera;
class Canvas;
class SceneObject;

/// The shop's preview models on a layer of their own, drawn by a camera and two lights of their
/// own between the background and the interface, never fogged. The component sits on that model
/// camera and switches fog off around its rendering.
class ShowcaseModelPass final : public Component {
public:
    static constexpr const char* LayerName = "Showcase";
    static constexpr int sFallbackLayer = 3;
    static constexpr float sBackgroundRatio = 2048.0f / 1787.0f;
    static inline const Quat ShowcaseKeyRotation = Quat::FromEuler(32.0f, -16.0f, 0.0f);
    static constexpr const char* sBackgroundName = "SceneBackground";
    static constexpr const char* sBackgroundCameraName = "ShowcaseBackgroundCamera";
    static constexpr const char* sBackgroundCanvasName = "ShowcaseBackgroundCanvas";
    static constexpr const char* sModelCameraName = "ShowcaseModelCamera";
    static constexpr const char* sKeyLightName = "ShowcaseKeyLight";
    static constexpr const char* sSpotLightName = "ShowcaseSpotLight";

    int layer = -1;
    bool fogBefore = false;

    /// Once per shop scene; a second call finds the pass and does nothing.
    static void Install(Canvas* canvas, Camera* sceneCamera);
    /// The model goes to the showcase layer, loses the ground shadow texture's darkening and
    /// gets a ground shadow of its own.
    static void Claim(Camera* sceneCamera, SceneObject* model);
    /// An effect over the model: the showcase layer only.
    static void ClaimEffect(Camera* sceneCamera, SceneObject* effect);
    /// "Showcase", else the fallback layer.
    static int ShowcaseLayer();
    static ShowcaseModelPass* Find(Camera* sceneCamera);

    void OnEnable() override;
    void OnDisable() override;

private:
    void BeforeRender(Camera& camera);
    void AfterRender(Camera& camera);
    static void ConfigureShowcaseLighting(Camera& sceneCamera, int layer, Camera& modelCamera);
    static void AddShowcaseLight(Camera& modelCamera, const char* name, bool spot, int layer);
    static void PreparePreviewRenderers(SceneObject& model);
    static void FitBackground(SceneObject& background);
};
