/*
 * Draws two shadows under a shop preview model: a soft blob on a quad and a flattened copy of the
 * model's meshes. Attach adds the component and its quad once; from then on LateUpdate measures
 * the model, places the quad and submits the flattened meshes anew each frame. The materials and
 * the blob texture are shared by all instances and built on first use, while the quad, the floor
 * height, the blob size and the baked meshes belong to one instance.
 */
#include "game/shop/ShowcaseGroundShadow.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/HostStatics.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/time/Clock.h"
#include "game/shop/ShowcaseModelPass.h"

namespace {
// Raises the blob above the model's lowest point, so that it does not lie in the same plane as a
// floor there.
constexpr float sFloorLift = 0.02f;
constexpr float sMinWidth = 0.35f;
constexpr float sMinDepth = 0.25f;
constexpr float sBlobWidth = 0.86f;
constexpr float sBlobDepth = 0.58f;
// The silhouette lies this much above the blob, which keeps the two from fighting over depth.
constexpr float sPlaneLift = 0.005f;
constexpr float sShrink = 0.82f;
// Sideways travel per unit of fall: a point 1 above the plane lands 1.15 away, or 0.943 after the
// 0.82 shrink.
constexpr float sSideways = 1.15f;
const Color sBlobColor{0, 0, 0, 0.25f};
const Color sPlanarColor{0, 0, 0, 0.38f};
constexpr const char* sPlanarShader = "ShowcasePlanarShadow";
constexpr const char* sHiddenPlanarShader = "Hidden/ShowcasePlanarShadow";

// Counts the node itself as below the ancestor; a null ancestor gives false.
bool Below(const Transform& node, const Transform* ancestor) {
    for (const Transform* t = &node; t; t = t->parent())
        if (t == ancestor) return true;
    return false;
}
}  // namespace

const bool ShowcaseGroundShadow::sResetRegistered = HostStatics::Add([] {
    sSharedMaterial.reset();
    sPlanarMaterial.reset();
    sCircle.reset();
});

// Calling this again for the same model reuses the component and its quad, so the layer of the
// first successful call stays.
void ShowcaseGroundShadow::Attach(SceneObject* model, int layer) {
    (void)sResetRegistered;
    if (layer < 0 || !model) return;
    ShowcaseGroundShadow* shadow = model->GetComponent<ShowcaseGroundShadow>();
    if (!shadow) shadow = model->AddComponent<ShowcaseGroundShadow>();
    shadow->EnsureQuad(layer);
}

void ShowcaseGroundShadow::EnsureQuad(int layer) {
    if (mQuad) return;
    // A root of the active scene, the shop's: it goes with the shop.
    SceneObject* node = MeshPrimitives::CreateObject(world(), PrimitiveType::Quad, sQuadName);
    node->setLayer(layer);
    if (MeshRenderer* renderer = node->GetComponent<MeshRenderer>())
        renderer->setSharedMaterial(BlobMaterial());
    mQuad = node;
}

std::shared_ptr<Texture> ShowcaseGroundShadow::Circle() {
    if (sCircle) return sCircle;
    auto texture = std::make_shared<Texture>(TextureSize, TextureSize, TextureFormat::RGBA32, "ShowcaseBlob");
    texture->setWrapMode(TextureWrapMode::Clamp);
    for (int i = 0; i < TextureSize; ++i)
        for (int j = 0; j < TextureSize; ++j) {
            // 31.5 is the middle of texels 0 to 63, so a and b run from -1 to 1. Halfway out t is
            // 0.5 and alpha 0.25; in the corners the distance exceeds 1 and the clamp gives 0.
            // Squaring t softens the fall-off.
            const float a = (float(i) - 31.5f) / 31.5f;
            const float b = (float(j) - 31.5f) / 31.5f;
            const float t = std::clamp(1.0f - std::sqrt(a * a + b * b), 0.0f, 1.0f);
            texture->SetPixel(j, i, Color(1, 1, 1, t * t));
        }
    sCircle = texture;
    return sCircle;
}

