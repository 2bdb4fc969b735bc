/*
 * Splits the shop's picture into three camera passes: background, preview model, interface.
 * Install builds the cameras, moves the background onto the first one and gives the showcase layer
 * its own lights. Claim and ClaimEffect then find the pass through the scene camera and move
 * objects onto its layer, so they do nothing until Install has succeeded. While enabled, the
 * component hooks its camera's render events to suspend fog for that camera alone.
 */
#include "game/shop/ShowcaseModelPass.h"

#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/app/kit/QZUtils.h"
#include "game/shop/ShowcaseGroundShadow.h"
#include "game/shop/ShowcaseLayerKeeper.h"

namespace {
constexpr float sKeyIntensity = 0.85f;
constexpr Color sKeyColor{1.0f, 0.96f, 0.9f, 1.0f};
constexpr Vec3 sSpotPosition{0.8f, 1.75f, 1.5f};
constexpr float sSpotIntensity = 0.6f;
constexpr float sSpotRange = 8.5f;
constexpr float sSpotAngle = 52.0f;
constexpr float sSpotInnerAngle = 22.0f;
constexpr Color sSpotColor{1.0f, 0.95f, 0.86f, 1.0f};
constexpr const char* sNoShadowFactor = "_SMFactor";

// Depth first, so a match deep under an early child wins over a later direct child. The parent
// itself is not tested.
SceneObject* FindNamed(Transform& parent, std::string_view name) {
    for (size_t i = 0; i < parent.childCount(); ++i) {
        Transform* child = parent.GetChild(i);
        if (child->name() == name) return &child->object();
        if (SceneObject* found = FindNamed(*child, name)) return found;
    }
    return nullptr;
}

Camera* AddCopiedCamera(const Camera& from, const char* name, Transform& parent) {
    SceneObject* node = QZUtils::AddChild(World::Current().CreateObject(name), &parent);
    Camera* camera = node->AddComponent<Camera>();
    // Copying comes first, as it would overwrite the clear flags. Clearing depth only keeps the
    // colours drawn by cameras of lower depth.
    camera->CopyFrom(from);
    camera->setClearFlags(CameraClearFlags::Depth);
    return camera;
}
}  // namespace

// Layer 3, the fallback, makes the mask 1 << 3 = 8.
int ShowcaseModelPass::ShowcaseLayer() {
    const int named = Layers::FromName(LayerName);
    return named >= 0 ? named : sFallbackLayer;
}

// The pass sits on a camera parented to the scene camera, which is why searching its children
// finds it. Null without a camera or before Install.
ShowcaseModelPass* ShowcaseModelPass::Find(Camera* sceneCamera) {
    return sceneCamera ? sceneCamera->object().GetComponentInChildren<ShowcaseModelPass>(true) : nullptr;
}

