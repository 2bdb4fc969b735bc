/*
 * Keeps the lists of live cameras, renderers and lights that components add themselves to, and
 * turns them into backend calls once per frame. RenderFrame sorts the cameras and passes each to
 * DrawCamera, which gathers what that camera sees, adds the queued one-off draws and hands both to
 * the backend. Camera events run user code in the middle of this, so cameras are held through Ref
 * and checked again after callbacks.
 */
#include "engine/render/Graphics.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

Graphics::Graphics(World& world) : mWorld(world), mBackend(std::make_unique<NullBackend>()) {
    // Must come first: the default material looks up "Standard" among the shaders registered here.
    BuiltinShaders::RegisterAll(*this);
    mDefaultMaterial = std::make_shared<Material>(FindShader("Standard"), "Default-Material");
    mHook = world.loop().AddHook(FrameStage::Render, [this](float) { RenderFrame(); });
}

Graphics::~Graphics() {
    // The hook's lambda captures this, so it must not outlive the object.
    mWorld.loop().RemoveHook(mHook);
}

void Graphics::SetBackend(std::unique_ptr<RenderBackend> backend) {
    // Keeps mBackend non-null, which backend() and the render path rely on without checking.
    mBackend = backend ? std::move(backend) : std::make_unique<NullBackend>();
}

void Graphics::SetScreenSize(int width, int height) {
    mScreenWidth = std::max(1, width);
    mScreenHeight = std::max(1, height);
}

std::shared_ptr<Shader> Graphics::FindShader(std::string_view name) const {
    for (const auto& s : mShaders)
        if (s->name() == name) return s;
    return nullptr;
}

void Graphics::RegisterShader(std::shared_ptr<Shader> shader) {
    if (!shader) return;
    // Materials that already hold the replaced shader keep it alive and go on using it; only later
    // lookups find the new one.
    std::erase_if(mShaders, [&](const auto& s) { return s->name() == shader->name(); });
    mShaders.push_back(std::move(shader));
}

std::shared_ptr<Mesh> Graphics::SharedPrimitive(PrimitiveType type) {
    auto& slot = mPrimitives[size_t(type)];
    // Built on first request and then shared, so editing the returned mesh changes it for all its
    // users.
    if (!slot) slot = MeshPrimitives::Create(type);
    return slot;
}

std::vector<Renderer*> Graphics::VisibleRenderers(const Camera& camera) const {
    std::vector<Renderer*> out;
    for (Renderer* r : mRenderers)
        if (camera.Sees(r->object().layer())) out.push_back(r);
    return out;
}

void Graphics::DrawMesh(std::shared_ptr<Mesh> mesh, const Mat4& localToWorld,
                        std::shared_ptr<Material> material, int layer, int submesh, Camera* camera) {
    if (!mesh || !material) return;
    MeshDraw d;
    d.mesh = std::move(mesh);
    d.matrix = localToWorld;
    d.material = std::move(material);
    d.layer = layer;
    d.submesh = submesh;
    d.camera = camera;
    // Records the choice when queued, so DrawCamera need not infer it from the camera field.
    d.everyCamera = camera == nullptr;
    mDraws.push_back(std::move(d));
}

std::shared_ptr<RenderTexture> Graphics::GetTemporary(int width, int height, TextureFormat format,
                                                      bool depth) {
    // Only an exact match is reused: a free 512 × 512 texture does not serve a 256 × 256 request,
    // which adds a new one to the pool.
    for (const auto& t : mTemporaries)
        if (!t->mInUse && t->width() == width && t->height() == height && t->format() == format &&
            t->hasDepth() == depth) {
            t->mInUse = true;
            return t;
        }
    auto t = std::make_shared<RenderTexture>(width, height, format, depth, "TempBuffer");
    t->mInUse = true;
    mTemporaries.push_back(t);
    return t;
}

void Graphics::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
    // Only marks it free. The caller's pointer still works, but the next matching GetTemporary may
    // hand the same texture to someone else.
    if (texture) texture->mInUse = false;
}

void Graphics::RenderFrame() {
    if (onRenderBegin.HasListeners()) onRenderBegin.Raise(*this);
    // A copy, because callbacks may enable or disable cameras and so change mCameras during the
    // loop. A camera added after this point waits for the next frame.
    std::vector<Ref<Camera>> order(mCameras.begin(), mCameras.end());
    // Stable, so equal depths keep registration order: A, B, C with depths 0, -1, 0 draw as B, A,
    // C.
    std::stable_sort(order.begin(), order.end(), [](const Ref<Camera>& a, const Ref<Camera>& b) {
        return a.Get()->depth() < b.Get()->depth();
    });
    mBackend->BeginFrame(*this);
    for (const Ref<Camera>& ref : order)
        if (ref) DrawCamera(*ref.Get(), true);
    mBackend->EndFrame(*this);
    // Cleared only after the last camera, since one queued draw may serve several of them.
    mDraws.clear();
    ++mRenderedFrames;
}

void Graphics::RenderCameraOnce(Camera& camera) {
    DrawCamera(camera, false);
}

void Graphics::DrawCamera(Camera& camera, bool onlyWhileEnabled) {
    const Ref<Camera> ref(&camera);
    camera.onPreRender.Raise(camera);
    // A pre-render callback may have turned the camera off or destroyed it.
    if (!ref || (onlyWhileEnabled && !ref->isActiveAndEnabled())) return;
    // Collected after the pre-render callback, so renderers it added or removed are accounted for.
    const std::vector<Renderer*> visible = VisibleRenderers(camera);
    std::vector<MeshDraw> draws;
    for (const MeshDraw& d : mDraws)
        if ((d.everyCamera && camera.Sees(d.layer)) || (!d.everyCamera && d.camera == &camera))
            draws.push_back(d);
    mBackend->RenderCamera(*this, camera, visible, draws);
    if (ref) ref->onPostRender.Raise(*ref.Get());
}

void Graphics::AddCamera(Camera& camera) {
    if (std::find(mCameras.begin(), mCameras.end(), &camera) == mCameras.end()) mCameras.push_back(&camera);
}
void Graphics::RemoveCamera(Camera& camera) {
    std::erase(mCameras, &camera);
}
void Graphics::AddRenderer(Renderer& renderer) {
    mRenderers.push_back(&renderer);  // each renderer comes once: it keeps track itself
}
void Graphics::RemoveRenderer(Renderer& renderer) {
    std::erase(mRenderers, &renderer);
}
void Graphics::AddLight(Light& light) {
    if (std::find(mLights.begin(), mLights.end(), &light) == mLights.end()) mLights.push_back(&light);
}
void Graphics::RemoveLight(Light& light) {
    std::erase(mLights, &light);
}