std::shared_ptr<Material> ShowcaseGroundShadow::BlobMaterial() {
    if (sSharedMaterial) return sSharedMaterial;
    Graphics& graphics = World::Current().Service<Graphics>();
    std::shared_ptr<Shader> shader = graphics.FindShader("Sprites/Default");
    if (!shader) shader = graphics.FindShader("UI/Default");
    // A missing shader is not remembered, so the next call looks for it again.
    if (!shader) return nullptr;
    sSharedMaterial = std::make_shared<Material>(shader, "ShowcaseBlob");
    sSharedMaterial->setMainTexture(Circle());
    sSharedMaterial->setColor(sBlobColor);
    return sSharedMaterial;
}

std::shared_ptr<Material> ShowcaseGroundShadow::PlanarMaterial() {
    if (sPlanarMaterial) return sPlanarMaterial;
    World& w = World::Current();
    std::shared_ptr<Shader> shader = w.Service<Graphics>().FindShader(sPlanarShader);
    if (!shader) shader = w.Service<Graphics>().FindShader(sHiddenPlanarShader);
    if (!shader) return nullptr;
    sPlanarMaterial = std::make_shared<Material>(shader, "ShowcasePlanarShadow");
    sPlanarMaterial->SetColor("_Color", sPlanarColor);
    return sPlanarMaterial;
}

// Joins the boxes of the enabled renderers, leaving out the quad so the blob cannot enlarge its
// own measurement. On false the argument is left as it was.
bool ShowcaseGroundShadow::TryBounds(Bounds& bounds) const {
    const SceneObject* quadObject = mQuad.Get();
    bool found = false;
    for (Renderer* renderer : object().GetComponentsInChildren<Renderer>(false)) {
        if (!renderer->enabled() || (quadObject && &renderer->object() == quadObject)) continue;
        // The first box replaces the caller's value; encapsulating it instead would pull in
        // whatever box was passed.
        if (!found)
            bounds = renderer->bounds();
        else
            bounds.Encapsulate(renderer->bounds());
        found = true;
    }
    return found;
}

Vec3 ShowcaseGroundShadow::LightDirection() {
    // The scene search runs only while no key light is held; the light found is kept for later
    // frames.
    if (!mKeyLight)
        for (Light* light : world().FindObjectsOfType<Light>(true))
            if (light->object().name() == ShowcaseModelPass::sKeyLightName) {
                mKeyLight = light;
                break;
            }
    // Used when there is no key light or it has no parent: the shadow then falls towards negative
    // x.
    Vec2 side(-1.0f, 0.0f);
    if (Light* key = mKeyLight.Get(); key && key->transform().parent()) {
        // The key light hangs under the model camera, so the parent's right vector is the
        // camera's. A right of (1, 0, 0) gives the side (-1, 0) and the direction (-1.15, -1, 0).
        const Vec3 right = key->transform().parent()->right();
        side = Vec2(-right.x, -right.z);
    }
    // A side too short to normalise, as when the camera's right points almost straight up, leaves
    // the light falling straight down.
    if (side.SqrMagnitude() > 1e-4f)
        side = side / side.Magnitude() * sSideways;
    else
        side = Vec2::Zero();
    return {side.x, -1.0f, side.y};
}

// The same mapping as the matrix in DrawPlanarShadow, for a single point; a change to one must be
// made in the other. With h = 0, centre x = 0 and direction x = -1.15, a point at x = 1, y = 2
// goes to 1 - 2.3 = -1.3, then to -1.066.
Vec3 ShowcaseGroundShadow::Project(Vec3 p, Vec3 d, float h, Vec3 centre) {
    const Vec3 flat(p.x + d.x * (p.y - h), h, p.z + d.z * (p.y - h));
    const Vec3 pivot(centre.x, h, centre.z);
    return pivot + (flat - pivot) * sShrink;
}

// Runs after the frame's updates so that it measures the model's current pose. Without a quad or
// an enabled renderer neither shadow is drawn.
void ShowcaseGroundShadow::LateUpdate(float) {
    SceneObject* quadObject = mQuad.Get();
    Bounds bounds;
    if (!quadObject || !TryBounds(bounds)) return;
    const Vec3 size = bounds.Size();
    if (size.SqrMagnitude() < 1e-4f) return;
    // Neither shrinks, so a moving model never makes its shadow pump.
    mFloorY = std::min(mFloorY, bounds.center.y - bounds.extents.y + sFloorLift);
    // Grows from the raw bounds; the blob factors are applied only when scaling the quad, so they
    // do not build up from frame to frame.
    mSize.x = std::max({mSize.x, size.x, sMinWidth});
    mSize.y = std::max({mSize.y, size.z, sMinDepth});
    Transform& t = quadObject->transform();
    // Lays the upright quad flat, which turns its local y into depth. A model 2 wide and 1 deep
    // gets a blob of 1.72 by 0.58.
    t.setRotation(Quat::FromEuler(90.0f, 0.0f, 0.0f));
    t.setPosition(Vec3(bounds.center.x, mFloorY, bounds.center.z));
    t.setLocalScale(Vec3(mSize.x * sBlobWidth, mSize.y * sBlobDepth, 1.0f));
    DrawPlanarShadow(bounds, mFloorY + sPlaneLift);
}