// All conditions are checked before anything is created, so a call that returns early leaves the
// scene as it was.
void ShowcaseModelPass::Install(Canvas* canvas, Camera* sceneCamera) {
    if (!canvas || !sceneCamera || Find(sceneCamera)) return;
    SceneObject* background = FindNamed(canvas->transform(), sBackgroundName);
    if (!background) return;
    auto* interfaceCamera = dynamic_cast<Camera*>(canvas->worldCamera());
    if (!interfaceCamera) return;
    // Read before any camera changes. From a depth of 5 the background gets 5, the model 6 and the
    // interface 7, which is the drawing order.
    const float depth = interfaceCamera->depth();
    const int layer = ShowcaseLayer();

    Camera* backgroundCamera =
        AddCopiedCamera(*interfaceCamera, sBackgroundCameraName, interfaceCamera->transform());
    backgroundCamera->setCullingMask(interfaceCamera->cullingMask());
    backgroundCamera->setDepth(depth);

    // The search starts at the parent, so a canvas on the background node itself is not
    // considered.
    Canvas* nearest = background->transform().parent()
                          ? background->transform().parent()->object().GetComponentInParent<Canvas>(true)
                          : nullptr;
    // Left on the main canvas, the background would be drawn by the interface camera, after the
    // model and over it.
    if (nearest == canvas) {
        // The background gets a canvas of its own, drawn by the background camera.
        SceneObject* holder = World::Current().CreateObject(sBackgroundCanvasName);
        RectTransform& rect = holder->UseTransform<RectTransform>();
        holder->setLayer(canvas->object().layer());
        // A sibling of the main canvas, not a child, so it is not nested in the canvas it must be
        // drawn apart from.
        rect.SetParent(canvas->transform().parent(), false);
        Canvas* own = holder->AddComponent<Canvas>();
        own->setRenderMode(RenderMode::ScreenSpaceCamera);
        own->setWorldCamera(backgroundCamera);
        own->setPlaneDistance(canvas->planeDistance());
        // With the same scaling the background keeps the size it had under the main canvas.
        if (const CanvasScaler* scaler = canvas->object().GetComponent<CanvasScaler>()) {
            // The engine's scaler has no DPI or pixels-per-unit settings to copy.
            CanvasScaler* copy = holder->AddComponent<CanvasScaler>();
            copy->setUiScaleMode(scaler->uiScaleMode());
            copy->setReferenceResolution(scaler->referenceResolution());
            copy->setScreenMatchMode(scaler->screenMatchMode());
            copy->setMatchWidthOrHeight(scaler->matchWidthOrHeight());
            copy->setScaleFactor(scaler->scaleFactor());
        }
        background->transform().SetParent(&rect, false);
    } else if (nearest) {
        // The background already has a separate canvas, so that whole canvas is handed to the
        // background camera.
        nearest->setRenderMode(RenderMode::ScreenSpaceCamera);
        nearest->setWorldCamera(backgroundCamera);
    }
    // The background is only a picture here and must not take touches.
    if (Image* image = background->GetComponent<Image>()) image->setRaycastTarget(false);
    FitBackground(*background);

    Camera* modelCamera = AddCopiedCamera(*sceneCamera, sModelCameraName, sceneCamera->transform());
    modelCamera->setCullingMask(1u << layer);
    modelCamera->setDepth(depth + 1.0f);
    ShowcaseModelPass* pass = modelCamera->object().AddComponent<ShowcaseModelPass>();
    pass->layer = layer;
    // Must follow the creation of the model camera, which the new lights are parented to.
    ConfigureShowcaseLighting(*sceneCamera, layer, *modelCamera);
    // Without this the scene camera would draw the models a second time. The model camera's mask
    // was set explicitly, so it is not affected.
    sceneCamera->setCullingMask(sceneCamera->cullingMask() & ~(1u << layer));
    interfaceCamera->setDepth(depth + 2.0f);
}

// Centres the background and lets it cover its parent at its own proportions, cropping the excess
// instead of leaving bars. A transform that is not a RectTransform is left alone.
void ShowcaseModelPass::FitBackground(SceneObject& background) {
    auto* rect = dynamic_cast<RectTransform*>(&background.transform());
    if (!rect) return;
    rect->setAnchorMin(Vec2(0.5f, 0.5f));
    rect->setAnchorMax(Vec2(0.5f, 0.5f));
    rect->setPivot(Vec2(0.5f, 0.5f));
    rect->setAnchoredPosition(Vec2::Zero());
    AspectRatioFitter* fitter = background.GetComponent<AspectRatioFitter>();
    if (!fitter) fitter = background.AddComponent<AspectRatioFitter>();
    fitter->setAspectMode(AspectMode::EnvelopeParent);
    // The sprite's own ratio wins when there is one: 1600 by 800 gives 2. The constant serves when
    // the sprite is missing or has no height, which also avoids dividing by zero.
    float ratio = sBackgroundRatio;
    if (const Image* image = background.GetComponent<Image>())
        if (const auto& sprite = image->sprite(); sprite && sprite->rect.height > 0.0f)
            ratio = sprite->rect.width / sprite->rect.height;
    fitter->setAspectRatio(ratio);
}

void ShowcaseModelPass::ConfigureShowcaseLighting(Camera& sceneCamera, int layer, Camera& modelCamera) {
    const uint32_t showcase = 1u << layer;
    // Takes the showcase layer away from the scene's existing lights before the two new ones are
    // added. In the other order the new lights, which hang under the scene camera, would lose the
    // layer too.
    for (SceneObject* root : sceneCamera.object().scene().roots())
        if (root && root->IsAlive())
            for (Light* light : root->GetComponentsInChildren<Light>(true))
                light->setCullingMask(light->cullingMask() & ~showcase);
    // The key light marks the lighting as done, so a second call adds no duplicates.
    if (modelCamera.transform().Find(sKeyLightName)) return;
    AddShowcaseLight(modelCamera, sKeyLightName, false, layer);
    AddShowcaseLight(modelCamera, sSpotLightName, true, layer);
}

