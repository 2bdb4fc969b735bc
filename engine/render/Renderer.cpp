/*
 * Keeps a renderer's material slots, makes private copies on demand and lists the renderer with
 * the world's Graphics between enable and disable. mMaterials and mOwned run in parallel and must
 * stay the same length. A slot's flag is set when a copy replaces its material and cleared when a
 * shared one is assigned.
 */
#include "engine/render/Renderer.h"

#include "engine/core/World.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"

void Renderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    mMaterials = std::move(materials);
    mOwned.assign(mMaterials.size(), false);
}

void Renderer::setSharedMaterial(std::shared_ptr<Material> material) {
    if (mMaterials.empty()) {
        mMaterials.push_back(std::move(material));
        mOwned.push_back(false);
    } else {
        mMaterials[0] = std::move(material);
        mOwned[0] = false;
    }
}

std::shared_ptr<Material> Renderer::material() {
    if (mMaterials.empty() || !mMaterials[0]) return nullptr;
    if (!mOwned[0]) {
        // Later calls return this same copy, and sharedMaterial() sees it from now on too.
        auto copy = std::make_shared<Material>(*mMaterials[0]);
        copy->setName(copy->name() + " (Instance)");
        mMaterials[0] = std::move(copy);
        mOwned[0] = true;
    }
    return mMaterials[0];
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    for (size_t i = 0; i < mMaterials.size(); ++i)
        if (mMaterials[i] && !mOwned[i]) {
            auto copy = std::make_shared<Material>(*mMaterials[i]);
            copy->setName(copy->name() + " (Instance)");
            mMaterials[i] = std::move(copy);
            mOwned[i] = true;
        }
    return mMaterials;
}

void Renderer::OnEnable() {
    if (mInGraphics) return;
    world().Service<Graphics>().AddRenderer(*this);
    mInGraphics = true;
}

void Renderer::OnDisable() {
    if (!mInGraphics) return;
    mInGraphics = false;
    // Graphics may be absent by now, so a missing service is tolerated.
    if (auto* g = world().FindService<Graphics>()) g->RemoveRenderer(*this);
}

Bounds Renderer::TransformBounds(const Bounds& local, const Mat4& m) {
    const auto corners = local.GetCorners();
    // Seeding from a real corner keeps the origin out of the box. A unit cube turned 45 degrees
    // about y grows from 1 to about 1.41 in x and z.
    Vec3 lo = m.MultiplyPoint3x4(corners[0]), hi = lo;
    for (const Vec3& c : corners) {
        const Vec3 p = m.MultiplyPoint3x4(c);
        lo = Vec3::Min(lo, p);
        hi = Vec3::Max(hi, p);
    }
    Bounds b;
    b.SetMinMax(lo, hi);
    return b;
}