void ShowcaseGroundShadow::DrawPlanarShadow(const Bounds& bounds, float h) {
    const std::shared_ptr<Material> material = PlanarMaterial();
    // Without the planar shader only the blob is left.
    if (!material) return;
    const Vec3 d = LightDirection();
    // P flattens along d onto y = h; S shrinks about the point under the centre.
    Mat4 project = Mat4::Identity();
    // Column 1 multiplies height and column 3 is the offset: x becomes x + d.x * (y - h), z
    // likewise, and y becomes h.
    project(0, 1) = d.x;
    project(0, 3) = -d.x * h;
    project(1, 1) = 0.0f;
    project(1, 3) = h;
    project(2, 1) = d.z;
    project(2, 3) = -d.z * h;
    const Vec3 pivot(bounds.center.x, h, bounds.center.z);
    const Mat4 shrink =
        Mat4::Translate(pivot) * Mat4::Scale(Vec3(sShrink, sShrink, sShrink)) * Mat4::Translate(-pivot);
    // Read right to left: flatten first, then shrink. The pivot lies on the plane, so shrinking
    // keeps y at h.
    const Mat4 flatten = shrink * project;
    const int frame = world().clock().frameCount();
    // Skinned meshes are baked on the first draw and then every third frame: after frame 10 comes
    // 13. The frames between draw the stored pose.
    const bool bake = mLastBakeFrame < 0 || frame - mLastBakeFrame >= BakeIntervalFrames;
    const SceneObject* quadObject = mQuad.Get();
    const int layer = quadObject ? quadObject->layer() : object().layer();
    Graphics& graphics = world().Service<Graphics>();
    for (Renderer* renderer : object().GetComponentsInChildren<Renderer>(false)) {
        if (!renderer->enabled() || (quadObject && Below(renderer->transform(), &quadObject->transform())))
            continue;
        std::shared_ptr<Mesh> mesh;
        Mat4 m;
        if (auto* plain = dynamic_cast<MeshRenderer*>(renderer)) {
            const MeshFilter* filter = plain->object().GetComponent<MeshFilter>();
            if (!filter || !filter->sharedMesh()) continue;
            mesh = filter->sharedMesh();
            m = renderer->transform().localToWorldMatrix();
        } else if (auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(renderer)) {
            // One mesh per skinned renderer, refilled at each bake rather than allocated anew.
            std::shared_ptr<Mesh>& baked = mBakedMeshes[skinned];
            if (!baked) baked = std::make_shared<Mesh>("ShowcaseBaked");
            // An empty mesh is baked at once, so a part that appears between bakes need not wait
            // for its shadow.
            if (bake || baked->vertices().empty()) skinned->BakeMesh(*baked);
            mesh = baked;
            // Position and rotation only; unlike the plain mesh above, a baked one is drawn
            // without applying the transform's scale.
            m = Mat4::TRS(renderer->transform().position(), renderer->transform().rotation(), Vec3::One());
        } else {
            continue;
        }
        // A mesh that reports no submeshes is still drawn once, as submesh 0.
        for (int sub = 0; sub < std::max(1, mesh->subMeshCount()); ++sub)
            graphics.DrawMesh(mesh, flatten * m, material, layer, sub);
    }
    // Set after the loop, so all skinned renderers of this frame share one bake decision.
    if (bake) mLastBakeFrame = frame;
}

void ShowcaseGroundShadow::OnDestroy() {
    // The quad is a scene root, not a child of the model, so it would otherwise outlive it.
    if (SceneObject* quadObject = mQuad.Get()) world().Destroy(quadObject);
    mBakedMeshes.clear();
}