// Both lights are children of the model camera and share one local rotation, so the model is lit
// the same way wherever the camera turns. ShowcaseGroundShadow finds the key light by name and
// reads this parent's right vector, so name and parenting must stay in step with it.
void ShowcaseModelPass::AddShowcaseLight(Camera& modelCamera, const char* name, bool spot, int layer) {
    SceneObject* node = QZUtils::AddChild(World::Current().CreateObject(name), &modelCamera.transform());
    // Only the spot needs a place; a directional light shines the same from anywhere.
    node->transform().setLocalPosition(spot ? sSpotPosition : Vec3::Zero());
    node->transform().setLocalRotation(ShowcaseKeyRotation);
    Light* light = node->AddComponent<Light>();
    light->setCullingMask(1u << layer);
    if (spot) {
        light->setLightType(LightType::Spot);
        light->setIntensity(sSpotIntensity);
        light->setRange(sSpotRange);
        light->setSpotAngle(sSpotAngle);
        light->setInnerSpotAngle(sSpotInnerAngle);
        light->setColor(sSpotColor);
        light->setRenderMode(LightRenderMode::Important);  // per pixel
    } else {
        light->setLightType(LightType::Directional);
        light->setIntensity(sKeyIntensity);
        light->setColor(sKeyColor);
    }
}

void ShowcaseModelPass::OnEnable() {
    if (Camera* camera = object().GetComponent<Camera>()) {
        camera->onPreRender.Add(this, &ShowcaseModelPass::BeforeRender);
        camera->onPostRender.Add(this, &ShowcaseModelPass::AfterRender);
    }
}

// Mirrors OnEnable, so a disabled pass gets no render callbacks and the hooks are not added twice
// when it is enabled again.
void ShowcaseModelPass::OnDisable() {
    if (Camera* camera = object().GetComponent<Camera>()) {
        camera->onPreRender.Remove(this, &ShowcaseModelPass::BeforeRender);
        camera->onPostRender.Remove(this, &ShowcaseModelPass::AfterRender);
    }
}

// The settings are shared by all cameras, so the old value is kept here and put back in
// AfterRender. Restoring it, rather than setting true, leaves a scene without fog as it was.
void ShowcaseModelPass::BeforeRender(Camera&) {
    RenderSettings& settings = world().Service<Graphics>().settings();
    fogBefore = settings.fog;
    settings.fog = false;
}

void ShowcaseModelPass::AfterRender(Camera&) {
    world().Service<Graphics>().settings().fog = fogBefore;
}

void ShowcaseModelPass::Claim(Camera* sceneCamera, SceneObject* model) {
    ShowcaseModelPass* pass = Find(sceneCamera);
    if (!model || !pass || pass->layer < 0) return;
    ShowcaseLayerKeeper* keeper = model->GetComponent<ShowcaseLayerKeeper>();
    if (!keeper) keeper = model->AddComponent<ShowcaseLayerKeeper>();
    // The layer must be set before Apply, which does nothing at the keeper's initial -1. Applying
    // now spares the model a wait for the keeper's next LateUpdate on the wrong layer.
    keeper->layer = pass->layer;
    keeper->Apply();
    PreparePreviewRenderers(*model);
    ShowcaseGroundShadow::Attach(model, pass->layer);
}

// Repeated calls reuse the effect's keeper and only refresh its layer.
void ShowcaseModelPass::ClaimEffect(Camera* sceneCamera, SceneObject* effect) {
    ShowcaseModelPass* pass = Find(sceneCamera);
    if (!effect || !pass || pass->layer < 0) return;
    ShowcaseLayerKeeper* keeper = effect->GetComponent<ShowcaseLayerKeeper>();
    if (!keeper) keeper = effect->AddComponent<ShowcaseLayerKeeper>();
    keeper->layer = pass->layer;
    keeper->Apply();
}

// Materials without the property are skipped, as are empty slots.
void ShowcaseModelPass::PreparePreviewRenderers(SceneObject& model) {
    // The engine has no light or reflection probes; only the ground shadow's darkening goes.
    for (Renderer* renderer : model.GetComponentsInChildren<Renderer>(true))
        for (const std::shared_ptr<Material>& material : renderer->materials())
            if (material && material->HasProperty(sNoShadowFactor)) material->SetFloat(sNoShadowFactor, 0.0f);
}
